/*
 * Checks an installer file against a detached signature: it hashes the file with SHA-256 and has
 * libcrypto verify the signature over that digest with a public key. VerifyInstaller drives
 * everything; Crypto supplies the library's functions, loaded at run time, and TestKey holds a key
 * that replaces the built-in one when set. Every failure goes through Fail, which returns false
 * with a German reason, so true is reached only after all steps have succeeded.
 */
#include "online/InstallerSignature.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>

#include "online/testing_installer.h"

namespace online {

namespace {

// The maker's signing key (public half).
const char kMakerKey[] =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE3kPxyanVjlXCc1xvO7fJJJyKovTO\n"
    "F4nrLaHvXDMRTrDm9fFHWrOBV+liCveiamfyoZTtaFF2nB58NDoz0i2hRw==\n"
    "-----END PUBLIC KEY-----\n";

// libcrypto is opened the first time an installer is checked, not at every
// start of the program: it is large, and binding it costs more than a
// quarter of the loader's work.
struct CryptoApi {
  // True only when the library was opened and every function below was found; the pointers may be
  // called only then.
  bool ok = false;
  // The types come from the OpenSSL headers through decltype, which does not evaluate its operand,
  // so the program gains no link-time reference to libcrypto. The headers must match the library
  // version opened in Crypto.
  decltype(&::BIO_new_mem_buf) BIO_new_mem_buf = nullptr;
  decltype(&::BIO_free) BIO_free = nullptr;
  decltype(&::PEM_read_bio_PUBKEY) PEM_read_bio_PUBKEY = nullptr;
  decltype(&::EVP_PKEY_free) EVP_PKEY_free = nullptr;
  decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new = nullptr;
  decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free = nullptr;
  decltype(&::EVP_sha256) EVP_sha256 = nullptr;
  decltype(&::EVP_DigestInit_ex) EVP_DigestInit_ex = nullptr;
  decltype(&::EVP_DigestUpdate) EVP_DigestUpdate = nullptr;
  decltype(&::EVP_DigestFinal_ex) EVP_DigestFinal_ex = nullptr;
  decltype(&::EVP_PKEY_CTX_new) EVP_PKEY_CTX_new = nullptr;
  decltype(&::EVP_PKEY_CTX_free) EVP_PKEY_CTX_free = nullptr;
  decltype(&::EVP_PKEY_verify_init) EVP_PKEY_verify_init = nullptr;
  decltype(&::EVP_PKEY_CTX_set_signature_md) EVP_PKEY_CTX_set_signature_md = nullptr;
  decltype(&::EVP_PKEY_verify) EVP_PKEY_verify = nullptr;
};

const CryptoApi& Crypto() {
  // Runs once, on the first call, and the outcome is kept: after a failed load, later checks fail
  // too until the program restarts. The handle is never closed, so the pointers stay valid.
  static const CryptoApi api = [] {
    CryptoApi api;
    void* lib = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return api;
    bool all = true;
    auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
      // One missing function leaves this false for good, whatever is found after it.
      all = all && fn;
    };
    bind(api.BIO_new_mem_buf, "BIO_new_mem_buf");
    bind(api.BIO_free, "BIO_free");
    bind(api.PEM_read_bio_PUBKEY, "PEM_read_bio_PUBKEY");
    bind(api.EVP_PKEY_free, "EVP_PKEY_free");
    bind(api.EVP_MD_CTX_new, "EVP_MD_CTX_new");
    bind(api.EVP_MD_CTX_free, "EVP_MD_CTX_free");
    bind(api.EVP_sha256, "EVP_sha256");
    bind(api.EVP_DigestInit_ex, "EVP_DigestInit_ex");
    bind(api.EVP_DigestUpdate, "EVP_DigestUpdate");
    bind(api.EVP_DigestFinal_ex, "EVP_DigestFinal_ex");
    bind(api.EVP_PKEY_CTX_new, "EVP_PKEY_CTX_new");
    bind(api.EVP_PKEY_CTX_free, "EVP_PKEY_CTX_free");
    bind(api.EVP_PKEY_verify_init, "EVP_PKEY_verify_init");
    bind(api.EVP_PKEY_CTX_set_signature_md, "EVP_PKEY_CTX_set_signature_md");
    bind(api.EVP_PKEY_verify, "EVP_PKEY_verify");
    api.ok = all;
    return api;
  }();
  return api;
}

std::string& TestKey() {
  static std::string key;
  return key;
}

bool Fail(fw::String* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

namespace testing {
// An empty text brings the built-in key back.
void SetInstallerKey(const std::string& publicKeyPem) { TestKey() = publicKeyPem; }
}  // namespace testing

bool VerifyInstaller(const fw::String& filePath, const std::string& signature, fw::String* why) {
  if (signature.empty()) return Fail(why, "Die Signatur fehlt.");
  const CryptoApi& c = Crypto();
  if (!c.ok) return Fail(why, "Die Signatur kann nicht geprüft werden (libcrypto fehlt).");
  // The conditional yields a temporary string in both cases, kept alive by the reference. It must
  // outlive bio, since a memory BIO reads from this buffer without copying it.
  const std::string& pem = TestKey().empty() ? std::string(kMakerKey) : TestKey();
  std::unique_ptr<BIO, decltype(c.BIO_free)> bio(c.BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), c.BIO_free);
  if (!bio) return Fail(why, "Der Schlüssel kann nicht gelesen werden.");
  std::unique_ptr<EVP_PKEY, decltype(c.EVP_PKEY_free)> key(c.PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                           c.EVP_PKEY_free);
  if (!key) return Fail(why, "Der Schlüssel kann nicht gelesen werden.");

  // The file's SHA-256, read in pieces.
  std::unique_ptr<FILE, decltype(&std::fclose)> in(std::fopen(filePath.Utf8().c_str(), "rb"), std::fclose);
  if (!in) return Fail(why, "Die Datei kann nicht gelesen werden.");
  std::unique_ptr<EVP_MD_CTX, decltype(c.EVP_MD_CTX_free)> md(c.EVP_MD_CTX_new(), c.EVP_MD_CTX_free);
  if (!md || c.EVP_DigestInit_ex(md.get(), c.EVP_sha256(), nullptr) != 1) return Fail(why, "SHA-256 nicht verfügbar.");
  unsigned char buf[65536];
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, in.get());
    if (n > 0 && c.EVP_DigestUpdate(md.get(), buf, n) != 1) return Fail(why, "SHA-256 nicht verfügbar.");
    // A short read means the end of the file or an error. 100000 bytes come as 65536 and 34464; a
    // file of exactly 65536 takes a second read that returns 0 and is not hashed.
    if (n < sizeof buf) break;
  }
  // Without this test a read error would pass for the end of the file, and the digest would cover
  // only its beginning.
  if (std::ferror(in.get())) return Fail(why, "Die Datei kann nicht gelesen werden.");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLen = 0;
  if (c.EVP_DigestFinal_ex(md.get(), digest, &digestLen) != 1) return Fail(why, "SHA-256 nicht verfügbar.");

  std::unique_ptr<EVP_PKEY_CTX, decltype(c.EVP_PKEY_CTX_free)> ctx(c.EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                  c.EVP_PKEY_CTX_free);
  // The digest type can be set only after verify_init has chosen the operation.
  if (!ctx || c.EVP_PKEY_verify_init(ctx.get()) != 1 || c.EVP_PKEY_CTX_set_signature_md(ctx.get(), c.EVP_sha256()) != 1)
    return Fail(why, "Die Signatur kann nicht geprüft werden.");
  // Takes the finished digest, not the file's contents. It returns 1 for a match, 0 or a negative
  // number otherwise, so the result must be compared with 1 and not used as a truth value.
  const int ok = c.EVP_PKEY_verify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                 digest, digestLen);
  if (ok != 1) return Fail(why, "Die Signatur passt nicht zur Datei.");
  if (why) *why = fw::String();
  return true;
}

}  // namespace online

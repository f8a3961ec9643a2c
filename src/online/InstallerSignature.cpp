#include "online/InstallerSignature.h"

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
void SetInstallerKey(const std::string& publicKeyPem) { TestKey() = publicKeyPem; }
}  // namespace testing

bool VerifyInstaller(const fw::String& filePath, const std::string& signature, fw::String* why) {
  if (signature.empty()) return Fail(why, "Die Signatur fehlt.");
  const std::string& pem = TestKey().empty() ? std::string(kMakerKey) : TestKey();
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  if (!bio) return Fail(why, "Der Schlüssel kann nicht gelesen werden.");
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                           EVP_PKEY_free);
  if (!key) return Fail(why, "Der Schlüssel kann nicht gelesen werden.");

  // The file's SHA-256, read in pieces.
  std::unique_ptr<FILE, decltype(&std::fclose)> in(std::fopen(filePath.Utf8().c_str(), "rb"), std::fclose);
  if (!in) return Fail(why, "Die Datei kann nicht gelesen werden.");
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!md || EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr) != 1) return Fail(why, "SHA-256 nicht verfügbar.");
  unsigned char buf[65536];
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, in.get());
    if (n > 0 && EVP_DigestUpdate(md.get(), buf, n) != 1) return Fail(why, "SHA-256 nicht verfügbar.");
    if (n < sizeof buf) break;
  }
  if (std::ferror(in.get())) return Fail(why, "Die Datei kann nicht gelesen werden.");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLen = 0;
  if (EVP_DigestFinal_ex(md.get(), digest, &digestLen) != 1) return Fail(why, "SHA-256 nicht verfügbar.");

  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                  EVP_PKEY_CTX_free);
  if (!ctx || EVP_PKEY_verify_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha256()) != 1)
    return Fail(why, "Die Signatur kann nicht geprüft werden.");
  const int ok = EVP_PKEY_verify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                 digest, digestLen);
  if (ok != 1) return Fail(why, "Die Signatur passt nicht zur Datei.");
  if (why) *why = fw::String();
  return true;
}

}  // namespace online

#include "fw/Http.h"

#include "net/CurlApi.h"

#include <mutex>

namespace fw {

namespace {

using net::Curl;

std::mutex gCaLock;
String gDefaultCa;

struct Sink {
  std::string* body;
  std::size_t max;
  bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t len = size * n;
  if (sink->body->size() + len > sink->max) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body->append(data, len);
  return len;
}

// Names under .invalid never resolve (RFC 6761); they are refused here at
// once rather than left to a resolver that may take its time.
bool UnderInvalid(const std::string& url) {
  CURLU* u = Curl().url();
  bool invalid = false;
  char* host = nullptr;
  if (Curl().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      Curl().url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
    std::string h(host);
    while (!h.empty() && h.back() == '.') h.pop_back();
    for (char& c : h) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    invalid = h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
  }
  Curl().free(host);
  Curl().url_cleanup(u);
  return invalid;
}

}  // namespace

String HttpClient::DefaultTrustedCA() {
  std::lock_guard<std::mutex> lock(gCaLock);
  return gDefaultCa;
}

void HttpClient::SetDefaultTrustedCA(const String& pemFile) {
  std::lock_guard<std::mutex> lock(gCaLock);
  gDefaultCa = pemFile;
}

HttpResponse HttpClient::Get(const String& url) const {
  HttpResponse r;
  if (!Curl().ok) {
    r.ErrorMessage = "HTTP client unavailable (libcurl.so.4 cannot be loaded)";
    return r;
  }
  net::CurlGlobalInit();
  if (UnderInvalid(url.Utf8())) {
    r.ErrorMessage = "Could not resolve host";
    return r;
  }
  CURL* h = Curl().easy_init();
  if (!h) {
    r.ErrorMessage = "HTTP client unavailable";
    return r;
  }
  char err[CURL_ERROR_SIZE] = {0};
  Sink sink{&r.Body, MaxBytes};
  const std::string u = url.Utf8();
  const String ca = TrustedCAFile.IsEmpty() ? DefaultTrustedCA() : TrustedCAFile;
  const std::string caPath = ca.Utf8();
  Curl().easy_setopt(h, CURLOPT_URL, u.c_str());
  Curl().easy_setopt(h, CURLOPT_HTTPGET, 1L);
  Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caPath.empty()) Curl().easy_setopt(h, CURLOPT_CAINFO, caPath.c_str());
  Curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutMs > 0 ? TimeoutMs : kDefaultTimeoutMs));
  Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(h, CURLOPT_USERAGENT, "ZOV");
  Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, err);
  Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
  Curl().easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  const CURLcode rc = Curl().easy_perform(h);
  if (rc == CURLE_OK) {
    long status = 0;
    Curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    r.Status = static_cast<int>(status);
    char* type = nullptr;
    if (Curl().easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.ContentType = String(type);
  } else {
    r.Body.clear();
    if (sink.tooLarge)
      r.ErrorMessage = "Answer too large";
    else
      r.ErrorMessage = String(err[0] ? err : Curl().easy_strerror(rc));
  }
  Curl().easy_cleanup(h);
  return r;
}

}  // namespace fw

/*
 * Fetches web addresses through libcurl, into memory or a file, and turns each outcome into an
 * HttpResponse. Get, Post and GetToFile fill a Sink with the target and its limits and pass it to
 * Perform, which sets up a handle, runs the transfer and frees the handle. Meanwhile libcurl calls
 * Write for arriving data and Xfer for progress; both can stop the transfer by their return value
 * and leave the reason as a flag in the Sink, which Perform reads before curl's own code. The
 * default CA file is shared between clients under a lock.
 */
#include "fw/Http.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "fw/Clock.h"
#include "fw/Text.h"
#include "net/CurlApi.h"

namespace fw {

namespace {

using net::Curl;

std::mutex gCaLock;
String gDefaultCa;

// What the callbacks of one transfer share.
struct Sink {
  CURL* handle = nullptr;
  std::string* body = nullptr;  // memory target, or
  int fd = -1;                  // file target
  std::size_t max = 0;          // memory only
  // These flags are set just before a callback aborts. Curl's own result would only tell of a
  // write error or an aborted callback, not which cause it was.
  bool tooLarge = false;
  bool fileFailed = false;
  bool stalled = false;
  bool cancelled = false;
  // Counts blocks taken in full; a block that is refused or fails half-written is not added.
  std::int64_t received = 0;
  std::int64_t stallUs = 0;
  // Perform sets this before the transfer starts, so time spent connecting counts towards a stall
  // too.
  std::int64_t lastDataUs = 0;
  const HttpClient::Progress* progress = nullptr;
  const std::atomic<bool>* cancel = nullptr;
};

// Must return len to go on: curl takes any other count as a write error and ends the transfer.
std::size_t Write(char* data, std::size_t size, std::size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t len = size * n;
  sink->lastDataUs = Microseconds();
  if (sink->body) {
    // The limit is inclusive: with max 1000 and 900 bytes held, a block of 100 is taken and one of
    // 101 is refused whole.
    if (sink->body->size() + len > sink->max) {
      sink->tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, len);
  } else if (sink->fd >= 0) {
    // write() may take only part of a block: if 4096 of 16384 bytes go out, the next round starts
    // at offset 4096. An interrupted call is simply repeated.
    std::size_t done = 0;
    while (done < len) {
      const ssize_t w = ::write(sink->fd, data + done, len - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        sink->fileFailed = true;
        return 0;
      }
      done += static_cast<std::size_t>(w);
    }
  }
  sink->received += static_cast<std::int64_t>(len);
  // The callback gets 0 as the total while the length is unknown (curl says -1). Its false return
  // cancels, though this block is already stored and counted.
  if (sink->progress && *sink->progress) {
    curl_off_t total = -1;
    Curl().easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    if (!(*sink->progress)(sink->received, total > 0 ? static_cast<std::int64_t>(total) : 0)) {
      sink->cancelled = true;
      return 0;
    }
  }
  return len;
}

// Called by libcurl often, and about once a second while nothing moves: the
// place to notice a stall or a cancel.
int Xfer(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* sink = static_cast<Sink*>(user);
  if (sink->cancel && sink->cancel->load()) {
    sink->cancelled = true;
    return 1;
  }
  // A StallMs of 30000 becomes 30,000,000 here, so the transfer ends once 30 seconds pass without
  // a call to Write. Zero turns the check off.
  if (sink->stallUs > 0 && Microseconds() - sink->lastDataUs >= sink->stallUs) {
    sink->stalled = true;
    return 1;
  }
  return 0;
}

// Names under .invalid never resolve (RFC 6761); they are refused here at
// once rather than left to a resolver that may take its time.
bool UnderInvalid(const std::string& url) {
  CURLU* u = Curl().url();
  bool invalid = false;
  char* host = nullptr;
  // A URL that does not parse gives false and is left for the transfer itself to judge; host then
  // stays null, which curl_free accepts.
  if (Curl().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      Curl().url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
    std::string h(host);
    while (!h.empty() && h.back() == '.') h.pop_back();
    for (char& c : h) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    // "Shop.INVALID." has become "shop.invalid" by now and matches on its last 8 characters;
    // "notinvalid" ends in "tinvalid" and does not. The size test also keeps size() - 8 from
    // wrapping below zero.
    invalid = h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
  }
  Curl().free(host);
  Curl().url_cleanup(u);
  return invalid;
}

// Used just for failures that no Sink flag explains. Certificate and TLS failures count as
// Connect, since no answer was exchanged yet.
HttpError Classify(CURLcode rc) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::Resolve;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::Connect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::TimedOut;
    case CURLE_URL_MALFORMAT:
      return HttpError::Unavailable;
    default:
      return HttpError::Transfer;
  }
}

enum class Method { Get, Post };

// Runs one request from start to end on a handle of its own. The strings, err and sink are handed
// to curl by pointer or used by its callbacks, so they must live until easy_perform is done;
// postBody in particular is not copied.
HttpResponse Perform(const HttpClient& c, Method method, const String& url, const std::string* postBody, Sink& sink) {
  HttpResponse r;
  if (!Curl().ok) {
    r.Error = HttpError::Unavailable;
    r.ErrorMessage = "HTTP client unavailable (libcurl.so.4 cannot be loaded)";
    return r;
  }
  net::CurlGlobalInit();
  const std::string u = url.Utf8();
  if (UnderInvalid(u)) {
    r.Error = HttpError::Resolve;
    r.ErrorMessage = "Could not resolve host";
    return r;
  }
  CURL* h = Curl().easy_init();
  if (!h) {
    r.Error = HttpError::Unavailable;
    r.ErrorMessage = "HTTP client unavailable";
    return r;
  }
  sink.handle = h;
  sink.stallUs = c.StallMs > 0 ? static_cast<std::int64_t>(c.StallMs) * 1000 : 0;
  sink.lastDataUs = Microseconds();
  char err[CURL_ERROR_SIZE] = {0};
  // The client's own CA file wins over the shared default; if both are empty, CAINFO is left unset
  // and libcurl's built-in choice applies.
  const String ca = c.TrustedCAFile.IsEmpty() ? HttpClient::DefaultTrustedCA() : c.TrustedCAFile;
  const std::string caPath = ca.Utf8();
  Curl().easy_setopt(h, CURLOPT_URL, u.c_str());
  if (method == Method::Post) {
    Curl().easy_setopt(h, CURLOPT_POST, 1L);
    // The explicit size lets a body contain zero bytes; without it curl would measure the text
    // with strlen.
    Curl().easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody ? postBody->size() : 0));
    Curl().easy_setopt(h, CURLOPT_POSTFIELDS, postBody ? postBody->c_str() : "");
  } else {
    Curl().easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects get the same limit, so a server cannot send the client on to another scheme.
  Curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, c.FollowRedirects ? 1L : 0L);
  Curl().easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caPath.empty()) Curl().easy_setopt(h, CURLOPT_CAINFO, caPath.c_str());
  // With a stall limit but no TimeoutMs the total time is unlimited (0), so a large download may
  // run as long as data keeps coming. With neither set, the default applies.
  long timeout = c.TimeoutMs > 0 ? c.TimeoutMs : (c.StallMs > 0 ? 0 : HttpClient::kDefaultTimeoutMs);
  Curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
  // Keeps curl from using signals for timeouts, which would disturb a program with several
  // threads.
  Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(h, CURLOPT_USERAGENT, "ZOV");
  Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, err);
  Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
  Curl().easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  Curl().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Xfer);
  Curl().easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
  // Curl calls Xfer only when progress is switched on; without this line neither a stall nor a
  // cancel would be noticed there.
  Curl().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  const CURLcode rc = Curl().easy_perform(h);
  long status = 0;
  Curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  Curl().easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  r.ExpectedBytes = length >= 0 ? static_cast<std::int64_t>(length) : -1;
  r.ReceivedBytes = sink.received;
  if (rc == CURLE_OK) {
    // HTTP error codes arrive here as well: a 404 is a completed transfer with its Status and
    // body, so callers must look at Status besides Error.
    r.Status = static_cast<int>(status);
    // The text belongs to the handle, so it is copied into the response before easy_cleanup.
    char* type = nullptr;
    if (Curl().easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.ContentType = String(type);
    if (r.ExpectedBytes >= 0 && r.ExpectedBytes != r.ReceivedBytes && method == Method::Get) {
      r.Error = HttpError::Transfer;
      r.ErrorMessage = "Transfer closed with outstanding read data remaining";
    }
  } else {
    // A partial answer is dropped in memory; a file target keeps what was written.
    if (sink.body) sink.body->clear();
    // The status line may have come before the transfer broke off: keep it
    // so a caller can tell, but the answer is not complete.
    r.Status = static_cast<int>(status);
    if (sink.tooLarge) {
      r.Error = HttpError::TooLarge;
      r.ErrorMessage = "Answer too large";
    } else if (sink.fileFailed) {
      r.Error = HttpError::File;
      r.ErrorMessage = "The file could not be written";
    } else if (sink.stalled) {
      r.Error = HttpError::Stalled;
      r.ErrorMessage = "No data received for " + Str(c.StallMs / 1000) + " seconds";
    } else if (sink.cancelled) {
      r.Error = HttpError::Cancelled;
      r.ErrorMessage = "Cancelled";
    } else {
      r.Error = Classify(rc);
      // The error buffer holds the more exact text but may be empty; then curl's general text for
      // the code is used.
      r.ErrorMessage = String(err[0] ? err : Curl().easy_strerror(rc));
    }
  }
  Curl().easy_cleanup(h);
  return r;
}

}  // namespace

// Returns a copy, so the caller holds no reference into the guarded string after the lock is
// released.
String HttpClient::DefaultTrustedCA() {
  std::lock_guard<std::mutex> lock(gCaLock);
  return gDefaultCa;
}

void HttpClient::SetDefaultTrustedCA(const String& pemFile) {
  std::lock_guard<std::mutex> lock(gCaLock);
  gDefaultCa = pemFile;
}

HttpResponse HttpClient::Get(const String& url) const {
  std::string body;
  Sink sink;
  sink.body = &body;
  sink.max = MaxBytes;
  HttpResponse r = Perform(*this, Method::Get, url, nullptr, sink);
  r.Body = std::move(body);
  return r;
}

HttpResponse HttpClient::Post(const String& url, const std::string& postBody) const {
  std::string body;
  Sink sink;
  sink.body = &body;
  sink.max = MaxBytes;
  HttpResponse r = Perform(*this, Method::Post, url, &postBody, sink);
  r.Body = std::move(body);
  return r;
}

HttpResponse HttpClient::GetToFile(const String& url, const String& path, const Progress& progress,
                                   const std::atomic<bool>* cancel) const {
  HttpResponse r;
  const std::string p = path.Utf8();
  // An existing file is emptied before the request begins, so after an error the path holds only
  // what arrived. A symbolic link as the last path component is refused, and a newly created file
  // is open to its owner alone.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    r.Error = HttpError::File;
    r.ErrorMessage = "The file could not be written";
    return r;
  }
  Sink sink;
  sink.fd = fd;
  sink.progress = &progress;
  sink.cancel = cancel;
  r = Perform(*this, Method::Get, url, nullptr, sink);
  // Some write errors show up only at fsync or close, so success is reported after both. An
  // earlier error from the transfer is kept, as it names the first cause.
  if (::fsync(fd) != 0 && r.Error == HttpError::None) {
    r.Error = HttpError::File;
    r.ErrorMessage = "The file could not be written";
  }
  if (::close(fd) != 0 && r.Error == HttpError::None) {
    r.Error = HttpError::File;
    r.ErrorMessage = "The file could not be written";
  }
  return r;
}

}  // namespace fw

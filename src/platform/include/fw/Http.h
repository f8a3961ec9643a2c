// fw::HttpClient: blocking HTTP requests - GET and POST into memory, GET into
// a file.
//
// Only http and https are spoken (also on redirects, at most five, unless
// FollowRedirects is off). Over https the server's certificate and host name
// are always checked, against the system's trusted certificates or, when
// set, a CA file of our own (tests trust a CA they made). A request gives up
// after TimeoutMs for the whole exchange (connecting included) and, with
// StallMs set, as soon as no data has come for StallMs (measured on
// fw::Clock's monotonic time, so a test's Clock::AdvanceMs ends a stalled
// transfer). A body beyond MaxBytes is refused.
// Any thread; a client is used by one thread at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "fw/String.h"

namespace fw {

// Why a request ended without a (complete) answer.
enum class HttpError {
  None,       // an answer came (whatever its status)
  Resolve,    // the host name could not be resolved (also names under .invalid)
  Connect,    // no connection, or the TLS handshake or certificate check failed
  Stalled,    // no data for StallMs
  TimedOut,   // TimeoutMs for the whole exchange passed
  Transfer,   // the connection broke off, or the body was shorter than announced
  TooLarge,   // the body would pass MaxBytes
  File,       // the target file could not be written
  Cancelled,  // the caller's cancel flag or progress function stopped it
  Unavailable // libcurl cannot be loaded, or the address is unusable
};

struct HttpResponse {
  int Status = 0;          // the HTTP status; 0 when no answer came
  std::string Body;        // raw bytes (empty for GetToFile)
  String ContentType;      // as the server sent it, "" for none
  String ErrorMessage;     // why no answer came, "" when one did
  HttpError Error = HttpError::None;
  std::int64_t ExpectedBytes = -1;  // Content-Length, -1 when the server sent none
  std::int64_t ReceivedBytes = 0;   // body bytes received
  bool OK() const { return ErrorMessage.IsEmpty() && Status >= 200 && Status < 300; }
  // An answer that came whole: no error, and as long as announced.
  bool Complete() const { return Error == HttpError::None && (ExpectedBytes < 0 || ExpectedBytes == ReceivedBytes); }
};

class HttpClient {
 public:
  static constexpr int kDefaultTimeoutMs = 15000;
  static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

  // The whole exchange; 0 or less: kDefaultTimeoutMs, or no limit at all when
  // StallMs is set (a long download that keeps receiving is never cut off).
  int TimeoutMs = kDefaultTimeoutMs;
  // Ends the request when no body data has come for this long; 0 = off.
  int StallMs = 0;
  std::size_t MaxBytes = kDefaultMaxBytes;
  // Follows 3xx answers (http and https only); off gives the 3xx answer.
  bool FollowRedirects = true;
  // A PEM file of trusted CAs for this client; "" = DefaultTrustedCA().
  String TrustedCAFile;

  HttpResponse Get(const String& url) const;
  // A POST of `body` (application/x-www-form-urlencoded; empty is allowed).
  HttpResponse Post(const String& url, const std::string& body = std::string()) const;

  // Called after each piece of body data with the bytes so far and the total
  // (0 when the server sent no length); false stops the transfer (Cancelled).
  using Progress = std::function<bool(std::int64_t received, std::int64_t total)>;
  // A GET whose body is written to `path` (created 0600, replaced when it
  // exists, flushed to disk before the return), whatever the status. The
  // caller decides what to keep: the file is never removed here. MaxBytes
  // does not apply. `cancel`, when given, is polled and stops the transfer.
  HttpResponse GetToFile(const String& url, const String& path, const Progress& progress = {},
                         const std::atomic<bool>* cancel = nullptr) const;

  // The CA file every client without its own uses; "" = the system's.
  static String DefaultTrustedCA();
  static void SetDefaultTrustedCA(const String& pemFile);
};

}  // namespace fw

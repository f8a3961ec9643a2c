// fw::HttpSocket: an asynchronous GET into a file. The transfer runs on a
// worker (HttpClient::GetToFile); its events come on the main thread, in
// order: ReceiveProgress (bytes so far, total bytes or 0 when the server
// sent no length; coalesced, so not one per packet), then exactly one of
// DownloadComplete (an answer came whole: the address, the HTTP status -
// whatever it is - and the file) or Error (no complete answer: a socket
// error code, see below, and the reason in words).
//
// Over https the certificate and host name are checked as HttpClient does
// (Client.TrustedCAFile / HttpClient::SetDefaultTrustedCA). By default a
// transfer that receives nothing for 30 seconds ends with Error
// kLostConnection (Client.StallMs; measured on fw::Clock, so a test moves it
// with Clock::AdvanceMs), there is no limit on the whole transfer, and
// redirects are not followed (the 3xx answer completes the request).
//
// Cancel, a new Get and the destructor stop the running transfer; no event
// of it is raised afterwards. The file is never removed here: what to keep
// is the caller's decision. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/Event.h"
#include "fw/Http.h"
#include "fw/String.h"

namespace fw {

class HttpSocket {
 public:
  // Error codes.
  static constexpr int kOpenDriverError = 100;   // the file cannot be written, libcurl missing
  static constexpr int kLostConnection = 102;    // broke off, short body, no data for StallMs
  static constexpr int kNameResolution = 103;    // unknown host (also names under .invalid)
  static constexpr int kConnectFailed = 105;     // refused, TLS handshake or certificate refused

  HttpSocket();
  ~HttpSocket();
  HttpSocket(const HttpSocket&) = delete;
  HttpSocket& operator=(const HttpSocket&) = delete;

  // Settings for the next Get (StallMs 30000, TimeoutMs 0, no redirects).
  HttpClient Client;

  // Starts the transfer of `url` into `path` (replacing a running one).
  void Get(const String& url, const String& path);
  void Cancel();
  bool Busy() const;

  Event<void(HttpSocket&, std::int64_t received, std::int64_t total)> ReceiveProgress;
  Event<void(HttpSocket&, const String& url, int status, const String& path)> DownloadComplete;
  Event<void(HttpSocket&, int code, const String& message)> Error;

  // The error code for a transfer's outcome (0 for HttpError::None).
  static int ErrorCode(HttpError e);

 private:
  struct State;
  std::shared_ptr<State> s_;
};

}  // namespace fw

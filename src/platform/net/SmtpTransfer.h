// One SMTP session on libcurl: messages submitted one after the other over
// one connection (libcurl keeps it between them). Blocking; used by the
// SMTPSecureSocket's worker. Private to the layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw::net {

struct SmtpSettings {
  std::string host;
  int port = 25;
  // Implicit TLS (smtps) from the first byte.
  bool implicitTls = false;
  // Plain connect, then STARTTLS: required (nothing else is sent when the
  // server does not offer it) or, when false, used when offered.
  bool requireStartTls = false;
  std::string user, password;  // user "" = no login
  std::string caFile;          // "" = the system's CAs
  int timeoutMs = 60000;       // connecting, each reply, a stalled upload
};

enum class SmtpFail {
  None,
  Unavailable,  // libcurl missing, unusable host
  Resolve,
  Connect,
  NoStartTLS,
  TLS,
  Server,  // a 4xx/5xx reply: code and text
  Lost,    // broken link, no reply in time
  Cancelled,
};

struct SmtpResult {
  SmtpFail fail = SmtpFail::None;
  int code = 0;          // the server's refusing reply
  std::string text;      // its text, or why the link failed
};

struct SmtpCallbacks {
  // The server's greeting, once per session (a second connection made
  // for the clear retry of a plain set-up does not repeat it).
  std::function<void(const std::string& greeting)> greeting;
  // Bytes of the current message uploaded so far; false stops.
  std::function<bool(std::int64_t uploaded)> progress;
};

class SmtpSession {
 public:
  SmtpSession(const SmtpSettings& settings, SmtpCallbacks callbacks, const std::atomic<bool>* cancel);
  ~SmtpSession();  // QUIT on a live connection
  SmtpSession(const SmtpSession&) = delete;
  SmtpSession& operator=(const SmtpSession&) = delete;

  // Submits one message (source in CR LF lines; dot-stuffing is libcurl's).
  SmtpResult Send(const std::string& from, const std::vector<std::string>& recipients, const std::string& source);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace fw::net

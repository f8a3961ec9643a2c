/*
 * Reads and deletes mail over POP3 through libcurl. Connect logs in and keeps one handle; List,
 * Top, Retrieve, Delete and Disconnect each send one command on it through Impl::Perform, which
 * also sorts failures into Pop3Error values. The session is bound to the connection it logged in
 * on, so a failed request or an unnoticed reconnect closes the handle, and the caller must call
 * Connect again. Messages are only marked by Delete; the server removes them when the session ends
 * with QUIT, which makes Disconnect part of every successful deletion.
 */
#include "fw/Pop3.h"

#include <cctype>
#include <cstdlib>

#include "fw/Http.h"
#include "net/CurlApi.h"

namespace fw {

namespace {

using net::Curl;

// Lives for one Perform call and is shared by Write and Debug: the first collects the answer, the
// second the server's reason for a refusal.
struct Exchange {
  std::string* body = nullptr;
  std::size_t max = 0;
  bool tooLarge = false;
  std::string lastErr;  // the server's last "-ERR" line
};

std::size_t Write(char* data, std::size_t size, std::size_t n, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  const std::size_t len = size * n;
  // Commands without an answer body pass no target; their data is reported as taken so that curl
  // goes on.
  if (!ex->body) return len;
  if (ex->body->size() + len > ex->max) {
    ex->tooLarge = true;
    return 0;  // curl stops with a write error
  }
  ex->body->append(data, len);
  return len;
}

// Only the server's replies are looked at (for the text of a "-ERR"); what
// the client sends - the password among it - is never read or kept.
int Debug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* ex = static_cast<Exchange*>(user);
  std::string text(data, size);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // "-ERR no such message" leaves "no such message"; a bare "-ERR" leaves an empty text. A later
    // error line replaces an earlier one.
    if (line.compare(0, 4, "-ERR") == 0) ex->lastErr = line.size() > 5 ? line.substr(5) : std::string();
    pos = end + 1;
  }
  return 0;
}

// The host is pasted into a URL, so characters such as "/", "@", "?" or "#", which would change
// the meaning of that URL, are refused. Brackets and colons allow IPv6 literals, and bytes from
// 0x80 up allow names in UTF-8.
bool HostUsable(const std::string& h) {
  if (h.empty() || h.size() > 253) return false;
  // Unsigned, because isalnum is undefined for negative values, which a plain char may have.
  for (unsigned char c : h)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']' || c >= 0x80))
      return false;
  return true;
}

// Takes a copy to edit: trailing dots go and ASCII letters become lower case, so "Mail.Invalid."
// is caught as "mail.invalid".
bool UnderInvalid(std::string h) {
  while (!h.empty() && h.back() == '.') h.pop_back();
  for (char& c : h) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
}

}  // namespace

// A non-null h means that a session is open; Close is the one place that ends it, and it may be
// called again without effect.
struct Pop3Client::Impl {
  CURL* h = nullptr;
  std::string base;  // "pop3s://host:port/"
  std::string user, pass, ca;
  Pop3Error error = Pop3Error::None;
  String message;

  // Also called with None and an empty text to clear the last error after a success.
  void Fail(Pop3Error e, const String& text) {
    error = e;
    message = text;
  }
  bool Perform(const std::string& path, const char* command, bool multiLine, std::string* body,
               std::size_t maxBytes, int timeoutMs, bool firstConnection);
  void Close() {
    if (h) Curl().easy_cleanup(h);  // curl says QUIT on a live connection
    h = nullptr;
  }
};

Pop3Client::Pop3Client() : d(std::make_unique<Impl>()) {}
// The result of the closing QUIT is lost here; call Disconnect directly to learn whether deletions
// went through.
Pop3Client::~Pop3Client() { Disconnect(); }

// Tells whether a handle is held, without asking the server: a dropped connection shows up at the
// next command.
bool Pop3Client::IsConnected() const { return d->h != nullptr; }
Pop3Error Pop3Client::LastError() const { return d->error; }
String Pop3Client::ErrorMessage() const { return d->message; }

// One request on the client's handle. `path` is the message number or "";
// `command` a custom command ("" for curl's LIST/RETR); `multiLine` whether
// an answer body follows.
bool Pop3Client::Impl::Perform(const std::string& path, const char* command, bool multiLine, std::string* body,
                               std::size_t maxBytes, int timeoutMs, bool firstConnection) {
  Impl& d = *this;
  Exchange ex;
  ex.body = body;
  ex.max = maxBytes;
  char err[CURL_ERROR_SIZE] = {0};
  const std::string url = d.base + path;
  CURL* h = d.h;
  Curl().easy_setopt(h, CURLOPT_URL, url.c_str());
  // Options stay on the handle between requests, so each one is set again. A null command restores
  // curl's own choice: LIST for an empty path, RETR for a message number.
  Curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, command && *command ? command : nullptr);
  // Commands with a one-line reply must be marked as having no body, or curl would wait for the
  // end of a multi-line answer.
  Curl().easy_setopt(h, CURLOPT_NOBODY, multiLine ? 0L : 1L);
  Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
  Curl().easy_setopt(h, CURLOPT_WRITEDATA, &ex);
  Curl().easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Debug);
  Curl().easy_setopt(h, CURLOPT_DEBUGDATA, &ex);
  Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, err);
  Curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs > 0 ? timeoutMs : Pop3Client::kDefaultTimeoutMs));
  if (body) body->clear();
  const CURLcode rc = Curl().easy_perform(h);
  long connects = 0;
  Curl().easy_getinfo(h, CURLINFO_NUM_CONNECTS, &connects);
  // err and ex end with this call while the handle lives on, so their addresses are taken off it.
  Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  Curl().easy_setopt(h, CURLOPT_DEBUGDATA, nullptr);
  Curl().easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
  // Curl replaces a dead connection by itself and logs in again, and the request may even succeed.
  // NUM_CONNECTS shows it: 0 on the old connection, 1 after a reconnect. This is tested before rc,
  // so such a success still counts as ConnectionLost.
  if (!firstConnection && connects > 0) {
    // The connection we logged in on is gone: what it marked deleted is
    // lost, and nothing done on the new one may count either.
    if (body) body->clear();
    // RSET unmarks what was deleted on the new connection. Without it a DELE just sent there would
    // take effect with the QUIT from Close.
    Curl().easy_setopt(h, CURLOPT_URL, d.base.c_str());
    Curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, "RSET");
    Curl().easy_setopt(h, CURLOPT_NOBODY, 1L);
    Curl().easy_perform(h);
    d.Close();
    d.Fail(Pop3Error::ConnectionLost, "The connection to the mail server was lost");
    return false;
  }
  if (rc == CURLE_OK) {
    d.Fail(Pop3Error::None, String());
    return true;
  }
  if (body) body->clear();
  const String curlText(err[0] ? err : Curl().easy_strerror(rc));
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      d.Fail(Pop3Error::Connect, curlText);
      break;
    case CURLE_USE_SSL_FAILED:
      d.Fail(Pop3Error::NoStartTLS,
             "The mail server offers no secure connection (STLS); the password was not sent");
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
      d.Fail(Pop3Error::TLS, curlText);
      break;
    case CURLE_LOGIN_DENIED:
      // The server's own words tell more than curl's general text, so they are preferred when a
      // "-ERR" line was seen.
      d.Fail(Pop3Error::Login, ex.lastErr.empty() ? String("Login refused") : String(ex.lastErr.c_str()));
      break;
    case CURLE_OPERATION_TIMEDOUT:
      d.Fail(Pop3Error::Timeout, curlText);
      break;
    case CURLE_WRITE_ERROR:
      // Curl gives the same code for the limit in Write and for other write failures; the flag
      // tells them apart.
      d.Fail(ex.tooLarge ? Pop3Error::TooLarge : Pop3Error::ConnectionLost,
             ex.tooLarge ? String("Message too large") : curlText);
      break;
    case CURLE_WEIRD_SERVER_REPLY:
      if (!ex.lastErr.empty() || multiLine || command) {
        d.Fail(Pop3Error::Server, String(ex.lastErr.c_str()));
        break;
      }
      [[fallthrough]];
    default:
      d.Fail(Pop3Error::ConnectionLost, curlText);
      break;
  }
  // libcurl ends a connection after any failed request (with QUIT when it
  // still can), so the session ends here too.
  d.Close();
  return false;
}

bool Pop3Client::Connect() {
  // Ends an earlier session properly first, so its deletions are carried out before the new login.
  Disconnect();
  if (!Curl().ok) {
    d->Fail(Pop3Error::Unavailable, "Mail client unavailable (libcurl.so.4 cannot be loaded)");
    return false;
  }
  net::CurlGlobalInit();
  const std::string host = Host.Utf8();
  if (!HostUsable(host) || UnderInvalid(host)) {
    d->Fail(Pop3Error::Connect, "Could not resolve host");
    return false;
  }
  // A port out of range falls back to the usual one: 0 or 70000 gives 995 with Secure and 110
  // without.
  const int port = Port > 0 && Port < 65536 ? Port : (Secure ? 995 : 110);
  // Host, login and CA file are taken over here, so changing them later has no effect before the
  // next Connect; MaxBytes and TimeoutMs are read at each command. The final slash lets Perform
  // append a message number.
  d->base = std::string(Secure ? "pop3s://" : "pop3://") + host + ":" + std::to_string(port) + "/";
  d->user = User.Utf8();
  d->pass = Password.Utf8();
  const String ca = TrustedCAFile.IsEmpty() ? HttpClient::DefaultTrustedCA() : TrustedCAFile;
  d->ca = ca.Utf8();
  d->h = Curl().easy_init();
  if (!d->h) {
    d->Fail(Pop3Error::Unavailable, "Mail client unavailable");
    return false;
  }
  CURL* h = d->h;
  Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "pop3,pop3s");
  Curl().easy_setopt(h, CURLOPT_USERNAME, d->user.c_str());
  Curl().easy_setopt(h, CURLOPT_PASSWORD, d->pass.c_str());
  // Plain set-ups must upgrade: no STLS, no login.
  Curl().easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  // TLS 1.2 is the lowest version accepted.
  Curl().easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!d->ca.empty()) Curl().easy_setopt(h, CURLOPT_CAINFO, d->ca.c_str());
  // Limits the connecting phase alone; Perform sets the limit for each whole request.
  Curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(TimeoutMs > 0 ? TimeoutMs : kDefaultTimeoutMs));
  Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // One cached connection is enough, as all commands must share the session.
  Curl().easy_setopt(h, CURLOPT_MAXCONNECTS, 1L);
  // The replies reach Debug (for the server's own words on a failure);
  // VERBOSE only routes them there, nothing is printed.
  Curl().easy_setopt(h, CURLOPT_VERBOSE, 1L);
  // Greeting, CAPA, STLS, login; NOOP proves the session.
  return d->Perform("", "NOOP", false, nullptr, MaxBytes, TimeoutMs, true);
}

bool Pop3Client::List(std::vector<Pop3Entry>& out) {
  out.clear();
  if (!d->h) {
    d->Fail(Pop3Error::NotConnected, "Not connected");
    return false;
  }
  std::string body;
  if (!d->Perform("", nullptr, true, &body, MaxBytes, TimeoutMs, false)) return false;
  std::size_t pos = 0;
  while (pos < body.size()) {
    std::size_t end = body.find('\n', pos);
    if (end == std::string::npos) end = body.size();
    const std::string line = body.substr(pos, end - pos);
    pos = end + 1;
    char* rest = nullptr;
    const long n = std::strtol(line.c_str(), &rest, 10);
    // "2 1200" gives message 2 with 1200 bytes; a line without a positive number in front is
    // skipped. An empty mailbox gives true and an empty list.
    if (n <= 0 || rest == line.c_str()) continue;
    out.push_back({static_cast<int>(n), std::strtoll(rest, nullptr, 10)});
  }
  return true;
}

bool Pop3Client::Top(int n, int lines, std::string& out) {
  out.clear();
  if (!d->h) {
    d->Fail(Pop3Error::NotConnected, "Not connected");
    return false;
  }
  // The number is part of the command, so the path stays empty. A negative line count becomes 0:
  // "TOP 5 0" asks for the headers alone.
  const std::string cmd = "TOP " + std::to_string(n) + " " + std::to_string(lines < 0 ? 0 : lines);
  return d->Perform("", cmd.c_str(), true, &out, MaxBytes, TimeoutMs, false);
}

bool Pop3Client::Retrieve(int n, std::string& out) {
  out.clear();
  if (!d->h) {
    d->Fail(Pop3Error::NotConnected, "Not connected");
    return false;
  }
  return d->Perform(std::to_string(n), nullptr, true, &out, MaxBytes, TimeoutMs, false);
}

bool Pop3Client::Delete(int n) {
  if (!d->h) {
    d->Fail(Pop3Error::NotConnected, "Not connected");
    return false;
  }
  // Curl adds the number from the path to the command, so 3 is sent as "DELE 3".
  return d->Perform(std::to_string(n), "DELE", false, nullptr, MaxBytes, TimeoutMs, false);
}

bool Pop3Client::Disconnect() {
  if (!d->h) return true;
  // QUIT is sent as a request of its own so that its reply can be checked: false means the
  // deletions may not have been carried out. With no session open the method returns true and
  // leaves the last error as it was.
  const bool ok = d->Perform("", "QUIT", false, nullptr, MaxBytes, TimeoutMs, false);
  d->Close();
  return ok;
}

}  // namespace fw

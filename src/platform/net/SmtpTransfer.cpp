/*
 * Submits mail over SMTP through libcurl, keeping one easy handle per session so that consecutive
 * messages can share a connection. Send checks the library and the host, opens the handle when
 * there is none and calls Perform, which points the shared Trace at the message and blocks in
 * easy_perform. Meanwhile Read supplies the message, Progress watches for a stop and Debug picks
 * the server's replies out of the protocol trace. Perform turns the outcome into an SmtpResult,
 * and after a failure the handle is closed, so the next Send connects anew.
 */
#include "net/SmtpTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "net/CurlApi.h"

namespace fw::net {

namespace {

struct Trace {
  const SmtpCallbacks* callbacks = nullptr;
  // True once a command has gone out or the first whole reply was read; while false, the next
  // reply counts as the greeting.
  bool sentSinceConnect = false;
  bool greeted = false;  // the session's greeting went out (once per session)
  // The reply being read (multi-line replies "NNN-...").
  std::string pending;
  // The last refusing reply (4xx/5xx) of the current transfer.
  int badCode = 0;
  std::string badText;
  // The upload.
  const std::string* source = nullptr;
  // Bytes of source already handed to libcurl. Read never moves it past the end of source.
  std::size_t pos = 0;
  const std::atomic<bool>* cancel = nullptr;
  bool stoppedByCaller = false;
};

// Takes one line without its line end and gathers a reply until its last line. "550-No such"
// followed by "550 user" gives badCode 550 and badText "No such\nuser". Lines that do not start
// with three digits are ignored.
void ReplyLine(Trace& t, const std::string& line) {
  if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
      !std::isdigit(static_cast<unsigned char>(line[1])) || !std::isdigit(static_cast<unsigned char>(line[2])))
    return;
  const int code = std::atoi(line.substr(0, 3).c_str());
  const bool more = line.size() > 3 && line[3] == '-';
  std::string text = line.size() > 4 ? line.substr(4) : std::string();
  if (!t.pending.empty()) t.pending += "\n";
  t.pending += text;
  if (more) return;
  const std::string whole = t.pending;
  t.pending.clear();
  if (!t.sentSinceConnect) {
    // The first reply on a connection, before any command: the greeting.
    t.sentSinceConnect = true;
    // A refusing greeting, such as a 554, is not passed on here but is still recorded as badCode
    // below.
    if (code < 400 && !t.greeted && t.callbacks && t.callbacks->greeting) t.callbacks->greeting(whole);
    t.greeted = true;
  }
  if (code >= 400) {
    t.badCode = code;
    t.badText = whole;
  }
}

// Only the server's replies and libcurl's own notes are read; what the
// client sends - the password among it - is never looked at or kept.
int Debug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  auto& t = *static_cast<Trace*>(user);
  if (type == CURLINFO_TEXT) {
    // libcurl may reconnect on the same handle without Open running again; this note then makes
    // the next reply a greeting.
    if (size >= 12 && std::memcmp(data, "Connected to", 12) == 0) t.sentSinceConnect = false;
    return 0;
  }
  if (type == CURLINFO_HEADER_OUT) {
    t.sentSinceConnect = true;
    return 0;
  }
  if (type != CURLINFO_HEADER_IN) return 0;
  std::string text(data, size);
  std::size_t pos = 0;
  // One chunk can hold several reply lines, so it is cut at each line feed. A last piece without
  // one is handed on as a line too.
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    ReplyLine(t, line);
    pos = end + 1;
  }
  return 0;
}

// Returning 0 tells libcurl that the upload is complete. With a 40-byte source and a 16-byte
// buffer the calls return 16, 16, 8 and 0.
std::size_t Read(char* buffer, std::size_t size, std::size_t n, void* user) {
  auto& t = *static_cast<Trace*>(user);
  if (!t.source) return 0;
  const std::size_t len = std::min(size * n, t.source->size() - t.pos);
  std::memcpy(buffer, t.source->data() + t.pos, len);
  t.pos += len;
  return len;
}

// A non-zero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// Cancelled. Before the first uploaded byte only the cancel flag can stop the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto& t = *static_cast<Trace*>(user);
  if (t.cancel && t.cancel->load()) {
    t.stoppedByCaller = true;
    return 1;
  }
  if (t.callbacks && t.callbacks->progress && ulnow > 0 && !t.callbacks->progress(ulnow)) {
    t.stoppedByCaller = true;
    return 1;
  }
  return 0;
}

// The host is pasted into a URL by Open, so characters such as '/', '@' or '?' that would change
// the URL's meaning are refused. Colons pass for IPv6 addresses, and bytes from 0x80 up for
// non-ASCII names.
bool HostUsable(const std::string& h) {
  if (h.empty() || h.size() > 253) return false;
  for (unsigned char c : h)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c >= 0x80)) return false;
  return true;
}

// The top-level name "invalid" is reserved and never resolves, so Send can answer without a
// lookup. "Mail.INVALID." matches after trimming and lowering; "notinvalid" does not, as the dot
// is part of the comparison.
bool UnderInvalid(std::string h) {
  while (!h.empty() && h.back() == '.') h.pop_back();
  for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
}

}  // namespace

// libcurl holds the address of trace from Open on, and trace points to cb and to the caller's
// cancel flag. This object must therefore stay in place while h lives, and the flag must outlast a
// running Send.
struct SmtpSession::Impl {
  SmtpSettings s;
  SmtpCallbacks cb;
  const std::atomic<bool>* cancel = nullptr;
  CURL* h = nullptr;
  Trace trace;
  // A plain set-up with an account: first with a required STARTTLS and the
  // login; when the server offers no STARTTLS, again in clear without it.
  bool clearWithoutLogin = false;

  void Close() {
    if (h) Curl().easy_cleanup(h);  // QUIT on a live connection
    h = nullptr;
  }

  bool Open() {
    Close();
    h = Curl().easy_init();
    if (!h) return false;
    const bool opportunistic = !s.implicitTls && !s.requireStartTls;
    const bool login = !s.user.empty() && !clearWithoutLogin;
    std::string host = s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host;
    const std::string url = std::string(s.implicitTls ? "smtps://" : "smtp://") + host + ":" + std::to_string(s.port);
    Curl().easy_setopt(h, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (login) {
      Curl().easy_setopt(h, CURLOPT_USERNAME, s.user.c_str());
      Curl().easy_setopt(h, CURLOPT_PASSWORD, s.password.c_str());
    }
    // ALL makes a missing STARTTLS an error, and it also applies when there is a login, so the
    // password is not sent over a clear link. TRY is for optional TLS without an account, NONE for
    // the clear retry.
    long useSsl = CURLUSESSL_ALL;
    if (opportunistic && clearWithoutLogin) useSsl = CURLUSESSL_NONE;
    else if (opportunistic && !login) useSsl = CURLUSESSL_TRY;
    if (!s.implicitTls) Curl().easy_setopt(h, CURLOPT_USE_SSL, useSsl);
    Curl().easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) Curl().easy_setopt(h, CURLOPT_CAINFO, s.caFile.c_str());
    const long ms = s.timeoutMs > 0 ? s.timeoutMs : 60000;
    Curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
    // This option and LOW_SPEED_TIME count whole seconds: 1500 ms becomes 1, and 500 ms, which
    // divides to 0, is raised to 1.
    Curl().easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, ms / 1000));
    Curl().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, ms / 1000));
    Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(h, CURLOPT_MAXCONNECTS, 1L);
    Curl().easy_setopt(h, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(h, CURLOPT_READFUNCTION, &Read);
    Curl().easy_setopt(h, CURLOPT_READDATA, &trace);
    // Without this libcurl does not call Progress, and neither the cancel flag nor the progress
    // callback could stop a transfer.
    Curl().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    Curl().easy_setopt(h, CURLOPT_XFERINFODATA, &trace);
    // VERBOSE only routes the protocol trace to Debug; nothing is printed.
    Curl().easy_setopt(h, CURLOPT_VERBOSE, 1L);
    Curl().easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Debug);
    Curl().easy_setopt(h, CURLOPT_DEBUGDATA, &trace);
    trace.sentSinceConnect = false;
    return true;
  }

  // Needs an open handle. Sets only what differs per message; greeted and sentSinceConnect are
  // left alone because the connection can outlive the message.
  SmtpResult Perform(const std::string& from, const std::vector<std::string>& rcpt, const std::string& source) {
    SmtpResult r;
    const std::string mailFrom = "<" + from + ">";
    curl_slist* list = nullptr;
    for (const std::string& a : rcpt) list = Curl().slist_append(list, ("<" + a + ">").c_str());
    char err[CURL_ERROR_SIZE] = {0};
    trace.callbacks = &cb;
    trace.cancel = cancel;
    trace.source = &source;
    trace.pos = 0;
    trace.badCode = 0;
    trace.badText.clear();
    trace.pending.clear();
    trace.stoppedByCaller = false;
    Curl().easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
    Curl().easy_setopt(h, CURLOPT_MAIL_RCPT, list);
    Curl().easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.size()));
    Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, err);
    const CURLcode rc = Curl().easy_perform(h);
    // The error buffer and the recipient list are local to this call and libcurl keeps only
    // pointers to them, so both are detached before the handle is used again.
    Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    Curl().easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    Curl().slist_free_all(list);
    trace.source = nullptr;
    if (rc == CURLE_OK) return r;
    const std::string curlText = err[0] ? err : Curl().easy_strerror(rc);
    // Codes that name their cause are settled here, even if a refusing reply was seen; the others
    // are judged by badCode below.
    switch (rc) {
      case CURLE_ABORTED_BY_CALLBACK:
        r.fail = SmtpFail::Cancelled;
        r.text = "Sending stopped";
        return r;
      case CURLE_COULDNT_RESOLVE_HOST:
        r.fail = SmtpFail::Resolve;
        r.text = curlText;
        return r;
      case CURLE_COULDNT_CONNECT:
        r.fail = SmtpFail::Connect;
        r.text = curlText;
        return r;
      case CURLE_USE_SSL_FAILED:
        r.fail = SmtpFail::NoStartTLS;
        r.text = "The mail server offers no secure connection (STARTTLS); nothing was sent";
        return r;
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CIPHER:
      case CURLE_SSL_ISSUER_ERROR:
        r.fail = SmtpFail::TLS;
        r.text = curlText;
        return r;
      default:
        break;
    }
    if (trace.badCode >= 400) {
      r.fail = SmtpFail::Server;
      r.code = trace.badCode;
      r.text = trace.badText;
    } else {
      r.fail = SmtpFail::Lost;
      r.text = curlText;
    }
    return r;
  }
};

SmtpSession::SmtpSession(const SmtpSettings& settings, SmtpCallbacks callbacks, const std::atomic<bool>* cancel)
    : d(std::make_unique<Impl>()) {
  d->s = settings;
  d->cb = std::move(callbacks);
  d->cancel = cancel;
}

SmtpSession::~SmtpSession() {
  d->Close();
  // The password's copy goes with the session.
  std::fill(d->s.password.begin(), d->s.password.end(), '\0');
}

SmtpResult SmtpSession::Send(const std::string& from, const std::vector<std::string>& recipients,
                             const std::string& source) {
  SmtpResult r;
  if (!Curl().ok) {
    r.fail = SmtpFail::Unavailable;
    r.text = "Mail client unavailable (libcurl.so.4 cannot be loaded)";
    return r;
  }
  CurlGlobalInit();
  if (!HostUsable(d->s.host) || UnderInvalid(d->s.host)) {
    r.fail = SmtpFail::Resolve;
    r.text = "Could not resolve host: " + d->s.host;
    return r;
  }
  // A handle left by an earlier successful Send is reused, and its connection with it.
  if (!d->h && !d->Open()) {
    r.fail = SmtpFail::Unavailable;
    r.text = "Mail client unavailable";
    return r;
  }
  r = d->Perform(from, recipients, source);
  const bool opportunistic = !d->s.implicitTls && !d->s.requireStartTls;
  // Testing clearWithoutLogin limits this to one retry. The flag stays set, so later messages of
  // the session go straight to the clear set-up.
  if (r.fail == SmtpFail::NoStartTLS && opportunistic && !d->s.user.empty() && !d->clearWithoutLogin) {
    // No STARTTLS on offer: the account stays home, the mail goes in clear.
    d->clearWithoutLogin = true;
    if (!d->Open()) {
      r.fail = SmtpFail::Unavailable;
      r.text = "Mail client unavailable";
      return r;
    }
    r = d->Perform(from, recipients, source);
  }
  if (r.fail != SmtpFail::None) d->Close();
  return r;
}

}  // namespace fw::net

// SMTPSecureSocket: a queue of sending runs worked off by one worker thread
// per socket; every outcome is posted to the main thread, in order.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "fw/Application.h"
#include "fw/Http.h"
#include "fw/Smtp.h"
#include "fw/Thread.h"
#include "net/SmtpTransfer.h"

namespace fw {

namespace {

// A snapshot of settings and messages taken by SendMail. The worker reads this copy and not the
// socket's fields, so changing a property while a run is queued affects later runs only.
struct Run {
  std::uint64_t id = 0;
  net::SmtpSettings settings;
  std::vector<Ref<EmailMessage>> messages;
};

}  // namespace

// Shared by the socket, the worker's function and the posted calls. A call that reaches the main
// thread after the socket is destroyed still finds this memory and sees from the null owner that
// it must do nothing.
struct SMTPSecureSocket::State {
  // Main-thread side.
  SMTPSecureSocket* owner = nullptr;  // nullptr once the socket is gone
  String address, username, password, caFile, lastError;
  int port = 0, connectionType = 2, mode = 1, timeoutMs = 0;
  bool secure = true;
  std::deque<Ref<EmailMessage>> messages;
  std::uint64_t nextRun = 0;
  int runsOpen = 0;  // queued or under way, counted on the main thread

  // Shared with the worker.
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Run> runs;
  // Final once set: WorkerLoop returns without working off what is still queued.
  bool stop = false;
  // Atomic because the main thread sets it while the worker reads it outside the lock. It ends
  // only the run under way, as WorkerLoop clears it when it takes the next one.
  std::atomic<bool> cancel{false};
  std::unique_ptr<Thread> worker;
  // Progress waiting to be raised (one posted call at a time).
  bool progressQueued = false;
  std::int64_t sent = 0, left = 0;
  std::uint64_t progressRun = 0;
};

namespace {

// WorkRun handles success and server refusals itself before it asks here, so the default stands
// for the remaining transport failures.
int ErrorCodeFor(net::SmtpFail f) {
  switch (f) {
    case net::SmtpFail::Unavailable: return SMTPSecureSocket::kOpenDriverError;
    case net::SmtpFail::Resolve: return SMTPSecureSocket::kNameResolution;
    case net::SmtpFail::Connect: return SMTPSecureSocket::kConnectFailed;
    case net::SmtpFail::NoStartTLS: return SMTPSecureSocket::kNoStartTLS;
    case net::SmtpFail::TLS: return SMTPSecureSocket::kTLSFailed;
    case net::SmtpFail::Cancelled: return SMTPSecureSocket::kCancelled;
    default: return SMTPSecureSocket::kLostConnection;
  }
}

// Raises an event of a run on the main thread unless the socket is gone.
template <class F>
void Post(const std::shared_ptr<SMTPSecureSocket::State>& st, F f) {
  // The owner is tested when the call runs, not when it is posted, so events queued before a close
  // are dropped too. The reference held in keep stops the socket from being destroyed under its
  // own handler.
  PostToMain([st, f] {
    SMTPSecureSocket* self = st->owner;
    if (!self) return;
    Ref<Object> keep = self->SharedFromThis();
    f(*self);
  });
}

// The run's last event (MailSent, ServerError or Error): the run no longer
// counts as open when its handler runs, so the handler may send again.
template <class F>
void PostLast(const std::shared_ptr<SMTPSecureSocket::State>& st, F f) {
  PostToMain([st, f] {
    SMTPSecureSocket* self = st->owner;
    if (!self) return;
    // Counted down only after the owner test: Event_Close has already set the count to 0, and a
    // late call would otherwise take it to -1.
    --st->runsOpen;
    Ref<Object> keep = self->SharedFromThis();
    f(*self);
  });
}

// Runs on the worker thread. Each way out posts exactly one PostLast (refused message, server
// refusal, transport error or MailSent), which is what keeps runsOpen balanced with SendMail.
void WorkRun(const std::shared_ptr<SMTPSecureSocket::State>& st, Run& run) {
  // Build every message first: the totals for the progress, and a message
  // that cannot be built stops the run before anything goes out for it.
  std::vector<std::string> sources(run.messages.size());
  std::int64_t total = 0;
  // Starts as an index the sending loop cannot reach, meaning that no message is bad. If the
  // second of three cannot be built, bad is 1: message 0 is sent, the loop stops at 1 and message
  // 2 is not tried.
  std::size_t bad = run.messages.size();
  String badWhy;
  for (std::size_t i = 0; i < run.messages.size(); ++i) {
    if (!run.messages[i]->BuildSource(sources[i], &badWhy)) {
      bad = i;
      break;
    }
    total += static_cast<std::int64_t>(sources[i].size());
  }
  std::int64_t before = 0;
  const std::uint64_t id = run.id;
  net::SmtpCallbacks cb;
  cb.greeting = [st](const std::string& g) {
    const String text = String::FromBytes(g);
    Post(st, [text](SMTPSecureSocket& s) { s.ConnectionEstablished(s, text); });
  };
  // Taking before by reference works because the session using this callback ends with WorkRun.
  // With messages of 1000 and 500 bytes, 200 bytes into the second give sent 1200 and left 300.
  cb.progress = [st, &before, total, id](std::int64_t uploaded) {
    bool post = false;
    {
      std::lock_guard<std::mutex> g(st->lock);
      st->sent = before + uploaded;
      st->left = std::max<std::int64_t>(0, total - st->sent);
      st->progressRun = id;
      // While a call is pending, newer figures just overwrite the old ones, so a slow main thread
      // gets the latest state instead of a growing backlog.
      post = !st->progressQueued;
      st->progressQueued = true;
    }
    if (post) {
      PostToMain([st] {
        std::int64_t sent, left;
        {
          std::lock_guard<std::mutex> g(st->lock);
          // Reset before the handler runs, so progress made meanwhile can post again. The figures
          // are copied out and the lock released first, so a slow handler does not hold up the
          // worker.
          st->progressQueued = false;
          sent = st->sent;
          left = st->left;
        }
        SMTPSecureSocket* self = st->owner;
        if (!self) return;
        Ref<Object> keep = self->SharedFromThis();
        // A handler that returns true cancels the run: the next progress callback then returns
        // false, and the session was also given the flag itself.
        if (self->SendProgress(*self, sent, left)) st->cancel.store(true);
      });
    }
    return !st->cancel.load();
  };
  net::SmtpSession session(run.settings, cb, &st->cancel);
  for (std::size_t i = 0; i < run.messages.size(); ++i) {
    Ref<EmailMessage> msg = run.messages[i];
    if (i == bad) {
      // Sent what came before it; this one is refused here, nothing of it
      // reached the server.
      const String why = badWhy;
      // Code 0 marks a refusal made here, without any server reply.
      PostLast(st, [st, msg, why](SMTPSecureSocket& s) {
        st->lastError = why;
        s.ServerError(s, 0, why, *msg);
      });
      return;
    }
    std::vector<std::string> rcpt;
    for (const String& a : msg->EnvelopeRecipients()) rcpt.push_back(a.Utf8());
    const net::SmtpResult r = session.Send(msg->EnvelopeFrom().Utf8(), rcpt, sources[i]);
    // A refusal by the server comes with its reply code and the message concerned; other failures
    // go to Error with a mapped code and no message. Both end the run, leaving its remaining
    // messages unsent.
    if (r.fail == net::SmtpFail::Server) {
      const String text = String::FromBytes(r.text);
      const int code = r.code;
      PostLast(st, [st, msg, text, code](SMTPSecureSocket& s) {
        st->lastError = text;
        s.ServerError(s, code, text, *msg);
      });
      return;
    }
    if (r.fail != net::SmtpFail::None) {
      const String text = String::FromBytes(r.text);
      const int code = ErrorCodeFor(r.fail);
      PostLast(st, [st, text, code](SMTPSecureSocket& s) {
        st->lastError = text;
        s.Error(s, code);
      });
      return;
    }
    before += static_cast<std::int64_t>(sources[i].size());
    // Swapping with a temporary releases the buffer at once, where clear() may keep its capacity
    // until the run ends.
    std::string().swap(sources[i]);
    Post(st, [msg](SMTPSecureSocket& s) { s.MessageSent(s, *msg); });
  }
  PostLast(st, [st](SMTPSecureSocket& s) {
    st->lastError = String();
    s.MailSent(s);
  });
}

void WorkerLoop(const std::shared_ptr<SMTPSecureSocket::State>& st) {
  for (;;) {
    Run run;
    {
      std::unique_lock<std::mutex> g(st->lock);
      // The condition is tested under the lock before sleeping, so a run queued before the worker
      // gets here is not missed, and a spurious wake-up goes back to sleep.
      st->wake.wait(g, [&] { return st->stop || !st->runs.empty(); });
      if (st->stop) return;
      run = std::move(st->runs.front());
      st->runs.pop_front();
      // Cleared in the same locked section that takes the run, so a cancel meant for the previous
      // run does not stop this one.
      st->cancel.store(false);
    }
    WorkRun(st, run);
    std::fill(run.settings.password.begin(), run.settings.password.end(), '\0');
  }
}

}  // namespace

SMTPSecureSocket::SMTPSecureSocket() : s_(std::make_shared<State>()) {
  s_->owner = this;
  SetVisible(false);
  SetTabStop(false);
}

void SMTPSecureSocket::Event_Close() {
  // No handler of a closed window runs: pending and later events go
  // nowhere, the running transfer stops and nothing queued is sent.
  s_->owner = nullptr;
  s_->runsOpen = 0;
  {
    std::lock_guard<std::mutex> g(s_->lock);
    s_->runs.clear();
  }
  // Must follow the clearing of the queue. Set earlier, the flag could be wiped by a worker just
  // taking the next run, and that run would go out; now the worker either finds the queue empty or
  // is cancelled after taking it.
  s_->cancel.store(true);
  RectControl::Event_Close();
}

SMTPSecureSocket::~SMTPSecureSocket() {
  s_->owner = nullptr;
  {
    std::lock_guard<std::mutex> g(s_->lock);
    // Set under the lock so that the worker cannot miss it between testing its condition and
    // falling asleep. The cancel then shortens a transfer under way, and Join waits until WorkRun
    // has returned.
    s_->stop = true;
    s_->runs.clear();
  }
  s_->cancel.store(true);
  s_->wake.notify_all();
  if (s_->worker) s_->worker->Join();
  // The worker's function holds the state: let it go.
  s_->worker.reset();
}

const String& SMTPSecureSocket::Address() const { return s_->address; }
void SMTPSecureSocket::SetAddress(const String& host) { s_->address = host; }
int SMTPSecureSocket::Port() const { return s_->port; }
void SMTPSecureSocket::SetPort(int port) { s_->port = port; }
const String& SMTPSecureSocket::Username() const { return s_->username; }
void SMTPSecureSocket::SetUsername(const String& user) { s_->username = user; }
const String& SMTPSecureSocket::Password() const { return s_->password; }
void SMTPSecureSocket::SetPassword(const String& password) { s_->password = password; }
bool SMTPSecureSocket::Secure() const { return s_->secure; }
void SMTPSecureSocket::SetSecure(bool v) { s_->secure = v; }
int SMTPSecureSocket::ConnectionType() const { return s_->connectionType; }
void SMTPSecureSocket::SetConnectionType(int type) { s_->connectionType = type; }
int SMTPSecureSocket::SMTPConnectionMode() const { return s_->mode; }
void SMTPSecureSocket::SetSMTPConnectionMode(int mode) { s_->mode = mode; }
const String& SMTPSecureSocket::TrustedCAFile() const { return s_->caFile; }
void SMTPSecureSocket::SetTrustedCAFile(const String& pemFile) { s_->caFile = pemFile; }
int SMTPSecureSocket::TimeoutMs() const { return s_->timeoutMs; }
void SMTPSecureSocket::SetTimeoutMs(int ms) { s_->timeoutMs = ms; }

std::deque<Ref<EmailMessage>>& SMTPSecureSocket::Messages() { return s_->messages; }
void SMTPSecureSocket::AppendMessage(const Ref<EmailMessage>& msg) {
  // Null references are dropped because WorkRun dereferences its messages without a test.
  if (msg) s_->messages.push_back(msg);
}

void SMTPSecureSocket::Connect() {}

bool SMTPSecureSocket::Busy() const { return s_->runsOpen > 0; }
const String& SMTPSecureSocket::LastErrorMessage() const { return s_->lastError; }

void SMTPSecureSocket::SendMail() {
  // The owner is set only in the constructor, so after Event_Close this does nothing for good.
  if (s_->messages.empty() || !s_->owner) return;
  Run run;
  run.id = ++s_->nextRun;
  // The run takes over the list and the socket's own is emptied at once, so messages appended from
  // now on belong to the next run.
  run.messages.assign(s_->messages.begin(), s_->messages.end());
  s_->messages.clear();
  net::SmtpSettings& set = run.settings;
  set.host = s_->address.Utf8();
  // Ports outside 1 to 65535 fall back to 25: 0, -1 and 70000 all become 25, while 587 stays.
  set.port = s_->port > 0 && s_->port < 65536 ? s_->port : 25;
  // STARTTLS needs secure, mode 0 and a connection type from 3 to 5; any other secure setting
  // means TLS from the first byte. The defaults (type 2, mode 1) therefore give implicit TLS, and
  // with secure off both flags are false.
  const bool startTls = s_->secure && s_->mode == 0 && s_->connectionType >= 3 && s_->connectionType <= 5;
  set.implicitTls = s_->secure && !startTls;
  set.requireStartTls = startTls;
  set.user = s_->username.Utf8();
  set.password = s_->password.Utf8();
  const String ca = s_->caFile.IsEmpty() ? HttpClient::DefaultTrustedCA() : s_->caFile;
  set.caFile = ca.Utf8();
  set.timeoutMs = s_->timeoutMs > 0 ? s_->timeoutMs : 60000;
  s_->lastError = String();
  ++s_->runsOpen;
  {
    std::lock_guard<std::mutex> g(s_->lock);
    s_->runs.push_back(std::move(run));
  }
  // The thread is made on the first send and reused afterwards. It captures the state and not the
  // socket, and the run is already queued when it starts.
  if (!s_->worker) {
    std::shared_ptr<State> st = s_;
    s_->worker = std::make_unique<Thread>([st](Thread&) { WorkerLoop(st); });
    s_->worker->Start();
  }
  s_->wake.notify_all();
}

bool SMTPSecureSocket::SetProperty(const String& n, const Variant& v) {
  if (n == "Address") SetAddress(v.StringValue());
  else if (n == "Port") SetPort(v.IntegerValue());
  else if (n == "Username") SetUsername(v.StringValue());
  else if (n == "Secure") SetSecure(v.BooleanValue());
  else if (n == "ConnectionType") SetConnectionType(v.IntegerValue());
  else if (n == "SMTPConnectionMode") SetSMTPConnectionMode(v.IntegerValue());
  else if (n == "TimeoutMs") SetTimeoutMs(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw

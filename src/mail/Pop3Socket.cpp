#include "mail/Pop3Socket.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "fw/Application.h"
#include "fw/Pop3.h"

namespace {

// The states of sockets that have gone, their workers still to be joined:
// each worker ends its session (QUIT) after the request under way, and the
// program's end waits for them (FinishEndedSessions).
struct EndedSessions {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::shared_ptr<Pop3Socket::State>> states;
};

EndedSessions& Ended() {
  static auto* e = new EndedSessions();  // lives for the process
  return *e;
}

}  // namespace

struct Pop3Socket::State {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::function<void(State&)>> queue;
  bool stop = false;
  std::atomic<int> pending{0};
  std::thread worker;
  bool done = false;  // Run has returned (under Ended().m)

  // Worker side only.
  fw::Pop3Client client;
  std::vector<int> gone;    // numbers (of the first session) deleted by an ended session
  std::vector<int> marked;  // numbers marked in the session under way

  // Main thread: the socket events go to; nullptr once it has gone.
  std::shared_ptr<Pop3Socket*> owner;

  void Deliver(std::function<void(Pop3Socket&)> fn) {
    fw::PostToMain([o = owner, fn = std::move(fn)] {
      if (*o) fn(**o);
    });
  }

  // The number the server knows now for a number of the first session; 0
  // when that message was deleted.
  int Current(int number) const {
    int n = number;
    for (int g : gone) {
      if (g == number) return 0;
      if (g < number) --n;
    }
    return n;
  }

  void Run() {
    for (;;) {
      std::function<void(State&)> job;
      {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return stop || !queue.empty(); });
        if (stop) break;
        job = std::move(queue.front());
        queue.pop_front();
      }
      job(*this);
      --pending;
    }
    client.Disconnect();
    EndedSessions& e = Ended();
    {
      std::lock_guard<std::mutex> lock(e.m);
      done = true;
    }
    e.cv.notify_all();
  }

  // A request failed: report it, then start a new session (the failed one
  // has ended); when that fails too, the connection is over.
  void Failed() {
    const fw::Pop3Error error = client.LastError();
    const fw::String text = client.ErrorMessage();
    const int code = static_cast<int>(error);
    Deliver([code, text](Pop3Socket& s) { s.ServerError(s, code, text, 0); });
    if (error == fw::Pop3Error::NotConnected) return;
    // libcurl ended the session with QUIT when it could: what was marked is gone.
    if (error == fw::Pop3Error::Server) gone.insert(gone.end(), marked.begin(), marked.end());
    marked.clear();
    if (client.Connect()) return;
    const int code2 = static_cast<int>(client.LastError());
    const fw::String text2 = client.ErrorMessage();
    Deliver([code2, text2](Pop3Socket& s) { s.ServerError(s, code2, text2, 0); });
    Deliver([](Pop3Socket& s) {
      s.connected_ = false;
      s.Disconnected(s);
    });
  }
};

namespace {

// Joins the ended sessions' workers that are done (under Ended().m).
void JoinDone(std::vector<std::shared_ptr<Pop3Socket::State>>& states) {
  std::erase_if(states, [](const std::shared_ptr<Pop3Socket::State>& st) {
    if (!st->done) return false;
    if (st->worker.joinable()) st->worker.join();  // past Run: only the thread's own end is left
    return true;
  });
}

}  // namespace

Pop3Socket::Pop3Socket() : s_(std::make_shared<State>()) {
  s_->owner = std::make_shared<Pop3Socket*>(this);
  s_->worker = std::thread([s = s_] { s->Run(); });
}

Pop3Socket::~Pop3Socket() {
  *s_->owner = nullptr;
  {
    std::lock_guard<std::mutex> lock(s_->m);
    s_->queue.clear();
    s_->stop = true;
  }
  s_->cv.notify_all();
  // The worker ends after the request under way (at most its time-out) and
  // says QUIT; the state waits among the ended sessions to be joined. Those
  // done by now are joined here, so that they do not pile up.
  EndedSessions& e = Ended();
  std::lock_guard<std::mutex> lock(e.m);
  JoinDone(e.states);
  e.states.push_back(s_);
}

bool Pop3Socket::FinishEndedSessions(int timeoutMs) {
  EndedSessions& e = Ended();
  std::unique_lock<std::mutex> lock(e.m);
  e.cv.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [&] {
    return std::all_of(e.states.begin(), e.states.end(), [](const auto& st) { return st->done; });
  });
  JoinDone(e.states);
  return e.states.empty();
}

int Pop3Socket::Pending() const { return s_->pending.load(); }

void Pop3Socket::Post(std::function<void(State&)> work) {
  ++s_->pending;
  {
    std::lock_guard<std::mutex> lock(s_->m);
    s_->queue.push_back(std::move(work));
  }
  s_->cv.notify_one();
}

void Pop3Socket::Connect() {
  Post([host = Address, port = Port, user = username, pass = password, secure = Secure, ca = TrustedCAFile,
        timeout = TimeoutMs](State& st) {
    st.client.Disconnect();
    st.client.Host = host;
    st.client.Port = port;
    st.client.User = user;
    st.client.Password = pass;
    st.client.Secure = secure;
    st.client.TrustedCAFile = ca;
    st.client.TimeoutMs = timeout;
    st.gone.clear();
    st.marked.clear();
    if (st.client.Connect()) {
      st.Deliver([](Pop3Socket& s) {
        s.connected_ = true;
        s.ConnectionEstablished(s);
      });
      st.Deliver([](Pop3Socket& s) { s.LoginSuccessful(s); });
      return;
    }
    const int code = static_cast<int>(st.client.LastError());
    const fw::String text = st.client.ErrorMessage();
    st.Deliver([code, text](Pop3Socket& s) { s.ServerError(s, code, text, 0); });
    st.Deliver([](Pop3Socket& s) {
      s.connected_ = false;
      s.Disconnected(s);
    });
  });
}

void Pop3Socket::CountMessages() {
  Post([](State& st) {
    std::vector<fw::Pop3Entry> list;
    if (!st.client.List(list)) return st.Failed();
    const int count = static_cast<int>(list.size());
    st.Deliver([count](Pop3Socket& s) { s.MessageCount(s, count); });
  });
}

void Pop3Socket::RetrieveLines(int number, int lines) {
  Post([number, lines](State& st) {
    std::string raw;
    if (!st.client.Top(st.Current(number), lines, raw)) return st.Failed();
    auto message = std::make_shared<fw::MimeMessage>(fw::MimeMessage::Parse(raw));
    st.Deliver([number, message](Pop3Socket& s) { s.TopLinesRetrieved(s, number, *message); });
  });
}

void Pop3Socket::RetrieveMessage(int number) {
  Post([number](State& st) {
    std::string raw;
    if (!st.client.Retrieve(st.Current(number), raw)) return st.Failed();
    auto message = std::make_shared<fw::MimeMessage>(fw::MimeMessage::Parse(raw));
    st.Deliver([number, message](Pop3Socket& s) { s.MessageReceived(s, number, *message); });
  });
}

void Pop3Socket::DeleteMessage(int number) {
  Post([number](State& st) {
    if (!st.client.Delete(st.Current(number))) return st.Failed();
    st.marked.push_back(number);
    st.Deliver([number](Pop3Socket& s) { s.MessageDeleted(s, number); });
  });
}

void Pop3Socket::DisconnectFromServer() {
  Post([](State& st) {
    st.client.Disconnect();
    st.gone.insert(st.gone.end(), st.marked.begin(), st.marked.end());
    st.marked.clear();
    st.Deliver([](Pop3Socket& s) {
      s.connected_ = false;
      s.Disconnected(s);
    });
  });
}

/*
 * Downloads one URL at a time to a file on a worker thread and reports back through calls posted
 * to the main thread. Get cancels the running request, takes a new request number and starts the
 * worker. The posted calls share ownership of State, so they can run after the socket is gone;
 * they then find owner null, or another request number, and do nothing.
 */
#include "fw/HttpSocket.h"

#include <atomic>
#include <mutex>

#include "fw/Application.h"
#include "fw/Thread.h"

namespace fw {

struct HttpSocket::State {
  HttpSocket* owner = nullptr;  // nullptr once the socket is gone
  std::uint64_t request = 0;    // events of other requests are dropped
  std::shared_ptr<std::atomic<bool>> cancel;
  std::unique_ptr<Thread> worker;
  // Progress waiting to be raised (one posted call at a time).
  std::mutex lock;
  bool progressQueued = false;
  // Latest progress numbers, written by the worker and read by the posted call, both under lock.
  std::int64_t received = 0, total = 0;
};

HttpSocket::HttpSocket() : s_(std::make_shared<State>()) {
  s_->owner = this;
  Client.StallMs = 30000;
  Client.TimeoutMs = 0;
  Client.FollowRedirects = false;
}

HttpSocket::~HttpSocket() {
  Cancel();
  s_->owner = nullptr;
}

int HttpSocket::ErrorCode(HttpError e) {
  switch (e) {
    case HttpError::None: return 0;
    case HttpError::Resolve: return kNameResolution;
    case HttpError::Connect: return kConnectFailed;
    case HttpError::File:
    case HttpError::Unavailable: return kOpenDriverError;
    default: return kLostConnection;
  }
}

// The number changes first, so events already posted are dropped. The flag must be set before
// Join, which blocks until the worker ends and would otherwise wait for the whole transfer.
void HttpSocket::Cancel() {
  ++s_->request;
  if (s_->cancel) s_->cancel->store(true);
  if (s_->worker) {
    s_->worker->Join();
    s_->worker.reset();
  }
  s_->cancel.reset();
}

bool HttpSocket::Busy() const { return s_->worker && !s_->worker->Finished(); }

void HttpSocket::Get(const String& url, const String& path) {
  Cancel();
  const std::uint64_t id = ++s_->request;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  s_->cancel = cancel;
  {
    std::lock_guard<std::mutex> g(s_->lock);
    // If this stayed true, the first report would rely on a call queued for the earlier request,
    // which is dropped for its old number.
    s_->progressQueued = false;
  }
  std::shared_ptr<State> state = s_;
  // The worker uses its own copy, so later changes to Client affect only the next request.
  const HttpClient client = Client;
  s_->worker = std::make_unique<Thread>([state, id, cancel, client, url, path](Thread&) {
    auto progress = [state, id](std::int64_t received, std::int64_t total) {
      bool post = false;
      {
        std::lock_guard<std::mutex> g(state->lock);
        state->received = received;
        state->total = total;
        // Reports arriving while a call is queued only update the numbers: three quick reports
        // cause one call, carrying the last values.
        post = !state->progressQueued;
        state->progressQueued = true;
      }
      if (post) {
        PostToMain([state, id] {
          std::int64_t r, t;
          {
            std::lock_guard<std::mutex> g(state->lock);
            state->progressQueued = false;
            r = state->received;
            t = state->total;
          }
          if (state->owner && state->request == id) state->owner->ReceiveProgress(*state->owner, r, t);
        });
      }
      return true;
    };
    const HttpResponse r = client.GetToFile(url, path, progress, cancel.get());
    if (r.Error == HttpError::Cancelled) return;
    PostToMain([state, id, r, url, path] {
      HttpSocket* self = state->owner;
      if (!self || state->request != id) return;
      // The transfer is over: let its worker go before the handlers run, so
      // a handler may start the next request.
      if (state->worker) {
        state->worker->Join();
        state->worker.reset();
      }
      if (r.Error == HttpError::None)
        self->DownloadComplete(*self, url, r.Status, path);
      else
        self->Error(*self, ErrorCode(r.Error), r.ErrorMessage);
    });
  });
  s_->worker->Start();
}

}  // namespace fw

#include "fw/Thread.h"

#include <exception>
#include <mutex>
#include <thread>

namespace fw {

namespace {
thread_local bool tOnWorker = false;
}

struct Thread::Impl {
  Body body;
  std::thread thread;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> running{false};
  std::atomic<bool> finished{false};
  bool started = false;
  mutable std::mutex lock;
  std::string failure;
};

Thread::Thread(Body body) : d(std::make_unique<Impl>()) { d->body = std::move(body); }

Thread::~Thread() {
  Cancel();
  Join();
}

bool Thread::Start() {
  std::lock_guard<std::mutex> g(d->lock);
  if (d->started || !d->body) return false;
  d->started = true;
  d->running = true;
  d->thread = std::thread([this] {
    tOnWorker = true;
    try {
      d->body(*this);
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> g2(d->lock);
      d->failure = e.what()[0] ? e.what() : "exception";
    } catch (...) {
      std::lock_guard<std::mutex> g2(d->lock);
      d->failure = "exception";
    }
    d->finished = true;
    d->running = false;
  });
  return true;
}

void Thread::Cancel() { d->cancelled = true; }
bool Thread::Cancelled() const { return d->cancelled.load(); }

void Thread::Join() {
  if (d->thread.joinable() && d->thread.get_id() != std::this_thread::get_id()) d->thread.join();
}

bool Thread::IsRunning() const { return d->running.load(); }
bool Thread::Finished() const { return d->finished.load(); }

std::string Thread::Failure() const {
  std::lock_guard<std::mutex> g(d->lock);
  return d->failure;
}

bool Thread::OnWorker() { return tOnWorker; }

}  // namespace fw

/*
 * Runs a body once on its own std::thread, reporting progress through atomic flags and a failure
 * text under a lock; cancelling only sets a flag that the body has to poll. The second part starts
 * plain pthreads away from the caller's processor and then lifts that restriction.
 */
#include "fw/Thread.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

#include "core/Thread_p.h"

namespace fw {

namespace {
// Set only in threads made by Thread::Start, not in those of StartThreadElsewhere.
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
    // An exception leaving the thread function would end the program, so it is kept as text for
    // Failure.
    try {
      d->body(*this);
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> g2(d->lock);
      // An empty what() is replaced, so an empty Failure means that no exception was caught.
      d->failure = e.what()[0] ? e.what() : "exception";
    } catch (...) {
      std::lock_guard<std::mutex> g2(d->lock);
      d->failure = "exception";
    }
    // Set before running is cleared, so whoever sees the run end also sees it finished.
    d->finished = true;
    d->running = false;
  });
  return true;
}

void Thread::Cancel() { d->cancelled = true; }
bool Thread::Cancelled() const { return d->cancelled.load(); }

void Thread::Join() {
  // A body joining its own thread would wait for itself.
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

// ---- threads started beside the main thread ------------------------------------------

namespace fw::detail {

namespace {
struct Start {
  void* (*run)(void*);
  void* arg;
  cpu_set_t cpus;  // every processor the program may run on
  bool known;
};

void* RunElsewhere(void* p) {
  const Start s = *static_cast<Start*>(p);
  delete static_cast<Start*>(p);
  if (s.known) ::pthread_setaffinity_np(::pthread_self(), sizeof s.cpus, &s.cpus);
  return s.run(s.arg);
}
}  // namespace

int UsableProcessors() {
  cpu_set_t cpus;
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return std::max(1, CPU_COUNT(&cpus));
}

bool StartThreadElsewhere(pthread_t* thread, void* (*run)(void*), void* arg) {
  auto* s = new Start{run, arg, {}, false};
  s->known = ::sched_getaffinity(0, sizeof s->cpus, &s->cpus) == 0;
  pthread_attr_t attr;
  ::pthread_attr_init(&attr);
  const int here = ::sched_getcpu();
  // With processors {0, 1, 2} and the caller on 1, the thread starts on {0, 2}; RunElsewhere then
  // restores all three.
  if (s->known && here >= 0 && CPU_ISSET(here, &s->cpus) && CPU_COUNT(&s->cpus) > 1) {
    cpu_set_t others = s->cpus;
    CPU_CLR(here, &others);
    ::pthread_attr_setaffinity_np(&attr, sizeof others, &others);
  }
  const int made = ::pthread_create(thread, &attr, &RunElsewhere, s);
  ::pthread_attr_destroy(&attr);
  // Once the thread exists, RunElsewhere owns s and may already have deleted it.
  if (made != 0) delete s;
  return made == 0;
}

}  // namespace fw::detail

// The worker thread's contract: it runs its function once, sees a cancel
// request, joins, keeps an escaping exception as text and refuses a second
// start; and the start-up threads' start on another processor.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/Thread_p.h"
#include "fw/Thread.h"

TEST(Thread, RunsOnceOnAWorkerAndJoins) {
  std::atomic<int> runs{0};
  std::atomic<bool> onWorker{false};
  fw::Thread t([&](fw::Thread&) {
    ++runs;
    onWorker = fw::Thread::OnWorker();
  });
  EXPECT_FALSE(t.Finished());
  EXPECT_TRUE(t.Start());
  t.Join();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(onWorker);
  EXPECT_FALSE(fw::Thread::OnWorker());
  EXPECT_TRUE(t.Finished());
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(t.Start());  // never twice
  t.Join();                 // harmless again
  EXPECT_EQ(runs, 1);
}

TEST(Thread, CancelEndsAPollingLoop) {
  std::atomic<bool> looping{false};
  fw::Thread t([&](fw::Thread& self) {
    while (!self.Cancelled()) {
      looping = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_TRUE(t.Start());
  while (!looping) std::this_thread::yield();
  EXPECT_TRUE(t.IsRunning());
  t.Cancel();
  EXPECT_TRUE(t.Cancelled());
  t.Join();
  EXPECT_TRUE(t.Finished());
}

TEST(Thread, AnEscapingExceptionIsKeptAsText) {
  fw::Thread t([](fw::Thread&) { throw std::runtime_error("kaputt"); });
  t.Start();
  t.Join();
  EXPECT_TRUE(t.Finished());
  EXPECT_EQ(t.Failure(), "kaputt");
}

TEST(Thread, TheDestructorCancelsAndJoinsAndANeverStartedThreadIsHarmless) {
  std::atomic<bool> ended{false};
  {
    fw::Thread t([&](fw::Thread& self) {
      while (!self.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ended = true;
    });
    t.Start();
  }
  EXPECT_TRUE(ended);
  fw::Thread idle([](fw::Thread&) {});
  idle.Join();
  EXPECT_FALSE(idle.Finished());
}

// A thread started beside the main one runs its function with its argument
// and, once running, may go to every processor its maker may use (it only
// starts away from its maker's processor). With one processor allowed it
// starts there.
TEST(Thread, AThreadStartedElsewhereRunsAndIsFreeOnceRunning) {
  // Starts a thread elsewhere from the calling thread; it must run with its
  // argument and with the caller's processors.
  auto startAndCheck = [] {
    struct Seen {
      cpu_set_t cpus;
      int arg = 0;
    } seen{};
    cpu_set_t mine;
    ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
    auto run = [](void* p) -> void* {
      auto* s = static_cast<Seen*>(p);
      ::sched_getaffinity(0, sizeof s->cpus, &s->cpus);
      s->arg = 42;
      return nullptr;
    };
    pthread_t t{};
    ASSERT_TRUE(fw::detail::StartThreadElsewhere(&t, run, &seen));
    ::pthread_join(t, nullptr);
    EXPECT_EQ(seen.arg, 42);
    EXPECT_TRUE(CPU_EQUAL(&seen.cpus, &mine));
  };
  startAndCheck();

  // Held to one processor: nowhere else to start.
  cpu_set_t mine;
  ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int i = 0; i < CPU_SETSIZE; ++i)
    if (CPU_ISSET(i, &mine)) {
      CPU_SET(i, &one);
      break;
    }
  std::thread([&] {
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    startAndCheck();
  }).join();
}

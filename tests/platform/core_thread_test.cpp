// The worker thread's contract: it runs its function once, sees a cancel
// request, joins, keeps an escaping exception as text and refuses a second
// start.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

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

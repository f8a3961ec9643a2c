// Thread: one worker thread running one function, with a cancel request and
// a join. The function polls Cancelled() and returns early when it is set;
// nothing is ever killed. PostToMain (fw/Application.h) hands work from the
// worker back to the main thread.
//
//   fw::Thread t([](fw::Thread& self) { while (!self.Cancelled()) ...; });
//   t.Start();  ...  t.Cancel(); t.Join();
//
// Start runs the function once; a second Start while it runs, or after it
// ended, is refused (false). Join waits for the end and is harmless when the
// thread never started or was joined already; the destructor cancels and
// joins. An exception that leaves the function is caught on the worker and
// kept as text (Failure), never carried across threads. Priority is a hint
// the system may ignore.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace fw {

class Thread {
 public:
  using Body = std::function<void(Thread&)>;
  explicit Thread(Body body);
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  bool Start();
  // Asks the function to stop (it sees Cancelled() true from now on).
  void Cancel();
  bool Cancelled() const;
  void Join();
  // Started and not yet ended.
  bool IsRunning() const;
  // The function has returned (normally or by an exception).
  bool Finished() const;
  // What the escaping exception said; "" when none escaped.
  std::string Failure() const;
  // 1 (lowest) to 10 (highest); 5 when not set.
  int Priority = 5;

  // True on a thread a Thread started (any of them).
  static bool OnWorker();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace fw

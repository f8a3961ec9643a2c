#include "fw/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "fw/Date.h"

namespace fw {

namespace {

using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point g_start = SteadyClock::now();

struct State {
  std::mutex mutex;
  bool overridden = false;
  double wall = 0;           // wall seconds at the moment of the override
  std::int64_t monoUs = 0;   // monotonic microseconds while overridden
  std::int64_t advancedUs = 0;
  std::function<std::int64_t()> msUntilNextDue;
  std::function<void()> fireDue;
};

State& S() {
  static State s;
  return s;
}

std::int64_t RealMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - g_start).count();
}

double RealNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  Date d(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return d.TotalSeconds() + ts.tv_nsec / 1e9;
}

// Freezes the clock at the real values (caller holds the mutex).
void FreezeLocked(State& s, double wall) {
  if (!s.overridden) s.monoUs = RealMicroseconds();
  s.overridden = true;
  s.wall = wall;
  s.advancedUs = 0;
}

}  // namespace

double Clock::Now() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.overridden) return s.wall + static_cast<double>(s.advancedUs) / 1e6;
  }
  return RealNow();
}

void Clock::SetOverride(const Date& now) { SetOverride(now.TotalSeconds()); }

void Clock::SetOverride(double totalSeconds) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Monotonic time goes on from where it stands, the wall clock jumps.
  std::int64_t mono = s.overridden ? s.monoUs + s.advancedUs : RealMicroseconds();
  s.overridden = true;
  s.wall = totalSeconds;
  s.monoUs = mono;
  s.advancedUs = 0;
}

void Clock::ClearOverride() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.overridden = false;
  s.advancedUs = 0;
}

bool Clock::IsOverridden() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.overridden;
}

void Clock::AdvanceMs(std::int64_t ms) {
  State& s = S();
  std::function<std::int64_t()> next;
  std::function<void()> fire;
  std::int64_t targetUs;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.overridden) FreezeLocked(s, RealNow());
    next = s.msUntilNextDue;
    fire = s.fireDue;
    targetUs = s.advancedUs + (ms > 0 ? ms * 1000 : 0);
  }
  // Step from one due timer to the next so each fires seeing its own time.
  // The hooks run without the lock: they read the clock and may re-arm.
  // A timer that stays due (period 0) must not hang a test: bounded steps.
  for (int step = 0; step < 100000; ++step) {
    if (!next || !fire) break;
    std::int64_t dueMs = next();
    if (dueMs < 0) break;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      std::int64_t dueUs = s.advancedUs + dueMs * 1000;
      if (dueUs > targetUs) break;
      s.advancedUs = dueUs;
    }
    fire();
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.overridden && s.advancedUs < targetUs) s.advancedUs = targetUs;
}

void Clock::SetTimerHooks(std::function<std::int64_t()> msUntilNextDue, std::function<void()> fireDue) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.msUntilNextDue = std::move(msUntilNextDue);
  s.fireDue = std::move(fireDue);
}

std::int64_t Microseconds() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.overridden) return s.monoUs + s.advancedUs;
  }
  return RealMicroseconds();
}

std::int64_t Ticks() { return Microseconds() * 60 / 1000000; }

}  // namespace fw

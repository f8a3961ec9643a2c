// fw::Clock: the one source of "now" and of elapsed time in the layer.
//
// Clock::Now() is the local wall time as Date TotalSeconds (seconds since
// 1904-01-01 00:00, naive wall clock). Ticks() and Microseconds() are
// monotonic and count from the start of the process.
//
// Tests fix the clock with SetOverride: from then on Now(), Ticks() and
// Microseconds() stand still and move only through AdvanceMs, which also
// fires the timers that fall due, in order, each seeing the clock at its due
// time. ClearOverride returns to the real clocks (monotonic time then goes on
// from the real value, it may jump).
#pragma once

#include <cstdint>
#include <functional>

namespace fw {

class Date;

class Clock {
 public:
  // Local wall time in seconds since 1904-01-01 00:00 (may carry fractions).
  static double Now();

  static void SetOverride(const Date& now);
  static void SetOverride(double totalSeconds);
  static void ClearOverride();
  static bool IsOverridden();
  // Moves the overridden clock forward by ms, firing due timers on the way
  // (ms <= 0 fires only those already due). Without an override the clock is
  // first frozen at the real time.
  static void AdvanceMs(std::int64_t ms);

  // For the timer engine: msUntilNextDue returns the ms from now (monotonic)
  // to the next due timer, or -1 when none; fireDue fires every due timer.
  // Pass empty functions to remove.
  static void SetTimerHooks(std::function<std::int64_t()> msUntilNextDue,
                            std::function<void()> fireDue);
};

// 1/60 s since the start of the process.
std::int64_t Ticks();
// Microseconds since the start of the process.
std::int64_t Microseconds();

}  // namespace fw

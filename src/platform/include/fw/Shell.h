// fw::Shell: runs a program with an argument list and collects its output.
//
// No shell is involved: the program (a path, or a name looked up in PATH)
// receives exactly the given arguments, so quotes, "$", ";", "|", "*" and
// the like reach it unchanged. stdin is /dev/null; stdout and stderr are
// collected together into Result (as UTF-8, invalid bytes replaced).
//
// ErrorCode after Execute: the exit status; 128 + n when killed by signal n;
// 127 when the program could not be started; -1 when the time-out struck
// (the program is then killed).
#pragma once

#include <vector>

#include "fw/String.h"

namespace fw {

class Shell {
 public:
  // Runs to completion (or time-out); returns ErrorCode() == 0.
  bool Execute(const String& program, const std::vector<String>& args = {});

  const String& Result() const { return result_; }
  int ErrorCode() const { return errorCode_; }
  bool TimedOut() const { return timedOut_; }
  // Milliseconds; <= 0 waits as long as the program runs (the default).
  int TimeOut() const { return timeoutMs_; }
  void SetTimeOut(int ms) { timeoutMs_ = ms; }

 private:
  String result_;
  int errorCode_ = 0;
  bool timedOut_ = false;
  int timeoutMs_ = 0;
};

}  // namespace fw

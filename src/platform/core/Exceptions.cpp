#include "fw/Exceptions.h"

#include <execinfo.h>

#include <cstdlib>

namespace fw {

namespace {

String CaptureStack() {
  void* frames[48];
  const int n = backtrace(frames, 48);
  if (n <= 2) return {};
  char** names = backtrace_symbols(frames, n);
  if (!names) return {};
  std::string out;
  // Skip this function and the exception's constructor.
  for (int i = 2; i < n; ++i) {
    out += names[i];
    out += '\n';
  }
  std::free(names);
  return String::FromBytes(out);
}

}  // namespace

RuntimeException::RuntimeException(String message, int errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(CaptureStack()) {}

}  // namespace fw

/*
 * Writes each message as a single line, level first, to the sink or, without one, to stderr.
 */
#include "fw/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace fw {

namespace {
std::mutex& LogLock() {
  static std::mutex m;
  return m;
}
std::function<void(const String&)>& Sink() {
  static std::function<void(const String&)> s;
  return s;
}
}  // namespace

void Log(const String& message, int level) {
  std::string line = std::to_string(level) + " ";
  for (char c : message.Utf8()) line += (c == '\r' || c == '\n') ? ' ' : c;
  // Held while the sink runs, so lines never interleave; a sink must not call Log or SetLogSink
  // itself.
  std::lock_guard<std::mutex> g(LogLock());
  if (Sink()) {
    Sink()(String(line));
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void SetLogSink(std::function<void(const String& line)> sink) {
  std::lock_guard<std::mutex> g(LogLock());
  Sink() = std::move(sink);
}

}  // namespace fw

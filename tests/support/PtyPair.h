// A socat pty pair for serial-port tests: one end is listed as the port the
// program opens, the other is read as the device on the far side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TiedProcess.h"

namespace testsupport {

class PtyPair {
 public:
  PtyPair() {
    namespace fs = std::filesystem;
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("pty" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(dir_);
    a_ = (dir_ / "a").string();
    b_ = (dir_ / "b").string();
    pid_ = testsupport::SpawnTied({"socat", "pty,raw,echo=0,link=" + a_, "pty,raw,echo=0,link=" + b_});
    for (int i = 0; i < 300 && !Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~PtyPair() {
    if (far_ >= 0) ::close(far_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ready() const { return std::filesystem::exists(a_) && std::filesystem::exists(b_); }
  // The device paths of the two ends.
  std::string A() const { return std::filesystem::canonical(a_).string(); }
  std::string B() const { return std::filesystem::canonical(b_).string(); }

  // Opens the far end (B) for reading; call before anything is written.
  bool OpenFar() {
    far_ = ::open(B().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    return far_ >= 0;
  }
  // What arrived at the far end: reads until `quietMs` pass without a byte
  // (at most `limitMs` in all).
  std::string ReadFar(int quietMs = 300, int limitMs = 5000) {
    std::string got;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (far_ >= 0 && std::chrono::steady_clock::now() < until) {
      pollfd p{far_, POLLIN, 0};
      if (poll(&p, 1, quietMs) <= 0) break;
      char buf[4096];
      ssize_t n = ::read(far_, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<std::size_t>(n));
      else if (n == 0) break;
    }
    return got;
  }

 private:
  std::filesystem::path dir_;
  std::string a_, b_;
  pid_t pid_ = -1;
  int far_ = -1;
};

}  // namespace testsupport

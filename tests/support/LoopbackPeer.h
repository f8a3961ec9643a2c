// A test peer run as its own process (usually python3 with a server script
// from tests/support/) that writes the port it listens on to <dir>/port.
// The constructor starts it and waits up to ten seconds for the port; the
// destructor stops it (SIGTERM) and reaps it.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class LoopbackPeer {
 public:
  LoopbackPeer(std::vector<std::string> argv, const std::filesystem::path& dir) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (::posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) pid_ = 0;
    for (int i = 0; pid_ && i < 200 && port_ == 0; ++i) {
      std::ifstream in(dir / "port");
      if (!(in >> port_)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~LoopbackPeer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace testsupport

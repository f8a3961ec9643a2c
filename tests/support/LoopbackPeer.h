// A test peer run as its own process (usually python3 with a server script
// from tests/support/) that writes the port it listens on to <dir>/port.
// The constructor starts it and waits up to ten seconds for the port; the
// destructor stops it (SIGTERM) and reaps it. It ends with the test program
// too when that ends otherwise (see TiedProcess.h).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TiedProcess.h"

namespace testsupport {

class LoopbackPeer {
 public:
  LoopbackPeer(std::vector<std::string> argv, const std::filesystem::path& dir) {
    pid_ = SpawnTied(argv);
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

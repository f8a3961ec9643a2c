// A named pipe for tests that must not read one: while the watch runs it
// keeps trying to open the pipe's writing end without blocking, which
// succeeds only while a reader has the pipe open (or waits in opening it).
// Closing that end again gives such a reader end of file, so code that
// wrongly opens the pipe finishes and the test can tell that it did.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace support {

class FifoWatch {
 public:
  explicit FifoWatch(std::string path) : path_(std::move(path)) {
    made_ = mkfifo(path_.c_str(), 0600) == 0;
    watcher_ = std::thread([this] {
      while (!stop_) {
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          opened_ = true;
          close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~FifoWatch() { Stop(); }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  bool Made() const { return made_; }
  // Whether anything opened the pipe for reading while the watch ran.
  bool Stop() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    return opened_;
  }

 private:
  std::string path_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread watcher_;
};

}  // namespace support

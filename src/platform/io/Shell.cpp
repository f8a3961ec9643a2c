/*
 * Runs a program without a shell, gathers its standard output and error as one text and turns its
 * end into an exit code. Execute spawns the child in a process group of its own, then alternates
 * between reading the pipe and looking at the deadline and the child's state. Afterwards it kills
 * the group if time ran out, reaps the child and fills result_, errorCode_ and timedOut_, which
 * each call resets at its start.
 */
#include "fw/Shell.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fw {

namespace {

// exit(3) gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137, as shells report it.
int StatusToCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

bool Shell::Execute(const String& program, const std::vector<String>& args) {
  result_ = String();
  // Stays 127 if the pipe or the spawn fails, the code shells use for a command not found.
  errorCode_ = 127;
  timedOut_ = false;

  // The pointers borrow the text of program and args, which live until after the spawn. The list
  // must end with a null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int fds[2];
  // Close-on-exec keeps both original ends out of the started program; the copies made by dup2 for
  // 1 and 2 do not carry the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads its input sees the end at once instead of waiting on the caller's
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Own process group, so a time-out also stops what the program started.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                      POSIX_SPAWN_SETSIGMASK);
  // 0 makes the child's pid the group number, which is what kill(-pid) relies on.
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t none, defaults;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // Ignored signals stay ignored across exec, so these three are set back to their default for the
  // child.
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &defaults);

  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  // The parent must also close its own write end below: while it is open, read can never report
  // the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return false;
  }

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
  std::string out;
  char buf[1 << 14];
  int status = 0;
  bool exited = false;
  for (;;) {
    // Waiting in slices of at most 100 ms lets the loop notice an exit even if the pipe stays
    // open. A timeout of zero or less sets no deadline.
    int wait = 100;
    if (timeoutMs_ > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        timedOut_ = true;
        break;
      }
      if (left.count() < wait) wait = static_cast<int>(left.count());
    }
    pollfd p{fds[0], POLLIN, 0};
    int n = ::poll(&p, 1, wait);
    if (n < 0 && errno != EINTR) break;
    if (n > 0) {
      ssize_t r = ::read(fds[0], buf, sizeof buf);
      if (r > 0) {
        out.append(buf, static_cast<std::size_t>(r));
        continue;
      }
      if (r == 0) break;  // every writer has closed the pipe
      if (errno != EINTR && errno != EAGAIN) break;
    }
    // A program that leaves a background child holding the pipe open has
    // finished once it has exited and the pipe is drained.
    if (n == 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
      // The descriptor is now non-blocking, so the loop takes what is left and stops, even if a
      // background child still holds the pipe.
      ssize_t r;
      while ((r = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(r));
      break;
    }
  }
  ::close(fds[0]);
  // timedOut_ and exited are never both set, so the child is not yet reaped here and its pid
  // cannot have passed to another process.
  if (timedOut_) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
  }
  if (!exited) {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Output gathered before a time-out or a failing exit is kept too.
  result_ = String::FromBytes(out);
  errorCode_ = timedOut_ ? -1 : StatusToCode(status);
  return errorCode_ == 0;
}

}  // namespace fw

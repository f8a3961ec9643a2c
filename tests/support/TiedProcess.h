// Starts a helper process of a test (a loopback server, socat, a private
// bus or keyring) that ends with the test program however that ends: its
// destructors run, it fails an assertion, a sanitizer report ends it at once
// or CTest kills it at its time-out. The child asks the kernel for SIGTERM
// when its parent goes (PR_SET_PDEATHSIG); the signal follows the thread
// that started it, so start helpers from the test's own thread (fixtures,
// test bodies), never from a thread that ends before the helper should.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testsupport {

// The child's standard input, output and error: a descriptor to put there,
// kKeep for the test's own, kNull for /dev/null.
inline constexpr int kKeep = -1;
inline constexpr int kNull = -2;

// Runs argv[0] (searched in PATH) with the arguments; the process id, or 0
// when it could not be started. The caller stops and reaps it as before.
inline pid_t SpawnTied(const std::vector<std::string>& argv, int in = kKeep, int out = kKeep,
                       int err = kKeep) {
  if (argv.empty()) return 0;
  // Everything the child needs is made before the fork: after it only calls
  // that are safe in the child of a threaded process.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return 0;
  if (pid > 0) return pid;
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(127);  // the test went before the request took
  const int fds[3] = {in, out, err};
  for (int target = 0; target < 3; ++target) {
    int fd = fds[target];
    if (fd == kKeep) continue;
    if (fd == kNull) fd = ::open("/dev/null", target == 0 ? O_RDONLY : O_WRONLY);
    if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(127);
  }
  // Descriptors passed in are closed past their copies (a pipe's write end
  // left open here would keep its reader waiting).
  for (int target = 0; target < 3; ++target)
    if (fds[target] > 2) ::close(fds[target]);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

}  // namespace testsupport

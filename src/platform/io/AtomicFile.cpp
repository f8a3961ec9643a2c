#include "io/AtomicFile_p.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace fw::io_detail {

std::string DirName(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int WriteFully(int fd, std::string_view bytes, long long offset) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = offset < 0 ? ::write(fd, p, left) : ::pwrite(fd, p, left, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
  return 0;
}

namespace {

bool AllOf(std::string_view s, bool (*pred)(char)) {
  if (s.empty()) return false;
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTempChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ProcessAlive(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
  return errno == EPERM;  // alive, but another user's
}

// Whether any process holds the file open (its descriptors under /proc).
// When that cannot be told, the answer is yes.
bool OpenAnywhere(const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;
  DIR* proc = ::opendir("/proc");
  if (!proc) return true;
  bool open = false;
  while (dirent* p = ::readdir(proc)) {
    if (!AllOf(p->d_name, IsDigit)) continue;
    const std::string fdDir = std::string("/proc/") + p->d_name + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (!fds) continue;  // gone, or not ours to look at
    while (dirent* f = ::readdir(fds)) {
      if (f->d_name[0] == '.') continue;
      struct stat st {};
      if (::stat((fdDir + "/" + f->d_name).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
          st.st_ino == target.st_ino) {
        open = true;
        break;
      }
    }
    ::closedir(fds);
    if (open) break;
  }
  ::closedir(proc);
  return open;
}

// How a writer's temporary file stands: held by a live writer (it keeps a
// lock on it while it writes), free (nobody holds it), or unknown (locks do
// not work there).
enum class Hold { Held, Free, Unknown };

// Takes the writer's lock on `path` without waiting. On Free the lock is
// held through `fd` (the caller closes it), so no writer can take the file
// while it is being removed.
Hold TryHold(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Hold::Unknown;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return Hold::Unknown;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Hold::Free;
  const int err = errno;
  ::close(fd);
  fd = -1;
  return err == EWOULDBLOCK ? Hold::Held : Hold::Unknown;
}

// Whether `fd` is still the file the name `path` gives (not removed or
// replaced since it was opened).
bool StillNamed(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && a.st_nlink > 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// The file a writer's temporary ".<target>.tmp-<pid>-XXXXXX" was to become,
// and its writer's process id; false for any other name.
bool TemporaryName(std::string_view entry, std::string_view& target, std::string_view& pid) {
  constexpr std::size_t kRandom = 6;
  constexpr std::string_view kTmp = ".tmp-";
  if (entry.size() < 1 + 1 + kTmp.size() + 1 + 1 + kRandom || entry[0] != '.') return false;
  const std::size_t dash = entry.size() - kRandom - 1;
  if (entry[dash] != '-' || !AllOf(entry.substr(dash + 1), IsTempChar)) return false;
  std::size_t digits = dash;
  while (digits > 0 && IsDigit(entry[digits - 1])) --digits;
  if (digits == dash || digits < 1 + kTmp.size() + 1 || entry.substr(digits - kTmp.size(), kTmp.size()) != kTmp)
    return false;
  target = entry.substr(1, digits - kTmp.size() - 1);
  pid = entry.substr(digits, dash - digits);
  return target != "." && target != "..";  // never a file's
}

// Whether `target` is the file `name` or a writer's temporary of it (or of
// one of its temporaries: earlier writers wrote one through another).
bool FileOrItsTemporary(std::string_view target, std::string_view name) {
  std::string_view inner, pid;
  while (target != name) {
    if (!TemporaryName(target, inner, pid)) return false;
    target = inner;
  }
  return true;
}

// The clean-up of a folder: the temporaries of the file `name` (and of its
// temporaries), or, when `name` is empty, those of every file there.
int ClearStaleTemporaries(const std::string& dir, std::string_view name) {
  const std::string oldPrefix = name.empty() ? std::string() : "." + std::string(name) + ".tmp-";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  std::vector<std::string> stale;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string_view entry(e->d_name);
    if (entry.empty() || entry[0] != '.') continue;
    std::string_view target, id;
    const bool current = TemporaryName(entry, target, id) && (name.empty() || FileOrItsTemporary(target, name));
    // Written before temporary names carried the writer; never looked for
    // in a whole folder (the pattern could be a user's own file's name).
    const bool old = !current && !oldPrefix.empty() && entry.size() == oldPrefix.size() + 6 &&
                     entry.starts_with(oldPrefix) && AllOf(entry.substr(oldPrefix.size()), IsTempChar);
    if (!current && !old) continue;
    const std::string path = (dir == "/" ? std::string("/") : dir + "/") + std::string(entry);
    if (current) {
      // A live writer holds a lock on its temporary file until it is renamed
      // or removed; the process id in the name is only a hint (ids are used
      // again), asked only where locks do not work.
      int fd = -1;
      switch (TryHold(path, fd)) {
        case Hold::Held:
          break;
        case Hold::Free:
          if (StillNamed(fd, path) && ::unlink(path.c_str()) == 0) ++removed;
          ::close(fd);
          break;
        case Hold::Unknown: {
          const long pid = std::strtol(std::string(id).c_str(), nullptr, 10);
          if (pid != static_cast<long>(::getpid()) && !ProcessAlive(pid)) stale.push_back(path);
          break;
        }
      }
    } else {
      // Stale only when old and held open by no one.
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + 60 < ::time(nullptr) &&
          !OpenAnywhere(path))
        stale.push_back(path);
    }
  }
  ::closedir(d);
  for (const std::string& path : stale) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& target) {
  const auto slash = target.find_last_of('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) return 0;
  return ClearStaleTemporaries(DirName(target), name);
}

int RemoveStaleTemporariesIn(const std::string& folder) {
  if (folder.empty()) return 0;
  return ClearStaleTemporaries(folder, std::string_view());
}

bool AtomicFile::Fail(int err, const std::string& what) {
  error_ = err;
  message_ = what + ": " + std::strerror(err);
  return false;
}

bool AtomicFile::Begin(const std::string& target, bool throughLink) {
  Abort();
  error_ = 0;
  message_.clear();
  target_ = target;
  // Write through a symlink so the link itself survives the rename.
  struct stat st {};
  if (throughLink && ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char buf[PATH_MAX];
    if (::realpath(target.c_str(), buf)) target_ = buf;
  }
  throughLink_ = throughLink;
  // Only a file is replaced: a folder, device, pipe or socket (also at the
  // end of a link) stays as it is, and no temporary file is made beside it.
  if (!Replaceable()) return false;
  std::string dir = DirName(target_);
  auto slash = target_.find_last_of('/');
  std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  RemoveStaleTemporaries(target_);
  std::string tmpl = (dir == "/" ? std::string("/") : dir + "/") + "." + name + ".tmp-" +
                     std::to_string(static_cast<long>(::getpid())) + "-XXXXXX";
  // The lock tells later writers' clean-up that this file is being written.
  // Taken at once after the file is made; should a clean-up have taken the
  // new file in between (it then removes it), another one is made.
  for (int attempt = 0;; ++attempt) {
    std::string path = tmpl;
    int fd = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return Fail(errno, "Im Ordner " + dir + " kann keine temporäre Datei angelegt werden");
    bool taken = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      taken = StillNamed(fd, path);
    else
      taken = errno != EWOULDBLOCK;  // no locks there: the name's id tells
    if (taken) {
      fd_ = fd;
      temp_ = path;
      return true;
    }
    ::close(fd);  // the clean-up holding it removes it
    if (attempt >= 8) return Fail(EBUSY, "Im Ordner " + dir + " kann keine temporäre Datei gehalten werden");
  }
}

bool AtomicFile::Replaceable() {
  struct stat st {};
  const int found = throughLink_ ? ::stat(target_.c_str(), &st) : ::lstat(target_.c_str(), &st);
  if (found != 0) return true;  // missing (or a link to nothing): made new
  if (S_ISREG(st.st_mode)) return true;
  if (S_ISLNK(st.st_mode)) {
    // The link itself is replaced; only one ending at a file or at nothing.
    if (::stat(target_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
  }
  error_ = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  message_ = target_ + " ist keine reguläre Datei: nicht gespeichert";
  return false;
}

bool AtomicFile::WriteAll(std::string_view bytes) {
  if (fd_ < 0) return Fail(EBADF, target_ + " ist nicht zum Schreiben geöffnet");
  if (int err = WriteFully(fd_, bytes)) {
    Fail(err, target_ + " kann nicht geschrieben werden");
    Abort();
    return false;
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return Fail(error_ ? error_ : EBADF, target_ + " ist nicht zum Schreiben geöffnet");
  if (::fsync(fd_) != 0) {
    Fail(errno, target_ + " kann nicht auf den Datenträger geschrieben werden");
    Abort();
    return false;
  }
  // The lock stays through a second descriptor until the rename is done:
  // closing the first one reports what the file system could not write.
  const int held = ::dup(fd_);
  auto release = [held] {
    if (held >= 0) ::close(held);
  };
  if (::close(fd_) != 0) {
    fd_ = -1;
    Fail(errno, target_ + " kann nicht geschlossen werden");
    Abort();
    release();
    return false;
  }
  fd_ = -1;
  // What the name gives now: it may have become something else meanwhile.
  if (!Replaceable()) {
    Abort();
    release();
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail(errno, target_ + " kann nicht ersetzt werden");
    Abort();
    release();
    return false;
  }
  release();
  temp_.clear();
  // The rename is durable once the folder entry is on disk.
  int dfd = ::open(DirName(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void AtomicFile::Abort() {
  // Removed while still held, so no clean-up meets it half gone.
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool AtomicFile::Finish(bool written, int& error) {
  if (!written) {
    Abort();
    return false;
  }
  if (!Commit()) {
    error = Error();
    return false;
  }
  return true;
}

}  // namespace fw::io_detail

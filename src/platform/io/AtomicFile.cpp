#include "io/AtomicFile_p.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool AtomicFile::Fail(int err, const char* step, const std::string& path) {
  error_ = err;
  message_ = std::string(step) + " " + path + ": " + std::strerror(err);
  return false;
}

bool AtomicFile::Begin(const std::string& target) {
  Abort();
  error_ = 0;
  message_.clear();
  target_ = target;
  // Write through a symlink so the link itself survives the rename.
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char buf[PATH_MAX];
    if (::realpath(target.c_str(), buf)) target_ = buf;
  }
  if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return Fail(EISDIR, "cannot replace folder", target_);
  std::string dir = DirName(target_);
  auto slash = target_.find_last_of('/');
  std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string tmpl = (dir == "/" ? std::string("/") : dir + "/") + "." + name + ".tmp-XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return Fail(errno, "cannot create a temporary file in", dir);
  fd_ = fd;
  temp_ = tmpl;
  return true;
}

bool AtomicFile::WriteAll(std::string_view bytes) {
  if (fd_ < 0) return Fail(EBADF, "not open:", target_);
  if (int err = WriteFully(fd_, bytes)) {
    Fail(err, "cannot write", temp_);
    Abort();
    return false;
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return Fail(error_ ? error_ : EBADF, "not open:", target_);
  if (::fsync(fd_) != 0) {
    Fail(errno, "cannot flush", temp_);
    Abort();
    return false;
  }
  if (::close(fd_) != 0) {
    fd_ = -1;
    Fail(errno, "cannot close", temp_);
    Abort();
    return false;
  }
  fd_ = -1;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail(errno, "cannot replace", target_);
    Abort();
    return false;
  }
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
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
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

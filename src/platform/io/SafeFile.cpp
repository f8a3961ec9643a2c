#include "fw/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "fw/FolderItem.h"
#include "io/AtomicFile_p.h"

namespace fw {

bool WriteFileAtomically(const FolderItem& file, std::string_view bytes, String* error) {
  io_detail::AtomicFile out;
  if (out.Begin(file.PosixPath()) && out.WriteAll(bytes) && out.Commit()) {
    if (error) *error = String();
    return true;
  }
  if (error) *error = String::FromBytes(out.Message());
  return false;
}

bool WriteFileAtomically(const String& posixPath, std::string_view bytes, String* error) {
  return WriteFileAtomically(FolderItem(posixPath), bytes, error);
}

bool CopyRegularFileAtomically(const FolderItem& source, const FolderItem& target, String* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = String::FromBytes(message);
    return false;
  };
  const int fd = ::open(source.PosixPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ELOOP) return fail("not copied, a symbolic link: " + source.PosixPath());
    return fail("cannot open " + source.PosixPath() + ": " + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file: " + source.PosixPath());
  }
  io_detail::AtomicFile out;
  if (!out.Begin(target.PosixPath(), false)) {
    ::close(fd);
    return fail(out.Message());
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return fail("cannot read " + source.PosixPath() + ": " + std::strerror(err));
    }
    if (n == 0) break;
    if (!out.WriteAll(std::string_view(buf, static_cast<std::size_t>(n)))) {
      ::close(fd);
      return fail(out.Message());
    }
  }
  ::close(fd);
  if (!out.Commit()) return fail(out.Message());
  if (error) *error = String();
  return true;
}

int RemoveStaleTemporaries(const FolderItem& file) {
  return io_detail::RemoveStaleTemporaries(file.PosixPath());
}

}  // namespace fw

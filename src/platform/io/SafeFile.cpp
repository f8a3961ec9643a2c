/*
 * Writes, copies and reads whole files and reports failure through an error text or an errno
 * value. The writing functions drive an AtomicFile through Begin, WriteAll and Commit in that
 * order and stop at the first step that fails, so Commit is reached only once all bytes have been
 * accepted. Copying and reading accept regular files only and check the type on the open
 * descriptor, since a name can lead to something else between two calls. The functions for stale
 * temporaries pass the path on.
 */
#include "fw/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "fw/FolderItem.h"
#include "io/AtomicFile_p.h"

namespace fw {

bool WriteFileAtomically(const FolderItem& file, std::string_view bytes, String* error) {
  io_detail::AtomicFile out;
  // The && chain fixes the order and skips the remaining steps after a failure. The text from
  // Message then belongs to the step that failed.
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

bool ReplaceFileAtomically(const FolderItem& file, std::string_view bytes, String* error) {
  io_detail::AtomicFile out;
  // Differs from WriteFileAtomically in the false passed to Begin, as does the copy below.
  if (out.Begin(file.PosixPath(), false) && out.WriteAll(bytes) && out.Commit()) {
    if (error) *error = String();
    return true;
  }
  if (error) *error = String::FromBytes(out.Message());
  return false;
}

bool CopyRegularFileAtomically(const FolderItem& source, const FolderItem& target, String* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = String::FromBytes(message);
    return false;
  };
  // O_NOFOLLOW makes open fail with ELOOP if the last part of the path is a symbolic link.
  // O_NONBLOCK keeps the open from waiting for a writer if the name is a pipe, which the type
  // check then turns away.
  const int fd = ::open(source.PosixPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ELOOP) return fail(source.PosixPath() + " ist ein symbolischer Link: nicht kopiert");
    return fail(source.PosixPath() + " kann nicht geöffnet werden: " + std::strerror(errno));
  }
  struct stat st {};
  // Asked of the descriptor, not the path, so the answer holds for the very file that is read
  // below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(source.PosixPath() + " ist keine reguläre Datei: nicht kopiert");
  }
  io_detail::AtomicFile out;
  // The target is begun only after the source has proved readable as a regular file, so a bad
  // source does not touch it.
  if (!out.Begin(target.PosixPath(), false)) {
    ::close(fd);
    return fail(out.Message());
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may overwrite errno.
      const int err = errno;
      ::close(fd);
      return fail(source.PosixPath() + " kann nicht gelesen werden: " + std::strerror(err));
    }
    if (n == 0) break;
    if (!out.WriteAll(std::string_view(buf, static_cast<std::size_t>(n)))) {
      ::close(fd);
      return fail(out.Message());
    }
  }
  ::close(fd);
  // Reached only after read has reported the end of the source; each earlier failure returns
  // without a Commit.
  if (!out.Commit()) return fail(out.Message());
  if (error) *error = String();
  return true;
}

// Returns 0 or an errno value. A negative count asks for the whole file, otherwise at most count
// bytes from its start are read. A file larger than limit gives EFBIG even if count is small.
// After a failure bytes is empty.
int ReadRegularFile(const FolderItem& file, std::int64_t limit, std::string& bytes, std::int64_t count) {
  bytes.clear();
  const std::string path = file.PosixPath();
  struct stat st {};
  // What is no regular file is not opened at all: opening a pipe waits for
  // its writer.
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return ENODEV;
  // A negative limit counts as zero, which lets only an empty file through.
  if (limit < 0) limit = 0;
  if (st.st_size > limit) return EFBIG;
  // Not blocking should the name lead elsewhere by now; checked again on
  // what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  // err is passed by value, so errno is read before close can change it. A partly read content is
  // dropped.
  auto fail = [&](int err) {
    ::close(fd);
    bytes.clear();
    return err;
  };
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (!S_ISREG(st.st_mode)) return fail(ENODEV);
  if (st.st_size > limit) return fail(EFBIG);
  // With a limit of 100, a count of 20 wants 20 bytes, while 500 and -1 both want 100.
  const std::int64_t want = count >= 0 ? std::min<std::int64_t>(count, limit) : limit;
  // Bounded by the real size, so a generous limit does not reserve memory that a small file never
  // fills.
  bytes.reserve(static_cast<std::size_t>(std::min<std::int64_t>(want, st.st_size)));
  char buf[65536];
  // With a count the loop ends once want is reached, and a count of 0 reads nothing. Without one
  // it runs until the end of the file or the limit is passed.
  while (static_cast<std::int64_t>(bytes.size()) < want || count < 0) {
    // One byte past the limit tells a file that grew beyond it.
    const std::int64_t room = count >= 0 ? want - static_cast<std::int64_t>(bytes.size())
                                         : limit + 1 - static_cast<std::int64_t>(bytes.size());
    const ssize_t n = ::read(fd, buf, static_cast<std::size_t>(std::min<std::int64_t>(room, sizeof buf)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    // Example: limit 10 and a file that grew from 8 to 12 bytes after the size check. Up to 11
    // bytes are asked for, and the eleventh gives EFBIG instead of a silently shortened content.
    if (count < 0 && static_cast<std::int64_t>(bytes.size()) > limit) return fail(EFBIG);
  }
  ::close(fd);
  return 0;
}

int RemoveStaleTemporaries(const FolderItem& file) {
  return io_detail::RemoveStaleTemporaries(file.PosixPath());
}

int RemoveStaleTemporariesIn(const FolderItem& folder) {
  return io_detail::RemoveStaleTemporariesIn(folder.PosixPath());
}

}  // namespace fw

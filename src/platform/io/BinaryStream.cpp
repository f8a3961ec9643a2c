/*
 * Reads and writes a file at freely chosen positions, with small writes gathered in one buffer. A
 * writing stream works on AtomicFile's temporary file, filled first with the old content when an
 * existing file is opened, and Close puts that file in the target's place. A reading stream holds
 * just a read-only descriptor. Reads and buffer flushes name their offset themselves, so pos is
 * the stream's only position, and Read flushes first so that it sees bytes still pending. An error
 * kept in Impl stops later writes and makes Close drop the temporary file.
 */
#include "fw/BinaryStream.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/FolderItem.h"
#include "io/AtomicFile_p.h"

namespace fw {

struct BinaryStream::Impl {
  io_detail::AtomicFile out;  // open while writing
  int readFd = -1;            // read-only streams
  std::int64_t pos = 0;
  std::int64_t fileLength = 0;  // bytes on disk (not counting the buffer)
  std::string buf;              // pending bytes at bufStart
  std::int64_t bufStart = 0;
  int error = 0;
  bool closed = false;

  int Fd() const { return out.IsOpen() ? out.Fd() : readFd; }

  // Writes the pending bytes at bufStart, wherever pos has moved since. On failure the bytes are
  // dropped and the error stays, so Close can't commit a file that lacks them.
  bool Flush() {
    if (buf.empty()) return true;
    if (int err = io_detail::WriteFully(Fd(), buf, bufStart)) {
      error = err;
      buf.clear();
      return false;
    }
    fileLength = std::max(fileLength, bufStart + static_cast<std::int64_t>(buf.size()));
    buf.clear();
    return true;
  }
};

namespace {
constexpr std::size_t kBuffer = 1 << 16;

bool IsDir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

BinaryStream::BinaryStream(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

BinaryStream::~BinaryStream() { Close(); }

// The folder check comes first, so a folder gives EISDIR even when overwriting is not allowed. An
// existing file keeps its content until Close.
Ref<BinaryStream> BinaryStream::Create(const FolderItem& f, bool overwrite) {
  const std::string& path = f.PosixPath();
  if (IsDir(path)) {
    f.SetError(EISDIR);
    return nullptr;
  }
  if (!overwrite && f.Exists()) {
    f.SetError(EEXIST);
    return nullptr;
  }
  auto d = std::make_unique<Impl>();
  if (!d->out.Begin(path)) {
    f.SetError(d->out.Error());
    return nullptr;
  }
  f.SetError(0);
  return Ref<BinaryStream>(std::make_shared<BinaryStream>(std::move(d)));
}

Ref<BinaryStream> BinaryStream::Open(const FolderItem& f, bool write) {
  const std::string& path = f.PosixPath();
  auto d = std::make_unique<Impl>();
  // Writing in place goes through a copy, so the file changes only on Close;
  // what is no file is refused before it is opened (a pipe's open waits).
  if (write && !d->out.Begin(path)) {
    f.SetError(d->out.Error());
    return nullptr;
  }
  int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    f.SetError(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    f.SetError(S_ISDIR(st.st_mode) ? EISDIR : errno);
    ::close(in);
    return nullptr;
  }
  if (!write) {
    d->readFd = in;
    d->fileLength = st.st_size;
    f.SetError(0);
    return Ref<BinaryStream>(std::make_shared<BinaryStream>(std::move(d)));
  }
  char chunk[kBuffer];
  // Leaving early destroys d, and with it the AtomicFile, which removes the half-filled copy. The
  // length is summed from the bytes really copied, not taken from st_size.
  for (;;) {
    ssize_t n = ::read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      f.SetError(errno);
      ::close(in);
      return nullptr;
    }
    if (n == 0) break;
    if (!d->out.WriteAll(std::string_view(chunk, static_cast<std::size_t>(n)))) {
      f.SetError(d->out.Error());
      ::close(in);
      return nullptr;
    }
    d->fileLength += n;
  }
  ::close(in);
  ::fchmod(d->out.Fd(), st.st_mode & 07777);
  f.SetError(0);
  return Ref<BinaryStream>(std::make_shared<BinaryStream>(std::move(d)));
}

Bytes BinaryStream::Read(int count) {
  if (d->closed || count <= 0) return {};
  if (!d->Flush()) return {};
  // A position past the end gives 0 here and so an empty result, not an error.
  std::int64_t avail = std::max<std::int64_t>(0, d->fileLength - d->pos);
  std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(count, avail));
  Bytes out(want, '\0');
  std::size_t got = 0;
  while (got < want) {
    ssize_t n = ::pread(d->Fd(), out.data() + got, want - got, d->pos + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) d->error = errno;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  d->pos += static_cast<std::int64_t>(got);
  return out;
}

bool BinaryStream::Write(std::string_view bytes) {
  if (d->closed || !d->out.IsOpen()) {
    d->error = EBADF;
    return false;
  }
  if (d->error) return false;
  // With 20 bytes buffered from 100 on, a write at 120 joins them; after SetPosition(50) the
  // buffer must go out first, because it can hold one unbroken run only.
  bool contiguous = !d->buf.empty() &&
                    d->pos == d->bufStart + static_cast<std::int64_t>(d->buf.size());
  if (!contiguous || d->buf.size() + bytes.size() > kBuffer) {
    if (!d->Flush()) return false;
  }
  // The buffer is empty here: a block this large never fits beside pending bytes, so the test
  // above has flushed them. Writing it directly keeps the order of the writes.
  if (bytes.size() >= kBuffer) {
    if (int err = io_detail::WriteFully(d->Fd(), bytes, d->pos)) {
      d->error = err;
      return false;
    }
    d->pos += static_cast<std::int64_t>(bytes.size());
    d->fileLength = std::max(d->fileLength, d->pos);
    return true;
  }
  if (d->buf.empty()) d->bufStart = d->pos;
  d->buf.append(bytes);
  d->pos += static_cast<std::int64_t>(bytes.size());
  return true;
}

std::int64_t BinaryStream::Position() const { return d->pos; }

// Nothing is flushed here; the next Write sees that the position no longer continues the buffer. A
// position past the end is kept, and a write there leaves a gap that reads as zeros.
void BinaryStream::SetPosition(std::int64_t pos) { d->pos = std::max<std::int64_t>(0, pos); }

// Pending bytes count only where they reach past the file: 10 bytes buffered at 95 make a length
// of 100 into 105, while at 20 they change nothing.
std::int64_t BinaryStream::Length() const {
  std::int64_t pending = d->buf.empty() ? 0 : d->bufStart + static_cast<std::int64_t>(d->buf.size());
  return std::max(d->fileLength, pending);
}

// Marked closed before the work, so the destructor after an explicit Close does nothing more, and
// a second call only reports whether an error was kept.
bool BinaryStream::Close() {
  if (d->closed) return d->error == 0;
  d->closed = true;
  if (d->readFd >= 0) {
    ::close(d->readFd);
    d->readFd = -1;
    return true;
  }
  return d->out.Finish(d->Flush() && d->error == 0, d->error);
}

bool BinaryStream::IsWriteable() const { return !d->closed && d->out.IsOpen(); }

int BinaryStream::LastErrorCode() const { return d->error; }

}  // namespace fw

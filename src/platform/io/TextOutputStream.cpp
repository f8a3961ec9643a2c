/*
 * Writes encoded text to a file through a 64 KiB buffer in front of an AtomicFile. Create and
 * Append both go through Start, which opens the output and, for Append, first copies the old
 * content into it. Write and WriteLine end in WriteBytes, and Close flushes the rest and finishes
 * the file. The first write error stays in Impl and stops further writing.
 */
#include "fw/TextOutputStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/FolderItem.h"
#include "io/AtomicFile_p.h"

namespace fw {

struct TextOutputStream::Impl {
  io_detail::AtomicFile out;
  std::string buf;
  int error = 0;
  fw::Encoding enc = Encodings::UTF8;
  bool closed = false;

  bool Flush() {
    // After an error nothing more is written, so no later piece can follow a gap.
    if (buf.empty() || error) return error == 0;
    if (!out.WriteAll(buf)) error = out.Error();
    buf.clear();
    return error == 0;
  }
};

namespace {

Ref<TextOutputStream> Start(const FolderItem& f, bool append, int* err) {
  const std::string& path = f.PosixPath();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    *err = EISDIR;
    return nullptr;
  }
  auto d = std::make_unique<TextOutputStream::Impl>();
  if (!d->out.Begin(path)) {
    *err = d->out.Error();
    return nullptr;
  }
  if (append) {
    int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Appending to a file that does not exist yet is no error; the output then starts empty.
    if (in < 0 && errno != ENOENT) {
      *err = errno;
      return nullptr;
    }
    if (in >= 0) {
      char chunk[1 << 16];
      for (;;) {
        ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Both a read error and a failed write leave the loop with *err set; the descriptor is
        // closed before that is tested, so it does not leak.
        if (n < 0) *err = errno;
        if (n <= 0) break;
        if (!d->out.WriteAll(std::string_view(chunk, static_cast<std::size_t>(n)))) {
          *err = d->out.Error();
          break;
        }
      }
      ::fstat(in, &st);
      ::close(in);
      if (*err) return nullptr;
      ::fchmod(d->out.Fd(), st.st_mode & 07777);
    }
  }
  *err = 0;
  // From here the stream owns the output. On the earlier returns the unique_ptr destroys it
  // without a call to Finish.
  return Ref<TextOutputStream>(std::make_shared<TextOutputStream>(std::move(d)));
}

}  // namespace

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

TextOutputStream::~TextOutputStream() { Close(); }

Ref<TextOutputStream> TextOutputStream::Create(const FolderItem& f) {
  int err = 0;
  auto s = Start(f, false, &err);
  f.SetError(err);
  return s;
}

Ref<TextOutputStream> TextOutputStream::Append(const FolderItem& f) {
  int err = 0;
  auto s = Start(f, true, &err);
  f.SetError(err);
  return s;
}

bool TextOutputStream::WriteBytes(std::string_view bytes) {
  // Writing after Close fails and leaves EBADF as the last error.
  if (d->closed) {
    d->error = EBADF;
    return false;
  }
  if (d->error) return false;
  d->buf.append(bytes);
  // The buffer is passed on once it holds 65536 bytes or more, so true may only mean that the
  // bytes were buffered.
  if (d->buf.size() >= (1 << 16)) return d->Flush();
  return true;
}

fw::Encoding TextOutputStream::Encoding() const { return d->enc; }

void TextOutputStream::SetEncoding(fw::Encoding enc) { d->enc = enc.IsNil() ? Encodings::UTF8 : enc; }

bool TextOutputStream::Write(const String& text) {
  if (d->enc.ID() == fw::Encoding::Id::UTF8) return WriteBytes(text.Utf8());
  return WriteBytes(d->enc.Encode(text));
}

bool TextOutputStream::WriteLine(const String& text) {
  return Write(text) && WriteBytes("\n");
}

bool TextOutputStream::Close() {
  if (d->closed) return d->error == 0;
  // Set before finishing, so the destructor's Close after an explicit one does not finish the file
  // twice.
  d->closed = true;
  return d->out.Finish(d->Flush(), d->error);
}

int TextOutputStream::LastErrorCode() const { return d->error; }

}  // namespace fw

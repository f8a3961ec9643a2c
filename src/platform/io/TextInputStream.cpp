/*
 * Reads a text file as decoded lines or as a whole through a growing buffer over a file
 * descriptor. Open creates the stream; ReadLine, ReadAll and EOF first call Impl::Start, which
 * deals with a byte order mark once, and then Fill for more bytes. The buffer and the read
 * position are shared by all of them, and Fill moves both.
 */
#include "fw/TextInputStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/FolderItem.h"

namespace fw {

struct TextInputStream::Impl {
  int fd = -1;
  std::string buf;
  // Bytes of buf before this index are already consumed; Fill erases them.
  std::size_t at = 0;
  bool atEnd = false;  // read() has returned 0
  bool started = false;
  int error = 0;
  fw::Encoding enc = Encodings::UTF8;

  // Reads the next chunk; false when nothing more comes.
  bool Fill() {
    if (atEnd || fd < 0) return false;
    if (at > 0) {
      buf.erase(0, at);
      at = 0;
    }
    char chunk[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) error = errno;
        atEnd = true;
        return false;
      }
      buf.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
  }

  void Start(bool skipBom) {
    if (started) return;
    started = true;
    // A read may return fewer than the three bytes of the mark, so it repeats until they are there
    // or the file ends.
    while (buf.size() - at < 3 && Fill()) {
    }
    if (skipBom && buf.compare(at, 3, "\xEF\xBB\xBF") == 0) at += 3;
  }
};

TextInputStream::TextInputStream(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

TextInputStream::~TextInputStream() { Close(); }

Ref<TextInputStream> TextInputStream::Open(const FolderItem& f) {
  int fd = ::open(f.PosixPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    f.SetError(errno);
    return nullptr;
  }
  struct stat st {};
  // open with O_RDONLY succeeds on a folder; the failure would otherwise show only at the first
  // read.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    f.SetError(EISDIR);
    return nullptr;
  }
  auto d = std::make_unique<Impl>();
  d->fd = fd;
  f.SetError(0);
  return Ref<TextInputStream>(std::make_shared<TextInputStream>(std::move(d)));
}

String TextInputStream::Decode(std::string_view bytes) const {
  if (d->enc.ID() == fw::Encoding::Id::UTF8) return String::FromBytes(bytes);
  return d->enc.Decode(bytes);
}

fw::Encoding TextInputStream::Encoding() const { return d->enc; }

// The byte order mark is judged at the first read, so a later change of encoding affects decoding
// only.
void TextInputStream::SetEncoding(fw::Encoding enc) { d->enc = enc.IsNil() ? Encodings::UTF8 : enc; }

bool TextInputStream::SkipsBom() const { return d->enc.ID() == fw::Encoding::Id::UTF8; }

String TextInputStream::ReadLine() {
  d->Start(SkipsBom());
  std::size_t from = d->at;
  std::size_t scan = from;
  for (;;) {
    std::size_t hit = d->buf.find_first_of("\r\n", scan);
    if (hit == std::string::npos) {
      // Everything up to here has no line end, so the search resumes after it instead of
      // rescanning a long line with each chunk.
      scan = d->buf.size();
      std::size_t offset = scan - d->at;
      std::size_t keep = from - d->at;
      if (!d->Fill()) {
        // The last line may lack a line end; at the end of the file the result is an empty string,
        // which only EOF tells apart from an empty line.
        String line = Decode(std::string_view(d->buf).substr(d->at + keep));
        d->at = d->buf.size();
        return line;
      }
      from = d->at + keep;
      scan = d->at + offset;
      continue;
    }
    if (d->buf[hit] == '\r' && hit + 1 == d->buf.size()) {
      // A CR at the end of the buffer: look at the next byte for CR LF.
      std::size_t offset = hit - d->at;
      std::size_t keep = from - d->at;
      d->Fill();
      from = d->at + keep;
      hit = d->at + offset;
    }
    String line = Decode(std::string_view(d->buf).substr(from, hit - from));
    std::size_t next = hit + 1;
    // CR, LF and CR LF each end one line: "a\r\nb" gives a and b with no empty line between.
    if (d->buf[hit] == '\r' && next < d->buf.size() && d->buf[next] == '\n') ++next;
    d->at = next;
    return line;
  }
}

String TextInputStream::ReadAll() {
  d->Start(SkipsBom());
  while (d->Fill()) {
  }
  String all = Decode(std::string_view(d->buf).substr(d->at));
  d->at = d->buf.size();
  return all;
}

bool TextInputStream::EOF() {
  d->Start(SkipsBom());
  if (d->at < d->buf.size()) return false;
  // Nothing is buffered, so only a read can tell; the bytes it brings stay in the buffer for the
  // next call.
  return !d->Fill();
}

void TextInputStream::Close() {
  if (d->fd >= 0) {
    ::close(d->fd);
    d->fd = -1;
  }
  d->buf.clear();
  d->at = 0;
  // With atEnd set and the buffer empty, later reads give empty strings and EOF is true.
  d->atEnd = true;
}

int TextInputStream::LastErrorCode() const { return d->error; }

}  // namespace fw

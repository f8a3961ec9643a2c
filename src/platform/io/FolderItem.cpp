/*
 * Represents a path in the file system, which need not exist, and works on what is there. The
 * constructor makes the path absolute and tidy, and the other methods rely on that form when they
 * join, split or compare paths. Queries ask the file system anew, while Count, TrueItem and Item
 * share a sorted listing that Children keeps until the folder changes. Operations that change
 * files leave their errno, or 0, through SetError; a successful rename or move also updates path_
 * and drops the listing. The free functions at the end turn URL, shell and colon paths into items
 * and back.
 */
#include "fw/FolderItem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/BinaryStream.h"
#include "fw/Date.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/TextInputStream.h"
#include "fw/TextOutputStream.h"
#include "io/AtomicFile_p.h"

namespace fw {

namespace {

// Resolves the path by its text alone, without asking about links: in /home, "a//b/../c/" becomes
// "/home/a/c". If b is a link, ".." still leads to the folder holding the link. An empty text
// gives the current folder. No slash is left at the end except for the root, which BaseName and
// Join count on.
std::string Normalise(const std::string& in) {
  std::string p = in;
  if (p.empty() || p[0] != '/') {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    p = (ec ? std::string("/") : cwd) + "/" + p;
  }
  std::string collapsed;
  collapsed.reserve(p.size());
  for (char c : p)
    if (!(c == '/' && !collapsed.empty() && collapsed.back() == '/')) collapsed += c;
  std::string n = std::filesystem::path(collapsed).lexically_normal().string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return n.empty() ? "/" : n;
}

std::string BaseName(const std::string& path) {
  if (path == "/") return {};
  return path.substr(path.find_last_of('/') + 1);
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

Ref<Date> DateFromTime(std::time_t t) {
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) return nullptr;
  return New<Date>(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                   tm.tm_sec);
}

bool IsDir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes through AtomicFile, so a copy that fails midway leaves an existing destination as it was.
// Only the owner's rights are carried over, and reading and writing are always granted: 0755
// becomes 0700, 0444 becomes 0600.
int CopyRegularFile(const std::string& from, const std::string& to, mode_t mode) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  io_detail::AtomicFile out;
  if (!out.Begin(to)) {
    ::close(in);
    return out.Error();
  }
  char buf[1 << 16];
  int err = 0;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0) break;
    if (!out.WriteAll(std::string_view(buf, static_cast<std::size_t>(n)))) {
      err = out.Error();
      break;
    }
  }
  ::close(in);
  if (err) return err;
  ::fchmod(out.Fd(), (mode & 0700) | 0600);
  return out.Commit() ? 0 : out.Error();
}

// The link's text is copied unchanged, so a relative link is resolved from its new place.
// symlink() does not replace anything, hence an existing file or link is removed first; a folder
// is refused.
int CopySymlink(const std::string& from, const std::string& to) {
  std::error_code ec;
  auto target = std::filesystem::read_symlink(from, ec);
  if (ec) return ec.value();
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (::unlink(to.c_str()) != 0) return errno;
  }
  return ::symlink(target.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Copies a tree without following symlinks; goes on after a failing entry
// and returns the first error.
int CopyTree(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return CopySymlink(from, to);
  if (!S_ISDIR(st.st_mode)) return CopyRegularFile(from, to, st.st_mode);
  // A folder already there is accepted, so the copy merges into it and entries that exist only in
  // the destination stay.
  if (::mkdir(to.c_str(), 0700) != 0 && !(errno == EEXIST && IsDir(to))) return errno;
  DIR* dir = ::opendir(from.c_str());
  if (!dir) return errno;
  // The names are gathered and the folder closed before going deeper, so a deep tree does not hold
  // one open folder for each level.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(dir);
  int first = 0;
  for (const auto& n : names) {
    int err = CopyTree(Join(from, n), Join(to, n));
    if (err && !first) first = err;
  }
  return first;
}

// The slash after the prefix matters: "/a/bc" is not inside "/a/b", although its text begins with
// it. A folder counts as inside itself.
bool IsInside(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path == folder || (path.size() > folder.size() &&
                            path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// Works byte by byte, so a space becomes "%20" and a UTF-8 "ä" (C3 A4) becomes "%C3%A4". Slashes
// stay, since they separate the path's parts.
std::string PercentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "" when the text is not a file URL with an absolute path.
std::string PathFromUrl(const std::string& url) {
  std::string lower = url.substr(0, 7);
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  if (lower != "file://") return {};
  std::string rest = url.substr(7);
  if (rest.compare(0, 9, "localhost") == 0) rest.erase(0, 9);
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.empty() || rest[0] != '/') return {};
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // A '%' without two hex digits after it is kept as it stands.
    if (rest[i] == '%' && i + 2 < rest.size() + 0 && HexValue(rest[i + 1]) >= 0 &&
        HexValue(rest[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      i += 2;
    } else {
      out += rest[i];
    }
  }
  return out;
}

// Undoes the backslashes ShellPath puts in. Quotes have no meaning here and stay, as does a single
// backslash at the very end.
std::string ShellUnescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

// Empty parts are kept, because the colon paths give them a meaning: "a::b" gives "a", "" and "b",
// and a separator at the end gives a last empty part.
std::vector<std::string> SplitOn(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    auto pos = s.find(sep, start);
    parts.push_back(s.substr(start, pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return parts;
}

std::string SwapChar(std::string s, char from, char to) {
  std::replace(s.begin(), s.end(), from, to);
  return s;
}

}  // namespace

// A folder's entry names with the identity and times it had when they were read. As long as all
// four stamps agree, Children returns the names without reading the folder again.
struct FolderItem::Listing {
  bool valid = false;
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  timespec ctime{};
  std::vector<std::string> names;
};

FolderItem::FolderItem(const String& posixPath) : path_(Normalise(posixPath.Utf8())) {}

String FolderItem::Name() const { return String::FromBytes(BaseName(path_)); }

// Renames within the same folder, so a name with a slash, "." or ".." is refused. path_ changes
// only after the rename has worked.
void FolderItem::SetName(const String& name) {
  const std::string& n = name.Utf8();
  if (path_ == "/" || n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos) {
    SetError(EINVAL);
    return;
  }
  std::string to = Join(io_detail::DirName(path_), n);
  if (to == path_) {
    SetError(0);
    return;
  }
  // renameat2(RENAME_NOREPLACE) would be exact; a check is enough here.
  struct stat st {};
  // rename() would silently replace an existing file. lstat also finds a link that points to
  // nothing.
  if (::lstat(to.c_str(), &st) == 0) {
    SetError(EEXIST);
    return;
  }
  if (::rename(path_.c_str(), to.c_str()) != 0) {
    SetError(errno);
    return;
  }
  path_ = to;
  listing_.reset();
  SetError(0);
}

String FolderItem::DisplayName() const { return path_ == "/" ? String("/") : Name(); }

// Looks at the entry itself, so a link to nothing exists, although Directory and Length, which
// follow links, treat it as missing.
bool FolderItem::Exists() const {
  struct stat st {};
  return ::lstat(path_.c_str(), &st) == 0;
}

bool FolderItem::Directory() const { return IsDir(path_); }

bool FolderItem::IsWriteable() const {
  // For a missing path the question is whether it could be made, so the folder around it is asked.
  if (::access(path_.c_str(), F_OK) == 0) return ::access(path_.c_str(), W_OK) == 0;
  return ::access(io_detail::DirName(path_).c_str(), W_OK) == 0;
}

bool FolderItem::Visible() const {
  std::string n = BaseName(path_);
  return n.empty() || n[0] != '.';
}

// Folders and missing files both give 0, without an error being set.
std::int64_t FolderItem::Length() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  return static_cast<std::int64_t>(st.st_size);
}

Ref<Date> FolderItem::CreationDate() const {
  struct statx sx {};
  if (::statx(AT_FDCWD, path_.c_str(), 0, STATX_BTIME, &sx) != 0) return nullptr;
  // The call can succeed on a file system that keeps no creation time; only the returned mask
  // tells whether the field was filled.
  if (!(sx.stx_mask & STATX_BTIME)) return nullptr;
  return DateFromTime(static_cast<std::time_t>(sx.stx_btime.tv_sec));
}

Ref<Date> FolderItem::ModificationDate() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return nullptr;
  return DateFromTime(st.st_mtime);
}

Ref<FolderItem> FolderItem::Parent() const {
  if (path_ == "/") return nullptr;
  return New<FolderItem>(String::FromBytes(io_detail::DirName(path_)));
}

// Takes a single name only, so the result lies directly in this folder. It is not checked whether
// it exists.
Ref<FolderItem> FolderItem::Child(const String& name) const {
  const std::string& n = name.Utf8();
  if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos) return nullptr;
  return New<FolderItem>(String(Join(path_, n)));
}

// The reference points into the shared cache, and a later call may refill it. What is no folder,
// or can't be read, gives an empty listing that stays invalid, so the next call tries again.
const FolderItem::Listing& FolderItem::Children() const {
  if (!listing_) listing_ = std::make_shared<Listing>();
  Listing& l = *listing_;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    l = Listing{};
    return l;
  }
  if (l.valid && l.dev == st.st_dev && l.ino == st.st_ino &&
      l.mtime.tv_sec == st.st_mtim.tv_sec && l.mtime.tv_nsec == st.st_mtim.tv_nsec &&
      l.ctime.tv_sec == st.st_ctim.tv_sec && l.ctime.tv_nsec == st.st_ctim.tv_nsec)
    return l;
  l = Listing{};
  DIR* dir = ::opendir(path_.c_str());
  if (!dir) {
    lastError_ = errno;
    return l;
  }
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") l.names.push_back(std::move(n));
  }
  ::closedir(dir);
  std::vector<std::pair<String, std::string>> keyed;
  keyed.reserve(l.names.size());
  for (auto& n : l.names) keyed.emplace_back(String::FromBytes(n), n);
  // readdir promises no order, and the index of an item depends on it. Names that are equal when
  // folded are ordered by their bytes, so the same entries always get the same numbers.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    int c = a.first.CompareFolded(b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) l.names[i] = std::move(keyed[i].second);
  l.valid = true;
  // The stamps come from the stat made before the reading, so a change in between that moves the
  // folder's times makes the next call read again.
  l.dev = st.st_dev;
  l.ino = st.st_ino;
  l.mtime = st.st_mtim;
  l.ctime = st.st_ctim;
  return l;
}

int FolderItem::Count() const { return static_cast<int>(Children().names.size()); }

// Indexes run from 1 to Count(); anything else gives null. A link is returned as the link itself.
Ref<FolderItem> FolderItem::TrueItem(int index) const {
  const auto& names = Children().names;
  if (index < 1 || index > static_cast<int>(names.size())) return nullptr;
  return New<FolderItem>(String::FromBytes(Join(path_, names[index - 1])));
}

// Like TrueItem, but a link is replaced by the path it finally leads to, so the item may lie in
// another folder and bear another name. A link that can't be resolved is returned as it is.
Ref<FolderItem> FolderItem::Item(int index) const {
  Ref<FolderItem> item = TrueItem(index);
  if (!item) return item;
  struct stat st {};
  if (::lstat(item->path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char buf[PATH_MAX];
    if (::realpath(item->path_.c_str(), buf)) return New<FolderItem>(String::FromBytes(buf));
  }
  return item;
}

void FolderItem::CreateAsFolder() {
  SetError(::mkdir(path_.c_str(), 0700) == 0 ? 0 : errno);
}

namespace {

// The source's lstat and the path a copy or move of it to `destPath` makes:
// inside a folder destination under the source's own name, else the
// destination itself. 0, or the errno of the lstat.
int TransferTarget(const std::string& source, const std::string& destPath, bool destIsFolder, struct stat& st,
                   std::string& target) {
  if (::lstat(source.c_str(), &st) != 0) return errno;
  target = destIsFolder ? Join(destPath, BaseName(source)) : destPath;
  return 0;
}

}  // namespace

void FolderItem::Delete() {
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) {
    SetError(errno);
    return;
  }
  // The type comes from lstat, so for a link to a folder only the link is removed. rmdir takes an
  // empty folder only.
  int rc = S_ISDIR(st.st_mode) ? ::rmdir(path_.c_str()) : ::unlink(path_.c_str());
  // rmdir reports a non-empty folder as EEXIST on some file systems.
  SetError(rc == 0 ? 0 : (errno == EEXIST ? ENOTEMPTY : errno));
}

void FolderItem::CopyFileTo(const FolderItem& dest) {
  struct stat st {};
  std::string target;
  if (int err = TransferTarget(path_, dest.path_, dest.Directory(), st, target)) {
    SetError(err);
    return;
  }
  if (target == path_) {
    SetError(EINVAL);
    return;
  }
  if (S_ISDIR(st.st_mode)) {
    // Copying "/a" to "/a/b" would make the copy part of its own source. The paths are compared as
    // text.
    if (IsInside(target, path_)) {
      SetError(EINVAL);
      return;
    }
    SetError(CopyTree(path_, target));
    return;
  }
  // A symlink given directly is copied as the file it points to.
  struct stat target_st {};
  if (S_ISLNK(st.st_mode) && ::stat(path_.c_str(), &target_st) == 0 &&
      S_ISREG(target_st.st_mode)) {
    SetError(CopyRegularFile(path_, target, target_st.st_mode));
    return;
  }
  // Reached by plain files and by links to a folder or to nothing; such a link is copied as a
  // link.
  SetError(CopyTree(path_, target));
}

void FolderItem::MoveFileTo(const FolderItem& dest) {
  struct stat st {};
  std::string target;
  if (int err = TransferTarget(path_, dest.path_, dest.Directory(), st, target)) {
    SetError(err);
    return;
  }
  // Moving something to where it already is counts as done, while CopyFileTo refuses the same case
  // with EINVAL.
  if (target == path_) {
    SetError(0);
    return;
  }
  if (S_ISDIR(st.st_mode) && IsInside(target, path_)) {
    SetError(EINVAL);
    return;
  }
  // rename() moves the entry in one step but only within one file system; EXDEV says that the
  // target is on another, and only then is the tree copied and the source removed.
  if (::rename(path_.c_str(), target.c_str()) != 0) {
    if (errno != EXDEV) {
      SetError(errno);
      return;
    }
    // The source is removed only after the whole tree was copied. After a failure path_ still
    // names the source, and what was already copied stays at the target.
    if (int err = CopyTree(path_, target)) {
      SetError(err);
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) {
      SetError(ec.value());
      return;
    }
  }
  path_ = target;
  listing_.reset();
  SetError(0);
}

// Success is whatever ShowURL reports for the file's URL; the argument has no effect.
bool FolderItem::Launch(bool /*activate*/) const {
  return ShowURL(URLPath());
}

// Returns the twelve mode bits, or -1 with the error set when the file can't be asked. A link
// gives the rights of its target.
int FolderItem::Permissions() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    SetError(errno);
    return -1;
  }
  return static_cast<int>(st.st_mode & 07777);
}

void FolderItem::SetPermissions(int mode) {
  SetError(::chmod(path_.c_str(), static_cast<mode_t>(mode & 07777)) == 0 ? 0 : errno);
}

String FolderItem::ShellPath() const {
  std::string out;
  for (unsigned char c : path_) {
    bool plain = std::isalnum(c) || c >= 0x80 || std::string_view("/._+,:@%=-").find(static_cast<char>(c)) != std::string_view::npos;
    if (!plain) out += '\\';
    out += static_cast<char>(c);
  }
  return String::FromBytes(out);
}

String FolderItem::URLPath() const {
  std::string p = PercentEncode(path_);
  if (path_ != "/" && Directory()) p += '/';
  return String("file://" + p);
}

String FolderItem::ColonPath() const {
  // path_ holds no slash at the end, so one is added for a folder; PosixToColonPath turns it into
  // the closing colon.
  return PosixToColonPath(String::FromBytes(path_ != "/" && Directory() ? path_ + "/" : path_));
}

String FolderItem::Path(int pathType) const {
  switch (pathType) {
    case PathTypeShell: return ShellPath();
    case PathTypeURL: return URLPath();
    default: return String::FromBytes(path_);
  }
}

Ref<TextOutputStream> FolderItem::CreateTextFile() { return TextOutputStream::Create(*this); }
Ref<TextOutputStream> FolderItem::AppendToTextFile() { return TextOutputStream::Append(*this); }
Ref<TextInputStream> FolderItem::OpenAsTextFile() { return TextInputStream::Open(*this); }
// The argument is not used, and an existing file is replaced once the stream is closed.
Ref<BinaryStream> FolderItem::CreateBinaryFile(const String&) {
  return BinaryStream::Create(*this, true);
}
Ref<BinaryStream> FolderItem::OpenAsBinaryFile(bool write) {
  return BinaryStream::Open(*this, write);
}

// Null means that the text is empty or can't be read as the given kind of path; a missing file
// still gives an item.
Ref<FolderItem> GetFolderItem(const String& path, int pathType) {
  const std::string& p = path.Utf8();
  if (p.empty()) return nullptr;
  std::string posix;
  if (pathType == FolderItem::PathTypeURL) {
    posix = PathFromUrl(p);
  } else if (pathType == FolderItem::PathTypeShell) {
    posix = ShellUnescape(p);
  } else if (p[0] != '/' && p.find(':') != std::string::npos) {
    posix = ColonPathToPosix(path).Utf8();
  } else {
    posix = p;
  }
  if (posix.empty()) return nullptr;
  return New<FolderItem>(String::FromBytes(posix));
}

Ref<FolderItem> GetTemporaryFolderItem() {
  Ref<FolderItem> dir = SpecialFolder::Temporary();
  // mkostemp writes the chosen letters into tmpl and creates the file, so the name is already
  // taken when the item is returned. The empty file stays until the caller removes it.
  std::string tmpl = Join(dir->PosixPath(), "zov-XXXXXX");
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  ::close(fd);
  return New<FolderItem>(String::FromBytes(tmpl));
}

// The first part is a volume under /media, or the root when empty; a colon at the end marks a
// folder. Slash and colon trade places within names: "Disk:Docs:a/b" gives "/media/Disk/Docs/a:b",
// ":etc:" gives "/etc/" and ":" gives "/".
String ColonPathToPosix(const String& colonPath) {
  const std::string& c = colonPath.Utf8();
  if (c.find(':') == std::string::npos) return {};
  std::vector<std::string> parts = SplitOn(c, ':');
  const std::string volume = parts.front();
  bool folder = parts.back().empty();
  std::size_t end = parts.size() - (folder ? 1 : 0);
  std::string out;
  if (!volume.empty()) {
    if (volume == "." || volume == "..") return {};
    out = "/media/" + SwapChar(volume, '/', ':');
  }
  for (std::size_t i = 1; i < end; ++i) {
    const std::string& n = parts[i];
    // One empty or dot part makes the whole path invalid; nothing is skipped or resolved.
    if (n.empty() || n == "." || n == "..") return {};
    out += "/" + SwapChar(n, '/', ':');
  }
  if (folder || out.empty()) out += "/";
  return String::FromBytes(out);
}

// The reverse of ColonPathToPosix: "/media/Disk/a:b" gives "Disk:a/b", "/etc/" gives ":etc:" and
// "/" gives ":". Here dot parts are resolved, and ".." at the root is ignored. A relative path
// gives an empty text.
String PosixToColonPath(const String& posixPath) {
  const std::string& p = posixPath.Utf8();
  if (p.empty() || p[0] != '/') return {};
  bool folder = p.back() == '/';
  std::vector<std::string> names;
  for (const auto& n : SplitOn(p, '/')) {
    if (n.empty() || n == ".") continue;
    if (n == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(SwapChar(n, ':', '/'));
  }
  std::string out;
  std::size_t first = 0;
  // Needs a name after "media": "/media" alone is an ordinary folder and gives ":media".
  if (names.size() >= 2 && names[0] == "media") {
    out = names[1];
    first = 2;
    if (names.size() == 2) folder = true;  // a volume's root is a folder
  }
  for (std::size_t i = first; i < names.size(); ++i) out += ":" + names[i];
  if (folder || names.empty()) out += ":";
  return String::FromBytes(out);
}

}  // namespace fw

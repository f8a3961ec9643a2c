/*
 * Provides private folders for short-lived mail files and empties them again. Base picks the
 * parent folder, MailFolder makes a named folder in it, and Empty deletes contents through open
 * descriptors, so that a path replaced by a link is not followed. g_made remembers the folder made
 * under the temporary folder and is used only under g_madeLock.
 */
#include "common/MailFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>


namespace {

// The base name of a name; "" for "", "." and "..".
std::string BaseName(const std::string& n) {
  // Both separators count, whatever the platform: "a\b/c.pdf" gives "c.pdf", and a name ending in
  // a separator gives "".
  const std::size_t cut = n.find_last_of("/\\");
  std::string base = cut == std::string::npos ? n : n.substr(cut + 1);
  if (base == "." || base == "..") base.clear();
  return base;
}

// A folder of ours, no link, closed to others.
bool PrivateFolder(const std::string& path) {
  // lstat looks at the link itself, so a link to a private folder is refused. Of the modes, 0700
  // passes and 0750 does not (0750 & 077 is 050).
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

bool MakePrivate(const std::string& path) {
  // An existing entry is accepted only for now; PrivateFolder then decides whether it is a folder
  // of this user.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return PrivateFolder(path);
}

// The folder made in the temporary folder for this run ("" before).
std::mutex g_madeLock;
std::string g_made;

std::string Base() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/' && PrivateFolder(run)) {
    const std::string base = std::string(run) + "/zov-mail";
    if (MakePrivate(base)) return base;
  }
  std::lock_guard<std::mutex> guard(g_madeLock);
  std::string& made = g_made;
  // Tested again on each call: if the folder was removed or opened to others meanwhile, a new one
  // is made.
  if (!made.empty() && PrivateFolder(made)) return made;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/zov-mail-XXXXXX";
  // mkdtemp replaces the X characters in the pattern itself, which then is the path.
  if (!::mkdtemp(pattern.data())) return {};
  made = pattern;
  return made;
}

// Empties the folder open as `dir` (its descriptor is taken over), depth
// first, without following links.
bool Empty(int dir, int depth) {
  DIR* d = ::fdopendir(dir);
  if (!d) {
    ::close(dir);
    return false;
  }
  bool ok = true;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      const int sub = ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // Empty closes the descriptor it is given, so only the depth limit, where it is not called,
      // needs a close here. The limit bounds the recursion and the descriptors open at once.
      if (sub < 0 || depth > 64 || !Empty(sub, depth + 1)) {
        if (sub >= 0 && depth > 64) ::close(sub);
        ok = false;
        continue;
      }
      // The removal stands before `&& ok`, so it is still tried after an earlier failure.
      ok = ::unlinkat(::dirfd(d), name.c_str(), AT_REMOVEDIR) == 0 && ok;
    } else {
      ok = ::unlinkat(::dirfd(d), name.c_str(), 0) == 0 && ok;  // a link goes, not its target
    }
  }
  ::closedir(d);
  return ok;
}

}  // namespace

fw::Ref<fw::FolderItem> MailFolder(const fw::String& name) {
  const std::string base = BaseName(name.Utf8());
  const std::string root = Base();
  if (base.empty() || root.empty()) return nullptr;
  const std::string path = root + "/" + base;
  if (!MakePrivate(path)) return nullptr;
  return fw::GetFolderItem(fw::String(path.c_str()));
}

bool ClearMailFolder(const fw::Ref<fw::FolderItem>& folder) {
  if (!folder) return false;
  const std::string path = folder->NativePath().Utf8();
  if (!PrivateFolder(path)) return false;
  const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  return Empty(dir, 0);
}

void RemoveRunsMailFolder() {
  std::lock_guard<std::mutex> guard(g_madeLock);
  if (g_made.empty() || !PrivateFolder(g_made)) return;
  const int dir = ::open(g_made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return;
  Empty(dir, 0);
  // Forgotten only once the folder is gone; after a failure a later call can try again.
  if (::rmdir(g_made.c_str()) == 0) g_made.clear();
}

/*
 * Finds the user's and the program's standard folders on Linux from environment variables, the
 * password database, user-dirs.dirs and the path of the running executable. Most getters only
 * build a path and do not check that it exists; those for the user's document, desktop, picture
 * and download folders go through UserDir and return null if there is no such directory. Nothing
 * is cached, so each call sees the current environment.
 */
#include "fw/SpecialFolder.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Environment_p.h"

#ifndef ZOV_SHARE_DIR
#define ZOV_SHARE_DIR ""
#endif

namespace fw {

namespace io_detail {

// An unset variable and an empty one look the same to callers.
std::string EnvText(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// HOME wins over the password entry, so a caller can redirect all folders below it. Without
// either, the root directory is used.
std::string HomePath() {
  std::string h = EnvText("HOME");
  if (!h.empty()) return h;
  if (passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir ? pw->pw_dir : "/";
  return "/";
}

}  // namespace io_detail

namespace {

using io_detail::HomePath;

std::string Env(const char* name) { return io_detail::EnvText(name); }

// An absolute XDG base variable, else $HOME/<fallback>.
std::string XdgBase(const char* var, const char* fallback) {
  std::string v = Env(var);
  // A relative value is ignored: XDG_CONFIG_HOME=conf still gives $HOME/.config.
  if (!v.empty() && v[0] == '/') return v;
  return HomePath() + "/" + fallback;
}

// stat follows symbolic links, so a link to a directory counts as one.
bool IsDirectory(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Ref<FolderItem> Item(const std::string& p) { return New<FolderItem>(String::FromBytes(p)); }

// One entry of user-dirs.dirs ("XDG_DOCUMENTS_DIR"), or the English default.
Ref<FolderItem> UserDir(const std::string& key, const char* fallback) {
  std::string home = HomePath();
  // Stays in force if the file cannot be opened, since getline then fails at once, or if it has no
  // usable entry.
  std::string path = home + "/" + fallback;
  std::ifstream in(XdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    // The key must start the line and be followed directly by "=", which also passes over comment
    // lines.
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
    std::string v = line.substr(key.size() + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With a home of /home/u, "$HOME/Dokumente" becomes /home/u/Dokumente. The quotes have to be
    // gone first, or the comparison at the start would not match.
    if (v.compare(0, 5, "$HOME") == 0) v = home + v.substr(5);
    // A value that is not absolute leaves the path as it was; of several usable entries the last
    // one counts.
    if (!v.empty() && v[0] == '/') path = v;
  }
  if (!IsDirectory(path)) return nullptr;
  return Item(path);
}

std::string ExecutablePath() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  // readlink writes no terminating null, so the length has to come from its result.
  return std::string(buf, static_cast<std::size_t>(n));
}

// "/usr/bin/x" gives "/usr/bin", "/x" gives "/" and a name without a slash gives ".".
std::string Folder(const std::string& p) {
  auto slash = p.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : p.substr(0, slash);
}

}  // namespace

Ref<FolderItem> SpecialFolder::Preferences() { return Item(XdgBase("XDG_CONFIG_HOME", ".config")); }
Ref<FolderItem> SpecialFolder::UserHome() { return Item(HomePath()); }
Ref<FolderItem> SpecialFolder::Home() { return Item("/home"); }
Ref<FolderItem> SpecialFolder::Documents() { return UserDir("XDG_DOCUMENTS_DIR", "Documents"); }
Ref<FolderItem> SpecialFolder::Desktop() { return UserDir("XDG_DESKTOP_DIR", "Desktop"); }
Ref<FolderItem> SpecialFolder::Pictures() { return UserDir("XDG_PICTURES_DIR", "Pictures"); }
// The key is singular in user-dirs.dirs, although the default folder name is plural.
Ref<FolderItem> SpecialFolder::Downloads() { return UserDir("XDG_DOWNLOAD_DIR", "Downloads"); }
Ref<FolderItem> SpecialFolder::ApplicationData() {
  return Item(XdgBase("XDG_DATA_HOME", ".local/share"));
}
Ref<FolderItem> SpecialFolder::Temporary() {
  std::string t = Env("TMPDIR");
  // A relative TMPDIR is passed over, as it would depend on the current directory.
  return Item(!t.empty() && t[0] == '/' ? t : "/tmp");
}
Ref<FolderItem> SpecialFolder::Fonts() {
  return Item(XdgBase("XDG_DATA_HOME", ".local/share") + "/fonts");
}

// The installation prefix: /opt/app/bin/prog and /opt/app/prog both give /opt/app. If the
// executable cannot be found out, /usr is assumed.
Ref<FolderItem> SpecialFolder::Applications() {
  std::string exe = ExecutablePath();
  if (exe.empty()) return Item("/usr");
  std::string bin = Folder(exe);
  // Comparing with the slash keeps /usr/sbin from matching; the size test keeps the start position
  // from wrapping on short paths.
  if (bin.size() >= 4 && bin.compare(bin.size() - 4, 4, "/bin") == 0) return Item(Folder(bin));
  return Item(bin);
}

// Tries three sources in order: the environment variable, taken as it stands, then share/zov
// beside the bin folder, then the value set at build time. Only the second is checked for
// existence: /usr/bin/prog leads to /usr/share/zov if that is a directory.
Ref<FolderItem> SpecialFolder::ApplicationBundle() {
  std::string env = Env("ZOV_SHARE_DIR");
  if (!env.empty()) return Item(env);
  std::string exe = ExecutablePath();
  if (!exe.empty()) {
    std::string bin = Folder(exe);
    if (bin.size() >= 4 && bin.compare(bin.size() - 4, 4, "/bin") == 0) {
      std::string share = Folder(bin) + "/share/zov";
      if (IsDirectory(share)) return Item(share);
    }
  }
  return Item(ZOV_SHARE_DIR);
}

}  // namespace fw

/*
 * Connects the program to the desktop it runs on: environment variables, user and host name,
 * opening URLs and files, the beep, and whether an application exists for a MIME type. Opening
 * runs from LaunchFile through ShowURL to a handler the program has set, or else to DefaultOpen.
 * FindDesktopHandler starts nothing: it reads desktop entries and mimeapps.list files through
 * GroupEntries and looks for their programs on disk. The two handlers are the shared state,
 * guarded by one mutex.
 */
#include "fw/System.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "fw/FolderItem.h"
#include "Environment_p.h"

extern char** environ;

namespace fw {

namespace {

// Guards both handlers below. ShowURL and Beep copy a handler under the lock and call it after the
// release, so a handler may itself call SetUrlOpener or SetBeepHandler; std::mutex is not
// recursive and would deadlock there.
std::mutex g_mutex;
std::function<bool(const String&)> g_opener;
std::function<void()> g_beep;

bool DefaultOpen(const String& url) {
  if (QGuiApplication::instance())
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(url.c_str()), QUrl::TolerantMode));
  // No GUI: hand the URL to xdg-open and reap it in the background.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns 0 or an error number, not -1. A true result from here on means that
  // xdg-open was started, not that it opened the URL.
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return false;
  // waitpid blocks until xdg-open ends, so it runs on its own thread; without it the ended child
  // would stay behind as a zombie.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

// ---- the desktop's handlers (XDG desktop entries and mimeapps.list) ----

std::string Env(const char* name) { return io_detail::EnvText(name); }

// Empty pieces are dropped, so "a;;b;" gives a and b, and callers may look at the first character
// of a piece without a length check.
std::vector<std::string> SplitList(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep))
    if (!part.empty()) out.push_back(part);
  return out;
}

// A base folder variable of its own and then a list (only absolute paths
// count, as the XDG rules say), each with its default.
std::vector<std::string> XdgDirs(const char* homeVar, const char* homeDefault, const char* listVar,
                                 const char* listDefault) {
  std::vector<std::string> dirs;
  std::string home = Env(homeVar);
  // The user's folder comes first because callers search in order. With the variable unset or
  // relative and a home of /home/u, ".local/share" gives /home/u/.local/share.
  dirs.push_back(!home.empty() && home[0] == '/' ? home : io_detail::HomePath() + "/" + homeDefault);
  std::string list = Env(listVar);
  // The default replaces only an empty variable; one that holds nothing but relative paths adds no
  // folder.
  if (list.empty()) list = listDefault;
  for (const std::string& d : SplitList(list, ':'))
    if (d[0] == '/') dirs.push_back(d);
  return dirs;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a program counts. Folders usually carry the execute
  // bit too, hence the test for a regular file.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program as a command names it: a path as it is, a bare name on the PATH.
bool ProgramExists(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  for (const std::string& dir : SplitList(Env("PATH"), ':'))
    if (IsExecutableFile(dir + "/" + program)) return true;
  return false;
}

// The first word of an Exec line (quoted or not); its field codes follow.
std::string ExecProgram(const std::string& exec) {
  size_t i = exec.find_first_not_of(" \t");
  if (i == std::string::npos) return std::string();
  // Inside quotes a backslash makes the next character literal and blanks belong to the word:
  // "/opt/My App/run" %u gives /opt/My App/run.
  if (exec[i] == '"') {
    std::string word;
    for (++i; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      word += exec[i];
    }
    return word;
  }
  // Without a blank after the word, find_first_of gives npos and the length becomes huge; substr
  // cuts it to the rest of the string.
  return exec.substr(i, exec.find_first_of(" \t", i) - i);
}

// The keys of one group of an XDG key file ("[Desktop Entry]", "[Default
// Applications]"), localised keys left out.
std::vector<std::pair<std::string, std::string>> GroupEntries(const std::string& path, const std::string& group) {
  // A file that cannot be opened yields no lines and so an empty result, which lets callers try
  // paths that may not exist. Repeated keys are all kept, in file order.
  std::vector<std::pair<std::string, std::string>> entries;
  std::ifstream in(path);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Any other group header ends the wanted group; if the same group appears again later, its
      // keys are added as well.
      inside = line == "[" + group + "]";
      continue;
    }
    if (!inside) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    const size_t start = value.find_first_not_of(" \t");
    value = start == std::string::npos ? std::string() : value.substr(start);
    // A localised key such as Name[de] has a bracket before the "=".
    if (key.find('[') == std::string::npos) entries.emplace_back(key, value);
  }
  return entries;
}

struct DesktopEntry {
  bool usable = false;
  std::vector<std::string> mimeTypes;
};

DesktopEntry ReadDesktopEntry(const std::string& path) {
  DesktopEntry e;
  std::string exec, tryExec, type;
  bool hidden = false;
  // When a key is repeated, the last value wins.
  for (const auto& [key, value] : GroupEntries(path, "Desktop Entry")) {
    if (key == "MimeType") e.mimeTypes = SplitList(value, ';');
    else if (key == "Exec") exec = value;
    else if (key == "TryExec") tryExec = value;
    else if (key == "Type") type = value;
    else if (key == "Hidden") hidden = value == "true";
  }
  // Both programs must exist now, so an entry left over from an uninstalled application does not
  // count. TryExec is tested only where it is given.
  e.usable = !hidden && type == "Application" && ProgramExists(ExecProgram(exec)) &&
             (tryExec.empty() || ProgramExists(tryExec));
  return e;
}

// Answers only whether some application is left for the type, not which one. Associations are
// tried first, then the types that the entries list themselves; both accept usable ids only.
DesktopHandler FindApplicationFor(const std::string& mime) {
  const std::vector<std::string> data = XdgDirs("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  const std::vector<std::string> config = XdgDirs("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg");
  std::vector<std::string> apps;
  for (const std::string& d : data) apps.push_back(d + "/applications");

  // The entries by id: the first folder that has an id decides about it.
  std::set<std::string> seen;
  std::vector<std::string> listing;  // usable ids that list the type
  std::set<std::string> usable;
  for (const std::string& dir : apps) {
    std::error_code error;
    // For a folder that is missing or unreadable the error code form gives an end iterator, so the
    // loop is skipped instead of throwing.
    for (const auto& file : std::filesystem::directory_iterator(dir, error)) {
      const std::string name = file.path().filename().string();
      // ".desktop" has 8 characters; a name of just that length has no id before it.
      if (name.size() <= 8 || name.compare(name.size() - 8, 8, ".desktop") != 0) continue;
      // The id is recorded before the entry is read, so a user's entry with Hidden=true also masks
      // the system entry of the same name.
      if (!seen.insert(name).second) continue;
      const DesktopEntry e = ReadDesktopEntry(file.path().string());
      if (!e.usable) continue;
      usable.insert(name);
      for (const std::string& m : e.mimeTypes)
        if (m == mime) listing.push_back(name);
    }
  }

  // The associations: the desktops' own lists before the common one, the
  // user's before the system's.
  std::vector<std::string> lists;
  std::vector<std::string> desktops;
  // The list files carry the desktop's name in lower case: "X:GNOME" looks for x-mimeapps.list,
  // then gnome-mimeapps.list, then mimeapps.list in each folder.
  for (std::string d : SplitList(Env("XDG_CURRENT_DESKTOP"), ':')) {
    for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    desktops.push_back(d);
  }
  const std::vector<std::string>* bases[] = {&config, &apps};
  for (const std::vector<std::string>* dirs : bases) {
    for (const std::string& dir : *dirs) {
      for (const std::string& d : desktops) lists.push_back(dir + "/" + d + "-mimeapps.list");
      lists.push_back(dir + "/mimeapps.list");
    }
  }
  std::set<std::string> removed;
  // All removals are gathered before any association is tried, so a removal in one list also bars
  // an id named in another.
  for (const std::string& list : lists) {
    for (const auto& [key, value] : GroupEntries(list, "Removed Associations"))
      if (key == mime)
        for (const std::string& id : SplitList(value, ';')) removed.insert(id);
  }
  for (const std::string& list : lists) {
    for (const char* group : {"Default Applications", "Added Associations"}) {
      for (const auto& [key, value] : GroupEntries(list, group))
        if (key == mime)
          for (const std::string& id : SplitList(value, ';'))
            if (usable.count(id) && !removed.count(id)) return DesktopHandler::Found;
    }
  }
  for (const std::string& id : listing)
    if (!removed.count(id)) return DesktopHandler::Found;
  return DesktopHandler::NoApplication;
}

}  // namespace

// A handler set by the program takes every URL, so the type is not looked up then. Otherwise a
// missing xdg-open is reported before a missing application.
DesktopHandler FindDesktopHandler(const String& mimeType) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_opener) return DesktopHandler::Found;
  }
  if (!ProgramExists("xdg-open")) return DesktopHandler::NoOpener;
  return FindApplicationFor(mimeType.Utf8());
}

String System::EnvironmentVariable(const String& name) {
  const char* v = std::getenv(name.c_str());
  return v ? String::FromBytes(v) : String();
}

void System::SetEnvironmentVariable(const String& name, const String& value) {
  // An empty value removes the variable, so this method cannot create one that is set but empty.
  if (value.IsEmpty()) ::unsetenv(name.c_str());
  else ::setenv(name.c_str(), value.c_str(), 1);
}

String System::UserName() {
  const char* u = std::getenv("USER");
  if (u && *u) return String::FromBytes(u);
  // Without USER the name comes from the user database; getpwuid gives null when the user id has
  // no entry there.
  if (passwd* pw = ::getpwuid(::getuid())) return String::FromBytes(pw->pw_name);
  return String();
}

String System::ComputerName() {
  // The buffer is zeroed and its last byte is withheld from gethostname, so the name is terminated
  // even if it was cut off.
  char buf[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return String();
  return String::FromBytes(buf);
}

bool ShowURL(const String& url) {
  std::function<bool(const String&)> opener;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    opener = g_opener;
  }
  return opener ? opener(url) : DefaultOpen(url);
}

// Goes through ShowURL, so a handler set with SetUrlOpener receives files too, as URLs.
bool LaunchFile(const FolderItem& file) { return ShowURL(file.URLPath()); }

void SetUrlOpener(std::function<bool(const String&)> opener) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_opener = std::move(opener);
}

void Beep() {
  std::function<void()> beep;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    beep = g_beep;
  }
  if (beep) beep();
}

void SetBeepHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_beep = std::move(handler);
}

}  // namespace fw

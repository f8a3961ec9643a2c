#include "fw/System.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "fw/FolderItem.h"

extern char** environ;

namespace fw {

namespace {

std::mutex g_mutex;
std::function<bool(const String&)> g_opener;
std::function<void()> g_beep;

bool DefaultOpen(const String& url) {
  if (QGuiApplication::instance())
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(url.c_str()), QUrl::TolerantMode));
  // No GUI: hand the URL to xdg-open and reap it in the background.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return false;
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

String System::EnvironmentVariable(const String& name) {
  const char* v = std::getenv(name.c_str());
  return v ? String::FromBytes(v) : String();
}

void System::SetEnvironmentVariable(const String& name, const String& value) {
  if (value.IsEmpty()) ::unsetenv(name.c_str());
  else ::setenv(name.c_str(), value.c_str(), 1);
}

String System::UserName() {
  const char* u = std::getenv("USER");
  if (u && *u) return String::FromBytes(u);
  if (passwd* pw = ::getpwuid(::getuid())) return String::FromBytes(pw->pw_name);
  return String();
}

String System::ComputerName() {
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

// System services: environment, user and host names, opening URLs and files
// with the desktop's handlers, the system beep.
//
// ShowURL and FolderItem::Launch go through one opener, Beep through one
// handler; both can be replaced (tests record calls instead of opening a
// browser). The default opener uses the desktop services when a
// QGuiApplication exists and `xdg-open <url>` (argv, detached) otherwise.
// The default beep does nothing: the ui module installs the real one.
#pragma once

#include <functional>

#include "fw/String.h"

namespace fw {

class FolderItem;

class System {
 public:
  // "" when not set.
  static String EnvironmentVariable(const String& name);
  // An empty value removes the variable.
  static void SetEnvironmentVariable(const String& name, const String& value);
  // $USER, else the passwd entry of the real uid.
  static String UserName();
  // gethostname.
  static String ComputerName();
};

// Opens a URL (http:, https:, mailto:, file:) with the desktop; false when
// no handler took it.
bool ShowURL(const String& url);
// Opens a file or folder with its desktop handler (its file:// URL).
bool LaunchFile(const FolderItem& file);
// Replaces the opener (nullptr restores the default). Thread-safe.
void SetUrlOpener(std::function<bool(const String&)> opener);

void Beep();
// Replaces the beep (nullptr restores the silent default). Thread-safe.
void SetBeepHandler(std::function<void()> handler);

}  // namespace fw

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

// What the desktop has for opening files of a MIME type, found out before
// one is handed over (the desktop's opener itself starts and reports
// success even when it then finds nothing to open the file with).
enum class DesktopHandler {
  Found,          // the opener and an installed application for the type
  NoOpener,       // no xdg-open on the PATH (package xdg-utils)
  NoApplication,  // no installed application associated with the type
};
// The opener is xdg-open on the PATH. An application is a desktop entry in
// the applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS (the first
// of an id counts; not Hidden, its TryExec and Exec program present) that
// lists the type in its MimeType or that a mimeapps.list ($XDG_CONFIG_HOME,
// $XDG_CONFIG_DIRS, the applications folders) names as default or added for
// it; one named under "Removed Associations" there does not count. A
// replaced opener (SetUrlOpener) stands for the whole desktop: Found.
DesktopHandler FindDesktopHandler(const String& mimeType);

void Beep();
// Replaces the beep (nullptr restores the silent default). Thread-safe.
void SetBeepHandler(std::function<void()> handler);

}  // namespace fw

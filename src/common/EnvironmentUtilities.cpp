#include "common/EnvironmentUtilities.h"

#include "common/FileNames.h"
#include "runtime/MessageBox.h"
#include "runtime/infApp.h"
#include "fw/Application.h"
#include "fw/Clipboard.h"
#include "fw/FolderItem.h"
#include "fw/System.h"
#include "fw/Text.h"

namespace {

fw::String BeforeFirstPoint(const fw::String& s) {
  int p = fw::InStr(s, ".");
  return p > 0 ? fw::Left(s, p - 1) : s;
}

bool HasControlCharacter(const fw::String& s) {
  for (unsigned char c : s.Utf8()) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Only these reach the desktop's URL handler: a file, a script or a custom
// scheme could start a program.
bool IsAllowedAddress(const fw::String& address) {
  if (HasControlCharacter(address)) return false;
  return fw::StartsWith(address, "http://") || fw::StartsWith(address, "https://") ||
         fw::StartsWith(address, "mailto:");
}

}  // namespace

void ShowWaitCursor() { fw::App().SetMouseCursor(fw::MouseCursor::Wait); }

void ShowArrowCursor() {
  fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer);
  fw::App().SetMouseCursor(fw::MouseCursor::Nil);
}

fw::String AppVersionText(bool withBug, bool withNonRelease) {
  fw::Application& app = fw::App();
  // The short version leads with the major part; when it already carries
  // the minor and bug parts (as the framework's default "major.minor.bug"
  // does) only that first part is taken, so no part appears twice.
  fw::String text = fw::NthField(app.ShortVersion(), ".", 1);
  text += "." + fw::Str(static_cast<std::int32_t>(app.MinorVersion()));
  if (withBug || withNonRelease) text += "." + fw::Str(static_cast<std::int32_t>(app.BugVersion()));
  if (withNonRelease) text += "." + fw::Str(static_cast<std::int32_t>(app.NonReleaseVersion()));
  return text;
}

fw::String ApplicationTitle() {
  if (auto* app = dynamic_cast<infApp*>(&fw::App())) return app->App_Name();
  // On Linux the program's name is that of its executable ("zov" -> "ZOV");
  // the folder of shipped files is named "share" or "zov" and says nothing.
  fw::String path = fw::App().ExecutablePath();
  fw::String name = fw::NthField(path, "/", fw::CountFields(path, "/"));
  return fw::Uppercase(name);
}

fw::String ClipboardPasteSelection() {
  fw::Clipboard clipboard;
  fw::String text = clipboard.TextAvailable() ? clipboard.Text() : fw::String();
  clipboard.Close();
  return text;
}

void ClipboardCopySelection(const fw::String& text) {
  fw::Clipboard clipboard;
  clipboard.SetText(text);
  clipboard.Close();
}

fw::String CurrentUserName() {
  fw::String name = fw::System::EnvironmentVariable("USERNAME");
  if (name.IsEmpty()) name = fw::System::EnvironmentVariable("USER");
  return name;
}

fw::String ComputerName() {
  try {
    fw::String name = fw::Trim(fw::System::EnvironmentVariable("COMPUTERNAME"));
    if (!name.IsEmpty()) return name;
    name = BeforeFirstPoint(fw::System::EnvironmentVariable("HOSTNAME"));
    if (!name.IsEmpty()) return name;
    return BeforeFirstPoint(fw::Trim(fw::System::ComputerName()));
  } catch (...) {
    return {};
  }
}

bool OpenWebAddress(const fw::String& address) {
  fw::String url = address;
  if (fw::StartsWith(url, "www.")) url = "http://" + url;
  if (!IsAllowedAddress(url)) {
    ShowErrorBox("Diese Adresse kann nicht geöffnet werden.",
                 "Nur Adressen mit http, https oder mailto werden geöffnet: " + address);
    return false;
  }
  if (!fw::ShowURL(url)) {
    ShowErrorBox("Die Adresse konnte nicht geöffnet werden.", url);
    return false;
  }
  return true;
}

#include "common/PathPlaceholders.h"

#include <functional>

#include "common/EnvironmentUtilities.h"
#include "common/FileDialogs.h"
#include "common/FileNames.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/Text.h"

namespace {

fw::Ref<fw::FolderItem> gMainFolderCache;

// A value put into a path: no separator and no step up.
fw::String Harmless(const fw::String& value) {
  fw::String v = value;
  for (const char* sep : {"/", "\\", ":"}) v = fw::ReplaceAllExact(v, sep, "_");
  while (fw::InStr(v, "..") > 0) v = fw::ReplaceAllExact(v, "..", "_");
  return v;
}

fw::String ReplaceFirst(const fw::String& text, const fw::String& placeholder, const fw::String& value) {
  int p = fw::InStr(text, placeholder);
  if (p == 0) return text;
  return fw::Left(text, p - 1) + value + fw::Mid(text, p + placeholder.Length());
}

fw::Ref<fw::FolderItem> ParentOf(const fw::Ref<fw::FolderItem>& item) {
  return item ? item->Parent() : nullptr;
}

}  // namespace

fw::Ref<fw::FolderItem> DesktopFolder() { return fw::SpecialFolder::Desktop(); }
fw::Ref<fw::FolderItem> DocumentsFolder() { return fw::SpecialFolder::Documents(); }
fw::Ref<fw::FolderItem> TemporaryFolder() { return fw::SpecialFolder::Temporary(); }

fw::String ExpandPathPlaceholders(const fw::String& input) {
  fw::String text = input;
  for (int pass = 0; pass < 25 && fw::InStr(text, "%") > 0; ++pass) {
    fw::String user = CurrentUserName();
    fw::String computer = ComputerName();
    const std::pair<const char*, fw::String> texts[] = {
        {"%apptitle%", ApplicationTitle()},
        {"%user%", user.IsEmpty() ? fw::String("Benutzer") : user},
        {"%username%", user.IsEmpty() ? fw::String("Benutzer") : user},
        {"%computername%", computer.IsEmpty() ? fw::String("Computer") : computer},
    };
    for (const auto& [name, value] : texts)
      if (fw::InStr(text, name) > 0) text = ReplaceFirst(text, name, Harmless(value));
    if (fw::InStr(text, "%logonserver%") > 0) {
      fw::String server = fw::System::EnvironmentVariable("LOGONSERVER");
      if (server.IsEmpty()) server = FolderItemPathText(DocumentsFolder());
      else server = Harmless(server);
      text = ReplaceFirst(text, "%logonserver%", server);
    }
    if (fw::InStr(text, "%main%") > 0) {
      if (!gMainFolderCache && DocumentsFolder()) {
        fw::String title = Harmless(ApplicationTitle());
        gMainFolderCache = title.IsEmpty() ? nullptr : DocumentsFolder()->Child(title);
      }
      text = ReplacePathPlaceholder(text, "%main%", gMainFolderCache);
    }
    const std::pair<const char*, std::function<fw::Ref<fw::FolderItem>()>> folders[] = {
        {"%eigene dateien%", DocumentsFolder},
        {"%dokumente%", DocumentsFolder},
        {"%personal%", DocumentsFolder},
        {"%desktop%", DesktopFolder},
        {"%program%", [] { return ParentOf(AppBundle()); }},
        {"%programm%", [] { return ParentOf(AppBundle()); }},
        {"%anwendung%", [] { return ParentOf(AppBundle()); }},
        {"%exe%", [] { return ParentOf(AppBundle()); }},
        {"%anwendungsdaten%", fw::SpecialFolder::ApplicationData},
        {"%bilder%", fw::SpecialFolder::Pictures},
        {"%temp%", TemporaryFolder},
    };
    for (const auto& [name, folder] : folders)
      if (fw::InStr(text, name) > 0) text = ReplacePathPlaceholder(text, name, folder());
  }
  return text;
}

fw::String ExpandPath(const fw::String& path) {
  fw::String t = fw::InStr(path, "%") > 0 ? ExpandPathPlaceholders(path) : path;
  return NormalizePathText(t, true);
}

fw::Ref<fw::FolderItem> CreatePathFolders(const fw::String& path) {
  fw::String t = ExpandPath(path);
  if (t.IsEmpty()) return nullptr;
  if (!fw::EndsWith(t, ":")) t += ":";
  fw::Array<fw::String> parts = fw::Split(t, ":");
  if (parts.Count() == 0) return nullptr;
  fw::Ref<fw::FolderItem> current = fw::GetFolderItem(parts[0] + ":");
  if (!current) return nullptr;
  for (int i = 1; i < parts.Count(); ++i) {
    if (parts[i].IsEmpty()) continue;
    current = current->Child(parts[i]);
    if (!current) return nullptr;
    if (!current->Exists()) current->CreateAsFolder();
  }
  return current;
}

void SetFolderPermissions(const fw::Ref<fw::FolderItem>& item) {
  if (!item || !item->Exists()) return;
  int mode = item->Permissions();
  if (mode < 0) return;
  int wanted = mode | (item->Directory() ? 0700 : 0600);
  if (wanted != mode) item->SetPermissions(wanted);
}

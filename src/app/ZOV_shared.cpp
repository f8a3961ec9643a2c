// The application object's folders and the reset of the run's state.
#include "app/ZOV.h"

#include "runtime/MessageBox.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"

void ZOV::ResetSharedState() {
  // The shared values live in ZOVShared, so it resets them. StartWindow belongs to this class and
  // has to be cleared separately.
  ZOVShared::ResetSharedState();
  StartWindow = nullptr;
}

fw::Ref<fw::FolderItem> ZOV::PreferencesFolder() {
  fw::Ref<fw::FolderItem> prefs = fw::SpecialFolder::Preferences();
  return prefs ? prefs->Child("zov") : nullptr;
}

fw::Ref<fw::FolderItem> ZOV::PreferencesFile() {
  fw::Ref<fw::FolderItem> folder = PreferencesFolder();
  return folder ? folder->Child("it.zov.ZOV.plist") : nullptr;
}

fw::Ref<fw::FolderItem> ZOV::FallbackPreferencesFile() {
  fw::Ref<fw::FolderItem> bundle = fw::SpecialFolder::ApplicationBundle();
  return bundle ? bundle->Child("it.zov.ZOV.plist") : nullptr;
}

fw::Ref<fw::FolderItem> ZOV::FolderFromDatadir(const fw::String& datadir) {
  fw::String path = fw::Trim(datadir);
  if (path.IsEmpty()) return nullptr;
  // The leading slash is tested first, so an absolute path that also contains a colon is taken as
  // it stands and not converted.
  if (fw::Left(path, 1) == "/") return fw::GetFolderItem(path, fw::FolderItem::PathTypeAbsolute);
  if (fw::InStr(path, ":") > 0) return fw::GetFolderItem(fw::ColonPathToPosix(path), fw::FolderItem::PathTypeAbsolute);
  return nullptr;
}

bool ZOV::EnsureFolder(const fw::Ref<fw::FolderItem>& folder) {
  if (!folder) return false;
  // An existing item is never replaced: a plain file of that name gives false.
  if (folder->Exists()) return folder->Directory();
  fw::Ref<fw::FolderItem> parent = folder->Parent();
  // Recurses up to the nearest existing ancestor and creates on the way back. With only /a
  // present, /a/b/c makes b, then c.
  if (parent && !parent->Exists() && !EnsureFolder(parent)) return false;
  folder->CreateAsFolder();
  // Success is judged by looking at the item again after the creation.
  return folder->Exists() && folder->Directory();
}

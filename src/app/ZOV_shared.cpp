// The application object's shared state and error boxes: kept apart from
// the start-up so that the lower folders link only this.
#include "app/ZOV.h"

#include "common/MessageBox.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"

namespace {

// The settings of the run before (or without) any preferences.
void ApplySettingDefaults() {
  ZOV::DataFolderPath = fw::String();
  ZOV::Kommas = 2;
  ZOV::Menge3 = false;
  ZOV::ListboxalternateColor = false;
  ZOV::AlternateColor = fw::Color::RGB(0xFA, 0xFB, 0xF4);
  ZOV::Selectioncolor = fw::Color::RGB(0xEE, 0xE2, 0xDD);
  ZOV::Listfontsize = 10;
  ZOV::RowheightList = 60;
}

}  // namespace

void ZOV::ReadSharedSettings() {
  ApplySettingDefaults();
  if (!Prefs || !Prefs->root) return;
  plistDict& p = *Prefs->root;
  DataFolderPath = p.GetString("Datadir", "");
  Kommas = p.GetInteger("Kommas", 2);
  Menge3 = p.GetBoolean("Menge3", false);
  ListboxalternateColor = p.GetBoolean("ListboxalternateColor", false);
  AlternateColor = p.GetColor("AlternateColor", AlternateColor);
  Selectioncolor = p.GetColor("Selectioncolor", Selectioncolor);
  Listfontsize = p.GetInteger("Listfontsize", 10);
  RowheightList = p.GetInteger("RowheightList", 60);
}

void ZOV::LoadNumberSettings() {
  if (!Prefs || !Prefs->root) {
    Kommas = 2;
    Menge3 = false;
    return;
  }
  Kommas = Prefs->root->GetInteger("Kommas", 2);
  Menge3 = Prefs->root->GetBoolean("Menge3", false);
}

void ZOV::ResetSharedState() {
  Prefs = nullptr;
  DataDB = nullptr;
  DataFolder = nullptr;
  ApplySettingDefaults();
  Zovart = 1;
  StartWindow = nullptr;
}

void ZOV::ShowError(const fw::String& explanation, const fw::String& message) {
  ShowErrorBox(message, explanation.IsEmpty() ? fw::String("Error") : explanation, nullptr);
}

void ZOV::DisplaydatabaseError(bool rollback) {
  if (!DataDB || !DataDB->Error()) return;
  // Read before the rollback: every call resets the error state.
  int code = DataDB->ErrorCode();
  fw::String message = DataDB->ErrorMessage();
  ShowErrorBox("Database Error: " + fw::Str(static_cast<std::int32_t>(code)), message, nullptr);
  if (rollback) DataDB->Rollback();
}

fw::Ref<fw::FolderItem> ZOV::DefaultDataFolder() {
  fw::Ref<fw::FolderItem> home = fw::SpecialFolder::UserHome();
  return home ? home->Child("ZOV") : nullptr;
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
  if (fw::Left(path, 1) == "/") return fw::GetFolderItem(path, fw::FolderItem::PathTypeAbsolute);
  if (fw::InStr(path, ":") > 0) return fw::GetFolderItem(fw::ColonPathToPosix(path), fw::FolderItem::PathTypeAbsolute);
  return nullptr;
}

bool ZOV::EnsureFolder(const fw::Ref<fw::FolderItem>& folder) {
  if (!folder) return false;
  if (folder->Exists()) return folder->Directory();
  fw::Ref<fw::FolderItem> parent = folder->Parent();
  if (parent && !parent->Exists() && !EnsureFolder(parent)) return false;
  folder->CreateAsFolder();
  return folder->Exists() && folder->Directory();
}

#include "runtime/ZOVShared.h"

#include <cstdint>

#include "fw/SQLiteDatabase.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/MessageBox.h"

namespace ZOVShared {

namespace {

// SQLite's primary result codes of a database held by another connection.
constexpr int kDatabaseBusy = 5;
constexpr int kDatabaseLocked = 6;

// The settings of the run before (or without) any preferences.
void ApplySettingDefaults() {
  DataFolderPath = fw::String();
  Kommas = 2;
  Menge3 = false;
  Number3 = true;
  ListboxalternateColor = false;
  AlternateColor = fw::Color::RGB(0xFA, 0xFB, 0xF4);
  Selectioncolor = fw::Color::RGB(0xEE, 0xE2, 0xDD);
  Listfontsize = 10;
  RowheightList = 60;
}

}  // namespace

void ReadSharedSettings() {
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

void LoadNumberSettings() {
  if (!Prefs || !Prefs->root) {
    Kommas = 2;
    Menge3 = false;
    return;
  }
  Kommas = Prefs->root->GetInteger("Kommas", 2);
  Menge3 = Prefs->root->GetBoolean("Menge3", false);
}

void ResetSharedState() {
  Prefs = nullptr;
  DataDB = nullptr;
  DataFolder = nullptr;
  ApplySettingDefaults();
  Zovart = 1;
  DocListFont = "Arial";
  InputHelpOff = false;
}

fw::Ref<fw::FolderItem> DefaultDataFolder() {
  fw::Ref<fw::FolderItem> home = fw::SpecialFolder::UserHome();
  return home ? home->Child("ZOV") : nullptr;
}

void ShowError(const fw::String& explanation, const fw::String& message) {
  ShowErrorBox(message, explanation.IsEmpty() ? fw::String("Error") : explanation, nullptr);
}

void DisplaydatabaseError(bool rollback) {
  if (!DataDB || !DataDB->Error()) return;
  // Read before the rollback: every call resets the error state.
  int code = DataDB->ErrorCode();
  fw::String message = DataDB->ErrorMessage();
  if (code == kDatabaseBusy || code == kDatabaseLocked) {
    // Another program (a second workstation's ZOV, a long collective run)
    // held the database longer than the wait: nothing of the change may stay
    // half done, and the user is told in plain words.
    if (DataDB->InTransaction()) DataDB->Rollback();
    ShowWarningBox("Datenbank belegt", "Die Datenbank wird gerade von einem anderen Programm verwendet.",
                   "Es wurde nichts gespeichert. Bitte versuchen Sie es in einem Moment noch einmal.", nullptr);
    return;
  }
  ShowErrorBox("Database Error: " + fw::Str(static_cast<std::int32_t>(code)), message, nullptr);
  if (rollback) DataDB->Rollback();
}

}  // namespace ZOVShared

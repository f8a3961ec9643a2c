#include "runtime/ZOVShared.h"

#include <cstdint>

#include "fw/Application.h"
#include "fw/MouseCursor.h"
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
// The layer's code of a call on a connection that is not open.
constexpr int kNotConnected = 21;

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

namespace {

// The pointer before a wait for the database began; shown again when the
// wait is over.
bool waitShown = false;
fw::MouseCursor beforeWait = fw::MouseCursor::Nil;
// Whether the closed connection has been told since it closed.
bool closedTold = false;

}  // namespace

void ShowBusyWait() {
  if (waitShown) return;
  waitShown = true;
  beforeWait = fw::App().Cursor();
  fw::App().SetMouseCursor(fw::MouseCursor::Wait);
  // The call waiting runs on the main thread: once the event loop runs
  // again, its work is done.
  fw::PostToMain([] { EndBusyWait(); });
}

void EndBusyWait() {
  if (!waitShown) return;
  waitShown = false;
  if (fw::App().Cursor() == fw::MouseCursor::Wait) fw::App().SetMouseCursor(beforeWait);
}

void WatchBusyWaits(fw::SQLiteDatabase& db) { db.SetBusyWaitObserver([] { ShowBusyWait(); }); }

bool IsDatabaseBusy(int code) { return code == kDatabaseBusy || code == kDatabaseLocked; }

void ShowDatabaseError(int code, const fw::String& message) {
  EndBusyWait();
  if (DataDB && DataDB->IsConnected()) closedTold = false;
  if (IsDatabaseBusy(code)) {
    // Another program (a second workstation's ZOV, a long collective run)
    // held the database longer than the wait.
    ShowWarningBox("Datenbank belegt", "Die Datenbank wird gerade von einem anderen Programm verwendet.",
                   "Es wurde nichts gespeichert. Bitte versuchen Sie es in einem Moment noch einmal.", nullptr);
    return;
  }
  if (code == kNotConnected && DataDB && !DataDB->IsConnected()) {
    // Closed on purpose (an import replaced the file): nothing can be read or
    // stored until the program starts again. Said once: a page that fills
    // many lists would otherwise ask an OK for each, and the program could
    // not be ended between them.
    if (closedTold) return;
    closedTold = true;
    ShowWarningBox("Datenbank geschlossen", "Die Datenbank ist nicht mehr geöffnet.",
                   "Es wurde nichts gespeichert. Bitte starten Sie das Programm neu.", nullptr);
    return;
  }
  ShowErrorBox("Database Error: " + fw::Str(static_cast<std::int32_t>(code)), message, nullptr);
}

void DisplaydatabaseError(bool rollback) {
  if (!DataDB || !DataDB->Error()) return;
  // Read before the rollback: every call resets the error state.
  int code = DataDB->ErrorCode();
  fw::String message = DataDB->ErrorMessage();
  // Nothing of a change may stay half done when another program held the
  // database (also a COMMIT it refused): an open transaction is rolled back
  // before the user is told.
  if (IsDatabaseBusy(code)) {
    if (DataDB->InTransaction()) DataDB->Rollback();
    ShowDatabaseError(code, message);
    return;
  }
  ShowDatabaseError(code, message);
  if (rollback) DataDB->Rollback();
}

}  // namespace ZOVShared

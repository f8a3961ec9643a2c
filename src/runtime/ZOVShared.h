// The run's shared state: what the application object reads at start-up
// (the preferences, the database connection, the data folder, the number
// settings and the look of the lists) and every window and routine reads
// here. The values hold their defaults until start-up fills them and go
// back to them at shutdown (ResetSharedState). Main thread only.
#pragma once

#include "fw/Color.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class plist;
namespace fw {
class SQLiteDatabase;
}

namespace ZOVShared {

// The preferences file; settings are read and written through its root.
inline fw::Ref<plist> Prefs;
// The one connection to "ZOVDB.rsd" in the data folder.
inline fw::Ref<fw::SQLiteDatabase> DataDB;
// The data folder in use and its path. The settings dialog may set the
// path to another folder; the folder itself stays until the next start.
inline fw::Ref<fw::FolderItem> DataFolder;
inline fw::String DataFolderPath;
// Decimal places of amounts; quantities with three decimals.
inline int Kommas = 2;
inline bool Menge3 = false;
// Run-time copy of the preference `Number3`, set by the settings dialog's
// factory reset.
inline bool Number3 = true;
// Look of the lists.
inline bool ListboxalternateColor = false;
inline fw::Color AlternateColor = fw::Color::RGB(0xFA, 0xFB, 0xF4);
inline fw::Color Selectioncolor = fw::Color::RGB(0xEE, 0xE2, 0xDD);
inline int Listfontsize = 10;
inline int RowheightList = 60;
// Program mode: 2 mail program only; every other value the invoicing.
inline int Zovart = 1;
// Font of the central view's record list (preference `ListDoksFont`) and
// the article input help switched off (preference `Noauto`); set when the
// central view opens and by the settings dialog.
inline fw::String DocListFont = "Arial";
inline bool InputHelpOff = false;

// Reads the shared settings above from Prefs (their defaults without it).
void ReadSharedSettings();
// Only Kommas and Menge3 (for callers that need just the number settings).
void LoadNumberSettings();
// All shared values back to their defaults, Prefs, DataDB and the data
// folder nil.
void ResetSharedState();

// "ZOV" in the user's home folder: the data folder when the preferences
// name none.
fw::Ref<fw::FolderItem> DefaultDataFolder();

// "Fehler" box with `message` and `explanation` below ("Error" when empty).
void ShowError(const fw::String& explanation, const fw::String& message);
// When DataDB reports an error: "Database Error: <code>" with SQLite's
// message, then a rollback when `rollback` is set. Else nothing. A database
// another program holds (busy or locked past the connection's wait) is told
// as such instead ("Datenbank belegt": in use by another program, nothing
// stored, try again), and an open transaction is always rolled back.
void DisplaydatabaseError(bool rollback);
// The box of a database error whose code and message were kept (say across
// a rollback): "Datenbank belegt" for a database another program holds
// (busy or locked), "Datenbank geschlossen" for a call on the closed
// connection, else "Database Error: <code>" with the message. Rolls nothing
// back: the caller has done so.
void ShowDatabaseError(int code, const fw::String& message);
// SQLite's busy and locked codes: another connection holds the database.
bool IsDatabaseBusy(int code);
// While `db` waits for a lock another program holds, the pointer shows that
// the program is busy (ShowBusyWait); it is back once the waiting call is
// done (the event loop runs again) or its box is shown (EndBusyWait).
void WatchBusyWaits(fw::SQLiteDatabase& db);
void ShowBusyWait();
void EndBusyWait();

}  // namespace ZOVShared

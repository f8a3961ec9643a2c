// The database schema: creating a new "ZOVDB.rsd", the version row in table
// `Database`, the upgrade chain from version 1.0 to the newest, and the
// routine that ends every change on the shared connection (`CheckDBError`).
//
// Everything here works on the shared connection ZOVShared::DataDB and
// reports through ZOVShared::DisplaydatabaseError / ShowError and the
// message boxes of common/MessageBox.h. Main thread only.
//
// The base schema a new file gets is that of version 1.0; the schema grows
// only by the steps of the chain. Each step runs in one transaction together
// with the write of its version, so a database is always at exactly one of
// the listed versions.
#pragma once

#include <functional>

#include "fw/String.h"

namespace fw {
class SQLiteDatabase;
}  // namespace fw

// The version GetDBVersion last read ("" before the first read).
extern fw::String DBVersion;

// The newest schema version, the last step's target.
inline constexpr const char* kNewestDBVersion = "1.9";

// Creates the file DataDB names (mode 0600, connected afterwards) with the
// base schema, the first `Firma` row and the version "1.0", all in one
// transaction. The file is built as NewDatabaseTempName(...) beside it and
// renamed into place only after that transaction was committed and the
// connection closed: a creation that is killed on the way never leaves a
// file of the database's name (a temporary one that a killed creation left
// is removed by the next). Connected to the final file afterwards.
// Refuses a file that exists already (it is never touched), and a journal
// of the database's name without its database (SQLite would play it into
// the new file). When the file cannot be made, or any statement fails, it
// shows the failure, closes the connection, removes the temporary file and
// returns false: the caller must not go on with this database (start-up
// quits).
bool CreateDatabase();

// The name a new database `name` is built under: ".<name>.new".
fw::String NewDatabaseTempName(const fw::String& name);

// What an existing file is, for the start that is to open it.
enum class DatabaseFileState {
  Ok,            // this program's database, its pages sound
  CannotOpen,    // the file could not be opened (rights, locks ...); DataDB's error says why
  Empty,         // a file of 0 bytes
  NotADatabase,  // not an SQLite file, or its first page is damaged
  NotOurs,       // an SQLite file without the table `Database`
  Damaged,       // PRAGMA quick_check reports damaged pages
};

// Connects DataDB to its existing file and checks that it is this
// program's database: an SQLite file with the table `Database` whose pages
// pass PRAGMA quick_check. Connected afterwards only for Ok; for the other
// states the connection is closed and the file untouched. `finding` (when
// given) gets quick_check's first finding or SQLite's message. Once the
// connection is open, what killed backups of an import left in the folder
// "Backup" beside the file goes (RemoveKilledBackupCopies), as the file's
// own leftovers go when it opens for writing.
// `closedSound` is the file's stamp (DatabaseFileStamp) recorded when the
// last run closed it cleanly: while the file still has that stamp and no
// journal lies beside it, the pages are the ones that run left and
// quick_check (which reads every page) is not run again.
DatabaseFileState ConnectExistingDatabase(fw::String* finding = nullptr, const fw::String& closedSound = fw::String());

// The size, modification time (nanoseconds) and file number of a database
// file as one text; "" when it cannot be read. Any write changes it.
fw::String DatabaseFileStamp(const fw::String& path);

// The first table or column of the program's schema that the connected `db`
// lacks ("Docs", "Docs.Zahlart"); "" when it has them all. Needed are the
// tables and columns of the schema at the version `db` stores in `Database`
// (the base schema and the upgrade steps up to that version; the newest
// schema for a version outside the chain), so that the chain brings it to
// the newest and every query finds its columns. Only reads `db`.
fw::String MissingSchemaPart(fw::SQLiteDatabase& db);

struct UpdateOptions {
  // Stop once the database has reached this version ("" = the newest).
  // Used to build databases of older versions.
  fw::String upTo;
  // Runs after the last step (to 1.9) was committed and beeped: the reset
  // of the report layouts, which belongs to the application object.
  std::function<void()> afterLastStep;
};

// Brings the schema from the stored version to the newest, one step at a
// time. Each step runs its statements and writes its version in one
// transaction; a statement failing with "duplicate column name" or
// "... already exists" counts as done (its change is there). Any other
// failure rolls the step back, shows "Database Error: <code>" with SQLite's
// message ("Datenbank belegt" when another program holds the database), then "Achtung beim aktualisieren der Datenbank ist ein Fehler
// aufgetreten!", and stops: the version stays that of the last completed
// step and the next start tries again. One beep per completed step.
// Returns false when a step failed or the version could not be read; true
// otherwise, also for a version outside the chain (nothing runs then).
bool Updatedatabase(const UpdateOptions& options = {});

// Runs one statement on DataDB, then DisplaydatabaseError(true). For single
// statements outside the chain; true when it ran without error.
bool Updatecommand(const fw::String& statement);

// The version text stored in the first row of `Database`; stores it in
// DBVersion. An empty table gets the row "1.0" (returned). "" when the
// table cannot be read (DataDB's error is left set for the caller).
fw::String GetDBVersion();

// Writes the version into the first row of `Database` (inserting it when
// the table is empty), then CheckDBError. True when stored.
bool SetDBVersion(const fw::String& version);

namespace detail {
// Called at each point of CreateDatabase where a killed process leaves the
// files as they are then: "created" (an empty temporary file), "schema"
// (the statements run, not committed), "committed", "closed", "renamed".
// For tests; nullptr removes it.
using CreationObserver = std::function<void(const char* point)>;
void SetCreationObserver(CreationObserver observer);
}  // namespace detail

// Ends a change on DataDB: on a pending error DisplaydatabaseError(true)
// (box and rollback) and false; otherwise commits (a failing commit is
// reported and rolled back too) and true.
bool CheckDBError();

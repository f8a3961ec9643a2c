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

// The version GetDBVersion last read ("" before the first read).
extern fw::String DBVersion;

// The newest schema version, the last step's target.
inline constexpr const char* kNewestDBVersion = "1.9";

// Creates the file DataDB names (mode 0600, connected afterwards) with the
// base schema, the first `Firma` row and the version "1.0", all in one
// transaction.
// Refuses a file that exists already (it is never touched). When the file
// cannot be made, or any statement fails, it shows the failure, closes the
// connection, removes the file it made and returns false: the caller must
// not go on with this database (start-up quits).
bool CreateDatabase();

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
// message, then "Achtung beim aktualisieren der Datenbank ist ein Fehler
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

// Ends a change on DataDB: on a pending error DisplaydatabaseError(true)
// (box and rollback) and false; otherwise commits (a failing commit is
// reported and rolled back too) and true.
bool CheckDBError();

// Export of a copy of the database and import of another database file, for
// the menu items "Datenbank exportieren" and "Datenbank importieren".
//
// Both work on the database in use: the file ZOVShared::DataDB names. Copies
// go through SQLite's online backup (consistent also while the connection is
// open) into a temporary file that is renamed into place, mode 0600
// (SQLiteDatabase::BackupTo): through a link to a file; a folder, pipe or
// socket in the copy's place is refused and stays.
// Main thread only; every question and message is a modal box.
#pragma once

#include <functional>

#include "fw/String.h"

namespace fw {
class FolderItem;
class SQLiteDatabase;
}  // namespace fw

// Asks for a folder and writes a copy of the database into it as
// "ZOVDB.rsd" (asking before replacing one there). A folder whose
// "ZOVDB.rsd" is the database in use (the data folder, or a link to it) is
// refused at once, saying so. Shows the outcome; a failure with its reason
// on a second line.
void Exportieren();

// After two warnings lets the user choose an .rsd file, checks it (not the
// database in use, also not through a link or another path to it, which is
// refused at once; a regular file, also at a link's end, before anything
// opens it; an SQLite database with the table `Database` and every table
// and column the program needs, passing the integrity check), asks a third
// time, checks again that the name leads to a regular file, then:
//  1. keeps the database in use as a time-stamped copy in the folder
//     "Backup" beside it ("ZOVDB-YYYY-MM-DD_HH-MM-SS.rsd", never replacing an
//     older one), after clearing away what killed copies left there
//     (RemoveKilledBackupCopies); when that fails nothing is changed and the
//     import stops;
//  2. closes the connection and puts a copy of the chosen file in place;
//  3. success: says where the database before was kept and that the
//     program must start again, the connection stays closed; failure: the database is put back from the backup (whatever
//     the failed copy left) and the connection is opened again.
// True when the connection was left closed (the import succeeded, or the
// old database could not be put back): the program must then end, as its
// message says; false when it goes on with the database it had.
bool Import();

// Removes what copies of the import's step 1 left in the folder "Backup"
// beside the database file `dbFile` when they were killed on their way: the
// hidden temporary files (".ZOVDB-<time>.rsd.tmp-<pid>-XXXXXX") that no
// writer holds, never one a copy under way writes. One reading of the
// folder; nothing when it is missing. The import does it before each
// backup, the start when it opens the database (ConnectExistingDatabase).
void RemoveKilledBackupCopies(const fw::FolderItem& dbFile);

// What Import checks a chosen file for.
// NotARegularFile: a pipe, a device or a socket (also at a link's end),
// which is never opened; MissingTables: the table `Database` is there but
// not every table and column of the program's schema at the file's version
// (MissingSchemaPart).
enum class ImportCheck { Ok, Missing, NotADatabase, NoVersionTable, Damaged, NotARegularFile, MissingTables };
ImportCheck CheckImportFile(const fw::String& path);

namespace detail {
// The copy of step 2 (source opened read-only, target the database path).
// Replaceable so tests can make it fail; nullptr restores the online backup.
using ImportCopy = std::function<bool(fw::SQLiteDatabase& source, const fw::String& target)>;
void SetImportCopy(ImportCopy copy);
}  // namespace detail

// SQLiteDatabase: one connection to an SQLite database file.
//
// Error state: every call that talks to the database (Connect, SQLExecute,
// SQLSelect, InsertRecord, the transaction calls, backup, RecordSet.Edit/
// Update/DeleteRecord and the field setters) first clears Error/ErrorCode/
// ErrorMessage and sets them when it fails. ErrorCode is SQLite's primary
// result code (1 syntax and schema errors, 19 constraint, 14 cannot open,
// 26 not a database, 8 read-only). Errors the layer finds itself use the
// nearest one: 21 not connected or a call out of order, 25 a wrong number of
// values, 20 an object as a value, 1 a row that cannot be written back,
// 12 a row that no longer exists. ErrorMessage says what went
// wrong. Nothing here throws for a database failure.
//
// Values are always bound: `?` placeholders in the SQL, one value per
// placeholder (Variant: nil -> NULL, Boolean -> 1/0, numbers, text as UTF-8,
// Color -> its 32-bit integer, Date -> "YYYY-MM-DD" at midnight, otherwise
// "YYYY-MM-DD HH:MM:SS").
//
// The connection runs in autocommit mode: each statement is stored when it
// succeeds. BeginTransaction groups statements until Commit or Rollback;
// Commit and Rollback with no transaction open do nothing and report no
// error. Foreign keys are as SQLite's default (off); the journal stays in
// rollback mode (no WAL); a locked database is retried for BusyTimeout ms.
// Every connection runs in SQLite's defensive mode (no writable_schema, no
// direct writes to the schema tables) and trusts no schema: views and
// triggers of the file may use only functions and tables marked harmless.
//
// A connection belongs to the thread that uses it; a worker thread takes its
// own through OpenReadConnection().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {

class DatabaseRecord;
class FolderItem;
class RecordSet;

class SQLiteDatabase {
 public:
  SQLiteDatabase();
  explicit SQLiteDatabase(String databaseFile);
  ~SQLiteDatabase();  // closes the connection (an open transaction is rolled back)
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // POSIX path of the database file. Changing it does not reconnect. The
  // name ":memory:" is a new, empty database in memory, the connection's
  // own (a read connection to it is another, empty one), gone when closed.
  String DatabaseFile() const;
  void SetDatabaseFile(String path);
  void SetDatabaseFile(const FolderItem& file);

  // Creates the file (mode 0600) and connects. An existing database file is
  // opened as it is. False with Error set when the file cannot be created or
  // is not a database.
  bool CreateDatabaseFile();
  // Opens the existing file read-write. Never creates a missing file: false
  // with Error set (also for a file that is not a database).
  bool Connect();
  // Closes the connection; record sets from it keep their rows but can no
  // longer write. Harmless when not connected.
  void Close();
  bool IsConnected() const;
  bool IsReadOnly() const;

  // Runs SQL that returns no rows. Without parameters the text may hold
  // several statements separated by ";": they run in order and the first
  // failure stops the rest. With parameters it must be one statement whose
  // placeholder count equals the number of values.
  template <class... Args, class = std::enable_if_t<(std::is_constructible_v<Variant, const Args&> && ...)>>
  bool SQLExecute(const String& sql, const Args&... params) {
    return SQLExecute(sql, std::vector<Variant>{Variant(params)...});
  }
  bool SQLExecute(const String& sql, const std::vector<Variant>& params);

  // Runs one statement and reads all its rows at once. Nil on error.
  template <class... Args, class = std::enable_if_t<(std::is_constructible_v<Variant, const Args&> && ...)>>
  Ref<RecordSet> SQLSelect(const String& sql, const Args&... params) {
    return SQLSelect(sql, std::vector<Variant>{Variant(params)...});
  }
  Ref<RecordSet> SQLSelect(const String& sql, const std::vector<Variant>& params);

  // INSERT INTO "table" ("col", ...) VALUES (?, ...) with the record's values
  // bound; an empty record inserts a row of defaults.
  bool InsertRecord(const String& table, const DatabaseRecord& record);
  // Row ID of the last successful insert on this connection.
  std::int64_t LastRowID() const;

  // BEGIN IMMEDIATE. Fails (Error set) when a transaction is already open.
  bool BeginTransaction();
  bool Commit();
  bool Rollback();
  bool InTransaction() const;

  bool Error() const;
  int ErrorCode() const;
  String ErrorMessage() const;

  // Milliseconds a statement waits for a lock held by another connection
  // (default 5000).
  int BusyTimeout() const;
  void SetBusyTimeout(int ms);
  // Called (on the connection's thread) each time a statement begins to wait
  // for a lock another connection holds, before the wait; kept across
  // Connect and Close, not passed on to read connections. Nil: none.
  void SetBusyWaitObserver(std::function<void()> observer);

  // A new read-only connection to the same file, for a worker thread. Nil
  // (with Error set here) when this database has no file or it cannot be
  // opened.
  Ref<SQLiteDatabase> OpenReadConnection();

  // Online copy of the whole database into `path`, written as the layer
  // writes every file (fw/SafeFile.h): into a temporary file in the same
  // folder, locked while SQLite writes it (without a journal) and renamed
  // into place (mode 0600); a link to a file is written through, and what is
  // no regular file (a folder, a pipe, a socket, also at a link's end) is
  // refused untouched ("<path> ist keine reguläre Datei: nicht
  // gespeichert"). ErrorMessage says why a copy failed. A copy killed on
  // its way leaves only the temporary file: the next copy to the same
  // target removes it, and so does Connect of that target.
  bool BackupTo(const String& path);
  bool BackupTo(const FolderItem& file);
  // Replaces this connection's content with the database in `path` (which is
  // only read). Fails when `path` is not a database or a transaction is open.
  bool RestoreFrom(const String& path);
  bool RestoreFrom(const FolderItem& file);

  // PRAGMA integrity_check: "ok" when the file is sound, otherwise its
  // findings one per line; "" with Error set when it could not run.
  String IntegrityCheck();

  struct Impl;

 private:
  friend class Transaction;
  // Rollback that leaves the Error state of an earlier failure in place.
  void RollbackKeepingError();

  std::shared_ptr<Impl> d;
};

// `name` as an SQL identifier: in double quotes, inner double quotes doubled.
String QuoteIdentifier(const String& name);
// True for a name the program may use for a table or column it creates:
// not empty, no control characters, no leading or trailing blank, and not
// starting with "sqlite_" (reserved by SQLite).
bool IsValidIdentifier(const String& name);

}  // namespace fw

// Internals shared by the db module: stored values (Cell), their
// conversions, the connection state and the record set state.
#pragma once

#include <chrono>
#include <functional>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fw/DatabaseField.h"
#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/SQLiteDatabase.h"

namespace fw::db_detail {

// One stored value, with SQLite's storage classes.
struct Cell {
  enum Kind { Null, Integer, Real, Text, Blob };
  Kind kind = Null;
  std::int64_t i = 0;
  double d = 0;
  std::string s;  // Text (UTF-8) and Blob bytes

  static Cell Int(std::int64_t v) { Cell c; c.kind = Integer; c.i = v; return c; }
  static Cell Double(double v) { Cell c; c.kind = Real; c.d = v; return c; }
  static Cell Str(std::string v) { Cell c; c.kind = Text; c.s = std::move(v); return c; }
  static Cell Bytes(std::string v) { Cell c; c.kind = Blob; c.s = std::move(v); return c; }
};

Cell ReadColumn(sqlite3_stmt* st, int col);
int BindCell(sqlite3_stmt* st, int index, const Cell& c);
// False for values that have no SQL form (objects).
bool CellFromVariant(const Variant& v, Cell& out);
Cell CellFromDate(const Ref<Date>& d);

String CellString(const Cell& c, ColumnKind kind);
std::int64_t CellInt64(const Cell& c);
double CellDouble(const Cell& c);
bool CellBool(const Cell& c);
Ref<Date> CellDate(const Cell& c);
Variant CellVariant(const Cell& c);

ColumnKind KindFromDecl(const char* decl);
// "YYYY-MM-DD" at midnight, otherwise "YYYY-MM-DD HH:MM:SS".
std::string DateText(const Date& d);

bool IsRowidName(const std::string& name);

}  // namespace fw::db_detail

// The connection: its handle and the error state of the last call. Shared
// with the record sets it produced, so they can write and report errors.
struct fw::SQLiteDatabase::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool readOnly = false;
  int busyMs = 5000;
  // Told when a statement begins to wait for a lock another connection holds.
  std::function<void()> onBusyWait;
  std::chrono::steady_clock::time_point waitStart;
  // The connection's busy handler: waits up to busyMs for a lock, in steps.
  static int BusyWait(void* impl, int count);

  bool error = false;
  int code = 0;
  std::string message;

  // Statements prepared once and run again: a program runs the same few
  // statements over and over (a row's INSERT, a client's SELECT), and
  // preparing costs more than running them. Only single statements are
  // kept, each reset and unbound whenever it is handed back, so none holds
  // a read transaction or a value between calls; the least recently used go
  // first, and all go before the handle closes.
  struct Cached {
    std::string sql;
    sqlite3_stmt* st = nullptr;
    bool busy = false;  // handed out (a call within a call prepares its own)
  };
  static constexpr std::size_t kCachedStatements = 32;
  std::vector<Cached> cache;  // most recently used last

  // A prepared single statement, handed back to the cache (or finalized) on
  // destruction.
  class Lease {
   public:
    Lease() = default;
    Lease(Impl* owner, sqlite3_stmt* st, bool cached) : owner_(owner), st_(st), cached_(cached) {}
    Lease(Lease&& o) noexcept : owner_(o.owner_), st_(o.st_), cached_(o.cached_) { o.st_ = nullptr; }
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

   private:
    Impl* owner_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    bool cached_ = false;
  };
  // Prepares `sql` as one statement (or takes it from the cache). Fails, with
  // the connection's error set, when it does not prepare, is empty, or holds
  // more than one statement (`what` names the call in that message).
  Lease Prepare(const std::string& sql, const char* what);
  void DropCache();

  ~Impl() { CloseHandle(); }

  void Reset() { error = false; code = 0; message.clear(); }
  // Always returns false, for `return Fail(...)`.
  bool Fail(int errorCode, std::string text);
  // Takes code and message from the connection handle `h` (default: db).
  bool FailFromHandle(sqlite3* h = nullptr, const std::string& context = {});
  // Fails with "database is not connected" when there is no handle.
  bool RequireConnection();

  bool Open(bool readOnlyMode);
  void CloseHandle();
  // Prepares, binds and runs one statement to completion.
  bool Run(const std::string& sql, const std::vector<db_detail::Cell>& params);
};

// State of one RecordSet, shared with the fields it hands out.
struct fw::DatabaseField::Impl {
  struct Column {
    String name;
    ColumnKind kind = ColumnKind::Other;
    std::string database;  // "" for an expression
    std::string table;
    std::string origin;
  };

  std::shared_ptr<SQLiteDatabase::Impl> conn;
  std::vector<Column> cols;
  std::vector<std::vector<db_detail::Cell>> rows;
  long pos = 0;  // -1 = BOF, rows.size() = EOF

  bool editing = false;
  std::vector<db_detail::Cell> original;
  std::vector<bool> changed;

  bool OnRow() const { return pos >= 0 && pos < static_cast<long>(rows.size()); }
  const db_detail::Cell* At(int col) const;
  // Changes a column of the current row in edit mode.
  bool Set(int col, db_detail::Cell value);
  void DropEdit();
};

struct fw::DatabaseRecord::Impl {
  std::vector<std::pair<String, fw::db_detail::Cell>> cols;

  const fw::db_detail::Cell* Find(const String& name) const;
  void Put(const String& name, fw::db_detail::Cell value);
};

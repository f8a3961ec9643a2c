#include "fw/SQLiteDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "db/Db_p.h"
#include "io/AtomicFile_p.h"
#include "fw/DatabaseRecord.h"
#include "fw/FolderItem.h"
#include "fw/RecordSet.h"

using fw::db_detail::Cell;

namespace fw {

namespace {

// The name of a database in memory.
const std::string kInMemory = ":memory:";

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// True when [tail, end) holds another statement (or something that does not
// parse), not just blanks, comments and semicolons.
bool HasMoreStatements(sqlite3* db, const char* tail, const char* end) {
  while (tail < end) {
    sqlite3_stmt* s = nullptr;
    const char* next = nullptr;
    if (sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &s, &next) != SQLITE_OK) return true;
    if (s) {
      sqlite3_finalize(s);
      return true;
    }
    if (next == tail) break;
    tail = next;
  }
  return false;
}

bool ToCells(SQLiteDatabase::Impl& c, const std::vector<Variant>& params, std::vector<Cell>& out) {
  out.resize(params.size());
  for (std::size_t i = 0; i < params.size(); ++i)
    if (!db_detail::CellFromVariant(params[i], out[i]))
      return c.Fail(SQLITE_MISMATCH, "parameter " + std::to_string(i + 1) + " is an object and has no SQL value");
  return true;
}

bool BindAll(SQLiteDatabase::Impl& c, sqlite3_stmt* st, const std::vector<Cell>& params) {
  int wanted = sqlite3_bind_parameter_count(st);
  if (wanted != static_cast<int>(params.size()))
    return c.Fail(SQLITE_RANGE, "the statement has " + std::to_string(wanted) + " parameter(s) but " +
                                    std::to_string(params.size()) + " value(s) were given");
  for (std::size_t i = 0; i < params.size(); ++i)
    if (db_detail::BindCell(st, static_cast<int>(i + 1), params[i]) != SQLITE_OK) return c.FailFromHandle();
  return true;
}

// Copies database "main" of src over "main" of dst, waiting up to busyMs for
// locks. Error state goes to `c`, read from the handle `errorHandle`.
bool CopyDatabase(SQLiteDatabase::Impl& c, sqlite3* dst, sqlite3* src, int busyMs) {
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
  if (!b) return c.FailFromHandle(dst, "backup");
  int rc = SQLITE_OK;
  for (int waited = 0;;) {
    rc = sqlite3_backup_step(b, -1);
    if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= busyMs) break;
    sqlite3_sleep(50);
    waited += 50;
  }
  sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) return c.Fail(rc & 0xff, std::string("backup: ") + sqlite3_errstr(rc));
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

// --- Impl -------------------------------------------------------------------

bool SQLiteDatabase::Impl::Fail(int errorCode, std::string text) {
  error = true;
  code = errorCode;
  message = std::move(text);
  return false;
}

bool SQLiteDatabase::Impl::FailFromHandle(sqlite3* h, const std::string& context) {
  if (!h) h = db;
  int rc = h ? sqlite3_errcode(h) & 0xff : SQLITE_ERROR;
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_ERROR;
  std::string text = h ? sqlite3_errmsg(h) : "database error";
  return Fail(rc, context.empty() ? text : context + ": " + text);
}

bool SQLiteDatabase::Impl::RequireConnection() {
  return db ? true : Fail(SQLITE_MISUSE, "the database is not connected");
}

bool SQLiteDatabase::Impl::Open(bool readOnlyMode) {
  // SQLite sets aside room for 20 pages (87 kB) for every page cache it
  // makes, the temporary ones of a sort or a subquery too, and writes into
  // all of it at once; pages taken as needed cost a start far less. Set
  // before SQLite starts (later it changes nothing).
  static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
  (void)configured;
  CloseHandle();
  if (path.empty()) return Fail(SQLITE_CANTOPEN, "no database file is set");
  // A relative name starting "file:" must not be taken for a URI; the name
  // ":memory:" alone is a database in memory, this connection's own.
  std::string name = path.front() == '/' || path == kInMemory ? path : "./" + path;
  int flags = (readOnlyMode ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &h, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_handler(h, &Impl::BusyWait, this);
    // A file from elsewhere (an import, a copy) must not be able to run code
    // through its schema or let SQL corrupt the file on purpose.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Opening is lazy: read the schema so a file that is not a database fails here.
    rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    std::string text = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
    sqlite3_close_v2(h);
    return Fail(rc & 0xff, text + ": " + path);
  }
  db = h;
  readOnly = readOnlyMode || sqlite3_db_readonly(h, "main") == 1;
  // What a copy into this file's place (an import) left when it was killed.
  if (!readOnly) io_detail::RemoveStaleTemporaries(path);
  return true;
}

int SQLiteDatabase::Impl::BusyWait(void* impl, int count) {
  static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  auto* c = static_cast<Impl*>(impl);
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    c->waitStart = now;
    if (c->busyMs > 0 && c->onBusyWait) c->onBusyWait();
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - c->waitStart).count();
  if (waited >= c->busyMs) return 0;
  const int step = count < static_cast<int>(std::size(kSteps)) ? kSteps[count] : 100;
  sqlite3_sleep(static_cast<int>(std::min<long long>(step, c->busyMs - waited)));
  return 1;
}

void SQLiteDatabase::Impl::CloseHandle() {
  DropCache();
  if (db) sqlite3_close_v2(db);  // rolls back an open transaction
  db = nullptr;
  readOnly = false;
}

SQLiteDatabase::Impl::Lease::~Lease() {
  if (!st_) return;
  if (cached_)
    for (auto& c : owner_->cache)
      if (c.st == st_) {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        c.busy = false;
        return;
      }
  sqlite3_finalize(st_);  // not kept, or the cache was dropped meanwhile
}

SQLiteDatabase::Impl::Lease SQLiteDatabase::Impl::Prepare(const std::string& sql, const char* what) {
  // One kept statement per text, the most recently used last.
  const auto kept = std::find_if(cache.begin(), cache.end(), [&](const Cached& c) { return c.sql == sql; });
  if (kept != cache.end() && !kept->busy) {
    std::rotate(kept, kept + 1, cache.end());
    cache.back().busy = true;
    return Lease(this, cache.back().st, true);
  }
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
    FailFromHandle();
    return Lease();
  }
  Stmt st(raw);
  if (!st) {
    Fail(SQLITE_MISUSE, "no SQL statement given");
    return Lease();
  }
  if (HasMoreStatements(db, tail, sql.data() + sql.size())) {
    Fail(SQLITE_MISUSE, what);
    return Lease();
  }
  if (kept != cache.end()) return Lease(this, st.release(), false);  // the kept one is running
  if (cache.size() >= kCachedStatements) {
    if (cache.front().busy) return Lease(this, st.release(), false);
    sqlite3_finalize(cache.front().st);
    cache.erase(cache.begin());
  }
  cache.push_back({sql, st.get(), true});
  return Lease(this, st.release(), true);
}

void SQLiteDatabase::Impl::DropCache() {
  for (auto& c : cache)
    if (!c.busy) sqlite3_finalize(c.st);
  // A statement still handed out is finalized by its lease.
  cache.clear();
}

bool SQLiteDatabase::Impl::Run(const std::string& sql, const std::vector<Cell>& params) {
  if (!RequireConnection()) return false;
  Lease st = Prepare(sql, "only one statement may be run with parameters");
  if (!st) return false;
  if (!BindAll(*this, st.get(), params)) return false;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE ? true : FailFromHandle();
}

// --- SQLiteDatabase -----------------------------------------------------------

SQLiteDatabase::SQLiteDatabase() : d(std::make_shared<Impl>()) {}

SQLiteDatabase::SQLiteDatabase(String databaseFile) : SQLiteDatabase() { d->path = databaseFile.Utf8(); }

SQLiteDatabase::~SQLiteDatabase() { d->CloseHandle(); }

String SQLiteDatabase::DatabaseFile() const { return String(d->path); }
void SQLiteDatabase::SetDatabaseFile(String path) { d->path = path.Utf8(); }
void SQLiteDatabase::SetDatabaseFile(const FolderItem& file) { d->path = file.NativePath().Utf8(); }
bool SQLiteDatabase::BackupTo(const FolderItem& file) { return BackupTo(file.NativePath()); }
bool SQLiteDatabase::RestoreFrom(const FolderItem& file) { return RestoreFrom(file.NativePath()); }

bool SQLiteDatabase::CreateDatabaseFile() {
  d->Reset();
  d->CloseHandle();
  if (d->path.empty()) return d->Fail(SQLITE_CANTOPEN, "no database file is set");
  struct stat sb;
  if (d->path != kInMemory && ::stat(d->path.c_str(), &sb) != 0) {
    // SQLite writes the file in place from here on; create it empty with
    // our mode so the journal files it makes follow that mode too.
    int fd = ::open(d->path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
      return d->Fail(SQLITE_CANTOPEN, std::string("cannot create the database file: ") + std::strerror(errno) +
                                          ": " + d->path);
    if (fd >= 0) ::close(fd);
  }
  return d->Open(false);
}

bool SQLiteDatabase::Connect() {
  d->Reset();
  return d->Open(false);
}

void SQLiteDatabase::Close() {
  d->Reset();
  d->CloseHandle();
}

bool SQLiteDatabase::IsConnected() const { return d->db != nullptr; }
bool SQLiteDatabase::IsReadOnly() const { return d->readOnly; }

bool SQLiteDatabase::SQLExecute(const String& sql, const std::vector<Variant>& params) {
  d->Reset();
  if (!d->RequireConnection()) return false;
  std::vector<Cell> cells;
  if (!ToCells(*d, params, cells)) return false;
  if (!params.empty()) return d->Run(sql.Utf8(), cells);

  // Several statements: run each in turn, stop at the first failure.
  const std::string& text = sql.Utf8();
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(d->db, p, static_cast<int>(end - p), &raw, &tail) != SQLITE_OK)
      return d->FailFromHandle();
    Stmt st(raw);
    if (st) {
      if (!BindAll(*d, st.get(), cells)) return false;
      int rc;
      while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) return d->FailFromHandle();
    }
    if (tail == p) break;
    p = tail;
  }
  return true;
}

Ref<RecordSet> SQLiteDatabase::SQLSelect(const String& sql, const std::vector<Variant>& params) {
  d->Reset();
  if (!d->RequireConnection()) return nullptr;
  std::vector<Cell> cells;
  if (!ToCells(*d, params, cells)) return nullptr;
  Impl::Lease st = d->Prepare(sql.Utf8(), "SQLSelect runs one statement only");
  if (!st) return nullptr;
  if (!BindAll(*d, st.get(), cells)) return nullptr;

  auto set = std::make_shared<DatabaseField::Impl>();
  set->conn = d;
  // The columns are read after the first step: a kept statement that the
  // schema has changed under is prepared again by it.
  int rc = sqlite3_step(st.get());
  int n = sqlite3_column_count(st.get());
  set->cols.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto& c = set->cols[static_cast<std::size_t>(i)];
    auto str = [](const char* s) { return s ? std::string(s) : std::string(); };
    c.name = String(str(sqlite3_column_name(st.get(), i)));
    c.kind = db_detail::KindFromDecl(sqlite3_column_decltype(st.get(), i));
    c.database = str(sqlite3_column_database_name(st.get(), i));
    c.table = str(sqlite3_column_table_name(st.get(), i));
    c.origin = str(sqlite3_column_origin_name(st.get(), i));
  }
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st.get())) {
    std::vector<Cell> row(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) row[static_cast<std::size_t>(i)] = db_detail::ReadColumn(st.get(), i);
    set->rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    d->FailFromHandle();
    return nullptr;
  }
  return New<RecordSet>(std::move(set));
}

bool SQLiteDatabase::InsertRecord(const String& table, const DatabaseRecord& record) {
  d->Reset();
  if (!d->RequireConnection()) return false;
  if (table.IsEmpty()) return d->Fail(SQLITE_MISUSE, "InsertRecord needs a table name");
  const auto& cols = record.Data().cols;
  std::string sql = "INSERT INTO " + QuoteIdentifier(table).Utf8();
  std::vector<Cell> cells;
  if (cols.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (const auto& [name, cell] : cols) {
      names += (names.empty() ? "" : ", ") + QuoteIdentifier(name).Utf8();
      marks += marks.empty() ? "?" : ", ?";
      cells.push_back(cell);
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  return d->Run(sql, cells);
}

std::int64_t SQLiteDatabase::LastRowID() const { return d->db ? sqlite3_last_insert_rowid(d->db) : 0; }

bool SQLiteDatabase::BeginTransaction() {
  d->Reset();
  if (!d->RequireConnection()) return false;
  if (!sqlite3_get_autocommit(d->db)) return d->Fail(SQLITE_ERROR, "a transaction is already open");
  // IMMEDIATE takes the write lock now, so a busy database shows at the start.
  return d->Run(d->readOnly ? "BEGIN" : "BEGIN IMMEDIATE", {});
}

bool SQLiteDatabase::Commit() {
  d->Reset();
  if (!InTransaction()) return true;
  return d->Run("COMMIT", {});
}

bool SQLiteDatabase::Rollback() {
  d->Reset();
  if (!InTransaction()) return true;
  return d->Run("ROLLBACK", {});
}

void SQLiteDatabase::RollbackKeepingError() {
  bool hadError = d->error;
  int code = d->code;
  std::string message = d->message;
  if (Rollback() || hadError) {
    d->error = hadError;
    d->code = code;
    d->message = std::move(message);
  }
}

bool SQLiteDatabase::InTransaction() const { return d->db && !sqlite3_get_autocommit(d->db); }

bool SQLiteDatabase::Error() const { return d->error; }
int SQLiteDatabase::ErrorCode() const { return d->code; }
String SQLiteDatabase::ErrorMessage() const { return String(d->message); }

int SQLiteDatabase::BusyTimeout() const { return d->busyMs; }
void SQLiteDatabase::SetBusyTimeout(int ms) {
  d->busyMs = ms < 0 ? 0 : ms;
}

void SQLiteDatabase::SetBusyWaitObserver(std::function<void()> observer) { d->onBusyWait = std::move(observer); }

Ref<SQLiteDatabase> SQLiteDatabase::OpenReadConnection() {
  d->Reset();
  auto reader = New<SQLiteDatabase>(String(d->path));
  reader->d->busyMs = d->busyMs;
  if (!reader->d->Open(true)) {
    d->Fail(reader->d->code, reader->d->message);
    return nullptr;
  }
  return reader;
}

bool SQLiteDatabase::BackupTo(const String& path) {
  d->Reset();
  if (!d->RequireConnection()) return false;
  const std::string target = path.Utf8();
  if (target.empty()) return d->Fail(SQLITE_CANTOPEN, "no backup file given");
  if (SameFile(target, d->path)) return d->Fail(SQLITE_MISUSE, "the backup file is the database itself");
  // The copy is written as every file of the layer is: into a temporary
  // file locked while it is written (what killed copies left is cleared
  // away first), renamed over the target (through a link to a file) only
  // when complete; what is no regular file is refused untouched.
  io_detail::AtomicFile out;
  if (!out.Begin(target)) return d->Fail(SQLITE_CANTOPEN, out.Message());
  sqlite3* dst = nullptr;
  bool ok = sqlite3_open_v2(out.TempPath().c_str(), &dst, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                ? true
                : d->FailFromHandle(dst, "backup");
  // No journal beside the temporary file: a failed copy is thrown away
  // whole, and a killed one leaves nothing but the temporary file.
  if (ok && sqlite3_exec(dst, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
    ok = d->FailFromHandle(dst, "backup");
  if (ok) ok = CopyDatabase(*d, dst, d->db, d->busyMs);
  if (ok && sqlite3_close(dst) != SQLITE_OK) ok = d->FailFromHandle(dst, "backup");
  if (!ok) sqlite3_close_v2(dst);
  dst = nullptr;
  if (ok && !out.Commit()) ok = d->Fail(SQLITE_CANTOPEN, out.Message());
  return ok;
}

bool SQLiteDatabase::RestoreFrom(const String& path) {
  d->Reset();
  if (!d->RequireConnection()) return false;
  if (d->readOnly) return d->Fail(SQLITE_READONLY, "the connection is read-only");
  if (InTransaction()) return d->Fail(SQLITE_ERROR, "cannot restore while a transaction is open");
  if (SameFile(path.Utf8(), d->path)) return d->Fail(SQLITE_MISUSE, "the file to restore is the database itself");
  Impl source;
  source.path = path.Utf8();
  source.busyMs = d->busyMs;
  if (!source.Open(true)) return d->Fail(source.code, source.message);
  d->DropCache();  // prepared for the schema being replaced
  return CopyDatabase(*d, d->db, source.db, d->busyMs);
}

String SQLiteDatabase::IntegrityCheck() {
  Ref<RecordSet> rs = SQLSelect("PRAGMA integrity_check");
  if (!rs) return String();
  std::string out;
  for (; !rs->EOF(); rs->MoveNext()) {
    if (!out.empty()) out += "\n";
    out += rs->IdxField(1)->StringValue().Utf8();
  }
  return String(out);
}

// --- identifiers --------------------------------------------------------------

String QuoteIdentifier(const String& name) {
  std::string out = "\"";
  for (char c : name.Utf8()) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return String(out);
}

bool IsValidIdentifier(const String& name) {
  const std::string& s = name.Utf8();
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  if (s.size() >= 7 && String(s.substr(0, 7)) == String("sqlite_")) return false;
  return true;
}

}  // namespace fw

// SQLiteDatabase: files, bound values, error state, transactions, backup.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SafeFile.h"
#include "fw/Shell.h"
#include "fw/Text.h"
#include "fw/Transaction.h"
#include "support/BoundSocket.h"
#include "support/FifoWatch.h"
#include "support/FolderEntries.h"

namespace fs = std::filesystem;
using fw::Ref;
using fw::RecordSet;
using fw::SQLiteDatabase;
using fw::String;
using fw::Variant;

namespace {

fs::path Folder() {
  static int n = 0;
  fs::path p = fs::path(std::getenv("HOME")) / ("db" + std::to_string(++n));
  fs::create_directories(p);
  return p;
}

// A connected database with table t(ID INTEGER PRIMARY KEY, name TEXT UNIQUE, n Integer).
struct Db {
  fs::path file;
  SQLiteDatabase db;
  Db() : file(Folder() / "test.rsd"), db(String(file.string())) {
    EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().Utf8();
    EXPECT_TRUE(db.SQLExecute("CREATE TABLE t(ID INTEGER PRIMARY KEY, name TEXT UNIQUE, n Integer)"));
  }
  int Count(const char* where = "1") {
    Ref<RecordSet> rs = db.SQLSelect(String("SELECT count(*) FROM t WHERE ") + where);
    return rs ? rs->IdxField(1)->IntegerValue() : -1;
  }
};

int Mode(const fs::path& p) {
  struct stat sb {};
  return ::stat(p.c_str(), &sb) == 0 ? static_cast<int>(sb.st_mode & 0777) : -1;
}

}  // namespace

TEST(SQLiteDatabase, ConnectNeverCreatesAndRefusesNonDatabases) {
  fs::path dir = Folder();
  SQLiteDatabase db(String((dir / "missing.rsd").string()));
  EXPECT_FALSE(db.Connect());
  EXPECT_TRUE(db.Error());
  EXPECT_EQ(db.ErrorCode(), 14);  // SQLITE_CANTOPEN
  EXPECT_FALSE(db.IsConnected());
  EXPECT_FALSE(fs::exists(dir / "missing.rsd"));

  std::ofstream(dir / "text.rsd") << "this is not a database, just some text of a bit more length\n";
  db.SetDatabaseFile(String((dir / "text.rsd").string()));
  EXPECT_FALSE(db.Connect());
  EXPECT_EQ(db.ErrorCode(), 26);  // SQLITE_NOTADB
  EXPECT_FALSE(db.IsConnected());

  // Creation fails structurally when the parent is a file.
  db.SetDatabaseFile(String((dir / "text.rsd" / "x.rsd").string()));
  EXPECT_FALSE(db.CreateDatabaseFile());
  EXPECT_TRUE(db.Error());

  // A created file is private, and Connect opens it afterwards.
  db.SetDatabaseFile(String((dir / "new.rsd").string()));
  ASSERT_TRUE(db.CreateDatabaseFile());
  EXPECT_FALSE(db.Error());
  EXPECT_EQ(Mode(dir / "new.rsd"), 0600);
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE k(a)"));
  db.Close();
  EXPECT_FALSE(db.IsConnected());
  ASSERT_TRUE(db.Connect());
  EXPECT_TRUE(db.SQLSelect("SELECT * FROM k"));
}

// ":memory:" is a database in memory, each connection's own: nothing of it
// reaches the disk, and a new connection starts empty.
TEST(SQLiteDatabase, InMemoryDatabaseIsTheConnectionsOwn) {
  const fs::path dir = Folder();
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  for (bool create : {false, true}) {
    SQLiteDatabase db(":memory:");
    ASSERT_TRUE(create ? db.CreateDatabaseFile() : db.Connect()) << db.ErrorMessage().Utf8();
    EXPECT_FALSE(db.SQLSelect("SELECT * FROM k"));
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE k(a); INSERT INTO k VALUES (1);"));
    EXPECT_EQ(db.SQLSelect("SELECT a FROM k")->IdxField(1)->IntegerValue(), 1);
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(SQLiteDatabase, BoundValuesCannotChangeTheStatement) {
  Db t;
  const char* hostile[] = {"x'); DROP TABLE t; --", "\"; DELETE FROM t; \"", "a' OR '1'='1", "?; ?"};
  for (const char* v : hostile) ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name) VALUES (?)", v)) << v;
  EXPECT_EQ(t.Count(), 4);
  for (const char* v : hostile) {
    Ref<RecordSet> rs = t.db.SQLSelect("SELECT name FROM t WHERE name = ?", String(v));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1) << v;
    EXPECT_TRUE(rs->Field("name")->StringValue().Exact(v));
  }
  EXPECT_EQ(t.db.SQLSelect("SELECT * FROM t WHERE name = ?", "a' OR '1'='1x")->RecordCount(), 0);

  // Every kind of value binds, also through the vector form.
  ASSERT_TRUE(t.db.SQLExecute("CREATE TABLE v(a, b, c, d, e, f, g)"));
  std::vector<Variant> values{Variant(), Variant(true), Variant(std::int64_t(9007199254740993)), Variant(2.5),
                              Variant("Grüße €"), Variant(fw::New<fw::Date>(2026, 3, 5)),
                              Variant(fw::New<fw::Date>(2026, 3, 5, 14, 7, 9))};
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?)", values)) << t.db.ErrorMessage().Utf8();
  Ref<RecordSet> rs = t.db.SQLSelect("SELECT typeof(a), b, c, d, e, f, g FROM v");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->IdxField(1)->StringValue(), "null");
  EXPECT_EQ(rs->IdxField(2)->Int64Value(), 1);
  EXPECT_EQ(rs->IdxField(3)->Int64Value(), 9007199254740993);
  EXPECT_EQ(rs->IdxField(4)->DoubleValue(), 2.5);
  EXPECT_TRUE(rs->IdxField(5)->StringValue().Exact("Grüße €"));
  EXPECT_TRUE(rs->IdxField(6)->StringValue().Exact("2026-03-05"));
  EXPECT_TRUE(rs->IdxField(7)->StringValue().Exact("2026-03-05 14:07:09"));
}

TEST(SQLiteDatabase, ErrorStateIsSetByFailuresAndResetByEveryCall) {
  Db t;
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name) VALUES ('dup')"));
  struct Case {
    const char* what;
    std::function<bool(SQLiteDatabase&)> call;  // false when it failed
    int code;
    const char* inMessage;
  };
  const Case cases[] = {
      {"bad SQL", [](SQLiteDatabase& d) { return d.SQLExecute("INSERT INTO t VALUS (1)"); }, 1, "syntax error"},
      {"bad select", [](SQLiteDatabase& d) { return static_cast<bool>(d.SQLSelect("SELECT nope FROM t")); }, 1,
       "no such column"},
      {"unique", [](SQLiteDatabase& d) { return d.SQLExecute("INSERT INTO t(name) VALUES (?)", "dup"); }, 19,
       "UNIQUE"},
      {"too few values", [](SQLiteDatabase& d) { return d.SQLExecute("INSERT INTO t(name, n) VALUES (?, ?)", "x"); },
       25, "2 parameter"},
      {"value without placeholder", [](SQLiteDatabase& d) { return static_cast<bool>(d.SQLSelect("SELECT 1", 5)); },
       25, "0 parameter"},
      {"two statements with values",
       [](SQLiteDatabase& d) { return d.SQLExecute("INSERT INTO t(n) VALUES (?); DELETE FROM t", 1); }, 21,
       "one statement"},
      {"insert into missing table",
       [](SQLiteDatabase& d) {
         fw::DatabaseRecord r;
         r.SetColumn("a", "b");
         return d.InsertRecord("nope", r);
       },
       1, "no such table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.call(t.db));
    EXPECT_TRUE(t.db.Error());
    EXPECT_EQ(t.db.ErrorCode(), c.code);
    EXPECT_NE(t.db.ErrorMessage().Utf8().find(c.inMessage), std::string::npos) << t.db.ErrorMessage().Utf8();
    // The next successful call clears it.
    EXPECT_TRUE(t.db.SQLSelect("SELECT 1"));
    EXPECT_FALSE(t.db.Error());
    EXPECT_EQ(t.db.ErrorCode(), 0);
    EXPECT_TRUE(t.db.ErrorMessage().IsEmpty());
  }
  EXPECT_EQ(t.Count(), 1);  // nothing of the failed calls was stored

  SQLiteDatabase closed;
  EXPECT_FALSE(closed.SQLExecute("SELECT 1"));
  EXPECT_TRUE(closed.Error());
}

TEST(SQLiteDatabase, SeveralStatementsRunInOrderAndStopAtTheFirstError) {
  Db t;
  EXPECT_FALSE(t.db.SQLExecute("INSERT INTO t(n) VALUES (1);\n -- a comment\n INSERT INTO t(n) VALUES (2);"
                               "INSERT INTO missing VALUES (3); INSERT INTO t(n) VALUES (4);"));
  EXPECT_NE(t.db.ErrorMessage().Utf8().find("missing"), std::string::npos);
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Count("n = 4"), 0);
  EXPECT_TRUE(t.db.SQLExecute("  ;; "));  // nothing to run is no error
}

TEST(SQLiteDatabase, InsertRecordQuotesNamesAndBindsValues) {
  Db t;
  String table = "Kassa \"2026\"";
  EXPECT_TRUE(fw::QuoteIdentifier(table).Exact("\"Kassa \"\"2026\"\"\""));
  ASSERT_TRUE(t.db.SQLExecute("CREATE TABLE " + fw::QuoteIdentifier(table) +
                              " (ID INTEGER PRIMARY KEY, \"Wert; x\" VarChar, Bezahlt Boolean DEFAULT 0)"));
  fw::DatabaseRecord r;
  r.SetColumn("Wert; x", "1'); DROP TABLE t; --");
  r.SetBooleanColumn("bezahlt", true);
  r.SetColumn("WERT; X", "second value wins");  // same column, other case
  EXPECT_EQ(r.Count(), 2);
  ASSERT_TRUE(t.db.InsertRecord(table, r)) << t.db.ErrorMessage().Utf8();
  std::int64_t id = t.db.LastRowID();
  ASSERT_TRUE(t.db.InsertRecord(table, fw::DatabaseRecord()));  // defaults only
  EXPECT_EQ(t.db.LastRowID(), id + 1);

  Ref<RecordSet> rs = t.db.SQLSelect("SELECT * FROM " + fw::QuoteIdentifier(table) + " ORDER BY ID");
  ASSERT_TRUE(rs);
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Field("ID")->Int64Value(), id);
  EXPECT_TRUE(rs->Field("Wert; x")->StringValue().Exact("second value wins"));
  EXPECT_TRUE(rs->Field("Bezahlt")->BooleanValue());
  rs->MoveNext();
  EXPECT_TRUE(rs->Field("Wert; x")->IsNull());
  EXPECT_FALSE(rs->Field("Bezahlt")->BooleanValue());
  EXPECT_TRUE(t.db.SQLSelect("SELECT * FROM t"));  // still there

  struct Name {
    const char* name;
    bool valid;
  };
  for (const Name& n : {Name{"Kassa", true}, Name{"Jahr 2026", true}, Name{"Grüße \"x\"", true}, Name{"", false},
                        Name{" lead", false}, Name{"trail ", false}, Name{"tab\there", false},
                        Name{"sqlite_master", false}, Name{"SQLITE_x", false}, Name{"my_sqlite_x", true}})
    EXPECT_EQ(fw::IsValidIdentifier(n.name), n.valid) << n.name;
}

TEST(SQLiteDatabase, TransactionsGroupStatements) {
  Db t;
  // Commit and Rollback with nothing open are harmless.
  EXPECT_TRUE(t.db.Commit());
  EXPECT_FALSE(t.db.Error());
  EXPECT_TRUE(t.db.Rollback());
  EXPECT_FALSE(t.db.Error());
  EXPECT_FALSE(t.db.InTransaction());

  ASSERT_TRUE(t.db.BeginTransaction());
  EXPECT_TRUE(t.db.InTransaction());
  EXPECT_FALSE(t.db.BeginTransaction());  // no nesting
  EXPECT_TRUE(t.db.Error());
  EXPECT_TRUE(t.db.InTransaction());
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(n) VALUES (1)"));
  ASSERT_TRUE(t.db.Rollback());
  EXPECT_EQ(t.Count(), 0);

  ASSERT_TRUE(t.db.BeginTransaction());
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(n) VALUES (2)"));
  ASSERT_TRUE(t.db.Commit());
  EXPECT_FALSE(t.db.InTransaction());

  // The commit reached the file: a second connection sees it.
  Ref<SQLiteDatabase> reader = t.db.OpenReadConnection();
  ASSERT_TRUE(reader);
  EXPECT_TRUE(reader->IsReadOnly());
  EXPECT_EQ(reader->SQLSelect("SELECT n FROM t")->IdxField(1)->IntegerValue(), 2);
  EXPECT_FALSE(reader->SQLExecute("INSERT INTO t(n) VALUES (3)"));
  EXPECT_EQ(reader->ErrorCode(), 8);  // SQLITE_READONLY
  reader->Close();

  // Without a transaction each statement is stored at once.
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(n) VALUES (3)"));
  EXPECT_FALSE(t.db.InTransaction());
  EXPECT_TRUE(t.db.Rollback());
  EXPECT_EQ(t.Count(), 2);
}

TEST(SQLiteDatabase, WorkerReadsCommittedDataThroughItsOwnConnection) {
  Db t;
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(n) VALUES (1)"));
  ASSERT_TRUE(t.db.BeginTransaction());
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(n) VALUES (2)"));
  Ref<SQLiteDatabase> reader = t.db.OpenReadConnection();
  ASSERT_TRUE(reader);
  int seen = -1;
  std::thread worker([&] {
    Ref<RecordSet> rs = reader->SQLSelect("SELECT count(*) FROM t");
    if (rs) seen = rs->IdxField(1)->IntegerValue();
  });
  worker.join();
  EXPECT_EQ(seen, 1);  // the open transaction is not visible
  ASSERT_TRUE(t.db.Commit());
  EXPECT_EQ(reader->SQLSelect("SELECT count(*) FROM t")->IdxField(1)->IntegerValue(), 2);

  SQLiteDatabase nowhere;
  EXPECT_FALSE(nowhere.OpenReadConnection());
  EXPECT_TRUE(nowhere.Error());
}

TEST(SQLiteDatabase, TransactionScopeRollsBackUnlessCommitted) {
  Db t;
  {
    fw::Transaction tx(t.db);
    ASSERT_TRUE(tx.Active());
    ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name) VALUES ('a')"));
    EXPECT_FALSE(t.db.SQLExecute("INSERT INTO t(name) VALUES ('a')"));  // fails: unique
  }
  // The scope's rollback keeps the failure for the caller to report.
  EXPECT_TRUE(t.db.Error());
  EXPECT_EQ(t.db.ErrorCode(), 19);
  EXPECT_FALSE(t.db.InTransaction());
  EXPECT_EQ(t.Count(), 0);

  {
    fw::Transaction tx(t.db);
    ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name) VALUES ('b')"));
    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(tx.Active());
  }
  EXPECT_EQ(t.Count(), 1);

  ASSERT_TRUE(t.db.BeginTransaction());
  {
    fw::Transaction inner(t.db);  // one is already open
    EXPECT_FALSE(inner.Active());
  }
  EXPECT_TRUE(t.db.InTransaction());  // the outer one is left alone
  EXPECT_TRUE(t.db.Rollback());
}

TEST(SQLiteDatabase, BackupAndRestore) {
  Db t;
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name, n) VALUES ('Müller', 7), ('O''Neil', 8)"));
  fs::path dir = Folder();
  fs::path copy = dir / "copy.rsd";
  ASSERT_TRUE(t.db.BackupTo(String(copy.string()))) << t.db.ErrorMessage().Utf8();
  EXPECT_EQ(Mode(copy), 0600);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_EQ(t.db.IntegrityCheck(), "ok");

  // The copy is a plain SQLite file that the sqlite3 tool reads.
  fw::Shell sh;
  ASSERT_TRUE(sh.Execute("sqlite3", {String(copy.string()), "PRAGMA integrity_check; SELECT name || '|' || n FROM t ORDER BY n;"}))
      << sh.Result().Utf8();
  EXPECT_TRUE(sh.Result().Exact("ok\nMüller|7\nO'Neil|8\n")) << sh.Result().Utf8();

  ASSERT_TRUE(t.db.SQLExecute("DELETE FROM t; CREATE TABLE extra(x)"));
  ASSERT_TRUE(t.db.RestoreFrom(String(copy.string()))) << t.db.ErrorMessage().Utf8();
  EXPECT_EQ(t.Count(), 2);
  EXPECT_FALSE(t.db.SQLSelect("SELECT * FROM extra"));  // the schema is the copy's

  // Failures leave both sides as they were.
  std::ofstream(dir / "junk.rsd") << "not a database file, no matter how long this text gets to be\n";
  EXPECT_FALSE(t.db.RestoreFrom(String((dir / "junk.rsd").string())));
  EXPECT_TRUE(t.db.Error());
  EXPECT_FALSE(t.db.RestoreFrom(String((dir / "absent.rsd").string())));
  EXPECT_FALSE(fs::exists(dir / "absent.rsd"));
  EXPECT_EQ(t.Count(), 2);
  EXPECT_FALSE(t.db.BackupTo(String((dir / "junk.rsd" / "x.rsd").string())));
  EXPECT_TRUE(t.db.Error());
  EXPECT_FALSE(t.db.BackupTo(String(t.file.string())));  // never over itself
  ASSERT_TRUE(t.db.BeginTransaction());
  EXPECT_FALSE(t.db.RestoreFrom(String(copy.string())));
  t.db.Rollback();
  EXPECT_EQ(t.Count(), 2);
}

// A copy goes only where a file may be written: a pipe, a socket or a
// folder, also at the end of a link, is refused with the layer's message
// and stays what it was (the pipe never opened); a link to a file is
// written through and stays a link.
TEST(SQLiteDatabase, BackupWritesOnlyAFileAndThroughALink) {
  Db t;
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name, n) VALUES ('Müller', 7)"));
  fs::path dir = Folder();
  support::FifoWatch pipe((dir / "pipe.rsd").string());
  ASSERT_TRUE(pipe.Made());
  support::BoundSocket sock((dir / "sock.rsd").string());
  ASSERT_TRUE(sock.Made());
  fs::create_directory(dir / "folder.rsd");
  for (const char* to : {"pipe", "sock", "folder"})
    fs::create_symlink(dir / (std::string(to) + ".rsd"), dir / ("to-" + std::string(to) + ".rsd"));
  const std::vector<std::string> before = support::FolderEntries(dir);
  for (const char* name : {"pipe.rsd", "sock.rsd", "folder.rsd", "to-pipe.rsd", "to-sock.rsd", "to-folder.rsd"}) {
    SCOPED_TRACE(name);
    const fs::path target = dir / name;
    const fs::path ends = fs::is_symlink(target) ? fs::read_symlink(target) : target;
    EXPECT_FALSE(t.db.BackupTo(String(target.string())));
    EXPECT_EQ(t.db.ErrorMessage().Utf8(), ends.string() + " ist keine reguläre Datei: nicht gespeichert");
    EXPECT_EQ(support::FolderEntries(dir), before);  // nothing replaced, no temporary file left
  }
  EXPECT_EQ(fs::status(dir / "pipe.rsd").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(dir / "sock.rsd").type(), fs::file_type::socket);
  EXPECT_TRUE(fs::is_empty(dir / "folder.rsd"));
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";

  // An older copy elsewhere (a backup disk), reached through a link.
  fs::path disk = Folder();
  std::ofstream(disk / "ZOVDB.rsd") << "an older copy";
  fs::create_symlink(disk / "ZOVDB.rsd", dir / "ZOVDB.rsd");
  ASSERT_TRUE(t.db.BackupTo(String((dir / "ZOVDB.rsd").string()))) << t.db.ErrorMessage().Utf8();
  EXPECT_TRUE(fs::is_symlink(dir / "ZOVDB.rsd"));
  fw::Shell sh;
  ASSERT_TRUE(sh.Execute("sqlite3", {String((disk / "ZOVDB.rsd").string()), "SELECT name || '|' || n FROM t;"}));
  EXPECT_TRUE(sh.Result().Exact("Müller|7\n")) << sh.Result().Utf8();
  EXPECT_EQ(support::FolderEntries(disk), std::vector<std::string>{"ZOVDB.rsd"});
}

namespace {

// The database's pending, reserved and shared bytes, locked as by a writer
// that commits: a copy begun while they are held waits, its temporary file
// made and locked.
class CommitLock {
 public:
  explicit CommitLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {}
  ~CommitLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;
  bool Open() const { return fd_ >= 0; }
  bool Hold(bool on) {
    struct flock pending {};
    pending.l_type = on ? F_WRLCK : F_UNLCK;
    pending.l_whence = SEEK_SET;
    pending.l_start = 0x40000000;
    pending.l_len = 512;
    return ::fcntl(fd_, F_SETLK, &pending) == 0;
  }

 private:
  int fd_;
};

// Whether process `pid` holds a lock (flock) on `file` through one of its
// descriptors, as /proc tells it: asked without trying the lock, which would
// take it from a writer about to lock the file it has just made.
bool HoldsFlock(pid_t pid, const fs::path& file) {
  struct stat wanted {};
  if (::stat(file.c_str(), &wanted) != 0) return false;
  const fs::path proc = "/proc/" + std::to_string(pid);
  std::error_code ec;
  for (fs::directory_iterator it(proc / "fd", ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0 || st.st_dev != wanted.st_dev || st.st_ino != wanted.st_ino) continue;
    std::ifstream info(proc / "fdinfo" / it->path().filename());
    for (std::string line; std::getline(info, line);)
      if (line.rfind("lock:", 0) == 0 && line.find("FLOCK") != std::string::npos &&
          line.find("->") == std::string::npos)  // "->" marks one waiting for the lock
        return true;
  }
  return false;
}

// A copy of the database `file` into `target` by a child process, caught
// while it writes: the child connects, the test holds `lock`, and the copy
// begun then waits for it holding its temporary file. Returns once the child
// holds the lock on its new temporary file (`temp`, in the target's folder),
// which its name gives as the child's; the child waits until it is killed or
// the lock is released.
// The test database with one row, its connection closed again.
fs::path ClosedDatabaseWithARow() {
  Db t;
  EXPECT_TRUE(t.db.SQLExecute("INSERT INTO t(name, n) VALUES ('Müller', 7)"));
  return t.file;
}
struct StalledCopy {
  pid_t child = 0;
  std::string temp;
};
// The copy ended with SIGKILL on its way, as a killed program's.
void KillCopy(const StalledCopy& copy) {
  ::kill(copy.child, SIGKILL);
  int status = 0;
  ::waitpid(copy.child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
}
void StartStalledCopy(const fs::path& file, const fs::path& target, CommitLock& lock, StalledCopy& copy) {
  const fs::path dir = target.parent_path();
  const std::string name = target.filename().string();
  const std::vector<std::string> before = support::FolderEntries(dir);  // what copies killed before left
  int connected[2], locked[2];
  ASSERT_EQ(::pipe(connected), 0);
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that failed
    if (::getppid() != parent) ::_exit(3);
    SQLiteDatabase db(String(file.string()));
    db.SetBusyTimeout(600000);  // longer than any wait of the test
    char c = db.Connect() ? 'y' : 'n';
    if (::write(connected[1], &c, 1) != 1 || ::read(locked[0], &c, 1) != 1) ::_exit(2);
    ::_exit(db.BackupTo(String(target.string())) ? 0 : 1);
  }
  copy.child = child;
  auto fail = [&](const std::string& why) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FAIL() << why << " (" << name << ")";
  };
  char c = 0;
  const bool up = ::read(connected[0], &c, 1) == 1 && c == 'y';
  const bool held = up && lock.Hold(true);
  const bool told = held && ::write(locked[1], &c, 1) == 1;
  for (int fd : {connected[0], connected[1], locked[0], locked[1]}) ::close(fd);
  if (!up) return fail("the copying process could not connect");
  if (!held || !told) return fail("the copy could not be held");
  // Until the copy has made its temporary file and taken its lock on it
  // (a loaded machine may take its time over either).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  std::string temp;
  while (temp.empty() && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& n : support::FolderEntries(dir))
      if (n.rfind("." + name, 0) == 0 && std::find(before.begin(), before.end(), n) == before.end()) temp = n;
    if (temp.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (temp.empty()) return fail("the copy made no temporary file");
  while (!HoldsFlock(child, dir / temp) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  copy.temp = temp;
  EXPECT_EQ(temp.rfind("." + name + ".tmp-" + std::to_string(child) + "-", 0), 0u) << temp;
  const int probe = ::open((dir / temp).c_str(), O_RDONLY | O_CLOEXEC);
  const bool taken = probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) == 0;
  if (probe >= 0) ::close(probe);
  if (probe < 0 || taken || !HoldsFlock(child, dir / temp)) return fail("the writer holds no lock on " + temp);
}

}  // namespace

// A copy killed on its way leaves only the layer's temporary file, which
// the next copy clears away: never a hidden copy of the data that stays,
// nor a journal beside it. While it is written its writer holds it locked.
TEST(SQLiteDatabase, KilledBackupLeavesNothingThatStays) {
  const fs::path file = ClosedDatabaseWithARow(), dir = Folder();
  const fs::path target = dir / "ZOVDB.rsd";
  fs::copy_file(file, target);  // an export before
  {
    CommitLock lock(file);
    ASSERT_TRUE(lock.Open());
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      StalledCopy copy;
      ASSERT_NO_FATAL_FAILURE(StartStalledCopy(file, target, lock, copy));
      KillCopy(copy);
      ASSERT_TRUE(lock.Hold(false));
    }
  }
  // The next copy clears away what the killed ones left.
  const std::vector<std::string> killed = support::FolderEntries(dir);
  EXPECT_EQ(killed.size(), 2u);
  SQLiteDatabase db(String(file.string()));
  ASSERT_TRUE(db.Connect());
  ASSERT_TRUE(db.BackupTo(String(target.string()))) << db.ErrorMessage().Utf8();
  EXPECT_EQ(support::FolderEntries(dir), std::vector<std::string>{"ZOVDB.rsd"});
  EXPECT_EQ(db.IntegrityCheck(), "ok");
  // So does opening the file they were to replace (as the next start opens
  // the database an import was killed copying into place).
  for (const std::string& name : killed)
    if (name != "ZOVDB.rsd") fs::copy_file(file, dir / name);
  EXPECT_EQ(support::FolderEntries(dir), killed);
  SQLiteDatabase copy(String(target.string()));
  ASSERT_TRUE(copy.Connect()) << copy.ErrorMessage().Utf8();
  EXPECT_EQ(support::FolderEntries(dir), std::vector<std::string>{"ZOVDB.rsd"});
}

// Copies under a new name each time (time-stamped backups): no later copy
// meets a killed one's temporary file under its own name, so the clean-up of
// their folder removes it, and keeps the one a copy under way holds, which
// then completes.
TEST(SQLiteDatabase, TheFolderCleanUpRemovesWhatKilledCopiesUnderNewNamesLeft) {
  const fs::path file = ClosedDatabaseWithARow(), dir = Folder();
  const fs::path earlier = dir / "ZOVDB-2024-05-01_15-30-11.rsd";
  const fs::path later = dir / "ZOVDB-2024-05-01_15-30-12.rsd";
  CommitLock lock(file);
  ASSERT_TRUE(lock.Open());
  StalledCopy killed, running;
  ASSERT_NO_FATAL_FAILURE(StartStalledCopy(file, earlier, lock, killed));
  KillCopy(killed);
  ASSERT_TRUE(lock.Hold(false));
  ASSERT_NO_FATAL_FAILURE(StartStalledCopy(file, later, lock, running));
  EXPECT_EQ(support::FolderEntries(dir), (std::vector<std::string>{killed.temp, running.temp}));

  EXPECT_EQ(fw::RemoveStaleTemporariesIn(fw::FolderItem(String(dir.string()))), 1);
  EXPECT_EQ(support::FolderEntries(dir), std::vector<std::string>{running.temp});
  ASSERT_TRUE(lock.Hold(false));
  int status = 0;
  ::waitpid(running.child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(support::FolderEntries(dir), std::vector<std::string>{later.filename().string()});
  SQLiteDatabase copy(String(later.string()));
  ASSERT_TRUE(copy.Connect()) << copy.ErrorMessage().Utf8();
  EXPECT_EQ(copy.IntegrityCheck(), "ok");
  EXPECT_EQ(copy.SQLSelect("SELECT name FROM t")->IdxField(1)->StringValue().Utf8(), "Müller");
}

// Statements the connection keeps prepared between calls: they see the
// values and schema of each call, lock nothing between calls, and go with
// the connection.
TEST(SQLiteDatabase, KeptStatementsActLikeFreshOnes) {
  Db t;
  const String insert = "INSERT INTO t(name, n) VALUES (?, ?)";
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(t.db.SQLExecute(insert, String("row") + fw::Str(i), i));
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO t(name) VALUES (?)", String("nothing bound for n")));
  EXPECT_EQ(t.Count("n IS NULL"), 1);  // no value left over from the last call
  const String byN = "SELECT name FROM t WHERE n = ?";
  EXPECT_EQ(t.db.SQLSelect(byN, 2)->IdxField(1)->StringValue().Utf8(), "row2");
  EXPECT_EQ(t.db.SQLSelect(byN, 3)->IdxField(1)->StringValue().Utf8(), "row3");
  EXPECT_TRUE(t.db.SQLSelect(byN, 9)->EOF());

  // A failed run leaves the statement usable; its error is that call's.
  EXPECT_FALSE(t.db.SQLExecute(insert, String("row1"), 5));  // UNIQUE
  EXPECT_EQ(t.db.ErrorCode(), 19);
  EXPECT_TRUE(t.db.SQLExecute(insert, String("row5"), 5));
  EXPECT_FALSE(t.db.Error());

  // A kept SELECT * follows the schema, and the schema can change under it.
  EXPECT_EQ(t.db.SQLSelect("SELECT * FROM t")->FieldCount(), 3);
  ASSERT_TRUE(t.db.SQLExecute("ALTER TABLE t ADD COLUMN extra TEXT DEFAULT 'x'"));
  Ref<RecordSet> all = t.db.SQLSelect("SELECT * FROM t");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->FieldCount(), 4);
  EXPECT_EQ(all->Field("extra")->StringValue().Utf8(), "x");
  ASSERT_TRUE(t.db.SQLExecute("CREATE TABLE gone(x)"));
  ASSERT_TRUE(t.db.SQLExecute("INSERT INTO gone(x) VALUES (?)", 1));
  ASSERT_TRUE(t.db.SQLSelect("SELECT x FROM gone WHERE x = ?", 1));
  EXPECT_TRUE(t.db.SQLExecute("DROP TABLE gone")) << t.db.ErrorMessage().Utf8();
  EXPECT_FALSE(t.db.SQLSelect("SELECT x FROM gone WHERE x = ?", 1));

  // Between calls the connection holds no lock: another one writes at once.
  SQLiteDatabase other{String(t.file.string())};
  ASSERT_TRUE(other.Connect());
  other.SetBusyTimeout(0);
  ASSERT_TRUE(t.db.SQLSelect(byN, 2));
  EXPECT_TRUE(other.SQLExecute(insert, String("other"), 6)) << other.ErrorMessage().Utf8();
  EXPECT_EQ(t.db.SQLSelect(byN, 6)->IdxField(1)->StringValue().Utf8(), "other");

  // More statements than are kept: each still runs its own text.
  for (int i = 0; i < 100; ++i) {
    const String sql = String("SELECT ? + ") + fw::Str(i);
    Ref<RecordSet> rs = t.db.SQLSelect(sql, 1);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1)->IntegerValue(), i + 1);
  }
  EXPECT_EQ(t.db.SQLSelect(byN, 5)->IdxField(1)->StringValue().Utf8(), "row5");

  // Closed with statements kept, the file is let go: it can be replaced and
  // opened again, and the kept statements do not reach the new one.
  t.db.Close();
  fs::remove(t.file);
  ASSERT_TRUE(t.db.CreateDatabaseFile());
  EXPECT_FALSE(t.db.SQLSelect(byN, 2));
  ASSERT_TRUE(t.db.SQLExecute("CREATE TABLE t(name TEXT, n INTEGER)"));
  EXPECT_TRUE(t.db.SQLSelect(byN, 2)->EOF());
}

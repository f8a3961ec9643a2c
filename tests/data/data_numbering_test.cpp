// Running numbers of the document types (table Nr) and the numbered insert
// of new documents: a failure anywhere leaves no document and no used
// number, so numbers are neither lost nor given twice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/DatabaseRoutines.h"
#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "fw/DatabaseRecord.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Application.h"
#include "fw/MouseCursor.h"
#include "fw/Shell.h"
#include "fw/System.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;

namespace {

struct NumberingTest : ::testing::Test {
  fs::path file;

  void SetUp() override {
    fw::testing::Enable();
    static int n = 0;
    fs::path folder = fs::path(std::getenv("HOME")) / ("num" + std::to_string(++n));
    fs::create_directories(folder);
    file = folder / "ZOVDB.rsd";
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
    ASSERT_TRUE(CreateDatabase());
    fw::SetBeepHandler([] {});
    ASSERT_TRUE(Updatedatabase());
  }
  void TearDown() override {
    fw::SetBeepHandler(nullptr);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    ZOVShared::DataDB = nullptr;
  }

  fw::SQLiteDatabase& db() { return *ZOVShared::DataDB; }
  // Outside view of the file, as another program would see it.
  std::string Sqlite(const std::string& sql) {
    fw::Shell sh;
    EXPECT_TRUE(sh.Execute("sqlite3", {String(file.string()), String(sql)})) << sh.Result().Utf8();
    return sh.Result().Utf8();
  }
  void SetStored(const char* type, const char* nummer) {
    ASSERT_TRUE(db().SQLExecute("INSERT INTO Nr (Doc, Nummer) VALUES (?, ?)", String(type), String(nummer)));
  }
};

TEST_F(NumberingTest, TextHelpers) {
  EXPECT_EQ(SQLQuote("O'Brien"), String("O''Brien"));
  EXPECT_EQ(SQLQuote("''"), String("''''"));
  EXPECT_EQ(SQLQuote(""), String(""));
  for (const char* yes : {"true", "TRUE", "True"}) EXPECT_TRUE(IsTrueText(yes)) << yes;
  for (const char* no : {"1", "", " true", "false", "truex"}) EXPECT_FALSE(IsTrueText(no)) << no;
}

TEST_F(NumberingTest, NumberFollowsTheStoredOne) {
  struct Case {
    const char* stored;
    std::int32_t next;
  };
  const Case cases[] = {{"0", 1}, {"", 1}, {"41", 42}, {"12abc", 13}, {"abc", 1}, {"2147483646", 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(db().SQLExecute("DELETE FROM Nr"));
    SetStored("Rechnung", c.stored);
    EXPECT_EQ(NextNumber("Rechnung"), c.next);
  }
  // A number that does not fit is a failure, never a wrapped number.
  ASSERT_TRUE(db().SQLExecute("DELETE FROM Nr"));
  SetStored("Rechnung", "2147483647");
  Expect::Message({.message = String("Fehler in der Nummerierung!")}).Answer(1);
  EXPECT_EQ(NextNumber("Rechnung"), 0);
}

TEST_F(NumberingTest, AskingMakesTheRowButGivesNoNumber) {
  EXPECT_EQ(NextNumber("Rechnung"), 1);
  EXPECT_EQ(NextNumber("Rechnung"), 1);
  // The row it makes moves stock like one made by NextDocNumber: the
  // invoice numbered afterwards books its rows.
  EXPECT_EQ(Sqlite("SELECT Doc || '|' || Nummer || '|' || ifnull(Lager, 'NULL') FROM Nr"), "Rechnung|0|1\n");
  String opening, closing;
  bool stock = false;
  EXPECT_EQ(NextDocNumber("Rechnung", opening, closing, stock), 1);
  EXPECT_TRUE(stock);
  EXPECT_EQ(NextNumber("Angebot"), 1);
  EXPECT_EQ(Sqlite("SELECT ifnull(Lager, 'NULL') FROM Nr WHERE Doc = 'Angebot'"), "0\n");
  EXPECT_TRUE(SaveDocNumber("1", "Rechnung", "", "", false, false));
  EXPECT_EQ(NextNumber("Rechnung"), 2);
}

TEST_F(NumberingTest, NewRowsGetTheirStockFlag) {
  struct Case {
    const char* type;
    bool stock;
  };
  for (const Case& c : {Case{"Lieferschein", true}, Case{"Angebot", false}, Case{"rechnung", true}}) {
    SCOPED_TRACE(c.type);
    String opening = "keep", closing = "keep";
    bool stock = !c.stock;
    EXPECT_EQ(NextDocNumber(c.type, opening, closing, stock), 1);
    EXPECT_EQ(opening, String("keep"));  // a new row has no texts to give
    EXPECT_EQ(stock, c.stock) << "the caller gets the flag the new row holds";
    fw::Ref<fw::RecordSet> rs = db().SQLSelect("SELECT Lager, Doc FROM Nr WHERE Doc = ?", String(c.type));
    ASSERT_TRUE(rs && !rs->EOF());
    EXPECT_EQ(rs->IdxField(1)->BooleanValue(), c.stock);
    EXPECT_EQ(rs->IdxField(2)->StringValue().Utf8(), c.type);  // letter case kept
  }
  // The type in small letters is another type: asking for "Rechnung" makes its own row.
  String o, cl;
  bool st = false;
  EXPECT_EQ(NextDocNumber("Rechnung", o, cl, st), 1);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Nr"), "4\n");
}

TEST_F(NumberingTest, DefaultsAreReadAndWrittenAsAsked) {
  ASSERT_TRUE(db().SQLExecute("INSERT INTO Nr (Doc, Nummer, Anrede, Fustext, Lager) VALUES (?, ?, ?, ?, ?)",
                              String("Rechnung"), String("7"), String("Sehr geehrte"), String("Gruss"), true));
  String opening, closing;
  bool stock = false;
  EXPECT_EQ(NextDocNumber("Rechnung", opening, closing, stock), 8);
  EXPECT_EQ(opening, String("Sehr geehrte"));
  EXPECT_EQ(closing, String("Gruss"));
  EXPECT_TRUE(stock);

  // The number-only form leaves texts and flag alone.
  EXPECT_TRUE(SaveDocNumber("8", "Rechnung", "", "", false, false));
  EXPECT_EQ(Sqlite("SELECT Nummer || '|' || Anrede || '|' || Fustext || '|' || Lager FROM Nr"),
            "8|Sehr geehrte|Gruss|1\n");
  // The settings form writes what it is given; empty texts still keep the stored ones.
  EXPECT_TRUE(SaveDocNumber("20", "Rechnung", "Hallo", "", false, true));
  EXPECT_EQ(Sqlite("SELECT Nummer || '|' || Anrede || '|' || Fustext || '|' || Lager FROM Nr"), "20|Hallo|Gruss|0\n");
  // A stored 'true' (written by the upgrade) reads as set.
  ASSERT_TRUE(db().SQLExecute("UPDATE Nr SET Lager = 'true'"));
  EXPECT_EQ(NextDocNumber("Rechnung", opening, closing, stock), 21);
  EXPECT_TRUE(stock);
}

TEST_F(NumberingTest, SavingForAnUnknownTypeInsertsNothing) {
  Expect::Message({.message = String("Fehler beim Nummerieren! - Operation wird abgebrochen!")}).Answer(1);
  EXPECT_FALSE(SaveDocNumber("5", "Auftrag", "", "", false, false));
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Nr"), "0\n");
}

TEST_F(NumberingTest, SchemaWithoutDefaultColumnsIsAFailure) {
  ASSERT_TRUE(db().SQLExecute("DROP TABLE Nr"));
  ASSERT_TRUE(db().SQLExecute("CREATE TABLE Nr(ID Integer, Doc VarChar, Nummer VarChar, Var1 VarChar, PRIMARY KEY(ID))"));
  SetStored("Rechnung", "3");
  String opening, closing;
  bool stock = false;
  Expect::Message({.message = String("Fehler in der Nummerierung!")}).Answer(1);
  EXPECT_EQ(NextDocNumber("Rechnung", opening, closing, stock), 0);
  EXPECT_EQ(NextNumber("Rechnung"), 4);  // needs no default columns
  Expect::Message({.message = String("Fehler in der Nummerierung")}).Answer(1);
  EXPECT_FALSE(SaveDocNumber("4", "Rechnung", "x", "", false, false));
  EXPECT_EQ(Sqlite("SELECT Nummer FROM Nr"), "3\n");
}

TEST_F(NumberingTest, DatabaseErrorGivesZero) {
  ASSERT_TRUE(db().SQLExecute("DROP TABLE Nr"));
  Expect::Message({.message = String("Database Error: 1")}).Answer(1);
  EXPECT_EQ(NextNumber("Rechnung"), 0);
}

TEST_F(NumberingTest, DocTypePopupAddsStoredThenMissingStandardTypes) {
  struct Case {
    const char* name;
    std::vector<const char*> stored;
    std::vector<const char*> before;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {"empty", {}, {}, {"Lieferschein", "Rechnung", "FatturaPA", "Angebot", "Auftrag"}},
      {"stored", {"Bestellung", "Rechnung"}, {},
       {"Bestellung", "Rechnung", "Lieferschein", "FatturaPA", "Angebot", "Auftrag"}},
      {"trimmed", {"  Angebot ", "", "  "}, {}, {"Angebot", "Lieferschein", "Rechnung", "FatturaPA", "Auftrag"}},
      {"blanks differ", {"X", " X"}, {}, {"X", "X", "Lieferschein", "Rechnung", "FatturaPA", "Angebot", "Auftrag"}},
      {"old rows count", {}, {"auftrag", "Mein"}, {"auftrag", "Mein", "Lieferschein", "Rechnung", "FatturaPA", "Angebot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db().SQLExecute("DELETE FROM Nr"));
    for (const char* s : c.stored) SetStored(s, "0");
    fw::PopupMenu popup;
    for (const char* s : c.before) popup.AddRow(s);
    popup.SetListIndex(popup.ListCount() - 1);
    const int selected = popup.ListIndex();
    LoadDocTypePopup(popup);
    std::vector<std::string> rows;
    for (int i = 0; i < popup.ListCount(); ++i) rows.push_back(popup.List(i).Utf8());
    EXPECT_EQ(rows, std::vector<std::string>(c.expected.begin(), c.expected.end()));
    EXPECT_EQ(popup.ListIndex(), selected);
  }
}

TEST_F(NumberingTest, NumberedDocumentsFollowEachOtherWithoutGaps) {
  for (int i = 1; i <= 3; ++i) {
    NumberedDocument doc = InsertNumberedDocument("Rechnung", 0, [](const NumberedDocument& d, fw::DatabaseRecord& r) {
      r.SetColumn("Kunde", "K" + fw::Str(d.number));
      return true;
    });
    EXPECT_EQ(doc.number, i);
    EXPECT_TRUE(doc.stock) << "the first invoice already moves stock";
    EXPECT_GT(doc.recordID, 0);
    EXPECT_FALSE(db().InTransaction());
  }
  EXPECT_EQ(Sqlite("SELECT group_concat(Nummer || Doctyp || Kunde, ',') FROM Docs"), "1RechnungK1,2RechnungK2,3RechnungK3\n");
  EXPECT_EQ(Sqlite("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), "3\n");
  // A given number is used and becomes the type's last.
  EXPECT_EQ(InsertNumberedDocument("Rechnung", 10, {}).number, 10);
  EXPECT_EQ(NextNumber("Rechnung"), 11);
}

TEST_F(NumberingTest, FailingInsertLosesNoNumber) {
  ASSERT_EQ(InsertNumberedDocument("Rechnung", 0, {}).number, 1);

  // The insert is refused (a column Docs lacks): nothing stays.
  Expect::Message({.message = String("Database Error: 1")}).Answer(1);
  NumberedDocument failed = InsertNumberedDocument("Rechnung", 0, [](const NumberedDocument&, fw::DatabaseRecord& r) {
    r.SetColumn("KeineSpalte", "x");
    return true;
  });
  EXPECT_EQ(failed.number, 0);
  EXPECT_FALSE(db().InTransaction());
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Docs"), "1\n");
  EXPECT_EQ(Sqlite("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), "1\n");

  // The filler cancels (for example the client is gone): nothing stays, no box.
  EXPECT_EQ(InsertNumberedDocument("Rechnung", 0, [](const NumberedDocument&, fw::DatabaseRecord&) { return false; })
                .number,
            0);

  // A new type whose first document fails leaves no numbering row either.
  Expect::Message({.message = String("Database Error: 1")}).Answer(1);
  EXPECT_EQ(InsertNumberedDocument("Gutschrift", 0, [](const NumberedDocument&, fw::DatabaseRecord& r) {
              r.SetColumn("KeineSpalte", "x");
              return true;
            }).number,
            0);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Nr WHERE Doc = 'Gutschrift'"), "0\n");

  // The next document gets the number the failed ones did not use.
  EXPECT_EQ(InsertNumberedDocument("Rechnung", 0, {}).number, 2);
  EXPECT_EQ(Sqlite("SELECT group_concat(Nummer, ',') FROM Docs ORDER BY ID"), "1,2\n");
  EXPECT_EQ(Sqlite("PRAGMA integrity_check"), "ok\n");
}

TEST_F(NumberingTest, FailedLookupCreatesNoDocument) {
  ASSERT_TRUE(db().SQLExecute("DELETE FROM Nr"));
  SetStored("Rechnung", "2147483647");
  Expect::Message({.message = String("Fehler in der Nummerierung!")}).Answer(1);
  bool filled = false;
  EXPECT_EQ(InsertNumberedDocument("Rechnung", 0,
                                   [&](const NumberedDocument&, fw::DatabaseRecord&) { return filled = true; })
                .number,
            0);
  EXPECT_FALSE(filled);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Docs"), "0\n");

  // An empty type is refused the same way.
  Expect::Message({.message = String("Fehler in der Nummerierung!")}).Answer(1);
  EXPECT_EQ(InsertNumberedDocument("  ", 0, {}).number, 0);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Docs"), "0\n");
}

// Another program holding the database past the wait (busy or locked) is
// told as "Datenbank belegt" on every path that reports database errors,
// with nothing left half done: no transaction stays open, also when it was
// the COMMIT that another program's read refused. The pointer shows the
// program busy while it waits (SQLite answers a locked table at once,
// without a wait). A call on the closed connection is told as such, never
// as a raw "Database Error: 21".
TEST_F(NumberingTest, ADatabaseHeldElsewhereIsToldAsBusyAndNothingStaysOpen) {
  db().SetBusyTimeout(100);
  std::vector<fw::MouseCursor> seen;
  db().SetBusyWaitObserver([&] {
    ZOVShared::ShowBusyWait();
    seen.push_back(fw::App().Cursor());
  });
  fw::SQLiteDatabase other{String(file.string())};
  ASSERT_TRUE(other.Connect());
  auto othersWrite = [&] {
    ASSERT_TRUE(other.BeginTransaction());
    ASSERT_TRUE(other.SQLExecute("UPDATE Firma SET Firma = Firma"));
  };
  auto othersRead = [&] {
    ASSERT_TRUE(other.SQLExecute("BEGIN"));
    ASSERT_TRUE(other.SQLSelect("SELECT count(*) FROM Docs"));
  };
  auto ourChange = [&] {
    ASSERT_TRUE(db().BeginTransaction());
    ASSERT_TRUE(db().SQLExecute("INSERT INTO Nr (Doc, Nummer) VALUES ('Gutschrift', '7')"));
  };
  // SQLite's locked code (6) rather than the busy one: a database both
  // connections share a cache of, which the other one writes, blocks our
  // write transaction at its start (our connection opened again, so that
  // its transactions are begun on the attached database too).
  const fs::path sharedFile = file.parent_path() / "geteilt.rsd";
  const String shared("file:" + sharedFile.string() + "?cache=shared");
  auto othersSharedWrite = [&] {
    fw::SQLiteDatabase made{String(sharedFile.string())};
    ASSERT_TRUE(made.CreateDatabaseFile());
    ASSERT_TRUE(made.SQLExecute("CREATE TABLE t (a)"));
    made.Close();
    db().Close();
    ASSERT_TRUE(db().Connect());
    for (fw::SQLiteDatabase* c : {&db(), &other})
      ASSERT_TRUE(c->SQLExecute("ATTACH DATABASE ? AS geteilt", shared)) << c->ErrorMessage().Utf8();
    ASSERT_TRUE(other.SQLExecute("BEGIN"));
    ASSERT_TRUE(other.SQLExecute("INSERT INTO geteilt.t VALUES (1)"));
    ASSERT_FALSE(db().BeginTransaction());
    ASSERT_EQ(db().ErrorCode(), 6) << db().ErrorMessage().Utf8();
  };
  const String busy("Datenbank belegt");
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> call;
    std::vector<String> titles;  // the boxes, in order
    bool waits = true;           // the busy pointer shows while SQLite waits
  } cases[] = {
      {"numbering a new document", othersWrite,
       [] { EXPECT_EQ(InsertNumberedDocument("Rechnung", 0, {}).number, 0); }, {busy}},
      {"the next number of a new type (its row is made)", othersWrite,
       [] { EXPECT_EQ(NextNumber("Gutschrift"), 0); }, {busy}},
      {"a COMMIT refused by another program's read (CheckDBError)",
       [&] {
         ourChange();
         othersRead();
       },
       [] { EXPECT_FALSE(CheckDBError()); }, {busy}},
      {"a COMMIT refused by another program's read (the error display without rollback)",
       [&] {
         ourChange();
         othersRead();
       },
       [] {
         EXPECT_FALSE(ZOVShared::DataDB->Commit());
         ZOVShared::DisplaydatabaseError(false);
       },
       {busy}},
      {"a schema step",
       [&] {
         ASSERT_TRUE(db().SQLExecute("UPDATE Database SET Version = '1.8'"));
         othersWrite();
       },
       [] { EXPECT_FALSE(Updatedatabase()); }, {busy, String("Fehler")}},
      {"numbering a new document while a table is locked (SQLite's locked code)", othersSharedWrite,
       [] { EXPECT_EQ(InsertNumberedDocument("Rechnung", 0, {}).number, 0); }, {busy}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    c.before();
    Expect::ClearDialogs();
    for (const String& t : c.titles) Expect::Message({.title = t}).Answer(1);
    c.call();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    std::vector<std::string> titles;
    for (const auto& m : fw::testing::Recorded::Messages()) {
      titles.push_back(m.title.Utf8());
      EXPECT_EQ(m.message.Utf8().find("Database Error"), std::string::npos) << m.message.Utf8();
    }
    EXPECT_FALSE(db().InTransaction());
    if (c.waits) EXPECT_FALSE(seen.empty()) << "no wait";
    for (fw::MouseCursor m : seen) EXPECT_EQ(m, fw::MouseCursor::Wait);
    EXPECT_NE(fw::App().Cursor(), fw::MouseCursor::Wait) << "still busy after the box";
    other.Rollback();
    ZOVShared::EndBusyWait();
  }
  for (fw::SQLiteDatabase* c : {&db(), &other}) EXPECT_TRUE(c->SQLExecute("DETACH DATABASE geteilt"));
  db().SetBusyWaitObserver(nullptr);
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Docs"), "0\n");
  EXPECT_EQ(Sqlite("SELECT count(*) FROM Nr WHERE Doc = 'Gutschrift'"), "0\n");

  // The connection closed (as an import leaves it): said in words, once -
  // a page filling many lists would otherwise ask an OK for each.
  db().Close();
  Expect::ClearDialogs();
  Expect::Message({.title = String("Datenbank geschlossen")}).Answer(1);
  EXPECT_EQ(NextNumber("Rechnung"), 0);
  EXPECT_EQ(NextNumber("Rechnung"), 0);
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), 1u);
}

// Four programs number documents while a fifth writes without pause, each
// with a short wait: numbers are unique and without gaps, the file is sound,
// and a number refused is told as "Datenbank belegt", never as a raw
// database error. The programs are this test program (the tests below).
namespace {

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

pid_t SpawnSelf(const std::string& test, const std::vector<std::string>& vars) {
  std::vector<std::string> env = vars;
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ZOV_NUMBERING_", 0) != 0 && std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
      env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string a0 = Self(), a1 = "--gtest_also_run_disabled_tests", a2 = "--gtest_filter=" + test;
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, a0.c_str(), &quiet, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 ? child : 0;
}

}  // namespace

// One numbering program: ZOV_NUMBERING_COUNT invoices into the database
// ZOV_NUMBERING_DB, each refusal answered; writes the numbers it got and the
// boxes' titles and messages to ZOV_NUMBERING_OUT.
TEST(NumberingPrograms, DISABLED_Numbers) {
  const char* path = std::getenv("ZOV_NUMBERING_DB");
  const char* out = std::getenv("ZOV_NUMBERING_OUT");
  const char* count = std::getenv("ZOV_NUMBERING_COUNT");
  ASSERT_TRUE(path && out && count);
  fw::testing::Enable();
  fw::SetBeepHandler([] {});
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(path));
  ASSERT_TRUE(ZOVShared::DataDB->Connect());
  ZOVShared::DataDB->SetBusyTimeout(150);
  ZOVShared::WatchBusyWaits(*ZOVShared::DataDB);
  std::ofstream report(out);
  for (int i = 0, n = std::atoi(count); i < n; ++i) {
    Expect::ClearDialogs();
    Expect::Message().Answer(1);
    const NumberedDocument doc = InsertNumberedDocument("Rechnung", 0, {});
    if (doc.number > 0) report << "number " << doc.number << "\n";
    for (const auto& m : fw::testing::Recorded::Messages())
      report << "box " << m.title.Utf8() << " / " << m.message.Utf8() << "\n";
    if (ZOVShared::DataDB->InTransaction()) report << "open transaction\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the user's next document
  }
  Expect::ClearDialogs();
  report << "done\n";
  ZOVShared::DataDB = nullptr;
}

// The fifth program: writes until it is ended, holding the write lock in
// turns shorter and longer than the numbering programs wait.
TEST(NumberingPrograms, DISABLED_Writes) {
  const char* path = std::getenv("ZOV_NUMBERING_DB");
  ASSERT_TRUE(path);
  fw::SQLiteDatabase db{String(path)};
  ASSERT_TRUE(db.Connect());
  db.SetBusyTimeout(5000);
  const char* ready = std::getenv("ZOV_NUMBERING_READY");
  for (int i = 0;; ++i) {
    if (!db.BeginTransaction()) continue;
    db.SQLExecute("UPDATE Firma SET Firma = ?", String("F" + std::to_string(i)));
    if (i == 0 && ready) std::ofstream(ready) << "writing\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 == 0 ? 400 : 20));
    if (!db.Commit()) db.Rollback();
    // Between its changes the others' waits can end (else it would hold the
    // database all the time, a starvation, not a wait).
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

TEST_F(NumberingTest, FourProgramsNumberingAgainstAWriterGiveUniqueGaplessNumbers) {
  db().Close();
  const std::string dbVar = "ZOV_NUMBERING_DB=" + file.string();
  const fs::path ready = file.parent_path() / "writing";
  const pid_t writer = SpawnSelf("NumberingPrograms.DISABLED_Writes", {dbVar, "ZOV_NUMBERING_READY=" + ready.string()});
  ASSERT_GT(writer, 0);
  for (int i = 0; i < 3000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(ready)) << "the writing program did not begin";
  std::vector<pid_t> numbering;
  std::vector<fs::path> outs;
  for (int i = 0; i < 4; ++i) {
    outs.push_back(file.parent_path() / ("program" + std::to_string(i) + ".txt"));
    const pid_t p = SpawnSelf("NumberingPrograms.DISABLED_Numbers",
                              {dbVar, "ZOV_NUMBERING_OUT=" + outs.back().string(), "ZOV_NUMBERING_COUNT=25"});
    ASSERT_GT(p, 0);
    numbering.push_back(p);
  }
  // Bounded: a program still running after a minute is a failure.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (pid_t p : numbering) {
    int status = -1;
    while (::waitpid(p, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(p, SIGKILL);
        ::waitpid(p, &status, 0);
        ADD_FAILURE() << "a numbering program did not end in time";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);

  std::multiset<int> numbers;
  int refused = 0;
  for (const fs::path& out : outs) {
    std::ifstream in(out);
    std::string line;
    bool done = false;
    while (std::getline(in, line)) {
      if (line.rfind("number ", 0) == 0) numbers.insert(std::stoi(line.substr(7)));
      else if (line == "box Datenbank belegt / Die Datenbank wird gerade von einem anderen Programm verwendet.")
        ++refused;
      else if (line == "done")
        done = true;
      else
        ADD_FAILURE() << out.filename() << ": " << line;
    }
    EXPECT_TRUE(done) << out.filename();
  }
  EXPECT_EQ(numbers.size() + refused, 100u);
  EXPECT_GT(refused, 0) << "the writer never held the database past the wait";
  EXPECT_GT(numbers.size(), 0u) << "no document was numbered";
  RecordProperty("numbered", static_cast<int>(numbers.size()));
  RecordProperty("refused", refused);
  EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "a number given twice";
  if (!numbers.empty()) {
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << "a gap";
  }
  EXPECT_EQ(Sqlite("SELECT count(*) || ' ' || count(DISTINCT Nummer) FROM Docs"),
            std::to_string(numbers.size()) + " " + std::to_string(numbers.size()) + "\n");
  EXPECT_EQ(Sqlite("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), std::to_string(numbers.size()) + "\n");
  EXPECT_EQ(Sqlite("PRAGMA integrity_check"), "ok\n");
}

}  // namespace

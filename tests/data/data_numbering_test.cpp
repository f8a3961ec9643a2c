// Running numbers of the document types (table Nr) and the numbered insert
// of new documents: a failure anywhere leaves no document and no used
// number, so numbers are neither lost nor given twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DatabaseRoutines.h"
#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "fw/DatabaseRecord.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Shell.h"
#include "fw/System.h"
#include "fw/testing.h"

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

}  // namespace

// Filling combo boxes, popup menus and lists from a real SQLite database
// seeded with the sqlite3 shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/ZOVShared.h"
#include "common/ListFillers.h"
#include "fw/ComboBox.h"
#include "fw/Listbox.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Shell.h"
#include "fw/testing.h"

namespace {

// Several tests count on these exact rows. The Anrede values cover a default in other case
// ('herr'), a longer word that starts like one ('Herrn'), spaces around a value, and the three
// kinds that the distinct combo list leaves out: empty, NULL and a text starting with "***".
// Clients must keep eight rows, as one test counts them. Quotes inside the odd table name are
// doubled, as SQL asks for.
const char* const kSeed = R"(
CREATE TABLE Clients (ID INTEGER PRIMARY KEY, Anrede TEXT, Name TEXT);
INSERT INTO Clients (Anrede, Name) VALUES ('Frau', 'Huber'), ('Dr.', 'Rossi'), ('', 'Leer'),
  ('herr', 'Klein'), ('***intern', 'X'), ('  Frau  ', 'Blank'), (NULL, 'Null'), ('Herrn', 'Lang');
CREATE TABLE Docentries (ID INTEGER PRIMARY KEY, RefID TEXT, Artikel TEXT, Menge TEXT);
INSERT INTO Docentries (RefID, Artikel, Menge) VALUES ('12', 'Schraube', '3,00'), ('12', 'Mutter', '1,00'),
  ('13', 'Nagel', '7,00');
CREATE TABLE Empty (ID INTEGER PRIMARY KEY, Name TEXT);
CREATE TABLE "Odd ""Name""" (ID INTEGER PRIMARY KEY, "Col; x" TEXT);
INSERT INTO "Odd ""Name""" ("Col; x") VALUES ('ok');
)";

// Each test gets a database file of its own in a new directory, so it may change tables and rows
// freely. The fillers take no database argument; the connection reaches them through
// ZOVShared::DataDB, which a test must set again if it replaces db_.
class ListFillers : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/zovlistsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/ZOVDB.rsd";
    fw::Shell sh;
    // The shell creates the file and has ended before the connection opens, so the seed is already
    // committed. The sqlite3 program must be installed, otherwise the test stops here with the
    // shell's output.
    ASSERT_TRUE(sh.Execute("sqlite3", {path_, kSeed})) << sh.Result().Utf8();
    db_ = fw::New<fw::SQLiteDatabase>(path_);
    ASSERT_TRUE(db_->Connect());
    ZOVShared::DataDB = db_;
  }
  // Both references to the connection are given up before the directory is removed. gtest calls
  // this also after a failed ASSERT in SetUp, so each step has to cope with members that were not
  // set yet.
  void TearDown() override {
    ZOVShared::DataDB = nullptr;
    db_ = nullptr;
    fw::testing::Expect::ClearDialogs();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // Also used for combo boxes, which can be passed as a PopupMenu. The texts are copied into
  // std::string, so the sorting in the tests goes by bytes: "Herrn" comes before "herr".
  static std::vector<std::string> Rows(const fw::PopupMenu& p) {
    std::vector<std::string> out;
    for (int i = 0; i < p.ListCount(); ++i) out.push_back(p.List(i).Utf8());
    return out;
  }

  std::string dir_, path_;
  fw::Ref<fw::SQLiteDatabase> db_;
};

using Strings = std::vector<std::string>;

// The old row "alt" must be gone, and the defaults stand first in the order given. Of the seeded
// values "Frau", "  Frau  " and "herr" equal a default once trimmed and compared without case, so
// only "Dr." and "Herrn" are left.
TEST_F(ListFillers, ComboDistinctPutsDefaultsFirstAndSkipsThemWhole) {
  fw::ComboBox combo;
  combo.AddRow("alt");
  LoadComboDistinct(&combo, "Anrede", "Clients", "Herr,Frau");
  Strings rows = Rows(combo);
  // "herr" equals a default (case ignored), "Herrn" is a value of its own.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Herr");
  EXPECT_EQ(rows[1], "Frau");
  // Only the values after the two defaults are sorted, as their order is not the matter of this
  // test. The size check above must stay in front, since begin() + 2 would be invalid on a shorter
  // list.
  Strings offered(rows.begin() + 2, rows.end());
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (Strings{"Dr.", "Herrn"}));
}

TEST_F(ListFillers, ComboDistinctReadsAgainAfterEveryChange) {
  // A value list is read once while the database stays as it was, and again
  // after this connection's change, another connection's commit, or on
  // another connection.
  auto offered = [&] {
    // A new combo box for each call, so equal rows can only come from the filler and not from an
    // earlier filling of the control.
    fw::ComboBox combo;
    LoadComboDistinct(&combo, "Anrede", "Clients", "");
    Strings rows = Rows(combo);
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  const Strings first = offered();
  EXPECT_EQ(offered(), first);
  ASSERT_TRUE(db_->SQLExecute("INSERT INTO Clients (Anrede, Name) VALUES ('Prof.', 'Neu')"));
  Strings second = offered();
  EXPECT_NE(std::find(second.begin(), second.end(), "Prof."), second.end());
  fw::Shell sh;
  // This insert comes from another process with its own connection, so db_ itself carries out no
  // statement. The filler still has to notice that the file has changed.
  ASSERT_TRUE(sh.Execute("sqlite3", {path_, "INSERT INTO Clients (Anrede, Name) VALUES ('Ing.', 'Shell')"}));
  Strings third = offered();
  EXPECT_NE(std::find(third.begin(), third.end(), "Ing."), third.end());
  // The row is deleted again so that the new connection should see exactly the values of the
  // second reading. A list still kept from the third one would contain "Ing." and fail the
  // comparison.
  ASSERT_TRUE(sh.Execute("sqlite3", {path_, "DELETE FROM Clients WHERE Anrede = 'Ing.'"}));
  db_ = fw::New<fw::SQLiteDatabase>(path_);
  ASSERT_TRUE(db_->Connect());
  ZOVShared::DataDB = db_;
  EXPECT_EQ(offered(), second);
}

// The values come in the order of their first row, whether an index leads
// with the column (then read by jumping from value to value) or not; empty
// and missing values count as values, a missing one given as empty.
TEST_F(ListFillers, ComboDistinctKeepsTheFirstRowOrderWithAndWithoutAnIndex) {
  // The first rows give the order VISA, BAR, NULL, empty, Abc. An index on Art would run NULL,
  // empty, Abc, BAR, VISA instead, so this data shows whether values read through the index are
  // put back into row order.
  ASSERT_TRUE(db_->SQLExecute("CREATE TABLE Pay (ID INTEGER PRIMARY KEY, Art TEXT, Other TEXT)"));
  ASSERT_TRUE(db_->SQLExecute("INSERT INTO Pay (Art) VALUES ('VISA'), ('BAR'), (NULL), ('VISA'), (''), ('Abc'), ('BAR')"));
  auto popupRows = [&] {
    fw::PopupMenu popup;
    LoadPopupDistinct(&popup, "Art", "Pay", false);
    return Rows(popup);
  };
  const Strings plain = popupRows();
  ASSERT_FALSE(plain.empty());
  // Three states are compared: no index, an index where Art comes second, and one that leads with
  // Art. All must give the same rows as the first reading.
  ASSERT_TRUE(db_->SQLExecute("CREATE INDEX PayOther ON Pay(Other, Art)"));  // does not lead with Art
  EXPECT_EQ(popupRows(), plain);
  ASSERT_TRUE(db_->SQLExecute("CREATE INDEX PayArt ON Pay(Art)"));
  EXPECT_EQ(popupRows(), plain);
  // The combo box leaves out the NULL and the empty value that the popup menu keeps, so three of
  // the five distinct values remain.
  fw::ComboBox combo;
  LoadComboDistinct(&combo, "Art", "Pay", "");
  EXPECT_EQ(Rows(combo), (Strings{"VISA", "BAR", "Abc"}));
}

// "Her", "rr,Fr" and "err" all occur inside the text "Herr,Frau", one of them across the comma. A
// plain search in that text would drop them, so the defaults must be split and compared one by
// one.
TEST_F(ListFillers, ComboDistinctComparesWithWholeDefaultsNotTheirText) {
  ASSERT_TRUE(db_->SQLExecute("CREATE TABLE Titles (T TEXT)"));
  for (const char* t : {"Her", "rr,Fr", "FRAU", "Frau Dr.", "err"})
    ASSERT_TRUE(db_->SQLExecute("INSERT INTO Titles (T) VALUES (?)", fw::String(t)));
  fw::ComboBox combo;
  LoadComboDistinct(&combo, "T", "Titles", "Herr,Frau");
  Strings rows = Rows(combo);
  ASSERT_GE(rows.size(), 2u);
  Strings offered(rows.begin() + 2, rows.end());
  std::sort(offered.begin(), offered.end());
  // Parts of the defaults text are values of their own; "FRAU" is "Frau".
  EXPECT_EQ(offered, (Strings{"Frau Dr.", "Her", "err", "rr,Fr"}));
}

// Without rows in the table the defaults alone are offered. The second call replaces them and
// writes the names in small letters, which SQLite accepts for tables and columns. With no defaults
// given "herr" is no longer left out.
TEST_F(ListFillers, ComboDistinctWithoutDefaultsOrRows) {
  fw::ComboBox combo;
  LoadComboDistinct(&combo, "Name", "Empty", "Herr,Frau");
  EXPECT_EQ(Rows(combo), (Strings{"Herr", "Frau"}));
  LoadComboDistinct(&combo, "anrede", "clients", "");
  Strings rows = Rows(combo);
  std::sort(rows.begin(), rows.end());
  // "Frau" and "  Frau  " are distinct values that trim alike.
  EXPECT_EQ(rows, (Strings{"Dr.", "Frau", "Frau", "Herrn", "herr"}));
}

// A name that holds SQL must be taken as one odd name, so it ends in an unknown column or table
// and nothing of it is run. The column cases need their own check because SQLite can read an
// unknown name in double quotes as a text value, which would fill the list instead of giving an
// error.
TEST_F(ListFillers, UnknownNamesAreDatabaseErrorsAndLeaveTheControl) {
  struct Case {
    const char* column;
    const char* table;
    const char* detail;
  } cases[] = {
      {"Anrede", "Missing", "no such table"},
      {"Nope", "Clients", "no such column"},
      {"Anrede from Clients; DROP TABLE Clients; --", "Clients", "no such column"},
      {"Anrede", "Clients where 1=1 --", "no such table"},
  };
  for (const Case& c : cases) {
    fw::ComboBox combo;
    combo.AddRow("bleibt");
    // The expected dialog has to be announced before the call, because the filler shows it while
    // it runs.
    fw::testing::Expect::Message({.title = "Fehler", .message = "Database Error: 1"}).Answer(1);
    LoadComboDistinct(&combo, c.column, c.table, "Herr");
    // The old row is still there and the default "Herr" was not added: on an error the control is
    // not touched at all.
    EXPECT_EQ(Rows(combo), (Strings{"bleibt"})) << c.column;
    ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
    EXPECT_NE(fw::testing::Recorded::Messages().back().explanation.Utf8().find(c.detail), std::string::npos)
        << fw::testing::Recorded::Messages().back().explanation.Utf8();
    fw::testing::Expect::Message({.message = "Database Error: 1"}).Answer(1);
    fw::PopupMenu popup;
    popup.AddRow("bleibt");
    LoadPopupDistinct(&popup, c.column, c.table, true);
    EXPECT_EQ(Rows(popup), (Strings{"bleibt"}));
  }
  // Zero pending dialogs proves that each announced message was really shown, for the combo box
  // and for the popup menu.
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  // The table is still there.
  fw::Ref<fw::RecordSet> rs = db_->SQLSelect("SELECT count(*) FROM Clients");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->IdxField(1)->StringValue().Utf8(), "8");
}

// The column holds a semicolon and a space, the table name double quotes, which must be doubled
// when the name is put into the statement. Otherwise it would end at the first inner quote.
TEST_F(ListFillers, OddNamesAreQuoted) {
  fw::PopupMenu popup;
  LoadPopupDistinct(&popup, "Col; x", "Odd \"Name\"", false);
  EXPECT_EQ(Rows(popup), (Strings{"ok"}));
}

// Unlike the distinct filler this one gives the values as they are stored: "  Frau  " keeps its
// spaces. Each successful call replaces the rows of the one before, and a failing query leaves
// them, which the last comparison shows.
TEST_F(ListFillers, ComboSQLBindsValues) {
  fw::ComboBox combo;
  LoadComboSQL("SELECT Artikel FROM Docentries WHERE RefID = ? ORDER BY Artikel", &combo, {fw::Variant("12")});
  EXPECT_EQ(Rows(combo), (Strings{"Mutter", "Schraube"}));
  LoadComboSQL("SELECT Anrede FROM Clients WHERE Name = ?", &combo, {fw::Variant("Blank")});
  EXPECT_EQ(Rows(combo), (Strings{"  Frau  "}));
  fw::testing::Expect::Message({.message = "Database Error: 1"}).Answer(1);
  LoadComboSQL("SELECT x FROM Missing", &combo);
  EXPECT_EQ(Rows(combo), (Strings{"  Frau  "}));
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
}

// The flag adds an empty row only if there are values: the empty table gives no row and no
// selection. Docentries has the two values '12' and '13', so the empty row gets index 2 and is
// selected.
TEST_F(ListFillers, PopupDistinctAndItsEmptyRow) {
  fw::PopupMenu popup;
  LoadPopupDistinct(&popup, "Name", "Empty", true);
  EXPECT_EQ(popup.ListCount(), 0);
  EXPECT_EQ(popup.ListIndex(), -1);
  LoadPopupDistinct(&popup, "RefID", "Docentries", true);
  Strings rows = Rows(popup);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(popup.ListIndex(), 2);
}

// The first three fillers handle a nil control themselves and show a message of their own, not the
// database one. LoadListboxData and SelectPopupText let the NilObjectException through, so their
// callers have to deal with it.
TEST_F(ListFillers, NilControlsEndInTheRoutinesMessage) {
  fw::testing::Expect::Message({.title = "Fehler", .message = "Error on cboload!"}).Answer(1);
  LoadComboDistinct(nullptr, "Anrede", "Clients", "");
  fw::testing::Expect::Message({.message = "Error on cboload (sql)"}).Answer(1);
  LoadComboSQL("SELECT Name FROM Clients", nullptr);
  fw::testing::Expect::Message({.message = "Error on load popup!"}).Answer(1);
  LoadPopupDistinct(nullptr, "Anrede", "Clients", false);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Error");
  EXPECT_THROW(LoadListboxData("Clients", "", nullptr, "", false, ""), fw::NilObjectException);
  EXPECT_THROW(SelectPopupText(nullptr, "x"), fw::NilObjectException);
}

// The reference "12" picks two of the three rows, and the fields fill the columns from the left in
// the order they are named. The column count stays at 3 although only two fields are loaded.
TEST_F(ListFillers, ListboxRowsOfOneDocument) {
  fw::Listbox list;
  list.SetColumnCount(3);
  list.AddRow("alt");
  LoadListboxData("Docentries", "Artikel,Menge", &list, "12", false, "");
  ASSERT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.Cell(0, 0).Utf8(), "Schraube");
  EXPECT_EQ(list.Cell(0, 1).Utf8(), "3,00");
  EXPECT_EQ(list.Cell(1, 0).Utf8(), "Mutter");
  EXPECT_TRUE(list.Visible());
  EXPECT_TRUE(list.Enabled());
  EXPECT_EQ(list.ColumnCount(), 3);

  // A clause wins over the document reference.
  LoadListboxData("Docentries", "", &list, "12", false, "WHERE RefID = '13'");
  // With an empty field list all columns of the table are read: ID, RefID and Artikel come to
  // cells 0, 1 and 2, so "Nagel" stands in cell 2.
  ASSERT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.Cell(0, 2).Utf8(), "Nagel");

  // A reference that only looks like SQL is a bound value.
  LoadListboxData("Docentries", "Artikel", &list, "12' OR '1'='1", false, "");
  // No RefID equals the whole text, so nothing is found. A list without rows is disabled but stays
  // visible.
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_FALSE(list.Enabled());
  EXPECT_TRUE(list.Visible());
}

// The check box takes column 0 and moves the fields one to the right, so Artikel is in column 1,
// the sorted one. The rows were inserted as Schraube, Mutter, Nagel and must come back sorted;
// "3,00" next to "Schraube" shows that whole rows are moved. The empty reference loads the rows of
// all documents.
TEST_F(ListFillers, ListboxCheckBoxColumnAndSorting) {
  fw::Listbox list;
  list.SetColumnCount(3);
  list.SetSortedColumn(1);
  LoadListboxData("Docentries", "Artikel,Menge", &list, "", true, "");
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.Cell(0, 1).Utf8(), "Mutter");
  EXPECT_EQ(list.Cell(1, 1).Utf8(), "Nagel");
  EXPECT_EQ(list.Cell(2, 1).Utf8(), "Schraube");
  EXPECT_EQ(list.Cell(2, 2).Utf8(), "3,00");
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(list.CellType(r, 0), fw::Listbox::TypeCheckbox);
    EXPECT_FALSE(list.CellCheck(r, 0));
  }
}

// Here the list differs from the combo box and the popup menu: after a failing query the old rows
// are gone and the list is disabled, as with an empty result.
TEST_F(ListFillers, ListboxReportsAFailingQuery) {
  fw::Listbox list;
  list.AddRow("alt");
  fw::testing::Expect::Message({.title = "Fehler", .message = "Database Error: 1"}).Answer(1);
  LoadListboxData("Missing", "", &list, "", false, "");
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_FALSE(list.Enabled());
  EXPECT_TRUE(list.Visible());
  // An empty table name does nothing at all.
  list.AddRow("bleibt");
  LoadListboxData("", "", &list, "", false, "");
  EXPECT_EQ(list.ListCount(), 1);
}

// Only the columns from 1 on change places, so the key in column 0 stays with its position: after
// swapping 2 and 3, row 2 holds "k2" with "a3".
TEST_F(ListFillers, SwapRowsKeepsColumnZero) {
  fw::Listbox list;
  list.SetColumnCount(3);
  for (int r = 0; r < 5; ++r) list.AddRow({"k" + std::to_string(r), "a" + std::to_string(r), "b" + std::to_string(r)});
  SwapListboxRows(&list, 2, 3);
  EXPECT_EQ(list.Cell(2, 0).Utf8(), "k2");
  EXPECT_EQ(list.Cell(2, 1).Utf8(), "a3");
  EXPECT_EQ(list.Cell(3, 2).Utf8(), "b2");
  // With five rows the last index is 4, so 5 and -1 are out of range. Such a call must change
  // nothing, even for the row that does exist, and a nil list is ignored without an exception.
  SwapListboxRows(&list, 4, 5);
  SwapListboxRows(&list, -1, 0);
  SwapListboxRows(nullptr, 0, 1);
  EXPECT_EQ(list.Cell(4, 1).Utf8(), "a4");
  EXPECT_EQ(list.Cell(0, 1).Utf8(), "a0");
}

// The first call runs on a menu without rows and must simply find nothing. A text that is not in
// the list clears the selection: after "angebot" has selected row 1, "Gutschrift" sets it to -1
// instead of leaving the old row selected.
TEST_F(ListFillers, SelectPopupTextIgnoresCase) {
  fw::PopupMenu popup;
  SelectPopupText(&popup, "x");
  for (const char* r : {"Rechnung", "Angebot", "Lieferschein"}) popup.AddRow(r);
  SelectPopupText(&popup, "angebot");
  EXPECT_EQ(popup.ListIndex(), 1);
  SelectPopupText(&popup, "Gutschrift");
  EXPECT_EQ(popup.ListIndex(), -1);
}

}  // namespace

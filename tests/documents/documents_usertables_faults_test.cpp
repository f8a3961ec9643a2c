// The user tables page where it changes the database, on a real database
// read back with the sqlite3 shell: saving a stored month (every user cell,
// an emptied one as the empty text) and a new one, each as one transaction
// that a failure rolls back while the grid keeps what was typed; the column
// removal window and its rebuild (one transaction, free working names, the
// table as it was after any failure); the checks before any change of a
// table; printing into a PDF and the export through their seams.
#include <fstream>
#include <sstream>

#include "common/DateTexts.h"
#include "controls/ListboxToTabText.h"
#include "documents/UserTables.h"
#include "documents/WindowdropTable.h"
#include "documents_usertables_fixture.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/testing_print.h"
#include "runtime/PickedID.h"
#include "windows/Inputwindow.h"

namespace doctest {
namespace {

class UserTableChanges : public UserTablesView {
 protected:
  // Every row of a table as the shell prints it, typed: "ID|typeof:value|...".
  std::string Dump(const std::string& table) {
    std::string columns = Shell("SELECT group_concat('typeof(\"' || q || '\") || '':'' || quote(\"' || q || "
                                "'\")', ' || ''|'' || ') FROM (SELECT replace(name, '\"', '\"\"') AS q "
                                "FROM pragma_table_info('" + table + "'))");
    return Shell("SELECT " + columns + " FROM \"" + table + "\" ORDER BY ID");
  }
  std::string Columns(const std::string& table) {
    return Shell("SELECT group_concat(name || ' ' || type, ',') FROM pragma_table_info('" + table + "')");
  }
  std::string WorkingTables() {
    return Shell("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE name LIKE 'tmp%' "
                 "ORDER BY name)");
  }
  size_t Messages() const { return fw::testing::Recorded::Messages().size(); }
};

// ---- saving ---------------------------------------------------------------------------

TEST_F(UserTableChanges, AStoredMonthIsSavedWholeAnEmptiedCellAsTheEmptyText) {
  View().LoadTabellen("Kassa");
  Grid().SetCell(0, 4, "");   // was 10
  Grid().SetCell(1, 5, "8");  // was 7
  Grid().SetCell(1, 3, "31.12.1999");  // the date is not written back
  View().SaveTabelle();
  EXPECT_EQ(Shell("SELECT typeof(Cassa) || ':' || quote(Cassa) || '|' || Bank || '|' || Datum FROM Kassa "
                  "WHERE Monat = '03' ORDER BY ID"),
            "text:''|*2|01.03.2015\ntext:'#5'|8|02.03.2015");
  EXPECT_EQ(Shell("SELECT count(*) FROM Kassa"), "3");
  View().LoadTabellen("Kassa");
  EXPECT_EQ(Grid().Cell(0, 4).Utf8(), "");  // the emptied cell stays empty
  // A cell still being typed in is saved with what it shows.
  Grid().EditCell(1, 4);
  Grid().SetCell(1, 4, "5");
  View().SaveTabelle();
  EXPECT_EQ(Shell("SELECT Cassa FROM Kassa WHERE Datum = '02.03.2015'"), "5");
}

TEST_F(UserTableChanges, AFailedSaveRollsTheMonthBackIsShownOnceAndTheGridKeepsItsText) {
  struct Case {
    const char* month;
    const char* trigger;  // refuses the value typed into the last data row
  };
  for (const Case& c : {Case{"03", "BEFORE UPDATE ON Kassa WHEN NEW.Cassa = 'boom'"},
                        Case{"02", "BEFORE INSERT ON Kassa WHEN NEW.Cassa = 'boom'"}}) {
    SCOPED_TRACE(c.month);
    ASSERT_TRUE(ZOVShared::DataDB->SQLExecute(std::string("CREATE TRIGGER refuse ") + c.trigger +
                                              " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    View().TagesInkassoMonat = c.month;
    View().LoadTabellen("Kassa");
    const int last = Grid().ListCount() - 2;
    const std::string before = Dump("Kassa");
    Grid().SetCell(0, 4, "11");
    Grid().SetCell(last, 4, "boom");
    const size_t shown = Messages();
    Expect::Message({.title = String("Fehler")}).Answer(1);
    View().SaveTabelle();
    EXPECT_EQ(Messages(), shown + 1);
    EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "refused");
    EXPECT_EQ(Dump("Kassa"), before);
    EXPECT_EQ(Grid().Cell(0, 4).Utf8(), "11");
    EXPECT_EQ(Grid().Cell(last, 4).Utf8(), "boom");
    // Once the refusal is gone, the same grid is saved as it stands.
    ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("DROP TRIGGER refuse"));
    View().SaveTabelle();
    EXPECT_EQ(Shell("SELECT group_concat(Cassa, ',') FROM (SELECT Cassa FROM Kassa WHERE Jahr = '2015' AND Monat = '" +
                    std::string(c.month) + "' AND Cassa IN ('11', 'boom') ORDER BY ID)"),
              "11,boom");
  }
  EXPECT_EQ(Shell("SELECT count(*) FROM Kassa WHERE Monat = '02'"), "28");
}

// ---- the checks before a change ------------------------------------------------------

TEST_F(UserTableChanges, OnlyListedUserTablesWithTheirFourLeadingColumnsAreChanged) {
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE Odd (Jahr VarChar, ID INTEGER PRIMARY KEY, Monat VarChar, Datum VarChar, "
                            "A VarChar, B VarChar)"));
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE Hidden (ID INTEGER PRIMARY KEY, Jahr VarChar, Monat VarChar, "
                            "Datum VarChar, A VarChar, B VarChar)"));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Tabellen (Name) VALUES ('Odd'), ('docs'), ('Missing')"));
  struct Case {
    const char* table;
    bool accepted;
  };
  for (const Case& c : {Case{"Kassa", true}, Case{"kassa", true}, Case{"Odd", false}, Case{"Hidden", false},
                        Case{"docs", false}, Case{"Missing", false}, Case{"sqlite_master", false}, Case{"", false}}) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(!UserTableColumns(db, c.table).empty(), c.accepted);
    if (c.accepted) continue;
    const std::string probe = std::string(c.table) == "Odd" || std::string(c.table) == "Hidden" ? c.table : "Kassa";
    const std::string before = Dump(probe), columns = Columns(probe);
    EXPECT_FALSE(DropUserTableColumn(db, c.table, "A"));
    View().CurrentName = c.table;
    View().Tabellefunction("addspalte");  // asks for nothing
    EXPECT_EQ(Dump(probe), before);
    EXPECT_EQ(Columns(probe), columns);
  }
  // A grid that no longer matches its table (a column renamed meanwhile,
  // or another table named) is not saved.
  View().CurrentName = "Kassa";
  View().LoadTabellen("Kassa");
  Grid().SetCell(0, 4, "99");
  const std::string kassa = Dump("Kassa");
  ASSERT_TRUE(db.SQLExecute("ALTER TABLE Kassa RENAME COLUMN Bank TO Karte"));
  Expect::Message({.message = String("Tabelle nicht gespeichert!")}).Answer(1);
  View().SaveTabelle();
  EXPECT_EQ(Dump("Kassa"), kassa);
  View().CurrentName = "Hidden";
  Expect::Message({.message = String("Tabelle nicht gespeichert!")}).Answer(1);
  View().SaveTabelle();
  EXPECT_EQ(Shell("SELECT count(*) FROM Hidden"), "0");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

TEST_F(UserTableChanges, ANewColumnNameMustBeAnAcceptableName) {
  View().LoadTabellen("Kassa");
  const std::string columns = Columns("Kassa");
  // Whatever reaches the view from the input window is checked again.
  for (const char* name : {"Bad\"; DROP TABLE Docs; --", "Docs", "sqlite_x", "1a", "Über"}) {
    SCOPED_TRACE(name);
    Expect::Modal<Inputwindow>([name](Inputwindow& w) {
      w.Close();
      ZOVShared::PickedID = name;
    });
    Expect::Message({.title = String("Name nicht erlaubt!")}).Answer(1);
    View().Tabellefunction("addspalte");
    EXPECT_EQ(Columns("Kassa"), columns);
  }
  EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name = 'Docs'"), "1");
  // A name the table has already is refused by the database, shown once.
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.Close();
    ZOVShared::PickedID = "bank";
  });
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().Tabellefunction("addspalte");
  EXPECT_EQ(Columns("Kassa"), columns);
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.Close();
    ZOVShared::PickedID = "Karte_2";
  });
  View().Tabellefunction("addspalte");
  EXPECT_EQ(Columns("Kassa"), columns + ",Karte_2 VarChar");
  // A name of several words is added as it is, and the grid reads it back.
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.Close();
    ZOVShared::PickedID = "Bar_Geld Kasse";
  });
  View().Tabellefunction("addspalte");
  EXPECT_EQ(Columns("Kassa"), columns + ",Karte_2 VarChar,Bar_Geld Kasse VarChar");
  View().LoadTabellen("Kassa");
  EXPECT_EQ(Grid().Heading(Grid().ColumnCount() - 2).Utf8(), "Bar_Geld Kasse");
}

// ---- the column removal ---------------------------------------------------------------

class ColumnRemoval : public UserTableChanges {
 protected:
  // "Meine Kasse" (a blank in its name) with the user columns A, "B x" and
  // C"q, rows of two years, one of them with NULLs and numbers.
  void MakeTable() {
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    ASSERT_TRUE(db.SQLExecute("DROP TABLE IF EXISTS \"Meine Kasse\""));
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE \"Meine Kasse\" (ID Integer, Jahr VarCahr, Monat VarChar, Datum VarChar, "
                              "A VarChar, \"B x\" VarChar, \"C\"\"q\" VarChar, PRIMARY KEY(ID))"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO \"Meine Kasse\" VALUES (3, '2015', '03', '01.03.2015', 'a1', 'b1', 'c1'), "
                              "(7, '2014', '12', '24.12.2014', NULL, 'b2', 'c2'), (9, '2015', '03', '', 'a3', NULL, '')"));
    if (Shell("SELECT count(*) FROM Tabellen WHERE Name = 'Meine Kasse'") == "0")
      ASSERT_TRUE(db.SQLExecute("INSERT INTO Tabellen (Name) VALUES ('Meine Kasse')"));
  }
};

TEST_F(ColumnRemoval, TheRebuildKeepsEveryRowAndTheOtherColumnsInTheirOrder) {
  struct Case {
    const char* removed;
    const char* columns;
    const char* rows;
  };
  for (const Case& c :
       {Case{"A", "ID INTEGER,Jahr VarChar,Monat VarChar,Datum VarChar,B x VarChar,C\"q VarChar",
             "integer:3|text:'2015'|text:'03'|text:'01.03.2015'|text:'b1'|text:'c1'\n"
             "integer:7|text:'2014'|text:'12'|text:'24.12.2014'|text:'b2'|text:'c2'\n"
             "integer:9|text:'2015'|text:'03'|text:''|null:NULL|text:''"},
        Case{"B x", "ID INTEGER,Jahr VarChar,Monat VarChar,Datum VarChar,A VarChar,C\"q VarChar",
             "integer:3|text:'2015'|text:'03'|text:'01.03.2015'|text:'a1'|text:'c1'\n"
             "integer:7|text:'2014'|text:'12'|text:'24.12.2014'|null:NULL|text:'c2'\n"
             "integer:9|text:'2015'|text:'03'|text:''|text:'a3'|text:''"},
        Case{"C\"q", "ID INTEGER,Jahr VarChar,Monat VarChar,Datum VarChar,A VarChar,B x VarChar",
             "integer:3|text:'2015'|text:'03'|text:'01.03.2015'|text:'a1'|text:'b1'\n"
             "integer:7|text:'2014'|text:'12'|text:'24.12.2014'|null:NULL|text:'b2'\n"
             "integer:9|text:'2015'|text:'03'|text:''|text:'a3'|null:NULL"}}) {
    SCOPED_TRACE(c.removed);
    MakeTable();
    EXPECT_TRUE(DropUserTableColumn(*ZOVShared::DataDB, "Meine Kasse", c.removed));
    EXPECT_EQ(Columns("Meine Kasse"), c.columns);
    EXPECT_EQ(Dump("Meine Kasse"), c.rows);
    EXPECT_EQ(WorkingTables(), "");
    EXPECT_EQ(Shell("SELECT count(*) FROM Tabellen WHERE Name = 'Meine Kasse'"), "1");
    EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('Meine Kasse') WHERE pk = 1 AND name = 'ID'"), "1");
  }
  // Neither the four leading columns nor an unknown one are removed, and the
  // last user column stays.
  const std::string before = Dump("Meine Kasse");
  for (const char* refused : {"ID", "Jahr", "Datum", "Z"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(DropUserTableColumn(*ZOVShared::DataDB, "Meine Kasse", refused));
    EXPECT_EQ(Dump("Meine Kasse"), before);
  }
  ASSERT_TRUE(DropUserTableColumn(*ZOVShared::DataDB, "Meine Kasse", "B x"));
  const std::string last = Dump("Meine Kasse");
  EXPECT_FALSE(DropUserTableColumn(*ZOVShared::DataDB, "Meine Kasse", "A"));
  EXPECT_EQ(Dump("Meine Kasse"), last);
}

TEST_F(ColumnRemoval, AFailureAnywhereLeavesTheTableAsItWasAndNoWorkingTable) {
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // The user's own tables under the working names stay untouched.
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE TMP (ID INTEGER PRIMARY KEY, Jahr, Monat, Datum, X)"));
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE tmp1 (Y)"));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO TMP VALUES (1, '2015', '01', 'd', 'keep')"));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO tmp1 VALUES ('too')"));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Tabellen (Name) VALUES ('TMP')"));
  const std::string tmp = Dump("TMP");
  struct Case {
    const char* name;
    const char* prepare;  // makes one statement of the rebuild fail
    const char* undo;
  };
  for (const Case& c :
       {Case{"the copy", "INSERT INTO \"Meine Kasse\" (ID, Jahr, Monat, Datum, A) VALUES ('x', '2015', '03', '', 'z')",
             ""},
        Case{"the renaming", "CREATE VIEW broken AS SELECT * FROM gone", "DROP VIEW broken"}}) {
    SCOPED_TRACE(c.name);
    MakeTable();
    if (std::string(c.name) == "the copy") {
      // An ID that is no whole number cannot go into the rebuilt table.
      ASSERT_TRUE(db.SQLExecute("DROP TABLE \"Meine Kasse\""));
      ASSERT_TRUE(db.SQLExecute("CREATE TABLE \"Meine Kasse\" (ID TEXT, Jahr VarChar, Monat VarChar, Datum VarChar, "
                                "A VarChar, \"B x\" VarChar)"));
    }
    ASSERT_TRUE(db.SQLExecute(c.prepare)) << db.ErrorMessage().Utf8();
    const std::string columns = Columns("Meine Kasse"), rows = Dump("Meine Kasse");
    const size_t shown = Messages();
    Expect::Message({.title = String("Fehler")}).Answer(1);
    EXPECT_FALSE(DropUserTableColumn(db, "Meine Kasse", "A"));
    EXPECT_EQ(Messages(), shown + 1);
    EXPECT_EQ(Columns("Meine Kasse"), columns);
    EXPECT_EQ(Dump("Meine Kasse"), rows);
    EXPECT_EQ(WorkingTables(), "TMP,tmp1");  // only the user's own
    EXPECT_EQ(Dump("TMP"), tmp);
    EXPECT_EQ(Shell("SELECT Y FROM tmp1"), "too");
    if (*c.undo) ASSERT_TRUE(db.SQLExecute(c.undo));
  }
  // Without a fault the rebuild works beside them, under other names.
  MakeTable();
  EXPECT_TRUE(DropUserTableColumn(db, "Meine Kasse", "A"));
  EXPECT_EQ(WorkingTables(), "TMP,tmp1");
  EXPECT_EQ(Dump("TMP"), tmp);
  // A user table named TMP loses its column like any other.
  ASSERT_TRUE(db.SQLExecute("ALTER TABLE TMP ADD COLUMN W VarChar"));
  EXPECT_TRUE(DropUserTableColumn(db, "TMP", "X"));
  EXPECT_EQ(Columns("TMP"), "ID INTEGER,Jahr VarChar,Monat VarChar,Datum VarChar,W VarChar");
  EXPECT_EQ(Shell("SELECT count(*) || Jahr FROM TMP"), "12015");
  EXPECT_EQ(Shell("SELECT Y FROM tmp1"), "too");
}

TEST_F(ColumnRemoval, TheWindowOffersTheUserColumnsAndAsksFirst) {
  MakeTable();
  View().CurrentName = "Meine Kasse";
  View().TagesinkassoJahr = "2015";
  View().LoadTabellen("Meine Kasse");
  ASSERT_EQ(Grid().ColumnCount(), 8);
  const std::string whole = Dump("Meine Kasse");
  struct Case {
    const char* name;
    int choose;      // index in pColumn, -1 none
    int confirm;     // the confirmation's answer, -1 not asked
    bool cancelButton;
    bool removed;
  };
  for (const Case& c : {Case{"Abbrechen", 1, -1, true, false}, Case{"Escape", 1, -1, true, false},
                        Case{"cancelled confirmation", 1, 0, false, false},
                        Case{"no column chosen", -1, 1, false, false}, Case{"B x removed", 1, 1, false, true}}) {
    SCOPED_TRACE(c.name);
    bool stayedOpen = false;
    Expect::Modal<WindowdropTable>([&](WindowdropTable& w) {
      EXPECT_EQ(w.Title().Utf8(), "Spalte löschen");
      EXPECT_EQ(w.Table.Utf8(), "Meine Kasse");
      ASSERT_EQ(w.pColumn().ListCount(), 3);
      EXPECT_EQ(w.pColumn().List(0).Utf8(), "A");
      EXPECT_EQ(w.pColumn().List(1).Utf8(), "B x");
      EXPECT_EQ(w.pColumn().List(2).Utf8(), "C\"q");
      EXPECT_EQ(w.Label1().Text().Utf8(), "Spalte auswählen");
      w.pColumn().SetListIndex(c.choose);
      if (c.cancelButton) {
        if (std::string(c.name) == "Escape") Sim::Key(w, "\x1b");
        else w.PushButton2().Push();
        EXPECT_TRUE(w.IsClosed());
        return;
      }
      Expect::Message({.title = String("Achtung unwiederruflicher Löschvorgang!"),
                       .message = String("Wollen sie wirklich die ausgewählte Spalte löschen?")})
          .Answer(c.confirm);
      w.PushButton1().Push();
      stayedOpen = !w.IsClosed();
      if (stayedOpen) w.PushButton2().Push();
    });
    View().Tabellefunction("deletespalte");
    EXPECT_EQ(stayedOpen, std::string(c.name) == "no column chosen");
    EXPECT_EQ(Expect::PendingModals(), 0);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    if (!c.removed) EXPECT_EQ(Dump("Meine Kasse"), whole);
  }
  EXPECT_EQ(Columns("Meine Kasse"), "ID INTEGER,Jahr VarChar,Monat VarChar,Datum VarChar,A VarChar,C\"q VarChar");
  // The grid shows the table again, without the column.
  EXPECT_EQ(Grid().ColumnCount(), 7);
  EXPECT_EQ(Grid().Heading(5).Utf8(), "C\"q");
  // Every opening starts afresh: no columns, no table.
  WindowdropTable& again = WindowdropTable::Instance();
  EXPECT_EQ(again.pColumn().ListCount(), 0);
  EXPECT_TRUE(again.Table.IsEmpty());
  again.Close();
}

// ---- print and export ------------------------------------------------------------------

TEST_F(UserTableChanges, ThePrintoutStartsWithTheDateAndTheExportIsTheGridsTabText) {
  View().LoadTabellen("Kassa");
  const std::string pdf = (folder_ / "grid.pdf").string();
  Expect::PageSetup(true);
  Expect::Print(String(pdf));
  View().Tabellefunction("print");
  ASSERT_FALSE(fw::testing::Recorded::PageSetups().empty());
  EXPECT_TRUE(fw::testing::Recorded::PageSetups().back().Landscape());
  std::optional<std::string> text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_TRUE(text);
  for (const char* shown : {"Datum", "Cassa", "Bank", "Summe", "Summen", "*2", "#5"})
    EXPECT_NE(text->find(shown), std::string::npos) << shown;
  // The date as the grid shows it: in this system's form.
  EXPECT_NE(text->find(ShownDate("01.03.2015").Utf8()), std::string::npos);
  for (const char* hidden : {"Jahr", "Monat", "2015 03"}) EXPECT_EQ(text->find(hidden), std::string::npos) << hidden;
  // Cancelled dialogs print nothing.
  const size_t prints = fw::testing::Recorded::Prints().size();
  Expect::PageSetup(false);
  View().Tabellefunction("print");
  EXPECT_EQ(fw::testing::Recorded::Prints().size(), prints);

  // The export writes what ListboxToTabText writes of the grid from the date on.
  const std::string file = (folder_ / "Tabelle.xls").string();
  Expect::SaveFile(String(file));
  View().Tabellefunction("excel");
  const auto& dialog = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(dialog.suggestedName.Utf8(), "Tabelle.xls");
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), ListboxTabText(Grid(), 3).Utf8());
  Expect::SaveFile(nullptr);
  fs::remove(file);
  View().Tabellefunction("excel");
  EXPECT_FALSE(fs::exists(file));
  View().Tabellefunction("0");  // the hint does nothing
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

}  // namespace
}  // namespace doctest

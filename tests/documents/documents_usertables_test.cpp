// The user tables page on a real database: the header's year and month
// menus (dismissing either changes and reloads nothing), the grid of a
// month (stored rows or one row per day, the sums with the "*" and "#"
// markers), which cells open for editing, Return in a cell, the cell
// backgrounds by pixels, a new column named through the input window, and
// the question about typed cells before another table or a column change.
#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "documents_usertables_fixture.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "documents/UserTables.h"
#include "documents/WindowdropTable.h"
#include "windows/Inputwindow.h"

namespace doctest {
namespace {

class UserTables : public UserTablesView {
 protected:
  ActionBar& Bar() const { return Get<ActionBar>("tagesMenu"); }
  String Caption(const char* tag) const {
    for (const auto& b : Bar().BarObject)
      if (b->tag == String(tag)) return b->text;
    return "<none>";
  }
  void Press(const char* tag) { View().tagesMenu_PressButton(Bar(), "", tag, 0); }
  std::vector<std::string> Row(int r) const {
    std::vector<std::string> cells;
    for (int c = 0; c < Grid().ColumnCount(); ++c) cells.push_back(Grid().Cell(r, c).Utf8());
    return cells;
  }
  static std::string Amount(double v) { return FormatAmount(v, true, false).Utf8(); }
};

TEST_F(UserTables, AStoredMonthShowsItsRowsAndSums) {
  View().LoadTabellen("Kassa");
  fw::Listbox& g = Grid();
  ASSERT_EQ(g.ColumnCount(), 7);  // ID, Jahr, Monat, Datum, Cassa, Bank, Summe
  EXPECT_EQ(g.Heading(4).Utf8(), "Cassa");
  EXPECT_EQ(g.Heading(6).Utf8(), "Summe");
  ASSERT_EQ(g.ListCount(), 3);
  // Row 1: 10, then "*2" doubles the running sum; row 2: "#5" is skipped.
  EXPECT_EQ(g.Cell(0, 6).Utf8(), Amount(20));
  EXPECT_EQ(g.Cell(1, 6).Utf8(), Amount(7));
  EXPECT_EQ(g.Cell(2, 3).Utf8(), "Summen");
  EXPECT_EQ(g.Cell(2, 4).Utf8(), Amount(10));
  EXPECT_EQ(g.Cell(2, 5).Utf8(), Amount(7));
  EXPECT_EQ(g.Cell(2, 6).Utf8(), Amount(27));
  for (int c : {0, 1, 2}) EXPECT_EQ(g.Column(c).WidthActual(), 0) << c;
  // The days as this system shows them, also one written under another
  // locale.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Kassa SET Datum = '02-03-2015' WHERE Datum = '02.03.2015'"));
  View().LoadTabellen("Kassa");
  EXPECT_EQ(g.Cell(0, 3), DateToText(fw::New<fw::Date>(2015, 3, 1)));
  EXPECT_EQ(g.Cell(1, 3), DateToText(fw::New<fw::Date>(2015, 3, 2)));
}

TEST_F(UserTables, AnEmptyMonthShowsOneRowPerDay) {
  View().TagesInkassoMonat = "02";
  View().LoadTabellen("Kassa");
  ASSERT_EQ(Grid().ListCount(), 28 + 1);
  EXPECT_EQ(Row(0)[0], "");
  EXPECT_EQ(Row(0)[1], "2015");
  EXPECT_EQ(Row(0)[2], "02");
  EXPECT_EQ(Row(0)[3], DateToText(fw::New<fw::Date>(2015, 2, 1)).Utf8());
  EXPECT_EQ(Row(27)[3], DateToText(fw::New<fw::Date>(2015, 2, 28)).Utf8());
  // Without a current record, or for a name that is no listed user table,
  // the grid stays empty.
  View().CurrentID = "";
  View().LoadTabellen("Kassa");
  EXPECT_EQ(Grid().ListCount(), 0);
  View().CurrentID = "1";
  for (const char* name : {"Docs", "Kassa\"; DROP TABLE Docs; --", ""}) {
    SCOPED_TRACE(name);
    View().LoadTabellen(name);
    EXPECT_EQ(Grid().ListCount(), 0);
  }
  EXPECT_NE(One("SELECT count(*) FROM Docs").Utf8(), "<none>");
}

TEST_F(UserTables, DismissingTheMonthOrYearMenuChangesAndReloadsNothing) {
  View().LoadTabellen("Kassa");
  View().CaptionTableBar(Bar());
  Grid().SetCell(0, 4, "edited, not saved");
  for (const char* tag : {"Monat", "Jahr"}) {
    SCOPED_TRACE(tag);
    Expect::DismissPopUp();
    Press(tag);
    EXPECT_EQ(View().TagesInkassoMonat.Utf8(), "03");
    EXPECT_EQ(View().TagesinkassoJahr.Utf8(), "2015");
    EXPECT_EQ(Caption("Monat").Utf8(), "Monat: März");
    EXPECT_EQ(Caption("Jahr").Utf8(), "Tabelle Jahr: 2015");
    EXPECT_EQ(Grid().Cell(0, 4).Utf8(), "edited, not saved");  // not reloaded
  }
}

TEST_F(UserTables, ChoosingAMonthOrYearStoresItCaptionsAndReloads) {
  FixToday();
  struct Case {
    const char* chosen;
    const char* stored;
    const char* caption;
  };
  for (const Case& c : {Case{"3", "03", "Monat: März"}, Case{"2", "02", "Monat: Februar"},
                        Case{"12", "12", "Monat: Dezember"}}) {
    SCOPED_TRACE(c.chosen);
    Expect::PopUp(c.chosen);
    Press("Monat");
    EXPECT_EQ(View().TagesInkassoMonat.Utf8(), c.stored);
    EXPECT_EQ(Caption("Monat").Utf8(), c.caption);
  }
  EXPECT_EQ(Grid().ListCount(), 31 + 1);  // December 2015 has no stored rows

  // The year menu: the current year marked with the button picture, a
  // separator, then the other stored years.
  const String current = fw::Str(fw::Date().Year());
  Expect::PopUp("2013");
  Press("Jahr");
  const auto& items = fw::testing::Recorded::PopUps().back();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0].path.Utf8(), current.Utf8());
  EXPECT_EQ(items[0].icon.Utf8(), "button");
  EXPECT_TRUE(fw::Picture::FromResource(items[0].icon));
  EXPECT_TRUE(items[1].separator);
  std::vector<std::string> years;
  for (std::size_t i = 2; i < items.size(); ++i) years.push_back(items[i].path.Utf8());
  EXPECT_EQ(years, (std::vector<std::string>{"2015", "2013"}));
  EXPECT_EQ(View().TagesinkassoJahr.Utf8(), "2013");
  EXPECT_EQ(Caption("Jahr").Utf8(), "Tabelle Jahr: 2013");
}

TEST_F(UserTables, OnlyValueCellsOfDataRowsOpenAndReturnMovesOn) {
  View().LoadTabellen("Kassa");  // 7 columns, rows 0 and 1 and the sum row 2
  fw::Listbox& g = Grid();
  struct Case {
    int row, column;
    bool opens;
  };
  for (const Case& c : {Case{0, 4, true}, Case{1, 5, true}, Case{0, 3, false}, Case{0, 0, false}, Case{0, 6, false},
                        Case{2, 4, false}}) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    g.CancelEdit();
    View().lbInkasso_CellClick(g, c.row, c.column, 1, 1);
    EXPECT_EQ(g.IsEditing(), c.opens);
    if (c.opens) EXPECT_EQ(g.EditColumn(), c.column);
  }
  // Return: the next value column, then column 4 of the next row, then none;
  // the sums follow each time.
  g.EditCell(0, 4);
  g.SetCell(0, 4, "1");
  EXPECT_TRUE(View().lbInkasso_CellKeyDown(g, 0, 4, "\r"));
  EXPECT_EQ(g.EditRow(), 0);
  EXPECT_EQ(g.EditColumn(), 5);
  EXPECT_EQ(g.Cell(0, 6).Utf8(), Amount(2));
  EXPECT_TRUE(View().lbInkasso_CellKeyDown(g, 0, 5, "\r"));
  EXPECT_EQ(g.EditRow(), 1);
  EXPECT_EQ(g.EditColumn(), 4);
  g.CommitEdit();
  g.EditCell(1, 5);
  EXPECT_TRUE(View().lbInkasso_CellKeyDown(g, 1, 5, "\r"));
  EXPECT_FALSE(g.IsEditing());
  EXPECT_FALSE(View().lbInkasso_CellKeyDown(g, 1, 5, "a"));
  EXPECT_TRUE(View().lbInkasso_HeaderPressed(g, 4));
}

TEST_F(UserTables, CellBackgroundsByPixels) {
  View().LoadTabellen("Kassa");
  fw::Listbox& g = Grid();
  g.SetListIndex(-1);
  auto paint = [&](int row, int column) {
    auto pic = fw::New<fw::Picture>(100, 20);
    EXPECT_TRUE(View().lbInkasso_CellBackgroundPaint(g, *pic->Graphics(), row, column));
    return pic;
  };
  const fw::Color sumRow = fw::Color::RGB(0xED, 0xE1, 0xDC);
  ZOVShared::ListboxalternateColor = false;
  EXPECT_EQ(paint(2, 4)->Pixel(50, 10), sumRow);
  EXPECT_EQ(paint(0, 6)->Pixel(50, 10), sumRow);
  fw::Ref<fw::Picture> cell = paint(0, 4);
  EXPECT_EQ(cell->Pixel(50, 10), fw::Color::RGB(0xF8, 0xF8, 0xF7));
  EXPECT_EQ(cell->Pixel(50, 19), fw::Color::RGB(0xFE, 0xE5, 0xE9));
  EXPECT_EQ(cell->Pixel(1, 10), fw::Color::RGB(0xCC, 0xCC, 0x99));
  g.SetListIndex(0);
  fw::Ref<fw::Picture> selected = paint(0, 4);
  EXPECT_EQ(selected->Pixel(50, 10), ZOVShared::Selectioncolor);
  EXPECT_EQ(selected->Pixel(50, 1), fw::Color::RGB(0xFA, 0x00, 0x1F));
  // Alternating rows: even rows shaded, odd rows and the sum column not.
  g.SetListIndex(-1);
  ZOVShared::ListboxalternateColor = true;
  EXPECT_EQ(paint(0, 6)->Pixel(50, 10), ZOVShared::AlternateColor);
  EXPECT_EQ(paint(1, 4)->Pixel(50, 10), fw::Color::RGB(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(paint(2, 4)->Pixel(50, 10), sumRow);
  ZOVShared::ListboxalternateColor = false;
}

TEST_F(UserTables, ANewColumnIsAddedUnderItsQuotedName) {
  View().LoadTabellen("Kassa");
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.txName().SetText("Karte");
    w.PushButton1().Push();
  });
  View().Tabellefunction("addspalte");
  EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('Kassa') WHERE name = 'Karte'"), "1");
  EXPECT_EQ(Grid().Heading(6).Utf8(), "Karte");
  // Only one value column left: it cannot be dropped.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("INSERT INTO Tabellen (Name) VALUES ('Einzeln')"));
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute(
      "CREATE TABLE Einzeln (ID INTEGER PRIMARY KEY, Jahr TEXT, Monat TEXT, Datum TEXT, Wert TEXT)"));
  View().CurrentName = "einzeln";  // listed names match ignoring case
  View().LoadTabellen("einzeln");
  ASSERT_EQ(Grid().ColumnCount(), 6);
  Expect::Message({.title = String("Fehler"), .message = String("Eine Spalte muß existieren!")}).Answer(1);
  View().Tabellefunction("deletespalte");
  EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('Einzeln')"), "5");
}

TEST_F(UserTables, ANewTableAndItsRowAreMadeTogetherOrNotAtAll) {
  auto tables = [this] { return Shell("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                      "WHERE type = 'table' ORDER BY name)"); };
  auto listed = [this] { return Shell("SELECT group_concat(Name, ',') FROM (SELECT Name FROM Tabellen ORDER BY Name)"); };
  const std::string tablesBefore = tables(), listedBefore = listed();
  struct Refused {
    const char* name;
    const char* title;
  };
  for (const Refused& r : {Refused{"kassa", "Fehler"}, Refused{"Nr", "Name nicht erlaubt!"},
                           Refused{"DOCS", "Name nicht erlaubt!"}, Refused{"tabellen", "Name nicht erlaubt!"},
                           Refused{"Bad\"; DROP TABLE Docs; --", "Name nicht erlaubt!"},
                           Refused{"sqlite_x", "Name nicht erlaubt!"}}) {
    SCOPED_TRACE(r.name);
    Expect::Message({.title = String(r.title)}).Answer(1);
    EXPECT_FALSE(View().CreateUserTable(r.name));
    EXPECT_EQ(tables(), tablesBefore);
    EXPECT_EQ(listed(), listedBefore);
  }
  EXPECT_EQ(fw::testing::Recorded::Messages()[0].message.Utf8(), "Bereits vorhanden!");

  // The row cannot be written: the table made first goes too.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute(
      "CREATE TRIGGER refuse BEFORE INSERT ON Tabellen BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  Expect::Message({.title = String("Fehler")}).Answer(1);
  EXPECT_FALSE(View().CreateUserTable("Spesen"));
  EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name = 'Spesen'"), "0");
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("DROP TRIGGER refuse"));

  EXPECT_TRUE(View().CreateUserTable("Spesen"));
  EXPECT_EQ(Shell("SELECT count(*) FROM Tabellen WHERE Name = 'Spesen'"), "1");
  EXPECT_EQ(Shell("SELECT group_concat(name, ',') FROM pragma_table_info('Spesen')"), "ID,Jahr,Monat,Datum,Spesen");
  View().CurrentName = "Spesen";
  View().LoadTabellen("Spesen");
  EXPECT_EQ(Grid().Heading(4).Utf8(), "Spesen");
}

TEST_F(UserTables, TheGridIsSavedBackAndAColumnDropped) {
  // A month without rows: every day's row is inserted, with its values.
  View().TagesInkassoMonat = "02";
  View().LoadTabellen("Kassa");
  Grid().SetCell(0, 4, "12,5");
  Grid().SetCell(27, 5, "3");
  View().SaveTabelle();
  EXPECT_EQ(Shell("SELECT count(*) FROM Kassa WHERE Jahr = '2015' AND Monat = '02'"), "28");
  EXPECT_EQ(Shell("SELECT Cassa || '|' || coalesce(Bank, '') FROM Kassa WHERE Monat = '02' ORDER BY ID LIMIT 1"),
            "12,5|");
  // Stored rows are updated by their ID.
  View().LoadTabellen("Kassa");
  ASSERT_EQ(Grid().ListCount(), 29);
  Grid().SetCell(1, 4, "9");
  View().SaveTabelle();
  EXPECT_EQ(Shell("SELECT group_concat(coalesce(Cassa, ''), ',') FROM (SELECT Cassa FROM Kassa WHERE Monat = '02' "
                  "ORDER BY ID LIMIT 3)"),
            "12,5,9,");
  EXPECT_EQ(Shell("SELECT count(*) FROM Kassa WHERE Monat = '02'"), "28");

  // "Spalte löschen": the chosen user column in the removal window, after
  // the confirmation.
  auto remove = [](const char* column, int answer) {
    Expect::Modal<WindowdropTable>([column, answer](WindowdropTable& w) {
      for (int i = 0; i < w.pColumn().ListCount(); ++i)
        if (w.pColumn().List(i) == String(column)) w.pColumn().SetListIndex(i);
      Expect::Message({.title = String("Achtung unwiederruflicher Löschvorgang!")}).Answer(answer);
      w.PushButton1().Push();
    });
  };
  remove("Bank", 1);
  View().Tabellefunction("deletespalte");
  EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('Kassa') WHERE name = 'Bank'"), "0");
  EXPECT_EQ(Grid().ColumnCount(), 6);
  // Cancelled: nothing removed.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("ALTER TABLE Kassa ADD COLUMN Karte VarChar"));
  View().LoadTabellen("Kassa");
  remove("Karte", 0);
  View().Tabellefunction("deletespalte");
  EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('Kassa') WHERE name = 'Karte'"), "1");
}


// Typed cells of a table are asked about before they are left: another
// table chosen, another month, another section or the end go through the
// question "Änderungen speichern?" as a changed client page does. "Abbrechen"
// stays on the table with what was typed, "Nein" drops it, "Ja" stores it.
TEST_F(UserTables, LeavingTypedCellsAsksWhetherToSaveThem) {
  ASSERT_TRUE(View().CreateUserTable("Spesen"));
  View().SelTyp = "Tabellen";
  View().LoadDoks("", false, {});
  View().TagesinkassoJahr = "2015";
  View().TagesInkassoMonat = "03";
  fw::Listbox& list = View().DokListe();
  const auto row = [&](const char* name) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (View().RowKey(i).name == String(name)) return i;
    return -1;
  };
  const auto shown = [&] { return list.ListIndex() < 0 ? std::string("none") : View().RowKey(list.ListIndex()).name.Utf8(); };
  const auto asked = [](int answer) {
    Expect::Message({.title = String("Änderungen speichern?"), .message = String("Die Tabelle wurde verändert.")})
        .Answer(answer);
  };
  const auto type = [&](const char* text) {
    fw::Listbox& g = Grid();
    g.EditCell(1, 5);
    g.SetCell(1, 5, text);
    EXPECT_TRUE(View().lbInkasso_CellKeyDown(g, 1, 5, "\r"));
  };
  list.SetListIndex(row("Kassa"));
  ASSERT_EQ(Grid().Cell(1, 5).Utf8(), "7");
  // Unchanged, or typed back to what was loaded: no question.
  type("7");
  list.SetListIndex(row("Spesen"));
  EXPECT_EQ(shown(), "Spesen");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  list.SetListIndex(row("Kassa"));

  type("4,00");
  asked(0);  // Abbrechen: Kassa stays chosen, with what was typed
  list.SetListIndex(row("Spesen"));
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(shown(), "Kassa");
  EXPECT_EQ(Grid().Heading(5).Utf8(), "Bank");
  EXPECT_EQ(Grid().Cell(1, 5).Utf8(), "4,00");
  asked(0);  // the same for the section, the month and the end
  EXPECT_FALSE(View().LeaveChangedPage());
  Expect::PopUp("4");
  asked(0);
  Press("Monat");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(View().TagesInkassoMonat.Utf8(), "03");
  EXPECT_EQ(Grid().Cell(1, 5).Utf8(), "4,00");

  asked(2);  // Nein: the other table, nothing stored
  list.SetListIndex(row("Spesen"));
  EXPECT_EQ(shown(), "Spesen");
  EXPECT_EQ(Shell("SELECT Bank FROM Kassa WHERE Datum = '02.03.2015'"), "7");

  list.SetListIndex(row("Kassa"));
  type("4,00");
  asked(1);  // Ja: stored, then the other table
  list.SetListIndex(row("Spesen"));
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(shown(), "Spesen");
  EXPECT_EQ(Shell("SELECT Bank FROM Kassa WHERE Datum = '02.03.2015'"), "4,00");
  list.SetListIndex(row("Kassa"));
  EXPECT_TRUE(View().LeaveChangedPage());  // saved: nothing to ask
}

// "Neue Spalte" and "Spalte löschen" load the grid anew: typed cells are
// asked about first, as for the other ways out of the table. "Abbrechen"
// changes no column and keeps what was typed; "Nein" changes the column
// without it; "Ja" stores it, then changes the column. A new column given
// no name stays on the table: the grid is watched on as it then stands
// (stored, or loaded again without what was typed), and what is typed next
// is asked about too.
TEST_F(UserTables, AColumnChangeAsksAboutTypedCellsFirst) {
  View().SelTyp = "Tabellen";  // the grid's cells are watched on the tables page only
  struct Case {
    const char* change;
    int answer;          // 1 Ja, 2 Nein, 0 Abbrechen
    bool named;          // the new column's name given
    const char* stored;  // Bank of 02.03.2015 afterwards (7 before, 4,00 typed)
    const char* shown;   // and in the grid
    const char* karte;   // whether the table has the column Karte afterwards
  };
  for (const Case& c : {Case{"addspalte", 0, true, "7", "4,00", "0"}, Case{"addspalte", 2, true, "7", "7", "1"},
                        Case{"addspalte", 1, true, "4,00", "4,00", "1"}, Case{"addspalte", 2, false, "7", "7", "0"},
                        Case{"addspalte", 1, false, "4,00", "4,00", "0"},
                        Case{"deletespalte", 0, true, "7", "4,00", "1"}, Case{"deletespalte", 2, true, "7", "7", "0"},
                        Case{"deletespalte", 1, true, "4,00", "4,00", "0"}}) {
    SCOPED_TRACE(std::string(c.change) + " answered " + std::to_string(c.answer) + (c.named ? "" : ", no name"));
    const bool add = std::string(c.change) == "addspalte";
    ASSERT_EQ(Shell("UPDATE Kassa SET Bank = '7' WHERE Datum = '02.03.2015'"), "");
    if (Shell("SELECT count(*) FROM pragma_table_info('Kassa') WHERE name = 'Karte'") == "1") {
      ASSERT_TRUE(DropUserTableColumn(*ZOVShared::DataDB, "Kassa", "Karte"));
    }
    if (!add) {
      ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("ALTER TABLE Kassa ADD COLUMN Karte VarChar"));
    }
    View().LoadTabellen("Kassa");
    fw::Listbox& g = Grid();
    g.EditCell(1, 5);
    g.SetCell(1, 5, "4,00");
    ASSERT_TRUE(View().lbInkasso_CellKeyDown(g, 1, 5, "\r"));
    Expect::Message({.title = String("Änderungen speichern?"), .message = String("Die Tabelle wurde verändert.")})
        .Answer(c.answer);
    // The column's window is answered once it opens; it must not open for
    // "Abbrechen".
    if (add) {
      Expect::Modal<Inputwindow>([&c](Inputwindow& w) {
        EXPECT_EQ(Expect::PendingDialogs(), 0) << "the window opened before the question was answered";
        w.txName().SetText(c.named ? "Karte" : "");
        (c.named ? w.PushButton1() : w.PushButton2()).Push();
      });
    } else {
      Expect::Modal<WindowdropTable>([](WindowdropTable& w) {
        EXPECT_EQ(Expect::PendingDialogs(), 0) << "the window opened before the question was answered";
        for (int i = 0; i < w.pColumn().ListCount(); ++i)
          if (w.pColumn().List(i) == String("Karte")) w.pColumn().SetListIndex(i);
        Expect::Message({.title = String("Achtung unwiederruflicher Löschvorgang!")}).Answer(1);
        w.PushButton1().Push();
      });
    }
    View().Tabellefunction(c.change);
    EXPECT_EQ(Expect::PendingModals(), c.answer == 0 ? 1 : 0);
    Expect::ClearModals();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Shell("SELECT Bank FROM Kassa WHERE Datum = '02.03.2015'"), c.stored);
    EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('Kassa') WHERE name = 'Karte'"), c.karte);
    ASSERT_EQ(Grid().Heading(5).Utf8(), "Bank");
    EXPECT_EQ(Grid().Cell(1, 5).Utf8(), c.shown);
    // Typed again: leaving asks.
    Grid().EditCell(0, 4);
    Grid().SetCell(0, 4, "3");
    Expect::Message({.title = String("Änderungen speichern?")}).Answer(2);
    EXPECT_TRUE(View().LeaveChangedPage());
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
  }
}

}  // namespace
}  // namespace doctest

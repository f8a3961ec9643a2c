// The user tables page: the year and month menus of its header bar, the
// grid `lbInkasso` (one row per stored row or per day of the month, a sum
// column and a sum row) with its painting and editing rules, and the
// commands of its bottom bar (new and removed columns, export, print).
//
// A user table is changed only when UserTableColumns accepts it (listed in
// `Tabellen`, not one of the program's tables, beginning with ID, Jahr,
// Monat, Datum) and only through the columns it really has; names are
// always quoted identifiers, values bound. Saving a month is one
// transaction: a failure is shown once, nothing of the month is stored and
// the grid keeps what was typed. The cells as loaded or saved are watched:
// leaving the month with others typed asks first (LeaveChangedPage).
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "common/TextConversions.h"
#include "common/DateNumberFormat.h"
#include "common/DateTexts.h"
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "controls/ListboxPrinter.h"
#include "controls/ListboxToTabText.h"
#include "documents/Dokucontrol.h"
#include "documents/UserTables.h"
#include "documents/WindowdropTable.h"
#include "fw/Color.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SaveAsDialog.h"
#include "fw/Text.h"
#include "fw/Transaction.h"
#include "fw/Window.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "windows/Inputwindow.h"

namespace {

fw::String Two(int n) { return n < 10 ? "0" + fw::Str(n) : fw::Str(n); }

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

fw::String Quoted(const fw::String& name) { return QuotedIdentifier(name); }

fw::Ref<Actionbutton> ButtonByTag(ActionBar& bar, const char* tag) {
  for (const fw::Ref<Actionbutton>& b : bar.BarObject)
    if (Is(b->tag, tag)) return b;
  return nullptr;
}

}  // namespace

fw::Listbox& Dokucontrol::lbInkasso() const { return Get<fw::Listbox>("lbInkasso"); }

bool Dokucontrol::IsUserTable(const fw::String& name) const {
  return ZOVShared::DataDB && !UserTableColumns(*ZOVShared::DataDB, name).empty();
}

bool Dokucontrol::CreateUserTable(const fw::String& name) {
  if (!ZOVShared::DataDB || name.IsEmpty()) return false;
  if (!IsAcceptableTableName(name, Inputwindow::ProgramTables())) {
    ShowWarningBox("Name nicht erlaubt!",
                   "Erlaubt sind nur Buchstaben (ohne Umlaute), Ziffern und \"_\", am Anfang ein Buchstabe.",
                   "Die Namen der Programmtabellen sind vergeben.", Window());
    return false;
  }
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // Listed already, or any table of that name (names of SQL tables ignore case).
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(
      "SELECT (SELECT count(*) FROM Tabellen WHERE Name = ?1 COLLATE NOCASE) + "
      "(SELECT count(*) FROM sqlite_master WHERE name = ?1 COLLATE NOCASE)",
      name);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  }
  if (!rs->EOF() && rs->IdxField(1)->IntegerValue() > 0) {
    ShowErrorBox("Bereits vorhanden!", "Vorgang wird abgebrochen, bitte einen anderen Namen wählen!");
    return false;
  }
  // The table first, then its row: one transaction, so a failure leaves neither.
  fw::Transaction t(db);
  if (!t.Active()) {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  }
  if (!db.SQLExecute("CREATE TABLE " + Quoted(name) +
                     " (ID Integer, Jahr VarCahr, Monat VarChar, Datum VarChar, " + Quoted(name) +
                     " VarChar, PRIMARY KEY(ID))") ||
      !db.SQLExecute("INSERT INTO Tabellen (Name) VALUES (?)", name) || !t.Commit()) {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  }
  return true;
}

// ---- the header's menus ---------------------------------------------------------------

std::vector<fw::String> Dokucontrol::TableYears() const {
  std::vector<fw::String> years;
  if (!ZOVShared::DataDB) return years;
  const fw::String table = IsUserTable(CurrentName) ? CurrentName : fw::String("Kassa");
  const fw::String current = fw::Str(fw::Date().Year());
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT DISTINCT Jahr FROM " + Quoted(table));
  if (!rs || db.Error()) return years;
  for (; !rs->EOF(); rs->MoveNext()) {
    const fw::String y = fw::Trim(rs->IdxField(1)->StringValue());
    if (!y.IsEmpty() && !y.Exact(current)) years.push_back(y);
  }
  return years;
}

void Dokucontrol::CaptionTableBar(ActionBar& bar) {
  if (fw::Ref<Actionbutton> b = ButtonByTag(bar, "Jahr")) b->text = "Tabelle Jahr: " + TagesinkassoJahr;
  if (fw::Ref<Actionbutton> b = ButtonByTag(bar, "Monat"))
    b->text = "Monat: " + MonthName(static_cast<int>(fw::Val(TagesInkassoMonat)));
  bar.Invalidate(false);
}

void Dokucontrol::tagesMenu_PressButton(ActionBar& sender, const fw::String&, const fw::String& tag, int) {
  try {
    auto menu = fw::New<fw::MenuItem>();
    const bool year = Is(tag, "Jahr");
    if (year) {
      auto current = fw::New<fw::MenuItem>(fw::Str(fw::Date().Year()));
      current->SetIcon("button");
      menu->Append(current);
      menu->Append(fw::New<fw::MenuItem>("-"));
      for (const fw::String& y : TableYears()) menu->Append(fw::New<fw::MenuItem>(y));
    } else if (Is(tag, "Monat")) {
      for (int m = 1; m <= 12; ++m) menu->Append(fw::New<fw::MenuItem>(fw::Str(m)));
    } else {
      return;
    }
    // Dismissing the menu keeps the period shown.
    fw::Ref<fw::MenuItem> chosen = menu->PopUp();
    if (!chosen) return;
    // The month shown is left: its unsaved cells are asked about first.
    if (!LeaveChangedPage()) return;
    if (year) TagesinkassoJahr = chosen->Text();
    else TagesInkassoMonat = Two(static_cast<int>(fw::Val(chosen->Text())));
    CaptionTableBar(sender);
    LoadTabellen(CurrentName);
  } catch (const std::exception&) {
    ShowErrorBox("Fehler aufgetreten!", "Fehler");
  }
}

// ---- the grid ---------------------------------------------------------------------------

std::vector<fw::String> Dokucontrol::TableCells() const {
  fw::Listbox& grid = lbInkasso();
  std::vector<fw::String> cells;
  const int n = grid.ColumnCount();
  for (int r = 0; r + 1 < grid.ListCount(); ++r)
    for (int c = 4; c <= n - 2; ++c) cells.push_back(grid.Cell(r, c));
  return cells;
}

void Dokucontrol::WatchTable() {
  watchedTable_ = CurrentName;
  watchedCells_ = TableCells();
}

bool Dokucontrol::WatchedTableChanged() {
  if (watchedTable_.IsEmpty()) return false;
  // A grid that no longer shows the table watched ends the watch.
  if (!Is(SelTyp, "Tabellen") || !watchedTable_.Exact(CurrentName)) {
    StopWatchingTable();
    return false;
  }
  fw::Listbox& grid = lbInkasso();
  if (grid.IsEditing()) {
    grid.CommitEdit();
    CalcTabelle();
  }
  const std::vector<fw::String> cells = TableCells();
  if (cells.size() != watchedCells_.size()) return true;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (!cells[i].Exact(watchedCells_[i])) return true;
  return false;
}

void Dokucontrol::LoadTabellen(const fw::String& name) {
  fw::Listbox& grid = lbInkasso();
  StopWatchingTable();  // the grid is emptied below: whoever loads asked first
  grid.DeleteAllRows();
  grid.SetColumnCount(0);
  grid.SetHasHeading(true);
  if (CurrentID.IsEmpty() || name.IsEmpty() || !ZOVShared::DataDB) return;
  if (!IsUserTable(name)) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM " + Quoted(name) + " WHERE Jahr = ? AND Monat = ?",
                                           TagesinkassoJahr, TagesInkassoMonat);
  if (!rs || db.Error()) return;  // the grid stays empty, as for an unknown name
  const int fields = rs->FieldCount();
  const int n = fields + 1;
  grid.SetColumnCount(n);
  fw::String widths;
  for (int c = 0; c < n; ++c) {
    grid.SetHeading(c, c < fields ? rs->IdxField(c + 1)->Name() : fw::String("Summe"));
    grid.SetColumnAlignment(c, fw::Listbox::AlignRight);
    if (c > 0) widths += ",";
    // 100 pixels, wider where the column's name needs more.
    widths += c < 3 ? fw::String("0") : fw::Str(static_cast<std::int32_t>(std::max(100, grid.HeadingWidth(c))));
  }
  grid.SetColumnWidths(widths);
  const int year = static_cast<int>(fw::Val(TagesinkassoJahr));
  const int month = static_cast<int>(fw::Val(TagesInkassoMonat));
  if (!rs->EOF()) {
    for (; !rs->EOF(); rs->MoveNext()) {
      std::vector<fw::String> cells;
      for (int c = 1; c <= fields; ++c) cells.push_back(rs->IdxField(c)->StringValue());
      // The day as this system shows it, whichever locale wrote the row.
      if (fields >= 4) cells[3] = ShownDate(cells[3]);
      cells.push_back("");
      grid.AddRow(cells);
    }
  } else if (month >= 1 && month <= 12) {
    auto day = fw::New<fw::Date>(year, month, 1);
    while (day->Month() == month) {
      std::vector<fw::String> cells(n);
      cells[1] = TagesinkassoJahr;
      cells[2] = TagesInkassoMonat;
      cells[3] = DateToText(day);
      grid.AddRow(cells);
      day->SetDay(day->Day() + 1);
    }
  }
  std::vector<fw::String> sums(n);
  sums[3] = "Summen";
  grid.AddRow(sums);
  CalcTabelle();
  WatchTable();
  fw::Date today;
  if (today.Year() == year && today.Month() == month && today.Day() - 1 < grid.ListCount() - 1 && n > 5)
    grid.EditCell(today.Day() - 1, 4);
}

void Dokucontrol::CalcTabelle() {
  fw::Listbox& grid = lbInkasso();
  const int n = grid.ColumnCount();
  const int rows = grid.ListCount();
  if (n < 5 || rows < 1) return;
  std::vector<double> columnSums(n, 0);
  for (int r = 0; r < rows - 1; ++r) {
    double sum = 0;
    for (int c = 4; c <= n - 2; ++c) {
      const fw::String cell = grid.Cell(r, c);
      if (fw::Left(cell, 1) == fw::String("*")) {
        sum *= AmountValue(fw::Mid(cell, 2));
      } else if (fw::Left(cell, 1) == fw::String("#")) {
        continue;
      } else {
        const double v = AmountValue(cell);
        sum += v;
        columnSums[c] += v;
      }
    }
    grid.SetCell(r, n - 1, FormatAmount(sum, true, false));
    columnSums[n - 1] += sum;
  }
  for (int c = 4; c <= n - 1; ++c) grid.SetCell(rows - 1, c, FormatAmount(columnSums[c], true, false));
}

bool Dokucontrol::SaveTabelle() {
  fw::Listbox& grid = lbInkasso();
  // A cell still open keeps what was typed into it.
  if (grid.IsEditing()) grid.CommitEdit();
  const int n = grid.ColumnCount();
  const int rows = grid.ListCount();
  if (rows <= 1 || n < 6) return true;  // no user cell to store
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // The grid's columns must be the table's, in its order: only they are named.
  const std::vector<fw::String> columns = UserTableColumns(db, CurrentName);
  bool same = columns.size() == static_cast<std::size_t>(n - 1);
  for (int c = 0; same && c < n - 1; ++c) same = columns[static_cast<std::size_t>(c)] == grid.Heading(c);
  if (!same) {
    ShowErrorBox("Tabelle nicht gespeichert!", "Die Spalten der Tabelle \"" + CurrentName +
                                                   "\" stimmen nicht mit der Anzeige überein. Bitte neu laden.");
    return false;
  }
  const auto Failed = [] {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  };
  const fw::String table = Quoted(CurrentName);
  const bool stored = !fw::Trim(grid.Cell(0, 0)).IsEmpty();
  fw::Transaction t(db);
  if (!t.Active()) return Failed();
  if (stored) {
    // Every user cell of every row, an emptied one as the empty text.
    fw::String sets;
    for (int c = 4; c <= n - 2; ++c) sets += fw::String(c > 4 ? ", " : "") + Quoted(grid.Heading(c)) + " = ?";
    const fw::String sql = "UPDATE " + table + " SET " + sets + " WHERE ID = ?";
    for (int r = 0; r < rows - 1; ++r) {
      std::vector<fw::Variant> values;
      for (int c = 4; c <= n - 2; ++c) values.push_back(grid.Cell(r, c));
      values.push_back(fw::Trim(grid.Cell(r, 0)));
      // The first failure is shown once; the transaction's end rolls back.
      if (!db.SQLExecute(sql, values)) return Failed();
    }
  } else {
    for (int r = 0; r < rows - 1; ++r) {
      fw::String names, marks;
      std::vector<fw::Variant> values;
      for (int c = 1; c <= n - 2; ++c) {
        const fw::String value = grid.Cell(r, c);
        if (value.IsEmpty()) continue;
        if (!values.empty()) {
          names += ", ";
          marks += ", ";
        }
        names += Quoted(grid.Heading(c));
        marks += "?";
        values.push_back(value);
      }
      if (values.empty()) continue;
      if (!db.SQLExecute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values))
        return Failed();
    }
  }
  if (!t.Commit()) return Failed();
  // A new month's rows now have their IDs: a further save updates them.
  if (!stored) LoadTabellen(CurrentName);
  else WatchTable();
  return true;
}

void Dokucontrol::Tabellefunction(const fw::String& key) {
  fw::Listbox& grid = lbInkasso();
  // Printed and exported as shown, with the cell being typed and its sums.
  if ((Is(key, "print") || Is(key, "excel")) && grid.IsEditing()) {
    grid.CommitEdit();
    CalcTabelle();
  }
  if (Is(key, "addspalte")) {
    AddTableColumn();
  } else if (Is(key, "deletespalte")) {
    if (grid.ColumnCount() - 5 <= 1) {
      ShowErrorBox("Eine Spalte muß existieren!", "Achtung!");
      return;
    }
    DropTableColumn();
  } else if (Is(key, "print")) {
    // From the date on: ID, Jahr and Monat are not printed.
    ListboxPrinter printer(3);
    printer.print(grid, false);
  } else if (Is(key, "excel")) {
    fw::SaveAsDialog dialog;
    dialog.SetFilter("excel");
    dialog.SetSuggestedFileName("Tabelle.xls");
    fw::Ref<fw::FolderItem> file = Window() ? dialog.ShowModalWithin(*Window()) : dialog.ShowModal();
    if (file) ListboxToTabText(grid, file, 3);
  }
}

// Asks for the name of a new column and adds it as the table's last column.
void Dokucontrol::AddTableColumn() {
  // The grid is loaded anew afterwards: its unsaved cells are asked about first.
  if (!IsUserTable(CurrentName) || !LeaveChangedPage()) return;
  const fw::String column = Inputwindow::AskColumnName();
  if (column.IsEmpty()) return;
  if (!IsAcceptableColumnName(column, Inputwindow::ProgramTables())) {
    ShowWarningBox("Name nicht erlaubt!", Inputwindow::kColumnRule, "", Window());
    return;
  }
  if (!ZOVShared::DataDB->SQLExecute("ALTER TABLE " + Quoted(CurrentName) + " ADD COLUMN " + Quoted(column) +
                                     " VarChar"))
    ZOVShared::DisplaydatabaseError(false);
  LoadTabellen(CurrentName);
}

// Offers the user columns of the table shown in the column removal window;
// the grid is loaded again afterwards, whether a column went or not.
void Dokucontrol::DropTableColumn() {
  fw::Listbox& grid = lbInkasso();
  const int n = grid.ColumnCount();
  if (!IsUserTable(CurrentName) || !LeaveChangedPage()) return;
  WindowdropTable& w = WindowdropTable::Instance();
  w.Table = CurrentName;
  for (int c = 4; c <= n - 2; ++c) w.pColumn().AddRow(grid.Heading(c));
  w.ShowModal();
  LoadTabellen(CurrentName);
}

bool Dokucontrol::lbInkasso_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column) {
  const int w = g.Width(), h = g.Height();
  const int n = sender.ColumnCount();
  if (row == sender.ListCount() - 1) {
    g.SetForeColor(fw::Color::RGB(0xED, 0xE1, 0xDC));
    g.FillRect(0, 0, w, h);
    return true;
  }
  if (row < sender.ListCount() && sender.Selected(row)) {
    g.SetForeColor(ZOVShared::Selectioncolor);
    g.FillRect(0, 0, w, h);
    g.SetForeColor(fw::Color::RGB(0xFA, 0x00, 0x1F));
    g.DrawLine(1, 1, w - 2, 1);
    g.SetForeColor(fw::Color::RGB(0x33, 0x33, 0x33));
    return true;
  }
  if (!ZOVShared::ListboxalternateColor) {
    g.SetForeColor(column == n - 1 ? fw::Color::RGB(0xED, 0xE1, 0xDC) : fw::Color::RGB(0xF8, 0xF8, 0xF7));
    g.FillRect(0, 0, w, h);
    g.SetForeColor(fw::Color::RGB(0xFE, 0xE5, 0xE9));
    g.DrawLine(1, h - 1, w - 2, h - 1);
    g.SetForeColor(fw::Color::RGB(0xCC, 0xCC, 0x99));
    g.DrawLine(1, 1, 1, h);
    g.SetForeColor(fw::Color::RGB(0x33, 0x33, 0x33));
    return true;
  }
  if (row % 2 == 0) {
    g.SetForeColor(ZOVShared::AlternateColor);
    g.FillRect(0, 0, w, h);
  }
  return true;
}

bool Dokucontrol::lbInkasso_CellTextPaint(fw::Listbox&, fw::Graphics& g, int, int, int, int) {
  g.SetForeColor(fw::Color::RGB(0x33, 0x33, 0x33));
  return false;
}

bool Dokucontrol::lbInkasso_CellClick(fw::Listbox& sender, int row, int column, int, int) {
  if (row + 1 < sender.ListCount() && column > 3 && column < sender.ColumnCount() - 1) {
    sender.SetListIndex(row);
    sender.EditCell(row, column);
    return true;
  }
  return false;
}

bool Dokucontrol::lbInkasso_CellKeyDown(fw::Listbox& sender, int row, int column, const fw::String& key) {
  if (!key.Exact("\r")) return false;
  sender.CommitEdit();
  CalcTabelle();
  const int n = sender.ColumnCount();
  if (column < n - 2) sender.EditCell(row, column + 1);
  else if (row < sender.ListCount() - 2) sender.EditCell(row + 1, 4);
  return true;
}

void Dokucontrol::TabelleBar_PressButton(ActionBar&, const fw::String&, const fw::String& tag, int) {
  Tabellefunction(tag);
}

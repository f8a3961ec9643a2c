// The rows of the open document: the rows list set up per list mode and
// filled from `Docentries`, a row's amounts, saving rows, the list's
// painting, clicks, cell keys and context menu, adding, deleting and moving
// rows. The cell keys are the plain editing every list mode shares (the
// article lookup while typing and the autocompletion come with the row
// editing's own work).
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "common/DateNumberFormat.h"
#include "controls/ActionBar.h"
#include "documents/Autocompletebox.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Color.h"
#include "fw/DatabaseField.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/Keyboard.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Timer.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "windows/YesNosheet.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

struct GridLayout {
  std::int32_t mode;
  const char* headings;  // tab-separated, from column 0
  const char* widths;
  int firstRight, lastRight;  // right-aligned columns
  int leftColumn;             // left-aligned column (-1: none)
  int firstEditable, lastEditable;
};

const GridLayout kLayouts[] = {
    {1, "ID\tKundeID\tArtikelID\tArtikel\tMenge\tEinzelpreis\tRabatt\tMwSt\tGrundbetrag\tGesamt",
     "0,0,0,,80,100,55,55,100,100", 4, 9, -1, 3, 7},
    {3, "ID\tKundeID\tArtikelID\tArtikel\tMenge\tEinzelpreis\tRabatt %\tMwSt %\tGrundbetrag\tBetrag",
     "0,0,0,,80,90,55,55,110,110", 4, 9, 3, 3, 7},
    {9999, "ID\tKundeID\tArtikelID\tL. Nr.\tL. Datum\tArtikel\tMenge\tEinzelpreis\tRabatt\tMwSt\tGrundbetrag\tGesamt",
     "0,0,0,55,80,,80,100,55,55,100,100", 6, 11, 5, 3, 9},
    {9972, "ID\tKundeID\tArtikelID\tL. Nr.\tL. Datum\tArtikel\tBetrag\tEinzelpreis\tMwSt\tMenge\tGrundbetrag",
     "0,0,0,55,80,,100,90,50,80,100", 6, 10, 5, 3, 8},
    {9973, "ID\tKundeID\tArtikelID\tL. Nr.\tL. Datum\tArtikel\tBetrag\tEinzelpreis\tMwSt\tMenge\tGrundbetrag",
     "0,0,0,0,0,,100,90,50,80,100", 6, 10, 5, 3, 8},
};

const GridLayout* LayoutOf(std::int32_t mode) {
  for (const GridLayout& l : kLayouts)
    if (l.mode == mode) return &l;
  return nullptr;
}

// The `Docentries` column of each list column, by mode: net amount in
// `Gesamt`, gross in `Gesamtinkl`.
fw::String ColumnField(const Dokucontrol::RowColumns& c, int column) {
  if (column == 1) return "KundeID";
  if (column == 2) return "ArtikelID";
  if (column == c.artikel) return "Artikel";
  if (column == c.menge) return "Menge";
  if (column == c.preis) return "Einzelpreis";
  if (column == c.rabatt) return "Rabatt";
  if (column == c.mwst) return "Iva";
  if (column == c.grund) return "Gesamt";
  if (column == c.gesamt) return "Gesamtinkl";
  if (column == c.lnr) return "DDT";
  if (column == c.ldatum) return "DDTDatum";
  return "";
}

bool IsTextRow(const fw::String& article) { return fw::Left(article, 3) == fw::String("***"); }

bool PrefBool(const char* key, bool fallback) {
  if (!ZOVShared::Prefs || !ZOVShared::Prefs->root) return fallback;
  return ZOVShared::Prefs->root->GetBoolean(key, fallback);
}

}  // namespace

Dokucontrol::RowColumns Dokucontrol::ColumnsOf(std::int32_t mode) {
  switch (mode) {
    case 1:
    case 3:
      return {3, 4, 5, 6, 7, 8, 9, -1, -1};
    case 9999:
      return {5, 6, 7, 8, 9, 10, 11, 3, 4};
    case 9972:
    case 9973:
      return {5, 9, 7, -1, 8, 10, 6, 3, 4};
    default:
      return {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  }
}

// ---- list mode and loading ------------------------------------------------------------

void Dokucontrol::ReloadList() {
  const bool invoice = Is(CurrentTyp, "Rechnung") || Is(CurrentTyp, "FatturaPA");
  if (ZOVShared::Zovart == 9972) Typ = invoice ? 9972 : 9973;
  else if (ZOVShared::Zovart == 3) Typ = 3;
  else Typ = invoice && Sammelrechnung ? 9999 : 1;
  TouchLager();
  LoadDetailgrid();
}

bool Dokucontrol::TouchLager() {
  bool stock = false;
  if (ZOVShared::DataDB) {
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT Lager FROM Nr WHERE Doc = ?", fw::Trim(CurrentTyp));
    if (rs && !db.Error() && !rs->EOF()) {
      const fw::String v = fw::Lowercase(rs->IdxField(1)->StringValue());
      stock = v == fw::String("true") || v == fw::String("1");
    }
  }
  cLager().SetVisible(stock);
  return stock;
}

void Dokucontrol::LoadDetailgrid() {
  fw::Listbox& list = ListRechnungsdetail();
  const GridLayout* layout = LayoutOf(Typ);
  list.DeleteAllRows();
  if (!layout) {
    // The view's open sets the list up for the program mode, which need be
    // no list mode (mail only, household): no alarm then; a shown document
    // always has one (ReloadList).
    if (!isLoading)
      ShowErrorBox("Schwerwiegender Fehler beim Laden der Posten in der Erstellung der Tabelle!", "Achtung!");
    return;
  }
  const int columns = fw::CountFields(layout->headings, "\t");
  list.SetColumnCount(columns);
  list.SetHasHeading(true);
  list.SetInitialValue(layout->headings);
  list.SetColumnWidths(layout->widths);
  for (int c = 0; c < columns; ++c) {
    int align = fw::Listbox::AlignDefault;
    if (c >= layout->firstRight && c <= layout->lastRight) align = fw::Listbox::AlignRight;
    if (c == layout->leftColumn) align = fw::Listbox::AlignLeft;
    list.SetColumnAlignment(c, align);
    const bool editable = c >= layout->firstEditable && c <= layout->lastEditable;
    list.SetColumnType(c, editable ? fw::Listbox::TypeEditable : fw::Listbox::TypeNormal);
  }
  const fw::String refID = fw::Trim(txtRID().Text());
  if (refID.IsEmpty() || !ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Docentries WHERE RefID = ? ORDER BY ID", refID);
  if (!rs || db.Error()) return ZOVShared::DisplaydatabaseError(false);
  const RowColumns cols = ColumnsOf(Typ);
  for (; !rs->EOF(); rs->MoveNext()) {
    std::vector<fw::String> cells(columns);
    cells[0] = rs->Field("ID")->StringValue();
    for (int c = 1; c < columns; ++c) {
      const fw::String field = ColumnField(cols, c);
      if (field.IsEmpty()) continue;
      fw::Ref<fw::DatabaseField> f = rs->Field(field);
      if (f) cells[c] = f->StringValue();
    }
    list.AddRow(cells);
  }
}

// ---- one row ------------------------------------------------------------------------------

void Dokucontrol::CalcRow(std::int32_t row) {
  fw::Listbox& list = ListRechnungsdetail();
  if (row < 0 || row >= list.ListCount()) return;
  const RowColumns c = ColumnsOf(Typ);
  if (c.artikel < 0 || IsTextRow(list.Cell(row, c.artikel))) return;
  auto num = [&](int col) { return col < 0 ? 0.0 : fw::CDbl(list.Cell(row, col)); };
  const double rate = num(c.mwst);
  const double factor = 1 + rate / 100;
  double qty = num(c.menge);
  const double price = num(c.preis);
  const double discount = c.rabatt < 0 ? 0.0 : num(c.rabatt);
  double net = 0, gross = 0;
  if (Typ == 9972 || Typ == 9973) {
    // The amount comes first; the quantity follows from the unit price.
    gross = num(c.gesamt);
    if (gross == 0) gross = qty * price;
    else if (price != 0) qty = gross / price;
    net = gross / factor;
    list.SetCell(row, c.menge, FormatAmount(qty, true, true));
    list.SetCell(row, c.gesamt, FormatAmount(gross, false, false));
  } else if (Typ == 3) {
    // Prices include VAT.
    gross = qty * price * (1 - discount / 100);
    net = gross / factor;
    list.SetCell(row, c.gesamt, FormatAmount(gross, false, false));
  } else {
    net = qty * price * (1 - discount / 100);
    gross = net * factor;
    list.SetCell(row, c.gesamt, FormatAmount(gross, false, false));
  }
  list.SetCell(row, c.grund, FormatAmount(net, Typ == 9972, false));
}

bool Dokucontrol::SaveDetail(std::int32_t row) {
  fw::Listbox& list = ListRechnungsdetail();
  if (!ZOVShared::DataDB || row < 0 || row >= list.ListCount()) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const RowColumns cols = ColumnsOf(Typ);
  // Column names come from the fixed mapping above, never from input.
  std::vector<fw::String> names;
  std::vector<fw::Variant> values;
  for (int c = 2; c < list.ColumnCount(); ++c) {
    const fw::String field = ColumnField(cols, c);
    if (field.IsEmpty()) continue;
    names.push_back(field);
    values.push_back(list.Cell(row, c));
  }
  names.insert(names.end(), {"KundeID", "RefID", "Datum"});
  values.insert(values.end(), {txtKundenID().Text(), txtRID().Text(), txtRdatum().Text()});
  const fw::String id = fw::Trim(list.Cell(row, 0));
  fw::String sql;
  if (id.IsEmpty()) {
    fw::String marks;
    sql = "INSERT INTO Docentries (";
    for (std::size_t i = 0; i < names.size(); ++i) {
      sql += (i ? ", \"" : "\"") + names[i] + "\"";
      marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
  } else {
    sql = "UPDATE Docentries SET ";
    for (std::size_t i = 0; i < names.size(); ++i) sql += (i ? ", \"" : "\"") + names[i] + "\" = ?";
    sql += " WHERE ID = ?";
    values.push_back(id);
  }
  if (!db.SQLExecute(sql, values)) {
    ZOVShared::DisplaydatabaseError(true);
    return false;
  }
  if (id.IsEmpty()) list.SetCell(row, 0, fw::Str(static_cast<std::int64_t>(db.LastRowID())));
  return true;
}

void Dokucontrol::RecalcList() {
  fw::Listbox& list = ListRechnungsdetail();
  if (list.ListCount() == 0) return;
  list.CommitEdit();
  list.SetEnabled(false);
  for (int r = 0; r < list.ListCount(); ++r) {
    CalcRow(r);
    if (!SaveDetail(r))
      ShowErrorBox("Berechnungsfehler!", "Bei der erneuten Berechnung ist beim Speichern ein Fehler aufgetreten!");
  }
  CalcIVA();
  list.SetEnabled(true);
  fw::Beep();
}

void Dokucontrol::DeleteRechnungsdetail(bool withoutAsking) {
  if (!withoutAsking && !YesNosheet::Ask("Wollen Sie den ausgewählten Datensatz wirklich löschen?", Window()))
    return;
  fw::Listbox& list = ListRechnungsdetail();
  const int row = list.ListIndex();
  if (row >= 0 && ZOVShared::DataDB) {
    const fw::String id = fw::Trim(list.Cell(row, 0));
    if (!id.IsEmpty() && !ZOVShared::DataDB->SQLExecute("DELETE FROM Docentries WHERE ID = ?", id))
      ZOVShared::DisplaydatabaseError(true);
  }
  ReloadList();
  CalcIVA();
}

void Dokucontrol::AddListrow() {
  if (cpagato().Value()) return;
  fw::Listbox& list = ListRechnungsdetail();
  list.AddRow(std::vector<fw::String>(std::max(1, list.ColumnCount())));
  const int row = list.LastIndex();
  list.SetListIndex(row);
  list.EditCell(row, Typ == 9973 ? 5 : 3);
  Delay().SetMode(0);
}

void Dokucontrol::DeleteListrow() {
  if (cpagato().Value() || ListRechnungsdetail().ListCount() == 0) return;
  DeleteRechnungsdetail(false);
}

// ---- cell editing ----------------------------------------------------------------------------

void Dokucontrol::ListboxFocus(std::int32_t row, std::int32_t column) {
  fw::Listbox& list = ListRechnungsdetail();
  if (cpagato().Value())
    ShowErrorBox("Das Dokument wurde als Bezahlt markiert und ist deswegen für Änderungen gesperrt!", "Achtung");
  const RowColumns c = ColumnsOf(Typ);
  if (column == c.mwst && list.Cell(row, column).IsEmpty()) {
    list.SetCell(row, column, fw::Str(SMwst));
    list.SelectEditText(0, static_cast<int>(fw::Str(SMwst).Length()));
  }
  if (row != lRow || column != lColumn) {
    lRow = row;
    lColumn = column;
  }
  Delay().SetMode(1);
}

bool Dokucontrol::LIstboxkeyaction(std::int32_t row, std::int32_t column, const fw::String& key) {
  switch (Typ) {
    case 1:
    case 3:
    case 9999:
    case 9972:
    case 9973:
      return Listboxkey(row, column, key);
    default:
      return false;
  }
}

// The cell keys every list mode shares: Return, Enter and Tab store the cell,
// recompute and save the row and the totals and move on to the next editable
// cell of the row; Up and Down do the same and move to the row above or
// below. A paid document takes no key.
bool Dokucontrol::Listboxkey(std::int32_t row, std::int32_t column, const fw::String& key) {
  if (cpagato().Value()) return true;
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  const std::uint32_t code = fw::Asc(key);
  const bool store = code == 13 || code == 3 || code == 9 || code == 30 || code == 31;
  if (!store) {
    if (column == c.preis || column == c.gesamt) HasInsertPrice = true;
    Delay().SetMode(0);
    return false;
  }
  list.CommitEdit();
  if (row >= list.ListCount()) return true;
  if (AutoSave && column == c.artikel && ZOVShared::DataDB) {
    // A known article fills the row's empty fields.
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Artikel WHERE Artikel = ?", list.Cell(row, column));
    if (rs && !db.Error() && !rs->EOF()) {
      list.SetCell(row, 2, rs->Field("ID")->StringValue());
      if (c.preis >= 0 && list.Cell(row, c.preis).IsEmpty())
        list.SetCell(row, c.preis, Typ == 3 || Typ >= 9972 ? rs->Field("Preismit")->StringValue()
                                                           : rs->Field("Preis")->StringValue());
      if (c.mwst >= 0 && list.Cell(row, c.mwst).IsEmpty()) list.SetCell(row, c.mwst, rs->Field("Mwst")->StringValue());
      if (c.menge >= 0 && list.Cell(row, c.menge).IsEmpty()) list.SetCell(row, c.menge, "1");
    }
  }
  if (WhitIVA && HasInsertPrice && c.preis >= 0 &&
      AskYesNo("MwSt", "Mwst ist im Betrag enthalten?", "", Window())) {
    const double rate = fw::CDbl(list.Cell(row, c.mwst));
    list.SetCell(row, c.preis, FormatAmount(fw::CDbl(list.Cell(row, c.preis)) / (1 + rate / 100), true, false));
    HasInsertPrice = false;
  }
  CalcRow(row);
  SaveDetail(row);
  CalcIVA();
  int nextRow = row, nextColumn = -1;
  if (code == 30 || code == 31) {
    nextRow = row + (code == 30 ? -1 : 1);
    if (nextRow >= 0 && nextRow < list.ListCount()) nextColumn = column;
  } else {
    const bool back = code == 9 && fw::Keyboard::AsyncShiftKey();
    for (int col = column + (back ? -1 : 1); col >= 0 && col < list.ColumnCount(); col += back ? -1 : 1)
      if (list.ColumnType(col) == fw::Listbox::TypeEditable && list.Column(col).WidthActual() > 0) {
        nextColumn = col;
        break;
      }
  }
  if (nextColumn >= 0) {
    list.SetListIndex(nextRow);
    list.EditCell(nextRow, nextColumn);
  }
  return true;
}

// ---- handlers of the rows list ------------------------------------------------------------

void Dokucontrol::ListRechnungsdetail_Open(fw::Listbox& sender) {
  if (ZOVShared::ListboxalternateColor) {
    sender.SetGridLinesVertical(PrefBool("Verti", true) ? fw::Listbox::GridThinDotted : fw::Listbox::GridNone);
    sender.SetGridLinesHorizontal(PrefBool("Hori", false) ? fw::Listbox::GridThinDotted : fw::Listbox::GridNone);
  } else {
    sender.SetGridLinesVertical(fw::Listbox::GridNone);
    sender.SetGridLinesHorizontal(fw::Listbox::GridNone);
  }
}

bool Dokucontrol::ListRechnungsdetail_SortColumn(fw::Listbox&, int) { return true; }
bool Dokucontrol::ListRechnungsdetail_HeaderPressed(fw::Listbox&, int) { return true; }

bool Dokucontrol::ListRechnungsdetail_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x,
                                                    int y) {
  struct Colours {
    int green, blue, red, brown;
  };
  Colours k{0, 0, 0, 0};
  if (Typ == 1 || Typ == 3) k = {4, 5, 9, 3};
  else if (Typ == 9999) k = {6, 7, 11, 5};
  else if (Typ == 9972) k = {6, 9, 6, 5};
  fw::Color colour = fw::Color::RGB(0, 0, 0);
  if (column == k.green) colour = fw::Color::RGB(0x33, 0x66, 0x00);
  else if (column == k.blue) colour = fw::Color::RGB(0x00, 0x00, 0x66);
  else if (column == k.red) colour = fw::Color::RGB(0x66, 0x00, 0x00);
  else if (column == k.brown) colour = fw::Color::RGB(0x66, 0x33, 0x00);
  g.SetForeColor(colour);
  g.DrawString(sender.Cell(row, column), x, y, g.Width(), false);
  return true;
}

bool Dokucontrol::ListRechnungsdetail_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  const int w = g.Width(), h = g.Height();
  if (row < sender.ListCount() && sender.Selected(row)) {
    g.SetForeColor(ZOVShared::Selectioncolor);
    g.FillRect(0, 0, w, h);
    g.SetForeColor(fw::Color::RGB(0xFA, 0x00, 0x1F));
    g.DrawLine(1, h - 1, w - 2, h - 1);
    g.DrawLine(1, 1, w - 2, 1);
    return true;
  }
  if (!ZOVShared::ListboxalternateColor) {
    g.SetForeColor(fw::Color::RGB(0xF8, 0xF8, 0xF7));
    g.FillRect(0, 0, w, h);
    g.SetForeColor(fw::Color::RGB(0xFE, 0xE5, 0xE9));
    g.DrawLine(1, h - 1, w - 2, h - 1);
    g.SetForeColor(fw::Color::RGB(0xCC, 0xCC, 0x99));
    g.DrawLine(1, 1, 1, h);
  } else if (row % 2 == 0) {
    g.SetForeColor(ZOVShared::AlternateColor);
    g.FillRect(0, 0, w, h);
  }
  return false;
}

bool Dokucontrol::ListRechnungsdetail_CellClick(fw::Listbox& sender, int row, int column, int, int) {
  // A contextual click selects the row for the rows' menu, also on a paid document.
  if (fw::IsContextualClick()) return false;
  if (cpagato().Value()) return true;
  int last = -1;
  if (Typ == 1) last = 7;
  else if (Typ == 9999) last = 9;
  else if (Typ == 9972) last = 8;
  else return false;  // modes 3 and 9973: the list opens its editable columns itself
  if (column > last) return true;
  sender.EditCell(row, column);
  return false;
}

bool Dokucontrol::ListRechnungsdetail_CellKeyDown(fw::Listbox&, int row, int column, const fw::String& key) {
  if (fw::Keyboard::AsyncControlKey()) return false;
  return LIstboxkeyaction(row, column, key);
}

void Dokucontrol::ListRechnungsdetail_CellGotFocus(fw::Listbox& sender, int row, int column) {
  ListboxFocus(row, column);
  sender.SetEditorLook(false, fw::Color::RGB(0xFF, 0xFF, 0xFF), fw::Color::RGB(0xCC, 0x00, 0x00));
}

void Dokucontrol::ListRechnungsdetail_CellAction(fw::Listbox&, int, int) { Delay().SetMode(1); }

bool Dokucontrol::ListRechnungsdetail_ConstructContextualMenu(fw::Listbox& sender, fw::MenuItem& base, int, int) {
  struct Entry {
    const char* caption;
    const char* tag;
    const char* icon;
    bool needsRow;
  };
  static const Entry kEntries[] = {{"Neuer Eintrag", "New", "picCmdAdd_16", false},
                                   {"Lösche Eintrag", "Delete", "picBtnDelete", false},
                                   {"-", "", "", false},
                                   {"nach Oben verschieben", "Up", "picCmdUpArrow_16", true},
                                   {"nach Unten verschieben", "Down", "picCmdDownArrow_16", true}};
  for (const Entry& e : kEntries) {
    fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>(e.caption, fw::String(e.tag));
    if (*e.icon) item->SetIcon(e.icon);
    if (e.needsRow) item->SetEnabled(sender.ListIndex() != -1);
    base.Append(item);
  }
  return true;
}

bool Dokucontrol::ListRechnungsdetail_ContextualMenuAction(fw::Listbox& sender, fw::MenuItem& item) {
  const fw::String tag = item.Tag().StringValue();
  if (Is(tag, "New")) {
    AddListrow();
    return true;
  }
  if (sender.ListCount() == 0 || sender.ListIndex() < 0) return false;
  if (Is(tag, "Delete")) {
    DeleteListrow();
    return true;
  }
  if (!Is(tag, "Up") && !Is(tag, "Down")) return true;
  if (cpagato().Value()) return false;  // a paid document's rows stay where they are
  int i = 0;
  while (i < sender.ListCount() && !sender.Selected(i)) ++i;
  ShowDoc();  // the stored rows in their stored order
  const int other = Is(tag, "Up") ? i - 1 : i + 1;
  if (other < 0 || other >= sender.ListCount()) return false;
  SwapListboxColumns(sender, i, other);
  RecalcList();
  sender.SetListIndex(other);
  return true;
}

// Rows a and b trade the texts of their columns 1 to the last; column 0 (the
// stored row's ID) stays.
void Dokucontrol::SwapListboxColumns(fw::Listbox& list, int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  if (lo < 0 || hi >= list.ListCount()) return;
  for (int c = 1; c < list.ColumnCount(); ++c) {
    const fw::String t = list.Cell(a, c);
    list.SetCell(a, c, list.Cell(b, c));
    list.SetCell(b, c, t);
  }
}

void Dokucontrol::Delay_Action(fw::Timer&) {
  Autocompletebox& box = Autolistbox();
  if (!box.Listautocomplete) return;
  box.Listautocomplete = false;
  box.SetVisible(false);
  lRow = lColumn = -1;
}

void Dokucontrol::Autolistbox_Open(Autocompletebox& sender) {
  sender.Sourcelistbox = &ListRechnungsdetail();
  if (ZOVShared::DataDB) sender.LoadAutocomplete();
}
void Dokucontrol::Autolistbox_Clicked(Autocompletebox& sender) { sender.SetVisible(false); }

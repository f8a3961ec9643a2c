// The rows of the open document: the rows list set up per list mode and
// filled from `Docentries`, a row's amounts, saving rows, recomputing the
// whole list, the list's painting, clicks, cell focus, the autocomplete
// box hung under the article cell, the key dispatch to the list mode's
// handler (Dokucontrol_keys.cpp) and the context menu, adding, deleting and
// moving rows.
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "data/DatabaseRoutines.h"
#include "data/DatabaseSchema.h"
#include "data/DocumentTexts.h"
#include "common/DateTexts.h"
#include "common/DateNumberFormat.h"
#include "controls/ActionBar.h"
#include "documents/Autocompletebox.h"
#include "documents/Dokucontrol.h"
#include "common/ControlRoutines.h"
#include "documents/Dokucontrol_routines_p.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Color.h"
#include "fw/DatabaseField.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/Keyboard.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/MessageDialog.h"
#include "fw/Object.h"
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
  const char* headings;  // the headings list: column 1 on, ending with ","
  const char* widths;    // the widths list (entries past the last column unused)
  int firstRight, lastRight;  // right-aligned columns
  int leftColumn;             // left-aligned column (-1: none)
  int firstEditable, lastEditable;
};

const GridLayout kLayouts[] = {
    {1, "KundeID,ArtikelID,Artikel,Menge,Einzelpreis,Rabatt,MwSt,Grundbetrag,Gesamt,", "0,0,0,,80,100,55,55,100,100,0",
     4, 9, -1, 3, 7},
    {3, "KundeID,ArtikelID,Artikel,Menge,Einzelpreis,Rabatt %,MwSt %,Grundbetrag,Betrag,", "0,0,0,,80,90,55,55,110,110",
     4, 9, 3, 3, 7},
    {9999, "KundeID,ArtikelID,L. Nr.,L. Datum,Artikel,Menge,Einzelpreis,Rabatt,MwSt,Grundbetrag,Gesamt,",
     "0,0,0,55,80,,80,100,55,55,100,100,0", 6, 11, 5, 3, 9},
    {9972, "KundeID,ArtikelID,L. Nr.,L. Datum,Artikel,Betrag,Einzelpreis,MwSt,Menge,Grundbetrag,",
     "0,0,0,55,80,,100,90,50,80,100", 6, 10, 5, 3, 8},
    {9973, "KundeID,ArtikelID,L. Nr.,L. Datum,Artikel,Betrag,Einzelpreis,MwSt,Menge,Grundbetrag,",
     "0,0,0,0,0,,100,90,50,80,100", 6, 10, 5, 3, 8},
};

const GridLayout* LayoutOf(std::int32_t mode) {
  for (const GridLayout& l : kLayouts)
    if (l.mode == mode) return &l;
  return nullptr;
}

// Whether the list's unit price is the gross one (`Preisinkl`): the
// gross-price list and the amount-first lists; the others show the net
// price (`Einzelpreis`).
bool GrossPriceList(std::int32_t mode) { return mode == 3 || mode == 9972 || mode == 9973; }

// The `Docentries` column of each list column, by mode: net amount in
// `Gesamt`, gross in `Gesamtinkl`, the unit price as the list shows it.
fw::String ColumnField(std::int32_t mode, int column) {
  const Dokucontrol::RowColumns c = Dokucontrol::ColumnsOf(mode);
  if (column == 1) return "KundeID";
  if (column == 2) return "ArtikelID";
  if (column == c.artikel) return "Artikel";
  if (column == c.menge) return "Menge";
  if (column == c.preis) return GrossPriceList(mode) ? "Preisinkl" : "Einzelpreis";
  if (column == c.rabatt) return "Rabatt";
  if (column == c.mwst) return "Iva";
  if (column == c.grund) return "Gesamt";
  if (column == c.gesamt) return "Gesamtinkl";
  if (column == c.lnr) return "DDT";
  if (column == c.ldatum) return "DDTDatum";
  return "";
}

bool IsTextRow(const fw::String& article) { return fw::Left(article, 3) == fw::String("***"); }

// A cell that shows another text than its row stores: a cited delivery
// note's number and date in place of the note's record ID and the date as
// the row holds it. While the cell shows what it was given, the row stores
// what it held.
struct StoredBehind : fw::Object {
  fw::String stored, shown;
};

// What the row stores for the cell: the cell's text, or what it stood for
// while it shows that still.
fw::String StoredText(const fw::Listbox& list, int row, int column) {
  const fw::String text = list.Cell(row, column);
  const fw::Ref<StoredBehind> behind = list.CellTag(row, column).ObjectValue().As<StoredBehind>();
  return behind && text.Exact(behind->shown) ? behind->stored : text;
}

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

std::int32_t Dokucontrol::ListModeOf(const fw::String& type) const {
  const bool invoice = Is(type, "Rechnung") || Is(type, "FatturaPA");
  if (ZOVShared::Zovart == 9972) return invoice ? 9972 : 9973;
  if (ZOVShared::Zovart == 3) return 3;
  return invoice && Sammelrechnung ? 9999 : 1;
}

void Dokucontrol::ReloadList() {
  Typ = ListModeOf(CurrentTyp);
  TouchLager();
  LoadDetailgrid();
}

// The stock toggle shows while the type's numbering row moves stock; a type
// without one gets it now (stock for invoices and delivery notes).
bool Dokucontrol::TouchLager() {
  bool stock = false;
  if (ZOVShared::DataDB) {
    fw::String opening, closing;
    NextDocNumber(CurrentTyp, opening, closing, stock);
  }
  cLager().SetVisible(stock);
  return stock;
}

void Dokucontrol::LoadDetailgrid() {
  fw::Listbox& list = ListRechnungsdetail();
  const GridLayout* layout = LayoutOf(Typ);
  EndAutocomplete();  // the rows it served go
  list.DeleteAllRows();
  if (!layout) {
    // The view's open sets the list up for the program mode, which need be
    // no list mode (mail only, household): no alarm then; a shown document
    // always has one (ReloadList).
    if (!isLoading)
      ShowErrorBox("Schwerwiegender Fehler beim Laden der Posten in der Erstellung der Tabelle!", "Achtung!");
    return;
  }
  SetTitleofRechnunglist(layout->headings, layout->widths);
  const int columns = list.ColumnCount();
  for (int c = 0; c < columns; ++c) {
    int align = fw::Listbox::AlignDefault;
    if (c >= layout->firstRight && c <= layout->lastRight) align = fw::Listbox::AlignRight;
    if (c == layout->leftColumn) align = fw::Listbox::AlignLeft;
    list.SetColumnAlignment(c, align);
    const bool editable = c >= layout->firstEditable && c <= layout->lastEditable;
    list.SetColumnType(c, editable ? fw::Listbox::TypeEditable : fw::Listbox::TypeNormal);
  }
  Autolistbox().ArticleColumn = ColumnsOf(Typ).artikel;
  // Without a document the empty list stays as it is. A document's list is
  // enabled only with rows loaded (a new row enables it again, AddListrow).
  const fw::String refID = fw::Trim(txtRID().Text());
  if (refID.IsEmpty() || !ZOVShared::DataDB) return;
  list.SetEnabled(false);
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Docentries WHERE RefID = ? ORDER BY ID", refID);
  if (!rs || db.Error()) return ZOVShared::DisplaydatabaseError(false);
  const RowColumns c = ColumnsOf(Typ);
  for (; !rs->EOF(); rs->MoveNext()) {
    list.AddRow(StoredCells(*rs, columns));
    // A cited note shows its number and date; the row keeps what it stores.
    for (int col : {c.lnr, c.ldatum}) {
      if (col < 0 || col >= columns) continue;
      fw::Ref<fw::DatabaseField> f = rs->Field(ColumnField(Typ, col));
      const fw::String stored = f ? f->StringValue() : fw::String(), shown = list.Cell(list.LastIndex(), col);
      if (shown.Exact(stored)) continue;
      fw::Ref<StoredBehind> behind = fw::New<StoredBehind>();
      behind->stored = stored;
      behind->shown = shown;
      list.SetCellTag(list.LastIndex(), col, behind);
    }
  }
  list.SetEnabled(list.ListCount() > 0);
}

// A stored row's cells in the list mode's columns, the texts as stored. A
// row stored without its gross unit price (by an import, or before rows
// kept it) shows in a gross-price list the gross of its net price. A row
// that cites a delivery note (a collective invoice's row keeps the note's
// record ID) shows the note's number and date, as the printed invoice cites
// it.
std::vector<fw::String> Dokucontrol::StoredCells(fw::RecordSet& rs, int columns) const {
  std::vector<fw::String> cells(static_cast<std::size_t>(std::max(columns, 1)));
  cells[0] = rs.Field("ID")->StringValue();
  for (int c = 1; c < columns; ++c) {
    const fw::String field = ColumnField(Typ, c);
    if (field.IsEmpty()) continue;
    fw::Ref<fw::DatabaseField> f = rs.Field(field);
    if (f) cells[static_cast<std::size_t>(c)] = f->StringValue();
  }
  const int price = ColumnsOf(Typ).preis;
  if (GrossPriceList(Typ) && price >= 0 && price < columns &&
      fw::Trim(cells[static_cast<std::size_t>(price)]).IsEmpty()) {
    fw::Ref<fw::DatabaseField> net = rs.Field("Einzelpreis"), rate = rs.Field("Iva");
    const double n = net ? AmountValue(net->StringValue()) : 0, r = rate ? AmountValue(rate->StringValue()) : 0;
    if (n != 0) {
      const double gross = n * (r / 100 + 1);
      cells[static_cast<std::size_t>(price)] = Typ == 3 ? FormatAmount(gross, true, false) : FormatThreeDecimals(gross);
    }
  }
  const RowColumns c = ColumnsOf(Typ);
  if (c.lnr >= 0 && c.lnr < columns && ZOVShared::DataDB) {
    fw::String& noteCell = cells[static_cast<std::size_t>(c.lnr)];
    const bool dated = c.ldatum >= 0 && c.ldatum < columns;
    fw::Ref<fw::DatabaseField> ref = rs.Field("RefID"), date = rs.Field("DDTDatum");
    fw::String number, noteDate;
    if (!fw::Trim(noteCell).IsEmpty() && ref) {
      fw::SQLiteDatabase& db = *ZOVShared::DataDB;
      fw::Ref<fw::RecordSet> doc = db.SQLSelect("SELECT KundeID FROM Docs WHERE ID = ?", ref->StringValue());
      if (doc && !db.Error() && !doc->EOF() &&
          CitedDeliveryNote(db, doc->IdxField(1)->StringValue(), noteCell, date ? date->StringValue() : fw::String(),
                            number, noteDate)) {
        noteCell = number;
        if (dated) cells[static_cast<std::size_t>(c.ldatum)] = ShownDate(noteDate);
      }
    }
  }
  return cells;
}

// The row's typed values are compared as the row computation writes them
// (it rewrites the price, the quantity and the amount in its formats), the
// texts as they are; the computed cells do not count.
bool Dokucontrol::RowAsStored(std::int32_t row) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  const fw::String id = fw::Trim(list.Cell(row, 0));
  if (c.artikel < 0 || id.IsEmpty() || !ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Docentries WHERE ID = ?", id);
  if (!rs || db.Error() || rs->EOF()) return false;
  const int columns = list.ColumnCount();
  const std::vector<fw::String> stored = StoredCells(*rs, columns);
  const bool amountFirst = Typ == 9972 || Typ == 9973;
  auto same = [&](int column, fw::String (*form)(const fw::String&)) {
    if (column < 0 || column >= columns) return true;
    const fw::String& was = stored[static_cast<std::size_t>(column)];
    const fw::String is = list.Cell(row, column);
    return form ? form(is) == form(was) : is == was;
  };
  auto asAmount = [](const fw::String& t) { return FormatAmount(AmountValue(t), false, false); };
  auto asPrice = [](const fw::String& t) { return FormatAmount(AmountValue(t), true, false); };
  auto asThreePlaces = [](const fw::String& t) { return FormatThreeDecimals(AmountValue(t)); };
  auto asQuantity = [](const fw::String& t) { return FormatQuantity(AmountValue(t)); };
  auto asNumber = [](const fw::String& t) { return DoubleToText(AmountValue(t)); };
  const bool unchanged = same(c.artikel, nullptr) && same(c.lnr, nullptr) && same(c.ldatum, nullptr) &&
                         same(c.preis, amountFirst ? +asThreePlaces : +asPrice) && same(c.mwst, +asNumber) &&
                         same(c.rabatt, +asNumber) &&
                         (amountFirst ? same(c.gesamt, +asAmount) : same(c.menge, +asQuantity));
  if (!unchanged) return false;
  for (int col = 1; col < columns; ++col)
    if (!ColumnField(Typ, col).IsEmpty()) list.SetCell(row, col, stored[static_cast<std::size_t>(col)]);
  return true;
}

// Empties the rows list and gives it one column per part of the headings
// list (column 0 headed "ID", the list's last, empty part unused) and the
// widths list.
void Dokucontrol::SetTitleofRechnunglist(const fw::String& headings, const fw::String& widths) {
  fw::Listbox& list = ListRechnungsdetail();
  list.DeleteAllRows();
  list.SetInitialValue("");
  list.SetColumnCount(0);
  const int parts = fw::CountFields(headings, ",");
  list.SetVisible(false);
  list.SetColumnCount(parts);
  list.SetHasHeading(true);
  list.SetHeading(0, "ID");
  for (int i = 1; i < parts; ++i) list.SetHeading(i, fw::NthField(headings, ",", i));
  list.SetColumnWidths(widths);
  list.SetVisible(true);
}

// ---- one row ------------------------------------------------------------------------------

// Net-price lists (1, 9999) and the gross-price list (3) take the quantity
// and the unit price; the amount-first lists (9972, 9973) take the gross
// amount and the gross unit price and derive the quantity. A computed cell
// that gets no value is emptied, so no row keeps the amounts of its earlier
// inputs.
void Dokucontrol::CalcRow(std::int32_t row) {
  fw::Listbox& list = ListRechnungsdetail();
  if (row < 0 || row >= list.ListCount()) return;
  const RowColumns c = ColumnsOf(Typ);
  if (c.artikel < 0 || IsTextRow(list.Cell(row, c.artikel))) return;
  auto num = [&](int col) { return AmountValue(list.Cell(row, col)); };
  if (Typ == 9972 || Typ == 9973) {
    const double price = CellPrice(row, c.preis), rate = num(c.mwst), amount = num(c.gesamt);
    list.SetCell(row, c.preis, FormatThreeDecimals(price));
    fw::String net, quantity;
    if (amount != 0 && price != 0) quantity = FormatQuantity(RoundAmount(amount / price, true));
    if (rate != 0) {
      if (amount != 0) net = FormatAmount(amount / (rate / 100 + 1), true, false);
    } else if (amount == 0) {
      net = "0";
    } else if (price != 0) {
      net = FormatAmount(amount, true, false);  // no VAT: the net is the amount
    }
    list.SetCell(row, c.menge, quantity);
    list.SetCell(row, c.grund, net);
    // A rate of 0 stays: an empty VAT cell takes the default rate when it
    // is reached, so a row stored without its 0 would get VAT the next time.
    list.SetCell(row, c.gesamt, FormatAmount(amount, false, false));
    return;
  }
  if (Typ != 1 && Typ != 3 && Typ != 9999) return;
  double price = CellPrice(row, c.preis);
  const double rate = num(c.mwst), quantity = num(c.menge), discount = num(c.rabatt);
  list.SetCell(row, c.preis, FormatAmount(price, true, false));
  const double factor = rate / 100 + 1;
  if (discount > 0 && discount < 100 && price != 0) price = price * (100 - discount) / 100;
  // The gross-price list works on the net unit price.
  if (Typ == 3 && rate != 0) price = price / factor;
  fw::String net, gross;
  if (price != 0 && quantity != 0) {
    net = FormatAmount(price * quantity, false, false);
    // The gross comes from the net rounded to cents; without VAT it is the net.
    gross = rate != 0 ? FormatAmount(RoundAmount(price * quantity, false) * factor, false, false) : net;
  }
  list.SetCell(row, c.grund, net);
  list.SetCell(row, c.gesamt, gross);
  list.SetCell(row, c.menge, FormatQuantity(num(c.menge)));
}

double Dokucontrol::CellPrice(std::int32_t row, int column) const {
  fw::Listbox& list = ListRechnungsdetail();
  const double shown = AmountValue(list.Cell(row, column));
  const fw::Variant stored = list.CellTag(row, column);
  if (stored.IsNull()) return shown;
  const double value = stored.DoubleValue();
  // The cell shows the price with the configured decimals (or three).
  return FormatAmount(shown, true, false) == FormatAmount(value, true, false) ? value : shown;
}

// Stores one row of the list: the stored row named by its ID cell is
// updated, a row without one is inserted and gets the new ID. The fields
// are the cells as they stand, with the unit prices derived per list mode;
// `Datum` stays empty.
bool Dokucontrol::SaveDetail(std::int32_t row) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  if (c.artikel < 0) return true;
  if (row < 0 || row >= list.ListCount()) return false;
  if (fw::Trim(list.Cell(row, c.artikel)).IsEmpty()) {
    fw::MsgBox("Unter Artikel bzw. Beschreibung muß was eingegeben werden!");
    list.EditCell(row, c.artikel);
    return false;
  }
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const fw::String id = list.Cell(row, 0);
  const bool amountFirst = Typ == 9972 || Typ == 9973;
  const double price = AmountValue(list.Cell(row, c.preis)), rate = AmountValue(list.Cell(row, c.mwst));
  const double factor = rate / 100 + 1;
  fw::String netPrice = list.Cell(row, c.preis), grossPrice;
  if (Typ == 3) {
    const double n = price == 0 ? 0.0 : rate == 0 ? price : RoundAmount(price / factor, true);
    netPrice = FormatAmount(n, true, false);
    grossPrice = FormatAmount(price, true, false);
  } else if (amountFirst) {
    netPrice = FormatAmount(rate == 0 ? price : price / factor, true, false);
    grossPrice = FormatThreeDecimals(price);
  } else if (price != 0) {
    if (rate != 0) grossPrice = FormatAmount(price * factor, true, false);
    else grossPrice = Typ == 1 ? list.Cell(row, c.preis) : FormatAmount(price, true, false);
  }
  if (IsTextRow(list.Cell(row, c.artikel))) grossPrice = "";

  // Field names are fixed here, never taken from input.
  std::vector<std::pair<const char*, fw::String>> fields = {
      {"RefID", txtRID().Text()},
      {"KundeID", Typ == 1 || Typ == 3 ? list.Cell(row, 1) : fw::Trim(list.Cell(row, 1))},
      {"ArtikelID", list.Cell(row, 2)},
      {"Artikel", list.Cell(row, c.artikel)},
      {"Menge", list.Cell(row, c.menge)},
      {"Einzelpreis", netPrice},
      {"Iva", list.Cell(row, c.mwst)},
      {"Gesamt", list.Cell(row, c.grund)},
      {"Gesamtinkl", list.Cell(row, c.gesamt)},
      {"Datum", fw::String()},  // a row has no date of its own: the document's is in `Docs`
      {"Preisinkl", grossPrice}};
  if (c.rabatt >= 0) fields.push_back({"Rabatt", list.Cell(row, c.rabatt)});
  if (c.lnr >= 0) {
    fields.push_back({"DDT", StoredText(list, row, c.lnr)});
    fields.push_back({"DDTDatum", StoredText(list, row, c.ldatum)});
  }
  std::vector<fw::Variant> values;
  fw::String sql;
  const bool insert = fw::Trim(id).IsEmpty();
  if (insert) {
    fw::String names, marks;
    for (const auto& f : fields) {
      names += fw::String(names.IsEmpty() ? "" : ", ") + f.first;
      marks += marks.IsEmpty() ? "?" : ", ?";
      values.push_back(f.second);
    }
    values.push_back(false);
    values.push_back(false);
    sql = "INSERT INTO Docentries (" + names + ", NoLager, IsTreibstoff) VALUES (" + marks + ", ?, ?)";
  } else {
    // A row deleted meanwhile elsewhere is not stored again.
    fw::String sets;
    for (const auto& f : fields) {
      sets += fw::String(sets.IsEmpty() ? "" : ", ") + f.first + " = ?";
      values.push_back(f.second);
    }
    sql = "UPDATE Docentries SET " + sets + " WHERE ID = ?";
    values.push_back(id);
  }
  if (!db.SQLExecute(sql, values)) {
    ZOVShared::DisplaydatabaseError(true);
    return false;
  }
  fw::Beep();
  if (insert) list.SetCell(row, 0, fw::Str(static_cast<std::int64_t>(db.LastRowID())));
  return true;
}

// Every row computed and stored, then the totals, in one transaction. A row
// that cannot be stored is reported and passed over; when its database
// error took the transaction back, the rows stored before it are stored
// again (their cells hold what they were given). Totals that cannot be
// stored take the rows back with them, so `Docs` never disagrees with the
// stored rows.
void Dokucontrol::RecalcList() {
  fw::Listbox& list = ListRechnungsdetail();
  if (list.ListCount() == 0) return;
  list.CommitEdit();
  list.SetEnabled(false);
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  const bool own = db && !db->InTransaction() && db->BeginTransaction();
  // The ID cells as they were: an insert taken back leaves no ID behind.
  std::vector<fw::String> ids;
  for (int r = 0; r < list.ListCount(); ++r) ids.push_back(list.Cell(r, 0));
  std::vector<bool> stored;
  for (int r = 0; r < list.ListCount(); ++r) {
    CalcRow(r);
    const bool ok = SaveDetail(r);
    stored.push_back(ok);
    if (ok) continue;
    ShowErrorBox("Berechnungsfehler!", "Bei der erneuten Berechnung ist beim Speichern ein Fehler aufgetreten!");
    if (!own || db->InTransaction()) continue;
    // The error report rolled everything back: the earlier rows once more.
    db->BeginTransaction();
    for (int k = 0; k < r && k < static_cast<int>(ids.size()); ++k) {
      list.SetCell(k, 0, ids[k]);
      if (stored[k] && !SaveDetail(k)) stored[k] = false;
    }
    list.SetCell(r, 0, r < static_cast<int>(ids.size()) ? ids[r] : fw::String());
  }
  CalcIVA();  // stores the totals and commits
  if (own && db->InTransaction()) {
    // No totals were written (a fourth rate): the rows are stored all the same.
    CheckDBError();
  } else if (own && totalsFailed_) {
    for (int r = 0; r < list.ListCount() && r < static_cast<int>(ids.size()); ++r) list.SetCell(r, 0, ids[r]);
  }
  list.SetEnabled(true);
  fw::Beep();
}

// Deletes the first selected row after a "Ja" to this very question (an
// answer left from an earlier sheet never counts), giving back to the stock
// what it booked, then shows the stored rows and their totals again.
void Dokucontrol::DeleteRechnungsdetail(bool withoutAsking) {
  if (!withoutAsking) {
    YesNosheet::Fensterstatus = 0;
    if (!YesNosheet::Ask("Wollen Sie den ausgewählten Datensatz wirklich löschen?", Window())) return;
  }
  fw::Listbox& list = ListRechnungsdetail();
  int row = 0;
  while (row < list.ListCount() && !list.Selected(row)) ++row;
  const fw::String id = row < list.ListCount() ? fw::Trim(list.Cell(row, 0)) : fw::String();
  DeleteRowsAndTotal({id});
}

// The rows deleted (their stock given back), the list shown as stored and
// the totals stored, all in one transaction: totals that cannot be stored
// take the deletion back, and the list shows the rows again.
void Dokucontrol::DeleteRowsAndTotal(const std::vector<fw::String>& ids) {
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  const bool own = db && !db->InTransaction();
  bool deleted = false;
  for (const fw::String& id : ids) deleted = deleted || !fw::Trim(id).IsEmpty();
  if (deleted && db) deleted = DeleteStoredRows(ids, RowsMoveStock());
  ReloadList();
  CalcIVA();  // stores the totals and commits
  if (!deleted || !db) return;
  if (own && db->InTransaction()) CheckDBError();  // no totals written (a fourth rate)
  if (totalsFailed_) {
    ReloadList();
    ComputeTotals(false);
  }
}

void Dokucontrol::AddListrow() {
  if (cpagato().Value()) return;
  fw::Listbox& list = ListRechnungsdetail();
  list.AddRow(std::vector<fw::String>(std::max(1, list.ColumnCount())));
  list.SetEnabled(true);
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
  // An empty VAT cell shows the default rate, whatever computed the row
  // before; a text row carries no rate.
  if (column == c.mwst && fw::Trim(list.Cell(row, column)).IsEmpty() && !IsTextRow(list.Cell(row, c.artikel))) {
    const fw::String rate = fw::Str(SMwst);
    list.SetCell(row, column, rate);
    list.SelectEditText(0, static_cast<int>(rate.Length()));
  }
  if (row == lRow && column == lColumn) return;
  lRow = row;
  lColumn = column;
  if (c.artikel < 0) return;
  if (column == c.artikel && !ZOVShared::InputHelpOff) {
    if (!IsTextRow(list.Cell(row, column))) Cellautocomplete(row, column);
    else Delay().SetMode(1);
  } else {
    Delay().SetMode(1);
  }
}

// Hangs the autocomplete box under the article cell (row, column), active,
// listing the articles that begin with the cell's text.
void Dokucontrol::Cellautocomplete(std::int32_t row, std::int32_t column) {
  if (ZOVShared::InputHelpOff) return;
  Autocompletebox& box = Autolistbox();
  if (Typ != 3 && column != ColumnsOf(Typ).artikel) {
    if (box.Listautocomplete) Delay().SetMode(1);
    return;
  }
  if (row == -1) {
    Delay().SetMode(1);
    return;
  }
  fw::Listbox& list = ListRechnungsdetail();
  Delay().SetMode(0);
  box.Listautocomplete = true;
  box.ArticleColumn = ColumnsOf(Typ).artikel < 0 ? 3 : ColumnsOf(Typ).artikel;
  box.HangUnder(list, row, column);  // under the cell typed in, never over it
  box.SetVisible(true);
  const fw::String text = list.Cell(row, column);
  if (!text.IsEmpty()) box.Filter(text);
  else box.Cancelfilter();
}

void Dokucontrol::CellautocompleteEnd(std::int32_t, std::int32_t) {
  if (Autolistbox().Listautocomplete) Delay().SetMode(1);
}

bool Dokucontrol::LIstboxkeyaction(std::int32_t row, std::int32_t column, const fw::String& key) {
  switch (Typ) {
    case 1:
      return Listboxkey(row, column, key);
    case 9999:
      return Listboxkeysammel(row, column, key);
    case 3:
      return Listboxkey3(row, column, key);
    case 9972:
      return Listboxkey9972(row, column, key);
    case 9973:
      return Listboxkey9973(row, column, key);
    default:
      return false;
  }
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
  PaintPlainRowBackground(g, w, h, row);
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
  // What is typed (not the keys that move or commit) makes the row one to
  // commit when it is left.
  const std::uint32_t code = fw::Asc(key);
  leftRowRefused_ = false;
  if ((code >= 32 && code != 127) || code == 8) {
    // Another row still to be stored (its commit was refused) is tried
    // first; while it cannot be stored, nothing is typed elsewhere.
    if (editedRow_ >= 0 && editedRow_ != row && !leavingRow_) {
      CommitLeftRow(editedRow_);
      if (editedRow_ >= 0 && editedRow_ != row) return true;
    }
    editedRow_ = row;
    if (column == ColumnsOf(Typ).artikel) articleTypedRow_ = row;
    if (column == ColumnsOf(Typ).preis) priceTypedRow_ = row;
  }
  // The handler's own moves between cells are no leaving of the row.
  const bool outer = inCellKey_;
  inCellKey_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{inCellKey_, outer};
  return LIstboxkeyaction(row, column, key);
}

void Dokucontrol::ListRechnungsdetail_CellGotFocus(fw::Listbox& sender, int row, int column) {
  // A row with typed changes left for another row by the keys is committed
  // now (not again when the leaving's commit was just refused).
  const bool refused = leftRowRefused_;
  leftRowRefused_ = false;
  if (editedRow_ >= 0 && editedRow_ != row && !leavingRow_ && !refused) CommitLeftRow(editedRow_);
  ListboxFocus(row, column);
  sender.SetEditorLook(false, fw::Color::RGB(0xFF, 0xFF, 0xFF), fw::Color::RGB(0xCC, 0x00, 0x00));
}

void Dokucontrol::ListRechnungsdetail_CellAction(fw::Listbox& sender, int row, int) {
  Delay().SetMode(1);
  // Return and the arrows commit as the cell keys say; any other end of the
  // editing of a typed row (a click elsewhere, the focus gone, a save)
  // commits the row here. While the article's completion list shows, a
  // click may be its choice: the row waits for its next leaving.
  if (leavingRow_ || inCellKey_ || row != editedRow_ || row >= sender.ListCount() || Autolistbox().Visible()) return;
  CommitLeftRow(row);
  // Not stored (told): the cell this leaving opens does not try it again.
  leftRowRefused_ = editedRow_ == row;
}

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

// Rows a and b trade the texts of their columns 1 to the last, and what
// the cells stand for (a cited note's ID behind its number); column 0 (the
// stored row's ID) stays.
void Dokucontrol::SwapListboxColumns(fw::Listbox& list, int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  if (lo < 0 || hi >= list.ListCount()) return;
  for (int c = 1; c < list.ColumnCount(); ++c) {
    const fw::String t = list.Cell(a, c);
    list.SetCell(a, c, list.Cell(b, c));
    list.SetCell(b, c, t);
    const fw::Variant tag = list.CellTag(a, c);
    list.SetCellTag(a, c, list.CellTag(b, c));
    list.SetCellTag(b, c, tag);
  }
}

void Dokucontrol::Delay_Action(fw::Timer&) {
  if (Autolistbox().Listautocomplete) EndAutocomplete();
}

void Dokucontrol::EndAutocomplete() {
  Autocompletebox& box = Autolistbox();
  Delay().SetMode(0);
  box.Listautocomplete = false;
  box.SetVisible(false);
  lRow = lColumn = -1;
}

void Dokucontrol::Autolistbox_Open(Autocompletebox& sender) {
  sender.Sourcelistbox = &ListRechnungsdetail();
  // Read when the box is first needed, not at every start.
  if (ZOVShared::DataDB) sender.LoadAutocompleteWhenNeeded();
}
// A clicked entry is chosen as Return chooses it; the box is hidden.
void Dokucontrol::Autolistbox_Clicked(Autocompletebox& sender) {
  sender.SetVisible(false);
  ChooseClickedArticle();
}

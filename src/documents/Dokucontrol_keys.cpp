// The cell keys of the standard list (net unit prices): moving between the
// cells, steering the article autocompletion, taking an article over with
// Return in the article cell, and the commit from the VAT cell, which
// settles the typed price, computes and stores the row, keeps the article
// master and its stock up to date and totals the document, all in one
// transaction.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "data/DatabaseSchema.h"
#include "documents/Autocompletebox.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Timer.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

enum Key : std::uint32_t {
  kEnter = 3,
  kTab = 9,
  kReturn = 13,
  kEscape = 27,
  kLeft = 28,
  kRight = 29,
  kUp = 30,
  kDown = 31,
  kDelete = 127
};

bool IsTextRow(const fw::String& article) { return fw::Left(article, 3) == fw::String("***"); }

// A mask text read back: the value as the locale-aware formatter rounds it.
double Masked(double value, const char* mask) { return fw::CDbl(fw::Format(value, mask)); }

}  // namespace

fw::String Dokucontrol::GetDatum() { return DateToText(fw::New<fw::Date>()); }

// Whether a row of this rate would be the document's fourth VAT rate: the
// totals take three. Rows without amounts and text rows take no rate.
bool Dokucontrol::IsFourthRate(std::int32_t row, double rate) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  std::vector<double> rates;
  for (int r = 0; r < list.ListCount(); ++r) {
    if (r == row || IsTextRow(list.Cell(r, c.artikel))) continue;
    if (fw::CDbl(list.Cell(r, c.grund)) == 0 && fw::CDbl(list.Cell(r, c.gesamt)) == 0) continue;
    const double v = fw::CDbl(list.Cell(r, c.mwst));
    if (std::find(rates.begin(), rates.end(), v) == rates.end()) rates.push_back(v);
  }
  return rates.size() >= 3 && std::find(rates.begin(), rates.end(), rate) == rates.end();
}

bool Dokucontrol::Listboxkey(std::int32_t row, std::int32_t column, const fw::String& key) {
  if (cpagato().Value()) return true;
  fw::Listbox& list = ListRechnungsdetail();
  Autocompletebox& box = Autolistbox();
  const std::uint32_t code = fw::Asc(key);
  constexpr int kArticle = 3, kQuantity = 4, kPrice = 5, kRate = 7, kNet = 8;
  if (code != kReturn && code != kEnter) {
    switch (code) {
      case kTab:
        return true;
      case kLeft:
        if (column > kArticle) list.EditCell(row, column - 1);
        return true;
      case kRight:
        if (column < kRate) list.EditCell(row, column + 1);
        return true;
      case kUp:
        if (box.Listautocomplete) box.Navigate(false);
        else if (row > 0) list.EditCell(row - 1, column);
        return true;
      case kDown:
        if (box.Listautocomplete) {
          box.Navigate(true);
          return true;
        }
        if (row >= list.LastIndex()) list.AddRow(std::vector<fw::String>(list.ColumnCount()));
        list.EditCell(row + 1, column);
        if (column == kArticle) Delay().SetMode(0);
        return true;
      case kEscape:
      case kDelete:
        if (box.Listautocomplete) {
          box.Listautocomplete = false;
          box.SetVisible(false);
        } else {
          ShowDoc();
        }
        return true;
      default:
        break;
    }
    if (column == kArticle && box.Listautocomplete && !ZOVShared::InputHelpOff) {
      const fw::String text = list.Cell(row, kArticle);
      if (IsTextRow(text)) Delay().SetMode(1);
      else if (!text.IsEmpty()) box.Filter(code > 32 ? text + key : text);
      else box.Cancelfilter();
      return false;
    }
    if (column >= kPrice) HasInsertPrice = true;
    return false;
  }

  // Return and Enter: on to the next cell first, then the cell just left.
  if (column < kNet) list.EditCell(row, column + 1);
  if (column == kArticle) {
    if (!box.Autocompletevalue.IsEmpty()) {
      list.SetCell(row, kArticle, box.Autocompletevalue);
      box.Autocompletevalue = "";
    }
    Delay().SetMode(1);
    fw::String text = list.Cell(row, kArticle);
    if (IsTextRow(text)) {
      if (fw::Right(text, 3) != fw::String("***")) text += " ***";
      list.SetCell(row, kArticle, text);
      list.SetCell(row, kPrice, "");
      list.SetCell(row, kRate, "");
      list.SetCell(row, 2, "");
      StoreRow(row, false);
      return true;
    }
    if (!fw::Trim(text).IsEmpty() && AutoSave && ZOVShared::DataDB) {
      fw::SQLiteDatabase& db = *ZOVShared::DataDB;
      fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Artikel WHERE Artikel = ?", fw::Trim(text));
      if (rs && !db.Error() && !rs->EOF()) {
        list.SetCell(row, 2, rs->Field("ID")->StringValue());
        list.SetCell(row, kPrice, FormatAmount(fw::CDbl(rs->Field("Preis")->StringValue()), true, false));
        list.SetCell(row, kRate, fw::Format(std::fabs(fw::CDbl(rs->Field("Mwst")->StringValue())), "#"));
      }
    }
    return true;
  }
  if (column >= kQuantity && column < kRate) {
    CalcRow(row);
    // The next cell shows its computed text selected: typing replaces it.
    if (list.IsEditing() && list.EditRow() == row && list.EditColumn() == column + 1)
      list.SelectEditText(0, static_cast<int>(list.Cell(row, column + 1).Length()));
    return true;
  }
  if (column != kRate) return true;

  // The commit.
  double price = fw::CDbl(list.Cell(row, kPrice)), rate = fw::CDbl(list.Cell(row, kRate));
  const bool minus = fw::Left(fw::Trim(list.Cell(row, kRate)), 1) == fw::String("-");
  bool included = false;
  if (minus && price != 0 && !WhitIVA) {
    included = true;
  } else if (WhitIVA && price != 0 && HasInsertPrice &&
             AskYesNo("Berechnung der MwSt.", "Mwst ist im Betrag enthalten?", "Soll die MwSt. abgezogen werden?",
                      nullptr)) {
    included = true;
    HasInsertPrice = false;
    box.LoadAutocomplete();
  }
  // A rate is never negative, whichever way the minus came.
  if (included || minus || rate < 0) {
    rate = std::fabs(rate);
    list.SetCell(row, kRate, DoubleToText(rate));
  }
  if (included) {
    price = price / (rate + 100) * 100;
    list.SetCell(row, kPrice, FormatAmount(price, true, false));
  }
  CalcRow(row);
  const bool counts = fw::CDbl(list.Cell(row, kNet)) != 0 || fw::CDbl(list.Cell(row, kNet + 1)) != 0;
  if (counts && IsFourthRate(row, rate)) {
    fw::MsgBox("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!");
    list.EditCell(row, kRate);
    return true;
  }
  CommitPrice commit;
  commit.typedPrice = price;
  commit.rate = rate;
  commit.net = fw::CDbl(list.Cell(row, kPrice));
  commit.gross = commit.net + commit.net * rate / 100;
  commit.quantity = fw::CDbl(list.Cell(row, kQuantity));
  commit.historyNote = true;
  StoreRow(row, AutoSave, &commit);
  return true;
}

// Stores a committed or text row: the row first; only when it was stored
// the article (never for a blank text or a text row), the stock and the
// totals follow, all in one transaction, so that a refused or failed row
// leaves `Artikel` and `Docs` as they were. The editing then moves to the
// article cell of the next row (a new row after the last).
bool Dokucontrol::StoreRow(std::int32_t row, bool maintain, const CommitPrice* commit) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const fw::String oldID = list.Cell(row, 0), oldArticleID = list.Cell(row, 2);
  // What the stored row booked on the stock before.
  fw::String bookedArticle;
  double bookedQuantity = 0;
  if (!fw::Trim(oldID).IsEmpty()) {
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT ArtikelID, Menge FROM Docentries WHERE ID = ?", oldID);
    if (rs && !db.Error() && !rs->EOF()) {
      bookedArticle = fw::Trim(rs->Field("ArtikelID")->StringValue());
      bookedQuantity = Masked(fw::CDbl(rs->Field("Menge")->StringValue()), "#.00");
    }
  }
  const bool own = !db.InTransaction();
  if (own) db.BeginTransaction();
  auto undo = [&] {
    if (own && db.InTransaction()) db.Rollback();
    list.SetCell(row, 0, oldID);
    list.SetCell(row, 2, oldArticleID);
  };
  if (!SaveDetail(row)) {
    undo();
    return false;
  }
  const fw::String name = list.Cell(row, c.artikel);
  if (maintain && commit && !fw::Trim(name).IsEmpty() && !IsTextRow(name)) {
    if (!MaintainArticle(row, name, *commit, bookedArticle, bookedQuantity)) {
      ZOVShared::DisplaydatabaseError(true);
      undo();
      return false;
    }
  }
  CalcIVA();  // stores the totals and commits
  if (db.InTransaction()) {
    // The totals could not be stored: the row goes back too.
    undo();
    return false;
  }
  if (row >= list.LastIndex()) list.AddRow(std::vector<fw::String>(list.ColumnCount()));
  list.EditCell(row + 1, Typ == 9973 ? 5 : 3);
  if (commit) Delay().SetMode(0);
  return true;
}

// The article of a committed row: found by its name or made new, with the
// row's net and gross price and rate, a note of a changed price, and the
// stock moved by the change of the row's quantity against what the stored
// row booked before. The article's ID goes into cell 2 and the stored row.
bool Dokucontrol::MaintainArticle(std::int32_t row, const fw::String& name, const CommitPrice& k,
                                  const fw::String& bookedArticle, double bookedQuantity) {
  fw::Listbox& list = ListRechnungsdetail();
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const bool stock = cLager().Visible();
  const double quantity = Masked(k.quantity, "#.00");
  const fw::String today = GetDatum();
  fw::String articleID;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT ID, Preis, Bemerkung FROM Artikel WHERE Artikel = ?", name);
  if (!rs || db.Error()) return false;
  if (!rs->EOF()) {
    articleID = rs->Field("ID")->StringValue();
    fw::String note = rs->Field("Bemerkung")->StringValue();
    if (k.historyNote &&
        RoundAmount(fw::CDbl(rs->Field("Preis")->StringValue()), true) != RoundAmount(k.net, true))
      note += fw::String(fw::EndOfLine) + today + " - " + fw::Format(k.typedPrice, "#.000") + " Preisänderung";
    if (!db.SQLExecute("UPDATE Artikel SET Preis = ?, Mwst = ?, Preismit = ?, Bemerkung = ? WHERE ID = ?",
                       FormatAmount(k.net, true, false), DoubleToText(k.rate), FormatAmount(k.gross, true, false),
                       note, articleID))
      return false;
  } else {
    if (!db.SQLExecute("INSERT INTO Artikel (Artikel, Preis, Mwst, Preismit, Data, NoLager, IsTreibstoff) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       name, FormatAmount(k.net, true, false), DoubleToText(k.rate),
                       FormatAmount(k.gross, true, false), today, false, false))
      return false;
    articleID = fw::Str(static_cast<std::int64_t>(db.LastRowID()));
    Autolistbox().AddNewWord(list.Cell(row, ColumnsOf(Typ).artikel), list.Cell(row, ColumnsOf(Typ).preis),
                             DoubleToText(k.gross), DoubleToText(k.rate));
  }
  if (stock) {
    // Only the change is booked: the stored quantity goes back to the
    // article it was booked on, the new quantity off this one.
    auto move = [&](const fw::String& id, double delta) -> bool {
      if (id.IsEmpty() || delta == 0) return true;
      fw::Ref<fw::RecordSet> a = db.SQLSelect("SELECT Lager, NoLager FROM Artikel WHERE ID = ?", id);
      if (!a || db.Error()) return false;
      if (a->EOF() || a->Field("NoLager")->BooleanValue()) return true;
      return db.SQLExecute("UPDATE Artikel SET Lager = ? WHERE ID = ?",
                           DoubleToText(fw::CDbl(a->Field("Lager")->StringValue()) + delta), id);
    };
    if (bookedArticle == articleID) {
      if (!move(articleID, bookedQuantity - quantity)) return false;
    } else if (!move(bookedArticle, bookedQuantity) || !move(articleID, -quantity)) {
      return false;
    }
  }
  list.SetCell(row, 2, articleID);
  return db.SQLExecute("UPDATE Docentries SET ArtikelID = ? WHERE ID = ?", articleID, list.Cell(row, 0));
}

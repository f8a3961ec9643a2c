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
#include "documents/Dokucontrol_routines_p.h"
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
    if (AmountValue(list.Cell(r, c.grund)) == 0 && AmountValue(list.Cell(r, c.gesamt)) == 0) continue;
    const double v = AmountValue(list.Cell(r, c.mwst));
    if (std::find(rates.begin(), rates.end(), v) == rates.end()) rates.push_back(v);
  }
  return rates.size() >= 3 && std::find(rates.begin(), rates.end(), rate) == rates.end();
}

// How the list modes' key handlers differ: columns, the direction of the
// price entry, what the article lookup takes over, and what follows a commit.
struct Dokucontrol::KeyMode {
  int article, quantity, price, rate, net;
  int leftAbove;         // Left opens the previous cell while the column is above
  int rightBelow;        // Right opens the next cell while the column is below
  int returnBelow;       // Return opens the next cell first while the column is below
  int calcFrom, calcTo;  // Return there only computes the row
  int dateColumn;        // Return checks the delivery-note date (-1: none)
  bool lookupGross;      // the lookup takes `Preismit` (else `Preis`)
  const char* rateMask;  // the lookup's rate text
  int emptied;           // a text row empties the price and this cell
  int insertPriceFrom;   // keys typed here or right of it mark a typed price (-1: never)
  bool vatOfTypedPrice;  // a minus before the rate or the VAT question takes VAT out
  bool minusRounds;      // ... with the net price rounded and the rate as "##"
  bool grossEntry;       // the typed unit price is gross
  bool historyNote;
  bool alwaysMaintain;   // the article is kept whatever AutoSave holds
  bool stopDelay;        // a stored commit stops the Delay timer
  int nextColumn;        // the first cell of the next row
};

namespace {

const Dokucontrol::KeyMode kStandard{3, 4, 5, 7, 8, 3, 7, 8, 4, 6, -1, false, "#", 7, 5, true, false, false, true, false, true, 3};
const Dokucontrol::KeyMode kCollective{5, 6, 7, 9, 10, 3, 9, 10, 6, 8, 4, false, "#", 9, 7, true, true, false, true, true, false, 3};
const Dokucontrol::KeyMode kGross{3, 4, 5, 7, 8, 3, 7, 8, 4, 6, -1, true, "#", 7, 5, false, false, true, true, false, true, 3};
const Dokucontrol::KeyMode kAmount{5, 9, 7, 8, 10, 3, 9, 9, 6, 7, 4, true, "##", 9, -1, false, false, true, false, false, false, 3};
// Without the (hidden) delivery-note columns the arrows stop at the article.
const Dokucontrol::KeyMode kAmountNoNote{5, 9, 7, 8, 10, 5, 9, 9, 6, 7, -1, true, "##", 9, -1, false, false, true, false, false, false, 5};

}  // namespace

bool Dokucontrol::Listboxkey(std::int32_t row, std::int32_t column, const fw::String& key) {
  return FamilyKey(kStandard, row, column, key);
}
bool Dokucontrol::Listboxkeysammel(std::int32_t row, std::int32_t column, const fw::String& key) {
  return FamilyKey(kCollective, row, column, key);
}
bool Dokucontrol::Listboxkey3(std::int32_t row, std::int32_t column, const fw::String& key) {
  return FamilyKey(kGross, row, column, key);
}
bool Dokucontrol::Listboxkey9972(std::int32_t row, std::int32_t column, const fw::String& key) {
  return FamilyKey(kAmount, row, column, key);
}
bool Dokucontrol::Listboxkey9973(std::int32_t row, std::int32_t column, const fw::String& key) {
  return FamilyKey(kAmountNoNote, row, column, key);
}

bool Dokucontrol::FamilyKey(const KeyMode& m, std::int32_t row, std::int32_t column, const fw::String& key) {
  if (cpagato().Value()) return true;
  fw::Listbox& list = ListRechnungsdetail();
  Autocompletebox& box = Autolistbox();
  const std::uint32_t code = fw::Asc(key);
  if (code != kReturn && code != kEnter) {
    switch (code) {
      case kTab:
        return true;
      case kLeft:
        if (column > m.leftAbove) list.EditCell(row, column - 1);
        return true;
      case kRight:
        if (column < m.rightBelow) list.EditCell(row, column + 1);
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
        if (column == m.article) Delay().SetMode(0);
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
    if (column == m.article && box.Listautocomplete && !ZOVShared::InputHelpOff) {
      const fw::String text = list.Cell(row, m.article);
      if (IsTextRow(text)) Delay().SetMode(1);
      else if (!text.IsEmpty()) box.Filter(code > 32 ? text + key : text);
      else box.Cancelfilter();
      return false;
    }
    if (m.insertPriceFrom >= 0 && column >= m.insertPriceFrom) HasInsertPrice = true;
    return false;
  }

  // Return and Enter: on to the next cell first, then the cell just left.
  if (column < m.returnBelow && !leavingRow_) list.EditCell(row, column + 1);
  if (column == m.dateColumn) {
    const fw::String text = list.Cell(row, column);
    if (!fw::Trim(text).IsEmpty() && !CheckDateText(text, true)) {
      list.SetCell(row, column, "");
      list.EditCell(row, column);
    }
    return true;
  }
  if (column == m.article) {
    TakeArticle(row, m);
    Delay().SetMode(1);
    fw::String text = list.Cell(row, m.article);
    if (IsTextRow(text)) {
      if (fw::Right(text, 3) != fw::String("***")) text += " ***";
      list.SetCell(row, m.article, text);
      list.SetCell(row, m.price, "");
      list.SetCell(row, m.emptied, "");
      list.SetCell(row, 2, "");
      if (RowAsStored(row)) MoveToNextRow(row, m, false);
      else StoreRow(row, m, nullptr);
      return true;
    }
    LookUpArticle(row, m);
    return true;
  }
  if (column >= m.calcFrom && column <= m.calcTo) {
    CalcRow(row);
    // The next cell shows its computed text selected: typing replaces it.
    if (list.IsEditing() && list.EditRow() == row && list.EditColumn() == column + 1)
      list.SelectEditText(0, static_cast<int>(list.Cell(row, column + 1).Length()));
    return true;
  }
  if (column != m.rate) return true;

  // A row committed without a rate has the default rate, as its VAT cell
  // gets it on focus; a text row carries none.
  const bool textRow = IsTextRow(list.Cell(row, m.article));
  if (!textRow && fw::Trim(list.Cell(row, m.rate)).IsEmpty()) list.SetCell(row, m.rate, fw::Str(SMwst));

  // A typed text that is no number is refused, never read as a part of it.
  for (int c : {m.quantity, m.price, m.rate}) {
    if (IsAmountText(list.Cell(row, c))) continue;
    fw::MsgBox("\"" + fw::Trim(list.Cell(row, c)) + "\" ist keine Zahl. Bitte korrigieren!");
    if (!leavingRow_) list.EditCell(row, c);
    return true;
  }

  // A row committed as it was stored (reopened, Return through its cells)
  // changes nothing: no VAT taken out again, no article or totals touched.
  if (RowAsStored(row)) {
    MoveToNextRow(row, m, true);
    return true;
  }

  // A new row whose price cell was left empty (no price typed, its article
  // never looked up: the row names no article yet) takes its article's price
  // and rate, as the article cell's Return brings them: never 0,00 and the
  // default rate into the article. A row of an article not kept stays at 0;
  // a stored row keeps the price it was stored with.
  if (!textRow && fw::Trim(list.Cell(row, 0)).IsEmpty() && priceTypedRow_ != row && CellPrice(row, m.price) == 0 &&
      fw::Trim(list.Cell(row, 2)).IsEmpty())
    LookUpArticle(row, m);

  // The commit.
  double price = CellPrice(row, m.price), rate = AmountValue(list.Cell(row, m.rate));
  const bool minus = fw::Left(fw::Trim(list.Cell(row, m.rate)), 1) == fw::String("-");
  bool included = false, rounded = false;
  if (m.vatOfTypedPrice) {
    if (minus && price != 0 && !WhitIVA) {
      included = true;
      rounded = m.minusRounds;
    } else if (WhitIVA && price != 0 && HasInsertPrice &&
               AskYesNo("Berechnung der MwSt.", "Mwst ist im Betrag enthalten?", "Soll die MwSt. abgezogen werden?",
                        nullptr)) {
      included = true;
      HasInsertPrice = false;
      box.LoadAutocomplete();
    }
  }
  // A rate is never negative, whichever way the minus came.
  if (included || minus || rate < 0) {
    rate = std::fabs(rate);
    list.SetCell(row, m.rate, m.minusRounds ? fw::Format(rate, "##") : DoubleToText(rate));
  }
  if (included) {
    // The standard list divides by (rate + 100) and multiplies by 100; the
    // collective list divides by the factor (and rounds after a minus).
    price = m.minusRounds ? price / (rate / 100 + 1) : price / (rate + 100) * 100;
    if (rounded) price = RoundAmount(price, true);
    list.SetCell(row, m.price, FormatAmount(price, true, false));
  }
  const double typedGross = CellPrice(row, m.price);
  CalcRow(row);
  const int grossColumn = ColumnsOf(Typ).gesamt;
  const bool counts = AmountValue(list.Cell(row, m.net)) != 0 || AmountValue(list.Cell(row, grossColumn)) != 0;
  if (counts && IsFourthRate(row, rate)) {
    fw::MsgBox("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!");
    if (!leavingRow_) list.EditCell(row, m.rate);
    return true;
  }
  CommitPrice commit;
  commit.typedPrice = price;
  commit.rate = rate;
  commit.quantity = AmountValue(list.Cell(row, m.quantity));
  commit.historyNote = m.historyNote;
  commit.grossEntry = m.lookupGross;
  if (Typ == 3) {
    // Gross typed: the net from the values before the row computation; the
    // price note gives the net.
    commit.gross = typedGross;
    commit.net = rate != 0 && typedGross != 0 ? RoundAmount(typedGross / (rate / 100 + 1), true) : typedGross;
    commit.typedPrice = commit.net;
  } else if (m.grossEntry) {
    commit.gross = CellPrice(row, m.price);
    commit.net = rate == 0 ? commit.gross : RoundAmount(commit.gross / (rate / 100 + 1), true);
  } else {
    commit.net = CellPrice(row, m.price);
    commit.gross = commit.net + commit.net * rate / 100;
  }
  StoreRow(row, m, &commit);
  return true;
}

// The article chosen in the autocomplete box (by the arrows or a click)
// into the row's article cell, the choice then used up.
void Dokucontrol::TakeArticle(std::int32_t row, const KeyMode& m) {
  fw::Listbox& list = ListRechnungsdetail();
  Autocompletebox& box = Autolistbox();
  if (!box.Autocompletevalue.IsEmpty()) {
    list.SetCell(row, m.article, box.Autocompletevalue);
    box.Autocompletevalue = "";
  }
}

// The article the row's cell names, when the articles are kept and it is
// found: its ID into cell 2, its price (the gross one in the gross lists)
// and its rate into the row. Its name is taken over: leaving the row later
// looks it up no more (a price typed meanwhile stays).
void Dokucontrol::LookUpArticle(std::int32_t row, const KeyMode& m) {
  fw::Listbox& list = ListRechnungsdetail();
  const fw::String text = fw::Trim(list.Cell(row, m.article));
  if (text.IsEmpty() || IsTextRow(text) || !ArticlesKept(&m) || !ZOVShared::DataDB) return;
  if (articleTypedRow_ == row) articleTypedRow_ = -1;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Artikel WHERE Artikel = ?", text);
  if (!rs || db.Error() || rs->EOF()) return;
  list.SetCell(row, 2, rs->Field("ID")->StringValue());
  const double price = AmountValue(rs->Field(m.lookupGross ? "Preismit" : "Preis")->StringValue());
  list.SetCell(row, m.price, FormatAmount(price, true, false));
  // The row computes with the price as stored, not as shown rounded.
  list.SetCellTag(row, m.price, price);
  list.SetCell(row, m.rate, fw::Format(std::fabs(AmountValue(rs->Field("Mwst")->StringValue())), m.rateMask));
}

// An entry of the autocomplete box clicked while an article cell is edited:
// chosen as Return in the cell chooses it (the name, the article's price
// and rate), the editing staying in the cell.
void Dokucontrol::ChooseClickedArticle() {
  fw::Listbox& list = ListRechnungsdetail();
  const KeyMode* m = ModeOfList();
  if (!m || !list.IsEditing() || list.EditColumn() != m->article || cpagato().Value()) return;
  const int row = list.EditRow();
  TakeArticle(row, *m);
  if (IsTextRow(list.Cell(row, m->article))) return;
  LookUpArticle(row, *m);
}

// Stores a committed or text row: the row first; only when it was stored
// the article (never for a blank text or a text row), the stock and the
// totals follow, all in one transaction, so that a refused or failed row
// leaves `Artikel` and `Docs` as they were. The editing then moves to the
// article cell of the next row (a new row after the last). A row that could
// not be stored (another program holding the database, a refused write)
// stays as typed and marked as changed, edited in the cell whose Return
// commits it, so that its next commit (that Return, leaving the row or the
// document) tries again.
bool Dokucontrol::StoreRow(std::int32_t row, const KeyMode& m, const CommitPrice* commit) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const fw::String oldID = list.Cell(row, 0), oldArticleID = list.Cell(row, 2);
  // What the stored row booked on the stock before.
  fw::String bookedArticle;
  double bookedQuantity = 0;
  bool copied = false;
  if (!RowBooking(oldID, bookedArticle, bookedQuantity, copied)) {
    ZOVShared::DisplaydatabaseError(false);
    editedRow_ = row;
    return false;
  }
  const bool own = !db.InTransaction();
  auto undo = [&] {
    if (own && db.InTransaction()) db.Rollback();
    list.SetCell(row, 0, oldID);
    list.SetCell(row, 2, oldArticleID);
    // Still to be stored: its next commit tries again.
    editedRow_ = row;
    // A row without an article has had its article cell opened.
    if (!leavingRow_ && !fw::Trim(list.Cell(row, c.artikel)).IsEmpty())
      list.EditCell(row, commit ? m.rate : m.article);
  };
  // Nothing of the row is written outside its transaction.
  if (own && !db.BeginTransaction()) {
    ZOVShared::DisplaydatabaseError(false);
    undo();
    return false;
  }
  if (!SaveDetail(row)) {
    undo();
    return false;
  }
  const fw::String name = list.Cell(row, c.artikel);
  if (ArticlesKept(&m) && commit && !fw::Trim(name).IsEmpty() && !IsTextRow(name)) {
    if (!MaintainArticle(row, name, *commit, bookedArticle, bookedQuantity)) {
      ZOVShared::DisplaydatabaseError(true);
      undo();
      return false;
    }
  }
  CalcIVA();  // stores the totals and commits
  if (totalsFailed_) {
    // The totals could not be stored (told and rolled back): the row goes back too.
    undo();
    return false;
  }
  if (own && db.InTransaction() && !CheckDBError()) {
    undo();
    return false;
  }
  MoveToNextRow(row, m, commit != nullptr);
  return true;
}

void Dokucontrol::MoveToNextRow(std::int32_t row, const KeyMode& m, bool commit) {
  fw::Listbox& list = ListRechnungsdetail();
  if (editedRow_ == row) editedRow_ = -1;
  if (articleTypedRow_ == row) articleTypedRow_ = -1;
  if (priceTypedRow_ == row) priceTypedRow_ = -1;
  if (!leavingRow_) {
    if (row >= list.LastIndex()) list.AddRow(std::vector<fw::String>(list.ColumnCount()));
    list.EditCell(row + 1, m.nextColumn);
  }
  if (commit && m.stopDelay) Delay().SetMode(0);
}

const Dokucontrol::KeyMode* Dokucontrol::ModeOfList() const { return ModeOf(Typ); }

const Dokucontrol::KeyMode* Dokucontrol::ModeOf(std::int32_t listMode) {
  switch (listMode) {
    case 1:
      return &kStandard;
    case 9999:
      return &kCollective;
    case 3:
      return &kGross;
    case 9972:
      return &kAmount;
    case 9973:
      return &kAmountNoNote;
    default:
      return nullptr;
  }
}

void Dokucontrol::CommitLeftRow(std::int32_t row) {
  fw::Listbox& list = ListRechnungsdetail();
  const KeyMode* m = ModeOfList();
  editedRow_ = -1;
  if (!m || leavingRow_ || row < 0 || row >= list.ListCount() || cpagato().Value()) return;
  bool anything = !fw::Trim(list.Cell(row, m->article)).IsEmpty();
  for (int c : {m->quantity, m->price, m->net})
    if (c >= 0 && !fw::Trim(list.Cell(row, c)).IsEmpty()) anything = true;
  if (!anything) return;
  struct Leaving {
    bool& flag;
    explicit Leaving(bool& f) : flag(f) { flag = true; }
    ~Leaving() { flag = false; }
  } leaving(leavingRow_);
  // Typed texts that are no number are refused, never read as a part of them.
  for (int c : {m->quantity, m->price, m->rate}) {
    if (c < 0 || IsAmountText(list.Cell(row, c))) continue;
    fw::MsgBox("\"" + fw::Trim(list.Cell(row, c)) + "\" ist keine Zahl. Die Zeile wurde nicht gespeichert.");
    editedRow_ = row;
    return;
  }
  if (articleTypedRow_ == row) FamilyKey(*m, row, m->article, fw::Chr(kReturn));
  if (IsTextRow(list.Cell(row, m->article))) return;
  FamilyKey(*m, row, m->rate, fw::Chr(kReturn));
}

void Dokucontrol::CommitRowBeforeLeaving() {
  if (!inCellKey_ && !leavingRow_) {
    fw::Listbox& list = ListRechnungsdetail();
    leftRowRefused_ = false;
    if (list.IsEditing()) list.CommitEdit();
    if (editedRow_ >= 0 && !leftRowRefused_) CommitLeftRow(editedRow_);
  }
  editedRow_ = articleTypedRow_ = priceTypedRow_ = -1;
  leftRowRefused_ = false;
}

// The article of a committed row: found by its name or made new, with the
// row's net and gross price and rate, a note of a changed price, and the
// stock moved by the change of the row's quantity against what the stored
// row booked before (a new article starts with the stock the row takes).
// The article's ID goes into cell 2 and the stored row.
bool Dokucontrol::MaintainArticle(std::int32_t row, const fw::String& name, const CommitPrice& k,
                                  const fw::String& bookedArticle, double bookedQuantity) {
  fw::Listbox& list = ListRechnungsdetail();
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const bool stock = cLager().Visible();
  const double quantity = RoundQuantity(k.quantity);
  const fw::String today = GetDatum();
  const fw::String net = FormatAmount(k.net, true, false), gross = FormatAmount(k.gross, true, false);
  fw::String articleID;
  bool made = false;
  fw::Ref<fw::RecordSet> rs =
      db.SQLSelect("SELECT ID, Preis, Preismit, Mwst, Bemerkung FROM Artikel WHERE Artikel = ?", name);
  if (!rs || db.Error()) return false;
  if (!rs->EOF()) {
    articleID = rs->Field("ID")->StringValue();
    fw::String note = rs->Field("Bemerkung")->StringValue();
    // The row changed the price only when its price, at the decimals the row
    // shows, is not the article's price as stored: an article at 3,333 used
    // in a row of two decimals keeps 3,333.
    const double storedNet = AmountValue(rs->Field("Preis")->StringValue());
    const double storedGross = AmountValue(rs->Field("Preismit")->StringValue());
    const double storedRate = AmountValue(rs->Field("Mwst")->StringValue());
    const bool priceChanged = k.grossEntry ? FormatAmount(storedGross, true, false) != gross
                                           : FormatAmount(storedNet, true, false) != net;
    if (priceChanged) {
      if (k.historyNote && RoundAmount(storedNet, true) != RoundAmount(k.net, true))
        note += fw::String(fw::EndOfLine) + today + " - " + fw::Format(k.typedPrice, "#.000") + " Preisänderung";
      if (!db.SQLExecute("UPDATE Artikel SET Preis = ?, Mwst = ?, Preismit = ?, Bemerkung = ? WHERE ID = ?", net,
                         DoubleToText(k.rate), gross, note, articleID))
        return false;
    } else if (storedRate != k.rate) {
      // The same price at another rate: the price as stored stays, the
      // other one follows the new rate.
      const double factor = k.rate / 100 + 1;
      const bool ok = k.grossEntry
                          ? db.SQLExecute("UPDATE Artikel SET Preis = ?, Mwst = ? WHERE ID = ?",
                                          FormatAmount(storedGross / factor, true, false), DoubleToText(k.rate),
                                          articleID)
                          : db.SQLExecute("UPDATE Artikel SET Mwst = ?, Preismit = ? WHERE ID = ?",
                                          DoubleToText(k.rate), FormatAmount(storedNet * factor, true, false),
                                          articleID);
      if (!ok) return false;
    }
  } else {
    const fw::Variant lager = stock ? fw::Variant(MovedStock("", -quantity)) : fw::Variant();
    if (!db.SQLExecute("INSERT INTO Artikel (Artikel, Lager, Preis, Mwst, Preismit, Data, NoLager, IsTreibstoff) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       name, lager, net, DoubleToText(k.rate), gross, today, false, false))
      return false;
    articleID = fw::Str(static_cast<std::int64_t>(db.LastRowID()));
    made = true;
    Autolistbox().AddNewWord(list.Cell(row, ColumnsOf(Typ).artikel), net, gross, DoubleToText(k.rate));
  }
  if (stock) {
    // Only the change is booked: the stored quantity goes back to the
    // article it was booked on, the new quantity off this one.
    if (!made && bookedArticle == articleID) {
      if (!MoveStock(articleID, bookedQuantity - quantity)) return false;
    } else if (!MoveStock(bookedArticle, bookedQuantity) || !(made || MoveStock(articleID, -quantity))) {
      return false;
    }
  }
  list.SetCell(row, 2, articleID);
  return db.SQLExecute("UPDATE Docentries SET ArtikelID = ? WHERE ID = ?", articleID, list.Cell(row, 0));
}

bool Dokucontrol::RowBooking(const fw::String& rowID, fw::String& article, double& quantity, bool& copied) {
  article = "";
  quantity = 0;
  copied = false;
  if (fw::Trim(rowID).IsEmpty() || !ZOVShared::DataDB) return true;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT ArtikelID, Artikel, Menge, DDT FROM Docentries WHERE ID = ?", rowID);
  if (!rs || db.Error()) return false;
  if (rs->EOF()) return true;
  const fw::String name = rs->Field("Artikel")->StringValue();
  article = fw::Trim(rs->Field("ArtikelID")->StringValue());
  quantity = RoundQuantity(AmountValue(rs->Field("Menge")->StringValue()));
  const fw::String note = fw::Trim(rs->Field("DDT")->StringValue());
  if (!note.IsEmpty()) {
    // A row the collective invoice took over from a delivery note names the
    // note's ID, and the note holds the same article; a delivery-note
    // number typed into a row names no such note.
    fw::Ref<fw::RecordSet> n = db.SQLSelect(
        "SELECT count(*) FROM Docentries e JOIN Docs d ON trim(d.ID) = trim(e.RefID) "
        "WHERE trim(e.RefID) = ? AND d.Doctyp = 'Lieferschein' AND e.Artikel = ? AND e.ID <> ?",
        note, name, rowID);
    if (!n || db.Error()) return false;
    copied = !n->EOF() && n->IdxField(1)->Int64Value() > 0;
  }
  if (!article.IsEmpty() || fw::Trim(name).IsEmpty() || IsTextRow(name)) return true;
  // An express note stores its row without the article's ID: the note
  // booked the article of the row's name.
  fw::Ref<fw::RecordSet> named = db.SQLSelect("SELECT ID FROM Artikel WHERE Artikel = ?", name);
  if (!named || db.Error()) return false;
  if (!named->EOF()) article = named->Field("ID")->StringValue();
  return true;
}

bool Dokucontrol::MoveStock(const fw::String& articleID, double change) {
  if (fw::Trim(articleID).IsEmpty() || change == 0 || !ZOVShared::DataDB) return true;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> a = db.SQLSelect("SELECT Lager, NoLager FROM Artikel WHERE ID = ?", articleID);
  if (!a || db.Error()) return false;
  if (a->EOF() || a->Field("NoLager")->BooleanValue()) return true;
  return db.SQLExecute("UPDATE Artikel SET Lager = ? WHERE ID = ?", MovedStock(a->Field("Lager")->StringValue(), change),
                       articleID);
}

bool Dokucontrol::ArticlesKept(const KeyMode* m) const { return AutoSave || (m && m->alwaysMaintain); }

bool Dokucontrol::RowsMoveStock() const {
  const KeyMode* m = ModeOfList();
  return cLager().Visible() && ArticlesKept(m);
}

bool Dokucontrol::DocumentRowsMoveStock(const fw::String& id, const fw::String& type, bool& stock) {
  stock = false;
  if (!ZOVShared::DataDB) return false;
  if (!fw::Trim(id).IsEmpty() && fw::Trim(RechnungsID().Text()) == fw::Trim(id)) {
    stock = RowsMoveStock();
    return true;
  }
  bool ok = false;
  const KeyMode* m = ModeOf(ListModeOf(type));
  stock = dokucontrol::TypeMovesStock(*ZOVShared::DataDB, type, ok) && ArticlesKept(m);
  if (!ok) ZOVShared::DisplaydatabaseError(true);
  return ok;
}

bool Dokucontrol::DeleteStoredRows(const std::vector<fw::String>& ids, bool stock) {
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  if (!db.InTransaction()) db.BeginTransaction();
  for (const fw::String& id : ids) {
    if (fw::Trim(id).IsEmpty()) continue;
    fw::String article;
    double quantity = 0;
    bool copied = false;
    const bool ok = !stock || (RowBooking(id, article, quantity, copied) && (copied || MoveStock(article, quantity)));
    if (!ok || !db.SQLExecute("DELETE FROM Docentries WHERE ID = ?", id)) {
      ZOVShared::DisplaydatabaseError(true);
      if (db.InTransaction()) db.Rollback();
      return false;
    }
  }
  return true;
}

// Totals of the open document: the VAT split by rate, written to `Docs` and
// painted by the totals canvas; the information canvas; saving the header;
// the painted document header.
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "data/DatabaseSchema.h"
#include "data/FormBinding.h"
#include "documents/DocumentTotals.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Color.h"
#include "fw/ComboBox.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/Picture.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

// Drawn first in white one pixel right and down, then in its colour.
void Embossed(fw::Graphics& g, const fw::String& text, double x, double y, fw::Color colour) {
  // Leaves g's colour set to `colour`, so callers set their own colour again before drawing the
  // next line.
  g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  g.DrawString(text, x + 1, y + 1);
  g.SetForeColor(colour);
  g.DrawString(text, x, y);
}

// Measures with the font and size now set in g, so SetTextSize has to come before any width taken
// for a text. The fraction is cut off: 61.8 gives 61, which keeps the column positions on whole
// pixels.
int WholeWidth(fw::Graphics& g, const fw::String& text) { return static_cast<int>(g.StringWidth(text)); }

}  // namespace

// ---- totals ----------------------------------------------------------------------------

void Dokucontrol::DeleteTotaleCanvas() {
  // Empties the sum and all five slots of each column, then asks for a repaint. With mSume empty,
  // CanvasSumme_Paint draws just the frame, the headings and the row lines.
  mSume = "";
  mGrundbetrag.assign(5, fw::String());
  mIVA.assign(5, fw::String());
  mGesamtbetrag.assign(5, fw::String());
  CanvasSumme().Invalidate(true);
}

void Dokucontrol::CalcIVA() { ComputeTotals(true); }

// The VAT split of the rows (ComputeDocumentTotals) for the totals display;
// `store` writes it into the document's row of `Docs`. A document without
// rows gets zero totals and an empty split.
void Dokucontrol::ComputeTotals(bool store) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  const fw::String id = fw::Trim(txtRID().Text());
  // Without an ID or an open database the totals are still computed and shown, just not stored.
  const bool write = store && !id.IsEmpty() && ZOVShared::DataDB;
  totalsFailed_ = false;
  // Cleared before any early return below, so the amounts of an earlier calculation don't stay on
  // the canvas when there are too many rates or no rows.
  DeleteTotaleCanvas();
  std::vector<TotalsRow> rows;
  // A negative index means this type has no article column; its list isn't read and the
  // calculation runs on an empty set of rows.
  if (c.artikel >= 0) {
    rows.reserve(static_cast<std::size_t>(list.ListCount()));
    for (int r = 0; r < list.ListCount(); ++r)
      rows.push_back({list.Cell(r, c.artikel), list.Cell(r, c.grund), list.Cell(r, c.gesamt), list.Cell(r, c.mwst)});
  }
  const DocumentTotals totals = ComputeDocumentTotals(rows, Typ);
  // Returns before the store, so the document's row in `Docs` keeps the totals it had, while the
  // display stays empty.
  if (totals.tooManyRates) {
    fw::MsgBox("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!");
    return;
  }
  if (write) {
    // Comes before the noRows return, so that a document whose rows were all removed gets its zero
    // totals written too.
    StoreDocumentTotals(*ZOVShared::DataDB, id, totals);
    totalsFailed_ = !CheckDBError();
  }
  if (totals.noRows) return;
  // Slots 1 to 3 hold one VAT rate each. Slots 0 and 4 stay empty, and CanvasSumme_Paint skips
  // them.
  for (int k = 1; k <= 3; ++k) {
    mGrundbetrag[k] = totals.net[k];
    mIVA[k] = totals.rate[k];
    mGesamtbetrag[k] = totals.gross[k];
  }
  mSume = totals.total;
  CanvasSumme().Invalidate(true);
}

// ---- saving the header -------------------------------------------------------------------

void Dokucontrol::SaveRechnungsdetail() {
  // Reset first, so a refused confirmation or a missing ID leaves the flag saying that nothing was
  // saved.
  headerSaved_ = false;
  // A document marked as paid is write-protected: the user has to confirm before anything is
  // written, and declining ends the save here.
  if (cpagato().Value() &&
      !AskOkCancel("Achtung!", "Das Dokument steht unter Schreibschutz! Ingorieren?\nOK speichert die Änderungen", "",
                   Window()))
    return;
  const fw::String id = fw::Trim(RechnungsID().Text());
  if (id.IsEmpty() || id == fw::String("0")) return;
  headerSaved_ = !AutoSaveForm("01", "Docs", id, *this).IsEmpty();
  // Runs after a successful save only, since AutoSaveForm returns an empty text when it fails.
  if (headerSaved_) StoreChangedClientNumbers(id);
  fw::Beep();
  cboTyp().SetEnabled(false);
}

// ---- canvases -------------------------------------------------------------------------------

void Dokucontrol::CanvasSumme_Open(fw::Canvas& sender) {
  sender.SetDoubleBuffer(false);
  sender.SetEraseBackground(true);
}

void Dokucontrol::CanvasSumme_Paint(fw::Canvas&, fw::Graphics& g) {
  const int w = g.Width(), h = g.Height();
  g.SetTextFont("Verdana");
  g.SetBold(false);
  g.SetForeColor(fw::Color::RGB(0xEB, 0xDE, 0xDB));
  g.FillRoundRect(0, 0, w, h, 10, 10);
  g.SetForeColor(fw::Color::RGB(0x99, 0x00, 0x33));
  g.DrawRoundRect(0, 0, w, h, 10, 10);
  g.SetForeColor(fw::Color::RGB(0xEC, 0xEC, 0xE6));
  // The middle band runs from 21 down to h - 24, where the two grey lines close it: with h = 120
  // it is 75 high and ends at 96. Above it are the headings, below it the sum.
  g.FillRect(2, 21, w - 4, h - 45);
  g.SetForeColor(fw::Color::RGB(0x99, 0x99, 0x99));
  g.DrawLine(2, 21, w - 4, 21);
  g.DrawLine(2, h - 24, w - 4, h - 24);
  const fw::Color red = fw::Color::RGB(0xCC, 0x00, 0x33), grey = fw::Color::RGB(0x66, 0x66, 0x66);
  g.SetTextSize(10);
  // The columns are laid out from the right edge inwards, each placed by the heading to its right.
  // With x3 = 200 the dividing line is at 190 and the MwSt column ends at r2 = 184; r1 follows
  // from x2 in the same way. A longer heading therefore moves all columns to its left.
  const int x3 = w - 8 - WholeWidth(g, "Gesamtbetrag");
  Embossed(g, "Gesamtbetrag", x3, 16, red);
  g.SetForeColor(fw::Color::RGB(0x99, 0x99, 0x99));
  g.DrawLine(x3 - 10, 30, x3 - 10, h - 27);
  const int r2 = x3 - 16;
  const int x2 = r2 - WholeWidth(g, "MwSt");
  Embossed(g, "MwSt", x2, 16, red);
  g.SetForeColor(fw::Color::RGB(0x99, 0x99, 0x99));
  g.DrawLine(x2 - 10, 30, x2 - 10, h - 27);
  const int r1 = x2 - 16;
  Embossed(g, "Grundbetrag", r1 - WholeWidth(g, "Grundbetrag"), 16, red);
  g.SetTextSize(9);
  int n = 30;
  // Visits slots 1 to 3 of the five. n takes 30, 49 and 68, which puts the texts at y = 39, 58 and
  // 77 and the lines under them at 44, 63 and 82. An empty slot still gets its line. Amounts and
  // rates are right-aligned to the edges found above.
  for (int i = 1; i < static_cast<int>(mGesamtbetrag.size()) - 1; ++i) {
    const int y = n + 9;
    const fw::String rate = mIVA[i].IsEmpty() ? fw::String() : mIVA[i] + " %";
    if (!mGesamtbetrag[i].IsEmpty()) Embossed(g, mGesamtbetrag[i], w - 8 - WholeWidth(g, mGesamtbetrag[i]), y, grey);
    if (!rate.IsEmpty()) Embossed(g, rate, r2 - WholeWidth(g, rate), y, grey);
    if (!mGrundbetrag[i].IsEmpty()) Embossed(g, mGrundbetrag[i], r1 - WholeWidth(g, mGrundbetrag[i]), y, grey);
    g.SetForeColor(fw::Color::RGB(0xFF, 0xCC, 0xCC));
    g.DrawLine(5, n + 14, w - 10, n + 14);
    n += 19;
  }
  // No sum means no totals were computed or the document has no rows; the bottom band then stays
  // blank.
  if (mSume.IsEmpty()) return;
  g.SetTextSize(10);
  const fw::String sum = mSume + " €";
  const int xs = w - 10 - WholeWidth(g, sum);
  Embossed(g, sum, xs, h - 7, red);
  Embossed(g, "Totale: ", xs - 12 - WholeWidth(g, "Totale: "), h - 7, grey);
}

void Dokucontrol::InfoCanvas_Open(fw::Canvas& sender) {
  sender.SetDoubleBuffer(false);
  sender.SetEraseBackground(true);
}

void Dokucontrol::InfoCanvas_Paint(fw::Canvas&, fw::Graphics& g) {
  const int w = g.Width(), h = g.Height();
  g.SetTextFont("Verdana");
  // With no document open there are no fields worth reading, so a centred title is painted
  // instead.
  if (CurrentID.IsEmpty()) {
    g.SetTextSize(20);
    g.SetBold(true);
    const fw::String name = "ZOV INVOICING";
    const int x = w / 2 - WholeWidth(g, name) / 2, y = h / 2;
    Embossed(g, name, x, y, fw::Color::RGB(0xCC, 0xCC, 0xCC));
    return;
  }
  g.SetBold(false);
  g.SetTextSize(12);
  g.SetForeColor(fw::Color::RGB(0x66, 0x66, 0x66));
  // The dates as stored, shown in the system's form (a time kept).
  fw::String line = CurrentTyp + " erstellt am: " + ShownDate(Get<fw::TextField>("TextField36").Text());
  const fw::String staff = Get<fw::ComboBox>("cboMitarbeiter").Text();
  if (!staff.IsEmpty()) line += " von: " + staff;
  g.DrawString(line, 5, 13);
  g.SetForeColor(fw::Color::RGB(0xEF, 0xB0, 0xBE));
  g.DrawLine(4, 17, w - 6, 17);
  // Due and paid dates are shown for invoices only; other types end with the first line.
  if (!Is(CurrentTyp, "Rechnung")) return;
  const fw::String due = ShownDate(txtscadenza().Text()), paid = ShownDate(txtpagato().Text());
  fw::String second = due.IsEmpty() ? fw::String("Keine Fälligkeit angegeben") : "Rechnung mit Fälligkeit: " + due;
  // The paid date is added only beside a due date; an invoice without one shows just the notice
  // that it is missing.
  if (!due.IsEmpty() && !paid.IsEmpty()) second += " bezahlt am: " + paid;
  g.SetForeColor(fw::Color::RGB(0x66, 0x66, 0x66));
  g.DrawString(second, 4, 18 + g.TextHeight());
}

// ---- the document header ----------------------------------------------------------------

void Dokucontrol::Invoiceheader_Open(fw::Canvas& sender) {
  // The canvas needs no buffer of its own: Invoiceheader_Paint builds the whole picture before
  // drawing it.
  sender.SetDoubleBuffer(false);
  sender.SetEraseBackground(true);
}

void Dokucontrol::Invoiceheader_Paint(fw::Canvas&, fw::Graphics& g) {
  // Composed off-screen, shown in one piece.
  fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(std::max(1, g.Width()), std::max(1, g.Height()), 32);
  // The picture is at least 1 x 1 pixel, so PaintHeader has a surface to draw on even while the
  // canvas has no width or height.
  PaintHeader(*pic->Graphics());
  g.DrawPicture(pic, 0, 0);
}

// Totals of the open document: the VAT split by rate, written to `Docs` and
// painted by the totals canvas; the information canvas; saving the header;
// the painted document header.
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "data/DatabaseSchema.h"
#include "data/FormBinding.h"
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

bool IsTextRow(const fw::String& article) { return fw::Left(article, 3) == fw::String("***"); }

// Drawn first in white one pixel right and down, then in its colour.
void Embossed(fw::Graphics& g, const fw::String& text, double x, double y, fw::Color colour) {
  g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  g.DrawString(text, x + 1, y + 1);
  g.SetForeColor(colour);
  g.DrawString(text, x, y);
}

int WholeWidth(fw::Graphics& g, const fw::String& text) { return static_cast<int>(g.StringWidth(text)); }

}  // namespace

// ---- totals ----------------------------------------------------------------------------

void Dokucontrol::DeleteTotaleCanvas() {
  mSume = "";
  mGrundbetrag.assign(5, fw::String());
  mIVA.assign(5, fw::String());
  mGesamtbetrag.assign(5, fw::String());
  CanvasSumme().Invalidate(true);
}

void Dokucontrol::CalcIVA() { ComputeTotals(true); }

// The VAT split of the rows: up to three rates in the order they first
// occur, the net sums rounded to cents before the other side is derived
// (the gross from the net, or in the amount-first lists the net from the
// gross). `store` writes it into the document's row of `Docs` (showing a
// document only computes it). A document without rows gets zero totals
// and an empty split.
void Dokucontrol::ComputeTotals(bool store) {
  fw::Listbox& list = ListRechnungsdetail();
  const RowColumns c = ColumnsOf(Typ);
  const fw::String id = fw::Trim(txtRID().Text());
  const bool write = store && !id.IsEmpty() && ZOVShared::DataDB;
  totalsFailed_ = false;
  DeleteTotaleCanvas();
  if (list.ListCount() == 0 || c.artikel < 0) {
    if (!write) return;
    const fw::String zero = FormatAmount(0, false, false);
    ZOVShared::DataDB->SQLExecute(
        "UPDATE Docs SET grundbetrag1 = '', grundbetrag2 = '', grundbetrag3 = '', summe1 = '', summe2 = '', "
        "summe3 = '', ivasatz1 = '', ivasatz2 = '', ivasatz3 = '', iva1 = '', iva2 = '', iva3 = '', "
        "gesamtivabetrag = ?, Gesamtbetrag = ?, totale = ? WHERE ID = ?",
        zero, zero, zero, id);
    totalsFailed_ = !CheckDBError();
    return;
  }
  constexpr double kFree = 999;
  double rates[3] = {kFree, kFree, kFree}, nets[3] = {0, 0, 0}, grosses[3] = {0, 0, 0};
  for (int r = 0; r < list.ListCount(); ++r) {
    if (IsTextRow(list.Cell(r, c.artikel))) continue;
    const double net = AmountValue(list.Cell(r, c.grund)), gross = AmountValue(list.Cell(r, c.gesamt));
    if (net == 0 && gross == 0) continue;
    const double rate = AmountValue(list.Cell(r, c.mwst));
    if (rates[0] == kFree && rates[1] == kFree && rates[2] == kFree) rates[0] = rate;
    if (rate != rates[0] && rates[1] == kFree && rates[2] == kFree) rates[1] = rate;
    if (rate != rates[0] && rate != rates[1] && rates[2] == kFree) rates[2] = rate;
    int k = 0;
    while (k < 3 && rates[k] != rate) ++k;
    if (k == 3) {
      fw::MsgBox("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!");
      return;
    }
    nets[k] += net;
    grosses[k] += gross;
  }
  const bool grossSide = Typ == 9972 || Typ == 9973;
  double total = 0;
  for (int k = 0; k < 3; ++k) {
    if (rates[k] == kFree) rates[k] = 0;
    const double factor = 1 + rates[k] / 100;
    nets[k] = RoundAmount(nets[k], false);
    if (grossSide) nets[k] = rates[k] == 0 ? grosses[k] : grosses[k] / factor;
    else grosses[k] = rates[k] == 0 ? nets[k] : nets[k] * factor;
    total += grosses[k];
    if (k > 0 && nets[k] == 0) continue;
    mGrundbetrag[k + 1] = FormatAmount(nets[k], Typ == 9972, false);
    mIVA[k + 1] = DoubleToText(rates[k]);
    mGesamtbetrag[k + 1] = FormatAmount(grosses[k], false, false);
  }
  mSume = FormatAmount(total, false, false);
  if (write) {
    double net = 0;
    for (int k = 1; k <= 3; ++k) net += AmountValue(mGrundbetrag[k]);
    ZOVShared::DataDB->SQLExecute(
        "UPDATE Docs SET grundbetrag1 = ?, grundbetrag2 = ?, grundbetrag3 = ?, summe1 = ?, summe2 = ?, summe3 = ?, "
        "ivasatz1 = ?, ivasatz2 = ?, ivasatz3 = ?, Gesamtbetrag = ?, totale = ? WHERE ID = ?",
        std::vector<fw::Variant>{mGrundbetrag[1], mGrundbetrag[2], mGrundbetrag[3], mGesamtbetrag[1],
                                 mGesamtbetrag[2], mGesamtbetrag[3], mIVA[1], mIVA[2], mIVA[3],
                                 FormatAmount(net, false, false), mSume, id});
    totalsFailed_ = !CheckDBError();
  }
  CanvasSumme().Invalidate(true);
}

// ---- saving the header -------------------------------------------------------------------

void Dokucontrol::SaveRechnungsdetail() {
  headerSaved_ = false;
  if (cpagato().Value() &&
      !AskOkCancel("Achtung!", "Das Dokument steht unter Schreibschutz! Ingorieren?\nOK speichert die Änderungen", "",
                   Window()))
    return;
  const fw::String id = fw::Trim(RechnungsID().Text());
  if (id.IsEmpty() || id == fw::String("0")) return;
  headerSaved_ = !AutoSaveForm("01", "Docs", id, *this).IsEmpty();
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
  g.FillRect(2, 21, w - 4, h - 45);
  g.SetForeColor(fw::Color::RGB(0x99, 0x99, 0x99));
  g.DrawLine(2, 21, w - 4, 21);
  g.DrawLine(2, h - 24, w - 4, h - 24);
  const fw::Color red = fw::Color::RGB(0xCC, 0x00, 0x33), grey = fw::Color::RGB(0x66, 0x66, 0x66);
  g.SetTextSize(10);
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
  fw::String line = CurrentTyp + " erstellt am: " + Get<fw::TextField>("TextField36").Text();
  const fw::String staff = Get<fw::ComboBox>("cboMitarbeiter").Text();
  if (!staff.IsEmpty()) line += " von: " + staff;
  g.DrawString(line, 5, 13);
  g.SetForeColor(fw::Color::RGB(0xEF, 0xB0, 0xBE));
  g.DrawLine(4, 17, w - 6, 17);
  if (!Is(CurrentTyp, "Rechnung")) return;
  const fw::String due = txtscadenza().Text(), paid = txtpagato().Text();
  fw::String second = due.IsEmpty() ? fw::String("Keine Fälligkeit angegeben") : "Rechnung mit Fälligkeit: " + due;
  if (!due.IsEmpty() && !paid.IsEmpty()) second += " bezahlt am: " + paid;
  g.SetForeColor(fw::Color::RGB(0x66, 0x66, 0x66));
  g.DrawString(second, 4, 18 + g.TextHeight());
}

// ---- the document header ----------------------------------------------------------------

void Dokucontrol::Invoiceheader_Open(fw::Canvas& sender) {
  sender.SetDoubleBuffer(false);
  sender.SetEraseBackground(true);
}

void Dokucontrol::Invoiceheader_Paint(fw::Canvas&, fw::Graphics& g) {
  // Composed off-screen, shown in one piece.
  fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(std::max(1, g.Width()), std::max(1, g.Height()), 32);
  PaintHeader(*pic->Graphics());
  g.DrawPicture(pic, 0, 0);
}

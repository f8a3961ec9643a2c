// The document header strip of the editor page: the client's block on the
// left (name large, dark red with a white shadow, underlined in pale rose;
// the address lines below), the type with its number, the date and the
// record ID right-aligned on the right; with no current record a centred
// hint naming what to choose. The status field of the payment page is shown
// only with a current record. Drawn in Verdana, nothing cached.
#include "common/DateTexts.h"
#include "documents/Dokucontrol.h"
#include "fw/Color.h"
#include "fw/ComboBox.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/Text.h"
#include "fw/TextArea.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

// Drawn first in white one pixel right and down, then in its colour.
void Shadowed(fw::Graphics& g, const fw::String& text, int x, int y, fw::Color colour) {
  g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  g.DrawString(text, x + 1, y + 1);
  g.SetForeColor(colour);
  g.DrawString(text, x, y);
}

}  // namespace

void Dokucontrol::PaintHeader(fw::Graphics& g) {
  const int width = g.Width(), height = g.Height();
  g.SetTextFont("Verdana");
  g.SetForeColor(fw::Color::RGB(0xEC, 0xEC, 0xE6));
  g.FillRect(0, 0, width, height);
  g.SetForeColor(fw::Color::RGB(0x97, 0x13, 0x26));
  g.DrawLine(0, 0, width, 0);
  g.DrawLine(0, height - 1, width, height - 1);
  fw::RectControl* status = FindControl("lbstat");
  fw::RectControl* label = FindControl("cbostatus");

  if (CurrentID.IsEmpty()) {
    const int y = height / 2;
    g.SetTextSize(25);
    g.SetBold(true);
    fw::String hint;
    if (DokListe().ListCount() == 0) {
      hint = "Es befinden siche keine Dokumente in " + SelTyp;
    } else if (Is(SelTyp, "Alle")) {
      hint = "Ein Dokument auswählen";
    } else {
      fw::String what = SelTyp;
      if (Is(SelTyp, "Fälligkeiten") || Is(SelTyp, "Kalender")) what = "Dokument";
      if (Is(SelTyp, "Suche")) what = "Ein Filterergebnis ";
      hint = what + " auswählen";
    }
    const int w = static_cast<int>(g.StringWidth(hint));
    const int x = static_cast<int>(width / 2.0 - w / 2.0);
    g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    g.DrawString(hint, static_cast<int>(width / 2.0 - w / 2.0 + 1), y + 1);
    g.SetForeColor(fw::Color::RGB(0xCC, 0xCC, 0xCC));
    g.DrawString(hint, x, y);
    if (status) status->SetVisible(false);
    if (label) label->SetVisible(false);
    return;
  }

  if (status) status->SetVisible(true);
  if (label) label->SetVisible(true);
  const int X = 35;
  int Y = 25;
  const fw::String text = fw::ReplaceLineEndings(txtNome().Text(), "\n");
  if (text.IsEmpty()) return;
  const int count = static_cast<int>(fw::CountFields(text, "\n"));
  // A text right-aligned so that its right end stays X + 10 from the edge.
  auto right = [&](const fw::String& t) { return width - static_cast<int>(g.StringWidth(t) + X + 10); };
  for (int i = 0; i < count; ++i) {
    const fw::String line = fw::NthField(text, "\n", i + 1);
    if (i == 0) {
      g.SetBold(true);
      g.SetTextSize(13);
      Shadowed(g, line, X, Y, fw::Color::RGB(0x97, 0x13, 0x26));
      g.SetForeColor(fw::Color::RGB(0xEF, 0xB0, 0xBE));
      g.DrawLine(X, Y + 3, width / 3, Y + 3);
      // The right-hand block, bold like the name.
      g.SetTextSize(17);
      const fw::String title = CurrentTyp + " - Nr.: " + CurrentNr;
      const int tx = right(title);
      g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
      g.DrawString(title, tx, Y + 10);
      g.SetForeColor(fw::Color::RGB(0x99, 0x00, 0x00));
      g.DrawString(title, tx - 1, Y + 9);
      g.SetForeColor(fw::Color::RGB(0x66, 0x33, 0x33));
      g.DrawLine(tx - 15, Y + 15, width - X, Y + 15);
      g.SetTextSize(11);
      g.SetForeColor(fw::Color::RGB(0x66, 0x66, 0x66));
      // The document's date as stored, shown in the system's form.
      const fw::String date = ShownDate(CurrentName);
      g.DrawString(date, right(date), Y + 35);
      g.SetTextSize(9);
      g.SetForeColor(fw::Color::RGB(0x99, 0x99, 0x99));
      const fw::String id = "ID: " + CurrentID;
      g.DrawString(id, right(id), Y + 55);
      g.SetTextSize(13);
    } else if (i == 1) {
      g.SetBold(false);
      g.SetTextSize(12);
      g.SetForeColor(fw::Color::RGB(0x19, 0x19, 0x19));
      g.DrawString(line, X, Y);
    } else {
      g.SetTextSize(12);
      g.SetForeColor(fw::Color::RGB(0x4C, 0x4C, 0x4C));
      g.DrawString(line, X, Y);
    }
    Y += g.TextHeight() + 4;
  }
}

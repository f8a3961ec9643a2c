// The record list of the central view: the rows the loader writes (four
// cells: title, detail lines, "@"-joined key, status, with the key's fields
// also kept as the row's tag), their painting, the current record taken from
// the chosen row, showing it, and the toolbar's state per section.
#include <algorithm>
#include <vector>

#include "common/ControlRoutines.h"
#include "common/DateTexts.h"
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "controls/DWSearchField.h"
#include "data/FormBinding.h"
#include "documents/Autocompletebox.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Color.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseField.h"
#include "fw/Date.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Timer.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

// The key fields of a record-list row, kept as its tag.
class RecordKeyTag : public fw::Object {
 public:
  explicit RecordKeyTag(Dokucontrol::RecordKey k) : key(std::move(k)) {}
  Dokucontrol::RecordKey key;
};

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

fw::Color TitleColour(const fw::String& kind) {
  if (Is(kind, "Rechnung")) return fw::Color::RGB(0x66, 0x33, 0x33);
  if (Is(kind, "Lieferschein")) return fw::Color::RGB(0x33, 0x33, 0x99);
  if (Is(kind, "Einkaufsrechnung") || Is(kind, "Kunden - Personen")) return fw::Color::RGB(0x00, 0x33, 0x00);
  if (Is(kind, "Artikel und Leistungen")) return fw::Color::RGB(0x00, 0x33, 0x66);
  return fw::Color::RGB(0x66, 0x33, 0x66);
}

// The status marks, 16 by 16 with the top left corner at (x, y).
void DrawStatusMark(fw::Graphics& g, const fw::String& status, int x, int y) {
  if (Is(status, "Pay")) {  // paid: a green tick
    g.SetForeColor(fw::Color::RGB(0x2E, 0x8B, 0x22));
    g.SetPenWidth(2);
    g.SetPenHeight(2);
    g.DrawLine(x + 2, y + 8, x + 6, y + 13);
    g.DrawLine(x + 6, y + 13, x + 14, y + 2);
    g.SetPenWidth(1);
    g.SetPenHeight(1);
  } else if (Is(status, "NoPay")) {  // note: a yellow disc with an "i"
    g.SetForeColor(fw::Color::RGB(0xF5, 0xC2, 0x11));
    g.FillOval(x, y, 16, 16);
    g.SetForeColor(fw::Color::RGB(0x33, 0x33, 0x33));
    g.FillRect(x + 7, y + 7, 2, 6);
    g.FillRect(x + 7, y + 3, 2, 2);
  } else if (Is(status, "OutPay")) {  // stop: a red disc with a bar
    g.SetForeColor(fw::Color::RGB(0xD0, 0x10, 0x10));
    g.FillOval(x, y, 16, 16);
    g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    g.FillRect(x + 3, y + 7, 10, 2);
  }
}

}  // namespace

// ---- rows -------------------------------------------------------------------------------

void Dokucontrol::AddRecordRow(const fw::String& title, const fw::String& details, const RecordKey& key,
                               const fw::String& status) {
  fw::Listbox& list = DokListe();
  fw::String joined = key.id + "@" + key.kind + "@" + key.number + "@" + key.name;
  if (!key.extra.IsEmpty()) joined += "@" + key.extra;
  list.AddRow({title, details, joined, status});
  list.SetRowTag(list.LastIndex(), fw::Variant(fw::New<RecordKeyTag>(key)));
}

Dokucontrol::RecordKey Dokucontrol::RowKey(int row) const {
  fw::Listbox& list = DokListe();
  if (auto* tag = dynamic_cast<RecordKeyTag*>(list.RowTag(row).ObjectValue().get())) return tag->key;
  RecordKey k;
  const fw::String cell = list.Cell(row, 2);
  if (cell.IsEmpty()) return k;
  k.id = fw::NthField(cell, "@", 1);
  k.kind = fw::NthField(cell, "@", 2);
  k.number = fw::NthField(cell, "@", 3);
  k.name = fw::NthField(cell, "@", 4);
  k.extra = fw::NthField(cell, "@", 5);
  return k;
}

// ---- the current record --------------------------------------------------------------

// ---- handlers of the record list ----------------------------------------------------------

void Dokucontrol::DokListe_Open(fw::Listbox& sender) { sender.SetDefaultRowHeight(ZOVShared::RowheightList); }

bool Dokucontrol::DokListe_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x, int) {
  if (sender.DefaultRowHeight() != ZOVShared::RowheightList) sender.SetDefaultRowHeight(ZOVShared::RowheightList);
  if (column != 0) return false;
  const int size = ZOVShared::Listfontsize;
  int titleSize = size + 2;
  if (Is(SelTyp, "Fälligkeiten")) titleSize = size + 1;
  if (Is(SelTyp, "Bericht")) titleSize = size;
  const RecordKey key = RowKey(row);
  const bool selected = sender.Selected(row);
  const bool hasKey = !sender.Cell(row, 2).IsEmpty() || !key.id.IsEmpty();
  // The cell's width: the column's, less the scroll bar where one shows.
  const int width = std::min(sender.Column(0).WidthActual(), g.Width());
  const fw::String title = sender.Cell(row, 0);
  g.SetTextSize(titleSize);
  g.SetBold(true);
  g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  // Both copies end inside the cell (the white one a pixel to the right),
  // a few pixels before its right edge line, as they begin after the left
  // strip; a title too wide is narrowed before it is shortened.
  const int titleWidth = width - x - 11;
  // A title that would lose its end (the date) even narrowed is drawn a
  // size smaller first, down to the details' size.
  while (titleSize > size + 1 && g.StringWidth(title) * fw::Graphics::kMinCondensing > titleWidth)
    g.SetTextSize(--titleSize);
  g.DrawString(title, x + 6, 14, titleWidth, true);
  if (!selected && !hasKey) return true;
  g.SetForeColor(selected ? fw::Color::RGB(0x92, 0x11, 0x24) : TitleColour(key.kind));
  g.DrawString(title, x + 5, 13, titleWidth, true);
  g.SetBold(false);
  g.SetTextSize(size + 1);
  g.SetForeColor(selected ? fw::Color::RGB(0x34, 0x10, 0x18) : fw::Color::RGB(0x66, 0x66, 0x66));
  g.SetTextFont(ZOVShared::DocListFont);
  const fw::String details = fw::ReplaceLineEndings(sender.Cell(row, 1), "\n");
  std::vector<fw::String> lines;
  for (int i = 1; i <= static_cast<int>(fw::CountFields(details, "\n")) && !details.IsEmpty(); ++i)
    lines.push_back(fw::NthField(details, "\n", i));
  // The empty lines after the last text take no room.
  while (!lines.empty() && fw::Trim(lines.back()).IsEmpty()) lines.pop_back();
  const int wrap = width - x - 5;
  // Every line shows whole above the row's separator line: where the lines
  // would not fit at the list's size (a client of four address lines), they
  // are drawn smaller, down to 8 pixels.
  const int bottom = std::min(g.Height(), sender.DefaultRowHeight()) - 1;
  for (int detailSize = size + 1; detailSize > 8; --detailSize) {
    double end = 25;
    for (std::size_t i = 0; i < lines.size(); ++i)
      end += i + 1 < lines.size() ? g.StringHeight(lines[i], wrap)
                                  : g.StringHeight(lines[i], wrap) - g.TextAscent();
    if (end <= bottom) break;
    g.SetTextSize(detailSize - 1);
  }
  // Each line starts below the one before, however many lines that one
  // wrapped into (a wrapped line was drawn over the next).
  double baseline = 25;
  for (const fw::String& line : lines) {
    g.DrawString(line, x + 5, baseline, wrap, false);
    baseline += g.StringHeight(line, wrap);
  }
  if (hasKey && !Is(key.kind, "Kunden - Personen")) DrawStatusMark(g, sender.Cell(row, 3), width - 35, 25);
  return true;
}

bool Dokucontrol::DokListe_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  const int w = g.Width(), h = g.Height();
  const bool selected = row < sender.ListCount() && sender.Selected(row);
  if (selected) {
    g.SetForeColor(ColorInfoBack());
    g.FillRect(0, 0, w, h - 1);
  } else {
    g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    g.FillRect(0, 0, w, h);
    if (row < sender.ListCount()) {
      g.SetForeColor(fw::Color::RGB(0xEF, 0xB0, 0xBE));
      g.DrawLine(0, h - 1, w, h - 1);
    }
  }
  g.SetForeColor(selected ? fw::Color::RGB(0x98, 0x12, 0x26) : fw::Color::RGB(0xEB, 0xEB, 0xE3));
  g.FillRect(0, 0, 7, h);
  g.FillRect(w - 1, 0, 1, h);
  return true;
}

void Dokucontrol::DokListe_Change(fw::Listbox& sender) {
  if (restoringRecord_ || deselectingClient_) return;
  if (Updating && Is(SelTyp, "Expresslieferschein")) return;
  if (!watchedGroup_.IsEmpty() || ClientChangeUnsaved()) {
    // Another record chosen while the page or document shown has changes:
    // asked first; Abbrechen puts the selection back on the shown record.
    const fw::String shown =
        watchedGroup_.IsEmpty()
            ? fw::Trim(RechnungsID().Text())
            : fw::Trim(Get<fw::Label>(watchedGroup_ == fw::String("03") ? "KundenID" : "ArtikelID").Text());
    const int row = sender.ListIndex();
    const bool same = !shown.IsEmpty() && row >= 0 && fw::Trim(RowKey(row).id).Exact(shown);
    if (!same && !LeaveChangedPage()) {
      restoringRecord_ = true;
      int back = -1;
      for (int i = 0; i < sender.ListCount() && back < 0 && !shown.IsEmpty(); ++i)
        if (fw::Trim(RowKey(i).id).Exact(shown)) back = i;
      if (back >= 0) sender.SetListIndex(back);
      else Doklistdeselect();
      restoringRecord_ = false;
      return;
    }
  }
  ShowDoc();
}

bool Dokucontrol::DokListe_MouseDown(fw::Listbox&, int, int) {
  if (Is(SelTyp, "Expresslieferschein")) {
    fw::Timer& t = Get<fw::Timer>("Listtimer");
    t.SetMode(1);
    t.Reset();
  }
  return false;
}

void Dokucontrol::Listtimer_Action(fw::Timer&) {
  ReadClientID();
  DWSearchField& search = Get<DWSearchField>("dSearch");
  search.SetText(CurrentName);
  Get<fw::TextField>("txKundeID").SetText(CurrentID);
  Kundeid = CurrentID;
  search.SetSelStart(static_cast<int>(CurrentName.Length()));
  search.SetFocus();
}

void Dokucontrol::sText_TextChange(fw::TextField& sender) {
  if (!sender.Text().IsEmpty() && DokListe().SelCount() > 0) Doklistdeselect();
}

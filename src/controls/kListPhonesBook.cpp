/*
 * Files names under 27 header rows and keeps the list, the slider and the large letter picture in
 * step. Opening the list builds the headers; names are then inserted below the header their first
 * letter maps to. Selecting a row raises Change, which moves the slider, while FindLabel goes the
 * other way, from a letter index to the header row and the picture. Both AppendRow and FindLabel
 * find a header by its cell tag as well as its text, so the tags must stay intact.
 */
#include "controls/kListPhonesBook.h"

#include <algorithm>
#include <string>

#include "fw/Canvas.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Slider.h"
#include "fw/Text.h"

namespace {

const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Base letters of U+00C0..U+017F (Latin-1 letters and Latin Extended-A);
// '#' for the two signs in that range.
const std::string& BaseLetters() {
  static const std::string table = [] {
    std::string t = "AAAAAAACEEEEIIIIDNOOOOO#OUUUUYTS"   // U+00C0..U+00DF
                    "AAAAAAACEEEEIIIIDNOOOOO#OUUUUYTY";  // U+00E0..U+00FF
    // Each run covers consecutive code points, so order and counts must add up to the 128
    // characters of U+0100..U+017F. Ł (U+0141) has index 0x141 - 0xC0 = 129, place 65 in the runs;
    // the runs before L take 57, so it falls among the ten L.
    const struct { char letter; int count; } runs[] = {
        {'A', 6}, {'C', 8}, {'D', 4}, {'E', 10}, {'G', 8}, {'H', 4}, {'I', 12}, {'J', 2},
        {'K', 3}, {'L', 10}, {'N', 9}, {'O', 8}, {'R', 6}, {'S', 8}, {'T', 6}, {'U', 12},
        {'W', 2}, {'Y', 3}, {'Z', 6}, {'S', 1}};  // U+0100..U+017F
    for (const auto& r : runs) t.append(static_cast<std::size_t>(r.count), r.letter);
    return t;
  }();
  return table;
}

}  // namespace

kListPhonesBook::kListPhonesBook() = default;
kListPhonesBook::~kListPhonesBook() = default;

int kListPhonesBook::LetterIndexOf(const fw::String& text) {
  const std::uint32_t cp = fw::Asc(fw::LTrim(text));
  char letter = 0;
  if (cp >= 'a' && cp <= 'z') letter = static_cast<char>(cp - 'a' + 'A');
  else if (cp >= 'A' && cp <= 'Z') letter = static_cast<char>(cp);
  else if (cp >= 0xC0 && cp < 0xC0 + BaseLetters().size()) letter = BaseLetters()[cp - 0xC0];
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  // Digits, other signs, the table's '#' and code points beyond the table all end here.
  return kOtherIndex;
}

fw::String kListPhonesBook::LetterAt(int index) {
  if (index >= 0 && index < 26) return fw::String(std::string(1, kLetters[index]));
  if (index == kOtherIndex) return "#";
  return {};
}

bool kListPhonesBook::IsHeader(int row) const {
  if (row < 0 || row >= ListCount()) return false;
  // The tag is what tells the header "A" from an entry whose whole name is "A".
  const fw::Variant tag = CellTag(row, 0);
  return !tag.IsNull() && tag.IntegerValue() == -1;
}

void kListPhonesBook::Loadinit() {
  DeleteAllRows();
  alignmentOffset0_ = 10;
  SetDefaultRowHeight(22);
  for (int i = 0; i <= kOtherIndex; ++i) {
    if (i > 25 && i != kOtherIndex) continue;
    AddRow(LetterAt(i));
    SetCellTag(LastIndex(), 0, -1);
  }
  // Raised last, so that a handler can already call AppendRow.
  ObjectParam(*this);
}

void kListPhonesBook::AppendRow(const fw::String& text, const fw::String& key) {
  const fw::String name = fw::Trim(text);
  const fw::String letter = LetterAt(LetterIndexOf(name));
  int header = -1;
  for (int r = 0; r < ListCount(); ++r) {
    if (IsHeader(r) && Cell(r, 0) == letter) {
      header = r;
      break;
    }
  }
  if (header < 0) return;  // Loadinit has not run
  // Inserting directly under the header means that names of one letter stand in reverse order of
  // insertion.
  const int row = header + 1;
  InsertRow(row, fw::Titlecase(name));
  if (!key.IsEmpty()) SetCell(row, 1, key);
  SetListIndex(row);
}

void kListPhonesBook::FindLabel(int index) {
  const fw::String letter = LetterAt(index);
  if (letter.IsEmpty()) return;
  for (int r = 0; r < ListCount(); ++r)
    if (IsHeader(r) && Cell(r, 0) == letter) SetListIndex(r);

  if (!C1) return;
  // At least 1 x 1, so that a collapsed canvas does not ask for an empty picture.
  const int w = std::max(1, C1->Width()), h = std::max(1, C1->Height());
  P1 = fw::New<fw::Picture>(w, h, 32);
  fw::Ref<fw::Graphics> g = P1->Graphics();
  g->SetTextSize(48);
  g->SetBold(true);
  // Centres the letter: width 100 and a letter 40 wide give x = 50 - 20 = 30.
  const int x = static_cast<int>(w / 2.0 - g->StringWidth(letter) / 2.0);
  g->DrawString(letter, x, h / 2 + 24);
  g->DrawRoundRect(0, 0, w, h, 12, 12);
  C1->SetBackdrop(P1);
}

void kListPhonesBook::Event_Open() { Loadinit(); }

void kListPhonesBook::Event_Change() {
  const int row = ListIndex();
  if (row < 0) return;  // nothing selected: nothing to follow
  const int position = LetterIndexOf(Cell(row, 0));
  // The slider only knows the letters; "#" rows leave it where it is.
  if (sliderbar && position < 26) sliderbar->SetValue(position);
  // Setting the slider may run a handler that selects another row, such as one calling FindLabel;
  // the selection then goes back to the row that raised this Change.
  if (row < ListCount() && ListIndex() != row) SetListIndex(row);
}

bool kListPhonesBook::Event_CellTextPaint(fw::Graphics& g, int row, int column, int x, int y) {
  if (row < 0 || row >= ListCount()) return false;
  const bool header = IsHeader(row);
  const bool selected = Selected(row);
  fw::Color fill = fw::Color::RGB(255, 255, 255);
  if (header) {
    g.SetUnderline(selected);
    if (selected) fill = fw::Color::RGB(0xF6, 0xF6, 0xE3);
  } else if (selected) {
    fill = fw::Color::RGB(0xFF, 0xFF, 0xCC);
  }
  g.SetForeColor(fill);
  g.FillRect(0, 0, g.Width(), g.Height());
  g.SetForeColor(fw::Color::RGB(0, 0, 0));
  g.SetTextFont("Trebuchet MS");
  if (header) {
    g.SetBold(true);
    g.SetTextSize(16);
  } else {
    // Headers and entries may share one Graphics: reset what a header set.
    g.SetBold(false);
    g.SetUnderline(false);
    g.SetTextSize(12);
  }
  // False leaves the drawing to the list, with the font and colours set above.
  if (column != 0 || alignmentOffset0_ == 0) return false;
  // The layer's list has no per-column text offset: draw column 0 here.
  g.DrawString(Cell(row, column), x + alignmentOffset0_, y);
  return true;
}

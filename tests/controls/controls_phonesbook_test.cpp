// The alphabet-indexed list: headers, filing of names (also with blanks,
// diacritics, digits and signs), jumping to a letter with the slider and the
// colours of its cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/kListPhonesBook.h"
#include "fw/Canvas.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Slider.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::String;

// Exercises kListPhonesBook together with a slider and a canvas. Adding the list to the window
// opens it and runs Loadinit, which calls ObjectParam to get the slider and the canvas and then
// leaves 27 headers in the list; ObjectParam must therefore be set before AddControl. Selecting a
// row moves the slider, and the slider's handler calls FindLabel, which selects a header and draws
// its letter. The two can thus set each other off, and several tests check where the selection
// ends up.
class PhonesBookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 400, 400);
    w->Show();
    fw::testing::ProcessEvents();
    auto s = fw::New<fw::Slider>();
    s->SetBounds(320, 10, 20, 300);
    s->SetMinimum(0);
    // 0 to 25 covers A to Z; the "#" header has index 26 and no place on the slider.
    s->SetMaximum(25);
    w->AddControl(s);
    // A plain pointer is enough, as the window keeps the control alive after the local reference
    // is gone.
    slider = s.get();
    auto c = fw::New<fw::Canvas>();
    c->SetBounds(200, 10, 80, 80);
    w->AddControl(c);
    canvas = c.get();
    auto l = fw::New<kListPhonesBook>();
    l->SetBounds(10, 10, 180, 300);
    l->SetColumnCount(2);
    l->SetColumnWidths("100%,0");
    l->ObjectParam = [this](kListPhonesBook& me) {
      ++objectParams;
      me.sliderbar = slider;
      me.C1 = canvas;
    };
    l->Open = [this](fw::RectControl&) { ++ownerOpens; };
    w->AddControl(l);  // opens: Loadinit
    list = l.get();
    // The owner's slider handler, as in the picker windows.
    slider->ValueChanged = [this](fw::Slider& s) { list->FindLabel(s.Value()); };
  }
  void TearDown() override { w->Close(); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < list->ListCount(); ++r)
      out.push_back(list->Cell(r, 0).Utf8() + (list->Cell(r, 1).IsEmpty() ? "" : "=" + list->Cell(r, 1).Utf8()));
    return out;
  }
  // The search runs from the top and entries stand below their header, so a letter finds its
  // header. -1 means that no row has this text.
  int RowOf(const char* text) const {
    for (int r = 0; r < list->ListCount(); ++r)
      if (list->Cell(r, 0).Exact(text)) return r;
    return -1;
  }
  // Walks up to the nearest header, which is the group the row is filed in; for a header row that
  // is the row itself.
  std::string HeaderAbove(int row) const {
    for (int r = row; r >= 0; --r)
      if (list->IsHeader(r)) return list->Cell(r, 0).Utf8();
    return "";
  }

  fw::Ref<fw::Window> w;
  fw::Slider* slider = nullptr;
  fw::Canvas* canvas = nullptr;
  kListPhonesBook* list = nullptr;
  int objectParams = 0, ownerOpens = 0;
};

TEST_F(PhonesBookTest, OpenBuildsTheHeaders) {
  EXPECT_EQ(objectParams, 1);
  EXPECT_EQ(ownerOpens, 0);  // the list takes its Open
  ASSERT_EQ(list->ListCount(), 27);
  for (int r = 0; r < 27; ++r) {
    EXPECT_EQ(list->Cell(r, 0), kListPhonesBook::LetterAt(r));
    // The tag tells the rows apart: -1 on a header, null on an entry.
    EXPECT_EQ(list->CellTag(r, 0).IntegerValue(), -1);
  }
  EXPECT_EQ(list->Cell(0, 0).Utf8(), "A");
  EXPECT_EQ(list->Cell(25, 0).Utf8(), "Z");
  EXPECT_EQ(list->Cell(26, 0).Utf8(), "#");
  EXPECT_EQ(list->DefaultRowHeight(), 22);
  // Loadinit again starts afresh.
  list->AppendRow("Rossi", "1");
  list->Loadinit();
  // 27 and not 28: the entry was removed and the headers were not added a second time.
  EXPECT_EQ(list->ListCount(), 27);
  EXPECT_EQ(objectParams, 2);
}

TEST_F(PhonesBookTest, AppendRowFilesUnderTheHeaderNewestFirst) {
  list->AppendRow("Rossi Mario", "7");
  // Added later, it lands above Rossi Mario: the order under a letter is that of arrival, not of
  // the alphabet.
  list->AppendRow("rossi anna", "");
  const int r = RowOf("R");
  EXPECT_EQ(list->Cell(r + 1, 0).Utf8(), "Rossi Anna");
  EXPECT_TRUE(list->Cell(r + 1, 1).IsEmpty());
  EXPECT_EQ(list->Cell(r + 2, 0).Utf8(), "Rossi Mario");
  EXPECT_EQ(list->Cell(r + 2, 1).Utf8(), "7");
  EXPECT_TRUE(list->CellTag(r + 1, 0).IsNull());
  EXPECT_EQ(list->ListIndex(), r + 1);  // the new row is selected
  // R is the 18th letter, so its index counted from 0 is 17.
  EXPECT_EQ(slider->Value(), 17);        // ... and the slider follows it
}

TEST_F(PhonesBookTest, NoNameIsDropped) {
  // Leading blanks go, words get a capital and the rest becomes lower case, so "4You GmbH" is
  // shown as "4you Gmbh". Letters with marks are filed under their plain letter; digits, signs,
  // Greek letters and the empty text go under "#".
  struct Case {
    const char* text;
    const char* shown;
    const char* header;
  } cases[] = {
      {"  bianchi luca", "Bianchi Luca", "B"},
      {"Ärger Hans", "Ärger Hans", "A"},
      {"ömer", "Ömer", "O"},
      {"Łukasz", "Łukasz", "L"},
      {"Žižek", "Žižek", "Z"},
      {"élan vital", "Élan Vital", "E"},
      {"ßtadt", "Sstadt", "S"},
      {"4You GmbH", "4you Gmbh", "#"},
      {"(Privat)", "(Privat)", "#"},
      {"Ωmega", "Ωmega", "#"},
      {"", "", "#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int before = list->ListCount();
    list->AppendRow(c.text, "k");
    ASSERT_EQ(list->ListCount(), before + 1);
    // AppendRow selects the new row, so ListIndex tells where the name was filed.
    const int row = list->ListIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(HeaderAbove(row), c.header);
    EXPECT_EQ(row, RowOf(c.header) + 1);
    EXPECT_EQ(list->Cell(row, 1).Utf8(), "k");
  }
  // "#" comes after "Z"; the letters keep their order.
  EXPECT_GT(RowOf("#"), RowOf("Z"));
  EXPECT_EQ(kListPhonesBook::LetterIndexOf("  zeta"), 25);
  EXPECT_EQ(kListPhonesBook::LetterIndexOf("\xC5\xBF"), 18);  // long s under S: the table's last entry
}

TEST_F(PhonesBookTest, AppendRowWithoutHeadersAddsNothing) {
  // Without headers there is no place to file a name under, and AppendRow must not put it just
  // anywhere.
  list->DeleteAllRows();
  list->AppendRow("Rossi", "1");
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->ListIndex(), -1);
}

TEST_F(PhonesBookTest, FindLabelSelectsTheHeaderAndDrawsTheLetter) {
  struct Case {
    int index;
    const char* selected;
  } cases[] = {{0, "A"}, {25, "Z"}, {12, "M"}, {26, "#"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    list->FindLabel(c.index);
    ASSERT_GE(list->ListIndex(), 0);
    EXPECT_EQ(list->Cell(list->ListIndex(), 0).Utf8(), c.selected);
  }
  ASSERT_TRUE(list->P1);
  EXPECT_EQ(list->P1->Width(), 80);
  EXPECT_EQ(list->P1->Height(), 80);
  EXPECT_EQ(canvas->Backdrop(), list->P1);
  // The rounded outline in the default (black) colour; the letter is drawn
  // in black around the middle.
  EXPECT_EQ(list->P1->Pixel(40, 0), fw::Color::RGB(0, 0, 0));
  // The area searched keeps away from the border, so that the outline cannot pass for the letter.
  bool ink = false;
  for (int y = 20; y < 64 && !ink; ++y)
    for (int x = 20; x < 60 && !ink; ++x) ink = list->P1->Pixel(x, y).Red() < 100;
  EXPECT_TRUE(ink);

  // Out of range: nothing happens.
  const int before = list->ListIndex();
  // Holding a reference keeps the old picture alive, so a new one could not appear at the same
  // address and look unchanged.
  fw::Ref<fw::Picture> p = list->P1;
  // -1 and 27 are the nearest values outside the valid range of 0 to 26.
  for (int bad : {-1, 27, 1000}) list->FindLabel(bad);
  EXPECT_EQ(list->ListIndex(), before);
  EXPECT_EQ(list->P1, p);

  // Without a canvas only the selection changes; a canvas of no size is safe.
  list->C1 = nullptr;
  list->FindLabel(1);
  EXPECT_EQ(list->P1, p);
  EXPECT_EQ(list->Cell(list->ListIndex(), 0).Utf8(), "B");
  canvas->SetBounds(200, 10, 0, 0);
  list->C1 = canvas;
  list->FindLabel(2);
  // The canvas is 0 wide, but the picture is made at least 1 pixel wide.
  EXPECT_EQ(list->P1->Width(), 1);
}

TEST_F(PhonesBookTest, SelectingAnEntryMovesTheSliderAndKeepsTheEntry) {
  list->AppendRow("Müller", "3");
  list->AppendRow("Abel", "4");
  const int m = RowOf("Müller");
  // Abel, added last, has moved the slider to 0, so this selection really changes its value to 12
  // and runs its handler.
  list->SetListIndex(m);
  EXPECT_EQ(slider->Value(), 12);
  // The slider's handler calls FindLabel(12), which on its own would select the header M; the list
  // has to come out with the entry still selected.
  EXPECT_EQ(list->ListIndex(), m);
  // A "#" entry leaves the slider where it is.
  list->AppendRow("7 Zwerge", "5");
  // The slider still stands at 12 from Müller, as index 26 is not passed on to it.
  EXPECT_EQ(slider->Value(), 12);
  EXPECT_EQ(list->Cell(list->ListIndex(), 0).Utf8(), "7 Zwerge");
  // No selection: nothing to follow, no failure.
  list->SetListIndex(-1);
  EXPECT_EQ(slider->Value(), 12);
  // The user's click goes the same way.
  const int a = RowOf("Abel");
  list->SetScrollPosition(0);
  fw::testing::ProcessEvents();
  // Rows are 22 high, so this y is near the middle of the row: Abel in row 1 of an unscrolled list
  // gives 1 * 22 + 10 = 32.
  fw::testing::Sim::Click(*list, 20, (a - list->ScrollPosition()) * 22 + 10);
  EXPECT_EQ(list->ListIndex(), a);
  EXPECT_EQ(slider->Value(), 0);
}

TEST_F(PhonesBookTest, CellColours) {
  list->AppendRow("Neri", "1");
  const int entry = RowOf("Neri"), header = RowOf("N");
  // Paints one cell into a picture of its own. The pixel at the far right shows the fill, and the
  // underline is read from the graphics, which keeps the style the painting set.
  auto paint = [this](int row, int column) {
    auto pic = fw::New<fw::Picture>(60, 22, 32);
    fw::Ref<fw::Graphics> g = pic->Graphics();
    list->Event_CellTextPaint(*g, row, column, 2, 16);
    return std::make_pair(pic->Pixel(59, 1), g->Underline());
  };
  // select is the row chosen in the list and row the one painted, so headers and entries are both
  // seen in either state.
  struct Case {
    const char* name;
    int select;
    int row;
    fw::Color fill;
    bool underline;
  } cases[] = {
      {"selected entry", entry, entry, fw::Color::RGB(0xFF, 0xFF, 0xCC), false},
      {"unselected header", entry, header, fw::Color::RGB(255, 255, 255), false},
      {"selected header", header, header, fw::Color::RGB(0xF6, 0xF6, 0xE3), true},
      {"unselected entry", header, entry, fw::Color::RGB(255, 255, 255), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->SetListIndex(c.select);
    // Both columns must look alike, even the second one, which has a width of 0.
    for (int column : {0, 1}) {
      auto [fill, underline] = paint(c.row, column);
      EXPECT_EQ(fill, c.fill);
      EXPECT_EQ(underline, c.underline);
    }
  }
  // Rows out of range are not painted.
  auto pic = fw::New<fw::Picture>(10, 10, 32);
  // The list has 28 rows here, 27 headers and Neri, so row 999 does not exist and the answer is
  // false.
  EXPECT_FALSE(list->Event_CellTextPaint(*pic->Graphics(), 999, 0, 0, 0));
}

}  // namespace

// Source list: rows and row buttons, the painted list (selection, painting,
// row operations), its mouse and keyboard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LibraryListboxList.h"
#include "controls/LibraryListboxRow.h"
#include "controls/LibraryListboxRowButton.h"
#include "fw/Color.h"
#include "fw/Exceptions.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/testing.h"

namespace {

using fw::Color;
using fw::String;

class SourceListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::testing::Enable();
  }
};

fw::Ref<fw::Picture> Solid(int w, int h, Color c) {
  auto p = fw::New<fw::Picture>(w, h, 32);
  auto g = p->Graphics();
  g->SetForeColor(c);
  g->FillRect(0, 0, w, h);
  return p;
}

// A plain 16 x 16 button: green image, masks all black (fully shown).
fw::Ref<LibraryListboxRowButton> PlainButton(int n = 16) {
  return fw::New<LibraryListboxRowButton>(Solid(n, n, Color::RGB(0, 200, 0)), Solid(n, n, Color(0)),
                                          Solid(n, n, Color(0)), Solid(n, n, Color(0)));
}

fw::Ref<fw::Picture> PaintRow(LibraryListboxRow& row, int w, int h) {
  auto p = Solid(w, h, Color::RGB(38, 38, 38));
  auto g = p->Graphics();
  g->SetTextFont("Trebuchet MS");
  row.Paint(*g);
  return p;
}

bool HasColour(fw::Picture& p, Color c, int x0 = 0, int x1 = -1) {
  if (x1 < 0) x1 = p.Width();
  for (int y = 0; y < p.Height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (p.Pixel(x, y) == c) return true;
  return false;
}

// ---- rows ------------------------------------------------------------------------------------

TEST_F(SourceListTest, SeparatorRowDrawsTwoLinesAndTakesPresses) {
  LibraryListboxRow row("-");
  row.button = PlainButton();
  row.selected = true;
  auto p = PaintRow(row, 200, 24);
  EXPECT_EQ(p->Pixel(10, 12), Color::RGB(29, 29, 29));
  EXPECT_EQ(p->Pixel(180, 12), Color::RGB(29, 29, 29));
  EXPECT_EQ(p->Pixel(181, 12), Color::RGB(38, 38, 38));
  EXPECT_EQ(p->Pixel(9, 12), Color::RGB(38, 38, 38));
  EXPECT_EQ(p->Pixel(100, 13), Color::RGB(204, 204, 204));
  EXPECT_FALSE(HasColour(*p, Color::RGB(0, 200, 0)));  // no button
  EXPECT_TRUE(row.MouseDown(0, 0));
}

TEST_F(SourceListTest, HeaderRowShowsTheTextAfterTheHashInRose) {
  LibraryListboxRow row("#Stammdaten");
  row.rowPicture = Solid(16, 16, Color::RGB(255, 0, 0));
  auto p = PaintRow(row, 200, 24);
  EXPECT_TRUE(HasColour(*p, Color::RGB(204, 153, 153)));
  EXPECT_FALSE(HasColour(*p, Color::RGB(204, 153, 153), 0, 12));  // starts at x 12
  EXPECT_FALSE(HasColour(*p, Color::RGB(255, 0, 0)));
  EXPECT_TRUE(row.IsHeader());

  LibraryListboxRow empty("#");
  p = PaintRow(empty, 200, 24);
  EXPECT_FALSE(HasColour(*p, Color::RGB(204, 153, 153)));
  LibraryListboxRow plain("A#B");
  EXPECT_FALSE(plain.IsHeader());
}

TEST_F(SourceListTest, OrdinaryRowScalesItsPictureAndPlacesItsButton) {
  LibraryListboxRow row("Rechnung");
  row.rowPicture = Solid(16, 16, Color::RGB(255, 0, 0));
  auto p = PaintRow(row, 200, 24);
  // 16 x 16 scaled by 24/16 to 24 x 24 at (6, 2).
  EXPECT_EQ(p->Pixel(6, 2), Color::RGB(255, 0, 0));
  EXPECT_EQ(p->Pixel(29, 23), Color::RGB(255, 0, 0));
  EXPECT_NE(p->Pixel(30, 10), Color::RGB(255, 0, 0));
  EXPECT_NE(p->Pixel(5, 10), Color::RGB(255, 0, 0));
  // The caption (light grey on dark) starts at x 34.
  auto light = [&](int x0, int x1) {
    for (int y = 0; y < 24; ++y)
      for (int x = x0; x < x1; ++x)
        if (p->Pixel(x, y).Green() > 120 && p->Pixel(x, y).Red() < 250) return true;
    return false;
  };
  EXPECT_TRUE(light(34, 200));
  EXPECT_FALSE(light(30, 34));

  // The button shows on a selected row (or when asked to always show).
  auto btn = PlainButton();
  row.rowPicture = nullptr;
  row.button = btn;
  p = PaintRow(row, 200, 24);
  EXPECT_FALSE(HasColour(*p, Color::RGB(0, 200, 0)));
  row.selected = true;
  p = PaintRow(row, 200, 24);
  EXPECT_EQ(btn->x, 179);
  EXPECT_EQ(btn->y, 4);
  EXPECT_EQ(p->Pixel(179, 4), Color::RGB(0, 200, 0));
  EXPECT_EQ(p->Pixel(194, 19), Color::RGB(0, 200, 0));
  EXPECT_EQ(p->Pixel(195, 19), Color::RGB(38, 38, 38));
}

TEST_F(SourceListTest, RowButtonHitTestAndStates) {
  auto btn = PlainButton();
  btn->x = 179;
  btn->y = 4;
  struct Hit {
    int x, y;
    bool hit;
  } hits[] = {{179, 4, true}, {195, 20, true}, {178, 10, false}, {196, 10, false}, {185, 21, false}};
  for (const Hit& h : hits) {
    EXPECT_EQ(btn->mouseDown(h.x, h.y), h.hit) << h.x << "," << h.y;
  }
  // Enter once, move within, leave once; leaving clears a press.
  btn->mouseUp(0, 0);
  EXPECT_TRUE(btn->mouseMove(180, 5));
  EXPECT_FALSE(btn->mouseMove(182, 6));
  EXPECT_TRUE(btn->mouseDown(182, 6));
  EXPECT_TRUE(btn->mouseMove(-1, -1));
  EXPECT_FALSE(btn->IsPressed());
  EXPECT_FALSE(btn->IsOver());
  // Press, drag off, release outside: no action; drag back: action.
  LibraryListboxRow row("X");
  row.button = btn;
  EXPECT_TRUE(row.MouseMove(182, 6));  // the pointer comes in before the press
  EXPECT_TRUE(row.MouseDown(182, 6));
  EXPECT_TRUE(row.MouseDrag(100, 6));
  EXPECT_FALSE(btn->IsPressed());
  EXPECT_FALSE(row.MouseUp(100, 6));
  EXPECT_TRUE(row.MouseDown(182, 6));
  row.MouseDrag(100, 6);
  row.MouseDrag(183, 7);
  EXPECT_TRUE(row.MouseUp(183, 7));
  // A hidden button is never hit.
  btn->visible = false;
  EXPECT_FALSE(btn->mouseDown(182, 6));
  // A row without a button answers False.
  LibraryListboxRow bare("Y");
  EXPECT_FALSE(bare.MouseDown(1, 1));
  EXPECT_FALSE(bare.MouseMove(1, 1));
}

TEST_F(SourceListTest, StandardButtonIsDrawnThroughItsMasks) {
  auto btn = LibraryListboxRowButton::Standard();
  ASSERT_EQ(btn->width(), 16);
  auto p = Solid(40, 40, Color::RGB(255, 255, 255));
  btn->x = 10;
  btn->y = 10;
  btn->paint(*p->Graphics());
  EXPECT_EQ(p->Pixel(10, 10), Color::RGB(255, 255, 255));  // the mask hides the corner
  EXPECT_NE(p->Pixel(18, 12), Color::RGB(255, 255, 255));  // the disc shows
  // A button without an image is inert.
  LibraryListboxRowButton none(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(none.width(), 0);
  EXPECT_FALSE(none.mouseDown(0, 0));
  none.paint(*p->Graphics());
}

// ---- list: selection and rows ------------------------------------------------------------------

struct ListFixture {
  fw::Ref<LibraryListboxList> list = fw::New<LibraryListboxList>();
  fw::Ref<fw::ScrollBar> bar = fw::New<fw::ScrollBar>();
  std::vector<std::string> log;
  explicit ListFixture(int rows) {
    list->SetWidth(150);
    list->SetHeight(200);
    list->scroller = bar;
    list->Change = [this](LibraryListboxList& l) { log.push_back("change " + std::to_string(l.SelectedIndex())); };
    list->Update = [this](LibraryListboxList&) { log.push_back("update"); };
    for (int i = 0; i < rows; ++i) list->addRow("Row " + std::to_string(i));
    log.clear();
  }
};

TEST_F(SourceListTest, ChangeIdxClampsOrDeselects) {
  ListFixture f(3);
  struct Case {
    int start;
    int index;
    bool clamp;
    int expected;
    bool change;
  } cases[] = {
      {-1, -2, true, 0, true},  {-1, 7, true, 2, true},    {-1, -1, true, -1, false},
      {1, 3, false, -1, true},  {1, -5, false, -1, true},  {2, 2, false, 2, false},
      {2, 3, true, 2, false},   {0, 1, false, 1, true},
  };
  for (const Case& c : cases) {
    f.list->SetSelectedIndex(c.start);
    f.log.clear();
    f.list->changeIdx(c.index, c.clamp);
    EXPECT_EQ(f.list->SelectedIndex(), c.expected) << c.start << "->" << c.index;
    EXPECT_EQ(!f.log.empty(), c.change) << c.start << "->" << c.index;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.list->Row(i)->selected, i == c.expected);
  }
  ListFixture empty(0);
  empty.list->changeIdx(5, true);
  EXPECT_EQ(empty.list->SelectedIndex(), -1);
  EXPECT_TRUE(empty.log.empty());
}

TEST_F(SourceListTest, SelectingScrollsTheRowIntoView) {
  ListFixture f(40);
  f.bar->SetMaximum(30);
  f.list->SetSelectedIndex(30);  // (200 - 15) / 18 -> 10 rows fit
  EXPECT_EQ(f.bar->Value(), 21);
  f.list->SetSelectedIndex(3);
  EXPECT_EQ(f.bar->Value(), 3);
}

TEST_F(SourceListTest, SelectionStaysWithItsRow) {
  ListFixture f(5);
  f.list->SetSelectedIndex(2);
  f.log.clear();
  f.list->insertRow(0, "new");
  EXPECT_EQ(f.list->SelectedIndex(), 3);
  EXPECT_EQ(f.list->List(3), "Row 2");
  f.list->insertRow(4, "below");
  EXPECT_EQ(f.list->SelectedIndex(), 3);
  f.list->removeRow(0);
  EXPECT_EQ(f.list->SelectedIndex(), 2);
  EXPECT_TRUE(f.list->Row(2)->selected);
  f.list->removeRow(2);  // the selected row itself
  EXPECT_EQ(f.list->SelectedIndex(), -1);
  f.list->SetSelectedIndex(1);
  f.list->deleteAllRows();
  EXPECT_EQ(f.list->SelectedIndex(), -1);
  EXPECT_EQ(f.list->LastIndex(), -1);
  // Refilling and choosing row 0 again is a change.
  f.list->addRow("A");
  f.log.clear();
  f.list->SetSelectedIndex(0);
  EXPECT_EQ(f.log, std::vector<std::string>{"change 0"});
}

TEST_F(SourceListTest, RowOperationsIgnoreBadIndexes) {
  ListFixture f(3);
  f.list->insertRow(3, "x");  // one past the end: nothing
  f.list->insertRow(-1, "x");
  f.list->removeRow(3);
  f.list->removeRow(-1);
  EXPECT_EQ(f.list->ListCount(), 3);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.list->List(7), "");
  EXPECT_TRUE(f.list->rowTag(-1).IsNull());
  EXPECT_EQ(f.list->rowPicture(9), nullptr);
  EXPECT_EQ(f.list->rowButton(9), nullptr);
  f.list->List(5, "x");
  f.list->rowTag(5, 1);
  f.list->rowPicture(5, Solid(2, 2, Color(0)));
  f.list->rowButton(-2, PlainButton());
  f.list->rowTag(1, 42);
  EXPECT_EQ(f.list->rowTag(1).IntegerValue(), 42);
  // LastIndex follows removals at the end.
  f.list->insertRow(1, "mid");
  EXPECT_EQ(f.list->LastIndex(), 1);
  f.list->addRow("end");
  f.list->removeRow(4);
  EXPECT_EQ(f.list->LastIndex(), 3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"update", "update", "update"}));
  f.list->SetHeaderHeight(-4);
  EXPECT_EQ(f.list->HeaderHeight(), 0);
}

// ---- list painting -------------------------------------------------------------------------------

TEST_F(SourceListTest, PaintingShowsHeaderRowsSelectionAndFrame) {
  ListFixture f(20);
  f.list->SetSelectedIndex(1);
  auto p = fw::New<fw::Picture>(150, 200, 32);
  f.list->PaintList(*p->Graphics());
  const int HH = 15, RH = 18;
  EXPECT_EQ(p->Pixel(0, 100), Color::RGB(51, 51, 51));        // frame
  EXPECT_EQ(p->Pixel(149, 100), Color::RGB(51, 51, 51));
  EXPECT_EQ(p->Pixel(60, 0), Color::RGB(51, 51, 51));           // frame over the header's top line
  EXPECT_EQ(p->Pixel(60, 1), Color::RGB(233, 233, 233));        // gradient top line
  EXPECT_EQ(p->Pixel(60, HH + 1), Color::RGB(102, 102, 102));   // header's bottom line
  EXPECT_EQ(p->Pixel(139, 8), Color::RGB(85, 85, 85));          // grip
  // Row 1 (selected) starts at HH + 2 + RH: its first line is the top-line
  // colour, the next one the gradient's second step.
  const int y1 = HH + 2 + RH;
  EXPECT_EQ(p->Pixel(3, y1), Color::RGB(51, 51, 51));
  int r = static_cast<int>(1.0 / RH * 50 + (RH - 1.0) / RH * 157);
  EXPECT_EQ(p->Pixel(3, y1 + 1).Red(), r);
  EXPECT_EQ(p->Pixel(3, y1 - 2), Color::RGB(38, 38, 38));  // row 0: plain
  // Scrolled: the first row shown is Value.
  f.bar->SetMaximum(10);
  f.bar->SetValue(1);
  f.list->PaintList(*p->Graphics());
  EXPECT_EQ(p->Pixel(3, HH + 2), Color::RGB(51, 51, 51));
  // Disabled: the selected row has no gradient.
  f.list->SetEnabled(false);
  f.list->PaintList(*p->Graphics());
  EXPECT_EQ(p->Pixel(3, HH + 3), Color::RGB(38, 38, 38));
  // Without a header the rows start at y 2 and no grip is drawn.
  f.list->SetEnabled(true);
  f.list->HasHeader = false;
  f.list->PaintList(*p->Graphics());
  EXPECT_EQ(p->Pixel(3, 2), Color::RGB(51, 51, 51));
  EXPECT_EQ(p->Pixel(139, 8).Red() == 85, false);
}

TEST_F(SourceListTest, PaintingSurvivesRowHeightZeroAndNoScrollBar) {
  ListFixture f(5);
  f.list->scroller = nullptr;
  f.list->SetRowHeight(0);
  auto p = fw::New<fw::Picture>(150, 200, 32);
  f.list->PaintList(*p->Graphics());  // must end (a row height of 0 counts as 1)
  f.list->SetRowHeight(-3);
  f.list->PaintList(*p->Graphics());
  f.list->SetSelectedIndex(4);
  EXPECT_EQ(f.list->SelectedIndex(), 4);
  EXPECT_EQ(p->Pixel(0, 100), Color::RGB(51, 51, 51));
}

class ThrowingButton : public LibraryListboxRowButton {
 public:
  ThrowingButton() : LibraryListboxRowButton(fw::New<fw::Picture>(4, 4, 32), nullptr, nullptr, nullptr) {}
  void paint(fw::Graphics&) override { throw fw::RuntimeException("broken picture"); }
};

TEST_F(SourceListTest, PaintFailureIsShownOnceAfterThePaint) {
  ListFixture f(2);
  f.list->rowButton(0, fw::New<ThrowingButton>());
  f.list->rowButton(0)->visibleWhenNotSelected = true;
  auto p = fw::New<fw::Picture>(150, 200, 32);
  // No box inside the paint (an unexpected one would throw here).
  EXPECT_NO_THROW(f.list->PaintList(*p->Graphics()));
  fw::testing::Expect::Message({.title = "Fehler", .message = "Error on Paint of LibraryListbox"}).Answer(1);
  fw::testing::ProcessEvents();
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  // Later failures are only logged.
  EXPECT_NO_THROW(f.list->PaintList(*p->Graphics()));
  EXPECT_NO_THROW(fw::testing::ProcessEvents());
}

}  // namespace

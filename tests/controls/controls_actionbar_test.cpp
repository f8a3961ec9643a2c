// Canvas base of the painted controls and the header/button bar: size
// checks, events, painting (pixels of an offscreen picture), mouse handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ActionBar.h"
#include "controls/SimpleDoubleBufferCanvas.h"
#include "fw/Color.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::Color;
using fw::String;

// Drives the canvas base and the button bar without a visible screen: painting goes into pictures
// whose pixels are read back, and mouse input is simulated or passed straight to the event
// methods. BarWindow builds both controls from tables and its handlers write what they receive
// into this log, which the tests compare as a whole. Painting also gives the entries their
// position and width, so a mouse test must render the bar before it can hit anything. The log is
// shared by all tests and is cleared before each one.
std::vector<std::string> g_log;

class BarWindow : public fw::Window {
 public:
  // The tables are static because they are the same for every window. Building the form raises the
  // Open events, so a new window has already written two log lines and its bar holds two entries.
  BarWindow() {
    SetWidth(400);
    SetHeight(200);
    static const fw::ControlSpec kControls[] = {
        {"cnv", -1, "SimpleDoubleBufferCanvas", nullptr, 0, 10, 100, 80, 40, "", -1, nullptr,
         {{"EraseBackground", false}}},
        {"bar", -1, "ActionBar", nullptr, 0, 0, 0, 300, 32, "LT", -1, nullptr,
         {{"HeaderText", ""}, {"Resizeable", true}, {"RowTextHeight", 12}}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(cnv, Open, &BarWindow::cnv_Open),
        FW_ON(bar, Open, &BarWindow::bar_Open),
        FW_ON(bar, PressButton, &BarWindow::bar_PressButton),
        FW_ON(bar, Resized, &BarWindow::bar_Resized),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void cnv_Open(SimpleDoubleBufferCanvas& c) {
    // The table switches erasing off, yet the test expects 1 here: the canvas switches it on
    // before it passes Open to this handler.
    g_log.push_back(std::string("cnv.Open erase=") + (c.EraseBackground() ? "1" : "0"));
  }
  void bar_Open(ActionBar& b) {
    g_log.push_back("bar.Open");
    b.addRow("Suchen", 0, "find", 1);
    b.addRow("Neu", 0, "new", 1);
  }
  void bar_PressButton(ActionBar&, const String& text, const String& tag, int index) {
    g_log.push_back("press " + text.Utf8() + "/" + tag.Utf8() + "/" + std::to_string(index));
  }
  void bar_Resized(ActionBar&, int d) { g_log.push_back("resized " + std::to_string(d)); }
  ActionBar& bar() { return Get<ActionBar>("bar"); }
};

class ActionBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::testing::Enable();
  }
  void SetUp() override { g_log.clear(); }
};

// Paints straight into a picture, so no window is needed. The size given is that of the picture,
// and entries aligned right are placed by it. Besides the pixels, the call leaves Left, Width and
// Height set in the entries.
fw::Ref<fw::Picture> Render(ActionBar& bar, int w, int h) {
  auto pic = fw::New<fw::Picture>(w, h, 32);
  bar.PaintMe(*pic->Graphics());
  return pic;
}

// ---- canvas base ------------------------------------------------------------------------

class SizeWatcher : public SimpleDoubleBufferCanvas {
 public:
  std::vector<std::string> log;
  SizeWatcher() {
    BufferSizeChanged = [this](SimpleDoubleBufferCanvas& c) {
      log.push_back("size " + std::to_string(c.LastWidth()) + "x" + std::to_string(c.LastHeight()));
    };
    Paint = [this](SimpleDoubleBufferCanvas&, fw::Graphics&) { log.push_back("paint"); };
  }
};

TEST_F(ActionBarTest, CanvasBaseRaisesBufferSizeChangedOnlyWhenTheSizeChanged) {
  auto c = fw::New<SizeWatcher>();
  auto pic = fw::New<fw::Picture>(4, 4, 32);
  // 0 x 0: nothing changes until the control grows.
  c->Event_Paint(*pic->Graphics());
  // The remembered size starts at 0 x 0 as well, so the first paint reports no change.
  EXPECT_EQ(c->log, std::vector<std::string>{"paint"});
  c->log.clear();
  c->SetWidth(50);
  c->SetHeight(20);
  c->Event_Paint(*pic->Graphics());
  c->Event_Paint(*pic->Graphics());
  // Two paints give one size line: the first stores the new size, the second finds it unchanged.
  // The size is reported before the painting, so that a handler can react in time.
  EXPECT_EQ(c->log, (std::vector<std::string>{"size 50x20", "paint", "paint"}));
  c->log.clear();
  c->SetHeight(30);  // the height alone
  c->Event_Paint(*pic->Graphics());
  EXPECT_EQ(c->log, (std::vector<std::string>{"size 50x30", "paint"}));
  EXPECT_TRUE(c->Untitled_Action());
  EXPECT_TRUE(c->InvokeMenuHandler("Untitled"));
}

TEST_F(ActionBarTest, CanvasBaseOpensWithErasingOnAndPassesOpenAndPaintOn) {
  auto w = fw::New<BarWindow>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"cnv.Open erase=1", "bar.Open"}));
  EXPECT_EQ(w->bar().BarObject.size(), 2u);
  // invalidate repaints later, through the event loop.
  auto& cnv = w->Get<SimpleDoubleBufferCanvas>("cnv");
  int paints = 0;
  std::vector<int> size;
  cnv.Paint = [&](SimpleDoubleBufferCanvas&, fw::Graphics& g) {
    ++paints;
    size = {g.Width(), g.Height()};
  };
  // Lets the paints left over from opening the window run first, so that the counter set back
  // below sees only what invalidate causes.
  fw::testing::ProcessEvents();
  paints = 0;
  cnv.invalidate();
  EXPECT_EQ(paints, 0);
  fw::testing::ProcessEvents();
  // At least one, since the event loop may paint more than once for a single request.
  EXPECT_GE(paints, 1);
  EXPECT_EQ(size, (std::vector<int>{80, 40}));
  EXPECT_EQ(cnv.LastWidth(), 80);
}

// ---- bar data and events -----------------------------------------------------------------

TEST_F(ActionBarTest, AddRowAppliesRowTextHeightAndRaisesUpdateThenInvalidate) {
  auto bar = fw::New<ActionBar>();
  std::vector<std::string> log;
  bar->Update = [&](ActionBar&) { log.push_back("update"); };
  bar->InvalidateRequest = [&](ActionBar&) { log.push_back("invalidate"); };
  bar->addRow("A", 0, "a", 1);
  // An entry takes over RowTextHeight when it is added. Setting it later, as the next line does,
  // leaves this one at 0.
  EXPECT_EQ(bar->BarObject[0]->TextSize, 0);
  bar->RowTextHeight = 14;
  bar->addRow("B", 40, "b", 3);
  EXPECT_EQ(bar->BarObject[1]->TextSize, 14);
  EXPECT_EQ(bar->BarObject[1]->Left, 40);
  EXPECT_EQ(bar->BarObject[1]->Typ, 3);
  bar->SetHeaderText("X");
  // Each addRow raises update and then invalidate; the header text only needs the repaint, hence
  // five lines in all.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "invalidate", "update", "invalidate", "invalidate"}));
  // Defaults of a new bar.
  auto fresh = fw::New<ActionBar>();
  EXPECT_TRUE(fresh->Resizeable());
  EXPECT_TRUE(fresh->Border());
  EXPECT_FALSE(fresh->HeaderCenter());
  EXPECT_EQ(fresh->HeaderTextHeight, 12);
  EXPECT_EQ(fresh->NextX, 5);
}

TEST_F(ActionBarTest, DeselectStopsAtTheFirstHintAndIgnoresBadIndexes) {
  auto bar = fw::New<ActionBar>();
  bar->addRow("A", 0, "a", 1);
  bar->addRow("B", 0, "b", 1);
  bar->addRow("hint", 0, "h", 2);
  bar->addRow("C", 0, "c", 1);
  bar->BarObject[1]->selected = true;
  bar->BarObject[3]->selected = true;
  // Clears from the front up to the first hint at index 2 and then selects the index given. Entry
  // 0 thus ends up selected, 1 is cleared, and 3 behind the hint keeps its state.
  bar->Deselect(0);
  EXPECT_TRUE(bar->BarObject[0]->selected);
  EXPECT_FALSE(bar->BarObject[1]->selected);
  EXPECT_TRUE(bar->BarObject[3]->selected);
  bar->Deselect(99);  // ignored after clearing
  EXPECT_FALSE(bar->BarObject[0]->selected);
  bar->Deselect(-1);

  std::vector<int> pressed;
  bar->PressButton = [&](ActionBar&, const String&, const String&, int i) { pressed.push_back(i); };
  bar->SelectButton(-1);
  // Four entries have the indexes 0 to 3, so 4 is the first one past the end.
  bar->SelectButton(4);
  EXPECT_TRUE(pressed.empty());
  bar->SelectButton(1);
  EXPECT_EQ(pressed, std::vector<int>{1});
  EXPECT_TRUE(bar->BarObject[1]->selected);
}

// ---- painting ----------------------------------------------------------------------------------

TEST_F(ActionBarTest, BackgroundsBordersAndGripArePaintedWhereTheyBelong) {
  auto bar = fw::New<ActionBar>();
  // Dark look: gradient from 818181 to 1A1A1A over 32 rows, top line CCCCCC,
  // then the red border over row 0.
  auto pic = Render(*bar, 200, 32);
  EXPECT_EQ(pic->Pixel(100, 0), Color(0x951225));
  EXPECT_EQ(pic->Pixel(100, 16), Color::RGB(77, 77, 77));  // (129 + 26) / 2 truncated
  EXPECT_EQ(pic->Pixel(100, 31), Color::RGB(29, 29, 29));  // 129/32 + 26*31/32
  // Grip: dark lines at W-11, W-8, W-5; light at W-10, W-7, W-4; y 4 .. H-2.
  EXPECT_EQ(pic->Pixel(189, 10), Color::RGB(85, 85, 85));
  EXPECT_EQ(pic->Pixel(190, 10), Color::RGB(220, 220, 220));
  EXPECT_EQ(pic->Pixel(196, 30), Color::RGB(220, 220, 220));
  // Row 3 lies just above the grip, whose lines begin at row 4.
  EXPECT_NE(pic->Pixel(189, 3), Color::RGB(85, 85, 85));

  // Without border the top row keeps the gradient's top line.
  bar->SetBorder(false);
  bar->SetResizeable(false);
  pic = Render(*bar, 200, 32);
  EXPECT_EQ(pic->Pixel(100, 0), Color(0xCCCCCC));
  // With the grip off, its former column must look like the middle of the bar in the same row.
  EXPECT_EQ(pic->Pixel(189, 10), pic->Pixel(100, 10));

  // Light flat look.
  bar->LightLook = true;
  bar->Flat = true;
  pic = Render(*bar, 200, 32);
  EXPECT_EQ(pic->Pixel(100, 16), Color(0xDBDBD4));
  // Light gradient: top line white.
  bar->Flat = false;
  pic = Render(*bar, 200, 32);
  EXPECT_EQ(pic->Pixel(100, 0), Color(0xFFFFFF));

  // An invisible bar draws nothing.
  bar->SetVisible(false);
  pic = Render(*bar, 50, 20);
  EXPECT_EQ(pic->Pixel(25, 10), Color(0xFFFFFF));  // a new picture is white
}

// Looks for the exact colour anywhere. Smoothed edges of letters carry mixed colours, so the text
// must be large enough to have fully covered pixels.
bool HasColour(fw::Picture& p, Color c) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) == c) return true;
  return false;
}

TEST_F(ActionBarTest, HeaderTextIsGreyWhileTheBarIsDisabled) {
  auto bar = fw::New<ActionBar>();
  bar->LightLook = true;
  bar->Flat = true;
  // Large, wide letters make sure that some pixels carry the pure text colour. The flat look
  // without grip keeps other greys out of the picture.
  bar->HeaderTextHeight = 24;
  bar->SetHeaderText("MMMM");
  bar->SetResizeable(false);
  auto pic = Render(*bar, 300, 40);
  EXPECT_TRUE(HasColour(*pic, Color(0x333333)));
  bar->SetEnabled(false);
  pic = Render(*bar, 300, 40);
  EXPECT_FALSE(HasColour(*pic, Color(0x333333)));
  EXPECT_TRUE(HasColour(*pic, Color(0x999999)));
}

TEST_F(ActionBarTest, PaintingPlacesEntriesOnceAndRightAlignsEveryTime) {
  auto bar = fw::New<ActionBar>();
  bar->RowTextHeight = 12;
  bar->addRow("Suchen", 0, "s", 1);
  bar->addRow("Neu", 0, "n", 1);
  bar->addRow("Fixed", 150, "f", 1);
  bar->addRow("After", 0, "a", 1);
  bar->addRow("Ende", 0, "e", 1);
  bar->BarObject[4]->Rightsite = true;
  auto pic = fw::New<fw::Picture>(400, 32, 32);
  auto g = pic->Graphics();
  bar->PaintMe(*g);
  auto& e = bar->BarObject;
  // The test measures with the same font and size as the bar, otherwise the widths below would not
  // agree.
  g->SetTextFont("Trebuchet MS");
  g->SetTextSize(12);
  int cwSuchen = static_cast<int>(g->StringWidth("Suchen"));
  int cwEnde = static_cast<int>(g->StringWidth("Ende"));
  EXPECT_EQ(e[0]->Left, 10);
  EXPECT_EQ(e[0]->Width, cwSuchen + 16);
  // An entry without a position of its own starts where the one before it ends. "Fixed" keeps its
  // 150, and "After" continues from there.
  EXPECT_EQ(e[1]->Left, 10 + e[0]->Width);
  EXPECT_EQ(e[2]->Left, 150);
  EXPECT_EQ(e[3]->Left, 150 + e[2]->Width);
  EXPECT_EQ(e[4]->Left, 400 - cwEnde - 20);
  EXPECT_EQ(e[4]->Width, cwEnde + 16);
  EXPECT_EQ(e[0]->Height, g->TextHeight() + 5);
  // A wider caption later does not move the entries after it.
  int left1 = e[1]->Left;
  // The position is given once, at the first painting, so the neighbour stays put although this
  // caption has grown.
  e[0]->text = "Suchen und finden";
  bar->PaintMe(*g);
  EXPECT_EQ(e[1]->Left, left1);
  // A hidden entry draws nothing and keeps its geometry.
  int w1 = e[1]->Width;
  e[1]->Visibile = false;
  e[1]->text = "Neu und mehr";
  bar->PaintMe(*g);
  EXPECT_EQ(e[1]->Width, w1);
}

TEST_F(ActionBarTest, EntryFacesFollowTypeAndState) {
  auto bar = fw::New<ActionBar>();
  bar->LightLook = true;
  bar->Flat = true;
  bar->SetResizeable(false);
  bar->SetBorder(false);
  bar->RowTextHeight = 12;
  bar->addRow("Tool", 0, "t", 1);
  auto& b = bar->BarObject[0];
  auto pic = Render(*bar, 300, 32);
  // Face: from tx - 2, (cw + 13) wide; sample its middle left of the caption.
  const int faceX = b->Left;
  const int faceY = 16;
  EXPECT_EQ(pic->Pixel(faceX, faceY), Color(0xDBDBD4));  // plain: no face
  // The state is a plain field read at each painting, so setting it and rendering again is enough.
  b->Mouseover = true;
  pic = Render(*bar, 300, 32);
  EXPECT_EQ(pic->Pixel(faceX, faceY), Color(0x666666));
  b->Mouseover = false;
  b->selected = true;
  pic = Render(*bar, 300, 32);
  EXPECT_EQ(pic->Pixel(faceX, faceY), Color(0x939393));
  // Typ 3 entries show no face while disabled.
  b->Typ = 3;
  b->Enabled = false;
  pic = Render(*bar, 300, 32);
  EXPECT_EQ(pic->Pixel(faceX, faceY), Color(0xDBDBD4));
  // Enabled and still selected, a Typ 3 entry has its own face colour, lighter than the 939393 of
  // Typ 1.
  b->Enabled = true;
  pic = Render(*bar, 300, 32);
  EXPECT_EQ(pic->Pixel(faceX, faceY), Color(0x999999));
}

TEST_F(ActionBarTest, TinyBarsPaintWithoutFailing) {
  auto bar = fw::New<ActionBar>();
  bar->addRow("A", 0, "a", 1);
  bar->addRow("B", 0, "b", 2);
  bar->BarObject[1]->rowPicture = fw::New<fw::Picture>(8, 8, 32);
  bar->SetHeaderText("Kopf");
  bar->SetHeaderCenter(true);
  // No text height was set, so the entries carry 0 and the bar has to arrive at a usable font even
  // when it is a single row high.
  for (int h : {1, 4, 11}) {
    auto pic = Render(*bar, 6, h);
    EXPECT_GT(bar->BarObject[0]->Height, 0) << h;  // a font of at least 1 pixel
  }
}

// ---- mouse -------------------------------------------------------------------------------------------

TEST_F(ActionBarTest, ClicksPressTheFirstEntryStrictlyUnderTheMouse) {
  auto w = fw::New<BarWindow>();
  ActionBar& bar = w->bar();
  // Switched off so that the grip cannot take a click meant for an entry.
  bar.SetResizeable(false);
  // Never painted: width 0, nothing can be hit.
  bar.BarObject[0]->Width = 0;
  bar.BarObject[0]->Left = 0;
  bar.BarObject[1]->Width = 0;
  bar.BarObject[1]->Left = 0;
  g_log.clear();
  fw::testing::Sim::Click(bar, 15, 16);
  EXPECT_TRUE(g_log.empty());

  // This call gives the entries their places; the table below reads them and must come after it.
  Render(bar, 300, 32);
  auto& e = bar.BarObject;
  struct Case {
    const char* name;
    int x;
    std::vector<std::string> expected;
  } cases[] = {
      {"left edge", e[0]->Left, {}},
      {"inside first", e[0]->Left + 1, {"press Suchen/find/0"}},
      {"shared edge goes to the second", e[1]->Left, {}},
      {"inside second", e[1]->Left + 2, {"press Neu/new/1"}},
      {"right end of second", e[1]->Left + e[1]->Width, {}},
  };
  // An entry is hit only strictly between Left and Left + Width. The second starts exactly where
  // the first ends, so a click on that shared column presses neither.
  for (const Case& c : cases) {
    g_log.clear();
    fw::testing::Sim::Click(bar, c.x, 16);
    EXPECT_EQ(g_log, c.expected) << c.name;
  }
  // Disabled entries and hint texts raise nothing.
  e[0]->Enabled = false;
  g_log.clear();
  fw::testing::Sim::Click(bar, e[0]->Left + 3, 16);
  EXPECT_TRUE(g_log.empty());
  e[0]->Enabled = true;
  e[0]->Typ = 2;
  fw::testing::Sim::Click(bar, e[0]->Left + 3, 16);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(ActionBarTest, HiddenEntriesAnswerNeitherClicksNorHover) {
  auto w = fw::New<BarWindow>();
  ActionBar& bar = w->bar();
  bar.SetResizeable(false);
  Render(bar, 300, 32);
  auto& e = bar.BarObject;
  // Hover is set by hand to stand for an entry hidden while the mouse was over it; the next move
  // must clear it.
  e[0]->Mouseover = true;
  e[0]->Visibile = false;
  g_log.clear();
  fw::testing::Sim::Click(bar, e[0]->Left + 3, 16);
  EXPECT_TRUE(g_log.empty());
  bar.Event_MouseMove(e[0]->Left + 3, 16);
  EXPECT_FALSE(e[0]->Mouseover);
  // An entry placed over a hidden one answers in its place.
  e[1]->Left = e[0]->Left;
  fw::testing::Sim::Click(bar, e[0]->Left + 3, 16);
  EXPECT_EQ(g_log, std::vector<std::string>{"press Neu/new/1"});
}

TEST_F(ActionBarTest, HoverBandAndExitAndDisabledParent) {
  auto bar = fw::New<ActionBar>();
  bar->SetHeight(32);
  bar->SetWidth(300);
  bar->addRow("A", 0, "a", 1);
  bar->addRow("hint", 0, "h", 2);
  Render(*bar, 300, 32);
  auto& e = bar->BarObject;
  const int x = e[0]->Left + 2;
  struct Case {
    int y;
    // With a height of 32 the rows 6 to 26 count, and the cases test the first and last row on
    // either side of the limits.
    bool over;
  } cases[] = {{5, false}, {6, true}, {26, true}, {27, false}};
  for (const Case& c : cases) {
    bar->Event_MouseMove(x, c.y);
    EXPECT_EQ(e[0]->Mouseover, c.over) << "y=" << c.y;
  }
  bar->Event_MouseMove(e[1]->Left + 2, 10);
  EXPECT_FALSE(e[1]->Mouseover);  // hints never hover
  // Hovers the first entry again, otherwise the exit below would have nothing to clear.
  bar->Event_MouseMove(x, 10);
  bar->Event_MouseExit();
  EXPECT_FALSE(e[0]->Mouseover);
}

TEST_F(ActionBarTest, GripDragResizesAndReleaseReportsTheRest) {
  auto w = fw::New<BarWindow>();
  ActionBar& bar = w->bar();
  Render(bar, 300, 32);
  g_log.clear();
  fw::testing::Sim::Drag(bar, 295, 10, 302, 10);
  // The mouse goes from 295 to 302, so the width grows by 7 from 300.
  EXPECT_EQ(bar.Width(), 307);
  ASSERT_FALSE(g_log.empty());
  // The release reports what the moves have not yet reported, here nothing.
  EXPECT_EQ(g_log.back(), "resized 0");
  int sum = 0;
  // Skips the eight characters of "resized " and reads the number. The steps may be split in any
  // way, only their sum is fixed.
  for (auto& s : g_log) sum += std::stoi(s.substr(8));
  EXPECT_EQ(sum, 7);
  // Grip zones: at y = 0 only W-3 .. W-1, below it W-12 .. W.
  bar.SetWidth(300);
  EXPECT_FALSE(bar.Event_MouseDown(296, 0));
  EXPECT_TRUE(bar.Event_MouseDown(297, 0));
  EXPECT_TRUE(bar.Event_MouseDown(288, 1));
  EXPECT_FALSE(bar.Event_MouseDown(287, 1));
  bar.SetResizeable(false);
  EXPECT_FALSE(bar.Event_MouseDown(299, 5));
}

}  // namespace

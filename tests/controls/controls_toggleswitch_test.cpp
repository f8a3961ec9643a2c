// The on/off switch: the sprite cell and caption it draws, clicks, code
// changes and the input it ignores.
#include <gtest/gtest.h>

#include <string>

#include "controls/class_iOS_Button.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

using fw::Color;
namespace Sim = fw::testing::Sim;

// Painted behind the switch and behind the bare cell alike, so pixels the sprite leaves uncovered
// compare equal. The larger-area checks also read it back to prove that nothing was painted there.
const Color kBack = Color::RGB(255, 0, 255);

// Where a painted switch differs from the bare sprite cell: the caption.
struct Ink {
  // Inclusive columns of the differing pixels; -1 means none were found. With first 10 and last
  // 13, Centre gives 24 / 2 = 12 and Width gives 4.
  int first = -1, last = -1;
  bool sameElsewhere = true;
  int Centre() const { return (first + last + 1) / 2; }
  int Width() const { return last - first + 1; }
};

fw::Ref<fw::Picture> PaintSwitch(int width, int height, bool style, bool value, bool yesNo, bool enabled) {
  auto pic = fw::New<fw::Picture>(width, height, 32);
  pic->Graphics()->SetForeColor(kBack);
  pic->Graphics()->FillRect(0, 0, width, height);
  DrawToggleSwitch(*pic->Graphics(), 0, 0, style, value, yesNo, enabled);
  return pic;
}

// Draws the expected sprite cell on the same background and records where the picture departs from
// it. The picture must be at least 68 x 25, and anything beyond that area is not looked at.
Ink Compare(const fw::Ref<fw::Picture>& pic, int cellLeft, int cellTop) {
  auto bare = fw::New<fw::Picture>(68, 25, 32);
  bare->Graphics()->SetForeColor(kBack);
  bare->Graphics()->FillRect(0, 0, 68, 25);
  bare->Graphics()->DrawPicture(class_iOS_Button::Sprite(), 0, 0, 68, 25, cellLeft, cellTop, 68, 25);
  Ink ink;
  // Columns form the outer loop, so the first difference found is the leftmost column and the last
  // one the rightmost.
  for (int x = 0; x < 68; ++x)
    for (int y = 0; y < 25; ++y)
      if (pic->Pixel(x, y) != bare->Pixel(x, y)) {
        if (ink.first < 0) ink.first = x;
        ink.last = x;
        // A caption may touch rows 3 to 22 only; a difference in rows 0 to 2, 23 or 24 means that
        // the cell itself is wrong.
        if (y < 3 || y > 22) ink.sameElsewhere = false;
      }
  return ink;
}

TEST(ToggleSwitchDrawing, CellAndCaptionPlace) {
  fw::testing::Enable();  // text needs the application
  auto sprite = class_iOS_Button::Sprite();
  ASSERT_GE(sprite->Width(), 137);
  // The lowest cell starts at 79 and is 25 high, which makes 104.
  ASSERT_GE(sprite->Height(), 104);
  struct Case {
    const char* name;
    bool style, value, enabled;
    // The left edge selects enabled (1) or disabled (70). The tops lie 26 apart: square off 1,
    // square on 27, round off 53, round on 79. The column is where the caption's centre is
    // expected.
    int cellLeft, cellTop, column;
  } cases[] = {
      {"new switch: off, round", true, false, true, 1, 53, 42},
      {"on, round", true, true, true, 1, 79, 27},
      {"off, square", false, false, true, 1, 1, 49},
      {"on, square", false, true, true, 1, 27, 18},
      {"disabled on", true, true, false, 70, 79, 27},
      {"disabled off, square", false, false, false, 70, 1, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pic = PaintSwitch(68, 25, c.style, c.value, false, c.enabled);
    const Ink ink = Compare(pic, c.cellLeft, c.cellTop);
    // Must stop the test here: without ink both ends are -1 and Centre would give 0, a column that
    // looks real.
    ASSERT_GE(ink.first, 0);  // a caption is drawn
    EXPECT_TRUE(ink.sameElsewhere);
    EXPECT_NEAR(ink.Centre(), c.column, 2);
  }
  // Caption colours: white on, dark grey off (the darkest/lightest ink pixel).
  auto on = PaintSwitch(68, 25, true, true, false, true);
  auto off = PaintSwitch(68, 25, true, false, false, true);
  // Each starts at the opposite extreme so that the first pixel replaces it. The scanned boxes lie
  // around the caption centres, 27 for on and 42 for off. The background has green 0, so if it
  // showed through, the darkest value would miss 80.
  int brightest = 0, darkest = 255;
  for (int x = 15; x < 40; ++x)
    for (int y = 5; y < 20; ++y) brightest = std::max(brightest, on->Pixel(x, y).Green());
  for (int x = 30; x < 55; ++x)
    for (int y = 5; y < 20; ++y) darkest = std::min(darkest, off->Pixel(x, y).Green());
  EXPECT_GE(brightest, 250);
  EXPECT_NEAR(darkest, 80, 12);
  // Ja/Nein: same places, wider "Nein" than "Aus", narrower "Ja" than "Ein".
  EXPECT_GT(Compare(PaintSwitch(68, 25, true, false, true, true), 1, 53).Width(),
            Compare(off, 1, 53).Width());
  EXPECT_LT(Compare(PaintSwitch(68, 25, true, true, true, true), 1, 79).Width(),
            Compare(on, 1, 79).Width());
  // A larger area: only the top-left 68 x 25 is painted.
  auto big = PaintSwitch(78, 27, true, false, false, true);
  for (int y = 0; y < 27; ++y) EXPECT_EQ(big->Pixel(70, y), kBack);
  for (int x = 0; x < 78; ++x) EXPECT_EQ(big->Pixel(x, 26), kBack);
}

class ToggleSwitchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 300, 100);
    w->Show();
    fw::testing::ProcessEvents();
    auto s = fw::New<class_iOS_Button>();
    s->SetBounds(10, 10, 68, 25);
    // Reads the value inside the handler, so lastSeen tells whether the event came before or after
    // the flip.
    s->ValueChanged = [this](class_iOS_Button& me) {
      ++changes;
      lastSeen = me.Value();
    };
    w->AddControl(s);
    // A plain pointer that owns nothing: the local reference ends with SetUp, and from then on the
    // control lives through the window.
    sw = s.get();
  }
  void TearDown() override { w->Close(); }

  fw::Ref<fw::Window> w;
  class_iOS_Button* sw = nullptr;
  int changes = 0;
  bool lastSeen = false;
};

TEST_F(ToggleSwitchTest, StartsOffRoundWithEinAus) {
  EXPECT_FALSE(sw->Value());
  EXPECT_TRUE(sw->Style());
  EXPECT_FALSE(sw->LabelAsYesNo());
}

// Coordinates are relative to the switch, so (67, 24) is the last pixel inside its 68 x 25 area.
// The state carries over from case to case, which is why each one compares with the value and
// count read just before its drag.
TEST_F(ToggleSwitchTest, ClickFlipsOnlyWhenReleasedOnTheSwitch) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    bool flips;
  } cases[] = {
      {"click", 30, 12, 30, 12, true},
      {"dragged within", 5, 5, 60, 20, true},
      {"last pixel", 30, 12, 67, 24, true},
      {"released right of it", 30, 12, 90, 12, false},
      {"released above it", 30, 12, 30, -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool before = sw->Value();
    const int count = changes;
    Sim::Drag(*sw, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(sw->Value(), c.flips ? !before : before);
    EXPECT_EQ(changes, count + (c.flips ? 1 : 0));
    if (c.flips) {
      EXPECT_EQ(lastSeen, sw->Value());  // raised after the flip
    }
  }
}

TEST_F(ToggleSwitchTest, CodeChangesRaiseNothing) {
  sw->SetValue(false);  // equal: nothing
  sw->SetValue(true);
  EXPECT_TRUE(sw->Value());
  sw->SetStyle(false);
  sw->SetLabelAsYesNo(true);
  EXPECT_FALSE(sw->Style());
  EXPECT_TRUE(sw->LabelAsYesNo());
  EXPECT_EQ(changes, 0);
  // Painting follows the state (square, on: cell at y 27).
  auto paint = [this] {
    auto pic = fw::New<fw::Picture>(68, 25, 32);
    pic->Graphics()->SetForeColor(kBack);
    pic->Graphics()->FillRect(0, 0, 68, 25);
    sw->Event_Paint(*pic->Graphics());
    return pic;
  };
  Ink ink = Compare(paint(), 1, 27);
  EXPECT_NEAR(ink.Centre(), 18, 2);
  EXPECT_TRUE(ink.sameElsewhere);
  sw->SetEnabled(false);
  // Disabling moves the cell from left 1 to left 70 and keeps the top at 27, as the switch is
  // still square and on.
  EXPECT_TRUE(Compare(paint(), 70, 27).sameElsewhere);
}

TEST_F(ToggleSwitchTest, KeysWheelAndDoubleClicksChangeNothing) {
  // Lets the switch take the focus, so that ignoring the keys is its own doing and not a matter of
  // focus.
  sw->SetAcceptFocus(true);
  Sim::Key(*sw, " ");
  Sim::Key(*sw, Keys::Return);
  Sim::Wheel(*sw, 10, 10, 0, 3);
  EXPECT_FALSE(sw->Value());
  EXPECT_EQ(changes, 0);
  // The flips cancel out, false to true to false, so only the count of 2 shows that both clicks
  // arrived.
  Sim::DoubleClick(*sw, 30, 12);  // two clicks: two flips, nothing more
  EXPECT_FALSE(sw->Value());
  EXPECT_EQ(changes, 2);
}

}  // namespace

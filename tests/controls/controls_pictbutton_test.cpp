// The picture button: its look (picture, frame, face, ring) and its push
// and toggle behaviour under real clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CQGGrid_PictButton.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::Color;
namespace Sim = fw::testing::Sim;

const Color kIcon = Color::RGB(200, 0, 0);
const Color kGreyFace = Color::RGB(215, 215, 215);
const Color kOrangeFace = Color::RGB(255, 227, 158);
const Color kFrame = Color::RGB(128, 128, 128);
const Color kRing = Color::RGB(147, 186, 220);

// Each test gets its own shown window. Add puts wired buttons on it, and Paint draws a button into
// a separate picture, so pixels are read in the button's own coordinates and not from the screen.
class PictButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 300, 200);
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override { w->Close(); }
  static fw::Ref<fw::Picture> Icon(int size) {
    auto p = fw::New<fw::Picture>(size, size, 32);
    p->Graphics()->SetForeColor(kIcon);
    p->Graphics()->FillRect(0, 0, size, size);
    return p;
  }
  // The returned reference outlives the local Ref because the window holds the control. Open is
  // set before AddControl, since PictureCentredInAFrame expects a filled buffer as soon as Add
  // returns.
  CQGGrid_PictButton& Add(int type, int size, int iconSize = 12) {
    auto b = fw::New<CQGGrid_PictButton>();
    b->ButtonType = type;
    // Buttons stand 40 pixels apart (left edges 10, 50, 90), so several of size 20 in one test do
    // not overlap.
    b->SetBounds(10 + 40 * count++, 10, size, size);
    b->Open = [iconSize](CQGGrid_PictButton& me) { me.normalPict = Icon(iconSize); };
    // Records Value as it reads inside Action, so the tests can check both how often Action ran
    // and whether the state had already changed by then.
    b->Action = [this](CQGGrid_PictButton& me) { actions.push_back(me.Value()); };
    w->AddControl(b);
    return *b;
  }
  static fw::Ref<fw::Picture> Paint(CQGGrid_PictButton& b) {
    auto pic = fw::New<fw::Picture>(b.Width(), b.Height(), 32);
    b.Event_Paint(*pic->Graphics());
    return pic;
  }

  fw::Ref<fw::Window> w;
  int count = 0;
  std::vector<bool> actions;  // Value at each Action
};

TEST_F(PictButtonTest, PictureCentredInAFrame) {
  CQGGrid_PictButton& b = Add(0, 20, 16);
  ASSERT_TRUE(b.Buffer());
  EXPECT_EQ(b.Buffer()->Width(), 16);
  auto pic = Paint(b);
  // A 16 pixel picture centred in 20 starts at (20 - 16) / 2 = 2 and ends at 17, so these two
  // points are its opposite corners.
  EXPECT_EQ(pic->Pixel(2, 2), kIcon);
  EXPECT_EQ(pic->Pixel(17, 17), kIcon);
  EXPECT_EQ(pic->Pixel(10, 0), kFrame);
  EXPECT_EQ(pic->Pixel(0, 10), kFrame);
  EXPECT_EQ(pic->Pixel(1, 10), Color::RGB(255, 255, 255));  // no face while up
}

TEST_F(PictButtonTest, FacesWhilePressed) {
  struct Case {
    const char* name;
    int type;
    Color face;
  } cases[] = {{"push", 0, kGreyFace}, {"toggle", 1, kOrangeFace}, {"toggle of type 2", 2, kGreyFace}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQGGrid_PictButton& b = Add(c.type, 20);
    // Sending the press without its release keeps the button down while it is painted.
    b.Event_MouseDown(5, 5);
    EXPECT_TRUE(b.isPressed);
    auto pic = Paint(b);
    // The 12 pixel picture covers columns 4 to 15, so column 3 shows the face between frame and
    // picture.
    EXPECT_EQ(pic->Pixel(3, 10), c.face);
    EXPECT_EQ(pic->Pixel(10, 10), kIcon);  // the picture stays on top
    b.Event_MouseUp(5, 5);
  }
}

TEST_F(PictButtonTest, PushButtonActsOnlyOnAReleaseInside) {
  CQGGrid_PictButton& b = Add(0, 20);
  Sim::Click(b, 10, 10);
  EXPECT_EQ(actions, std::vector<bool>{true});
  EXPECT_FALSE(b.isPressed);
  EXPECT_TRUE(b.Value());  // a push button reads True after its first press
  EXPECT_NE(Paint(b)->Pixel(3, 10), kGreyFace);

  // Clears the True left by the click, so that a drag which wrongly set the value would be noticed
  // below.
  b.SetValue(false);
  Sim::Drag(b, 10, 10, 40, 10);  // released outside: taken back
  EXPECT_EQ(actions.size(), 1u);
  EXPECT_FALSE(b.isPressed);
  EXPECT_FALSE(b.Value());
  Sim::Drag(b, 10, 10, 19, 19);  // the last pixel is still inside
  EXPECT_EQ(actions.size(), 2u);
}

TEST_F(PictButtonTest, ToggleButtonFlipsAndReportsTheNewValue) {
  CQGGrid_PictButton& b = Add(1, 20);
  Sim::Click(b, 10, 10);
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(Paint(b)->Pixel(3, 10), kOrangeFace);
  Sim::Click(b, 10, 10);
  EXPECT_FALSE(b.Value());
  EXPECT_EQ(actions, (std::vector<bool>{true, false}));
  // Released outside: the state it had before the press, no Action.
  Sim::Drag(b, 10, 10, 10, -5);
  EXPECT_FALSE(b.Value());
  EXPECT_FALSE(b.isPressed);
  // The same aborted drag, now from the on state: the button must come back on, which shows that
  // the old state is restored and not simply cleared.
  b.SetValue(true);
  Sim::Drag(b, 10, 10, 60, 60);
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(b.isPressed);
  EXPECT_EQ(actions.size(), 2u);
}

TEST_F(PictButtonTest, ValueAndPushByCode) {
  CQGGrid_PictButton& b = Add(1, 20);
  b.SetValue(true);
  EXPECT_TRUE(b.isPressed);
  EXPECT_EQ(Paint(b)->Pixel(3, 10), kOrangeFace);
  b.SetValue(false);
  EXPECT_NE(Paint(b)->Pixel(3, 10), kOrangeFace);
  EXPECT_TRUE(actions.empty());
  // Unlike a click, Push does not flip a toggle: Value is False before it, Action reads False, and
  // it stays False.
  b.Push();
  EXPECT_EQ(actions, std::vector<bool>{false});
  EXPECT_FALSE(b.Value());
  EXPECT_FALSE(b.isPressed);
}

TEST_F(PictButtonTest, RingWhileHoveredOrFocusedAndEnabled) {
  CQGGrid_PictButton& b = Add(0, 20);
  b.Event_MouseEnter();
  EXPECT_TRUE(b.HasFocusRing());
  auto pic = Paint(b);
  EXPECT_EQ(pic->Pixel(0, 10), kRing);
  b.Event_MouseExit();
  EXPECT_EQ(Paint(b)->Pixel(0, 10), kFrame);
  b.Event_GotFocus();
  EXPECT_EQ(Paint(b)->Pixel(0, 10), kRing);
  // The button still has the focus here, so it is the disabling alone that takes the ring away.
  b.SetEnabled(false);
  pic = Paint(b);
  EXPECT_EQ(pic->Pixel(0, 10), Color::RGB(215, 215, 215));  // pale frame, no ring
  EXPECT_EQ(pic->Pixel(10, 0), Color::RGB(215, 215, 215));
  b.Event_LostFocus();
  EXPECT_FALSE(b.HasFocusRing());
}

TEST_F(PictButtonTest, PicturesAndMasksOnTheirEvents) {
  CQGGrid_PictButton& b = Add(0, 20, 12);
  auto up = fw::New<fw::Picture>(12, 12, 32);
  up->Graphics()->SetForeColor(Color::RGB(0, 0, 200));
  up->Graphics()->FillRect(0, 0, 12, 12);
  b.upPict = up;
  // A mask hiding the right half of whatever is in the buffer.
  auto mask = fw::New<fw::Picture>(12, 12, 32);
  mask->Graphics()->SetForeColor(Color::RGB(0, 0, 0));
  // The painted half is what stays visible. The picture starts at button column 4, so column 5 is
  // mask column 1 and is kept, while column 13 is mask column 9 and disappears.
  mask->Graphics()->FillRect(0, 0, 6, 12);
  b.upPictMask = mask;
  b.downPictMask = mask;  // without downPict never applied
  b.Event_MouseDown(5, 5);
  EXPECT_EQ(Paint(b)->Pixel(13, 10), kIcon);
  b.Event_MouseUp(5, 5);
  auto pic = Paint(b);
  EXPECT_EQ(pic->Pixel(5, 10), Color::RGB(0, 0, 200));
  EXPECT_EQ(pic->Pixel(13, 10), Color::RGB(255, 255, 255));  // masked away
  Paint(b);  // repeated paints change nothing
  EXPECT_EQ(Paint(b)->Pixel(5, 10), Color::RGB(0, 0, 200));
}

TEST_F(PictButtonTest, WithoutAPictureThereIsNoBuffer) {
  auto b = fw::New<CQGGrid_PictButton>();
  b->SetBounds(10, 10, 20, 20);
  b->Action = [this](CQGGrid_PictButton& me) { actions.push_back(me.Value()); };
  w->AddControl(b);
  EXPECT_FALSE(b->Buffer());
  // There is no buffer for this picture to go into when the click arrives; the click must still
  // run Action once and a paint must still draw the frame.
  b->upPict = Icon(8);
  Sim::Click(*b, 5, 5);
  EXPECT_EQ(actions.size(), 1u);
  auto pic = Paint(*b);
  EXPECT_EQ(pic->Pixel(10, 0), kFrame);
}

}  // namespace

// The filled rectangle: its look when new, colours and border width written
// at run time, a write while the control has no size, a resize.
#include <gtest/gtest.h>

#include "controls/cnvRectangleFilled.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::Color;
const Color kGrey = Color::RGB(235, 235, 235), kBlack = Color::RGB(0, 0, 0);

class RectangleFilledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 300, 200);
    r = fw::New<cnvRectangleFilled>();
    r->SetBounds(10, 10, 40, 30);
    w->AddControl(r);
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    w->Close();
    fw::testing::ProcessEvents();
  }
  // What a paint shows.
  fw::Ref<fw::Picture> Paint() {
    // The picture takes the control's size at the time of the call, so a test that resizes the
    // control must paint again to see the new edges.
    auto pic = fw::New<fw::Picture>(r->Width(), r->Height(), 32);
    r->Event_Paint(*pic->Graphics());
    return pic;
  }

  fw::Ref<fw::Window> w;
  fw::Ref<cnvRectangleFilled> r;
};

TEST_F(RectangleFilledTest, NewOneIsLightGreyWithAOnePixelBlackBorder) {
  EXPECT_EQ(r->FillColor(), kGrey);
  EXPECT_EQ(r->BorderColor(), kBlack);
  EXPECT_EQ(r->BorderWidth(), 1);
  auto p = Paint();
  EXPECT_EQ(p->Pixel(0, 0), kBlack);
  EXPECT_EQ(p->Pixel(39, 29), kBlack);
  EXPECT_EQ(p->Pixel(1, 1), kGrey);
  EXPECT_EQ(p->Pixel(20, 15), kGrey);
}

TEST_F(RectangleFilledTest, WritingAPropertyRedrawsAtOnce) {
  const Color red = Color::RGB(200, 10, 10), blue = Color::RGB(0, 0, 255);
  struct Case {
    int border;
    int x;          // a pixel column on row 15
    Color expected;
  } cases[] = {
      {0, 0, red}, {-2, 0, red},              // no border
      {1, 0, blue}, {1, 1, red},
      {3, 2, blue}, {3, 3, red}, {3, 37, blue}, {3, 36, red},
  };
  r->SetFillColor(red);
  r->SetBorderColor(blue);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "border " << c.border << " x " << c.x);
    r->SetBorderWidth(c.border);
    ASSERT_TRUE(r->Buffer());
    // The buffer is read before any paint in this round, which shows that writing the property
    // redrew it.
    EXPECT_EQ(r->Buffer()->Pixel(c.x, 15), c.expected);
    EXPECT_EQ(Paint()->Pixel(c.x, 15), c.expected);
  }
}

TEST_F(RectangleFilledTest, NoSizeNoDrawingAResizeRebuilds) {
  auto none = fw::New<cnvRectangleFilled>();
  none->SetBounds(0, 0, 0, 20);
  none->SetFillColor(Color::RGB(1, 2, 3));
  EXPECT_FALSE(none->Buffer());
  none->SetWidth(10);
  auto p = fw::New<fw::Picture>(10, 20, 32);
  // The colour was written while there was no area to draw. It is kept, and this paint, the first
  // with a real size, builds the buffer with it.
  none->Event_Paint(*p->Graphics());
  ASSERT_TRUE(none->Buffer());
  EXPECT_EQ(p->Pixel(5, 10), Color::RGB(1, 2, 3));

  // A write at zero width keeps the older buffer.
  none->SetWidth(0);
  none->SetFillColor(Color::RGB(9, 9, 9));
  EXPECT_EQ(none->Buffer()->Width(), 10);

  // Makes sure a buffer of the old 40 x 30 size exists, so the comparison after the resize has
  // something to differ from.
  Paint();
  const auto before = r->Buffer();
  r->SetBounds(10, 10, 60, 50);
  auto q = Paint();
  ASSERT_NE(r->Buffer(), before);
  EXPECT_EQ(r->Buffer()->Width(), 60);
  EXPECT_EQ(r->Buffer()->Height(), 50);
  EXPECT_EQ(q->Pixel(59, 49), kBlack);
  // One pixel in from the new corner is fill again: the border was drawn anew at the new edge and
  // not scaled up with the old picture.
  EXPECT_EQ(q->Pixel(58, 48), kGrey);
}

}  // namespace

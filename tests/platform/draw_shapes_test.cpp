// Shapes drawn through Graphics::DrawObject, and Group2D as a container.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <numbers>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"

namespace {

using fw::Color;
const Color kWhite = Color::RGB(255, 255, 255);

void App() {
  static int argc = 1;
  static char name[] = "draw_shapes_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  double CentreX() const { return (left + right + 1) / 2.0; }
  double CentreY() const { return (top + bottom + 1) / 2.0; }
};
Ink InkOf(fw::Picture& p) {
  Ink k;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != kWhite) {
        k.left = std::min(k.left, x);
        k.right = std::max(k.right, x);
        k.top = std::min(k.top, y);
        k.bottom = std::max(k.bottom, y);
      }
  return k;
}

fw::Ref<fw::StringShape> Text(const char* text, double x, double y) {
  auto s = fw::New<fw::StringShape>();
  s->SetText(text);
  s->SetTextFont("Arial");
  s->SetTextSize(20);
  s->SetX(x);
  s->SetY(y);
  return s;
}

TEST(StringShape, AnchorIsTheHorizontalCentreOnTheBaseline) {
  App();
  auto pic = fw::New<fw::Picture>(200, 100, 32);
  // Capitals without descenders: the ink ends on the baseline.
  pic->Graphics()->DrawObject(Text("HEHEH", 100, 60), 0, 0);
  Ink k = InkOf(*pic);
  ASSERT_GE(k.right, 0);
  EXPECT_NEAR(k.CentreX(), 100, 2.0);
  EXPECT_NEAR(k.bottom + 1, 60, 1.0);
  EXPECT_LT(k.top, 50);

  // DrawObject's offset moves the anchor.
  auto moved = fw::New<fw::Picture>(200, 100, 32);
  moved->Graphics()->DrawObject(Text("HEHEH", 100, 60), -30, 10);
  Ink m = InkOf(*moved);
  EXPECT_NEAR(m.CentreX(), 70, 2.0);
  EXPECT_NEAR(m.bottom + 1, 70, 1.0);
}

TEST(StringShape, RotationTurnsClockwiseAboutTheAnchor) {
  App();
  auto pic = fw::New<fw::Picture>(200, 200, 32);
  auto s = Text("HEHEHEH", 100, 100);
  s->SetRotation(std::numbers::pi / 2);
  pic->Graphics()->DrawObject(s, 0, 0);
  Ink k = InkOf(*pic);
  // The text now runs downwards, centred on y = 100; its tops point right,
  // so the ink lies right of the anchor with the baseline on x = 100.
  EXPECT_NEAR(k.CentreY(), 100, 2.0);
  EXPECT_NEAR(k.left, 100, 1.0);
  EXPECT_GT(k.bottom - k.top, k.right - k.left);
}

TEST(Group2D, InsertRemoveAndItem) {
  auto g = fw::New<fw::Group2D>();
  fw::Ref<fw::Object2D> a = fw::New<fw::RectShape>(), b = fw::New<fw::OvalShape>(),
                        c = fw::New<fw::CurveShape>(), d = fw::New<fw::RectShape>();
  g->Append(a);
  g->Insert(7, b);  // past Count: appended
  g->Insert(0, c);
  g->Insert(-3, d);  // before the first
  ASSERT_EQ(g->Count(), 4);
  EXPECT_TRUE(g->Item(0) == d);
  EXPECT_TRUE(g->Item(1) == c);
  EXPECT_TRUE(g->Item(3) == b);
  g->Remove(c);
  g->Remove(fw::Ref<fw::Object2D>(fw::New<fw::RectShape>()));  // not in the group: nothing
  EXPECT_EQ(g->Count(), 3);
  g->Remove(0);
  EXPECT_TRUE(g->Item(0) == a);
  EXPECT_THROW(g->Item(2), fw::OutOfBoundsException);
  EXPECT_THROW(g->Remove(-1), fw::OutOfBoundsException);
}

fw::Ref<fw::RectShape> Box(double cx, double cy, double w, double h, Color c) {
  auto r = fw::New<fw::RectShape>();
  r->SetX(cx);
  r->SetY(cy);
  r->SetWidth(w);
  r->SetHeight(h);
  r->SetFillColor(c);
  return r;
}

TEST(Group2D, ChildrenKeepPositionsAndScaleAboutTheGroupPoint) {
  App();
  struct Case {
    double gx, gy, scale;
    int left, top, right, bottom;  // expected ink of a 4x4 box centred on (20, 20)
  } cases[] = {
      {10, 10, 1, 18, 18, 21, 21},  // group X/Y do not move the child
      {10, 10, 2, 26, 26, 33, 33},  // centre 10 + 2*(20-10) = 30, 8x8
      {20, 20, 3, 14, 14, 25, 25},  // about the child's own centre: 12x12
  };
  for (const Case& c : cases) {
    auto pic = fw::New<fw::Picture>(60, 60, 32);
    auto g = fw::New<fw::Group2D>();
    g->SetX(c.gx);
    g->SetY(c.gy);
    g->SetScale(c.scale);
    g->Append(Box(20, 20, 4, 4, Color::RGB(0, 0, 255)));
    pic->Graphics()->DrawObject(g, 0, 0);
    Ink k = InkOf(*pic);
    EXPECT_EQ(k.left, c.left) << c.scale;
    EXPECT_EQ(k.top, c.top) << c.scale;
    EXPECT_EQ(k.right, c.right) << c.scale;
    EXPECT_EQ(k.bottom, c.bottom) << c.scale;
  }
}

TEST(Group2D, LaterItemsDrawOnTop) {
  App();
  auto pic = fw::New<fw::Picture>(20, 20, 32);
  auto g = fw::New<fw::Group2D>();
  g->Append(Box(10, 10, 10, 10, Color::RGB(255, 0, 0)));
  g->Append(Box(10, 10, 4, 4, Color::RGB(0, 255, 0)));
  pic->Graphics()->DrawObject(g);
  EXPECT_EQ(pic->Pixel(10, 10), Color::RGB(0, 255, 0));
  EXPECT_EQ(pic->Pixel(6, 6), Color::RGB(255, 0, 0));
}

TEST(Shapes, CentrePlacedWithNegativeSizesAndFigureOutline) {
  App();
  auto pic = fw::New<fw::Picture>(40, 40, 32);
  auto r = Box(10, 10, -6, -4, Color::RGB(255, 0, 0));  // negative: same box about the centre
  pic->Graphics()->DrawObject(r);
  Ink k = InkOf(*pic);
  EXPECT_EQ(k.left, 7);
  EXPECT_EQ(k.right, 12);
  EXPECT_EQ(k.top, 8);
  EXPECT_EQ(k.bottom, 11);

  // A triangle from two segments is closed and filled.
  auto fig = fw::New<fw::FigureShape>();
  fig->AddLine(20, 20, 38, 20);
  fig->AddLine(38, 20, 20, 38);
  fig->SetFillColor(Color::RGB(0, 0, 255));
  pic->Graphics()->DrawObject(fig);
  EXPECT_EQ(pic->Pixel(23, 23), Color::RGB(0, 0, 255));
  EXPECT_EQ(pic->Pixel(36, 36), kWhite);
}

// The rules charts rely on: opacities in percent, the border off by default
// and stroked centred on the outline, rounded corners of 10 by default, arcs
// clockwise from 3 o'clock, and no smoothing unless the Graphics asks for it.
TEST(Shapes, OpacityBorderCornersArcsAndNoSmoothing) {
  App();
  auto pic = fw::New<fw::Picture>(60, 60, 24);
  auto g = pic->Graphics();
  auto half = fw::New<fw::RectShape>();
  half->SetX(10);
  half->SetY(10);
  half->SetWidth(10);
  half->SetHeight(10);
  half->SetFill(50);
  half->SetFillColor(Color::RGB(0, 0, 0));
  g->DrawObject(half);
  const Color grey = pic->Pixel(10, 10);
  EXPECT_NEAR(grey.Red(), 127, 2);  // half of black over white
  EXPECT_EQ(pic->Pixel(4, 10), kWhite);  // no border by default
  // A border of width 4 stroked on the outline: 2 pixels each side.
  auto framed = fw::New<fw::RectShape>();
  framed->SetX(40);
  framed->SetY(10);
  framed->SetWidth(10);
  framed->SetHeight(10);
  framed->SetFillColor(Color::RGB(255, 0, 0));
  framed->SetBorder(100);
  framed->SetBorderWidth(4);
  framed->SetBorderColor(Color::RGB(0, 0, 255));
  g->DrawObject(framed);
  EXPECT_EQ(pic->Pixel(33, 10), Color::RGB(0, 0, 255));
  EXPECT_EQ(pic->Pixel(36, 10), Color::RGB(0, 0, 255));
  EXPECT_EQ(pic->Pixel(40, 10), Color::RGB(255, 0, 0));
  EXPECT_EQ(pic->Pixel(32, 10), kWhite);
  // Default corners: the box's corner pixel stays white, its edge middle not.
  auto round = fw::New<fw::RoundRectShape>();
  round->SetX(15);
  round->SetY(40);
  round->SetWidth(20);
  round->SetHeight(20);
  g->DrawObject(round);
  EXPECT_EQ(pic->Pixel(5, 30), kWhite);
  EXPECT_EQ(pic->Pixel(5, 40), Color::RGB(0, 0, 0));
  // A quarter arc from 3 o'clock clockwise is the lower right quarter.
  auto arc = fw::New<fw::ArcShape>();
  arc->SetX(45);
  arc->SetY(45);
  arc->SetWidth(20);
  arc->SetHeight(20);
  arc->SetArcAngle(std::numbers::pi / 2);
  arc->SetFillColor(Color::RGB(0, 128, 0));
  g->DrawObject(arc);
  EXPECT_EQ(pic->Pixel(49, 49), Color::RGB(0, 128, 0));
  EXPECT_EQ(pic->Pixel(41, 49), kWhite);
  EXPECT_EQ(pic->Pixel(49, 41), kWhite);
  // Without AntiAlias an oval's edge has no blended pixels.
  auto oval = fw::New<fw::OvalShape>();
  oval->SetX(30);
  oval->SetY(30);
  oval->SetWidth(13);
  oval->SetHeight(9);
  oval->SetFillColor(Color::RGB(0, 0, 0));
  auto clean = fw::New<fw::Picture>(60, 60, 24);
  clean->Graphics()->DrawObject(oval);
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 40; ++x) {
      const Color c = clean->Pixel(x, y);
      EXPECT_TRUE(c == kWhite || c == Color::RGB(0, 0, 0)) << x << "," << y;
    }
}

}  // namespace

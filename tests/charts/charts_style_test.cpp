// The chart library's drawing routines: themed boxes and their gradient,
// border spacing, gradient strips over boxes and 3-D faces, drop shadows,
// colour shading, markers and the halving of a doubled drawing.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "charts/ChartShapes.h"
#include "charts/ChartStyle.h"
#include "fw/Exceptions.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

// Checks the chart drawing routines at two levels: the shapes they append to a fw::Group2D, and
// the pixels that result when such a group is painted into a picture. A test builds a ThemeStyle
// or plain numbers, calls a routine, then reads the shapes back by index, so the order in which
// shapes are appended is part of what is pinned. Strip checks what the gradient strips have in
// common, and Painted turns a group into pixels. Routines append to the group they are given, so a
// fresh group is made wherever a count must start at 0.
constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
const fw::Color kWhite = RGB(255, 255, 255);

class Style : public ::testing::Test {
 protected:
  // gtest runs this once before the first test of the fixture, not before each test.
  static void SetUpTestSuite() { fw::testing::Enable(); }
};

// Fetches item i as a gradient strip and checks what strips share. Position 0, 0 matters because
// the segment coordinates are then absolute, which lets the callers compare them with picture rows
// and columns. An item of another type is reported with its index and comes back as a null
// reference.
fw::Ref<fw::FigureShape> Strip(const fw::Ref<fw::Group2D>& g, int i) {
  auto f = g->Item(i).As<fw::FigureShape>();
  EXPECT_TRUE(f) << i;
  if (f) {
    EXPECT_EQ(f->Count(), 1);
    EXPECT_EQ(f->X(), 0);
    EXPECT_EQ(f->Y(), 0);
    EXPECT_EQ(f->Fill(), 100);
    EXPECT_EQ(f->Border(), 100);
    EXPECT_EQ(f->FillColor(), f->BorderColor());
  }
  return f;
}

// The picture starts out white, so a pixel that still reads white in a test was not drawn on,
// unless the drawing itself is white there.
fw::Ref<fw::Picture> Painted(const fw::Ref<fw::Group2D>& g, int w, int h) {
  auto pic = fw::New<fw::Picture>(w, h, 24);
  pic->Graphics()->DrawObject(g);
  return pic;
}

// ---- the style record and its box ------------------------------------------------------------

TEST_F(Style, ANewStyleDrawsNothingAndSpacingKeepsTheCentre) {
  auto s = fw::New<ThemeStyle>();
  EXPECT_EQ(s->FillTransparent, 100);
  EXPECT_EQ(s->fontsize, 10);
  EXPECT_TRUE(s->Visible);
  EXPECT_EQ(s->BorderSpaceHorz, 2.0f);
  EXPECT_EQ(s->FillStyle, 0);
  // A real size is set so that the empty group below is due to FillStyle 0 and not to an empty
  // box.
  s->width = 100;
  s->height = 50;
  auto group = fw::New<fw::Group2D>();
  DrawThemedBox(group, s);
  EXPECT_EQ(group->Count(), 0);
  struct Case {
    float box[4], horz, vert, want[4];
  };
  // Spacing is a percentage of the box size, split between both sides. With 10 on 200 x 100, the
  // width loses 20 and x moves by 10, while the height loses 10 and y moves by 5.
  const Case cases[] = {
      {{0, 0, 100, 50}, 2, 2, {1, 0.5f, 98, 49}},
      {{0, 0, 200, 100}, 10, 10, {10, 5, 180, 90}},
      {{3, 4, 200, 100}, 0, -5, {3, 4, 200, 100}},  // 0 or below: untouched
  };
  for (const Case& c : cases) {
    ThemeStyle b;
    b.x = c.box[0], b.y = c.box[1], b.width = c.box[2], b.height = c.box[3];
    b.BorderSpaceHorz = c.horz;
    b.BorderSpaceVert = c.vert;
    ApplyBorderSpacing(b);
    EXPECT_FLOAT_EQ(b.x, c.want[0]);
    EXPECT_FLOAT_EQ(b.y, c.want[1]);
    EXPECT_FLOAT_EQ(b.width, c.want[2]);
    EXPECT_FLOAT_EQ(b.height, c.want[3]);
  }
}

TEST_F(Style, AGradientBoxBlendsTopToBottomInOneStripPerRow) {
  auto s = fw::New<ThemeStyle>();
  s->x = 10;
  s->y = 10;
  s->width = 40;
  s->height = 11;
  s->FillStyle = 2;
  s->FillColor = RGB(0, 0, 0);
  s->GradientColor = RGB(200, 0, 0);
  s->RoundCornerEdges = 6;
  auto group = fw::New<fw::Group2D>();
  DrawThemedBox(group, s);
  ASSERT_EQ(group->Count(), 12);  // the box, then 11 strips on rows 10 to 20
  auto box = group->Item(0).As<fw::RoundRectShape>();
  ASSERT_TRUE(box);
  // Shapes are placed by their centre, the style by its top left corner: 10 + 40 / 2 = 30 and 10 +
  // 11 / 2 = 15.5.
  EXPECT_EQ(box->X(), 30);
  EXPECT_EQ(box->Y(), 15.5);
  EXPECT_EQ(box->CornerWidth(), 6);
  for (int i = 0; i < 11; ++i) {
    // Item 0 is the box itself, so strip i is item i + 1. Each strip is a level line across the
    // full width, from 10 to 10 + 40.
    auto f = Strip(group, i + 1);
    const auto& seg = f->Segments()[0];
    EXPECT_EQ(seg.y1, 10 + i);
    EXPECT_EQ(seg.y2, 10 + i);
    EXPECT_EQ(seg.x1, 10);
    EXPECT_EQ(seg.x2, 50);
  }
  EXPECT_EQ(Strip(group, 1)->FillColor(), RGB(0, 0, 0));
  // Eleven strips make ten colour steps, so the first and last strips carry the exact end colours.
  // Item 6 is step 5 of 10: 200 * 5 / 10 = 100.
  EXPECT_EQ(Strip(group, 6)->FillColor(), RGB(100, 0, 0));
  EXPECT_EQ(Strip(group, 11)->FillColor(), RGB(200, 0, 0));
  auto pic = Painted(group, 60, 30);
  EXPECT_EQ(pic->Pixel(30, 10), RGB(0, 0, 0));
  EXPECT_EQ(pic->Pixel(30, 15), RGB(100, 0, 0));
  EXPECT_EQ(pic->Pixel(30, 20), RGB(200, 0, 0));
  // Directly, left to right, and a direction that draws nothing.
  auto shape = fw::New<fw::RoundRectShape>();
  shape->SetX(20);
  shape->SetY(20);
  shape->SetWidth(10);
  shape->SetHeight(10);
  shape->SetBorderWidth(2);  // top 16, inner 8 x 7
  auto strips = fw::New<fw::Group2D>();
  // Direction 1 runs by columns. The shape spans 15 to 25 around its centre, and the inner width
  // of 8 gives 8 + 1 strips. Strip 4 is halfway: 80 * 4 / 8 = 40.
  FillShapeGradient(strips, RGB(0, 0, 0), RGB(0, 0, 80), shape, 1);
  ASSERT_EQ(strips->Count(), 9);  // columns 15 to 23
  EXPECT_EQ(Strip(strips, 0)->Segments()[0].y1, 16);
  EXPECT_EQ(Strip(strips, 0)->Segments()[0].y2, 23);
  EXPECT_EQ(Strip(strips, 4)->FillColor(), RGB(0, 0, 40));
  FillShapeGradient(strips, RGB(0, 0, 0), RGB(0, 0, 80), shape, 2);
  // The group already held 9 strips, so an unchanged count means that direction 2 added none.
  EXPECT_EQ(strips->Count(), 9);
}

TEST_F(Style, BoxesByFillStyleAndPicture) {
  auto s = fw::New<ThemeStyle>();
  s->x = 10;
  s->y = 10;
  s->width = 40;
  s->height = 20;
  s->FillColor = RGB(0x30, 0x61, 0xA3);
  s->BorderTransparent = 60;
  s->BorderWidth = 3;
  struct Case {
    int fillStyle, shapes;
  };
  // Style 2, the gradient, is left out here because it has its own test. Styles 3 and 4 need a
  // picture, and Image is not set until after this loop.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 0}, Case{4, 0}, Case{5, 0}, Case{-1, 0}}) {
    auto group = fw::New<fw::Group2D>();
    // This draw still uses the style of the previous round, and its group is replaced before
    // anything is counted.
    DrawThemedBox(group, s);  // 3 and 4 without a picture: nothing at all
    s->FillStyle = c.fillStyle;
    group = fw::New<fw::Group2D>();
    DrawThemedBox(group, s);
    EXPECT_EQ(group->Count(), c.shapes) << c.fillStyle;
  }
  s->Image = fw::New<fw::Picture>(8, 6, 24);
  s->ImageTransparent = 70;
  s->FillStyle = 4;
  auto group = fw::New<fw::Group2D>();
  DrawThemedBox(group, s);
  // Style 4 gives two shapes in a fixed order: the picture stretched to the box, then a coloured
  // box over it. The overlay takes the rest of the picture's opacity, 100 - 70 = 30, and both
  // carry the border value 60.
  ASSERT_EQ(group->Count(), 2);
  auto pix = group->Item(0).As<fw::PixmapShape>();
  auto over = group->Item(1).As<fw::RoundRectShape>();
  ASSERT_TRUE(pix && over);
  EXPECT_EQ(pix->Width(), 40);
  EXPECT_EQ(pix->Height(), 20);
  EXPECT_EQ(pix->X(), 30);
  EXPECT_EQ(pix->Y(), 20);
  EXPECT_EQ(pix->Fill(), 70);
  EXPECT_EQ(pix->Border(), 60);
  EXPECT_EQ(pix->BorderWidth(), 3);
  EXPECT_EQ(over->Fill(), 30);
  EXPECT_EQ(over->Border(), 60);
  s->ImageDrawStyle = 1;
  s->FillStyle = 3;
  group = fw::New<fw::Group2D>();
  DrawThemedBox(group, s);
  // With these two settings there is no overlay, and the picture keeps its own 8 x 6 size, still
  // centred on the box at x 30.
  ASSERT_EQ(group->Count(), 1);
  pix = group->Item(0).As<fw::PixmapShape>();
  EXPECT_EQ(pix->Width(), 8);
  EXPECT_EQ(pix->Height(), 6);
  EXPECT_EQ(pix->SourceWidth(), 8);
  EXPECT_EQ(pix->SourceHeight(), 6);
  EXPECT_EQ(pix->X(), 30);
  EXPECT_THROW(DrawThemedBox(nullptr, s), fw::NilObjectException);
  EXPECT_THROW(DrawThemedBox(group, nullptr), fw::NilObjectException);
}

// ---- gradient strips ---------------------------------------------------------------------------

TEST_F(Style, RectGradientLeavesItsMarginsAndRunsByRowsOrColumns) {
  auto group = fw::New<fw::Group2D>();
  // The position is the centre, so the area spans 40 to 60 across and 40 to 80 down. The strips
  // stay inside it: rows 42 to 79, from x 41 to 59.
  FillRectGradient(group, kWhite, RGB(0, 0, 0), 50, 60, 20, 40, 0);
  ASSERT_EQ(group->Count(), 38);  // rows 42 to 79
  for (int i = 0; i < 38; ++i) {
    const auto& seg = Strip(group, i)->Segments()[0];
    EXPECT_EQ(seg.y1, 42 + i);
    EXPECT_EQ(seg.x1, 41);
    EXPECT_EQ(seg.x2, 59);
  }
  EXPECT_EQ(Strip(group, 0)->FillColor(), kWhite);
  EXPECT_EQ(Strip(group, 37)->FillColor(), RGB(0, 0, 0));
  auto pic = Painted(group, 100, 100);
  EXPECT_EQ(pic->Pixel(50, 42), kWhite);
  EXPECT_EQ(pic->Pixel(41, 79), RGB(0, 0, 0));
  EXPECT_EQ(pic->Pixel(58, 79), RGB(0, 0, 0));
  EXPECT_EQ(pic->Pixel(60, 79), kWhite);  // the right margin
  EXPECT_EQ(pic->Pixel(50, 80), kWhite);  // the bottom margin
  // Row 60 is strip 60 - 42 = 18, and 38 strips make 37 steps: 255 * 19 / 37 is about 131.
  const fw::Color mid = pic->Pixel(50, 60);  // i 18 of 37
  EXPECT_EQ(mid, GradientStep(kWhite, RGB(0, 0, 0), 18, 37));
  EXPECT_NEAR(mid.Red(), 131, 1);
  // Columns: start colour at the left.
  group = fw::New<fw::Group2D>();
  FillRectGradient(group, RGB(0, 0, 0), RGB(0, 90, 0), 50, 60, 20, 40, 1);
  ASSERT_EQ(group->Count(), 19);  // columns 41 to 59
  EXPECT_EQ(Strip(group, 0)->Segments()[0].y1, 42);
  EXPECT_EQ(Strip(group, 0)->Segments()[0].y2, 79);
  EXPECT_EQ(Strip(group, 18)->FillColor(), RGB(0, 90, 0));
  // Strip 9 of 18 steps is the middle: 90 * 9 / 18 = 45.
  EXPECT_EQ(Strip(group, 9)->FillColor(), RGB(0, 45, 0));
  pic = Painted(group, 100, 100);
  EXPECT_EQ(pic->Pixel(59, 50), RGB(0, 90, 0));
  // Nothing: too small, off the top or left, negative sizes, other directions, no number.
  struct None {
    float x, y, w, h;
    int direction;
  };
  // The two cases off the picture follow from the centre: x 5 with width 20 puts the left edge at
  // -5, and y 10 with height 40 puts the top at -10.
  const None none[] = {{50, 60, 20, 2.9f, 0}, {50, 60, 1.9f, 40, 1}, {5, 60, 20, 40, 0}, {50, 10, 20, 40, 0},
                       {50, 60, -20, 40, 0},  {50, 60, 20, 40, 2},   {50, 60, 20, 40, -1},
                       {50, 60, 20, std::numeric_limits<float>::infinity(), 0},
                       {std::numeric_limits<float>::quiet_NaN(), 60, 20, 40, 1}};
  for (const None& n : none) {
    group = fw::New<fw::Group2D>();
    FillRectGradient(group, kWhite, RGB(0, 0, 0), n.x, n.y, n.w, n.h, n.direction);
    EXPECT_EQ(group->Count(), 0) << n.x << " " << n.y << " " << n.w << " " << n.h << " " << n.direction;
  }
  EXPECT_THROW(FillRectGradient(nullptr, kWhite, kWhite, 50, 60, 20, 40, 0), fw::NilObjectException);
}

TEST_F(Style, BarGradientStripsRiseToTheRight) {
  auto group = fw::New<fw::Group2D>();
  // The first strip starts at x + 2 and y - 1 and runs 10 right and 10 up, from (12, 99) to (22,
  // 89). Each later strip moves one to the right, so an extent of 20 gives 21 strips and the last
  // starts at 32.
  FillGradientBar(group, 12, RGB(0, 0, 0), RGB(200, 100, 0), 10, 100, 10, 20, 1);
  ASSERT_EQ(group->Count(), 21);
  const auto& first = Strip(group, 0)->Segments()[0];
  EXPECT_EQ(first.x1, 12);
  EXPECT_EQ(first.y1, 99);
  EXPECT_EQ(first.x2, 22);
  EXPECT_EQ(first.y2, 89);
  const auto& last = Strip(group, 20)->Segments()[0];
  EXPECT_EQ(last.x1, 32);
  EXPECT_EQ(last.x2, 42);
  EXPECT_EQ(last.y2, 89);
  EXPECT_EQ(Strip(group, 0)->FillColor(), RGB(0, 0, 0));
  EXPECT_EQ(Strip(group, 20)->FillColor(), RGB(200, 100, 0));
  EXPECT_EQ(Strip(group, 10)->FillColor(), RGB(100, 50, 0));
  // Rows (the end face of a bar): from edge y - 1 over the extent.
  group = fw::New<fw::Group2D>();
  FillGradientBar(group, 13, kWhite, RGB(0, 0, 0), 500, 60.5f, 15, 39, 0);
  ASSERT_EQ(group->Count(), 40);  // rows 59 to 98
  const auto& row = Strip(group, 0)->Segments()[0];
  EXPECT_EQ(row.x1, 500);
  EXPECT_EQ(row.y1, 59);
  EXPECT_EQ(row.x2, 515);
  // The right end lies 15 further right but only 11 higher, so the rise need not equal the depth
  // as it did in the column case above.
  EXPECT_EQ(row.y2, 48);
  // Nothing for a negative extent or depth or another direction; negative edges are used.
  for (auto [extent, depth, direction] : {std::tuple{-1.0f, 10.0f, 1}, {20.0f, -1.0f, 1}, {20.0f, 10.0f, 3}}) {
    group = fw::New<fw::Group2D>();
    // Depth comes before extent in the call, the reverse of the order in the tuples.
    FillGradientBar(group, 12, kWhite, kWhite, 10, 100, depth, extent, direction);
    EXPECT_EQ(group->Count(), 0);
  }
  group = fw::New<fw::Group2D>();
  FillGradientBar(group, 12, kWhite, kWhite, -40, -5, 10, 4, 1);
  ASSERT_EQ(group->Count(), 5);
  EXPECT_EQ(Strip(group, 0)->Segments()[0].x1, -38);
  EXPECT_EQ(Strip(group, 0)->Segments()[0].y1, -6);
  // An extent of 0: one strip in the start colour.
  group = fw::New<fw::Group2D>();
  // With no steps to divide by, the blend must still yield the plain start colour.
  FillGradientBar(group, 12, RGB(1, 2, 3), kWhite, 10, 100, 10, 0, 1);
  ASSERT_EQ(group->Count(), 1);
  EXPECT_EQ(Strip(group, 0)->FillColor(), RGB(1, 2, 3));
}

// ---- shadow, shading and markers ---------------------------------------------------------------

TEST_F(Style, AShadowIsTenRingsFromLightToDark) {
  auto group = fw::New<fw::Group2D>();
  DrawShadow(group, 100, 100, 20, 50);
  ASSERT_EQ(group->Count(), 10);
  // Ring i is one unit smaller and ten levels darker than the ring before it, around the same
  // centre 4 right of and below the given point. Sizes run from 22 x 52 down to 13 x 43, greys
  // from 178 to 88.
  for (int i = 1; i <= 10; ++i) {
    auto r = group->Item(i - 1).As<fw::RoundRectShape>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->X(), 104);
    EXPECT_EQ(r->Y(), 104);
    EXPECT_EQ(r->Width(), 23 - i);
    EXPECT_EQ(r->Height(), 53 - i);
    const int grey = 188 - 10 * i;
    EXPECT_EQ(r->BorderColor(), RGB(grey, grey, grey)) << i;
    EXPECT_EQ(r->Border(), 30);
    EXPECT_EQ(r->Fill(), 0);
    EXPECT_EQ(r->CornerWidth(), 5);
    EXPECT_EQ(r->CornerHeight(), 5);
  }
  // Painted: only outlines at 30 %, so the centre stays white and the edge is grey.
  auto pic = Painted(group, 200, 200);
  EXPECT_EQ(pic->Pixel(104, 104), kWhite);
  // The outermost ring is 52 high around y 104, so its top edge lies at 104 - 52 / 2 = 78. Row 74,
  // checked last, is already outside.
  const fw::Color edge = pic->Pixel(104, 104 - 26);  // top of the outermost ring (height 52)
  EXPECT_LT(edge.Red(), 255);
  EXPECT_EQ(edge.Red(), edge.Blue());
  EXPECT_EQ(pic->Pixel(104, 104 - 30), kWhite);
}

TEST_F(Style, ShadingShiftsAllChannelsByOneLimitedAmount) {
  struct Case {
    std::uint32_t in;
    int delta;
    std::uint32_t out;
  };
  // The shift is cut to what the tightest channel allows, which keeps the differences between
  // channels. 0x6496C8 is 100, 150, 200: +60 is cut to 55 and gives 155, 205, 255, while -120 is
  // cut to -100 and gives 0, 50, 100. Pure red has no room either way and stays. Bits above the
  // three colour bytes are dropped even with a shift of 0.
  const Case cases[] = {{0x6496C8, 60, 0x9BCDFF},  {0x6496C8, -120, 0x003264}, {0xFF0000, 77, 0xFF0000},
                        {0xFF0000, -77, 0xFF0000}, {0x12345678, 0, 0x345678},  {0x808080, -60, 0x444444}};
  for (const Case& c : cases) EXPECT_EQ(LightenColor(fw::Color(c.in), c.delta), fw::Color(c.out)) << std::hex << c.in;
}

TEST_F(Style, MarkersByType) {
  auto group = fw::New<fw::Group2D>();
  // These types append nothing, so the three markers drawn next sit at items 0 to 2.
  for (int type : {2, 4, -1}) DrawLegendMarker(group, type, RGB(0, 0, 0), RGB(255, 0, 0), 10, 20, 12, 12);
  EXPECT_EQ(group->Count(), 0);
  DrawLegendMarker(group, 3, RGB(1, 2, 3), RGB(255, 0, 0), 10, 20, 12, 12);
  DrawLegendMarker(group, 1, RGB(1, 2, 3), RGB(255, 0, 0), 10, 20, 12, 12);
  DrawLegendMarker(group, 0, RGB(1, 2, 3), RGB(255, 0, 0), 40, 20, 12, 12);
  ASSERT_EQ(group->Count(), 3);
  auto dollar = group->Item(0).As<fw::StringShape>();
  ASSERT_TRUE(dollar);
  EXPECT_EQ(dollar->Text(), "$");
  EXPECT_EQ(dollar->TextSize(), 16);
  EXPECT_TRUE(dollar->Bold());
  EXPECT_EQ(dollar->FillColor(), RGB(1, 2, 3));
  EXPECT_EQ(dollar->X(), 10);
  EXPECT_EQ(dollar->Y(), 26);
  auto square = group->Item(1).As<fw::RoundRectShape>();
  auto oval = group->Item(2).As<fw::OvalShape>();
  ASSERT_TRUE(square && oval);
  EXPECT_EQ(square->BorderWidth(), 4);
  EXPECT_EQ(square->Border(), 100);
  EXPECT_EQ(square->BorderColor(), RGB(1, 2, 3));
  EXPECT_EQ(oval->FillColor(), RGB(255, 0, 0));
  EXPECT_EQ(oval->Width(), 12);
}

// ---- halving -----------------------------------------------------------------------------------

TEST_F(Style, HalvingAveragesBlocksAndDropsRemainders) {
  EXPECT_FALSE(DownsamplePicture2x(nullptr));
  auto one = fw::New<fw::Picture>(4, 2, 24);
  one->Graphics()->SetForeColor(RGB(12, 34, 56));
  one->Graphics()->FillRect(0, 0, 4, 2);
  auto half = DownsamplePicture2x(one);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Width(), 2);
  EXPECT_EQ(half->Height(), 1);
  // Four equal pixels must average to exactly the same colour, with nothing lost in the division.
  EXPECT_EQ(half->Pixel(0, 0), RGB(12, 34, 56));
  EXPECT_EQ(half->Pixel(1, 0), RGB(12, 34, 56));
  // 5 x 3: the last column and row are never read.
  for (int depth : {24, 32}) {
    auto odd = fw::New<fw::Picture>(5, 3, depth);
    odd->SetPixel(0, 0, RGB(255, 255, 255));
    odd->SetPixel(1, 0, RGB(0, 0, 255));
    odd->SetPixel(0, 1, RGB(0, 0, 255));
    odd->SetPixel(1, 1, RGB(0, 0, 254));
    // Black in the unused column and row would darken the result if it were read. The second
    // block, columns 2 and 3, is never set and must therefore stay pure white.
    for (int y = 0; y < 3; ++y) odd->SetPixel(4, y, RGB(0, 0, 0));
    for (int x = 0; x < 5; ++x) odd->SetPixel(x, 2, RGB(0, 0, 0));
    half = DownsamplePicture2x(odd);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Width(), 2);
    EXPECT_EQ(half->Height(), 1);
    EXPECT_EQ(half->Pixel(0, 0), RGB(63, 63, 254)) << depth;  // 255/4 down, (255 * 3 + 254) / 4 = 254
    EXPECT_EQ(half->Pixel(1, 0), RGB(255, 255, 255)) << depth;
  }
  // Whatever lies above the colour bits is ignored; every pixel made is opaque.
  auto translucent = fw::New<fw::Picture>(2, 2, 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) translucent->SetPixel(x, y, fw::Color::RGB(40, 80, 120, 200));
  // The expected colour is taken from what the picture really stored, not from the values passed
  // in.
  const fw::Color stored = translucent->Pixel(0, 0);
  // Without this check the test could pass on a picture that never held any alpha. Here an alpha
  // of 0 means opaque.
  ASSERT_NE(stored.Alpha(), 0);
  half = DownsamplePicture2x(translucent);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Pixel(0, 0), RGB(stored.Red(), stored.Green(), stored.Blue()));
  EXPECT_EQ(half->Pixel(0, 0).Alpha(), 0);
  // A width of 1 halves to 0 columns, so there is no picture to return.
  EXPECT_FALSE(DownsamplePicture2x(fw::New<fw::Picture>(1, 7, 24)));
}

TEST_F(Style, ADoubledDrawingHalvedMatchesTheSingleOne) {
  // The same boxes drawn at 1x and at 2x: the halved picture has the 1x size,
  // the same colours inside each box and only opaque pixels.
  auto draw = [](int scale) {
    auto pic = fw::New<fw::Picture>(60 * scale, 40 * scale, 24);
    auto g = fw::New<fw::Group2D>();
    auto s = fw::New<ThemeStyle>();
    s->FillStyle = 1;
    s->x = 10.0f * scale;
    s->y = 6.0f * scale;
    s->width = 30.0f * scale;
    s->height = 20.0f * scale;
    // Square corners let the first and last pixel of the box, (10, 6) and (39, 25), be compared
    // exactly.
    s->RoundCornerEdges = 0;
    s->FillColor = RGB(0x30, 0x61, 0xA3);
    DrawThemedBox(g, s);
    DrawShadow(g, 45 * scale, 30 * scale, 8 * scale, 8 * scale);
    pic->Graphics()->DrawObject(g);
    return pic;
  };
  auto one = draw(1);
  auto half = DownsamplePicture2x(draw(2));
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Width(), one->Width());
  EXPECT_EQ(half->Height(), one->Height());
  // Three points lie in the box and two on bare ground; none touches the shadow. With the offset
  // of 4 found in the shadow test, its centre is at x 49 in the single drawing but at 94 / 2 = 47
  // after halving, so pixels there need not agree.
  for (auto [x, y] : {std::pair{20, 16}, {10, 6}, {39, 25}, {5, 5}, {55, 35}}) {
    EXPECT_EQ(half->Pixel(x, y), one->Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(half->Pixel(x, y).Alpha(), 0);
  }
}

}  // namespace

// The value table and the shared style routines of the chart library.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "charts/Chart123Data.h"
#include "charts/ChartStyle.h"
#include "fw/Exceptions.h"
#include "fw/Graphics.h"
#include "fw/Locale.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

// Rows() is the index of the last row, so it is -1 for an empty table and 0 after the first
// AddRow, which returns that same index. The new table starts MaxValue far below zero and Clear
// starts it at 0; the same row {-5, -2} therefore gives a maximum of -2 before the Clear and 0
// after it.
TEST(ChartData, ANewTableAndAClearedOne) {
  Chart123Data t;
  EXPECT_EQ(t.Rows(), -1);
  EXPECT_EQ(t.Columns(), -1);
  EXPECT_TRUE(t.ChartData.empty());
  EXPECT_EQ(t.MaxValue, -100000.0);
  EXPECT_EQ(t.MinValue, 0.0);
  EXPECT_EQ(t.AddRow("A", "", {-5, -2}), 0);  // never cleared: the maximum may be negative
  EXPECT_EQ(t.MaxValue, -2.0);
  EXPECT_EQ(t.MinValue, -5.0);
  // With a single row each column's stack is just its one cell, so the lowest stack is the -5 of
  // the first column.
  t.CalculateStackedMinMax();
  EXPECT_EQ(t.StackedMinValue, -5.0);
  t.Clear();
  EXPECT_EQ(t.Rows(), -1);
  EXPECT_EQ(t.Columns(), -1);
  EXPECT_EQ(t.MaxValue, 0.0);
  EXPECT_EQ(t.StackedMinValue, -5.0);  // the cache stays
  EXPECT_EQ(t.AddRow("A", "", {-5, -2}), 0);
  EXPECT_EQ(t.MaxValue, 0.0);
  EXPECT_EQ(t.MinValue, -5.0);
  EXPECT_EQ(t.AddRow("B", "mine", {}), 1);  // no values: no columns, no extremes
  EXPECT_EQ(t.Columns(), 0);
  EXPECT_EQ(t.RowStyleName[1], "mine");
  ASSERT_TRUE(t.RowStyle[1]);
  // AddRow gives each row a style object of its own, here with full opacity and marker kind 0,
  // even when the row has no values.
  EXPECT_EQ(t.RowStyle[1]->FillTransparent, 100);
  EXPECT_EQ(t.RowDataPointer[1], 0);
  // A null document still empties the table: the two rows added above are gone afterwards.
  t.LoadXML(fw::Ref<fw::XmlDocument>());
  EXPECT_EQ(t.Rows(), -1);
}

TEST(ChartData, RowsOfUnequalLengthShareTheLastRowsColumnsAndTheSpareSlot) {
  Chart123Data t;
  t.Clear();
  t.AddRow("long", "", {1, 2, 3, 4});
  t.AddRow("short", "", {5, 6});
  // Columns() is the number of values in the row added last, not the widest row. Every row is cut
  // or padded with 0 to that number plus one spare slot, so adding a short row loses the tail of
  // longer rows for good.
  EXPECT_EQ(t.Columns(), 2);
  ASSERT_EQ(t.ChartData[0].size(), 3u);
  EXPECT_EQ(t.ChartData[0], (std::vector<double>{1, 2, 3}));  // the third in the spare slot, the fourth gone
  EXPECT_EQ(t.ChartData[1], (std::vector<double>{5, 6, 0}));
  EXPECT_EQ(t.ColumnTitle.size(), 3u);
  t.CalculateStackedMinMax();  // sums 6, 8 and the spare 3
  EXPECT_EQ(t.StackedMaxValue, 8.0);
  struct Case {
    std::vector<std::vector<double>> rows;
    double max, min;
  };
  // Positives stack up from 0 and negatives down from 0, each column apart;
  // cells that are no finite number count for nothing.
  const double inf = std::numeric_limits<double>::infinity();
  // First case: column 0 holds 10 and 5, a stack of 15; column 1 holds 20 above zero and -30 below
  // it, so the extremes are 20 and -30 rather than a net -10. In the last case the infinities and
  // the NaN are skipped, which leaves 3 in column 0 and 5 and -1 in column 1.
  const Case cases[] = {{{{10, -30}, {5, 20}}, 20, -30},
                        {{{-10, -30}}, 0, -30},
                        {{}, 0, 0},
                        {{{100, -30}}, 100, -30},
                        {{{5, -2}, {-5, 2}}, 5, -5},
                        {{{inf, 5}, {3, -inf}, {std::nan(""), -1}}, 5, -1}};
  for (const Case& c : cases) {
    Chart123Data s;
    s.Clear();
    for (const auto& r : c.rows) s.AddRow("", "", r);
    // The case without rows has to give 0 and 0 as well, so the calculation must cope with a table
    // that has no columns.
    s.CalculateStackedMinMax();
    EXPECT_EQ(s.StackedMaxValue, c.max);
    EXPECT_EQ(s.StackedMinValue, c.min);
  }
}

TEST(ChartData, TheSamples) {
  // Both samples go into the same table, so the second load must replace the first: twelve rows
  // with one column, and no bank names left among the titles.
  Chart123Data t;
  t.LoadSampleGroup();
  EXPECT_EQ(t.Rows(), 3);
  EXPECT_EQ(t.Columns(), 4);
  EXPECT_EQ(t.MaxValue, 140.0);
  EXPECT_EQ(t.MinValue, 0.0);
  // Four columns carry five titles, because the spare slot has one too, and it is empty.
  EXPECT_EQ(t.ColumnTitle, (std::vector<fw::String>{"Chase", "CITI", "BOA", "WaMu", ""}));
  EXPECT_EQ(t.RowDataPointer, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(t.RowTitle[2], "Personal Loan");
  EXPECT_EQ(t.ChartData[3][1], 140.0);
  t.LoadSampleSimple();
  EXPECT_EQ(t.Rows(), 11);
  EXPECT_EQ(t.Columns(), 1);
  EXPECT_EQ(t.MaxValue, 152.0);
  EXPECT_EQ(t.ColumnTitle, (std::vector<fw::String>{"", ""}));
  EXPECT_EQ(t.RowTitle[11], "Dec");
}

TEST(ChartStyle, WholeNumbersLabelsColoursAndSpacing) {
  // ChartInt cuts towards zero, so -7.9 becomes -7 and not -8. NaN becomes 0 and a value beyond
  // the int range stops at the largest int; a plain cast would be undefined behaviour for both.
  EXPECT_EQ(ChartInt(7.9), 7);
  EXPECT_EQ(ChartInt(-7.9), -7);
  EXPECT_EQ(ChartInt(0.0 / 0.0), 0);
  EXPECT_EQ(ChartInt(1e20), 2147483647);
  // German number format groups thousands with a point, so "1200" and "12346" also show that
  // labels are written without grouping. The assertion stops the test if the locale can't be set,
  // since the labels would then prove nothing.
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  struct Label {
    double v;
    bool negative;
    const char* text;
  };
  // Labels are rounded to whole numbers: 300.75 gives "301". The sign appears only when the flag
  // allows it, so -5 without the flag reads "5", and a value that rounds to zero has no sign: -0.3
  // gives "0".
  const Label labels[] = {{1200, false, "1200"}, {100.25, false, "100"}, {300.75, false, "301"},
                          {-300, true, "-300"},  {-0.3, true, "0"},      {0, true, "0"},
                          {-5, false, "5"},      {12345.5, false, "12346"}};
  for (const Label& l : labels) EXPECT_EQ(ChartValueLabel(l.v, l.negative), l.text) << l.v;
  // The override applies beyond this test, so it has to be undone before other tests format
  // numbers.
  fw::Locale::Reset();
  struct Shift {
    std::uint32_t in;
    int shift;
    std::uint32_t out;
  };
  // The shift is shortened equally for all three channels until none leaves 0 to 255, which keeps
  // their differences. 0x175A8E is (23, 90, 142): -60 is cut to -23 and gives (0, 67, 119).
  // 0x10FA20 is (16, 250, 32): +10 is cut to +5. 0xFF0000 has no room upwards and stays as it is.
  const Shift shifts[] = {{0x175A8E, -60, 0x004377}, {0x4C93CB, -60, 0x10578F}, {0x2F83C3, -60, 0x005494},
                          {0x10FA20, 10, 0x15FF25},  {0xFF0000, 10, 0xFF0000},  {0x000000, -5, 0x000000}};
  for (const Shift& s : shifts) EXPECT_EQ(LightenColor(fw::Color(s.in), s.shift), fw::Color(s.out)) << s.in;
  ThemeStyle box;
  box.x = 2;
  box.y = 62;
  box.width = 596;
  box.height = 40;
  box.BorderSpaceHorz = 10;
  box.BorderSpaceVert = 10;
  // The spacings are percentages of the box, half of it on either side. Ten percent of 596 is
  // 59.6, so the width falls to 536.4 and x moves by 29.8 to 31.8; in height 40 loses 4 and y
  // moves by 2.
  ApplyBorderSpacing(box);
  EXPECT_FLOAT_EQ(box.width, 536.4f);
  EXPECT_FLOAT_EQ(box.x, 31.8f);
  EXPECT_FLOAT_EQ(box.height, 36.0f);
  EXPECT_FLOAT_EQ(box.y, 64.0f);
}

TEST(ChartStyle, ThemedBoxesByFillStyle) {
  fw::testing::Enable();
  auto style = fw::New<ThemeStyle>();
  style->x = 10;
  style->y = 10;
  style->width = 40;
  style->height = 20;
  style->FillColor = RGB(0x30, 0x61, 0xA3);
  style->GradientColor = RGB(0xBA, 0xCC, 0xE1);
  struct Case {
    int fillStyle;
    int shapes;
    fw::Color left;  // the box's first pixel column
  };
  // 2: the box and one strip per row (rows 10 to 29), blending top to bottom;
  // 3 and 4 without a picture draw nothing.
  const Case cases[] = {{0, 0, RGB(255, 255, 255)}, {1, 1, RGB(0x30, 0x61, 0xA3)}, {2, 21, RGB(0x30, 0x61, 0xA3)},
                        {3, 0, RGB(255, 255, 255)}, {4, 0, RGB(255, 255, 255)}};
  // Each case gets its own group and a white picture, so shapes and pixels of one fill style can't
  // be counted for the next.
  for (const Case& c : cases) {
    style->FillStyle = c.fillStyle;
    auto group = fw::New<fw::Group2D>();
    DrawThemedBox(group, style);
    EXPECT_EQ(group->Count(), c.shapes) << c.fillStyle;
    auto pic = fw::New<fw::Picture>(60, 40, 24);
    pic->Graphics()->DrawObject(group);
    // Row 20 lies in the middle of the box, where the gradient shows a blend of both colours;
    // style 2 is therefore checked on its outer rows instead.
    if (c.fillStyle != 2) EXPECT_EQ(pic->Pixel(10, 20), c.left) << c.fillStyle;
    if (c.fillStyle == 2) {  // the first colour on the top row, the second on the last
      EXPECT_EQ(pic->Pixel(10, 10), c.left);
      EXPECT_EQ(pic->Pixel(49, 29), RGB(0xBA, 0xCC, 0xE1));
    }
    if (c.fillStyle == 1) EXPECT_EQ(pic->Pixel(9, 20), RGB(255, 255, 255));      // nothing outside the box
  }
  // With a picture: drawn over the box's size.
  style->Image = fw::New<fw::Picture>(4, 4, 24);
  style->Image->Graphics()->SetForeColor(RGB(0, 0x80, 0));
  style->Image->Graphics()->FillRect(0, 0, 4, 4);
  style->FillStyle = 3;
  auto group = fw::New<fw::Group2D>();
  DrawThemedBox(group, style);
  ASSERT_EQ(group->Count(), 1);
  auto pix = group->Item(0).As<fw::PixmapShape>();
  ASSERT_TRUE(pix);
  EXPECT_EQ(pix->Width(), 40);
  // A shape's X is its centre: left edge 10 plus half of the width 40.
  EXPECT_EQ(pix->X(), 30);
  // A missing group or style raises an exception instead of being skipped like a missing picture.
  EXPECT_THROW(DrawThemedBox(nullptr, style), fw::NilObjectException);
  EXPECT_THROW(DrawThemedBox(group, nullptr), fw::NilObjectException);
}

TEST(ChartStyle, LegendMarkersAndHalving) {
  fw::testing::Enable();
  auto group = fw::New<fw::Group2D>();
  // Five marker kinds go in and three shapes come out, in the order of the kinds; a kind without a
  // marker adds nothing and raises no error.
  for (int type : {0, 1, 2, 3, 7}) DrawLegendMarker(group, type, RGB(0, 0, 0), RGB(0xFF, 0, 0), 20, 20, 15, 15);
  ASSERT_EQ(group->Count(), 3);
  EXPECT_TRUE(group->Item(0).IsA<fw::OvalShape>());
  EXPECT_TRUE(group->Item(1).IsA<fw::RoundRectShape>());
  auto dollar = group->Item(2).As<fw::StringShape>();
  ASSERT_TRUE(dollar);
  EXPECT_EQ(dollar->Text(), "$");
  EXPECT_EQ(dollar->TextSize(), 20);
  // The text sits half the marker's height below the given point: 20 + 15 / 2.
  EXPECT_EQ(dollar->Y(), 27.5);
  EXPECT_EQ(group->Item(0).As<fw::OvalShape>()->BorderWidth(), 4);
  // Each pixel of the half the average of its 2 x 2 block, remainders dropped.
  auto big = fw::New<fw::Picture>(5, 3, 24);
  // The first block's reds add up to 10 + 11 + 12 + 13 = 46, and 46 / 4 drops to 11. The picture
  // is 5 x 3, so the last column and the last row fill no block and are left out, which gives a
  // half of 2 x 1.
  big->SetPixel(0, 0, RGB(10, 20, 30));
  big->SetPixel(1, 0, RGB(11, 21, 31));
  big->SetPixel(0, 1, RGB(12, 22, 32));
  big->SetPixel(1, 1, RGB(13, 23, 33));
  big->SetPixel(2, 0, RGB(0, 0, 0));
  fw::Ref<fw::Picture> half = DownsamplePicture2x(big);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Width(), 2);
  EXPECT_EQ(half->Height(), 1);
  EXPECT_EQ(half->Pixel(0, 0), RGB(11, 21, 31));
  EXPECT_EQ(half->Pixel(1, 0), RGB(191, 191, 191));  // (0 + 3 * 255) / 4
  // No picture, or one too small to hold a single 2 x 2 block, gives null, so callers have to
  // check the result.
  EXPECT_FALSE(DownsamplePicture2x(nullptr));
  EXPECT_FALSE(DownsamplePicture2x(fw::New<fw::Picture>(1, 1, 24)));
}

}  // namespace

// The stacked column and stacked bar charts (types 2, 11, 4 and 13): the
// stacked scale, segments on the running totals, labels and titles, the
// three-dimensional moves and faces, and tables whose columns all sum to 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ChartGraphBench.h"

namespace {

using support::ChartGraphBench;
using support::Kinds;
using support::Repeat;

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
const fw::Color kRed = RGB(200, 40, 40), kGreen = RGB(40, 160, 40);

struct Seg {
  int at;  // index in the group
  double x, y, w, h;
};

void ExpectSegments(ChartGraphBench& b, const std::vector<Seg>& segs, const char* what) {
  for (const Seg& s : segs) {
    auto r = b.At<fw::RoundRectShape>(s.at);
    ASSERT_TRUE(r) << what << " item " << s.at;
    EXPECT_NEAR(r->X(), s.x, 1e-3) << what << " item " << s.at;
    EXPECT_NEAR(r->Y(), s.y, 1e-3) << what << " item " << s.at;
    EXPECT_NEAR(r->Width(), s.w, 1e-3) << what << " item " << s.at;
    EXPECT_NEAR(r->Height(), s.h, 1e-3) << what << " item " << s.at;
  }
}

void ExpectText(ChartGraphBench& b, int at, double x, double y, const char* what) {
  auto t = b.At<fw::StringShape>(at);
  ASSERT_TRUE(t) << what << " item " << at;
  EXPECT_NEAR(t->X(), x, 1e-3) << what << " item " << at;
  EXPECT_NEAR(t->Y(), y, 1e-3) << what << " item " << at;
}

// Plot 50, 20, 400 x 300, titles at (50, 340); stacks up to 30, 50, 20 and
// 0, down to -10 in column 2: scale 300 / 60 = 5, the zero line at y 270.
ChartGraphBench Columns() {
  ChartGraphBench b(50, 20, 400, 300);
  b.graph->xAxis->x = 50;
  b.graph->xAxis->y = 340;
  b.Row({10, 30, 20, 0}, kRed);
  b.Row({20, 20, -10, 0}, kGreen);
  b.Titles();
  b.data->CalculateStackedMinMax();
  return b;
}

// Plot 60, 10, 500 x 160, titles at (35, 10); sums 80, 100, 0, 30: scale 5.
ChartGraphBench Bars() {
  ChartGraphBench b(60, 10, 500, 160);
  b.graph->yAxis->x = 35;
  b.graph->yAxis->y = 10;
  b.Row({30, 40, 0, 10}, kRed);
  b.Row({50, 60, 0, 20}, kGreen);
  b.Titles();
  b.data->CalculateStackedMinMax();
  return b;
}

// ---- stacked columns ----------------------------------------------------------------------

// Fault: negative values were stacked from the top of the stack down, and
// the stack started at the bottom edge whatever the stacked minimum, so
// segments left the plot. Positives stack up and negatives down from the
// zero line.
TEST(StackedColumns, SegmentsStackUpAndDownFromTheZeroLine) {
  ChartGraphBench b = Columns();
  auto g = b.Draw(2);
  // Per column: segment, label, segment, label, title.
  ASSERT_EQ(Kinds(*g), Repeat("RSRSS", 4));
  ExpectSegments(b, {{0, 100, 245, 90, 50}, {2, 100, 170, 90, 100},    // column 0
                     {5, 200, 195, 90, 150}, {7, 200, 70, 90, 100},    // column 1 ends on the top edge
                     {10, 300, 220, 90, 100}, {12, 300, 295, 90, 50},  // 20 up, -10 down to the bottom edge
                     {15, 400, 270, 90, 0}, {17, 400, 270, 90, 0}},
                 "flat");
  ExpectText(b, 1, 100, 235, "label");
  ExpectText(b, 3, 100, 135, "label");
  ExpectText(b, 4, 100, 340, "title");
  ExpectText(b, 13, 300, 285, "label of -10");
  ExpectText(b, 16, 400, 285, "label of 0");
  EXPECT_EQ(b.At<fw::StringShape>(1)->Text().Utf8(), "10");
  EXPECT_EQ(b.At<fw::StringShape>(13)->Text().Utf8(), "-10");
  EXPECT_EQ(b.At<fw::StringShape>(9)->Text().Utf8(), "c1");
  auto s = b.At<fw::RoundRectShape>(0);
  EXPECT_EQ(s->FillColor(), kRed);
  EXPECT_EQ(s->Fill(), 100);
  EXPECT_EQ(s->Border(), 100);
  EXPECT_EQ(s->BorderColor(), RGB(0, 0, 0));
  EXPECT_EQ(s->CornerWidth(), 0);
  EXPECT_EQ(s->CornerHeight(), 0);
}

TEST(StackedColumns, ThreeDimensionalColumnsMoveAndOnlyTheTopSegmentHasATopFace) {
  ChartGraphBench b = Columns();
  auto g = b.Draw(11);
  // Row 0: segment, side face, label; row 1: segment, top and side face,
  // label. In column 2 the top of the stack is row 0's (row 1 hangs below
  // the zero line).
  ASSERT_EQ(Kinds(*g), Repeat("RFSRFFSS", 2) + "RFFSRFSS" + "RFSRFFSS");
  ExpectSegments(b, {{0, 85, 265, 90, 50}, {3, 85, 190, 90, 100}}, "3-D");
  ExpectText(b, 7, 70, 360, "title");
}

TEST(StackedColumns, RowOpacityGradientAndShadowAsTheRowsAndFlagsSay) {
  ChartGraphBench b = Columns();
  b.data->RowStyle[0]->FillTransparent = 50;
  b.graph->Style->Shadow = true;  // the stacked charts draw no shadows
  b.graph->Style->FillTransparent = 20;  // nor read the graph's opacity
  b.Draw(2);
  EXPECT_EQ(b.At<fw::RoundRectShape>(0)->Fill(), 50);
  EXPECT_EQ(b.At<fw::RoundRectShape>(0)->Border(), 100);
  EXPECT_EQ(b.At<fw::RoundRectShape>(2)->Fill(), 100);
  EXPECT_EQ(Kinds(*b.last), Repeat("RSRSS", 4));
  // Gradient strips over every segment of some length (below the zero line
  // too), none over an empty one.
  b.graph->Style->Shadow = false;
  b.graph->Style->Gradient = true;
  const std::string kinds = Kinds(*b.Draw(2));
  std::vector<std::string> parts;  // one part per segment, from its R on
  for (char k : kinds) {
    if (k == 'R') parts.emplace_back();
    if (!parts.empty()) parts.back() += k;
  }
  ASSERT_EQ(parts.size(), 8u);
  EXPECT_GT(std::count(parts[4].begin(), parts[4].end(), 'F'), 90);  // 20: a hundred pixels high
  EXPECT_GT(std::count(parts[5].begin(), parts[5].end(), 'F'), 40);  // -10: fifty pixels high
  EXPECT_EQ(parts[6], "RS");                                         // 0
}

// ---- stacked bars --------------------------------------------------------------------------

TEST(StackedBars, SegmentsStackRightFromTheLeftEdgeAtTheTopOfTheirBand) {
  ChartGraphBench b = Bars();
  auto g = b.Draw(4);
  ASSERT_EQ(Kinds(*g), Repeat("RSRSS", 4));
  // Band 40, thickness 36, first centre y 28.
  ExpectSegments(b, {{0, 135, 28, 150, 36}, {2, 335, 28, 250, 36},   // column 0
                     {5, 160, 68, 200, 36}, {7, 410, 68, 300, 36},   // column 1 ends on the right edge
                     {10, 60, 108, 0, 36}},
                 "flat");
  ExpectText(b, 1, 197, 28, "label");
  ExpectText(b, 3, 447, 28, "label");
  ExpectText(b, 11, 47, 108, "label of 0");
  const double titles[] = {30, 70, 110, 150};
  for (int c = 0; c < 4; ++c) {
    ExpectText(b, 4 + 5 * c, 35, titles[c], "title");
    EXPECT_DOUBLE_EQ(b.At<fw::StringShape>(4 + 5 * c)->Rotation(), -1.57);
  }
  auto s = b.At<fw::RoundRectShape>(0);
  EXPECT_EQ(s->Border(), 100);
  EXPECT_EQ(s->BorderColor(), RGB(0, 0, 0));
  EXPECT_EQ(s->CornerWidth(), fw::RoundRectShape().CornerWidth());  // left at the default
}

TEST(StackedBars, ThreeDimensionalBarsAreThinnerAndOnlyTheLastSegmentHasAnEndFace) {
  ChartGraphBench b = Bars();
  auto g = b.Draw(13);
  // Row 0: segment, top face, label; row 1: segment, end and top face, label.
  ASSERT_EQ(Kinds(*g), Repeat("RFSRFFSS", 4));
  ExpectSegments(b, {{0, 105, 52, 150, 28}, {3, 305, 52, 250, 28}}, "3-D");
  ExpectText(b, 7, 5, 50, "title");
}

// ---- the stacked scale ---------------------------------------------------------------------

TEST(StackedScale, SpansTheRangeOfTheColumnSumsFlatAndThreeDimensional) {
  const struct {
    std::vector<std::vector<double>> rows;
    float height;
    std::vector<double> heights;  // the segments' heights, column by column
  } cases[] = {
      {{{60}}, 300, {300}},                   // scale 5
      {{{90, -30}}, 300, {225, 75}},          // scale 300 / 120 = 2.5
      {{{90, -30}}, 240, {180, 60}},          // scale 2: the zero line 60 above the bottom edge
      {{{0, 0}, {0, 0}}, 300, {0, 0, 0, 0}},  // every sum 0: the range counts as 1
      {{{5, -2}, {-5, 2}}, 300, {150, 60, 150, 60}},  // 5 up and 5 down: scale 30
  };
  for (const auto& c : cases)
    for (int type : {2, 11}) {
      ChartGraphBench b(0, 0, 200, c.height);
      for (const auto& r : c.rows) b.Row(r);
      b.data->CalculateStackedMinMax();
      auto g = b.Draw(type);
      EXPECT_TRUE(support::AllFinite(*g));
      std::vector<double> got;
      for (const auto& item : g->Items())
        if (auto r = item.As<fw::RoundRectShape>()) got.push_back(r->Height());
      // Column by column: reorder the expected row-major heights.
      const std::size_t rows = c.rows.size(), cols = c.rows[0].size();
      ASSERT_EQ(got.size(), rows * cols);
      for (std::size_t col = 0; col < cols; ++col)
        for (std::size_t r = 0; r < rows; ++r) EXPECT_NEAR(got[col * rows + r], c.heights[r * cols + col], 1e-3);
    }
}

TEST(StackedScale, ColumnsThatAllSumToZeroLieOnTheBottomEdge) {
  for (int type : {2, 4, 11, 13}) {
    ChartGraphBench b(50, 20, 400, 300);
    b.Row({0, 0});
    b.Row({0, 0});
    b.data->CalculateStackedMinMax();
    auto g = b.Draw(type);
    EXPECT_TRUE(support::AllFinite(*g)) << type;
    auto s = b.At<fw::RoundRectShape>(0);
    if (type == 2) {
      EXPECT_EQ(s->Y(), 320);
    } else if (type == 4) {
      EXPECT_EQ(s->X(), 50);
    }
  }
}

TEST(StackedCharts, ATableWithoutColumnsDrawsNothingAndWithoutRowsOnlyTheTitles) {
  for (int type : {2, 4, 11, 13}) {
    ChartGraphBench b(50, 20, 400, 300);
    b.Row({});
    EXPECT_EQ(Kinds(*b.Draw(type)), "") << type;
    ChartGraphBench t(50, 20, 400, 300);
    t.data->SetColumns(3);
    EXPECT_EQ(Kinds(*t.Draw(type)), "SSS") << type;
  }
}

}  // namespace

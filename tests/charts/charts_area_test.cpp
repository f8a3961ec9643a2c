// The area chart (types 6 and 15): outlines from the value line down to the
// base line, the last row at the back, the staggered three-dimensional rows
// with their shaded faces, opacities, titles, and a table whose range is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/ChartGraphBench.h"

namespace {

using support::ChartGraphBench;
using support::Corners;
using support::ExpectCorners;
using support::Kinds;
using support::Pt;
using support::Repeat;

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
const fw::Color kRed = RGB(200, 40, 40), kGreen = RGB(40, 160, 40), kBlue = RGB(40, 40, 200);

// ---- outlines ------------------------------------------------------------------------------

struct OutlineCase {
  const char* name;
  float y, height;
  std::vector<double> values;  // one row of three values over x 50 to 350
  std::vector<Pt> corners;     // value line, right end down, base line, left end up
};

class AreaOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(AreaOutline, RunsAlongTheValuesAndOnePixelAboveTheZeroLine) {
  const OutlineCase& c = GetParam();
  ChartGraphBench b(50, c.y, 300, c.height);
  b.Row(c.values, kRed);
  b.Titles();
  auto g = b.Draw(6);
  ASSERT_EQ(Kinds(*g), "FSSS");
  auto area = b.At<fw::FigureShape>(0);
  ExpectCorners(*area, c.corners, c.name);
  EXPECT_EQ(area->FillColor(), kRed);
  EXPECT_EQ(area->Fill(), 100);
  EXPECT_EQ(area->Border(), 100);
  EXPECT_EQ(area->BorderColor(), RGB(0, 0, 0));
  EXPECT_TRUE(support::AllFinite(*g));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaOutline,
    ::testing::Values(
        // Scale 1.9, base 40: 0 at 240, 100 at 50; the base line at 239.
        OutlineCase{"FromZero", 40, 200, {0, 100, 50},
                    {{50, 240}, {200, 50}, {350, 145}, {350, 239}, {50, 239}, {50, 240}}},
        // Scale 0.95, base -47.5: the zero line at 152.5, the base line at 151.5;
        // the negative stretch hangs below it.
        OutlineCase{"BelowZero", 0, 200, {-50, 0, 150},
                    {{50, 200}, {200, 152.5}, {350, 10}, {350, 151.5}, {50, 151.5}, {50, 200}}},
        // Every value 0: the range counts as 1; the area lies on the base line.
        OutlineCase{"RangeZero", 40, 200, {0, 0, 0},
                    {{50, 240}, {200, 240}, {350, 240}, {350, 239}, {50, 239}, {50, 240}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- order ---------------------------------------------------------------------------------

TEST(AreaChart, TheLastRowIsDrawnFirstAndTheTitlesLast) {
  for (int type : {6, 15}) {
    ChartGraphBench b(50, 40, 300, 200);
    b.Row({10, 40, 20, 30}, kRed);
    b.Row({5, 5, 50, 0}, kGreen);
    b.Row({20, 10, 10, 60}, kBlue);
    b.Titles();
    auto g = b.Draw(type);
    const int per = type == 6 ? 1 : 5;  // 3-D: area, three top faces, side face
    ASSERT_EQ(Kinds(*g), Repeat(std::string(per, 'F'), 3) + "SSSS") << type;
    EXPECT_EQ(b.At<fw::FigureShape>(0)->FillColor(), kBlue) << type;
    EXPECT_EQ(b.At<fw::FigureShape>(per)->FillColor(), kGreen) << type;
    EXPECT_EQ(b.At<fw::FigureShape>(2 * per)->FillColor(), kRed) << type;  // row 0 in front
  }
}

// ---- three dimensions ----------------------------------------------------------------------

TEST(AreaChart, ThreeDimensionalRowsStaggerAndCarryTheirFaces) {
  ChartGraphBench b(50, 40, 300, 200);
  b.graph->xAxis->x = 50;
  b.graph->xAxis->y = 260;
  b.Row({0, 100, 50, 100}, kRed);
  for (int r = 1; r <= 3; ++r) b.Row({10, 10, 10, 10}, kGreen);
  b.Titles();
  b.graph->Style->FillTransparent = 50;
  auto g = b.Draw(15);
  ASSERT_EQ(Kinds(*g), Repeat("FFFFF", 4) + "SSSS");
  // Depth offsets 0, -5, -10, -15 for rows 3, 2, 1, 0: the first point of each.
  const double left[] = {50, 45, 40, 35};  // rows 3, 2, 1, 0
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Corners(*b.At<fw::FigureShape>(5 * i))[0].x, left[i], 1e-3) << i;

  // Row 0 (offset -15): its base line 15 lower, at 254; its left edge 6
  // further left, rising 12 pixels short of the first value.
  auto area = b.At<fw::FigureShape>(15);
  ExpectCorners(*area, {{35, 240}, {135, 50}, {235, 145}, {335, 50}, {335, 254}, {29, 254}, {29, 252}},
                "row 0");
  EXPECT_EQ(area->FillColor(), kRed);
  EXPECT_EQ(area->Fill(), 50);
  EXPECT_EQ(area->Border(), 100);
  const struct {
    std::vector<Pt> corners;
    int shade;
  } tops[] = {
      {{{35, 240}, {29, 252}, {129, 62}, {135, 50}, {35, 240}}, -15},    // rising: darker
      {{{135, 50}, {129, 62}, {229, 157}, {235, 145}, {135, 50}}, 20},   // falling: lighter
      {{{235, 145}, {229, 157}, {329, 62}, {335, 50}, {235, 145}}, -15},
  };
  for (int i = 0; i < 3; ++i) {
    auto f = b.At<fw::FigureShape>(16 + i);
    ExpectCorners(*f, tops[i].corners, "top face");
    EXPECT_EQ(f->FillColor(), LightenColor(kRed, tops[i].shade)) << i;
    EXPECT_EQ(f->Fill(), 50);
    EXPECT_EQ(f->Border(), 100);
    EXPECT_EQ(f->BorderWidth(), 1);
    EXPECT_EQ(f->BorderColor(), RGB(0, 0, 0));
  }
  auto side = b.At<fw::FigureShape>(19);
  ExpectCorners(*side, {{329, 62}, {335, 50}, {335, 254}, {329, 254}, {329, 62}}, "side face");
  EXPECT_EQ(side->FillColor(), LightenColor(kRed, 30));
  EXPECT_EQ(side->Fill(), 50);
  EXPECT_EQ(side->Border(), 50);  // the side face's outline takes the opacity too
  for (int c = 0; c < 4; ++c) {
    auto t = b.At<fw::StringShape>(20 + c);
    EXPECT_NEAR(t->X(), 50 + 100.0 * c - 30, 1e-3);
    EXPECT_EQ(t->Y(), 280);
    EXPECT_EQ(t->Fill(), 50);
  }
}

TEST(AreaChart, LevelSegmentsTakeTheLighterTopFace) {
  ChartGraphBench b(0, 0, 300, 100);
  b.Row({10, 20, 20, 5}, kBlue);
  b.Row({1, 1, 1, 1}, kGreen);
  b.Draw(15);
  // Row 1 first (area, 3 faces, side), then row 0.
  EXPECT_EQ(b.At<fw::FigureShape>(5)->FillColor(), kBlue);
  EXPECT_EQ(b.At<fw::FigureShape>(6)->FillColor(), LightenColor(kBlue, -15));
  EXPECT_EQ(b.At<fw::FigureShape>(7)->FillColor(), LightenColor(kBlue, 20));
  EXPECT_EQ(b.At<fw::FigureShape>(8)->FillColor(), LightenColor(kBlue, 20));
  EXPECT_EQ(b.At<fw::FigureShape>(9)->FillColor(), LightenColor(kBlue, 30));
}

TEST(AreaChart, WithoutRowsOnlyTheTitlesStandUnshiftedEvenInThreeDimensions) {
  ChartGraphBench b(50, 0, 300, 100);
  b.graph->xAxis->x = 50;
  b.graph->xAxis->y = 120;
  b.data->SetColumns(4);
  b.Titles();
  ASSERT_EQ(Kinds(*b.Draw(15)), "SSSS");
  EXPECT_EQ(b.At<fw::StringShape>(1)->X(), 150);
  EXPECT_EQ(b.At<fw::StringShape>(1)->Y(), 120);
}

// ---- degenerate tables ---------------------------------------------------------------------

TEST(AreaChart, DegenerateTablesDrawOnlyFiniteShapes) {
  const struct {
    const char* name;
    std::vector<std::vector<double>> rows;
    const char* flat;
    const char* threeD;
  } cases[] = {
      {"all zero", {{0, 0, 0}, {0, 0, 0}}, "FFSSS", "FFFFFFFFSSS"},
      {"one column", {{5}, {8}}, "FFS", "FFFFS"},  // a stroke at the left edge
      {"one row", {{5, 8, 2}}, "FSSS", "FFFFSSS"},  // 3-D: the row stands at the plot's edge
      {"no column", {{}}, "", ""},
      {"infinite values", {{-HUGE_VAL, 5, HUGE_VAL}}, "FSSS", "FFFFSSS"},  // read as 0
  };
  for (const auto& c : cases)
    for (int type : {6, 15}) {
      ChartGraphBench b(50, 10, 300, 100);
      for (const auto& r : c.rows) b.Row(r);
      b.Titles();
      auto g = b.Draw(type);
      EXPECT_EQ(Kinds(*g), type == 6 ? c.flat : c.threeD) << c.name << " " << type;
      EXPECT_TRUE(support::AllFinite(*g)) << c.name << " " << type;
    }
  ChartGraphBench one(50, 10, 300, 100);
  one.Row({5, 8, 2});
  one.Draw(15);
  EXPECT_NEAR(Corners(*one.At<fw::FigureShape>(0))[0].x, 50, 1e-3);
}

TEST(AreaChart, DrawingAgainGivesTheSameShapes) {
  ChartGraphBench b(50, 10, 300, 200);
  b.Row({10, 40, 20}, kRed);
  b.Row({30, -10, 5}, kGreen);
  b.Titles();
  const std::string threeD = support::Dump(*b.Draw(15));
  const std::string flat = support::Dump(*b.Draw(6));
  EXPECT_EQ(support::Dump(*b.Draw(15)), threeD);
  EXPECT_EQ(support::Dump(*b.Draw(6)), flat);
}

}  // namespace

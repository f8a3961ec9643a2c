// The line chart (types 5 and 14): the value mapping on 95 % of the plot
// height, segments and markers in row order, the three-dimensional ribbons,
// titles, and a table whose range is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/ChartGraphBench.h"

namespace {

using support::ChartGraphBench;
using support::Corners;
using support::Kinds;
using support::Repeat;

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
const fw::Color kRed = RGB(200, 40, 40), kGreen = RGB(40, 160, 40), kBlue = RGB(40, 40, 200);

// ---- value mapping, flat and three-dimensional --------------------------------------------

struct MapCase {
  const char* name;
  float y, height;
  std::vector<double> values;  // one row; the table's extremes come from it
  std::vector<double> ys;      // where each value lies
};

class LineMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(LineMapping, EveryPointLiesWhereItsValueMaps) {
  const MapCase& c = GetParam();
  for (int type : {5, 14}) {
    ChartGraphBench b(50, c.y, 300, c.height);
    b.Row(c.values);
    auto g = b.Draw(type);
    const int n = static_cast<int>(c.values.size());
    const double step = 300.0 / (n - 1);
    const double left = type == 5 ? 50 : 35;  // the ribbon starts 15 further left
    ASSERT_TRUE(support::AllFinite(*g)) << c.name;
    int shape = 0;
    for (int j = 0; j + 1 < n; ++j) {
      auto seg = g->Item(shape).As<fw::FigureShape>();
      ASSERT_TRUE(seg) << c.name << " " << j;
      const auto p = Corners(*seg);
      // Flat: the line (x0, y0)-(x1, y1); 3-D: corners 0 and 3 are the points.
      const auto& a = p[0];
      const auto& z = type == 5 ? p[1] : p[3];
      EXPECT_NEAR(a.x, left + step * j, 1e-3) << c.name << " " << type;
      EXPECT_NEAR(a.y, c.ys[j], 1e-3) << c.name << " " << type;
      EXPECT_NEAR(z.x, left + step * (j + 1), 1e-3) << c.name << " " << type;
      EXPECT_NEAR(z.y, c.ys[j + 1], 1e-3) << c.name << " " << type;
      shape += type == 5 ? 2 : 1;  // the flat form puts the point's marker after it
    }
    if (type == 5) {
      // Markers in whole pixels, truncated from the position worked out in
      // double precision from the float scale (so -50 at 200 in "BelowZero"
      // comes out 199.9999994 and its marker at 199); the last marker after
      // the last segment.
      for (int j = 0; j < n; ++j) {
        auto m = g->Item(2 * j + (j == n - 1 ? 0 : 1)).As<fw::OvalShape>();
        ASSERT_TRUE(m) << c.name << " marker " << j;
        EXPECT_EQ(m->X(), std::trunc(left + step * j)) << c.name;
        EXPECT_EQ(m->Y(), std::trunc(m->Y())) << c.name;
        EXPECT_LE(std::fabs(m->Y() - c.ys[j]), 1.0) << c.name;
      }
    }
    if (type == 5 && std::string(c.name) == "BelowZero") {
      EXPECT_EQ(g->Item(1)->Y(), 199);
      EXPECT_EQ(g->Item(3)->Y(), 152);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineMapping,
    ::testing::Values(
        // Scale 1.9: 0 on the bottom edge (240), 100 at 5 % below the top (50).
        MapCase{"FromZero", 40, 200, {0, 100, 50}, {240, 50, 145}},
        // Scale 0.95, base -47.5: -50 on the bottom edge, 0 at 152.5, 150 at 10.
        MapCase{"BelowZero", 0, 200, {-50, 0, 150}, {200, 152.5, 10}},
        // Every value 0: the range counts as 1 and the line lies on the bottom edge.
        MapCase{"RangeZero", 40, 200, {0, 0, 0}, {240, 240, 240}},
        // All equal below zero: the range counts as 1, -5 on the bottom edge.
        MapCase{"RangeZeroNegative", 0, 100, {-5, -5}, {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- order, colours, markers --------------------------------------------------------------

TEST(LineChart, RowsDrawSegmentsEachFollowedByTheMarkerOfItsStartThenTheTitles) {
  ChartGraphBench b(50, 10, 300, 200);
  b.graph->xAxis->x = 40;
  b.graph->xAxis->y = 250;
  b.Row({10, 40, 20, 30}, kRed);
  b.Row({5, 5, 50, 0}, kGreen);
  b.Row({20, 10, 10, 60}, kBlue);
  b.data->RowDataPointer[1] = 1;
  b.Titles();
  auto g = b.Draw(5);
  // 9 segments, 12 markers, 4 titles.
  EXPECT_EQ(Kinds(*g), "FOFOFOO" "FRFRFRR" "FOFOFOO" "SSSS");
  auto seg = b.At<fw::FigureShape>(7);
  ASSERT_EQ(seg->Count(), 1);
  EXPECT_EQ(seg->BorderColor(), kGreen);
  EXPECT_EQ(seg->Border(), 100);
  EXPECT_EQ(seg->BorderWidth(), 1);
  auto marker = b.At<fw::RoundRectShape>(8);
  EXPECT_EQ(marker->BorderColor(), kGreen);
  EXPECT_EQ(marker->FillColor(), RGB(255, 255, 255));
  EXPECT_EQ(marker->Width(), 12);
  EXPECT_EQ(marker->Height(), 12);
  EXPECT_EQ(marker->BorderWidth(), 4);
  for (int c = 0; c < 4; ++c) {
    auto t = b.At<fw::StringShape>(21 + c);
    EXPECT_EQ(t->Text().Utf8(), "c" + std::to_string(c));
    EXPECT_NEAR(t->X(), 40 + 100.0 * c, 1e-3);
    EXPECT_EQ(t->Y(), 250);
  }
}

TEST(LineChart, TheMarkerKindOfARowChoosesItsMarkers) {
  const struct {
    int kind;
    const char* kinds;
  } cases[] = {{0, "FOO"}, {1, "FRR"}, {2, "F"}, {3, "FSS"}, {7, "F"}};
  for (const auto& c : cases) {
    ChartGraphBench b(0, 0, 100, 100);
    b.Row({1, 2});
    b.data->RowDataPointer[0] = c.kind;
    b.Titles();
    EXPECT_EQ(Kinds(*b.Draw(5)), std::string(c.kinds) + "SS") << c.kind;
  }
}

// ---- three-dimensional ribbons -------------------------------------------------------------

TEST(LineChart, RibbonFacesLeanAtTheInnerJointsAndShadeByTheSlope) {
  ChartGraphBench b(50, 0, 300, 100);
  b.graph->xAxis->x = 50;
  b.graph->xAxis->y = 120;
  b.Row({10, 20, 20, 5}, kRed);  // scale 95 / 20 = 4.75: y 52.5, 5, 5, 76.25
  b.Titles();
  auto g = b.Draw(14);
  EXPECT_EQ(b.graph->X3D, -6);
  EXPECT_EQ(b.graph->Y3D, 12);
  ASSERT_EQ(Kinds(*g), "FFFSSSS");  // no markers
  const struct {
    std::vector<support::Pt> corners;
    fw::Color fill;
  } faces[] = {
      {{{35, 52.5}, {35, 64.5}, {129, 17}, {135, 5}, {35, 52.5}}, kRed},                // rising, upright start
      {{{135, 5}, {129, 17}, {229, 17}, {235, 5}, {135, 5}}, LightenColor(kRed, -20)},  // level
      {{{235, 5}, {229, 17}, {335, 88.25}, {335, 76.25}, {235, 5}}, LightenColor(kRed, -20)},  // falling, upright end
  };
  for (int i = 0; i < 3; ++i) {
    auto f = b.At<fw::FigureShape>(i);
    const auto p = Corners(*f);
    ASSERT_EQ(p.size(), 5u) << i;
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_NEAR(p[k].x, faces[i].corners[k].x, 1e-3) << i << "/" << k;
      EXPECT_NEAR(p[k].y, faces[i].corners[k].y, 1e-3) << i << "/" << k;
    }
    EXPECT_EQ(f->FillColor(), faces[i].fill) << i;
    EXPECT_EQ(f->Fill(), 100);
    EXPECT_EQ(f->Border(), 100);
    EXPECT_EQ(f->BorderWidth(), 1);
    EXPECT_EQ(f->BorderColor(), RGB(0, 0, 0));
  }
  // Titles 30 left and 20 down.
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(b.At<fw::StringShape>(3 + c)->X(), 50 + 100.0 * c - 30, 1e-3);
    EXPECT_EQ(b.At<fw::StringShape>(3 + c)->Y(), 140);
  }
}

TEST(LineChart, ARibbonOfTwoValuesStartsUprightAndEndsSlanted) {
  ChartGraphBench b(50, 0, 300, 100);
  b.Row({20, 10}, kBlue);  // scale 4.75: y 5 and 52.5
  auto g = b.Draw(14);
  ASSERT_EQ(Kinds(*g), "FSS");
  const auto p = Corners(*b.At<fw::FigureShape>(0));
  const std::vector<support::Pt> want = {{35, 5}, {35, 17}, {329, 64.5}, {335, 52.5}, {35, 5}};
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(p[k].x, want[k].x, 1e-3) << k;
    EXPECT_NEAR(p[k].y, want[k].y, 1e-3) << k;
  }
  EXPECT_EQ(b.At<fw::FigureShape>(0)->FillColor(), LightenColor(kBlue, -20));
}

TEST(LineChart, WithoutRowsOnlyTheTitlesStandUnshiftedEvenInThreeDimensions) {
  ChartGraphBench b(50, 0, 300, 100);
  b.graph->xAxis->x = 50;
  b.graph->xAxis->y = 120;
  b.data->SetColumns(4);
  b.Titles();
  auto g = b.Draw(14);
  ASSERT_EQ(Kinds(*g), "SSSS");
  EXPECT_EQ(b.At<fw::StringShape>(3)->X(), 350);
  EXPECT_EQ(b.At<fw::StringShape>(3)->Y(), 120);
}

// ---- degenerate tables --------------------------------------------------------------------

TEST(LineChart, DegenerateTablesDrawOnlyFiniteShapes) {
  const struct {
    const char* name;
    std::vector<double> values;
    const char* flat;
  } cases[] = {
      {"one column", {19}, "OS"},  // its point at the left edge, its title under it
      {"no column", {}, ""},
      {"all zero", {0, 0, 0}, "FOFOOSSS"},
      {"infinite values", {-HUGE_VAL, 5, HUGE_VAL}, "FOFOOSSS"},  // read as 0
  };
  for (const auto& c : cases)
    for (int type : {5, 14}) {
      ChartGraphBench b(50, 10, 300, 100);
      b.Row(c.values);
      b.Titles();
      auto g = b.Draw(type);
      EXPECT_TRUE(support::AllFinite(*g)) << c.name << " " << type;
      if (type == 5) {
        EXPECT_EQ(Kinds(*g), c.flat) << c.name;
      }
    }
  ChartGraphBench one(50, 10, 300, 100);
  one.Row({19});
  one.Draw(5);
  EXPECT_EQ(one.At<fw::OvalShape>(0)->X(), 50);
  EXPECT_EQ(one.At<fw::OvalShape>(0)->Y(), 15);  // 19 is the maximum: 5 % below the top
}

TEST(LineChart, DrawingAgainGivesTheSameShapes) {
  ChartGraphBench b(50, 10, 300, 200);
  b.Row({10, 40, 20}, kRed);
  b.Row({30, -10, 5}, kGreen);
  b.Titles();
  const std::string ribbon = support::Dump(*b.Draw(14));
  const std::string flat = support::Dump(*b.Draw(5));
  EXPECT_EQ(b.graph->X3D, 0);
  EXPECT_EQ(support::Dump(*b.Draw(14)), ribbon);
  EXPECT_EQ(support::Dump(*b.Draw(5)), flat);
}

}  // namespace

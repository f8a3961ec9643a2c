// Whole charts drawn into pictures in the charts page's looks, checked on
// their pixels: series inside the plot area whatever the values (negative
// stacks, cells that are no finite number) and the 3-D wall of the grid.
// CHART_SHOTS=<folder> keeps the pictures there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "charts/Chart123.h"
#include "charts/ChartThemes.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/testing.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
constexpr int kWidth = 600, kHeight = 400;
// The default look's first two row colours and its grey bands.
const fw::Color kRow1 = RGB(0xD1, 0xE8, 0xF9), kRow2 = RGB(0xFA, 0xDB, 0x7B), kBand = RGB(0x87, 0x87, 0x87);

struct Box {
  int left, top, right, bottom;  // inclusive
  bool Holds(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

class Plot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }

  // A chart in the charts page's default look with these rows.
  fw::Ref<Chart123> Chart(int type, const std::vector<std::vector<double>>& rows) {
    auto chart = fw::New<Chart123>();
    ApplyChartThemeDefault(chart);
    // Plain fronts (no gradient) in the rows' own colours, and no legend
    // with its markers in those colours beside the plot.
    chart->Style->Gradient = false;
    chart->ChartLegend->Visible = false;
    chart->ChartGrid->ChartData = chart->ChartData;
    chart->ChartType = type;
    chart->Title = "Umsatz";
    chart->ChartData->Clear();
    int n = 0;
    for (const auto& r : rows) chart->ChartData->AddRow("Zeile " + fw::String(std::to_string(++n)), "", r);
    for (int c = 0; c < chart->ChartData->Columns(); ++c)
      chart->ChartData->ColumnTitle[static_cast<std::size_t>(c)] = "S" + fw::String(std::to_string(c + 1));
    return chart;
  }

  fw::Ref<fw::Picture> Draw(Chart123& chart, const std::string& name) {
    auto pic = fw::New<fw::Picture>(kWidth, kHeight, 24);
    chart.Draw(*pic->Graphics(), 0, 0, kWidth, kHeight);
    if (const char* dir = std::getenv("CHART_SHOTS"))
      pic->Save(fw::String(std::string(dir) + "/" + name + ".png"), fw::Picture::Format::PNG);
    return pic;
  }

  // The plot area as the grid laid it out, widened by the 3-D depth (30
  // left, 20 down) for the 3-D types and by `slack` pixels all round.
  static Box PlotBox(const Chart123& chart, int slack) {
    const ThemeStyle& s = *chart.ChartGrid->Style;
    const bool threeD = chart.ChartGrid->ThreeD;
    return {static_cast<int>(std::floor(s.x)) - (threeD ? 30 : 0) - slack, static_cast<int>(std::floor(s.y)) - slack,
            static_cast<int>(std::ceil(s.x + s.width)) + slack,
            static_cast<int>(std::ceil(s.y + s.height)) + (threeD ? 20 : 0) + slack};
  }

  // Pixels of colour c inside and outside the box.
  static std::pair<int, int> Count(const fw::Picture& pic, fw::Color c, const Box& box) {
    int in = 0, out = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pic.Pixel(x, y) == c) ++(box.Holds(x, y) ? in : out);
    return {in, out};
  }
};

// Fault: stacked charts took the stacked range but the plain minimum, so
// the zero line and its "0" went above the plot and segments spilled out of
// it (an all-negative 3-D stack drew below it). Negatives stack down from
// the zero line and every segment lies inside the plot.
TEST_F(Plot, StackedChartsWithNegativeValuesStayInsideThePlot) {
  const struct {
    const char* what;
    std::vector<std::vector<double>> rows;
  } tables[] = {
      {"mixed", {{30, -20, 10}, {-10, 40, -25}}},
      {"all negative", {{-10, -20, -5}, {-15, -5, -30}}},
      {"positive sums over negative cells", {{50, 60, 5}, {-40, -10, -2}}},
  };
  for (const auto& t : tables)
    for (int type : {2, 4, 11, 13}) {
      SCOPED_TRACE(std::string(t.what) + ", type " + std::to_string(type));
      auto chart = Chart(type, t.rows);
      auto pic = Draw(*chart, "stacked_" + std::to_string(type) + "_" + t.what);
      const Box plot = PlotBox(*chart, 1);
      for (fw::Color c : {kRow1, kRow2}) {
        const auto [in, out] = Count(*pic, c, plot);
        EXPECT_GT(in, 100);
        EXPECT_EQ(out, 0);
      }
    }
}

// Fault: one infinite cell widened the maximum to infinity, the range fell
// back to 1 and the finite values drew many times the plot's height. Such a
// cell is left out of the extremes as it is left out of the drawing.
TEST_F(Plot, ACellThatIsNoFiniteNumberLeavesTheScaleToTheOthers) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (double odd : {inf, -inf, nan})
    for (int type : {1, 2, 3, 5, 10}) {
      SCOPED_TRACE(std::to_string(odd) + ", type " + std::to_string(type));
      auto chart = Chart(type, {{10, odd, 30}, {20, 5, 15}});
      EXPECT_EQ(chart->ChartData->MaxValue, 30);
      EXPECT_EQ(chart->ChartData->MinValue, 0);
      auto pic = Draw(*chart, "odd_" + std::to_string(type) + "_" + std::to_string(odd));
      // The line chart's markers reach a few pixels past the plot's edges.
      const Box plot = PlotBox(*chart, type == 5 ? 10 : 1);
      int inside = 0;
      for (fw::Color c : {kRow1, kRow2}) {
        const auto [in, out] = Count(*pic, c, plot);
        inside += in;
        EXPECT_EQ(out, 0);
      }
      EXPECT_GT(inside, 100);
    }
  // A column of the largest value reaches the plot's top: the scale is the
  // finite values'.
  auto chart = Chart(1, {{10, inf, 30}});
  auto pic = Draw(*chart, "odd_top");
  const ThemeStyle& s = *chart->ChartGrid->Style;
  bool reached = false;
  for (int x = static_cast<int>(s.x); x < static_cast<int>(s.x + s.width); ++x)
    reached = reached || pic->Pixel(x, static_cast<int>(s.y) + 4) == kRow1;
  EXPECT_TRUE(reached);
}

// Fault: the 3-D grid added a "floor" to the last band's side piece with the
// plot's height as y and the band's edge as x: a grey wedge over the left
// wall. The wall shows the bands' side pieces and nothing between them.
TEST_F(Plot, TheThreeDimensionalWallShowsOnlyTheBands) {
  auto chart = Chart(10, {{42, 120, 110, 60}, {80, 20, 100, 70}});
  chart->Style->Gradient = true;  // the page's own look
  chart->ChartLegend->Visible = true;
  auto pic = Draw(*chart, "wall");
  const ThemeStyle& s = *chart->ChartGrid->Style;
  const int intervals = chart->ChartGrid->Intervals;
  const double step = s.height / intervals;
  // The wall: each interval's side piece runs from the plot's left edge 30
  // left and 20 down, so d pixels left of the edge interval i (counted from
  // the top) spans s.y + i * step + d * 2 / 3 to one step lower. The bands
  // are the odd intervals counted from the bottom. Scanned left of the
  // first column's front, a few pixels clear of the interval lines.
  int bandPixels = 0, wrong = 0;
  for (int x = static_cast<int>(s.x) - 29; x <= static_cast<int>(s.x) - 20; ++x) {
    const double d = s.x - x;
    for (int y = static_cast<int>(s.y) - 5; y < static_cast<int>(s.y + s.height) + 25; ++y) {
      const double at = (y - s.y - d * 2.0 / 3.0) / step;
      const double into = (at - std::floor(at)) * step;
      if (into < 3 || into > step - 3) continue;
      const int i = static_cast<int>(std::floor(at));
      const bool band = i >= 0 && i < intervals && (intervals - 1 - i) % 2 == 1;
      const bool grey = pic->Pixel(x, y) == kBand;
      if (band && grey) ++bandPixels;
      if (band != grey) {
        ++wrong;
        if (wrong <= 5) ADD_FAILURE() << "at " << x << ", " << y << (band ? ": no band" : ": grey outside the bands");
      }
    }
  }
  EXPECT_GT(bandPixels, 100);
  EXPECT_EQ(wrong, 0);
}

}  // namespace

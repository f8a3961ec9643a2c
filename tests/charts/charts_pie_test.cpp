// The pie chart (types 8 and 17): slice angles, the grid of pies, the
// three-dimensional layers, the running angle across pies, pies that sum to
// 0 and cells smaller than their margin, and the painted slices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "support/ChartGraphBench.h"

namespace {

using support::ChartGraphBench;
using support::Kinds;
using support::Repeat;

constexpr double kPi = 3.14159265358979323846;
constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
const fw::Color kRed = RGB(220, 60, 60), kGreen = RGB(60, 180, 60), kBlue = RGB(60, 60, 220);

// One column per pie: rows[k][j] is slice k of pie j.
ChartGraphBench Pies(float w, float h, const std::vector<std::vector<double>>& rows) {
  ChartGraphBench b(0, 0, w, h);
  const fw::Color colours[] = {kRed, kGreen, kBlue};
  for (std::size_t k = 0; k < rows.size(); ++k) b.Row(rows[k], colours[k % 3]);
  return b;
}

TEST(PieChart, SlicesFollowEachOtherFromTwelveOClock) {
  ChartGraphBench b = Pies(300, 200, {{1}, {1}, {2}});
  b.graph->Style->FillTransparent = 80;
  auto g = b.Draw(8);
  ASSERT_EQ(Kinds(*g), "AAA");
  const struct {
    double start, arc;
    fw::Color colour;
  } want[] = {{-kPi / 2, kPi / 2, kRed}, {0, kPi / 2, kGreen}, {kPi / 2, kPi, kBlue}};
  for (int k = 0; k < 3; ++k) {
    auto a = b.At<fw::ArcShape>(k);
    EXPECT_NEAR(a->StartAngle(), want[k].start, 1e-12) << k;
    EXPECT_NEAR(a->ArcAngle(), want[k].arc, 1e-12) << k;
    EXPECT_EQ(a->FillColor(), want[k].colour) << k;
    EXPECT_EQ(a->X(), 150);
    EXPECT_EQ(a->Y(), 100);
    EXPECT_EQ(a->Width(), 200);  // the smaller side, no margin for one pie
    EXPECT_EQ(a->Height(), 200);
    EXPECT_EQ(a->Fill(), 80);
  }
}

TEST(PieChart, ThreeDimensionalPiesStackDarkerLayersUnderTheRaisedTopFace) {
  ChartGraphBench b = Pies(300, 200, {{1}, {1}, {2}});
  auto g = b.Draw(17);
  ASSERT_EQ(Kinds(*g), Repeat("A", 39));  // depth 12: 13 layers of 3 slices
  for (int layer = 0; layer < 13; ++layer) {
    const int n = 12 - layer;  // the lowest layer first
    for (int k = 0; k < 3; ++k) {
      auto a = b.At<fw::ArcShape>(3 * layer + k);
      EXPECT_NEAR(a->X(), 150 + n / 1.5, 1e-4) << n;
      EXPECT_NEAR(a->Y(), 88 + n, 1e-9) << n;
      const fw::Color row = k == 0 ? kRed : k == 1 ? kGreen : kBlue;
      EXPECT_EQ(a->FillColor(), n > 0 ? LightenColor(row, -45) : row) << n;
    }
    // Every layer starts again at twelve o'clock (up to rounding).
    const double start = b.At<fw::ArcShape>(3 * layer)->StartAngle();
    EXPECT_NEAR(std::remainder(start + kPi / 2, 2 * kPi), 0, 1e-9) << n;
  }
}

struct GridCase {
  const char* name;
  int type, pies;
  float w, h;
  std::vector<std::pair<double, double>> centres;  // of the top faces
  double diameter;
  int arcsPerPie;
};

class PieGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(PieGrid, PiesFillTheCellsRowByRow) {
  const GridCase& c = GetParam();
  std::vector<double> values(static_cast<std::size_t>(c.pies), 1.0);
  ChartGraphBench b = Pies(c.w, c.h, {values, values});
  auto g = b.Draw(c.type);
  ASSERT_EQ(g->Count(), c.pies * c.arcsPerPie) << c.name;
  for (int j = 0; j < c.pies; ++j) {
    auto top = b.At<fw::ArcShape>((j + 1) * c.arcsPerPie - 1);  // the last slice of the top face
    EXPECT_NEAR(top->X(), c.centres[j].first, 1e-4) << c.name << " pie " << j;
    EXPECT_NEAR(top->Y(), c.centres[j].second, 1e-4) << c.name << " pie " << j;
    EXPECT_NEAR(top->Width(), c.diameter, 1e-4) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieGrid,
    ::testing::Values(
        // Wide: ceil(5 / 2) columns, two rows of cells 100 x 100; the last cell stays empty.
        GridCase{"FiveWide", 8, 5, 300, 200, {{50, 50}, {150, 50}, {250, 50}, {50, 150}, {150, 150}}, 95, 2},
        GridCase{"FiveHigh", 8, 5, 200, 300, {{50, 50}, {150, 50}, {50, 150}, {150, 150}, {50, 250}}, 95, 2},
        // Two pies one above the other when the plot is at least as wide as high ...
        GridCase{"TwoWide", 8, 2, 300, 200, {{150, 50}, {150, 150}}, 95, 2},
        // ... and side by side when it is higher than wide.
        GridCase{"TwoHigh", 8, 2, 200, 300, {{50, 150}, {150, 150}}, 95, 2},
        // Three dimensions with more than one pie: depth 8, margin 14.
        GridCase{"TwoWideThreeD", 17, 2, 300, 200, {{150, 42}, {150, 142}}, 86, 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieChart, ZeroAndNegativeValuesKeepTheirSlices) {
  ChartGraphBench b = Pies(200, 200, {{3}, {0}, {-1}});  // total 2
  ASSERT_EQ(Kinds(*b.Draw(8)), "AAA");
  EXPECT_NEAR(b.At<fw::ArcShape>(0)->ArcAngle(), 3 * kPi, 1e-12);
  EXPECT_EQ(b.At<fw::ArcShape>(1)->ArcAngle(), 0);
  EXPECT_NEAR(b.At<fw::ArcShape>(2)->ArcAngle(), -kPi, 1e-12);
}

TEST(PieChart, APieThatSumsToZeroDrawsNothingAndLeavesTheAngleAsItWas) {
  for (int type : {8, 17}) {
    // Pie 0 draws a full turn per layer, pie 1 sums to 0, pie 2 follows on.
    ChartGraphBench b = Pies(300, 200, {{1, 1, 1}, {1, -1, 3}});
    auto g = b.Draw(type);
    const int layers = type == 8 ? 1 : 9;
    ASSERT_EQ(g->Count(), 2 * 2 * layers) << type;
    EXPECT_TRUE(support::AllFinite(*g)) << type;
    double angle = 0;
    for (int i = 0; i < 2 * layers; ++i) angle += b.At<fw::ArcShape>(i)->ArcAngle();
    auto next = b.At<fw::ArcShape>(2 * layers);
    EXPECT_NEAR(next->StartAngle(), angle - kPi / 2, 1e-12) << type;
    EXPECT_NEAR(next->ArcAngle(), kPi / 2, 1e-12) << type;
    EXPECT_NEAR(next->X(), 75 + (type == 8 ? 0 : 8 / 1.5), 1e-4) << type;  // still the third cell
  }
  ChartGraphBench empty = Pies(300, 200, {{0}, {0}});
  EXPECT_EQ(empty.Draw(8)->Count(), 0);
}

TEST(PieChart, CellsSmallerThanTheirMarginDrawNothing) {
  const struct {
    int type;
    float w, h;
    int arcs;
  } cases[] = {
      {8, 300, 10, 0},    // cells 300 x 5: diameter 0
      {8, 300, 8, 0},     // diameter -1
      {8, 300, 12, 4},    // diameter 1
      {17, 300, 20, 0},   // cells 10 high, margin 14
      {17, 300, 30, 36},  // diameter 1
      {8, 0, 0, 0},       // one pie in an empty plot
  };
  for (const auto& c : cases) {
    ChartGraphBench b = Pies(c.w, c.h, {{1, 2}, {3, 4}});
    if (c.w == 0) b = Pies(0, 0, {{1}, {3}});
    EXPECT_EQ(b.Draw(c.type)->Count(), c.arcs) << c.type << " " << c.w << "x" << c.h;
  }
}

TEST(PieChart, NoRowsOrNoColumnsDrawNothing) {
  ChartGraphBench rows(0, 0, 300, 200);
  rows.data->SetColumns(3);
  EXPECT_EQ(rows.Draw(8)->Count(), 0);
  EXPECT_EQ(rows.Draw(17)->Count(), 0);
  ChartGraphBench columns(0, 0, 300, 200);
  columns.Row({});
  EXPECT_EQ(columns.Draw(17)->Count(), 0);
}

TEST(PieChart, DrawingAgainStartsAgainAtTwelveOClock) {
  ChartGraphBench b = Pies(300, 200, {{1, 2}, {2, 1}});
  const std::string first = support::Dump(*b.Draw(17));
  EXPECT_EQ(support::Dump(*b.Draw(17)), first);
}

// ---- painted -------------------------------------------------------------------------------

TEST(PieChart, PaintedSlicesShowTheirColoursWhereTheirAnglesLie) {
  ChartGraphBench b = Pies(200, 200, {{1}, {1}, {2}});
  b.graph->Style->y = 20;  // room under the 3-D pie's lowest layer
  for (int type : {8, 17}) {
    auto pic = fw::New<fw::Picture>(220, 240, 24);
    auto g = pic->Graphics();
    g->SetForeColor(RGB(255, 255, 255));
    g->FillRect(0, 0, 220, 240);
    g->DrawObject(b.Draw(type));
    // Top face centred on (100, 120), 12 higher in 3-D.
    const int cy = type == 8 ? 120 : 108;
    EXPECT_EQ(pic->Pixel(140, cy - 40), kRed) << type;    // twelve to three o'clock
    EXPECT_EQ(pic->Pixel(140, cy + 40), kGreen) << type;  // three to six
    EXPECT_EQ(pic->Pixel(50, cy), kBlue) << type;         // six to twelve
    EXPECT_EQ(pic->Pixel(3, 23), RGB(255, 255, 255)) << type;
    if (type == 17) {
      // Below the top face the side shows the layers darkened by 45.
      EXPECT_EQ(pic->Pixel(90, 214), LightenColor(kBlue, -45));
      EXPECT_EQ(pic->Pixel(160, 200), LightenColor(kGreen, -45));
    } else {
      EXPECT_EQ(pic->Pixel(90, 224), RGB(255, 255, 255));
    }
  }
}

}  // namespace

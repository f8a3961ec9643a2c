// The stacked area chart (types 7 and 16): bands on the running totals,
// their closing along the base line or the bands beneath, markers, faces,
// separators and titles; stacks whose columns all sum to 0; and the plot
// width, which the three-dimensional form narrows only for its own drawing.
#include <gtest/gtest.h>

#include <vector>

#include "charts/Chart123.h"
#include "fw/Picture.h"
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

// Two rows 10, 20, 30 and 5, 5, 20 over three columns: stacked sums 15, 25,
// 50, so on a plot 100 high the scale is 2.
ChartGraphBench TwoRows(float x, float width, int rows0col0 = 10) {
  ChartGraphBench b(x, 0, width, 100);
  b.Row({static_cast<double>(rows0col0), 20, 30}, kRed);
  b.Row({5, 5, 20}, kGreen);
  b.Titles();
  b.data->CalculateStackedMinMax();
  return b;
}

// ---- flat ----------------------------------------------------------------------------------

TEST(StackedArea, FlatBandsStackOnTheRowsBeneath) {
  ChartGraphBench b = TwoRows(0, 200);
  b.graph->xAxis->x = 0;
  b.graph->xAxis->y = 120;
  auto g = b.Draw(7);
  // Bands (row 1, row 0), markers of row 0 and row 1, the separator of
  // column 1 at position 4, the titles.
  ASSERT_EQ(Kinds(*g), "FFOO" "F" "OOOO" "SSS");
  auto top = b.At<fw::FigureShape>(0), bottom = b.At<fw::FigureShape>(1);
  // Row 0: upper edge 80, 60, 40; closed one pixel above the bottom edge.
  ExpectCorners(*bottom, {{0, 80}, {100, 60}, {200, 40}, {200, 99}, {0, 99}, {0, 80}}, "row 0");
  // Row 1: upper edge 70, 50, 0; back along row 0's edge 40, 60, 80.
  ExpectCorners(*top, {{0, 70}, {100, 50}, {200, 0}, {200, 40}, {100, 60}, {0, 80}, {0, 70}}, "row 1");
  EXPECT_EQ(bottom->FillColor(), kRed);
  EXPECT_EQ(top->FillColor(), kGreen);
  EXPECT_EQ(top->Border(), 100);
  EXPECT_EQ(top->BorderColor(), RGB(0, 0, 0));
  // Markers on the points, in whole pixels, in the row's colour.
  const Pt marks[] = {{0, 80}, {100, 60}, {200, 40}, {0, 70}, {100, 50}, {200, 0}};
  const int at[] = {2, 3, 5, 6, 7, 8};
  for (int i = 0; i < 6; ++i) {
    auto m = b.At<fw::OvalShape>(at[i]);
    ASSERT_TRUE(m) << i;
    EXPECT_EQ(m->X(), marks[i].x) << i;
    EXPECT_EQ(m->Y(), marks[i].y) << i;
    EXPECT_EQ(m->BorderColor(), i < 3 ? kRed : kGreen) << i;
    EXPECT_EQ(m->FillColor(), RGB(255, 255, 255));
  }
  // The separator runs from the top of the stack down to the bottom edge.
  ExpectCorners(*b.At<fw::FigureShape>(4), {{100, 50}, {100, 100}}, "separator");
  EXPECT_EQ(b.At<fw::StringShape>(10)->X(), 100);
  EXPECT_EQ(b.At<fw::StringShape>(10)->Y(), 120);
}

TEST(StackedArea, ABandOverAZeroAtColumnZeroClosesAlongTheBaseLine) {
  ChartGraphBench b(0, 0, 200, 100);
  b.Row({0, 10, 10}, kRed);
  b.Row({5, 5, 5}, kGreen);
  b.data->CalculateStackedMinMax();  // sums 5, 15, 15: scale 100 / 15
  b.Draw(7);
  auto top = b.At<fw::FigureShape>(0);  // row 1, painted under row 0
  EXPECT_EQ(top->FillColor(), kGreen);
  const auto p = Corners(*top);
  ASSERT_EQ(p.size(), 6u);
  EXPECT_NEAR(p[3].y, 99, 1e-3);
  EXPECT_NEAR(p[4].y, 99, 1e-3);
  EXPECT_EQ(b.At<fw::FigureShape>(1)->FillColor(), kRed);
}

TEST(StackedArea, ThreeRowsOfFourValuesGiveBandsMarkersSeparatorsAndTitles) {
  ChartGraphBench b(0, 0, 300, 100);
  b.Row({10, 40, 20, 30}, kRed);
  b.Row({5, 5, 50, 0}, kGreen);
  b.Row({20, 10, 10, 60}, kBlue);
  b.Titles();
  b.data->CalculateStackedMinMax();
  // The separators of columns 2 and 1 stand at position 4, column 2's first.
  ASSERT_EQ(Kinds(*b.Draw(7)), "FFFO" "FF" + Repeat("O", 11) + "SSSS");
  EXPECT_NEAR(Corners(*b.At<fw::FigureShape>(4))[0].x, 200, 1e-3);
  EXPECT_NEAR(Corners(*b.At<fw::FigureShape>(5))[0].x, 100, 1e-3);
  EXPECT_EQ(b.At<fw::FigureShape>(0)->FillColor(), kBlue);
}

TEST(StackedArea, RowOpacityAndMarkerKindComeFromTheRow) {
  ChartGraphBench b = TwoRows(0, 200);
  b.data->RowStyle[1]->FillTransparent = 50;
  b.data->RowDataPointer[0] = 2;  // no markers
  b.data->RowDataPointer[1] = 1;
  b.graph->Style->FillTransparent = 20;  // not read
  ASSERT_EQ(Kinds(*b.Draw(7)), "FFRRFRSSS");
  EXPECT_EQ(b.At<fw::FigureShape>(0)->Fill(), 50);
  EXPECT_EQ(b.At<fw::FigureShape>(0)->Border(), 100);
  EXPECT_EQ(b.At<fw::FigureShape>(1)->Fill(), 100);
}

// ---- three dimensions ----------------------------------------------------------------------

TEST(StackedArea, ThreeDimensionalStackMovesLeftAndDownWithFacesReachingBack) {
  // Plot at x 100, 108 wide: 8 narrower, the columns stand 50 apart.
  ChartGraphBench b = TwoRows(100, 108);
  b.graph->xAxis->x = 100;
  b.graph->xAxis->y = 120;
  b.data->RowStyle[1]->FillTransparent = 60;
  auto g = b.Draw(16);
  // Bands, row 0's side face, row 1's two top faces (the separator between
  // them at position 4) and side face, the titles; no markers.
  ASSERT_EQ(Kinds(*g), "FFFFFFFSSS");
  ExpectCorners(*b.At<fw::FigureShape>(1), {{85, 95}, {135, 75}, {185, 55}, {185, 114}, {85, 114}, {85, 95}},
                "row 0");
  ExpectCorners(*b.At<fw::FigureShape>(0),
                {{85, 85}, {135, 65}, {185, 15}, {185, 55}, {135, 75}, {85, 95}, {85, 85}}, "row 1");
  auto side0 = b.At<fw::FigureShape>(2);
  ExpectCorners(*side0, {{185, 55}, {185, 115}, {200, 100}, {200, 40}, {185, 55}}, "side 0");
  EXPECT_EQ(side0->FillColor(), LightenColor(kRed, 30));
  EXPECT_EQ(side0->Fill(), 100);
  auto face = b.At<fw::FigureShape>(3);
  ExpectCorners(*face, {{100, 70}, {150, 50}, {135, 65}, {85, 85}, {100, 70}}, "top face 0");
  EXPECT_EQ(face->FillColor(), LightenColor(kGreen, -15));  // rising
  EXPECT_EQ(face->Fill(), 60);
  EXPECT_EQ(face->Border(), 100);
  EXPECT_EQ(face->BorderWidth(), 1);
  ExpectCorners(*b.At<fw::FigureShape>(4), {{135, 65}, {135, 115}}, "separator");
  auto side1 = b.At<fw::FigureShape>(6);
  ExpectCorners(*side1, {{185, 15}, {185, 55}, {200, 40}, {200, 0}, {185, 15}}, "side 1");
  EXPECT_EQ(side1->FillColor(), LightenColor(kGreen, 30));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.At<fw::StringShape>(7 + k)->X(), 100 + 50.0 * k - 30, 1e-3);
    EXPECT_EQ(b.At<fw::StringShape>(7 + k)->Y(), 135);
  }
}

TEST(StackedArea, LevelOrFallingTopFacesAreLighter) {
  ChartGraphBench b(0, 0, 208, 100);
  b.Row({10, 10, 10}, kRed);
  b.Row({20, 20, 5}, kBlue);  // totals 30, 30, 15: level, then falling
  b.data->CalculateStackedMinMax();
  b.Draw(16);
  EXPECT_EQ(b.At<fw::FigureShape>(3)->FillColor(), LightenColor(kBlue, 20));
  EXPECT_EQ(b.At<fw::FigureShape>(5)->FillColor(), LightenColor(kBlue, 20));
}

TEST(StackedArea, DrawingAgainWithoutANewLayoutKeepsThePlotWidth) {
  ChartGraphBench b = TwoRows(100, 108);
  const std::string first = support::Dump(*b.Draw(16));
  EXPECT_EQ(b.graph->Style->width, 108);
  EXPECT_EQ(support::Dump(*b.Draw(16)), first);
  EXPECT_EQ(b.graph->Style->width, 108);
  const std::string flat = support::Dump(*b.Draw(7));
  EXPECT_EQ(support::Dump(*b.Draw(7)), flat);
  EXPECT_NEAR(Corners(*b.At<fw::FigureShape>(1))[2].x, 208, 1e-3);  // the full width flat
}

TEST(StackedArea, AnOverlayDrawsOnTheSamePlotWidthAsTheMainChart) {
  // The overlay is drawn without a new layout: it must not find the plot
  // narrowed by the main drawing.
  Chart123 chart;
  chart.ChartGrid->ChartData = chart.ChartData;  // as the canvas sets it up
  chart.ChartData->LoadSampleGroup();
  chart.MultiChartData->LoadSampleGroup();
  chart.ChartType = 16;
  ASSERT_TRUE(chart.Picture(828, 395));
  const float laidOut = chart.ChartGraph->Style->width;  // as the layout left it
  EXPECT_GT(laidOut, 600);
  chart.MultiChartType = 16;
  ASSERT_TRUE(chart.Picture(828, 395));
  EXPECT_EQ(chart.ChartGraph->Style->width, laidOut);
}

// ---- degenerate tables ---------------------------------------------------------------------

TEST(StackedArea, DegenerateTablesDrawOnlyFiniteShapes) {
  const struct {
    const char* name;
    std::vector<std::vector<double>> rows;
    const char* flat;
    const char* threeD;
  } cases[] = {
      // Every column sums to 0: the range counts as 1.
      {"all zero", {{0, 0, 0}, {0, 0, 0}}, "FFOOFOOOOSSS", "FFFFFFFSSS"},
      {"sums zero", {{5, -5, 2}, {-5, 5, -2}}, "FFOOFOOOOSSS", "FFFFFFFSSS"},
      {"one column", {{5}, {8}}, "FFOOS", "FFFFS"},
      {"no column", {{}}, "", ""},
  };
  for (const auto& c : cases)
    for (int type : {7, 16}) {
      ChartGraphBench b(50, 10, 300, 100);
      for (const auto& r : c.rows) b.Row(r);
      b.Titles();
      b.data->CalculateStackedMinMax();
      auto g = b.Draw(type);
      EXPECT_EQ(Kinds(*g), type == 7 ? c.flat : c.threeD) << c.name << " " << type;
      EXPECT_TRUE(support::AllFinite(*g)) << c.name << " " << type;
    }
  // All zero: both bands lie on the base line.
  ChartGraphBench z(50, 10, 300, 100);
  z.Row({0, 0, 0});
  z.Row({0, 0, 0});
  z.data->CalculateStackedMinMax();
  z.Draw(7);
  ExpectCorners(*z.At<fw::FigureShape>(1), {{50, 110}, {200, 110}, {350, 110}, {350, 109}, {50, 109}, {50, 110}},
                "row 0");
}

TEST(StackedArea, WithoutRowsTheTitlesStandUnshiftedAndTheSeparatorsOnTheBaseLine) {
  ChartGraphBench b(0, 0, 308, 100);
  b.graph->xAxis->y = 120;
  b.data->SetColumns(4);
  b.Titles();
  b.data->CalculateStackedMinMax();
  ASSERT_EQ(Kinds(*b.Draw(16)), "FFSSSS");
  EXPECT_EQ(b.At<fw::StringShape>(3)->X(), 100);  // step 100 over the narrowed 300
  EXPECT_EQ(b.At<fw::StringShape>(3)->Y(), 120);
  ExpectCorners(*b.At<fw::FigureShape>(0), {{100, 100}, {100, 100}}, "separator");
}

}  // namespace

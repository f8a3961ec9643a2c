// The column chart (types 1 and 10) and its side-on form, the horizontal bar
// chart (types 3 and 12): the shapes each draws, in order, flat and 3-D, with
// shadows, gradients, titles and hit areas, and what they paint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/Chart123.h"
#include "charts/Chart123Graph.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }
const fw::Color kWhite = RGB(255, 255, 255);
const fw::Color kRow[] = {RGB(0xC0, 0x30, 0x30), RGB(0x30, 0xA0, 0x30), RGB(0x30, 0x30, 0xC0), RGB(0x90, 0x90, 0x20)};

fw::Ref<ThemeStyle> Box(float x, float y, float w, float h) {
  auto s = fw::New<ThemeStyle>();
  s->x = x;
  s->y = y;
  s->width = w;
  s->height = h;
  return s;
}

// A graph laid out by hand: plot box, the two axis boxes and a table.
class Columns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    graph->ChartData = data;
    graph->ChartInteractive = fw::New<Chart123Interactive>();
    graph->xAxis = Box(0, 220, 300, 35);
    graph->yAxis = Box(35, 10, 35, 205);
  }
  void Plot(float x, float y, float w, float h) {
    graph->Style->x = x;
    graph->Style->y = y;
    graph->Style->width = w;
    graph->Style->height = h;
  }
  void Table(const std::vector<std::vector<double>>& rows) {
    data->Clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      data->AddRow("Reihe " + fw::String(std::to_string(r)), "", rows[r]);
      data->RowStyle[r]->FillColor = kRow[r % 4];
      data->RowStyle[r]->BorderColor = kRow[r % 4];
      data->RowStyle[r]->GradientColor = RGB(0xF0, 0xF0, 0xF0);
    }
    for (int c = 0; c < data->Columns(); ++c) data->ColumnTitle[static_cast<std::size_t>(c)] = "K" + fw::String(std::to_string(c));
  }
  fw::Ref<fw::Group2D> Draw(int type) { return graph->Draw(*surface->Graphics(), type); }

  fw::Ref<Chart123Data> data = fw::New<Chart123Data>();
  fw::Ref<Chart123Graph> graph = fw::New<Chart123Graph>();
  fw::Ref<fw::Picture> surface = fw::New<fw::Picture>(10, 10, 24);
};

template <class T>
fw::Ref<T> At(const fw::Ref<fw::Group2D>& g, int i) {
  auto s = g->Item(i).As<T>();
  EXPECT_TRUE(s) << "item " << i;
  return s;
}

struct Rect {
  int item;
  double x, y, w, h;
};
struct Text {
  int item;
  double x, y;
  const char* text;
};

void ExpectRects(const fw::Ref<fw::Group2D>& g, const std::vector<Rect>& rects) {
  for (const Rect& r : rects) {
    auto s = At<fw::RoundRectShape>(g, r.item);
    if (!s) continue;
    EXPECT_NEAR(s->X(), r.x, 1e-3) << r.item;
    EXPECT_NEAR(s->Y(), r.y, 1e-3) << r.item;
    EXPECT_NEAR(s->Width(), r.w, 1e-3) << r.item;
    EXPECT_NEAR(s->Height(), r.h, 1e-3) << r.item;
  }
}

void ExpectTexts(const fw::Ref<fw::Group2D>& g, const std::vector<Text>& texts) {
  for (const Text& t : texts) {
    auto s = At<fw::StringShape>(g, t.item);
    if (!s) continue;
    EXPECT_NEAR(s->X(), t.x, 1e-3) << t.item;
    EXPECT_NEAR(s->Y(), t.y, 1e-3) << t.item;
    EXPECT_EQ(s->Text(), t.text) << t.item;
  }
}

bool AllFinite(const fw::Ref<fw::Group2D>& g) {
  for (const auto& s : g->Items()) {
    if (!std::isfinite(s->X()) || !std::isfinite(s->Y())) return false;
    if (auto r = s.As<fw::RectShape>(); r && (!std::isfinite(r->Width()) || !std::isfinite(r->Height()))) return false;
    if (auto f = s.As<fw::FigureShape>())
      for (const auto& seg : f->Segments())
        if (!std::isfinite(seg.x1) || !std::isfinite(seg.y1) || !std::isfinite(seg.x2) || !std::isfinite(seg.y2))
          return false;
  }
  return true;
}

// ---- columns -----------------------------------------------------------------------------------

TEST_F(Columns, FlatColumnsFillTheirSlotsFromTheBaseLine) {
  Plot(0, 0, 300, 200);
  Table({{10, 20, 30}, {40, 60, 50}, {100, 0, 70}});
  graph->Style->FillTransparent = 90;
  for (int pass = 0; pass < 2; ++pass) {  // drawn twice: nothing carries over
    auto g = Draw(1);
    ASSERT_EQ(g->Count(), 21);  // per category 3 x (column, label), then its title
    // G 100, K 10, S 30, g 3, k 2.
    ExpectRects(g, {{0, 21.5, 190, 27, 20}, {2, 51.5, 160, 27, 80}, {4, 81.5, 100, 27, 200},
                    {14, 221.5, 170, 27, 60}, {16, 251.5, 150, 27, 100}, {11, 181.5, 200, 27, 0}});
    ExpectTexts(g, {{17, 251.5, 120, "50"}, {5, 81.5, 20, "100"}, {12, 181.5, 220, "0"},
                    {6, 50, 220, "K0"}, {13, 150, 220, "K1"}, {20, 250, 220, "K2"}});
    auto col = At<fw::RoundRectShape>(g, 16);
    EXPECT_EQ(col->FillColor(), kRow[1]);
    EXPECT_EQ(col->BorderColor(), kRow[1]);
    EXPECT_EQ(col->Fill(), 90);
    EXPECT_EQ(col->Border(), 90);
    EXPECT_EQ(At<fw::StringShape>(g, 17)->Fill(), 90);
    EXPECT_EQ(At<fw::StringShape>(g, 20)->Fill(), 100);  // category titles keep the default
  }
  // Painted: the column of 50 covers x 238 to 264 and y 100 to 199.
  graph->Style->FillTransparent = 100;
  auto pic = fw::New<fw::Picture>(300, 240, 24);
  pic->Graphics()->DrawObject(Draw(1));
  EXPECT_EQ(pic->Pixel(251, 150), kRow[1]);
  EXPECT_EQ(pic->Pixel(241, 190), kRow[1]);
  EXPECT_EQ(pic->Pixel(251, 97), kWhite);
  EXPECT_EQ(pic->Pixel(236, 150), kWhite);  // the slot's free tenth (x 235 to 237)
  EXPECT_EQ(pic->Pixel(85, 3), kRow[2]);    // 100 reaches the top
}

TEST_F(Columns, ThreeDColumnsScaleHeightPlus20AndMoveLeftAndDown) {
  Plot(0, 0, 320, 200);
  Table({{10, 20, 30}, {40, 60, 50}, {100, 0, 70}});
  auto g = Draw(10);
  // Per column: the column, its top face, its side face, its label; per category its title.
  ASSERT_EQ(g->Count(), 3 * (3 * 4 + 1));
  // G (320 - 20) / 3 = 100, S 30, k 220 / 100: 100 reaches from y 0 to 220, 30 left of its slot.
  ExpectRects(g, {{8, 51.5, 110, 27, 220}, {0, -8.5, 209, 27, 22}});
  ExpectTexts(g, {{11, 51.5, 20, "100"}, {12, 20, 240, "K0"}});
  EXPECT_TRUE(g->Item(9).IsA<fw::FigureShape>());
  EXPECT_TRUE(g->Item(10).IsA<fw::FigureShape>());
  auto top = g->Item(9).As<fw::FigureShape>();
  EXPECT_NEAR(top->Segments()[0].x1, 38, 1e-3);  // the top face 10 right and 12 up (the slot is not the width)
  EXPECT_NEAR(top->Segments()[0].x2, 48, 1e-3);
  EXPECT_NEAR(top->Segments()[0].y2, -12, 1e-3);
  // One category: the whole width, series titles under the columns, moved like them.
  Table({{30}, {60}});
  g = Draw(10);
  ASSERT_EQ(g->Count(), 2 * 5);  // column, faces, label, series title
  // G 320, S 160, g 16, k 220 / 60.
  ExpectRects(g, {{5, 218, 110, 144, 220}});
  ExpectTexts(g, {{4, 50, 240, "Reihe 0"}, {9, 210, 240, "Reihe 1"}});
  EXPECT_EQ(At<fw::StringShape>(g, 9)->Fill(), 100);
}

TEST_F(Columns, NegativeValuesHangFromTheZeroLine) {
  Plot(0, 0, 300, 200);
  Table({{-50, 150}});
  auto g = Draw(1);
  // k = 200 / 200 = 1, zero line at y 150: -50 spans 150 to 200, 150 spans 0 to 150.
  ExpectRects(g, {{0, 81.75, 175, 121.5, -50}, {3, 231.75, 75, 121.5, 150}});
  ExpectTexts(g, {{1, 81.75, 190, "-50"}, {4, 231.75, 20, "150"}});
  // With the gradient: none over the negative column, one strip per row over the other.
  graph->Style->Gradient = true;
  g = Draw(1);
  ASSERT_TRUE(g->Item(0).IsA<fw::RoundRectShape>());
  ASSERT_TRUE(g->Item(1).IsA<fw::StringShape>());
  EXPECT_TRUE(g->Item(4).IsA<fw::FigureShape>());
  EXPECT_EQ(g->Count(), 3 + 1 + 148 + 2);  // the second column's strips on rows 2 to 149
}

TEST_F(Columns, ARangeOf0DrawsFlatColumnsOnTheBaseLine) {
  for (int type : {1, 10, 3, 12}) {
    Plot(60, 10, 300, 200);
    Table({{0, 0}, {0, 0}});
    ASSERT_EQ(data->MaxValue, data->MinValue);
    graph->Style->Shadow = true;
    graph->Style->Gradient = true;
    auto g = Draw(type);
    EXPECT_TRUE(AllFinite(g)) << type;
    for (const auto& s : g->Items()) {
      auto r = s.As<fw::RoundRectShape>();
      if (!r || r->CornerWidth() == 5) continue;  // the shadow rings
      const bool upright = type == 1 || type == 10;
      if (upright) {
        EXPECT_EQ(r->Y(), type == 1 ? 210 : 230) << type;  // on the base line
        EXPECT_EQ(r->Height(), 0) << type;
      } else {
        EXPECT_EQ(r->X(), type == 3 ? 60 : 30) << type;  // on the zero line
        EXPECT_EQ(r->Width(), 0) << type;
      }
    }
    auto pic = fw::New<fw::Picture>(400, 260, 24);
    pic->Graphics()->DrawObject(g);
    // Cells and extremes that are no numbers read as 0.
    Table({{std::nan(""), 5}, {HUGE_VAL, -HUGE_VAL}});
    EXPECT_TRUE(AllFinite(Draw(type))) << type;
  }
}

TEST_F(Columns, ShadowsComeBeforeAndGradientsAfterEachColumn) {
  Plot(0, 0, 300, 200);
  Table({{100, 50}});
  graph->Style->Shadow = true;
  graph->Style->Gradient = true;
  auto g = Draw(1);
  // G 150, K 15, S 135, g 13.5, k 2: the first column centred on (81.75, 100), 121.5 x 200.
  for (int i = 0; i < 10; ++i) {
    auto ring = At<fw::RoundRectShape>(g, i);
    EXPECT_EQ(ring->X(), 85);  // ints of 81 and 100, + 4
    EXPECT_EQ(ring->Y(), 104);
    EXPECT_EQ(ring->Width(), 121 + 2 - i);
  }
  ExpectRects(g, {{10, 81.75, 100, 121.5, 200}});
  // Strips from the colour to 60 darker, rows 2 to 198.
  auto first = At<fw::FigureShape>(g, 11);
  EXPECT_EQ(first->FillColor(), kRow[0]);
  EXPECT_FLOAT_EQ(first->Segments()[0].y1, 2);
  EXPECT_FLOAT_EQ(first->Segments()[0].x1, 22);
  auto last = At<fw::FigureShape>(g, 11 + 197);
  EXPECT_EQ(last->FillColor(), LightenColor(kRow[0], -60));
  EXPECT_TRUE(g->Item(11 + 198).IsA<fw::StringShape>());
  // 3-D: rings, column, top face, its strips, side face, the column's strips, label.
  g = Draw(10);
  EXPECT_TRUE(g->Item(10).IsA<fw::RoundRectShape>());
  auto topFace = At<fw::FigureShape>(g, 11);
  EXPECT_EQ(topFace->Count(), 3);
  auto topStrip = At<fw::FigureShape>(g, 12);
  EXPECT_EQ(topStrip->Count(), 1);
  EXPECT_EQ(topStrip->FillColor(), LightenColor(kRow[0], 10));
  // Painted 3-D with gradients: the column's top row in its colour, its foot darker.
  // (moved right and down, so the strips' box starts inside the picture: the column spans y 20 to 240)
  Plot(40, 20, 300, 200);
  auto pic = fw::New<fw::Picture>(320, 260, 24);
  graph->Style->Shadow = false;
  pic->Graphics()->DrawObject(Draw(10));
  const fw::Color topRow = pic->Pixel(91, 22);
  const fw::Color footRow = pic->Pixel(91, 237);
  EXPECT_EQ(topRow, kRow[0]);
  EXPECT_LT(footRow.Red(), topRow.Red());
}

TEST_F(Columns, EachColumnIsAHitAreaOfTheChartsMap) {
  auto chart = fw::New<Chart123>();
  chart->ChartData->Clear();
  for (int r = 0; r < 4; ++r) chart->ChartData->AddRow("R" + fw::String(std::to_string(r)), "", {10.0 + r, 40, 30});
  chart->ChartLegend->Visible = false;
  chart->ChartGrid->ChartData = chart->ChartData;
  chart->ChartInteractive->InteractiveMode = 1;
  auto pic = fw::New<fw::Picture>(600, 400, 24);
  chart->DrawInto(pic);
  Chart123Interactive& hits = *chart->ChartInteractive;
  EXPECT_EQ(hits.AreaCount(), 4 + 12);  // title, both axes and the grid; 3 x 4 columns
  // The column of category 1, row 3, hit in its middle.
  const ThemeStyle& plot = *chart->ChartGraph->Style;
  const float G = plot.width / 3, S = (G - G * 0.1f) / 4;
  const int x = static_cast<int>(plot.x + G + G * 0.05f + 3 * S + S * 0.55f);
  const int y = static_cast<int>(plot.y + plot.height - 10);
  auto area = hits.CheckXY(x, y);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Key, "data_1_3");
  area = hits.CheckXY(static_cast<int>(plot.x + S * 0.55f + G * 0.05f), y);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Key, "data_0_0");
  // The map off: none.
  chart->ChartInteractive->InteractiveMode = 0;
  chart->DrawInto(pic);
  EXPECT_EQ(hits.AreaCount(), 0);
  // Horizontal bars register none.
  chart->ChartInteractive->InteractiveMode = 1;
  chart->ChartType = 3;
  chart->DrawInto(pic);
  EXPECT_EQ(hits.AreaCount(), 4);
}

TEST_F(Columns, AChartDrawnAgainAndAgainDrawsTheSameColumns) {
  auto chart = fw::New<Chart123>();
  chart->ChartGrid->ChartData = chart->ChartData;
  chart->ChartData->Clear();
  chart->ChartData->AddRow("A", "", {10, 40, 25});
  chart->ChartData->AddRow("B", "", {30, -5, 15});
  chart->Style->Gradient = true;  // handed to the graph at every drawing
  auto pic = fw::New<fw::Picture>(600, 400, 24);
  struct Seen {
    int count;
    double x, y, w, h;
  };
  std::vector<Seen> seen;
  for (int type : {10, 1, 10, 1, 10}) {
    chart->ChartType = type;
    chart->DrawInto(pic);
    const auto& g = chart->ChartGraph->ChartObjs;
    fw::Ref<fw::RoundRectShape> first;
    for (const auto& item : g->Items())
      if ((first = item.As<fw::RoundRectShape>())) break;
    ASSERT_TRUE(first);
    seen.push_back({g->Count(), first->X(), first->Y(), first->Width(), first->Height()});
    EXPECT_TRUE(AllFinite(g));
  }
  for (std::size_t i = 2; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].count, seen[i - 2].count) << i;
    EXPECT_EQ(seen[i].x, seen[i - 2].x) << i;
    EXPECT_EQ(seen[i].y, seen[i - 2].y) << i;
    EXPECT_EQ(seen[i].w, seen[i - 2].w) << i;
    EXPECT_EQ(seen[i].h, seen[i - 2].h) << i;
  }
  EXPECT_GT(seen[0].count, seen[1].count);  // the faces and their strips
  chart->Style->Gradient = false;
  chart->DrawInto(pic);
  EXPECT_LT(chart->ChartGraph->ChartObjs->Count(), seen[0].count);
}

TEST_F(Columns, WithoutAxisBoxesTheTitlesAreLeftOut) {
  Plot(0, 0, 300, 200);
  Table({{1, 2}, {3, 4}});
  graph->xAxis = nullptr;
  graph->yAxis = nullptr;
  EXPECT_EQ(Draw(1)->Count(), 8);
  EXPECT_EQ(Draw(3)->Count(), 8);
  data->Clear();
  EXPECT_EQ(Draw(1)->Count(), 0);  // no categories: nothing
  EXPECT_EQ(Draw(12)->Count(), 0);
}

// ---- horizontal bars ---------------------------------------------------------------------------

TEST_F(Columns, BarsRunFromTheZeroLineLastCategoryFirst) {
  Plot(60, 10, 440, 205);
  Table({{40, -10}, {100, 20}});
  auto g = Draw(3);
  // G 100, K 10, S 45, g 4.5, k 4, zero line at x 100.
  ASSERT_EQ(g->Count(), 10);
  ExpectRects(g, {{0, 140, 184.75, 80, 40.5}, {2, 80, 139.75, -40, 40.5}, {5, 300, 84.75, 400, 40.5},
                  {7, 180, 39.75, 160, 40.5}});
  ExpectTexts(g, {{1, 165, 202, "20"}, {3, 75, 157, "-10"}, {4, 35, 160, "K1"}, {6, 485, 102, "100"},
                  {8, 245, 57, "40"}, {9, 35, 60, "K0"}});
  auto title = At<fw::StringShape>(g, 4);
  EXPECT_DOUBLE_EQ(title->Rotation(), -1.57);
  auto bar = At<fw::RoundRectShape>(g, 0);
  EXPECT_EQ(bar->FillColor(), kRow[1]);
  EXPECT_EQ(bar->BorderColor(), RGB(0, 0, 0));
  // Painted: 100 spans x 100 to 499.
  auto pic = fw::New<fw::Picture>(520, 240, 24);
  pic->Graphics()->DrawObject(g);
  EXPECT_EQ(pic->Pixel(300, 84), kRow[1]);
  EXPECT_EQ(pic->Pixel(70, 139), kRow[0]);  // -10 left of the zero line
  EXPECT_EQ(pic->Pixel(300, 60), kWhite);   // the slot's free tenth above it
}

TEST_F(Columns, ThreeDBarsMoveLeftDownAndAFifthOfAGroupFurther) {
  Plot(60, 10, 410, 215);
  Table({{40, -10}, {100, 20}});
  auto g = Draw(12);
  // Per bar: bar, end face, top face, label; per category its title.
  ASSERT_EQ(g->Count(), 2 * (2 * 4 + 1));
  ExpectRects(g, {{4, 50, 179.75, -40, 40.5}, {9, 270, 124.75, 400, 40.5}});
  ExpectTexts(g, {{8, 5, 180, "K1"}, {12, 455, 142, "100"}, {17, 5, 80, "K0"}});
  auto endFace = At<fw::FigureShape>(g, 10);
  EXPECT_FLOAT_EQ(endFace->Segments()[0].x1, 470);
  EXPECT_FLOAT_EQ(endFace->Segments()[0].y2, 104.5f - 13);  // a third of the bar's height up
  // One category: only -30 and +20, series titles in the left box.
  Plot(60, 10, 420, 100);
  Table({{30}, {60}});
  g = Draw(3);
  ASSERT_EQ(g->Count(), 6);  // bar, label, series title per row
  ExpectRects(g, {{0, 270, 87.5, 420, 45}, {3, 165, 37.5, 210, 45}});
  ExpectTexts(g, {{1, 465, 107, "60"}, {2, 35, 85, "Reihe 1"}, {4, 255, 57, "30"}, {5, 35, 35, "Reihe 0"}});
  EXPECT_EQ(At<fw::StringShape>(g, 2)->Rotation(), 0);
  g = Draw(12);
  ExpectRects(g, {{0, 255, 107.5, 450, 45}});  // k (420 + 30) / 60
  ExpectTexts(g, {{4, 5, 105, "Reihe 1"}});
}

TEST_F(Columns, BarGradientsRunFromTheRowsGradientColourAndShadowsStayBehind) {
  Plot(60, 10, 440, 205);
  Table({{40, -10}, {100, 20}});
  graph->Style->Gradient = true;
  graph->Style->Shadow = true;
  auto g = Draw(3);
  // Category 1, row 1 (20): 10 rings, the bar, strips over columns 101 to 179, label.
  auto bar = At<fw::RoundRectShape>(g, 10);
  EXPECT_EQ(bar->Width(), 80);
  auto strip = At<fw::FigureShape>(g, 11);
  EXPECT_EQ(strip->FillColor(), RGB(0xF0, 0xF0, 0xF0));
  EXPECT_FLOAT_EQ(strip->Segments()[0].x1, 101);
  EXPECT_EQ(At<fw::FigureShape>(g, 11 + 78)->FillColor(), kRow[1]);
  EXPECT_TRUE(g->Item(11 + 79).IsA<fw::StringShape>());
  // Row 0 (-10): rings, bar, no strips, label.
  EXPECT_TRUE(g->Item(11 + 80 + 10).IsA<fw::RoundRectShape>());
  EXPECT_TRUE(g->Item(11 + 80 + 11).IsA<fw::StringShape>());
  // 3-D with several categories: the shadow stays where the bar stood before its move down (G 100).
  Plot(60, 10, 410, 215);
  g = Draw(12);
  auto ring = At<fw::RoundRectShape>(g, 0);
  bar = At<fw::RoundRectShape>(g, 10);
  EXPECT_EQ(ring->Y(), std::trunc(bar->Y() - 20) + 4);
}

}  // namespace

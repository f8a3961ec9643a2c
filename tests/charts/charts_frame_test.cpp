// The chart frame: hit map, grid and value axis, the chart's layout, legend
// and drawing sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/Chart123.h"
#include "charts/Chart123Grid.h"
#include "charts/Chart123Interactive.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

// A style with nothing but its rectangle set. It serves both as an area for the hit map and as a
// ready axis box for the grid.
fw::Ref<ThemeStyle> Box(float x, float y, float w, float h) {
  auto s = fw::New<ThemeStyle>();
  s->x = x;
  s->y = y;
  s->width = w;
  s->height = h;
  return s;
}

class Frame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
};

// ---- hit map ------------------------------------------------------------------------------

TEST_F(Frame, KeyColoursRunOutAtF0F0F0) {
  // Each new key raises the colour by 16, first in red, then in green, then in blue. From (16, 0,
  // 0) the first key gets red 32, the 14th red 240, the 15th starts on green and the 30th on blue.
  // After the 44th every channel stands at 240 and the colour stays there, so the 45th key gets
  // the same one.
  Chart123Interactive map;
  // Without a map AddArea returns null and uses up no colour, as the unchanged start colour shows.
  EXPECT_FALSE(map.AddArea(Box(0, 0, 10, 10), "none", fw::Variant()));  // no map yet
  EXPECT_EQ(map.MapColor(), RGB(16, 0, 0));
  map.CreateMap(50, 50);
  const std::vector<std::pair<int, std::uint32_t>> expected = {{1, 0x200000},  {14, 0xF00000}, {15, 0xF01000},
                                                               {29, 0xF0F000}, {30, 0xF0F010}, {44, 0xF0F0F0},
                                                               {45, 0xF0F0F0}};
  std::vector<fw::Color> colours;
  // Every call needs a key of its own, because a known key would join its existing area and take
  // no new colour.
  for (int i = 1; i <= 45; ++i)
    colours.push_back(map.AddArea(Box(0, 0, 2, 2), "k" + fw::String(std::to_string(i)), fw::Variant())->KeyColor);
  for (auto [n, c] : expected) EXPECT_EQ(colours[static_cast<std::size_t>(n - 1)], fw::Color(c)) << n;
  // A null shape is refused without an error.
  EXPECT_FALSE(map.AddArcArea(nullptr, 0, 0, "arc", fw::Variant()));
  EXPECT_EQ(map.MapColor(), RGB(0xF0, 0xF0, 0xF0));
  // Clear drops the map and starts the colours again, so CreateMap has to come before any further
  // AddArea.
  map.Clear();
  EXPECT_EQ(map.MapColor(), RGB(16, 0, 0));
  EXPECT_FALSE(map.Map());
}

TEST_F(Frame, APointFindsTheAreaPaintedLastThere) {
  // The map is a hidden picture in which each area is painted in its key colour. CheckXY reads one
  // pixel there and looks up the area with that colour, so the order of painting decides what wins
  // where areas overlap.
  Chart123Interactive map;
  map.CreateMap(200, 100);
  auto grid = map.AddArea(Box(10, 20, 100, 40), "Grid", fw::Variant(1));
  EXPECT_EQ(map.Map()->Pixel(60, 40), grid->KeyColor);
  auto col = fw::New<fw::RoundRectShape>();
  // Shapes are placed by their centre, so this column covers x 35 to 45 and y 30 to 50, wholly
  // inside the grid's box.
  col->SetX(40);
  col->SetY(40);
  col->SetWidth(10);
  col->SetHeight(20);
  auto data = map.AddRecArea(col, "data_0_0", fw::Variant());
  EXPECT_EQ(map.CheckXY(40, 40), data);  // over the grid, painted later
  EXPECT_EQ(map.ActiveArea, data);
  EXPECT_EQ(map.CheckXY(80, 40), grid);
  // A point on the bare white map not only returns null but also resets ActiveArea, so an earlier
  // hit doesn't linger.
  EXPECT_FALSE(map.CheckXY(5, 5));        // white
  EXPECT_FALSE(map.ActiveArea);
  EXPECT_FALSE(map.CheckXY(500, 500));    // outside
  // A second shape under a known key joins its area, keeping the first value.
  map.HighlightColor = RGB(0, 0, 0xFF);
  // The shape takes the highlight colour in force when it is added: the first one keeps its red
  // and this one becomes blue, although both belong to the same area.
  auto again = map.AddArea(Box(150, 10, 20, 20), "Grid", fw::Variant(2));
  EXPECT_EQ(again, grid);
  EXPECT_EQ(grid->Value.IntegerValue(), 1);
  ASSERT_EQ(grid->Obj2D.size(), 2u);
  EXPECT_EQ(grid->Obj2D[0].As<fw::Object2D>()->FillColor(), RGB(0xFF, 0, 0));
  EXPECT_EQ(grid->Obj2D[1].As<fw::Object2D>()->FillColor(), RGB(0, 0, 0xFF));
  EXPECT_EQ(map.CheckXY(160, 20), grid);
  // Mode 1 draws the highlight into the drawing's picture at once; 2 does not.
  auto surface = fw::New<fw::Picture>(200, 100, 24);
  map.ChartGraphics = surface;
  map.InteractiveMode = 2;
  // The pixel at (40, 40) is white before this check and must stay so; the same check in mode 1
  // then changes it.
  map.CheckXY(40, 40);
  EXPECT_EQ(surface->Pixel(40, 40), RGB(255, 255, 255));
  map.InteractiveMode = 1;
  map.CheckXY(40, 40);
  EXPECT_NE(surface->Pixel(40, 40), RGB(255, 255, 255));
  // An empty key hides what lies below and finds nothing.
  map.AddArea(Box(0, 70, 50, 20), "", fw::Variant());
  EXPECT_FALSE(map.CheckXY(20, 80));
  // Unlike a white pixel, an area with an empty key leaves ActiveArea alone, so it still holds the
  // hit made just before.
  EXPECT_EQ(map.ActiveArea, data);
}

// ---- grid and value axis ------------------------------------------------------------------

struct GridFixture {
  // The members are built before this body runs, so the grid can be tied to the table and the hit
  // map here. The graph stays separate and gets its rectangle from CalculateSize.
  GridFixture() {
    grid->ChartData = data;
    grid->ChartInteractive = hits;
  }
  fw::Ref<Chart123Grid> grid = fw::New<Chart123Grid>();
  fw::Ref<Chart123Data> data = fw::New<Chart123Data>();
  fw::Ref<Chart123Interactive> hits = fw::New<Chart123Interactive>();
  Chart123Graph graph;
};

TEST_F(Frame, SetupFollowsTheChartType) {
  // One character per chart type, with type 1 first: the stacked types are 2, 4, 7, 11, 13 and 16,
  // the grid is hidden for 8 and 17, the values run horizontally for 3, 4, 12 and 13, and depth
  // begins at 10. The same grid goes through all types, so Setup must rewrite every flag each
  // time.
  Chart123Grid g;
  const char* stacked = "01010010001010010";
  const char* hidden = "00000001000000001";
  const char* rows = "11001111111001111";
  const char* threeD = "00000000011111111";
  for (int t = 1; t <= 17; ++t) {
    g.Setup(t);
    EXPECT_EQ(g.StackedValue, stacked[t - 1] == '1') << t;
    EXPECT_EQ(g.HideGrid, hidden[t - 1] == '1') << t;
    EXPECT_EQ(g.RowDirection, rows[t - 1] - '0') << t;
    EXPECT_EQ(g.ThreeD, threeD[t - 1] == '1') << t;
  }
  // The type before was 17, which hides the grid and sets the depth flag; an unknown type must
  // switch both off again.
  g.Setup(0);
  EXPECT_EQ(g.RowDirection, 1);
  EXPECT_FALSE(g.ThreeD || g.HideGrid || g.StackedValue);
}

TEST_F(Frame, TheLayoutCutsPlotAreaAndAxisBoxes) {
  struct Case {
    int type;
    bool xVisible, yVisible;
    float plot[4], xAxis[4], yAxis[4];
  };
  // One percent on each side turns 400 x 300 into 392 x 294 at (4, 3). A visible value axis takes
  // 35 of the width (x 39, width 357) and a visible row axis 35 of the height (259). The row axis
  // box starts 20 below the plot (3 + 259 + 20 = 282) and the value axis box 10 to the right of
  // the edge. Type 10 moves the plot a further 30 to the right for its depth.
  const Case cases[] = {
      {1, true, true, {39, 3, 357, 259}, {39, 282, 357, 35}, {14, 3, 35, 259}},
      {10, true, true, {69, 3, 327, 259}, {69, 282, 327, 35}, {44, 3, 35, 259}},
      {1, false, true, {39, 3, 357, 294}, {0, 0, 0, 0}, {14, 3, 35, 294}},
      {1, true, false, {4, 3, 392, 259}, {4, 282, 392, 35}, {0, 0, 0, -35}},
  };
  for (const Case& c : cases) {
    GridFixture f;
    // Areas are registered during the layout, so the mode must be on and the map must exist before
    // CalculateSize; each visible axis then adds exactly one.
    f.hits->InteractiveMode = 1;
    f.hits->CreateMap(400, 300);
    f.grid->xAxis->Visible = c.xVisible;
    f.grid->yAxis->Visible = c.yVisible;
    f.grid->Setup(c.type);
    f.grid->CalculateSize(0, 0, 400, 300, f.graph);
    const ThemeStyle* boxes[] = {f.grid->Style.get(), f.grid->xAxis.get(), f.grid->yAxis.get()};
    const float* want[] = {c.plot, c.xAxis, c.yAxis};
    for (int b = 0; b < 3; ++b) {
      EXPECT_FLOAT_EQ(boxes[b]->x, want[b][0]) << c.type << " box " << b;
      EXPECT_FLOAT_EQ(boxes[b]->y, want[b][1]) << c.type << " box " << b;
      EXPECT_FLOAT_EQ(boxes[b]->width, want[b][2]) << c.type << " box " << b;
      EXPECT_FLOAT_EQ(boxes[b]->height, want[b][3]) << c.type << " box " << b;
    }
    EXPECT_FLOAT_EQ(f.graph.Style->width, c.plot[2]);
    // The graph shares the grid's axis object, so later changes to that box reach both.
    EXPECT_EQ(f.graph.xAxis, f.grid->xAxis);
    EXPECT_EQ(f.hits->AreaCount(), (c.xVisible ? 1 : 0) + (c.yVisible ? 1 : 0));
  }
  // Pie: only the renderer's rectangle, after the spacing.
  GridFixture pie;
  // Type 8 hides the grid, so the grid's own box keeps width 0 and only the graph receives a
  // rectangle: 4 from the left and 98 percent of the height.
  pie.grid->Setup(8);
  pie.grid->CalculateSize(0, 0, 400, 300, pie.graph);
  EXPECT_FLOAT_EQ(pie.graph.Style->x, 4);
  EXPECT_FLOAT_EQ(pie.graph.Style->height, 294);
  EXPECT_FLOAT_EQ(pie.grid->Style->width, 0);
}

// The grid at a plot box of (10, 10, 120, 60), drawn into a picture.
fw::Ref<fw::Picture> DrawGrid(GridFixture& f, int intervals, int rowDirection) {
  // Chart type 1 stands for row direction 1 and type 3 for direction 0, matching the table in the
  // Setup test.
  f.grid->Setup(rowDirection == 1 ? 1 : 3);
  f.grid->Intervals = intervals;
  f.grid->AltColor = RGB(0x87, 0x87, 0x87);
  f.grid->Style->x = 10;
  f.grid->Style->y = 10;
  f.grid->Style->width = 120;
  f.grid->Style->height = 60;
  f.grid->Style->FillColor = RGB(0xFF, 0xFF, 0xF0);
  auto pic = fw::New<fw::Picture>(160, 100, 24);
  pic->Graphics()->DrawObject(f.grid->Draw());
  return pic;
}

TEST_F(Frame, BandsAndLinesFollowTheIntervals) {
  const fw::Color band = RGB(0x87, 0x87, 0x87), plain = RGB(0xFF, 0xFF, 0xF0), black = RGB(0, 0, 0);
  {  // 6 horizontal intervals of 10: bands in the 2nd, 4th and 6th from the bottom
    GridFixture f;
    auto pic = DrawGrid(f, 6, 1);
    // The plot runs from y 10 to 70, so these are the middles of the six intervals, well away from
    // the lines between them.
    const int centres[] = {65, 55, 45, 35, 25, 15};  // counted from the bottom
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pic->Pixel(70, centres[i]), i % 2 ? band : plain) << i;
    for (int y : {10, 20, 30, 40, 50, 60}) EXPECT_EQ(pic->Pixel(70, y), black) << y;
  }
  {  // 6 vertical intervals of 20, counted from the right: the leftmost is banded
    GridFixture f;
    auto pic = DrawGrid(f, 6, 0);
    // Each interval is 120 / 6 = 20 wide. Seen from the right the leftmost one is the sixth and
    // therefore even, which is why the test for the band is the reverse of the horizontal case.
    const int centres[] = {20, 40, 60, 80, 100, 120};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pic->Pixel(centres[i], 40), i % 2 ? plain : band) << i;
    EXPECT_EQ(pic->Pixel(30, 40), black);
  }
  {  // One interval: no band, lines at the edges.
    GridFixture f;
    auto pic = DrawGrid(f, 1, 1);
    EXPECT_EQ(pic->Pixel(70, 40), plain);
    EXPECT_EQ(pic->Pixel(70, 10), black);
  }
  {  // Band opacity 0 and no background: nothing but lines.
    GridFixture f;
    // Despite the names these values are opacities in percent: 0 makes the band and the background
    // invisible, and 100 is solid.
    f.grid->AltColorTransparent = 0;
    f.grid->Style->FillTransparent = 0;
    auto pic = DrawGrid(f, 6, 1);
    EXPECT_EQ(pic->Pixel(70, 55), RGB(255, 255, 255));
  }
}

// Fault: fewer than one interval divided by zero.
TEST_F(Frame, NoIntervalsDrawNoBandsAndNoLabels) {
  // The values run from -5 to 10 on purpose. Such a scale normally gets an extra "0" label at the
  // zero line, and that one must be missing too when there are no intervals.
  for (int intervals : {0, -3}) {
    GridFixture f;
    f.data->Clear();
    f.data->AddRow("a", "", {-5, 10});
    auto pic = DrawGrid(f, intervals, 1);
    int labels = 0, bands = 0;
    for (const auto& s : f.grid->Objects()->Items()) {
      if (s.IsA<fw::StringShape>()) ++labels;
      if (auto r = s.As<fw::RoundRectShape>(); r && r->FillColor() == RGB(0x87, 0x87, 0x87)) ++bands;
      // A division by zero would show up as an infinite or NaN position, which a mere count of the
      // shapes would miss.
      if (auto r = s.As<fw::RectShape>()) EXPECT_TRUE(std::isfinite(r->X()) && std::isfinite(r->Y()));
    }
    EXPECT_EQ(labels, 0) << intervals;
    EXPECT_EQ(bands, 0) << intervals;
  }
}

// Collects the texts in drawing order, each with its position along the axis. The order matters,
// as the test compares entry by entry and expects the extra "0" last.
std::vector<std::pair<std::string, float>> Labels(const Chart123Grid& grid, bool vertical) {
  std::vector<std::pair<std::string, float>> out;
  for (const auto& s : grid.Objects()->Items())
    if (auto t = s.As<fw::StringShape>()) out.push_back({t->Text().Utf8(), static_cast<float>(vertical ? t->Y() : t->X())});
  return out;
}

TEST_F(Frame, TheValueAxisLabelsTheScale) {
  struct Case {
    bool vertical;
    float length;
    int intervals;
    std::vector<double> values;
    bool threeD;
    std::vector<std::pair<std::string, float>> labels;  // offsets from the axis box
  };
  // First case: 1200 / 6 gives steps of 200 and 300 / 6 gives 50 units each, so "200" stands at
  // 300 - 50 = 250. With -300 to 900 the bottom value gets a label too, and the zero line lies at
  // 300 - 300 * 300 / 1200 = 225. A range of 0 still gives six labels, all "0". With depth every
  // label moves down by 20.
  const Case cases[] = {
      {true, 300, 6, {0, 1200}, false,
       {{"200", 250}, {"400", 200}, {"600", 150}, {"800", 100}, {"1000", 50}, {"1200", 0}}},
      {true, 300, 6, {-300, 900}, false,
       {{"-300", 300}, {"-100", 250}, {"100", 200}, {"300", 150}, {"500", 100}, {"700", 50}, {"900", 0}, {"0", 225}}},
      {false, 401, 4, {0, 400}, false, {{"100", 100.25f}, {"201", 200.5f}, {"301", 300.75f}, {"401", 401}}},
      {true, 300, 6, {0, 0}, false, {{"0", 250}, {"0", 200}, {"0", 150}, {"0", 100}, {"0", 50}, {"0", 0}}},
      {true, 300, 6, {0, 1200}, true,
       {{"200", 270}, {"400", 220}, {"600", 170}, {"800", 120}, {"1000", 70}, {"1200", 20}}},
  };
  for (const Case& c : cases) {
    GridFixture f;
    // Clearing first makes the extremes start at 0, so the table {0, 0} really has a range of 0.
    f.data->Clear();
    f.data->AddRow("r", "", c.values);
    f.grid->Setup(c.vertical ? (c.threeD ? 10 : 1) : 3);
    f.grid->Intervals = c.intervals;
    f.grid->Style->x = 50;
    f.grid->Style->y = 0;
    f.grid->Style->width = c.vertical ? 400 : c.length;
    f.grid->Style->height = c.vertical ? c.length : 300;
    *f.grid->yAxis = *Box(40, 0, 35, 300);
    *f.grid->xAxis = *Box(50, 320, 401, 35);
    f.grid->Draw();
    auto labels = Labels(*f.grid, c.vertical);
    ASSERT_EQ(labels.size(), c.labels.size()) << c.values[0] << " " << c.vertical;
    // The expected offsets count from the axis box, which starts at y 0 for the vertical axis and
    // at x 50 for the horizontal one.
    const float origin = c.vertical ? 0 : 50;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i].first, c.labels[i].first) << i;
      EXPECT_NEAR(labels[i].second - origin, c.labels[i].second, 0.01) << i;
    }
    EXPECT_FLOAT_EQ(f.grid->Style->x, 51);  // narrowed by the axis
  }
}

// ---- the chart object -------------------------------------------------------------------

// A grid that records the rectangle it is given.
class RecordingGrid : public Chart123Grid {
 public:
  // Keeps the rectangle before passing it on, since the base class goes on to shrink it by its
  // spacing and its axes.
  void CalculateSize(float x, float y, float w, float h, Chart123Graph& graph) override {
    got = {x, y, w, h};
    Chart123Grid::CalculateSize(x, y, w, h, graph);
  }
  std::vector<float> got;
};

// A chart with one column and the values 10, 20, 30 and so on. The recording grid replaces the
// chart's own and therefore has to be given the chart's table and hit map, so that both work on
// the same data and register in the same map.
fw::Ref<Chart123> NewChart(int rows) {
  auto chart = fw::New<Chart123>();
  auto grid = fw::New<RecordingGrid>();
  grid->ChartInteractive = chart->ChartInteractive;
  grid->ChartData = chart->ChartData;
  grid->Intervals = 6;
  chart->ChartGrid = grid;
  chart->ChartData->Clear();
  for (int i = 0; i < rows; ++i) chart->ChartData->AddRow("Zeile " + fw::String(std::to_string(i + 1)), "", {10.0 * (i + 1)});
  return chart;
}

TEST_F(Frame, TheLayoutOfTitleLegendAndPlot) {
  struct Case {
    const char* title;
    int align;
    float legend[4];
    float grid[4];
    int fontsize;
  };
  // A margin of 2 leaves 596 x 396, and a title takes 60 more from the top. Above or below the
  // plot the legend gets a row 36 high and the small font, narrowed by 10 percent to 536.4. At the
  // side it gets a column 81 wide, shortened to 356.4, and the plot keeps 515. Any other alignment
  // lets legend and plot share the whole area.
  const Case cases[] = {
      {"Umsatz", 2, {31.8f, 62, 536.4f, 36}, {2, 98, 596, 300}, 7},
      {"Umsatz", 3, {31.8f, 362, 536.4f, 36}, {2, 62, 596, 300}, 7},
      {"", 0, {2, 21.8f, 81, 356.4f}, {83, 2, 515, 396}, 10},
      {"", 1, {517, 21.8f, 81, 356.4f}, {2, 2, 515, 396}, 10},
      {"", 9, {2, 2, 596, 396}, {2, 2, 596, 396}, 10},
  };
  for (const Case& c : cases) {
    auto chart = NewChart(3);
    chart->ChartTitle->Text = c.title;
    chart->ChartLegend->Align = c.align;
    auto pic = fw::New<fw::Picture>(600, 400, 24);
    for (int draw = 0; draw < 2; ++draw) {  // the same again: nothing carries over
      chart->Draw(*pic->Graphics(), 0, 0, 600, 400);
      const ThemeStyle& l = *chart->ChartLegend;
      EXPECT_NEAR(l.x, c.legend[0], 0.01) << c.align;
      EXPECT_NEAR(l.y, c.legend[1], 0.01) << c.align;
      EXPECT_NEAR(l.width, c.legend[2], 0.01) << c.align;
      EXPECT_NEAR(l.height, c.legend[3], 0.01) << c.align;
      EXPECT_EQ(l.fontsize, c.fontsize);
      // The cast holds because NewChart put a RecordingGrid there.
      const auto& got = static_cast<RecordingGrid&>(*chart->ChartGrid).got;
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], c.grid[i], 0.01) << c.align << " " << i;
    }
    if (*c.title) {
      EXPECT_EQ(chart->ChartTitle->fontsize, 20);
      // The title spans the full 600 and ignores the side margins of 2.
      EXPECT_EQ(chart->ChartTitle->width, 600);
    }
  }
}

TEST_F(Frame, LegendMarkersSitAtTheEntryPointsInTheRowsColours) {
  auto chart = NewChart(3);
  chart->ChartTitle->Text = "Umsatz";
  chart->ChartLegend->Align = 2;
  // Without a legend box and a background the picture is white between the markers, so the colours
  // read below can only come from the markers themselves.
  chart->ChartLegend->FillStyle = 0;
  chart->BackGround->Visible = false;
  auto pic = fw::New<fw::Picture>(600, 400, 24);
  chart->Draw(*pic->Graphics(), 0, 0, 600, 400);
  // Entry points (45.21, 80), (215.07, 80), (384.93, 80), in "row1" to "row3".
  EXPECT_EQ(pic->Pixel(45, 80), RGB(0xD1, 0xE8, 0xF9));
  EXPECT_EQ(pic->Pixel(215, 80), RGB(0xFA, 0xDB, 0x7B));
  EXPECT_EQ(pic->Pixel(384, 80), RGB(0xBD, 0xD7, 0x71));
  EXPECT_EQ(pic->Pixel(45 - 6, 80), RGB(0, 0, 0));  // the marker's black border
  // A marker kind without a marker: only the text.
  chart->ChartData->RowDataPointer[1] = 5;
  // This draws into the same picture. White at the second entry point means that the old marker
  // was wiped, so Draw starts on a clean surface even with the background hidden.
  chart->Draw(*pic->Graphics(), 0, 0, 600, 400);
  EXPECT_EQ(pic->Pixel(215, 80), RGB(255, 255, 255));
}

TEST_F(Frame, RowsTakeTheirThemeStylesAtEveryDrawing) {
  // Rows are matched to theme styles by number, row 1 to "row1" and so on, unless a row names its
  // own. Fourteen rows go past the styles of the theme, so the last two fall back on the colours
  // of the first two.
  auto chart = NewChart(14);
  chart->ChartData->RowStyleName[2] = "row9";
  chart->ChartData->RowStyle[0]->FillColor = RGB(1, 2, 3);  // the theme overwrites it
  // A second table with its own chart type is drawn together with the first.
  chart->MultiChartData->Clear();
  chart->MultiChartData->AddRow("zweite", "", {1});
  chart->MultiChartType = 5;
  auto pic = fw::New<fw::Picture>(300, 200, 24);
  chart->Draw(*pic->Graphics(), 0, 0, 300, 200);
  const auto& rs = chart->ChartData->RowStyle;
  EXPECT_EQ(rs[0]->FillColor, RGB(0xD1, 0xE8, 0xF9));
  EXPECT_EQ(rs[2]->FillColor, RGB(0xD4, 0xCF, 0x72));   // its own name: row9
  EXPECT_EQ(rs[12]->FillColor, RGB(0xD1, 0xE8, 0xF9));  // row13: the first fallback
  EXPECT_EQ(rs[13]->FillColor, RGB(0xFA, 0xDB, 0x7B));  // row14: the second
  EXPECT_EQ(chart->MultiChartData->RowStyle[0]->FillColor, RGB(0xE8, 0x99, 0x99));  // row6
  // The second chart is drawn last with the same graph object, so after Draw the graph still
  // points at the second table and not at the chart's main one.
  EXPECT_EQ(chart->ChartGraph->ChartData, chart->MultiChartData);
  // Every chart type, and none, draws without failing.
  for (int t = 0; t <= 18; ++t) {
    // Types 0 and 18 lie outside the known range and must draw without failing too. The second
    // chart stays switched on, so every pass also draws type 5.
    chart->ChartType = t;
    chart->Draw(*pic->Graphics(), 0, 0, 300, 200);
  }
}

TEST_F(Frame, TheHitMapOfADrawingRegistersTheFrameElements) {
  auto chart = NewChart(2);
  chart->ChartTitle->Text = "Umsatz";
  chart->ChartLegend->Align = 3;
  chart->ChartInteractive->InteractiveMode = 1;
  auto pic = fw::New<fw::Picture>(600, 400, 24);
  // DrawInto also prepares the hit map, in the size of the picture, and remembers that picture as
  // the surface for highlights.
  chart->DrawInto(pic);
  Chart123Interactive& hits = *chart->ChartInteractive;
  EXPECT_EQ(hits.AreaCount(), 7);  // Row Axis, Column Axis, Title, Legend, Grid and the two columns
  EXPECT_EQ(hits.Map()->Width(), 600);
  auto at = [&](int x, int y) {
    auto a = hits.CheckXY(x, y);
    return a ? a->Key.Utf8() : std::string();
  };
  EXPECT_EQ(at(300, 20), "Title");
  EXPECT_EQ(at(300, 380), "Legend");
  EXPECT_EQ(at(200, 120), "Grid");  // above the column of 10, which reaches half way up
  // The plot is 300 * 0.98 - 35 = 259 high and starts at 62 + 3 = 65, so it ends at 324. The value
  // 10 of at most 20 reaches 129.5 up, to y 194.5: y 200 is just inside the column, while y 120
  // above hits the grid.
  EXPECT_EQ(at(300, 200), "data_0_0");
  EXPECT_EQ(chart->ChartInteractive->ChartGraphics, pic);
  // With the mode off, the next DrawInto drops the map and all areas of the drawing before.
  chart->ChartInteractive->InteractiveMode = 0;
  chart->DrawInto(pic);
  EXPECT_EQ(hits.AreaCount(), 0);
  EXPECT_FALSE(hits.Map());
}

}  // namespace

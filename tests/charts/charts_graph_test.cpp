// The chart graph: the dispatch by chart type, the shared scale and value
// texts, and the 3-D faces of columns and horizontal bars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charts/Chart123Graph.h"
#include "fw/Graphics.h"
#include "fw/Locale.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

// The faces are the graph's own steps; the probe reaches them directly.
class Probe : public Chart123Graph {
 public:
  using Chart123Graph::MakeRect3D;
  using Chart123Graph::MakeRect3DHorz;
};

class Graph : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  // The face routines append to the current group and are called here without Draw, which would
  // otherwise create it.
  void SetUp() override { graph.ChartObjs = fw::New<fw::Group2D>(); }

  // A bar placed by its centre, as all shapes are. Fill 80, border 70 and the odd border colour
  // differ from full opacity and black, so a test can tell which of them a face copied from its
  // bar.
  static fw::Ref<fw::RoundRectShape> Bar(double x, double y, double w, double h) {
    auto b = fw::New<fw::RoundRectShape>();
    b->SetX(x);
    b->SetY(y);
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetFillColor(RGB(0x40, 0x80, 0xC0));
    b->SetFill(80);
    b->SetBorder(70);
    b->SetBorderColor(RGB(1, 2, 3));
    return b;
  }
  // The four corner points of a face (the start of each of its three lines, then the last end).
  static std::vector<std::pair<float, float>> Points(const fw::Ref<fw::Object2D>& shape) {
    // A shape of another kind gives an empty list, so a comparison with the expected points fails
    // instead of reading a null reference.
    auto f = shape.As<fw::FigureShape>();
    std::vector<std::pair<float, float>> p;
    if (!f) return p;
    EXPECT_EQ(f->Count(), 3);
    for (const auto& s : f->Segments()) p.emplace_back(s.x1, s.y1);
    if (!f->Segments().empty()) p.emplace_back(f->Segments().back().x2, f->Segments().back().y2);
    return p;
  }
  using Pts = std::vector<std::pair<float, float>>;

  Probe graph;
};

// ---- dispatch ----------------------------------------------------------------------------------

TEST_F(Graph, EveryDrawMakesANewGroupAndSetsTheDepthOffsetsByType) {
  auto pic = fw::New<fw::Picture>(10, 10, 24);
  fw::Graphics& g = *pic->Graphics();
  // The table is empty, so this part checks the choice by type alone: no type may fail for lack of
  // data.
  graph.ChartData = fw::New<Chart123Data>();
  struct Case {
    int type, x3d, y3d;
  };
  // Types 14, 15 and 16 set the offsets and the others set them to 0. The flat type 6 follows 14,
  // and type 0 follows 16, so offsets left over from the call before would be noticed.
  const Case cases[] = {{15, -6, 12}, {14, -6, 12}, {6, 0, 0},  {16, -6, 12}, {0, 0, 0},
                        {18, 0, 0},   {-1, 0, 0},   {13, 0, 0}, {17, 0, 0},   {9, 0, 0}};
  fw::Ref<fw::Group2D> before;
  for (const Case& c : cases) {
    auto group = graph.Draw(g, c.type);
    ASSERT_TRUE(group);
    EXPECT_EQ(group, graph.ChartObjs);
    // The variable still holds the earlier group, which keeps that object alive; a new group can't
    // reuse its address and pass for the old one.
    EXPECT_NE(group, before) << c.type;
    EXPECT_EQ(graph.X3D, c.x3d) << c.type;
    EXPECT_EQ(graph.Y3D, c.y3d) << c.type;
    // A type outside 1 to 17 still yields a group, but an empty one, so callers need no null check
    // for it.
    if (c.type < 1 || c.type > 17) {
      EXPECT_EQ(group->Count(), 0);
    }
    before = group;
  }
  // A drawing with shapes: the next Draw leaves the earlier group as it was.
  graph.ChartData->Clear();
  graph.ChartData->AddRow("a", "", {5, 10});
  // The plot box is set by hand, as no grid has laid it out here.
  graph.Style->width = 100;
  graph.Style->height = 100;
  auto first = graph.Draw(g, 1);
  const int n = first->Count();
  EXPECT_EQ(n, 4);  // two columns with their labels (no axis box laid out: no titles)
  auto second = graph.Draw(g, 1);
  EXPECT_NE(first, second);
  // The group returned first belongs to the caller: the second Draw neither empties it nor adds to
  // it.
  EXPECT_EQ(first->Count(), n);
  EXPECT_EQ(second->Count(), n);
  EXPECT_FALSE(graph.UntitledAction());
}

TEST_F(Graph, ScaleTakesARangeOf0As1AndLabelsArePlainNumbers) {
  // The scale is the length divided by maximum minus minimum: 200 / (150 + 50) = 1. A table whose
  // values are all equal has a range of 0, which counts as 1 and avoids the division by zero, so
  // the result is the length itself.
  EXPECT_EQ(Chart123Graph::Scale(200, 100, 0), 2);
  EXPECT_EQ(Chart123Graph::Scale(200, 150, -50), 1);
  EXPECT_EQ(Chart123Graph::Scale(220, 0, 0), 220);
  EXPECT_EQ(Chart123Graph::Scale(220, -5, -5), 220);
  EXPECT_EQ(Chart123Graph::ValueText(50), "50");
  EXPECT_EQ(Chart123Graph::ValueText(12.5), "12.5");
  EXPECT_EQ(Chart123Graph::ValueText(-3), "-3");
  // Written in the system's number form.
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  // The decimal sign follows the locale, but thousands stay ungrouped: -1234.5 becomes "-1234,5".
  // Unlike the axis labels, these texts keep their decimals.
  EXPECT_EQ(Chart123Graph::ValueText(418.03), "418,03");
  EXPECT_EQ(Chart123Graph::ValueText(-1234.5), "-1234,5");
  EXPECT_EQ(Chart123Graph::ValueText(50), "50");
  // Undone here so that later tests don't format their numbers the German way.
  fw::Locale::Reset();
}

// ---- 3-D faces of a column ---------------------------------------------------------------------

TEST_F(Graph, ColumnFacesTakeTheDepthOfTheSlot) {
  // The bar centred at (100, 150) spans x 86.5 to 113.5 and y 100 to 200. With a slot of 30, wider
  // than the bar's 27, the faces go 10 to the right and 12 up. With a slot of exactly 27 they go
  // 15 and 18. The comparison is exact: 27.0001 already counts as wider.
  struct Case {
    float slot;
    bool continued;
    Pts top, side;
  };
  const Case cases[] = {
      {30, false, {{86.5f, 100}, {96.5f, 88}, {123.5f, 88}, {113.5f, 100}},
       {{113.5f, 100}, {123.5f, 88}, {123.5f, 188}, {113.5f, 200}}},
      {27, false, {{86.5f, 100}, {101.5f, 82}, {128.5f, 82}, {113.5f, 100}},
       {{113.5f, 100}, {128.5f, 82}, {128.5f, 182}, {113.5f, 200}}},
      {27.0001f, true, {}, {{113.5f, 100}, {123.5f, 88}, {123.5f, 188}, {113.5f, 200}}},
  };
  for (const Case& c : cases) {
    graph.ChartObjs = fw::New<fw::Group2D>();
    auto bar = Bar(100, 150, 27, 100);
    // A continued column has another piece on top of it, so its top face is left out and the side
    // face is the only shape.
    graph.MakeRect3D(bar, c.slot, c.continued);
    const auto& items = graph.ChartObjs->Items();
    ASSERT_EQ(items.size(), c.continued ? 1u : 2u) << c.slot;
    if (!c.continued) {
      EXPECT_EQ(Points(items[0]), c.top) << c.slot;
      EXPECT_EQ(items[0]->FillColor(), LightenColor(bar->FillColor(), 10));
      EXPECT_EQ(items[0]->Fill(), 80);
    }
    // The side face is appended last, so this finds it with or without a top face before it.
    const auto& side = items.back();
    EXPECT_EQ(Points(side), c.side) << c.slot;
    EXPECT_EQ(side->FillColor(), LightenColor(bar->FillColor(), -60));
    EXPECT_EQ(side->Fill(), 100);  // not taken from the bar
    EXPECT_EQ(side->Border(), 70);
    EXPECT_EQ(side->BorderColor(), RGB(1, 2, 3));
  }
  // A negative height (a negative value): the faces on the geometric top; thickness 0: the slot row.
  graph.ChartObjs = fw::New<fw::Group2D>();
  // A negative height describes the same rectangle from y 100 to 200, so the points equal those of
  // the first case. The routine must not take the sign as a direction, or the top face would land
  // at the bottom.
  graph.MakeRect3D(Bar(100, 150, 27, -100), 30, false);
  EXPECT_EQ(Points(graph.ChartObjs->Item(0)), (Pts{{86.5f, 100}, {96.5f, 88}, {123.5f, 88}, {113.5f, 100}}));
  graph.ChartObjs = fw::New<fw::Group2D>();
  graph.MakeRect3D(Bar(100, 150, 0, 100), 0, false);
  EXPECT_EQ(Points(graph.ChartObjs->Item(0))[1], (std::pair<float, float>{110, 88}));
}

TEST_F(Graph, AColumnTopFaceCarriesItsGradientBeforeTheSide) {
  graph.Style->Gradient = true;
  auto bar = Bar(100, 150, 27, 100);
  graph.MakeRect3D(bar, 30, false);
  // Top face, 28 strips (columns 88 to 115, left 86.5 -> 86, + 2, over 27), side face.
  ASSERT_EQ(graph.ChartObjs->Count(), 30);
  // The strips shade the top face and not the bar: they start from the bar's colour lightened by
  // 10 and end 60 darker than that, while the side face is darkened from the bar's own colour.
  const fw::Color top = LightenColor(bar->FillColor(), 10);
  auto first = graph.ChartObjs->Item(1).As<fw::FigureShape>();
  auto last = graph.ChartObjs->Item(28).As<fw::FigureShape>();
  ASSERT_TRUE(first && last);
  // Each strip stays one pixel inside the face: the face runs from y 100 up to 88, the strip from
  // 99 up to 89, with the same shift of 10 to the right.
  EXPECT_EQ(first->Segments()[0].x1, 88);
  EXPECT_EQ(first->Segments()[0].y1, 99);
  EXPECT_EQ(first->Segments()[0].x2, 98);
  EXPECT_EQ(first->Segments()[0].y2, 89);
  EXPECT_EQ(first->FillColor(), top);
  EXPECT_EQ(last->FillColor(), LightenColor(top, -60));
  EXPECT_EQ(graph.ChartObjs->Item(29)->FillColor(), LightenColor(bar->FillColor(), -60));
  // Continued: neither top face nor its strips.
  graph.ChartObjs = fw::New<fw::Group2D>();
  // The gradient is still switched on here, so the single remaining shape shows that the strips
  // depend on the top face being drawn.
  graph.MakeRect3D(bar, 27, true);
  EXPECT_EQ(graph.ChartObjs->Count(), 1);
}

TEST_F(Graph, PaintedColumnFacesShowTheirShades) {
  auto bar = Bar(100, 150, 27, 100);
  // Full opacity and no border make the pixels exact; at fill 80 they would be mixed with the
  // white below.
  bar->SetFill(100);
  bar->SetBorder(0);
  graph.ChartObjs->Append(bar);
  graph.MakeRect3D(bar, 30, false);
  auto pic = fw::New<fw::Picture>(200, 220, 24);
  pic->Graphics()->DrawObject(graph.ChartObjs);
  EXPECT_EQ(pic->Pixel(100, 150), RGB(0x40, 0x80, 0xC0));                 // the front
  // At height 94 the top face is half way through its rise from 100 to 88 and its shift of 10, so
  // it covers x 91.5 to 118.5 there. The side face covers x 113.5 to 123.5 at mid height, hence
  // 118 hits it and 125 lies outside.
  EXPECT_EQ(pic->Pixel(105, 94), LightenColor(RGB(0x40, 0x80, 0xC0), 10));   // the top
  EXPECT_EQ(pic->Pixel(118, 150), LightenColor(RGB(0x40, 0x80, 0xC0), -60)); // the side
  EXPECT_EQ(pic->Pixel(125, 150), RGB(255, 255, 255));
  EXPECT_EQ(pic->Pixel(100, 80), RGB(255, 255, 255));
}

// ---- 3-D faces of a horizontal bar -------------------------------------------------------------

TEST_F(Graph, BarFacesTakeAThirdOrAQuarterOfTheHeight) {
  // The bar centred at (300, 80) spans x 100 to 500 and y 60.5 to 99.5. In a slot wider than the
  // bar the faces rise by a third of its height: 39 / 3 = 13, from 60.5 to 47.5. In a slot of the
  // same height they rise by a quarter, cut to a whole number: 9, up to 51.5. The shift to the
  // right is 15 in both.
  struct Case {
    double width;
    float slot;
    bool continued;
    Pts end, top;
  };
  const Case cases[] = {
      {400, 45, false, {{500, 60.5f}, {515, 47.5f}, {515, 86.5f}, {500, 99.5f}},
       {{100, 60.5f}, {115, 47.5f}, {515, 47.5f}, {500, 60.5f}}},
      {400, 39, false, {{500, 60.5f}, {515, 51.5f}, {515, 90.5f}, {500, 99.5f}},  // 39 / 4 = 9.75 -> 9
       {{100, 60.5f}, {115, 51.5f}, {515, 51.5f}, {500, 60.5f}}},
      {-400, 45, false, {{500, 60.5f}, {515, 47.5f}, {515, 86.5f}, {500, 99.5f}},  // the geometric right end
       {{100, 60.5f}, {115, 47.5f}, {515, 47.5f}, {500, 60.5f}}},
      {400, 45, true, {}, {{100, 60.5f}, {115, 47.5f}, {515, 47.5f}, {500, 60.5f}}},
  };
  for (const Case& c : cases) {
    graph.ChartObjs = fw::New<fw::Group2D>();
    auto bar = Bar(300, 80, c.width, 39);
    // Here the end face is the one left out when the bar continues, as the next piece is joined to
    // its right end.
    graph.MakeRect3DHorz(bar, c.slot, c.continued);
    const auto& items = graph.ChartObjs->Items();
    ASSERT_EQ(items.size(), c.continued ? 1u : 2u);
    if (!c.continued) {
      EXPECT_EQ(Points(items[0]), c.end) << c.slot;
      EXPECT_EQ(items[0]->FillColor(), LightenColor(bar->FillColor(), -30));
      // The end face is always solid, while the top face takes the bar's fill of 80. With columns
      // it is likewise the side that ignores the bar's opacity.
      EXPECT_EQ(items[0]->Fill(), 100);
    }
    EXPECT_EQ(Points(items.back()), c.top) << c.slot;
    EXPECT_EQ(items.back()->FillColor(), LightenColor(bar->FillColor(), 10));
    EXPECT_EQ(items.back()->Fill(), 80);
    EXPECT_EQ(items.back()->Border(), 70);
  }
  // A bar of height 0: no depth upward.
  graph.ChartObjs = fw::New<fw::Group2D>();
  graph.MakeRect3DHorz(Bar(300, 80, 400, 0), 45, false);
  // A third of 0 is 0, so the corner stays at y 80; the shift to the right doesn't depend on the
  // height and remains 15.
  EXPECT_EQ(Points(graph.ChartObjs->Item(0))[1], (std::pair<float, float>{515, 80}));
  // With the gradient: end face, top face, then one strip per row of the end face, also when continued.
  graph.Style->Gradient = true;
  // The two passes differ only in the end face. Its strips are drawn even when the face itself is
  // left out, unlike the strips of a column's top face, which disappear with it.
  for (bool continued : {false, true}) {
    graph.ChartObjs = fw::New<fw::Group2D>();
    auto bar = Bar(300, 80, 400, 39);
    graph.MakeRect3DHorz(bar, 45, continued);
    const int faces = continued ? 1 : 2;
    ASSERT_EQ(graph.ChartObjs->Count(), faces + 40);  // rows 59 to 98
    // The strips follow the faces, so the number of faces is also the index of the first strip.
    auto strip = graph.ChartObjs->Item(faces).As<fw::FigureShape>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Segments()[0].x1, 500);
    EXPECT_EQ(strip->Segments()[0].y1, 59);
    EXPECT_EQ(strip->Segments()[0].x2, 515);
    EXPECT_EQ(strip->Segments()[0].y2, 48);
    EXPECT_EQ(strip->FillColor(), bar->FillColor());
    // The last of the 40 strips, for row 98. The shading runs down from the bar's own colour to
    // one 50 darker, not from the colour of the end face.
    EXPECT_EQ(graph.ChartObjs->Item(faces + 39)->FillColor(), LightenColor(bar->FillColor(), -50));
  }
}

}  // namespace

/*
 * Lays out the plot area and both axes of a chart and draws what lies behind the data: background,
 * alternating bands, grid lines, axis lines and value labels. Setup turns the chart type into
 * flags that CalculateSize reads, so it has to run first. CalculateSize then writes the plot box
 * into the grid's and the graph's styles, which keeps the two aligned, and drawing works from that
 * stored box. Draw collects all shapes in one group, and since later shapes paint over earlier
 * ones, the order of its steps matters.
 */
#include "charts/Chart123Grid.h"

#include <cmath>

#include "fw/Exceptions.h"
#include "fw/Shapes.h"

namespace {

// The offset from the back plane to the front one, left and down. CalculateSize keeps 30 pixels
// free on the left for it, so the two values must change together.
constexpr float kDepthX = -30.0f;
constexpr float kDepthY = 20.0f;

// x and y are the centre of the line, which is why callers pass the plot's edge plus half its
// length. The line is a filled box without a border.
fw::Ref<fw::RectShape> LineShape(fw::Color colour, double w, double h, double x, double y) {
  auto r = fw::New<fw::RectShape>();
  r->SetBorderWidth(0);
  r->SetFillColor(colour);
  r->SetWidth(w);
  r->SetHeight(h);
  r->SetX(x);
  r->SetY(y);
  return r;
}

fw::Ref<fw::FigureShape> Stroke(float x1, float y1, float x2, float y2) {
  auto f = fw::New<fw::FigureShape>();
  f->SetBorderWidth(1);
  f->SetBorder(100);
  f->SetBorderColor(fw::Color::RGB(0, 0, 0));
  f->AddLine(x1, y1, x2, y2);
  return f;
}

}  // namespace

Chart123Grid::Chart123Grid()
    : Style(fw::New<ThemeStyle>()), xAxis(fw::New<ThemeStyle>()), yAxis(fw::New<ThemeStyle>()) {}

// Both drawing and the sizing of a visible grid come through here, so the hit map must be set even
// when InteractiveMode is 0.
fw::Ref<Chart123Interactive> Chart123Grid::Hits() const {
  if (!ChartInteractive) throw fw::NilObjectException("the chart grid has no hit map");
  return ChartInteractive;
}

// RowDirection 1 means values rise up the height, 0 that they run along the width. Type 13, for
// example, comes out stacked, three-dimensional and with direction 0.
void Chart123Grid::Setup(int t) {
  StackedValue = t == 2 || t == 4 || t == 7 || t == 11 || t == 13 || t == 16;
  HideGrid = t == 8 || t == 17;
  RowDirection = (t == 3 || t == 4 || t == 12 || t == 13) ? 0 : 1;
  ThreeD = t >= 10 && t <= 17;
}

void Chart123Grid::CalculateSize(float x, float y, float width, float height, Chart123Graph& graph) {
  if (!Style || !xAxis || !yAxis || !graph.Style) throw fw::NilObjectException("chart grid without its styles");
  // The border space is a percentage of the full size, split evenly between both sides: width 400
  // at 10 takes 40, leaving 360 and moving x by 20.
  const float hs = width * Style->BorderSpaceHorz / 100.0f;
  width -= hs;
  x += hs / 2.0f;
  const float vs = height * Style->BorderSpaceVert / 100.0f;
  height -= vs;
  y += vs / 2.0f;
  // Without a grid the graph gets the whole area inside the margins, and its axes are not touched.
  if (HideGrid) {
    graph.Style->x = x;
    graph.Style->y = y;
    graph.Style->width = width;
    graph.Style->height = height;
    return;
  }
  float left = x, plotWidth = width;
  if (ThreeD) {
    left += 30;
    plotWidth -= 30;
  }
  // This comes before the x axis, which takes over the left edge and width that remain. A width of
  // 360 at x 20 in 3-D becomes 330 at 50, then 295 at 85.
  if (yAxis->Visible) {
    yAxis->x = left + 10;
    yAxis->y = y;
    yAxis->width = 35;
    yAxis->height = height;
    left += 35;
    plotWidth -= 35;
  }
  if (xAxis->Visible) {
    xAxis->height = 35;
    // Set from the full height, before the 35 pixels come off, so the axis starts 20 pixels below
    // the plot's bottom edge.
    xAxis->y = y + height - 15;
    xAxis->x = left;
    xAxis->width = plotWidth;
    height -= 35;
    // The y axis shrinks along with the plot because the zero line is measured up from its lower
    // end.
    yAxis->height -= 35;
  }
  Style->x = left;
  Style->y = y;
  Style->width = plotWidth;
  Style->height = height;
  graph.Style->x = left;
  graph.Style->y = y;
  graph.Style->width = plotWidth;
  graph.Style->height = height;
  graph.xAxis = xAxis;
  graph.yAxis = yAxis;
  const auto hits = Hits();
  if (xAxis->Visible && hits->InteractiveMode != 0) hits->AddArea(xAxis, "Row Axis", fw::Variant());
  if (yAxis->Visible && hits->InteractiveMode != 0) hits->AddArea(yAxis, "Column Axis", fw::Variant());
}

fw::Ref<fw::Group2D> Chart123Grid::Draw() {
  GridObjs = fw::New<fw::Group2D>();
  DrawBackground();
  DrawGrid();
  return GridObjs;
}

void Chart123Grid::DrawBackground() {
  if (!Style) throw fw::NilObjectException("chart grid without its style");
  const auto hits = Hits();
  if (hits->InteractiveMode != 0) hits->AddArea(Style, "Grid", fw::Variant());
  Style->FillStyle = 1;  // a plain box, whatever the theme gave the plot area
  if (Style->FillTransparent > 0) DrawThemedBox(GridObjs, Style);
}

void Chart123Grid::DrawGrid() {
  const ThemeStyle& s = *Style;
  const float x = s.x, y = s.y, width = s.width, height = s.height;
  // No intervals, no step: nothing divides by zero.
  const float step = Intervals >= 1 ? (RowDirection == 1 ? height : width) / static_cast<float>(Intervals) : 0.0f;
  const float bw = static_cast<float>(s.BorderWidth);
  fw::Ref<fw::FigureShape> lastSide;
  float lastEdge = 0;
  // Every second interval is shaded, counted from the bottom or the right. With height 200 and 4
  // intervals the step is 50, and the bands are centred 125 and 25 below the top, apart from the
  // half border width.
  for (int i = 1; i <= Intervals - 1; i += 2) {
    auto band = fw::New<fw::RoundRectShape>();
    band->SetFillColor(AltColor);
    band->SetFill(AltColorTransparent);
    if (RowDirection == 1) {
      band->SetX(x + width / 2.0f);
      band->SetY(y + (height - i * step) + bw / 2.0f - step / 2.0f);
      band->SetHeight(step);
      band->SetWidth(width - bw);
    } else {
      band->SetX(x + (width - i * step) - step / 2.0f);
      band->SetY(y + height / 2.0f);
      band->SetHeight(height - bw);
      band->SetWidth(step);
    }
    if (ThreeD) {
      // The side piece carries the band on to the front plane: along the left wall for horizontal
      // bands, along the floor for vertical ones. Its open fourth edge lies on the front.
      auto side = fw::New<fw::FigureShape>();
      side->SetFillColor(AltColor);
      side->SetFill(AltColorTransparent);
      if (RowDirection == 1) {
        const float top = static_cast<float>(band->Y()) - step / 2.0f;
        side->AddLine(x + kDepthX, top + kDepthY, x, top);
        side->AddLine(x, top, x, top + step);
        side->AddLine(x, top + step, x + kDepthX, top + step + kDepthY);
        lastEdge = top;
      } else {
        const float left = static_cast<float>(band->X()) - step / 2.0f, base = y + height;
        side->AddLine(left + kDepthX, base + kDepthY, left, base);
        side->AddLine(left, base, left + step, base);
        side->AddLine(left + step, base, left + step + kDepthX, base + kDepthY);
        lastEdge = left;
      }
      GridObjs->Append(side);
      lastSide = side;
    }
    if (AltColorTransparent > 0) GridObjs->Append(band);
  }
  // One line more than there are intervals, so both outer edges are drawn; coming after the bands,
  // the lines stay visible on top of them.
  for (int i = 0; i <= Intervals; ++i) {
    if (RowDirection == 1) {
      const float yi = y + i * step;
      GridObjs->Append(Stroke(x, yi, x + width, yi));
      if (ThreeD) GridObjs->Append(Stroke(x, yi, x + kDepthX, yi + kDepthY));
    } else {
      const float xi = x + i * step;
      GridObjs->Append(Stroke(xi, y, xi, y + height));
      if (ThreeD) GridObjs->Append(Stroke(xi, y + height, xi + kDepthX, y + height + kDepthY));
    }
  }
  DrawYAxis(lastSide, lastEdge, 0);
}

// Draws the lines on the bottom and left edges, the value labels and, for a range reaching below
// 0, the zero line, whichever way the values run. `sidePiece` may be null: a flat grid has none.
void Chart123Grid::DrawYAxis(const fw::Ref<fw::FigureShape>& sidePiece, float edge, float) {
  if (!ChartData || !xAxis || !yAxis || !Style) throw fw::NilObjectException("chart grid without its table or axes");
  ThemeStyle& s = *Style;
  const Chart123Data& data = *ChartData;
  const bool vertical = RowDirection == 1;
  const float dx = ThreeD ? kDepthX : 0.0f, dy = ThreeD ? kDepthY : 0.0f;
  const float step = Intervals >= 1 ? (vertical ? s.height : s.width) / static_cast<float>(Intervals) : 0.0f;
  const fw::Color colour = s.BorderColor;

  GridObjs->Append(LineShape(colour, s.width, 1, s.x + s.width / 2.0, s.y + s.height - 1));
  if (ThreeD) GridObjs->Append(LineShape(colour, s.width, 1, s.x + s.width / 2.0 + dx, s.y + s.height - 1 + dy));
  // This changes the shared style, so the zero line further down uses the narrowed box;
  // CalculateSize sets the box anew.
  s.x += 1;
  s.width -= 1;
  GridObjs->Append(LineShape(colour, 1, s.height, s.x - 0.5, s.y + s.height / 2.0));
  if (ThreeD) GridObjs->Append(LineShape(colour, 1, s.height, s.x - 0.5 + dx, s.y + s.height / 2.0 + dy));

  // Each band's side piece was drawn with its band: the wall shows the
  // bands and nothing else (no floor piece under the last one).
  (void)sidePiece;
  (void)edge;

  // The value range: the stacked sums for the stacked forms (negatives
  // stacked down from 0), else the table's extremes; an extreme that is no
  // finite number counts as 0.
  auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
  const double low = finite(StackedValue ? data.StackedMinValue : data.MinValue);
  const double high = finite(StackedValue ? data.StackedMaxValue : data.MaxValue);
  const double length = vertical ? s.height : s.width;
  const double range = high - low;
  const bool negative = low < 0;
  if (Intervals < 1) return;  // no intervals: no labels
  // value = j * step / scale with scale = length / range, without dividing
  // by a zero scale or length.
  auto valueAt = [&](int j) {
    // With length 200, 4 intervals and values from -20 to 60, each step of 50 is worth 20: j 0
    // gives -20, j 1 gives 0 and j 4 gives 60.
    const double v = (length > 0 && range != 0) ? j * static_cast<double>(step) * range / length : 0.0;
    return negative ? v + low : v;
  };
  // j counts values upward while k counts positions down from the top, so k 1 holds the highest
  // value. Only a negative range has the extra label at j 0, for its minimum; otherwise the
  // starting point stays unlabelled.
  for (int k = negative ? Intervals + 1 : Intervals; k >= 1; --k) {
    const int j = Intervals + 1 - k;
    auto label = fw::New<fw::StringShape>();
    label->SetTextSize(CaptionSize);
    if (vertical) {
      label->SetX(yAxis->x + dx);
      label->SetY(yAxis->y + (k - 1) * step + dy);
    } else {
      label->SetY(xAxis->y + dy);
      label->SetX(xAxis->x + j * step + dx);
    }
    label->SetText(ChartValueLabel(valueAt(j), negative));
    GridObjs->Append(label);
  }
  // Leaving here also protects the division below, as a table whose values are all the same
  // negative number has a range of 0.
  if (!negative || range == 0 || length <= 0) return;
  const double scale = length / range;
  double lx, ly;
  if (vertical) {
    // In the example above the scale is 2.5, so zero lies 50 above the lower end, level with the
    // label for j 1.
    const double zeroY = yAxis->y + yAxis->height - std::fabs(low) * scale;
    lx = yAxis->x;
    ly = zeroY;
    GridObjs->Append(LineShape(colour, s.width, 1, s.x + s.width / 2.0, zeroY + 1));
    if (ThreeD) GridObjs->Append(LineShape(colour, s.width, 1, s.x + s.width / 2.0 + dx, zeroY + 1 + dy));
  } else {
    const double zeroX = xAxis->x + std::fabs(low) * scale;
    lx = zeroX;
    ly = xAxis->y;
    GridObjs->Append(LineShape(colour, 1, s.height, zeroX, s.y + s.height / 2.0));
    if (ThreeD) GridObjs->Append(LineShape(colour, 1, s.height, zeroX + dx, s.y + s.height / 2.0 + dy));
  }
  auto zero = fw::New<fw::StringShape>();
  zero->SetTextSize(CaptionSize);
  zero->SetX(lx + dx);
  zero->SetY(ly + dy);
  zero->SetText(ChartValueLabel(0, true));
  GridObjs->Append(zero);
}

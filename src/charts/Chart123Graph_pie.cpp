// The pie chart (types 8 and 17): one pie per value column, one slice per
// data row, the pies in a grid of equal cells over the plot; the
// three-dimensional form stacks darker copies under the raised top face.
// The slices of a pie run clockwise from twelve o'clock and the angle runs
// on from pie to pie. A pie whose values sum to 0 draws nothing and leaves
// the angle as it was; cells no bigger than the margin draw no pies at all.
#include <cmath>

#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"

void Chart123Graph::DrawPieChart(bool threeD) {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& plot = *Style;
  const int rows = data.Rows();
  const int columns = data.Columns();
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kQuarter = 1.5707963267948966;

  const float margin = threeD ? 14.0f : 5.0f;
  const int depth = threeD ? (columns == 1 ? 12 : 8) : 0;
  const float w = plot.width, h = plot.height;
  int gridColumns = 1, gridRows = 1;
  float cellWidth = w, cellHeight = h, diameter = h < w ? h : w;
  if (columns >= 2) {
    const int half = (columns + 1) / 2;
    if (w < h) {
      gridColumns = 2;
      gridRows = half;
    } else {
      gridColumns = half;
      gridRows = 2;
    }
    cellWidth = static_cast<float>(static_cast<double>(w) / gridColumns);
    cellHeight = static_cast<float>(static_cast<double>(h) / gridRows);
    diameter = (cellWidth < cellHeight ? cellWidth : cellHeight) - margin;
  }
  // A cell no bigger than the margin leaves no pie to draw.
  if (!(diameter > 0)) return;

  double angle = 0;  // carries over from pie to pie
  int c = 0, r = 0;
  for (int j = 0; j < columns; ++j) {
    float cx = static_cast<float>(plot.x + static_cast<double>(cellWidth) * c + cellWidth / 2.0);
    float cy = static_cast<float>(plot.y + static_cast<double>(cellHeight) * r + cellHeight / 2.0);
    if (++c >= gridColumns) {
      c = 0;
      ++r;
    }
    cy = cy - depth;
    double total = 0;
    for (int k = 0; k <= rows; ++k) total += Value(k, j);
    // Nothing to share out: no slices, and the next pie starts where this
    // one would have.
    if (total == 0 || !std::isfinite(total)) continue;
    for (int n = depth; n >= 0; --n) {
      for (int k = 0; k <= rows; ++k) {
        const double p = Value(k, j) / total * 100;
        auto slice = fw::New<fw::ArcShape>();
        slice->SetArcAngle(2 * kPi / (100 / p));
        slice->SetStartAngle(angle - kQuarter);
        angle += slice->ArcAngle();
        slice->SetWidth(diameter);
        slice->SetHeight(diameter);
        const fw::Color colour = data.RowStyle[static_cast<std::size_t>(k)]->FillColor;
        if (n > 0) {
          slice->SetX(cx + n / 1.5);
          slice->SetY(cy + n);
          slice->SetFillColor(LightenColor(colour, -45));
        } else {
          slice->SetX(cx);
          slice->SetY(cy);
          slice->SetFillColor(colour);
        }
        slice->SetFill(plot.FillTransparent);
        ChartObjs->Append(slice);
      }
    }
  }
}

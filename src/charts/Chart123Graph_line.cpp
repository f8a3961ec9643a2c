// The line chart (types 5 and 14): one run of segments per data row across
// the plot, markers on the points in the flat form, shaded ribbon faces in
// the three-dimensional form, the column titles under the plot. The values
// fill 95 % of the plot height; a single column is one point at the left
// edge, and a range of 0 puts every point on the bottom edge.
#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"

void Chart123Graph::DrawLineChart() {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& plot = *Style;
  const int rows = data.Rows();
  const int columns = data.Columns();
  const bool threeD = Y3D != 0;

  // One column has no neighbour to step to: its point stands at the left.
  const float step = columns > 1 ? static_cast<float>(static_cast<double>(plot.width) / (columns - 1)) : 0.0f;
  // The whole range fills 95 % of the height; a range of 0 counts as 1.
  const float scale = static_cast<float>(Scale(plot.height - 0.05 * plot.height, TableMax(), TableMin()));
  const double minValue = TableMin();
  const float base = minValue < 0 ? static_cast<float>(plot.y + minValue * scale) : plot.y;
  const float zero = plot.height + base;  // the zero line

  int dx = 0, dy = 0;
  const fw::Color white = fw::Color::RGB(255, 255, 255);
  for (int i = 0; i <= rows && columns > 0; ++i) {
    const fw::Color colour = data.RowStyle[static_cast<std::size_t>(i)]->FillColor;
    const int marker = data.RowDataPointer[static_cast<std::size_t>(i)];
    float x = plot.x;
    if (threeD) {
      x = plot.x - 15;
      dx = -30;
      dy = 20;
    }
    for (int j = 0; j + 1 < columns; ++j) {
      const double p0 = Value(i, j) * scale;
      const double p1 = Value(i, j + 1) * scale;
      const float y0 = static_cast<float>(zero - p0);
      const float y1 = static_cast<float>(zero - p1);
      const float x1 = x + step;
      auto seg = fw::New<fw::FigureShape>();
      if (!threeD) {
        seg->AddLine(x, y0, x1, y1);
        seg->SetBorder(100);
        seg->SetBorderWidth(1);
        seg->SetBorderColor(colour);
      } else {
        // The first segment starts upright, the last ends upright; the
        // inner joints lean by X3D.
        int start = X3D, end = X3D;
        if (j == 0) {
          start = 0;
        } else if (j == columns - 2) {
          end = 0;
        }
        seg->AddLine(x, y0, x + start, y0 + Y3D);
        seg->AddLine(x + start, y0 + Y3D, x1 + end, y1 + Y3D);
        seg->AddLine(x1 + end, y1 + Y3D, x1, y1);
        seg->AddLine(x1, y1, x, y0);
        seg->SetFill(100);
        seg->SetBorderWidth(1);
        seg->SetBorder(100);
        seg->SetBorderColor(fw::Color::RGB(0, 0, 0));
        seg->SetFillColor(p0 < p1 ? colour : LightenColor(colour, -20));
      }
      ChartObjs->Append(seg);
      if (!threeD) DrawLegendMarker(ChartObjs, marker, colour, white, ChartInt(x), ChartInt(zero - p0), 12, 12);
      x = x + step;
    }
    if (!threeD) {
      const double p = Value(i, columns - 1) * scale;
      DrawLegendMarker(ChartObjs, marker, colour, white, ChartInt(x), ChartInt(zero - p), 12, 12);
    }
  }
  if (!xAxis) return;
  for (int c = 0; c < columns; ++c) {
    auto title = fw::New<fw::StringShape>();
    title->SetTextSize(CaptionSize);
    title->SetText(data.ColumnTitle[static_cast<std::size_t>(c)]);
    title->SetX(xAxis->x + static_cast<double>(step) * c + dx);
    title->SetY(xAxis->y + static_cast<double>(dy));
    ChartObjs->Append(title);
  }
}

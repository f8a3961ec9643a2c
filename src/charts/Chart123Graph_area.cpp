// The area chart (types 6 and 15): one filled area per data row between its
// value line and the zero line, the last row at the back; in the
// three-dimensional form staggered rows with shaded top and side faces.
// The values fill 95 % of the plot height; a range of 0 lays every area flat
// on its base line, a single column makes each area a stroke at the left
// edge, and a single row stands at the plot's edge in the 3-D form.
#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"

namespace {

fw::Ref<fw::FigureShape> Face(fw::Color fill, int opacity, int border) {
  auto f = fw::New<fw::FigureShape>();
  f->SetFillColor(fill);
  f->SetFill(opacity);
  f->SetBorderWidth(1);
  f->SetBorder(border);
  f->SetBorderColor(fw::Color::RGB(0, 0, 0));
  return f;
}

}  // namespace

void Chart123Graph::DrawAreaChart() {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& plot = *Style;
  const int rows = data.Rows();
  const int columns = data.Columns();
  const bool threeD = Y3D != 0;
  const int opacity = plot.FillTransparent;

  const float step = columns > 1 ? static_cast<float>(static_cast<double>(plot.width) / (columns - 1)) : 0.0f;
  const float scale = static_cast<float>(Scale(plot.height - 0.05 * plot.height, TableMax(), TableMin()));
  const double minValue = TableMin();
  const float base = minValue < 0 ? static_cast<float>(plot.y + minValue * scale) : plot.y;
  const float zero = base + plot.height;

  int dx = 0, dy = 0;
  for (int r = rows; r >= 0 && columns > 0; --r) {
    const fw::Color colour = data.RowStyle[static_cast<std::size_t>(r)]->FillColor;
    int d = 0;
    if (threeD) {
      // Row 0 in front, 15 pixels left and lower; the last row at the
      // plot's edge (a single row is that last row).
      if (rows > 0) d = ChartInt((15.0 / rows) * r - 15);
      dx = -30;
      dy = 20;
    }
    const float x0 = plot.x + d;
    const float yb = zero - 1 - d;
    const int at = ChartObjs->Count();
    auto area = fw::New<fw::FigureShape>();
    float x = x0;
    float y = static_cast<float>(zero - Value(r, 0) * scale);
    for (int j = 0; j + 1 < columns; ++j) {
      const double pj = Value(r, j) * scale;
      const double pj1 = Value(r, j + 1) * scale;
      const float yj = static_cast<float>(zero - pj);
      const float yj1 = static_cast<float>(zero - pj1);
      const float xj1 = x + step;
      area->AddLine(x, yj, xj1, yj1);
      if (threeD) {
        auto top = Face(LightenColor(colour, pj < pj1 ? -15 : 20), opacity, 100);
        top->AddLine(x, yj, x + X3D, yj + Y3D);
        top->AddLine(x + X3D, yj + Y3D, xj1 + X3D, yj1 + Y3D);
        top->AddLine(xj1 + X3D, yj1 + Y3D, xj1, yj1);
        top->AddLine(xj1, yj1, x, yj);
        ChartObjs->Append(top);
      }
      x = xj1;
      y = yj1;
    }
    // Down the right end, along the base line, up the left end.
    const double first = base + (plot.height - Value(r, 0) * scale);
    area->AddLine(x, y, x, yb);
    area->AddLine(x, yb, x0 + X3D, yb);
    area->AddLine(x0 + X3D, yb, x0 + X3D, static_cast<float>(first + Y3D));
    area->SetFillColor(colour);
    area->SetFill(opacity);
    area->SetBorder(100);
    area->SetBorderColor(fw::Color::RGB(0, 0, 0));
    ChartObjs->Insert(at, area);
    if (threeD) {
      auto side = Face(LightenColor(colour, 30), opacity, opacity);
      side->AddLine(x + X3D, y + Y3D, x, y);
      side->AddLine(x, y, x, yb);
      side->AddLine(x, yb, x + X3D, yb);
      side->AddLine(x + X3D, yb, x + X3D, y + Y3D);
      ChartObjs->Append(side);
    }
  }
  if (!xAxis) return;
  for (int c = 0; c < columns; ++c) {
    auto title = fw::New<fw::StringShape>();
    title->SetTextSize(CaptionSize);
    title->SetText(data.ColumnTitle[static_cast<std::size_t>(c)]);
    title->SetFill(opacity);
    title->SetX(xAxis->x + static_cast<double>(step) * c + dx);
    title->SetY(xAxis->y + static_cast<double>(dy));
    ChartObjs->Append(title);
  }
}

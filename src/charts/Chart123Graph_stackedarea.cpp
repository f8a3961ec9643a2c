// The stacked area chart (types 7 and 16): row 0 rests on the plot's bottom
// edge, every later row on the running totals of the rows beneath it; flat
// with markers on the points, or three-dimensional, 15 pixels left and
// down, with shaded top faces on the top band and a side face per band.
// Then a separator at every inner column (over the first four shapes, or at
// the end of a shorter group) and the column titles.
// Whole-table cases: when every column sums to 0 the stacked range counts as
// 1 (bands of height 0 on the base line); a single column gives each band
// as a stroke at the left edge from the stack beneath to its own total.
#include <vector>

#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"

namespace {

fw::Ref<fw::FigureShape> Face(fw::Color fill, int opacity) {
  auto f = fw::New<fw::FigureShape>();
  f->SetFillColor(fill);
  f->SetFill(opacity);
  f->SetBorderWidth(1);
  f->SetBorder(100);
  f->SetBorderColor(fw::Color::RGB(0, 0, 0));
  return f;
}

}  // namespace

void Chart123Graph::DrawStackedAreaChart() {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& plot = *Style;
  const int rows = data.Rows();
  const int columns = data.Columns();
  const bool threeD = Y3D != 0;
  const float L = plot.x, T = plot.y, H = plot.height;
  // The three-dimensional stack is 8 pixels narrower; the plot box itself
  // keeps its width, so drawing again without a new layout looks the same.
  const float W = threeD ? plot.width - 8 : plot.width;
  const float bottom = T + H;

  const std::size_t slots = static_cast<std::size_t>(columns < 0 ? 0 : columns) + 2;
  std::vector<float> running(slots, 0.0f), previous(slots, 0.0f);
  const float step = columns > 1 ? static_cast<float>(static_cast<double>(W) / (columns - 1)) : 0.0f;
  const float scale = static_cast<float>(GetStackedScale(H, false));

  int dx = 0, dy = 0, tx = 0;
  // Heights computed in this row, and totals read back from the arrays.
  auto P = [&](double h) { return static_cast<float>(T + (H - h) + dy); };
  auto Q = [&](float t) { return static_cast<float>(static_cast<double>(bottom - t) + dy); };
  const fw::Color white = fw::Color::RGB(255, 255, 255);
  const fw::Color black = fw::Color::RGB(0, 0, 0);

  for (int j = 0; j <= rows && columns > 0; ++j) {
    const ThemeStyle& rowStyle = *data.RowStyle[static_cast<std::size_t>(j)];
    const fw::Color colour = rowStyle.FillColor;
    const int opacity = rowStyle.FillTransparent;
    const int marker = data.RowDataPointer[static_cast<std::size_t>(j)];
    auto band = fw::New<fw::FigureShape>();
    float x = L;
    if (threeD) {
      dx = -15;
      dy = 15;
      tx = -30;
      x = L - 15;
    }
    const int c = columns - 1;
    double topC = Value(j, 0) * scale + running[0];  // one column: its own height
    for (int i = 0; i < c; ++i) {
      const double top0 = Value(j, i) * scale + running[static_cast<std::size_t>(i)];
      const double top1 = Value(j, i + 1) * scale + running[static_cast<std::size_t>(i) + 1];
      const float x1 = x + step;
      band->AddLine(x, P(top0), x1, P(top1));
      if (threeD && j == rows) {
        auto face = Face(LightenColor(colour, top0 < top1 ? -15 : 20), opacity);
        face->AddLine(x + 15, P(top0) - 15, x1 + 15, P(top1) - 15);
        face->AddLine(x1 + 15, P(top1) - 15, x1, P(top1));
        face->AddLine(x1, P(top1), x, P(top0));
        face->AddLine(x, P(top0), x + 15, P(top0) - 15);
        ChartObjs->Append(face);
      }
      if (!threeD) DrawLegendMarker(ChartObjs, marker, colour, white, ChartInt(x), ChartInt(T + (H - top0)), 12, 12);
      x = x1;
      previous[static_cast<std::size_t>(i)] = running[static_cast<std::size_t>(i)];
      running[static_cast<std::size_t>(i)] = static_cast<float>(top0);
      topC = top1;
    }
    if (!threeD) DrawLegendMarker(ChartObjs, marker, colour, white, ChartInt(x), ChartInt(T + (H - topC)), 12, 12);
    const auto last = static_cast<std::size_t>(c);
    previous[last] = running[last];
    running[last] = static_cast<float>(topC);
    if (threeD) {
      auto side = Face(LightenColor(colour, 30), opacity);
      side->AddLine(x, P(topC), x, Q(previous[last]));
      side->AddLine(x, Q(previous[last]), x + 15, Q(previous[last]) - 15);
      side->AddLine(x + 15, Q(previous[last]) - 15, x + 15, P(topC) - 15);
      side->AddLine(x + 15, P(topC) - 15, x, P(topC));
      ChartObjs->Append(side);
    }
    if (previous[0] == 0) {
      // Resting on the base line, one pixel above the plot's bottom edge.
      const float floor = static_cast<float>(bottom - 1.0 + dy);
      band->AddLine(x, P(topC), x, floor);
      band->AddLine(x, floor, L + dx, floor);
      band->AddLine(L + dx, floor, L + dx, P(Value(j, 0) * scale));
    } else {
      // Back along the top of the bands beneath.
      band->AddLine(x, P(topC), x, Q(previous[last]));
      float xk = x;
      for (int k = c; k >= 1; --k) {
        const float xPrev = xk - step;
        band->AddLine(xk, Q(previous[static_cast<std::size_t>(k)]), xPrev,
                      Q(previous[static_cast<std::size_t>(k) - 1]));
        xk = xPrev;
      }
      band->AddLine(L + dx, Q(previous[0]), L + dx, Q(running[0]));
    }
    band->SetFillColor(colour);
    band->SetFill(opacity);
    band->SetBorder(100);
    band->SetBorderColor(black);
    ChartObjs->Insert(0, band);
  }

  for (int k = 1; k <= columns - 2; ++k) {
    const float xs = static_cast<float>(L + static_cast<double>(step) * k);
    auto line = fw::New<fw::FigureShape>();
    line->AddLine(xs + dx, Q(running[static_cast<std::size_t>(k)]), xs + dx, static_cast<float>(bottom + dy));
    line->SetBorderColor(black);
    line->SetBorderWidth(1);
    line->SetBorder(100);
    // Over the first four shapes, under the rest (appended when fewer).
    ChartObjs->Insert(4, line);
  }
  if (!xAxis) return;
  for (int k = 0; k < columns; ++k) {
    auto title = fw::New<fw::StringShape>();
    title->SetTextSize(CaptionSize);
    title->SetText(data.ColumnTitle[static_cast<std::size_t>(k)]);
    title->SetX(xAxis->x + static_cast<double>(step) * k + tx);
    title->SetY(xAxis->y + static_cast<double>(dy));
    ChartObjs->Append(title);
  }
}

// The stacked column and stacked bar charts (types 2, 11 and 4, 13): one
// stack per value column, one segment per data row, all on one scale from
// the table's stacked bounds. The zero line lies the stacked minimum's
// length above the plot's bottom (right of its left) edge: a positive value
// stacks up from it (right of it) on the positive rows before it, a
// negative one down from it (left of it) below the negative rows before it,
// so every segment lies inside the plot.
#include <cmath>

#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"
#include "fw/Text.h"

// `extent` pixels over the range of the column sums; when every column sums
// to 0 the range counts as 1. The flag changes nothing.
double Chart123Graph::GetStackedScale(float extent, bool threeD) {
  (void)threeD;
  return Scale(extent, ChartData->StackedMaxValue, ChartData->StackedMinValue);
}

// The stacked minimum (0 or below) where it is a finite number, else 0.
double Chart123Graph::StackedFloor() const {
  const double m = ChartData->StackedMinValue;
  return std::isfinite(m) && m < 0 ? m : 0.0;
}

// The row whose segment ends the stack of column c farthest from the zero
// line's bottom (left) side: the last row of a value of 0 or above, or, in
// a stack of negative values only, the first row (it touches the zero line).
int Chart123Graph::TopOfStack(int column) const {
  const int rows = ChartData->Rows();
  for (int r = rows; r >= 0; --r)
    if (!(Value(r, column) < 0)) return r;
  return rows >= 0 ? 0 : -1;
}

namespace {

fw::Ref<fw::StringShape> Label(double value, double x, double y, double size) {
  auto s = fw::New<fw::StringShape>();
  s->SetTextSize(size);
  s->SetText(Chart123Graph::ValueText(value));
  s->SetX(x);
  s->SetY(y);
  return s;
}

}  // namespace

void Chart123Graph::DrawStackedColumnChart(bool threeD) {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& plot = *Style;
  const int rows = data.Rows();
  const int columns = data.Columns();
  if (columns <= 0) return;

  const float group = static_cast<float>(static_cast<double>(plot.width) / columns);
  const float gap = static_cast<float>(group * 0.1);
  const float barWidth = static_cast<float>(group - gap);
  const float firstCentre = static_cast<float>(plot.x + barWidth / 2.0);
  const double scale = GetStackedScale(plot.height, threeD);
  const double zero = plot.y + plot.height + StackedFloor() * scale;
  const int dx = threeD ? -30 : 0;
  const int dy = threeD ? 20 : 0;

  for (int c = 0; c < columns; ++c) {
    double up = 0, down = 0;  // the lengths stacked so far above and below the zero line
    const int top = TopOfStack(c);
    for (int r = 0; r <= rows; ++r) {
      const ThemeStyle& rowStyle = *data.RowStyle[static_cast<std::size_t>(r)];
      const double v = Value(r, c);
      const double length = std::fabs(v) * scale;
      auto seg = fw::New<fw::RoundRectShape>();
      seg->SetWidth(barWidth);
      seg->SetHeight(length);
      seg->SetX(static_cast<float>(firstCentre + c * static_cast<double>(group)) + gap / 2.0);
      if (v < 0) {
        seg->SetY(zero + down + length / 2);
        down += length;
      } else {
        seg->SetY(zero - up - length / 2);
        up += length;
      }
      seg->SetBorder(100);
      seg->SetFillColor(rowStyle.FillColor);
      seg->SetFill(rowStyle.FillTransparent);
      seg->SetBorderColor(fw::Color::RGB(0, 0, 0));
      if (threeD) {
        seg->SetX(seg->X() + dx / 2.0);
        seg->SetY(seg->Y() + dy);
      }
      seg->SetCornerHeight(0);
      seg->SetCornerWidth(0);
      ChartObjs->Append(seg);
      // Only the top segment of a stack shows its top face.
      if (threeD) MakeRect3D(seg, barWidth, r != top);
      if (plot.Gradient)
        FillRectGradient(ChartObjs, seg->FillColor(), LightenColor(seg->FillColor(), -60), static_cast<float>(seg->X()),
                         static_cast<float>(seg->Y()), static_cast<float>(seg->Width()),
                         static_cast<float>(seg->Height()), 0);
      ChartObjs->Append(Label(v, seg->X(), seg->Y() - seg->Height() / 2 + 15, CaptionSize));
    }
    if (!xAxis) continue;
    auto title = fw::New<fw::StringShape>();
    title->SetTextSize(CaptionSize);
    title->SetText(data.ColumnTitle[static_cast<std::size_t>(c)]);
    title->SetX(static_cast<float>(xAxis->x + static_cast<double>(group) * c) + group / 2.0 + dx);
    title->SetY(xAxis->y + static_cast<double>(dy));
    ChartObjs->Append(title);
  }
}

void Chart123Graph::DrawStackedBarChart(bool threeD) {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& plot = *Style;
  const int rows = data.Rows();
  const int columns = data.Columns();
  if (columns <= 0) return;

  const int band = ChartInt(static_cast<double>(plot.height) / columns);
  int thickness = ChartInt(band - band * 0.1);
  if (threeD) thickness = ChartInt(thickness - band * 0.2);
  const int firstCentre = ChartInt(plot.y + thickness / 2.0);
  const double scale = GetStackedScale(plot.width, threeD);
  const double zero = plot.x - StackedFloor() * scale;
  const int dx = threeD ? -30 : 0;
  const int dy = threeD ? 20 : 0;

  for (int c = 0; c < columns; ++c) {
    double right = 0, left = 0;  // the lengths stacked so far right and left of the zero line
    const int last = TopOfStack(c);
    for (int r = 0; r <= rows; ++r) {
      const ThemeStyle& rowStyle = *data.RowStyle[static_cast<std::size_t>(r)];
      const double v = Value(r, c);
      const double length = std::fabs(v) * scale;
      auto seg = fw::New<fw::RoundRectShape>();
      seg->SetHeight(thickness);
      seg->SetWidth(length);
      seg->SetY(firstCentre + c * band);
      if (v < 0) {
        seg->SetX(zero - left - length / 2);
        left += length;
      } else {
        seg->SetX(zero + right + length / 2);
        right += length;
      }
      seg->SetBorder(100);
      seg->SetFillColor(rowStyle.FillColor);
      seg->SetFill(rowStyle.FillTransparent);
      seg->SetBorderColor(fw::Color::RGB(0, 0, 0));
      if (threeD) {
        seg->SetX(seg->X() + dx);
        seg->SetY(seg->Y() + dy);
        seg->SetY(seg->Y() + band * 0.2);
      }
      ChartObjs->Append(seg);
      // Only the last segment of a bar shows its end face.
      if (threeD) MakeRect3DHorz(seg, static_cast<float>(thickness), r != last);
      if (plot.Gradient)
        FillRectGradient(ChartObjs, LightenColor(seg->FillColor(), -60), seg->FillColor(), static_cast<float>(seg->X()),
                         static_cast<float>(seg->Y()), static_cast<float>(seg->Width()),
                         static_cast<float>(seg->Height()), 1);
      ChartObjs->Append(Label(v, seg->X() + seg->Width() / 2 - 13, seg->Y(), CaptionSize));
    }
    if (!yAxis) continue;
    auto title = fw::New<fw::StringShape>();
    title->SetTextSize(CaptionSize);
    title->SetText(data.ColumnTitle[static_cast<std::size_t>(c)]);
    title->SetY(yAxis->y + static_cast<double>(c) * band + band / 2.0 + dy);
    title->SetX(yAxis->x + static_cast<double>(dx));
    title->SetRotation(-1.57);
    ChartObjs->Append(title);
  }
}

// The stacked column and stacked bar charts (types 2, 11 and 4, 13): one
// stack per value column, one segment per data row on top of (or right of)
// the rows before it, all on one scale from the table's stacked bounds.
// Stacks start at the plot's bottom (left) edge whatever the stacked minimum.
#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"
#include "fw/Text.h"

// `extent` pixels over the range of the column sums; when every column sums
// to 0 the range counts as 1. The flag changes nothing.
double Chart123Graph::GetStackedScale(float extent, bool threeD) {
  (void)threeD;
  return Scale(extent, ChartData->StackedMaxValue, ChartData->StackedMinValue);
}

namespace {

fw::Ref<fw::StringShape> Label(double value, double x, double y) {
  auto s = fw::New<fw::StringShape>();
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
  const int dx = threeD ? -30 : 0;
  const int dy = threeD ? 20 : 0;

  for (int c = 0; c < columns; ++c) {
    float total = 0;  // the signed length stacked so far in this column
    for (int r = 0; r <= rows; ++r) {
      const ThemeStyle& rowStyle = *data.RowStyle[static_cast<std::size_t>(r)];
      const double v = Value(r, c);
      auto seg = fw::New<fw::RoundRectShape>();
      seg->SetWidth(barWidth);
      seg->SetHeight(v * scale);
      seg->SetX(static_cast<float>(firstCentre + c * static_cast<double>(group)) + gap / 2.0);
      seg->SetY(plot.y + seg->Height() / 2 + (plot.height - seg->Height()) - total);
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
      if (threeD) MakeRect3D(seg, barWidth, r != rows);
      if (plot.Gradient)
        FillRectGradient(ChartObjs, seg->FillColor(), LightenColor(seg->FillColor(), -60), static_cast<float>(seg->X()),
                         static_cast<float>(seg->Y()), static_cast<float>(seg->Width()),
                         static_cast<float>(seg->Height()), 0);
      ChartObjs->Append(Label(v, seg->X(), seg->Y() - seg->Height() / 2 + 15));
      total = static_cast<float>(total + seg->Height());
    }
    if (!xAxis) continue;
    auto title = fw::New<fw::StringShape>();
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
  const int dx = threeD ? -30 : 0;
  const int dy = threeD ? 20 : 0;

  for (int c = 0; c < columns; ++c) {
    float total = 0;  // the signed length stacked so far in this column
    for (int r = 0; r <= rows; ++r) {
      const ThemeStyle& rowStyle = *data.RowStyle[static_cast<std::size_t>(r)];
      const double v = Value(r, c);
      auto seg = fw::New<fw::RoundRectShape>();
      seg->SetHeight(thickness);
      seg->SetWidth(v * scale);
      seg->SetY(firstCentre + c * band);
      seg->SetX(plot.x + seg->Width() / 2 + total);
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
      if (threeD) MakeRect3DHorz(seg, static_cast<float>(thickness), r != rows);
      if (plot.Gradient)
        FillRectGradient(ChartObjs, LightenColor(seg->FillColor(), -60), seg->FillColor(), static_cast<float>(seg->X()),
                         static_cast<float>(seg->Y()), static_cast<float>(seg->Width()),
                         static_cast<float>(seg->Height()), 1);
      ChartObjs->Append(Label(v, seg->X() + seg->Width() / 2 - 13, seg->Y()));
      total = static_cast<float>(total + seg->Width());
    }
    if (!yAxis) continue;
    auto title = fw::New<fw::StringShape>();
    title->SetText(data.ColumnTitle[static_cast<std::size_t>(c)]);
    title->SetY(yAxis->y + static_cast<double>(c) * band + band / 2.0 + dy);
    title->SetX(yAxis->x + static_cast<double>(dx));
    title->SetRotation(-1.57);
    ChartObjs->Append(title);
  }
}

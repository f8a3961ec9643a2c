// Columns (types 1 and 10): per category a group of upright columns, one
// per series from left to right, each with its value near its far end; the
// category titles (or, with one category, the series titles) below the plot.
// The 3-D form scales the plot's height + 20 over the value range and moves
// everything 30 left and 20 down, so the fronts start where the flat plot
// would and the highest value still reaches the plot's top.
#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"
#include "fw/Text.h"
#include "fw/Variant.h"

void Chart123Graph::DrawColumnChart(bool threeD) {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& st = *Style;
  const int columns = data.Columns();
  const int rows = data.Rows();
  if (columns <= 0) return;

  float groupWidth, gap;
  if (columns == 1) {
    groupWidth = st.width;
    gap = 0;
  } else {
    groupWidth = static_cast<float>((threeD ? st.width - 20.0 : static_cast<double>(st.width)) / columns);
    gap = static_cast<float>(groupWidth * 0.1);
  }
  const float slot = static_cast<float>((static_cast<double>(groupWidth) - gap) / (rows + 1));
  const float free = static_cast<float>(slot * 0.1);
  const float k = static_cast<float>(Scale(st.height + (threeD ? 20.0 : 0.0), TableMax(), TableMin()));
  const float base = TableMin() < 0 ? static_cast<float>(st.y + TableMin() * k) : st.y;
  const double dx = threeD ? -30 : 0, dy = threeD ? 20 : 0;
  const bool hits = HitsOn();

  for (int i = 0; i < columns; ++i) {
    const float start = static_cast<float>(st.x + slot / 2.0 + static_cast<double>(i) * groupWidth + gap / 2.0);
    for (int j = 0; j <= rows; ++j) {
      const double v = Value(j, i);
      const ThemeStyle& row = *data.RowStyle.at(static_cast<std::size_t>(j));
      auto col = fw::New<fw::RoundRectShape>();
      col->SetWidth(static_cast<double>(slot) - free);
      col->SetHeight(v * k);
      col->SetX(start + static_cast<double>(slot) * j + free / 2.0);
      col->SetY(base + col->Height() / 2 + (st.height - col->Height()));
      if (threeD) {
        col->SetX(col->X() + dx);
        col->SetY(col->Y() + dy);
      }
      col->SetBorder(st.FillTransparent);
      col->SetFillColor(row.FillColor);
      col->SetFill(st.FillTransparent);
      col->SetBorderColor(row.BorderColor);
      if (st.Shadow)
        DrawShadow(ChartObjs, ChartInt(col->X()), ChartInt(col->Y()), ChartInt(col->Width()), ChartInt(col->Height()));
      ChartObjs->Append(col);
      if (hits) ChartInteractive->AddRecArea(col, "data_" + fw::Str(i) + "_" + fw::Str(j), fw::Variant());
      if (threeD) MakeRect3D(col, slot, false);
      if (st.Gradient)
        FillRectGradient(ChartObjs, col->FillColor(), LightenColor(col->FillColor(), -60),
                         static_cast<float>(col->X()), static_cast<float>(col->Y()), static_cast<float>(col->Width()),
                         static_cast<float>(col->Height()), 0);
      auto label = fw::New<fw::StringShape>();
      label->SetTextSize(CaptionSize);
      label->SetText(ValueText(v));
      label->SetFill(st.FillTransparent);
      label->SetX(col->X());
      label->SetY(col->Y() - col->Height() / 2 + (v < 0 ? -10 : 20));
      ChartObjs->Append(label);
      if (columns == 1 && xAxis) {
        auto title = fw::New<fw::StringShape>();
        title->SetTextSize(CaptionSize);
        title->SetText(data.RowTitle.at(static_cast<std::size_t>(j)));
        title->SetFill(st.FillTransparent);
        title->SetX(xAxis->x + static_cast<double>(slot) * j + slot / 2.0 + dx);
        title->SetY(xAxis->y + dy);
        ChartObjs->Append(title);
      }
    }
    if (columns > 1 && xAxis) {
      auto title = fw::New<fw::StringShape>();
      title->SetTextSize(CaptionSize);
      title->SetText(data.ColumnTitle.at(static_cast<std::size_t>(i)));
      title->SetX(xAxis->x + static_cast<double>(groupWidth) * i + groupWidth / 2.0 + dx);
      title->SetY(xAxis->y + dy);
      ChartObjs->Append(title);
    }
  }
}

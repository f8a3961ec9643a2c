// Horizontal bars (types 3 and 12): the column chart on its side. The
// categories lie one below the other (category 0 at the top), each with one
// bar per series (row 0 at the top) from the zero line to its value; the
// titles stand in the value-axis box at the plot's left. Drawn from the last
// category and row to the first, so the upper bars paint over the faces of
// the lower ones. The 3-D form scales the plot's width + 30 over the value
// range and moves the bars 30 left and 20 down (with several categories
// another fifth of a group down); the titles move only by 30 and 20.
#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"

void Chart123Graph::DrawBarChart(bool threeD) {
  const Chart123Data& data = *ChartData;
  const ThemeStyle& st = *Style;
  const int columns = data.Columns();
  const int rows = data.Rows();
  if (columns <= 0) return;

  const double dx = threeD ? -30 : 0, dy = threeD ? 20 : 0;
  float groupHeight, gap;
  if (columns == 1) {
    groupHeight = st.height;
    gap = 0;
  } else {
    groupHeight = static_cast<float>((st.height - (threeD ? 15.0 : 5.0)) / columns);
    gap = static_cast<float>(groupHeight * 0.1);
  }
  const float slot = static_cast<float>((static_cast<double>(groupHeight) - gap) / (rows + 1));
  const float free = static_cast<float>(slot * 0.1);
  const double k = Scale(st.width - dx, TableMax(), TableMin());
  const float base = TableMin() < 0 ? static_cast<float>(st.x - TableMin() * k) : st.x;

  for (int c = columns - 1; c >= 0; --c) {
    const float first = static_cast<float>(st.y + slot / 2.0 + static_cast<double>(c) * groupHeight + gap / 2.0);
    for (int r = rows; r >= 0; --r) {
      const double v = Value(r, c);
      const ThemeStyle& row = *data.RowStyle.at(static_cast<std::size_t>(r));
      auto bar = fw::New<fw::RoundRectShape>();
      bar->SetHeight(static_cast<double>(slot) - free);
      bar->SetWidth((st.width - (st.width - v)) * k);
      bar->SetY(first + static_cast<double>(r) * slot + free / 2.0);
      bar->SetX(base + bar->Width() / 2);
      if (threeD) {
        bar->SetX(bar->X() + dx);
        bar->SetY(bar->Y() + dy);
      }
      bar->SetBorder(st.FillTransparent);
      bar->SetFillColor(row.FillColor);
      bar->SetFill(st.FillTransparent);
      bar->SetBorderColor(fw::Color::RGB(0, 0, 0));
      // The shadow stays where the bar stood before the 3-D move down.
      if (st.Shadow)
        DrawShadow(ChartObjs, ChartInt(bar->X()), ChartInt(bar->Y()), ChartInt(bar->Width()), ChartInt(bar->Height()));
      if (threeD && columns > 1) bar->SetY(bar->Y() + groupHeight * 0.2);
      ChartObjs->Append(bar);
      if (threeD) MakeRect3DHorz(bar, slot, false);
      if (st.Gradient)
        FillRectGradient(ChartObjs, row.GradientColor, bar->FillColor(), static_cast<float>(bar->X()),
                         static_cast<float>(bar->Y()), static_cast<float>(bar->Width()),
                         static_cast<float>(bar->Height()), 1);
      auto label = fw::New<fw::StringShape>();
      label->SetTextSize(CaptionSize);
      label->SetText(ValueText(v));
      label->SetFill(st.FillTransparent);
      label->SetX(bar->X() + bar->Width() / 2 + (v < 0 ? 15 : -15));
      label->SetY(bar->Y() + bar->Height() / 2 - 3);
      ChartObjs->Append(label);
      if (columns == 1 && yAxis) {
        auto title = fw::New<fw::StringShape>();
        title->SetTextSize(CaptionSize);
        title->SetText(data.RowTitle.at(static_cast<std::size_t>(r)));
        title->SetFill(st.FillTransparent);
        title->SetX(yAxis->x + dx);
        title->SetY(yAxis->y + static_cast<double>(r) * slot + slot / 2.0 + dy);
        ChartObjs->Append(title);
      }
    }
    if (columns > 1 && yAxis) {
      auto title = fw::New<fw::StringShape>();
      title->SetTextSize(CaptionSize);
      title->SetText(data.ColumnTitle.at(static_cast<std::size_t>(c)));
      title->SetFill(st.FillTransparent);
      title->SetRotation(-1.57);
      title->SetX(yAxis->x + dx);
      title->SetY(yAxis->y + static_cast<double>(c) * groupHeight + groupHeight / 2.0 + dy);
      ChartObjs->Append(title);
    }
  }
}

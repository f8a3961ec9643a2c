// The scatter chart (type 9): one marker per data row at the pixel given by
// its first two values, as they stand - no scale, no plot offset. A table
// of fewer than two value columns has no points.
#include "charts/Chart123Graph.h"
#include "fw/Shapes.h"

void Chart123Graph::DrawScatterChart() {
  const Chart123Data& data = *ChartData;
  const fw::Color white = fw::Color::RGB(255, 255, 255);
  if (data.Columns() < 2) return;
  for (int i = 0; i <= data.Rows(); ++i) {
    const auto row = static_cast<std::size_t>(i);
    DrawLegendMarker(ChartObjs, data.RowDataPointer[row], data.RowStyle[row]->FillColor, white,
                     ChartInt(Value(i, 0)), ChartInt(Value(i, 1)), 12, 12);
  }
}

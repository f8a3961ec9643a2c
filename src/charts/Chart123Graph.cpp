/*
 * Picks the renderer for a chart type and supplies the helpers the renderers share for scaling,
 * reading cells and writing labels. Draw sets up a new group and the depth offsets, and the chosen
 * renderer appends its shapes to that group. The helpers turn numbers that are not finite into
 * harmless ones before they reach a coordinate.
 */
#include "charts/Chart123Graph.h"

#include <cmath>

#include "fw/Exceptions.h"
#include "fw/Locale.h"
#include "fw/Shapes.h"
#include "fw/Text.h"

Chart123Graph::Chart123Graph() : Style(fw::New<ThemeStyle>()) {}

fw::Ref<fw::Group2D> Chart123Graph::Draw(fw::Graphics& g, int chartType) {
  ChartObjs = fw::New<fw::Group2D>();
  gChart = &g;
  // The offsets persist between calls, so a flat type drawn after type 14 to 16 needs this reset:
  // the area renderer takes a nonzero Y3D as its 3-D switch.
  X3D = 0;
  Y3D = 0;
  switch (chartType) {
    case 1: DrawColumnChart(false); break;
    case 2: DrawStackedColumnChart(false); break;
    case 3: DrawBarChart(false); break;
    case 4: DrawStackedBarChart(false); break;
    case 5: DrawLineChart(); break;
    case 6: DrawAreaChart(); break;
    case 7: DrawStackedAreaChart(); break;
    case 8: DrawPieChart(false); break;
    case 9: DrawScatterChart(); break;
    case 10: DrawColumnChart(true); break;
    case 11: DrawStackedColumnChart(true); break;
    case 12: DrawBarChart(true); break;
    case 13: DrawStackedBarChart(true); break;
    case 14:
      X3D = -6;
      Y3D = 12;
      DrawLineChart();
      break;
    case 15:
      X3D = -6;
      Y3D = 12;
      DrawAreaChart();
      break;
    case 16:
      X3D = -6;
      Y3D = 12;
      DrawStackedAreaChart();
      break;
    case 17: DrawPieChart(true); break;
    default: break;
  }
  return ChartObjs;
}

double Chart123Graph::Scale(double extent, double max, double min) {
  double range = max - min;
  // Two finite extremes can still overflow to an infinite difference, hence the second test. With
  // extent 200, max 140 and min 0 the result is about 1.43 pixels per unit.
  if (range == 0 || !std::isfinite(range)) range = 1;
  return extent / range;
}

fw::String Chart123Graph::ValueText(double v) {
  // The system's decimal separator ("418,03" under de_DE), no grouping.
  const fw::String separator = fw::Locale::DecimalSeparator();
  const fw::String text = fw::Str(v);
  return separator.IsEmpty() || separator == fw::String(".") ? text : fw::ReplaceAllExact(text, ".", separator);
}

double Chart123Graph::Value(int row, int column) const {
  const auto& cells = ChartData->ChartData;
  // Unlike Chart123Data::Value, a position outside the matrix throws here instead of reading as 0.
  if (row < 0 || static_cast<std::size_t>(row) >= cells.size() || column < 0 ||
      static_cast<std::size_t>(column) >= cells[static_cast<std::size_t>(row)].size())
    throw fw::OutOfBoundsException("chart value outside the table");
  const double v = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  return std::isfinite(v) ? v : 0.0;
}

double Chart123Graph::TableMax() const { return std::isfinite(ChartData->MaxValue) ? ChartData->MaxValue : 0.0; }

double Chart123Graph::TableMin() const { return std::isfinite(ChartData->MinValue) ? ChartData->MinValue : 0.0; }

// Renderers use ChartInteractive without a nil test of their own once this returns true.
bool Chart123Graph::HitsOn() const { return ChartInteractive && ChartInteractive->InteractiveMode != 0; }

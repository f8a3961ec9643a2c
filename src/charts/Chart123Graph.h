// Chart123Graph: the series renderers of a chart. Before each drawing the
// chart frame hands the graph its value table (ChartData), the plot box and
// the series flags (Style: x, y, width, height; Gradient, Shadow,
// FillTransparent), the two axis boxes (xAxis below the plot, yAxis at its
// left) and the hit map; Draw(g, type) then makes a new group, lets the
// renderer of the type append the series' shapes in painting order and
// returns the group. A renderer keeps nothing between calls.
//
// Chart types and their renderers (each in a file of its own,
// Chart123Graph_<kind>.cpp):
//   1 / 10   columns, flat / 3-D            DrawColumnChart(false / true)
//   2 / 11   stacked columns                DrawStackedColumnChart
//   3 / 12   horizontal bars                DrawBarChart
//   4 / 13   stacked bars                   DrawStackedBarChart
//   5 / 14   lines                          DrawLineChart
//   6 / 15   areas                          DrawAreaChart
//   7 / 16   stacked areas                  DrawStackedAreaChart
//   8 / 17   pie                            DrawPieChart(false / true)
//   9        scatter                        DrawScatterChart
// any other number draws nothing. X3D, Y3D are -6, 12 while types 14 to 16
// draw, else 0, 0.
//
// Shared rules of the renderers:
// - Pixels of the picture drawn into, y down; rectangle shapes are placed by
//   their centre. Working values the renderers keep are float; the shapes
//   take them as they are.
// - Values map onto the plot with a scale k = extent / range (Scale());
//   a range of 0 (MaxValue equal to MinValue) counts as 1, so every
//   coordinate stays a finite number. A cell or extreme that is not a finite
//   number (Value(), TableMax(), TableMin()) reads as 0.
// - Category c is data column c, series r is data row r; the row's style
//   (RowStyle[r]) gives the series' colours. Value labels read ValueText(v).
// - Hit areas: only the column chart registers any ("data_<c>_<r>", one per
//   column) while the hit map is on; a graph without a hit map draws as with
//   the map off. Titles are left out while the axis box they stand in has
//   not been laid out (nil).
#pragma once

#include "charts/Chart123Data.h"
#include "charts/Chart123Interactive.h"
#include "charts/ChartShapes.h"
#include "charts/ChartStyle.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Graphics;
class Group2D;
class RoundRectShape;
}  // namespace fw

class Chart123Grid;
class Chart123Theme;

class Chart123Graph : public fw::Object {
 public:
  Chart123Graph();

  fw::Ref<Chart123Data> ChartData;
  // The group of the current drawing: new and empty at the start of each
  // Draw, returned by it.
  fw::Ref<fw::Group2D> ChartObjs;
  fw::Ref<Chart123Grid> ChartGrid;    // not used by the renderers
  fw::Ref<ThemeStyle> Style;
  // Text size of the value and axis captions, in the drawing's pixels (0:
  // the default size); the chart sets it for each drawing.
  double CaptionSize = 0;
  float GroupSize = 0;                // not used by the renderers
  int X3D = 0;
  int Y3D = 0;
  fw::Ref<Chart123Theme> ChartTheme;  // not used by the renderers
  fw::Ref<ThemeStyle> xAxis;
  fw::Ref<ThemeStyle> yAxis;
  fw::Ref<Chart123Interactive> ChartInteractive;

  // The series of the chart type drawn into a new group.
  virtual fw::Ref<fw::Group2D> Draw(fw::Graphics& g, int chartType);
  virtual bool UntitledAction() { return false; }

  // The scale of `extent` pixels over the value range max - min (a range of
  // 0 counts as 1).
  static double Scale(double extent, double max, double min);
  // A value label's text: the number's plain text with the system's decimal
  // separator ("50", "12.5" or "12,5", "-3"), no grouping.
  static fw::String ValueText(double v);

 protected:
  // The cell at (row, column) of the table; 0 for a cell that is not a
  // finite number.
  double Value(int row, int column) const;
  // The table's MaxValue and MinValue; 0 for one that is not a finite number.
  double TableMax() const;
  double TableMin() const;
  // True while the hit map is on.
  bool HitsOn() const;

  // The renderers (Chart123Graph_<kind>.cpp).
  void DrawColumnChart(bool threeD);
  void DrawBarChart(bool threeD);
  void DrawStackedColumnChart(bool threeD);
  void DrawStackedBarChart(bool threeD);
  void DrawLineChart();
  void DrawAreaChart();
  void DrawStackedAreaChart();
  void DrawScatterChart();
  void DrawPieChart(bool threeD);
  double GetStackedScale(float extent, bool threeD);
  // The stacked forms: the stacked minimum (0 when it is none or not a
  // finite number), and the row whose segment ends column c's stack.
  double StackedFloor() const;
  int TopOfStack(int column) const;

  // The depth faces of a column or horizontal bar already appended
  // (Chart123Graph_faces.cpp). `slot` equal to the bar's thickness gives the
  // deeper faces of the stacked forms; `continued` leaves out the far-end
  // face (the column's top, the bar's end).
  void MakeRect3D(const fw::Ref<fw::RoundRectShape>& bar, float slot, bool continued);
  void MakeRect3DHorz(const fw::Ref<fw::RoundRectShape>& bar, float slot, bool continued);

 private:
  fw::Graphics* gChart = nullptr;
};

// Chart123Grid: what lies behind a chart's series - the plot area's box,
// the alternate bands, the grid lines, the 3-D wall or floor pieces and the
// value axis with its labels - and the layout of the plot area and its two
// axis boxes (xAxis below, yAxis left), which it shares with the series
// renderer.
//
// Setup(type) derives HideGrid, StackedValue, RowDirection (1 vertical
// scale, 0 horizontal) and ThreeD from the chart type. With Intervals below
// 1 no band and no label is drawn (and nothing divides by zero); a value
// range of 0 labels every line 0.
#pragma once

#include "charts/Chart123Data.h"
#include "charts/Chart123Graph.h"
#include "charts/Chart123Interactive.h"
#include "charts/ChartStyle.h"
#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"

namespace fw {
class FigureShape;
class Group2D;
}  // namespace fw

class Chart123Grid : public fw::Object {
 public:
  Chart123Grid();

  int RowDirection = 0;
  fw::Color AltColor;
  fw::Ref<Chart123Data> ChartData;
  int GridIntervalCount = 8;
  fw::Ref<ThemeStyle> Style;
  int Intervals = 0;
  bool ThreeD = false;
  int AltColorTransparent = 100;
  bool StackedValue = false;
  // Text size of the value axis' captions, in the drawing's pixels (0: the
  // default size); the chart sets it for each drawing.
  double CaptionSize = 0;
  fw::Ref<ThemeStyle> xAxis;
  fw::Ref<ThemeStyle> yAxis;
  bool HideGrid = false;
  fw::Ref<Chart123Interactive> ChartInteractive;

  virtual fw::Ref<fw::Group2D> Draw();
  virtual void CalculateSize(float x, float y, float width, float height, Chart123Graph& graph);
  virtual void Setup(int chartType);

  const fw::Ref<fw::Group2D>& Objects() const { return GridObjs; }

 private:
  void DrawGrid();
  void DrawBackground();
  void DrawYAxis(const fw::Ref<fw::FigureShape>& sidePiece, float edge, float unused);
  fw::Ref<Chart123Interactive> Hits() const;

  fw::Ref<fw::Group2D> GridObjs;
};

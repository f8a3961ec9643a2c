// Chart123Graph: the series renderer of a chart. The chart frame sets its
// table, plot box (Style), axis boxes and hit map before each drawing.
//
// This is the renderer's first stage: Draw dispatches every chart type to an
// empty group (no series yet); the series forms come with the renderers.
#pragma once

#include "charts/Chart123Data.h"
#include "charts/Chart123Interactive.h"
#include "charts/ChartStyle.h"
#include "fw/Object.h"
#include "fw/Ref.h"

namespace fw {
class Graphics;
class Group2D;
}  // namespace fw

class Chart123Graph : public fw::Object {
 public:
  Chart123Graph();

  fw::Ref<Chart123Data> ChartData;
  fw::Ref<ThemeStyle> Style;
  fw::Ref<ThemeStyle> xAxis;
  fw::Ref<ThemeStyle> yAxis;
  fw::Ref<Chart123Interactive> ChartInteractive;
  int X3D = 0;
  int Y3D = 0;

  // The series of the chart type drawn into a new group (1 to 17; any other
  // type draws nothing).
  virtual fw::Ref<fw::Group2D> Draw(fw::Graphics& g, int chartType);

 protected:
  fw::Ref<fw::Group2D> ChartObjs;
  fw::Graphics* gChart = nullptr;
};

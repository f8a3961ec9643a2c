#include "charts/Chart123Graph.h"

#include "fw/Shapes.h"

Chart123Graph::Chart123Graph() : Style(fw::New<ThemeStyle>()) {}

fw::Ref<fw::Group2D> Chart123Graph::Draw(fw::Graphics& g, int chartType) {
  ChartObjs = fw::New<fw::Group2D>();
  gChart = &g;
  X3D = 0;
  Y3D = 0;
  if (chartType >= 14 && chartType <= 16) {
    X3D = -6;
    Y3D = 12;
  }
  // One group per type; the forms fill it.
  switch (chartType) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
    case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17:
    default:
      break;
  }
  gChart = nullptr;
  return ChartObjs;
}

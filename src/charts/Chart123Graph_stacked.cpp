// Stacked columns (types 2, 11) and stacked bars (types 4, 13).
#include "charts/Chart123Graph.h"

void Chart123Graph::DrawStackedColumnChart(bool threeD) { (void)threeD; }

void Chart123Graph::DrawStackedBarChart(bool threeD) { (void)threeD; }

double Chart123Graph::GetStackedScale(float extent, bool threeD) {
  (void)threeD;
  return Scale(extent, ChartData->StackedMaxValue, ChartData->StackedMinValue);
}

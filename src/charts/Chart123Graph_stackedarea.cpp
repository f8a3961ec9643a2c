// Stacked areas (types 7, 16).
#include "charts/Chart123Graph.h"

void Chart123Graph::DrawStackedAreaChart() {}

// Scatter points (type 9).
#include "charts/Chart123Graph.h"

void Chart123Graph::DrawScatterChart() {}

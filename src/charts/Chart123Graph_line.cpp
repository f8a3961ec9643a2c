// Lines (types 5, 14).
#include "charts/Chart123Graph.h"

void Chart123Graph::DrawLineChart() {}

// Areas (types 6, 15).
#include "charts/Chart123Graph.h"

void Chart123Graph::DrawAreaChart() {}

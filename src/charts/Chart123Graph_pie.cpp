// Pies (types 8, 17).
#include "charts/Chart123Graph.h"

void Chart123Graph::DrawPieChart(bool threeD) { (void)threeD; }

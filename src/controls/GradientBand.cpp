/*
 * Blends two colours down a run of horizontal lines, working on the Graphics it is given and
 * keeping no state.
 */
#include "controls/GradientBand.h"

#include "fw/Graphics.h"

void GradientBand(fw::Graphics& g, int y0, int count, fw::Color first, fw::Color second,
                  fw::Color topLine) {
  g.SetAntiAlias(true);
  int w = g.Width();
  if (count > 0) {
    for (int i = 0; i <= count; ++i) {
      // The two weights add up to 1: red 100 to 200, count 4, i 1 gives 50 + 75 = 125.
      double a = static_cast<double>(count - i) / count;
      double b = static_cast<double>(i) / count;
      int r = static_cast<int>(b * second.Red() + a * first.Red());
      int gr = static_cast<int>(b * second.Green() + a * first.Green());
      int bl = static_cast<int>(b * second.Blue() + a * first.Blue());
      g.SetForeColor(fw::Color::RGB(r, gr, bl));
      g.DrawLine(0, y0 + i, w, y0 + i);
    }
  }
  g.SetForeColor(topLine);
  g.DrawLine(0, y0, w, y0);
}

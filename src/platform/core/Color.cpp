/*
 * Converts between HSV, with each part from 0 to 1, and 8-bit RGB. HSV builds a color, and the
 * three getters work the parts out again from the stored bytes, so rounding can shift them
 * slightly.
 */
#include "fw/Color.h"

#include <algorithm>
#include <cmath>

namespace fw {

Color Color::HSV(double h, double s, double v, int alpha) {
  h = h - std::floor(h);  // hue wraps around the circle
  s = std::clamp(s, 0.0, 1.0);
  v = std::clamp(v, 0.0, 1.0);
  const double sector = h * 6.0;
  // The remainder matters when a tiny negative hue rounds up to exactly 1: sector 6 then becomes
  // 0, which is red again.
  const int i = static_cast<int>(sector) % 6;
  const double f = sector - std::floor(sector);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r, g, b;
  // Hue 0.5 at full s and v gives sector 3, f 0, p 0 and q 1, so the result is 0, 255, 255.
  switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  auto byte = [](double x) { return static_cast<int>(std::lround(x * 255.0)); };
  return RGB(byte(r), byte(g), byte(b), alpha);
}

double Color::Hue() const {
  const int r = Red(), g = Green(), b = Blue();
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // Grays have no hue, and leaving here also avoids dividing by zero.
  if (mx == mn) return 0;
  const double d = mx - mn;
  double h;
  if (mx == r) h = (g - b) / d;
  else if (mx == g) h = 2 + (b - r) / d;
  else h = 4 + (r - g) / d;
  h /= 6;
  // For 255, 0, 51 h is -0.2 / 6, about -0.033, and wraps to 0.967.
  return h < 0 ? h + 1 : h;
}

double Color::Saturation() const {
  const int mx = std::max({Red(), Green(), Blue()}), mn = std::min({Red(), Green(), Blue()});
  return mx == 0 ? 0 : static_cast<double>(mx - mn) / mx;
}

double Color::Value() const { return std::max({Red(), Green(), Blue()}) / 255.0; }

}  // namespace fw

#include "common/ColorShades.h"

#include <algorithm>

fw::Color AdjustBrightness(fw::Color c, int percent, bool /*unused*/) {
  // Only the exact values count as black and white: a colour with alpha is
  // neither.
  if (c == fw::Color::RGB(0, 0, 0) || c == fw::Color::RGB(255, 255, 255) || percent == 100) return c;
  if (percent == 0) return fw::Color::RGB(0, 0, 0);
  const double factor = percent / 100.0;
  if (percent > 100) {
    auto part = [factor](int v) { return static_cast<int>(v / factor); };
    return fw::Color::RGB(part(c.Red()), part(c.Green()), part(c.Blue()));
  }
  // Below 100 (negative included) the colour gets paler: less saturation,
  // clamped to 0..1.
  return fw::Color::HSV(c.Hue(), std::clamp(c.Saturation() * factor, 0.0, 1.0), c.Value());
}

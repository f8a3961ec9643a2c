#include "common/ColorShades.h"

fw::Color AdjustBrightness(fw::Color c, int percent, bool /*unused*/) {
  const fw::Color opaque = fw::Color::RGB(c.Red(), c.Green(), c.Blue());
  const fw::Color black = fw::Color::RGB(0, 0, 0), white = fw::Color::RGB(255, 255, 255);
  if (opaque == black || opaque == white || percent == 100) return c;
  // A negative percent has no meaning as a shade; it reads as "no colour".
  if (percent <= 0) return black;
  const double factor = percent / 100.0;
  if (percent > 100) {
    auto part = [factor](int v) { return static_cast<int>(v / factor); };
    return fw::Color::RGB(part(c.Red()), part(c.Green()), part(c.Blue()));
  }
  return fw::Color::HSV(c.Hue(), c.Saturation() * factor, c.Value());
}

// GradientBand: the vertical colour band of the painted bars and lists.
//
// Switches anti-aliasing on (it stays on), then draws count + 1 one-pixel
// lines across the whole width from `first` at row y0 to `second` at row
// y0 + count (each channel truncated), and finally one line in `topLine`
// over row y0. A count of 0 or less draws only the top line.
#pragma once

#include "fw/Color.h"

namespace fw {
class Graphics;
}

void GradientBand(fw::Graphics& g, int y0, int count, fw::Color first, fw::Color second,
                  fw::Color topLine);

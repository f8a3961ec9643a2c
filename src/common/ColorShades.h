// Shades of a colour, shared by the custom widgets and the report engine.
#pragma once

#include "fw/Color.h"

// A lighter or darker shade of `c`:
//   black, white or percent 100 -> c unchanged; percent <= 0 -> black;
//   percent > 100  -> each of red, green, blue divided by percent / 100
//                     (fraction dropped): darker;
//   percent 1..99  -> same hue and value, saturation times percent / 100:
//                     paler (components rounded by the HSV conversion).
// `unused` is kept for the callers and has no effect. The result is opaque.
// Never fails.
fw::Color AdjustBrightness(fw::Color c, int percent, bool unused = false);

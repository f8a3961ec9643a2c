// Shades of a colour, shared by the custom widgets and the report engine.
#pragma once

#include "fw/Color.h"

// A lighter or darker shade of `c`:
//   exactly black or exactly white (alpha 0) or percent 100 -> c unchanged;
//   percent 0 -> black;
//   percent > 100  -> each of red, green, blue divided by percent / 100
//                     (fraction dropped): darker;
//   percent below 100, also negative -> same hue and value, saturation
//                     times percent / 100 clamped to 0..1: paler (a
//                     negative percent gives the grey of that value;
//                     components rounded by the HSV conversion).
// `unused` is kept for the callers and has no effect. Any result but the
// unchanged colour is opaque (alpha 0).
// Never fails.
fw::Color AdjustBrightness(fw::Color c, int percent, bool unused = false);

// modPrintingGlobals: the report engine's printing functions and state.
// For now only the colour helper the custom widgets use; the conversions,
// text measuring and printer setup of the report engine join this module.
#pragma once

#include "fw/Color.h"

namespace modPrintingGlobals {

// A lighter or darker shade of `c`:
//   black, white or percent 100 -> c unchanged; percent <= 0 -> black;
//   percent > 100  -> each of red, green, blue divided by percent / 100
//                     (fraction dropped): darker;
//   percent 1..99  -> same hue and value, saturation times percent / 100:
//                     paler (components rounded by the HSV conversion).
// `unused` is kept for the callers and has no effect. The result is opaque.
// Never fails.
fw::Color AdjustBrightness(fw::Color c, int percent, bool unused = false);

}  // namespace modPrintingGlobals

// modPrintingGlobals: the report engine's printing functions and state.
// For now only the colour helper the custom widgets share (common/ColorShades.h);
// the conversions, text measuring and printer setup of the report engine join
// this module.
#pragma once

#include "common/ColorShades.h"

namespace modPrintingGlobals {

using ::AdjustBrightness;

}  // namespace modPrintingGlobals

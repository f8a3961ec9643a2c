// The inch and millimetre accessors of an element's pixel-valued property,
// defined in one line each by the elements' sources (not a public header).
#pragma once

#include "reports/modPrintingGlobals.h"

#define UNIT_ACCESSORS(Cls, Name, Field)                                                                 \
  double Cls::Name##_Inch() const { return modPrintingGlobals::PixelToInch(Field); }                     \
  void Cls::Set##Name##_Inch(double v) { Field = modPrintingGlobals::InchToPixel(v); }                   \
  double Cls::Name##_MM() const { return modPrintingGlobals::PixelToMM(Field); }                         \
  void Cls::Set##Name##_MM(double v) { Field = modPrintingGlobals::MMToPixel(v); }

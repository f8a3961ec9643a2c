// The system colour picker.
//
//   fw::Color c = current;
//   if (fw::SelectColor(c, "Farbe wählen")) use(c);
//
// SelectColor opens the picker modally on `color` (alpha ignored); when the
// user accepts, `color` becomes the chosen (opaque) colour and the result is
// true; a cancelled picker leaves `color` as it was and gives false. Main
// thread only. With the test seam on, the picker never opens: it takes the
// next Expect::Color answer (fw/testing_color.h).
#pragma once

#include "fw/Color.h"
#include "fw/String.h"

namespace fw {

bool SelectColor(Color& color, const String& prompt);

}  // namespace fw

// The desktop's colours for painted controls, read from the application
// palette each call (fixed fall-backs before the GUI application exists).
// Opaque.
#pragma once

#include "fw/Color.h"

namespace fw {

// Background of selected text and rows.
Color HighlightColor();
// A darker shade of the window background, for caption strips and bars.
Color DarkTingeColor();

}  // namespace fw

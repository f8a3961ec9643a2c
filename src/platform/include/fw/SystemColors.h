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
// The background painted controls fill themselves with (the window's).
Color SystemFillColor();
// Text drawn on that background.
Color SystemTextColor();
// The dark edge of a bevel: frames and outlines of painted controls.
Color DarkBevelColor();

}  // namespace fw

// PadText: `text` filled up to `width` characters with copies of `fill`,
// after the text when `right` is true, else before it. A text of `width`
// characters or more comes back unchanged.
#pragma once

#include "fw/String.h"

fw::String PadText(const fw::String& text, const fw::String& fill, int width, bool right);

/*
 * Adds one copy of the fill per missing character: "7" to width 3 with "0" before it gives "007".
 */
#include "common/PadText.h"

fw::String PadText(const fw::String& text, const fw::String& fill, int width, bool right) {
  int missing = width - text.Length();
  if (missing <= 0) return text;
  fw::String pad;
  for (int i = 0; i < missing; ++i) pad += fill;
  return right ? text + pad : pad + text;
}

/*
 * Sets font and size on Open, replacing what was there before.
 */
#include "controls/labSubtitle.h"

#include "common/ControlRoutines.h"

labSubtitle::labSubtitle() = default;
labSubtitle::~labSubtitle() = default;

void labSubtitle::Event_Open() {
  SetTextFont("System");
  SetTextSize(DefaultTextSize());
}

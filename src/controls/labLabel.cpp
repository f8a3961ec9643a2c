/*
 * Sets font and size on Open, replacing earlier values.
 */
#include "controls/labLabel.h"

#include "common/ControlRoutines.h"

labLabel::labLabel() = default;
labLabel::~labLabel() = default;

void labLabel::Event_Open() {
  SetTextFont("System");
  SetTextSize(DefaultTextSize());
}

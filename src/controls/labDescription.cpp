/*
 * Sets colour and size on Open, replacing earlier values.
 */
#include "controls/labDescription.h"

labDescription::labDescription() = default;
labDescription::~labDescription() = default;

void labDescription::Event_Open() {
  SetTextColor(fw::Color::RGB(128, 128, 128));
  SetTextSize(10);
}

/*
 * Sets the font on opening and offers keys to OnKeyDown before the shared Tab navigation, which a
 * handler can prevent by returning true.
 */
#include "controls/btnToolButton.h"

#include "controls/FocusNavigation.h"
#include "fw/Text.h"

btnToolButton::btnToolButton() = default;
btnToolButton::~btnToolButton() = default;

bool btnToolButton::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  return TabToNextControl(this, key);
}

void btnToolButton::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
}


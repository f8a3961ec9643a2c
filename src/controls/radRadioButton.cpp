/*
 * Key presses pass from the owner's handler to the Enter event and then to Tab navigation,
 * stopping at the first that returns true.
 */
#include "controls/radRadioButton.h"

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "fw/Text.h"

radRadioButton::radRadioButton() : FocusStop(false) {}
radRadioButton::~radRadioButton() = default;

bool radRadioButton::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  // An Enter that OnKeyEndOfLine declines is not swallowed here; it still reaches
  // TabToNextControl.
  if (IsEnterKey(this, key) && OnKeyEndOfLine(*this, key)) return true;
  return TabToNextControl(this, key);
}

void radRadioButton::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
}

bool radRadioButton::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::RadioButton::SetProperty(name, value);
}

/*
 * Adds the library's font, height and Tab handling to the framework's push button.
 */
#include "controls/btnPushButton.h"

#include "controls/FocusNavigation.h"
#include "fw/Text.h"

btnPushButton::btnPushButton() = default;
btnPushButton::~btnPushButton() = default;

void btnPushButton::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
  if (Height() == 24) SetHeight(20);
}

bool btnPushButton::Event_KeyDown(const fw::String& key) {
  // The owner sees the key first; answering true keeps Tab from moving the focus.
  if (OnKeyDown(*this, key)) return true;
  return TabToNextControl(this, key);
}

bool btnPushButton::SetProperty(const fw::String& name, const fw::Variant& value) {
  // Tried first; names it does not take go to the base class.
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::PushButton::SetProperty(name, value);
}

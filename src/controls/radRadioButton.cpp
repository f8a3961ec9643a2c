#include "controls/radRadioButton.h"

#include "common/ControlRoutines.h"
#include "common/FocusNavigation.h"
#include "fw/Text.h"

radRadioButton::radRadioButton() = default;
radRadioButton::~radRadioButton() = default;

bool radRadioButton::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  if (IsEnterKey(this, key) && OnKeyEndOfLine(*this, key)) return true;
  if (fw::Asc(key) == 9) {
    FocusNextControl(this, false, false, false);
    return true;
  }
  return false;
}

void radRadioButton::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
}

fw::RectControl* radRadioButton::GetNextFocusControl() { return OnGetNextFocusControl(*this); }

bool radRadioButton::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "EnterStop") {
    SetEnterStop(value.BooleanValue());
    return true;
  }
  return fw::RadioButton::SetProperty(name, value);
}

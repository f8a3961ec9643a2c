#include "controls/btnPushButton.h"

#include "common/FocusNavigation.h"
#include "fw/Text.h"

btnPushButton::btnPushButton() = default;
btnPushButton::~btnPushButton() = default;

void btnPushButton::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
  if (Height() == 24) SetHeight(20);
}

bool btnPushButton::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  if (fw::Asc(key) == 9) {
    FocusNextControl(this, false, false, false);
    return true;
  }
  return false;
}

fw::RectControl* btnPushButton::GetNextFocusControl() { return OnGetNextFocusControl(*this); }

bool btnPushButton::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "EnterStop") {
    SetEnterStop(value.BooleanValue());
    return true;
  }
  return fw::PushButton::SetProperty(name, value);
}

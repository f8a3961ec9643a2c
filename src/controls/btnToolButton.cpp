#include "controls/btnToolButton.h"

#include "common/FocusNavigation.h"
#include "fw/Text.h"

btnToolButton::btnToolButton() = default;
btnToolButton::~btnToolButton() = default;

bool btnToolButton::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  if (fw::Asc(key) == 9) {
    FocusNextControl(this, false, false, false);
    return true;
  }
  return false;
}

void btnToolButton::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
}

fw::RectControl* btnToolButton::GetNextFocusControl() { return OnGetNextFocusControl(*this); }

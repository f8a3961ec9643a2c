/*
 * Runs changes by click and by code through the same steps in Event_Action: ask, then undo or
 * raise OnChange. ebDoChange_ marks a running OnChange, and settingBack_ keeps an undo from
 * starting the steps again.
 */
#include "controls/chkCheckBox.h"

#include "controls/FocusNavigation.h"
#include "fw/Text.h"

chkCheckBox::chkCheckBox() : FocusStop(false) {}
chkCheckBox::~chkCheckBox() = default;

void chkCheckBox::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
  ebLastValue_ = Value();
}

void chkCheckBox::StateSetByCode(int) {
  if (!settingBack_) Event_Action();
}

void chkCheckBox::Event_Action() {
  // During OnChange the answer is no from the start and OnCanChange is not asked, so a nested
  // change is set back.
  bool allow = !ebDoChange_;
  if (!ebDoChange_ && OnCanChange) OnCanChange(*this, ebLastValue_, Value(), allow);
  if (!allow) {
    // Undone without a message and without asking again.
    settingBack_ = true;
    fw::CheckBox::SetValue(ebLastValue_);
    settingBack_ = false;
    return;
  }
  ebDoChange_ = true;
  try {
    OnChange(*this);
  } catch (...) {
    // A throwing handler does not undo the change: the new value counts as accepted and the box
    // can be changed again.
    ebLastValue_ = Value();
    ebDoChange_ = false;
    throw;
  }
  ebLastValue_ = Value();
  ebDoChange_ = false;
}

bool chkCheckBox::Event_MouseDown(int, int) {
  // Asked before the click toggles the box, with the current value.
  bool allow = !ebDoChange_;
  if (!ebDoChange_ && OnCanChange) OnCanChange(*this, ebLastValue_, Value(), allow);
  // True swallows the click, so a refused press does not toggle the box.
  return !allow;
}

bool chkCheckBox::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  return TabToNextControl(this, key);
}

bool chkCheckBox::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::CheckBox::SetProperty(name, value);
}

// chkCheckBox: the library's check box with a change veto. OnCanChange(last,
// value, allow) is asked before a click toggles the box (value = the current
// value) and again when the value has changed (value = the new one); a
// refusal swallows the click or sets the value back, without a message.
// While OnChange runs, clicks are swallowed and changes are set back.
#pragma once

#include "controls/FocusStop.h"
#include "fw/CheckBox.h"
#include "fw/Event.h"

class chkCheckBox : public fw::CheckBox, public FocusStop, public AsksNextFocus<chkCheckBox> {
 public:
  chkCheckBox();
  ~chkCheckBox() override;

  // The last accepted value.
  bool LastValue() const { return ebLastValue_; }

  fw::Event<void(chkCheckBox&)> OnChange;
  fw::Event<void(chkCheckBox&, bool lastValue, bool value, bool& allow)> OnCanChange;
  fw::Event<bool(chkCheckBox&, const fw::String& key)> OnKeyDown;

  void Event_Open() override;
  void Event_Action() override;
  bool Event_MouseDown(int x, int y) override;
  bool Event_KeyDown(const fw::String& key) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  // Unlike the plain check box a change by code (also through a CheckBox&)
  // runs the change steps (veto, OnChange) as a user's change does.
  void StateSetByCode(int oldState) override;

 private:
  bool ebLastValue_ = false;
  bool ebDoChange_ = false;
  bool settingBack_ = false;  // a refused change is being undone
};

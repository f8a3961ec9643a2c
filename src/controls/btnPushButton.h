// btnPushButton: the library's push button. Tab moves the focus on (Shift
// back) without selecting text; Return is left to the framework. A walk
// started by Return that reaches the button named "btnOK" (or "btnCancel")
// pushes OK unless EnterStop is False.
#pragma once

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/PushButton.h"

class btnPushButton : public fw::PushButton, public FocusStop, public AsksNextFocus<btnPushButton> {
 public:
  btnPushButton();
  ~btnPushButton() override;


  fw::Event<bool(btnPushButton&, const fw::String& key)> OnKeyDown;

  // System font; a height of 24 becomes 20.
  void Event_Open() override;
  bool Event_KeyDown(const fw::String& key) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
};

// radRadioButton: the library's radio button. Return/Enter raise
// OnKeyEndOfLine; Tab moves the focus on. The focus walk never stops at it.
#pragma once

#include "controls/infNextFocusControl.h"
#include "fw/Event.h"
#include "fw/RadioButton.h"

class radRadioButton : public fw::RadioButton, public infNextFocusControl {
 public:
  radRadioButton();
  ~radRadioButton() override;

  bool EnterStop() const { return enterStop_; }
  void SetEnterStop(bool v) { enterStop_ = v; }

  fw::Event<bool(radRadioButton&, const fw::String& key)> OnKeyDown;
  fw::Event<bool(radRadioButton&, const fw::String& key)> OnKeyEndOfLine;
  fw::Event<fw::RectControl*(radRadioButton&)> OnGetNextFocusControl;

  bool Event_KeyDown(const fw::String& key) override;
  void Event_Open() override;
  fw::RectControl* GetNextFocusControl() override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  bool enterStop_ = false;
};

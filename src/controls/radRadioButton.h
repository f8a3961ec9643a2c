// radRadioButton: the library's radio button. Return/Enter raise
// OnKeyEndOfLine; Tab moves the focus on. The focus walk never stops at it.
#pragma once

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/RadioButton.h"

class radRadioButton : public fw::RadioButton, public FocusStop, public AsksNextFocus<radRadioButton> {
 public:
  radRadioButton();
  ~radRadioButton() override;


  fw::Event<bool(radRadioButton&, const fw::String& key)> OnKeyDown;
  fw::Event<bool(radRadioButton&, const fw::String& key)> OnKeyEndOfLine;

  bool Event_KeyDown(const fw::String& key) override;
  void Event_Open() override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
};

// btnToolButton: the library's tool button (a BevelButton). Tab moves the
// focus on; the focus walk never stops at it.
#pragma once

#include "controls/FocusStop.h"
#include "fw/BevelButton.h"
#include "fw/Event.h"

class btnToolButton : public fw::BevelButton, public AsksNextFocus<btnToolButton> {
 public:
  btnToolButton();
  ~btnToolButton() override;

  fw::Event<bool(btnToolButton&, const fw::String& key)> OnKeyDown;

  bool Event_KeyDown(const fw::String& key) override;
  void Event_Open() override;
};

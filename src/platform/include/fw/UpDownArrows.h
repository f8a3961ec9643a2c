// UpDownArrows: a pair of small arrow buttons; Up and Down are raised on
// each press (repeating while held). Never takes the focus.
#pragma once

#include "fw/Event.h"
#include "fw/RectControl.h"

namespace fw {

class UpDownArrows : public RectControl {
 public:
  UpDownArrows();
  ~UpDownArrows() override;

  Event<void(UpDownArrows&)> Up;
  Event<void(UpDownArrows&)> Down;
  virtual void Event_Up();
  virtual void Event_Down();

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  bool Focusable() const override { return false; }
};

}  // namespace fw

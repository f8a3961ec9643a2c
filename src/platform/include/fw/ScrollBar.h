// ScrollBar: a value between Minimum and Maximum (range rules in
// RangeControl). Vertical when taller than wide.
#pragma once

#include "fw/Event.h"
#include "fw/RangeControl.h"

namespace fw {

class ScrollBar : public RangeControl {
 public:
  ScrollBar();
  ~ScrollBar() override;

  Event<void(ScrollBar&)> ValueChanged;
  void Event_ValueChanged() override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
};

}  // namespace fw

// Slider: a value between Minimum and Maximum (range rules in RangeControl).
// Vertical when taller than wide.
#pragma once

#include "fw/Event.h"
#include "fw/RangeControl.h"

namespace fw {

class Slider : public RangeControl {
 public:
  Slider();
  ~Slider() override;

  // 0 none, 1 top/left, 2 bottom/right, 3 both.
  int TickStyle() const;
  void SetTickStyle(int style);

  Event<void(Slider&)> ValueChanged;
  void Event_ValueChanged() override;

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;

 private:
  int tickStyle_ = 0;
};

}  // namespace fw

// ProgressWheel: a small turning wheel shown while work goes on; it turns
// while visible.
#pragma once

#include "fw/RectControl.h"

namespace fw {

class ProgressWheel : public RectControl {
 public:
  ProgressWheel();
  ~ProgressWheel() override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }
};

}  // namespace fw

// Separator: a sunken line, horizontal when wider than tall.
#pragma once

#include "fw/RectControl.h"

namespace fw {

class Separator : public RectControl {
 public:
  Separator();
  ~Separator() override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }
};

}  // namespace fw

// labLabel: a label of the library in the system font at the default size.
#pragma once

#include "fw/Label.h"

class labLabel : public fw::Label {
 public:
  labLabel();
  ~labLabel() override;
  void Event_Open() override;
};

// labSubtitle: a label of the library in the system font at the default size.
#pragma once

#include "fw/Label.h"

class labSubtitle : public fw::Label {
 public:
  labSubtitle();
  ~labSubtitle() override;
  void Event_Open() override;
};

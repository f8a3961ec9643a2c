// labDescription: a description label: grey (808080) text of size 10 in the
// font it was laid out with.
#pragma once

#include "fw/Label.h"

class labDescription : public fw::Label {
 public:
  labDescription();
  ~labDescription() override;
  void Event_Open() override;
};

// Waitform: "Moment bitte ...", a turning wheel and "In Bearbeitung" while
// long work runs. Shown without waiting by its first use
// (fw::Shared<Waitform>()); it has no close box: the code that opened it
// closes it.
#pragma once

#include "fw/Window.h"

class Waitform : public fw::Window {
 public:
  Waitform();

  // Common look, centred on the main screen.
  void Event_Open() override;
};

// Downloadform: the window "Download Dateien". Das Herunterladen der Vorlagen und Dateien is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<Downloadform>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class Downloadform : public fw::Window {
 public:
  Downloadform();

  void PushButton1_Action(fw::PushButton& sender);
};

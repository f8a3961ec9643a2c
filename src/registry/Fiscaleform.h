// Fiscaleform: the window "Steuernummer berechnen". Die Berechnung der Steuernummer is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<Fiscaleform>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class Fiscaleform : public fw::Window {
 public:
  Fiscaleform();

  void PushButton1_Action(fw::PushButton& sender);
};

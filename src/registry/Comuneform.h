// Comuneform: the window "Italienische Gemeinden". Die Gemeindesuche is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<Comuneform>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class Comuneform : public fw::Window {
 public:
  Comuneform();

  void PushButton1_Action(fw::PushButton& sender);
};

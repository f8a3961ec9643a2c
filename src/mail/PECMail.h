// PECMail: the window "PEC Mail". Der PEC-Mail-Empfang is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<PECMail>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class PECMail : public fw::Window {
 public:
  PECMail();

  void PushButton1_Action(fw::PushButton& sender);
};

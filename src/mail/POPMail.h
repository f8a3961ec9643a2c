// POPMail: the window "ZOV Mail". Der Mail-Empfang is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<POPMail>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class POPMail : public fw::Window {
 public:
  POPMail();

  void PushButton1_Action(fw::PushButton& sender);
};

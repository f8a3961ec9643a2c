// sendmailpec: the window "Neu PEC Mail". Das Senden von PEC-Mails is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<sendmailpec>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class sendmailpec : public fw::Window {
 public:
  sendmailpec();

  void PushButton1_Action(fw::PushButton& sender);
};

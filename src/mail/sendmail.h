// sendmail: the mail composer window "Neues Mail". Composing and sending mail
// is not built yet: the window says so and closes with "OK"; it sends
// nothing. One shared instance (fw::Shared<sendmail>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class sendmail : public fw::Window {
 public:
  sendmail();

  void PushButton1_Action(fw::PushButton& sender);
};

// sendmail: the mail composer window "Neues Mail". Composing and sending mail
// is not built yet: the window says so and closes with "OK"; it sends
// nothing. One shared instance (fw::Shared<sendmail>()).
#pragma once

#include <string>
#include <vector>

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class sendmail : public fw::Window {
 public:
  sendmail();

  void PushButton1_Action(fw::PushButton& sender);

  // The items of the shared bar Obenmenu this window handles; their work
  // comes with the mail composer. Each answers True, so the application's
  // handler of the same name does not run while this window is in front.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order
};

// PECMail: the window "PEC Mail". Der PEC-Mail-Empfang is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<PECMail>()).
#pragma once

#include <string>
#include <vector>

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class PECMail : public fw::Window {
 public:
  PECMail();

  void PushButton1_Action(fw::PushButton& sender);

  // The items of the shared bar Obenmenu this window handles; their work
  // comes with the mailbox. Each answers True, so the application's
  // handler of the same name does not run while this window is in front.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order
};

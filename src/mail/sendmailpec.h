// sendmailpec: the certified-mail composer "Neu PEC Mail" - recipient
// (txtan), subject (subjectFld), the native path of the one attachment
// (fileFld, label "Anhang") and the text (txtBody). Sending certified mail is
// not built yet: the window says so and closes with "OK", keeping nothing.
// One shared instance (fw::Shared<sendmailpec>()).
#pragma once

#include <string>
#include <vector>

#include "fw/Window.h"

namespace fw {
class PushButton;
class TextArea;
class TextField;
}  // namespace fw

class sendmailpec : public fw::Window {
 public:
  sendmailpec();

  fw::TextField& txtan() const;
  fw::TextField& subjectFld() const;
  fw::TextField& fileFld() const;
  fw::TextArea& txtBody() const;

  void PushButton1_Action(fw::PushButton& sender);

  // The items of the shared bar Obenmenu this window handles; their work
  // comes with the mail composer. Each answers True, so the application's
  // handler of the same name does not run while this window is in front.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order
};

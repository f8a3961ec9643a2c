// sendmail: the mail composer window "Neues Mail" - recipient (txtan),
// subject (subjectFld), text (txtBody) and the native path of the one
// attachment (fileFld, label "Anhang"). Sending over SMTP is not built
// yet: Sendmailmessages checks the fields as the composer will ("Es fehlt der
// Empfänger!", "Was soll gesendet werden? Kein Text !?!", "Ihre
// Absenderadresse fehlt!") and then says that sending is not available; it
// sends nothing and keeps what was typed. A reply fills the recipient
// (RespondMail of the mailbox). While it is open ComposerOpen is true.
// One shared instance (fw::Shared<sendmail>()); Open() tells whether one
// is open without making one.
#pragma once

#include <string>
#include <vector>

#include "fw/Window.h"

namespace fw {
class PushButton;
class TextArea;
class TextField;
}  // namespace fw

class sendmail : public fw::Window {
 public:
  sendmail();

  fw::TextField& txtan() const;
  fw::TextField& subjectFld() const;
  fw::TextArea& txtBody() const;
  fw::TextField& fileFld() const;

  // Checks the fields; see above. Sends nothing yet.
  void Sendmailmessages();
  // The composer open now, nullptr when none: what "Mail senden" of the
  // mailbox windows sends through (never a new, empty one).
  static sendmail* OpenComposer();

  void Window_Open(fw::Window& sender);
  void Window_Close(fw::Window& sender);
  void PushButton1_Action(fw::PushButton& sender);
  void btSend_Action(fw::PushButton& sender);

  // The items of the shared bar Obenmenu this window handles; their work
  // comes with the mail composer. Each answers True, so the application's
  // handler of the same name does not run while this window is in front.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order
  int sendRequests = 0;              // Sendmailmessages calls that passed the checks
};

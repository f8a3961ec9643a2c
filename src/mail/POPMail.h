// POPMail: the window "ZOV Mail" of the ordinary mail account - the mailbox
// (Mailbox, a PopMailcontrol) under an empty header bar, with the menu bar
// Obenmenu. Opening takes place and size ("topm", "leftm", "widthm",
// "Heightm") and the account ("user", "popserver", "popport", "smtpport",
// "SSLpop"; the password from the credential store) from the preferences and
// connects; closing ends the connection (QUIT) and stores place and size.
//
// Its menu items: "Mail nach unten"/"Mail nach oben" move through the list,
// "Mail antworten" answers the sender in the composer, "Mail senden" sends
// through an open composer only (with "OnlyMail" it shows the composer as a
// sheet of this window), "PDF Anhang zeigen" opens the chosen attachment.
// "Einstellungen" is left to the application's handler, which shows the
// settings dialog; Escape closes the window (not with "OnlyMail"). One
// shared instance (fw::Shared<POPMail>()).
//
// ZOV_TRUSTED_CA, when set, names a PEM file of CAs the connection trusts
// besides the system's (the whole-program tests' own CA).
#pragma once

#include <string>
#include <vector>

#include "fw/Window.h"

class ActionBar;
class PopMailcontrol;

class POPMail : public fw::Window {
 public:
  POPMail();

  PopMailcontrol& Mailbox() const;
  ActionBar& ActionBar1() const;

  void Window_Open(fw::Window& sender);
  void Window_Close(fw::Window& sender);
  // A reply shown within this window closes with it, after its question
  // ("Nein" keeps both open).
  bool Event_CancelClose(bool appQuitting) override;
  // Escape (the item "Abbrechen - Zurück") closes the window, unless it is
  // the program's only window ("OnlyMail"), whose closing would end it.
  bool Event_KeyDown(const fw::String& key) override;
  bool CloseByEscape();

  bool _MailMailnachunten_Action();
  bool _MailMailnachoben_Action();
  bool _MailMailzurückschreiben_Action();
  bool _MailMailsenden_Action();
  bool _MailPDFAnhangzeigen_Action();

  // The items of the shared bar Obenmenu this window handles. Each answers
  // True, so the application's handler of the same name does not run while
  // this window is in front.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order
};

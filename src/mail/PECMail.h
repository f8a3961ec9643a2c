// PECMail: the window "ZOV PEC Mail" of the certified-mail (PEC) account -
// the mailbox (Mailbox, a PopMailcontrol) under an empty header bar, with
// the menu bar Obenmenu. Opening takes place and size ("topmp", "leftmp",
// "widthmp", "Heightmp") and the account ("userpec", "popportpec",
// "poppec"; the password "passpec" from the credential store) from the
// preferences and connects over TLS; closing ends the connection (QUIT) and
// stores place and size.
//
// Its menu items: "Mail nach unten"/"Mail nach oben" move through the list,
// "Mail antworten" answers the sender in the ordinary composer, "Mail
// senden" sends through an open certified composer only (never one made to
// send empty), "Einstellungen" shows the settings dialog through the
// application's handler, "PDF Anhang zeigen" opens the chosen attachment;
// "Abbrechen - Zurück" and Escape close the window.
// One shared instance (fw::Shared<PECMail>()).
//
// ZOV_TRUSTED_CA, when set, names a PEM file of CAs the connection trusts
// besides the system's (the whole-program tests' own CA).
#pragma once

#include <string>
#include <vector>

#include "fw/Window.h"

class ActionBar;
class PopMailcontrol;

class PECMail : public fw::Window {
 public:
  PECMail();

  PopMailcontrol& Mailbox() const;
  ActionBar& ActionBar1() const;

  void Event_Open() override;
  // A reply shown within this window closes with it, after its question
  // ("Nein" keeps both open).
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  // Escape (the item "Abbrechen - Zurück") closes the window.
  bool Event_KeyDown(const fw::String& key) override;
  void AddMenuHandlers();

  bool _MailMailnachunten_Action();
  bool _MailMailnachoben_Action();
  bool _MailMailzurückschreiben_Action();
  bool _MailMailsenden_Action();
  bool _ExtrasEinstellungen_Action();
  bool _MailPDFAnhangzeigen_Action();

  // The items of the shared bar Obenmenu this window handles. Each answers
  // True, so the application's handler of the same name does not run while
  // this window is in front.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order
};

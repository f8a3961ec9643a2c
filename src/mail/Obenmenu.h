// Obenmenu: the menu bar of the four mail windows (POPMail, PECMail, sendmail,
// sendmailpec) - seven menus ("&Ablage", "&Bearbeiten", "&Daten", "Extras",
// "Mail", "Formulare", "Hilfe") with 65 items, 18 of them separators. A fixed
// structure built once by the constructor (one builder per menu); every menu
// and item has a unique Name by which handlers find it. Every item is
// visible and auto-enabled, none checked.
//
// Every shortcut names one command that a window can reach: the edit items
// keep Cmd+Z and Cmd+A, "Mail senden" has Cmd+M and "Neuer Artikel"
// Cmd+Shift+A. The two attachment items share Cmd+G: a composer binds
// "Anhang einfügen", a mailbox "PDF Anhang zeigen", and auto-enabling leaves
// the key to the one the front window handles. "Beenden" (Cmd+Q) quits the
// program itself from whichever of the four windows, as the main window's
// quit item does.
#pragma once

#include <string>
#include <vector>

#include "fw/MenuBar.h"
#include "fw/Ref.h"

namespace fw {
class Window;
}

class Obenmenu : public fw::MenuBar {
 public:
  Obenmenu();

  virtual void Untitled0();  // "&Ablage"
  virtual void Untitled1();  // "&Bearbeiten"
  virtual void Untitled2();  // "&Daten"
  virtual void Untitled3();  // "Extras"
  virtual void Untitled4();  // "Mail"
  virtual void Untitled5();  // "Formulare"
  virtual void Untitled6();  // "Hilfe"
};

// The one bar of the run: built completely on the first call, then returned
// unchanged. A failure while building keeps nothing and passes on.
fw::Ref<Obenmenu> SharedObenmenu();

// Invoicemenu: the main window's menu bar - seven menus ("&Ablage",
// "&Bearbeiten", "Ansicht", "Extras", "Mail", "PEC Mail", "Hilfe") with 47
// items, 13 of them separators. A fixed structure built once by the
// constructor (one builder per menu); every menu and item has a unique Name
// by which handlers and the main window's accessors find it. Every item is
// visible and auto-enabled, none checked; `ArbeitsjahrMenu` and
// `AnsichtMonatangezeigt` get their sub-items from the main window.
//
// Every shortcut names one item only ("Sichern als PDF" has Cmd+Shift+S,
// "Drucken" Cmd+P). The edit items (undo, cut, copy, paste, select all) get
// no handler: disabled by auto-enabling, their keys reach the focused text
// control.
#pragma once

#include "fw/MenuBar.h"
#include "fw/Ref.h"

class Invoicemenu : public fw::MenuBar {
 public:
  Invoicemenu();

  virtual void Untitled0();  // "&Ablage"
  virtual void Untitled1();  // "&Bearbeiten"
  virtual void Untitled2();  // "Ansicht"
  virtual void Untitled3();  // "Extras"
  virtual void Untitled4();  // "Mail"
  virtual void Untitled5();  // "PEC Mail"
  virtual void Untitled6();  // "Hilfe"
};

// The one bar of the run: built completely on the first call, then returned
// unchanged. A failure while building keeps nothing and passes on.
fw::Ref<Invoicemenu> SharedInvoicemenu();

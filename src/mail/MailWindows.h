// The small windows the mailboxes and composers open, and whether a mail
// composer is open.
//
// Passform "Passwort für Mail eingeben": the mail password prompt, shown
// modally within the asking window (AskMailPassword). "OK" (btok, Return)
// hands the text of TextField1 exactly as typed to Target and closes;
// "Abbrechen" (btCancel, Escape) and the close box close and hand nothing.
// The typed password goes only to whoever asked: the prompt neither stores
// it nor logs it, so with no credential store the next connection asks
// again.
// Detailwindow "ZOV Mail Rohdaten": the raw source of a message as plain
// text (txtDaten, read-only), closed by "Schließen" (btEnd, Escape).
// MailViewer "ZOV Viewer": the large viewer; its page panel ViewPanel holds
// the HTML viewer HTMLViewer1 (page 0: no scripts, nothing remote, links
// only on a click) and the plain text area txtnormal (page 1). It opens
// centred across the main screen.
//
// ComposerOpen is true while a mail composer window is open (their Open
// sets it, the Close of the last one clears it); the reply items set it
// before they prepare a reply.
#pragma once

#include <functional>
#include <optional>

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class HTMLViewer;
class Label;
class PagePanel;
class PushButton;
class TextArea;
class TextField;
}  // namespace fw

class PopMailcontrol;
class plistDict;

inline bool ComposerOpen = false;

class Passform : public fw::Window {
 public:
  Passform();
  // Receives the typed password on "OK" (the empty text too).
  std::function<void(const fw::String& password)> Target;
  fw::Label& Label1() const;
  fw::TextField& TextField1() const;
  fw::PushButton& btok() const;
  fw::PushButton& btCancel() const;
  void Event_Open() override;
  void btok_Action(fw::PushButton& sender);
  void btCancel_Action(fw::PushButton& sender);
};

// Asks for the mail password with a fresh prompt, modal within `host` (the
// whole application when nullptr): the text typed and confirmed with "OK",
// nothing when the prompt was left otherwise.
std::optional<fw::String> AskMailPassword(fw::Window* host);

class Detailwindow : public fw::Window {
 public:
  Detailwindow();
  fw::Label& Label1() const;
  fw::TextArea& txtDaten() const;
  fw::PushButton& btEnd() const;
  void Event_Open() override;
  void btEnd_Action(fw::PushButton& sender);
};

class MailViewer : public fw::Window {
 public:
  MailViewer();
  fw::PagePanel& ViewPanel() const;
  fw::HTMLViewer& HTMLViewer1() const;
  fw::TextArea& txtnormal() const;
  void Event_Open() override;
  // Closes the viewer (the quit item reaches it only by this name).
  bool _Beenden_Action();
  // The left edge that centres a window this wide across an available
  // screen width (negative on a narrower screen).
  static int CentredLeft(int availableWidth, int windowWidth);
};

// The edit menu while an HTML view has the focus: the shown page is
// read-only, so cut copies, and clear and paste change nothing.
void BindViewerEditItems(fw::HTMLViewer& viewer);

// The common look, when the run has its preferences (tests without them get
// the plain look).
void ApplyMailWindowStyle(fw::Window& window);

// The two mailbox windows, "ZOV Mail" and "ZOV PEC Mail", keep their place
// and size in the preferences under "top", "left", "width" and "height"
// followed by the window's own suffix ("m", "mp"); `prefs` is the
// preferences' root, nullptr in a run without them.
// Opening: the mailbox is cleared of any account (server, user, password,
// POP port), shows the small view and is certified or not by `certified`;
// the window takes the stored place (top and left only when a top was
// stored) and size, 1018 x 628 without preferences, and the mail windows'
// look.
void OpenMailboxWindow(fw::Window& window, PopMailcontrol& box, bool certified, plistDict* prefs,
                       const char* suffix);
// Closing: the connection ends (QUIT); place and size are stored and the
// preferences saved.
void CloseMailboxWindow(fw::Window& window, PopMailcontrol& box, plistDict* prefs, const char* suffix);

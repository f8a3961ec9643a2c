// The small windows the mailbox opens, and whether a mail composer is open.
//
// Passform: the password prompt, shown modally; "OK" (btok) puts the text of
// TextField1 into Target's pass and closes, "Abbrechen" (btCancel) closes.
// It connects nothing: the asking mailbox goes on when it has closed.
// Detailwindow: a message's source text (txtDaten), closed by btEnd.
// MailViewer: the large viewer; its page panel ViewPanel holds the HTML
// viewer HTMLViewer1 (page 0) and the text area txtnormal (page 1).
//
// ComposerOpen is true while a mail composer window is open (its Open sets
// it, its Close clears it); the reply items set it before they prepare a
// reply.
#pragma once

#include "fw/Window.h"

namespace fw {
class HTMLViewer;
class PagePanel;
class PushButton;
class TextArea;
class TextField;
}  // namespace fw

class PopMailcontrol;

inline bool ComposerOpen = false;

class Passform : public fw::Window {
 public:
  Passform();
  PopMailcontrol* Target = nullptr;
  fw::TextField& TextField1() const;
  fw::PushButton& btok() const;
  fw::PushButton& btCancel() const;
  void Window_Open(fw::Window& sender);
  void btok_Action(fw::PushButton& sender);
  void btCancel_Action(fw::PushButton& sender);
};

class Detailwindow : public fw::Window {
 public:
  Detailwindow();
  fw::TextArea& txtDaten() const;
  fw::PushButton& btEnd() const;
  void Window_Open(fw::Window& sender);
  void btEnd_Action(fw::PushButton& sender);
};

class MailViewer : public fw::Window {
 public:
  MailViewer();
  fw::PagePanel& ViewPanel() const;
  fw::HTMLViewer& HTMLViewer1() const;
  fw::TextArea& txtnormal() const;
  void Window_Open(fw::Window& sender);
};

// The common look, when the run has its preferences (tests without them get
// the plain look).
void ApplyMailWindowStyle(fw::Window& window);

// ErrorWindow: the crash window. Shows the crash report, offers to hand it
// to the user's mail program ("E-Mail the Bug!") and ends the program
// ("Beenden"). Made and shown modally only by the unhandled-exception
// handler of the application object. One shared instance.
#pragma once

#include "fw/Window.h"

namespace fw {
class Canvas;
class Graphics;
class PushButton;
class RuntimeException;
}  // namespace fw

class ErrorWindow : public fw::Window {
 public:
  ErrorWindow();

  void iconCanvas_Paint(fw::Canvas& sender, fw::Graphics& g);
  // Asks the application to quit.
  void PushButton1_Action(fw::PushButton& sender);
  // Opens a mail to the support address with the report as its body
  // through the desktop's mail handler; the window stays open.
  void btnMail_Action(fw::PushButton& sender);
  void Event_Open() override;

  // Every byte of the UTF-8 text as "%XX" except ASCII letters and digits.
  static fw::String encodeURL(const fw::String& text);
  // The framework class name of `error` from a fixed list; "" otherwise.
  static fw::String typeOfException(const fw::RuntimeException& error);
  // The mailto: link btnMail opens for the report `body`.
  static fw::String BugMailLink(const fw::String& body);

  // The maker's support address.
  static const char* kSupportAddress;
};

// introform: the greeting shown once after start-up made a new database.
// Start-up shows it modally; "OK" closes it and opens the download window,
// the close box only closes it. One shared instance.
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class introform : public fw::Window {
 public:
  introform();

  // Centres the window horizontally on the main screen.
  void Event_Open() override;
  void PushButton1_Action(fw::PushButton& sender);

  // The text of Label1, lines joined by the platform line end.
  static fw::String IntroText();
};

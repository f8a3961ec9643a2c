// wUpdateWindow: the window "ZOV - Software Update". The update check is not
// built yet: no network access happens; the window says so and closes with
// "OK". One shared instance (fw::Shared<wUpdateWindow>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class wUpdateWindow : public fw::Window {
 public:
  wUpdateWindow();

  // Quiet (start-up's automatic check): does nothing and closes the window,
  // since no newer version can be found. Otherwise shows the window.
  void CheckForUpdate(bool quiet);

  void PushButton1_Action(fw::PushButton& sender);
};

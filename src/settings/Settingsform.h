// Settingsform: the window "Einstellungen". Der Einstellungsdialog is not built yet: the window says so
// and closes with "OK". One shared instance (fw::Shared<Settingsform>()).
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class Settingsform : public fw::Window {
 public:
  Settingsform();

  void PushButton1_Action(fw::PushButton& sender);
};

// MapWindow: the map window "Google Maps". Maps and route directions are not
// built yet: the window says so and closes with "OK"; no request is made.
// One shared instance (fw::Shared<MapWindow>()), shown without being modal.
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
}

class MapWindow : public fw::Window {
 public:
  MapWindow();

  void PushButton1_Action(fw::PushButton& sender);
};

// MapWindow: the map window "Google Maps": the address in `txtDest` shown as
// a static road map (600 by 600 pixels, at the zoom of the slider `sZoom`)
// from the web map service (GoogleMaps: nothing is fetched until the
// service's address is configured). Route directions are not built yet.
// One shared instance (fw::Shared<MapWindow>()), shown without being modal.
#pragma once

#include "fw/String.h"
#include "fw/Window.h"
#include "online/GoogleMaps.h"

namespace fw {
class HTMLViewer;
class PushButton;
class Slider;
class TextField;
}  // namespace fw

class MapWindow : public fw::Window {
 public:
  MapWindow();

  fw::TextField& txtDest() const;
  fw::Slider& sZoom() const;
  fw::HTMLViewer& ViewIt() const;

  // Shows the map of the address in txtDest ("ß" asked for as "ss").
  void ShowMap();
  // The address of the last map asked for.
  fw::String mapurl;
  GoogleMaps gDirections;

  void PushButton1_Action(fw::PushButton& sender);
  void sZoom_ValueChanged(fw::Slider& sender);
};

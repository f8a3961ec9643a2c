// MapWindow: the window "ZOV Maps": the place in `txtDest` shown as a static
// 600 by 600 road map at the zoom of the slider `sZoom`. The address comes
// from the map service client `gDirections`; the viewer `ViewIt` loads that
// one address and nothing else. "Go" and every change of the slider ask for
// the map again; "Go" without a place, or when no map came (the service not
// reached, an error, no picture), says so in a box. "Drucken" prints what
// the viewer shows. Not modal; one
// shared instance (fw::Shared<MapWindow>()).
#pragma once

#include "fw/String.h"
#include "fw/Window.h"
#include "online/GoogleMaps.h"

namespace fw {
class BevelButton;
class HTMLViewer;
class PushButton;
class Slider;
class TextField;
}  // namespace fw

class MapWindow : public fw::Window {
 public:
  MapWindow();

  fw::Slider& sZoom() const;
  fw::TextField& txtDest() const;
  fw::BevelButton& BevelButton1() const;
  fw::HTMLViewer& ViewIt() const;
  fw::PushButton& ptprint() const;

  // Asks for the map of txtDest ("ß" written back as "ss") at the slider's
  // zoom and points the viewer at it.
  void ShowMap();

  void sZoom_ValueChanged(fw::Slider& sender);
  void BevelButton1_Action(fw::BevelButton& sender);
  void ptprint_Action(fw::PushButton& sender);
  void Event_Open() override;

  // The map type of the last request, and its address.
  fw::String maptype;
  fw::String mapurl;
  GoogleMaps gDirections;
};

// Aboutform: the about box of the Help menu: logo, the maker's notice and
// web address, version and build date. Centred on the main screen when it
// opens. One shared instance; the main window shows it modally.
#pragma once

#include "fw/Window.h"

namespace fw {
class Graphics;
}

class Aboutform : public fw::Window {
 public:
  Aboutform();

  void Event_Open() override;
  void Window_Paint(fw::Window& sender, fw::Graphics& g);

  // The maker's web address shown by labLink1.
  static const char* kWebAddress;
};

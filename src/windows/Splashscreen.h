// Splashscreen: the box shown while the program starts, the logo with the
// version and a progress bar (0 to 100) that start-up advances.
// One shared instance (fw::Shared<Splashscreen>()); start-up shows it
// without waiting and closes it when done.
#pragma once

#include "fw/Window.h"

namespace fw {
class Graphics;
}

class Splashscreen : public fw::Window {
 public:
  Splashscreen();

  // Sets the progress bar (clamped to 0..100).
  void SetProgress(int value);
  int Progress() const;

  void Event_Open() override;
  void Event_Close() override {}
  void Window_Paint(fw::Window& sender, fw::Graphics& g);

  // "Version: <major>.<minor>.<non-release>" of the running program.
  static fw::String VersionText();
};

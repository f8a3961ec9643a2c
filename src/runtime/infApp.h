// infApp: what the report kit may ask of the application object. Callers
// test for it (dynamic_cast) and fall back when the application does not
// implement it, which is the case in this program.
#pragma once

#include <cstdint>

#include "fw/String.h"

namespace fw {
class Window;
}

class infApp {
 public:
  virtual ~infApp() = default;
  virtual fw::String App_Name() = 0;
  // A diagnostic line; callers pass level 0.
  virtual void App_Log(const fw::String& message, int32_t level) = 0;
  // The main window; nullptr when there is none.
  virtual fw::Window* App_MainWindow() = 0;
  // Name of the user working with the program.
  virtual fw::String App_UserName() = 0;
};

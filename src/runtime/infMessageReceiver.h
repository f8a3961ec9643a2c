// infMessageReceiver: receives progress reports of long report operations.
// Calls may come from the report build thread.
#pragma once

#include <cstdint>

#include "fw/String.h"

class infMessageReceiver {
 public:
  virtual ~infMessageReceiver() = default;
  // Steps done so far (pages built, printed or exported).
  virtual void Progress_Position(int32_t position) = 0;
  // A long operation begins; total -1 when the number of steps is unknown.
  virtual void Progress_Start(const fw::String& caption, int32_t total) = 0;
  virtual void Progress_End() = 0;
};

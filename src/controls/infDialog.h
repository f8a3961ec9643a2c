// infDialog: a modal dialog that fills itself before it is shown.
#pragma once

#include <cstdint>

class infDialog {
 public:
  virtual ~infDialog() = default;
  // Fills the dialog's controls; a negative answer means "do not show".
  virtual int32_t Load() = 0;
};

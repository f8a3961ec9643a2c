// DWSearchFieldSupportInterface: what the search field's helpers call back.
//
// The caret timer (DWSearchFieldSupportTimer) calls ToggleChariot every tick;
// MenuAction receives the text of a chosen search-menu row. DWSearchField
// implements both.
#pragma once

#include "fw/String.h"

class DWSearchFieldSupportInterface {
 public:
  virtual ~DWSearchFieldSupportInterface() = default;
  // A search-menu row was chosen; text is the row's text.
  virtual void MenuAction(const fw::String& text) = 0;
  // Inverts the visibility of the caret and redraws it.
  virtual void ToggleChariot() = 0;
};

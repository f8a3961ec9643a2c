// infNextFocusControl: a control that lets its window name the control that
// takes the focus after it. The focus walk asks it first (dynamic_cast the
// control to this interface); nullptr means "go on in tab order".
#pragma once

namespace fw {
class RectControl;
}

class infNextFocusControl {
 public:
  virtual ~infNextFocusControl() = default;
  // The window's answer to the control's OnGetNextFocusControl; nullptr when
  // the window does not answer.
  virtual fw::RectControl* GetNextFocusControl() = 0;
};

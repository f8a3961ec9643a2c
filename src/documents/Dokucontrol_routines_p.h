// Small routines several of the central view's source files share (private
// to src/documents).
#pragma once

#include "fw/RectControl.h"
#include "fw/Window.h"

namespace dokucontrol {

// The window's next or previous control in its focus order; true (the key
// is handled).
inline bool FocusNext(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusNext();
  return true;
}
inline bool FocusPrevious(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusPrevious();
  return true;
}

}  // namespace dokucontrol

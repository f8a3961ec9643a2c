// Keyboard: the state of the modifier keys "now", and whether the mouse press
// being handled is a contextual click.
//
// While a key or mouse event is being handled (KeyDown, MouseDown ... and
// everything they call) the state is the one that event carries, so handlers
// see the keys exactly as they were pressed (also for simulated input under
// the test seam). Outside such an event the system is asked.
// "Command" and "OS" are the Control key on this platform, "Option" is Alt.
#pragma once

namespace fw {

class Keyboard {
 public:
  static bool AsyncShiftKey();
  static bool AsyncControlKey();
  static bool AsyncCommandKey();
  static bool AsyncOSKey();
  static bool AsyncOptionKey();
  static bool AsyncAltKey();
};

// True while the mouse press being handled is a contextual-menu click: the
// right button, or the left button with Control held; also while a
// contextual menu is being built (ConstructContextualMenu). False otherwise.
bool IsContextualClick();

}  // namespace fw

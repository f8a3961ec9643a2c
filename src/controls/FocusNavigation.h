// Focus navigation of the control library: Return, Enter and Tab walk the
// window's controls in tab order (tab panel of the parent, own page, tab
// index; the controls of a container together, at the container's place),
// Shift walks backwards, and a field on a hidden page brings its page to the
// front. Containers, controls that take no focus and controls inside a
// hidden or disabled container are passed over. Main thread only.
#pragma once

#include <cstdint>

#include "fw/String.h"

namespace fw {
class RectControl;
}

// Moves the focus from `control` to the next control that accepts it,
// wrapping around once. pressDefault: reaching "btncancel" or "btnok" pushes
// the window's enabled, visible "btnok" instead; selectText: the reached
// field's text is selected; checkEnterStop: library controls with EnterStop
// off are passed over. Never throws a run-time error.
void FocusNextControl(fw::RectControl* control, bool pressDefault, bool selectText, bool checkEnterStop);
// Whether `candidate` takes the focus (or the OK button was pushed).
bool TryFocusControl(fw::RectControl* current, fw::RectControl* candidate, bool pressDefault,
                     bool selectText, bool checkEnterStop);
// Focuses a control by its kind, selecting its text with selectText (a memo
// box's text is never selected).
void FocusControl(fw::RectControl* control, bool selectText);
// Number of controls of the control's window sharing its name, minus one;
// -1 for nil.
std::int32_t ControlSetLastIndex(fw::RectControl* control);

// The sort key of a control: parent's page, own page (two digits each) and
// tab index (four digits).
fw::String TabOrderKey(const fw::RectControl& control);

// True when the key's first character is Return (13) or keypad Enter (3).
bool IsEnterKey(fw::RectControl* control, const fw::String& key);
// For a library control's KeyDown: Control-Return pushes the window's
// "btnOK" (else "btnNext") when that is an enabled, visible push button;
// Return in a multi-line area is left to it; otherwise Return moves to the
// next stop (FocusNextControl pressing the default, no selection, EnterStop
// checked). Tab (unless the field accepts tabs) moves to the next control
// and selects its text. A handled key becomes chr(0) and gives true.
bool HandleEnterTab(fw::RectControl* control, fw::String& key);

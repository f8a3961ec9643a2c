// ShowDatePicker: shows a fresh popup date picker (frmCalendar) modally with
// its top-left corner at (left, top) in screen coordinates and returns the
// picked date as DateToText writes it, or "" when the picker was left
// without a choice (Escape, a click outside it). The picker is a popup of the
// frontmost window (the field's): the window system places it relative to
// that window, also where windows cannot place themselves (Wayland).
#pragma once

#include "fw/Date.h"
#include "fw/Ref.h"

#include "fw/String.h"

fw::String ShowDatePicker(int left, int top);

// The date of the last picker: made (now) when a picker opens, on the first
// of each month shown, the picked day after a pick and year 1900 after a
// cancel. Nil before the first picker.
inline fw::Ref<fw::Date> PickedDate;

// Year of PickedDate that marks a cancelled pick.
inline constexpr int kPickCancelledYear = 1900;

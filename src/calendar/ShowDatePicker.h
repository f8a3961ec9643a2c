// ShowDatePicker: shows the popup date picker modally with its top-left
// corner at (left, top) in screen coordinates and returns the picked date
// as DateToText writes it, or "" when the picker was left without a choice.
#pragma once

#include "fw/Date.h"
#include "fw/Ref.h"

#include "fw/String.h"

fw::String ShowDatePicker(int left, int top);

// The date picked last (nil until a pick, and after a cancelled one), read
// after ShowDatePicker returns.
inline fw::Ref<fw::Date> PickedDate;

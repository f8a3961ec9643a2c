// DateToCompactText: a date as "yyyyMMdd HHmmss" (the time part left out at
// exactly midnight); "" for a missing date or one at or before the start of
// the time count (TotalSeconds <= 0).
#pragma once

#include "fw/Date.h"
#include "fw/Ref.h"
#include "fw/String.h"

fw::String DateToCompactText(const fw::Ref<fw::Date>& date);

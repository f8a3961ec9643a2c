#include "calendar/ShowDatePicker.h"

#include "calendar/frmCalendar.h"
#include "common/DateTexts.h"
#include "fw/Ref.h"

fw::String ShowDatePicker(int left, int top) {
  // A new picker for every call: no month, hover or cancel mark of an
  // earlier one carries over.
  fw::Ref<frmCalendar> picker = fw::New<frmCalendar>();
  picker->SetTop(top);
  picker->SetLeft(left);
  picker->ShowModal();
  // Closed any other way than by a pick (the window system's close, a
  // cancel): no date.
  if (!picker->Picked() || !PickedDate) {
    if (PickedDate) PickedDate->SetYear(kPickCancelledYear);
    return "";
  }
  return DateToText(PickedDate);
}

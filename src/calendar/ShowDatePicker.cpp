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
  // A popup of the field's window (the frontmost other window): placed
  // relative to it, closed by a press outside it.
  fw::Window* owner = nullptr;
  for (int i = 0; i < fw::WindowCount() && !owner; ++i)
    if (fw::Window* w = fw::WindowAt(i); w && w != picker.get() && w->Visible()) owner = w;
  if (owner) picker->ShowModalPopup(*owner);
  else picker->ShowModal();
  // Closed any other way than by a pick (the window system's close, a
  // cancel): no date.
  if (!picker->Picked() || !PickedDate) {
    if (PickedDate) PickedDate->SetYear(kPickCancelledYear);
    return "";
  }
  return DateToText(PickedDate);
}

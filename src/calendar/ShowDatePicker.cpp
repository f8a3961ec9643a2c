#include "calendar/ShowDatePicker.h"

#include "calendar/frmCalendar.h"
#include "fw/Ref.h"

fw::String ShowDatePicker(int left, int top) {
  fw::Ref<frmCalendar> picker = fw::New<frmCalendar>();
  picker->SetLeft(left);
  picker->SetTop(top);
  picker->ShowModal();
  return picker->PickedDate;
}

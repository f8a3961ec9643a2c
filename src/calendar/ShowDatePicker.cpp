#include "calendar/ShowDatePicker.h"

#include "calendar/frmCalendar.h"
#include "common/DateTexts.h"
#include "fw/Ref.h"

fw::String ShowDatePicker(int left, int top) {
  fw::Ref<frmCalendar> picker = fw::New<frmCalendar>();
  picker->SetLeft(left);
  picker->SetTop(top);
  picker->ShowModal();
  PickedDate = picker->PickedDate.IsEmpty() ? nullptr : ParseDateText(picker->PickedDate);
  return picker->PickedDate;
}

// frmCalendar: the popup date picker. This first stage offers the date as a
// text field (today's date to start with) with "OK" and "Abbrechen"; the
// month calendar comes with the calendar's own work. `PickedDate` is the
// date chosen with "OK" as DateToText writes it, "" when the picker was left
// otherwise (also for a text that is no date).
#pragma once

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class PushButton;
class TextField;
}  // namespace fw

class frmCalendar : public fw::Window {
 public:
  frmCalendar();

  fw::String PickedDate;

  fw::TextField& txtDatum() const;
  void btnOK_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
};

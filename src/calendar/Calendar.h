// Calendar: the month calendar the central view shows on its calendar page.
//
// This is the calendar's first stage: it keeps the shown date and raises
// ChangeKalender(calendar, date) whenever the shown month changes -
// NextMonth, PreviousMonth or SetCalendarDate (also when the date lies in the
// same month) - with its current date, which lies in the month now shown. It
// draws nothing yet and MouseSET does nothing; the drawn month with its day
// boxes, colours and the click on a day come with the calendar's own work.
// OpenKalender and DoubleClickKalender are declared for the forms but never
// raised, and its Open raises nothing (the calendar takes the event).
//
// Form kind "Calendar" (registered by RegisterProgramKinds).
// It is a canvas: it takes no focus and accepts no Tab.
#pragma once

#include "controls/SimpleDoubleBufferCanvas.h"
#include "fw/Date.h"
#include "fw/Event.h"

class Calendar : public SimpleDoubleBufferCanvas {
 public:
  Calendar();
  ~Calendar() override;

  // Makes the kind known to the form builder; harmless when repeated.

  // The current date (today at midnight for a new calendar).
  const fw::Date& CalendarDate() const { return current_; }
  // Shows the month of `date` and raises ChangeKalender with it.
  void SetCalendarDate(const fw::Date& date);
  // The first day of the next / previous month; raise ChangeKalender.
  void NextMonth();
  void PreviousMonth();
  // A click at x, y relative to the calendar's top-left corner.
  void MouseSET(int x, int y);

  fw::Event<void(Calendar&)> OpenKalender;
  fw::Event<void(Calendar&, const fw::Date& date)> ChangeKalender;
  fw::Event<void(Calendar&, const fw::Date& date)> DoubleClickKalender;

 protected:
  void OnOpen() override;

 private:
  fw::Date current_;
};

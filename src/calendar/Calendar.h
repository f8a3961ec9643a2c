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

#include <vector>

#include "controls/SimpleDoubleBufferCanvas.h"
#include "fw/Date.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

// One entry of the calendar, shown on the day of FromDate. Typ is the
// payment state that chooses its colour ("OutPay", "Pay", "NoPay" or "").
struct CalendarEvent {
  fw::Ref<fw::Date> FromDate;
  fw::Ref<fw::Date> ToDate;
  fw::String Summary;
  bool AllDayEvent = false;
  fw::String Typ;
  fw::String Kunde;
  fw::String Faellig;
  fw::String Info;
};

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

  // The events shown (in the order added), added one by one and removed all
  // at once. Drawing them on their days comes with the drawn month.
  void AddEvent(const CalendarEvent& event) { events_.push_back(event); }
  void Deleteevents() { events_.clear(); }
  const std::vector<CalendarEvent>& Events() const { return events_; }

  fw::Event<void(Calendar&)> OpenKalender;
  fw::Event<void(Calendar&, const fw::Date& date)> ChangeKalender;
  fw::Event<void(Calendar&, const fw::Date& date)> DoubleClickKalender;

 protected:
  void OnOpen() override;

 private:
  fw::Date current_;
  std::vector<CalendarEvent> events_;
};

#include "calendar/Calendar.h"

#include "fw/FormBuilder.h"

namespace {

fw::Date Today() {
  fw::Date now;
  return fw::Date(now.Year(), now.Month(), now.Day());
}

}  // namespace

Calendar::Calendar() : current_(Today()) {}
Calendar::~Calendar() = default;


void Calendar::SetCalendarDate(const fw::Date& date) {
  current_ = date;
  ChangeKalender(*this, current_);
}

void Calendar::NextMonth() { SetCalendarDate(fw::Date(current_.Year(), current_.Month() + 1, 1)); }

void Calendar::PreviousMonth() { SetCalendarDate(fw::Date(current_.Year(), current_.Month() - 1, 1)); }

void Calendar::MouseSET(int, int) {}

void Calendar::OnOpen() {}

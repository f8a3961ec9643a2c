// The month calendar's first stage: month changes and the event they raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Ref.h"
#include "fw/testing.h"

namespace {

std::string Ymd(const fw::Date& d) {
  return std::to_string(d.Year()) + "-" + std::to_string(d.Month()) + "-" + std::to_string(d.Day());
}

TEST(CalendarTest, EveryMonthChangeRaisesChangeKalenderWithTheShownDate) {
  fw::testing::Enable();
  Calendar cal;
  std::vector<std::string> seen;
  cal.ChangeKalender = [&](Calendar& c, const fw::Date& d) {
    EXPECT_EQ(&c, &cal);
    seen.push_back(Ymd(d));
  };
  cal.SetCalendarDate(fw::Date(2024, 1, 31));
  cal.NextMonth();              // 31 January -> first of February, not March
  cal.PreviousMonth();          // back to January
  cal.PreviousMonth();          // over the year's edge
  cal.SetCalendarDate(fw::Date(2023, 12, 5));  // same month: still raised
  EXPECT_EQ(seen, (std::vector<std::string>{"2024-1-31", "2024-2-1", "2024-1-1", "2023-12-1", "2023-12-5"}));
  EXPECT_EQ(Ymd(cal.CalendarDate()), "2023-12-5");
}

TEST(CalendarTest, OpeningRaisesNothingAndTheKindIsKnown) {
  fw::testing::Enable();
  auto view = fw::New<fw::ContainerControl>();
  view->SetDesignSize(200, 200);
  static const fw::ControlSpec kRows[] = {
      {"cal", -1, "Calendar", nullptr, 0, 0, 0, 100, 100, "LT", 0, nullptr, {{"DoubleBuffer", true}}},
  };
  fw::BuildForm(*view, kRows);
  auto& cal = view->Get<Calendar>("cal");
  int raised = 0;
  cal.OpenKalender = [&](Calendar&) { ++raised; };
  cal.ChangeKalender = [&](Calendar&, const fw::Date&) { ++raised; };
  cal.Open = [&](SimpleDoubleBufferCanvas&) { ++raised; };
  cal.Event_Open();
  cal.MouseSET(10, 10);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(cal.AcceptFocus());
}

}  // namespace

/*
 * Exercises calendar arithmetic, time zone offsets, locale and SQL texts, and the replaceable
 * clock. Most tests are tables of cases run through one loop, with ExpectFields comparing the six
 * calendar fields and naming the case on failure. Dates behave as wall-clock times: seconds are
 * counted without regard to daylight saving, and the zone shows up in GMTOffset. The locale and
 * the clock override outlive the Date objects, so the tests that set them end by calling Reset or
 * ClearOverride.
 */
#include <gtest/gtest.h>

#include "support/ScopedTZ.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/Exceptions.h"
#include "fw/Locale.h"
#include "fw/Ref.h"

using fw::Date;
using fw::New;
using fw::Ref;

namespace {

// Fields in the order of the Date constructor, so that a table row can be written as a plain brace
// list.
struct Ymdhms {
  int y, mo, d, h, mi, s;
};

// Uses EXPECT rather than ASSERT so that one run reports each wrong field. The text in what has to
// identify the case, because the failure location points here and not at the table row.
void ExpectFields(const Date& d, const Ymdhms& e, const std::string& what) {
  EXPECT_EQ(d.Year(), e.y) << what;
  EXPECT_EQ(d.Month(), e.mo) << what;
  EXPECT_EQ(d.Day(), e.d) << what;
  EXPECT_EQ(d.Hour(), e.h) << what;
  EXPECT_EQ(d.Minute(), e.mi) << what;
  EXPECT_EQ(d.Second(), e.s) << what;
}

using support::ScopedTZ;

}  // namespace

// Setting a field takes the new value together with the other fields as they stand and then
// carries what does not fit. Month 2 on 31 January 2024 means 31 February, which is two days past
// the 29th and so becomes 2 March. Downwards, month 0 is December of the year before, and month
// -11 is January of that same year.
TEST(Date, SettingAFieldOutOfRangeCarriesBothWays) {
  enum Field { Year, Month, Day, Hour, Minute, Second };
  struct Case {
    const char* name;
    Ymdhms start;
    Field field;
    int value;
    Ymdhms expected;
  };
  const Case cases[] = {
      {"day 32 of January", {2024, 1, 31, 10, 0, 0}, Day, 32, {2024, 2, 1, 10, 0, 0}},
      {"day 0 of March, leap year", {2024, 3, 15, 0, 0, 0}, Day, 0, {2024, 2, 29, 0, 0, 0}},
      {"day 0 of March", {2023, 3, 15, 0, 0, 0}, Day, 0, {2023, 2, 28, 0, 0, 0}},
      {"negative day", {2024, 1, 15, 0, 0, 0}, Day, -1, {2023, 12, 30, 0, 0, 0}},
      {"day 61 of January", {2024, 1, 1, 0, 0, 0}, Day, 61, {2024, 3, 1, 0, 0, 0}},
      {"month 13", {2024, 5, 10, 8, 30, 0}, Month, 13, {2025, 1, 10, 8, 30, 0}},
      {"month 0", {2024, 5, 10, 0, 0, 0}, Month, 0, {2023, 12, 10, 0, 0, 0}},
      {"month -11", {2024, 5, 10, 0, 0, 0}, Month, -11, {2023, 1, 10, 0, 0, 0}},
      {"month 25", {2024, 5, 10, 0, 0, 0}, Month, 25, {2026, 1, 10, 0, 0, 0}},
      {"31 January to February", {2024, 1, 31, 0, 0, 0}, Month, 2, {2024, 3, 2, 0, 0, 0}},
      {"29 February to a common year", {2024, 2, 29, 0, 0, 0}, Year, 2023, {2023, 3, 1, 0, 0, 0}},
      {"hour 24 on New Year's Eve", {2024, 12, 31, 23, 0, 0}, Hour, 24, {2025, 1, 1, 0, 0, 0}},
      {"hour -1", {2024, 3, 1, 5, 6, 7}, Hour, -1, {2024, 2, 29, 23, 6, 7}},
      {"minute 90", {2024, 3, 1, 5, 0, 0}, Minute, 90, {2024, 3, 1, 6, 30, 0}},
      {"second -1 at New Year", {2024, 1, 1, 0, 0, 0}, Second, -1, {2023, 12, 31, 23, 59, 59}},
      {"second 86400", {2024, 2, 28, 0, 0, 0}, Second, 86400, {2024, 2, 29, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Date d(c.start.y, c.start.mo, c.start.d, c.start.h, c.start.mi, c.start.s);
    switch (c.field) {
      case Year: d.SetYear(c.value); break;
      case Month: d.SetMonth(c.value); break;
      case Day: d.SetDay(c.value); break;
      case Hour: d.SetHour(c.value); break;
      case Minute: d.SetMinute(c.value); break;
      case Second: d.SetSecond(c.value); break;
    }
    ExpectFields(d, c.expected, c.name);
  }
  // Month 14 is February 2025, day 0 of it is 31 January, and hour 25 adds one day and one hour.
  ExpectFields(Date(2024, 14, 0, 25, 0, 0), {2025, 2, 1, 1, 0, 0}, "constructor carries");
}

TEST(Date, TotalSecondsCountsWallClockSecondsSince1904) {
  EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0);
  EXPECT_EQ(Date(1904, 1, 2).TotalSeconds(), 86400);
  // From 1904 to 2000 there are 96 years with 24 leap days: 35064 days of 86400 seconds.
  EXPECT_EQ(Date(2000, 1, 1).TotalSeconds(), 3029529600.0);
  EXPECT_EQ(Date(2024, 3, 5, 9, 7, 3).TotalSeconds(), 3792474423.0);
  // Dates before 1904 count backwards. 1900 was no leap year, so the four years make 1460 days.
  EXPECT_EQ(Date(1900, 1, 1).TotalSeconds(), -126144000.0);
  EXPECT_EQ(Date(1903, 12, 31, 23, 59, 59).TotalSeconds(), -1);

  // The samples lie on both sides of 1904 and on the century rule: 1600 and 2000 have a 29
  // February, 2100 has none.
  const Ymdhms samples[] = {{1904, 1, 1, 0, 0, 0},  {1903, 12, 31, 23, 59, 59}, {1600, 2, 29, 12, 0, 0},
                            {2000, 2, 29, 23, 59, 59}, {2100, 3, 1, 0, 0, 1}, {9999, 12, 31, 23, 59, 59}};
  for (const Ymdhms& s : samples) {
    Date d(s.y, s.mo, s.d, s.h, s.mi, s.s);
    Date back = Date::FromTotalSeconds(d.TotalSeconds());
    ExpectFields(back, s, "round trip");
    Date viaSetter(2000, 1, 1);
    viaSetter.SetTotalSeconds(d.TotalSeconds());
    EXPECT_EQ(viaSetter, d);
  }
  Date frac(2000, 1, 1);
  frac.SetTotalSeconds(86400.75);
  ExpectFields(frac, {1904, 1, 2, 0, 0, 0}, "fractions dropped");
}

TEST(Date, CopyClonesAndNewIsNowFromTheClock) {
  // The override has to be in place before New<Date>(), because a Date made without arguments
  // takes the time at that moment. It is cleared before the checks, so the object must hold the
  // value itself.
  fw::Clock::SetOverride(Date(2026, 2, 14, 8, 15, 30));
  Ref<Date> now = New<Date>();
  fw::Clock::ClearOverride();
  ExpectFields(*now, {2026, 2, 14, 8, 15, 30}, "now");
  Ref<Date> copy = New<Date>(*now);
  copy->SetDay(1);
  EXPECT_EQ(now->Day(), 14);
  EXPECT_EQ(copy->Day(), 1);
}

// Adding n times 86400 seconds must move the date by n days and keep the hour, even where a real
// day has 23 or 25 hours. The offsets before and after prove that the zone rule did change between
// the two dates, and SetDay must land on the same result.
TEST(Date, DayArithmeticKeepsTheTimeOfDayAcrossDST) {
  ScopedTZ tz("Europe/Berlin");
  struct Case {
    Ymdhms start;
    int days;
    Ymdhms expected;
    double offsetBefore, offsetAfter;
  };
  const Case cases[] = {
      {{2024, 3, 30, 12, 0, 0}, 1, {2024, 3, 31, 12, 0, 0}, 1, 2},    // spring forward
      {{2024, 3, 31, 1, 30, 0}, 1, {2024, 4, 1, 1, 30, 0}, 1, 2},
      {{2024, 10, 26, 12, 0, 0}, 1, {2024, 10, 27, 12, 0, 0}, 2, 1},  // fall back
      {{2024, 11, 15, 0, 0, 0}, -30, {2024, 10, 16, 0, 0, 0}, 1, 2},
  };
  for (const Case& c : cases) {
    Date d(c.start.y, c.start.mo, c.start.d, c.start.h, c.start.mi, c.start.s);
    EXPECT_DOUBLE_EQ(d.GMTOffset(), c.offsetBefore);
    // Noon on 30 March plus 86400 gives noon on 31 March, although only 23 hours pass in Berlin;
    // the offset goes from 1 to 2.
    d.SetTotalSeconds(d.TotalSeconds() + c.days * 86400.0);
    ExpectFields(d, c.expected, "TotalSeconds +- n days");
    EXPECT_DOUBLE_EQ(d.GMTOffset(), c.offsetAfter);
    Date viaDay(c.start.y, c.start.mo, c.start.d, c.start.h, c.start.mi, c.start.s);
    viaDay.SetDay(viaDay.Day() + c.days);
    EXPECT_EQ(viaDay, d);
  }
  // The hour skipped in spring still exists as a wall time.
  Date gap(2024, 3, 31, 2, 30, 0);
  EXPECT_EQ(gap.Hour(), 2);
  // The distance to midnight is counted as on an ordinary day, so 02:30 is not pushed on to 03:30.
  EXPECT_EQ(gap.TotalSeconds() - Date(2024, 3, 31).TotalSeconds(), 2.5 * 3600);
}

// The offset is in hours and may have a fraction. New York gives two answers within one year, so
// the offset has to be worked out for the date in question and not for the present day. Each zone
// has its own block, which ends the first ScopedTZ before the second is made.
TEST(Date, GMTOffsetFollowsTheZone) {
  {
    ScopedTZ tz("America/New_York");
    EXPECT_DOUBLE_EQ(Date(2024, 1, 15, 12, 0, 0).GMTOffset(), -5);
    EXPECT_DOUBLE_EQ(Date(2024, 7, 15, 12, 0, 0).GMTOffset(), -4);
  }
  {
    ScopedTZ tz("Asia/Kolkata");
    EXPECT_DOUBLE_EQ(Date(2024, 7, 15, 12, 0, 0).GMTOffset(), 5.5);
  }
}

// Weekdays run from 1 for Sunday to 7 for Saturday. The 1899 case has a negative day count from
// 1904, where the remainder in C++ can be negative and a plain modulo 7 would leave the range. Day
// 61 is 31 + 29 + 1, which needs the leap day.
TEST(Date, DayOfWeekAndDayOfYear) {
  EXPECT_EQ(Date(1904, 1, 1).DayOfWeek(), 6);   // Friday
  EXPECT_EQ(Date(2024, 3, 3).DayOfWeek(), 1);   // Sunday
  EXPECT_EQ(Date(2024, 3, 9).DayOfWeek(), 7);   // Saturday
  EXPECT_EQ(Date(1899, 12, 31).DayOfWeek(), 1); // Sunday, before the epoch
  EXPECT_EQ(Date(2024, 1, 1).DayOfYear(), 1);
  EXPECT_EQ(Date(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(Date(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(Date(2024, 3, 1).DayOfYear(), 61);
}

// An ISO week belongs to the year that holds its Thursday, so early January can fall in week 52 or
// 53 and late December in week 1. Monday 30 December 2019 has its Thursday on 2 January 2020,
// hence week 1. Friday 1 January 2027 has its Thursday on 31 December 2026, hence week 53.
TEST(Date, WeekOfYearIsIso8601AtYearEdges) {
  struct Case {
    int y, m, d, week;
  };
  const Case cases[] = {
      {2021, 1, 3, 53},   // Sunday still in the last week of 2020
      {2021, 1, 4, 1},    {2020, 12, 31, 53}, {2019, 12, 30, 1},  // Monday in week 1 of 2020
      {2024, 12, 30, 1},  {2026, 1, 1, 1},    {2026, 12, 31, 53}, {2027, 1, 1, 53},
      {2023, 1, 1, 52},   {2015, 12, 31, 53}, {2016, 1, 3, 53},   {2024, 6, 15, 24},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Date(c.y, c.m, c.d).WeekOfYear(), c.week) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Date, TextsFollowTheLocale) {
  Date d(2024, 3, 5, 9, 7, 3);
  struct Case {
    const char* locale;
    const char* shortDate;
    const char* monthName;
  };
  // The day comes before the month in all three rows, en_US included, so 05/03/2024 is 5 March.
  // The long date is only searched for month name and year here; its full layout is fixed for
  // German below.
  const Case cases[] = {{"de_DE.UTF-8", "05.03.2024", "März"},
                        {"it_IT.UTF-8", "05/03/2024", "marzo"},
                        {"en_US.UTF-8", "05/03/2024", "March"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(fw::Locale::Override(c.locale)) << c.locale << " is not installed";
    EXPECT_EQ(d.ShortDate().Utf8(), c.shortDate) << c.locale;
    EXPECT_EQ(d.LongTime().Utf8(), "09:07:03") << c.locale;
    EXPECT_EQ(d.ShortTime().Utf8(), "09:07") << c.locale;
    EXPECT_NE(d.LongDate().Utf8().find(c.monthName), std::string::npos) << d.LongDate().Utf8();
    EXPECT_NE(d.LongDate().Utf8().find("2024"), std::string::npos) << d.LongDate().Utf8();
    EXPECT_LT(d.AbbreviatedDate().Length(), d.LongDate().Length()) << d.AbbreviatedDate().Utf8();
  }
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  EXPECT_EQ(d.LongDate().Utf8(), "Dienstag, 5. März 2024");
  // Year 12 is taken literally, not as 2012, and is padded to four digits.
  EXPECT_EQ(Date(12, 1, 2).ShortDate().Utf8(), "02.01.0012");
  fw::Locale::Reset();
}

TEST(Date, SQLTextsWriteAndParse) {
  Date d(2024, 3, 5, 9, 7, 3);
  EXPECT_EQ(d.SQLDate().Utf8(), "2024-03-05");
  EXPECT_EQ(d.SQLDateTime().Utf8(), "2024-03-05 09:07:03");

  // The time starts as 05:05:05 so that a parser leaving old time fields in place is noticed: the
  // text without seconds must give second 0, and SetSQLDate must give midnight.
  Date p(2000, 1, 1, 5, 5, 5);
  p.SetSQLDateTime("2023-12-31 23:59:58");
  ExpectFields(p, {2023, 12, 31, 23, 59, 58}, "datetime");
  p.SetSQLDateTime("2023-02-01T07:08");
  ExpectFields(p, {2023, 2, 1, 7, 8, 0}, "T and no seconds");
  p.SetSQLDate("2024-02-29 13:14:15");
  ExpectFields(p, {2024, 2, 29, 0, 0, 0}, "date drops the time");
  p.SetSQLDate("2024-02-30");
  ExpectFields(p, {2024, 3, 1, 0, 0, 0}, "fields carry");

  // A bad text must throw and leave the date unchanged, so nothing may be written before the whole
  // text has been accepted. SetSQLDate refuses "2024-03-05 9" too, although it would drop a valid
  // time.
  for (const char* bad : {"", "2024", "2024-03", "05.03.2024", "2024-03-05x", "2024-03-05 9"}) {
    Date keep(2001, 2, 3);
    EXPECT_THROW(keep.SetSQLDateTime(bad), fw::UnsupportedFormatException) << bad;
    EXPECT_THROW(keep.SetSQLDate(bad), fw::UnsupportedFormatException) << bad;
    EXPECT_EQ(keep, Date(2001, 2, 3)) << bad;
  }
}

TEST(Clock, OverrideFreezesTimeAndAdvanceFiresTimersInOrder) {
  fw::Clock::SetOverride(Date(2026, 1, 1, 12, 0, 0));
  const double start = fw::Clock::Now();
  const std::int64_t ticks = fw::Ticks();
  const std::int64_t us = fw::Microseconds();
  EXPECT_EQ(fw::Clock::Now(), start);
  EXPECT_EQ(fw::Microseconds(), us);

  // A fake timer engine: timers due at fixed monotonic times.
  std::vector<std::int64_t> due = {us + 1000000, us + 250000, us + 3000000};
  std::vector<std::pair<std::int64_t, double>> fired;  // (monotonic, wall) at firing
  // The first hook reports the milliseconds until the next due timer, or -1 when there is none,
  // and the second fires what is due. AdvanceMs has to stop the clock at each due time instead of
  // jumping to the end; the wall times recorded at firing, 0.25 s and 1 s after the start, prove
  // it.
  fw::Clock::SetTimerHooks(
      [&]() -> std::int64_t {
        std::int64_t best = -1;
        for (std::int64_t t : due)
          if (best < 0 || t < best) best = t;
        // Clamped at 0 because an overdue timer would otherwise give a negative number, which here
        // stands for no timer.
        return best < 0 ? -1 : std::max<std::int64_t>(0, (best - fw::Microseconds()) / 1000);
      },
      [&]() {
        for (auto it = due.begin(); it != due.end();) {
          if (*it <= fw::Microseconds()) {
            fired.push_back({*it, fw::Clock::Now()});
            // erase returns the element after the removed one, so only the other branch steps on;
            // stepping here as well would skip a timer.
            it = due.erase(it);
          } else {
            ++it;
          }
        }
      });
  // The timer due after 3 s lies beyond these 2 s and must not fire.
  fw::Clock::AdvanceMs(2000);
  // The hooks refer to local variables of this test, so they are taken out before those go away.
  fw::Clock::SetTimerHooks(nullptr, nullptr);

  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].first, us + 250000);
  EXPECT_DOUBLE_EQ(fired[0].second, start + 0.25);
  EXPECT_EQ(fired[1].first, us + 1000000);
  EXPECT_DOUBLE_EQ(fired[1].second, start + 1);
  EXPECT_EQ(fw::Microseconds(), us + 2000000);
  // Ticks run at 60 a second, so 2 s make 120.
  EXPECT_EQ(fw::Ticks(), ticks + 120);
  ExpectFields(Date(), {2026, 1, 1, 12, 0, 2}, "now after 2 s");
  fw::Clock::ClearOverride();
  EXPECT_FALSE(fw::Clock::IsOverridden());
}

TEST(Clock, RealNowIsLocalWallTime) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, while Date takes the full year and months from 1.
  Date expected(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  // std::time gives whole seconds and was read earlier, so the two clocks may differ by a second
  // or a little more.
  EXPECT_NEAR(fw::Clock::Now(), expected.TotalSeconds(), 2.0);
  std::int64_t a = fw::Microseconds();
  EXPECT_GE(fw::Microseconds(), a);
}

/*
 * Keeps a date and time as one signed count of whole seconds, `secs_`, whose zero day lies
 * civil::kEpochDays after 1970-01-01. Reading a field splits the count into calendar fields, and
 * setting one splits, replaces that field and joins them again in Assign. Values outside a field's
 * range are therefore carried into the larger fields instead of being refused. Text output is
 * built from the same split, and SQL text is parsed into parts that go through Assign as well.
 */
#include "fw/Date.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/Civil_p.h"
#include "core/Locale_p.h"
#include "fw/Clock.h"
#include "fw/Exceptions.h"
#include "fw/Locale.h"

namespace fw {

using civil::FloorDiv;
using civil::FloorMod;

namespace {

constexpr std::int64_t kDay = 86400;

String Two(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return String(buf);
}

// The width counts the minus sign, so year -44 needs five places to keep four digits: "-0044",
// while 44 gives "0044".
String YearText(std::int64_t y) {
  char buf[32];
  std::snprintf(buf, sizeof buf, y < 0 ? "%05lld" : "%04lld", static_cast<long long>(y));
  return String(buf);
}

// Digits at text[pos...]: at most maxDigits, at least one. Returns false on none.
bool ReadNumber(const std::string& s, std::size_t& pos, int maxDigits, std::int64_t& out) {
  // Reading stops after maxDigits even if more digits follow; the caller's next Expect then fails
  // on the surplus digit. With no digit at all, `pos` stays where it was.
  std::size_t start = pos;
  out = 0;
  while (pos < s.size() && pos - start < static_cast<std::size_t>(maxDigits) && s[pos] >= '0' &&
         s[pos] <= '9') {
    out = out * 10 + (s[pos] - '0');
    ++pos;
  }
  return pos > start;
}

bool Expect(const std::string& s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

struct SqlParts {
  // The zero defaults stand for midnight when the text has no time, or for second 0 when it stops
  // at the minutes.
  std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
};

// "yyyy-MM-dd[( |T)HH:mm[:ss]]" with blanks around ignored.
bool ParseSql(const String& text, SqlParts& p, bool withTime) {
  // Only the shape is checked here, not the ranges: "2023-14-01" passes, and Assign turns it into
  // 1 February 2024.
  const std::string& s = text.Utf8();
  std::size_t pos = 0;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  if (!ReadNumber(s, pos, 6, p.y) || !Expect(s, pos, '-') || !ReadNumber(s, pos, 2, p.mo) ||
      !Expect(s, pos, '-') || !ReadNumber(s, pos, 2, p.d))
    return false;
  if (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) {
    // The time is read with its own position `t`, so a blank or "T" with nothing but blanks after
    // it still counts as a plain date.
    std::size_t t = pos + 1;
    while (t < s.size() && s[t] == ' ') ++t;
    if (t < s.size()) {
      if (!ReadNumber(s, t, 2, p.h) || !Expect(s, t, ':') || !ReadNumber(s, t, 2, p.mi))
        return false;
      // Seconds are optional, but once the second colon is there, digits must follow.
      if (Expect(s, t, ':') && !ReadNumber(s, t, 2, p.s)) return false;
    }
    pos = t;
  }
  while (pos < s.size() && s[pos] == ' ') ++pos;
  if (pos != s.size()) return false;
  // A time in the text must be well formed even when the caller wants the date only; it is dropped
  // just here.
  if (!withTime) p.h = p.mi = p.s = 0;
  return true;
}

}  // namespace

Date::Date() {
  double now = Clock::Now();
  // Clock::Now() has to count from the same zero as `secs_`, since its value is stored without
  // conversion.
  secs_ = static_cast<std::int64_t>(std::floor(now));
}

Date::Date(int year, int month, int day, int hour, int minute, int second) {
  Assign(year, month, day, hour, minute, second);
}

Date Date::FromTotalSeconds(double seconds) {
  // The date given here is a mere placeholder, overwritten by the next line; it spares the clock
  // reading of the default constructor.
  Date d(1904, 1, 1);
  d.SetTotalSeconds(seconds);
  return d;
}

void Date::Assign(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                  std::int64_t minute, std::int64_t second) {
  // Month first (it decides the length of the month), then everything else
  // is a plain offset in days or seconds from the first of that month.
  year += FloorDiv(month - 1, 12);
  // The year had to take its carry from the original month first. Month 14 adds 1 to the year and
  // becomes 2; month 0 takes 1 off the year and becomes 12.
  month = FloorMod(month - 1, 12) + 1;
  std::int64_t days = civil::DaysFromCivil(year, static_cast<int>(month), 1) + (day - 1) -
                      civil::kEpochDays;
  secs_ = days * kDay + hour * 3600 + minute * 60 + second;
}

Date::Fields Date::Split() const {
  // Floor division keeps `rem` within 0..86399 for times before the zero point too: -1 second
  // gives day -1 and rem 86399, that is 23:59:59.
  std::int64_t days = FloorDiv(secs_, kDay);
  std::int64_t rem = secs_ - days * kDay;
  Fields f{};
  civil::CivilFromDays(days + civil::kEpochDays, f.year, f.month, f.day);
  f.hour = static_cast<int>(rem / 3600);
  f.minute = static_cast<int>(rem / 60 % 60);
  f.second = static_cast<int>(rem % 60);
  return f;
}

int Date::Year() const { return static_cast<int>(Split().year); }
int Date::Month() const { return Split().month; }
int Date::Day() const { return Split().day; }
int Date::Hour() const { return Split().hour; }
int Date::Minute() const { return Split().minute; }
int Date::Second() const { return Split().second; }

void Date::SetYear(int year) {
  Fields f = Split();
  Assign(year, f.month, f.day, f.hour, f.minute, f.second);
}
// The day is kept as it is, so 31 January 2023 set to month 2 becomes 3 March. When several fields
// change, the order of the setter calls can matter.
void Date::SetMonth(int month) {
  Fields f = Split();
  Assign(f.year, month, f.day, f.hour, f.minute, f.second);
}
void Date::SetDay(int day) {
  Fields f = Split();
  Assign(f.year, f.month, day, f.hour, f.minute, f.second);
}
void Date::SetHour(int hour) {
  Fields f = Split();
  Assign(f.year, f.month, f.day, hour, f.minute, f.second);
}
void Date::SetMinute(int minute) {
  Fields f = Split();
  Assign(f.year, f.month, f.day, f.hour, minute, f.second);
}
void Date::SetSecond(int second) {
  Fields f = Split();
  Assign(f.year, f.month, f.day, f.hour, f.minute, second);
}

void Date::SetTotalSeconds(double seconds) {
  // Keep far inside int64 so field arithmetic cannot overflow; NaN is 0.
  constexpr double kLimit = 1e15;
  // NaN is the one value unequal to itself. It must go before the cast, because converting it to
  // an integer is undefined; the limits below do the same for infinities.
  if (!(seconds == seconds)) seconds = 0;
  if (seconds > kLimit) seconds = kLimit;
  if (seconds < -kLimit) seconds = -kLimit;
  // Rounds down, not towards zero: -0.5 becomes -1.
  secs_ = static_cast<std::int64_t>(std::floor(seconds));
}

// Counts 1 = Sunday to 7 = Saturday. Day 0, a Thursday, gives (0 + 4) mod 7 + 1 = 5.
int Date::DayOfWeek() const {
  std::int64_t days = FloorDiv(secs_, kDay) + civil::kEpochDays;  // days since 1970-01-01, a Thursday
  return static_cast<int>(FloorMod(days + 4, 7)) + 1;
}

int Date::DayOfYear() const {
  Fields f = Split();
  return static_cast<int>(civil::DaysFromCivil(f.year, f.month, f.day) -
                          civil::DaysFromCivil(f.year, 1, 1)) + 1;
}

// ISO 8601 week: weeks start on Monday and belong to the year that holds their Thursday.
int Date::WeekOfYear() const {
  Fields f = Split();
  auto isoWeekday = [](std::int64_t y, int m, int d) {  // 1 = Monday ... 7 = Sunday
    return static_cast<int>(FloorMod(civil::DaysFromCivil(y, m, d) + 3, 7)) + 1;
  };
  // A year has 53 weeks when it starts on a Thursday, or on a Wednesday in a leap year.
  auto weeksIn = [&](std::int64_t y) {
    int jan1 = isoWeekday(y, 1, 1);
    bool leap = civil::IsLeap(y);
    return (jan1 == 4 || (leap && jan1 == 3)) ? 53 : 52;
  };
  // For Friday, 1 January 2021, this is (1 - 5 + 10) / 7 = 0, so the day falls in the last week of
  // 2020, number 53. For Tuesday, 31 December 2024, it is 374 / 7 = 53, but 2024 has 52 weeks, so
  // the answer is 1.
  int week = (DayOfYear() - isoWeekday(f.year, f.month, f.day) + 10) / 7;
  if (week < 1) return weeksIn(f.year - 1);
  if (week > weeksIn(f.year)) return 1;
  return week;
}

String Date::ShortDate() const {
  Fields f = Split();
  String sep = Locale::DateSeparator();
  return Two(f.day) + sep + Two(f.month) + sep + YearText(f.year);
}

namespace {

// Long and abbreviated texts follow the Qt (CLDR) patterns of the LC_TIME
// locale; the abbreviated form is the long pattern with short names.
String QtDateText(std::int64_t y, int m, int d, bool abbreviated) {
  QLocale loc(QString::fromStdString(internal::CurrentLocale()->qtName));
  QString pattern = loc.dateFormat(QLocale::LongFormat);
  if (abbreviated) {
    pattern.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
  }
  return String(loc.toString(QDate(static_cast<int>(y), m, d), pattern).toStdString());
}

}  // namespace

String Date::LongDate() const {
  Fields f = Split();
  return QtDateText(f.year, f.month, f.day, false);
}

String Date::AbbreviatedDate() const {
  Fields f = Split();
  return QtDateText(f.year, f.month, f.day, true);
}

String Date::ShortTime() const {
  Fields f = Split();
  return Two(f.hour) + Locale::TimeSeparator() + Two(f.minute);
}

String Date::LongTime() const {
  Fields f = Split();
  // The colons are fixed, unlike the separator in ShortTime, because SQLDateTime builds on this
  // text.
  return Two(f.hour) + ":" + Two(f.minute) + ":" + Two(f.second);
}

String Date::SQLDate() const {
  Fields f = Split();
  return YearText(f.year) + "-" + Two(f.month) + "-" + Two(f.day);
}

String Date::SQLDateTime() const { return SQLDate() + " " + LongTime(); }

void Date::SetSQLDate(const String& text) {
  // Parsing fills a local first, so a refused text leaves the date unchanged.
  SqlParts p;
  if (!ParseSql(text, p, false))
    throw UnsupportedFormatException("Not an SQL date: " + text);
  Assign(p.y, p.mo, p.d, 0, 0, 0);
}

void Date::SetSQLDateTime(const String& text) {
  SqlParts p;
  if (!ParseSql(text, p, true))
    throw UnsupportedFormatException("Not an SQL date and time: " + text);
  Assign(p.y, p.mo, p.d, p.h, p.mi, p.s);
}

double Date::GMTOffset() const {
  Fields f = Split();
  std::tm tm{};
  // The fields are taken as local wall-clock time; struct tm counts years from 1900 and months
  // from 0.
  tm.tm_year = static_cast<int>(f.year - 1900);
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = -1;  // let the zone rules decide whether DST is in force
  std::time_t t = std::mktime(&tm);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // tm_gmtoff is in seconds east of UTC, so 19800 gives 5.5 hours.
  return static_cast<double>(local.tm_gmtoff) / 3600.0;
}

}  // namespace fw

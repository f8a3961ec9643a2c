// fw::Date: a calendar date and time of day, as the framework's Date object.
//
// Civil local fields (year ... second) with no time zone attached. The value
// is the naive wall-clock second count since 1904-01-01 00:00 (TotalSeconds),
// so adding n * 86400 keeps the time of day also across a DST change.
//
// Used by reference: `Ref<Date> d = New<Date>()` is now (local, whole
// seconds, from fw::Clock so tests can fix it); `New<Date>(y, m, d)` is that
// day at midnight. The copy constructor clones: `New<Date>(*other)`.
//
// Setting a field out of range carries into the next one, both ways:
// SetDay(32) in January gives 1 February, SetDay(0) the last day of the month
// before, SetMonth(13) January of the next year, SetMonth(0) December of the
// year before, SetHour(-1) 23:00 of the day before. Fields are set one at a
// time, so setting Day 31 then Month 2 carries into March.
//
// Dates are not shared between threads by the layer, so a Date may be used on
// any thread that owns it.
#pragma once

#include <cstdint>

#include "fw/String.h"

namespace fw {

class Date {
 public:
  // Now: local wall time in whole seconds (fw::Clock::Now).
  Date();
  // Out-of-range fields carry as the setters do.
  Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  Date(const Date&) = default;
  Date& operator=(const Date&) = default;

  // A date from a TotalSeconds value (fractions of a second are dropped).
  static Date FromTotalSeconds(double seconds);

  int Year() const;
  int Month() const;   // 1 = January
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  void SetYear(int year);
  void SetMonth(int month);
  void SetDay(int day);
  void SetHour(int hour);
  void SetMinute(int minute);
  void SetSecond(int second);

  // Wall-clock seconds since 1904-01-01 00:00; <= 0 means "no date" to callers.
  double TotalSeconds() const { return static_cast<double>(secs_); }
  void SetTotalSeconds(double seconds);

  int DayOfWeek() const;   // 1 = Sunday ... 7 = Saturday
  int DayOfYear() const;   // 1 = 1 January
  int WeekOfYear() const;  // ISO 8601: weeks start Monday, week 1 holds 4 January

  // Texts in the locale of fw::Locale.
  String ShortDate() const;        // dd<sep>MM<sep>yyyy, sep = Locale::DateSeparator
  String LongDate() const;         // "Montag, 5. Januar 2026" / "Monday, January 5, 2026"
  String AbbreviatedDate() const;  // "Mo., 5. Jan. 2026" / "Mon, Jan 5, 2026"
  String ShortTime() const;        // HH<sep>mm, sep = Locale::TimeSeparator
  String LongTime() const;         // "HH:mm:ss", no zone
  String SQLDate() const;          // "yyyy-MM-dd"
  String SQLDateTime() const;      // "yyyy-MM-dd HH:mm:ss"

  // Parse "yyyy-MM-dd" (a time part is ignored) and "yyyy-MM-dd[ HH:mm[:ss]]".
  // Fields carry as the setters do. Malformed text throws
  // UnsupportedFormatException and leaves the date unchanged.
  void SetSQLDate(const String& text);
  void SetSQLDateTime(const String& text);

  // Offset of the local zone from UTC in hours at this wall time, DST aware
  // (1 or 2 for Europe/Berlin). Follows the TZ environment variable.
  double GMTOffset() const;

  friend bool operator==(const Date& a, const Date& b) { return a.secs_ == b.secs_; }
  friend bool operator!=(const Date& a, const Date& b) { return a.secs_ != b.secs_; }
  friend bool operator<(const Date& a, const Date& b) { return a.secs_ < b.secs_; }
  friend bool operator>(const Date& a, const Date& b) { return a.secs_ > b.secs_; }
  friend bool operator<=(const Date& a, const Date& b) { return a.secs_ <= b.secs_; }
  friend bool operator>=(const Date& a, const Date& b) { return a.secs_ >= b.secs_; }

 private:
  struct Fields {
    std::int64_t year;
    int month, day, hour, minute, second;
  };
  Fields Split() const;
  void Assign(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
              std::int64_t minute, std::int64_t second);

  std::int64_t secs_ = 0;
};

}  // namespace fw

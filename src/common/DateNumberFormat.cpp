/*
 * Turns dates and numbers into German display texts. FormatDate maps a keyword to a date builder
 * or a single date part, with IsNoDate as the gate and the name tables and DateSeparator as shared
 * sources. FormatNumber builds a format mask and then trims the result with the help of
 * DecimalSeparator. The separators are found by formatting a sample and examining the text, then
 * kept in globals under one lock until ResetSeparatorCaches empties them.
 */
#include "common/DateNumberFormat.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "common/TextUtilities.h"
#include "fw/Format.h"
#include "fw/Text.h"

namespace {

// The separators are read once per run; the report build thread reads them
// too, so the caches sit behind a lock.
std::mutex gCacheLock;
// An empty string means not found yet, so the getters test for that before they probe the system.
fw::String gDateSeparator;
fw::String gDecimalSeparator;
fw::String gThousandsSeparator;

fw::String IntText(int n) { return fw::Str(static_cast<std::int32_t>(n)); }

int CurrentYear() { return fw::Date().Year(); }

constexpr const char* kMonthsLong[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr const char* kMonthsShort[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
// Starts with Sunday because the day number counts from 1 = Sunday; the short table must keep the
// same order.
constexpr const char* kDaysLong[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                     "Donnerstag", "Freitag", "Samstag"};
constexpr const char* kDaysShort[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

}  // namespace

bool IsNoDate(const fw::Ref<fw::Date>& date) {
  // The nil test has to come first, since the later tests read the object.
  if (date.IsNil()) return true;
  if (date->TotalSeconds() <= 0) return true;
  int y = date->Year();
  return y < 1 || y == 2738;
}

fw::String MonthName(int month, bool shortName) {
  if (month < 1 || month > 12) return {};
  return shortName ? kMonthsShort[month - 1] : kMonthsLong[month - 1];
}

fw::String WeekdayName(int dayOfWeek, bool shortName) {
  if (dayOfWeek < 1 || dayOfWeek > 7) return {};
  return shortName ? kDaysShort[dayOfWeek - 1] : kDaysLong[dayOfWeek - 1];
}

fw::String DateSeparator() {
  {
    std::lock_guard<std::mutex> lock(gCacheLock);
    if (!gDateSeparator.IsEmpty()) return gDateSeparator;
  }
  // Detection runs without the lock, so two threads may both get here. The block above must end
  // before the lock below is taken, because one thread must not lock a std::mutex twice.
  fw::String found = DateSeparatorOf(fw::Date().ShortDate());
  if (!found.IsEmpty()) {
    std::lock_guard<std::mutex> lock(gCacheLock);
    gDateSeparator = found;
  }
  return found;
}

fw::String DateSeparatorOf(const fw::String& shortDateText) {
  for (const char* candidate : {".", "/", "-"}) {
    // Three date parts have two joints: "05/01/2015" holds no "." but two "/", so "/" is returned.
    if (CountOccurrences(shortDateText, candidate) == 2) return candidate;
  }
  return {};
}

fw::String DecimalSeparator() {
  std::lock_guard<std::mutex> lock(gCacheLock);
  // The sample reads "1.5" or "1,5", and its second character is the separator.
  if (gDecimalSeparator.IsEmpty()) gDecimalSeparator = fw::Mid(fw::Format(1.5, "#.##"), 2, 1);
  return gDecimalSeparator;
}

fw::String ThousandsSeparator() {
  std::lock_guard<std::mutex> lock(gCacheLock);
  if (gThousandsSeparator.IsEmpty()) {
    fw::String sample = fw::Format(1000, "###,###");
    // A grouped sample such as "1.000" has five characters with the separator second; "1000" has
    // four and takes the fallback.
    gThousandsSeparator = sample.Length() == 5 ? fw::Mid(sample, 2, 1) : fw::String("'");
  }
  return gThousandsSeparator;
}

void ResetSeparatorCaches() {
  std::lock_guard<std::mutex> lock(gCacheLock);
  gDateSeparator = fw::String();
  gDecimalSeparator = fw::String();
  gThousandsSeparator = fw::String();
}

fw::String DateToShortText(const fw::Ref<fw::Date>& date, bool twoDigitYear, bool padded) {
  if (IsNoDate(date)) return {};
  fw::String day = IntText(date->Day());
  fw::String month = IntText(date->Month());
  if (padded) {
    day = PadText(day, "0", 2, false);
    month = PadText(month, "0", 2, false);
  }
  int year = date->Year();
  // 2015 becomes 15 and 2005 becomes 5, padded to "05" below; 2000 and 1999 lie outside the range
  // and keep four digits.
  if (twoDigitYear && year >= 2001 && year <= 2999) year -= 2000;
  fw::String yearText = IntText(year);
  if (yearText.Length() == 1 || yearText.Length() == 3) yearText = "0" + yearText;
  fw::String sep = DateSeparator();
  return day + sep + month + sep + yearText;
}

fw::String DateToDayMonthText(const fw::Ref<fw::Date>& date, bool withYear) {
  if (IsNoDate(date)) return {};
  fw::String out = IntText(date->Day()) + ". " + MonthName(date->Month(), true) + ".";
  if (withYear) {
    int year = date->Year();
    if (year >= 2001 && year <= 2999) year -= 2000;
    fw::String yearText = IntText(year);
    if (yearText.Length() == 1) yearText = "0" + yearText;
    out += " " + yearText;
  }
  return out;
}

fw::String DateToLongText(const fw::Ref<fw::Date>& date, bool withTime) {
  if (IsNoDate(date)) return {};
  fw::String out = IntText(date->Day()) + ". " + MonthName(date->Month(), false) + " " + IntText(date->Year());
  // Midnight cannot be told from a date without a time, so it is shown without one.
  bool midnight = date->Hour() == 0 && date->Minute() == 0 && date->Second() == 0;
  if (withTime && !midnight) out += ", " + date->LongTime();
  return out;
}

fw::String FormatDate(const fw::Ref<fw::Date>& date, const fw::String& pattern, int yearOffset) {
  if (IsNoDate(date)) return {};
  const std::string key = fw::Uppercase(fw::ReplaceAll(pattern, "JJ", "YY")).Utf8();
  const fw::Date& d = *date;
  auto pad = [](int n, int width) { return PadText(IntText(n), "0", width, false); };

  // Only the years are subtracted: 1980 seen in 2015 with offset 0 gives 35 on every day of that
  // year.
  if (key == "ALTER") return IntText(CurrentYear() + yearOffset - d.Year());
  if (key == "DM") return IntText(d.Day()) + DateSeparator() + IntText(d.Month());
  if (key == "DMYY") return DateToShortText(date, true, false);
  if (key == "DMYYYY" || key == "SHORT") return DateToShortText(date, false, false);
  if (key == "DDMMYYYY") return DateToShortText(date, false, true);
  if (key == "DMMM") return DateToDayMonthText(date, false);
  if (key == "DMMMYY") return DateToDayMonthText(date, true);
  if (key == "DMMMMYYYY") return DateToLongText(date, false);
  if (key == "AKTUELLERTAG") {
    date->SetYear(CurrentYear() + yearOffset);
    return WeekdayName(date->DayOfWeek(), true);
  }
  if (key == "WOCHENTAG.KURZ" || key == "DDD") return WeekdayName(d.DayOfWeek(), true);
  if (key == "WOCHENTAG" || key == "DDDD") return WeekdayName(d.DayOfWeek(), false);
  if (key == "WOCHE") return IntText(d.WeekOfYear());
  if (key == "TAG") return IntText(d.Day());
  if (key == "M") return IntText(d.Month());
  if (key == "MONAT") return MonthName(d.Month(), false);
  if (key == "LANG") return WeekdayName(d.DayOfWeek(), true) + ", " + DateToLongText(date, false);
  // Largest unit first with fixed widths, as in "2015-01-05", so these texts sort by date.
  if (key == "YYYYMMDD" || key == "SORT") return pad(d.Year(), 4) + "-" + pad(d.Month(), 2) + "-" + pad(d.Day(), 2);
  if (key == "MMDDYYYY") return pad(d.Month(), 2) + "-" + pad(d.Day(), 2) + "-" + pad(d.Year(), 4);
  if (key == "JAHR") return IntText(d.Year());
  return d.ShortDate();
}

fw::String FormatNumber(double value, int digits) {
  // Rounding precedes the mask choice, so 999.6 becomes 1000 and is grouped.
  if (digits == 0) value = std::round(value);
  switch (digits) {
    case 10: digits = -1; break;
    case 12: digits = 1; break;
    case 13: case 14: case 15: digits = 2; break;
    case 18: digits = 3; break;
    default: break;
  }
  fw::String mask = value < 1000 ? "0" : "###,##0,000";
  if (digits > 0 || (digits < 0 && value != std::round(value))) {
    mask += "." + RepeatText("0", std::abs(digits));
  }
  fw::String text = fw::Format(value, "-" + mask);
  fw::String dec = DecimalSeparator();
  // With digits -1, 2.04 formats as "2.0", loses the zero here and the separator below, leaving
  // "2". The separator test protects whole numbers: without it "100" would shrink to "1".
  if (digits < 0 && fw::InStr(text, dec) > 0) text = StripTrailing(text, "0");
  return StripSuffix(text, dec, true);
}

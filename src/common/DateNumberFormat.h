// Date and number formatting: German date texts with the system's date
// separator, numbers with the system's decimal and thousands separators.
//
// A date counts as no date when it is nil, its TotalSeconds is 0 or less, its
// year is below 1 or its year is 2738; every date text is "" for it.
// The three separators are found once and kept for the run (the date
// separator only once one was found). Main thread, except that the caches
// may be filled from any thread (they store the same value).
#pragma once

#include "fw/Date.h"
#include "fw/Ref.h"
#include "fw/String.h"

// True when `date` counts as no date (see above).
bool IsNoDate(const fw::Ref<fw::Date>& date);

// The text of a date for a pattern keyword ("DMYYYY", "SORT", "WOCHENTAG",
// "ALTER" ...; "JJ" reads as "YY", case ignored). An unknown or empty pattern
// gives the system's short date. "AKTUELLERTAG" moves the caller's date into
// the current year plus `yearOffset` and gives its short weekday name.
fw::String FormatDate(const fw::Ref<fw::Date>& date, const fw::String& pattern, int yearOffset = 0);

// `digits` > 0: exactly that many decimals; 0: rounded, none; -n: at most n,
// no trailing zeros. Codes: 10 -> -1, 12 -> 1, 13/14/15 -> 2, 18 -> 3.
// Values of 1000 or more are grouped; negative values never are.
fw::String FormatNumber(double value, int digits);

// Day, month and year joined by DateSeparator ("5.1.2015"); `padded` gives
// two-digit day and month; `twoDigitYear` takes 2000 off years 2001..2999.
// A one- or three-digit year text gets a leading "0".
fw::String DateToShortText(const fw::Ref<fw::Date>& date, bool twoDigitYear, bool padded);
// "5. Jan." or, with the year, "5. Jan. 15".
fw::String DateToDayMonthText(const fw::Ref<fw::Date>& date, bool withYear);
// "5. Januar 2015", with the time ", 14:30:00" unless it is 00:00:00.
fw::String DateToLongText(const fw::Ref<fw::Date>& date, bool withTime);

// German month name (1 = Januar); "" out of range.
fw::String MonthName(int month, bool shortName);
// German weekday name (1 = Sonntag ... 7 = Samstag); "" out of range.
fw::String WeekdayName(int dayOfWeek, bool shortName);

// ".", "/" or "-": the one that occurs exactly twice in today's short date;
// "" when none does (not kept: the next call tries again).
fw::String DateSeparator();
// The detection behind DateSeparator, on a given short date text.
fw::String DateSeparatorOf(const fw::String& shortDateText);
fw::String DecimalSeparator();
// "'" on a system that does not group thousands.
fw::String ThousandsSeparator();

// Forgets the kept separators, so the next calls read the locale again.
// For tests that switch the locale.
void ResetSeparatorCaches();

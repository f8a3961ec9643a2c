// fw::Locale: the separators and names of the locale the program runs in.
//
// A snapshot is taken at first use: numbers from LC_NUMERIC, dates and names
// from LC_TIME of the environment (LC_ALL, then LC_NUMERIC / LC_TIME, then
// LANG), read through a private locale object, so the process-wide setlocale
// state (which Qt changes) plays no part. A locale that is not installed
// reads as "C" ("." and no grouping).
//
// Tests switch it with Override("de_DE.UTF-8") (both categories, every value
// re-read) and go back to the environment with Reset(). Reading is
// thread-safe; switching is for tests and start-up only.
#pragma once

#include "fw/String.h"

namespace fw {

class Locale {
 public:
  static String DecimalSeparator();   // "," de_DE, it_IT; "." en_US
  static String ThousandsSeparator(); // "." de_DE, it_IT; "," en_US; "" when none
  // The separator of the locale's short date format when it is ".", "/" or
  // "-" ("." de_DE, "/" it_IT and en_US); the empty text otherwise.
  static String DateSeparator();
  static String TimeSeparator();      // ":" when the format shows none

  static String MonthName(int month);             // 1 = January; "" out of range
  static String AbbreviatedMonthName(int month);
  static String DayName(int day);                 // 1 = Sunday ... 7; "" out of range
  static String AbbreviatedDayName(int day);

  // The LC_TIME locale name in use ("de_DE.UTF-8", "C").
  static String Name();

  // Use `name` for numbers and dates. False (and nothing changes) when the
  // locale is not installed.
  static bool Override(const String& name);
  // Back to the environment's locale, read afresh.
  static void Reset();
};

}  // namespace fw

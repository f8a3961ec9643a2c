// Date and number formatting under de_DE, it_IT and en_US: the keyword table
// of FormatDate, the date texts, FormatNumber with its digit codes and the
// separators found from the locale.
#include <gtest/gtest.h>

#include <string>

#include "common/DateNumberFormat.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/Locale.h"

namespace {

// Each call makes a new object. That matters because FormatDate can change the date it is given,
// as AgeAndCurrentDay shows, so no two checks share one unless they mean to. Without time
// arguments the date is at midnight.
fw::Ref<fw::Date> D(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return fw::New<fw::Date>(y, m, d, h, mi, s);
}

class FormatTest : public ::testing::Test {
 protected:
  // The reset after the override is needed because the separators are read once and then kept:
  // with the override alone, the next checks would still see those of the previous locale. A
  // locale that is not installed on the machine fails here with its name.
  void UseLocale(const char* name) {
    ASSERT_TRUE(fw::Locale::Override(name)) << name;
    ResetSeparatorCaches();
  }
  void SetUp() override {
    UseLocale("de_DE.UTF-8");
    // A fixed "today" of 1 June 2015 keeps ALTER and AKTUELLERTAG from depending on the day the
    // tests run.
    fw::Clock::SetOverride(fw::Date(2015, 6, 1, 12, 0, 0));
  }
  // Clock, locale and separator caches outlive the fixture object, so each is put back here.
  // Otherwise a later test in the same program would start with this one's settings.
  void TearDown() override {
    fw::Clock::ClearOverride();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }
};

// The rows also fix that keywords ignore case ("dmjj", "Sort") and that J and Y are equal as year
// letters. A pattern that is no keyword is not read letter by letter: "DMY" gives the short date
// with padded day and month, not "5.1." and a year.
TEST_F(FormatTest, KeywordTableGerman) {
  struct Row {
    const char* pattern;
    const char* want;
  } rows[] = {
      {"ALTER", "0"},
      {"DM", "5.1"},
      {"DMYY", "5.1.15"},
      {"dmjj", "5.1.15"},
      {"DMYYYY", "5.1.2015"},
      {"DMJJJJ", "5.1.2015"},
      {"SHORT", "5.1.2015"},
      {"DDMMYYYY", "05.01.2015"},
      {"DMMM", "5. Jan."},
      {"DMMMYY", "5. Jan. 15"},
      {"DMMMMYYYY", "5. Januar 2015"},
      {"WOCHENTAG.KURZ", "Mo"},
      {"DDD", "Mo"},
      {"WOCHENTAG", "Montag"},
      {"dddd", "Montag"},
      {"WOCHE", "2"},
      {"TAG", "5"},
      {"M", "1"},
      {"MONAT", "Januar"},
      {"LANG", "Mo, 5. Januar 2015"},
      {"YYYYMMDD", "2015-01-05"},
      {"Sort", "2015-01-05"},
      {"MMDDYYYY", "01-05-2015"},
      {"JAHR", "2015"},
      // Not keywords: the system's short date.
      {"", "05.01.2015"},
      {"YY", "05.01.2015"},
      {"JJ", "05.01.2015"},
      {"DMY", "05.01.2015"},
      {"XYZ", "05.01.2015"},
  };
  // The time of 14:30 must not show in any of these texts. 5 January 2015 is a Monday in week 2,
  // because 1 January 2015, a Thursday, lies in week 1.
  for (const auto& r : rows) {
    EXPECT_EQ(FormatDate(D(2015, 1, 5, 14, 30, 0), r.pattern).Utf8(), r.want) << r.pattern;
  }
}

// The locale changes only the separator, not the order of the parts: en_US also gives day before
// month, "5/1" for 5 January. SORT takes no part in this and keeps its dashes under each locale.
TEST_F(FormatTest, SeparatorsFollowTheLocale) {
  struct Row {
    const char* locale;
    const char* date, *decimal, *thousands;
    const char* dm, *ddmmyyyy, *number;
  } rows[] = {
      {"de_DE.UTF-8", ".", ",", ".", "5.1", "05.01.2015", "1.234.567,50"},
      {"it_IT.UTF-8", "/", ",", ".", "5/1", "05/01/2015", "1.234.567,50"},
      {"en_US.UTF-8", "/", ".", ",", "5/1", "05/01/2015", "1,234,567.50"},
  };
  for (const auto& r : rows) {
    UseLocale(r.locale);
    EXPECT_EQ(DateSeparator().Utf8(), r.date) << r.locale;
    EXPECT_EQ(DecimalSeparator().Utf8(), r.decimal) << r.locale;
    EXPECT_EQ(ThousandsSeparator().Utf8(), r.thousands) << r.locale;
    EXPECT_EQ(FormatDate(D(2015, 1, 5), "DM").Utf8(), r.dm) << r.locale;
    EXPECT_EQ(FormatDate(D(2015, 1, 5), "DDMMYYYY").Utf8(), r.ddmmyyyy) << r.locale;
    // A million and more groups every three digits, also where "." is the
    // date separator too.
    EXPECT_EQ(FormatNumber(1234567.5, 2).Utf8(), r.number) << r.locale;
    EXPECT_EQ(FormatDate(D(2015, 1, 5), "SORT").Utf8(), "2015-01-05") << r.locale;
  }
}

// The first three checks do more than compare, they fill the caches. The override that follows
// goes past UseLocale on purpose, since that would clear them, so the German separators must still
// come back under en_US.
TEST_F(FormatTest, SeparatorsAreKeptForTheRun) {
  EXPECT_EQ(DecimalSeparator().Utf8(), ",");
  EXPECT_EQ(ThousandsSeparator().Utf8(), ".");
  EXPECT_EQ(DateSeparator().Utf8(), ".");
  ASSERT_TRUE(fw::Locale::Override("en_US.UTF-8"));
  EXPECT_EQ(DecimalSeparator().Utf8(), ",");
  EXPECT_EQ(ThousandsSeparator().Utf8(), ".");
  EXPECT_EQ(DateSeparator().Utf8(), ".");
}

// The C locale defines a decimal point but no thousands separator, so the apostrophe is a fallback
// of ThousandsSeparator and not a value read from the locale.
TEST_F(FormatTest, NoGroupingGivesApostrophe) {
  UseLocale("C");
  EXPECT_EQ(ThousandsSeparator().Utf8(), "'");
  EXPECT_EQ(DecimalSeparator().Utf8(), ".");
}

// A separator counts only if it stands exactly twice in the text. "5 Jan 2015" has two spaces and
// still gives nothing, so a space is not accepted as a separator.
TEST_F(FormatTest, DateSeparatorDetection) {
  EXPECT_EQ(DateSeparatorOf("2015-01-05").Utf8(), "-");
  EXPECT_EQ(DateSeparatorOf("05.01.2015").Utf8(), ".");
  EXPECT_EQ(DateSeparatorOf("05/01/2015").Utf8(), "/");
  EXPECT_EQ(DateSeparatorOf("5 Jan 2015").Utf8(), "");
  EXPECT_EQ(DateSeparatorOf("1.2.3.4").Utf8(), "");  // three times is not a date
}

// A missing object, zero seconds and years out of range are treated alike. Even the empty pattern,
// which gives the short date for a real date, must give empty text here. At the lower end 2
// January 1904 already counts as a date; the upper end is only probed with a day in 2738, so the
// exact limit is not fixed by this test.
TEST_F(FormatTest, NoDateGivesEmptyTextForEveryKeyword) {
  fw::Ref<fw::Date> none;
  fw::Ref<fw::Date> zero = fw::New<fw::Date>(fw::Date::FromTotalSeconds(0));
  const fw::Ref<fw::Date> dates[] = {none, zero, D(1903, 12, 31), D(0, 1, 1), D(2738, 3, 3)};
  const char* patterns[] = {"", "ALTER", "DM", "DMYYYY", "DMMM", "DMMMMYYYY", "AKTUELLERTAG",
                            "WOCHENTAG", "SORT", "JAHR", "LANG"};
  for (const auto& d : dates) {
    EXPECT_TRUE(IsNoDate(d));
    for (const char* p : patterns) EXPECT_EQ(FormatDate(d, p).Utf8(), "") << p;
    EXPECT_EQ(DateToShortText(d, false, false).Utf8(), "");
    EXPECT_EQ(DateToDayMonthText(d, true).Utf8(), "");
    EXPECT_EQ(DateToLongText(d, true).Utf8(), "");
  }
  EXPECT_FALSE(IsNoDate(D(1904, 1, 2)));
}

// ALTER is a difference of years plus the third argument: 2015 - 1980 + 1 = 36. Month and day do
// not count, since on 1 June 2015 somebody born on 1 July 1980 is still 34. In the same way 31
// December 2015, which is after the clock's today, gives 0 and not a negative age.
TEST_F(FormatTest, AgeAndCurrentDay) {
  EXPECT_EQ(FormatDate(D(1980, 7, 1), "ALTER", 1).Utf8(), "36");
  EXPECT_EQ(FormatDate(D(2015, 12, 31), "alter").Utf8(), "0");
  // 5 January 2013 was a Saturday; moved into 2015 it is a Monday, and the
  // caller's date is changed.
  fw::Ref<fw::Date> d = D(2013, 1, 5);
  EXPECT_EQ(FormatDate(d, "AKTUELLERTAG").Utf8(), "Mo");
  EXPECT_EQ(d->Year(), 2015);
  // The date still stands in 2015 from the call before. With 1 as third argument it moves to 5
  // January 2016, a Tuesday.
  EXPECT_EQ(FormatDate(d, "AKTUELLERTAG", 1).Utf8(), "Di");
  EXPECT_EQ(d->Year(), 2016);
}

// The short year applies only after 2000 and is the year less 2000: 2005 gives "05", while 2000
// and 1999 stay whole. For 2100 the rest is 100, which the short text pads to "0100" and the day
// and month text leaves as "100". Weekdays count from 1 for Sunday to 7 for Saturday, and numbers
// outside the range give empty text. A time of midnight is left out even when the time is asked
// for.
TEST_F(FormatTest, DateTexts) {
  struct Row {
    const char* name;
    std::string got, want;
  } rows[] = {
      {"2000 stays", DateToShortText(D(2000, 1, 5), true, false).Utf8(), "5.1.2000"},
      {"2005 two digits", DateToShortText(D(2005, 1, 5), true, false).Utf8(), "5.1.05"},
      {"2100 three digits padded", DateToShortText(D(2100, 1, 5), true, false).Utf8(), "5.1.0100"},
      {"1999 stays", DateToShortText(D(1999, 1, 5), true, false).Utf8(), "5.1.1999"},
      {"padded", DateToShortText(D(2015, 1, 5), false, true).Utf8(), "05.01.2015"},
      {"padded two-digit parts", DateToShortText(D(2015, 11, 15), false, true).Utf8(), "15.11.2015"},
      {"day month", DateToDayMonthText(D(2015, 1, 5), false).Utf8(), "5. Jan."},
      {"day month 2005", DateToDayMonthText(D(2005, 3, 5), true).Utf8(), "5. Mrz. 05"},
      {"day month 2000", DateToDayMonthText(D(2000, 1, 5), true).Utf8(), "5. Jan. 2000"},
      {"day month 2100", DateToDayMonthText(D(2100, 1, 5), true).Utf8(), "5. Jan. 100"},
      {"May short", FormatDate(D(2015, 5, 5), "DMMM").Utf8(), "5. Mai."},
      {"long with time", DateToLongText(D(2015, 1, 5, 14, 30, 0), true).Utf8(), "5. Januar 2015, 14:30:00"},
      {"long at midnight", DateToLongText(D(2015, 1, 5), true).Utf8(), "5. Januar 2015"},
      {"long without time", DateToLongText(D(2015, 1, 5, 14, 30, 0), false).Utf8(), "5. Januar 2015"},
      {"month 13", MonthName(13, false).Utf8(), ""},
      {"month 0", MonthName(0, true).Utf8(), ""},
      {"month 3 short", MonthName(3, true).Utf8(), "Mrz"},
      {"month 3 long", MonthName(3, false).Utf8(), "März"},
      {"weekday 0", WeekdayName(0, false).Utf8(), ""},
      {"weekday 8", WeekdayName(8, true).Utf8(), ""},
      {"weekday 1", WeekdayName(1, false).Utf8(), "Sonntag"},
      {"weekday 7 short", WeekdayName(7, true).Utf8(), "Sa"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

// Digits from 0 up to 2 are a fixed count of decimals, negative ones a maximum whose trailing
// zeros are dropped: 12.0001 with -2 rounds to 12,00 and becomes "12". The rows from 10 upwards
// are codes with rules of their own. Negative numbers are not grouped, and neither is 999.996,
// which reaches 1000,00 only by rounding, while 1000 itself is grouped. Halves round away from
// zero, so -0.25 gives "-0,3".
TEST_F(FormatTest, FormatNumberTable) {
  struct Row {
    double value;
    int digits;
    const char* de;
    const char* en;
  } rows[] = {
      {1234.5, 2, "1.234,50", "1,234.50"},
      {1234.5, -2, "1.234,5", "1,234.5"},
      {12, -2, "12", "12"},
      {12.0001, -2, "12", "12"},
      {-1234.5, 2, "-1234,50", "-1234.50"},
      {-1234.4, 0, "-1234", "-1234"},
      {2.4, 0, "2", "2"},
      {0.5, 1, "0,5", "0.5"},
      {999.996, 2, "1000,00", "1000.00"},
      {2.5, 10, "2,5", "2.5"},
      {2.0, 10, "2", "2"},
      {2.0, 12, "2,0", "2.0"},
      {2.0, 13, "2,00", "2.00"},
      {2.0, 15, "2,00", "2.00"},
      {2.0, 18, "2,000", "2.000"},
      {0, 2, "0,00", "0.00"},
      {0, -2, "0", "0"},
      {1000, 0, "1.000", "1,000"},
      {1234567.891, -3, "1.234.567,891", "1,234,567.891"},
      {1234567, 0, "1.234.567", "1,234,567"},
      {-0.25, 1, "-0,3", "-0.3"},
  };
  // Italian is checked against the German column because both locales use the same decimal and
  // thousands separators. Going through all three for each row also shows that no separator is
  // carried over from the locale before.
  for (const auto& r : rows) {
    UseLocale("de_DE.UTF-8");
    EXPECT_EQ(FormatNumber(r.value, r.digits).Utf8(), r.de) << r.value << " digits " << r.digits;
    UseLocale("it_IT.UTF-8");
    EXPECT_EQ(FormatNumber(r.value, r.digits).Utf8(), r.de) << r.value << " digits " << r.digits << " it";
    UseLocale("en_US.UTF-8");
    EXPECT_EQ(FormatNumber(r.value, r.digits).Utf8(), r.en) << r.value << " digits " << r.digits;
  }
}

}  // namespace

// Display and compact date texts under German, Italian and US settings.
#include <gtest/gtest.h>

#include "common/DateTexts.h"
#include "common_locale_util.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/testing.h"

namespace {

using fw::Date;
using fw::New;
using fw::Ref;

// Converts dates to display and compact texts and back while the clock stands still and the locale
// changes from test to test. The fixed clock matters wherever a text leaves something out: an
// empty text, a missing month or a missing year is filled from it. Tests read texts through the
// parsing functions and hand the result to ExpectDay, or compare the written text directly. Where
// an error box is due, it is queued before the call, and the count of pending dialogs afterwards
// shows that it was used up.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // Today is 20 June 2026, 10:30:15.
    fw::Clock::SetOverride(Date(2026, 6, 20, 10, 30, 15));
    // Tests that never choose a locale rely on this one and expect texts with points, such as
    // "01.02.2024".
    common_test::UseLocale("de_DE.UTF-8");
  }
  // Clock, dialog queue and locale are shared by the whole process, so whatever a test leaves set
  // would reach the next one.
  void TearDown() override {
    fw::Clock::ClearOverride();
    fw::testing::Expect::ClearDialogs();
    common_test::ResetLocale();
  }
};

// ASSERT_TRUE leaves only this helper: a nil date is reported and not dereferenced here, but the
// calling test runs on. The time of day is not compared.
void ExpectDay(const Ref<Date>& d, int y, int m, int day, const char* what) {
  ASSERT_TRUE(d) << what;
  EXPECT_EQ(d->Year(), y) << what;
  EXPECT_EQ(d->Month(), m) << what;
  EXPECT_EQ(d->Day(), day) << what;
}

// The locale supplies the separator but not the order: en_US also gets day before month, so 5
// March is "05/03/2024".
TEST_F(Dates, DisplayTextsUseTheSystemSeparator) {
  struct Case {
    const char* locale;
    const char* want;
  } cases[] = {{"de_DE.UTF-8", "05.03.2024"}, {"it_IT.UTF-8", "05/03/2024"}, {"en_US.UTF-8", "05/03/2024"}};
  for (const Case& c : cases) {
    common_test::UseLocale(c.locale);
    EXPECT_EQ(DateToText(New<Date>(2024, 3, 5)).Utf8(), c.want) << c.locale;
    EXPECT_EQ(DateToText(nullptr).Utf8(), "");
    // This day has no text, just like nil. It is no upper limit for years, since 31.12.9999 is
    // shown further down.
    EXPECT_EQ(DateToText(New<Date>(2738, 1, 1)).Utf8(), "");
  }
}

// Written texts are read back day first in every locale (also en_US).
TEST_F(Dates, DisplayTextsReadBackInTheSameOrder) {
  for (const char* loc : {"de_DE.UTF-8", "it_IT.UTF-8", "en_US.UTF-8"}) {
    common_test::UseLocale(loc);
    // With day and month swapped, 5 March would come back as 3 May and 1 December as 12 January;
    // 31 January has no swapped reading at all.
    for (const auto& d : {New<Date>(2024, 3, 5), New<Date>(2024, 12, 1), New<Date>(1999, 1, 31)}) {
      fw::String text = DateToText(d);
      Ref<Date> back = ParseDateText(text);
      ExpectDay(back, d->Year(), d->Month(), d->Day(), text.c_str());
      EXPECT_TRUE(CheckDateText(text, true)) << loc;
      // Normalising a text the program wrote must leave it unchanged, otherwise stored dates would
      // alter each time they are edited.
      EXPECT_EQ(NormalizeDateText(text).Utf8(), text.Utf8()) << loc;
    }
    ExpectDay(ParseDateText(DateToText(New<Date>(2024, 3, 5))), 2024, 3, 5, loc);
  }
  common_test::UseLocale("en_US.UTF-8");
  EXPECT_EQ(NormalizeDateText("5/3/2024").Utf8(), "05/03/2024");
}

// A database written under several locales holds "19.12.2026" beside
// "19/12/2026": both are the same day under every locale, and lists show
// them in the running system's form.
TEST_F(Dates, StoredDatesOfEveryLocaleReadAlike) {
  struct Case {
    const char* locale;
    const char* shown;
  } cases[] = {{"de_DE.UTF-8", "19.12.2026"}, {"it_IT.UTF-8", "19/12/2026"}, {"C.UTF-8", "19/12/2026"}};
  for (const Case& c : cases) {
    common_test::UseLocale(c.locale);
    for (const char* stored : {"19.12.2026", "19/12/2026", "19-12-2026", " 19/12/2026 "}) {
      const std::string what = std::string(c.locale) + " '" + stored + "'";
      ExpectDay(StoredDate(stored), 2026, 12, 19, what.c_str());
      ExpectDay(ParseDateText(stored), 2026, 12, 19, what.c_str());
      EXPECT_EQ(ShownDate(stored).Utf8(), c.shown) << what;
      EXPECT_EQ(NormalizeDateText(stored).Utf8(), c.shown) << what;
      EXPECT_TRUE(CheckDateText(stored, false)) << what;
    }
    EXPECT_FALSE(StoredDate(""));  // no date, not today
    // Both separators must be the same; a mixture is no date.
    EXPECT_FALSE(StoredDate("19.12/2026"));
    EXPECT_EQ(ShownDate("").Utf8(), "");
    // A text that is no date is shown as it stands, so nothing stored disappears from a list.
    EXPECT_EQ(ShownDate("bald").Utf8(), "bald");
    // A document's creation and its transport's start keep their time.
    EXPECT_EQ(ShownDate("19/12/2026 00:21:42").Utf8(), std::string(c.shown) + " 00:21:42");
    // Only the date part is rewritten. The time is carried over as written, here without seconds
    // being added.
    EXPECT_EQ(ShownDate("19.12.2026 10:15").Utf8(), std::string(c.shown) + " 10:15");
    EXPECT_EQ(ShownDate("bald 10:15").Utf8(), "bald 10:15");
    // The forms come in a fixed order (point, slash, hyphen), whatever the locale or the separator
    // given. Digits stay as written: "5.3.2024" yields "5/3/2024", not "05/03/2024".
    EXPECT_EQ(StoredDateForms("19/12/2026"), (std::vector<fw::String>{"19.12.2026", "19/12/2026", "19-12-2026"}));
    EXPECT_EQ(StoredDateForms("5.3.2024"), (std::vector<fw::String>{"5.3.2024", "5/3/2024", "5-3-2024"}));
    EXPECT_TRUE(StoredDateForms("").empty());
    EXPECT_TRUE(StoredDateForms("19").empty());
    // Typed short dates are parted by any separator too.
    ExpectDay(ParseDateFreeForm("5/3"), 2026, 3, 5, c.locale);
    ExpectDay(ParseDateFreeForm("5.3.15"), 2015, 3, 5, c.locale);
    ExpectDay(ParseDateFreeForm("5-3-15"), 2015, 3, 5, c.locale);
    // The German month name is understood under the Italian and C locales too.
    ExpectDay(ParseDateFreeForm("12. März 2015"), 2015, 3, 12, c.locale);
  }
}

TEST_F(Dates, AddDaysCarriesOverMonthsAndKeepsTheTime) {
  EXPECT_EQ(AddDays(New<Date>(2024, 1, 31), 1).Utf8(), "01.02.2024");
  EXPECT_EQ(AddDays(New<Date>(2024, 3, 1), -1).Utf8(), "29.02.2024");
  // Eleven days remain in December after the 20th, so 30 days lead to 19 January. The late hour
  // must not push the result a day further.
  EXPECT_EQ(AddDays(New<Date>(2024, 12, 20, 23, 59, 0), 30).Utf8(), "19.01.2025");
  // A nil date is reported in a box and gives an empty text instead of throwing.
  fw::testing::Expect::Message({.message = "Fehler beim Addieren der Tage"}).Answer(1);
  EXPECT_EQ(AddDays(nullptr, 1).Utf8(), "");
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
}

TEST_F(Dates, NormalizeParseAndCheck) {
  EXPECT_EQ(NormalizeDateText("").Utf8(), "20.06.2026");
  EXPECT_EQ(NormalizeDateText("5.3.2024").Utf8(), "05.03.2024");
  EXPECT_EQ(NormalizeDateText("kein Datum").Utf8(), "kein Datum");
  // An impossible day is left as typed and not carried over into March.
  EXPECT_EQ(NormalizeDateText("31.02.2024").Utf8(), "31.02.2024");
  // An empty text means the current moment here, time included, whereas StoredDate gives nil for
  // it.
  Ref<Date> now = ParseDateText("");
  ASSERT_TRUE(now);
  EXPECT_EQ(now->Hour(), 10);
  EXPECT_FALSE(ParseDateText("kein Datum"));
  // The check refuses an empty text although ParseDateText accepts it. With false as second
  // argument no box is expected.
  EXPECT_FALSE(CheckDateText("", false));
  fw::testing::Expect::Message({.title = "Fehler", .message = "Das eigegebene Datum ist nicht gültig!"})
      .Answer(1);
  EXPECT_FALSE(CheckDateText("32.01.2024", true));
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
}

// What the check accepts can be shown and stored; the days before the zero
// date (1.1.1904) are no dates anywhere.
TEST_F(Dates, CheckAcceptsOnlyWhatCanBeShownAndStored) {
  // The zero date itself is refused as well, since zero seconds stand for "no date" in the compact
  // texts; 2.1.1904 is the first day accepted.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"3.5.0224", false}, {"1.1.1900", false}, {"31.12.1903", false}, {"1.1.1904", false},
      {"2.1.1904", true},  {"29.02.2000", true}, {"5.3.2024", true},   {"31.12.9999", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CheckDateText(c.text, false), c.valid);
    Ref<Date> d = ParseDateText(c.text);
    // Check and parser must agree in each case, so that an accepted text never yields nil.
    EXPECT_EQ(static_cast<bool>(d), c.valid);
    if (!c.valid) {
      EXPECT_EQ(NormalizeDateText(c.text).Utf8(), c.text);  // left for the user to correct
      continue;
    }
    EXPECT_FALSE(DateToText(d).IsEmpty());
    EXPECT_FALSE(DateToCompactText(d).IsEmpty());
    EXPECT_EQ(NormalizeDateText(c.text).Utf8(), DateToText(d).Utf8());
  }
}

TEST_F(Dates, MonthAbbreviations) {
  EXPECT_EQ(MonthAbbreviation(3).Utf8(), "Mär");
  EXPECT_EQ(MonthAbbreviation(1).Utf8(), "Jan");
  EXPECT_EQ(MonthAbbreviation(12).Utf8(), "Dez");
  // Months count from 1; the values just outside 1 to 12 give an empty text.
  EXPECT_EQ(MonthAbbreviation(0).Utf8(), "");
  EXPECT_EQ(MonthAbbreviation(13).Utf8(), "");
}

TEST_F(Dates, CompactTexts) {
  EXPECT_EQ(DateToCompactText(New<Date>(2024, 3, 5)).Utf8(), "20240305");
  // The time is appended only when there is one; midnight leaves the eight digits alone.
  EXPECT_EQ(DateToCompactText(New<Date>(2024, 3, 5, 14, 7, 9)).Utf8(), "20240305 140709");
  EXPECT_EQ(DateToCompactText(New<Date>(Date::FromTotalSeconds(0))).Utf8(), "");
  EXPECT_EQ(DateToCompactText(nullptr).Utf8(), "");
  Ref<Date> back = CompactTextToDate("20240305 140709");
  ExpectDay(back, 2024, 3, 5, "compact");
  EXPECT_EQ(back->Hour(), 14);
  EXPECT_EQ(back->Minute(), 7);
  EXPECT_EQ(back->Second(), 9);
  // Seven digits are one short of a date. The result is then the zero date and not nil, unlike
  // ParseDateText, so callers must test the seconds.
  EXPECT_EQ(CompactTextToDate("2024030")->TotalSeconds(), 0);
  EXPECT_EQ(CompactTextToDate("")->TotalSeconds(), 0);
}

TEST_F(Dates, FreeFormInput) {
  struct Case {
    const char* text;
    int y, m, d;
  } cases[] = {
      {"5", 2026, 6, 5},         {"5.3", 2026, 3, 5},        {"5.3.15", 2015, 3, 5},
      {"5.3.75", 1975, 3, 5},    {"12. März 2015", 2015, 3, 12}, {"1.2.3.4", 2003, 2, 1},
      {" 24.12.2024 ", 2024, 12, 24}, {"3. okt 99", 1999, 10, 3},
      {"1.1.49", 2049, 1, 1},    {"1.1.50", 1950, 1, 1},
  };
  for (const Case& c : cases) ExpectDay(ParseDateFreeForm(c.text), c.y, c.m, c.d, c.text);
  // Nothing typed gives the zero date here, not today.
  EXPECT_EQ(ParseDateFreeForm("")->TotalSeconds(), 0);
  EXPECT_EQ(ParseDateFreeForm("Montag")->TotalSeconds(), 0);
  EXPECT_EQ(ParseDateFreeForm("31.2")->TotalSeconds(), 0);
  common_test::UseLocale("it_IT.UTF-8");
  ExpectDay(ParseDateFreeForm("5/3"), 2026, 3, 5, "5/3 it_IT");
  ExpectDay(ParseDateFreeForm("5/3/15"), 2015, 3, 5, "5/3/15 it_IT");
}

TEST_F(Dates, TimeOfDay) {
  EXPECT_TRUE(HasNoTimeOfDay(nullptr));
  EXPECT_TRUE(HasNoTimeOfDay(New<Date>(2024, 3, 5)));
  EXPECT_FALSE(HasNoTimeOfDay(New<Date>(2024, 3, 5, 0, 0, 1)));
  Ref<Date> d = New<Date>(2024, 3, 5, 14, 7, 9);
  // The object is changed in place, so every reference to it sees the cleared time.
  ClearTimeOfDay(d);
  EXPECT_EQ(DateToCompactText(d).Utf8(), "20240305");
  SetZeroDate(d);
  EXPECT_EQ(d->TotalSeconds(), 0);
  // Functions that change a date throw on nil, while HasNoTimeOfDay accepts it.
  EXPECT_THROW(SetZeroDate(nullptr), fw::NilObjectException);
  EXPECT_THROW(ClearTimeOfDay(nullptr), fw::NilObjectException);
}

}  // namespace

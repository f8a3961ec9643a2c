/*
 * Checks the separators, month names and day names that Locale hands out, and the number
 * formatting and parsing that rest on them. The locale is process-wide static state: Override
 * selects one by name, and Reset rebuilds it from the environment variables. The tests set one of
 * these up, then read the result through the getters or through Format and CDbl. The named UTF-8
 * locales have to be installed on the machine, otherwise the asserted Override calls stop the
 * test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fw/Format.h"
#include "fw/Locale.h"

using fw::Locale;

namespace {

class LocaleTest : public ::testing::Test {
 protected:
  // An override outlives the test object, so it is dropped here. TearDown also runs after a failed
  // ASSERT has left the test body early.
  void TearDown() override { Locale::Reset(); }
};

}  // namespace

TEST_F(LocaleTest, SeparatorsAndNamesPerLocale) {
  struct Case {
    const char* name;
    const char *decimal, *thousands, *date, *time;
    const char *march, *mar, *sunday, *sun;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", ",", ".", ".", ":", "März", "Mär", "Sonntag", "So"},
      {"it_IT.UTF-8", ",", ".", "/", ":", "marzo", "mar", "domenica", "dom"},
      {"en_US.UTF-8", ".", ",", "/", ":", "March", "Mar", "Sunday", "Sun"},
      {"C", ".", "", "/", ":", "March", "Mar", "Sunday", "Sun"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Locale::Override(c.name)) << c.name << " not installed";
    EXPECT_EQ(Locale::Name().Utf8(), c.name);
    EXPECT_EQ(Locale::DecimalSeparator().Utf8(), c.decimal) << c.name;
    EXPECT_EQ(Locale::ThousandsSeparator().Utf8(), c.thousands) << c.name;
    EXPECT_EQ(Locale::DateSeparator().Utf8(), c.date) << c.name;
    EXPECT_EQ(Locale::TimeSeparator().Utf8(), c.time) << c.name;
    EXPECT_EQ(Locale::MonthName(3).Utf8(), c.march) << c.name;
    EXPECT_EQ(Locale::AbbreviatedMonthName(3).Utf8(), c.mar) << c.name;
    EXPECT_EQ(Locale::DayName(1).Utf8(), c.sunday) << c.name;
    EXPECT_EQ(Locale::AbbreviatedDayName(1).Utf8(), c.sun) << c.name;
    // Months count from 1 to 12 and days from 1 (Sunday) to 7. The numbers just outside, 0, 13 and
    // 8, give empty text.
    EXPECT_EQ(Locale::MonthName(0).Utf8(), "");
    EXPECT_EQ(Locale::MonthName(13).Utf8(), "");
    EXPECT_EQ(Locale::DayName(8).Utf8(), "");
  }
}

TEST_F(LocaleTest, UnknownLocaleIsRefusedAndChangesNothing) {
  ASSERT_TRUE(Locale::Override("de_DE.UTF-8"));
  EXPECT_FALSE(Locale::Override("xx_YY.UTF-8"));
  EXPECT_EQ(Locale::DecimalSeparator().Utf8(), ",");
  EXPECT_EQ(Locale::Name().Utf8(), "de_DE.UTF-8");
}

TEST_F(LocaleTest, ResetReadsTheEnvironmentPerCategory) {
  const char* vars[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"};
  // The values are copied into strings because later setenv and unsetenv calls may invalidate the
  // pointer from getenv. A variable that was not set gets no entry.
  std::vector<std::pair<const char*, std::string>> saved;
  for (const char* v : vars)
    if (const char* old = std::getenv(v)) saved.push_back({v, old});
  for (const char* v : vars) unsetenv(v);

  setenv("LANG", "en_US.UTF-8", 1);
  setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  setenv("LC_TIME", "it_IT.UTF-8", 1);
  Locale::Reset();
  // LC_NUMERIC and LC_TIME each win over LANG for their own category, so a German comma and
  // Italian month names coexist.
  EXPECT_EQ(Locale::DecimalSeparator().Utf8(), ",");
  EXPECT_EQ(Locale::MonthName(1).Utf8(), "gennaio");
  EXPECT_EQ(Locale::DateSeparator().Utf8(), "/");

  setenv("LC_ALL", "en_US.UTF-8", 1);
  Locale::Reset();
  // LC_NUMERIC is still German here, so the point shows that LC_ALL outranks it.
  EXPECT_EQ(Locale::DecimalSeparator().Utf8(), ".");
  EXPECT_EQ(Locale::MonthName(1).Utf8(), "January");

  setenv("LC_ALL", "xx_YY.UTF-8", 1);  // not installed: plain C values
  Locale::Reset();
  EXPECT_EQ(Locale::DecimalSeparator().Utf8(), ".");
  EXPECT_EQ(Locale::ThousandsSeparator().Utf8(), "");

  // Clearing first leaves variables that were absent at the start absent again. The Reset in
  // TearDown then reads the restored environment.
  for (const char* v : vars) unsetenv(v);
  for (auto& [v, old] : saved) setenv(v, old.c_str(), 1);
}

TEST_F(LocaleTest, GlobalSetlocaleDoesNotChangeTheSnapshot) {
  ASSERT_TRUE(Locale::Override("de_DE.UTF-8"));
  std::setlocale(LC_NUMERIC, "en_US.UTF-8");
  EXPECT_EQ(fw::Format(1.5, "#.00").Utf8(), "1,50");
  EXPECT_DOUBLE_EQ(fw::CDbl("1,5"), 1.5);
  std::setlocale(LC_NUMERIC, "C");
}

TEST_F(LocaleTest, FormattingOnWorkersWhileTheLocaleIsSwitched) {
  // Each Format call uses one snapshot: the result is either the German or
  // the American text, never a mix.
  ASSERT_TRUE(Locale::Override("de_DE.UTF-8"));
  std::vector<std::thread> workers;
  std::atomic<int> bad{0};
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        std::string s = fw::Format(1234.5, "#,###.00").Utf8();
        if (s != "1.234,50" && s != "1,234.50") {
          ++bad;
          ADD_FAILURE() << s;
        }
      }
    });
  // Even i selects American and odd i German, so the last pass, i = 199, ends on German.
  for (int i = 0; i < 200; ++i) Locale::Override(i % 2 ? "de_DE.UTF-8" : "en_US.UTF-8");
  for (auto& w : workers) w.join();
  EXPECT_EQ(bad.load(), 0);
}

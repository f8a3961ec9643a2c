/*
 * Tests number output by mask, number reading and strict date parsing under German, Italian and US
 * English locales. Format and CDbl take their separators from the locale, so the fixture switches
 * it through Use and resets it in TearDown, which gtest also runs when an assertion ends a test
 * early. Another test feeds the output of Format back into CDbl, tying the two together. Date
 * parsing by ParseDate must not depend on the locale at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Locale.h"
#include "fw/Ref.h"

using fw::CDbl;
using fw::Date;
using fw::Format;
using fw::Ref;

namespace {

const char* const kLocales[] = {"de_DE.UTF-8", "it_IT.UTF-8", "en_US.UTF-8"};

class FormatTest : public ::testing::Test {
 protected:
  void TearDown() override { fw::Locale::Reset(); }
  void Use(const char* locale) { ASSERT_TRUE(fw::Locale::Override(locale)) << locale << " not installed"; }
};

}  // namespace

// de_DE and it_IT share "," and "."; en_US is the other way round.
TEST_F(FormatTest, MasksUnderThreeLocales) {
  struct Case {
    double value;
    // The mask uses "," for grouping and "." for decimals in each locale; only the output follows
    // the locale. A "0" forces a digit and "#" shows one only if needed, so 0.5 gives ",500" with
    // "#.000" but "0,5" with "0.0". Digits beyond the mask are still printed: 123456 with "00"
    // stays whole.
    const char* mask;
    const char* deIt;
    const char* en;
  };
  // Rounding comes before sign and section are chosen: -0.001 with two decimals loses its minus,
  // and 0.001 takes the third section, "null". Halves go away from zero as the decimal number
  // reads: 1.005 gives 1.01 although the stored double lies slightly below it. A negative number
  // in the second section prints without its own minus, so -3 gives "(3)".
  const Case cases[] = {
      // grouping, unlimited integer digits
      {1334.5, "#,###.00", "1.334,50", "1,334.50"},
      {1234567.891, "###,###.00", "1.234.567,89", "1,234,567.89"},
      {1000, "###,###", "1.000", "1,000"},
      {999, "###,###", "999", "999"},
      {1234, "###,##0,000", "1.234", "1,234"},
      {1234567, "###,##0,000", "1.234.567", "1,234,567"},
      {1234567.891, "-#.00", "1234567,89", "1234567.89"},
      // no leading zero for "#", "0" forced
      {0.5, "#.000", ",500", ".500"},
      {0.5, "0.0", "0,5", "0.5"},
      {3, "0#", "03", "03"},
      {12, "0#", "12", "12"},
      {7, "0000", "0007", "0007"},
      {123456, "00", "123456", "123456"},
      {2024, "####", "2024", "2024"},
      // signs: minus only when negative after rounding
      {-0.001, "-#.00", ",00", ".00"},
      {-0.0, "#.00", ",00", ".00"},
      {-1234.4, "-0", "-1234", "-1234"},
      {-5, "#", "-5", "-5"},
      {5, "+#", "+5", "+5"},
      {-5, "+#", "-5", "-5"},
      {0, "+#", "+0", "+0"},
      {-1, "+00\\'\\0\\0\\'", "-01'00'", "-01'00'"},
      {2, "+00\\'\\0\\0\\'", "+02'00'", "+02'00'"},
      // rounding half away from zero after choosing the decimals
      {999.996, "-#.00", "1000,00", "1000.00"},
      {-999.996, "-#.00", "-1000,00", "-1000.00"},
      {1.125, "-#.00", "1,13", "1.13"},
      {-1.125, "-#.00", "-1,13", "-1.13"},
      {1.0625, "-#.000", "1,063", "1.063"},
      {1.005, "#.00", "1,01", "1.01"},
      {2.5, "-#", "3", "3"},
      {-2.5, "-#", "-3", "-3"},
      {0.1 + 0.2, "#.##", ",3", ".3"},
      // optional decimals, the separator goes with the last digit
      {5, "-#.##", "5", "5"},
      {5, "-#.", "5", "5"},
      {1.5, "-#.##", "1,5", "1.5"},
      {1.5, "#.##", "1,5", "1.5"},
      {1.5, "##,###.00####", "1,50", "1.50"},
      {1.123456789, "##,###.00####", "1,123457", "1.123457"},
      {12345.1, "##,###,###,###,###.00####", "12.345,10", "12,345.10"},
      // no digit at all is "0"
      {0, "#", "0", "0"},
      {0.4, "#", "0", "0"},
      {0, "-#.##", "0", "0"},
      {0.001, "#.##", "0", "0"},
      {0, "-#.00", ",00", ".00"},
      // literals, percent, sections
      {5, "\"EUR \"#.00", "EUR 5,00", "EUR 5.00"},
      {5, "# kg", "5 kg", "5 kg"},
      {0.256, "#%", "26%", "26%"},
      {0.256, "0.0%", "25,6%", "25.6%"},
      {-3, "#;(#)", "(3)", "(3)"},
      {3, "#.00;(#.00);\"null\"", "3,00", "3.00"},
      {0.001, "#.00;(#.00);\"null\"", "null", "null"},
      {1e15, "#", "1000000000000000", "1000000000000000"},
      {1.5, "", "1,5", "1.5"},
  };
  for (const char* locale : kLocales) {
    Use(locale);
    const bool en = std::string(locale) == "en_US.UTF-8";
    for (const Case& c : cases)
      EXPECT_EQ(Format(c.value, c.mask).Utf8(), en ? c.en : c.deIt)
          << locale << ": " << c.value << " with \"" << c.mask << "\"";
  }
}

TEST_F(FormatTest, CDblUnderThreeLocales) {
  struct Case {
    const char* text;
    double deIt;
    double en;
  };
  // Reading stops at the first character that does not fit, keeps what came before, and gives 0 if
  // there was no digit. The grouping sign counts only between a leading group of up to three
  // digits and exactly three more: in German "1.234" is 1234, but "1.2345" stops at 1 and
  // "1234.567" at 1234.
  const Case cases[] = {
      {"1.234,50", 1234.5, 1.234},
      {"1.234", 1234, 1.234},
      {"1.6", 1, 1.6},
      {"12.34", 12, 12.34},
      {"1.2345", 1, 1.2345},
      {"1234.567", 1234, 1234.567},
      {"1.234.567", 1234567, 1.234},
      {"1.234.56", 1234, 1.234},
      {"1,234.5", 1.234, 1234.5},
      {"1,234,567.25", 1.234, 1234567.25},
      {"1234,5", 1234.5, 1234},
      {",50", 0.5, 0},
      {"-,50", -0.5, 0},
      {".50", 0, 0.5},
      {"  -3,5", -3.5, -3},
      {"+7", 7, 7},
      {"5,", 5, 5},
      {"12abc", 12, 12},
      {"1,5e3", 1500, 1},
      {"1e-2", 0.01, 0.01},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
      {".", 0, 0},
      {",", 0, 0},
  };
  for (const char* locale : kLocales) {
    Use(locale);
    const bool en = std::string(locale) == "en_US.UTF-8";
    for (const Case& c : cases)
      EXPECT_DOUBLE_EQ(CDbl(c.text), en ? c.en : c.deIt) << locale << ": \"" << c.text << "\"";
  }
}

TEST_F(FormatTest, FormattedAmountsReadBackToTheSameValue) {
  // No value has more than two decimals, so none of the masks rounds anything away. 0.5 is written
  // without a leading zero, as ",50" or ".50", and must still read back.
  const double values[] = {0.5, -0.5, 1234567.89, -1234567.89, 0.01, 1.13, 999.99, 0};
  for (const char* locale : kLocales) {
    Use(locale);
    for (double v : values)
      for (const char* mask : {"-#.00", "#,###.00", "-#.##"})
        EXPECT_DOUBLE_EQ(CDbl(Format(v, mask)), v) << locale << " " << v << " " << mask;
  }
}

TEST_F(FormatTest, ParseDateReadsDayMonthYearStrictlyInAnyLocale) {
  struct Accept {
    const char* text;
    int y, m, d;
  };
  // Two-digit years split at 50: 49 becomes 2049 and 50 becomes 1950. Without separators the text
  // must be eight digits, day first, and blanks around the date are ignored.
  const Accept accepted[] = {
      {"05.03.2024", 2024, 3, 5}, {"5.3.2024", 2024, 3, 5},   {"5/3/2024", 2024, 3, 5},
      {"5-3-2024", 2024, 3, 5},   {"05032024", 2024, 3, 5},   {" 5.3.24 ", 2024, 3, 5},
      {"31.12.99", 1999, 12, 31}, {"01.01.49", 2049, 1, 1},   {"1.1.50", 1950, 1, 1},
      {"1.1.00", 2000, 1, 1},     {"29.02.2024", 2024, 2, 29}, {"31/12/1904", 1904, 12, 31},
  };
  // A day that does not exist is refused and not carried on as the Date constructor would do:
  // 31.02.2026 must not become 3 March. Also refused are mixed separators, three-digit parts such
  // as "005", years of three or five digits, and anything after the date.
  const char* const rejected[] = {
      "31.02.2026", "45.13.2026", "29.02.2023", "31.04.2024", "0.3.2024",  "5.0.2024",
      "5.3",        "",           "5.3.2024x",  "5.3-2024",   "5.3.202",   "5.3.20245",
      "005.3.2024", "a.b.cccc",   "5 3 2024",   "5.3.2024 12:00", "5..2024", "0503202",
  };
  for (const char* locale : {"de_DE.UTF-8", "en_US.UTF-8"}) {
    Use(locale);
    for (const Accept& a : accepted) {
      // Starts out empty, so ParseDate has to supply the Date object itself.
      Ref<Date> out;
      ASSERT_TRUE(fw::ParseDate(a.text, out)) << locale << ": " << a.text;
      EXPECT_EQ(*out, Date(a.y, a.m, a.d)) << locale << ": " << a.text << " gave " << out->SQLDateTime().Utf8();
    }
    for (const char* text : rejected) {
      // Starts with a real date, so a parser that cleared or replaced the result on failure would
      // be caught.
      Ref<Date> out = fw::New<Date>(2001, 2, 3);
      Ref<Date> before = out;
      EXPECT_FALSE(fw::ParseDate(text, out)) << locale << ": " << text;
      EXPECT_EQ(out, before) << "a failed parse leaves the result alone";
    }
  }
}

// The month comes first here, so "03/05/2024" is 5 March. A first number above 12 is refused; the
// parser must not swap the parts to rescue "31/12/2024".
TEST_F(FormatTest, ParseDateMDYReadsMonthFirst) {
  Ref<Date> out;
  ASSERT_TRUE(fw::ParseDateMDY("03/05/2024", out));
  EXPECT_EQ(*out, Date(2024, 3, 5));
  ASSERT_TRUE(fw::ParseDateMDY("12/31/1999", out));
  EXPECT_EQ(*out, Date(1999, 12, 31));
  EXPECT_FALSE(fw::ParseDateMDY("13/1/2024", out));
  EXPECT_FALSE(fw::ParseDateMDY("2/30/2024", out));
  EXPECT_FALSE(fw::ParseDateMDY("31/12/2024", out));
}

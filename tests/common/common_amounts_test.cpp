// Amount, quantity and neutral number texts under German, Italian and US
// number settings.
#include <gtest/gtest.h>

#include <string>

#include "runtime/ZOVShared.h"
#include "common/AmountTexts.h"
#include "common_locale_util.h"
#include "fw/Format.h"

namespace {

class Amounts : public ::testing::Test {
 protected:
  void TearDown() override {
    ZOVShared::Kommas = 2;
    ZOVShared::Menge3 = false;
    common_test::ResetLocale();
  }
};

// The expected text, written with "," as decimal point, for the locale.
std::string Localised(std::string text, const char* locale) {
  if (std::string(locale).rfind("en_US", 0) == 0)
    for (char& c : text)
      if (c == ',') c = '.';
  return text;
}

const char* const kLocales[] = {"de_DE.UTF-8", "it_IT.UTF-8", "en_US.UTF-8"};

TEST_F(Amounts, FormatAmountRoundsHalfAwayFromZeroWithoutGrouping) {
  struct Case {
    double value;
    bool configured;
    int kommas;
    bool blank;
    const char* want;  // with "," as decimal point
  } cases[] = {
      {0, false, 2, true, ""},
      {0, false, 2, false, "0,00"},
      {1.125, false, 2, false, "1,13"},
      {-1.125, false, 2, false, "-1,13"},
      {1.0625, true, 3, false, "1,063"},
      {-1.0625, true, 3, false, "-1,063"},
      {1.5, false, 2, false, "1,50"},
      {0.5, true, 4, false, "0,5000"},
      {1234567.891, false, 2, false, "1234567,89"},
      {112.5, true, 0, false, "113"},
      {-112.5, true, 0, false, "-113"},
      {2, true, 2, true, "2,00"},
  };
  for (const char* loc : kLocales) {
    common_test::UseLocale(loc);
    for (const Case& c : cases) {
      ZOVShared::Kommas = c.kommas;
      EXPECT_EQ(FormatAmount(c.value, c.configured, c.blank).Utf8(), Localised(c.want, loc))
          << loc << " " << c.value << " kommas " << c.kommas;
    }
  }
}

TEST_F(Amounts, RoundedValuesReadBackFromTheirText) {
  for (const char* loc : kLocales) {
    common_test::UseLocale(loc);
    EXPECT_DOUBLE_EQ(RoundAmount(1.5, false), 1.5) << loc;
    EXPECT_DOUBLE_EQ(RoundAmount(1.125, false), 1.13) << loc;
    ZOVShared::Kommas = 3;
    EXPECT_DOUBLE_EQ(RoundAmount(2.0005, true), 2.001) << loc;
    EXPECT_DOUBLE_EQ(RoundTo2Decimals(0.456), 0.46) << loc;
    EXPECT_DOUBLE_EQ(RoundQuantity(2.3456), 2.35) << loc;
    ZOVShared::Menge3 = true;
    EXPECT_DOUBLE_EQ(RoundQuantity(2.3456), 2.346) << loc;
    ZOVShared::Menge3 = false;
    // What the stored text reads back as is the value the routine gives.
    EXPECT_DOUBLE_EQ(fw::CDbl(FormatAmount(-0.125, false, false)), RoundAmount(-0.125, false)) << loc;
  }
}

TEST_F(Amounts, QuantitiesAndFixedDecimals) {
  for (const char* loc : kLocales) {
    common_test::UseLocale(loc);
    EXPECT_EQ(FormatQuantity(2).Utf8(), Localised("2,00", loc));
    ZOVShared::Menge3 = true;
    EXPECT_EQ(FormatQuantity(2).Utf8(), Localised("2,000", loc));
    ZOVShared::Menge3 = false;
    EXPECT_EQ(FormatThreeDecimals(2).Utf8(), Localised("2,000", loc));
    EXPECT_EQ(FormatTwoDecimals(1.5, true).Utf8(), Localised("1,5", loc));
    EXPECT_EQ(FormatTwoDecimals(1.5, false).Utf8(), Localised("1,50", loc));
    EXPECT_EQ(FormatTwoDecimals(3, true).Utf8(), "3");
    EXPECT_EQ(FormatAmountOrBlank(0).Utf8(), "");
    EXPECT_EQ(FormatAmountOrBlank(-7).Utf8(), Localised("-7,00", loc));
  }
}

// A stock moved by quantities is computed in the quantity's places and
// written as the amounts are: two express notes of 3,33 from 27 leave
// "20,34", never the binary "20.340000000000003".
TEST_F(Amounts, StockMovesInTheQuantitysPlaces) {
  struct Case {
    const char* stock;
    double change;
    bool menge3;
    const char* want;  // with "," as decimal point
  } cases[] = {
      {"27", -3.33, false, "23,67"},
      {"23,67", -3.33, false, "20,34"},
      {"23.67", -3.33, false, "20,34"},               // written under another locale
      {"20.340000000000003", 0, false, "20,34"},      // what earlier versions stored
      {"450", -100, false, "350"},
      {"350", 100, false, "450"},
      {"10", -4, false, "6"},
      {"", -2, false, "-2"},
      {"", 0, false, "0"},
      {"3,33", -3.33, false, "0"},
      {"0,1", 0.2, false, "0,30"},
      {"10,125", -1, false, "9,125"},                 // a third place typed in is kept
      {"10,120", -1, false, "9,12"},
      {"27", -3.333, true, "23,667"},
      {"23,667", -3.333, true, "20,334"},
      {"5", -0.5, true, "4,500"},
  };
  for (const char* loc : kLocales) {
    common_test::UseLocale(loc);
    for (const Case& c : cases) {
      ZOVShared::Menge3 = c.menge3;
      EXPECT_EQ(MovedStock(c.stock, c.change).Utf8(), Localised(c.want, loc)) << loc << " " << c.stock << " " << c.change;
    }
  }
}

// A printed row's unit price: as shown where quantity x price (less the
// discount) gives the amount printed, else with the places the price the
// amount came from had, up to six, as long as it is the price shown.
TEST_F(Amounts, APrintedPriceMakesItsRowAddUp) {
  struct Case {
    const char *shown;
    double exact, quantity, discount, amount;
    int places;
    const char* printed;
  } cases[] = {
      {"12,30", 12.305, 2, 0, 24.61, 2, "12,305"},           // 2 x 12,30 = 24,60: one place more
      {"12,30", 15.01 / 1.22, 3, 0, 36.91, 2, "12,303"},    // the net of 15,01 gross at 22 %
      {"89,50", 89.5, 2, 10, 161.10, 2, "89,50"},           // adds up with its discount
      {"89,51", 161.11 / 1.8, 2, 10, 161.11, 2, "89,506"},  // 2 x 89,51 less 10 % = 161,118: one place more
      {"89,50", 89.5, 2, 0, 179.00, 2, "89,50"},
      {"12,30", 12.3, 2, 0, 24.60, 2, "12,30"},             // adds up as shown
      {"1,3333", 4.0 / 3, 3, 0, 4.00, 2, "1,3333"},         // configured places: as shown
      {"12,30", 12.406, 2, 0, 24.81, 2, "12,30"},           // 12,406 is not the price 12,30 says
      {"", 0, 2, 0, 24.61, 2, ""},                          // a text row
      {"12,30", 12.305, 0, 0, 24.61, 2, "12,30"},           // no quantity
      {"abc", 12.305, 2, 0, 24.61, 2, "abc"},
      {"0,12", 0.123456, 100, 0, 12.35, 2, "0,1235"},       // as many places as it takes
      {"0,00", 1.0 / 300000, 300000, 0, 1.00, 2, "0,00"},   // none up to six: as shown
      {"-12,30", -12.305, 2, 0, -24.61, 2, "-12,305"},      // a credit
      {"12,3", 12.3333, 3, 0, 37.000, 3, "12,3333"},        // three places of the amount
  };
  common_test::UseLocale("de_DE.UTF-8");
  for (const Case& c : cases)
    EXPECT_EQ(CheckablePrice(c.shown, c.exact, c.quantity, c.discount, c.amount, c.places).Utf8(), c.printed)
        << c.shown << " x " << c.quantity << " = " << c.amount;
  EXPECT_EQ(AmountPlaces("24,61"), 2);
  EXPECT_EQ(AmountPlaces("1.234,5"), 1);
  EXPECT_EQ(AmountPlaces("3"), 0);
  EXPECT_EQ(AmountPlaces(""), 0);
  common_test::UseLocale("en_US.UTF-8");
  EXPECT_EQ(CheckablePrice("12.30", 12.305, 2, 0, 24.61, 2).Utf8(), "12.305");
}

TEST_F(Amounts, AmountTextsAreReadLocaleAware) {
  common_test::UseLocale("de_DE.UTF-8");
  EXPECT_EQ(FormatAmountText("", false).Utf8(), "");
  EXPECT_EQ(FormatAmountText("kein Betrag", false).Utf8(), "0,00");
  EXPECT_EQ(FormatAmountText("1.234,5", false).Utf8(), "1234,50");
  EXPECT_EQ(FormatAmountText("12,3456", false).Utf8(), "12,35");
  common_test::UseLocale("en_US.UTF-8");
  EXPECT_EQ(FormatAmountText("1,234.5", false).Utf8(), "1234.50");
  common_test::UseLocale("it_IT.UTF-8");
  EXPECT_EQ(FormatAmountText("1.234,5", true).Utf8(), "1234,50");
}

// A stored amount reads the same whatever locale wrote it and whatever
// locale reads it: its single "," or "." is the decimal separator, since
// no thousands separator is ever written. Typed texts that are no amount
// are recognised, so that they can be refused instead of truncated.
TEST_F(Amounts, StoredAmountsReadTheSameUnderEveryLocale) {
  struct Case {
    const char* text;
    double value;
    bool whole;  // the whole text is one amount
  };
  const Case cases[] = {
      {"12.50", 12.5, true},       {"12,50", 12.5, true},        {"12,500", 12.5, true},
      {"12.500", 12.5, true},      {"-3,25", -3.25, true},       {" 7 ", 7, true},
      {"1.234,50", 1234.5, true},  {"1,234.50", 1234.5, true},   {"1.234.567", 1234567, true},
      {"1.234.567,5", 1234567.5, true}, {",5", 0.5, true},       {"0", 0, true},
      {"", 0, true},               {"12abc", 12, false},         {"abc", 0, false},
      {"1.2.3", 0, false},         {"1,5,0", 0, false},          {"12,50 EUR", 12.5, false},
  };
  for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", "en_US.UTF-8"}) {
    common_test::UseLocale(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": '" + c.text + "'");
      EXPECT_DOUBLE_EQ(AmountValue(c.text), c.value);
      EXPECT_EQ(IsAmountText(c.text), c.whole);
    }
    // Typed into a field the program fills in the system's format, a number
    // grouped in that format is read so.
    EXPECT_DOUBLE_EQ(TypedAmountValue("12,50"), 12.5);
    EXPECT_DOUBLE_EQ(TypedAmountValue("12.50"), 12.5);
    // What the program writes under this locale reads back.
    EXPECT_DOUBLE_EQ(AmountValue(FormatAmount(1234.56, false, false)), 1234.56);
    EXPECT_DOUBLE_EQ(AmountValue(FormatThreeDecimals(0.125)), 0.125);
  }
}

TEST_F(Amounts, TypedAmountsKeepTheSystemsGrouping) {
  common_test::UseLocale("de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(TypedAmountValue("1.000"), 1000);
  EXPECT_DOUBLE_EQ(TypedAmountValue("1.220,50"), 1220.5);
  EXPECT_DOUBLE_EQ(AmountValue("1.000"), 1) << "stored: never grouped";
  common_test::UseLocale("en_US.UTF-8");
  EXPECT_DOUBLE_EQ(TypedAmountValue("1,000"), 1000);
  EXPECT_DOUBLE_EQ(TypedAmountValue("12,50"), 12.5);
}

TEST_F(Amounts, NeutralTextsIgnoreTheLocale) {
  for (const char* loc : kLocales) {
    common_test::UseLocale(loc);
    EXPECT_EQ(IntToText(59).Utf8(), "59");
    EXPECT_EQ(IntToText(60).Utf8(), "60");
    EXPECT_EQ(IntToText(2020).Utf8(), "2020");
    EXPECT_EQ(IntToText(2021).Utf8(), "2021");
    EXPECT_EQ(IntToText(-2).Utf8(), "-2");
    EXPECT_EQ(DoubleToText(3).Utf8(), "3");
    EXPECT_EQ(DoubleToText(-0.5).Utf8(), "-0.5");
    EXPECT_EQ(DoubleToText(3.25).Utf8(), "3.25");
    EXPECT_EQ(DoubleToText(0.1).Utf8(), "0.1");
    EXPECT_EQ(DoubleToText(5e9).Utf8(), "5000000000");
    EXPECT_EQ(TextToInt(""), 0);
    EXPECT_EQ(TextToInt("12.9"), 12);
    EXPECT_EQ(TextToInt("-12.9"), -12);
    EXPECT_EQ(TextToInt("12,9"), 12);
    EXPECT_EQ(TextToInt("&hFF"), 255);
    EXPECT_EQ(TextToInt("abc"), 0);
    EXPECT_EQ(TextToInt("99999999999"), 2147483647);
    EXPECT_DOUBLE_EQ(TextToDouble("2.5"), 2.5) << loc;
    EXPECT_DOUBLE_EQ(TextToDouble(""), 0);
    // Neutral texts read back exactly.
    for (double v : {0.1, -123.456, 1.0 / 3, 1e-7})
      EXPECT_DOUBLE_EQ(TextToDouble(DoubleToText(v)), v) << loc;
  }
}

TEST_F(Amounts, TypedNumbers) {
  common_test::UseLocale("de_DE.UTF-8");
  EXPECT_EQ(ParseNumberText("   ", 7), 7);
  EXPECT_EQ(ParseNumberText("", -1), -1);
  EXPECT_EQ(ParseNumberText("1.234", 0), 1234);
  EXPECT_EQ(ParseNumberText(" 1.234.567 ", 0), 1234567);
  EXPECT_EQ(ParseNumberText("12,75", 0), 12);
  common_test::UseLocale("en_US.UTF-8");
  EXPECT_EQ(ParseNumberText("1,234", 0), 1234);
  EXPECT_EQ(ParseNumberText("12.75", 0), 12);
}

TEST_F(Amounts, GradesAndHalfSteps) {
  for (const char* loc : kLocales) {
    common_test::UseLocale(loc);
    EXPECT_DOUBLE_EQ(ParseGradeText("1-2"), 1.5) << loc;
    EXPECT_DOUBLE_EQ(ParseGradeText("5-6"), 5.5) << loc;
    EXPECT_DOUBLE_EQ(ParseGradeText("(4.5)"), 4.5) << loc;
    EXPECT_DOUBLE_EQ(ParseGradeText("3"), 3) << loc;
  }
  common_test::UseLocale("de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(ParseGradeText("1.234"), 1234);
  EXPECT_DOUBLE_EQ(ParseGradeText("12.05.2015"), 0);
  // "." separates thousands and dates alike: a grouped million is a number.
  for (const char* loc : {"de_DE.UTF-8", "it_IT.UTF-8"}) {
    common_test::UseLocale(loc);
    EXPECT_DOUBLE_EQ(ParseGradeText("1.234.567"), 1234567) << loc;
    EXPECT_DOUBLE_EQ(ParseGradeText("-12.345.678,5"), -12345678.5) << loc;
  }
  common_test::UseLocale("de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(ParseGradeText("1.234.56"), 0);  // no groups of three: a date
  common_test::UseLocale("de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(ParseGradeText("2,75"), 2.75);
  EXPECT_DOUBLE_EQ(ParseGradeText("2.75"), 2.75);
  common_test::UseLocale("it_IT.UTF-8");
  EXPECT_DOUBLE_EQ(ParseGradeText("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(ParseGradeText("12/05/2015"), 0);
  common_test::UseLocale("en_US.UTF-8");
  EXPECT_DOUBLE_EQ(ParseGradeText("2.75"), 2.75);
}

}  // namespace

// The Italian tax code: name parts, date part, check letter.
#include <gtest/gtest.h>

#include "registry/CodiceFiscale.h"

namespace {

TEST(CodiceFiscale, WholeCodesWithTheirCheckLetters) {
  struct Case {
    const char *surname, *first;
    int y, m, d;
    const char *sex, *code, *expected;
  } cases[] = {
      {"Rossi", "Mario", 1980, 1, 1, "M", "H501", "RSSMRA80A01H501U"},
      {"Rossi", "Maria", 1980, 1, 1, "F", "H501", "RSSMRA80A41H501Y"},
      {"Bianchi", "Gianfranco", 1975, 12, 31, "M", "A952", "BNCGFR75T31A952U"},
      {"Rossi", "Mario", 1980, 1, 1, "M", "h501", "RSSMRA80A01h501U"},  // case kept, same check letter
      {"rossi", "mario", 1980, 1, 1, "m", "H501", "RSSMRA80A01H501U"},
      {"Rossi", "Maria", 1980, 1, 1, "f", "H501", "RSSMRA80A41H501Y"},   // lower-case f is a woman
      {"Rossi", "Mario", 1980, 1, 1, "", "H501", "RSSMRA80A01H501U"},    // empty counts as a man
      {"Rossi", "Mario", 1980, 1, 1, "X", "H501", "RSSMRA80A01H501U"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CalcCodiceFiscale(c.surname, c.first, fw::Date(c.y, c.m, c.d), c.sex, c.code).Utf8(), c.expected);
  }
}

TEST(CodiceFiscale, DatePart) {
  const fw::String code = CalcCodiceFiscale("Rossi", "Maria", fw::Date(2005, 12, 9), "F", "H501");
  EXPECT_EQ(code.Utf8().substr(6, 5), "05T49");
  EXPECT_EQ(CalcCodiceFiscale("Rossi", "Mario", fw::Date(2005, 12, 9), "M", "H501").Utf8().substr(6, 5), "05T09");
  EXPECT_EQ(CalcCodiceFiscale("Rossi", "Mario", fw::Date(1980, 6, 15), "M", "H501").Utf8().substr(8, 1), "H");
}

TEST(CodiceFiscale, NameParts) {
  struct Case {
    const char *name, *surnamePart, *firstPart;
  } cases[] = {
      {"Marco", "MRC", "MRC"},  {"Roberto", "RBR", "RRT"}, {"Maria", "MRA", "MRA"}, {"Anna", "NNA", "NNA"},
      {"Ugo", "GUO", "GUO"},    {"Luca", "LCU", "LCU"},    {"Ai", "AIX", "AIX"},    {"", "XXX", "XXX"},
      {"Fo", "FOX", "FOX"},     {"O", "OXX", "OXX"},       {"D'Angelo", "DNG", "DGL"},
      {"Rossi", "RSS", "RSS"},  {"Schmidt", "SCH", "SHM"},
      // Letters with diacritics count as their base letter.
      {"Müller", "MLL", "MLR"}, {"Öz", "ZOX", "ZOX"},       {"Àì", "AIX", "AIX"},  {"Émile", "MLE", "MLE"},
      {"Ùgo", "GUO", "GUO"},    {"Ñoño", "NNO", "NNO"},
      // ß upper-cases to SS.
      {"Strauß", "STR", "SRS"}, {"Weiß", "WSS", "WSS"},
      // Blanks, hyphens and digits are skipped.
      {"De Luca", "DLC", "DLC"}, {"Rossi-Bianchi", "RSS", "RSB"}, {"4 2", "XXX", "XXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodiceFiscaleSurnamePart(c.name).Utf8(), c.surnamePart);
    EXPECT_EQ(CodiceFiscaleFirstNamePart(c.name).Utf8(), c.firstPart);
  }
}

TEST(CodiceFiscale, CheckSumOfOtherSignsAndShortCodes) {
  // A sign outside A..Z and 0..9 among the first 15 adds 16383 (3 mod 26).
  const fw::String plain = CalcCodiceFiscale("Rossi", "Mario", fw::Date(1980, 1, 1), "M", "H501");
  const fw::String signed_ = CalcCodiceFiscale("Rossi", "Mario", fw::Date(1980, 1, 1), "M", "H50-");
  const int plainCheck = plain.Utf8().back() - 'A';
  // '1' at position 15 (odd) is worth 0; '-' is worth 16383.
  EXPECT_EQ(signed_.Utf8().back() - 'A', (plainCheck + 16383 % 26) % 26);
  // A short code: the missing position adds nothing, no crash.
  const fw::String shortCode = CalcCodiceFiscale("Rossi", "Mario", fw::Date(1980, 1, 1), "M", "H50");
  EXPECT_EQ(shortCode.Utf8().size(), 15u);
  EXPECT_EQ(shortCode.Utf8().back() - 'A', plainCheck);
}

}  // namespace

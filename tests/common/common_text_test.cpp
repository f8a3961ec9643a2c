// Text utilities: padding, suffixes, fields, positions, quotes and the
// transliteration to plain Windows-1252 letters.
#include <gtest/gtest.h>

#include <string>

#include "common/TextUtilities.h"
#include "runtime/MessageBox.h"
#include "fw/Text.h"

namespace {

// Checks the text helpers with small tables of input and expected result. Each TextCase holds a
// finished result, so the helpers run while a table is being built and ExpectAll only compares
// afterwards. Helpers that change their argument or return numbers are checked in loops or single
// lines instead. The rows mark the edges: empty texts, empty separators, and letters of more than
// one byte.
struct TextCase {
  const char* name;
  std::string got;
  std::string want;
};

// EXPECT rather than ASSERT lets the remaining rows run after a failure; the row's name tells
// which one it was.
void ExpectAll(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

std::string S(const fw::String& s) { return s.Utf8(); }

// The fill is added once for each missing character, whatever its own length: "5" lacks two
// characters to width 3, so "ab" goes in twice and gives "abab5".
TEST(TextUtilities, PadAndRepeat) {
  ExpectAll({
      {"pad in front", S(PadText("7", "0", 2, false)), "07"},
      {"long text unchanged", S(PadText("2015", "0", 2, false)), "2015"},
      {"multi-char fill repeated whole", S(PadText("5", "ab", 3, false)), "abab5"},
      {"pad at end", S(PadText("5", "0", 3, true)), "500"},
      {"empty fill", S(PadText("5", "", 3, false)), "5"},
      {"counts characters not bytes", S(PadText("ä", "0", 3, false)), "00ä"},
      {"width 0", S(PadText("", "x", 0, false)), ""},
      {"repeat 0", S(RepeatText("ab", 0)), ""},
      {"repeat negative", S(RepeatText("ab", -2)), ""},
      {"repeat 3", S(RepeatText("ab", 3)), "ababab"},
  });
}

// StripSuffix trims before it looks and removes one suffix, leaving the white space this uncovers.
// StripTrailing repeats as long as the whole suffix fits: "a..." loses ".." once, and the single
// dot left no longer matches.
TEST(TextUtilities, Suffixes) {
  ExpectAll({
      {"suffix ignores case", S(StripSuffix("Test.PDF", ".pdf", false)), "Test"},
      {"trim first", S(StripSuffix("a;b; ", ";", true)), "a;b"},
      {"no trim leaves text", S(StripSuffix("a;b; ", ";", false)), "a;b; "},
      {"one suffix only", S(StripSuffix("x..", ".", false)), "x."},
      {"empty suffix", S(StripSuffix("abc", "", false)), "abc"},
      {"white space after removal stays", S(StripSuffix("a ;", ";", true)), "a "},
      {"trailing removes all", S(StripTrailing("100.000", "0")), "100."},
      {"trailing to empty", S(StripTrailing("000", "0")), ""},
      {"trailing empty suffix", S(StripTrailing("abc", "")), "abc"},
      {"trailing multi-char", S(StripTrailing("a...", "..")), "a."},
  });
}

TEST(TextUtilities, CutAtSeparator) {
  struct Row {
    const char* in;
    const char* sep;
    const char* head;
    const char* rest;
  } rows[] = {
      {"key=val=ue", "=", "key", "val=ue"},
      {"key", "=", "key", ""},
      {"", "=", "", ""},
      {"=x", "=", "", "x"},
      {"a.b", ".", "a", "b"},
  };
  for (const auto& r : rows) {
    // CutAtSeparator returns the part before the first separator and leaves the rest in its
    // argument, so each row needs its own variable. Without a separator the argument ends up
    // empty.
    fw::String text = r.in;
    EXPECT_EQ(S(CutAtSeparator(text, r.sep)), r.head) << r.in;
    EXPECT_EQ(S(text), r.rest) << r.in;
  }
}

TEST(TextUtilities, PositionsAndCounts) {
  EXPECT_EQ(LastPosOf("a:b:c", ":"), 4);
  EXPECT_EQ(LastPosOf("abc", ":"), 0);
  EXPECT_EQ(LastPosOf("", ":"), 0);
  // Positions count from 1 and 0 means not found. An empty search text gives the length of the
  // text.
  EXPECT_EQ(LastPosOf("abc", ""), 3);
  EXPECT_EQ(LastPosOf("xABab", "ab"), 4);   // ignores case
  // Counted in bytes the second "ä" would start at 5, since each letter before it takes two.
  EXPECT_EQ(LastPosOf("äöäö", "Ä"), 3);     // characters, not bytes
  EXPECT_EQ(LastPosOf("ab", "abc"), 0);
  EXPECT_EQ(CountOccurrences("05.01.15", "."), 2);
  EXPECT_EQ(CountOccurrences("", "."), 0);
  EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);  // overlapping
  EXPECT_EQ(CountOccurrences("abc", ""), 3);
  EXPECT_EQ(CountOccurrences("AbaB", "ab"), 2);
}

// Fields count from 1 and missing ones are added: field 4 of "a;b" gives "a;b;;x". If the field
// already equals the new value, counting case, the text comes back as it was, without added
// separators.
TEST(TextUtilities, ReplaceField) {
  ExpectAll({
      {"middle", S(ReplaceField("a;b;c", "X", 2, ";")), "a;X;c"},
      {"appends fields", S(ReplaceField("a;b", "x", 4, ";")), "a;b;;x"},
      {"case counts", S(ReplaceField("a;b", "B", 2, ";")), "a;B"},
      {"equal leaves text", S(ReplaceField("a;b", "b", 2, ";")), "a;b"},
      {"equal empty drops added fields", S(ReplaceField("a;b", "", 4, ";")), "a;b"},
      {"empty text", S(ReplaceField("", "x", 1, ";")), "x"},
      {"field 0", S(ReplaceField("a;b", "x", 0, ";")), "a;b"},
      {"default separator", S(ReplaceField(fw::String("a") + fw::Chr(6) + "b", "x", 1, "")),
       S(fw::String("x") + fw::Chr(6) + "b")},
      {"multi-char separator", S(ReplaceField("a::b", "x", 2, "::")), "a::x"},
  });
}

// Quotes are removed only if they stand at both ends and the quote is one character long. A lone
// quote counts as both ends and leaves nothing.
TEST(TextUtilities, Quotes) {
  ExpectAll({
      {"double", S(StripQuotes("\"abc\"")), "abc"},
      {"apostrophe", S(StripQuotes("'abc'", "'")), "abc"},
      {"only begins", S(StripQuotes("\"abc")), "\"abc"},
      {"two quotes", S(StripQuotes("\"\"")), ""},
      {"quote alone", S(StripQuotes("\"")), ""},
      {"long quote never matches", S(StripQuotes("<<a<<", "<<")), "<<a<<"},
      {"empty", S(StripQuotes("")), ""},
  });
}

// The flag governs accents only; umlauts are written out either way. StripAccents keeps the
// letters of Windows-1252 that are not in its table, and a character outside both becomes a
// question mark.
TEST(TextUtilities, TransliterateAndAccents) {
  ExpectAll({
      {"umlaut", S(Transliterate("Müller", false)), "Mueller"},
      {"capital umlauts", S(Transliterate("ÄÖÜäöü", false)), "AeOeUeaeoeue"},
      {"sharp s stays", S(Transliterate("Straße", true)), "Straße"},
      {"accents", S(Transliterate("Crème brûlée", true)), "Creme brulee"},
      {"accents off", S(Transliterate("Crème", false)), "Crème"},
      {"question mark", S(Transliterate("Wie?", true)), "Wie?"},
      {"empty", S(Transliterate("", true)), ""},
      {"outside cp1252 table letters", S(StripAccents("ĚĜŝŜ")), "EGsS"},
      {"untouched letters", S(StripAccents("áëçßü")), "áëçßü"},
      {"outside cp1252 other", S(StripAccents("a€ł")), "a€?"},
      {"table order", S(StripAccents("âãàÂÃÀéèêÉÈÊñÑõôÕÔšŠûÛîÎ")), "aaaAAAeeeEEEnNooOOsSuUiI"},
  });
}

// The text before the first bar is taken, however many alternatives follow, even when it is empty.
TEST(TextUtilities, PlatformCaption) {
  ExpectAll({
      {"two alternatives", S(PlatformCaption("E&insetzen|E&infügen")), "E&insetzen"},
      {"none", S(PlatformCaption("&Kopieren")), "&Kopieren"},
      {"three", S(PlatformCaption("a|b|c")), "a"},
      {"leading bar", S(PlatformCaption("|b")), ""},
      {"empty", S(PlatformCaption("")), ""},
  });
}

}  // namespace

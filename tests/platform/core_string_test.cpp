#include <gtest/gtest.h>

#include <unordered_map>

#include "fw/String.h"

using fw::String;

TEST(String, ComparisonIgnoresCaseAndUmlauts) {
  EXPECT_EQ(String("Rechnung"), String("RECHNUNG"));
  EXPECT_EQ(String("Änderung"), String("änderung"));
  EXPECT_FALSE(String("Rechnung").Exact("rechnung"));
  EXPECT_LT(String("apfel"), String("Birne"));
  std::unordered_map<String, int> m;
  m["Key"] = 1;
  EXPECT_EQ(m.count("KEY"), 1u);
}

TEST(String, InvalidBytesBecomeReplacementAndLengthCountsCodePoints) {
  String s = String::FromBytes(std::string("a\xff" "b", 3));
  EXPECT_EQ(s.Utf8(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(String("Grüße").Length(), 5);
  EXPECT_EQ(fw::StrComp("a", "B", 0), 1);
  EXPECT_EQ(fw::StrComp("a", "B", 1), -1);
}

// Three-way comparison ignoring case, between two Strings and against UTF-8
// text: ASCII is compared byte by byte as far as it decides, anything else
// by the folded forms (the long s and the Kelvin sign fold to ASCII letters).
TEST(String, FoldedComparisonOfAsciiAndBeyond) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case kCases[] = {
      {"", "", 0},           {"abc", "ABC", 0},      {"abc", "abd", -1},     {"abd", "ABC", 1},
      {"ab", "abc", -1},     {"abc", "AB", 1},       {"a", "aé", -1},        {"aé", "A", 1},
      {"\xC5\xBF", "S", 0},  {"a\xC5\xBF", "AS", 0}, {"b", "a\xC5\xBF", 1},  {"\xE2\x84\xAA", "k", 0},
      {"Öl", "öL", 0},       {"Öl", "Ol", 1},        {"[", "a", -1},         {"_", "A", -1},
      {"a b", "A B", 0},     {"abcdefghijklmnopqrstuvwxyz0123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 0},
      {"@", "`", -1},        {"[x", "{x", -1},       {"", " ", -1},          {"k", "\xE2\x84\xAA", 0},
      {"Visible", "visiblE", 0}, {"Visible", "Visibl", 1}, {"Visible", "Wisible", -1},
      {"\xC3\x84" "a", "\xC3\x84" "A", 0}, {"\xC3\x84" "b", "\xC3\x84" "C", -1}, {"\xC3\x84", "\xC3\x84" "x", -1},
      {"x\xC3\xA4", "X\xC3\x84", 0},       {"\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\x84", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " <> " + c.b);
    EXPECT_EQ(String(c.a).CompareFolded(String(c.b)), c.expected);
    EXPECT_EQ(String(c.b).CompareFolded(String(c.a)), -c.expected);
    EXPECT_EQ(String(c.a) == c.b, c.expected == 0);
    EXPECT_EQ(String(c.a) != c.b, c.expected != 0);
    EXPECT_EQ(String(c.a) == String(c.b), c.expected == 0);
  }
  // A text holding a NUL byte is longer than the C string that ends there.
  EXPECT_FALSE(String(std::string("a\0b", 3)) == "a");
  EXPECT_TRUE(String(std::string("a\0b", 3)) != "a");
  EXPECT_TRUE(String() == nullptr);
  EXPECT_FALSE(String("a") == nullptr);
  // Invalid bytes in the text compared against read as U+FFFD, as in a String.
  EXPECT_TRUE(String::FromBytes("a\xff") == "a\xff");
  EXPECT_FALSE(String("a") == "a\xff");
}

// String::HashOf gives a C string the hash of the String it makes, so maps
// keyed by String find a name given as a C string: case folded, beyond
// ASCII, past 64 bytes, and with invalid bytes read as U+FFFD.
TEST(String, HashOfATextIsTheHashOfItsString) {
  const std::string longName(64, 'N');
  const std::string longer = longName + "x";
  const char* const kTexts[] = {"",       "a",          "DataField",     "\xC3\x84nderung", "\xE2\x84\xAA",
                                "a\xff", longName.c_str(), longer.c_str(), "Gr\xC3\xBC\xC3\x9F" "e"};
  const std::hash<String> hash;
  for (const char* t : kTexts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(String::HashOf(t), hash(String(t)));
  }
  EXPECT_EQ(String::HashOf(nullptr), hash(String()));
  EXPECT_EQ(String::HashOf("DATAFIELD"), String::HashOf("datafield"));
  EXPECT_EQ(String::HashOf("\xC3\x84NDERUNG"), hash(String("\xC3\xA4nderung")));
  // Every letter folds, whichever of eight bytes it is in; the bytes next to
  // the letters ("@[`{") are no letters and stay apart.
  const char* const kUpper = "ZYXWVUTSRQPONMLKJIHGFEDCBA@[`{ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const String lower("zyxwvutsrqponmlkjihgfedcba@[`{abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(hash(String(kUpper)), hash(lower));
  EXPECT_EQ(String::HashOf(kUpper), hash(lower));
  EXPECT_EQ(String::HashOf("Z"), hash(String("z")));
  EXPECT_NE(hash(String("@@@@@@@@")), hash(String("````````")));
  EXPECT_NE(hash(String("[[[[[[[[")), hash(String("{{{{{{{{")));
  std::unordered_map<String, int> byName{{"LockBottom", 1}, {"TabPanelIndex", 2}};
  EXPECT_EQ(byName.count("LOCKBOTTOM") + byName.count("tabpanelindex"), 2u);
  EXPECT_EQ(String::HashOf(longName.c_str()), hash(String(std::string(64, 'n'))));
  EXPECT_EQ(String::HashOf(longer.c_str()), hash(String(std::string(64, 'n') + "X")));
}

/*
 * Checks the text functions and the conversions between numbers and text. Most string cases are
 * table rows holding a call and its expected result, compared exactly because String's == ignores
 * case. Further tables cover Str for doubles, with a round trip through Val, and the prefix rules
 * by which Val reads a number. Positions count from 1 in code points, except in the functions
 * ending in B, which work on bytes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>

#include "fw/Text.h"

using fw::String;

namespace {

struct TextCase {
  const char* name;
  // The call is stored and not run while the table is built, so it executes inside its own test
  // and a failure is reported under that row's name.
  std::function<String()> run;
  const char* expected;
};

class TextFunctions : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFunctions, Result) {
  const auto& c = GetParam();
  const String got = c.run();
  EXPECT_TRUE(got.Exact(c.expected)) << "got \"" << got.Utf8() << "\"";
}

// Writes an array as its count and its bracketed elements, so that empty fields stay visible.
// "a,,b," split at commas gives "4:[a][][b][]", while an empty array gives "0:".
String Parts(const fw::Array<String>& a) {
  String out = fw::Str(a.Count()) + ":";
  for (const auto& p : a) out += "[" + p + "]";
  return out;
}

// Some edge rules the rows fix: Mid from 0 with count 3 covers positions 0, 1 and 2, of which two
// exist, so "abcdef" gives "ab". ReplaceAll does not look again at inserted text, so "aaa" with a
// replaced by aa ends at six letters. "\r\n" is one line ending but "\n\r" is two. InStr gives 0
// for a missing text, an empty search text or a start past the end, and a start below 1 counts as
// 1. Splitting an empty text gives no fields, not one empty field.
const TextCase kTextCases[] = {
    {"left_counts_code_points", [] { return fw::Left("Grüße", 3); }, "Grü"},
    {"left_negative", [] { return fw::Left("abc", -1); }, ""},
    {"left_past_end", [] { return fw::Left("abc", 10); }, "abc"},
    {"right", [] { return fw::Right("Grüße", 2); }, "ße"},
    {"right_past_end", [] { return fw::Right("ab", 5); }, "ab"},
    {"mid_to_end", [] { return fw::Mid("Grüße", 3); }, "üße"},
    {"mid_count", [] { return fw::Mid("Grüße", 3, 2); }, "üß"},
    {"mid_past_end", [] { return fw::Mid("abc", 4); }, ""},
    {"mid_far_past_end", [] { return fw::Mid("abc", 99, 2); }, ""},
    {"mid_zero_start_shrinks", [] { return fw::Mid("abcdef", 0, 3); }, "ab"},
    {"mid_zero_count", [] { return fw::Mid("abc", 1, 0); }, ""},
    {"mid_astral", [] { return fw::Mid("a😀b", 2, 1); }, "😀"},
    {"replace_first_ignoring_case", [] { return fw::Replace("aXbxc", "x", "-"); }, "a-bxc"},
    {"replace_all_ignoring_case", [] { return fw::ReplaceAll("aXbxcÄä", "ä", "ae"); }, "aXbxcaeae"},
    {"replace_all_exact", [] { return fw::ReplaceAllExact("aXbxc", "x", "-"); }, "aXb-c"},
    {"replace_all_no_rescan", [] { return fw::ReplaceAll("aaa", "a", "aa"); }, "aaaaaa"},
    {"replace_empty_find", [] { return fw::ReplaceAll("abc", "", "x"); }, "abc"},
    {"line_endings", [] { return fw::ReplaceLineEndings("a\r\nb\rc\nd\n\r", "|"); }, "a|b|c|d||"},
    {"trim_unicode_space", [] { return fw::Trim(" \t\u00A0x y\r\n "); }, "x y"},
    {"ltrim", [] { return fw::LTrim("  x  "); }, "x  "},
    {"rtrim_all_blank", [] { return fw::RTrim(" \t "); }, ""},
    {"upper_sharp_s", [] { return fw::Uppercase("Straße"); }, "STRASSE"},
    {"upper_ascii", [] { return fw::Uppercase("abc-1"); }, "ABC-1"},
    {"lower_umlaut", [] { return fw::Lowercase("ÄÖÜ X"); }, "äöü x"},
    {"titlecase", [] { return fw::Titlecase("hELLO wORLD o'neil äpfel-birne"); }, "Hello World O'neil Äpfel-Birne"},
    {"split_empty_gives_none", [] { return Parts(fw::Split("", ",")); }, "0:"},
    {"split_consecutive", [] { return Parts(fw::Split("a,,b,", ",")); }, "4:[a][][b][]"},
    {"split_only_separator", [] { return Parts(fw::Split(",", ",")); }, "2:[][]"},
    {"split_ignores_case", [] { return Parts(fw::Split("1x2X3", "x")); }, "3:[1][2][3]"},
    {"split_multichar", [] { return Parts(fw::Split("a<>b<>", "<>")); }, "3:[a][b][]"},
    {"split_default_space", [] { return Parts(fw::Split("a b")); }, "2:[a][b]"},
    {"split_empty_separator_chars", [] { return Parts(fw::Split("aü", "")); }, "2:[a][ü]"},
    {"join", [] { return fw::Join(fw::Split("a,,b", ","), "-"); }, "a--b"},
    {"nthfield", [] { return fw::NthField("a;b;;d", ";", 2); }, "b"},
    {"nthfield_empty_field", [] { return fw::NthField("a;b;;d", ";", 3); }, ""},
    {"nthfield_last", [] { return fw::NthField("a;b;;d", ";", 4); }, "d"},
    {"nthfield_past_end", [] { return fw::NthField("a;b", ";", 3); }, ""},
    {"nthfield_zero", [] { return fw::NthField("a;b", ";", 0); }, ""},
    {"nthfield_no_separator", [] { return fw::NthField("abc", ";", 1); }, "abc"},
    {"countfields", [] { return fw::Str(fw::CountFields("a;b;;d;", ";")); }, "5"},
    {"countfields_empty", [] { return fw::Str(fw::CountFields("", ";")); }, "0"},
    {"instr", [] { return fw::Str(fw::InStr("abcABC", "C")); }, "3"},
    {"instr_start", [] { return fw::Str(fw::InStr(4, "abcABC", "c")); }, "6"},
    {"instr_counts_code_points", [] { return fw::Str(fw::InStr("äöü😀x", "X")); }, "5"},
    {"instr_umlaut_case", [] { return fw::Str(fw::InStr("xxÄPFEL", "äpfel")); }, "3"},
    {"instr_missing", [] { return fw::Str(fw::InStr("abc", "d")); }, "0"},
    {"instr_empty_find", [] { return fw::Str(fw::InStr("abc", "")); }, "0"},
    {"instr_start_past_end", [] { return fw::Str(fw::InStr(9, "abc", "a")); }, "0"},
    {"instr_start_below_one", [] { return fw::Str(fw::InStr(-3, "abc", "a")); }, "1"},
    {"startswith_case", [] { return String(fw::StartsWith("Rechnung", "rech") ? "y" : "n"); }, "y"},
    {"startswith_not_at_start", [] { return String(fw::StartsWith("xRech", "rech") ? "y" : "n"); }, "n"},
    {"endswith_case", [] { return String(fw::EndsWith("Grüße", "SSE") ? "y" : "n"); }, "n"},
    {"endswith_umlaut", [] { return String(fw::EndsWith("GRÜSSE", "üsse") ? "y" : "n"); }, "y"},
    {"chr_asc", [] { return fw::Chr(0x20AC) + fw::Str(static_cast<std::int64_t>(fw::Asc("€x"))); }, "€8364"},
    {"chr_invalid", [] { return fw::Chr(0xD800); }, "\uFFFD"},
    {"asc_empty", [] { return fw::Str(static_cast<std::int32_t>(fw::Asc(""))); }, "0"},
    {"hex_upper", [] { return fw::Hex(255) + " " + fw::Hex(0); }, "FF 0"},
    {"hex_negative_int32", [] { return fw::Hex(-1); }, "FFFFFFFF"},
    {"hex_int64", [] { return fw::Hex(std::int64_t{0x1ABCDEF01}); }, "1ABCDEF01"},
    {"leftb_bytes", [] { return String::FromBytes(fw::LeftB(String("äb"), 2)); }, "ä"},
    {"midb", [] { return String(fw::MidB(fw::Bytes("abcdef"), 2, 3)); }, "bcd"},
    {"midb_past_end", [] { return String(fw::MidB(fw::Bytes("abc"), 4, 3)); }, ""},
    {"rightb", [] { return String(fw::RightB(fw::Bytes("abc"), 2)); }, "bc"},
    {"instrb_exact", [] { return fw::Str(fw::InStrB(fw::Bytes("abcABC"), fw::Bytes("C"))); }, "6"},
    {"lenb_chrb_ascb",
     [] {
       // ChrB keeps the low eight bits, so 0x1FF becomes 255, and the zero byte in front still
       // counts towards the length of 2. The last 2 is the UTF-8 length of ä.
       fw::Bytes b = fw::ChrB(0) + fw::ChrB(0x1FF);
       return fw::Str(fw::LenB(b)) + "," + fw::Str(fw::AscB(fw::RightB(b, 1))) + "," + fw::Str(fw::LenB(String("ä")));
     },
     "2,255,2"},
};

INSTANTIATE_TEST_SUITE_P(Table, TextFunctions, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StrCase {
  const char* name;
  double value;
  const char* text;
};

class StrDouble : public ::testing::TestWithParam<StrCase> {};

TEST_P(StrDouble, TextAndRoundTrip) {
  const auto& c = GetParam();
  EXPECT_TRUE(fw::Str(c.value).Exact(c.text)) << fw::Str(c.value).Utf8();
  // NaN and the infinities are checked as text only; they take no part in the round trip.
  if (std::isfinite(c.value)) {
    // Negative zero prints as "0" and therefore reads back as plain zero.
    EXPECT_EQ(fw::Val(fw::Str(c.value)), c.value == 0 ? 0.0 : c.value);
  }
}

const StrCase kStrCases[] = {
    {"zero", 0.0, "0"},
    {"negative_zero", -0.0, "0"},
    {"whole", 42.0, "42"},
    {"negative_whole", -7.0, "-7"},
    {"tenth_shortest", 0.1, "0.1"},
    {"sum_not_shortened_away", 0.1 + 0.2, "0.30000000000000004"},
    {"money", 1234.5, "1234.5"},
    {"small_fixed_bound", 1e-5, "0.00001"},
    {"smaller_is_exponent", 1e-6, "1e-06"},
    {"large_fixed_bound", 1e15, "1000000000000000"},
    {"larger_is_exponent", 1e16, "1e+16"},
    {"exponent_with_digits", -2.5e20, "-2.5e+20"},
    {"nan", std::nan(""), "NaN"},
    {"inf", std::numeric_limits<double>::infinity(), "INF"},
    {"minus_inf", -std::numeric_limits<double>::infinity(), "-INF"},
};

INSTANTIATE_TEST_SUITE_P(Table, StrDouble, ::testing::ValuesIn(kStrCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Str, SingleIntegersAndLocaleIndependence) {
  // A float gets its own shortest text. Widened to double first, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_TRUE(fw::Str(0.1f).Exact("0.1"));
  EXPECT_TRUE(fw::Str(16777216.0f).Exact("16777216"));
  // The smallest int32 is spelled as a subtraction because the literal 2147483648 does not fit an
  // int.
  EXPECT_TRUE(fw::Str(std::int32_t{-2147483647 - 1}).Exact("-2147483648"));
  // This is 2 to the power 53 plus 1, which no double can hold; a detour through double would end
  // in 992.
  EXPECT_TRUE(fw::Str(std::int64_t{9007199254740993}).Exact("9007199254740993"));
  // A comma locale changes neither direction.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  // With this locale the C library's own number functions use a decimal comma; Str and Val must
  // keep to the point.
  EXPECT_TRUE(fw::Str(1234.5).Exact("1234.5"));
  EXPECT_EQ(fw::Val("1.5"), 1.5);
  // setlocale acts on the whole process, so the C locale is put back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

struct ValCase {
  const char* text;
  double value;
};

TEST(Val, LeadingNumberTable) {
  // Val skips leading blanks, takes the longest start that forms a number and ignores the rest.
  // "1e+" gives 1 because the exponent has no digits, and "2e3.5" gives 2000 because an exponent
  // has no fraction. A sign may stand before a prefix, so "-&h10" is -16, but a blank after the
  // sign ends the number and gives 0. Too large a value becomes infinity and too small a one 0.
  const ValCase cases[] = {
      {"12abc", 12},   {"12,5", 12},     {"Mar", 0},        {"", 0},          {"  -3.5", -3.5},
      {"\t+4", 4},     {".5", 0.5},      {"5.", 5},         {"-.25x", -0.25}, {"1e3", 1000},
      {"1E-2", 0.01},  {"1e", 1},        {"1e+", 1},        {"2e3.5", 2000},  {"&hFF", 255},
      {"&HfF", 255},   {"-&h10", -16},   {"&o17", 15},      {"&b101", 5},     {"&h", 0},
      {"&hG", 0},      {"- 5", 0},       {"1 2", 1},        {"--1", 0},       {"0012", 12},
      {"1e999", std::numeric_limits<double>::infinity()},   {"1e-999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::Val(c.text), c.value) << '"' << c.text << '"';
  // IsNumeric wants the whole text to be a number, apart from blanks around it. So "1.5x" is
  // refused although Val would read 1.5 from it, and a lone point fails for lack of digits.
  EXPECT_TRUE(fw::IsNumeric(" 1.5e3 "));
  EXPECT_TRUE(fw::IsNumeric("&hFF"));
  EXPECT_FALSE(fw::IsNumeric("1.5x"));
  EXPECT_FALSE(fw::IsNumeric(""));
  EXPECT_FALSE(fw::IsNumeric("."));
}

}  // namespace

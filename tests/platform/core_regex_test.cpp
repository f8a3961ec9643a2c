/*
 * Exercises RegEx through its two uses, replacing and searching. A table drives Replace with
 * different patterns, replacement texts and options, while the search tests read groups and byte
 * offsets from the returned match. A RegEx object keeps its pattern, its options and its place in
 * the last searched text between calls, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "fw/RegEx.h"

using fw::RegEx;
using fw::String;

namespace {

struct ReplaceCase {
  const char* name;
  const char* pattern;
  const char* replacement;
  // False stops after the first match: "banana" with a replaced by x gives "bxnana" instead of
  // "bxnxnx".
  bool all;
  bool caseSensitive;
  const char* text;
  const char* expected;
};

class RegExReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegExReplace, Result) {
  const auto& c = GetParam();
  RegEx re;
  re.SetSearchPattern(c.pattern);
  re.SetReplacementPattern(c.replacement);
  re.Options().ReplaceAllMatches = c.all;
  re.Options().CaseSensitive = c.caseSensitive;
  const String got = re.Replace(c.text);
  // Exact is needed because String's == ignores case and would hide a wrong letter case.
  EXPECT_TRUE(got.Exact(c.expected)) << got.Utf8();
}

// An empty match also counts: "x*" on "ab" matches before a, before b and at the end, which gives
// "-a-b-".
const ReplaceCase kReplaceCases[] = {
    {"first_only", "a", "x", false, false, "banana", "bxnana"},
    {"all", "a", "x", true, false, "banana", "bxnxnx"},
    {"ignores_case_by_default", "ä", "ae", true, false, "Äpfel ärger", "aepfel aerger"},
    {"case_sensitive", "a", "x", true, true, "AaA", "AxA"},
    {"groups_backslash", "(\\d+)-(\\d+)", "\\2-\\1", true, false, "1-2 30-40", "2-1 40-30"},
    {"groups_dollar", "(\\w+)@(\\w+)", "$2 at $1 $$", false, false, "me@host", "host at me $"},
    {"whole_match", "\\d+", "<\\0>", true, false, "a1b22", "a<1>b<22>"},
    {"escaped_backslash", "x", "\\\\", true, false, "axb", "a\\b"},
    {"empty_matches_all", "x*", "-", true, false, "ab", "-a-b-"},
    {"no_match_unchanged", "z", "y", true, false, "abc", "abc"},
    {"multiline_anchor_default", "^", "> ", true, false, "a\nb", "> a\n> b"},
    {"unicode_word_boundary", "\\bgrüße\\b", "X", true, false, "Grüße, grüßen", "X, grüßen"},
    {"strip_non_digits", "[^0-9]", "", true, false, "+49 (0)30-123", "49030123"},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, RegExReplace, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegEx, SearchGroupsByteOffsetsAndContinuation) {
  RegEx re;
  re.SetSearchPattern("(ü+)(x)?(\\d)");
  auto m = re.Search("aÜü1 ü2");
  ASSERT_FALSE(m.IsNil());
  // The whole match counts as number 0, so three groups give 4.
  EXPECT_EQ(m->SubExpressionCount(), 4);
  EXPECT_TRUE(m->SubExpressionString(0).Exact("Üü1"));
  // Offsets are zero-based bytes: a is byte 0, Ü takes 1 and 2, ü takes 3 and 4, and the digit is
  // byte 5.
  EXPECT_EQ(m->SubExpressionStartB(0), 1);
  EXPECT_EQ(m->SubExpressionStartB(3), 5);
  EXPECT_EQ(m->SubExpressionStartB(2), -1);  // optional group not taken
  EXPECT_TRUE(m->SubExpressionString(2).IsEmpty());
  EXPECT_TRUE(m->SubExpressionString(9).IsEmpty());
  // Without a text, Search goes on in the previous one behind the last match, and returns nil once
  // nothing is left.
  auto next = re.Search();
  ASSERT_FALSE(next.IsNil());
  EXPECT_TRUE(next->SubExpressionString(0).Exact("ü2"));
  EXPECT_EQ(next->SubExpressionStartB(0), 7);
  EXPECT_TRUE(re.Search().IsNil());
  // Start offset in bytes; past the end gives nil.
  auto from = re.Search("aÜü1 ü2", 6);
  ASSERT_FALSE(from.IsNil());
  EXPECT_EQ(from->SubExpressionStartB(0), 7);
  EXPECT_TRUE(re.Search("ü1", 99).IsNil());
  re.Options().CaseSensitive = true;
  // The changed option applies without setting the pattern again. Ü no longer matches, so the hit
  // is the small ü behind two bytes of Ü and one digit.
  EXPECT_EQ(re.Search("Ü1ü1")->SubExpressionStartB(0), 3);
}

TEST(RegEx, BadPatternThrows) {
  RegEx re;
  re.SetSearchPattern("(unclosed");
  // Setting a bad pattern does not throw; the error appears when the pattern is used, on each
  // attempt.
  EXPECT_THROW(re.Search("x"), fw::RegExException);
  EXPECT_THROW(re.Replace("x"), fw::RegExException);
  // The same object works again once it has a valid pattern.
  re.SetSearchPattern("ok");
  EXPECT_FALSE(re.Search("OK").IsNil());
}

}  // namespace

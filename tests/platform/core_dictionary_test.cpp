/*
 * Fixes the contract of Dictionary: entries keep their insertion order, text keys match in any
 * case, and an entry can be reached by key or by position. The tests mix sets, removals and
 * positional reads, because a removal must close the gap for Key(i) while lookups by key still
 * find the entries behind it.
 */
#include <gtest/gtest.h>

#include "fw/Dictionary.h"
#include "fw/Text.h"

using fw::Dictionary;
using fw::Variant;

namespace {

// Joins the entries by position, so one comparison covers order, key spelling and values. The
// result is a std::string, which compares case-sensitively and so shows which spelling of a key
// was kept.
std::string Order(const Dictionary& d) {
  std::string out;
  for (int i = 0; i < d.Count(); ++i) out += d.Key(i).StringValue().Utf8() + "=" + d.ValueAt(i).StringValue().Utf8() + ";";
  return out;
}

TEST(Dictionary, OrderCaseOverwriteAndRemove) {
  Dictionary d;
  d.SetValue("Beta", 1);
  d.SetValue("alpha", 2);
  d.SetValue(7, "seven");
  d.SetValue("gamma", 3);
  EXPECT_EQ(Order(d), "Beta=1;alpha=2;7=seven;gamma=3;");

  // Re-set with other case: value replaced in place, first spelling kept.
  d.SetValue("BETA", 10);
  EXPECT_EQ(Order(d), "Beta=10;alpha=2;7=seven;gamma=3;");
  EXPECT_EQ(d.Value("beta").IntegerValue(), 10);
  // 7.0 and "7" are the same key as 7.
  EXPECT_TRUE(d.HasKey(7.0));
  EXPECT_TRUE(d.HasKey("7"));

  d.Remove("ALPHA");
  EXPECT_EQ(Order(d), "Beta=10;7=seven;gamma=3;");
  EXPECT_EQ(d.Count(), 3);
  d.SetValue("alpha", 4);  // re-added goes to the end
  EXPECT_EQ(Order(d), "Beta=10;7=seven;gamma=3;alpha=4;");
  auto keys = d.Keys();
  ASSERT_EQ(keys.Count(), 4);
  EXPECT_TRUE(keys(3).StringValue().Exact("alpha"));
  EXPECT_EQ(d.Values()(0).IntegerValue(), 10);
}

TEST(Dictionary, MissingKeysAndNil) {
  Dictionary d;
  d.SetValue("a", 1);
  EXPECT_THROW(d.Value("b"), fw::KeyNotFoundException);
  EXPECT_THROW(d.Remove("b"), fw::KeyNotFoundException);
  EXPECT_THROW(d.Key(1), fw::OutOfBoundsException);
  EXPECT_THROW(d.Key(-1), fw::OutOfBoundsException);
  EXPECT_EQ(d.Lookup("b", 42).IntegerValue(), 42);
  // A nil key may be asked for but not stored: HasKey and Lookup treat it as absent, while
  // SetValue throws.
  EXPECT_FALSE(d.HasKey(Variant()));
  EXPECT_EQ(d.Lookup(Variant(), "x").StringValue(), "x");
  EXPECT_THROW(d.SetValue(Variant(), 1), fw::NilObjectException);
  // A nil value is a value.
  d.SetValue("n", Variant());
  EXPECT_TRUE(d.HasKey("n"));
  EXPECT_TRUE(d.Value("n").IsNull());
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.HasKey("a"));
}

TEST(Dictionary, ManyKeysWithInterleavedRemovesKeepOrder) {
  Dictionary d;
  const int n = 5000;
  for (int i = 0; i < n; ++i) d.SetValue("k" + fw::Str(i), i);
  // The capital K makes each removal depend on case-insensitive matching as well.
  for (int i = 0; i < n; i += 3) d.Remove("K" + fw::Str(i));
  // Positional access after the removals, then more removes and adds.
  EXPECT_TRUE(d.Key(0).StringValue().Exact("k1"));
  for (int i = 1; i < n; i += 3) d.Remove("k" + fw::Str(i));
  d.SetValue("k2", -2);
  d.SetValue("z", 0);
  // Of 5000 keys the two loops remove 1667 each, which leaves 1666, or n / 3; "z" is the one more.
  ASSERT_EQ(d.Count(), n / 3 + 1);
  int prev = -1;
  // Stops before the last entry, since "z" has no number to read. Setting "k2" again must leave it
  // first, or the rising order breaks.
  for (int i = 0; i + 1 < d.Count(); ++i) {
    const int v = static_cast<int>(fw::Val(fw::Mid(d.Key(i).StringValue(), 2)));
    EXPECT_EQ(v % 3, 2);
    EXPECT_GT(v, prev);
    prev = v;
  }
  EXPECT_EQ(d.Value("k2").IntegerValue(), -2);
  EXPECT_TRUE(d.Key(d.Count() - 1).StringValue().Exact("z"));
}

TEST(Dictionary, CopyIsIndependentAndObjectKeysByIdentity) {
  Dictionary a;
  a.SetValue("x", 1);
  a.SetValue("y", 2);
  a.Remove("x");
  Dictionary b(a);
  b.SetValue("y", 3);
  EXPECT_EQ(a.Value("y").IntegerValue(), 2);
  EXPECT_EQ(b.Value("y").IntegerValue(), 3);
  EXPECT_NE(a.ObjectID(), b.ObjectID());

  auto k1 = fw::New<Dictionary>();
  auto k2 = fw::New<Dictionary>();
  Dictionary d;
  // Both keys are empty dictionaries with equal contents, so only their identity tells them apart.
  d.SetValue(k1, "one");
  EXPECT_TRUE(d.HasKey(k1));
  EXPECT_FALSE(d.HasKey(k2));
}

}  // namespace

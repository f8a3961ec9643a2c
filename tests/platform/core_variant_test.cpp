/*
 * Checks how Variant converts, compares and hashes the values it can hold, and how the object
 * registry follows the lifetime of reference-counted objects. Two tables drive the conversions and
 * the equality rules; separate tests cover objects, dates, colors and numeric limits. The registry
 * is shared by the process and by its threads, so its tests measure against the count found at
 * their start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>
#include <unordered_set>

#include "fw/Date.h"
#include "fw/Object.h"
#include "fw/Variant.h"

using fw::Variant;

namespace {

// One value and what each getter must return for it; a conversion that has no sensible result
// gives empty text, 0 or false.
struct Conversion {
  const char* name;
  Variant v;
  const char* text;
  std::int32_t integer;
  double dbl;
  bool boolean;
};

class VariantConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(VariantConversion, AllGetters) {
  const Conversion& c = GetParam();
  EXPECT_TRUE(c.v.StringValue().Exact(c.text)) << c.v.StringValue().Utf8();
  EXPECT_EQ(c.v.IntegerValue(), c.integer);
  EXPECT_DOUBLE_EQ(c.v.DoubleValue(), c.dbl);
  EXPECT_EQ(c.v.BooleanValue(), c.boolean);
}

const Conversion kConversions[] = {
    {"nil", Variant(), "", 0, 0, false},
    {"true", Variant(true), "True", 1, 1, true},
    {"false", Variant(false), "False", 0, 0, false},
    {"int", Variant(-42), "-42", -42, -42, true},
    {"int64", Variant(std::int64_t{5000000000}), "5000000000", 2147483647, 5e9, true},
    {"double_truncates_toward_zero", Variant(-2.7), "-2.7", -2, -2.7, true},
    {"whole_double_no_point", Variant(3.0), "3", 3, 3, true},
    {"negative_zero", Variant(-0.0), "0", 0, 0, false},
    {"text_number_prefix", Variant("12abc"), "12abc", 12, 12, false},
    {"text_comma_is_not_point", Variant("12,5"), "12,5", 12, 12, false},
    {"text_true_any_case", Variant("TRUE"), "TRUE", 0, 0, true},
    {"text_one", Variant("1"), "1", 1, 1, true},
    {"text_yes_is_false", Variant("yes"), "yes", 0, 0, false},
    {"text_hex", Variant("&hFF"), "&hFF", 255, 255, false},
    {"color", Variant(fw::Color::RGB(255, 0, 16)), "&h00FF0010", 0xFF0010, 0xFF0010, false},
};

INSTANTIATE_TEST_SUITE_P(Table, VariantConversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

struct Equality {
  const char* name;
  Variant a, b;
  bool equal;
};

class VariantEquality : public ::testing::TestWithParam<Equality> {};

TEST_P(VariantEquality, SymmetricAndHashConsistent) {
  const Equality& e = GetParam();
  EXPECT_EQ(e.a == e.b, e.equal);
  EXPECT_EQ(e.b == e.a, e.equal);
  if (e.equal) {
    // Equal values must hash alike or an unordered container would miss them. Unequal values may
    // share a hash, so that is not checked.
    EXPECT_EQ(std::hash<Variant>()(e.a), std::hash<Variant>()(e.b));
  }
}

// Numbers compare by value across types, without rounding: as a double, 9007199254740993 would
// become 9007199254740992 and wrongly match. A number equals a text only if the text is spelled as
// the number prints, so 12 matches "12" but not "012". True equals "true" but not 1.
const Equality kEqualities[] = {
    {"nil_nil", Variant(), Variant(), true},
    {"nil_empty_text", Variant(), Variant(""), false},
    {"nil_zero", Variant(), Variant(0), false},
    {"text_case", Variant("Straße"), Variant("STRAßE"), true},
    {"umlaut_case", Variant("Äpfel"), Variant("äpfel"), true},
    {"int_double", Variant(1), Variant(1.0), true},
    {"int_int64", Variant(7), Variant(std::int64_t{7}), true},
    {"int64_big_double", Variant(std::int64_t{10000000000000000}), Variant(1e16), true},
    {"int64_not_rounded", Variant(std::int64_t{9007199254740993}), Variant(9007199254740992.0), false},
    {"int_text", Variant(12), Variant("12"), true},
    {"double_text", Variant(1.5), Variant("1.5"), true},
    {"int_text_padded", Variant(12), Variant("012"), false},
    {"bool_text", Variant(true), Variant("true"), true},
    {"bool_int", Variant(true), Variant(1), false},
    {"colors", Variant(fw::Color(0x112233)), Variant(fw::Color(0x112233)), true},
    {"different_numbers", Variant(1), Variant(1.0000001), false},
};

INSTANTIATE_TEST_SUITE_P(Table, VariantEquality, ::testing::ValuesIn(kEqualities),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to Object, so the tests see the base class's behaviour; the registry reports it
// under this class name.
class Thing : public fw::Object {};

TEST(Variant, ObjectsByIdentityDatesByValue) {
  auto a = fw::New<Thing>();
  auto b = fw::New<Thing>();
  EXPECT_EQ(Variant(a), Variant(a));
  EXPECT_NE(Variant(a), Variant(b));
  EXPECT_NE(Variant(a), Variant());
  EXPECT_TRUE(Variant(a).StringValue().IsEmpty());
  EXPECT_EQ(Variant(a).Type(), Variant::Kind::Object);
  EXPECT_EQ(Variant(a).ObjectValue().get(), a.get());
  // An object that is not a Date gives a nil date.
  EXPECT_TRUE(Variant(a).DateValue().IsNil());
  // An empty reference is stored as Nil, not as an object without a target.
  EXPECT_EQ(Variant(fw::Ref<Thing>()).Type(), Variant::Kind::Nil);

  auto d1 = fw::New<fw::Date>(2026, 3, 5, 14, 7, 9);
  auto d2 = fw::New<fw::Date>(2026, 3, 5, 14, 7, 9);
  // Two separate Date objects with the same time are equal, unlike two Things, and so they must
  // share a hash.
  EXPECT_EQ(Variant(d1), Variant(d2));
  EXPECT_EQ(std::hash<Variant>()(Variant(d1)), std::hash<Variant>()(Variant(d2)));
  EXPECT_TRUE(Variant(d1).StringValue().Exact("2026-03-05 14:07:09"));
  // A date does not equal its own text, whereas a number does.
  EXPECT_NE(Variant(d1), Variant("2026-03-05 14:07:09"));
}

TEST(Variant, IsNumericAndColorValue) {
  EXPECT_TRUE(Variant(1.5).IsNumeric());
  EXPECT_TRUE(Variant(" -3.5e2 ").IsNumeric());
  EXPECT_FALSE(Variant("12abc").IsNumeric());
  EXPECT_FALSE(Variant(true).IsNumeric());
  EXPECT_EQ(Variant("&hFF8000").ColorValue(), fw::Color::RGB(255, 128, 0));
  EXPECT_EQ(Variant(0x00FF00).ColorValue(), fw::Color::RGB(0, 255, 0));
  // NaN has no integer value and gives 0, while 1e12 is held at the int32 maximum.
  EXPECT_EQ(Variant(std::nan("")).IntegerValue(), 0);
  EXPECT_EQ(Variant(1e12).IntegerValue(), 2147483647);
}

TEST(Object, RegistryCountsLiveObjectsWithNamesAndRefs) {
  // Objects from elsewhere may be alive already, so only the difference to this count is checked.
  const int before = fw::ObjectCount();
  std::int64_t id;
  {
    auto t = fw::New<Thing>();
    // The second reference keeps the same object, which is why the registry must report 2
    // references below but only one more object.
    auto keep = t;
    id = t->ObjectID();
    ASSERT_EQ(fw::ObjectCount(), before + 1);
    // The object is looked up by its id, since the test assumes nothing about its place in the
    // registry.
    int found = -1;
    for (int i = 0; i < fw::ObjectCount(); ++i)
      if (fw::ObjectID(i) == id) found = i;
    ASSERT_GE(found, 0);
    EXPECT_TRUE(fw::ObjectClass(found).Exact("Thing"));
    EXPECT_EQ(fw::ObjectRefs(found), 2);
    EXPECT_EQ(t->SharedFromThis().get(), t.get());
  }
  EXPECT_EQ(fw::ObjectCount(), before);
  for (int i = 0; i < fw::ObjectCount(); ++i) EXPECT_NE(fw::ObjectID(i), id);
  // An index past the end gives id 0.
  EXPECT_EQ(fw::ObjectID(fw::ObjectCount() + 5), 0);
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's allocator leaves mallinfo2 empty
  EXPECT_GT(fw::MemoryUsed(), 0);
#endif
}

TEST(Object, RegistryStaysConsistentAcrossThreads) {
  const int before = fw::ObjectCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      std::vector<fw::Ref<Thing>> held;
      for (int i = 0; i < 2000; ++i) {
        held.push_back(fw::New<Thing>());
        // The push just before guarantees at least one element, so the modulo never divides by
        // zero. Erasing at varying places makes objects leave the registry in a different order
        // than they entered it.
        if (i % 3 == 0) held.erase(held.begin() + (i % static_cast<int>(held.size())));
      }
    });
  for (auto& t : threads) t.join();
  // Each thread's vector releases its remaining objects when the thread function ends, so after
  // the joins the count must be back where it began.
  EXPECT_EQ(fw::ObjectCount(), before);
}

}  // namespace

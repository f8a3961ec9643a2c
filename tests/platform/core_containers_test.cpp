/*
 * Pins down the edge behaviour of the fw value types: index bounds, key lookup, byte order,
 * seeding and colour conversion. The Array, Collection and MemoryBlock tests run one object
 * through a chain of edits, so an expectation depends on the lines above it and a new line in the
 * middle can shift what later ones see. The generator behind SeedRnd and Rnd is reached through
 * free functions, so it is reseeded right before each reading that is compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fw/Array.h"
#include "fw/Collection.h"
#include "fw/Color.h"
#include "fw/MemoryBlock.h"
#include "fw/Random.h"
#include "fw/String.h"

namespace {

TEST(Array, CheckedAccessAndEdits) {
  fw::Array<int> a;
  EXPECT_EQ(a.Ubound(), -1);
  EXPECT_THROW(a(0), fw::OutOfBoundsException);
  a.Append(3);
  a.Append(1);
  a.Insert(0, 2);
  a.Insert(3, 9);  // at Count(): appends
  EXPECT_THROW(a.Insert(5, 0), fw::OutOfBoundsException);
  EXPECT_EQ(a, (fw::Array<int>{2, 3, 1, 9}));
  EXPECT_EQ(a.IndexOf(1), 2);
  // The second argument is where the search starts: 2 sits at index 0, so a search from index 1
  // misses it.
  EXPECT_EQ(a.IndexOf(2, 1), -1);
  a.Remove(1);
  EXPECT_THROW(a.Remove(3), fw::OutOfBoundsException);
  EXPECT_THROW(a[-1], fw::OutOfBoundsException);
  a.Sort();
  EXPECT_EQ(a, (fw::Array<int>{1, 2, 9}));
  // Redim takes the last index, not the count: 4 gives five elements, the two new ones zero, and
  // -1 further down empties the array.
  a.Redim(4);
  EXPECT_EQ(a, (fw::Array<int>{1, 2, 9, 0, 0}));
  EXPECT_EQ(a.Pop(), 0);
  a.Redim(-1);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_THROW(a.Redim(-2), fw::OutOfBoundsException);
  EXPECT_THROW(a.Pop(), fw::OutOfBoundsException);

  // Strings sort ignoring case, stable for equal keys.
  fw::Array<fw::String> s{"b", "B", "a", "C"};
  s.Sort();
  EXPECT_TRUE(s(0).Exact("a") && s(1).Exact("b") && s(2).Exact("B") && s(3).Exact("C"));
}

TEST(Collection, OneBasedWithKeys) {
  fw::Collection c;
  c.Add(10, "ten");
  c.Add("x");
  c.Add(30, "Thirty");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1).IntegerValue(), 10);
  EXPECT_EQ(c.Item("THIRTY").IntegerValue(), 30);
  EXPECT_TRUE(c.Item("none").IsNull());
  EXPECT_THROW(c.Item(0), fw::OutOfBoundsException);
  EXPECT_THROW(c.Item(4), fw::OutOfBoundsException);
  // Removing "ten" moves the rest down, so "x" becomes item 1 and position 2 then means the entry
  // keyed "Thirty".
  c.Remove("ten");
  EXPECT_EQ(c.Item(1).StringValue(), "x");
  c.Remove(2);
  EXPECT_EQ(c.Count(), 1);
  c.Remove("none");
  EXPECT_EQ(c.Count(), 1);
}

TEST(MemoryBlock, EndianAccessAndBounds) {
  fw::MemoryBlock m(8);
  m.SetUInt32Value(0, 0x11223344);
  EXPECT_EQ(m.Byte(0), 0x44);
  EXPECT_EQ(m.UInt16Value(2), 0x1122);
  // The switch changes how bytes are read, not the bytes: 44 33 22 11 was stored little-endian and
  // now reads as 0x44332211.
  m.SetLittleEndian(false);
  EXPECT_EQ(m.UInt32Value(0), 0x44332211u);
  m.SetUInt16Value(4, 0xABCD);
  EXPECT_EQ(m.Byte(4), 0xAB);
  EXPECT_EQ(m.StringValue(4, 2), "\xAB\xCD");
  // A read must fit as a whole: four bytes from offset 5 would end at offset 8, one past the last.
  EXPECT_THROW(m.UInt32Value(5), fw::OutOfBoundsException);
  EXPECT_THROW(m.Byte(-1), fw::OutOfBoundsException);
  EXPECT_THROW(m.StringValue(6, 3), fw::OutOfBoundsException);
  m.SetDoubleValue(0, -1.25);
  EXPECT_EQ(m.DoubleValue(0), -1.25);
  m.SetSize(10);
  EXPECT_EQ(m.Byte(9), 0);
  fw::MemoryBlock b(std::string("a\0b", 3));
  EXPECT_EQ(b.Size(), 3);
  EXPECT_EQ(b.ToBytes(), std::string("a\0b", 3));
}

TEST(Random, SeedRepeatsAndRangesHold) {
  fw::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const double x = a.Number();
    EXPECT_EQ(x, b.Number());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
  bool seen[3] = {};
  for (int i = 0; i < 200; ++i) {
    const auto v = a.InRange(5, 7);
    ASSERT_GE(v, 5);
    ASSERT_LE(v, 7);
    seen[v - 5] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  fw::SeedRnd(7);
  const double first = fw::Rnd();
  fw::SeedRnd(7);
  EXPECT_EQ(fw::Rnd(), first);
}

TEST(Color, HsvRoundTripAndKnownValues) {
  const fw::Color red = fw::Color::RGB(255, 0, 0);
  EXPECT_EQ(fw::Color::HSV(0, 1, 1), red);
  EXPECT_EQ(fw::Color::HSV(1, 1, 1), red);  // hue wraps
  EXPECT_EQ(fw::Color::HSV(1.0 / 3, 1, 1), fw::Color::RGB(0, 255, 0));
  EXPECT_EQ(fw::Color::HSV(0.5, 0, 0.5, 128), fw::Color::RGB(128, 128, 128, 128));
  const fw::Color c = fw::Color::RGB(51, 102, 204);
  // The largest part is blue 204, the smallest 51, so the spread is 153. Hue is (4 + (51 - 102) /
  // 153) * 60 = 220 degrees, saturation 153 / 204 and value 204 / 255.
  EXPECT_NEAR(c.Hue(), 220.0 / 360, 1e-9);
  EXPECT_NEAR(c.Saturation(), 0.75, 1e-9);
  EXPECT_NEAR(c.Value(), 0.8, 1e-9);
  for (std::uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x123456u, 0xFE01A0u, 0x7F7F80u}) {
    const fw::Color x(rgb);
    EXPECT_EQ(fw::Color::HSV(x.Hue(), x.Saturation(), x.Value()), x) << std::hex << rgb;
  }
}

}  // namespace

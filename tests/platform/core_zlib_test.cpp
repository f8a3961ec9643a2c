// zlib streams as PDF readers expect them.
#include <gtest/gtest.h>

#include <string>

#include "fw/Zlib.h"

// Checks compression through round trips, header bytes and size, then matches streams against
// expected text; malformed input gives empty or false.
TEST(Zlib, RoundTripAndFormat) {
  EXPECT_TRUE(fw::Zlib::Compress("").empty());
  // The explicit length 4 keeps the leading NUL from ending the string at once.
  for (std::string in : {std::string("A"), std::string(100000, 'x'), std::string("\0\1\2\xff", 4)}) {
    fw::Bytes z = fw::Zlib::Compress(in);
    // Two header bytes plus a four-byte checksum; the assert also guards z[0] and z[1].
    ASSERT_GE(z.size(), 6u);
    // RFC 1950 header: deflate method, header checksum divisible by 31.
    EXPECT_EQ(static_cast<unsigned char>(z[0]) & 0x0F, 8);
    EXPECT_EQ(((static_cast<unsigned char>(z[0]) << 8) | static_cast<unsigned char>(z[1])) % 31, 0);
    EXPECT_EQ(fw::Zlib::Decompress(z), in);
  }
  EXPECT_LT(fw::Zlib::Compress(std::string(100000, 'x')).size(), 1000u);
  EXPECT_TRUE(fw::Zlib::Decompress("not zlib").empty());
}

TEST(Zlib, DecompressesToComparesWithoutInflatingWhole) {
  std::string big(200000, 'a');
  for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i & 255);
  const fw::Bytes z = fw::Zlib::Compress(big);
  EXPECT_TRUE(fw::Zlib::DecompressesTo(z, big));
  std::string late = big;
  // 199999 is no multiple of 7, so this byte was 'a' and really changes.
  late.back() = 'b';
  std::string early = big;
  early[3] = 'b';
  for (const std::string& other : {late, early, big.substr(0, big.size() - 1), big + "a", std::string()})
    EXPECT_FALSE(fw::Zlib::DecompressesTo(z, other)) << other.size();
  EXPECT_FALSE(fw::Zlib::DecompressesTo("not zlib", "x"));
  // An empty stream does not count as compressed empty text.
  EXPECT_FALSE(fw::Zlib::DecompressesTo("", ""));
}

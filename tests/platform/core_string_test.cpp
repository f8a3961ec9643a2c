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

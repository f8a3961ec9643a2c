// Marker searches, ASCII cleaning, Booleans, hexadecimal texts, colours,
// lines and the change test.
#include <gtest/gtest.h>

#include "common/TextConversions.h"
#include "fw/Date.h"

namespace {

using Lines = std::vector<fw::String>;

// Fixes the exact results of the small conversions: searching around markers, cleaning names, and
// turning Booleans, bytes, colours and lists of lines into text and back. Each test calls the
// functions directly and shares nothing with the others. The marker searches ignore case, and
// their last flag decides what a missing marker yields, or whether the markers stay in the result.
TEST(TextConversions, MarkerSearches) {
  EXPECT_TRUE(TextStartsWith("--boundary", "--"));
  EXPECT_TRUE(TextStartsWith("Content-ID: <x@y>", "Content-Id: <"));
  EXPECT_FALSE(TextStartsWith("-", "--"));
  EXPECT_TRUE(TextStartsWith("abc", ""));
  EXPECT_TRUE(TextContains("Hallo Welt", "WELT"));
  EXPECT_EQ(TextBefore("a-b-c", "-", false).Utf8(), "a");
  EXPECT_EQ(TextBefore("abc", "-", false).Utf8(), "abc");
  EXPECT_EQ(TextBefore("abc", "-", true).Utf8(), "");
  EXPECT_EQ(TextAfter("Date: Mon", " ", false).Utf8(), "Mon");
  EXPECT_EQ(TextAfter("Date: Mon", " ", true).Utf8(), " Mon");
  EXPECT_EQ(TextAfter("nothing", " ", false).Utf8(), "nothing");
  const fw::String line = "Content-ID: <id42>";
  EXPECT_EQ(TextBetween(line, "Content-ID: <", ">", false, false).Utf8(), "id42");
  EXPECT_EQ(TextBetween(line, "content-id: <", ">", true, true).Utf8(), line.Utf8());
  EXPECT_EQ(TextBetween("Content-ID: <id42", "Content-ID: <", ">", false, false).Utf8(), "id42");
  EXPECT_EQ(TextBetween("plain", "<", ">", false, false).Utf8(), "plain");
}

TEST(TextConversions, AsciiAndTableNames) {
  // White space at the ends, the tab and the umlaut go, while the inner space of the next line
  // stays.
  EXPECT_EQ(StripNonASCII("  Kassa\t2024_ä ").Utf8(), "Kassa2024_");
  EXPECT_EQ(StripNonASCII("a b").Utf8(), "a b");
  const std::vector<fw::String> program = {"Docs", "Clients", "Artikel"};
  // A usable name starts with a plain letter and goes on with letters, digits or underscores.
  // Names beginning with "sqlite_" and the program's own tables are refused in any case, so "docs"
  // fails because of "Docs".
  for (const char* ok : {"Kassa", "Kassa_2024", "k1"}) EXPECT_TRUE(IsAcceptableTableName(ok, program)) << ok;
  for (const char* bad : {"", "1Kassa", "_x", "Kassa 1", "Kas\"sa", "sqlite_master", "SQLITE_x", "docs", "Ärger"})
    EXPECT_FALSE(IsAcceptableTableName(bad, program)) << bad;
}

TEST(TextConversions, Booleans) {
  // Anything but "0" and "false" counts as true, even the empty text. White space around the word
  // and its case do not matter.
  for (const char* t : {"", "1", "true", "ja", "x"}) EXPECT_TRUE(TextToBoolean(t)) << t;
  for (const char* f : {"0", " False ", "FALSE", "false"}) EXPECT_FALSE(TextToBoolean(f)) << f;
  EXPECT_EQ(BooleanToText(true).Utf8(), "1");
  EXPECT_EQ(BooleanToText(false).Utf8(), "0");
}

TEST(TextConversions, HexTextsReadBackExactly) {
  EXPECT_EQ(TextToHex("AB", false).Utf8(), "4142");
  EXPECT_EQ(TextToHex("AB", true).Utf8(), "41 42");
  EXPECT_EQ(TextToHex("\n", false).Utf8(), "0A");
  EXPECT_EQ(TextToHex("", true).Utf8(), "");
  EXPECT_EQ(HexToText("4142").Utf8(), "AB");
  EXPECT_EQ(HexToText("41 42").Utf8(), "AB");
  // A single digit left at the end is read as a value of its own, here 4.
  EXPECT_EQ(HexToText("414").Utf8(), "A\x04");
  // Characters above U+00FF, also outside the basic plane.
  for (const char* t : {"Preis: 5 €", "Ŝ and 😀", "äöü ß", "\x01 tab\t", "", "A"}) {
    for (bool spaced : {false, true}) {
      // Both forms must read back alike, so HexToText has to cope with the spaces by itself.
      fw::String hex = TextToHex(t, spaced);
      EXPECT_EQ(HexToText(hex).Utf8(), std::string(t)) << hex.Utf8();
    }
  }
  // The old two-digit form, as older layout files hold it, still reads.
  EXPECT_EQ(HexToText("E4 F6").Utf8(), "äö");
}

TEST(TextConversions, Colours) {
  fw::Color c = fw::Color::RGB(255, 0, 10);
  EXPECT_EQ(ColorToHex(c).Utf8(), "FF000A");
  EXPECT_EQ(HexToColor("FF000A"), c);
  EXPECT_EQ(HexToColor("ff000a"), c);
  // Prefixes are not understood: the result is black, as for the empty text.
  EXPECT_EQ(HexToColor("&hFF000A"), fw::Color::RGB(0, 0, 0));
  EXPECT_EQ(HexToColor("#FF000A"), fw::Color::RGB(0, 0, 0));
  EXPECT_EQ(HexToColor(""), fw::Color::RGB(0, 0, 0));
}

TEST(TextConversions, Lines) {
  EXPECT_TRUE(SplitLines("").empty());
  // The last line holds only white space and is dropped, leaving two. A bare line feed, as below,
  // does not separate lines.
  Lines two = SplitLines("eins\r\nzwei\r\n  ");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].Utf8(), "zwei");
  EXPECT_EQ(SplitLines("eins\nzwei").size(), 1u);
  // Empty lines at the start are left out, later ones are kept. No line break follows the last
  // line, unlike in JoinLines.
  EXPECT_EQ(JoinLinesCRLF({"", "eins", "", "zwei"}).Utf8(), "eins\r\n\r\nzwei");
  EXPECT_EQ(JoinLinesCRLF({}).Utf8(), "");
  EXPECT_EQ(JoinLines({"a", "b"}).Utf8(), "a\nb\n");
  fw::String rest;
  EXPECT_EQ(SplitAtSeparator("report=apptype", rest, "=").Utf8(), "report");
  EXPECT_EQ(rest.Utf8(), "apptype");
  // rest still holds "apptype" from the call above and must be emptied when there is no separator.
  EXPECT_EQ(SplitAtSeparator("report", rest, "=").Utf8(), "report");
  EXPECT_EQ(rest.Utf8(), "");
}

TEST(TextConversions, VariantsDiffer) {
  EXPECT_TRUE(VariantsDiffer(fw::Variant("Abc"), fw::Variant("abc")));
  EXPECT_FALSE(VariantsDiffer(fw::Variant(""), fw::Variant("")));
  EXPECT_TRUE(VariantsDiffer(fw::Variant(true), fw::Variant(false)));
  // Values of different types can be equal: "1" matches true and 1 matches 1.0. Texts, in
  // contrast, differ by case alone.
  EXPECT_FALSE(VariantsDiffer(fw::Variant("1"), fw::Variant(true)));
  EXPECT_FALSE(VariantsDiffer(fw::Variant(1), fw::Variant(1.0)));
  EXPECT_TRUE(VariantsDiffer(fw::Variant(1), fw::Variant(2)));
}

}  // namespace

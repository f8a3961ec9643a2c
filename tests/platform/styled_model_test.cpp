// StyledText as a model: runs tile the text, offsets in code points,
// paragraphs split at the line end with an alignment code each.
#include <gtest/gtest.h>

#include "fw/StyledText.h"
#include "fw/Text.h"

using fw::StyledText;
using fw::StyleRun;

namespace {

// Builds styled texts in memory and checks what they report, with no RTF involved. The texts are
// made run by run from a small helper or in one go with SetText, then asked for their joined text,
// run ranges, paragraph ranges and alignment codes. Run and paragraph ranges are two views of the
// same joined text, so changing one run can shift both. Every test starts from its own empty
// StyledText and shares no state with the others.
StyleRun MakeRun(const char* text, const char* font = "Arial", double size = 12) {
  StyleRun r;
  r.SetText(text);
  r.SetFont(font);
  r.SetSize(size);
  return r;
}

TEST(StyledModel, DefaultsOfARun) {
  StyleRun r;
  EXPECT_EQ(r.Text().Utf8(), "");
  EXPECT_EQ(r.Font().Utf8(), "System");
  EXPECT_EQ(r.Size(), 12);
  EXPECT_FALSE(r.Bold() || r.Italic() || r.Underline());
  EXPECT_EQ(r.TextColor(), fw::Color::RGB(0, 0, 0));
}

TEST(StyledModel, RunsTileTheTextInCodePoints) {
  StyledText st;
  st.AppendStyleRun(MakeRun("Grüße "));        // 6 code points, 8 bytes
  st.AppendStyleRun(MakeRun("\xF0\x9F\x98\x80!"));  // one character above U+FFFF and "!"
  st.AppendStyleRun(MakeRun("ende"));
  EXPECT_EQ(st.Text().Utf8(), "Grüße \xF0\x9F\x98\x80!ende");
  ASSERT_EQ(st.StyleRunCount(), 3);
  // Each start is the sum of the lengths before it: 0, then 6, then 6 + 2 = 8. Counted in bytes,
  // the second range would be {8, 5} instead of {6, 2}.
  struct { int start, length; } want[] = {{0, 6}, {6, 2}, {8, 4}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(st.StyleRunRange(i).StartPos, want[i].start);
    EXPECT_EQ(st.StyleRunRange(i).Length, want[i].length);
    EXPECT_EQ(st.StyleRunRange(i).EndPos(), want[i].start + want[i].length);
  }
}

TEST(StyledModel, OwnRunsByReferenceAppendedRunsByCopy) {
  StyledText st;
  StyleRun r = MakeRun("abc");
  st.AppendStyleRun(r);
  st.AppendStyleRun(MakeRun("def"));
  r.SetText("changed afterwards");  // the caller's run is not the stored one
  EXPECT_EQ(st.Text().Utf8(), "abcdef");

  fw::Ref<StyleRun> own = st.StyleRun(0);
  EXPECT_EQ(own, st.StyleRun(0));  // the same object every time
  // Set through one reference and read through a newly fetched one, which fails if StyleRun hands
  // out copies.
  own->SetBold(true);
  EXPECT_TRUE(st.StyleRun(0)->Bold());
  // A new text in the own run moves the runs after it.
  own->SetText("abcdefgh");
  EXPECT_EQ(st.Text().Utf8(), "abcdefghdef");
  // The range follows the new text of run 0: the start moves from 3 to 8.
  EXPECT_EQ(st.StyleRunRange(1).StartPos, 8);

  // After RemoveAll the old run is free: its changes no longer reach the text.
  st.RemoveAll();
  own->SetText("x");
  EXPECT_EQ(st.Text().Utf8(), "");
  EXPECT_EQ(st.StyleRunCount(), 0);
}

TEST(StyledModel, ParagraphsSplitAtTheLineEnd) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::pair<int, int>> paragraphs;  // start, length
  } cases[] = {
      {"empty text: one empty paragraph", "", {{0, 0}}},
      {"no line end", "abc", {{0, 3}}},
      {"two paragraphs", "ab\ncde", {{0, 2}, {3, 3}}},
      {"final line end gives an empty last paragraph", "ab\n", {{0, 2}, {3, 0}}},
      {"empty paragraph between", "a\n\nb", {{0, 1}, {2, 0}, {3, 1}}},
      {"code points, not bytes", "äö\n€", {{0, 2}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    st.SetText(c.text);
    // Must be fatal: the loop below indexes the expected list by the actual count and would run
    // past its end if there were more paragraphs.
    ASSERT_EQ(st.ParagraphCount(), static_cast<int>(c.paragraphs.size()));
    for (int i = 0; i < st.ParagraphCount(); ++i) {
      // The line end belongs to no paragraph: in "ab\ncde" position 2 is skipped, so the second
      // paragraph starts at 3.
      EXPECT_EQ(st.Paragraph(i).StartPos, c.paragraphs[i].first) << i;
      EXPECT_EQ(st.Paragraph(i).Length, c.paragraphs[i].second) << i;
    }
  }
}

TEST(StyledModel, RunSpanningParagraphsAndAlignments) {
  StyledText st;
  st.AppendStyleRun(MakeRun("one\ntw"));
  st.AppendStyleRun(MakeRun("o\nthree", "Times"));
  // The joined text is "one\ntwo\nthree"; the middle paragraph takes "tw" from the first run and
  // "o" from the second.
  ASSERT_EQ(st.ParagraphCount(), 3);
  EXPECT_EQ(st.Paragraph(1).StartPos, 4);
  EXPECT_EQ(st.Paragraph(1).Length, 3);
  // Codes start at 0 and are kept by index.
  EXPECT_EQ(st.ParagraphAlignment(2), 0);
  st.SetParagraphAlignment(2, 3);
  st.SetParagraphAlignment(0, 2);
  EXPECT_EQ(st.ParagraphAlignment(0), 2);
  EXPECT_EQ(st.ParagraphAlignment(1), 0);
  EXPECT_EQ(st.Paragraph(2).Alignment, 3);
}

TEST(StyledModel, OutOfRangeIndexesThrow) {
  StyledText st;
  // One run but two paragraphs, so index 1 is out of range for runs and valid for paragraphs.
  st.SetText("a\nb");
  EXPECT_THROW(st.StyleRun(1), fw::OutOfBoundsException);
  EXPECT_THROW(st.StyleRun(-1), fw::OutOfBoundsException);
  EXPECT_THROW(st.StyleRunRange(1), fw::OutOfBoundsException);
  EXPECT_THROW(st.Paragraph(2), fw::OutOfBoundsException);
  EXPECT_THROW(st.ParagraphAlignment(-1), fw::OutOfBoundsException);
  EXPECT_THROW(st.SetParagraphAlignment(2, 1), fw::OutOfBoundsException);
  EXPECT_NO_THROW(st.SetParagraphAlignment(1, 1));
}

TEST(StyledModel, SetTextIsOneDefaultRun) {
  StyledText st;
  st.AppendStyleRun(MakeRun("x", "Courier", 30));
  st.SetParagraphAlignment(0, 3);
  st.SetText("neu");
  ASSERT_EQ(st.StyleRunCount(), 1);
  EXPECT_EQ(st.StyleRun(0)->Font().Utf8(), "System");
  // SetText drops the old alignment codes together with the old runs.
  EXPECT_EQ(st.ParagraphAlignment(0), 0);
  st.SetText("");
  EXPECT_EQ(st.StyleRunCount(), 0);
}

}  // namespace

// The report engine's RTF services as the rich-text element uses them.
#include <gtest/gtest.h>

#include "fw/StyledText.h"
#include "fw/Text.h"
#include "reports/StyledTextRtf.h"

namespace {

TEST(StyledTextRtf, FillsAndReplaces) {
  fw::StyledText st;
  // Old content shows that reading replaces the text instead of appending to it.
  st.SetText("old");
  StyledTextFromRtf(st,
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red0\\green0\\blue255;}"
                    "\\f0\\fs20 Name: {\\b\\cf1 M\\'fcller}\\par\\qr rechts}");
  EXPECT_EQ(st.Text().Utf8(), "Name: Müller\nrechts");
  // The runs are "Name: ", "Müller" and the rest with the paragraph mark. Run positions count from
  // 0, so the second starts at 6. The colour table's first entry is empty, which makes \cf1 the
  // blue one.
  ASSERT_EQ(st.StyleRunCount(), 3);
  const auto bold = st.StyleRun(1);
  EXPECT_EQ(bold->Text().Utf8(), "Müller");
  EXPECT_TRUE(bold->Bold());
  EXPECT_EQ(bold->Font().Utf8(), "Helvetica");
  EXPECT_EQ(bold->Size(), 10);
  EXPECT_EQ(bold->TextColor(), fw::Color::RGB(0, 0, 255));
  EXPECT_EQ(st.StyleRunRange(1).StartPos, 6);
  // Alignment codes are 1 for left, 2 for centred and 3 for right; paragraphs count from 0.
  EXPECT_EQ(st.ParagraphAlignment(0), 1);
  EXPECT_EQ(st.ParagraphAlignment(1), 3);
}

// The text must begin with the RTF header exactly. A single leading blank is enough to have it
// refused, and the old content is gone even then.
TEST(StyledTextRtf, TextThatIsNotRtfLeavesItEmpty) {
  for (const char* text : {"", "plain words", "{\\rt", " {\\rtf1 x}"}) {
    SCOPED_TRACE(text);
    fw::StyledText st;
    st.SetText("old");
    StyledTextFromRtf(st, text);
    EXPECT_EQ(st.StyleRunCount(), 0);
    EXPECT_EQ(st.Text().Utf8(), "");
  }
}

// The element puts two blanks between paragraph marks so an empty paragraph
// is kept; one blank belongs to \par, so the paragraph holds white space only.
TEST(StyledTextRtf, BlankParagraphBetweenParagraphMarks) {
  fw::StyledText st;
  StyledTextFromRtf(st, fw::ReplaceAll("{\\rtf1 eins\\par\\par zwei}", "\\par\\par", "\\par  \\par"));
  EXPECT_EQ(st.Text().Utf8(), "eins\n \nzwei");
  EXPECT_EQ(st.ParagraphCount(), 3);
  // StartPos counts from 0 and Mid from 1, hence the + 1.
  EXPECT_EQ(fw::Trim(fw::Mid(st.Text(), st.Paragraph(1).StartPos + 1, st.Paragraph(1).Length)).Utf8(), "");
}

TEST(StyledTextRtf, WrittenBackItReadsTheSame) {
  fw::StyledText st;
  // \pard resets the centring, so the second paragraph reads as left.
  StyledTextFromRtf(st, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\qc\\b Titel \\u8364?\\par\\pard\\b0\\i\\ul x{\\cf0}}");
  const fw::String rtf = RtfFromStyledText(st);
  EXPECT_TRUE(fw::StartsWith(rtf, "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl"));
  fw::StyledText back;
  StyledTextFromRtf(back, rtf);
  EXPECT_EQ(back.Text().Utf8(), st.Text().Utf8());
  EXPECT_EQ(back.StyleRunCount(), st.StyleRunCount());
  EXPECT_EQ(back.ParagraphAlignment(0), 2);
  EXPECT_EQ(back.ParagraphAlignment(1), 1);
  // Writing what was read back gives the identical string, so repeated saving does not let the
  // text drift.
  EXPECT_EQ(RtfFromStyledText(back).Utf8(), rtf.Utf8());
}

}  // namespace

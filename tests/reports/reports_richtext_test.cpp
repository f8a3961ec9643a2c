// The rich-text element and its wrapping, from small RTF fixtures read by
// the styled-text reader: lines and segments, alignment codes, line heights,
// placement, and the exports (a picture to the PDF filter).
#include <gtest/gtest.h>

#include <stdexcept>

#include "fw/Picture.h"
#include "fw/StyledText.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/StyledTextRtf.h"
#include "reports/modPrintingGlobals.h"
#include "support/RecordingFilter.h"

namespace pg = modPrintingGlobals;
using support::RecordingFilter;
using support::RecordingPdfFilter;

namespace {

// The page margin in pixels at 72 dpi, about 15 mm. Element positions are relative to it, so
// expected page positions add it.
constexpr double kMargin = 42.52;

// Wraps a body in a minimal header with one font; \fs counts half points, so \fs20 is 10 point.
std::string Rtf(const std::string& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs20 " + body + "}";
}

// "text|text" per line, "" for an empty segment.
std::vector<std::string> Lines(const CQVRRtf& e) {
  std::vector<std::string> out;
  for (const CQVRRtf::Line& line : e.WrappedLines()) {
    std::string s;
    // The bar goes before each segment but the first, so a line that ends in an empty segment
    // shows as a trailing bar, as in "eins |".
    for (std::size_t i = 0; i < line.size(); ++i) s += (i ? "|" : "") + line[i].text.Utf8();
    out.push_back(s);
  }
  return out;
}

class RichText : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // The page size and margins are globals, so they are set again for each test; other tests
    // change them. 595 by 842 is portrait A4 at 72 dpi.
    pg::SetPageWidth_Pixel(595);
    pg::SetPageHeight_Pixel(842);
    for (auto set : {pg::SetBorderLeft_Pixel, pg::SetBorderTop_Pixel, pg::SetBorderRight_Pixel,
                     pg::SetBorderBottom_Pixel})
      set(kMargin);
  }
  // Width at 72 dpi of `text` in the style of run `r` of `e`.
  static double Width(const CQVRRtf& e, int r, const std::string& text) {
    CQVRFont f;
    f.AssignStyle(e.StyledText().StyleRun(r).get());
    return pg::f_getStringWidth(fw::String(text), &f, false, true);
  }
};

// The blank at a break is swallowed, but just one: with two blanks the next line starts with the
// second. A word that is too wide is moved whole, which leaves an empty line before it even at the
// start of the text.
TEST_F(RichText, WrapsAtBlanksAndNeverCutsAWord) {
  struct Case {
    const char* name;
    std::string body;
    // width: the text of run 0 that must just fit (plus `extra` pixels)
    std::string fitting;
    double extra;
    std::vector<std::string> lines;
  } cases[] = {
      {"third word to the next line", "eins zwei drei", "eins zwei", 1, {"eins zwei", "drei"}},
      {"a run that fits stays whole", "eins zwei drei", "eins zwei drei", 0, {"eins zwei drei"}},
      {"exactly as wide fits", "eins zwei", "eins zwei", 0, {"eins zwei"}},
      {"two blanks: the second line begins with one", "Wasserwaage  i", "Wasserwaage", 0.5, {"Wasserwaage", " i"}},
      {"a word wider than the line stands alone", "Donaudampfschiff kurz", "Donau", 0,
       {"", "Donaudampfschiff", "kurz"}},
      {"a paragraph of blanks", "a\\par   \\par b", "a", 1, {"a", " ", "b"}},
      {"two paragraph marks: a blank line between", "eins\\par\\par zwei", "eins zwei", 0, {"eins", " ", "zwei"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQVRRtf e(fw::String(Rtf(c.body)));
    // The width is measured from the text rather than written down, so the cases do not depend on
    // the font's metrics. With extra 0 the text is exactly as wide as the element, which shows
    // that the comparison includes equality.
    e.Width_Pixel = Width(e, 0, c.fitting) + c.extra;
    e.Refresh(true);
    EXPECT_EQ(Lines(e), c.lines);
    EXPECT_EQ(e.eiAlignments.size(), c.lines.size());
  }
}

// The bold run does not fit after "eins ", so it moves whole to the next line. The line it left
// still gets a segment for it, with no text but with the bold run attached; code that walks the
// segments must expect empty ones.
TEST_F(RichText, RunsThatDoNotFitCloseTheLineWithAnEmptySegmentInTheirStyle) {
  CQVRRtf e(fw::String(Rtf("eins {\\b zweiundzwanzig}")));
  e.Width_Pixel = Width(e, 0, "eins ") + 2;
  e.Refresh(true);
  EXPECT_EQ(Lines(e), (std::vector<std::string>{"eins |", "zweiundzwanzig"}));
  ASSERT_EQ(e.WrappedLines()[0].size(), 2u);
  EXPECT_TRUE(e.WrappedLines()[0][1].run->Bold());
}

TEST_F(RichText, AlignmentsAndHeightsPerLine) {
  CQVRRtf e(fw::String(Rtf("\\qc eins zwei drei vier\\par\\ql klein {\\fs48 gross}")));
  e.Width_Pixel = Width(e, 0, "eins zwei") + 1;
  e.Refresh(true);
  // The number of lines depends on the font's widths, so just a minimum is asked for. The first
  // paragraph takes at least two lines, and each carries the paragraph's code 2 for centred.
  ASSERT_GE(e.eiAlignments.size(), 3u);
  EXPECT_EQ(e.eiAlignments[0], 2);
  EXPECT_EQ(e.eiAlignments[1], 2);
  EXPECT_EQ(e.eiAlignments.back(), 1);
  fw::StyleRun big;
  big.SetFont("Helvetica");
  big.SetSize(24);
  EXPECT_EQ(e.LineHeights().back(), pg::TextHeight(&big));  // the larger style decides
  const std::size_t n = e.LineHeights().size();
  double sum = 0;
  for (double h : e.LineHeights()) sum += h;
  // The automatic height is the sum of the line heights plus 2 pixels.
  EXPECT_DOUBLE_EQ(e.Height_Pixel(), sum + 2);
  e.SetHeight_Pixel(100);
  EXPECT_EQ(e.Height_Pixel(), 100);
  e.SetHeight_MM(10);
  EXPECT_DOUBLE_EQ(e.Height_MM(), 10);
  // Zero is not a height of its own: it drops the fixed height and brings the automatic one back.
  e.SetHeight_Pixel(0);
  EXPECT_DOUBLE_EQ(e.Height_Pixel(), sum + 2);
  e.CalculateLineHeights();  // appends again
  EXPECT_EQ(e.LineHeights().size(), 2 * n);
}

TEST_F(RichText, EmptyTextAndAWidthBeyondTheMargin) {
  CQVRRtf empty(fw::String("no rtf"));
  EXPECT_EQ(empty.Text().Utf8(), "");
  empty.CalculateLineHeights();
  EXPECT_TRUE(empty.WrappedLines().empty());
  EXPECT_TRUE(empty.LineHeights().empty());
  // Without lines the 2 extra pixels are left out as well.
  EXPECT_EQ(empty.Height_Pixel(), 0);

  CQVRRtf far(fw::String(Rtf("a b")));
  far.Left_Pixel = 600;
  // With no width set, the text runs to the right margin: 595 - 42.52 - 642.52 = -90.04. The
  // negative width is not clamped, so no word fits and each one gets its own line after an empty
  // first one.
  EXPECT_NEAR(far.Text_WidthPixel(), 595 - kMargin - (600 + kMargin), 1e-9);
  far.Refresh(true);
  EXPECT_EQ(Lines(far), (std::vector<std::string>{"", "a", "b"}));
}

TEST_F(RichText, LinesArePlacedByTheirAlignmentAndCutByTheHeight) {
  CQVRRtf e(fw::String(Rtf("\\qc mitte\\par\\qr rechts\\par\\ql links\\par x")));
  e.Left_Pixel = 10;
  e.Width_Pixel = 200;
  e.Refresh(true);
  ASSERT_EQ(e.Count(), 4);
  // Drawing happens at 288 dpi, four units to a 72 dpi pixel. A string shape's X is the middle of
  // its text, so the checks below add or subtract half the width to reach an edge.
  const double k = 4, left = 10 + kMargin;
  auto first = e.Item(0).As<fw::Group2D>();
  auto second = e.Item(1).As<fw::Group2D>();
  auto third = e.Item(2).As<fw::Group2D>();
  ASSERT_TRUE(first && second && third);
  auto mid = first->Item(0).As<fw::StringShape>();
  EXPECT_NEAR(mid->X(), (left + 100) * k, 1e-6);  // the middle of the element
  auto right = second->Item(0).As<fw::StringShape>();
  CQVRFont f;
  f.AssignStyle(e.StyledText().StyleRun(0).get());
  EXPECT_NEAR(right->X() + pg::f_getStringWidth("rechts", &f, true, false) / 2, (left + 200) * k, 1e-6);
  auto l = third->Item(0).As<fw::StringShape>();
  EXPECT_NEAR(l->X() - pg::f_getStringWidth("links", &f, true, false) / 2, left * k, 1e-6);
  const double h0 = e.LineHeights()[0];
  EXPECT_NEAR(mid->Y(), (kMargin + h0) * k, 1e-6);  // the baseline on the line's bottom

  // The changed code survives Refresh because lines that are already wrapped are not wrapped
  // again.
  e.eiAlignments[3] = 7;  // no known code: the page's left edge
  e.Refresh(true);
  auto odd = e.Item(3).As<fw::Group2D>()->Item(0).As<fw::StringShape>();
  EXPECT_NEAR(odd->X() - pg::f_getStringWidth("x", &f, true, false) / 2, 0, 1e-6);

  // Room for two lines and one pixel: the third line would stick out and is left away whole.
  e.SetHeight_Pixel(e.LineHeights()[0] + e.LineHeights()[1] + 1);
  e.Refresh(true);
  EXPECT_EQ(e.Count(), 2);  // no line drawn in part

  e.SetHeight_Pixel(0);
  e.Width_Pixel = 300;  // wider: the same breaks, the centred line moves
  e.Refresh(true);
  EXPECT_NEAR(e.Item(0).As<fw::Group2D>()->Item(0).As<fw::StringShape>()->X(), (left + 150) * k, 1e-6);
}

TEST_F(RichText, ThePdfFilterGetsAPictureOtherFiltersOnlyTheElement) {
  CQVRRtf e(10, 20, fw::String(Rtf("Hallo {\\b Welt}")));
  e.Width_Pixel = 100;
  RecordingPdfFilter pdf;
  e.ExportTo(&pdf);
  ASSERT_EQ(pdf.Sequence(), (std::vector<std::string>{"data:Rtf", "data:Image"}));
  // The picture is made at 288 dpi and placed at 72 / 288 = 25 percent. Its size has 3 spare
  // pixels each way before scaling, so a width of 100 gives 412.
  EXPECT_EQ(pdf.calls[1].scale, 25);
  EXPECT_DOUBLE_EQ(pdf.calls[1].x, e.Left_Pixel + kMargin);
  EXPECT_DOUBLE_EQ(pdf.calls[1].y, e.Top_Pixel + kMargin);
  EXPECT_EQ(pdf.calls[1].pictureWidth, static_cast<int>((100 + 3) * 4));
  EXPECT_EQ(pdf.calls[1].pictureHeight, static_cast<int>((e.Height_Pixel() + 3) * 4));
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_EQ(e.Count(), 1);

  RecordingFilter other;
  e.ExportTo(&other);
  EXPECT_EQ(other.Sequence(), (std::vector<std::string>{"data:Rtf"}));

  CQVRRtf empty(fw::String(Rtf("")));
  empty.Width_Pixel = 50;
  RecordingPdfFilter f2;
  empty.ExportTo(&f2);
  ASSERT_EQ(f2.calls.size(), 2u);
  EXPECT_EQ(f2.calls[1].pictureWidth, (50 + 3) * 4);
  EXPECT_EQ(f2.calls[1].pictureHeight, 3 * 4);
}

// The exception must not leave ExportTo, or the test would fail at the call. The export state is
// cleared all the same and the preview line is drawn again.
TEST_F(RichText, AFailingPdfFilterLeavesTheResolutionAndNoExportState) {
  CQVRRtf e(fw::String(Rtf("Hallo")));
  RecordingPdfFilter f;
  f.onDataHook = [](fw::Object* o) {
    if (dynamic_cast<CQVRImage*>(o)) throw std::runtime_error("filter failed");  // inside the picture route
  };
  e.ExportTo(&f);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_FALSE(e.IsExporting());
  EXPECT_EQ(e.CurrentFilter(), nullptr);
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(RichText, ItsRtfReadsBackToTheSameText) {
  CQVRRtf e(fw::String(Rtf("Gr\\'fc\\'dfe {\\i aus} \\u8364? Wien\\par zweite")));
  fw::StyledText back;
  StyledTextFromRtf(back, e.RTFData());
  EXPECT_EQ(back.Text().Utf8(), e.Text().Utf8());
  EXPECT_EQ(e.Text().Utf8(), "Grüße aus € Wien\nzweite");
}

}  // namespace

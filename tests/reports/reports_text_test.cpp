// The text element: layout (one line fitted and cut, wrapped lines, the box
// height), placement by alignment, turned texts as pictures, the export
// sequence, and pixels of an offscreen rendering.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/RecordingFilter.h"

namespace pg = modPrintingGlobals;
using support::RecordingFilter;

namespace {

// Added to an element's own left and top wherever a position on the page is expected.
constexpr double kMargin = 42.52;

class TextElement : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    pg::SetPageWidth_Pixel(595);
    pg::SetPageHeight_Pixel(842);
    for (auto set : {pg::SetBorderLeft_Pixel, pg::SetBorderTop_Pixel, pg::SetBorderRight_Pixel,
                     pg::SetBorderBottom_Pixel})
      set(kMargin);
  }
  // Measures in the element's own font at the current resolution. At the default 288 dpi the
  // result is four times the width in 72 dpi pixels.
  static double W(const CQVRText& t, const fw::String& s) {
    return pg::f_getStringWidth(s, t.Font.get(), t.IsPrinting(), false);
  }
};

// A line is 1.2 font sizes high: 10 point gives 12, which is 4.233 mm and is rounded to 4.23.
// Measuring at another resolution must not change that.
TEST_F(TextElement, OneLineIsOneLineSpacingHighAtAnyResolution) {
  for (int dpi : {288, 72, 300}) {
    pg::ResolutionScope scope(dpi);
    CQVRText t(0, 0, "Rechnung", 10, "Helvetica");
    t.Refresh(true);
    EXPECT_DOUBLE_EQ(t.TextHeight_MM(), 4.23) << dpi;
  }
}

// Without a width there is no box to align in, so Refresh overwrites Align itself with "left"; the
// caller's "right" is lost.
TEST_F(TextElement, AutomaticWidthAlignsLeftAndTakesTheTextsWidth) {
  CQVRText t(10, 10, "Summe netto", 10, "Helvetica");
  t.Align = "right";
  t.Refresh(true);
  EXPECT_EQ(t.Align.Utf8(), "left");
  EXPECT_NEAR(t.TextWidth_Pixel(), W(t, t.Text) / 4, 1e-9);
  ASSERT_EQ(t.Count(), 1);
  auto s = t.Item(0).As<fw::StringShape>();
  // X is the middle of the text: the left edge is (28.35 + 42.52) * 4, about 283.5, and half the
  // text's width is added.
  EXPECT_NEAR(s->X(), (10 * 2.8346456692913 + kMargin) * 4 + W(t, t.Text) / 2, 1e-6);
  EXPECT_NEAR(s->Y(), (10 * 2.8346456692913 + kMargin) * 4 + 40, 1e-6);  // one font size below the top
  EXPECT_EQ(s->TextSize(), 40);
}

// On a single line each break becomes one blank, with \r\n counting as one break.
TEST_F(TextElement, OneLineIsCutToTheBoxWithOrWithoutPoints) {
  struct Case {
    const char* name;
    const char* text;
    bool points;
    double width;
    const char* want;  // nullptr: the text with blanks for its breaks
  } cases[] = {
      {"fits", "a\nb\r\nc", true, 200, "a b c"},
      {"cut with points", "Eine sehr lange Zeile, die nicht passt", true, 60, nullptr},
      {"cut without points", "Eine sehr lange Zeile, die nicht passt", false, 60, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQVRText t(0, 0, c.text, 10, "Helvetica");
    t.Width_Pixel = c.width;
    t.CuttingTextWithPoints = c.points;
    t.Refresh(true);
    ASSERT_EQ(t.LinesCount(), 1);
    const fw::String line = t.Lines(1);
    if (c.want) {
      EXPECT_EQ(line.Utf8(), c.want);
      // Text_Cutted is filled whenever the line differs from the source text, so "a b c" is
      // reported here although nothing was too wide.
      EXPECT_EQ(t.Text_Cutted().Utf8(), c.want == std::string(c.text) ? "" : c.want);
      continue;
    }
    EXPECT_EQ(fw::EndsWith(line, "..."), c.points) << line.Utf8();
    // Both sides are at 288 dpi, so the box width of 60 counts as 240. The points have to fit
    // within it too.
    EXPECT_LT(pg::f_getStringWidth(line, t.Font.get(), false, false), c.width * 4);
    EXPECT_EQ(t.Text_Cutted(), line);
  }
}

// The 6 is the smallest size allowed. The line is still too wide at that size, so it is cut as
// well. A second Refresh must not shrink it again, and the size asked for stays readable as the
// default.
TEST_F(TextElement, AutomaticSizeShrinksOnceDownToTheMinimum) {
  CQVRText t(0, 0, "Eine Zeile, die auch in sechs Punkt nicht in den Kasten passt", 14, "Helvetica");
  t.Width_Pixel = 40;
  t.SetFont_AutoSize(6);
  t.Refresh(true);
  EXPECT_EQ(t.FontSize_Used(), 6);
  EXPECT_EQ(t.FontSize_Default(), 14);
  EXPECT_TRUE(t.Font_Resized());
  EXPECT_TRUE(fw::EndsWith(t.Lines(1), "..."));
  t.Refresh(true);
  EXPECT_EQ(t.FontSize_Used(), 6);

  CQVRText fits(0, 0, "Kurz", 14, "Helvetica");
  fits.Width_Pixel = 300;
  fits.SetFont_AutoSize(6);
  fits.Refresh(true);
  EXPECT_EQ(fits.FontSize_Used(), 14);
}

// Angles are radians and compared with the two-decimal constants. A more exact pi such as
// 3.1415926 is refused and reads as 0, as do degrees, so callers must pass exactly 3.14, 1.57 or
// -1.57.
TEST_F(TextElement, RotationKeepsOnlyItsFourAngles) {
  CQVRText t;
  for (double a : {3.14, 1.57, -1.57, 0.0}) {
    t.SetRotateAngel(a);
    EXPECT_EQ(t.RotateAngel(), a);
  }
  for (double a : {90.0, 3.1415926, 1.5}) {
    t.SetRotateAngel(a);
    EXPECT_EQ(t.RotateAngel(), 0);
  }
}

TEST_F(TextElement, WrappedTextKeepsItsFirstLinesAndWhatFoundNoRoom) {
  CQVRText t(0, 0, "eins zwei drei vier fuenf sechs sieben acht neun zehn", 10, "Helvetica");
  t.WrapLines = true;
  t.Width_Pixel = 60;
  t.Refresh(true);
  ASSERT_GT(t.LinesCount(), 2);
  for (int i = 1; i <= t.LinesCount(); ++i) {
    EXPECT_FALSE(fw::EndsWith(t.Lines(i), " "));
    // A single word may be wider than the box because words are not cut, so lines without a blank
    // are not measured.
    if (fw::InStr(t.Lines(i), " ") > 0)  // a line of several words fits
      EXPECT_LE(pg::f_getStringWidth(t.Lines(i), t.Font.get(), true, false), 60 * 4);
  }
  const int lines = t.LinesCount();
  EXPECT_EQ(t.Count(), lines);
  // Once wrapped, the lines are kept: a new Text does not show after Refresh, even a forced one.
  t.Text = "neu";
  t.Refresh(true);
  EXPECT_EQ(t.LinesCount(), lines);  // the old lines stay
  EXPECT_EQ(t.Text_Missing().Utf8(), "");
  EXPECT_EQ(t.Text_Cutted().Utf8(), "");

  CQVRText boxed(0, 0, "eins zwei drei vier fuenf sechs sieben acht neun zehn\nelf", 10, "Helvetica");
  boxed.WrapLines = true;
  boxed.Width_Pixel = 60;
  // A line takes 12 pixels, so a height of 20 cannot hold the whole text. What found no room is
  // kept with its original line break.
  boxed.SetHeight_Pixel(20);
  boxed.Refresh(true);
  EXPECT_LT(boxed.LinesCount(), lines + 1);
  const fw::String missing = boxed.Text_Missing();
  EXPECT_TRUE(fw::EndsWith(missing, "zehn\nelf")) << missing.Utf8();
}

// Upright text goes to the filter as text at 72 dpi: the element twice as data, then one call per
// line from the top down. The lines are 1.2 font sizes apart, here 12 pixels.
TEST_F(TextElement, ExportHandsDataTwiceThenEveryLine) {
  CQVRText t(10, 20, "Zeile eins\nZeile zwei", 10, "Helvetica");
  t.WrapLines = true;
  t.Width_Pixel = 300;
  RecordingFilter f;
  t.ExportTo(&f);
  ASSERT_EQ(f.Sequence(), (std::vector<std::string>{"data:Text", "data:Text", "text:Text:Zeile eins",
                                                    "text:Text:Zeile zwei"}));
  EXPECT_EQ(f.calls[0].x, f.calls[1].x);
  EXPECT_DOUBLE_EQ(f.calls[0].x, t.Left_Pixel + kMargin);
  EXPECT_NEAR(f.calls[3].y - f.calls[2].y, 10 * 1.2, 1e-9);
  EXPECT_EQ(f.calls[2].angle, 0);
  EXPECT_EQ(f.calls[2].dpi, 72);
  // The export ends with a fresh drawing for the preview, one item per line, at the restored 288
  // dpi.
  EXPECT_EQ(t.Count(), 2);  // the preview drawing afterwards
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

// A turned text sends no text calls; an image takes their place, made at 288 dpi and therefore
// scaled to 72 / 288 = 25 percent. The preview holds a single picture as well, however the text is
// turned.
TEST_F(TextElement, TurnedTextIsExportedAsAPictureAt288Dpi) {
  for (double angle : {3.14, 1.57, -1.57}) {
    SCOPED_TRACE(angle);
    CQVRText t(10, 20, "Quer", 10, "Helvetica");
    t.SetRotateAngel(angle);
    t.SetHeight_Pixel(50);
    RecordingFilter f;
    t.ExportTo(&f);
    ASSERT_EQ(f.Sequence(), (std::vector<std::string>{"data:Text", "data:Text", "data:Image"}));
    EXPECT_EQ(f.calls[2].scale, 25);
    EXPECT_DOUBLE_EQ(f.calls[2].x, t.Left_Pixel + kMargin);
    EXPECT_DOUBLE_EQ(f.calls[2].y, t.Top_Pixel + kMargin);
    EXPECT_EQ(f.calls[1].dpi, 288);  // measured at 288 during the export
    EXPECT_EQ(pg::Resolution_DPI(), 288);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_TRUE(t.Item(0).As<fw::PixmapShape>());
  }
}

TEST_F(TextElement, AFailingFilterLeavesTheResolutionAndNoExportState) {
  // Covers both routes, upright text and picture. The filter fails at its second data call, and
  // the error must stay inside ExportTo.
  for (double angle : {0.0, 1.57}) {
    CQVRText t(0, 0, "Quer", 10, "Helvetica");
    t.SetRotateAngel(angle);
    RecordingFilter f;
    int calls = 0;
    f.onDataHook = [&](fw::Object*) {
      if (++calls == 2) throw std::runtime_error("filter failed");  // after the switch to 288
    };
    t.ExportTo(&f);
    EXPECT_EQ(pg::Resolution_DPI(), 288);
    EXPECT_FALSE(t.IsExporting());
    EXPECT_EQ(t.CurrentFilter(), nullptr);
    EXPECT_EQ(t.Count(), 1);
  }
}

TEST_F(TextElement, QuarterTurnedLinesMakeAPictureOfOneLineHeightAndEightEach) {
  CQVRText t(0, 0, "a b c", 10, "Helvetica");
  t.WrapLines = true;
  t.SetRotateAngel(1.57);
  t.SetHeight_Pixel(2);  // so narrow that every word has a line
  t.Refresh(true);
  ASSERT_EQ(t.LinesCount(), 3);
  auto shape = t.Item(0).As<fw::PixmapShape>();
  ASSERT_TRUE(shape);
  // In a quarter turn the lines lie side by side across the picture: 3 * 48 + 3 * 8 = 168 pixels
  // wide. The box height takes the part of the line length, 2 * 4 = 8.
  EXPECT_EQ(shape->Image()->Width(), static_cast<int>(3 * (10 * 4 * 1.2) + 8 * 3));
  EXPECT_EQ(shape->Image()->Height(), 8);  // the box height at 288 dpi

  // The room for a quarter-turned line is the box height, which is not set here, so the width of
  // 100 does not help. Nothing of the text fits, and just the points are left, or an empty line
  // without them.
  CQVRText cut(0, 0, "Quer und ohne Hoehe", 10, "Helvetica");
  cut.SetRotateAngel(-1.57);
  cut.Width_Pixel = 100;
  cut.Refresh(true);
  EXPECT_EQ(cut.Lines(1).Utf8(), "...");
  cut.CuttingTextWithPoints = false;
  cut.Refresh(true);
  EXPECT_EQ(cut.Lines(1).Utf8(), "");
}

TEST_F(TextElement, HitTestsTurnTheBoxWithTheText) {
  CQVRText t;
  // Takes the margin off again, so the box covers 100 to 150 across and 200 to 220 down in page
  // coordinates. Its edges count as inside.
  t.Left_Pixel = 100 - kMargin;
  t.Top_Pixel = 200 - kMargin;
  t.Width_Pixel = 50;
  t.SetHeight_Pixel(20);
  EXPECT_TRUE(t.InCoordinates(150, 220));
  EXPECT_FALSE(t.InCoordinates(150, 221));
  std::int32_t h = 0;
  // A point 2 pixels outside the bottom right corner still grabs the resize handle, which is
  // reported through the last argument as 4.
  EXPECT_TRUE(t.InResizeCoordinates(152, 222, h));
  EXPECT_EQ(h, 4);
  // A quarter turn swaps width and height around the same top left corner: the box now covers 100
  // to 120 and 200 to 250.
  t.SetRotateAngel(1.57);
  EXPECT_TRUE(t.InCoordinates(120, 250));
  EXPECT_FALSE(t.InCoordinates(150, 220));
}

TEST_F(TextElement, TextShowsOnThePageWhereItsBoxIs) {
  CQVRText t(20, 20, "HHHH", 24, "Helvetica");
  // Must come before Refresh: at 72 dpi one drawing unit is one page pixel, so the shapes can be
  // drawn without scaling. It also makes W measure in page pixels below.
  pg::ResolutionScope at72(72);
  t.Refresh(true);
  auto page = fw::New<fw::Picture>(595, 842, 32);
  for (const auto& item : t.Items()) page->Graphics()->DrawObject(item, 0, 0);
  const int left = static_cast<int>(kMargin + pg::MMToPixel(20)), top = static_cast<int>(kMargin + pg::MMToPixel(20));
  int inside = 0, outside = 0;
  // Scans past the box on each side, so that text drawn in the wrong place is counted as outside.
  // The box has a pixel or two of slack for rounding.
  for (int y = top - 30; y < top + 60; ++y)
    for (int x = left - 30; x < left + 150; ++x) {
      const bool dark = page->Pixel(x, y).Red() < 128;
      const bool inBox = x >= left && x < left + W(t, t.Text) + 1 && y >= top && y <= top + 24 + 2;
      (inBox ? inside : outside) += dark ? 1 : 0;
    }
  // Keeps an empty page from passing, since that would have no dark pixels outside either.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace

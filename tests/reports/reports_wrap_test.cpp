// The text element's wrapping, fitting, measures, hit tests and geometry.
// Box widths come from the measuring function, never from pixel constants.
#include <gtest/gtest.h>

#include <cmath>

#include "fw/testing.h"
#include "reports/CQVRText.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// Lays out CQVRText elements and checks the lines, sizes and hit areas that come back. Page size
// and margins are global state in modPrintingGlobals, so the fixture sets them before each test;
// free widths and hit tests are computed from them. A call to TextHeight_MM runs the layout, and
// the line count and the width of a free text are zero until then. Text measures come in units of
// the printing resolution and are scaled to pixels before they become box widths.
constexpr double kMargin = 42.52;

class Wrap : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    pg::SetPageWidth_Pixel(595);
    pg::SetPageHeight_Pixel(842);
    for (auto set : {pg::SetBorderLeft_Pixel, pg::SetBorderTop_Pixel, pg::SetBorderRight_Pixel,
                     pg::SetBorderBottom_Pixel})
      set(kMargin);
  }
  // A box width in pixels that holds `s` exactly, as the wrap measures it.
  static double Fits(const CQVRText& t, const char* s) {
    // The divisor is the number of measuring units in a pixel of 1/72 inch: 4 at 288 dpi, the
    // factor some tests below write out.
    return pg::f_getStringWidth(s, t.Font.get(), true, false) / (pg::Resolution_DPI() / 72.0);
  }
  static std::vector<std::string> Lines(CQVRText& t) {
    // Called for its layout, not its result: without it LinesCount would still be 0 and the list
    // empty.
    t.TextHeight_MM();
    std::vector<std::string> out;
    for (int i = 1; i <= t.LinesCount(); ++i) out.push_back(t.Lines(i).Utf8());
    return out;
  }
  static fw::Ref<CQVRText> Wrapped(const char* text) {
    auto t = fw::New<CQVRText>();
    t->Text = text;
    t->WrapLines = true;
    return t;
  }
};

TEST_F(Wrap, ParagraphsWordsBlanksAndCarets) {
  // The rows fix these rules: a word wider than the box stays whole on its own line; blanks inside
  // and at the start of a line are kept, trailing ones dropped. A caret is a preferred break: it
  // disappears where the line breaks at it, and stays in the text when the box is wide enough.
  struct Case {
    const char* text;
    const char* fit;  // the box holds exactly this; "" = a wide box
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb", "", {"a", "b"}},
      {"a\r\n\r\nb", "", {"a", "", "b"}},
      {"Donaudampfschifffahrt ab", "ab ab", {"Donaudampfschifffahrt", "ab"}},
      {"ab ab Donaudampfschifffahrt", "ab ab", {"ab ab", "Donaudampfschifffahrt"}},
      {"ab  cd", "ab  cd", {"ab  cd"}},
      {"ab   ", "", {"ab"}},
      {"aa bb ^cc dd", "aa bb", {"aa bb", "cc dd"}},
      {"aa bb ^cc dd", "", {"aa bb ^cc dd"}},
      {"  eingerückt", "", {"  eingerückt"}},
  };
  for (const Case& c : cases) {
    auto t = Wrapped(c.text);
    t->Width_Pixel = c.fit[0] ? Fits(*t, c.fit) : 400;
    EXPECT_EQ(Lines(*t), c.lines) << c.text;
  }
  // An empty text gives no line at all, unlike the blank paragraph above, which gives an empty
  // one.
  auto empty = Wrapped("");
  empty->Width_Pixel = 100;
  EXPECT_TRUE(Lines(*empty).empty());
  EXPECT_EQ(empty->LinesCount(), 0);
  EXPECT_TRUE(empty->Text_Missing().IsEmpty());
}

TEST_F(Wrap, AFullBoxStopsAndKeepsTheMissingText) {
  auto t = Wrapped("aaaa bbbb cccc dddd eeee\nzweiter Absatz");
  t->Width_Pixel = Fits(*t, "aaaa");
  const double k = pg::Resolution_DPI() / 72.0;
  // The distance from one line to the next, in measuring units. The first line needs just its
  // ascent and each further one a pitch, so two pitches plus the ascent hold three lines.
  const double pitch = t->Font->FontSize * k * t->LineSpace;
  // Two lines and the ascent fit exactly.
  t->SetHeight_Pixel((2 * pitch + pg::f_getTextAscent(t->Font.get(), false)) / k);
  EXPECT_EQ(Lines(*t), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
  // The rest starts at the first word without a line and keeps the paragraph break, while the
  // blank before "dddd" is gone.
  EXPECT_EQ(t->Text_Missing().Utf8(), "dddd eeee\nzweiter Absatz");
  EXPECT_TRUE(t->Text_IsToLong());
  // A wrapped text reports what did not fit through Text_Missing; Text_Cutted serves the single
  // line, as the next test shows.
  EXPECT_TRUE(t->Text_Cutted().IsEmpty());
  // Turned or without height: every line, nothing missing.
  for (double angle : {3.14, 1.57, -1.57}) {
    auto turned = Wrapped("aaaa bbbb cccc dddd eeee\nzweiter Absatz");
    turned->Width_Pixel = t->Width_Pixel;
    // The same height that stopped the upright text after three lines must not limit a turned one.
    turned->SetHeight_Pixel(t->Height_Pixel());
    turned->SetRotateAngel(angle);
    if (angle != 3.14) turned->SetHeight_Pixel(t->Width_Pixel);  // the wrap runs along the height
    EXPECT_EQ(Lines(*turned).size(), 7u) << angle;  // "zweiter" and "Absatz" too
    EXPECT_TRUE(turned->Text_Missing().IsEmpty()) << angle;
  }
  // Lines counts from 1, and an index outside the range gives an empty string instead of an error.
  EXPECT_EQ(t->Lines(0).Utf8(), "");
  EXPECT_EQ(t->Lines(t->LinesCount() + 1).Utf8(), "");
  EXPECT_EQ(t->Lines(1).Utf8(), "aaaa");
}

TEST_F(Wrap, MeasuresOfWrappedAndSingleLines) {
  auto three = Wrapped("a\nb\nc");
  three->Width_Pixel = 100;
  // 36 pixels / 72 x 25.4 = 12.7 mm.
  EXPECT_DOUBLE_EQ(three->TextHeight_MM(), 12.7);  // 3 x 12 pixels
  // Asking again must not add the lines a second time, which would double the height.
  EXPECT_DOUBLE_EQ(three->TextHeight_MM(), 12.7);
  EXPECT_NEAR(three->TextHeight_Pixel(), 36, 1e-9);
  EXPECT_NEAR(three->TextHeight_Inch(), 0.5, 1e-9);
  auto free = Wrapped("ohne Breite");
  free->Left_Pixel = 10;
  EXPECT_NEAR(free->TextWidth_Pixel(), 0, 1e-9);
  free->TextHeight_MM();
  // Without a width the layout takes the room up to the right margin. Left_Pixel counts from the
  // left margin, so this is 595 - 42.52 - 52.52 = 499.96.
  EXPECT_NEAR(free->TextWidth_Pixel(), 595 - kMargin - (10 + kMargin), 1e-9);

  CQVRText single;
  single.Text = "Ein einzeiliger Text, der zu lang ist";
  single.Width_Pixel = Fits(single, "Ein einzeiliger") ;
  EXPECT_TRUE(single.Text_IsToLong());  // judged without a layout
  EXPECT_EQ(single.LinesCount(), 0);
  const fw::String cut = single.Text_Cutted();
  // The cut expects its width in measuring units, hence the factor 4.
  EXPECT_EQ(cut.Utf8(), pg::f_getCuttingText(single.Text, single.Width_Pixel * 4, single.Font.get(), true).Utf8());
  EXPECT_EQ(cut.Utf8().substr(cut.Utf8().size() - 3), "...");
  EXPECT_TRUE(single.Text_Missing().IsEmpty());
  CQVRText fits;
  fits.Text = "kurz";
  fits.Width_Pixel = 200;
  EXPECT_FALSE(fits.Text_IsToLong());
  EXPECT_TRUE(fits.Text_Cutted().IsEmpty());
  CQVRText none;
  EXPECT_FALSE(none.Text_IsToLong());
  // Even without text a single line has a height. Millimetres are rounded to two places: 12 /
  // 2.8346 = 4.2333 becomes 4.23.
  EXPECT_NEAR(none.TextHeight_MM(), std::round(12 / 2.8346456692913 * 100) / 100, 1e-12);
  CQVRText turned;
  turned.Text = "quer";
  turned.SetRotateAngel(-1.57);
  const double w = pg::f_getStringWidth("quer", turned.Font.get(), true, false);
  const double blank = pg::f_getStringWidth(" ", turned.Font.get(), true, false);
  // For a quarter turn the height is the length of the text plus half a blank, divided by 4 for
  // pixels, then converted to millimetres and rounded.
  EXPECT_NEAR(turned.TextHeight_MM(), std::round((w + blank / 2) / 4 / 2.8346456692913 * 100) / 100, 1e-9);
}

TEST_F(Wrap, ShrinkingStopsAtTheFirstSizeThatFits) {
  CQVRText t;
  t.Text = "Ein Text zum Schrumpfen";
  t.Font->FontSize = 12;
  CQVRFont at9;
  at9.FontSize = 9;
  // Half a pixel more than the text needs at size 9, so shrinking from 12 has to end at 9 or
  // slightly below, well before the minimum of 6.
  t.Width_Pixel = pg::f_getStringWidth(t.Text, &at9, false, false) / 4 + 0.5;
  t.SetFont_AutoSize(6);
  t.TextHeight_MM();
  EXPECT_EQ(t.FontSize_Default(), 12);
  EXPECT_LE(t.FontSize_Used(), 9);
  EXPECT_GE(t.FontSize_Used(), 8);
  EXPECT_TRUE(t.Font_Resized());
  EXPECT_TRUE(t.Text_Cutted().IsEmpty());
  EXPECT_TRUE(t.Font_AutoSize());
  // Zero switches the shrinking off but leaves the minimum at 6, and Font_Resized turns false
  // without another layout.
  t.SetFont_AutoSize(0);
  EXPECT_FALSE(t.Font_AutoSize());
  EXPECT_EQ(t.FontSize_Min(), 6);
  EXPECT_FALSE(t.Font_Resized());
  CQVRText high;
  high.Text = "Ein Text zum Schrumpfen";
  high.Font->FontSize = 10;
  high.Width_Pixel = 20;
  high.SetFont_AutoSize(12);  // a minimum above the size: the size stays, the text is cut
  high.TextHeight_MM();
  EXPECT_EQ(high.FontSize_Used(), 10);
  EXPECT_FALSE(high.Text_Cutted().IsEmpty());
}

TEST_F(Wrap, GeometryRotationAndHitTests) {
  CQVRText t;
  // Angles are compared with the rounded values 1.57, -1.57 and 3.14; a more exact quarter turn,
  // degrees or a negative half turn leave the angle at 0.
  for (double bad : {1.5708, 90.0, -3.14}) {
    t.SetRotateAngel(bad);
    EXPECT_EQ(t.RotateAngel(), 0) << bad;
  }
  t.SetRotateAngel(-1.57);
  EXPECT_EQ(t.RotateAngel(), -1.57);
  t.SetRotateAngel(0);
  t.SetWidth_MM(10);
  EXPECT_NEAR(t.Width_Pixel, 28.346456692913, 1e-9);
  t.SetHeight_Inch(1);
  // Inches pass through the shortened factor 2.8346456692913 pixels per millimetre; times 25.4 it
  // gives slightly less than 72.
  EXPECT_NEAR(t.Height_Pixel(), 71.999999999999, 1e-9);
  EXPECT_NEAR(t.Height_MM(), 25.4, 1e-9);
  t.SetLeft_DTP(72);
  EXPECT_NEAR(t.Left_Pixel, 71.999999999999, 1e-9);
  t.Left_Pixel = 72;
  EXPECT_NEAR(t.Left_DTP(), 72.000000000001, 1e-9);
  t.SetTop_DTP(0);
  EXPECT_EQ(t.Top_DTP(), 0);
  CQVRText made(10, 20, "Text", 12, "Arial");
  EXPECT_NEAR(made.Left_MM(), 10, 1e-9);
  EXPECT_EQ(made.Font->FontSize, 12);
  EXPECT_EQ(made.LineSpace, 1.2);
  EXPECT_EQ(made.Align.Utf8(), "left");
  EXPECT_EQ(made.VerticalAlign.Utf8(), "bottom");

  // An upright wrapped text of three lines, 36 pixels high, 100 wide.
  auto h = Wrapped("a\nb\nc");
  h->Left_Pixel = 10;
  h->Top_Pixel = 20;
  h->Width_Pixel = 100;
  // Hit tests use page coordinates, margins included: left 10 + 42.52 = 52.52, top 20 + 42.52 =
  // 62.52, right 152.52, bottom 98.52. The edges belong to the element.
  EXPECT_TRUE(h->InCoordinates(52.52, 62.52));
  EXPECT_TRUE(h->InCoordinates(152.52, 98.5));
  EXPECT_FALSE(h->InCoordinates(152.6, 80));
  EXPECT_FALSE(h->InCoordinates(100, 98.6));
  std::int32_t handle = 0;
  // Handle 4 is the bottom right corner at (152.52, 98.52), and it reaches about 2 pixels either
  // way. The miss at x = 155 is 2.48 away and must leave the caller's handle untouched.
  EXPECT_TRUE(h->InResizeCoordinates(154.5, 100.5, handle));
  EXPECT_EQ(handle, 4);
  handle = 0;
  EXPECT_TRUE(h->InResizeCoordinates(150.52, 96.52, handle));
  handle = 7;
  EXPECT_FALSE(h->InResizeCoordinates(155, 98, handle));
  EXPECT_EQ(handle, 7);

  CQVRText q;
  q.Text = "quer";
  q.SetRotateAngel(-1.57);
  q.Left_Pixel = 10;
  q.Top_Pixel = 20;
  q.Width_Pixel = 100;
  const double th = q.TextHeight_Pixel();
  // Turned, the extents swap: the text height runs along x and Width_Pixel along y, so the far
  // corner is (52.52 + th, 162.52).
  EXPECT_TRUE(q.InCoordinates(52.52 + th - 0.01, 62.52 + 99));
  EXPECT_FALSE(q.InCoordinates(52.52 + th + 0.1, 62.52 + 50));
  EXPECT_TRUE(q.InResizeCoordinates(52.52 + th, 162.52, handle));
}

}  // namespace

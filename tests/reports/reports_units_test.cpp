// Report units, element kinds and the layout-file extension.
#include <gtest/gtest.h>

#include <thread>

#include "fw/Random.h"
#include "fw/StyledText.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

// The factor 2.8346456692913 is 72 / 25.4 cut off after 13 decimals, so an inch comes out a hair
// under 72 pixels. Inches to points do not go through millimetres and stay exact. Rounding pixel
// values down to whole numbers would therefore give 71.
TEST(ReportUnits, ConversionsGoThroughMillimetres) {
  EXPECT_EQ(pg::InchToPixel(1), 25.4 * 2.8346456692913);
  EXPECT_NEAR(pg::InchToPixel(1), 71.999999999999, 1e-12);
  EXPECT_NE(pg::InchToPixel(1), 72.0);
  EXPECT_NEAR(pg::PointToPixel(72), 71.999999999999, 1e-12);
  EXPECT_DOUBLE_EQ(pg::PointToPixel(1), 0.9999999999999862);
  EXPECT_NEAR(pg::PointToPixel(-72), -71.999999999999, 1e-12);
  EXPECT_EQ(pg::InchToPoint(1), 72.0);
  EXPECT_EQ(pg::PointToInch(72), 1.0);
  EXPECT_EQ(pg::InchToMM(1), 25.4);
  EXPECT_EQ(pg::MMToPixel(15), 15 * 2.8346456692913);
  for (double (*f)(double) : {pg::MMToPixel, pg::PointToInch, pg::InchToPoint, pg::InchToMM, pg::InchToPixel,
                              pg::PointToPixel})
    EXPECT_EQ(f(0), 0.0);
}

// Both chart classes share one name. Fonts, reports and null are not elements and give an empty
// name.
TEST(ReportUnits, ElementKinds) {
  struct Case {
    fw::Ref<fw::Object> object;
    const char* name;
  } cases[] = {
      {fw::New<CQVRCheckbox>(), "Checkbox"}, {fw::New<CQVRRtf>(), "Rtf"},
      {fw::New<CQVRTriangle>(), "Triangle"}, {fw::New<CQVRGroup>(), "Group"},
      {fw::New<CQVRImage>(), "Image"},       {fw::New<CQVRLine>(), "Line"},
      {fw::New<CQVRRectangle>(), "Rectangle"}, {fw::New<CQVRText>(), "Text"},
      {fw::New<CQVROval>(), "Oval"},         {fw::New<CQVRChart_Bars>(), "Chart"},
      {fw::New<CQVRChart_Lines>(), "Chart"}, {fw::New<CQVRFont>(), ""},
      {fw::New<CQVRReport>(), ""},           {nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pg::ElementTypeName(c.object.get()).Utf8(), c.name) << c.name;
  // A designer's element named as its base.
  class EditableText : public CQVRText {};
  // A derived class is recognised by its base, so the lookup must not depend on the exact type.
  EditableText t;
  EXPECT_EQ(pg::ElementTypeName(&t).Utf8(), "Text");
}

// The first entry of the list counts, up to a semicolon or comma, without its dot and in lower
// case.
TEST(ReportUnits, LayoutFileExtension) {
  EXPECT_EQ(pg::ReportFileExtension().Utf8(), "kdf");
  EXPECT_EQ(pg::ReportFileExtensionOf(".KDF;.txt").Utf8(), "kdf");
  EXPECT_EQ(pg::ReportFileExtensionOf(".Abc,.def").Utf8(), "abc");
  EXPECT_EQ(pg::ReportFileExtensionOf("kdf").Utf8(), "kdf");
}

TEST(ReportUnits, ResolutionIsPerThreadAndScoped) {
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  {
    pg::ResolutionScope at72(72);
    EXPECT_EQ(pg::Resolution_DPI(), 72);
    std::int32_t other = 0;
    // The thread is joined before the value is read. It starts with its own 288, untouched by the
    // scope of the thread that made it.
    std::thread([&] { other = pg::Resolution_DPI(); }).join();
    EXPECT_EQ(other, 288);
  }
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

TEST(ReportUnits, MarginsInMillimetres) {
  CQVRReport report;  // 15 mm each
  EXPECT_DOUBLE_EQ(pg::BorderLeft_Pixel(), 15 * 2.8346456692913);
  // The order is left, right, top, bottom. Zero is taken as a real margin and a negative one is
  // not clamped. The values land in the globals, not just in the report.
  report.Set_BorderWidth_MM(0, -3, 10, 20);
  EXPECT_EQ(pg::BorderLeft_Pixel(), 0.0);
  EXPECT_DOUBLE_EQ(pg::BorderRight_Pixel(), -3 * 2.8346456692913);
  EXPECT_DOUBLE_EQ(pg::BorderTop_Pixel(), 10 * 2.8346456692913);
  EXPECT_DOUBLE_EQ(pg::BorderBottom_Pixel(), 20 * 2.8346456692913);
}

TEST(ReportUnits, PixelsToMillimetresInchesAndPoints) {
  EXPECT_EQ(pg::MMToPixel(-15), -15 * 2.8346456692913);
  EXPECT_EQ(pg::PixelToMM(42.52), 15.000111111111318);
  EXPECT_EQ(pg::MMToInch(25.4), 1.0);
  // Dividing by the shortened factor errs the other way, slightly above 1.
  EXPECT_EQ(pg::PixelToInch(72), 1.0000000000000138);
  EXPECT_EQ(pg::PixelToPoint(1), 1.0000000000000138);
  for (double (*f)(double) : {pg::MMToInch, pg::PixelToMM, pg::PixelToInch, pg::PixelToPoint})
    EXPECT_EQ(f(0), 0.0);
}

TEST(ReportUnits, AReportSetsThePageSizeOfItsPaper) {
  // Starts from the landscape size, so that the constructor has to change both values for the
  // checks to pass.
  pg::SetPageWidth_Pixel(842);
  pg::SetPageHeight_Pixel(595);
  CQVRReport report;  // portrait A4
  EXPECT_EQ(pg::PageWidth_Pixel(), 595);
  EXPECT_EQ(pg::PageHeight_Pixel(), 842);
  struct Case {
    int orientation, format, w, h;
  } cases[] = {{0, 5, 420, 595}, {1, 5, 595, 420}, {2, 10, 612, 792}, {1, 99, 842, 595}};
  // Orientation 1 swaps width and height; 0 and 2 leave the paper upright. The unknown format 99
  // falls back to A4.
  for (const Case& c : cases) {
    report.Page_Setup(c.orientation, c.format);
    EXPECT_EQ(pg::PageWidth_Pixel(), c.w);
    EXPECT_EQ(pg::PageHeight_Pixel(), c.h);
  }
  EXPECT_FALSE(pg::BuildCancelled());
  pg::SetBuildCancelled(true);
  EXPECT_TRUE(pg::BuildCancelled());
  // The flag is global and would stay set for later tests.
  pg::SetBuildCancelled(false);
}

TEST(ReportUnits, RandomColoursAreOpaqueAndNew) {
  fw::SeedRnd(7);
  const fw::Color a = pg::RandomColor(), b = pg::RandomColor();
  EXPECT_EQ(a.Alpha(), 0);
  EXPECT_NE(a, b);
  fw::SeedRnd(7);
  // The three draws are separate declarations because each one advances the generator and the
  // order of function arguments is unspecified; drawn inside the RGB call they could be swapped.
  const int red = static_cast<int>(fw::Rnd() * 255), green = static_cast<int>(fw::Rnd() * 255),
            blue = static_cast<int>(fw::Rnd() * 255);
  EXPECT_EQ(a, fw::Color::RGB(red, green, blue));  // red, green, blue in that order
}

// The height is the same whatever resolution is current, so line heights can be added up in 72 dpi
// pixels while drawing at 288. A null run counts as 0.
TEST(ReportUnits, TextHeightOfARunIsTakenAt72Dpi) {
  fw::testing::Enable();
  fw::StyleRun run;
  run.SetFont("Helvetica");
  run.SetSize(12);
  const double h = pg::TextHeight(&run);
  EXPECT_GT(h, 10);
  {
    pg::ResolutionScope at72(72);
    EXPECT_EQ(pg::TextHeight(&run), h);
  }
  EXPECT_EQ(pg::TextHeight(nullptr), 0);
}

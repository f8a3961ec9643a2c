// The print element base and the rectangle, line, oval, check-box and image
// elements: shapes (kind, anchor, size), exports to a recording filter, hit
// tests, and a few pixels of an offscreen rendering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/FifoWatch.h"
#include "support/PngFixture.h"
#include "support/RecordingFilter.h"
#include "support/TempFolderTest.h"

namespace pg = modPrintingGlobals;
using fw::Color;
using support::RecordingFilter;
using support::RecordingPdfFilter;

namespace {

// At 595 pixels page width this leaves 595 - 2 * 42.52 = 509.96 pixels between the margins, the
// number behind most expected widths and lengths below.
constexpr double kMargin = 42.52;
const Color kRed = Color::RGB(255, 0, 0);

// Items stand in drawing order, so the index tells what was drawn when. Tests check the returned
// reference before using it, because a wrong index or shape type has to show as a test failure and
// not as a null access.
template <class S>
fw::Ref<S> ShapeAt(const fw::Group2D& g, int i) {
  return g.Item(i).As<S>();
}

// A4 portrait with the margins of the printing globals' start values.
class Elements : public support::TempFolderTest {
 protected:
  // The page size and borders are global to the process and some tests change them, so they are
  // set again before each test. Without this the expected positions would depend on the order in
  // which tests run.
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
    pg::SetPageWidth_Pixel(595);
    pg::SetPageHeight_Pixel(842);
    for (auto set : {pg::SetBorderLeft_Pixel, pg::SetBorderTop_Pixel, pg::SetBorderRight_Pixel,
                     pg::SetBorderBottom_Pixel})
      set(kMargin);
  }
  // The element drawn at 72 dpi onto a white page.
  static fw::Ref<fw::Picture> Render(CQVRPrintElement& e) {
    // At 72 dpi one page pixel is one bitmap pixel, so a test can look up element coordinates in
    // the picture without the factor 4 of the usual 288 dpi. The scope must be open before
    // Refresh, because the shapes get their size while they are drawn.
    pg::ResolutionScope at72(72);
    e.Refresh(true);
    auto page = fw::New<fw::Picture>(595, 842, 32);
    for (const auto& item : e.Items()) page->Graphics()->DrawObject(item, 0, 0);
    return page;
  }
};

// A filter whose onData fails.
struct Failing : RecordingFilter {
  // The hook throws from inside the filter call, in the middle of an export. The tests using it
  // have no try block, so they also prove that the element keeps the exception to itself.
  Failing() {
    onDataHook = [](fw::Object*) { throw std::runtime_error("filter failed"); };
  }
};

// ---- base -------------------------------------------------------------------

TEST_F(Elements, VisibilityTextsReadLikeTheLayoutFiles) {
  // Only "0" and "false" hide an element, after blanks are trimmed and case is ignored. Any other
  // text shows it, and so does the empty one.
  struct Case {
    const char* text;
    bool shown;
  } cases[] = {{"1", true}, {"", true}, {"ja", true}, {"0", false}, {" 0 ", false}, {"FaLsE", false}, {"false ", false}};
  CQVROval e;
  for (const Case& c : cases) {
    e.VisibleByPreviewAsString = c.text;
    e.VisibleByPrintingAsString = c.text;
    EXPECT_EQ(e.VisibleByPreview(), c.shown) << c.text;
    EXPECT_EQ(e.VisibleByPrinting(), c.shown) << c.text;
  }
  // The setters write the canonical texts "0" and "1" into the same string fields that the getters
  // parse.
  e.SetVisibleByPreview(false);
  EXPECT_EQ(e.VisibleByPreviewAsString.Utf8(), "0");
  e.SetVisibleByPreview(true);
  EXPECT_EQ(e.VisibleByPreviewAsString.Utf8(), "1");
}

TEST_F(Elements, PositionsConvertThroughMillimetres) {
  CQVROval e;
  EXPECT_EQ(e.Left_MM(), 0);
  e.SetLeft_Inch(1);
  // Inches go through millimetres with a rounded factor, so one inch comes out a tiny fraction
  // below 72. The second check pins this down: a direct multiplication by 72 would give other
  // stored positions.
  EXPECT_DOUBLE_EQ(e.Left_Pixel, 25.4 * 2.8346456692913);
  EXPECT_NE(e.Left_Pixel, 72.0);
  e.SetTop_MM(10);
  EXPECT_DOUBLE_EQ(e.Top_Pixel, 28.346456692913);
  EXPECT_DOUBLE_EQ(e.Top_MM(), 10);
}

TEST_F(Elements, ExportPassRunsAt72AndLeavesThePreviewDrawing) {
  // The constructor takes millimetres, while the _Pixel fields hold 72 dpi page pixels without the
  // margin.
  CQVROval e(10, 20, 30, 15, kRed);
  EXPECT_TRUE(e.IsPrinting());  // a new element measures for printing
  e.ExportTo(nullptr);
  EXPECT_EQ(e.Count(), 0);  // no filter: nothing drawn
  RecordingFilter f;
  e.ExportTo(&f);
  ASSERT_EQ(f.Sequence(), (std::vector<std::string>{"data:Oval"}));
  EXPECT_EQ(f.calls[0].dpi, 72);
  EXPECT_DOUBLE_EQ(f.calls[0].x, e.Left_Pixel + kMargin);  // the corner, not the centre
  EXPECT_DOUBLE_EQ(f.calls[0].y, e.Top_Pixel + kMargin);
  // The export draws at 72 dpi for the filter, then puts back 288 and draws once more for the
  // preview. That is why one shape remains and IsPrinting has turned false.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_EQ(e.Count(), 1);
  EXPECT_FALSE(e.IsExporting());
  EXPECT_FALSE(e.IsPrinting());
  EXPECT_EQ(e.CurrentFilter(), nullptr);
}

TEST_F(Elements, VisibilityDecidesWhatIsDrawnAndExported) {
  CQVROval hiddenInPreview(0, 0, 10, 10, kRed);
  // The preview flag also rules the export: a hidden element neither reaches the filter nor keeps
  // a shape.
  hiddenInPreview.SetVisibleByPreview(false);
  RecordingFilter f;
  hiddenInPreview.ExportTo(&f);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(hiddenInPreview.Count(), 0);

  CQVROval notPrinted(0, 0, 10, 10, kRed);
  notPrinted.SetVisibleByPrinting(false);
  notPrinted.ExportTo(&f);  // called directly, it is exported
  EXPECT_EQ(f.calls.size(), 1u);
  // The argument of Refresh picks the flag that counts: true draws for the preview, false for
  // printing. The element stays in printing mode afterwards even though nothing was drawn.
  notPrinted.Refresh(false);
  EXPECT_EQ(notPrinted.Count(), 0);
  EXPECT_TRUE(notPrinted.IsPrinting());
}

TEST_F(Elements, AFailingFilterLeavesNoExportStateBehind) {
  CQVRRectangle r(0, 0, 20, 10);
  r.Text = "A";
  Failing f;
  // The throw comes in the first filter call, before the text is handed over. The filter pointer,
  // the exporting flag and the resolution must still be reset, or the next drawing would run with
  // export settings.
  r.ExportTo(&f);
  EXPECT_FALSE(r.IsExporting());
  EXPECT_EQ(r.CurrentFilter(), nullptr);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_EQ(r.Count(), 2);  // the preview drawing: frame and text
}

// A designer-like subclass that draws its mark after the rectangle.
struct MarkedRectangle : CQVRRectangle {
  int marks = 0;
  // The rectangle calls this hook after its frame and text, so the mark becomes the last item and
  // lies on top. Appending here is enough, since each Refresh starts from an empty group.
  void drawSelf_Rectangle() override {
    ++marks;
    Append(fw::New<fw::OvalShape>());
  }
};

TEST_F(Elements, SubclassesDrawLastAndNotAfterAFailure) {
  MarkedRectangle r;
  r.Width_Pixel = 50;
  r.Height_Pixel = 20;
  r.Text = "T";
  r.Refresh(true);
  ASSERT_EQ(r.Count(), 3);
  EXPECT_TRUE(r.Item(2).As<fw::OvalShape>());
  r.Font = nullptr;  // the text fails: the frame stays, the mark is not drawn
  r.Refresh(true);
  // Three items shrink to the frame alone, which also shows that the old drawing was cleared. The
  // counter stays at 1 from the first Refresh, so the hook was not reached the second time.
  EXPECT_EQ(r.Count(), 1);
  EXPECT_EQ(r.marks, 1);
}

// ---- rectangle --------------------------------------------------------------

TEST_F(Elements, RectangleOfWidthZeroReachesTwoBordersBeforeTheMargin) {
  // A stored width or height of 0 means "up to the margin". With a border of 1 the width is 595 -
  // 2 * 42.52 - 2 = 507.96.
  CQVRRectangle r;
  r.Refresh(true);
  ASSERT_EQ(r.Count(), 1);
  auto s = ShapeAt<fw::RoundRectShape>(r, 0);
  ASSERT_TRUE(s);
  EXPECT_NEAR(r.DrawnWidth(), 507.96, 1e-9);
  // Shapes are measured at 288 dpi, four times the 72 dpi page pixels, hence the factor 4 in this
  // and the later tests.
  EXPECT_NEAR(s->Width(), 507.96 * 4, 1e-9);
  EXPECT_NEAR(s->Height(), (842 - 2 * kMargin - 2) * 4, 1e-9);
  // A shape is anchored at its centre, so half its width is added to the left edge.
  EXPECT_NEAR(s->X(), kMargin * 4 + s->Width() / 2, 1e-9);
  EXPECT_EQ(s->CornerWidth(), 0);
  EXPECT_EQ(s->Fill(), 0);
  EXPECT_EQ(s->Border(), 100);
  // The width worked out for drawing is kept apart from the stored one. If it were written back,
  // the rectangle would no longer follow a change of page size or position.
  EXPECT_EQ(r.Width_Pixel, 0);
}

TEST_F(Elements, RectangleTextAlignsByItsWordIgnoringCase) {
  CQVRRectangle r;
  r.Left_Pixel = 10;
  r.Width_Pixel = 200;
  r.Height_Pixel = 50;
  r.RoundCornerRadius_Pixel = 5;
  r.TextMargin_Pixel = 4;
  r.Text = "Summe";
  struct Case {
    const char* align;
    int where;  // 0 centre, 1 left, 2 right
  } cases[] = {{"center", 0}, {"CENTER", 0}, {"Left", 1}, {"right", 2}, {"", 2}, {"links", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    r.TextAlign = c.align;
    r.Refresh(true);
    ASSERT_EQ(r.Count(), 2);
    auto frame = ShapeAt<fw::RoundRectShape>(r, 0);
    auto text = ShapeAt<fw::StringShape>(r, 1);
    ASSERT_TRUE(frame && text);
    // The string width is already in 288 dpi units, so it is not multiplied by 4 below.
    const double w = pg::f_getStringWidth("Summe", r.Font.get(), false, false);
    const double left = 10 + kMargin;
    // The text keeps the text margin plus half the corner radius from the edge, 4 + 2.5 = 6.5. For
    // left alignment its centre is at (52.52 + 6.5) * 4 = 236.08 plus half the text width, for
    // right alignment at (252.52 - 6.5) * 4 = 984.08 minus half of it.
    const double want[] = {frame->X(), (left + 4 + 2.5) * 4 + w / 2, (left + 200 - 4 - 2.5) * 4 - w / 2};
    EXPECT_NEAR(text->X(), want[c.where], 1e-9);
    EXPECT_EQ(text->TextSize(), 40);
    EXPECT_EQ(text->Rotation(), 0);
  }
}

TEST_F(Elements, RectangleTextBaselineAndStackedCharacters) {
  CQVRRectangle r;
  r.Width_Pixel = 200;
  r.Height_Pixel = 50;
  r.Text = "AB";
  r.TextMarginTop_Pixel = 10;
  r.Refresh(true);
  auto frame = ShapeAt<fw::RoundRectShape>(r, 0);
  // The top margin shifts the text down from the frame's centre, not from its top edge: 10 page
  // pixels give 40 units.
  EXPECT_NEAR(ShapeAt<fw::StringShape>(r, 1)->Y(), frame->Y() + 40, 1e-9);

  // In a narrow, tall rectangle the text is stacked, one string shape per character. The rows are
  // 48 units apart, 1.2 times the text size of 40, and are counted from the top edge; the top
  // margin of 10 still set here does not enter.
  r.Width_Pixel = 20;
  r.Height_Pixel = 100;
  r.Refresh(true);
  ASSERT_EQ(r.Count(), 3);
  EXPECT_EQ(ShapeAt<fw::StringShape>(r, 1)->Text().Utf8(), "A");
  EXPECT_NEAR(ShapeAt<fw::StringShape>(r, 1)->Y(), kMargin * 4 + 1 * 48, 1e-9);
  EXPECT_NEAR(ShapeAt<fw::StringShape>(r, 2)->Y(), kMargin * 4 + 2 * 48, 1e-9);
}

TEST_F(Elements, RectangleExportsItselfThenItsText) {
  CQVRRectangle r(10, 10, 60, 20);
  r.Text = "Netto";
  r.TextAlign = "left";
  RecordingFilter f;
  r.ExportTo(&f);
  ASSERT_EQ(f.Sequence(), (std::vector<std::string>{"data:Rectangle", "text:Rectangle:Netto"}));
  // The text call gets the left corner of the rectangle, not the centre of the aligned text as the
  // drawn shape has it. Alignment inside the frame is therefore left to the filter.
  EXPECT_DOUBLE_EQ(f.calls[1].x, r.Left_Pixel + kMargin);
  EXPECT_EQ(f.calls[1].angle, 0);
  EXPECT_EQ(r.Count(), 2);
}

TEST_F(Elements, RectangleHitTestsUseTheStoredSize) {
  CQVRRectangle r;
  r.Width_Pixel = 100;
  r.Height_Pixel = 50;
  const double L = kMargin, T = kMargin;
  // The edges belong to the rectangle, so the far corner is still a hit and 0.01 beyond it is not.
  EXPECT_TRUE(r.InCoordinates(L + 100, T + 50));
  EXPECT_FALSE(r.InCoordinates(L + 100.01, T));
  std::int32_t handle = 0;
  // The resize handle reaches 2 pixels past the lower right corner and reports 4. On a miss the
  // caller's variable keeps its value, here 7.
  EXPECT_TRUE(r.InResizeCoordinates(L + 102, T + 52, handle));
  EXPECT_EQ(handle, 4);
  handle = 7;
  EXPECT_FALSE(r.InResizeCoordinates(L + 102.5, T + 52.5, handle));
  EXPECT_EQ(handle, 7);
}

TEST_F(Elements, FilledRectangleShowsOnThePage) {
  CQVRRectangle r(10, 10, 20, 10);
  r.FillRectangle = true;
  r.FillColor = kRed;
  r.BorderColor = kRed;
  auto page = Render(r);
  // The corner is at 42.52 + 28.35 = 70.87, cut to 70. The rectangle is about 56.7 by 28.3 pixels,
  // so an offset of (20, 10) is inside, 80 is past its right side and 40 below its bottom.
  const int x0 = static_cast<int>(kMargin + pg::MMToPixel(10)), y0 = static_cast<int>(kMargin + pg::MMToPixel(10));
  EXPECT_EQ(page->Pixel(x0 + 20, y0 + 10), kRed);
  EXPECT_EQ(page->Pixel(x0 + 80, y0 + 10), Color::RGB(255, 255, 255));  // beyond 20 mm
  EXPECT_EQ(page->Pixel(x0 + 20, y0 + 40), Color::RGB(255, 255, 255));  // below 10 mm
}

// ---- line -------------------------------------------------------------------

TEST_F(Elements, NewLineIsAFreeLineOfLengthZeroNeverHit) {
  CQVRLine l;
  // Without a direction word the line runs to its own end point instead of to the margin. Start
  // and end coincide here, and such a line is no hit even exactly on its point.
  l.Refresh(true);
  auto s = ShapeAt<fw::CurveShape>(l, 0);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->X(), kMargin * 4, 1e-9);
  EXPECT_NEAR(s->X2(), kMargin * 4, 1e-9);
  EXPECT_FALSE(l.InCoordinates(kMargin, kMargin));
}

TEST_F(Elements, LineOfLengthZeroReachesTheMargin) {
  struct Case {
    const char* kind;
    int pageW, pageH;
    double left, top;
    double length, endX, endY;  // page pixels
  } cases[] = {
      {"horizontal", 595, 842, 10, 0, 499.96, 552.48, kMargin},
      {"diagonal left-right", 842, 595, 0, 100, 409.96, 452.48, 552.48},
      {"diagonal right-left", 595, 842, 30, 0, 30, kMargin, kMargin + 30},
      {"vertical", 595, 842, 0, 0, 756.96, kMargin, 842 - kMargin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    pg::SetPageWidth_Pixel(c.pageW);
    pg::SetPageHeight_Pixel(c.pageH);
    CQVRLine l;
    l.Straight = c.kind;
    l.Left_Pixel = c.left;
    l.Top_Pixel = c.top;
    l.Refresh(true);
    auto s = ShapeAt<fw::CurveShape>(l, 0);
    EXPECT_NEAR(l.DrawnLength(), c.length, 1e-9);
    EXPECT_NEAR(s->X2(), c.endX * 4, 1e-9);
    EXPECT_NEAR(s->Y2(), c.endY * 4, 1e-9);
    // Order 0 is a straight curve, without control points.
    EXPECT_EQ(s->Order(), 0);
  }
}

TEST_F(Elements, DottedLinesDrawDotsFromTheStartAndEnd) {
  struct Case {
    double thickness, space, length;
    std::vector<double> offsets;
  } cases[] = {
      {1, 0, 10, {0, 2, 4, 6, 8}},
      {2, 0, 9, {0, 4}},
      {1, 0, 1.5, {0}},
      {0, 0, 10, {}},  // no thickness and no space: no dots, and it ends
      {0, 1e-300, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CQVRLine l;
    l.Straight = "horizontal";
    l.LineStyle = 2;
    l.Thickness_Pixel = c.thickness;
    l.DotSpace_Pixel = c.space;
    l.Length_Pixel = c.length;
    l.Refresh(true);
    // With so small a step the loop would practically never reach the end of the line, so the cap
    // on the number of dots has to stop it. Only the upper bound is checked, not the exact count.
    if (c.space == 1e-300) {
      EXPECT_LE(l.Count(), CQVRLine::kMaxDots);
      continue;
    }
    ASSERT_EQ(l.Count(), static_cast<int>(c.offsets.size()));
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      auto dot = ShapeAt<fw::OvalShape>(l, static_cast<int>(i));
      ASSERT_TRUE(dot);
      // The offset is the dot's left edge; half the thickness at four times the scale, thickness *
      // 2, leads to its centre.
      EXPECT_NEAR(dot->X(), (kMargin + c.offsets[i]) * 4 + c.thickness * 2, 1e-9);
      EXPECT_NEAR(dot->Width(), c.thickness * 4, 1e-9);
    }
  }
}

TEST_F(Elements, DottedLineStopsAtTheMarginSolidDoesNot) {
  CQVRLine l;
  l.Straight = "horizontal";
  l.Length_Pixel = 1000;
  l.Refresh(true);
  // A given length is kept for a solid line even when it leaves the page. The dotted one is cut to
  // the 509.96 pixels between the margins.
  EXPECT_EQ(l.DrawnLength(), 1000);
  l.LineStyle = 2;
  l.Refresh(true);
  EXPECT_NEAR(l.DrawnLength(), 595 - 2 * kMargin, 1e-9);
  l.Straight = "diagonal left-right";
  l.Refresh(true);
  EXPECT_TRUE(ShapeAt<fw::CurveShape>(l, 0));  // dotted diagonal: solid
}

TEST_F(Elements, LineHitTests) {
  CQVRLine l;
  l.Straight = "horizontal";
  l.Thickness_Pixel = 2;
  l.Top_Pixel = 100 - kMargin;
  l.Length_Pixel = 50;
  const double L = kMargin;
  // The line lies at y = 100 on the page. At thickness 2 the hit band is 98 to 102, both ends
  // included.
  EXPECT_TRUE(l.InCoordinates(L + 10, 98));
  EXPECT_TRUE(l.InCoordinates(L + 10, 102));
  EXPECT_FALSE(l.InCoordinates(L + 10, 97.9));
  EXPECT_FALSE(l.InCoordinates(L + 10, 102.1));
  std::int32_t h = 0;
  // The handle sits at the right end of the horizontal line and is a hit 3 pixels below it. A
  // diagonal offers no handle, even at its end point (L + 50, 150), and leaves the variable alone.
  EXPECT_TRUE(l.InResizeCoordinates(L + 50, 103, h));
  EXPECT_EQ(h, 4);
  l.Straight = "diagonal left-right";
  h = 9;
  EXPECT_FALSE(l.InResizeCoordinates(L + 50, 150, h));
  EXPECT_EQ(h, 9);
}

TEST_F(Elements, SolidLineExportHandsTheEndPointAndGetsItsOwnBack) {
  CQVRLine l(10, 20, 50, 0.5);
  // During a solid line's export these two fields carry the computed end point, with the margin
  // added, so that the filter can read it. The values 7 and 8 are markers that must be back
  // afterwards, also when the filter throws; otherwise an export would change the stored line.
  l.LeftEnd_Pixel = 7;
  l.TopEnd_Pixel = 8;
  RecordingFilter f;
  l.ExportTo(&f);
  ASSERT_EQ(f.Sequence(), (std::vector<std::string>{"data:Line"}));
  EXPECT_NEAR(f.calls[0].endX, l.Left_Pixel + kMargin + l.Length_Pixel, 1e-9);
  EXPECT_NEAR(f.calls[0].endY, l.Top_Pixel + kMargin, 1e-9);
  EXPECT_EQ(l.LeftEnd_Pixel, 7);
  EXPECT_EQ(l.TopEnd_Pixel, 8);
  Failing failing;
  l.ExportTo(&failing);
  EXPECT_EQ(l.LeftEnd_Pixel, 7);
  EXPECT_EQ(l.TopEnd_Pixel, 8);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

TEST_F(Elements, DottedLineReachesThePdfFilterAsDots) {
  CQVRLine l;
  l.Straight = "horizontal";
  l.LineStyle = 2;
  l.Length_Pixel = 10;
  RecordingPdfFilter f;
  l.ExportTo(&f);
  EXPECT_EQ(f.Sequence(), (std::vector<std::string>{"data:Line", "data:Oval", "data:Oval", "data:Oval", "data:Oval",
                                                    "data:Oval"}));
  // Call 0 is the line itself, so the dots start at index 1. With length 10, thickness 1 and no
  // space they lie at 0, 2, 4, 6 and 8, given by their left corner at 72 dpi and not by the
  // centre.
  for (std::size_t i = 1; i < f.calls.size(); ++i) {
    EXPECT_NEAR(f.calls[i].x, kMargin + 2.0 * (i - 1), 1e-9);
    EXPECT_EQ(f.calls[i].dpi, 72);
  }
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_EQ(l.CurrentFilter(), nullptr);
  f.calls.clear();
  l.ExportDottedLineTo(&f);  // asked directly, without a drawing: the dots again
  EXPECT_EQ(f.calls.size(), 5u);
  l.Straight = "diagonal left-right";
  f.calls.clear();
  l.ExportDottedLineTo(&f);
  l.ExportDottedLineTo(nullptr);
  // The working length of the horizontal drawing still holds, but a diagonal
  // passes nothing.
  EXPECT_TRUE(f.calls.empty());
}

// ---- oval -------------------------------------------------------------------

TEST_F(Elements, OvalShapeAndColours) {
  CQVROval o(10, 20, 30, 15, kRed);
  o.Refresh(true);
  auto s = ShapeAt<fw::OvalShape>(o, 0);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->Width(), pg::MMToPixel(30) * 4, 1e-9);
  EXPECT_NEAR(s->Height(), pg::MMToPixel(15) * 4, 1e-9);
  // The vertical position is the centre too: top plus margin at 288 dpi, plus half the height.
  EXPECT_NEAR(s->Y(), (pg::MMToPixel(20) + kMargin) * 4 + s->Height() / 2, 1e-9);
  EXPECT_EQ(s->FillColor(), kRed);
  EXPECT_EQ(s->Fill(), 100);
  // Switching the fill off sets its strength to 0 and leaves the border at 100. A border thickness
  // of 0 changes only the width, and the brightness of 50 does not lighten the black border.
  o.FillOval = false;
  o.BorderThickness_Pixel = 0;
  o.BrightNess = 50;
  o.BorderColor = Color::RGB(0, 0, 0);
  o.Refresh(true);
  s = ShapeAt<fw::OvalShape>(o, 0);
  EXPECT_EQ(s->Fill(), 0);
  EXPECT_EQ(s->Border(), 100);
  EXPECT_EQ(s->BorderWidth(), 0);
  EXPECT_EQ(s->BorderColor(), Color::RGB(0, 0, 0));
}

TEST_F(Elements, OvalHitTestsTakeTheBoundingBox) {
  CQVROval o;
  o.Left_Pixel = 100 - kMargin;
  o.Top_Pixel = 200 - kMargin;
  o.Width_Pixel = 50;
  o.Height_Pixel = 30;
  // The corner of the box lies outside the ellipse and still counts as a hit.
  EXPECT_TRUE(o.InCoordinates(100, 200));
  EXPECT_FALSE(o.InCoordinates(99.99, 200));
  std::int32_t h = 0;
  // The handle is a square of 2 pixels each way around the lower right corner (150, 230), edges
  // included: 148 and 152 hit, 147.9 misses.
  EXPECT_TRUE(o.InResizeCoordinates(148, 228, h));
  EXPECT_TRUE(o.InResizeCoordinates(152, 232, h));
  EXPECT_EQ(h, 4);
  h = 1;
  EXPECT_FALSE(o.InResizeCoordinates(147.9, 230, h));
  EXPECT_EQ(h, 1);
}

// ---- check box ----------------------------------------------------------------

TEST_F(Elements, CheckBoxDrawsItsCrossOverTheUpperSquare) {
  struct Case {
    double w, h;
  } cases[] = {{20, 20}, {40, 20}, {20, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w * 100 + c.h);
    CQVRCheckbox box;
    box.Width_Pixel = c.w;
    box.Height_Pixel = c.h;
    box.Refresh(true);
    ASSERT_EQ(box.Count(), 3);  // frame, two lines
    const double L = kMargin, T = kMargin;
    // The strokes are complete line elements nested in the box, each a group with its own curve,
    // so the curve is item 0 of the stroke.
    auto first = box.Item(1).As<CQVRLine>();
    auto second = box.Item(2).As<CQVRLine>();
    ASSERT_TRUE(first && second);
    auto a = ShapeAt<fw::CurveShape>(*first, 0);
    auto b = ShapeAt<fw::CurveShape>(*second, 0);
    EXPECT_NEAR(a->X(), L * 4, 1e-9);
    // Both directions of the cross use the width; the height does not enter. A box of 20 by 40 is
    // crossed down to 20 only.
    EXPECT_NEAR(a->Y2(), (T + c.w) * 4, 1e-9);
    EXPECT_NEAR(b->X(), (L + c.w) * 4, 1e-9);
    EXPECT_NEAR(b->X2(), L * 4, 1e-9);
    EXPECT_NEAR(a->BorderWidth(), 2 * 4, 1e-9);
  }
}

TEST_F(Elements, CheckBoxOfWidthZeroCrossesFromTheEndOfItsFrame) {
  CQVRCheckbox box;
  box.Left_Pixel = 10;
  box.Height_Pixel = 20;
  box.Refresh(true);
  ASSERT_EQ(box.Count(), 3);
  const double drawnWidth = box.DrawnWidth();
  // The frame takes 595 - 85.04 - 10 - 2 = 497.96. The second stroke has to start at this drawn
  // width, at 10 + 497.96 = 507.96, because the stored width is 0.
  EXPECT_NEAR(drawnWidth, 595 - 2 * kMargin - 10 - 2, 1e-9);
  auto second = box.Item(2).As<CQVRLine>();
  EXPECT_NEAR(second->Left_Pixel, 10 + drawnWidth, 1e-9);
  EXPECT_NEAR(second->DrawnLength(), second->Left_Pixel, 1e-9);  // length 0: to the left margin
}

TEST_F(Elements, CheckBoxValueTexts) {
  struct Case {
    const char* text;
    bool checked;
  } cases[] = {{"1", true}, {"", true}, {"x", true}, {"0", false}, {" FALSE ", false}};
  // The value follows the same reading as the visibility texts, and an unchecked box draws its
  // frame alone, hence a count of 1 instead of 3.
  for (const Case& c : cases) {
    CQVRCheckbox box(0, 0, 10, 10);
    box.ValueAsString = c.text;
    EXPECT_EQ(box.Value(), c.checked) << c.text;
    box.Refresh(true);
    EXPECT_EQ(box.Count(), c.checked ? 3 : 1) << c.text;
  }
  CQVRCheckbox box;
  box.SetCheckLineThickness_MM(1);
  EXPECT_DOUBLE_EQ(box.CheckLineThickness_Pixel, 2.8346456692913);
}

TEST_F(Elements, CheckBoxThroughThePdfFilterGivesFrameAndTwoLines) {
  for (double border : {1.0, 0.0}) {
    CQVRCheckbox box(0, 0, 10, 10);
    box.BorderThickness_Pixel = border;
    box.Text = "X";
    RecordingPdfFilter f;
    box.ExportTo(&f);
    // The box's text "X" gives no text call, unlike a rectangle's. The two strokes arrive as line
    // elements of their own after the box, whatever the border.
    EXPECT_EQ(f.Sequence(), (std::vector<std::string>{"data:Checkbox", "data:Line", "data:Line"}));
    // The filter's rectangle count shows that the frame is drawn only if it has a thickness; the
    // call for the box itself comes either way.
    EXPECT_EQ(f.rectanglesDrawn, border != 0 ? 1 : 0);
    EXPECT_EQ(pg::Resolution_DPI(), 288);
  }
  CQVRCheckbox unchecked;
  unchecked.SetValue(false);
  RecordingFilter f;
  unchecked.ExportValueTo(&f);
  EXPECT_TRUE(f.calls.empty());
}

TEST_F(Elements, CheckBoxExportOfLinesEndsItsStateAlsoWhenTheFilterFails) {
  CQVRCheckbox box(0, 0, 10, 10);
  Failing f;
  box.ExportValueTo(&f);  // the lines report the failure themselves
  EXPECT_FALSE(box.IsExporting());
  EXPECT_EQ(box.CurrentFilter(), nullptr);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

// ---- image ------------------------------------------------------------------

TEST_F(Elements, ImageNaturalSizeFollowsTheFilesResolution) {
  struct Case {
    int dpi;
    int w, h;
    // The natural size is pixels * 72 / dpi: 600 pixels at 300 dpi give 144. A file without a
    // resolution counts as 72 dpi.
    double natW, natH;
  } cases[] = {{72, 60, 30, 60, 30}, {300, 600, 300, 144, 72}, {0, 60, 30, 60, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const std::string name = "p" + std::to_string(c.dpi) + ".png";
    Put(name, support::MakePng(c.w, c.h, c.dpi));
    CQVRImage img;
    img.SetPictureFilePath(fw::String((root / name).string()));
    EXPECT_TRUE(img.IsRealPicture());
    // The factor is a percentage and leaves the natural size as it is. The 144 pixels become 72
    // scaled, drawn as a bitmap 72 * 4 = 288 wide.
    img.ScaleFactor = 50;
    img.Refresh(true);
    EXPECT_NEAR(img.Width_Pixel(), c.natW, 1e-9);
    EXPECT_NEAR(img.Height_Pixel(), c.natH, 1e-9);
    EXPECT_NEAR(img.Width_Pixel_Scaled(), c.natW / 2, 1e-9);
    auto shape = ShapeAt<fw::PixmapShape>(img, 0);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Image()->Width(), static_cast<int>(c.natW / 2 * 4));
    EXPECT_EQ(shape->Image()->Height(), static_cast<int>(c.natH / 2 * 4));
    EXPECT_NEAR(shape->X(), kMargin * 4 + shape->Image()->Width() / 2.0, 1e-9);
    RecordingFilter f;
    img.ExportTo(&f);
    ASSERT_EQ(f.Sequence(), (std::vector<std::string>{"data:Image"}));
    EXPECT_EQ(f.calls[0].pictureWidth, c.w);  // the picture as held
  }
}

TEST_F(Elements, MissingPictureShowsThePlaceholderInItsBoxAndExportsNothing) {
  CQVRImage img;
  ASSERT_TRUE(img.Picture);
  EXPECT_EQ(img.Picture, CQVRImage::Placeholder());
  img.SetPictureFilePath(fw::String((root / "missing.png").string()));
  EXPECT_FALSE(img.IsRealPicture());
  // Without a real picture there is no natural size to scale, so the given millimetres are kept as
  // a box. A later -1 leaves that side unchanged.
  img.ScaleTo(50, 30);
  EXPECT_NEAR(img.Width_MM_Scaled(), 50, 1e-9);
  EXPECT_NEAR(img.Height_MM_Scaled(), 30, 1e-9);
  img.ScaleTo(-1, -1);
  EXPECT_NEAR(img.Width_MM_Scaled(), 50, 1e-9);
  img.Refresh(true);
  ASSERT_EQ(img.Count(), 1);
  auto shape = ShapeAt<fw::PixmapShape>(img, 0);
  const double boxW = pg::MMToPixel(50) * 4, boxH = pg::MMToPixel(30) * 4;
  EXPECT_LE(shape->Image()->Width(), boxW + 1);
  EXPECT_LE(shape->Image()->Height(), boxH + 1);
  // The placeholder keeps its proportions inside the box, so only one side needs to fill it. The
  // tolerance covers rounding to whole bitmap pixels.
  EXPECT_TRUE(std::abs(shape->Image()->Width() - boxW) < 1.5 || std::abs(shape->Image()->Height() - boxH) < 1.5);
  RecordingFilter f;
  img.ExportTo(&f);
  EXPECT_TRUE(f.calls.empty());
}

// A picture is read only from a regular file within the picture read limit:
// a pipe, a device or a folder is none, and a pipe is never opened (opening
// it would wait for a writer for ever).
TEST_F(Elements, OnlyARegularFileWithinTheReadLimitIsAPicture) {
  Put("logo.png", support::MakePng(60, 30, 72));
  std::filesystem::create_directory(root / "folder.png");
  support::FifoWatch pipe((root / "pipe.png").string());
  ASSERT_TRUE(pipe.Made());
  std::error_code ec;
  // A link to the pipe has to be judged by its target; seen only as a link it could lead to the
  // blocking open.
  std::filesystem::create_symlink(root / "pipe.png", root / "link.png", ec);
  ASSERT_FALSE(ec);
  struct Case {
    std::string path;
    bool picture;
  } cases[] = {{(root / "logo.png").string(), true},   {(root / "pipe.png").string(), false},
               {(root / "link.png").string(), false},  {"/dev/zero", false},
               {(root / "folder.png").string(), false}, {(root / "missing.png").string(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CQVRImage img;
    img.SetPictureFilePath(fw::String(c.path));
    EXPECT_EQ(img.IsRealPicture(), c.picture);
    img.Refresh(true);
    EXPECT_EQ(img.Picture != CQVRImage::Placeholder(), c.picture);
  }
  // The watch is asked after all cases, so neither the direct path nor the link may have opened
  // the pipe, in the check or in Refresh.
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  // Over the read limit: not read, the placeholder stays.
  fw::Picture::SetReadLimit(16);
  CQVRImage big;
  big.SetPictureFilePath(fw::String((root / "logo.png").string()));
  EXPECT_FALSE(big.IsRealPicture());
  big.Refresh(true);
  EXPECT_EQ(big.Picture, CQVRImage::Placeholder());
  // The limit is global to the process, so it must be lifted again for later tests. The same
  // element then accepts its file, which shows that the earlier refusal was not remembered.
  fw::Picture::SetReadLimit(0);
  EXPECT_TRUE(big.IsRealPicture());
}

TEST_F(Elements, AnImageResamplesItsPictureOncePerSize) {
  CQVRImage img;
  img.Picture = fw::New<fw::Picture>(40, 20, 32);
  img.Picture->Graphics()->SetForeColor(kRed);
  img.Picture->Graphics()->FillRect(0, 0, 40, 20);
  img.Refresh(true);
  ASSERT_EQ(img.Count(), 1);
  const fw::Ref<fw::Picture> first = ShapeAt<fw::PixmapShape>(img, 0)->Image();
  EXPECT_EQ(first->Width(), 160);  // at 288 dpi
  img.Refresh(false);
  EXPECT_EQ(ShapeAt<fw::PixmapShape>(img, 0)->Image(), first);  // the same size: the same resampling
  {
    pg::ResolutionScope at72(72);
    img.Refresh(true);
    EXPECT_EQ(ShapeAt<fw::PixmapShape>(img, 0)->Image()->Width(), 40);
  }
  // The resampling is tied to the picture object and not just to its size. Reusing it by size
  // alone would still show the red one; the new picture starts white, and the old bitmap stays
  // red.
  img.Picture = fw::New<fw::Picture>(40, 20, 32);  // another picture of that size
  img.Refresh(true);
  const fw::Ref<fw::Picture> second = ShapeAt<fw::PixmapShape>(img, 0)->Image();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Pixel(5, 5), Color::RGB(255, 255, 255));
  EXPECT_EQ(first->Pixel(5, 5), kRed);
  // The export hands the element on; the filter draws the picture itself.
  RecordingFilter f;
  img.ExportTo(&f);
  EXPECT_EQ(f.Sequence(), (std::vector<std::string>{"data:Image"}));
  // The export pass at 72 dpi must not cost the preview its resampled bitmap: the very same object
  // is there afterwards.
  EXPECT_EQ(ShapeAt<fw::PixmapShape>(img, 0)->Image(), second);
}

TEST_F(Elements, ImageScaleAndUnreadableFiles) {
  Put("p.png", support::MakePng(100, 50, 72));
  CQVRImage img;
  img.SetPictureFilePath(fw::String((root / "p.png").string()));
  img.Refresh(true);
  img.ScaleTo(-1, -1);
  EXPECT_EQ(img.ScaleFactor, 100);
  // Only the height is given: 25 of 50 pixels make 50 percent. In the next call the width asks for
  // 20 percent and the height for 100, and the smaller one is taken so that the picture fits the
  // box.
  img.ScaleTo(-1, pg::PixelToMM(25));
  EXPECT_NEAR(img.ScaleFactor, 50, 1e-9);
  img.ScaleTo(pg::PixelToMM(20), pg::PixelToMM(50));  // narrower: the width decides
  EXPECT_NEAR(img.ScaleFactor, 20, 1e-9);
  std::int32_t h = 0;
  // At 20 percent the picture measures 20 by 10, so its handle reaches to (22, 12) from the margin
  // corner.
  EXPECT_TRUE(img.InResizeCoordinates(kMargin + 22, kMargin + 12, h));
  EXPECT_EQ(h, 4);
  h = 0;
  EXPECT_FALSE(img.InResizeCoordinates(kMargin + 22.5, kMargin + 12.5, h));

  // A file that begins as a picture but does not decode: no picture at all.
  Put("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR broken", 24));
  CQVRImage bad;
  bad.SetPictureFilePath(fw::String((root / "broken.png").string()));
  bad.Refresh(true);
  // A failed decoding leaves a null picture, not the placeholder, so code that uses the picture
  // after Refresh has to allow for null.
  EXPECT_FALSE(bad.Picture);
  EXPECT_EQ(bad.Count(), 0);
  RecordingFilter f;
  bad.ExportTo(&f);
  EXPECT_TRUE(f.calls.empty());
  // A file that is no picture is not read past its first bytes: it shows as
  // a missing picture, the placeholder, and exports nothing.
  Put("not.png", "no picture");
  CQVRImage other;
  other.SetPictureFilePath(fw::String((root / "not.png").string()));
  EXPECT_FALSE(other.IsRealPicture());
  other.Refresh(true);
  EXPECT_EQ(other.Picture, CQVRImage::Placeholder());
  RecordingFilter g;
  other.ExportTo(&g);
  EXPECT_TRUE(g.calls.empty());
}

}  // namespace

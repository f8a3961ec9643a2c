// The designer's elements: selection marks drawn after the element's own
// shapes at the zoom's scale, the highlighted resize handle, the selection
// line of each line mode, the turned text's box, the frame of an image
// without picture, the designer ignoring the preview condition (and keeping
// it), and a text measured again at 288 dpi.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/ControlRoutines.h"
#include "designer/CQVRElements_Builder.h"
#include "fw/Shapes.h"
#include "fw/testing.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// Expected on the selection outline and on the border of the plain handles; kResize takes over
// both border and fill of the highlighted one.
const fw::Color kMark(0x11DFDFu);
const fw::Color kResize(0x33AEDFu);

// The page scope is a member, so its paper and margins hold for the whole body of a test. Elements
// count from the margins: with 30 points on the left, Left_Pixel 10 lies at 40 on the page.
class Elements : public ::testing::Test {
 protected:
  void SetUp() override { fw::testing::Enable(); }
  // A4 with 10 mm-ish margins of 30 points each.
  pg::PageScope page{595, 842, 30, 30, 30, 30};
};

// Indices start at 0, so the count taken before selecting is the index of the first mark. A shape
// of another type gives nullptr, which callers assert on. The raw pointer is good only while the
// group keeps the shape, so fetch it again after a redraw.
template <class T>
T* As(const fw::Group2D& g, int i) {
  return dynamic_cast<T*>(g.Item(i).get());
}

// A handle's style and place (centre, scaled).
void ExpectHandle(const fw::Group2D& g, int i, double x, double y, bool highlighted, double s) {
  // x and y come in already scaled, unlike the arguments of ExpectOutline; only the size and the
  // border are multiplied by s here.
  SCOPED_TRACE(i);
  auto* h = As<fw::RoundRectShape>(g, i);
  // A failed ASSERT leaves this helper only, so the calling test goes on with its next handle.
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->X(), x);
  EXPECT_DOUBLE_EQ(h->Y(), y);
  EXPECT_DOUBLE_EQ(h->Width(), 2 * s);
  EXPECT_DOUBLE_EQ(h->Height(), 2 * s);
  EXPECT_DOUBLE_EQ(h->BorderWidth(), 0.5 * s);
  EXPECT_EQ(h->Border(), 100);
  EXPECT_EQ(h->Fill(), 100);
  EXPECT_EQ(h->BorderColor(), highlighted ? kResize : kMark);
  EXPECT_EQ(h->FillColor(), highlighted ? kResize : ColorHandleFill());
}

// Takes page points before scaling. The shape's X and Y are its centre: l 40 and w 100 at s 2 give
// 80 + 100 = 180.
void ExpectOutline(const fw::Group2D& g, int i, double l, double t, double w, double h, double s,
                   fw::Color color = kMark) {
  SCOPED_TRACE(i);
  auto* r = As<fw::RoundRectShape>(g, i);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r->Width(), w * s);
  EXPECT_DOUBLE_EQ(r->Height(), h * s);
  EXPECT_DOUBLE_EQ(r->X(), l * s + w * s / 2);
  EXPECT_DOUBLE_EQ(r->Y(), t * s + h * s / 2);
  EXPECT_EQ(r->Fill(), 0);
  EXPECT_EQ(r->Border(), 100);
  EXPECT_DOUBLE_EQ(r->BorderWidth(), 0.5 * s);
  EXPECT_EQ(r->BorderColor(), color);
}

// Fixes the order of the five marks: outline, top left, bottom left, top right, bottom right. Only
// the last handle is the highlighted one. Corners are scaled here because ExpectHandle expects
// scaled places.
void ExpectBoxMarks(const fw::Group2D& g, int first, double l, double t, double w, double h, double s) {
  ExpectOutline(g, first, l, t, w, h, s);
  ExpectHandle(g, first + 1, l * s, t * s, false, s);
  ExpectHandle(g, first + 2, l * s, (t + h) * s, false, s);
  ExpectHandle(g, first + 3, (l + w) * s, t * s, false, s);
  ExpectHandle(g, first + 4, (l + w) * s, (t + h) * s, true, s);
}

TEST_F(Elements, SelectedBoxKindsAddOutlineAndFourHandlesAfterTheirShapesAtTheZoomScale) {
  for (int dpi : {72, 144}) {
    SCOPED_TRACE(dpi);
    // Must stand before the elements are drawn, since their shapes take the scale in force at the
    // redraw; 144 dpi gives s = 2.
    pg::ResolutionScope zoom(dpi);
    const double s = dpi / 72.0;
    auto rect = fw::New<CQVRRectangle_Builder>();
    rect->Left_Pixel = 10, rect->Top_Pixel = 20, rect->Width_Pixel = 100, rect->Height_Pixel = 50;
    auto box = fw::New<CQVRCheckbox_Builder>();
    box->Left_Pixel = 40, box->Top_Pixel = 60, box->Width_Pixel = 12, box->Height_Pixel = 12;
    for (CQVRRectangle* e : {static_cast<CQVRRectangle*>(rect.get()), static_cast<CQVRRectangle*>(box.get())}) {
      e->Refresh(true);
      // Counted before selecting, so that own is both the number of the element's shapes and the
      // index where the marks begin.
      const int own = e->Count();
      ASSERT_GT(own, 0);
      // SetSelected is called through the builder pointers, because the loop variable only has the
      // common rectangle type.
      if (e == rect.get())
        rect->SetSelected(true);
      else
        box->SetSelected(true);
      ASSERT_EQ(e->Count(), own + 5);
      // The 30 added is the page margin: the rectangle's left edge is 10 + 30 = 40 points, so its
      // left handles sit at 80 when the zoom is 144 dpi.
      ExpectBoxMarks(*e, own, e->Left_Pixel + 30, e->Top_Pixel + 30, e->Width_Pixel, e->Height_Pixel, s);
    }
  }
}

TEST_F(Elements, SelectedIsAFlagWhoseSettingAlwaysRedraws) {
  auto rect = fw::New<CQVRRectangle_Builder>();
  rect->Width_Pixel = 20, rect->Height_Pixel = 20;
  EXPECT_FALSE(rect->Selected());
  rect->Refresh(true);
  const int own = rect->Count();
  rect->Append(fw::New<fw::OvalShape>());  // a stale shape a redraw drops
  // The flag was false already, so only a redraw that does not depend on a change brings the count
  // from own + 1 back to own.
  rect->SetSelected(false);
  EXPECT_FALSE(rect->Selected());
  EXPECT_EQ(rect->Count(), own);
  rect->SetSelected(true);
  // Selecting twice must replace the marks, not add to them: own + 5 is expected, not own + 10.
  rect->SetSelected(true);
  EXPECT_EQ(rect->Count(), own + 5);
  rect->SetSelected(false);
  EXPECT_EQ(rect->Count(), own);
}

TEST_F(Elements, TheDesignerShowsElementsHiddenForThePreviewAndKeepsTheCondition) {
  auto rect = fw::New<CQVRRectangle_Builder>();
  rect->Width_Pixel = 20, rect->Height_Pixel = 20;
  rect->VisibleByPreviewAsString = "0";
  rect->SetSelected(true);
  // Five shapes would be the marks alone; more than five shows that the rectangle itself was drawn
  // too.
  EXPECT_GT(rect->Count(), 5);
  EXPECT_EQ(rect->VisibleByPreviewAsString, "0");

  // For printing, the print condition still decides, marks included.
  rect->VisibleByPrintingAsString = "0";
  // The element is still selected here, so a count of 0 also shows that no marks are left over
  // from the earlier redraw.
  rect->Refresh(false);
  EXPECT_EQ(rect->Count(), 0);
  EXPECT_EQ(rect->VisibleByPreviewAsString, "0");
}

TEST_F(Elements, TheOvalsOutlineReachesHalfABorderBeyondItsBoxAndItsHandlesSitOnTheBox) {
  pg::ResolutionScope zoom(144);
  auto oval = fw::New<CQVROval_Builder>();
  oval->Left_Pixel = 10, oval->Top_Pixel = 20, oval->Width_Pixel = 60, oval->Height_Pixel = 40;
  oval->BorderThickness_Pixel = 4;
  oval->Refresh(true);
  const int own = oval->Count();
  oval->SetSelected(true);
  ASSERT_EQ(oval->Count(), own + 5);
  auto* o = As<fw::OvalShape>(*oval, own);
  ASSERT_NE(o, nullptr);
  // The border of 4 is centred on the box's edge, adding 2 on each side: 60 + 4 = 64 points, 128
  // at scale 2. The centre stays that of the box, 40 + 30 = 70 points across.
  EXPECT_DOUBLE_EQ(o->Width(), (60 + 4) * 2.0);
  EXPECT_DOUBLE_EQ(o->Height(), (40 + 4) * 2.0);
  EXPECT_DOUBLE_EQ(o->X(), (40 + 30) * 2.0);
  EXPECT_DOUBLE_EQ(o->Y(), (50 + 20) * 2.0);
  EXPECT_EQ(o->Fill(), 0);
  EXPECT_EQ(o->BorderColor(), kMark);
  // The handles ignore the border: the box runs from 40, 50 to 100, 90 in page points. The first
  // and last of the four corners are checked.
  ExpectHandle(*oval, own + 1, 40 * 2.0, 50 * 2.0, false, 2);
  ExpectHandle(*oval, own + 4, 100 * 2.0, 90 * 2.0, true, 2);
}

TEST_F(Elements, TheSelectionLineFollowsTheLineModeAndEndsAtTheRoomLeft) {
  // Page 595 x 842, margins 30: room right of L is 565 - L, below T 812 - T.
  struct Case {
    const char* straight;
    // All count from the margins. A length of 0 means as far as the margin; the end values matter
    // to the free line only, where 200, 300 becomes 230, 330 on the page.
    double left, top, length, leftEnd, topEnd;
    // For the diagonal from 70, 470 the line starts at 100, 500 with 465 points of room to the
    // right and 312 below. Both directions take the smaller, which gives 412, 812.
    double endX, endY;  // page points
    bool highlighted;
  } cases[] = {
      {"horizontal", 70, 70, 0, 0, 0, 565, 100, true},            // to the right margin
      {"horizontal", 70, 70, 900, 0, 0, 565, 100, true},          // cut to the room
      {"horizontal", 70, 70, 50, 0, 0, 150, 100, true},
      {"vertical", 70, 70, 0, 0, 0, 100, 812, true},
      {"diagonal left-right", 70, 470, 0, 0, 0, 100 + 312, 812, false},  // the smaller room
      {"diagonal right-left", 70, 70, 0, 0, 0, 30, 170, false},  // to the left margin, down as far
      {"free", 70, 70, 0, 200, 300, 230, 330, false},
  };
  for (int dpi : {72, 144}) {
    pg::ResolutionScope zoom(dpi);
    const double s = dpi / 72.0;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.straight << " " << c.length << " at " << dpi);
      auto line = fw::New<CQVRLine_Builder>();
      line->Straight = c.straight;
      line->Left_Pixel = c.left, line->Top_Pixel = c.top, line->Length_Pixel = c.length;
      line->LeftEnd_Pixel = c.leftEnd, line->TopEnd_Pixel = c.topEnd;
      line->Refresh(true);
      const int own = line->Count();
      line->SetSelected(true);
      // A line gets three marks, the selection line and a handle at each end, instead of the five
      // of a box.
      ASSERT_EQ(line->Count(), own + 3);
      auto* curve = As<fw::CurveShape>(*line, own);
      ASSERT_NE(curve, nullptr);
      // Unlike the boxes, a curve's X and Y are its starting point, not its centre.
      EXPECT_DOUBLE_EQ(curve->X(), (c.left + 30) * s);
      EXPECT_DOUBLE_EQ(curve->Y(), (c.top + 30) * s);
      EXPECT_DOUBLE_EQ(curve->X2(), c.endX * s);
      EXPECT_DOUBLE_EQ(curve->Y2(), c.endY * s);
      EXPECT_EQ(curve->BorderColor(), kMark);
      EXPECT_DOUBLE_EQ(curve->BorderWidth(), 0.5 * s);
      ExpectHandle(*line, own + 1, curve->X(), curve->Y(), false, s);
      // Only horizontal and vertical lines have their end handle highlighted; the start handle is
      // plain in each mode.
      ExpectHandle(*line, own + 2, c.endX * s, c.endY * s, c.highlighted, s);
    }
  }
}

TEST_F(Elements, OnlyAQuarterTurnedTextWithAWidthGetsTheTurnedBox) {
  pg::ResolutionScope zoom(72);
  struct Case {
    double angle, width;
    bool turned;
  } cases[] = {{0, 100, false}, {3.14, 100, false}, {1.57, 0, false}, {-1.57, 100, true}, {1.57, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.width);
    auto text = fw::New<CQVRText_Builder>();
    text->Text = "Rechnung";
    text->Left_Pixel = 10, text->Top_Pixel = 20, text->Width_Pixel = c.width;
    // The angle is in radians: 1.57 stands for a quarter turn either way, 3.14 for a half turn
    // that leaves the box as it is.
    text->SetRotateAngel(c.angle);
    text->SetSelected(true);
    ASSERT_GE(text->Count(), 5);
    // No count is taken before selecting, so the marks are found from the end, as the last five
    // shapes.
    const int first = text->Count() - 5;
    const double w = text->TextWidth_Pixel(), h = text->TextHeight_Pixel();
    ASSERT_GT(h, 0);
    // The turned box keeps its top left corner at 40, 50 and swaps the measured width and height.
    if (c.turned)
      ExpectBoxMarks(*text, first, 40, 50, h, w, 1);
    else
      ExpectBoxMarks(*text, first, 40, 50, w, h, 1);
  }
}

TEST_F(Elements, AnImageWithoutPictureShowsAGreyFrameSelectedOrNot) {
  pg::ResolutionScope zoom(72);
  auto image = fw::New<CQVRImage_Builder>();
  image->SetPictureFilePath("/nonexistent/logo.png");
  image->Left_Pixel = 10, image->Top_Pixel = 20;
  image->ScaleTo(20, 10);
  // The size is read back after scaling, so the test does not depend on how ScaleTo fits 20 by 10.
  const double w = image->Width_Pixel_Scaled(), h = image->Height_Pixel_Scaled();
  ASSERT_GT(w, 0);
  image->Refresh(true);
  ASSERT_GE(image->Count(), 1);
  // The frame is the last of the image's own shapes, so the marks follow directly after it.
  const int frame = image->Count() - 1;
  ExpectOutline(*image, frame, 40, 50, w, h, 1, ColorGrayPercent(40));
  image->SetSelected(true);
  // frame is an index: frame + 1 own shapes and five marks make frame + 6.
  ASSERT_EQ(image->Count(), frame + 6);
  ExpectOutline(*image, frame, 40, 50, w, h, 1, ColorGrayPercent(40));
  ExpectBoxMarks(*image, frame + 1, 40, 50, w, h, 1);
}

TEST_F(Elements, ATextIsMeasuredAgainAt288WhateverTheZoom) {
  auto text = fw::New<CQVRText_Builder>();
  text->Text = "Ein langer Text, der in der schmalen Box umbrochen wird";
  text->WrapLines = true;
  text->Width_Pixel = 60;
  double at288 = 0;
  {
    // The scope ends with this block, so the reference height comes from 288 dpi while the later
    // measurements start from a zoom of 108.
    pg::ResolutionScope measuring(288);
    text->refreshAfterChanges();
    at288 = text->TextHeight_MM();
  }
  ASSERT_GT(at288, 0);
  pg::ResolutionScope zoom(108);
  text->Width_Pixel = 200;  // a change the old layout does not know
  text->refreshAfterChanges();
  // Measuring must not leave its own resolution behind, or later drawing would use the wrong
  // scale.
  EXPECT_EQ(pg::Resolution_DPI(), 108);
  const double wide = text->TextHeight_MM();
  // The wider box needs fewer wrapped lines, so a smaller height proves that the layout was made
  // anew and not reused.
  EXPECT_LT(wide, at288);
  text->Width_Pixel = 60;
  text->refreshAfterChanges();
  // Back at 60 the height must equal the first one to double precision, although the zoom is now
  // 108.
  EXPECT_DOUBLE_EQ(text->TextHeight_MM(), at288);
  EXPECT_EQ(pg::Resolution_DPI(), 108);
}

}  // namespace

/*
 * Draws framed boxes with optional text, and builds check boxes and triangles on top of them.
 * Event_drawSelf copies the properties into the ed fields as page pixels, makes the frame, hands
 * the element to the filter or appends the shape, places the text and then calls
 * drawSelf_Rectangle, where check box and triangle add their own parts. Shapes take page pixels
 * times Factor(), whereas the filter gets the unscaled position. The ed fields are shared by all
 * these steps and hold the values of the last draw, so the translation has to come first.
 */
#include "reports/CQVRRectangle.h"

#include <algorithm>

#include "common/TextConversions.h"
#include "fw/Text.h"
#include "reports/CQVRLine.h"
#include "reports/UnitAccessors_p.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

// Both constructors create a font because DrawText and its measuring calls use Font without a nil
// test; code that replaces it must keep it non-nil.
CQVRRectangle::CQVRRectangle() : Font(fw::New<CQVRFont>()) {}

CQVRRectangle::CQVRRectangle(double left, double top, double width, double height) : Font(fw::New<CQVRFont>()) {
  SetLeft_MM(left);
  SetTop_MM(top);
  SetWidth_MM(width);
  SetHeight_MM(height);
}

// Works on copies so that drawing can fill in a zero width or height without changing the
// property. Adding the margins turns positions measured from the margin into page positions. The
// corner radius loses its fraction here: 3.9 is drawn as 3.
void CQVRRectangle::Rectangle_Translate_Property_To_PropertyPX() {
  edBorderWidth = BorderThickness_Pixel;
  edLeft = Left_Pixel + pg::BorderLeft_Pixel();
  edTop = Top_Pixel + pg::BorderTop_Pixel();
  edHeight = Height_Pixel;
  edWidth = Width_Pixel;
  eiRoundCornerRadius = static_cast<std::int32_t>(RoundCornerRadius_Pixel);
  edTextMargin = TextMargin_Pixel;
  edTextMarginTop = TextMarginTop_Pixel;
}

void CQVRRectangle::Event_drawSelf() {
  try {
    const double f = Factor();
    auto shape = fw::New<fw::RoundRectShape>();
    Rectangle_Translate_Property_To_PropertyPX();
    shape->SetBorderWidth(edBorderWidth * f);
    shape->SetBorderColor(ElementColor(BorderColor, BrightNess));
    shape->SetBorder(100);
    shape->SetCornerWidth(eiRoundCornerRadius * f);
    shape->SetCornerHeight(eiRoundCornerRadius * f);
    if (FillRectangle) {
      shape->SetFillColor(ElementColor(FillColor, BrightNess));
      shape->SetFill(100);
    } else {
      shape->SetFill(0);
    }
    // A width of 0 means "up to the right margin", less both borders. With a page 595 wide,
    // margins of 28, Left_Pixel 0 and a border of 1 it becomes 595 - 28 - 28 - 2 = 537. This must
    // precede SetWidth and the text, which both use the result; the height works the same way
    // downwards.
    if (edWidth == 0) edWidth = pg::PageWidth_Pixel() - pg::BorderRight_Pixel() - edLeft - 2 * edBorderWidth;
    shape->SetWidth(edWidth * f);
    if (edHeight == 0) edHeight = pg::PageHeight_Pixel() - pg::BorderBottom_Pixel() - edTop - 2 * edBorderWidth;
    shape->SetHeight(edHeight * f);
    // The shape is positioned by its centre, hence the half width and height, which must already
    // be set. At factor 4, a left edge of 100 and a width of 50 give 400 + 100 = 500.
    shape->SetX(edLeft * f + shape->Width() / 2);
    shape->SetY(edTop * f + shape->Height() / 2);
    // The frame shape is not appended during an export, but it is still built because DrawText
    // takes its centre and proportions from it.
    if (ebExporting)
      eoCurFilter->onData(this, edLeft, edTop);
    else
      Append(shape);
    if (!Text.IsEmpty()) DrawText(*shape);
    // Runs last, so what a subclass adds lies above the frame and the text.
    drawSelf_Rectangle();
  } catch (...) {
    ReportFailure("CQVRRectangle.drawSelf");
  }
}

// Sets the text on one line, or one character below the other when the frame is narrower than
// high. The measured width is in drawing units while the ed fields are not scaled, so the x meant
// for the filter is right only at factor 1, which the 72 dpi export pass provides.
void CQVRRectangle::DrawText(const fw::RoundRectShape& frame) {
  const double f = Factor();
  // Half the corner radius is added to the side margin, which keeps left and right aligned text
  // clear of the rounding; a radius of 5 insets it by 2.5.
  const double r = eiRoundCornerRadius / 2.0;
  auto setUp = [&](const fw::String& text) {
    auto s = fw::New<fw::StringShape>();
    s->SetText(text);
    s->SetFillColor(ElementColor(Font->FontColor, BrightNess));
    s->SetTextFont(Font->FontName);
    s->SetTextSize(Font->FontSize * f);
    s->SetUnderline(Font->Underline);
    s->SetBold(Font->Bold);
    s->SetItalic(Font->Italic);
    return s;
  };
  // X of the shape and x for the filter by the alignment.
  auto place = [&](fw::StringShape& s, double w, double& x) {
    // The shape gets the centre of the text, the filter its left edge. At factor 1, with a frame
    // from 100 to 300, margin 4, r 2 and a text 50 wide, x is 175 for center, 106 for left and 244
    // for right. A value other than "center" or "left" counts as right.
    if (TextAlign == "center") {
      s.SetX(frame.X());
      x = frame.X() - w / 2;
    } else if (TextAlign == "left") {
      s.SetX((edLeft + edTextMargin + r) * f + w / 2);
      x = edLeft + edTextMargin + r;
    } else {
      s.SetX((edLeft + edWidth - edTextMargin - r) * f - w / 2);
      x = edLeft + edWidth - edTextMargin - r - w;
    }
  };
  // Compares the drawn size, after a zero width or height was filled in; a square frame keeps its
  // text on one line.
  if (frame.Width() < frame.Height()) {
    const int n = fw::Len(Text);
    for (int i = 1; i <= n; ++i) {
      const fw::String ch = fw::Mid(Text, i, 1);
      auto s = setUp(ch);
      // Starting at 1 puts the first character one line step below the top edge. For a 10 point
      // font at factor 1 the steps are 12, so the characters stand at 12, 24, 36 and so on.
      s->SetY(edTop * f + i * (s->TextSize() * 1.2));
      double x = 0;
      place(*s, pg::f_getStringWidth(ch, Font.get(), ebIsPrinting, false), x);
      if (ebExporting)
        eoCurFilter->onText(this, ch, x, s->Y(), Font.get(), 0);
      else
        Append(s);
    }
    return;
  }
  auto s = setUp(Text);
  // A non-zero TextMarginTop is an offset from the middle of the frame, not from its top. With the
  // middle at 100, a margin of 3 gives 103; with no margin, a text 12 high goes to 106.
  if (edTextMarginTop != 0)
    s->SetY(frame.Y() + edTextMarginTop * f);
  else
    s->SetY(frame.Y() + pg::f_getStringHeight(Text, Font.get(), ebIsPrinting, false) / 2);
  double x = 0;
  place(*s, pg::f_getStringWidth(Text, Font.get(), ebIsPrinting, false), x);
  if (ebExporting)
    eoCurFilter->onText(this, Text, x, s->Y(), Font.get(), 0);
  else
    Append(s);
}

// Expects page pixels without the drawing factor, and the edges count as inside. It reads the
// properties rather than the ed fields, so it also follows a move that has not been drawn yet.
bool CQVRRectangle::InCoordinates(double x, double y) {
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  return x >= L && x <= L + Width_Pixel && y >= T && y <= T + Height_Pixel;
}

// Only the lower right corner can be gripped, within 2 pixels either way: for a corner at 300, 200
// that is 298 to 302 and 198 to 202. The handle is left unchanged when the result is false.
bool CQVRRectangle::InResizeCoordinates(double x, double y, std::int32_t& handle) {
  const double R = Left_Pixel + pg::BorderLeft_Pixel() + Width_Pixel;
  const double B = Top_Pixel + pg::BorderTop_Pixel() + Height_Pixel;
  if (x >= R - 2 && x <= R + 2 && y >= B - 2 && y <= B + 2) {
    handle = 4;
    return true;
  }
  return false;
}

UNIT_ACCESSORS(CQVRRectangle, BorderThickness, BorderThickness_Pixel)
UNIT_ACCESSORS(CQVRRectangle, Height, Height_Pixel)
UNIT_ACCESSORS(CQVRRectangle, RoundCornerRadius, RoundCornerRadius_Pixel)
UNIT_ACCESSORS(CQVRRectangle, TextMarginTop, TextMarginTop_Pixel)
UNIT_ACCESSORS(CQVRRectangle, TextMargin, TextMargin_Pixel)
UNIT_ACCESSORS(CQVRRectangle, Width, Width_Pixel)
UNIT_ACCESSORS(CQVRCheckbox, CheckLineThickness, CheckLineThickness_Pixel)

// ---- check box ----------------------------------------------------------------

bool CQVRCheckbox::Value() const { return TextToBoolean(ValueAsString); }
void CQVRCheckbox::SetValue(bool v) { ValueAsString = BooleanToText(v); }

// Catches its own failures so that the log names the check box; an exception passed on would be
// reported by the rectangle's drawing instead.
void CQVRCheckbox::drawSelf_Rectangle() {
  try {
    drawCheckLines();
    drawSelf_Checkbox();
  } catch (...) {
    ReportFailure("CQVRCheckbox.drawSelf");
  }
}

// Marks a set box with two diagonals that start at its upper corners. It reads edLeft and edWidth,
// so the box must have been drawn, or at least translated, beforehand. An unset box adds and
// exports nothing.
void CQVRCheckbox::drawCheckLines() {
  auto first = fw::New<CQVRLine>();
  auto second = fw::New<CQVRLine>();
  if (!Value()) return;
  first->Thickness_Pixel = CheckLineThickness_Pixel;
  // The box's brightness goes into the colour itself, as the lines' own BrightNess is not set
  // here.
  first->LineColor = pg::AdjustBrightness(CheckColor, BrightNess, true);
  first->SetLeft_MM(Left_MM());
  first->SetTop_MM(Top_MM());
  first->Length_Pixel = Width_Pixel;
  first->Straight = "diagonal left-right";
  first->Refresh(true);
  second->Thickness_Pixel = CheckLineThickness_Pixel;
  second->LineColor = first->LineColor;
  // The line's Left_Pixel counts from the margin but edLeft already includes it, so the margin is
  // taken off again. With a margin of 28, edLeft 128 and width 10 this gives 110, the right edge
  // of a box whose Left_Pixel is 100.
  second->Left_Pixel = edWidth - pg::BorderLeft_Pixel() + edLeft;
  second->SetTop_MM(Top_MM());
  second->Length_Pixel = Width_Pixel;
  second->Straight = "diagonal right-left";
  second->Refresh(true);
  // Each line goes through its own ExportTo and so reaches the filter as a separate element, not
  // as part of the box.
  if (ebExporting) {
    first->ExportTo(eoCurFilter);
    second->ExportTo(eoCurFilter);
  } else {
    Append(first);
    Append(second);
  }
}

// Exports the check mark alone, without frame or text. It bypasses Refresh and drawSelf_Rectangle,
// so nothing is emptied, visibility of the box is not tested, and an exception reaches the caller
// after the state has been reset.
void CQVRCheckbox::ExportValueTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  // The export state ends off and without filter on every way out.
  struct Off {
    CQVRCheckbox& c;
    ~Off() {
      c.ebExporting = false;
      c.eoCurFilter = nullptr;
    }
  } off{*this};
  eoCurFilter = filter;
  ebExporting = true;
  pg::ResolutionScope at72(72);
  drawCheckLines();
}

// ---- triangle -----------------------------------------------------------------

double CQVRTriangle::PointX1_MM() const { return pg::PixelToMM(PointX1_Pixel); }
double CQVRTriangle::PointY1_MM() const { return pg::PixelToMM(PointY1_Pixel); }
double CQVRTriangle::PointX2_MM() const { return pg::PixelToMM(PointX2_Pixel); }
double CQVRTriangle::PointY2_MM() const { return pg::PixelToMM(PointY2_Pixel); }
double CQVRTriangle::PointX3_MM() const { return pg::PixelToMM(PointX3_Pixel); }
double CQVRTriangle::PointY3_MM() const { return pg::PixelToMM(PointY3_Pixel); }
void CQVRTriangle::SetPointX1_MM(double v) { PointX1_Pixel = pg::MMToPixel(v); }
void CQVRTriangle::SetPointY1_MM(double v) { PointY1_Pixel = pg::MMToPixel(v); }
void CQVRTriangle::SetPointX2_MM(double v) { PointX2_Pixel = pg::MMToPixel(v); }
void CQVRTriangle::SetPointY2_MM(double v) { PointY2_Pixel = pg::MMToPixel(v); }
void CQVRTriangle::SetPointX3_MM(double v) { PointX3_Pixel = pg::MMToPixel(v); }
void CQVRTriangle::SetPointY3_MM(double v) { PointY3_Pixel = pg::MMToPixel(v); }
double CQVRTriangle::PointX1_Inch() const { return pg::PixelToInch(PointX1_Pixel); }
double CQVRTriangle::PointY1_Inch() const { return pg::PixelToInch(PointY1_Pixel); }
double CQVRTriangle::PointX2_Inch() const { return pg::PixelToInch(PointX2_Pixel); }
double CQVRTriangle::PointY2_Inch() const { return pg::PixelToInch(PointY2_Pixel); }
double CQVRTriangle::PointX3_Inch() const { return pg::PixelToInch(PointX3_Pixel); }
double CQVRTriangle::PointY3_Inch() const { return pg::PixelToInch(PointY3_Pixel); }
void CQVRTriangle::SetPointX1_Inch(double v) { PointX1_Pixel = pg::InchToPixel(v); }
void CQVRTriangle::SetPointY1_Inch(double v) { PointY1_Pixel = pg::InchToPixel(v); }
void CQVRTriangle::SetPointX2_Inch(double v) { PointX2_Pixel = pg::InchToPixel(v); }
void CQVRTriangle::SetPointY2_Inch(double v) { PointY2_Pixel = pg::InchToPixel(v); }
void CQVRTriangle::SetPointX3_Inch(double v) { PointX3_Pixel = pg::InchToPixel(v); }
void CQVRTriangle::SetPointY3_Inch(double v) { PointY3_Pixel = pg::InchToPixel(v); }

// Points are offsets from the element's upper left corner, so moving the element moves the
// triangle with it. The MM and Inch versions below convert and end up here.
void CQVRTriangle::SetPoint1_Pixel(double x, double y) {
  PointX1_Pixel = x;
  PointY1_Pixel = y;
}
void CQVRTriangle::SetPoint2_Pixel(double x, double y) {
  PointX2_Pixel = x;
  PointY2_Pixel = y;
}
void CQVRTriangle::SetPoint3_Pixel(double x, double y) {
  PointX3_Pixel = x;
  PointY3_Pixel = y;
}
void CQVRTriangle::SetPoint1_MM(double x, double y) { SetPoint1_Pixel(pg::MMToPixel(x), pg::MMToPixel(y)); }
void CQVRTriangle::SetPoint2_MM(double x, double y) { SetPoint2_Pixel(pg::MMToPixel(x), pg::MMToPixel(y)); }
void CQVRTriangle::SetPoint3_MM(double x, double y) { SetPoint3_Pixel(pg::MMToPixel(x), pg::MMToPixel(y)); }
void CQVRTriangle::SetPoint1_Inch(double x, double y) { SetPoint1_Pixel(pg::InchToPixel(x), pg::InchToPixel(y)); }
void CQVRTriangle::SetPoint2_Inch(double x, double y) { SetPoint2_Pixel(pg::InchToPixel(x), pg::InchToPixel(y)); }
void CQVRTriangle::SetPoint3_Inch(double x, double y) { SetPoint3_Pixel(pg::InchToPixel(x), pg::InchToPixel(y)); }
void CQVRTriangle::setPoints_Pixel(double x1, double y1, double x2, double y2, double x3, double y3) {
  SetPoint1_Pixel(x1, y1);
  SetPoint2_Pixel(x2, y2);
  SetPoint3_Pixel(x3, y3);
}
void CQVRTriangle::setPoints_MM(double x1, double y1, double x2, double y2, double x3, double y3) {
  setPoints_Pixel(pg::MMToPixel(x1), pg::MMToPixel(y1), pg::MMToPixel(x2), pg::MMToPixel(y2), pg::MMToPixel(x3),
                  pg::MMToPixel(y3));
}
void CQVRTriangle::setPoints_Inch(double x1, double y1, double x2, double y2, double x3, double y3) {
  setPoints_Pixel(pg::InchToPixel(x1), pg::InchToPixel(y1), pg::InchToPixel(x2), pg::InchToPixel(y2),
                  pg::InchToPixel(x3), pg::InchToPixel(y3));
}

// Since the points count from the left edge, the largest X tells how far the triangle reaches.
// With a width of 20 and points at 0, 35 and 10 the result is 35, so setting a smaller width does
// not reduce it.
double CQVRTriangle::Width_MM() const {
  return std::max({CQVRRectangle::Width_MM(), PointX1_MM(), PointX2_MM(), PointX3_MM()});
}
double CQVRTriangle::Height_MM() const {
  return std::max({CQVRRectangle::Height_MM(), PointY1_MM(), PointY2_MM(), PointY3_MM()});
}
// Converting from the MM value keeps the points included in the inch result as well.
double CQVRTriangle::Width_Inch() const { return pg::MMToInch(Width_MM()); }
double CQVRTriangle::Height_Inch() const { return pg::MMToInch(Height_MM()); }

// Needs edLeft and edTop from the rectangle's translation, which Event_drawSelf has done before
// the hook runs.
void CQVRTriangle::Calculate_Relative_PointsOffset() {
  edPointX1 = PointX1_Pixel + edLeft;
  edPointY1 = PointY1_Pixel + edTop;
  edPointX2 = PointX2_Pixel + edLeft;
  edPointY2 = PointY2_Pixel + edTop;
  edPointX3 = PointX3_Pixel + edLeft;
  edPointY3 = PointY3_Pixel + edTop;
}

// An index other than 1 or 2 yields the third point.
double CQVRTriangle::DrawnPointX(int i) const { return i == 1 ? edPointX1 : i == 2 ? edPointX2 : edPointX3; }
double CQVRTriangle::DrawnPointY(int i) const { return i == 1 ? edPointY1 : i == 2 ? edPointY2 : edPointY3; }

// Has no catch of its own, so a failure here ends up in the rectangle's handler and is logged
// under that name.
void CQVRTriangle::drawSelf_Rectangle() {
  auto figure = fw::New<fw::FigureShape>();
  if (!showRectangle && Count() > 0) Remove(Count() - 1);
  Calculate_Relative_PointsOffset();
  figure->SetFillColor(ElementColor(FillColor, BrightNess));
  figure->SetBorderColor(ElementColor(BorderColor, BrightNess));
  const double s = Factor();
  figure->SetBorderWidth(BorderThickness_Pixel * s);
  figure->SetBorder(100);
  figure->SetFill(FillTriangle ? 100 : 0);
  // Unlike the frame, the figure takes its corners directly as scaled page positions. Only the
  // sides 1 to 2 and 2 to 3 are added; the one back to point 1 is left to the figure.
  figure->AddLine(static_cast<float>(edPointX1 * s), static_cast<float>(edPointY1 * s),
                  static_cast<float>(edPointX2 * s), static_cast<float>(edPointY2 * s));
  figure->AddLine(static_cast<float>(edPointX2 * s), static_cast<float>(edPointY2 * s),
                  static_cast<float>(edPointX3 * s), static_cast<float>(edPointY3 * s));
  // Appended during an export pass too; the emptying at the start of the next Refresh removes it
  // again.
  Append(figure);
  drawSelf_Triangle();
}

/*
 * Draws lines and ovals as vector shapes, or hands them to the export filter while exporting. A
 * drawing first copies the stored _Pixel values into ed... working fields with the page borders
 * added, then settles open values such as a length of 0 there, so the stored properties stay as
 * set. Hit tests and the dotted export read those working fields and therefore depend on a drawing
 * having run. Shapes are scaled by Factor(), while elements and the filter exchange page pixels.
 */
#include "reports/CQVRLine.h"

#include <algorithm>
#include <cmath>

#include "reports/UnitAccessors_p.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

// Each use ties the inch and millimetre accessors of one property to the _Pixel field that holds
// it, so there is one stored value whatever unit a caller works in.
UNIT_ACCESSORS(CQVRLine, DotSpace, DotSpace_Pixel)
UNIT_ACCESSORS(CQVRLine, LeftEnd, LeftEnd_Pixel)
UNIT_ACCESSORS(CQVRLine, Length, Length_Pixel)
UNIT_ACCESSORS(CQVRLine, Thickness, Thickness_Pixel)
UNIT_ACCESSORS(CQVRLine, TopEnd, TopEnd_Pixel)
UNIT_ACCESSORS(CQVROval, BorderThickness, BorderThickness_Pixel)
UNIT_ACCESSORS(CQVROval, Height, Height_Pixel)
UNIT_ACCESSORS(CQVROval, Width, Width_Pixel)

CQVRLine::CQVRLine(double left, double top, double length, double thickness) {
  SetLeft_MM(left);
  SetTop_MM(top);
  SetLength_MM(length);
  SetThickness_MM(thickness);
  // Straight starts as "none", which would draw to the free end point and ignore the length, so
  // the direction has to be set here.
  Straight = "horizontal";
}

// Has to run at the start of each drawing: edLength and edDotSpace are overwritten later, and a
// stored 0 must be worked out anew when the page or its borders change.
void CQVRLine::Line_translate_Property_To_PropertyPx() {
  edLeft = Left_Pixel + pg::BorderLeft_Pixel();
  edTop = Top_Pixel + pg::BorderTop_Pixel();
  edLeftEnd = LeftEnd_Pixel + pg::BorderLeft_Pixel();
  edTopEnd = TopEnd_Pixel + pg::BorderTop_Pixel();
  edLength = Length_Pixel;
  edThickness = Thickness_Pixel;
  edDotSpace = DotSpace_Pixel;
}

void CQVRLine::Event_drawSelf() {
  try {
    Line_translate_Property_To_PropertyPx();
    // Dots go their own way, export included, so this branch returns before a curve shape is made.
    if (LineStyle == 2 && (Straight == "horizontal" || Straight == "vertical")) {
      DrawDottedLine();
      drawSelf_Line();
      return;
    }
    const double s = Factor();
    const double W = pg::PageWidth_Pixel(), H = pg::PageHeight_Pixel();
    const double BR = pg::BorderRight_Pixel(), BB = pg::BorderBottom_Pixel(), BL = pg::BorderLeft_Pixel();
    auto shape = fw::New<fw::CurveShape>();
    const fw::Color c = ElementColor(LineColor, BrightNess);
    shape->SetBorderWidth(edThickness * s);
    shape->SetBorder(100);
    shape->SetBorderColor(c);
    shape->SetFill(100);
    shape->SetFillColor(c);
    shape->SetOrder(0);
    shape->SetX(edLeft * s);
    shape->SetY(edTop * s);
    if (Straight == "horizontal") {
      // On a page 600 wide with a right border of 30, a line starting at 100 gets the length 600 -
      // 30 - 100 = 470.
      if (edLength == 0) edLength = W - BR - edLeft;
      shape->SetX2((edLeft + edLength) * s);
      shape->SetY2(edTop * s);
    } else if (Straight == "vertical") {
      if (edLength == 0) edLength = H - BB - edTop;
      shape->SetX2(edLeft * s);
      shape->SetY2((edTop + edLength) * s);
    } else if (Straight == "diagonal left-right") {
      // The shorter of the two distances keeps the end inside both margins: with 300 left to the
      // right and 500 below, the length is 300.
      if (edLength == 0) edLength = std::min(W - BR - edLeft, H - BB - edTop);
      // On a diagonal edLength is the extent along each axis, not the length of the stroke: 100
      // ends 100 to the right and 100 down, a stroke of about 141.
      shape->SetX2((edLeft + edLength) * s);
      shape->SetY2((edTop + edLength) * s);
    } else if (Straight == "diagonal right-left") {
      // edLeft already contains the left border, so the difference is the distance back to the
      // left margin.
      if (edLength == 0) edLength = edLeft - BL;
      shape->SetX2((edLeft - edLength) * s);
      shape->SetY2((edTop + edLength) * s);
    } else {
      shape->SetX2(edLeftEnd * s);
      shape->SetY2(edTopEnd * s);
    }
    if (!ebExporting) {
      Append(shape);
    } else {
      // The filter finds the end point in page pixels during the call; the
      // stored free end point comes back on every way out.
      struct KeepEnd {
        CQVRLine& l;
        double left, top;
        ~KeepEnd() {
          l.LeftEnd_Pixel = left;
          l.TopEnd_Pixel = top;
        }
      } keep{*this, LeftEnd_Pixel, TopEnd_Pixel};
      // The stored end point is measured from the borders, but the filter takes these fields as a
      // finished page position. X2 and Y2 have the border and the settled length in them.
      LeftEnd_Pixel = shape->X2();
      TopEnd_Pixel = shape->Y2();
      eoCurFilter->onData(this, edLeft, edTop);
    }
    drawSelf_Line();
  } catch (...) {
    ReportFailure("CQVRLine.drawSelf");
  }
}

// Works on the ed... fields as they stand and does not fill them itself. In a normal drawing it
// appends the dots as shapes; when called through ExportDottedLineTo it turns each dot into an
// oval element for the filter.
void CQVRLine::DrawDottedLine() {
  const fw::Color d = ElementColor(LineColor, BrightNess);
  const bool horizontal = Straight == "horizontal";
  const bool vertical = !horizontal && Straight == "vertical";
  if (horizontal || vertical) {
    const double R = horizontal ? pg::PageWidth_Pixel() - pg::BorderRight_Pixel() - edLeft
                                : pg::PageHeight_Pixel() - pg::BorderBottom_Pixel() - edTop;
    edLength = edLength == 0 ? R : std::min(edLength, R);
    // Without a stated dot space the step is twice the thickness, so the gap between two dots is
    // as wide as a dot.
    if (edDotSpace == 0) edDotSpace = 2 * edThickness;
    // No dot space (a line without thickness) draws no dots.
    double n = -1;
    if (edDotSpace > 0 && std::isfinite(edLength / edDotSpace))
      n = std::trunc(edLength / edDotSpace - 1);
    // The first dot sits at offset 0, hence n + 1. A length of 100 with a step of 10 gives n = 9
    // and ten dots at 0 to 90; a length of 5 still gives one dot. The limit is applied before the
    // cast, which a huge value would overflow.
    const long count = n < 0 ? 0 : static_cast<long>(std::min<double>(n + 1, kMaxDots));
    const double s = Factor();
    const double BL = pg::BorderLeft_Pixel(), BT = pg::BorderTop_Pixel();
    for (long i = 0; i < count; ++i) {
      auto dot = fw::New<fw::OvalShape>();
      dot->SetBorder(0);
      dot->SetFill(100);
      dot->SetFillColor(d);
      dot->SetWidth(edThickness * s);
      dot->SetHeight(edThickness * s);
      if (horizontal) {
        // Half the dot's size is added because a shape is placed by its centre; the dot's left
        // edge then lies at the step position.
        dot->SetX((edLeft + i * edDotSpace) * s + dot->Width() / 2);
        dot->SetY(edTop * s + dot->Height() / 2);
      } else {
        dot->SetX(edLeft * s + dot->Width() / 2);
        dot->SetY((edTop + i * edDotSpace) * s + dot->Height() / 2);
      }
      if (!ebExporting_Internal) {
        Append(dot);
        continue;
      }
      auto oval = fw::New<CQVROval>();
      oval->BorderThickness_Pixel = 0;
      oval->Width_Pixel = edThickness;
      oval->Height_Pixel = edThickness;
      // The plain LineColor goes in together with BrightNess, not the adjusted colour d: the
      // oval's own drawing and the filter apply the brightness, and it would otherwise count
      // twice.
      oval->BorderColor = LineColor;
      oval->FillColor = LineColor;
      oval->BrightNess = BrightNess;
      oval->FillOval = true;
      if (horizontal) {
        // The oval adds the page border again when it is drawn, so the border is taken off here.
        oval->Left_Pixel = (dot->X() - dot->Width() / 2) - BL;
        oval->Top_Pixel = Top_Pixel;
      } else {
        oval->Left_Pixel = Left_Pixel;
        oval->Top_Pixel = (dot->Y() - dot->Height() / 2) - BT;
      }
      oval->ExportTo(eoCurFilter);
    }
  }
  // During an export the filter is told of the line as a whole once. Its answer may be a call of
  // ExportDottedLineTo, which comes back into this method with ebExporting_Internal set; the flag
  // keeps that second pass from reporting the line again.
  if (ebExporting && !ebExporting_Internal) eoCurFilter->onData(this, edLeft, edTop);
}

// Relies on the working values of the last drawing. The former filter comes back and the flag is
// cleared even when a dot throws.
void CQVRLine::ExportDottedLineTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  struct Restore {
    CQVRLine& l;
    CQVRExport_Filter* filter;
    ~Restore() {
      l.ebExporting_Internal = false;
      l.eoCurFilter = filter;
    }
  } restore{*this, eoCurFilter};
  eoCurFilter = filter;
  ebExporting_Internal = true;
  // Dot positions carry Factor(), while the ovals need page pixels. At 72 dpi the two are the
  // same.
  pg::ResolutionScope at72(72);
  DrawDottedLine();
}

bool CQVRLine::InCoordinates(double x, double y) {
  // The length used below is a working value, in which a stored 0 has already become the distance
  // to the margin, so the drawing is refreshed first.
  Refresh(true);
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  const double len = edLength, th = edThickness;
  // One page pixel is added on both sides so that thin lines can be hit: thickness 2 at T = 100
  // accepts y from 98 to 102. The diagonals below accept their whole bounding square.
  if (Straight == "horizontal") return x >= L && x <= L + len && y >= T - th / 2 - 1 && y <= T + th / 2 + 1;
  if (Straight == "vertical") return x >= L - 1 && x <= L + th + 1 && y >= T - 1 && y <= T + len + 1;
  if (Straight == "diagonal left-right") return x >= L && x <= L + len && y >= T && y <= T + len;
  if (Straight == "diagonal right-left") return x >= L - len && x <= L && y >= T && y <= T + len;
  return false;
}

bool CQVRLine::InResizeCoordinates(double x, double y, std::int32_t& handle) {
  Refresh(true);
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  const double len = edLength, th = edThickness;
  bool hit = false;
  // The handle lies at the far end: a horizontal line from 50 with length 100 answers for x from
  // 148 to 152. Diagonal and free lines have no handle.
  if (Straight == "horizontal")
    hit = x >= L + len - 2 && x <= L + len + 2 && y >= T - th / 2 - 1 && y <= T + th / 2 + 2;
  else if (Straight == "vertical")
    hit = x >= L - 1 && x <= L + th + 2 && y >= T + len - 3 && y <= T + len + 3;
  if (hit) handle = 4;
  return hit;
}

// ---- oval ---------------------------------------------------------------------

CQVROval::CQVROval(double left, double top, double width, double height, fw::Color color) {
  SetLeft_MM(left);
  SetTop_MM(top);
  SetWidth_MM(width);
  SetHeight_MM(height);
  FillColor = color;
  BorderColor = color;
}

void CQVROval::Event_drawSelf() {
  try {
    auto shape = fw::New<fw::OvalShape>();
    edHeight = Height_Pixel;
    edWidth = Width_Pixel;
    edTop = Top_Pixel + pg::BorderTop_Pixel();
    edLeft = Left_Pixel + pg::BorderLeft_Pixel();
    const double s = Factor();
    shape->SetBorderWidth(BorderThickness_Pixel * s);
    shape->SetBorderColor(ElementColor(BorderColor, BrightNess));
    shape->SetBorder(100);
    if (FillOval) {
      shape->SetFillColor(ElementColor(FillColor, BrightNess));
      shape->SetFill(100);
    } else {
      shape->SetFill(0);
    }
    shape->SetWidth(edWidth * s);
    shape->SetHeight(edHeight * s);
    shape->SetX(edLeft * s + shape->Width() / 2);
    shape->SetY(edTop * s + shape->Height() / 2);
    // The filter gets the element itself and reads its page pixel sizes; the scaled shape is for
    // drawing only.
    if (ebExporting)
      eoCurFilter->onData(this, edLeft, edTop);
    else
      Append(shape);
    drawSelf_Oval();
  } catch (...) {
    ReportFailure("CQVROval.drawSelf");
  }
}

bool CQVROval::InCoordinates(double x, double y) {
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  // The bounding box is tested, not the curve, so its corners outside the oval count as hits.
  return x >= L && x <= L + Width_Pixel && y >= T && y <= T + Height_Pixel;
}

bool CQVROval::InResizeCoordinates(double x, double y, std::int32_t& handle) {
  const double R = Left_Pixel + pg::BorderLeft_Pixel() + Width_Pixel;
  const double B = Top_Pixel + pg::BorderTop_Pixel() + Height_Pixel;
  if (x >= R - 2 && x <= R + 2 && y >= B - 2 && y <= B + 2) {
    handle = 4;
    return true;
  }
  return false;
}

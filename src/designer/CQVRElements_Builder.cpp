/*
 * Adds the designer's marks, a thin outline and small corner or end handles, to the drawings of
 * the six element kinds. SetSelected stores the flag and redraws through Refresh, which runs the
 * base kind's drawing with the preview condition switched on; the drawSelf_ methods then append
 * the marks to the element's own group. Nothing is marked during an export. The marks work from
 * the ed... working position and size, so these must be set before a drawSelf_ method uses them.
 * The functions at the end serve callers that hold an element without knowing its kind.
 */
#include "designer/CQVRElements_Builder.h"

#include <algorithm>

#include "common/ControlRoutines.h"
#include "fw/Shapes.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace builder_marks {

fw::Color HandleBorderColor() { return fw::Color(0x11DFDFu); }
fw::Color HandleHighlightColor() { return fw::Color(0x33AEDFu); }

namespace {
// Drawing units per point, at 72 points to the inch: 1 at 72 dpi, 4 at 288 dpi.
double Scale() { return pg::Resolution_DPI() / 72.0; }
}  // namespace

// Here x and y are already scaled and give the handle's centre, unlike the two functions below,
// which take unscaled values and scale them themselves. Scaling before calling those, or not
// scaling before calling this one, would misplace the marks.
void AppendHandle(fw::Group2D& group, double x, double y, bool highlighted) {
  const double s = Scale();
  auto h = fw::New<fw::RoundRectShape>();
  h->SetBorder(100);
  h->SetFill(100);
  h->SetBorderWidth(0.5 * s);
  h->SetBorderColor(highlighted ? HandleHighlightColor() : HandleBorderColor());
  h->SetFillColor(highlighted ? HandleHighlightColor() : ColorHandleFill());
  h->SetWidth(2 * s);
  h->SetHeight(2 * s);
  h->SetX(x);
  h->SetY(y);
  group.Append(h);
}

// The shape is placed by its centre, hence the half width and height. At scale 2, a left edge of
// 10 and a width of 40 give a width of 80 and a centre at 60, so the outline runs from 20 to 100.
void AppendOutline(fw::Group2D& group, double l, double t, double w, double h, fw::Color color) {
  const double s = Scale();
  auto r = fw::New<fw::RoundRectShape>();
  r->SetBorder(100);
  // No fill, so the element stays visible inside its outline.
  r->SetFill(0);
  r->SetBorderWidth(0.5 * s);
  r->SetBorderColor(color);
  r->SetWidth(w * s);
  r->SetHeight(h * s);
  r->SetX(l * s + w * s / 2);
  r->SetY(t * s + h * s / 2);
  group.Append(r);
}

// Puts a handle on each corner of the box; the lower right one is highlighted.
void AppendBoxHandles(fw::Group2D& group, double l, double t, double w, double h) {
  const double s = Scale();
  AppendHandle(group, l * s, t * s, false);
  AppendHandle(group, l * s, (t + h) * s, false);
  AppendHandle(group, (l + w) * s, t * s, false);
  AppendHandle(group, (l + w) * s, (t + h) * s, true);
}

}  // namespace builder_marks

namespace {

namespace bm = builder_marks;

// The designer shows every element: the preview condition is switched on
// for the drawing and put back afterwards, on every way out.
template <class Base>
void RefreshShown(Base& e, bool forPreview) {
  // This has to be a copy, since the switch below changes the original. It is declared before
  // putBack and therefore still exists when that destructor reads it.
  const fw::String kept = e.VisibleByPreviewAsString;
  struct PutBack {
    Base& e;
    const fw::String& kept;
    ~PutBack() { e.VisibleByPreviewAsString = kept; }
  } putBack{e, kept};
  e.SetVisibleByPreview(true);
  // The qualified call goes straight to the base kind. A plain e.Refresh would be dispatched to
  // the builder's override, which calls this function again without end.
  e.Base::Refresh(forPreview);
}

}  // namespace

// Check box --------------------------------------------------------------

CQVRCheckbox_Builder::CQVRCheckbox_Builder() = default;

// Redraws at once, even when the flag does not change; the marks appear or vanish with that
// redraw.
void CQVRCheckbox_Builder::SetSelected(bool v) {
  ebSelected = v;
  Refresh(true);
}

void CQVRCheckbox_Builder::Refresh(bool forPreview) { RefreshShown<CQVRCheckbox>(*this, forPreview); }

void CQVRCheckbox_Builder::drawSelf_Checkbox() {
  if (!ebSelected || IsExporting()) return;
  drawSelectionRectangle();
  drawResizePoints();
}

void CQVRCheckbox_Builder::drawResizePoints() { bm::AppendBoxHandles(*this, edLeft, edTop, edWidth, edHeight); }

void CQVRCheckbox_Builder::drawSelectionRectangle() {
  bm::AppendOutline(*this, edLeft, edTop, edWidth, edHeight, bm::HandleBorderColor());
}

// Image ------------------------------------------------------------------

CQVRImage_Builder::CQVRImage_Builder() = default;

void CQVRImage_Builder::SetSelected(bool v) {
  ebSelected = v;
  Refresh(true);
}

void CQVRImage_Builder::Refresh(bool forPreview) { RefreshShown<CQVRImage>(*this, forPreview); }

// Unlike the other kinds, an unselected image can get a frame too: the check for a missing picture
// comes before the check for the selection.
void CQVRImage_Builder::drawSelf_Image() {
  if (IsExporting()) return;
  // The image's own drawing sets the working position only while it has a
  // picture; the frame of a missing one needs it too.
  edLeft = Left_Pixel + pg::BorderLeft_Pixel();
  edTop = Top_Pixel + pg::BorderTop_Pixel();
  // The placeholder picture counts as missing, so it gets the grey frame as well.
  if (!Picture || Picture == Placeholder()) drawDefaultPictEdges();
  if (!ebSelected) return;
  drawSelectionRectangle();
  drawResizePoints();
}

// The grey frame has the same bounds as the selection outline, which is appended later and so lies
// over it.
void CQVRImage_Builder::drawDefaultPictEdges() {
  bm::AppendOutline(*this, edLeft, edTop, Width_Pixel_Scaled(), Height_Pixel_Scaled(), ColorGrayPercent(40));
}

void CQVRImage_Builder::drawResizePoints() {
  bm::AppendBoxHandles(*this, edLeft, edTop, Width_Pixel_Scaled(), Height_Pixel_Scaled());
}

void CQVRImage_Builder::drawSelectionRectangle() {
  bm::AppendOutline(*this, edLeft, edTop, Width_Pixel_Scaled(), Height_Pixel_Scaled(), bm::HandleBorderColor());
}

// Line -------------------------------------------------------------------

CQVRLine_Builder::CQVRLine_Builder() = default;

void CQVRLine_Builder::SetSelected(bool v) {
  ebSelected = v;
  Refresh(true);
}

void CQVRLine_Builder::Refresh(bool forPreview) { RefreshShown<CQVRLine>(*this, forPreview); }

void CQVRLine_Builder::drawSelf_Line() {
  if (!ebSelected || IsExporting()) return;
  drawSelectionLine();
}

// Works out the line's end from its direction and length, then draws a thin line over it. A length
// of 0 means "as far as the page's border allows", and the length found is written back to
// edLength.
void CQVRLine_Builder::drawSelectionLine() {
  const double s = pg::Resolution_DPI() / 72.0;
  const double L = edLeft, T = edTop;
  const double roomH = pg::PageWidth_Pixel() - pg::BorderRight_Pixel() - L;
  const double roomV = pg::PageHeight_Pixel() - pg::BorderBottom_Pixel() - T;
  // These ends hold for a line whose Straight is none of the four directions below.
  double endX = edLeftEnd, endY = edTopEnd;
  if (Straight == "horizontal") {
    // With 475 left up to the right border, a length of 0 or 600 becomes 475, while 200 stays 200.
    edLength = edLength == 0 ? roomH : std::min(edLength, roomH);
    endX = L + edLength;
    endY = T;
  } else if (Straight == "vertical") {
    edLength = edLength == 0 ? roomV : std::min(edLength, roomV);
    endX = L;
    endY = T + edLength;
  } else if (Straight == "diagonal left-right") {
    // On a diagonal the length counts across and down alike, not along the slope: 100 ends 100 to
    // the right and 100 below. The smaller room keeps a line of length 0 inside both borders.
    if (edLength == 0) edLength = std::min(roomH, roomV);
    endX = L + edLength;
    endY = T + edLength;
  } else if (Straight == "diagonal right-left") {
    // From a left position of 300 with a border of 20 the length becomes 280, which ends the line
    // at the left border.
    if (edLength == 0) edLength = L - pg::BorderLeft_Pixel();
    endX = L - edLength;
    endY = T + edLength;
  }
  auto curve = fw::New<fw::CurveShape>();
  // Order 0 has no control points, which makes the curve a straight line.
  curve->SetOrder(0);
  curve->SetBorder(100);
  curve->SetFill(100);
  curve->SetBorderWidth(0.5 * s);
  curve->SetBorderColor(bm::HandleBorderColor());
  curve->SetFillColor(bm::HandleBorderColor());
  curve->SetX(L * s);
  curve->SetY(T * s);
  curve->SetX2(endX * s);
  curve->SetY2(endY * s);
  Append(curve);
  drawResizePoints(*curve);
}

// Takes the ends from the finished curve, whose coordinates are already scaled, as AppendHandle
// expects. The far end is highlighted on horizontal and vertical lines; a diagonal has no
// highlighted handle.
void CQVRLine_Builder::drawResizePoints(const fw::CurveShape& curve) {
  bm::AppendHandle(*this, curve.X(), curve.Y(), false);
  bm::AppendHandle(*this, curve.X2(), curve.Y2(), Straight == "horizontal" || Straight == "vertical");
}

// Oval -------------------------------------------------------------------

CQVROval_Builder::CQVROval_Builder() = default;

void CQVROval_Builder::SetSelected(bool v) {
  ebSelected = v;
  Refresh(true);
}

void CQVROval_Builder::Refresh(bool forPreview) { RefreshShown<CQVROval>(*this, forPreview); }

void CQVROval_Builder::drawSelf_Oval() {
  if (!ebSelected || IsExporting()) return;
  drawSelectionOval();
  drawResizePoints();
}

void CQVROval_Builder::drawSelectionOval() {
  const double s = pg::Resolution_DPI() / 72.0;
  auto o = fw::New<fw::OvalShape>();
  o->SetBorder(100);
  o->SetFill(0);
  o->SetBorderWidth(0.5 * s);
  o->SetBorderColor(bm::HandleBorderColor());
  o->SetFillColor(FillColor);
  // Adding one border thickness puts half of it on each side, so the mark follows the border's
  // outer edge: width 40 with border 4 gives 44 around the same centre.
  o->SetWidth((edWidth + BorderThickness_Pixel) * s);
  o->SetHeight((edHeight + BorderThickness_Pixel) * s);
  o->SetX((edLeft + edWidth / 2) * s);
  o->SetY((edTop + edHeight / 2) * s);
  Append(o);
}

void CQVROval_Builder::drawResizePoints() { bm::AppendBoxHandles(*this, edLeft, edTop, edWidth, edHeight); }

// Rectangle --------------------------------------------------------------

CQVRRectangle_Builder::CQVRRectangle_Builder() = default;

void CQVRRectangle_Builder::SetSelected(bool v) {
  ebSelected = v;
  Refresh(true);
}

void CQVRRectangle_Builder::Refresh(bool forPreview) { RefreshShown<CQVRRectangle>(*this, forPreview); }

void CQVRRectangle_Builder::drawSelf_Rectangle() {
  if (!ebSelected || IsExporting()) return;
  drawSelectionRectangle();
  drawResizePoints();
}

void CQVRRectangle_Builder::drawResizePoints() { bm::AppendBoxHandles(*this, edLeft, edTop, edWidth, edHeight); }

void CQVRRectangle_Builder::drawSelectionRectangle() {
  bm::AppendOutline(*this, edLeft, edTop, edWidth, edHeight, bm::HandleBorderColor());
}

// Text -------------------------------------------------------------------

CQVRText_Builder::CQVRText_Builder() = default;

void CQVRText_Builder::SetSelected(bool v) {
  ebSelected = v;
  Refresh(true);
}

void CQVRText_Builder::Refresh(bool forPreview) { RefreshShown<CQVRText>(*this, forPreview); }

// The comparison is exact: 1.57 and -1.57, a quarter turn in radians to two places, count as
// rotated, but 1.5708 would not. A text without a width is marked as unrotated.
bool CQVRText_Builder::Rotated() const {
  const double a = RotateAngel();
  return (a == 1.57 || a == -1.57) && Width_Pixel != 0;
}

void CQVRText_Builder::drawSelf_Text() {
  if (!ebSelected || IsExporting()) return;
  if (Rotated()) {
    drawSelectionRectangle_Rotate();
    drawResizePoints_Rotate();
  } else {
    drawSelectionRectangle();
    drawResizePoints();
  }
}

// The box takes its height from the measured text, not from edHeight.
void CQVRText_Builder::drawResizePoints() { bm::AppendBoxHandles(*this, edLeft, edTop, edWidth, TextHeight_Pixel()); }

// A quarter turn swaps the sides: a text 80 wide and 20 high is marked by a box 20 wide and 80
// high from the same upper left corner. The rotated outline swaps them likewise, so change both
// together.
void CQVRText_Builder::drawResizePoints_Rotate() {
  bm::AppendBoxHandles(*this, edLeft, edTop, TextHeight_Pixel(), edWidth);
}

void CQVRText_Builder::drawSelectionRectangle() {
  bm::AppendOutline(*this, edLeft, edTop, edWidth, TextHeight_Pixel(), bm::HandleBorderColor());
}

void CQVRText_Builder::drawSelectionRectangle_Rotate() {
  bm::AppendOutline(*this, edLeft, edTop, TextHeight_Pixel(), edWidth, bm::HandleBorderColor());
}

void CQVRText_Builder::refreshAfterChanges() {
  // A fitted font fits anew from the text's own size, which it keeps.
  Font_Unfit();
  // Drops the results of the last layout, so that the measuring below starts afresh instead of
  // reusing old lines and heights.
  ebWraped = false;
  edLineHeight = 0;
  Height = 0;
  eaLines.clear();
  // Sets the resolution for the measuring until the method returns. The height itself is
  // discarded; the call is made for the layout it works out on the way.
  pg::ResolutionScope measuring(288);
  (void)TextHeight_MM();
}

// Any kind --------------------------------------------------------------

bool BuilderSelected(const fw::Object* o) {
  // A nil object fails all the casts and gives false. False can thus mean "not selected" or "not a
  // builder element"; IsBuilderElement tells the two apart.
  if (auto* t = dynamic_cast<const CQVRText_Builder*>(o)) return t->Selected();
  if (auto* r = dynamic_cast<const CQVRRectangle_Builder*>(o)) return r->Selected();
  if (auto* l = dynamic_cast<const CQVRLine_Builder*>(o)) return l->Selected();
  if (auto* v = dynamic_cast<const CQVROval_Builder*>(o)) return v->Selected();
  if (auto* c = dynamic_cast<const CQVRCheckbox_Builder*>(o)) return c->Selected();
  if (auto* i = dynamic_cast<const CQVRImage_Builder*>(o)) return i->Selected();
  return false;
}

bool SetBuilderSelected(fw::Object* o, bool selected) {
  // SetSelected returns nothing, so the comma supplies the result. True says that the object was a
  // builder element, whatever the value of selected; on false nothing was changed.
  if (auto* t = dynamic_cast<CQVRText_Builder*>(o)) return t->SetSelected(selected), true;
  if (auto* r = dynamic_cast<CQVRRectangle_Builder*>(o)) return r->SetSelected(selected), true;
  if (auto* l = dynamic_cast<CQVRLine_Builder*>(o)) return l->SetSelected(selected), true;
  if (auto* v = dynamic_cast<CQVROval_Builder*>(o)) return v->SetSelected(selected), true;
  if (auto* c = dynamic_cast<CQVRCheckbox_Builder*>(o)) return c->SetSelected(selected), true;
  if (auto* i = dynamic_cast<CQVRImage_Builder*>(o)) return i->SetSelected(selected), true;
  return false;
}

// A new element kind has to be added here and in both functions above, or it is treated as no
// builder element.
bool IsBuilderElement(const fw::Object* o) {
  return dynamic_cast<const CQVRText_Builder*>(o) || dynamic_cast<const CQVRRectangle_Builder*>(o) ||
         dynamic_cast<const CQVRLine_Builder*>(o) || dynamic_cast<const CQVROval_Builder*>(o) ||
         dynamic_cast<const CQVRCheckbox_Builder*>(o) || dynamic_cast<const CQVRImage_Builder*>(o);
}

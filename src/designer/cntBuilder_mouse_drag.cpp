// Moving and resizing elements: the drag and resize steps of the mouse, the
// raster snap after a resize and the arrow keys' moves.
//
// A step changes the elements' geometry in points and draws only the
// changed elements over the page buffer (the overlay); the page is rendered
// again once, when the gesture ends.
#include <algorithm>
#include <cstdint>

#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "fw/Keyboard.h"
#include "fw/Shapes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// The elements draw at the zoom's resolution with the layout's paper and
// margins, as the page buffer was rendered.
class DrawScope {
 public:
  DrawScope(const CQVRReport& r, std::int32_t dpi)
      : resolution_(dpi),
        paper_(r.PageWidth_Pixel(), r.PageHeight_Pixel(), r.BorderLeft_Pixel(), r.BorderRight_Pixel(),
               r.BorderTop_Pixel(), r.BorderBottom_Pixel()) {}

 private:
  modPrintingGlobals::ResolutionScope resolution_;
  modPrintingGlobals::PageScope paper_;
};

// Marks the element selected and draws it anew.
void Redraw(CQVRPrintElement* e) {
  if (!SetBuilderSelected(e, true)) e->Refresh(true);
}

}  // namespace

void cntBuilder::Selection_MoveBy(double dx, double dy) {
  for (const auto& e : selection_) {
    e->Left_Pixel += dx;
    e->Top_Pixel += dy;
  }
}

void cntBuilder::Overlay_Add(const fw::Ref<CQVRPrintElement>& element) {
  if (!element) return;
  if (!overlay_) overlay_ = fw::New<fw::Group2D>();
  overlay_->Append(fw::Ref<fw::Object2D>(element));
}

void cntBuilder::Overlay_Clear() { overlay_ = nullptr; }

void cntBuilder::Elements_Drag(int x, int y) {
  if (Cursor_Current() != fw::MouseCursor::HandClosed) Cursor_Set(fw::MouseCursor::HandClosed);
  if (x == click_last_x_ && y == click_last_y_) return;
  if (!report_ || selection_.empty()) return;
  const double k = Zoom_DPI() / 72.0;
  // One difference for the whole selection.
  const double dx = (x - click_last_x_) / k, dy = (y - click_last_y_) / k;
  click_last_x_ = x;
  click_last_y_ = y;
  element_dragged_ = true;
  Selection_MoveBy(dx, dy);
  Overlay_Clear();
  {
    DrawScope scope(*report_, Zoom_DPI());
    for (const auto& e : selection_) {
      Redraw(e.get());
      Overlay_Add(e);
    }
  }
  const CQVRPrintElement& last = *selection_.back();
  Refresh_PosInfo(last.Left_Pixel, last.Top_Pixel);
  drawBuffer();
}

void cntBuilder::Elements_Resize(int x, int y) {
  CQVRPrintElement* e = resize_element_.get();
  if (!e || !report_) return;
  const fw::MouseCursor c = Cursor_ResizeForElement(e);
  if (c != Cursor_Current()) Cursor_Set(c);
  if (x == click_last_x_ && y == click_last_y_) return;
  click_last_x_ = x;
  click_last_y_ = y;
  // The mouse's distance from the element's left and top edges.
  const double ex = PagePointX(x) - report_->BorderLeft_Pixel() - e->Left_Pixel;
  const double ey = PagePointY(y) - report_->BorderTop_Pixel() - e->Top_Pixel;
  const double m = min_raster_width_;
  const fw::String kind = modPrintingGlobals::ElementTypeName(e);
  if (kind == "Checkbox") {
    auto* box = static_cast<CQVRCheckbox*>(e);
    box->Width_Pixel = box->Height_Pixel = std::max(std::max(ex, ey), m);
  } else if (kind == "Image") {
    static_cast<CQVRImage*>(e)->ScaleTo(modPrintingGlobals::PixelToMM(std::max(ex, m)),
                                        modPrintingGlobals::PixelToMM(std::max(ey, m)));
  } else if (kind == "Line") {
    auto* line = static_cast<CQVRLine*>(e);
    if (line->Straight == "horizontal") line->Length_Pixel = std::max(ex, m);
    if (line->Straight == "vertical") line->Length_Pixel = std::max(ey, m);
  } else if (kind == "Rectangle") {
    auto* r = static_cast<CQVRRectangle*>(e);
    r->Width_Pixel = std::max(ex, m);
    r->Height_Pixel = std::max(ey, m);
  } else if (kind == "Text") {
    auto* t = static_cast<CQVRText*>(e);
    // A text turned by a quarter spans its width downwards.
    const bool turned = t->RotateAngel() == 1.57 || t->RotateAngel() == -1.57;
    t->Width_Pixel = std::max(turned ? ey : ex, m);
    t->SetHeight_Pixel(std::max(turned ? ex : ey, m));
    t->refreshAfterChanges();
  } else if (kind == "Oval") {
    auto* o = static_cast<CQVROval*>(e);
    o->Width_Pixel = std::max(ex, m);
    o->Height_Pixel = std::max(ey, m);
  }
  element_resized_ = true;
  Overlay_Clear();
  {
    DrawScope scope(*report_, Zoom_DPI());
    Redraw(e);
    Overlay_Add(resize_element_);
  }
  Refresh_PosInfo(e->Left_Pixel, e->Top_Pixel);
  drawBuffer();
}

void cntBuilder::Element_Resize_SetWidthOnRasterSize(int x, int y) {
  CQVRPrintElement* e = resize_element_.get();
  if (!e || !report_ || raster_ == 0 || fw::Keyboard::AsyncOptionKey()) return;
  // The raster point nearest to the release, from the printable area's
  // corner, in millimetres.
  double rx = 0, ry = 0;
  GetNearstRasterPoints(modPrintingGlobals::PixelToMM(PagePointX(x) - report_->BorderLeft_Pixel()),
                        modPrintingGlobals::PixelToMM(PagePointY(y) - report_->BorderTop_Pixel()), rx, ry);
  const double wx = rx - e->Left_MM(), wy = ry - e->Top_MM();
  const double mm = modPrintingGlobals::PixelToMM(min_raster_width_);
  const fw::String kind = modPrintingGlobals::ElementTypeName(e);
  if (kind == "Checkbox") {
    auto* box = static_cast<CQVRCheckbox*>(e);
    const double s = std::max(std::max(wx, wy), mm);
    box->SetWidth_MM(s);
    box->SetHeight_MM(s);
  } else if (kind == "Image") {
    static_cast<CQVRImage*>(e)->ScaleTo(std::max(wx, mm), std::max(wy, mm));
  } else if (kind == "Line") {
    auto* line = static_cast<CQVRLine*>(e);
    if (line->Straight == "horizontal") line->SetLength_MM(std::max(wx, mm));
    if (line->Straight == "vertical") line->SetLength_MM(std::max(wy, mm));
  } else if (kind == "Rectangle") {
    auto* r = static_cast<CQVRRectangle*>(e);
    r->SetWidth_MM(std::max(wx, mm));
    r->SetHeight_MM(std::max(wy, mm));
  } else if (kind == "Text") {
    auto* t = static_cast<CQVRText*>(e);
    const bool turned = t->RotateAngel() == 1.57 || t->RotateAngel() == -1.57;
    t->SetWidth_MM(std::max(turned ? wy : wx, mm));
    t->SetHeight_MM(std::max(turned ? wx : wy, mm));
    t->refreshAfterChanges();
  } else if (kind == "Oval") {
    auto* o = static_cast<CQVROval*>(e);
    o->SetWidth_MM(std::max(wx, mm));
    o->SetHeight_MM(std::max(wy, mm));
  }
}

void cntBuilder::Element_Move(std::int32_t command) {
  if (!Drag_Active()) return;
  const double step = Raster_Pixel() > 0 ? Raster_Pixel() : 1.0;
  double dx = 0, dy = 0;
  switch (command) {
    case 5001: dy = step; break;
    case 5002: dx = -step; break;
    case 5003: dx = step; break;
    case 5004: dy = -step; break;
    default: return;
  }
  Selection_MoveBy(dx, dy);
  // The panel and the page are refreshed once, for the last element.
  const std::vector<fw::Ref<CQVRPrintElement>> moved = selection_;
  for (const auto& e : moved) Event_Change_Element(fw::Variant(e), false, moved.size() == 1);
  if (moved.size() > 1) Event_Change_Element(fw::Variant(moved.back()), false, true);
  Report_Modified();
}

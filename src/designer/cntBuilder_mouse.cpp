// The design surface's page view under the mouse: the press (selecting,
// adding with a drawing tool, arming a resize, the double click), the drag,
// the release, moving over the view with its cursors and the position
// label.
#include <cstdint>
#include <vector>

#include "common/DateNumberFormat.h"
#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Toolbar.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Cursors.h"
#include "fw/Graphics.h"
#include "fw/Keyboard.h"
#include "fw/Label.h"
#include "fw/Picture.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

// ---- coordinates --------------------------------------------------------------------------

std::int32_t cntBuilder::Zoom_DPI() const {
  // The resolution the page buffer is rendered at, the activated window's
  // measuring resolution.
  const std::int32_t dpi = lstZoom().Data_Count() > 0 ? lstZoom().Data_Key(-1).IntegerValue() : 0;
  return dpi > 0 ? dpi : 108;
}

double cntBuilder::PagePointX(int x) const { return (x + offset_x_) / (Zoom_DPI() / 72.0); }
double cntBuilder::PagePointY(int y) const { return (y + offset_y_) / (Zoom_DPI() / 72.0); }

// ---- press ------------------------------------------------------------------------------------

bool cntBuilder::cnvPreview_MouseDown(fw::RectControl&, int x, int y) {
  if (!report_ || report_->Page_Count() <= 0) return false;
  if (fw::IsContextualClick()) return false;
  cnvPreview().SetFocus();
  preview_active_ = true;
  if (MouseDown_DblClick(x, y)) {
    click_last_x_ = x;
    click_last_y_ = y;
    return false;
  }
  click_last_x_ = x;
  click_last_y_ = y;
  // Whole points, the fraction dropped.
  const auto px = static_cast<std::int32_t>(PagePointX(x));
  const auto py = static_cast<std::int32_t>(PagePointY(y));
  mode_resize_ = MouseOverResizeArea(px, py);
  switch (eiBuilder_State) {
    case 0:
      if (!mode_resize_) {
        multiselect_ = fw::Keyboard::AsyncShiftKey() || fw::Keyboard::AsyncCommandKey();
        Element_SelOnPos(px, py);
        multiselect_ = false;
      }
      break;
    // A drawing tool adds its element, on a locked page too and over others.
    case 1: Element_AddText(px, py); break;
    case 2: Element_AddRectangle(px, py); break;
    case 3: Element_AddLine(px, py); break;
    case 4: Element_AddOval(px, py); break;
    case 5: Element_AddCheckbox(px, py); break;
    case 6: Element_AddImage(px, py); break;
    default: break;
  }
  return true;
}

bool cntBuilder::MouseDown_DblClick(int x, int y) {
  const std::int64_t now = fw::Ticks();
  if (now - last_click_time_ <= double_click_time_ && x >= click_last_x_ - 5 && x <= click_last_x_ + 5 &&
      y >= click_last_y_ - 5 && y <= click_last_y_ + 5) {
    DoubleClick(x, y);
    return true;
  }
  last_click_time_ = now;
  return false;
}

void cntBuilder::DoubleClick(int, int) {
  if (CBuilder_Property* panel = curEmbededControl()) panel->OnPreviewCommand(1);
}

// ---- drag and release -------------------------------------------------------------------

void cntBuilder::cnvPreview_MouseDrag(fw::RectControl&, int x, int y) {
  if (selection_.empty() || !Drag_Active()) return;
  if (mode_resize_)
    Elements_Resize(x, y);
  else
    Elements_Drag(x, y);
}

void cntBuilder::cnvPreview_MouseUp(fw::RectControl&, int x, int y) {
  if (element_dragged_) {
    element_dragged_ = false;
    const bool snap = raster_ != 0 && !fw::Keyboard::AsyncOptionKey();
    // The panel and the page are refreshed once, after the last element.
    const std::vector<fw::Ref<CQVRPrintElement>> moved = selection_;
    for (const auto& e : moved) {
      if (snap) {
        double l = 0, t = 0;
        GetNearstRasterPoints(e->Left_MM(), e->Top_MM(), l, t);
        e->SetLeft_MM(l);
        e->SetTop_MM(t);
      }
      Event_Change_Element(fw::Variant(e), true, moved.size() == 1);
    }
    if (moved.size() >= 2) Event_Change_Element(fw::Variant(moved.back()), true, true);
    Report_Modified();
  } else if (element_resized_) {
    element_resized_ = false;
    Element_Resize_SetWidthOnRasterSize(x, y);
    Event_Change_Element(fw::Variant(resize_element_), false, true);
    resize_element_ = nullptr;
    Report_Modified();
  } else {
    const auto px = static_cast<std::int32_t>(PagePointX(x));
    const auto py = static_cast<std::int32_t>(PagePointY(y));
    if (MouseOverDragArea(px, py, true))
      Cursor_Set(fw::MouseCursor::HandOpen);
    else
      Cursor_SetReturn();
  }
}

// ---- moving over the view --------------------------------------------------------------

void cntBuilder::cnvPreview_MouseMove(fw::RectControl&, int x, int y) {
  if (!report_ || report_->Page_Count() <= 0) return;
  const double k = Zoom_DPI() / 72.0;
  const int bx = x + offset_x_, by = y + offset_y_;
  const double px = bx / k, py = by / k;
  // Past the page's right or lower edge both values are 0.
  const double bw = buffer_ ? buffer_->Width() : report_->PageWidth_Pixel() * k;
  const double bh = buffer_ ? buffer_->Height() : report_->PageHeight_Pixel() * k;
  if (bx > bw || by > bh)
    Refresh_PosInfo(0, 0);
  else
    Refresh_PosInfo(px - report_->BorderLeft_Pixel(), py - report_->BorderTop_Pixel());

  const auto ix = static_cast<std::int32_t>(px), iy = static_cast<std::int32_t>(py);
  const bool overSelection = MouseOverDragArea(ix, iy, true);
  if (MouseOverResizeArea(ix, iy)) {
    // Also on a locked page, where the drag then resizes nothing.
    Cursor_Set(Cursor_ResizeForElement(Element_OnPos(ix, iy, true).get()));
  } else if (overSelection) {
    Cursor_Set(fw::MouseCursor::HandOpen);
  } else if (eiBuilder_State == 0) {
    Cursor_SetReturn();
  }
  // A drawing tool keeps the cursor it set on entering.
}

void cntBuilder::cnvPreview_MouseEnter(fw::RectControl&) {
  if (!report_ || report_->Page_Count() <= 0) return;
  if (eiBuilder_State >= 1 && eiBuilder_State <= 6) Cursor_Set(ToolCursor(eiBuilder_State));
}

void cntBuilder::cnvPreview_MouseExit(fw::RectControl&) {
  Cursor_SetReturn();
  Refresh_PosInfo(0, 0);
}

// ---- cursors --------------------------------------------------------------------------------

void cntBuilder::Cursor_Set(fw::MouseCursor c) {
  if (c == fw::MouseCursor::HandOpen && !Drag_Active()) c = fw::MouseCursor::Nil;
  // Nil: no cursor of the view's own (the arrow shows).
  if (cnvPreview().MouseCursor() != c) cnvPreview().SetMouseCursor(c);
}

void cntBuilder::Cursor_SetReturn() { Cursor_Set(fw::MouseCursor::Nil); }

fw::MouseCursor cntBuilder::Cursor_Current() const { return cnvPreview().MouseCursor(); }

fw::MouseCursor cntBuilder::Cursor_ResizeForElement(const CQVRPrintElement* element) const {
  if (const auto* line = dynamic_cast<const CQVRLine*>(element)) {
    if (line->Straight == "horizontal") return fw::MouseCursor::ArrowEastWest;
    if (line->Straight == "vertical") return fw::MouseCursor::ArrowNorthSouth;
    return fw::MouseCursor::Nil;
  }
  return fw::Cursors::ArrowNorthwestSoutheast;
}

namespace {

// A drawing tool's cursor picture: a cross (hot spot 7, 7) with a white
// edge, and the tool's own picture at its lower right.
fw::Ref<fw::Picture> ToolCursorPicture(std::int32_t tool) {
  constexpr int kSize = 24;
  auto p = fw::New<fw::Picture>(kSize, kSize, 32);
  fw::Ref<fw::Picture> mask = p->Mask(true);
  fw::Ref<fw::Graphics> m = mask->Graphics();
  m->SetForeColor(fw::Color::RGB(255, 255, 255));
  m->FillRect(0, 0, kSize, kSize);  // nothing shows but what is drawn below
  fw::Ref<fw::Graphics> g = p->Graphics();
  auto both = [&](fw::Color c, int x, int y, int w, int h) {
    g->SetForeColor(c);
    g->FillRect(x, y, w, h);
    m->SetForeColor(fw::Color::RGB(0, 0, 0));
    m->FillRect(x, y, w, h);
  };
  both(fw::Color::RGB(255, 255, 255), 6, 0, 3, 15);
  both(fw::Color::RGB(255, 255, 255), 0, 6, 15, 3);
  g->SetForeColor(fw::Color::RGB(0, 0, 0));
  g->FillRect(7, 1, 1, 13);
  g->FillRect(1, 7, 13, 1);
  if (fw::Ref<fw::Picture> icon = cntBuilder_Toolbar::ToolPicture(tool)) {
    both(fw::Color::RGB(255, 255, 255), 11, 11, 13, 13);
    g->DrawPicture(icon, 12, 12, 11, 11);
  }
  return p;
}

}  // namespace

fw::MouseCursor cntBuilder::ToolCursor(std::int32_t tool) {
  // Made once, when first shown.
  static const std::vector<fw::MouseCursor> cursors = [] {
    std::vector<fw::MouseCursor> v{fw::MouseCursor::Nil};
    for (std::int32_t t = 1; t <= 6; ++t) v.push_back(fw::Cursors::FromPicture(ToolCursorPicture(t), 7, 7));
    return v;
  }();
  return tool >= 1 && tool <= 6 ? cursors[tool] : fw::MouseCursor::Nil;
}

// ---- position label -------------------------------------------------------------------

void cntBuilder::Refresh_PosInfo(double x, double y) {
  if (!report_) x = 0, y = 0;
  auto inUnit = [this](double v) {
    if (v == 0) return 0.0;
    switch (unit_) {
      case 2: return v;
      case 3: return modPrintingGlobals::PixelToInch(v);
      default: return modPrintingGlobals::PixelToMM(v);
    }
  };
  lblPosInfo().SetText(FormatNumber(inUnit(x), 2) + " ; " + FormatNumber(inUnit(y), 2));
}

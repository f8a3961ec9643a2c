// The design surface's page view: the page buffer (the shown page rendered
// at the zoom resolution, or the hint view), the window the scroll bars
// move over it, the wheel and the move commands, and the frames of the
// preview and selection areas.
#include <algorithm>
#include <cstdint>

#include "controls/lstPopup.h"
#include "designer/cntBuilder.h"
#include "fw/Canvas.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/SystemColors.h"
#include "reports/CQVRText.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// One scroll unit is 10 buffer pixels.
constexpr int kScrollUnit = 10;
// A page buffer larger than this many pixels is not made (about 256 MB at
// 4 bytes a pixel); the view then shows the hint.
constexpr std::int64_t kMaxBufferPixels = std::int64_t(64) << 20;

const fw::Color kRasterColor = fw::Color::RGB(195, 255, 255);
const fw::Color kMarginColor = fw::Color::RGB(0, 0, 255);

// A new picture of that size, or nil when it cannot be made.
fw::Ref<fw::Picture> NewBuffer(std::int64_t w, std::int64_t h) {
  if (w <= 0 || h <= 0 || w * h > kMaxBufferPixels) return nullptr;
  auto p = fw::New<fw::Picture>(static_cast<int>(w), static_cast<int>(h), 32);
  if (p->Width() != w || p->Height() != h) return nullptr;
  return p;
}

}  // namespace

void cntBuilder::SetPreview_Hint(const fw::String& text) {
  preview_hint_ = text;
  fillBuffer();
}

void cntBuilder::Refresh_Preview(bool dropBuffer) {
  if (dropBuffer) {
    buffer_ = nullptr;
    cnvPreview().Invalidate();
  } else {
    fillBuffer();
  }
}

bool cntBuilder::FillPageBuffer() {
  fw::Ref<CQVRPage> page = Page_Current();
  if (!page) return false;
  const std::int32_t dpi = lstZoom().Data_Count() > 0 ? lstZoom().Data_Key(-1).IntegerValue() : 108;
  const double s = dpi / 72.0;
  const auto w_buf = static_cast<std::int64_t>(report_->PageWidth_Pixel() * s);
  const auto h_buf = static_cast<std::int64_t>(report_->PageHeight_Pixel() * s);
  fw::Ref<fw::Picture> buffer = NewBuffer(w_buf, h_buf);
  if (!buffer) return false;
  buffer_ = buffer;

  // The page is drawn at the zoom resolution with the layout's paper and
  // margins, whatever this thread held before.
  modPrintingGlobals::ResolutionScope resolution(dpi);
  modPrintingGlobals::PageScope paper(report_->PageWidth_Pixel(), report_->PageHeight_Pixel(),
                                      report_->BorderLeft_Pixel(), report_->BorderRight_Pixel(),
                                      report_->BorderTop_Pixel(), report_->BorderBottom_Pixel());
  const double x0 = static_cast<int>(report_->BorderLeft_Pixel() * s);
  const double y0 = static_cast<int>(report_->BorderTop_Pixel() * s);
  const double w = static_cast<int>(w_buf - (report_->BorderRight_Pixel() + report_->BorderLeft_Pixel()) * s);
  const double h = static_cast<int>(h_buf - (report_->BorderBottom_Pixel() + report_->BorderTop_Pixel()) * s);
  fw::Ref<fw::Graphics> g = buffer_->Graphics();

  // The raster, strictly inside the margins; none while its step is 0. Its
  // lines end on the margin frame (drawn over them), whose right and bottom
  // edges are the last pixels of the box.
  const double d = Raster_Pixel() * s;
  if (raster_visible_ && raster_ > 0 && d > 0) {
    g->SetForeColor(kRasterColor);
    for (double x = x0 + d; x < x0 + w; x += d) g->DrawLine(static_cast<int>(x), y0, static_cast<int>(x), y0 + h - 1);
    for (double y = y0 + d; y < y0 + h; y += d) g->DrawLine(x0, static_cast<int>(y), x0 + w - 1, static_cast<int>(y));
  }
  g->DrawObject(page->GetDrawPageObject(true), 0, 0);
  g->SetForeColor(kMarginColor);
  g->DrawRect(x0, y0, w, h);
  return true;
}

void cntBuilder::FillHintBuffer() {
  fw::Canvas& view = cnvPreview();
  buffer_ = NewBuffer(view.Width(), view.Height());
  if (!buffer_) return;
  fw::Ref<fw::Graphics> g = buffer_->Graphics();
  g->SetForeColor(fw::SystemFillColor());
  g->FillRect(0, 0, buffer_->Width(), buffer_->Height());
  if (preview_hint_.IsEmpty()) return;
  // The hint at one buffer pixel a point, centred between x = 10 and the
  // width - 10, its top at the middle.
  modPrintingGlobals::ResolutionScope resolution(72);
  auto hint = fw::New<CQVRText>();
  hint->Width_Pixel = buffer_->Width() - 20;
  hint->Text = preview_hint_;
  hint->WrapLines = true;
  hint->Font->FontSize = 14;
  hint->Left_Pixel = 10 - modPrintingGlobals::BorderLeft_Pixel();
  hint->Top_Pixel = buffer_->Height() / 2 - modPrintingGlobals::BorderTop_Pixel();
  hint->Align = "center";
  hint->Refresh(true);
  g->DrawObject(hint, 0, 0);
}

void cntBuilder::fillBuffer() {
  if (filling_) return;
  filling_ = true;
  overlay_ = nullptr;  // the new buffer shows every element where it is
  const bool pageShown = report_ && report_->Page_Count() > 0 && lstPages().Data_Count() > 0;
  // A page that cannot be rendered (no such page, too large) shows the hint.
  if (!pageShown || !FillPageBuffer()) FillHintBuffer();
  filling_ = false;
  Scrollbar_Adjust_Preview();
  cnvPreview().Invalidate();
}

void cntBuilder::drawBuffer() {
  if (!buffer_) {
    fillBuffer();  // shows the new buffer, or nothing when none could be made
    return;
  }
  cnvPreview().Invalidate();
}

void cntBuilder::cnvPreview_Paint(fw::Canvas& sender, fw::Graphics& g) {
  g.SetForeColor(fw::SystemFillColor());
  g.FillRect(0, 0, g.Width(), g.Height());
  if (!report_ || !buffer_) {
    // The hint view is rendered at every paint (at most once: no loop).
    if (!filling_) {
      filling_ = true;
      if (!report_ || !FillPageBuffer()) FillHintBuffer();
      filling_ = false;
      Scrollbar_Adjust_Preview();
    }
  }
  if (!buffer_) return;
  // The visible part, never reaching outside the buffer.
  const int cw = std::min(sender.Width(), buffer_->Width());
  const int ch = std::min(sender.Height(), buffer_->Height());
  if (cw <= 0 || ch <= 0) return;
  g.DrawPicture(buffer_, 0, 0, cw, ch, offset_x_, offset_y_, cw, ch);
  // What a drag or resize step changed, over the page as last rendered.
  if (overlay_) g.Clip(0, 0, cw, ch)->DrawObject(overlay_, -offset_x_, -offset_y_);
}

void cntBuilder::SetOffsets(std::int32_t x, std::int32_t y) {
  // The window stays inside the buffer: no offset beyond its last pixel.
  const int maxX = buffer_ ? std::max(0, buffer_->Width() - cnvPreview().Width()) : 0;
  const int maxY = buffer_ ? std::max(0, buffer_->Height() - cnvPreview().Height()) : 0;
  offset_x_ = std::clamp(x, 0, maxX);
  offset_y_ = std::clamp(y, 0, maxY);
}

void cntBuilder::Scrollbar_Adjust_Preview() {
  auto adjust = [&](fw::ScrollBar& bar, int bufferSize, int viewSize, std::int32_t& offset) {
    if (!buffer_ || viewSize >= bufferSize) {
      if (bar.Enabled()) {
        bar.SetValue(bar.Minimum());
        bar.SetEnabled(false);
      }
      offset = 0;
      return;
    }
    bar.SetMaximum(static_cast<int>((bufferSize - viewSize) / static_cast<double>(kScrollUnit) + 1));
    if (!bar.Enabled()) bar.SetEnabled(true);
  };
  fw::Canvas& view = cnvPreview();
  adjust(scbPreview_Horizontal(), buffer_ ? buffer_->Width() : 0, view.Width(), offset_x_);
  adjust(scbPreview_Vertical(), buffer_ ? buffer_->Height() : 0, view.Height(), offset_y_);
  SetOffsets(offset_x_, offset_y_);
}

void cntBuilder::scbPreview_Vertical_ValueChanged(fw::ScrollBar& sender) {
  SetOffsets(offset_x_, sender.Value() * kScrollUnit);
  drawBuffer();
}

void cntBuilder::scbPreview_Horizontal_ValueChanged(fw::ScrollBar& sender) {
  SetOffsets(sender.Value() * kScrollUnit, offset_y_);
  drawBuffer();
}

bool cntBuilder::cnvPreview_MouseWheel(fw::RectControl&, int, int, int dx, int dy) {
  fw::ScrollBar& v = scbPreview_Vertical();
  fw::ScrollBar& h = scbPreview_Horizontal();
  if (v.Enabled() && dy != 0) v.SetValue(std::clamp(v.Value() + dy, v.Minimum(), v.Maximum()));
  if (h.Enabled() && dx != 0) h.SetValue(std::clamp(h.Value() + dx, h.Minimum(), h.Maximum()));
  return false;
}

void cntBuilder::Page_Move(std::int32_t command) {
  fw::ScrollBar* bar = nullptr;
  int step = 0;
  switch (command) {
    case 5001: bar = &scbPreview_Vertical(), step = 1; break;
    case 5002: bar = &scbPreview_Horizontal(), step = -1; break;
    case 5003: bar = &scbPreview_Horizontal(), step = 1; break;
    case 5004: bar = &scbPreview_Vertical(), step = -1; break;
    default: return;
  }
  if (!bar->Enabled()) return;
  bar->SetValue(std::clamp(bar->Value() + step * bar->LineStep(), bar->Minimum(), bar->Maximum()));
}

void cntBuilder::Zoom_Preview(std::int32_t dpi) {
  if (dpi > 0) modPrintingGlobals::SetResolution_DPI(dpi);
  ReportEngineLog("Zoom DPI: " + fw::String(std::to_string(dpi)));
  Refresh_Preview(true);
}

void cntBuilder::cnvPreview_Container_Paint(fw::Canvas&, fw::Graphics& g) {
  g.SetForeColor(fw::DarkTingeColor());
  g.DrawRect(0, 0, g.Width(), g.Height());
}

void cntBuilder::cnvSelection_Paint(fw::Canvas&, fw::Graphics& g) {
  g.SetForeColor(fw::DarkTingeColor());
  g.DrawRect(0, 0, g.Width(), g.Height());
}

// cntPrintPreview: the page display: rendering the page shown into the
// full-resolution picture and the page buffer, the zoom, composing the page
// area, scrolling, the wheel and page changes.
#include <algorithm>
#include <cmath>

#include "controls/labLabel.h"
#include "controls/lstPopup.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/Shapes.h"
#include "fw/Text.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/CQVRPageSwitch.h"
#include "printing/cntPrintPreview.h"
#include "printing/cntPrintPreview_p.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

const fw::Color kAreaGrey = fw::Color::RGB(133, 128, 122);
const fw::Color kWhite = fw::Color::RGB(255, 255, 255);

// The scale is chosen by comparing caption in Zoom_Preview; key only travels into the list. A new
// row here therefore needs its own branch there, or the scale becomes 0 and no page is drawn.
struct ZoomStep {
  const char* caption;
  int key;
};
const ZoomStep kZoomSteps[] = {{"ganze Seite", 0}, {"Seitenbreite", 1}, {"50 %", 50}, {"75 %", 75}, {"100 %", 100}};

// The page's size in pixels at `dpi`.
int FullWidth(const CQVRReport& r, int dpi) { return static_cast<int>(std::trunc(r.PageWidth_Pixel() * double(dpi) / 72.0)); }
// Report sizes count 72 units to the inch, so a height of 842 at 144 dpi gives 1684 pixels.
// Fractions are cut off.
int FullHeight(const CQVRReport& r, int dpi) {
  return static_cast<int>(std::trunc(r.PageHeight_Pixel() * double(dpi) / 72.0));
}

}  // namespace

// ---- zoom -------------------------------------------------------------------------------------------

void cntPrintPreview::lstZoom_Fill() {
  lstPopup& list = lstZoom();
  for (const ZoomStep& z : kZoomSteps) list.Data_Add(z.caption, fw::Variant(z.key), -1, false);
  list.Sel_Last();
}

void cntPrintPreview::lstZoom_OnKeyChanged(lstPopup& sender) {
  Zoom_Preview(sender.ListIndex() >= 0 ? sender.Data_Caption(-1) : fw::String(), false);
}

// Works in two modes. With select set it only moves the list's selection to the caption and leaves
// the scale alone; without it the caption is turned into edScaleFactor and the buffer is rebuilt.
// GoTo_Page uses the second mode to show a newly loaded page.
void cntPrintPreview::Zoom_Preview(const fw::String& caption, bool select) {
  // The report held before a running build keeps its zoom.
  if (PagesLocked()) return;
  if (select) {
    lstPopup& list = lstZoom();
    for (int i = 0; i < list.ListCount(); ++i) {
      if (list.List(i) == caption) {
        list.SetListIndex(i);
        return;
      }
    }
    return;
  }
  const int pageWidth = eoReport ? eoReport->PageWidth_Pixel() : pg::PageWidth_Pixel();
  const int pageHeight = eoReport ? eoReport->PageHeight_Pixel() : pg::PageHeight_Pixel();
  double r = 0;
  // r is a resolution in pixels per inch, for the percent steps too. For the whole page it is the
  // one at which the page is as high as the canvas: a canvas of 600 and a page height of 842 give
  // about 51.3.
  if (caption == fw::String("ganze Seite")) r = cnvPreview().Height() * 72.0 / pageHeight;
  else if (caption == fw::String("Seitenbreite")) r = cnvPreview().Width() * 72.0 / pageWidth;
  else if (caption == fw::String("50 %")) r = 50;
  else if (caption == fw::String("75 %")) r = 75;
  else if (caption == fw::String("100 %")) r = 100;
  // The factor relates r to the full-resolution picture and is rounded to two decimals: 51.3 at
  // 144 dpi becomes 0.36. A picture 1684 pixels high then shrinks to 606, slightly more than the
  // canvas of 600; Scrollbar_SetMaximum gives no range for an excess below ten pixels.
  edScaleFactor = std::round(r * 100.0 / pg::Resolution_DPI()) / 100.0;
  Buffer_Fill();
}

// ---- pictures -----------------------------------------------------------------------------------------

void cntPrintPreview::Buffer_Fill() {
  // Works in two stages. The full-resolution picture is rendered only when eoPreviewPicture is
  // null and survives zoom changes; the scaled eoBuffer is made anew from it on each call. Whoever
  // changes Page must clear eoPreviewPicture, or the old page stays on display.
  const int dpi = pg::Resolution_DPI();
  if (!eoPreviewPicture && Page && eoReport) {
    auto full = std::make_shared<fw::Picture>(FullWidth(*eoReport, dpi), FullHeight(*eoReport, dpi), 32);
    full->Graphics()->SetUseOldRenderer(true);
    {
      // The page is laid out with its own report's paper and margins.
      pg::PageScope page(eoReport->PageWidth_Pixel(), eoReport->PageHeight_Pixel(), eoReport->BorderLeft_Pixel(),
                         eoReport->BorderRight_Pixel(), eoReport->BorderTop_Pixel(), eoReport->BorderBottom_Pixel());
      fw::Ref<fw::Group2D> drawing = Page->GetDrawPageObject(true);
      if (drawing && drawing->Count() > 0) full->Graphics()->DrawObject(drawing, 0, 0);
    }
    // Stored only once drawing is finished, so an exception during layout leaves the member null
    // and the next call tries again. A page without drawing objects is stored too and is not laid
    // out again at each zoom.
    eoPreviewPicture = full;
  }
  if (Page && eoPreviewPicture) {
    const int w = static_cast<int>(std::trunc(eoPreviewPicture->Width() * edScaleFactor));
    const int h = static_cast<int>(std::trunc(eoPreviewPicture->Height() * edScaleFactor));
    // A tiny factor can cut a side to 0 pixels; then there is no buffer, and Compose leaves the
    // area grey.
    if (w >= 1 && h >= 1) {
      auto buffer = std::make_shared<fw::Picture>(w, h, 32);
      auto g = buffer->Graphics();
      g->SetUseOldRenderer(true);
      // White goes under the page because nothing here paints a background into the
      // full-resolution picture.
      g->SetForeColor(kWhite);
      g->FillRect(0, 0, w, h);
      g->DrawPicture(eoPreviewPicture, 0, 0, w, h);
      eoBuffer = buffer;
    } else {
      eoBuffer = nullptr;
    }
  } else {
    eoBuffer = nullptr;
  }
  // The range comes first: it may reset the scroll values from which Compose works out the page's
  // position.
  Scrollbar_SetMaximum();
  drawIntoPreview();
}

void cntPrintPreview::Scrollbar_SetMaximum() {
  fw::ScrollBar& v = scbVertical();
  fw::ScrollBar& h = scbHorizontal();
  if (eoBuffer) {
    const double canvasW = cnvPreview().Width(), canvasH = cnvPreview().Height();
    // One scroll step stands for ten pixels, the same factor Compose uses. A buffer 1684 high in a
    // canvas of 600 gives 108.4, cut to 108. Without a range the value goes back to 0, so a page
    // that now fits keeps no old offset.
    const int vmax = static_cast<int>(std::trunc(std::max((eoBuffer->Height() - canvasH) / 10.0, 0.0)));
    v.SetMaximum(vmax);
    if (vmax < 1) v.SetValue(0);
    // A page narrower than the canvas has no range (never below 0).
    const int hmax = std::max(0, static_cast<int>(std::trunc((eoBuffer->Width() - canvasW) / 10.0)));
    h.SetMaximum(hmax);
    if (hmax < 1) h.SetValue(0);
  } else {
    v.SetMaximum(0);
    h.SetMaximum(0);
  }
}

// ---- composing the page area -------------------------------------------------------------------------------

fw::String cntPrintPreview::StateText() const {
  // A running build takes precedence, so its text shows even while a buffer from before exists. An
  // empty result tells Compose to draw the page instead of a text.
  if (ebFillReport) return pg::BuildCancelled() ? "Druckausgabe wird abgebrochen..." : "Bitte warten...";
  if (ebPageChange) return eoBuffer ? fw::String() : fw::String("Bitte warten...");
  if (eoBuffer) return fw::String();
  if (eoReport && eoReport->Page_Count() == 0) return "Keine Druckausgabe möglich.";
  return fw::String();
}

// Draws the whole area offscreen from the current state, buffer and scroll values. A canvas
// without any area returns early and leaves eoComposed as it was.
void cntPrintPreview::Compose() {
  const int w = cnvPreview().Width(), h = cnvPreview().Height();
  if (w < 1 || h < 1) return;
  auto picture = std::make_shared<fw::Picture>(w, h, 32);
  auto g = picture->Graphics();
  g->SetForeColor(kAreaGrey);
  g->FillRect(0, 0, w, h);
  const fw::String text = StateText();
  auto position = [&](const fw::Picture& page, int& x, int& y) {
    // The first term centres a page smaller than the canvas, the second shifts a larger one: width
    // 400 in 600 gives x = 100, while a page wider than the canvas at scroll value 20 gives x =
    // -200.
    x = static_cast<int>(std::trunc(std::max((w - page.Width()) / 2.0, 0.0) +
                                    std::min(-10.0 * scbHorizontal().Value(), 0.0)));
    y = static_cast<int>(std::trunc(std::max((h - page.Height()) / 2.0, 0.0) +
                                    std::min(-10.0 * scbVertical().Value(), 0.0)));
  };
  if (!text.IsEmpty()) {
    g->SetForeColor(kWhite);
    g->SetBold(true);
    const double x = std::trunc(w / 2.0 - g->StringWidth(text) / 2.0);
    g->DrawString(text, x, std::trunc(h / 2.0));
  } else if (!ebFillReport && ebPageChange && eoBuffer) {
    // The page-change state: an empty page where the page goes.
    auto empty = std::make_shared<fw::Picture>(eoBuffer->Width(), eoBuffer->Height(), 32);
    int x = 0, y = 0;
    position(*empty, x, y);
    g->DrawPicture(empty, x, y);
  } else if (!ebFillReport && eoBuffer) {
    int x = 0, y = 0;
    position(*eoBuffer, x, y);
    g->DrawPicture(eoBuffer, x, y);
  }
  eoComposed = picture;
}

void cntPrintPreview::drawIntoPreview() {
  if (!ebWindowIsOpen) return;
  // A page area not on screen (on a hidden page, its window not shown yet)
  // is composed when it paints.
  if (!cnvPreview().IsShown()) {
    // Dropping the picture keeps an outdated one from lingering; cnvPreview_Paint composes a new
    // one.
    eoComposed = nullptr;
    return;
  }
  Compose();
  cnvPreview().Invalidate(false);
}

// The scroll range is worked out again here because it depends on the canvas size, which may have
// changed since the buffer was filled. Composing follows, so it already sees the corrected values.
void cntPrintPreview::cnvPreview_Paint(fw::Canvas&, fw::Graphics& g) {
  Scrollbar_SetMaximum();
  if (!ebWindowIsOpen) return;
  Compose();
  if (eoComposed) g.DrawPicture(eoComposed, 0, 0);
}

// Lets pending events run, so that the page-change state can appear before the slow work. Those
// events may close the window: the watcher is taken beforehand, and after a false result the
// caller must not touch any member.
bool cntPrintPreview::drawRefresh() {
  const std::weak_ptr<bool> alive = Alive();
  HoldAcrossLoop hold(*this);
  fw::Application::DoEvents();
  return !Gone(alive);
}

// ---- page changes -----------------------------------------------------------------------------------------------

void cntPrintPreview::Set_PageItemInfo() { SetSwitchIndex(eoReport ? CurrentPage : 0); }

void cntPrintPreview::GoTo_FirstPage() { GoTo_Page(1, true); }

void cntPrintPreview::GoTo_LastPage() {
  if (eoReport) GoTo_Page(eoReport->Page_Count(), true);
}

void cntPrintPreview::GoTo_NextPage(bool toTop) { GoTo_Page(CurrentPage + 1, toTop); }

void cntPrintPreview::GoTo_PreviousPage(bool toTop) { GoTo_Page(CurrentPage - 1, toTop); }

void cntPrintPreview::GoTo_Page(std::int32_t page, bool toTop) {
  // The report held before a running build stays on its page.
  if (!eoReport || PagesLocked()) return;
  // Clamping lets the next and previous calls step past either end: page 6 of 5 becomes 5, equals
  // CurrentPage and returns below without drawing. For a report without pages the upper limit,
  // applied last, gives 0.
  if (page < 1) page = 1;
  if (page > eoReport->Page_Count()) page = eoReport->Page_Count();
  if (page == CurrentPage) return;
  const std::weak_ptr<bool> alive = Alive();
  eiTimeStamp = static_cast<double>(fw::Microseconds());
  // Must be set before drawIntoPreview, since this flag makes Compose draw the empty page.
  ebPageChange = true;
  std::exception_ptr held;
  bool gone = false;
  try {
    SetSwitchBusy(true);
    CursorWait_Start();
    drawIntoPreview();
    // Set before the switcher and the event loop run, so a request for the same page arriving
    // meanwhile ends at the equality test above.
    CurrentPage = page;
    Set_PageItemInfo();
    if (!drawRefresh() || ebIsClosing) gone = true;
    if (!gone) {
      // Still works with the old page's range; the new range is set when Zoom_Preview refills the
      // buffer.
      Scrollbar_SetPosition_PageChange(toTop);
      // Forces Buffer_Fill to render the new page. The report is tested again below because the
      // event loop may have released it.
      eoPreviewPicture = nullptr;
      Page = eoReport ? eoReport->Page_Get(CurrentPage) : nullptr;
    }
  } catch (...) {
    held = std::current_exception();
  }
  // After the container has gone no member may be used, so the clean-up is skipped and a held
  // exception is dropped.
  if (gone || Gone(alive)) return;
  // Cleared before Zoom_Preview, or Compose would draw the empty page once more.
  ebPageChange = false;
  Zoom_Preview(lstZoom().ListIndex() >= 0 ? lstZoom().Data_Caption(-1) : fw::String(), false);
  CursorWait_Stop();
  SetSwitchBusy(false);
  // Rethrown only now, so that a failed page load still ends the wait cursor and the busy
  // switcher.
  if (held) std::rethrow_exception(held);
  if (showDebugInfo) {
    const double seconds = (static_cast<double>(fw::Microseconds()) - eiTimeStamp) / 1000000.0;
    labZoom().SetHelpTag(fw::Str(seconds) + " Sek.");
  }
}

// Without toTop the bar jumps to the opposite end, so reading goes on where the pages meet: going
// back from the top lands at the bottom, going on from the bottom lands at the top. Positions in
// between stay.
void cntPrintPreview::Scrollbar_SetPosition_PageChange(bool toTop) {
  fw::ScrollBar& v = scbVertical();
  if (v.Enabled()) {
    if (toTop) {
      if (v.Value() > v.Minimum()) v.SetValue(v.Minimum());
    } else if (v.Value() == v.Minimum()) {
      v.SetValue(v.Maximum());
    } else if (v.Value() == v.Maximum()) {
      v.SetValue(v.Minimum());
    }
  }
  fw::ScrollBar& h = scbHorizontal();
  if (h.Enabled() && toTop && h.Value() > h.Minimum()) h.SetValue(h.Minimum());
  // -1 matches no position in a range starting at 0, so the next value reported counts as movement
  // and redraws instead of turning another page.
  eiScrollbarVertical_LastValue = -1;
}

// ---- scrolling ------------------------------------------------------------------------------------------------------

void cntPrintPreview::scbVertical_ValueChanged(fw::ScrollBar& sender) {
  if (ebFillReport) return;
  const int value = sender.Value();
  // A new value means scrolling and redraws. The same value reported again means a push against an
  // end, which turns the page below.
  if (value != eiScrollbarVertical_LastValue) {
    drawIntoPreview();
    eiScrollbarVertical_LastValue = value;
    // At the top of the first page and the bottom of the last there is nothing to turn to, so the
    // remembered value is reset and a further push only redraws.
    if (CurrentPage == 1 && eiScrollbarVertical_LastValue == sender.Minimum()) eiScrollbarVertical_LastValue = -1;
    if (eoReport && CurrentPage == eoReport->Page_Count() && eiScrollbarVertical_LastValue == sender.Maximum())
      eiScrollbarVertical_LastValue = -1;
    return;
  }
  if (value == sender.Minimum()) GoTo_PreviousPage(false);
  else if (value == sender.Maximum() && sender.Maximum() > 0) GoTo_NextPage(false);
}

bool cntPrintPreview::scbVertical_MouseDown(fw::RectControl&, int, int) {
  fw::ScrollBar& v = scbVertical();
  // Takes the click only if the remembered position is an end. After a reset to -1 it is neither,
  // and the click is left to the bar.
  if (eiScrollbarVertical_LastValue != v.Minimum() && eiScrollbarVertical_LastValue != v.Maximum()) return false;
  if (v.Value() == v.Minimum()) GoTo_PreviousPage(false);
  else if (v.Value() == v.Maximum()) GoTo_NextPage(false);
  return true;
}

void cntPrintPreview::scbHorizontal_ValueChanged(fw::ScrollBar&) {
  if (!ebFillReport) drawIntoPreview();
}

namespace {

// Steps 1 and 2 of the wheel at a page edge; true when they took the event.
bool WheelAtEdge(bool& latch, std::int32_t& count, std::int32_t remembered, const fw::ScrollBar& v, int deltaY,
                 bool& turn) {
  // Starting from a count of 0, three events at the edge only count up and the fourth turns the
  // page and sets the latch. The latch then swallows four more events in either direction, so the
  // rest of one wheel swing can't turn a second page.
  turn = false;
  if (latch) {
    if (count == 3) {
      latch = false;
      count = 0;
    } else {
      ++count;
    }
    return true;
  }
  if ((remembered == v.Minimum() && deltaY < 0) || (remembered == v.Maximum() && deltaY > 0)) {
    if (count == 3) {
      count = 0;
      latch = true;
      turn = true;
    } else {
      ++count;
    }
    return true;
  }
  // Any event away from the edge restarts the count, so only consecutive pushes turn a page.
  count = 0;
  return false;
}

}  // namespace

bool cntPrintPreview::scbVertical_MouseWheel(fw::RectControl&, int, int, int, int deltaY) {
  fw::ScrollBar& v = scbVertical();
  bool turn = false;
  // Latch and count are shared with cnvPreview_MouseWheel, so a swing that crosses from the bar to
  // the canvas keeps its count.
  if (!WheelAtEdge(ebMouseWheel_PageChange, eiMouseWheel_EndCount, eiScrollbarVertical_LastValue, v, deltaY, turn))
    return false;
  if (turn) {
    if (v.Value() == v.Minimum()) GoTo_PreviousPage(false);
    else if (v.Value() == v.Maximum()) GoTo_NextPage(false);
  }
  return true;
}

bool cntPrintPreview::cnvPreview_MouseWheel(fw::RectControl&, int, int, int deltaX, int deltaY) {
  fw::ScrollBar& v = scbVertical();
  bool turn = false;
  if (WheelAtEdge(ebMouseWheel_PageChange, eiMouseWheel_EndCount, eiScrollbarVertical_LastValue, v, deltaY, turn)) {
    if (turn) {
      if (v.Value() == v.Minimum()) GoTo_PreviousPage(false);
      else if (v.Value() == v.Maximum()) GoTo_NextPage(false);
    }
    return true;
  }
  // Away from an edge the canvas moves the bars rather than the picture; their ValueChanged
  // handlers do the redrawing. A delta of 3 moves the page 30 pixels.
  v.SetValue(v.Value() + deltaY);
  scbHorizontal().SetValue(scbHorizontal().Value() + deltaX);
  return true;
}

void cntPrintPreview::cnvPreview_MouseEnter(fw::RectControl&) { cnvPreview().SetFocus(); }

void cntPrintPreview::cnvPreview_onDoubleClick(CQVRDoubleClickCanvas&) {
  // A double click can arrive through the event loop inside GoTo_Page, when Page still belongs to
  // the previous number; it is ignored then.
  if (eoReport && !ebPageChange) Report_Modify();
}

// ---- the page switcher ---------------------------------------------------------------------------------------------

void cntPrintPreview::oPageSwitch_ItemChanged(CQVRPageSwitch&, std::int32_t page) { GoTo_Page(page, true); }

void cntPrintPreview::SetSwitchCount(std::int32_t n) { oPageSwitch().SetCount(n); }
void cntPrintPreview::SetSwitchIndex(std::int32_t i) { oPageSwitch().SetIndex(i); }
void cntPrintPreview::SetSwitchBusy(bool busy) { oPageSwitch().bPageChange = busy; }
std::int32_t cntPrintPreview::PageSwitchCount() const { return oPageSwitch().Count(); }
std::int32_t cntPrintPreview::PageSwitchIndex() const { return oPageSwitch().Index(); }
bool cntPrintPreview::PageSwitchBusy() const { return oPageSwitch().bPageChange; }

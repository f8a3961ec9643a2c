// The design surface's view settings (measuring unit, raster, zoom), the
// page and element lists, the selection and its keeping across a reload.
#include <algorithm>
#include <cmath>

#include "common/AmountTexts.h"
#include "controls/CNamedValues.h"
#include "controls/chkCheckBox.h"
#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/String.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// Raster steps per unit (rows: keys 1 to 3).
constexpr double kRasterMM[3] = {1, 5, 10};
// Row and key differ by one: list key 2 reads row 1 and so stands for 5 mm, 10 px or 0.2 inch,
// depending on the unit.
constexpr double kRasterPx[3] = {5, 10, 20};
constexpr double kRasterInch[3] = {0.1, 0.2, 0.5};

// The word of the page entries: the page label up to its colon, trimmed.
fw::String PageWord() { return "Seite"; }

// The designer elements' selection mark.
void SetMark(CQVRPrintElement* e, bool selected) { SetBuilderSelected(e, selected); }

}  // namespace

// ---- measuring unit ----------------------------------------------------------------

void cntBuilder::MeasuringUnit_Set(std::int32_t unit) { lstMeasuring().Sel_Key(unit, 0); }

// Takes over a unit (1 millimetres, 2 pixels, 3 inches) and brings the raster list and the
// property panel into line. unit_ has to be stored first, since loadRasterPopup and Raster_MM read
// it.
void cntBuilder::SetMeasuringUnit(std::int32_t unit) {
  unit_ = unit;
  MeasuringUnit_Changed(*this, unit);
  // The finest step of the unit, the first row of its raster table, in pixels: 1 mm, 0.1 inch or 5
  // px.
  min_raster_width_ = unit == 1   ? modPrintingGlobals::MMToPixel(1.0)
                      : unit == 3 ? modPrintingGlobals::InchToPixel(0.1)
                                  : 5.0;
  loadRasterPopup();
  // The shown panel takes the new unit with the object it shows; the panel
  // of several elements stays and takes the unit with the selection.
  CBuilder_Property* panel = curEmbededControl();
  if (!report_ || !panel) return;
  const fw::Variant subject = lstElements().Data_Key(-1);
  if (dynamic_cast<cntBuilder_Property_Multi*>(panel)) {
    Property_Load_Multi(fw::Variant());
  } else if (dynamic_cast<CBuilder_Property_Element*>(panel)) {
    fw::Ref<fw::Object> o = subject.ObjectValue();
    // An element panel is reloaded only with an element. While the list stands on the page or
    // holds nothing, there is no element to load, so the panel just switches its unit.
    if (o && !dynamic_cast<CQVRPage*>(o.get()))
      Property_Load_Element(subject);
    else
      panel->SetMeasuringUnit(unit);
  } else {
    fw::Ref<fw::Object> o = subject.ObjectValue();
    if (o && dynamic_cast<CQVRPage*>(o.get()))
      Property_Load_Page(subject);
    else
      panel->SetMeasuringUnit(unit);
  }
}

void cntBuilder::lstMeasuring_OnKeyChanged(lstPopup& sender) {
  const std::int32_t unit = sender.Data_Key(-1).IntegerValue();
  if (unit >= 1 && unit <= 3) SetMeasuringUnit(unit);
}

// ---- raster --------------------------------------------------------------------------

void cntBuilder::loadRasterPopup() {
  // The choice keeps its key across units, quietly: the step of the same
  // row in the new unit.
  lstPopup& list = lstRaster();
  list.Sel_Store();
  // The handler must stay silent here: clearing and refilling could otherwise pass through
  // lstRaster_OnKeyChanged, raising Raster_Changed and rendering the page for keys nobody chose.
  list.SetDoChangeEvent(false);
  list.Data_Clear(false);
  fw::Ref<CNamedValues> entries = fw::New<CNamedValues>();
  entries->Append("Ohne", 0, false);
  for (int k = 0; k < 3; ++k) {
    fw::String caption = unit_ == 2   ? DoubleToText(kRasterPx[k]) + " px"
                         : unit_ == 3 ? DoubleToText(kRasterInch[k]) + " \""
                                      : DoubleToText(kRasterMM[k]) + " mm";
    entries->Append(caption, k + 1, false);
  }
  list.Data_AddNamedValues(entries, true);
  list.Sel_Restore(fw::Variant());
  list.SetDoChangeEvent(true);
  list.SetLast_Key(list.Data_Key(-1));
  raster_ = list.Data_Key(-1).IntegerValue();
}

// FillPageBuffer asks raster_ whether to draw, while the step width comes from the list through
// Raster_MM; the two must therefore hold the same key.
void cntBuilder::Raster_Set(std::int32_t index) {
  raster_ = index;
  lstRaster().Sel_Key(index, 0);
  // The stored key is always the list's: a key the list lacks is 0.
  raster_ = lstRaster().Data_Key(-1).IntegerValue();
}

// The step in millimetres, from which the pixel and inch variants are derived. Key 2 with unit 3
// gives 0.2 inch, about 5.08 mm; key 0, or a key outside the tables, gives 0, which callers must
// take as "no raster".
double cntBuilder::Raster_MM() const {
  const std::int32_t key = lstRaster().Data_Key(-1).IntegerValue();
  if (key < 1 || key > 3) return 0;
  return unit_ == 2   ? modPrintingGlobals::PixelToMM(kRasterPx[key - 1])
         : unit_ == 3 ? modPrintingGlobals::InchToMM(kRasterInch[key - 1])
                      : kRasterMM[key - 1];
}

double cntBuilder::Raster_Pixel() const { return modPrintingGlobals::MMToPixel(Raster_MM()); }
double cntBuilder::Raster_Inch() const { return modPrintingGlobals::MMToInch(Raster_MM()); }

void cntBuilder::GetNearstRasterPoints(double x, double y, double& rx, double& ry) const {
  const double s = Raster_MM();
  // Without a raster the point passes through unchanged, which also keeps the snap from dividing
  // by zero.
  if (!(s > 0)) {
    rx = x;
    ry = y;
    return;
  }
  auto snap = [s](double v) {
    const double n = std::trunc(v / s);
    double r = n * s;
    // With s = 5, 13 truncates to 10 and lies beyond 12.5, so it goes up to 15; 12 stays at 10,
    // and so does exactly 12.5.
    if (v > r + s / 2) r += s;
    return r;
  };
  rx = snap(x);
  ry = snap(y);
}

// The key has to be in raster_ before fillBuffer, which decides by it whether lines are drawn.
// With the raster hidden the page looks the same and is not rendered again.
void cntBuilder::lstRaster_OnKeyChanged(lstPopup& sender) {
  const std::int32_t key = sender.Data_Key(-1).IntegerValue();
  Raster_Changed(*this, key);
  raster_ = key;
  if (raster_visible_) fillBuffer();
}

bool cntBuilder::Raster_Visible() const { return raster_visible_; }

void cntBuilder::SetRaster_Visible(bool shown) { chkShowRaster().SetValue(shown); }

void cntBuilder::SetRaster_Show(bool shown) {
  if (shown == raster_visible_) return;
  raster_visible_ = shown;
  fillBuffer();
}

void cntBuilder::chkShowRaster_OnChange(chkCheckBox& sender) {
  SetRaster_Show(sender.Value());
  RasterVisibility_Changed(*this, sender.Value());
}

// ---- zoom -----------------------------------------------------------------------------

void cntBuilder::Zoom_Set(std::int32_t index) {
  if (index < 0 || index > 5) index = 0;
  lstZoom().SetSel_Index(index);
}

// The zoom list's keys are resolutions: key 108 makes FillPageBuffer scale by 108 / 72 = 1.5. What
// is kept and reported is the entry's position, the same number Zoom_Set takes.
void cntBuilder::lstZoom_OnKeyChanged(lstPopup& sender) {
  const fw::Variant key = sender.Data_Key(-1);
  Zoom_Preview(key.IntegerValue());
  zoom_index_ = sender.Data_PosOfKey(key);
  Zoom_Changed(*this, zoom_index_);
}

// ---- page and element lists ---------------------------------------------------------

void cntBuilder::ClearPopup(lstPopup* list) {
  if (!list) return;
  list->Data_Clear(false);
  list->SetLast_Key(fw::Variant());
}

// Fills the page list and selects the first page; that selection, through lstPages_OnKeyChanged,
// loads the elements and renders the page.
void cntBuilder::loadPages() {
  ClearPopup(&lstPages());
  if (!report_) return;
  const std::int32_t n = report_->Page_Count();
  if (n == 0) {
    // With no page to select, no change handler does the rest. Page 0 does not exist, so
    // loadElements merely empties its list; dropping the buffer makes the next paint show the
    // hint.
    loadElements(0);
    if (CBuilder_Property* panel = curEmbededControl()) panel->SetVisible(false);
    Refresh_Preview(true);
    return;
  }
  for (std::int32_t i = 1; i <= n; ++i) lstPages().Data_Add(PageWord() + " " + IntToText(i), i, -1, false);
  if (lstPages().Data_Count() > 0) lstPages().Sel_First();
}

void cntBuilder::lstPages_OnKeyChanged(lstPopup& sender) {
  ReportEngineLog("change page to pg" + sender.Data_Key(-1).StringValue());
  // Marks go first: DeSelectLastElements walks selection_, so clearing it earlier would leave the
  // old elements marked.
  DeSelectLastElements();
  selection_.clear();
  loadElements(sender.Data_Key(-1).IntegerValue());
  fillBuffer();
}

// Entries carry the objects themselves as keys, the page first and then its print elements, so
// equal names do no harm. Page and element numbers start at 1; an invalid page leaves the list
// empty.
void cntBuilder::loadElements(std::int32_t p) {
  ClearPopup(&lstElements());
  if (!report_ || p < 1 || p > report_->Page_Count()) return;
  fw::Ref<CQVRPage> page = report_->Page_Get(p);
  if (!page) return;
  lstElements().Data_Add(PageWord(), fw::Variant(page), -1, false);
  for (int i = 1; i <= page->Element_Count(); ++i)
    if (fw::Ref<CQVRPrintElement> e = page->Element(i).As<CQVRPrintElement>())
      lstElements().Data_Add(e->Name, fw::Variant(e), -1, false);
  if (lstElements().Data_Count() > 0) lstElements().Sel_First();
}

fw::Ref<CQVRPage> cntBuilder::Page_Current() const {
  if (!report_ || lstPages().Data_Count() == 0) return nullptr;
  const std::int32_t n = lstPages().Data_Key(-1).IntegerValue();
  if (n < 1 || n > report_->Page_Count()) return nullptr;
  return report_->Page_Get(n);
}

// Asked before the selected entry changes. The old selection survives only in multiselect mode and
// only when the last entry was not the page, so the page does not end up in one group with
// elements.
void cntBuilder::lstElements_OnCanChange(lstPopup&, const fw::Variant& lastKey, const fw::Variant&, bool&) {
  fw::Ref<fw::Object> last = lastKey.ObjectValue();
  const bool lastIsPage = last && dynamic_cast<CQVRPage*>(last.get()) != nullptr;
  if (!multiselect_ || lastIsPage) {
    DeSelectLastElements();
    selection_.clear();
  }
}

void cntBuilder::lstElements_OnKeyChanged(lstPopup& sender) {
  ReportEngineLog("change Element to " + sender.Data_Caption(-1));
  Event_Change_Element(sender.Data_Key(-1), false, true);
}

bool cntBuilder::Selected(const CQVRPrintElement* element) const {
  return std::any_of(selection_.begin(), selection_.end(), [&](const auto& e) { return e.get() == element; });
}

void cntBuilder::DeSelectLastElements() {
  for (const auto& e : selection_) SetMark(e.get(), false);
}

void cntBuilder::Sel_Store() { stored_selection_ = selection_; }

void cntBuilder::Sel_Restore() {
  update_ = true;
  // With multiselect_ on, lstElements_OnCanChange lets a newly selected entry join the earlier
  // ones; otherwise only the last stored element would remain. Elements the reloaded list lacks
  // are skipped.
  multiselect_ = true;
  for (const auto& e : stored_selection_) {
    // The entry that holds this very element, whatever its name.
    const int pos = lstElements().Data_PosOfKey(fw::Variant(e));
    if (pos >= 0) lstElements().SetSel_Index(pos);
  }
  multiselect_ = false;
  update_ = false;
  fillBuffer();
}

// ---- focus order ------------------------------------------------------------------------

fw::RectControl* cntBuilder::lstZoom_OnGetNextFocusControl(lstPopup&) { return &lstMeasuring(); }
fw::RectControl* cntBuilder::lstMeasuring_OnGetNextFocusControl(lstPopup&) { return &lstPages(); }
fw::RectControl* cntBuilder::lstPages_OnGetNextFocusControl(lstPopup&) { return &lstElements(); }
// The focus leaves the lists for the panel's first control; a panel without one sends it back to
// the zoom list, and without a panel no control is named.
fw::RectControl* cntBuilder::lstElements_OnGetNextFocusControl(lstPopup&) {
  CBuilder_Property* panel = curEmbededControl();
  if (!panel) return nullptr;
  fw::RectControl* first = panel->FirstControl();
  return first ? first : &lstZoom();
}

void cntBuilder::lstList_OnGotFocus(lstPopup&) { Preview_LostFocus(); }

// The design surface's selection: hit tests on the shown page and the
// selection by click and through the element list.
//
// The selection is held by identity in the order the elements were
// selected: two elements of one name (a loaded file may have them) are
// never confused, and the element selected last is the selection's last.

#include <algorithm>

#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "fw/MouseCursor.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// An empty key gives false, even when the other pointer is null too.
bool IsSameObject(const fw::Variant& key, const fw::Object* o) {
  fw::Ref<fw::Object> k = key.ObjectValue();
  return k && k.get() == o;
}

}  // namespace

// ---- hit tests -------------------------------------------------------------------------

template <class Test>
void cntBuilder::ScanElements(Test test) {
  if (!report_ || !Page_Current()) return;
  // The elements' tests read the layout's page and margins.
  modPrintingGlobals::PageScope paper(report_->PageWidth_Pixel(), report_->PageHeight_Pixel(),
                                      report_->BorderLeft_Pixel(), report_->BorderRight_Pixel(),
                                      report_->BorderTop_Pixel(), report_->BorderBottom_Pixel());
  lstPopup& list = lstElements();
  // Entry 0 is the page and is left out. Running backwards means that where elements overlap, the
  // later list entry is tested first and wins in Element_OnPos.
  for (int i = list.Data_Count() - 1; i >= 1; --i) {
    fw::Ref<CQVRPrintElement> e = list.Data_Key(i).ObjectValue().As<CQVRPrintElement>();
    if (!e || !IsBuilderElement(e.get())) continue;
    if (!test(e)) return;  // the test asks to stop
  }
}

// With handles true only marked elements count, and the point must lie on a resize handle instead
// of on the element. The scan stops at the first hit; without one the result is null.
fw::Ref<CQVRPrintElement> cntBuilder::Element_OnPos(std::int32_t x, std::int32_t y, bool handles) {
  fw::Ref<CQVRPrintElement> found;
  ScanElements([&](const fw::Ref<CQVRPrintElement>& e) {
    std::int32_t handle = 0;
    const bool hit = handles ? BuilderSelected(e.get()) && e->InResizeCoordinates(x, y, handle)
                             : e->InCoordinates(x, y);
    if (hit) found = e;
    return !hit;
  });
  return found;
}

// The test always returns true, so the scan runs through and the hits come in reverse list order.
std::vector<fw::Ref<CQVRPrintElement>> cntBuilder::Elements_OnPos(std::int32_t x, std::int32_t y) {
  std::vector<fw::Ref<CQVRPrintElement>> found;
  ScanElements([&](const fw::Ref<CQVRPrintElement>& e) {
    if (e->InCoordinates(x, y)) found.push_back(e);
    return true;
  });
  return found;
}

// This asks for the element's own mark, while MouseOverDragArea looks the element up in
// selection_. Element_SelOnPos accepts either.
bool cntBuilder::Element_Selected_OnPos(std::int32_t x, std::int32_t y) {
  fw::Ref<CQVRPrintElement> e = Element_OnPos(x, y, false);
  return e && BuilderSelected(e.get());
}

bool cntBuilder::MouseOverDragArea(std::int32_t x, std::int32_t y, bool checkPage) {
  if ((checkPage && !Drag_Active()) || eiBuilder_State != 0) return false;
  fw::Ref<CQVRPrintElement> e = Element_OnPos(x, y, false);
  return e && Selected(e.get());
}

// Besides answering, this sets resize_element_, which Elements_Resize and the raster snap work on.
// It is cleared first, so a miss cannot leave an earlier element there to be resized.
bool cntBuilder::MouseOverResizeArea(std::int32_t x, std::int32_t y) {
  resize_element_ = nullptr;
  if (eiBuilder_State != 0) return false;
  fw::Ref<CQVRPrintElement> e = Element_OnPos(x, y, true);
  if (!e) return false;
  std::int32_t handle = 0;
  {
    modPrintingGlobals::PageScope paper(report_->PageWidth_Pixel(), report_->PageHeight_Pixel(),
                                        report_->BorderLeft_Pixel(), report_->BorderRight_Pixel(),
                                        report_->BorderTop_Pixel(), report_->BorderBottom_Pixel());
    // Asked again because Element_OnPos does not pass on which handle was hit, and only handle 4
    // starts a resize. The page scope is set anew, as the one in the scan has ended.
    if (!e->InResizeCoordinates(x, y, handle) || handle != 4) return false;
  }
  resize_element_ = e;
  return Selected(e.get());
}

// ---- selection -------------------------------------------------------------------------

void cntBuilder::Element_SelOnPos(std::int32_t x, std::int32_t y) {
  if (MouseOverDragArea(x, y, true) || Element_Selected_OnPos(x, y)) {
    // A selected element: kept for a drag, or taken out of several.
    if (multiselect_) Element_DeSelOnPos(x, y);
    return;
  }
  if (fw::Ref<CQVRPrintElement> e = Element_OnPos(x, y, false)) {
    // The list entry is chosen first; SetDragObject then adds the element only if it is not in the
    // selection yet, so it is never held twice.
    lstElements().Sel_Key(fw::Variant(e), 0);
    SetDragObject(e);
    return;
  }
  // An empty spot clears the selection, whatever key is held.
  DeSelectLastElements();
  lstElements().Sel_First();
  selection_.clear();
}

// After removing an element the one selected last among the rest becomes current. With A, B, C
// selected, taking out C makes B current; taking out A leaves C current and only the page is drawn
// again.
void cntBuilder::Element_DeSelOnPos(std::int32_t x, std::int32_t y) {
  fw::Ref<CQVRPrintElement> e = Element_OnPos(x, y, false);
  if (!e) return;
  SetBuilderSelected(e.get(), false);
  // remove_if keeps the order of the remaining elements, on which back() as the last selected one
  // depends.
  selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                  [&](const fw::Ref<CQVRPrintElement>& s) { return s.get() == e.get(); }),
                   selection_.end());
  if (selection_.empty()) {
    lstElements().Sel_First();
    return;
  }
  // Held as a reference of its own, so it stays valid if the list's selection changes selection_
  // during the call.
  const fw::Ref<CQVRPrintElement> last = selection_.back();
  if (IsSameObject(lstElements().Data_Key(-1), last.get()))
    fillBuffer();
  else
    lstElements().Sel_Key(fw::Variant(last), 0);
}

void cntBuilder::Element_SetSelected(CQVRPrintElement* element) {
  if (element) SetBuilderSelected(element, true);
}

// Null ends the whole selection. An element already selected keeps its place, so the order of
// selection does not change when it is grabbed again.
void cntBuilder::SetDragObject(const fw::Ref<CQVRPrintElement>& element) {
  if (!element) {
    DeSelectLastElements();
    selection_.clear();
    Cursor_SetReturn();
    return;
  }
  if (!Selected(element.get())) selection_.push_back(element);
  Cursor_Set(fw::MouseCursor::HandOpen);
}

// With loadPanel false the element is only marked and selected, without panel or page work.
// Element_Move uses this for several elements and passes true once, for the last.
void cntBuilder::Event_Change_Element(const fw::Variant& target, bool openHand, bool loadPanel) {
  fw::Ref<fw::Object> object = target.ObjectValue();
  if (!object) return;
  if (dynamic_cast<CQVRPage*>(object.get())) {
    Property_Load_Page(target);
    Cursor_SetReturn();
  } else if (fw::Ref<CQVRPrintElement> e = object.As<CQVRPrintElement>()) {
    const fw::String kind = modPrintingGlobals::ElementTypeName(e.get());
    if (kind == "Checkbox" || kind == "Rectangle" || kind == "Text" || kind == "Image" || kind == "Line" ||
        kind == "Oval")
      SetBuilderSelected(e.get(), true);
    // This must come before the panel is loaded: Property_Load_Element goes by the size of
    // selection_, so the second element brings up the panel for several.
    if (!Selected(e.get())) selection_.push_back(e);
    if (loadPanel) Property_Load_Element(target);
    preview_active_ = true;
    if (openHand)
      Cursor_Set(fw::MouseCursor::HandOpen);
    else
      Cursor_SetReturn();
  } else {
    return;
  }
  if (loadPanel) {
    Scrollbar_Adjust_Property();
    cnvProperty().Invalidate();
    // While update_ is set the page is not rendered here, though panel and scroll bar are still
    // adjusted.
    if (!update_) fillBuffer();
  }
}

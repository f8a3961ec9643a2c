// The design surface's element order: the selected elements to the front
// (the end of the page's order, drawn last) or to the back (its start).
//
// The order is handed to the page as the elements themselves, so elements
// of one name, without a name or with separators in their names keep their
// places and none is lost or doubled.
#include <algorithm>
#include <vector>

#include "controls/lstPopup.h"
#include "designer/cntBuilder.h"
#include "reports/ReportObjects.h"

void cntBuilder::Element2Front() { Element_Reorder(true); }

void cntBuilder::Element2Background() { Element_Reorder(false); }

void cntBuilder::Element_Reorder(bool toFront) {
  fw::Ref<CQVRPage> page = Page_Current();
  if (!page || selection_.empty()) return;
  const std::int32_t number = lstPages().Data_Key(-1).IntegerValue();
  std::vector<fw::Ref<fw::Object>> selected, others;
  auto isSelected = [&](const fw::Object* o) {
    return std::any_of(selected.begin(), selected.end(), [&](const auto& s) { return s.get() == o; });
  };
  // The selected elements of this page in the order they were selected.
  for (const auto& e : selection_) {
    bool onPage = false;
    for (int i = 1; i <= page->Element_Count() && !onPage; ++i) onPage = page->Element(i).get() == e.get();
    if (onPage && !isSelected(e.get())) selected.push_back(e);
  }
  for (int i = 1; i <= page->Element_Count(); ++i)
    if (!isSelected(page->Element(i).get())) others.push_back(page->Element(i));
  std::vector<fw::Ref<fw::Object>> order = toFront ? others : selected;
  const auto& rest = toFront ? selected : others;
  order.insert(order.end(), rest.begin(), rest.end());
  Sel_Store();
  page->Elements_Reorder(order);
  loadElements(number);
  Report_Modified();
  Sel_Restore();
}

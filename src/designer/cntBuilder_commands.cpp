// The design surface's numbered commands, keys, delete buttons and the page
// view's context menu.
#include "controls/CQGGrid_PictButton.h"
#include "controls/lstPopup.h"
#include "designer/cntBuilder.h"
#include "fw/MenuItem.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/MessageBox.h"

// Returns whether the command was taken. Without a report, or when neither the page view is active
// nor the element list has the focus, it is refused and nothing changes.
bool cntBuilder::onCommand(std::int32_t command) {
  if (!report_) return false;
  if (!preview_active_ && !lstElements().HasFocus()) return false;
  switch (command) {
    case 405: {
      // The class of the object behind the list entry picks the button: a page gives button 0,
      // anything else, also no object, button 1. Pushing the button keeps the page question in
      // btnDelete_Action in the path.
      fw::Ref<fw::Object> key = lstElements().Data_Key(-1).ObjectValue();
      const bool page = key && dynamic_cast<CQVRPage*>(key.get()) != nullptr;
      if (CQGGrid_PictButton* button = btnDelete(page ? 0 : 1)) button->Push();
      return true;
    }
    case 401:
      Element_Copy();
      // False when the copy found neither a selection nor a usable list entry, so the command then
      // counts as not taken.
      return !Clipboard_IsEmpty();
    case 402:
      // An empty clipboard pastes nothing, and the command still counts.
      Element_Paste();
      return true;
    case 5001:
    case 5002:
    case 5003:
    case 5004:
      // With nothing selected, or on a locked page, the same command goes to Page_Move instead.
      // The number is passed on because it tells the two methods which move is meant.
      if (!selection_.empty() && Drag_Active())
        Element_Move(command);
      else
        Page_Move(command);
      return true;
    default: return false;
  }
}

void cntBuilder::btnDelete_Open(CQGGrid_PictButton& sender) {
  sender.SetHelpTag(sender.Index() == 0 ? "Ausgewählte Seite löschen" : "Ausgewähltes Element löschen");
  sender.normalPict = fw::Picture::FromResource("picBtnDelete.bmp");
  sender.normalPictMask = fw::Picture::FromResource("picBtnDelete_mask.bmp");
}

// Button 0 deletes the page shown and asks first; the other deletes the selected elements at once.
void cntBuilder::btnDelete_Action(CQGGrid_PictButton& sender) {
  if (!report_) return;
  if (sender.Index() == 0) {
    const fw::String question =
        "Wollen Sie wirklich die " + lstPages().Data_Caption(-1) + " " + "mit allen Elementen löschen?";
    if (AskYesNo("Seite löschen", question, "", nullptr)) Report_PageDelete(lstPages().Data_Key(-1).IntegerValue());
  } else
    Element_Delete(lstPages().Data_Key(-1).IntegerValue());
}

// ---- context menu -------------------------------------------------------------------

namespace {

fw::Ref<fw::MenuItem> Item(fw::MenuItem& menu, const char* caption) {
  auto item = fw::New<fw::MenuItem>(caption);
  menu.Append(item);
  return item;
}

// The dpi value is the key of the entry in lstZoom. The menu ticks the item whose dpi equals the
// current key, and choosing "150%" selects key 180.
constexpr struct {
  const char* caption;
  int dpi;
} kZoomItems[] = {{"75%", 72}, {"100%", 108}, {"125%", 144}, {"150%", 180}, {"175%", 204}, {"200%", 240}};

}  // namespace

// The action handler recognises items by their exact caption, so a text changed here must be
// changed there too.
bool cntBuilder::cnvPreview_ConstructContextualMenu(fw::RectControl&, fw::MenuItem& base, int x, int y) {
  if (!report_ || report_->Page_Count() < 1) return false;
  Item(base, "Kopieren");
  Item(base, "Einfügen")->SetEnabled(!Clipboard_IsEmpty());
  Item(base, selection_.empty() ? "Seite Löschen" : selection_.size() == 1 ? "Element Löschen" : "Elemente Löschen");
  Item(base, "-");
  Item(base, "Formular-Einstellungen...");
  auto view = fw::New<fw::MenuItem>("Ansicht");
  const std::int32_t zoom = lstZoom().Data_Key(-1).IntegerValue();
  for (const auto& z : kZoomItems) Item(*view, z.caption)->SetChecked(zoom == z.dpi);
  base.Append(view);
  for (const char* caption :
       {"-", "Alle Seiten drucken...", "Aktuelle Seite drucken", "-", "Elementreihenfolge bearbeiten..."})
    Item(base, caption);
  // Pixels per point, used to turn the view position into page points. At 144 dpi k is 2, so x 160
  // with an offset of 40 gives 100. The test for k > 0 below keeps the division valid.
  const double k = modPrintingGlobals::Resolution_DPI() / 72.0;
  if (!selection_.empty() && k > 0) {
    const auto under =
        Elements_OnPos(static_cast<std::int32_t>((x + offset_x_) / k), static_cast<std::int32_t>((y + offset_y_) / k));
    // Changing the stacking is offered only where at least two elements lie under the pointer.
    if (under.size() >= 2) {
      Item(base, "-");
      Item(base, "Element in den Vordergrund");
      Item(base, "Element in den Hintergrund");
    }
  }
  return false;
}

bool cntBuilder::cnvPreview_ContextualMenuAction(fw::RectControl&, fw::MenuItem& item) {
  const fw::String c = item.Text();
  if (c.Exact("Seite Löschen")) {
    if (CQGGrid_PictButton* b = btnDelete(0)) b->Push();
  } else if (c.Exact("Element Löschen") || c.Exact("Elemente Löschen")) {
    if (CQGGrid_PictButton* b = btnDelete(1)) b->Push();
  } else if (c.Exact("Formular-Einstellungen...")) {
    ReportSettings_Edit();
  } else if (c.Exact("Kopieren")) {
    Element_Copy();
  } else if (c.Exact("Einfügen")) {
    Element_Paste();
  } else if (c.Exact("Alle Seiten drucken...")) {
    Report_Print();
  } else if (c.Exact("Aktuelle Seite drucken")) {
    Report_PrintCurPage();
  } else if (c.Exact("Elementreihenfolge bearbeiten...")) {
    ElementOrder_Edit();
  } else if (c.Exact("Element in den Vordergrund")) {
    Element2Front();
  } else if (c.Exact("Element in den Hintergrund")) {
    Element2Background();
  } else {
    // What is left is compared with the zoom captions; an item that matches none of them does
    // nothing.
    for (const auto& z : kZoomItems)
      if (c.Exact(z.caption)) lstZoom().Sel_Key(z.dpi, 0);
  }
  return false;
}

// ---- elements -------------------------------------------------------------------------

bool cntBuilder::Drag_Active() const {
  // No current page counts as not draggable, just like a locked one.
  fw::Ref<CQVRPage> page = Page_Current();
  return page && !page->Locked;
}

void cntBuilder::Element_Delete(std::int32_t pageNumber) {
  if (!report_) return;
  fw::Ref<CQVRPage> page = report_->Page_Get(pageNumber);
  if (!page || selection_.empty()) return;
  bool removed = false;
  // Each selected object goes, whatever its name; no other element does.
  for (const auto& e : selection_) {
    // Elements are numbered from 1 and compared by object identity, so two elements of the same
    // name are not confused.
    for (int i = 1; i <= page->Element_Count(); ++i) {
      if (page->Element(i).get() != e.get()) continue;
      page->Element_Delete(page->Element(i));
      removed = true;
      // The page's elements have just changed, so the search for the next selected one starts
      // again at 1.
      break;
    }
  }
  DeSelectLastElements();
  selection_.clear();
  // The selection is dropped even if none of it was on this page, but the report is then not
  // marked as modified and nothing is reloaded.
  if (!removed) return;
  Report_Modified();
  loadElements(pageNumber);
  fillBuffer();
}

bool cntBuilder::Event_KeyDown(const fw::String& key) {
  // fw::Asc needs a character to read, so an empty key goes straight to the base class.
  if (!key.IsEmpty()) {
    switch (fw::Asc(key)) {
      // The result of onCommand is returned as it is: a mapped key that it refuses gives false and
      // does not reach the base class. Only keys without a case here do.
      case 28: return onCommand(5002);
      case 29: return onCommand(5003);
      case 30: return onCommand(5004);
      case 31: return onCommand(5001);
      case 127: return onCommand(405);
      default: break;
    }
  }
  return fw::ContainerControl::Event_KeyDown(key);
}

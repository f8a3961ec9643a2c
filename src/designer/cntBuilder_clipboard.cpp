// The design surface's clipboard: copying the selected elements or the page
// shown, pasting them as copies, and a page taken as the template of a new
// page.
//
// A copy is the source element itself copied as a whole (every stored
// property, also those a later version of its class adds): the engine
// class's part of a new designer element is assigned from the source, then
// only its own parts are made anew (the font is its own, the drawing is
// rebuilt) and its name and position set. The clipboard holds the elements
// themselves, so two elements of one name are two entries and names with
// any characters travel unchanged.
#include <exception>

#include "common/AmountTexts.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/Exceptions.h"
#include "fw/MouseCursor.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/MessageBox.h"

namespace pg = modPrintingGlobals;

namespace {

// The wait cursor for a page paste, ended on every way out.
class PasteWait {
 public:
  PasteWait() : before_(fw::App().Cursor()) { fw::App().SetMouseCursor(fw::MouseCursor::Wait); }
  ~PasteWait() { fw::App().SetMouseCursor(before_); }
  PasteWait(const PasteWait&) = delete;
  PasteWait& operator=(const PasteWait&) = delete;

 private:
  fw::MouseCursor before_;
};

// A new designer element of class Builder holding everything `source` (of
// the engine class Base and the kind word `kind`) stores; nil for a source
// of another kind.
template <class Base, class Builder>
fw::Ref<Builder> CopyOf(const fw::Ref<CQVRPrintElement>& source, const char* kind) {
  if (!source || !(pg::ElementTypeName(source.get()) == kind)) return nullptr;
  const Base* from = dynamic_cast<const Base*>(source.get());
  if (!from) return nullptr;
  auto copy = fw::New<Builder>();
  static_cast<Base&>(*copy) = *from;
  // The source's shapes are its own; the copy draws itself anew.
  copy->RemoveAllShapes();
  return copy;
}

// A font of the copy's own with the source font's values; a source without
// a font is broken and cannot be copied.
fw::Ref<CQVRFont> FontCopy(const fw::Ref<CQVRFont>& font) {
  if (!font) throw fw::NilObjectException("Das Element hat keine Schrift.");
  auto copy = fw::New<CQVRFont>();
  copy->Assign(font.get());
  return copy;
}

fw::String ErrorText(const std::exception& e) {
  const fw::String text(e.what());
  return text.IsEmpty() ? fw::String("Unbekannter Fehler") : text;
}

}  // namespace

// ---- copying ----------------------------------------------------------------------------

void cntBuilder::Element_Copy() {
  copied_elements_.clear();
  copied_page_ = nullptr;
  if (!selection_.empty()) {
    copied_elements_ = selection_;
    return;
  }
  // Nothing selected: the entry of the element list, the page shown.
  fw::Ref<fw::Object> key = lstElements().Data_Key(-1).ObjectValue();
  if (auto page = key.As<CQVRPage>())
    copied_page_ = page;
  else if (auto element = key.As<CQVRPrintElement>())
    copied_elements_.push_back(element);
}

// ---- pasting ------------------------------------------------------------------------------

void cntBuilder::Element_Paste() {
  if (!report_ || Clipboard_IsEmpty()) return;
  if (copied_page_) {
    Element_Paste_Page(copied_page_);
    return;
  }
  if (report_->Page_Count() < 1) {
    // A layout without pages: page 1 takes the copies.
    report_->Page_AddNew();
    ReportEngineLog("add Page 'pg" + IntToText(report_->Page_Count()) + "'");
    loadPages();
    Report_Modified();
  }
  fw::Ref<CQVRPage> page = Page_Current();
  if (!page) return;
  update_ = true;
  DeSelectLastElements();
  selection_.clear();
  multiselect_ = true;
  fw::String error;
  const std::vector<fw::Ref<CQVRPrintElement>> sources = copied_elements_;
  for (const auto& source : sources) {
    try {
      Element_Paste_Kind(source, page, 5, true);
    } catch (const std::exception& e) {
      error = ErrorText(e);
      break;
    }
  }
  multiselect_ = false;
  update_ = false;
  fillBuffer();
  if (!error.IsEmpty()) ShowErrorBox("Die Elemente konnten nicht eingefügt werden.", error, Window());
}

void cntBuilder::Element_Paste_Page(const fw::Ref<CQVRPage>& source) {
  if (!report_ || !source) return;
  PasteWait wait;
  fw::Ref<CQVRPage> target = report_->Page_Add();
  if (!target) return;
  ReportEngineLog("paste page 'pg" + IntToText(report_->Page_Count()) + "'");
  fw::String error;
  pasting_page_ = true;
  try {
    // The count is read again for each element: the source may be any page.
    for (int i = 1; i <= source->Element_Count(); ++i)
      if (fw::Ref<CQVRPrintElement> e = source->Element(i).As<CQVRPrintElement>())
        Element_Paste_Kind(e, target, 0, false);
  } catch (const std::exception& e) {
    error = ErrorText(e);
  }
  pasting_page_ = false;
  DeSelectLastElements();
  selection_.clear();
  cnvPreview().SetMouseCursor(eiBuilder_State == 0 ? fw::MouseCursor::StandardPointer : fw::MouseCursor::Cross);
  if (!error.IsEmpty()) {
    // The page begun goes again: the layout holds no page the list lacks.
    for (std::int32_t n = report_->Page_Count(); n >= 1; --n) {
      if (report_->Page_Get(n).get() != target.get()) continue;
      report_->Page_Delete(n);
      break;
    }
    loadElements(lstPages().Data_Key(-1).IntegerValue());
    fillBuffer();
    ShowErrorBox("Die Seite konnte nicht eingefügt werden.", error, Window());
    return;
  }
  loadPages();
  lstPages().Sel_Last();
  Report_Modified();
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Place(const fw::Ref<CQVRPrintElement>& copy, const char* kind,
                                                          const fw::Ref<CQVRPage>& given, std::int32_t offsetMM,
                                                          bool select) {
  fw::Ref<CQVRPage> page = given ? given : Page_Current();
  if (!copy || !page) return nullptr;
  const double dy = pg::MMToPixel(offsetMM);
  copy->Top_Pixel += dy;
  // A free line moves as a whole; a straight one has its end from its length.
  if (auto line = copy.As<CQVRLine>(); line && line->Straight == "none") line->TopEnd_Pixel += dy;
  copy->Name = CreateUniqueName(kind, page);
  ReportEngineLog(fw::String("paste ") + kind + " '" + copy->Name + "'");
  page->Element_Add(copy);
  // Only the page shown has its elements listed.
  if (page.get() == Page_Current().get()) {
    if (select) {
      lstElements().Sel_KeyAdding(fw::Variant(copy), copy->Name, false);
      SetDragObject(copy);
    } else {
      lstElements().Data_Add(copy->Name, fw::Variant(copy), -1, false);
    }
  }
  if (!pasting_page_) Report_Modified();
  return copy;
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Checkbox(const fw::Ref<CQVRPrintElement>& source,
                                                             const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                             bool select) {
  auto copy = CopyOf<CQVRCheckbox, CQVRCheckbox_Builder>(source, "Checkbox");
  if (!copy) return nullptr;
  copy->Font = FontCopy(copy->Font);
  return Element_Paste_Place(copy, "Checkbox", page, offsetMM, select);
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Image(const fw::Ref<CQVRPrintElement>& source,
                                                          const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                          bool select) {
  auto copy = CopyOf<CQVRImage, CQVRImage_Builder>(source, "Image");
  return Element_Paste_Place(copy, "Image", page, offsetMM, select);
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Line(const fw::Ref<CQVRPrintElement>& source,
                                                         const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                         bool select) {
  auto copy = CopyOf<CQVRLine, CQVRLine_Builder>(source, "Line");
  return Element_Paste_Place(copy, "Line", page, offsetMM, select);
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Oval(const fw::Ref<CQVRPrintElement>& source,
                                                         const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                         bool select) {
  auto copy = CopyOf<CQVROval, CQVROval_Builder>(source, "Oval");
  return Element_Paste_Place(copy, "Oval", page, offsetMM, select);
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Rectangle(const fw::Ref<CQVRPrintElement>& source,
                                                              const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                              bool select) {
  auto copy = CopyOf<CQVRRectangle, CQVRRectangle_Builder>(source, "Rectangle");
  if (!copy) return nullptr;
  copy->Font = FontCopy(copy->Font);
  return Element_Paste_Place(copy, "Rectangle", page, offsetMM, select);
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Text(const fw::Ref<CQVRPrintElement>& source,
                                                         const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                         bool select) {
  auto copy = CopyOf<CQVRText, CQVRText_Builder>(source, "Text");
  if (!copy) return nullptr;
  copy->Font = FontCopy(copy->Font);
  return Element_Paste_Place(copy, "Text", page, offsetMM, select);
}

fw::Ref<CQVRPrintElement> cntBuilder::Element_Paste_Kind(const fw::Ref<CQVRPrintElement>& source,
                                                         const fw::Ref<CQVRPage>& page, std::int32_t offsetMM,
                                                         bool select) {
  if (!source) return nullptr;
  const fw::String kind = pg::ElementTypeName(source.get());
  if (kind == "Checkbox") return Element_Paste_Checkbox(source, page, offsetMM, select);
  if (kind == "Rectangle") return Element_Paste_Rectangle(source, page, offsetMM, select);
  if (kind == "Text") return Element_Paste_Text(source, page, offsetMM, select);
  if (kind == "Image") return Element_Paste_Image(source, page, offsetMM, select);
  if (kind == "Line") return Element_Paste_Line(source, page, offsetMM, select);
  if (kind == "Oval") return Element_Paste_Oval(source, page, offsetMM, select);
  return nullptr;
}

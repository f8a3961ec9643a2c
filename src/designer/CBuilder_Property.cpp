/*
 * Provides the common base of the designer's property panels, with further layers for elements
 * that have a name and for elements that carry text. A panel is embedded in a cntBuilder surface,
 * is given a page or print element through Element_Set, and reports edits back through
 * Data_Changed. The surface is held weakly, so the methods that need it look it up through
 * ParentContainer and do nothing, or report failure, when it is gone. The list helpers put fixed
 * choices into popups, each a German caption with a separate value.
 */
#include "designer/CBuilder_Property.h"

#include "common/AmountTexts.h"
#include "controls/lstPopup.h"
#include "designer/cntBuilder.h"
#include "fw/Application.h"
#include "fw/Text.h"
#include "reports/CQVRPrintElement.h"
#include "reports/ReportObjects.h"
#include "runtime/MessageBox.h"
#include "runtime/infApp.h"

// ---- CBuilder_Property -----------------------------------------------------------

CBuilder_Property::CBuilder_Property() {
  // The base class's handler is taken up by the panel itself, which passes the event on through
  // its own Paint. Assigning the base handler again would cut that path.
  fw::ContainerControl::Paint = [this](fw::ContainerControl&, fw::Graphics& g) { Event_Paint(g); };
}

CBuilder_Property::~CBuilder_Property() = default;

void CBuilder_Property::Event_Paint(fw::Graphics& g) { Paint(*this, g); }

void CBuilder_Property::Event_Open() {
  SetLockLeft(true);
  SetLockRight(true);
  // Open handlers run before the data is loaded, so what they set up is ready for
  // Element_DataLoad. Without an element there is nothing to load yet, and Element_Set does it
  // later.
  Open_Raise();
  if (eoElement_Print || eoElement_Page) Element_DataLoad();
}

void CBuilder_Property::Open_Raise() { Open(*this); }

// The reference taken here ends on return, so the pointer does not keep the surface alive. Use it
// within the call, test it for null and do not store it.
cntBuilder* CBuilder_Property::ParentContainer() const {
  fw::Ref<fw::Object> s = surface_.lock();
  return dynamic_cast<cntBuilder*>(s.get());
}

void CBuilder_Property::EmbedWithin(fw::Object& host, fw::RectControl& parent, int left, int top, int width,
                                    int height) {
  auto* surface = dynamic_cast<cntBuilder*>(&host);
  if (!surface) return;
  // Set before the base class embeds the panel, so ParentContainer already works for whatever the
  // embedding sets off. A host that is no cntBuilder leaves the panel unembedded.
  surface_ = surface->weak_from_this();
  fw::ContainerControl::EmbedWithin(parent, left, top, width, height);
}

// A null value keeps the present element. Setting a page does not reset the print element, nor the
// other way round.
void CBuilder_Property::Element_Set(const fw::Variant& value) {
  if (value.IsNull()) return;
  const fw::Ref<fw::Object> object = value.ObjectValue();
  if (fw::Ref<CQVRPage> page = object.As<CQVRPage>())
    eoElement_Page = page;
  else if (fw::Ref<CQVRPrintElement> element = object.As<CQVRPrintElement>())
    eoElement_Print = element;
  Element_DataLoad();
}

void CBuilder_Property::SetMeasuringUnit(std::int32_t unit) { eiMeasuringUnit = unit; }

void CBuilder_Property::Element_DataLoad() {}

// Marks the report as modified in either case; `refresh` only decides whether the preview is
// renewed as well.
void CBuilder_Property::Data_Changed(bool refresh) {
  cntBuilder* surface = ParentContainer();
  if (!surface) return;
  surface->Report_Modified();
  if (refresh) surface->Refresh_Preview(false);
}

void CBuilder_Property::Init_lstYesNo(lstPopup* list) {
  if (!list) return;
  list->Data_Clear(false);
  // The values are the texts "1" and "0", not Booleans, so whoever reads the selection must
  // compare text. "Ja" is selected at first.
  list->Data_Add("Ja", fw::Variant(fw::String("1")), -1, false);
  list->Data_Add("Nein", fw::Variant(fw::String("0")), -1, false);
  list->Sel_First();
}

void CBuilder_Property::init() {}

fw::RectControl* CBuilder_Property::FirstControl() { return nullptr; }

void CBuilder_Property::OnPreviewCommand(std::int32_t) {}

// ---- CBuilder_Property_Element ---------------------------------------------------

CBuilder_Property_Element::CBuilder_Property_Element() = default;
CBuilder_Property_Element::~CBuilder_Property_Element() = default;

void CBuilder_Property_Element::Open_Raise() {
  // The flag has to be settled before Open is raised, so that handlers see its final value. It
  // stays true when the application is no infApp.
  ebShowVisiblePreview = true;
  if (auto* app = dynamic_cast<infApp*>(&fw::App())) {
    if (fw::InStr(app->App_Name(), "Skolvia") > 0) ebShowVisiblePreview = false;
  }
  Open(*this);
}

// Leaves its reason in eiLastError: 10 without a surface or report, 1 for an empty name, 2 for a
// name already in use, 0 when the name is free.
bool CBuilder_Property_Element::Name_Change_CheckUnique(const fw::String& name) {
  cntBuilder* surface = ParentContainer();
  fw::Ref<CQVRReport> report = surface ? surface->Report_Current() : nullptr;
  if (!report) {
    eiLastError = 10;
    return false;
  }
  if (name.IsEmpty()) {
    eiLastError = 1;
    return false;
  }
  if (report->Element_Find(name)) {
    eiLastError = 2;
    return false;
  }
  eiLastError = 0;
  return true;
}

// Speaks about the most recent name check, so call it right after one has failed. Code 10 has no
// message and passes silently through the default branch.
void CBuilder_Property_Element::Error_ShowMessage() {
  switch (eiLastError) {
    case 1:
      ShowErrorBox(
          "Der interne Name eines Elementes muss angegeben werden. Verwenden Sie bitte einen eindeutigen Namen.", "",
          nullptr);
      break;
    case 2:
      ShowErrorBox(
          "Der interne Name wird bereits durch ein anderes Element verwendet. Verwenden Sie bitte einen anderen "
          "Namen.",
          "", nullptr);
      break;
    default:
      break;
  }
}

// Does not test the name itself; Name_Change_CheckUnique has to come first. The preview is not
// renewed, only the caption in the element list.
void CBuilder_Property_Element::Name_Changed(const fw::String& name) {
  cntBuilder* surface = ParentContainer();
  if (!surface) return;
  surface->lstElements().SetData_Caption(-1, name);
  Data_Changed(false);
}

// ---- CBuilder_Property_ElementWithText ---------------------------------------------

CBuilder_Property_ElementWithText::CBuilder_Property_ElementWithText() = default;
CBuilder_Property_ElementWithText::~CBuilder_Property_ElementWithText() = default;

void CBuilder_Property_ElementWithText::Init_lstFontsize(lstPopup* list) {
  if (!list) return;
  list->Data_Clear(false);
  // Both ends count, which gives 72 - 6 + 1 = 67 rows. The caption is text but the value is an
  // integer, and size 6 is selected at first.
  for (std::int32_t size = 6; size <= 72; ++size) list->Data_Add(IntToText(size), fw::Variant(size), -1, false);
  list->Sel_First();
}

void CBuilder_Property_ElementWithText::Init_lstAlignment(lstPopup* list) {
  if (!list) return;
  list->Data_Clear(false);
  // Code that reads the selection gets "left", "center" or "right", so a caption can be reworded
  // without touching it, but a value cannot.
  list->Data_Add("Links", fw::Variant(fw::String("left")), -1, false);
  list->Data_Add("Zentriert", fw::Variant(fw::String("center")), -1, false);
  list->Data_Add("Rechts", fw::Variant(fw::String("right")), -1, false);
  list->Sel_First();
}

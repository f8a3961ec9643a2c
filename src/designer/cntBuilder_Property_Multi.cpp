/*
 * Lets the user read and set the common top and left edge of several print elements at once. Both
 * edges run through the same routines, LoadEdge, ApplyEdge and AlignEdge, which receive an Edge
 * tying together a field, its remembered value, its common flag and the element member. Loading
 * compares the elements and fills the fields, field events lead through Change_Top or Change_Left
 * to ApplyEdge, and the buttons lead to AlignEdge. The remembered value and flag let ApplyEdge
 * recognise a number that needs no writing. Loading does nothing until the Open event has set
 * ebInit.
 */
#include "designer/cntBuilder_Property_Multi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "controls/CQGGrid_PictButton.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/edtField_RD.h"
#include "fw/FormBuilder.h"
#include "fw/Keyboard.h"
#include "fw/Picture.h"
#include "reports/CQVRPrintElement.h"
#include "reports/modPrintingGlobals.h"

namespace {

// Property lists are macros so that they can be spliced into the braces of a row; they are
// undefined again right after the table.
#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", false}, {"StepValue", 1.0}, {"TextFont", "System"}
#define CAPTION {"TextFont", "System"}, {"Selectable", false}
#define ALIGN_BUTTON {"ButtonType", 0}, {"AcceptFocus", false}, {"Transparent", true}

// Row order is not tab order: the number after the lock letters sets that, so edtTop with 3 comes
// before edtLeft with 5 although it is listed later.
const fw::ControlSpec kControls[] = {
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 172, 20, "LTR", 5, nullptr, {NUMBER_FIELD}},
    {"labLabel1", -1, "labLabel", nullptr, 0, 0, 75, 95, 20, "LT", 4, " Links:", {CAPTION}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 172, 20, "LTR", 3, nullptr, {NUMBER_FIELD}},
    {"labLabel2", -1, "labLabel", nullptr, 0, 0, 50, 95, 20, "LT", 2, " Oben:", {CAPTION}},
    {"labSubTitle1", -1, "labSubtitle", nullptr, 0, 0, 25, 300, 20, "LTR", 1, " Ausrichtung",
     {CAPTION, {"Bold", true}}},
    {"labSubTitle2", -1, "labSubtitle", nullptr, 0, 0, 0, 300, 20, "LTR", 0, " mehrerer Elemente",
     {CAPTION, {"Bold", true}}},
    {"btnControls_Left", -1, "CQGGrid_PictButton", nullptr, 0, 280, 75, 20, 20, "TR", 6, nullptr, {ALIGN_BUTTON}},
    {"btnControls_Top", -1, "CQGGrid_PictButton", nullptr, 0, 280, 50, 20, 20, "TR", 7, nullptr, {ALIGN_BUTTON}},
};
#undef ALIGN_BUTTON
#undef CAPTION
#undef NUMBER_FIELD

using P = cntBuilder_Property_Multi;
// Event_Open is overloaded, as the class also brings in the base's version by a using declaration,
// so the cast picks the overload that takes a panel.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtLeft, OnKeyEndOfLine, &P::edtLeft_OnKeyEndOfLine),
    FW_ON(edtLeft, GotFocus, &P::edtLeft_GotFocus),
    FW_ON(edtLeft, OnLostFocus, &P::edtLeft_OnLostFocus),
    FW_ON(edtLeft, OnKeyDown, &P::edtLeft_OnKeyDown),
    FW_ON(edtLeft, OnOpen, &P::edtLeft_OnOpen),
    FW_ON(edtTop, OnKeyEndOfLine, &P::edtTop_OnKeyEndOfLine),
    FW_ON(edtTop, GotFocus, &P::edtTop_GotFocus),
    FW_ON(edtTop, OnLostFocus, &P::edtTop_OnLostFocus),
    FW_ON(edtTop, OnOpen, &P::edtTop_OnOpen),
    FW_ON(edtTop, OnKeyDown, &P::edtTop_OnKeyDown),
    FW_ON(btnControls_Left, Open, &P::btnControls_Left_Open),
    FW_ON(btnControls_Left, Action, &P::btnControls_Left_Action),
    FW_ON(btnControls_Top, Open, &P::btnControls_Top_Open),
    FW_ON(btnControls_Top, Action, &P::btnControls_Top_Action),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

// The align buttons' pictures, read once and kept for the run.
const fw::Ref<fw::Picture>& KeptPicture(const char* name) {
  // A linear search is enough for the four names asked for here. The result is a reference into
  // the vector, which a new name may reallocate, so callers copy the picture before asking for the
  // next one, as the two Open handlers do.
  static std::vector<std::pair<std::string, fw::Ref<fw::Picture>>> kept;
  for (const auto& [n, p] : kept)
    if (n == name) return p;
  kept.emplace_back(name, fw::Picture::FromResource(name));
  return kept.back().second;
}

}  // namespace

cntBuilder_Property_Multi::cntBuilder_Property_Multi() {
  SetDesignSize(300, 115);
  SetTransparent(true);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Property_Multi::~cntBuilder_Property_Multi() = default;

// The accessors look controls up by the names in kControls, so a control renamed or given another
// class there must be changed here too.
edtNumber_RD& P::edtLeft() const { return Get<edtNumber_RD>("edtLeft"); }
labLabel& P::labLabel1() const { return Get<labLabel>("labLabel1"); }
edtNumber_RD& P::edtTop() const { return Get<edtNumber_RD>("edtTop"); }
labLabel& P::labLabel2() const { return Get<labLabel>("labLabel2"); }
labSubtitle& P::labSubTitle1() const { return Get<labSubtitle>("labSubTitle1"); }
labSubtitle& P::labSubTitle2() const { return Get<labSubtitle>("labSubTitle2"); }
CQGGrid_PictButton& P::btnControls_Left() const { return Get<CQGGrid_PictButton>("btnControls_Left"); }
CQGGrid_PictButton& P::btnControls_Top() const { return Get<CQGGrid_PictButton>("btnControls_Top"); }

const std::vector<fw::Ref<CQVRPrintElement>>& P::Elements() const {
  // Static because the function returns a reference: a local empty vector would be gone before the
  // caller could read it.
  static const std::vector<fw::Ref<CQVRPrintElement>> kNone;
  cntBuilder* surface = ParentContainer();
  return surface ? surface->Selection() : kNone;
}

// An Edge holds references, so the routines below change the panel's own members even through a
// const Edge. Field, value, flag and member pointer must all belong to the same edge.
P::Edge P::TopEdge() { return {edtTop(), edTop_Init, ebTop_Common, &CQVRPrintElement::Top_Pixel}; }
P::Edge P::LeftEdge() { return {edtLeft(), edLeft_Init, ebLeft_Common, &CQVRPrintElement::Left_Pixel}; }

double P::ToUnit(double points) const {
  if (eiMeasuringUnit == 3) return modPrintingGlobals::PixelToInch(points);
  if (eiMeasuringUnit == 2) return points;
  return modPrintingGlobals::PixelToMM(points);
}

// Reverse of ToUnit, so both must test the same codes: 3 is inches, 2 leaves the number as it is,
// anything else counts as millimetres. With code 2 a typed 12.5 is stored as 12.5.
double P::ToPoints(double value) const {
  if (eiMeasuringUnit == 3) return modPrintingGlobals::InchToPixel(value);
  if (eiMeasuringUnit == 2) return value;
  return modPrintingGlobals::MMToPixel(value);
}

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() { ebInit = true; }

void P::Element_Set(const fw::Variant&) { Element_DataLoad(); }

void P::Element_DataLoad() {
  if (!ebInit) return;
  // Needs a name: an unnamed scope object would be destroyed at the end of this statement, before
  // the fields are filled.
  const auto loading = LoadingScope();
  setTopValue();
  setLeftValue();
}

void P::setTopValue() { LoadEdge(TopEdge()); }
void P::setLeftValue() { LoadEdge(LeftEdge()); }

// The edge all elements share exactly, or an empty field.
void P::LoadEdge(const Edge& edge) {
  const auto& elements = Elements();
  // The first element sets the measure. Tops of 10, 10 and 12 stop the loop at the third element
  // and leave the field empty; a single element counts as common, an empty selection does not.
  bool common = !elements.empty();
  const double first = common ? (*elements.front()).*edge.points : 0;
  for (const auto& e : elements) {
    if ((*e).*edge.points != first) {
      common = false;
      break;
    }
  }
  edge.common = common;
  if (common) {
    // Kept unrounded, while the field may show fewer decimals; ApplyEdge therefore compares the
    // two at the field's precision.
    edge.init = ToUnit(first);
    edge.field.SetData_AsFloat(edge.init);
  } else {
    // Only a filler, as ApplyEdge reads the value just when the flag is set.
    edge.init = -1;
    edge.field.SetText("");
  }
}

fw::RectControl* P::FirstControl() { return &edtTop(); }

// ---- applying -------------------------------------------------------------------------

void P::Change_Top() { ApplyEdge(TopEdge()); }
void P::Change_Left() { ApplyEdge(LeftEdge()); }

// A typed value goes to every selected element, unless the field is empty
// or still shows, at its decimals, the common value it was loaded with.
void P::ApplyEdge(const Edge& edge) {
  if (Busy()) return;
  if (edge.field.Text().IsEmpty()) return;
  // Keeps precision when a field is merely left. With points as the unit and a common edge of
  // 10.126, the field shows a rounded number; writing that back would shift the elements slightly
  // and mark the layout as modified.
  if (edge.common && edge.field.Data_Compare_Double(edge.init)) return;
  const double shown = edge.field.Data_AsFloat();
  const double points = ToPoints(shown);
  for (const auto& e : Elements()) (*e).*edge.points = points;
  // Remembering the applied number makes a repeated call harmless: when Enter is followed by
  // leaving the field, the second call finds field and value equal and returns before
  // Data_Changed.
  edge.init = shown;
  edge.common = true;
  Data_Changed(true);
}

double P::Elements_GetMinTop() const {
  double m = 0;
  // The flag keeps the starting 0 out of the comparison. Tops of 30, 12 and 20 give 30, 12, 12;
  // without it the minimum of positive edges would come out as 0.
  bool first = true;
  for (const auto& e : Elements()) {
    m = first ? e->Top_Pixel : std::min(m, e->Top_Pixel);
    first = false;
  }
  return m;
}

double P::Elements_GetMinLeft() const {
  double m = 0;
  bool first = true;
  for (const auto& e : Elements()) {
    m = first ? e->Left_Pixel : std::min(m, e->Left_Pixel);
    first = false;
  }
  return m;
}

// The minimum is worked out before AlignEdge tests for an empty selection, so the 0 that stands
// for no elements is not written anywhere.
void P::Elements_SetTop() { AlignEdge(TopEdge(), Elements_GetMinTop()); }
void P::Elements_SetLeft() { AlignEdge(LeftEdge(), Elements_GetMinLeft()); }

// Only an empty field (no common edge, or emptied by the user) aligns.
void P::AlignEdge(const Edge& edge, double points) {
  if (!edge.field.Text().IsEmpty() || Elements().empty()) return;
  // The smallest edge is written in points as it was read, not by way of the displayed number, so
  // the element already there keeps its exact position.
  for (const auto& e : Elements()) (*e).*edge.points = points;
  // From here on the field counts as showing a common value: leaving it unchanged writes nothing,
  // and the button has no effect until the field is empty again.
  edge.init = ToUnit(points);
  edge.common = true;
  edge.field.SetData_AsFloat(edge.init);
  Data_Changed(true);
}

// ---- handlers -------------------------------------------------------------------------

bool P::edtTop_OnKeyEndOfLine(edtNumber&, const fw::String&) { return Field_KeyEndOfLine(edtTop(), &P::Change_Top); }
void P::edtTop_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtTop_OnLostFocus(edtNumber&) { Change_Top(); }
void P::edtTop_OnOpen(edtNumber_RD& sender) { sender.SetEmptyAllowed(true); }
// Tab goes on to the left field by the tab order, Shift-Tab back to the
// surface's element list (whose Tab leads here); leaving the field applies
// it.
bool P::edtTop_OnKeyDown(edtNumber&, const fw::String& key) {
  if (!IsTabKey(key) || !fw::Keyboard::AsyncShiftKey()) return false;
  // Moving the focus may already run edtTop_OnLostFocus; the explicit Change_Top then finds the
  // value applied and returns. Without a surface the focus stays, but the value is still applied
  // and the key consumed.
  if (cntBuilder* surface = ParentContainer()) surface->lstElements().SetFocus();
  Change_Top();
  return true;
}

bool P::edtLeft_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  return Field_KeyEndOfLine(edtLeft(), &P::Change_Left);
}
void P::edtLeft_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtLeft_OnLostFocus(edtNumber&) { Change_Left(); }
void P::edtLeft_OnOpen(edtNumber_RD& sender) { sender.SetEmptyAllowed(true); }
// Tab leaves the panel for the surface's page list, Shift-Tab goes back to
// the top field; either applies the left.
bool P::edtLeft_OnKeyDown(edtNumber&, const fw::String& key) {
  // Other keys return false and stay with the field. Both Tab directions return true, because the
  // focus is moved here and a further tab step must not follow.
  if (!IsTabKey(key)) return false;
  if (fw::Keyboard::AsyncShiftKey())
    FocusControl(&edtTop(), true);
  else
    FocusPageList();
  Change_Left();
  return true;
}

void P::btnControls_Left_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = KeptPicture("picBtnControlsLeft.bmp");
  sender.normalPictMask = KeptPicture("picBtnControlsLeft_mask.bmp");
}
void P::btnControls_Left_Action(CQGGrid_PictButton&) { Elements_SetLeft(); }
void P::btnControls_Top_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = KeptPicture("picBtnControlsTop.bmp");
  sender.normalPictMask = KeptPicture("picBtnControlsTop_mask.bmp");
}
void P::btnControls_Top_Action(CQGGrid_PictButton&) { Elements_SetTop(); }

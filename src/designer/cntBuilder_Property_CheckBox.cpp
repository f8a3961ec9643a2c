/*
 * Builds the property panel of a check box element and carries values both ways between its
 * controls and that element. Two static tables describe the extra rows and their events; Form
 * combines them with the common element form, and the constructor builds the panel from the
 * result. Opening the panel runs init, which sets ebInit, and Element_DataLoad fills the fields
 * only once that flag is set. Edits come back through the handlers to the Change_ methods, which
 * write to eoElement, the reference that loading and applying share.
 */
#include "designer/cntBuilder_Property_CheckBox.h"

#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "fw/FormBuilder.h"
#include "reports/ReportObjects.h"

namespace {

// These strings are keys: the control table refers to the label classes by them and the
// constructor registers the classes under them, so both sides must use the same constant.
constexpr char kLabel[] = "cntBuilder_Property_CheckBox.lblBez";
constexpr char kGroup[] = "cntBuilder_Property_CheckBox.lblGroup";

// Expands to bare pairs without outer braces, so each use has to supply its own, as in
// {NUMBER_FIELD}.
#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}

// The check box's own rows, between the size and the conditions, created in
// this order; the focus follows the tab column.
const fw::ControlSpec kControls[] = {
    {"lblBez", 8, kLabel, nullptr, 0, 0, 250, 105, 20, "LT", 18, " Checkfarbe:", {}},
    {"lblBez", 6, kLabel, nullptr, 0, 0, 200, 95, 20, "LT", 14, " Randfarbe:", {}},
    {"btnChecklineColor", -1, "cntColorPicker", nullptr, 0, 107, 250, 193, 20, "LTR", 19, nullptr,
     {{"Transparent", true}}},
    {"btnBorderColor", -1, "cntColorPicker", nullptr, 0, 107, 200, 193, 20, "LTR", 15, nullptr,
     {{"Transparent", true}}},
    {"lblGroup", 3, kGroup, nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Sonstiges", {{"Bold", true}}},
    {"lblBez", 5, kLabel, nullptr, 0, 0, 175, 95, 20, "LT", 12, " Randstärke:", {}},
    {"lblBez", 9, kLabel, nullptr, 0, 0, 275, 95, 20, "LT", 20, " Value:", {}},
    {"edtBorderWidth", -1, "edtNumber_RD", nullptr, 0, 107, 175, 193, 20, "LTR", 13, nullptr, {NUMBER_FIELD}},
    {"lblBez", 7, kLabel, nullptr, 0, 0, 225, 95, 20, "LT", 16, " Checkstärke:", {}},
    {"edtCheckLineThickness", -1, "edtNumber_RD", nullptr, 0, 107, 225, 193, 20, "LTR", 17, nullptr,
     {NUMBER_FIELD}},
    {"btnValue", -1, "cntBool_Value", nullptr, 0, 107, 275, 193, 20, "LTR", 21, nullptr, {{"Transparent", true}}},
};
#undef NUMBER_FIELD

using P = cntBuilder_Property_CheckBox;
// Binds events to members by control name, so a renamed control needs its entry here changed too.
// The cast on the last entry fixes the exact signature of Event_Open that is taken.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnChecklineColor, Open, &P::btnChecklineColor_Open),
    FW_ON(btnChecklineColor, DataChanged, &P::btnChecklineColor_DataChanged),
    FW_ON(edtBorderWidth, OnGetNextFocusControl, &P::edtBorderWidth_OnGetNextFocusControl),
    FW_ON(edtCheckLineThickness, OnKeyEndOfLine, &P::edtCheckLineThickness_OnKeyEndOfLine),
    FW_ON(edtCheckLineThickness, GotFocus, &P::edtCheckLineThickness_GotFocus),
    FW_ON(edtCheckLineThickness, OnLostFocus, &P::edtCheckLineThickness_OnLostFocus),
    FW_ON(edtCheckLineThickness, OnGetNextFocusControl, &P::edtCheckLineThickness_OnGetNextFocusControl),
    FW_ON(btnValue, onGotFocus, &P::Condition_GotFocus),
    FW_ON(btnValue, Open, &P::Condition_Opened),
    FW_ON(btnValue, onChanged, &P::btnValue_onChanged),
    FW_ON(btnValue, KeyDown, &P::btnValue_KeyDown),
    FW_ON(btnValue, onKeyDown, &P::btnValue_onKeyDown),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

const CBuilder_PropertyForm& P::Form() {
  // Built on the first call and shared by all later panels. The start values continue the table
  // above: its last row ends at 275 + 20 = 295, its tabs run to 21, its lblBez indexes to 9 and
  // its lblGroup index is 3. Adding a row means moving these numbers as well.
  static const CBuilder_PropertyForm form =
      ElementForm({{kLabel, kGroup}, kControls, kHandlers, {.top = 301, .tab = 22, .label = 10, .group = 4}});
  return form;
}

cntBuilder_Property_CheckBox::cntBuilder_Property_CheckBox() {
  // Both kinds are registered before BuildPanel because the table names them. The class keyword is
  // needed since lblBez and lblGroup are also member functions, which would otherwise hide the
  // types.
  RegisterSetKind<class P::lblBez>(kLabel);
  RegisterSetKind<class P::lblGroup>(kGroup);
  BuildPanel(Form(), 300, 383);
}

cntBuilder_Property_CheckBox::~cntBuilder_Property_CheckBox() { eoElement = nullptr; }

fw::Ref<CQVRPrintElement> P::Edited() const { return eoElement; }

// Gives null when no control has this index or it is of another type, unlike the accessors below,
// which return references.
labSubtitle* P::lblGroup(int index) const { return dynamic_cast<labSubtitle*>(FindControl("lblGroup", index)); }
cntColorPicker& P::btnChecklineColor() const { return Get<cntColorPicker>("btnChecklineColor"); }
edtNumber_RD& P::edtCheckLineThickness() const { return Get<edtNumber_RD>("edtCheckLineThickness"); }
cntBool_Value& P::btnValue() const { return Get<cntBool_Value>("btnValue"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  // Opening again leaves the panel as it is, so the preview row is set up once.
  if (ebInit) return;
  Init_PreviewRow(lblBez(11), btnVisible_Preview());
  ebInit = true;
}

UnitValue P::CheckLineValue() const {
  // Dereferences eoElement without a test, so callers must make sure an element is set. The three
  // arguments are the inch, pixel and millimetre forms of the same thickness; pixels are reached
  // directly as a field, the other two through getter and setter.
  CQVRCheckbox* e = eoElement.get();
  return InUnit(Accessor(e, &CQVRCheckbox::CheckLineThickness_Inch, &CQVRCheckbox::SetCheckLineThickness_Inch),
                Stored(e->CheckLineThickness_Pixel),
                Accessor(e, &CQVRCheckbox::CheckLineThickness_MM, &CQVRCheckbox::SetCheckLineThickness_MM));
}

void P::Element_DataLoad() {
  // Assigned before the early return, so a panel that is not yet open still takes the new element,
  // and one that is not a check box replaces the old reference with null.
  eoElement = eoElement_Print.As<CQVRCheckbox_Builder>();
  if (!ebInit || !eoElement) return;
  // Held in a named variable so that it lasts until the method returns and covers all the fields
  // set below; a temporary would end on this line.
  const Loading loading = LoadingScope();
  CQVRCheckbox_Builder& e = *eoElement;
  const fw::String source = DataSource();
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthOf(&e).get());
  edtHeight().SetData_AsFloat(HeightOf(&e).get());
  edtCheckLineThickness().SetData_AsFloat(CheckLineValue().get());
  edtBorderWidth().SetData_AsFloat(BorderWidthOf(&e).get());
  edtName().SetText(e.Name);
  btnBorderColor().SetColorValue(e.BorderColor);
  btnChecklineColor().SetColorValue(e.CheckColor);
  // The value condition: whether the box shows its check lines.
  btnValue().SetBooleanAsText(e.ValueAsString);
  // The value condition gets the same data source as the two visibility conditions loaded next.
  btnValue().Field_Domain = source;
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), source);
}

// ---- applying -------------------------------------------------------------------------

void P::Change_Width() { Apply_Width(eoElement, edtWidth()); }
void P::Change_Height() { Apply_Height(eoElement, edtHeight()); }
void P::Change_BorderWidth() { Apply_BorderWidth(eoElement, edtBorderWidth()); }
// The check lines: their thickness and colour.
void P::Change_ChecklineThickness() {
  // Passed as a lambda because CheckLineValue dereferences eoElement; a direct call would run
  // before Apply_Field is even entered, and fail with no element loaded.
  Apply_Field(eoElement, edtCheckLineThickness(), [this] { return CheckLineValue(); });
}
void P::Change_CheckLineColor() { Apply_Value(eoElement, &CQVRCheckbox::CheckColor, btnChecklineColor().ColorValue()); }
void P::Change_BorderColor() { Apply_Value(eoElement, &CQVRCheckbox::BorderColor, btnBorderColor().ColorValue()); }

// The value condition, letter case aside like the visibility conditions.
void P::Change_Value() {
  if (Busy() || !eoElement) return;
  // Data_Changed is raised only for a real difference: going from "True" to "TRUE" does not count
  // as one.
  if (ApplyFolded(eoElement->ValueAsString, btnValue().BooleanAsText())) Data_Changed(true);
}

// ---- handlers -------------------------------------------------------------------------

void P::btnChecklineColor_Open(fw::ContainerControl&) {
  Color_Open(btnChecklineColor(), "Farbe für Check-Linien auswählen");
}
void P::btnChecklineColor_DataChanged(cntColorPicker&) { Change_CheckLineColor(); }

// Focus runs from border width to check line thickness, then to the value condition and from there
// to the print condition.
fw::RectControl* P::edtBorderWidth_OnGetNextFocusControl(edtNumber&) { return &edtCheckLineThickness(); }
bool P::edtCheckLineThickness_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  // The thickness is applied from here as well as on lost focus, both through the same Change_
  // method.
  return Field_KeyEndOfLine(edtCheckLineThickness(), &P::Change_ChecklineThickness);
}
void P::edtCheckLineThickness_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtCheckLineThickness_OnLostFocus(edtNumber&) { Change_ChecklineThickness(); }
// Targets the text field inside the value control, not the control around it.
fw::RectControl* P::edtCheckLineThickness_OnGetNextFocusControl(edtNumber&) { return &btnValue().edtValue(); }

void P::btnValue_onChanged(cntBool_Value&) { Change_Value(); }
bool P::btnValue_KeyDown(fw::RectControl& sender, const fw::String& key) {
  // True marks the key as handled, which happens only for Tab without Shift; other keys and
  // Shift-Tab return false.
  if (!IsTabKey(key) || fw::Keyboard::AsyncShiftKey()) return false;
  btnValue_onKeyDown(static_cast<cntBool_Value&>(sender), key);
  return true;
}
// Tab in the value condition: on to the print condition (Shift-Tab walks
// back, as in the other conditions).
void P::btnValue_onKeyDown(cntBool_Value&, const fw::String& key) {
  // Tested again because this handler is also bound directly to onKeyDown and can run without
  // btnValue_KeyDown before it.
  if (!IsTabKey(key) || fw::Keyboard::AsyncShiftKey()) return;
  btnVisible_Print().SetFocusOnText();
  // Applies the text explicitly on leaving; if onChanged has already stored the same text, no
  // second change is reported.
  Change_Value();
}


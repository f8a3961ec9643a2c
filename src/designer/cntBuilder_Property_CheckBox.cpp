#include "designer/cntBuilder_Property_CheckBox.h"

#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "fw/FormBuilder.h"
#include "reports/ReportObjects.h"

namespace {

#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}

// Created in this order; the focus follows the tab column.
const fw::ControlSpec kControls[] = {
    {"lblBez", 0, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Interner Name:", {}},
    {"edtName", -1, "edtField_RD", nullptr, 0, 107, 0, 193, 20, "LTR", 1, nullptr,
     {{"EnterStop", true}, {"AutomaticallyCheckSpelling", false}}},
    {"lblGroup", 0, "cntBuilder_Property_CheckBox.lblGroup", nullptr, 0, 0, 25, 300, 20, "LTR", 2, " Ausrichtung", {{"Bold", true}}},
    {"lblBez", 1, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 50, 95, 20, "LT", 3, " Oben:", {}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 2, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 75, 95, 20, "LT", 5, " Links:", {}},
    {"lblBez", 3, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 100, 95, 20, "LT", 7, " Breite:", {}},
    {"lblBez", 4, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 125, 95, 20, "LT", 9, " Höhe:", {}},
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 193, 20, "LTR", 6, nullptr, {NUMBER_FIELD}},
    {"edtWidth", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"edtHeight", -1, "edtNumber_RD", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {NUMBER_FIELD}},
    {"lblBez", 8, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 250, 105, 20, "LT", 18, " Checkfarbe:", {}},
    {"lblBez", 6, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 200, 95, 20, "LT", 14, " Randfarbe:", {}},
    {"btnChecklineColor", -1, "cntColorPicker", nullptr, 0, 107, 250, 193, 20, "LTR", 19, nullptr,
     {{"Transparent", true}}},
    {"btnBorderColor", -1, "cntColorPicker", nullptr, 0, 107, 200, 193, 20, "LTR", 15, nullptr,
     {{"Transparent", true}}},
    {"lblGroup", 3, "cntBuilder_Property_CheckBox.lblGroup", nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Sonstiges", {{"Bold", true}}},
    {"lblBez", 11, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 351, 95, 20, "LT", 25, " Vorschau:", {}},
    {"lblGroup", 4, "cntBuilder_Property_CheckBox.lblGroup", nullptr, 0, 0, 301, 300, 20, "LTR", 22, " Sichtbarkeit", {{"Bold", true}}},
    {"lblBez", 10, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 326, 95, 20, "LT", 23, " Ausdruck:", {}},
    {"lblBez", 5, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 175, 95, 20, "LT", 12, " Randstärke:", {}},
    {"lblBez", 9, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 275, 95, 20, "LT", 20, " Value:", {}},
    {"edtBorderWidth", -1, "edtNumber_RD", nullptr, 0, 107, 175, 193, 20, "LTR", 13, nullptr, {NUMBER_FIELD}},
    {"lblBez", 7, "cntBuilder_Property_CheckBox.lblBez", nullptr, 0, 0, 225, 95, 20, "LT", 16, " Checkstärke:", {}},
    {"edtCheckLineThickness", -1, "edtNumber_RD", nullptr, 0, 107, 225, 193, 20, "LTR", 17, nullptr,
     {NUMBER_FIELD}},
    {"btnValue", -1, "cntBool_Value", nullptr, 0, 107, 275, 193, 20, "LTR", 21, nullptr, {{"Transparent", true}}},
    {"btnVisible_Print", -1, "cntBool_Value", nullptr, 0, 107, 326, 193, 20, "LTR", 24, nullptr,
     {{"Transparent", true}}},
    {"btnVisible_Preview", -1, "cntBool_Value", nullptr, 0, 107, 351, 193, 20, "LTR", 26, nullptr,
     {{"Transparent", true}}},
};
#undef NUMBER_FIELD

using P = cntBuilder_Property_CheckBox;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtName, OnKeyEndOfLine, &P::edtName_OnKeyEndOfLine),
    FW_ON(edtName, GotFocus, &P::edtName_GotFocus),
    FW_ON(edtName, OnLostFocus, &P::edtName_OnLostFocus),
    FW_ON(edtName, OnKeyDown, &P::edtName_OnKeyDown),
    FW_ON(edtTop, OnKeyEndOfLine, &P::edtTop_OnKeyEndOfLine),
    FW_ON(edtTop, GotFocus, &P::edtTop_GotFocus),
    FW_ON(edtTop, OnLostFocus, &P::edtTop_OnLostFocus),
    FW_ON(edtLeft, OnKeyEndOfLine, &P::edtLeft_OnKeyEndOfLine),
    FW_ON(edtLeft, GotFocus, &P::edtLeft_GotFocus),
    FW_ON(edtLeft, OnLostFocus, &P::edtLeft_OnLostFocus),
    FW_ON(edtWidth, OnKeyEndOfLine, &P::edtWidth_OnKeyEndOfLine),
    FW_ON(edtWidth, GotFocus, &P::edtWidth_GotFocus),
    FW_ON(edtWidth, OnLostFocus, &P::edtWidth_OnLostFocus),
    FW_ON(edtHeight, OnKeyEndOfLine, &P::edtHeight_OnKeyEndOfLine),
    FW_ON(edtHeight, GotFocus, &P::edtHeight_GotFocus),
    FW_ON(edtHeight, OnLostFocus, &P::edtHeight_OnLostFocus),
    FW_ON(btnChecklineColor, Open, &P::btnChecklineColor_Open),
    FW_ON(btnChecklineColor, DataChanged, &P::btnChecklineColor_DataChanged),
    FW_ON(btnBorderColor, DataChanged, &P::btnBorderColor_DataChanged),
    FW_ON(btnBorderColor, Open, &P::btnBorderColor_Open),
    FW_ON(edtBorderWidth, OnKeyEndOfLine, &P::edtBorderWidth_OnKeyEndOfLine),
    FW_ON(edtBorderWidth, GotFocus, &P::edtBorderWidth_GotFocus),
    FW_ON(edtBorderWidth, OnLostFocus, &P::edtBorderWidth_OnLostFocus),
    FW_ON(edtBorderWidth, OnGetNextFocusControl, &P::edtBorderWidth_OnGetNextFocusControl),
    FW_ON(edtCheckLineThickness, OnKeyEndOfLine, &P::edtCheckLineThickness_OnKeyEndOfLine),
    FW_ON(edtCheckLineThickness, GotFocus, &P::edtCheckLineThickness_GotFocus),
    FW_ON(edtCheckLineThickness, OnLostFocus, &P::edtCheckLineThickness_OnLostFocus),
    FW_ON(edtCheckLineThickness, OnGetNextFocusControl, &P::edtCheckLineThickness_OnGetNextFocusControl),
    FW_ON(btnValue, onGotFocus, &P::btnValue_onGotFocus),
    FW_ON(btnValue, Open, &P::btnValue_Open),
    FW_ON(btnValue, onChanged, &P::btnValue_onChanged),
    FW_ON(btnValue, KeyDown, &P::btnValue_KeyDown),
    FW_ON(btnValue, onKeyDown, &P::btnValue_onKeyDown),
    FW_ON(btnVisible_Print, Open, &P::btnVisible_Print_Open),
    FW_ON(btnVisible_Print, onGotFocus, &P::btnVisible_Print_onGotFocus),
    FW_ON(btnVisible_Print, onKeyDown, &P::btnVisible_Print_onKeyDown),
    FW_ON(btnVisible_Print, KeyDown, &P::btnVisible_Print_KeyDown),
    FW_ON(btnVisible_Print, onChanged, &P::btnVisible_Print_onChanged),
    FW_ON(btnVisible_Preview, Open, &P::btnVisible_Preview_Open),
    FW_ON(btnVisible_Preview, KeyDown, &P::btnVisible_Preview_KeyDown),
    FW_ON(btnVisible_Preview, onKeyDown, &P::btnVisible_Preview_onKeyDown),
    FW_ON(btnVisible_Preview, onGotFocus, &P::btnVisible_Preview_onGotFocus),
    FW_ON(btnVisible_Preview, onChanged, &P::btnVisible_Preview_onChanged),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

// The sets' model members.
const fw::ControlSpec& P::RowLabels::Model() { return SetRow(kControls, "lblBez", 0); }
const fw::ControlSpec& P::GroupTitles::Model() { return SetRow(kControls, "lblGroup", 0); }
std::span<const fw::HandlerSpec> P::RowLabels::Handlers() { return kHandlers; }
std::span<const fw::HandlerSpec> P::GroupTitles::Handlers() { return kHandlers; }

cntBuilder_Property_CheckBox::cntBuilder_Property_CheckBox() {
  RegisterSetKind<class P::lblBez>("cntBuilder_Property_CheckBox.lblBez");
  RegisterSetKind<class P::lblGroup>("cntBuilder_Property_CheckBox.lblGroup");
  SetDesignSize(300, 383);
  SetTransparent(true);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Property_CheckBox::~cntBuilder_Property_CheckBox() { eoElement = nullptr; }

labLabel& P::lblBez(int index) const { return Get<labLabel>("lblBez", index); }
edtField_RD& P::edtName() const { return Get<edtField_RD>("edtName"); }
labSubtitle* P::lblGroup(int index) const { return dynamic_cast<labSubtitle*>(FindControl("lblGroup", index)); }
edtNumber_RD& P::edtTop() const { return Get<edtNumber_RD>("edtTop"); }
edtNumber_RD& P::edtLeft() const { return Get<edtNumber_RD>("edtLeft"); }
edtNumber_RD& P::edtWidth() const { return Get<edtNumber_RD>("edtWidth"); }
edtNumber_RD& P::edtHeight() const { return Get<edtNumber_RD>("edtHeight"); }
cntColorPicker& P::btnChecklineColor() const { return Get<cntColorPicker>("btnChecklineColor"); }
cntColorPicker& P::btnBorderColor() const { return Get<cntColorPicker>("btnBorderColor"); }
edtNumber_RD& P::edtBorderWidth() const { return Get<edtNumber_RD>("edtBorderWidth"); }
edtNumber_RD& P::edtCheckLineThickness() const { return Get<edtNumber_RD>("edtCheckLineThickness"); }
cntBool_Value& P::btnValue() const { return Get<cntBool_Value>("btnValue"); }
cntBool_Value& P::btnVisible_Print() const { return Get<cntBool_Value>("btnVisible_Print"); }
cntBool_Value& P::btnVisible_Preview() const { return Get<cntBool_Value>("btnVisible_Preview"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  Init_PreviewRow(lblBez(11), btnVisible_Preview());
  ebInit = true;
}

UnitValue P::CheckLineValue() const {
  CQVRCheckbox* e = eoElement.get();
  return InUnit(Accessor(e, &CQVRCheckbox::CheckLineThickness_Inch, &CQVRCheckbox::SetCheckLineThickness_Inch),
                Stored(e->CheckLineThickness_Pixel),
                Accessor(e, &CQVRCheckbox::CheckLineThickness_MM, &CQVRCheckbox::SetCheckLineThickness_MM));
}

void P::Element_DataLoad() {
  eoElement = eoElement_Print.As<CQVRCheckbox_Builder>();
  if (!ebInit || !eoElement) return;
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
  btnValue().Field_Domain = source;
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), source);
}

fw::RectControl* P::FirstControl() { return &edtName(); }

// ---- applying -------------------------------------------------------------------------

void P::Change_Top() { Apply_Top(eoElement, edtTop()); }
void P::Change_Left() { Apply_Left(eoElement, edtLeft()); }
void P::Change_Width() { Apply_Width(eoElement, edtWidth()); }
void P::Change_Height() { Apply_Height(eoElement, edtHeight()); }
void P::Change_BorderWidth() { Apply_BorderWidth(eoElement, edtBorderWidth()); }
// The check lines: their thickness and colour.
void P::Change_ChecklineThickness() {
  Apply_Field(eoElement, edtCheckLineThickness(), [this] { return CheckLineValue(); });
}
void P::Change_CheckLineColor() { Apply_Value(eoElement, &CQVRCheckbox::CheckColor, btnChecklineColor().ColorValue()); }
bool P::Change_Name() { return Apply_Name(eoElement.get(), edtName()); }
void P::Change_BorderColor() { Apply_Value(eoElement, &CQVRCheckbox::BorderColor, btnBorderColor().ColorValue()); }

// The value condition, letter case aside like the visibility conditions.
void P::Change_Value() {
  if (Busy() || !eoElement) return;
  if (ApplyFolded(eoElement->ValueAsString, btnValue().BooleanAsText())) Data_Changed(true);
}

void P::Change_VisiblePrint() { Apply_VisiblePrint(eoElement.get(), btnVisible_Print()); }
void P::Change_VisiblePreview() { Apply_VisiblePreview(eoElement.get(), btnVisible_Preview()); }

// ---- handlers -------------------------------------------------------------------------

bool P::edtName_OnKeyEndOfLine(edtField&, const fw::String&) { return Field_KeyEndOfLine(edtName(), &P::Change_Name); }
void P::edtName_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtName_OnLostFocus(edtField&) { Change_Name(); }
bool P::edtName_OnKeyDown(edtField&, const fw::String& key) { return Name_KeyDown(key); }

bool P::edtTop_OnKeyEndOfLine(edtNumber&, const fw::String&) { return Field_KeyEndOfLine(edtTop(), &P::Change_Top); }
void P::edtTop_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtTop_OnLostFocus(edtNumber&) { Change_Top(); }
bool P::edtLeft_OnKeyEndOfLine(edtNumber&, const fw::String&) { return Field_KeyEndOfLine(edtLeft(), &P::Change_Left); }
void P::edtLeft_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtLeft_OnLostFocus(edtNumber&) { Change_Left(); }
bool P::edtWidth_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  return Field_KeyEndOfLine(edtWidth(), &P::Change_Width);
}
void P::edtWidth_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtWidth_OnLostFocus(edtNumber&) { Change_Width(); }
bool P::edtHeight_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  return Field_KeyEndOfLine(edtHeight(), &P::Change_Height);
}
void P::edtHeight_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtHeight_OnLostFocus(edtNumber&) { Change_Height(); }

void P::btnChecklineColor_Open(fw::ContainerControl&) {
  Color_Open(btnChecklineColor(), "Farbe für Check-Linien auswählen");
}
void P::btnChecklineColor_DataChanged(cntColorPicker&) { Change_CheckLineColor(); }
void P::btnBorderColor_DataChanged(cntColorPicker&) { Change_BorderColor(); }
void P::btnBorderColor_Open(fw::ContainerControl&) { Color_Open(btnBorderColor(), "Randfarbe auswählen"); }

bool P::edtBorderWidth_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  return Field_KeyEndOfLine(edtBorderWidth(), &P::Change_BorderWidth);
}
void P::edtBorderWidth_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtBorderWidth_OnLostFocus(edtNumber&) { Change_BorderWidth(); }
fw::RectControl* P::edtBorderWidth_OnGetNextFocusControl(edtNumber&) { return &edtCheckLineThickness(); }
bool P::edtCheckLineThickness_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  return Field_KeyEndOfLine(edtCheckLineThickness(), &P::Change_ChecklineThickness);
}
void P::edtCheckLineThickness_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtCheckLineThickness_OnLostFocus(edtNumber&) { Change_ChecklineThickness(); }
fw::RectControl* P::edtCheckLineThickness_OnGetNextFocusControl(edtNumber&) { return &btnValue().edtValue(); }

void P::btnValue_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnValue_Open(fw::ContainerControl&) { Condition_Open(btnValue()); }
void P::btnValue_onChanged(cntBool_Value&) { Change_Value(); }
bool P::btnValue_KeyDown(fw::RectControl& sender, const fw::String& key) {
  if (!IsTabKey(key) || fw::Keyboard::AsyncShiftKey()) return false;
  btnValue_onKeyDown(static_cast<cntBool_Value&>(sender), key);
  return true;
}
// Tab in the value condition: on to the print condition (Shift-Tab walks
// back, as in the other conditions).
void P::btnValue_onKeyDown(cntBool_Value&, const fw::String& key) {
  if (!IsTabKey(key) || fw::Keyboard::AsyncShiftKey()) return;
  btnVisible_Print().SetFocusOnText();
  Change_Value();
}

void P::btnVisible_Print_Open(fw::ContainerControl&) { Condition_Open(btnVisible_Print()); }
void P::btnVisible_Print_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Print_onKeyDown(cntBool_Value&, const fw::String& key) {
  VisiblePrint_KeyDown(btnVisible_Preview(), key);
}
bool P::btnVisible_Print_KeyDown(fw::RectControl&, const fw::String& key) {
  return VisiblePrint_KeyDown(btnVisible_Preview(), key);
}
void P::btnVisible_Print_onChanged(cntBool_Value&) { Change_VisiblePrint(); }

void P::btnVisible_Preview_Open(fw::ContainerControl&) { Condition_Open(btnVisible_Preview()); }
bool P::btnVisible_Preview_KeyDown(fw::RectControl&, const fw::String& key) { return VisiblePreview_KeyDown(key); }
void P::btnVisible_Preview_onKeyDown(cntBool_Value&, const fw::String& key) { VisiblePreview_KeyDown(key); }
void P::btnVisible_Preview_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Preview_onChanged(cntBool_Value&) { Change_VisiblePreview(); }

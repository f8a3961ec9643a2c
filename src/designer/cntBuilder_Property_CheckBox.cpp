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
    {"lblBez", 0, "labLabel", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Interner Name:", {}},
    {"edtName", -1, "edtField_RD", nullptr, 0, 107, 0, 193, 20, "LTR", 1, nullptr,
     {{"EnterStop", true}, {"AutomaticallyCheckSpelling", false}}},
    {"lblGroup", 0, "labSubtitle", nullptr, 0, 0, 25, 300, 20, "LTR", 2, " Ausrichtung", {{"Bold", true}}},
    {"lblBez", 1, "labLabel", nullptr, 0, 0, 50, 95, 20, "LT", 3, " Oben:", {}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 2, "labLabel", nullptr, 0, 0, 75, 95, 20, "LT", 5, " Links:", {}},
    {"lblBez", 3, "labLabel", nullptr, 0, 0, 100, 95, 20, "LT", 7, " Breite:", {}},
    {"lblBez", 4, "labLabel", nullptr, 0, 0, 125, 95, 20, "LT", 9, " Höhe:", {}},
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 193, 20, "LTR", 6, nullptr, {NUMBER_FIELD}},
    {"edtWidth", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"edtHeight", -1, "edtNumber_RD", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {NUMBER_FIELD}},
    {"lblBez", 8, "labLabel", nullptr, 0, 0, 250, 105, 20, "LT", 18, " Checkfarbe:", {}},
    {"lblBez", 6, "labLabel", nullptr, 0, 0, 200, 95, 20, "LT", 14, " Randfarbe:", {}},
    {"btnChecklineColor", -1, "cntColorPicker", nullptr, 0, 107, 250, 193, 20, "LTR", 19, nullptr,
     {{"Transparent", true}}},
    {"btnBorderColor", -1, "cntColorPicker", nullptr, 0, 107, 200, 193, 20, "LTR", 15, nullptr,
     {{"Transparent", true}}},
    {"lblGroup", 3, "labSubtitle", nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Sonstiges", {{"Bold", true}}},
    {"lblBez", 11, "labLabel", nullptr, 0, 0, 351, 95, 20, "LT", 25, " Vorschau:", {}},
    {"lblGroup", 4, "labSubtitle", nullptr, 0, 0, 301, 300, 20, "LTR", 22, " Sichtbarkeit", {{"Bold", true}}},
    {"lblBez", 10, "labLabel", nullptr, 0, 0, 326, 95, 20, "LT", 23, " Ausdruck:", {}},
    {"lblBez", 5, "labLabel", nullptr, 0, 0, 175, 95, 20, "LT", 12, " Randstärke:", {}},
    {"lblBez", 9, "labLabel", nullptr, 0, 0, 275, 95, 20, "LT", 20, " Value:", {}},
    {"edtBorderWidth", -1, "edtNumber_RD", nullptr, 0, 107, 175, 193, 20, "LTR", 13, nullptr, {NUMBER_FIELD}},
    {"lblBez", 7, "labLabel", nullptr, 0, 0, 225, 95, 20, "LT", 16, " Checkstärke:", {}},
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

cntBuilder_Property_CheckBox::cntBuilder_Property_CheckBox() {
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
  if (!ebShowVisiblePreview) {
    lblBez(11).SetVisible(false);
    btnVisible_Preview().SetVisible(false);
  }
  ebInit = true;
}

UnitValue P::TopValue() const { return TopOf(eoElement.get()); }
UnitValue P::LeftValue() const { return LeftOf(eoElement.get()); }
UnitValue P::WidthValue() const {
  CQVRRectangle* e = eoElement.get();
  return InUnitOf(e, e->Width_Pixel, &CQVRRectangle::Width_Inch, &CQVRRectangle::SetWidth_Inch, &CQVRRectangle::Width_MM, &CQVRRectangle::SetWidth_MM);
}
UnitValue P::HeightValue() const {
  CQVRRectangle* e = eoElement.get();
  return InUnitOf(e, e->Height_Pixel, &CQVRRectangle::Height_Inch, &CQVRRectangle::SetHeight_Inch, &CQVRRectangle::Height_MM,
                  &CQVRRectangle::SetHeight_MM);
}
UnitValue P::BorderValue() const {
  CQVRRectangle* e = eoElement.get();
  return InUnitOf(e, e->BorderThickness_Pixel, &CQVRRectangle::BorderThickness_Inch, &CQVRRectangle::SetBorderThickness_Inch,
                  &CQVRRectangle::BorderThickness_MM, &CQVRRectangle::SetBorderThickness_MM);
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
  struct Hold {
    bool& flag;
    ~Hold() { flag = false; }
  } hold{ebDataLoad};
  ebDataLoad = true;
  CQVRCheckbox_Builder& e = *eoElement;
  fw::String source;
  if (cntBuilder* surface = ParentContainer())
    if (fw::Ref<CQVRReport> report = surface->Report_Current()) source = report->Datasource;
  edtTop().SetData_AsFloat(TopValue().get());
  edtLeft().SetData_AsFloat(LeftValue().get());
  edtWidth().SetData_AsFloat(WidthValue().get());
  edtHeight().SetData_AsFloat(HeightValue().get());
  edtCheckLineThickness().SetData_AsFloat(CheckLineValue().get());
  edtBorderWidth().SetData_AsFloat(BorderValue().get());
  edtName().SetText(e.Name);
  btnBorderColor().SetColorValue(e.BorderColor);
  btnChecklineColor().SetColorValue(e.CheckColor);
  btnValue().SetBooleanAsText(e.ValueAsString);
  btnValue().Field_Domain = source;
  btnVisible_Print().Field_Domain = source;
  btnVisible_Preview().Field_Domain = source;
  btnVisible_Print().SetBooleanAsText(e.VisibleByPrintingAsString);
  btnVisible_Preview().SetBooleanAsText(e.VisibleByPreviewAsString);
}

fw::RectControl* P::FirstControl() { return &edtName(); }

// ---- applying -------------------------------------------------------------------------

void P::ApplyGeometry(edtNumber_RD& field, UnitValue (P::*value)() const) {
  if (Busy() || !eoElement) return;
  if (ApplyNumber(field, (this->*value)())) Data_Changed(true);
}

void P::Change_Top() { ApplyGeometry(edtTop(), &P::TopValue); }
void P::Change_Left() { ApplyGeometry(edtLeft(), &P::LeftValue); }
void P::Change_Width() { ApplyGeometry(edtWidth(), &P::WidthValue); }
void P::Change_Height() { ApplyGeometry(edtHeight(), &P::HeightValue); }
void P::Change_BorderWidth() { ApplyGeometry(edtBorderWidth(), &P::BorderValue); }
void P::Change_ChecklineThickness() { ApplyGeometry(edtCheckLineThickness(), &P::CheckLineValue); }

bool P::Change_Name() {
  if (!eoElement) return true;
  return ApplyName(edtName(), eoElement->Name);
}

void P::Change_BorderColor() {
  if (Busy() || !eoElement) return;
  if (ApplyValue(eoElement->BorderColor, btnBorderColor().ColorValue())) Data_Changed(true);
}

void P::Change_CheckLineColor() {
  if (Busy() || !eoElement) return;
  if (ApplyValue(eoElement->CheckColor, btnChecklineColor().ColorValue())) Data_Changed(true);
}

void P::Change_Value() {
  if (Busy() || !eoElement) return;
  if (ApplyFolded(eoElement->ValueAsString, btnValue().BooleanAsText())) Data_Changed(true);
}

void P::Change_VisiblePrint() {
  if (Busy() || !eoElement) return;
  const fw::String condition = btnVisible_Print().BooleanAsText();
  if (!ApplyFolded(eoElement->VisibleByPrintingAsString, condition)) return;
  if (!ebShowVisiblePreview) eoElement->VisibleByPreviewAsString = condition;
  Data_Changed(true);
}

void P::Change_VisiblePreview() {
  if (Busy() || !eoElement) return;
  if (ApplyFolded(eoElement->VisibleByPreviewAsString, btnVisible_Preview().BooleanAsText())) Data_Changed(true);
}

// ---- handlers -------------------------------------------------------------------------

bool P::edtName_OnKeyEndOfLine(edtField&, const fw::String&) {
  Change_Name();
  edtName().SelectAll();
  return true;
}
void P::edtName_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtName_OnLostFocus(edtField&) { Change_Name(); }
bool P::edtName_OnKeyDown(edtField&, const fw::String& key) {
  if (!IsTabKey(key)) return false;
  return !Change_Name();
}

#define NUMBER_HANDLERS(field, change)                            \
  bool P::field##_OnKeyEndOfLine(edtNumber&, const fw::String&) { \
    change();                                                     \
    field().SelectAll();                                          \
    return true;                                                  \
  }                                                               \
  void P::field##_OnLostFocus(edtNumber&) { change(); }           \
  void P::field##_GotFocus(fw::RectControl&) { FieldGotFocus(); }

NUMBER_HANDLERS(edtTop, Change_Top)
NUMBER_HANDLERS(edtLeft, Change_Left)
NUMBER_HANDLERS(edtWidth, Change_Width)
NUMBER_HANDLERS(edtHeight, Change_Height)
NUMBER_HANDLERS(edtBorderWidth, Change_BorderWidth)
NUMBER_HANDLERS(edtCheckLineThickness, Change_ChecklineThickness)
#undef NUMBER_HANDLERS

fw::RectControl* P::edtBorderWidth_OnGetNextFocusControl(edtNumber&) { return &edtCheckLineThickness(); }
fw::RectControl* P::edtCheckLineThickness_OnGetNextFocusControl(edtNumber&) { return &btnValue().edtValue(); }

void P::btnChecklineColor_Open(fw::ContainerControl&) {
  btnChecklineColor().AcceptPictureDrop();
  btnChecklineColor().setHelpTag("Farbe für Check-Linien auswählen");
}
void P::btnChecklineColor_DataChanged(cntColorPicker&) { Change_CheckLineColor(); }
void P::btnBorderColor_DataChanged(cntColorPicker&) { Change_BorderColor(); }
void P::btnBorderColor_Open(fw::ContainerControl&) {
  btnBorderColor().AcceptPictureDrop();
  btnBorderColor().setHelpTag("Randfarbe auswählen");
}

void P::btnValue_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnValue_Open(fw::ContainerControl&) { btnValue().btnChange_Helptag("Bedingung erstellen..."); }
void P::btnValue_onChanged(cntBool_Value&) { Change_Value(); }
bool P::btnValue_KeyDown(fw::RectControl& sender, const fw::String& key) {
  if (!IsTabKey(key)) return false;
  btnValue_onKeyDown(static_cast<cntBool_Value&>(sender), key);
  return true;
}
void P::btnValue_onKeyDown(cntBool_Value&, const fw::String& key) {
  if (!IsTabKey(key)) return;
  btnVisible_Print().SetFocusOnText();
  Change_Value();
}

void P::btnVisible_Print_Open(fw::ContainerControl&) { btnVisible_Print().btnChange_Helptag("Bedingung erstellen..."); }
void P::btnVisible_Print_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Print_onKeyDown(cntBool_Value&, const fw::String& key) {
  if (!IsTabKey(key)) return;
  if (btnVisible_Preview().Visible())
    btnVisible_Preview().SetFocusOnText();
  else
    FocusPageList();
  Change_VisiblePrint();
}
bool P::btnVisible_Print_KeyDown(fw::RectControl& sender, const fw::String& key) {
  if (!IsTabKey(key)) return false;
  btnVisible_Print_onKeyDown(static_cast<cntBool_Value&>(sender), key);
  return true;
}
void P::btnVisible_Print_onChanged(cntBool_Value&) { Change_VisiblePrint(); }

void P::btnVisible_Preview_Open(fw::ContainerControl&) {
  btnVisible_Preview().btnChange_Helptag("Bedingung erstellen...");
}
bool P::btnVisible_Preview_KeyDown(fw::RectControl& sender, const fw::String& key) {
  if (!IsTabKey(key)) return false;
  btnVisible_Preview_onKeyDown(static_cast<cntBool_Value&>(sender), key);
  return true;
}
void P::btnVisible_Preview_onKeyDown(cntBool_Value&, const fw::String& key) {
  if (!IsTabKey(key)) return;
  FocusPageList();
  Change_VisiblePreview();
}
void P::btnVisible_Preview_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Preview_onChanged(cntBool_Value&) { Change_VisiblePreview(); }

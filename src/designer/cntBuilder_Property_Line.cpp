#include "designer/cntBuilder_Property_Line.h"

#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "reports/ReportObjects.h"

namespace {

#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}
#define LIST {"DoChangeEvent", true}, {"HelpTagWithValue", true}, {"FixWidthWin32", true}

// Created in this order; the end-point panel holds its heading and its two
// rows (form coordinates, tab order within the panel).
const fw::ControlSpec kControls[] = {
    {"lblBez", 0, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Interner Name:", {}},
    {"edtName", -1, "edtField_RD", nullptr, 0, 107, 0, 193, 20, "LTR", 1, nullptr,
     {{"EnterStop", true}, {"AutomaticallyCheckSpelling", false}}},
    {"pnlEndPoints", -1, "Canvas", nullptr, 0, 0, 150, 300, 75, "LTR", 11, nullptr,
     {{"Transparent", true}, {"AcceptFocus", false}}},
    {"lblGroup", 1, "cntBuilder_Property_Line.lblGroup", "pnlEndPoints", 0, 0, 150, 300, 20, "LTR", 0, " Endpunkte", {{"Bold", true}}},
    {"lblBez", 5, "cntBuilder_Property_Line.lblBez", "pnlEndPoints", 0, 0, 175, 95, 20, "LT", 1, " Oben:", {}},
    {"lblBez", 6, "cntBuilder_Property_Line.lblBez", "pnlEndPoints", 0, 0, 200, 95, 20, "LT", 3, " Links:", {}},
    {"edtTopEnd", -1, "edtNumber_RD", "pnlEndPoints", 0, 107, 175, 193, 20, "LTR", 2, nullptr, {NUMBER_FIELD}},
    {"edtLeftEnd", -1, "edtNumber_RD", "pnlEndPoints", 0, 107, 200, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 4, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 125, 95, 20, "LT", 9, " Ausrichtung:", {}},
    {"edtLength", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 193, 20, "LTR", 6, nullptr, {NUMBER_FIELD}},
    {"lblBez", 3, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 100, 95, 20, "LT", 7, " Länge:", {}},
    {"lblBez", 2, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 75, 95, 20, "LT", 5, " Links:", {}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 1, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 50, 95, 20, "LT", 3, " Oben:", {}},
    {"lblGroup", 0, "cntBuilder_Property_Line.lblGroup", nullptr, 0, 0, 25, 300, 20, "LTR", 2, " Ausrichtung", {{"Bold", true}}},
    {"lstStraight", -1, "lstPopup", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {LIST, {"EnterStop", false}}},
    {"lblBez", 7, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 250, 95, 20, "LT", 13, " Farbe:", {}},
    {"btnColor", -1, "cntColorPicker", nullptr, 0, 107, 250, 193, 20, "LTR", 14, nullptr, {{"Transparent", true}}},
    {"lblBez", 8, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 275, 95, 20, "LT", 15, " Linienstärke:", {}},
    {"edtThickness", -1, "edtNumber_RD", nullptr, 0, 107, 275, 193, 20, "LTR", 16, nullptr, {NUMBER_FIELD}},
    {"lblBez", 9, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 300, 95, 20, "LT", 17, " Linienart:", {}},
    {"lstLineType", -1, "lstPopup", nullptr, 0, 107, 300, 193, 20, "LTR", 18, nullptr, {LIST, {"EnterStop", true}}},
    {"lblBez", 10, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 325, 95, 20, "LT", 19, " Punktabstand:", {}},
    {"edtPointSpace", -1, "edtNumber_RD", nullptr, 0, 107, 325, 193, 20, "LTR", 20, nullptr, {NUMBER_FIELD}},
    {"lblGroup", 2, "cntBuilder_Property_Line.lblGroup", nullptr, 0, 0, 225, 300, 20, "LTR", 12, " Sonstiges", {{"Bold", true}}},
    {"lblGroup", 3, "cntBuilder_Property_Line.lblGroup", nullptr, 0, 0, 350, 300, 20, "LTR", 21, " Sichtbarkeit", {{"Bold", true}}},
    {"lblBez", 12, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 400, 95, 20, "LT", 24, " Vorschau:", {}},
    {"lblBez", 11, "cntBuilder_Property_Line.lblBez", nullptr, 0, 0, 375, 95, 20, "LT", 22, " Ausdruck:", {}},
    {"btnVisible_Preview", -1, "cntBool_Value", nullptr, 0, 107, 400, 193, 20, "LTR", 25, nullptr,
     {{"Transparent", true}}},
    {"btnVisible_Print", -1, "cntBool_Value", nullptr, 0, 107, 375, 193, 20, "LTR", 23, nullptr,
     {{"Transparent", true}}},
};
#undef NUMBER_FIELD
#undef LIST

using P = cntBuilder_Property_Line;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtName, OnKeyEndOfLine, &P::edtName_OnKeyEndOfLine),
    FW_ON(edtName, GotFocus, &P::edtName_GotFocus),
    FW_ON(edtName, OnLostFocus, &P::edtName_OnLostFocus),
    FW_ON(edtName, OnKeyDown, &P::edtName_OnKeyDown),
    FW_ON(edtTopEnd, OnKeyEndOfLine, &P::edtTopEnd_OnKeyEndOfLine),
    FW_ON(edtTopEnd, GotFocus, &P::edtTopEnd_GotFocus),
    FW_ON(edtTopEnd, OnLostFocus, &P::edtTopEnd_OnLostFocus),
    FW_ON(edtLeftEnd, OnKeyEndOfLine, &P::edtLeftEnd_OnKeyEndOfLine),
    FW_ON(edtLeftEnd, GotFocus, &P::edtLeftEnd_GotFocus),
    FW_ON(edtLeftEnd, OnLostFocus, &P::edtLeftEnd_OnLostFocus),
    FW_ON(edtLength, OnKeyEndOfLine, &P::edtLength_OnKeyEndOfLine),
    FW_ON(edtLength, GotFocus, &P::edtLength_GotFocus),
    FW_ON(edtLength, OnLostFocus, &P::edtLength_OnLostFocus),
    FW_ON(edtLeft, OnKeyEndOfLine, &P::edtLeft_OnKeyEndOfLine),
    FW_ON(edtLeft, GotFocus, &P::edtLeft_GotFocus),
    FW_ON(edtLeft, OnLostFocus, &P::edtLeft_OnLostFocus),
    FW_ON(edtTop, OnKeyEndOfLine, &P::edtTop_OnKeyEndOfLine),
    FW_ON(edtTop, GotFocus, &P::edtTop_GotFocus),
    FW_ON(edtTop, OnLostFocus, &P::edtTop_OnLostFocus),
    FW_ON(lstStraight, OnKeyChanged, &P::lstStraight_OnKeyChanged),
    FW_ON(lstStraight, OnGotFocus, &P::lstStraight_OnGotFocus),
    FW_ON(lstStraight, OnGetNextFocusControl, &P::lstStraight_OnGetNextFocusControl),
    FW_ON(btnColor, DataChanged, &P::btnColor_DataChanged),
    FW_ON(btnColor, Open, &P::btnColor_Open),
    FW_ON(edtThickness, OnKeyEndOfLine, &P::edtThickness_OnKeyEndOfLine),
    FW_ON(edtThickness, GotFocus, &P::edtThickness_GotFocus),
    FW_ON(edtThickness, OnLostFocus, &P::edtThickness_OnLostFocus),
    FW_ON(lstLineType, OnKeyChanged, &P::lstLineType_OnKeyChanged),
    FW_ON(lstLineType, OnGotFocus, &P::lstLineType_OnGotFocus),
    FW_ON(lstLineType, OnGetNextFocusControl, &P::lstLineType_OnGetNextFocusControl),
    FW_ON(edtPointSpace, OnKeyEndOfLine, &P::edtPointSpace_OnKeyEndOfLine),
    FW_ON(edtPointSpace, GotFocus, &P::edtPointSpace_GotFocus),
    FW_ON(edtPointSpace, OnLostFocus, &P::edtPointSpace_OnLostFocus),
    FW_ON(edtPointSpace, OnGetNextFocusControl, &P::edtPointSpace_OnGetNextFocusControl),
    FW_ON(btnVisible_Preview, Open, &P::btnVisible_Preview_Open),
    FW_ON(btnVisible_Preview, KeyDown, &P::btnVisible_Preview_KeyDown),
    FW_ON(btnVisible_Preview, onKeyDown, &P::btnVisible_Preview_onKeyDown),
    FW_ON(btnVisible_Preview, onGotFocus, &P::btnVisible_Preview_onGotFocus),
    FW_ON(btnVisible_Preview, onChanged, &P::btnVisible_Preview_onChanged),
    FW_ON(btnVisible_Print, Open, &P::btnVisible_Print_Open),
    FW_ON(btnVisible_Print, onGotFocus, &P::btnVisible_Print_onGotFocus),
    FW_ON(btnVisible_Print, onKeyDown, &P::btnVisible_Print_onKeyDown),
    FW_ON(btnVisible_Print, KeyDown, &P::btnVisible_Print_KeyDown),
    FW_ON(btnVisible_Print, onChanged, &P::btnVisible_Print_onChanged),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

// The sets' model members.
const fw::ControlSpec& cntBuilder_Property_Line::RowLabels::Model() { return SetRow(kControls, "lblBez", 0); }
const fw::ControlSpec& cntBuilder_Property_Line::GroupTitles::Model() { return SetRow(kControls, "lblGroup", 1); }
std::span<const fw::HandlerSpec> cntBuilder_Property_Line::RowLabels::Handlers() { return kHandlers; }
std::span<const fw::HandlerSpec> cntBuilder_Property_Line::GroupTitles::Handlers() { return kHandlers; }

cntBuilder_Property_Line::cntBuilder_Property_Line() {
  RegisterSetKind<class cntBuilder_Property_Line::lblBez>("cntBuilder_Property_Line.lblBez");
  RegisterSetKind<class cntBuilder_Property_Line::lblGroup>("cntBuilder_Property_Line.lblGroup");
  SetDesignSize(300, 429);
  SetTransparent(true);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Property_Line::~cntBuilder_Property_Line() { eoElement = nullptr; }

labLabel& P::lblBez(int index) const { return Get<labLabel>("lblBez", index); }
edtField_RD& P::edtName() const { return Get<edtField_RD>("edtName"); }
fw::Canvas& P::pnlEndPoints() const { return Get<fw::Canvas>("pnlEndPoints"); }
labSubtitle& P::lblGroup(int index) const { return Get<labSubtitle>("lblGroup", index); }
edtNumber_RD& P::edtTopEnd() const { return Get<edtNumber_RD>("edtTopEnd"); }
edtNumber_RD& P::edtLeftEnd() const { return Get<edtNumber_RD>("edtLeftEnd"); }
edtNumber_RD& P::edtLength() const { return Get<edtNumber_RD>("edtLength"); }
edtNumber_RD& P::edtLeft() const { return Get<edtNumber_RD>("edtLeft"); }
edtNumber_RD& P::edtTop() const { return Get<edtNumber_RD>("edtTop"); }
lstPopup& P::lstStraight() const { return Get<lstPopup>("lstStraight"); }
cntColorPicker& P::btnColor() const { return Get<cntColorPicker>("btnColor"); }
edtNumber_RD& P::edtThickness() const { return Get<edtNumber_RD>("edtThickness"); }
lstPopup& P::lstLineType() const { return Get<lstPopup>("lstLineType"); }
edtNumber_RD& P::edtPointSpace() const { return Get<edtNumber_RD>("edtPointSpace"); }
cntBool_Value& P::btnVisible_Preview() const { return Get<cntBool_Value>("btnVisible_Preview"); }
cntBool_Value& P::btnVisible_Print() const { return Get<cntBool_Value>("btnVisible_Print"); }

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  Init_lstLineType();
  Init_lstStraight();
  Init_PreviewRow(lblBez(12), btnVisible_Preview());
  ebInit = true;
}

void P::Init_lstLineType() {
  lstPopup& list = lstLineType();
  list.Data_Clear(false);
  list.Data_Add("Durchgezogen", fw::Variant(std::int32_t{1}), -1, false);
  list.Data_Add("Gepunktet", fw::Variant(std::int32_t{2}), -1, false);
  list.Sel_First();
}

// "-" with a key is an ordinary, selectable row (a free line), no separator.
void P::Init_lstStraight() {
  lstPopup& list = lstStraight();
  list.Data_Clear(false);
  list.Data_Add("-", fw::Variant(fw::String("none")), -1, false);
  list.Data_Add("Horizontal", fw::Variant(fw::String("horizontal")), -1, false);
  list.Data_Add("Vertical", fw::Variant(fw::String("vertical")), -1, false);
  list.Data_Add("Links -> Rechts, Diagonal", fw::Variant(fw::String("diagonal left-right")), -1, false);
  list.Data_Add("Rechts -> Links, Diagonal", fw::Variant(fw::String("diagonal right-left")), -1, false);
  list.Sel_First();
}

UnitValue P::LengthOf(CQVRLine* e) const {
  return InUnitOf(e, e->Length_Pixel, &CQVRLine::Length_Inch, &CQVRLine::SetLength_Inch, &CQVRLine::Length_MM,
                  &CQVRLine::SetLength_MM);
}
UnitValue P::TopEndOf(CQVRLine* e) const {
  return InUnitOf(e, e->TopEnd_Pixel, &CQVRLine::TopEnd_Inch, &CQVRLine::SetTopEnd_Inch, &CQVRLine::TopEnd_MM,
                  &CQVRLine::SetTopEnd_MM);
}
UnitValue P::LeftEndOf(CQVRLine* e) const {
  return InUnitOf(e, e->LeftEnd_Pixel, &CQVRLine::LeftEnd_Inch, &CQVRLine::SetLeftEnd_Inch, &CQVRLine::LeftEnd_MM,
                  &CQVRLine::SetLeftEnd_MM);
}
UnitValue P::ThicknessOf(CQVRLine* e) const {
  return InUnitOf(e, e->Thickness_Pixel, &CQVRLine::Thickness_Inch, &CQVRLine::SetThickness_Inch,
                  &CQVRLine::Thickness_MM, &CQVRLine::SetThickness_MM);
}
UnitValue P::DotSpaceOf(CQVRLine* e) const {
  return InUnitOf(e, e->DotSpace_Pixel, &CQVRLine::DotSpace_Inch, &CQVRLine::SetDotSpace_Inch,
                  &CQVRLine::DotSpace_MM, &CQVRLine::SetDotSpace_MM);
}

std::int32_t P::ShownLineType() const {
  return static_cast<std::int32_t>(lstLineType().Data_Key(-1).IntegerValue());
}

void P::Element_DataLoad() {
  eoElement = eoElement_Print.As<CQVRLine_Builder>();
  if (!ebInit || !eoElement) return;
  const Loading loading = LoadingScope();
  CQVRLine_Builder& e = *eoElement;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtLength().SetData_AsFloat(LengthOf(&e).get());
  edtThickness().SetData_AsFloat(ThicknessOf(&e).get());
  edtTopEnd().SetData_AsFloat(TopEndOf(&e).get());
  edtLeftEnd().SetData_AsFloat(LeftEndOf(&e).get());
  edtPointSpace().SetData_AsFloat(DotSpaceOf(&e).get());
  edtName().SetText(e.Name);
  btnColor().SetColorValue(e.LineColor);
  // A list reports only a change of its row: the fields' states are set for
  // this line whatever the line shown before left (of two diagonal lines in
  // a row, the second stored dotted, it left the dot spacing open).
  lstLineType().Sel_Key(fw::Variant(e.LineStyle), 0);
  Change_LineType(ShownLineType());
  lstStraight().Sel_Key(fw::Variant(e.Straight), 0);
  Change_Straight();
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), DataSource());
}

fw::RectControl* P::FirstControl() { return &edtName(); }

// ---- applying -------------------------------------------------------------------------

void P::Change_Top() { Apply_Top(eoElement, edtTop()); }
void P::Change_Left() { Apply_Left(eoElement, edtLeft()); }
void P::Change_Length() {
  Apply_Field(eoElement, edtLength(), [&] { return LengthOf(eoElement.get()); });
}
void P::Change_TopEnd() {
  Apply_Field(eoElement, edtTopEnd(), [&] { return TopEndOf(eoElement.get()); });
}
void P::Change_LeftEnd() {
  Apply_Field(eoElement, edtLeftEnd(), [&] { return LeftEndOf(eoElement.get()); });
}
void P::Change_Thickness() {
  Apply_Field(eoElement, edtThickness(), [&] { return ThicknessOf(eoElement.get()); });
}
void P::Change_PointSpace() {
  Apply_Field(eoElement, edtPointSpace(), [&] { return DotSpaceOf(eoElement.get()); });
}
bool P::Change_Name() { return Apply_Name(eoElement.get(), edtName()); }
void P::Change_Color() { Apply_Value(eoElement, &CQVRLine::LineColor, btnColor().ColorValue()); }
void P::Change_VisiblePrint() { Apply_VisiblePrint(eoElement.get(), btnVisible_Print()); }
void P::Change_VisiblePreview() { Apply_VisiblePreview(eoElement.get(), btnVisible_Preview()); }

void P::Change_LineType(std::int32_t lineType) {
  edtPointSpace().SetEnabled(eoElement && lineType == 2);
  Apply_Value(eoElement, &CQVRLine::LineStyle, lineType);
}

void P::Change_Straight() {
  const fw::String straight = lstStraight().Data_Key(-1).StringValue();
  Controls_Enable_Straight(straight);
  if (Busy() || !eoElement) return;
  if (!ApplyFolded(eoElement->Straight, straight)) return;
  // The line is drawn with the line type the panel shows: one stored dotted
  // where its direction draws it solid shows "Durchgezogen", and turned
  // horizontal or vertical it stays solid, as shown.
  ApplyValue(eoElement->LineStyle, ShownLineType());
  Element_Applied();
}

void P::Controls_Enable_Straight(const fw::String& straight) {
  const bool free = straight == "none";
  edtLength().SetEnabled(!free);
  edtTopEnd().SetEnabled(free);
  edtLeftEnd().SetEnabled(free);
  if (straight == "horizontal" || straight == "vertical") {
    lstLineType().SetEnabled(true);
    return;
  }
  // Raises the list's change: Change_LineType(1) closes the dot spacing
  // and, outside loading, stores the solid line.
  if (ShownLineType() == 2) lstLineType().Sel_Key(fw::Variant(std::int32_t{1}), 0);
  lstLineType().SetEnabled(false);
}

// ---- handlers -------------------------------------------------------------------------

bool P::edtName_OnKeyEndOfLine(edtField&, const fw::String&) { return Field_KeyEndOfLine(edtName(), &P::Change_Name); }
void P::edtName_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtName_OnLostFocus(edtField&) { Change_Name(); }
bool P::edtName_OnKeyDown(edtField&, const fw::String& key) { return Name_KeyDown(key); }

#define NUMBER_HANDLERS(field, change)                                                                      \
  bool P::field##_OnKeyEndOfLine(edtNumber&, const fw::String&) { return Field_KeyEndOfLine(field(), &P::change); } \
  void P::field##_OnLostFocus(edtNumber&) { change(); }                                                   \
  void P::field##_GotFocus(fw::RectControl&) { FieldGotFocus(); }

NUMBER_HANDLERS(edtTopEnd, Change_TopEnd)
NUMBER_HANDLERS(edtLeftEnd, Change_LeftEnd)
NUMBER_HANDLERS(edtLength, Change_Length)
NUMBER_HANDLERS(edtLeft, Change_Left)
NUMBER_HANDLERS(edtTop, Change_Top)
NUMBER_HANDLERS(edtThickness, Change_Thickness)
NUMBER_HANDLERS(edtPointSpace, Change_PointSpace)
#undef NUMBER_HANDLERS

void P::lstStraight_OnKeyChanged(lstPopup&) { Change_Straight(); }
void P::lstStraight_OnGotFocus(lstPopup&) { FieldGotFocus(); }
fw::RectControl* P::lstStraight_OnGetNextFocusControl(lstPopup&) { return &edtTopEnd(); }

void P::btnColor_DataChanged(cntColorPicker&) { Change_Color(); }
void P::btnColor_Open(fw::ContainerControl&) { btnColor().setHelpTag("Linienfarbe auswählen"); }

void P::lstLineType_OnKeyChanged(lstPopup&) { Change_LineType(ShownLineType()); }
void P::lstLineType_OnGotFocus(lstPopup&) { FieldGotFocus(); }
fw::RectControl* P::lstLineType_OnGetNextFocusControl(lstPopup&) {
  if (edtPointSpace().Enabled()) return &edtPointSpace();
  return &btnVisible_Print().edtValue();
}
fw::RectControl* P::edtPointSpace_OnGetNextFocusControl(edtNumber&) { return &btnVisible_Print().edtValue(); }

void P::btnVisible_Preview_Open(fw::ContainerControl&) { Condition_Open(btnVisible_Preview()); }
bool P::btnVisible_Preview_KeyDown(fw::RectControl&, const fw::String& key) { return VisiblePreview_KeyDown(key); }
void P::btnVisible_Preview_onKeyDown(cntBool_Value&, const fw::String& key) { VisiblePreview_KeyDown(key); }
void P::btnVisible_Preview_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Preview_onChanged(cntBool_Value&) { Change_VisiblePreview(); }

void P::btnVisible_Print_Open(fw::ContainerControl&) { Condition_Open(btnVisible_Print()); }
void P::btnVisible_Print_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Print_onKeyDown(cntBool_Value&, const fw::String& key) {
  VisiblePrint_KeyDown(btnVisible_Preview(), key);
}
bool P::btnVisible_Print_KeyDown(fw::RectControl&, const fw::String& key) {
  return VisiblePrint_KeyDown(btnVisible_Preview(), key);
}
void P::btnVisible_Print_onChanged(cntBool_Value&) { Change_VisiblePrint(); }

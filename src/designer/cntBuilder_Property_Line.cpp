/*
 * Builds the panel of a line from its control and handler tables, shows the line's values in the
 * measuring unit and applies edits field by field. The two lists steer the other fields: the
 * direction opens either the length or the end point and decides whether the line type may be
 * chosen, and the line type opens the dot spacing. These states are set during loading as well as
 * on a user's choice, so Change_Straight and Change_LineType serve both. The lists must be filled
 * by init before Element_DataLoad can select rows in them, which ebInit guards.
 */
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

// Kind names that tie the table rows to the panel's own label and title classes: the constructor
// registers the classes under them, and the rows and Form name them.
constexpr char kLabel[] = "cntBuilder_Property_Line.lblBez";
constexpr char kGroup[] = "cntBuilder_Property_Line.lblGroup";

#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}
// EnterStop is not part of this list because the two popups differ in it: lstStraight sets it
// false, lstLineType true.
#define LIST {"DoChangeEvent", true}, {"HelpTagWithValue", true}, {"FixWidthWin32", true}

// The line's own rows, between the place and the conditions, created in
// this order; the end-point panel holds its heading and its two rows (form
// coordinates, tab order within the panel).
const fw::ControlSpec kControls[] = {
    {"pnlEndPoints", -1, "Canvas", nullptr, 0, 0, 150, 300, 75, "LTR", 11, nullptr,
     {{"Transparent", true}, {"AcceptFocus", false}}},
    {"lblGroup", 1, kGroup, "pnlEndPoints", 0, 0, 150, 300, 20, "LTR", 0, " Endpunkte", {{"Bold", true}}},
    {"lblBez", 5, kLabel, "pnlEndPoints", 0, 0, 175, 95, 20, "LT", 1, " Oben:", {}},
    {"lblBez", 6, kLabel, "pnlEndPoints", 0, 0, 200, 95, 20, "LT", 3, " Links:", {}},
    {"edtTopEnd", -1, "edtNumber_RD", "pnlEndPoints", 0, 107, 175, 193, 20, "LTR", 2, nullptr, {NUMBER_FIELD}},
    {"edtLeftEnd", -1, "edtNumber_RD", "pnlEndPoints", 0, 107, 200, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 4, kLabel, nullptr, 0, 0, 125, 95, 20, "LT", 9, " Ausrichtung:", {}},
    {"edtLength", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"lblBez", 3, kLabel, nullptr, 0, 0, 100, 95, 20, "LT", 7, " Länge:", {}},
    {"lstStraight", -1, "lstPopup", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {LIST, {"EnterStop", false}}},
    {"lblBez", 7, kLabel, nullptr, 0, 0, 250, 95, 20, "LT", 13, " Farbe:", {}},
    {"btnColor", -1, "cntColorPicker", nullptr, 0, 107, 250, 193, 20, "LTR", 14, nullptr, {{"Transparent", true}}},
    {"lblBez", 8, kLabel, nullptr, 0, 0, 275, 95, 20, "LT", 15, " Linienstärke:", {}},
    {"edtThickness", -1, "edtNumber_RD", nullptr, 0, 107, 275, 193, 20, "LTR", 16, nullptr, {NUMBER_FIELD}},
    {"lblBez", 9, kLabel, nullptr, 0, 0, 300, 95, 20, "LT", 17, " Linienart:", {}},
    {"lstLineType", -1, "lstPopup", nullptr, 0, 107, 300, 193, 20, "LTR", 18, nullptr, {LIST, {"EnterStop", true}}},
    {"lblBez", 10, kLabel, nullptr, 0, 0, 325, 95, 20, "LT", 19, " Punktabstand:", {}},
    {"edtPointSpace", -1, "edtNumber_RD", nullptr, 0, 107, 325, 193, 20, "LTR", 20, nullptr, {NUMBER_FIELD}},
    {"lblGroup", 2, kGroup, nullptr, 0, 0, 225, 300, 20, "LTR", 12, " Sonstiges", {{"Bold", true}}},
};
#undef NUMBER_FIELD
#undef LIST

using P = cntBuilder_Property_Line;
// As both lists and the number fields end in the same Change_ methods whichever way an edit
// arrives, a field added to the table needs its rows here too, or its edits are not applied. The
// cast on the last row chooses among the Event_Open overloads.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtTopEnd, OnKeyEndOfLine, &P::edtTopEnd_OnKeyEndOfLine),
    FW_ON(edtTopEnd, GotFocus, &P::edtTopEnd_GotFocus),
    FW_ON(edtTopEnd, OnLostFocus, &P::edtTopEnd_OnLostFocus),
    FW_ON(edtLeftEnd, OnKeyEndOfLine, &P::edtLeftEnd_OnKeyEndOfLine),
    FW_ON(edtLeftEnd, GotFocus, &P::edtLeftEnd_GotFocus),
    FW_ON(edtLeftEnd, OnLostFocus, &P::edtLeftEnd_OnLostFocus),
    FW_ON(edtLength, OnKeyEndOfLine, &P::edtLength_OnKeyEndOfLine),
    FW_ON(edtLength, GotFocus, &P::edtLength_GotFocus),
    FW_ON(edtLength, OnLostFocus, &P::edtLength_OnLostFocus),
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
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

const CBuilder_PropertyForm& P::Form() {
  // The conditions continue the table above: the lowest row lies at 325 with a spacing of 25,
  // giving 350; the highest tab index outside the end-point panel is 20, the highest label 10 and
  // the highest group title 2, giving 21, 11 and 3. The kind names are passed along so the shared
  // rows can use this panel's classes too.
  static const CBuilder_PropertyForm form =
      ElementForm({{kLabel, kGroup}, kControls, kHandlers, {.top = 350, .tab = 21, .label = 11, .group = 3}});
  return form;
}

cntBuilder_Property_Line::cntBuilder_Property_Line() {
  // Both kinds have to be registered before BuildPanel, which meets their names in the table. The
  // word "class" is required: lblBez and lblGroup are also functions here, and those would hide
  // the types.
  RegisterSetKind<class P::lblBez>(kLabel);
  RegisterSetKind<class P::lblGroup>(kGroup);
  BuildPanel(Form(), 300, 429);
}

cntBuilder_Property_Line::~cntBuilder_Property_Line() { eoElement = nullptr; }

fw::Ref<CQVRPrintElement> P::Edited() const { return eoElement; }

// The getters find a control by its table name. The two end-point fields lie inside pnlEndPoints
// but are fetched in the same way as the rest.
fw::Canvas& P::pnlEndPoints() const { return Get<fw::Canvas>("pnlEndPoints"); }
edtNumber_RD& P::edtTopEnd() const { return Get<edtNumber_RD>("edtTopEnd"); }
edtNumber_RD& P::edtLeftEnd() const { return Get<edtNumber_RD>("edtLeftEnd"); }
edtNumber_RD& P::edtLength() const { return Get<edtNumber_RD>("edtLength"); }
lstPopup& P::lstStraight() const { return Get<lstPopup>("lstStraight"); }
cntColorPicker& P::btnColor() const { return Get<cntColorPicker>("btnColor"); }
edtNumber_RD& P::edtThickness() const { return Get<edtNumber_RD>("edtThickness"); }
lstPopup& P::lstLineType() const { return Get<lstPopup>("lstLineType"); }
edtNumber_RD& P::edtPointSpace() const { return Get<edtNumber_RD>("edtPointSpace"); }

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  // Both lists are filled before ebInit is set, because loading selects their rows by key.
  Init_lstLineType();
  Init_lstStraight();
  // Condition labels start at 11 (see Form), so 12 is the label of the preview row.
  Init_PreviewRow(lblBez(12), btnVisible_Preview());
  ebInit = true;
}

void P::Init_lstLineType() {
  lstPopup& list = lstLineType();
  list.Data_Clear(false);
  // The keys 1 and 2 are the values kept in LineStyle; other code here tests for 2 as dotted, so
  // they cannot be renumbered alone.
  list.Data_Add("Durchgezogen", fw::Variant(std::int32_t{1}), -1, false);
  list.Data_Add("Gepunktet", fw::Variant(std::int32_t{2}), -1, false);
  list.Sel_First();
}

// "-" with a key is an ordinary, selectable row (a free line), no separator.
void P::Init_lstStraight() {
  // The keys are the texts kept in the line's Straight, and Controls_Enable_Straight compares
  // against them. The captions may change freely, the keys may not.
  lstPopup& list = lstStraight();
  list.Data_Clear(false);
  list.Data_Add("-", fw::Variant(fw::String("none")), -1, false);
  list.Data_Add("Horizontal", fw::Variant(fw::String("horizontal")), -1, false);
  list.Data_Add("Vertical", fw::Variant(fw::String("vertical")), -1, false);
  list.Data_Add("Links -> Rechts, Diagonal", fw::Variant(fw::String("diagonal left-right")), -1, false);
  list.Data_Add("Rechts -> Links, Diagonal", fw::Variant(fw::String("diagonal right-left")), -1, false);
  list.Sel_First();
}

// Pairs the pixel field with the accessors for inches and millimetres; InUnitOf chooses by the
// panel's unit. The pixel field is read through e right here, so e must not be null. The four
// functions below work in the same way.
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

// Index -1 stands for the chosen row. This is the type shown, which can differ from the stored
// LineStyle while a diagonal or free line is loaded.
std::int32_t P::ShownLineType() const {
  return static_cast<std::int32_t>(lstLineType().Data_Key(-1).IntegerValue());
}

void P::Element_DataLoad() {
  // Set even before init has run; the fields are filled later, when both the panel and a line are
  // there.
  eoElement = eoElement_Print.As<CQVRLine_Builder>();
  if (!ebInit || !eoElement) return;
  // Lasts to the end of the method, so that neither the fields nor the list changes raised below
  // are stored into the line.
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
  // Has to follow the line type. Take a line stored as "diagonal left-right" with LineStyle 2: the
  // list first shows dotted and the spacing opens, then this call switches the list to 1, which
  // closes the spacing, and locks it. The stored 2 stays as it is. In the other order the dotted
  // row would come back into a locked list.
  Change_Straight();
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), DataSource());
}

// ---- applying -------------------------------------------------------------------------

void P::Change_Length() {
  // Wrapped in a lambda because LengthOf reads through its pointer at once; as a plain argument it
  // would do so even with no line loaded. The other lengths below follow the same pattern.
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
// A colour has no unit, so it is applied to the member directly.
void P::Change_Color() { Apply_Value(eoElement, &CQVRLine::LineColor, btnColor().ColorValue()); }

void P::Change_LineType(std::int32_t lineType) {
  // Set before the value is applied, and also when there is nothing to apply. With no line loaded
  // the spacing stays closed even if the list shows dotted.
  edtPointSpace().SetEnabled(eoElement && lineType == 2);
  Apply_Value(eoElement, &CQVRLine::LineStyle, lineType);
}

void P::Change_Straight() {
  const fw::String straight = lstStraight().Data_Key(-1).StringValue();
  // Comes before the Busy check because loading needs the field states too, and before
  // ShownLineType is read below, since it may switch the list to solid.
  Controls_Enable_Straight(straight);
  if (Busy() || !eoElement) return;
  // With the direction unchanged the stored line type is left alone as well, so merely showing a
  // line does not alter its LineStyle.
  if (!ApplyFolded(eoElement->Straight, straight)) return;
  // The line is drawn with the line type the panel shows: one stored dotted
  // where its direction draws it solid shows "Durchgezogen", and turned
  // horizontal or vertical it stays solid, as shown.
  ApplyValue(eoElement->LineStyle, ShownLineType());
  // Told last, when direction and line type both have their new values.
  Element_Applied();
}

// Worked cases: "none" closes the length, opens the end point and locks the line type at solid;
// "horizontal" opens the length and the line type and closes the end point; "diagonal right-left"
// opens the length but locks the line type. A key that is none of the known ones is treated like a
// diagonal.
void P::Controls_Enable_Straight(const fw::String& straight) {
  const bool free = straight == "none";
  edtLength().SetEnabled(!free);
  edtTopEnd().SetEnabled(free);
  edtLeftEnd().SetEnabled(free);
  if (straight == "horizontal" || straight == "vertical") {
    // The dot spacing is not touched on this path: Change_LineType has already set it to suit the
    // shown type.
    lstLineType().SetEnabled(true);
    return;
  }
  // Raises the list's change: Change_LineType(1) closes the dot spacing
  // and, outside loading, stores the solid line.
  if (ShownLineType() == 2) lstLineType().Sel_Key(fw::Variant(std::int32_t{1}), 0);
  lstLineType().SetEnabled(false);
}

// ---- handlers -------------------------------------------------------------------------

#define NUMBER_HANDLERS(field, change)                                                                      \
  bool P::field##_OnKeyEndOfLine(edtNumber&, const fw::String&) { return Field_KeyEndOfLine(field(), &P::change); } \
  void P::field##_OnLostFocus(edtNumber&) { change(); }                                                   \
  void P::field##_GotFocus(fw::RectControl&) { FieldGotFocus(); }

// Expands to the three handlers declared in the header for each field, so the name given must
// match them. The key and the loss of focus lead to the same change method.
NUMBER_HANDLERS(edtTopEnd, Change_TopEnd)
NUMBER_HANDLERS(edtLeftEnd, Change_LeftEnd)
NUMBER_HANDLERS(edtLength, Change_Length)
NUMBER_HANDLERS(edtThickness, Change_Thickness)
NUMBER_HANDLERS(edtPointSpace, Change_PointSpace)
#undef NUMBER_HANDLERS

void P::lstStraight_OnKeyChanged(lstPopup&) { Change_Straight(); }
void P::lstStraight_OnGotFocus(lstPopup&) { FieldGotFocus(); }
fw::RectControl* P::lstStraight_OnGetNextFocusControl(lstPopup&) { return &edtTopEnd(); }

// Applied as soon as a colour is picked, whereas a number field waits for the end-of-line key or
// the loss of focus.
void P::btnColor_DataChanged(cntColorPicker&) { Change_Color(); }
void P::btnColor_Open(fw::ContainerControl&) { btnColor().setHelpTag("Linienfarbe auswählen"); }

// Reached by the user's choice and also by Sel_Key in Controls_Enable_Straight, which relies on it
// to close the dot spacing.
void P::lstLineType_OnKeyChanged(lstPopup&) { Change_LineType(ShownLineType()); }
void P::lstLineType_OnGotFocus(lstPopup&) { FieldGotFocus(); }
fw::RectControl* P::lstLineType_OnGetNextFocusControl(lstPopup&) {
  // Open for a dotted line, so from type 2 the focus goes to the spacing, and from type 1 directly
  // to the print condition.
  if (edtPointSpace().Enabled()) return &edtPointSpace();
  return &btnVisible_Print().edtValue();
}
fw::RectControl* P::edtPointSpace_OnGetNextFocusControl(edtNumber&) { return &btnVisible_Print().edtValue(); }


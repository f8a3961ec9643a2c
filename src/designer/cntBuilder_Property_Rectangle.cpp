/*
 * Builds the designer's property panel for a rectangle and carries values both ways between its
 * controls and the edited element. The constructor registers the alignment button kind and builds
 * the controls from the static tables; the Open event then runs init, which fills the lists once
 * and sets ebInit. Element_DataLoad takes over the element handed to the base class and fills the
 * controls, but not before ebInit is set. Handlers pass edits to the Change_ methods, which write
 * to eoElement and do nothing harmful without one, as they test it or hand it to a shared Apply_
 * helper.
 */
#include "designer/cntBuilder_Property_Rectangle.h"

#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "designer/dlgChoice_Felder.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "reports/ReportObjects.h"
#include "runtime/MessageBox.h"

namespace {

// These macros expand to bare property pairs, so a row has to supply the outer braces, as in
// {NUMBER_FIELD}. They are undefined again after the table.
#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}
#define TEXT_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}
#define PICT_BUTTON {"ButtonType", 1}, {"AcceptFocus", false}, {"Transparent", true}
#define LIST {"DoChangeEvent", true}, {"EnterStop", true}, {"HelpTagWithValue", true}

// The rectangle's own rows, between the size and the conditions, created
// in this order; the focus follows the tab column (0 to 39 with the shared
// rows).
const fw::ControlSpec kControls[] = {
    {"lblBez", 6, "labLabel", nullptr, 0, 0, 350, 105, 20, "LT", 27, " Hintergrundfarbe:", {}},
    {"lblBez", 7, "labLabel", nullptr, 0, 0, 375, 95, 20, "LT", 29, " Randfarbe:", {}},
    {"btnFillColor", -1, "cntColorPicker", nullptr, 0, 107, 350, 193, 20, "LTR", 28, nullptr, {{"Transparent", true}}},
    {"btnBorderColor", -1, "cntColorPicker", nullptr, 0, 107, 375, 193, 20, "LTR", 30, nullptr,
     {{"Transparent", true}}},
    {"lblGroup", 3, "labSubtitle", nullptr, 0, 0, 300, 300, 20, "LTR", 24, " Sonstiges", {{"Bold", true}}},
    {"btnColor", -1, "cntColorPicker", nullptr, 0, 78, 275, 70, 20, "LT", 23, nullptr, {{"Transparent", true}}},
    {"lstFontSize", -1, "lstPopup", nullptr, 0, 240, 250, 60, 20, "TR", 19, nullptr, {LIST}},
    {"lblGroup", 2, "labSubtitle", nullptr, 0, 0, 225, 300, 20, "LTR", 17, " Schrift", {{"Bold", true}}},
    {"btnTextAlign", 1, "cntBuilder_Property_Rectangle.btnTextAlign", nullptr, 0, 28, 201, 20, 20, "LT", 15, nullptr, {PICT_BUTTON}},
    {"btnTextAlign", 0, "cntBuilder_Property_Rectangle.btnTextAlign", nullptr, 0, 3, 201, 20, 20, "LT", 14, nullptr, {PICT_BUTTON}},
    {"btnTextAlign", 2, "cntBuilder_Property_Rectangle.btnTextAlign", nullptr, 0, 53, 201, 20, 20, "LT", 16, nullptr, {PICT_BUTTON}},
    {"lblGroup", 1, "labSubtitle", nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Text", {{"Bold", true}}},
    {"lstFont", -1, "FontPopupMenu", nullptr, 0, 3, 250, 232, 20, "LTR", 18, nullptr, {LIST}},
    {"btnBold", -1, "CQGGrid_PictButton", nullptr, 0, 3, 275, 20, 20, "LT", 20, nullptr, {PICT_BUTTON}},
    {"btnItalic", -1, "CQGGrid_PictButton", nullptr, 0, 28, 275, 20, 20, "LT", 21, nullptr, {PICT_BUTTON}},
    {"btnUnderline", -1, "CQGGrid_PictButton", nullptr, 0, 53, 275, 20, 20, "LT", 22, nullptr, {PICT_BUTTON}},
    {"edtText", -1, "edtField_RD", nullptr, 0, 3, 175, 272, 20, "LTR", 12, nullptr, {TEXT_FIELD}},
    {"lblBez", 8, "labLabel", nullptr, 0, 0, 400, 95, 20, "LT", 31, " Randstärke:", {}},
    {"lblBez", 9, "labLabel", nullptr, 0, 0, 425, 95, 20, "LT", 33, " Eckenradius:", {}},
    {"edtCornerradius", -1, "edtNumber_RD", nullptr, 0, 107, 425, 193, 20, "LTR", 34, nullptr, {NUMBER_FIELD}},
    {"edtBorderWidth", -1, "edtNumber_RD", nullptr, 0, 107, 400, 193, 20, "LTR", 32, nullptr, {NUMBER_FIELD}},
    {"lblBez", 5, "labLabel", nullptr, 0, 0, 325, 95, 20, "LT", 25, " Hintergrund:", {}},
    {"lstBackground", -1, "lstPopup", nullptr, 0, 107, 325, 193, 20, "LTR", 26, nullptr, {LIST}},
    {"btnFieldInsert", -1, "CQGGrid_PictButton", nullptr, 0, 280, 175, 20, 20, "TR", 13, nullptr,
     {{"ButtonType", 0}, {"AcceptFocus", false}, {"Transparent", true}}},
};

#undef NUMBER_FIELD
#undef TEXT_FIELD
#undef PICT_BUTTON
#undef LIST

using P = cntBuilder_Property_Rectangle;
// One btnTextAlign row serves all three buttons; the handler tells them apart by Index(). The cast
// in the last row is needed because the header also brings in the base class's Event_Open by a
// using declaration, and the cast picks the overload that takes the panel.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtText, OnLostFocus, &P::edtText_OnLostFocus),
    FW_ON(edtText, OnKeyEndOfLine, &P::edtText_OnKeyEndOfLine),
    FW_ON(edtText, GotFocus, &P::edtText_GotFocus),
    FW_ON(edtText, OnGetNextFocusControl, &P::edtText_OnGetNextFocusControl),
    FW_ON(btnFieldInsert, Open, &P::btnFieldInsert_Open),
    FW_ON(btnFieldInsert, Action, &P::btnFieldInsert_Action),
    FW_ON(btnTextAlign, Action, &P::btnTextAlign_Action),
    FW_ON(lstFontSize, OnGetNextFocusControl, &P::lstFontSize_OnGetNextFocusControl),
    FW_ON(edtCornerradius, OnKeyEndOfLine, &P::edtCornerradius_OnKeyEndOfLine),
    FW_ON(edtCornerradius, OnLostFocus, &P::edtCornerradius_OnLostFocus),
    FW_ON(edtCornerradius, GotFocus, &P::edtCornerradius_GotFocus),
    FW_ON(edtCornerradius, OnGetNextFocusControl, &P::edtCornerradius_OnGetNextFocusControl),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

const CBuilder_PropertyForm& P::Form() {
  static const CBuilder_PropertyForm form =
      ElementForm({{}, kControls, kHandlers, {.top = 451, .tab = 35, .label = 10, .group = 4}});
  return form;
}

cntBuilder_Property_Rectangle::cntBuilder_Property_Rectangle() {
  // The kind must be registered before BuildPanel, because the btnTextAlign rows name it by this
  // string; both spellings have to agree. The word class is needed since the accessor of the same
  // name hides the nested class.
  RegisterSetKind<class P::btnTextAlign>("cntBuilder_Property_Rectangle.btnTextAlign");
  BuildPanel(Form(), 300, 533);
}

cntBuilder_Property_Rectangle::~cntBuilder_Property_Rectangle() { eoElement = nullptr; }

// Hands out the typed reference as the base element type; it is empty as long as no rectangle has
// been loaded.
fw::Ref<CQVRPrintElement> P::Edited() const { return eoElement; }
// The pointer is borrowed from the element and may be null, so callers must test it and must not
// keep it beyond the element's life.
CQVRFont* P::EditedFont() const { return eoElement ? eoElement->Font.get() : nullptr; }

// ---- accessors --------------------------------------------------------------------

CQGGrid_PictButton& P::btnTextAlign(int index) const { return Get<CQGGrid_PictButton>("btnTextAlign", index); }
// Name and type given to Get have to match the control's row in kControls; renaming one means
// renaming the other.
edtField_RD& P::edtText() const { return Get<edtField_RD>("edtText"); }
edtNumber_RD& P::edtCornerradius() const { return Get<edtNumber_RD>("edtCornerradius"); }
CQGGrid_PictButton& P::btnFieldInsert() const { return Get<CQGGrid_PictButton>("btnFieldInsert"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  // A second Open event ends here, so the lists are not filled twice and the text field is not
  // widened again.
  if (ebInit) return;
  Init_lstYesNo(&lstBackground());
  Init_lstFontsize(&lstFontSize());
  lstFont().init();
  // Label 11 is the second label after the panel's own rows, whose numbering the form continues at
  // 10.
  Init_PreviewRow(lblBez(11), btnVisible_Preview());
  CQGGrid_PictButton& insert = btnFieldInsert();
  insert.SetVisible(false);
  // The text field is stretched to the right edge of the hidden button. With the table's values
  // that is 280 + 20 - 3 = 297 instead of 272.
  edtText().SetWidth(insert.Left() + insert.Width() - edtText().Left());
  // Set last, so that Element_DataLoad leaves the controls alone until the lists above are filled.
  ebInit = true;
}

// Bundles the radius in pixels, inches and millimetres into one value in the designer's current
// unit. The pixel member is read through e at once, so e must not be null.
UnitValue P::CornerradiusOf(CQVRRectangle* e) const {
  return InUnitOf(e, e->RoundCornerRadius_Pixel, &CQVRRectangle::RoundCornerRadius_Inch,
                  &CQVRRectangle::SetRoundCornerRadius_Inch, &CQVRRectangle::RoundCornerRadius_MM,
                  &CQVRRectangle::SetRoundCornerRadius_MM);
}

void P::Element_DataLoad() {
  // Assigned before the check below, so an element that is not a rectangle leaves eoElement empty
  // and later edits have nothing to write to.
  eoElement = eoElement_Print.As<CQVRRectangle_Builder>();
  if (!ebInit || !eoElement) return;
  // The guard has to be a named local: it lasts until the method returns and so covers the setting
  // of every control below. New fields belong after it.
  const Loading loading = LoadingScope();
  CQVRRectangle_Builder& e = *eoElement;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthOf(&e).get());
  edtHeight().SetData_AsFloat(HeightOf(&e).get());
  edtCornerradius().SetData_AsFloat(CornerradiusOf(&e).get());
  edtBorderWidth().SetData_AsFloat(BorderWidthOf(&e).get());
  edtName().SetText(e.Name);
  edtText().SetText(e.Text);
  setbtnAlignState(e.TextAlign);
  Load_Font(*e.Font, lstFont(), lstFontSize(), btnBold(), btnItalic(), btnUnderline(), btnColor());
  // The list is selected by key, "1" for a filled rectangle and "0" for an unfilled one;
  // Change_Background reads the choice back through IsYes.
  lstBackground().Sel_Key(fw::Variant(fw::String(e.FillRectangle ? "1" : "0")), 0);
  // Only the button is disabled for an unfilled rectangle; its stored fill colour is still loaded
  // below and is not lost.
  btnFillColor().SetEnabled(e.FillRectangle);
  btnBorderColor().SetColorValue(e.BorderColor);
  btnFillColor().SetColorValue(e.FillColor);
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), DataSource());
}

void P::setbtnAlignState(const fw::String& alignment) {
  // The lambda states its return type because a deduced one would drop the reference and return a
  // copy of the button.
  ShowAlignment(alignment, [this](int i) -> CQGGrid_PictButton& { return btnTextAlign(i); });
}

// ---- applying -------------------------------------------------------------------------

void P::Change_Width() { Apply_Width(eoElement, edtWidth()); }
void P::Change_Height() { Apply_Height(eoElement, edtHeight()); }
void P::Change_BorderWidth() { Apply_BorderWidth(eoElement, edtBorderWidth()); }
void P::Change_Cornerradius() {
  // The value is built inside a lambda, not passed directly, because CornerradiusOf reads through
  // the element; a direct call would do so even when eoElement is empty.
  Apply_Field(eoElement, edtCornerradius(), [this] { return CornerradiusOf(eoElement.get()); });
}

// The text as typed; a change of letter case is a change.
void P::Change_Text() {
  if (Busy() || !eoElement) return;
  const fw::String text = edtText().Text();
  // Losing the focus calls this method whether or not something was typed; unchanged text ends
  // here and does not mark the rectangle as changed.
  if (text.Exact(eoElement->Text)) return;
  eoElement->Text = text;
  Element_Applied();
}

void P::Change_TextAlignment(const fw::String& alignment) {
  if (Busy() || !eoElement) return;
  // Element_Applied runs only when ApplyFolded reports a change, so choosing the present alignment
  // again has no effect on the element.
  if (ApplyFolded(eoElement->TextAlign, alignment)) Element_Applied();
}

void P::Change_Background() { Apply_Value(eoElement, &CQVRRectangle::FillRectangle, IsYes(lstBackground())); }
void P::Change_BackgroundColor() { Apply_Value(eoElement, &CQVRRectangle::FillColor, btnFillColor().ColorValue()); }
void P::Change_BorderColor() { Apply_Value(eoElement, &CQVRRectangle::BorderColor, btnBorderColor().ColorValue()); }
void P::Change_FontSize() {
  Apply_Font(eoElement, &CQVRFont::FontSize, static_cast<std::int32_t>(lstFontSize().Data_Key(-1).IntegerValue()));
}

// ---- handlers -------------------------------------------------------------------------

void P::edtText_OnLostFocus(edtField&) { Change_Text(); }
// The member pointer tells the shared key handling which change to apply. When the field later
// loses the focus, Change_Text runs again and stops at its comparison.
bool P::edtText_OnKeyEndOfLine(edtField&, const fw::String&) { return Field_KeyEndOfLine(edtText(), &P::Change_Text); }
void P::edtText_GotFocus(fw::RectControl&) { FieldGotFocus(); }
// Goes from tab 12 straight to the font list at 18, past the hidden insert button and the
// alignment buttons, which do not accept the focus.
fw::RectControl* P::edtText_OnGetNextFocusControl(edtField&) { return &lstFont(); }

void P::btnFieldInsert_Open(CQGGrid_PictButton& b) {
  b.normalPict = fw::Picture::FromResource("picBtnFieldInsert.bmp");
  b.normalPictMask = fw::Picture::FromResource("picBtnFieldInsert_mask.bmp");
  b.ButtonType = 0;
  b.SetHelpTag("Feld einfügen...");
}

void P::btnFieldInsert_Action(CQGGrid_PictButton&) {
  const fw::String source = DataSource();
  // An empty name and the word "none" both count as no data source; the user is told so and the
  // text and the focus stay as they are.
  if (source.IsEmpty() || source == "none") {
    ShowInfoBox("Feld einfügen", "Funktion nicht ausführbar",
                "Für das Formular wurde keine Datenquelle angegeben und es stehen somit keine Felder zur Verfügung.",
                Window());
    return;
  }
  // Holds a reference to the panel while the dialog is open, so that the controls used after it
  // still exist even if the panel's other owners let go of it meanwhile.
  fw::Ref<fw::Object> keep = SharedFromThis();
  const fw::String field = ChooseDomainField(source, Window());
  if (!field.IsEmpty()) {
    edtText().SetSelText(field);
    // Applied explicitly, because this panel binds no TextChanged handler to the field; otherwise
    // the inserted field name would wait for the next loss of focus or key event.
    Change_Text();
  }
  // Runs after a cancelled choice as well, so the user can go on typing in either case.
  edtText().SetFocus();
}

// The rectangle takes any alignment as it is (no turned text here).
void P::btnTextAlign_Action(CQGGrid_PictButton& b) {
  if (ebTextalignAction) return;
  const fw::String alignment = AlignmentOf(b.Index());
  Change_TextAlignment(alignment);
  // Done even when the alignment was already the chosen one, so that the buttons show it again
  // after the click.
  setbtnAlignState(alignment);
}

// Skips the style buttons, the colour picker and the labels (tabs 20 to 25) and goes on with the
// background list at 26.
fw::RectControl* P::lstFontSize_OnGetNextFocusControl(lstPopup&) { return &lstBackground(); }

bool P::edtCornerradius_OnKeyEndOfLine(edtNumber&, const fw::String&) {
  return Field_KeyEndOfLine(edtCornerradius(), &P::Change_Cornerradius);
}
void P::edtCornerradius_OnLostFocus(edtNumber&) { Change_Cornerradius(); }
void P::edtCornerradius_GotFocus(fw::RectControl&) { FieldGotFocus(); }
// The corner radius is the last of the panel's own rows, so the focus moves on to the value field
// of the shared print condition.
fw::RectControl* P::edtCornerradius_OnGetNextFocusControl(edtNumber&) { return &btnVisible_Print().edtValue(); }


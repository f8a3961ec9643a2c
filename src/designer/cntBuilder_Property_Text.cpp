/*
 * Builds the designer's property panel for a text element and applies its edits to that element.
 * As in the rectangle's panel, init must have set ebInit before Element_DataLoad fills the
 * controls, and handlers lead to Change_ methods that write to eoElement. What differs is that
 * Element_Applied lays the text out again before reporting the change, and that rotation changes
 * what the size fields mean. The state of the rotate button decides, through Rotated, which
 * dimension a size edit reaches and whether the alignment can be chosen.
 */
#include "designer/cntBuilder_Property_Text.h"

#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "designer/cntTextedit.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "reports/ReportObjects.h"
#include "runtime/MessageBox.h"

namespace {

// These two names are used by the rows, the form and RegisterSetKind alike; as constants they
// cannot drift apart.
constexpr char kLabel[] = "cntBuilder_Property_Text.lblBez";
constexpr char kGroup[] = "cntBuilder_Property_Text.lblGroup";

#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}
#define PICT_BUTTON {"ButtonType", 1}, {"AcceptFocus", false}, {"Transparent", true}
// Expands to bare pairs, so a row can add its own after it, as the font size list does with
// FixWidthWin32.
#define LIST {"DoChangeEvent", true}, {"EnterStop", true}, {"HelpTagWithValue", true}

// The text's own rows, between the size and the conditions, created in
// this order; the focus follows the tab column. Its labels of the place and
// size are narrower than the shared ones.
const fw::ControlSpec kControls[] = {
    {"lblBez", 1, kLabel, nullptr, 0, 0, 50, 93, 20, "LT", 3, " Oben:", {}},
    {"lblBez", 2, kLabel, nullptr, 0, 0, 75, 93, 20, "LT", 5, " Links:", {}},
    {"lblBez", 3, kLabel, nullptr, 0, 0, 100, 93, 20, "LT", 7, " Breite:", {}},
    {"lblBez", 4, kLabel, nullptr, 0, 0, 125, 93, 20, "LT", 9, " Höhe:", {}},
    {"lblGroup", 1, kGroup, nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Text", {{"Bold", true}}},
    {"edtText", -1, "cntTextedit", nullptr, 0, 3, 175, 297, 46, "LTR", 12, nullptr,
     {{"Transparent", true}}},
    {"lblGroup", 2, kGroup, nullptr, 0, 0, 251, 300, 20, "LTR", 18, " Schrift", {{"Bold", true}}},
    {"lstFontSize", -1, "lstPopup", nullptr, 0, 240, 276, 60, 20, "TR", 20, nullptr, {LIST, {"FixWidthWin32", true}}},
    {"lstFont", -1, "FontPopupMenu", nullptr, 0, 3, 276, 232, 20, "LTR", 19, nullptr, {LIST}},
    {"btnColor", -1, "cntColorPicker", nullptr, 0, 78, 301, 70, 20, "LT", 24, nullptr, {{"Transparent", true}}},
    {"btnBold", -1, "CQGGrid_PictButton", nullptr, 0, 3, 301, 20, 20, "LT", 21, nullptr, {PICT_BUTTON}},
    {"btnItalic", -1, "CQGGrid_PictButton", nullptr, 0, 28, 301, 20, 20, "LT", 22, nullptr, {PICT_BUTTON}},
    {"btnUnderline", -1, "CQGGrid_PictButton", nullptr, 0, 53, 301, 20, 20, "LT", 23, nullptr, {PICT_BUTTON}},
    {"btnLineWrap", -1, "CQGGrid_PictButton", nullptr, 0, 3, 227, 20, 20, "LT", 13, nullptr, {PICT_BUTTON}},
    {"btnTextAlign", 0, "cntBuilder_Property_Text.btnTextAlign", nullptr, 0, 33, 227, 20, 20, "LT", 14, nullptr, {PICT_BUTTON}},
    {"btnTextAlign", 1, "cntBuilder_Property_Text.btnTextAlign", nullptr, 0, 58, 227, 20, 20, "LT", 15, nullptr, {PICT_BUTTON}},
    {"btnTextAlign", 2, "cntBuilder_Property_Text.btnTextAlign", nullptr, 0, 83, 227, 20, 20, "LT", 16, nullptr, {PICT_BUTTON}},
    {"btnRotateAngle", -1, "CQGGrid_PictButton", nullptr, 0, 113, 227, 20, 20, "LT", 17, nullptr, {PICT_BUTTON}},
};

#undef NUMBER_FIELD
#undef PICT_BUTTON
#undef LIST

using P = cntBuilder_Property_Text;
// edtHeight comes from the shared rows, not from the table above, yet its next control is set here
// because the text field that follows belongs to this panel. As with the rectangle, the cast in
// the last row selects the overload of Event_Open.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtHeight, OnGetNextFocusControl, &P::edtHeight_OnGetNextFocusControl),
    FW_ON(edtText, TextChanged, &P::edtText_TextChanged),
    FW_ON(edtText, KeyDown, &P::edtText_KeyDown),
    FW_ON(edtText, onKeyDown, &P::edtText_onKeyDown),
    FW_ON(edtText, Open, &P::edtText_Open),
    FW_ON(edtText, GotFocus, &P::edtText_GotFocus),
    FW_ON(lstFontSize, OnGetNextFocusControl, &P::lstFontSize_OnGetNextFocusControl),
    FW_ON(btnLineWrap, Open, &P::btnLineWrap_Open),
    FW_ON(btnLineWrap, Action, &P::btnLineWrap_Action),
    FW_ON(btnTextAlign, Action, &P::btnTextAlign_Action),
    FW_ON(btnRotateAngle, Open, &P::btnRotateAngle_Open),
    FW_ON(btnRotateAngle, Action, &P::btnRotateAngle_Action),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

// Written to the element and compared with == on loading, so both sides must use this very
// constant. An element holding -1.5708, for example, loads as unrotated, and pressing the button
// then sets it to -1.57.
constexpr double kRotated = -1.57;

}  // namespace

const CBuilder_PropertyForm& P::Form() {
  static const CBuilder_PropertyForm form =
      ElementForm({{kLabel, kGroup}, kControls, kHandlers, {.top = 326, .tab = 25, .label = 5, .group = 3}});
  return form;
}

cntBuilder_Property_Text::cntBuilder_Property_Text() {
  // All three kinds have to be known before BuildPanel creates the rows that name them.
  RegisterSetKind<class P::lblBez>(kLabel);
  RegisterSetKind<class P::lblGroup>(kGroup);
  RegisterSetKind<class P::btnTextAlign>("cntBuilder_Property_Text.btnTextAlign");
  BuildPanel(Form(), 300, 406);
}

cntBuilder_Property_Text::~cntBuilder_Property_Text() { eoElement = nullptr; }

fw::Ref<CQVRPrintElement> P::Edited() const { return eoElement; }
// Null until a text has been loaded; the element keeps ownership of the font.
CQVRFont* P::EditedFont() const { return eoElement ? eoElement->Font.get() : nullptr; }

// ---- accessors --------------------------------------------------------------------

cntTextedit& P::edtText() const { return Get<cntTextedit>("edtText"); }
CQGGrid_PictButton& P::btnLineWrap() const { return Get<CQGGrid_PictButton>("btnLineWrap"); }
CQGGrid_PictButton& P::btnTextAlign(int index) const { return Get<CQGGrid_PictButton>("btnTextAlign", index); }
CQGGrid_PictButton& P::btnRotateAngle() const { return Get<CQGGrid_PictButton>("btnRotateAngle"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  Init_lstFontsize(&lstFontSize());
  lstFont().init();
  // Label 6 is the form's first shared label, 5, plus one, just as the rectangle's panel uses 11
  // after 10.
  Init_PreviewRow(lblBez(6), btnVisible_Preview());
  ebInit = true;
}

// Reads the button, not the element. Element_DataLoad therefore works with its own value taken
// from the angle, since it sets the button only near its end.
bool P::Rotated() const { return btnRotateAngle().Value(); }

// Width and height are both reached through eoElement without a test, so callers must have checked
// it first.
UnitValue P::WidthValue() const { return WidthOf(eoElement.get()); }

// Builds the height from a getter and setter pair for each unit, so that reading and writing go
// through the element's methods in pixels too, where the width is a plain member.
UnitValue P::HeightValue() const {
  CQVRText* e = eoElement.get();
  return InUnit(Accessor<CQVRText>(e, &CQVRText::Height_Inch, &CQVRText::SetHeight_Inch),
                Accessor<CQVRText>(e, &CQVRText::Height_Pixel, &CQVRText::SetHeight_Pixel),
                Accessor<CQVRText>(e, &CQVRText::Height_MM, &CQVRText::SetHeight_MM));
}

void P::Element_DataLoad() {
  eoElement = eoElement_Print.As<CQVRText_Builder>();
  if (!ebInit || !eoElement) return;
  const Loading loading = LoadingScope();
  CQVRText_Builder& e = *eoElement;
  // The panel is reused: the element shown before may have been rotated and have left this field
  // disabled.
  edtWidth().SetEnabled(true);
  const fw::String source = DataSource();
  // The data source is set before the text is, and the same value serves the conditions at the
  // end.
  edtText().SetDomain(source);
  const bool rotated = e.RotateAngel() == kRotated;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthValue().get());
  // For a rotated text of width 80 and height 20 this field shows 80; the height of 20 is not
  // shown anywhere.
  edtHeight().SetData_AsFloat(rotated ? WidthValue().get() : HeightValue().get());
  if (rotated) {
    // Replaces the width set a few lines above. This happens inside the loading scope and is
    // display only; the element keeps its width.
    edtWidth().SetData_AsFloat(0);
    edtWidth().SetEnabled(false);
  }
  edtName().SetText(e.Name);
  edtText().SetText(e.Text);
  btnLineWrap().SetValue(e.WrapLines);
  setbtnAlignState(e.Align);
  Load_Font(*e.Font, lstFont(), lstFontSize(), btnBold(), btnItalic(), btnUnderline(), btnColor());
  btnRotateAngle().SetValue(rotated);
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), source);
}

void P::setbtnAlignState(const fw::String& alignment) {
  ShowAlignment(alignment, [this](int i) -> CQGGrid_PictButton& { return btnTextAlign(i); });
}

void P::OnPreviewCommand(std::int32_t command) {
  // Goes through the same button push as the user would; other command numbers are ignored here.
  if (command == 1) edtText().btnTextEdit_Push();
}

// ---- applying -------------------------------------------------------------------------

// The text is laid out again (at 288 dpi, as the surface measures it)
// before the surface is told.
void P::Element_Applied() {
  // The order matters: the surface must find the new layout when it is told of the change. There
  // is no test for an empty element, so callers check it beforehand.
  eoElement->refreshAfterChanges();
  Data_Changed(true);
}

void P::Change_Width() {
  if (Busy() || !eoElement) return;
  if (ApplyNumber(edtWidth(), Rotated() ? HeightValue() : WidthValue())) Element_Applied();
}

void P::Change_Height() {
  if (Busy() || !eoElement) return;
  // For an unrotated text the field simply stands for the height.
  if (!Rotated()) {
    if (ApplyNumber(edtHeight(), HeightValue())) Element_Applied();
    return;
  }
  // A turned text: the height field holds its width; both take the value.
  if (!ApplyNumber(edtHeight(), WidthValue())) return;
  // Reached only if the width really changed; entering the present width leaves the height alone
  // too. Entering 50 for a text 80 wide makes width and height 50 and aligns it to the bottom,
  // while entering 0 aligns it to the top.
  const double entered = edtHeight().Data_AsFloat();
  HeightValue().set(entered);
  eoElement->VerticalAlign = entered == 0 ? "top" : "bottom";
  Element_Applied();
}

void P::Change_Text() {
  if (Busy() || !eoElement) return;
  const fw::String text = edtText().Text();
  // Because unchanged text ends here, wrapping that the user switched off for a text with line
  // breaks stays off until the text itself is edited.
  if (text.Exact(eoElement->Text)) return;
  // A line break (the text field ends its lines with either) turns wrapping on.
  const bool breaks = fw::InStr(text, fw::Chr(13)) > 0 || fw::InStr(text, fw::Chr(10)) > 0;
  // For "a", a line break and "b" with wrapping off, the button and the element are both switched
  // on first; text and wrapping then go out together in the single Element_Applied below.
  if (breaks && !btnLineWrap().Value()) {
    btnLineWrap().SetValue(true);
    eoElement->WrapLines = true;
  }
  eoElement->Text = text;
  Element_Applied();
}

void P::Change_WordWrap() {
  if (Busy() || !eoElement) return;
  // The button already shows the new state when its Action event arrives; it is compared with the
  // element so that only a real change causes a new layout.
  if (ApplyValue(eoElement->WrapLines, btnLineWrap().Value())) Element_Applied();
}

// The chosen size is the text's own size, the one saved: a text that fits
// its font to its width fits anew from it.
void P::Change_FontSize() {
  if (Busy() || !eoElement) return;
  const auto size = static_cast<std::int32_t>(lstFontSize().Data_Key(-1).IntegerValue());
  // Choosing the same size again neither calls the setter nor lays the text out.
  if (size == eoElement->Font->FontSize) return;
  eoElement->SetFontSize(size);
  Element_Applied();
}

// Brings the element's angle in line with the button. An angle of 1.57 loads as unrotated, so the
// first press makes it -1.57 and the next one 0; the former angle does not come back.
void P::Change_RotateAngle() {
  if (Busy() || !eoElement) return;
  CQVRText_Builder& e = *eoElement;
  if (btnRotateAngle().Value()) {
    if (e.RotateAngel() != kRotated) {
      e.SetRotateAngel(kRotated);
      // A rotated text is kept flush left; Change_TextAlignment holds to the same rule for later
      // clicks.
      if (!(e.Align == "left")) e.Align = "left";
      // Follows the same rule as a height edit: a text without height is aligned to the top,
      // otherwise to the bottom.
      e.VerticalAlign = e.Height_Pixel() != 0 ? "bottom" : "top";
      Element_Applied();
    }
  } else if (e.RotateAngel() != 0) {
    // Only the angle is reset; the alignments set when the text was turned remain.
    e.SetRotateAngel(0);
    Element_Applied();
  }
  // Loads the panel again even if nothing was applied, because the width and height fields change
  // their meaning with the rotation and the alignment may have been reset.
  Element_DataLoad();
}

void P::Change_TextAlignment(std::int32_t index) {
  if (Busy() || !eoElement) return;
  if (Rotated()) {
    // The notice appears only for a button other than the first; in either case the index falls
    // back to 0 and the call goes on, so the buttons are put right at the end.
    if (index != 0)
      ShowInfoBox("Hinweis", "Diese Einstellung ist bei gedrehtem Text nicht möglich.", "", Window());
    index = 0;
  }
  Change_TextAlignment(AlignmentOf(index));
  // The buttons show what the element holds after the change.
  setbtnAlignState(eoElement->Align);
}

void P::Change_TextAlignment(const fw::String& alignment) {
  if (Busy() || !eoElement) return;
  // Tested before the width, so clicking the alignment already in force brings up no notice.
  if (alignment == eoElement->Align) return;
  // The page's layout aligns a text without width flush left (and stores
  // it so): centre and right would not stay.
  if (!(alignment == "left") && eoElement->Width_Pixel == 0) {
    ShowInfoBox("Hinweis",
                "Diese Einstellung hat nur Auswirkungen, wenn Sie eine Breite für das Element definiert haben.",
                "Der Text bleibt linksbündig.", Window());
    // The element stays untouched; after a click, the overload taking an index then sets the
    // buttons back to the stored alignment.
    return;
  }
  eoElement->Align = alignment;
  Element_Applied();
}

// ---- handlers -------------------------------------------------------------------------

fw::RectControl* P::edtHeight_OnGetNextFocusControl(edtNumber&) { return &edtText().edtField1(); }

// Applies the text while it is being typed, where the rectangle's panel waits until its field
// loses the focus.
void P::edtText_TextChanged(cntTextedit&) { Change_Text(); }
bool P::edtText_KeyDown(fw::RectControl& sender, const fw::String& key) {
  // The cast relies on this handler being bound to edtText alone, which the table creates as a
  // cntTextedit.
  edtText_onKeyDown(static_cast<cntTextedit&>(sender), key);
  return false;
}
void P::edtText_onKeyDown(cntTextedit&, const fw::String& key) {
  if (!IsTabKey(key)) return;
  // Tab leads to the font list, past the wrap, alignment and rotate buttons, which do not accept
  // the focus. Other keys were dismissed above and reach the element through TextChanged.
  lstFont().SetFocus();
  Change_Text();
}
void P::edtText_Open(cntTextedit& sender) {
  sender.btnTextEdit_HelpTag("Text in separaten Fenster editieren...");
  sender.btnFieldInsert_HelpTag("Feld einfügen...");
}
void P::edtText_GotFocus(cntTextedit&) { FieldGotFocus(); }

// Goes past the style buttons and the colour picker to the print condition, the first value field
// after the panel's own rows.
fw::RectControl* P::lstFontSize_OnGetNextFocusControl(lstPopup&) { return &btnVisible_Print().edtValue(); }

void P::btnLineWrap_Open(CQGGrid_PictButton& b) {
  SetPicture(b, "picTextLineWrap_builder.bmp", "picTextLineWrap_builder_mask.bmp", "Zeilenumbruch zulassen");
}
void P::btnLineWrap_Action(CQGGrid_PictButton&) { Change_WordWrap(); }

void P::btnTextAlign_Action(CQGGrid_PictButton& b) {
  // Clicks are ignored while ebTextalignAction is set. The cast makes the argument match the
  // overload that takes an index, which handles rotated texts before the one taking a name.
  if (!ebTextalignAction) Change_TextAlignment(static_cast<std::int32_t>(b.Index()));
}

// This picture comes without a mask, hence the null pointer in the place where the wrap button
// names one.
void P::btnRotateAngle_Open(CQGGrid_PictButton& b) { SetPicture(b, "picBtnTextRotate.bmp", nullptr, "Text drehen"); }
void P::btnRotateAngle_Action(CQGGrid_PictButton&) { Change_RotateAngle(); }


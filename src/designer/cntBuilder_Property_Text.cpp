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

#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}
#define PICT_BUTTON {"ButtonType", 1}, {"AcceptFocus", false}, {"Transparent", true}
#define LIST {"DoChangeEvent", true}, {"EnterStop", true}, {"HelpTagWithValue", true}

// Created in this order; the focus follows the tab column.
const fw::ControlSpec kControls[] = {
    {"lblBez", 0, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Interner Name:", {}},
    {"edtName", -1, "edtField_RD", nullptr, 0, 107, 0, 193, 20, "LTR", 1, nullptr,
     {{"EnterStop", true}, {"AutomaticallyCheckSpelling", false}}},
    {"lblGroup", 0, "cntBuilder_Property_Text.lblGroup", nullptr, 0, 0, 25, 300, 20, "LTR", 2, " Ausrichtung", {{"Bold", true}}},
    {"lblBez", 1, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 50, 93, 20, "LT", 3, " Oben:", {}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 2, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 75, 93, 20, "LT", 5, " Links:", {}},
    {"lblBez", 3, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 100, 93, 20, "LT", 7, " Breite:", {}},
    {"lblBez", 4, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 125, 93, 20, "LT", 9, " Höhe:", {}},
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 193, 20, "LTR", 6, nullptr, {NUMBER_FIELD}},
    {"edtWidth", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"edtHeight", -1, "edtNumber_RD", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {NUMBER_FIELD}},
    {"lblGroup", 1, "cntBuilder_Property_Text.lblGroup", nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Text", {{"Bold", true}}},
    {"edtText", -1, "cntTextedit", nullptr, 0, 3, 175, 297, 46, "LTR", 12, nullptr,
     {{"Transparent", true}}},
    {"lblGroup", 2, "cntBuilder_Property_Text.lblGroup", nullptr, 0, 0, 251, 300, 20, "LTR", 18, " Schrift", {{"Bold", true}}},
    {"lblBez", 5, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 351, 95, 20, "LT", 26, " Ausdruck:", {}},
    {"lblBez", 6, "cntBuilder_Property_Text.lblBez", nullptr, 0, 0, 376, 95, 20, "LT", 28, " Vorschau:", {}},
    {"lblGroup", 3, "cntBuilder_Property_Text.lblGroup", nullptr, 0, 0, 326, 300, 20, "LTR", 25, " Sichtbarkeit", {{"Bold", true}}},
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
    {"btnVisible_Preview", -1, "cntBool_Value", nullptr, 0, 107, 376, 193, 20, "LTR", 29, nullptr,
     {{"Transparent", true}}},
    {"btnVisible_Print", -1, "cntBool_Value", nullptr, 0, 107, 351, 193, 20, "LTR", 27, nullptr,
     {{"Transparent", true}}},
};

#undef NUMBER_FIELD
#undef PICT_BUTTON
#undef LIST

using P = cntBuilder_Property_Text;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtName, OnKeyEndOfLine, &P::edtName_OnKeyEndOfLine),
    FW_ON(edtName, OnLostFocus, &P::edtName_OnLostFocus),
    FW_ON(edtName, GotFocus, &P::edtName_GotFocus),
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
    FW_ON(edtHeight, OnGetNextFocusControl, &P::edtHeight_OnGetNextFocusControl),
    FW_ON(edtText, TextChanged, &P::edtText_TextChanged),
    FW_ON(edtText, KeyDown, &P::edtText_KeyDown),
    FW_ON(edtText, onKeyDown, &P::edtText_onKeyDown),
    FW_ON(edtText, Open, &P::edtText_Open),
    FW_ON(edtText, GotFocus, &P::edtText_GotFocus),
    FW_ON(lstFontSize, OnKeyChanged, &P::lstFontSize_OnKeyChanged),
    FW_ON(lstFontSize, OnGetNextFocusControl, &P::lstFontSize_OnGetNextFocusControl),
    FW_ON(lstFontSize, OnGotFocus, &P::lstFontSize_OnGotFocus),
    FW_ON(lstFont, OnKeyChanged, &P::lstFont_OnKeyChanged),
    FW_ON(lstFont, OnGotFocus, &P::lstFont_OnGotFocus),
    FW_ON(btnColor, DataChanged, &P::btnColor_DataChanged),
    FW_ON(btnColor, Open, &P::btnColor_Open),
    FW_ON(btnBold, Action, &P::btnBold_Action),
    FW_ON(btnBold, Open, &P::btnBold_Open),
    FW_ON(btnItalic, Action, &P::btnItalic_Action),
    FW_ON(btnItalic, Open, &P::btnItalic_Open),
    FW_ON(btnUnderline, Action, &P::btnUnderline_Action),
    FW_ON(btnUnderline, Open, &P::btnUnderline_Open),
    FW_ON(btnLineWrap, Open, &P::btnLineWrap_Open),
    FW_ON(btnLineWrap, Action, &P::btnLineWrap_Action),
    FW_ON(btnTextAlign, Open, &P::btnTextAlign_Open),
    FW_ON(btnTextAlign, Action, &P::btnTextAlign_Action),
    FW_ON(btnRotateAngle, Open, &P::btnRotateAngle_Open),
    FW_ON(btnRotateAngle, Action, &P::btnRotateAngle_Action),
    FW_ON(btnVisible_Preview, Open, &P::btnVisible_Preview_Open),
    FW_ON(btnVisible_Preview, KeyDown, &P::btnVisible_Preview_KeyDown),
    FW_ON(btnVisible_Preview, onKeyDown, &P::btnVisible_Preview_onKeyDown),
    FW_ON(btnVisible_Preview, onGotFocus, &P::btnVisible_Preview_onGotFocus),
    FW_ON(btnVisible_Preview, onChanged, &P::btnVisible_Preview_onChanged),
    FW_ON(btnVisible_Print, Open, &P::btnVisible_Print_Open),
    FW_ON(btnVisible_Print, onGotFocus, &P::btnVisible_Print_onGotFocus),
    FW_ON(btnVisible_Print, onKeyDown, &P::btnVisible_Print_onKeyDown),
    FW_ON(btnVisible_Print, onChanged, &P::btnVisible_Print_onChanged),
    FW_ON(btnVisible_Print, KeyDown, &P::btnVisible_Print_KeyDown),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

constexpr double kRotated = -1.57;

}  // namespace

// The sets' model members: member 0 of each.
const fw::ControlSpec& P::RowLabels::Model() { return SetRow(kControls, "lblBez", 0); }
const fw::ControlSpec& P::GroupTitles::Model() { return SetRow(kControls, "lblGroup", 0); }
const fw::ControlSpec& P::AlignButtons::Model() { return SetRow(kControls, "btnTextAlign", 0); }
std::span<const fw::HandlerSpec> P::RowLabels::Handlers() { return kHandlers; }
std::span<const fw::HandlerSpec> P::GroupTitles::Handlers() { return kHandlers; }
std::span<const fw::HandlerSpec> P::AlignButtons::Handlers() { return kHandlers; }

cntBuilder_Property_Text::cntBuilder_Property_Text() {
  RegisterSetKind<class P::lblBez>("cntBuilder_Property_Text.lblBez");
  RegisterSetKind<class P::lblGroup>("cntBuilder_Property_Text.lblGroup");
  RegisterSetKind<class P::btnTextAlign>("cntBuilder_Property_Text.btnTextAlign");
  SetDesignSize(300, 406);
  SetTransparent(true);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Property_Text::~cntBuilder_Property_Text() { eoElement = nullptr; }

// ---- accessors --------------------------------------------------------------------

labLabel& P::lblBez(int index) const { return Get<labLabel>("lblBez", index); }
edtField_RD& P::edtName() const { return Get<edtField_RD>("edtName"); }
labSubtitle& P::lblGroup(int index) const { return Get<labSubtitle>("lblGroup", index); }
edtNumber_RD& P::edtTop() const { return Get<edtNumber_RD>("edtTop"); }
edtNumber_RD& P::edtLeft() const { return Get<edtNumber_RD>("edtLeft"); }
edtNumber_RD& P::edtWidth() const { return Get<edtNumber_RD>("edtWidth"); }
edtNumber_RD& P::edtHeight() const { return Get<edtNumber_RD>("edtHeight"); }
cntTextedit& P::edtText() const { return Get<cntTextedit>("edtText"); }
lstPopup& P::lstFontSize() const { return Get<lstPopup>("lstFontSize"); }
FontPopupMenu& P::lstFont() const { return Get<FontPopupMenu>("lstFont"); }
cntColorPicker& P::btnColor() const { return Get<cntColorPicker>("btnColor"); }
CQGGrid_PictButton& P::btnBold() const { return Get<CQGGrid_PictButton>("btnBold"); }
CQGGrid_PictButton& P::btnItalic() const { return Get<CQGGrid_PictButton>("btnItalic"); }
CQGGrid_PictButton& P::btnUnderline() const { return Get<CQGGrid_PictButton>("btnUnderline"); }
CQGGrid_PictButton& P::btnLineWrap() const { return Get<CQGGrid_PictButton>("btnLineWrap"); }
CQGGrid_PictButton& P::btnTextAlign(int index) const { return Get<CQGGrid_PictButton>("btnTextAlign", index); }
CQGGrid_PictButton& P::btnRotateAngle() const { return Get<CQGGrid_PictButton>("btnRotateAngle"); }
cntBool_Value& P::btnVisible_Preview() const { return Get<cntBool_Value>("btnVisible_Preview"); }
cntBool_Value& P::btnVisible_Print() const { return Get<cntBool_Value>("btnVisible_Print"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  Init_lstFontsize(&lstFontSize());
  lstFont().init();
  Init_PreviewRow(lblBez(6), btnVisible_Preview());
  ebInit = true;
}

bool P::Rotated() const { return btnRotateAngle().Value(); }

UnitValue P::WidthValue() const { return WidthOf(eoElement.get()); }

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
  edtWidth().SetEnabled(true);
  const fw::String source = DataSource();
  edtText().SetDomain(source);
  const bool rotated = e.RotateAngel() == kRotated;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthValue().get());
  edtHeight().SetData_AsFloat(rotated ? WidthValue().get() : HeightValue().get());
  if (rotated) {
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

fw::RectControl* P::FirstControl() { return &edtName(); }

void P::OnPreviewCommand(std::int32_t command) {
  if (command == 1) edtText().btnTextEdit_Push();
}

// ---- applying -------------------------------------------------------------------------

// The text is laid out again (at 288 dpi, as the surface measures it)
// before the surface is told.
void P::Element_Applied() {
  eoElement->refreshAfterChanges();
  Data_Changed(true);
}

void P::Change_Left() { Apply_Left(eoElement, edtLeft()); }
void P::Change_Top() { Apply_Top(eoElement, edtTop()); }

void P::Change_Width() {
  if (Busy() || !eoElement) return;
  if (ApplyNumber(edtWidth(), Rotated() ? HeightValue() : WidthValue())) Element_Applied();
}

void P::Change_Height() {
  if (Busy() || !eoElement) return;
  if (!Rotated()) {
    if (ApplyNumber(edtHeight(), HeightValue())) Element_Applied();
    return;
  }
  // A turned text: the height field holds its width; both take the value.
  if (!ApplyNumber(edtHeight(), WidthValue())) return;
  const double entered = edtHeight().Data_AsFloat();
  HeightValue().set(entered);
  eoElement->VerticalAlign = entered == 0 ? "top" : "bottom";
  Element_Applied();
}

bool P::Change_Name() { return Apply_Name(eoElement.get(), edtName()); }

void P::Change_Text() {
  if (Busy() || !eoElement) return;
  const fw::String text = edtText().Text();
  if (text.Exact(eoElement->Text)) return;
  // A line break (the text field ends its lines with either) turns wrapping on.
  const bool breaks = fw::InStr(text, fw::Chr(13)) > 0 || fw::InStr(text, fw::Chr(10)) > 0;
  if (breaks && !btnLineWrap().Value()) {
    btnLineWrap().SetValue(true);
    eoElement->WrapLines = true;
  }
  eoElement->Text = text;
  Element_Applied();
}

void P::Change_WordWrap() {
  if (Busy() || !eoElement) return;
  if (ApplyValue(eoElement->WrapLines, btnLineWrap().Value())) Element_Applied();
}

void P::Change_FontName() { Apply_FontName(eoElement, lstFont().Data_Caption(-1)); }
// The chosen size is the text's own size, the one saved: a text that fits
// its font to its width fits anew from it.
void P::Change_FontSize() {
  if (Busy() || !eoElement) return;
  const auto size = static_cast<std::int32_t>(lstFontSize().Data_Key(-1).IntegerValue());
  if (size == eoElement->Font->FontSize) return;
  eoElement->SetFontSize(size);
  Element_Applied();
}
void P::Change_FontBold() { Apply_Font(eoElement, &CQVRFont::Bold, btnBold().Value()); }
void P::Change_FontItalic() { Apply_Font(eoElement, &CQVRFont::Italic, btnItalic().Value()); }
void P::Change_FontUnderline() { Apply_Font(eoElement, &CQVRFont::Underline, btnUnderline().Value()); }
void P::Change_FontColor() { Apply_Font(eoElement, &CQVRFont::FontColor, btnColor().ColorValue()); }

void P::Change_RotateAngle() {
  if (Busy() || !eoElement) return;
  CQVRText_Builder& e = *eoElement;
  if (btnRotateAngle().Value()) {
    if (e.RotateAngel() != kRotated) {
      e.SetRotateAngel(kRotated);
      if (!(e.Align == "left")) e.Align = "left";
      e.VerticalAlign = e.Height_Pixel() != 0 ? "bottom" : "top";
      Element_Applied();
    }
  } else if (e.RotateAngel() != 0) {
    e.SetRotateAngel(0);
    Element_Applied();
  }
  Element_DataLoad();
}

void P::Change_TextAlignment(std::int32_t index) {
  if (Busy() || !eoElement) return;
  if (Rotated()) {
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
  if (alignment == eoElement->Align) return;
  // The page's layout aligns a text without width flush left (and stores
  // it so): centre and right would not stay.
  if (!(alignment == "left") && eoElement->Width_Pixel == 0) {
    ShowInfoBox("Hinweis",
                "Diese Einstellung hat nur Auswirkungen, wenn Sie eine Breite für das Element definiert haben.",
                "Der Text bleibt linksbündig.", Window());
    return;
  }
  eoElement->Align = alignment;
  Element_Applied();
}

// The conditions change nothing in the text's layout.
void P::Change_VisiblePrint() { Apply_VisiblePrint(eoElement.get(), btnVisible_Print()); }
void P::Change_VisiblePreview() { Apply_VisiblePreview(eoElement.get(), btnVisible_Preview()); }

// ---- handlers -------------------------------------------------------------------------

bool P::edtName_OnKeyEndOfLine(edtField&, const fw::String&) { return Field_KeyEndOfLine(edtName(), &P::Change_Name); }
void P::edtName_OnLostFocus(edtField&) { Change_Name(); }
void P::edtName_GotFocus(fw::RectControl&) { FieldGotFocus(); }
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
fw::RectControl* P::edtHeight_OnGetNextFocusControl(edtNumber&) { return &edtText().edtField1(); }

void P::edtText_TextChanged(cntTextedit&) { Change_Text(); }
bool P::edtText_KeyDown(fw::RectControl& sender, const fw::String& key) {
  edtText_onKeyDown(static_cast<cntTextedit&>(sender), key);
  return false;
}
void P::edtText_onKeyDown(cntTextedit&, const fw::String& key) {
  if (!IsTabKey(key)) return;
  lstFont().SetFocus();
  Change_Text();
}
void P::edtText_Open(cntTextedit& sender) {
  sender.btnTextEdit_HelpTag("Text in separaten Fenster editieren...");
  sender.btnFieldInsert_HelpTag("Feld einfügen...");
}
void P::edtText_GotFocus(cntTextedit&) { FieldGotFocus(); }

void P::lstFontSize_OnKeyChanged(lstPopup&) { Change_FontSize(); }
fw::RectControl* P::lstFontSize_OnGetNextFocusControl(lstPopup&) { return &btnVisible_Print().edtValue(); }
void P::lstFontSize_OnGotFocus(lstPopup&) { FieldGotFocus(); }
void P::lstFont_OnKeyChanged(lstPopup&) { Change_FontName(); }
void P::lstFont_OnGotFocus(lstPopup&) { FieldGotFocus(); }

void P::btnColor_DataChanged(cntColorPicker&) { Change_FontColor(); }
void P::btnColor_Open(fw::ContainerControl&) {
  PassOver(btnColor());
  btnColor().setHelpTag("Textfarbe auswählen");
}

void P::btnBold_Action(CQGGrid_PictButton&) { Change_FontBold(); }
void P::btnBold_Open(CQGGrid_PictButton& b) { Bold_Open(b); }
void P::btnItalic_Action(CQGGrid_PictButton&) { Change_FontItalic(); }
void P::btnItalic_Open(CQGGrid_PictButton& b) { Italic_Open(b); }
void P::btnUnderline_Action(CQGGrid_PictButton&) { Change_FontUnderline(); }
void P::btnUnderline_Open(CQGGrid_PictButton& b) { Underline_Open(b); }
void P::btnLineWrap_Open(CQGGrid_PictButton& b) {
  SetPicture(b, "picTextLineWrap_builder.bmp", "picTextLineWrap_builder_mask.bmp", "Zeilenumbruch zulassen");
}
void P::btnLineWrap_Action(CQGGrid_PictButton&) { Change_WordWrap(); }

void P::btnTextAlign_Open(CQGGrid_PictButton& b) { TextAlign_Open(b); }
void P::btnTextAlign_Action(CQGGrid_PictButton& b) {
  if (!ebTextalignAction) Change_TextAlignment(static_cast<std::int32_t>(b.Index()));
}

void P::btnRotateAngle_Open(CQGGrid_PictButton& b) { SetPicture(b, "picBtnTextRotate.bmp", nullptr, "Text drehen"); }
void P::btnRotateAngle_Action(CQGGrid_PictButton&) { Change_RotateAngle(); }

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
void P::btnVisible_Print_onChanged(cntBool_Value&) { Change_VisiblePrint(); }
bool P::btnVisible_Print_KeyDown(fw::RectControl&, const fw::String& key) {
  return VisiblePrint_KeyDown(btnVisible_Preview(), key);
}

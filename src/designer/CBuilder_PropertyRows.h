// The rows that the element panels share, written once: their controls
// (blocks of form rows a panel takes into its CBuilder_PropertyForm), their
// handler rows, and the accessors and handlers behind them. Each is a layer
// between a panel and its kind's base (CBuilder_Property_Element or
// CBuilder_Property_ElementWithText, under CBuilder_PropertyEditing):
// - CBuilder_PropertyRows: the element's name, its top and left edges, and
//   the print and preview conditions; every element panel has them. They
//   are applied here, to the element the panel names (Edited).
// - CBuilder_PropertySizeRows: its width and height besides (every panel
//   but the line's, which has a length); each panel applies them.
// - CBuilder_PropertyBorderRows, CBuilder_PropertyFillRows and
//   CBuilder_PropertyFontRows: the border, the fill and the font, over the
//   layers below (see the stacks at the end). Only their handler rows are
//   shared: each panel places these controls in its own rows.
// A handler applies its field through the panel's Change_ operation, by the
// editing rule of every element panel (CBuilder_PropertyEditing). The
// handlers are public, as the panels' own are. A panel's ElementForm puts
// its form together: the shared blocks, its own rows, and the handler rows
// of every layer it stands on.
#pragma once

#include <span>

#include "controls/FontPopupMenu.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CBuilder_PropertyEditing.h"
#include "designer/CBuilder_PropertyForm.h"
#include "fw/FormBuilder.h"
#include "fw/String.h"

// The shared blocks of rows, in the form coordinates and tab order of a
// panel 300 points wide:
// - the name (label member 0), the title "Ausrichtung" (group member 0),
//   top and left (label members 1 and 2): tab indexes 0 to 6, from the top;
std::span<const fw::ControlSpec> NameAndPlaceRows();
// - width and height (label members 3 and 4) below them: tab indexes 7 to 10;
std::span<const fw::ControlSpec> SizeRows();
// - the title "Sichtbarkeit" (group member 0) and the print and preview
//   conditions (label members 0 and 1) from top 0 and tab index 0: a panel
//   places them (CBuilder_PropertyForm::Place) where it shows them.
std::span<const fw::ControlSpec> VisibilityRows();

template <class Base>
class CBuilder_PropertyRows : public CBuilder_PropertyEditing<Base> {
  using Rows = CBuilder_PropertyRows;

 public:
  // The handler rows of the name, top, left and the conditions.
  static std::span<const fw::HandlerSpec> RowHandlers();
  // The form of a panel with these rows: the name and place, then the
  // panel's own rows, then the conditions placed where it has them; the
  // shared handler rows and the panel's.
  static CBuilder_PropertyForm ElementForm(const CBuilder_PropertyForm::PanelParts& panel);

  labLabel& lblBez(int index) const { return this->template Get<labLabel>("lblBez", index); }
  labSubtitle& lblGroup(int index) const { return this->template Get<labSubtitle>("lblGroup", index); }
  edtField_RD& edtName() const { return this->template Get<edtField_RD>("edtName"); }
  edtNumber_RD& edtTop() const { return this->template Get<edtNumber_RD>("edtTop"); }
  edtNumber_RD& edtLeft() const { return this->template Get<edtNumber_RD>("edtLeft"); }
  cntBool_Value& btnVisible_Print() const { return this->template Get<cntBool_Value>("btnVisible_Print"); }
  cntBool_Value& btnVisible_Preview() const { return this->template Get<cntBool_Value>("btnVisible_Preview"); }

  bool edtName_OnKeyEndOfLine(edtField&, const fw::String&) {
    return this->Field_KeyEndOfLine(edtName(), &Rows::Change_Name);
  }
  void edtName_GotFocus(fw::RectControl&) { this->FieldGotFocus(); }
  void edtName_OnLostFocus(edtField&) { this->Change_Name(); }
  bool edtName_OnKeyDown(edtField&, const fw::String& key) { return this->Name_KeyDown(key); }

  bool edtTop_OnKeyEndOfLine(edtNumber&, const fw::String&) {
    return this->Field_KeyEndOfLine(edtTop(), &Rows::Change_Top);
  }
  void edtTop_GotFocus(fw::RectControl&) { this->FieldGotFocus(); }
  void edtTop_OnLostFocus(edtNumber&) { this->Change_Top(); }
  bool edtLeft_OnKeyEndOfLine(edtNumber&, const fw::String&) {
    return this->Field_KeyEndOfLine(edtLeft(), &Rows::Change_Left);
  }
  void edtLeft_GotFocus(fw::RectControl&) { this->FieldGotFocus(); }
  void edtLeft_OnLostFocus(edtNumber&) { this->Change_Left(); }

  void btnVisible_Print_onKeyDown(cntBool_Value&, const fw::String& key) {
    this->VisiblePrint_KeyDown(btnVisible_Preview(), key);
  }
  bool btnVisible_Print_KeyDown(fw::RectControl&, const fw::String& key) {
    return this->VisiblePrint_KeyDown(btnVisible_Preview(), key);
  }
  void btnVisible_Print_onChanged(cntBool_Value&) { this->Change_VisiblePrint(); }

  bool btnVisible_Preview_KeyDown(fw::RectControl&, const fw::String& key) { return this->VisiblePreview_KeyDown(key); }
  void btnVisible_Preview_onKeyDown(cntBool_Value&, const fw::String& key) { this->VisiblePreview_KeyDown(key); }
  void btnVisible_Preview_onChanged(cntBool_Value&) { this->Change_VisiblePreview(); }

  // The name field.
  fw::RectControl* FirstControl() override { return &edtName(); }

 protected:
  // Builds the panel from its form at its design size, transparent and
  // hidden until the surface shows it (the constructor's last step).
  void BuildPanel(const CBuilder_PropertyForm& form, int width, int height) {
    this->SetDesignSize(width, height);
    this->SetTransparent(true);
    this->SetVisible(false);
    form.Build(*this);
  }

  // The element the panel edits: the one loaded, if it is of the panel's
  // kind; nil before.
  virtual fw::Ref<CQVRPrintElement> Edited() const = 0;

  // The shared fields into the edited element.
  bool Change_Name() override { return this->Apply_Name(Edited().get(), edtName()); }
  void Change_Top() override { this->Apply_Top(Edited(), edtTop()); }
  void Change_Left() override { this->Apply_Left(Edited(), edtLeft()); }
  void Change_VisiblePrint() override { this->Apply_VisiblePrint(Edited().get(), btnVisible_Print()); }
  void Change_VisiblePreview() override { this->Apply_VisiblePreview(Edited().get(), btnVisible_Preview()); }
};

template <class Base>
class CBuilder_PropertySizeRows : public CBuilder_PropertyRows<Base> {
  using Rows = CBuilder_PropertySizeRows;

 public:
  // The handler rows of the width and height.
  static std::span<const fw::HandlerSpec> SizeHandlers();
  // As CBuilder_PropertyRows::ElementForm, with the size rows after the
  // name and place.
  static CBuilder_PropertyForm ElementForm(const CBuilder_PropertyForm::PanelParts& panel);

  edtNumber_RD& edtWidth() const { return this->template Get<edtNumber_RD>("edtWidth"); }
  edtNumber_RD& edtHeight() const { return this->template Get<edtNumber_RD>("edtHeight"); }

  bool edtWidth_OnKeyEndOfLine(edtNumber&, const fw::String&) {
    return this->Field_KeyEndOfLine(edtWidth(), &Rows::Change_Width);
  }
  void edtWidth_GotFocus(fw::RectControl&) { this->FieldGotFocus(); }
  void edtWidth_OnLostFocus(edtNumber&) { this->Change_Width(); }
  bool edtHeight_OnKeyEndOfLine(edtNumber&, const fw::String&) {
    return this->Field_KeyEndOfLine(edtHeight(), &Rows::Change_Height);
  }
  void edtHeight_GotFocus(fw::RectControl&) { this->FieldGotFocus(); }
  void edtHeight_OnLostFocus(edtNumber&) { this->Change_Height(); }
};

// The border's colour and width (the oval, rectangle and check box).
template <class Parent>
class CBuilder_PropertyBorderRows : public Parent {
  using Rows = CBuilder_PropertyBorderRows;

 public:
  static std::span<const fw::HandlerSpec> BorderHandlers();
  // As the parent's, with the border's handler rows.
  static CBuilder_PropertyForm ElementForm(const CBuilder_PropertyForm::PanelParts& panel) {
    return Parent::ElementForm(panel).AddHandlers(BorderHandlers());
  }

  cntColorPicker& btnBorderColor() const { return this->template Get<cntColorPicker>("btnBorderColor"); }
  edtNumber_RD& edtBorderWidth() const { return this->template Get<edtNumber_RD>("edtBorderWidth"); }

  void btnBorderColor_DataChanged(cntColorPicker&) { this->Change_BorderColor(); }
  void btnBorderColor_Open(fw::ContainerControl&) { this->Color_Open(btnBorderColor(), "Randfarbe auswählen"); }
  bool edtBorderWidth_OnKeyEndOfLine(edtNumber&, const fw::String&) {
    return this->Field_KeyEndOfLine(edtBorderWidth(), &Rows::Change_BorderWidth);
  }
  void edtBorderWidth_GotFocus(fw::RectControl&) { this->FieldGotFocus(); }
  void edtBorderWidth_OnLostFocus(edtNumber&) { this->Change_BorderWidth(); }
};

// Whether the element is filled and its fill colour (the oval and the
// rectangle; over the border's rows, which follow them in the tab walk).
template <class Parent>
class CBuilder_PropertyFillRows : public Parent {
 public:
  static std::span<const fw::HandlerSpec> FillHandlers();
  // As the parent's, with the fill's handler rows.
  static CBuilder_PropertyForm ElementForm(const CBuilder_PropertyForm::PanelParts& panel) {
    return Parent::ElementForm(panel).AddHandlers(FillHandlers());
  }

  lstPopup& lstBackground() const { return this->template Get<lstPopup>("lstBackground"); }
  cntColorPicker& btnFillColor() const { return this->template Get<cntColorPicker>("btnFillColor"); }

  void lstBackground_OnKeyChanged(lstPopup& sender) { this->Background_KeyChanged(sender, btnFillColor()); }
  void lstBackground_OnGotFocus(lstPopup&) { this->FieldGotFocus(); }
  fw::RectControl* lstBackground_OnGetNextFocusControl(lstPopup&) { return &this->edtBorderWidth(); }
  void btnFillColor_DataChanged(cntColorPicker&) { this->Change_BackgroundColor(); }
  void btnFillColor_Open(fw::ContainerControl&) { this->Color_Open(btnFillColor(), "Füllfarbe auswählen"); }
};

// The font of a panel with a text (the text and the rectangle): its name,
// size, style and colour, and the pictures of the alignment buttons. The
// size is applied by each panel (the text fits its layout to it).
template <class Parent>
class CBuilder_PropertyFontRows : public Parent {
 public:
  static std::span<const fw::HandlerSpec> FontHandlers();
  // As the parent's, with the font's handler rows.
  static CBuilder_PropertyForm ElementForm(const CBuilder_PropertyForm::PanelParts& panel) {
    return Parent::ElementForm(panel).AddHandlers(FontHandlers());
  }

  FontPopupMenu& lstFont() const { return this->template Get<FontPopupMenu>("lstFont"); }
  lstPopup& lstFontSize() const { return this->template Get<lstPopup>("lstFontSize"); }
  CQGGrid_PictButton& btnBold() const { return this->template Get<CQGGrid_PictButton>("btnBold"); }
  CQGGrid_PictButton& btnItalic() const { return this->template Get<CQGGrid_PictButton>("btnItalic"); }
  CQGGrid_PictButton& btnUnderline() const { return this->template Get<CQGGrid_PictButton>("btnUnderline"); }
  cntColorPicker& btnColor() const { return this->template Get<cntColorPicker>("btnColor"); }

  void lstFont_OnKeyChanged(lstPopup&) { this->Change_FontName(); }
  void lstFont_OnGotFocus(lstPopup&) { this->FieldGotFocus(); }
  void lstFontSize_OnKeyChanged(lstPopup&) { this->Change_FontSize(); }
  void lstFontSize_OnGotFocus(lstPopup&) { this->FieldGotFocus(); }
  void btnBold_Action(CQGGrid_PictButton&) { this->Change_FontBold(); }
  void btnBold_Open(CQGGrid_PictButton& b) { this->Bold_Open(b); }
  void btnItalic_Action(CQGGrid_PictButton&) { this->Change_FontItalic(); }
  void btnItalic_Open(CQGGrid_PictButton& b) { this->Italic_Open(b); }
  void btnUnderline_Action(CQGGrid_PictButton&) { this->Change_FontUnderline(); }
  void btnUnderline_Open(CQGGrid_PictButton& b) { this->Underline_Open(b); }
  void btnColor_DataChanged(cntColorPicker&) { this->Change_FontColor(); }
  void btnColor_Open(fw::ContainerControl&) {
    this->PassOver(btnColor());
    btnColor().setHelpTag("Textfarbe auswählen");
  }
  void btnTextAlign_Open(CQGGrid_PictButton& b) { this->TextAlign_Open(b); }

 protected:
  // The font of the edited element (nil before one was loaded).
  virtual CQVRFont* EditedFont() const = 0;

  void Change_FontName() override {
    CQVRFont* font = EditedFont();
    if (this->Busy() || !font) return;
    if (this->ApplyFolded(font->FontName, lstFont().Data_Caption(-1))) this->Element_Applied();
  }
  void Change_FontBold() override { ApplyFont(&CQVRFont::Bold, btnBold().Value()); }
  void Change_FontItalic() override { ApplyFont(&CQVRFont::Italic, btnItalic().Value()); }
  void Change_FontUnderline() override { ApplyFont(&CQVRFont::Underline, btnUnderline().Value()); }
  void Change_FontColor() override { ApplyFont(&CQVRFont::FontColor, btnColor().ColorValue()); }

 private:
  template <class T>
  void ApplyFont(T CQVRFont::*member, const T& value) {
    CQVRFont* font = EditedFont();
    if (this->Busy() || !font) return;
    if (this->ApplyValue(font->*member, value)) this->Element_Applied();
  }
};

// Made once, in CBuilder_PropertyRows.cpp, for both panel kinds.
extern template class CBuilder_PropertyRows<CBuilder_Property_Element>;
extern template class CBuilder_PropertyRows<CBuilder_Property_ElementWithText>;
extern template class CBuilder_PropertySizeRows<CBuilder_Property_Element>;
extern template class CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>;

// The panels' stacks of shared rows.
using CBuilder_CheckBoxRows = CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_Element>>;
using CBuilder_OvalRows = CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_Element>>>;
using CBuilder_RectangleRows = CBuilder_PropertyFontRows<CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>>>;
using CBuilder_TextRows = CBuilder_PropertyFontRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>;
extern template class CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_Element>>;
extern template class CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>;
extern template class CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_Element>>>;
extern template class CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>>;
extern template class CBuilder_PropertyFontRows<CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>>>;
extern template class CBuilder_PropertyFontRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>;

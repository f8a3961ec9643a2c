// The rows that the element panels share, written once: their controls
// (blocks of form rows a panel takes into its CBuilder_PropertyForm), their
// handler rows, and the accessors and handlers behind them.
// - CBuilder_PropertyRows: the element's name, its top and left edges, and
//   the print and preview conditions; every element panel has them.
// - CBuilder_PropertySizeRows: besides, its width and height (every panel
//   but the line's, which has a length).
// Base is the panel kind's base (CBuilder_Property_Element or
// CBuilder_Property_ElementWithText). A handler applies its field through
// the panel's Change_ operation (Change_Name, Change_Top, ...); the rest
// follows the editing rule of every
// element panel (CBuilder_PropertyEditing). The handlers are public, as
// the panels' own are. The name, place and conditions are applied here, to
// the element the panel names (Edited); width and height by each panel.
#pragma once

#include <span>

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
  // The form of a panel with these rows: the name and place, then `own`
  // rows, then the conditions placed at `conditions`; the shared handler
  // rows and `handlers`.
  static CBuilder_PropertyForm ElementForm(CBuilder_PropertyForm::SetKinds kinds, std::span<const fw::ControlSpec> own,
                                           std::span<const fw::HandlerSpec> handlers,
                                           CBuilder_PropertyForm::Place conditions);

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
  static CBuilder_PropertyForm ElementForm(CBuilder_PropertyForm::SetKinds kinds, std::span<const fw::ControlSpec> own,
                                           std::span<const fw::HandlerSpec> handlers,
                                           CBuilder_PropertyForm::Place conditions);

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

// Made once, in CBuilder_PropertyRows.cpp, for both panel kinds.
extern template class CBuilder_PropertyRows<CBuilder_Property_Element>;
extern template class CBuilder_PropertyRows<CBuilder_Property_ElementWithText>;
extern template class CBuilder_PropertySizeRows<CBuilder_Property_Element>;
extern template class CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>;

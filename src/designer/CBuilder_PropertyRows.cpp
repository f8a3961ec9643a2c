/*
 * Supplies the rows and event handlers that the designer's element panels share, and joins them
 * with a panel's own parts into one CBuilder_PropertyForm. The row tables are plain constant data,
 * while the handler tables exist once per template instantiation because they point at methods of
 * that panel base. ElementForm adds the rows in building order, then the handlers. The
 * instantiations at the end fix which nestings of the bases a panel can use.
 */
#include "designer/CBuilder_PropertyRows.h"


namespace {

// Property pairs without outer braces, so that a row could list further pairs beside them.
#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}

// Fields run from 107 to the right edge at 300 (107 + 193), rows stand 25 apart. Added without a
// Place, the block occupies tab indexes 0 to 6, lblBez 0 to 2 and lblGroup 0.
const fw::ControlSpec kNameAndPlace[] = {
    {"lblBez", 0, "labLabel", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Interner Name:", {}},
    {"edtName", -1, "edtField_RD", nullptr, 0, 107, 0, 193, 20, "LTR", 1, nullptr,
     {{"EnterStop", true}, {"AutomaticallyCheckSpelling", false}}},
    {"lblGroup", 0, "labSubtitle", nullptr, 0, 0, 25, 300, 20, "LTR", 2, " Ausrichtung", {{"Bold", true}}},
    {"lblBez", 1, "labLabel", nullptr, 0, 0, 50, 95, 20, "LT", 3, " Oben:", {}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 2, "labLabel", nullptr, 0, 0, 75, 95, 20, "LT", 5, " Links:", {}},
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 193, 20, "LTR", 6, nullptr, {NUMBER_FIELD}},
};

// Continues the numbers of kNameAndPlace (top 100, tab index 7, lblBez 3), as it is added without
// a Place too. A row inserted there means moving the numbers here.
const fw::ControlSpec kSize[] = {
    {"lblBez", 3, "labLabel", nullptr, 0, 0, 100, 95, 20, "LT", 7, " Breite:", {}},
    {"edtWidth", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"lblBez", 4, "labLabel", nullptr, 0, 0, 125, 95, 20, "LT", 9, " Höhe:", {}},
    {"edtHeight", -1, "edtNumber_RD", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {NUMBER_FIELD}},
};
#undef NUMBER_FIELD

// Counted from zero because the panel's conditions place it. With top 200, tab 20, label 7 and
// group 2, " Vorschau:" lands at top 250 and tab index 23 as lblBez 8.
const fw::ControlSpec kVisibility[] = {
    {"lblGroup", 0, "labSubtitle", nullptr, 0, 0, 0, 300, 20, "LTR", 0, " Sichtbarkeit", {{"Bold", true}}},
    {"lblBez", 0, "labLabel", nullptr, 0, 0, 25, 95, 20, "LT", 1, " Ausdruck:", {}},
    {"btnVisible_Print", -1, "cntBool_Value", nullptr, 0, 107, 25, 193, 20, "LTR", 2, nullptr,
     {{"Transparent", true}}},
    {"lblBez", 1, "labLabel", nullptr, 0, 0, 50, 95, 20, "LT", 3, " Vorschau:", {}},
    {"btnVisible_Preview", -1, "cntBool_Value", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr,
     {{"Transparent", true}}},
};

}  // namespace

// The spans view static tables, so they stay valid; AddShared shifts copies of the rows and leaves
// the tables unchanged.
std::span<const fw::ControlSpec> NameAndPlaceRows() { return kNameAndPlace; }
std::span<const fw::ControlSpec> SizeRows() { return kSize; }
std::span<const fw::ControlSpec> VisibilityRows() { return kVisibility; }

template <class Base>
std::span<const fw::HandlerSpec> CBuilder_PropertyRows<Base>::RowHandlers() {
  using P = CBuilder_PropertyRows;
  // Both condition fields share Condition_Opened, which works on the sender it is given, and
  // Condition_GotFocus. Their key and change events have separate handlers, since each field
  // applies a different value.
  static const fw::HandlerSpec kHandlers[] = {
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
      FW_ON(btnVisible_Print, Open, &P::Condition_Opened),
      FW_ON(btnVisible_Print, onGotFocus, &P::Condition_GotFocus),
      FW_ON(btnVisible_Print, onKeyDown, &P::btnVisible_Print_onKeyDown),
      FW_ON(btnVisible_Print, KeyDown, &P::btnVisible_Print_KeyDown),
      FW_ON(btnVisible_Print, onChanged, &P::btnVisible_Print_onChanged),
      FW_ON(btnVisible_Preview, Open, &P::Condition_Opened),
      FW_ON(btnVisible_Preview, KeyDown, &P::btnVisible_Preview_KeyDown),
      FW_ON(btnVisible_Preview, onKeyDown, &P::btnVisible_Preview_onKeyDown),
      FW_ON(btnVisible_Preview, onGotFocus, &P::Condition_GotFocus),
      FW_ON(btnVisible_Preview, onChanged, &P::btnVisible_Preview_onChanged),
  };
  return kHandlers;
}

template <class Base>
std::span<const fw::HandlerSpec> CBuilder_PropertySizeRows<Base>::SizeHandlers() {
  using P = CBuilder_PropertySizeRows;
  static const fw::HandlerSpec kHandlers[] = {
      FW_ON(edtWidth, OnKeyEndOfLine, &P::edtWidth_OnKeyEndOfLine),
      FW_ON(edtWidth, GotFocus, &P::edtWidth_GotFocus),
      FW_ON(edtWidth, OnLostFocus, &P::edtWidth_OnLostFocus),
      FW_ON(edtHeight, OnKeyEndOfLine, &P::edtHeight_OnKeyEndOfLine),
      FW_ON(edtHeight, GotFocus, &P::edtHeight_GotFocus),
      FW_ON(edtHeight, OnLostFocus, &P::edtHeight_OnLostFocus),
  };
  return kHandlers;
}

template <class Base>
CBuilder_PropertyForm CBuilder_PropertyRows<Base>::ElementForm(const CBuilder_PropertyForm::PanelParts& panel) {
  CBuilder_PropertyForm form(panel.kinds);
  // Add compares names and indexes after the Place was added. An own row replaces a row of the
  // first block in its position; against a conditions row the own row stays where it is and the
  // shared one is dropped. The conditions need a label of at least 3 and a group of at least 1, or
  // they collide with the first block.
  form.AddShared(NameAndPlaceRows()).AddOwn(panel.own).AddShared(VisibilityRows(), panel.conditions);
  // Handlers are only appended: a panel's entry for the same control and event joins the shared
  // one and does not replace it.
  form.AddHandlers(RowHandlers()).AddHandlers(panel.handlers);
  return form;
}

template <class Base>
CBuilder_PropertyForm CBuilder_PropertySizeRows<Base>::ElementForm(const CBuilder_PropertyForm::PanelParts& panel) {
  CBuilder_PropertyForm form(panel.kinds);
  // With lblBez 3 and 4 used by the size rows, a panel's additional labels start at 5; an own
  // lblBez 3 would replace " Breite:".
  form.AddShared(NameAndPlaceRows()).AddShared(SizeRows()).AddOwn(panel.own);
  form.AddShared(VisibilityRows(), panel.conditions);
  // The class name before RowHandlers delays its lookup until instantiation, when the base that
  // depends on the template parameter is known.
  form.AddHandlers(CBuilder_PropertySizeRows::RowHandlers()).AddHandlers(SizeHandlers()).AddHandlers(panel.handlers);
  return form;
}

template <class Parent>
std::span<const fw::HandlerSpec> CBuilder_PropertyBorderRows<Parent>::BorderHandlers() {
  using P = CBuilder_PropertyBorderRows;
  static const fw::HandlerSpec kHandlers[] = {
      FW_ON(btnBorderColor, DataChanged, &P::btnBorderColor_DataChanged),
      FW_ON(btnBorderColor, Open, &P::btnBorderColor_Open),
      FW_ON(edtBorderWidth, OnKeyEndOfLine, &P::edtBorderWidth_OnKeyEndOfLine),
      FW_ON(edtBorderWidth, GotFocus, &P::edtBorderWidth_GotFocus),
      FW_ON(edtBorderWidth, OnLostFocus, &P::edtBorderWidth_OnLostFocus),
  };
  return kHandlers;
}

template <class Parent>
std::span<const fw::HandlerSpec> CBuilder_PropertyFillRows<Parent>::FillHandlers() {
  using P = CBuilder_PropertyFillRows;
  static const fw::HandlerSpec kHandlers[] = {
      FW_ON(lstBackground, OnKeyChanged, &P::lstBackground_OnKeyChanged),
      FW_ON(lstBackground, OnGotFocus, &P::lstBackground_OnGotFocus),
      FW_ON(lstBackground, OnGetNextFocusControl, &P::lstBackground_OnGetNextFocusControl),
      FW_ON(btnFillColor, DataChanged, &P::btnFillColor_DataChanged),
      FW_ON(btnFillColor, Open, &P::btnFillColor_Open),
  };
  return kHandlers;
}

template <class Parent>
std::span<const fw::HandlerSpec> CBuilder_PropertyFontRows<Parent>::FontHandlers() {
  using P = CBuilder_PropertyFontRows;
  // One entry covers the whole btnTextAlign set; TextAlign_Open tells its members apart by
  // Index().
  static const fw::HandlerSpec kHandlers[] = {
      FW_ON(lstFont, OnKeyChanged, &P::lstFont_OnKeyChanged),
      FW_ON(lstFont, OnGotFocus, &P::lstFont_OnGotFocus),
      FW_ON(lstFontSize, OnKeyChanged, &P::lstFontSize_OnKeyChanged),
      FW_ON(lstFontSize, OnGotFocus, &P::lstFontSize_OnGotFocus),
      FW_ON(btnBold, Action, &P::btnBold_Action),
      FW_ON(btnBold, Open, &P::btnBold_Open),
      FW_ON(btnItalic, Action, &P::btnItalic_Action),
      FW_ON(btnItalic, Open, &P::btnItalic_Open),
      FW_ON(btnUnderline, Action, &P::btnUnderline_Action),
      FW_ON(btnUnderline, Open, &P::btnUnderline_Open),
      FW_ON(btnColor, DataChanged, &P::btnColor_DataChanged),
      FW_ON(btnColor, Open, &P::btnColor_Open),
      FW_ON(btnTextAlign, Open, &P::btnTextAlign_Open),
  };
  return kHandlers;
}

// The methods above are defined in this source file, so a panel with a new nesting needs a line
// here to link. Each level is listed because instantiating a class does not instantiate its base's
// members.
template class CBuilder_PropertyRows<CBuilder_Property_Element>;
template class CBuilder_PropertyRows<CBuilder_Property_ElementWithText>;
template class CBuilder_PropertySizeRows<CBuilder_Property_Element>;
template class CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>;
template class CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_Element>>;
template class CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>;
template class CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_Element>>>;
template class CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>>;
template class CBuilder_PropertyFontRows<CBuilder_PropertyFillRows<
    CBuilder_PropertyBorderRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>>>;
// Font rows directly over the size rows, for text panels without the border and fill bases.
template class CBuilder_PropertyFontRows<CBuilder_PropertySizeRows<CBuilder_Property_ElementWithText>>;

// What every element panel of the designer does when a field is applied,
// written once:
// - nothing while the panel loads an element or before its init ran (Busy);
// - compare first and write only a real change: numbers at the precision
//   the field shows (a difference the field cannot show is none, so moving
//   through the fields never rounds stored geometry), names and conditions
//   letter case aside, the rest by value;
// - geometry goes through the accessor of the measuring unit: 3 inches,
//   2 points (the stored values), anything else millimetres;
// - a change marks the layout modified and redraws the page (Data_Changed),
//   a rename only marks it;
// - a rename is checked against the whole layout; a refused name shows its
//   message, comes back into the field and keeps the focus there.
//
// The fields every element panel has are applied, loaded and handled here
// too, so a panel's own methods are one-line calls (Apply_Top, Load_Conditions,
// Field_KeyEndOfLine, VisiblePrint_KeyDown, ...). After a value was written a
// panel's Element_Applied runs: it tells the surface; a panel with more to do
// (the text panel lays its text out again) overrides it. The conditions
// only tell the surface.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "controls/CQGGrid_PictButton.h"
#include "controls/FocusNavigation.h"
#include "controls/cntColorPicker.h"
#include "controls/cnvRectangleFilled.h"
#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/edtField_RD.h"
#include "fw/Application.h"
#include "fw/Keyboard.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "reports/CQVRPrintElement.h"
#include "reports/ReportObjects.h"

// One value of an element in a measuring unit.
struct UnitValue {
  std::function<double()> get;
  std::function<void(double)> set;
};

// A value behind an accessor pair of the element.
template <class E>
UnitValue Accessor(E* element, double (E::*get)() const, void (E::*set)(double)) {
  return {[element, get] { return (element->*get)(); }, [element, set](double v) { (element->*set)(v); }};
}
// A value stored in a field of the element.
inline UnitValue Stored(double& field) {
  return {[&field] { return field; }, [&field](double v) { field = v; }};
}

inline bool IsTabKey(const fw::String& key) { return key.Exact(fw::Chr(9)); }

template <class Base>
class CBuilder_PropertyEditing : public Base {
 public:
  // The handlers of every condition field's Open and onGotFocus (the print,
  // preview and value conditions, the page's visibility): its hover text
  // (Condition_Open), and the surface's element commands stop.
  void Condition_Opened(cntBool_Value& sender) { Condition_Open(sender); }
  void Condition_GotFocus(cntBool_Value&) { FieldGotFocus(); }

 protected:
  bool Busy() const { return this->ebDataLoad || !this->ebInit; }

  // The accessor of the panel's measuring unit.
  UnitValue InUnit(UnitValue inch, UnitValue pixel, UnitValue mm) const {
    if (this->eiMeasuringUnit == 3) return inch;
    if (this->eiMeasuringUnit == 2) return pixel;
    return mm;
  }
  // A geometry value of `e` in the panel's unit: its inch and millimetre
  // accessors, or the stored points.
  template <class E>
  UnitValue InUnitOf(std::type_identity_t<E>* e, double& points, double (E::*inch)() const,
                     void (std::type_identity_t<E>::*setInch)(double), double (E::*mm)() const,
                     void (std::type_identity_t<E>::*setMM)(double)) const {
    return InUnit(Accessor<E>(e, inch, setInch), Stored(points), Accessor<E>(e, mm, setMM));
  }
  // The element's top and left edges in the panel's unit.
  UnitValue TopOf(CQVRPrintElement* e) const {
    return InUnitOf(e, e->Top_Pixel, &CQVRPrintElement::Top_Inch, &CQVRPrintElement::SetTop_Inch,
                    &CQVRPrintElement::Top_MM, &CQVRPrintElement::SetTop_MM);
  }
  UnitValue LeftOf(CQVRPrintElement* e) const {
    return InUnitOf(e, e->Left_Pixel, &CQVRPrintElement::Left_Inch, &CQVRPrintElement::SetLeft_Inch,
                    &CQVRPrintElement::Left_MM, &CQVRPrintElement::SetLeft_MM);
  }

  // The field's value into `value`, unless the field shows the same; true
  // when written.
  static bool ApplyNumber(edtNumber_RD& field, const UnitValue& value) {
    const double entered = field.Data_AsFloat();
    if (field.Data_Compare_Double(value.get())) return false;
    value.set(entered);
    return true;
  }
  // Texts letter case aside (names, font names, conditions).
  static bool ApplyFolded(fw::String& target, const fw::String& value) {
    if (target == value) return false;
    target = value;
    return true;
  }
  template <class T>
  static bool ApplyValue(T& target, const T& value) {
    if (target == value) return false;
    target = value;
    return true;
  }

  // The rename of `name` from `field`: false when the name was refused.
  bool ApplyName(edtField_RD& field, fw::String& name) {
    if (Busy()) return true;
    const fw::String entered = field.Text();
    if (entered == name) return true;
    struct Hold {
      bool& flag;
      ~Hold() { flag = false; }
    } hold{this->ebDataLoad};
    this->ebDataLoad = true;
    if (this->Name_Change_CheckUnique(entered)) {
      name = entered;
      this->Name_Changed(entered);
      return true;
    }
    this->Error_ShowMessage();
    field.SetText(name);
    FocusControl(&field, true);
    // Refused while the field was losing the focus: the focus change ends
    // after this, so the field takes the focus back once it has.
    std::weak_ptr<fw::Object> weak = field.weak_from_this();
    fw::PostToMain([weak] {
      fw::Ref<fw::Object> alive = weak.lock();
      auto* f = dynamic_cast<fw::RectControl*>(alive.get());
      if (!f || f->HasFocus() || !f->Window() || f->Window()->IsClosed()) return;
      FocusControl(f, true);
    });
    return false;
  }

  // A panel field gained the focus: the surface's element commands stop
  // acting on the selection while the user types here.
  void FieldGotFocus() {
    if (cntBuilder* surface = this->ParentContainer()) surface->Preview_LostFocus();
  }
  // Tab from the panel's last field: the surface's page list.
  void FocusPageList() {
    if (cntBuilder* surface = this->ParentContainer()) surface->lstPages().SetFocus();
  }

  // ---- loading ----------------------------------------------------------------------

  // Held while a panel writes an element into its fields: the fields'
  // change hooks do nothing meanwhile (Busy).
  class Loading {
   public:
    explicit Loading(bool& flag) : flag_(flag) { flag_ = true; }
    ~Loading() { flag_ = false; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

   private:
    bool& flag_;
  };
  [[nodiscard]] Loading LoadingScope() { return Loading(this->ebDataLoad); }

  // The data source of the open layout ("" without one): the fields'
  // field-insert lists come from it.
  fw::String DataSource() const {
    if (cntBuilder* surface = this->ParentContainer())
      if (fw::Ref<CQVRReport> report = surface->Report_Current()) return report->Datasource;
    return {};
  }
  // The print and preview conditions of `e` into their fields.
  static void Load_Conditions(const CQVRPrintElement& e, cntBool_Value& print, cntBool_Value& preview,
                              const fw::String& source) {
    print.Field_Domain = source;
    preview.Field_Domain = source;
    print.SetBooleanAsText(e.VisibleByPrintingAsString);
    preview.SetBooleanAsText(e.VisibleByPreviewAsString);
  }
  // Without the preview condition shown (the application decides in
  // Open_Raise) its label and field are hidden.
  void Init_PreviewRow(fw::RectControl& label, cntBool_Value& preview) const {
    if (this->ebShowVisiblePreview) return;
    label.SetVisible(false);
    preview.SetVisible(false);
  }

  // ---- geometry of the element kinds ----------------------------------------------

  template <class E>
  UnitValue WidthOf(E* e) const {
    return InUnitOf(e, e->Width_Pixel, &E::Width_Inch, &E::SetWidth_Inch, &E::Width_MM, &E::SetWidth_MM);
  }
  template <class E>
  UnitValue HeightOf(E* e) const {
    return InUnitOf(e, e->Height_Pixel, &E::Height_Inch, &E::SetHeight_Inch, &E::Height_MM, &E::SetHeight_MM);
  }
  template <class E>
  UnitValue BorderWidthOf(E* e) const {
    return InUnitOf(e, e->BorderThickness_Pixel, &E::BorderThickness_Inch, &E::SetBorderThickness_Inch,
                    &E::BorderThickness_MM, &E::SetBorderThickness_MM);
  }

  // ---- applying ---------------------------------------------------------------------

  // A value was written into the element: the layout is modified and the
  // page redrawn.
  virtual void Element_Applied() { this->Data_Changed(true); }

  // `field` into the value `value()` names (called only with an element
  // and while not busy).
  template <class E, class Value>
  void Apply_Field(const fw::Ref<E>& e, edtNumber_RD& field, Value&& value) {
    if (Busy() || !e) return;
    if (ApplyNumber(field, value())) Element_Applied();
  }
  template <class E>
  void Apply_Top(const fw::Ref<E>& e, edtNumber_RD& field) {
    Apply_Field(e, field, [&] { return TopOf(e.get()); });
  }
  template <class E>
  void Apply_Left(const fw::Ref<E>& e, edtNumber_RD& field) {
    Apply_Field(e, field, [&] { return LeftOf(e.get()); });
  }
  template <class E>
  void Apply_Width(const fw::Ref<E>& e, edtNumber_RD& field) {
    Apply_Field(e, field, [&] { return WidthOf(e.get()); });
  }
  template <class E>
  void Apply_Height(const fw::Ref<E>& e, edtNumber_RD& field) {
    Apply_Field(e, field, [&] { return HeightOf(e.get()); });
  }
  template <class E>
  void Apply_BorderWidth(const fw::Ref<E>& e, edtNumber_RD& field) {
    Apply_Field(e, field, [&] { return BorderWidthOf(e.get()); });
  }
  // A member of the element (`member` a pointer to it), compared by value.
  template <class E, class C, class T>
  void Apply_Value(const fw::Ref<E>& e, T C::*member, const T& value) {
    if (Busy() || !e) return;
    if (ApplyValue(e.get()->*member, value)) Element_Applied();
  }
  // A value of the element's font, compared by value.
  template <class E, class T>
  void Apply_Font(const fw::Ref<E>& e, T CQVRFont::*member, const T& value) {
    if (Busy() || !e) return;
    if (ApplyValue(e->Font.get()->*member, value)) Element_Applied();
  }
  // The rename from `field`; false when the name was refused.
  bool Apply_Name(CQVRPrintElement* e, edtField_RD& field) {
    if (!e) return true;
    return ApplyName(field, e->Name);
  }
  // The print condition; while the preview condition is not shown it
  // follows the print condition.
  void Apply_VisiblePrint(CQVRPrintElement* e, const cntBool_Value& field) {
    if (Busy() || !e) return;
    const fw::String condition = field.BooleanAsText();
    if (!ApplyFolded(e->VisibleByPrintingAsString, condition)) return;
    if (!this->ebShowVisiblePreview) e->VisibleByPreviewAsString = condition;
    this->Data_Changed(true);
  }
  void Apply_VisiblePreview(CQVRPrintElement* e, const cntBool_Value& field) {
    if (Busy() || !e) return;
    if (ApplyFolded(e->VisibleByPreviewAsString, field.BooleanAsText())) this->Data_Changed(true);
  }
  // The "Ja"/"Nein" list's choice.
  static bool IsYes(const lstPopup& list) { return list.Data_Key(-1).StringValue() == "1"; }

  // ---- handlers of the fields ---------------------------------------------------------

  // Return or Enter in a field: applies it (`change`, one of the panel's
  // Change_ operations) and selects its text for the next typing.
  template <class Field, class Panel, class R>
  bool Field_KeyEndOfLine(Field& field, R (Panel::*change)()) {
    (static_cast<Panel*>(this)->*change)();
    field.SelectAll();
    return true;
  }
  // Tab in the name field: a refused name keeps the focus there.
  bool Name_KeyDown(const fw::String& key) { return IsTabKey(key) && !this->Change_Name(); }
  // Tab in the print condition: on to the preview condition, or to the
  // page list while that is hidden; the condition is applied. True for Tab.
  // Shift-Tab walks back like in any field.
  bool VisiblePrint_KeyDown(cntBool_Value& preview, const fw::String& key) {
    if (!IsTabKey(key) || fw::Keyboard::AsyncShiftKey()) return false;
    if (preview.Visible())
      preview.SetFocusOnText();
    else
      FocusPageList();
    this->Change_VisiblePrint();
    return true;
  }
  // Tab in the preview condition, the last field: on to the page list.
  bool VisiblePreview_KeyDown(const fw::String& key) {
    if (!IsTabKey(key) || fw::Keyboard::AsyncShiftKey()) return false;
    FocusPageList();
    this->Change_VisiblePreview();
    return true;
  }
  static void Condition_Open(cntBool_Value& condition) { condition.btnChange_Helptag("Bedingung erstellen..."); }
  // A colour picker the Tab walk passes over: its swatch takes no focus
  // (a click still opens the colour dialog).
  static void PassOver(cntColorPicker& picker) { picker.Rectangle1().SetAcceptFocus(false); }
  // A colour that takes dropped pictures' colours too.
  static void Color_Open(cntColorPicker& picker, const fw::String& help) {
    PassOver(picker);
    picker.AcceptPictureDrop();
    picker.setHelpTag(help);
  }
  // "Hintergrund" chosen: applied; the fill colour only counts when filled.
  void Background_KeyChanged(const lstPopup& list, cntColorPicker& fillColor) {
    this->Change_Background();
    fillColor.SetEnabled(IsYes(list));
  }

  // ---- font and alignment buttons (panels with a text) ------------------------------

  static void SetPicture(CQGGrid_PictButton& b, const char* picture, const char* mask, const char* help) {
    b.normalPict = fw::Picture::FromResource(picture);
    b.normalPictMask = fw::Picture::FromResource(mask ? mask : picture);
    b.SetHelpTag(help);
  }
  static void Bold_Open(CQGGrid_PictButton& b) { SetPicture(b, "picFontBold_B_builder.bmp", nullptr, "Fett"); }
  static void Italic_Open(CQGGrid_PictButton& b) { SetPicture(b, "picFontItalic_I_builder.bmp", nullptr, "Kursiv"); }
  static void Underline_Open(CQGGrid_PictButton& b) {
    SetPicture(b, "picFontUnderline_U_builder.bmp", nullptr, "Unterstrichen");
  }
  // Members 0, 1, 2 of the alignment buttons: left, centred, right.
  static void TextAlign_Open(CQGGrid_PictButton& b) {
    switch (b.Index()) {
      case 0:
        SetPicture(b, "picFontAlignLeft_builder.bmp", nullptr, "Text linksbündig ausrichten");
        break;
      case 1:
        SetPicture(b, "picFontAlignCenter_builder.bmp", nullptr, "Text zentriert ausrichten");
        break;
      case 2:
        SetPicture(b, "picFontAlignRight_builder.bmp", nullptr, "Text rechtsbündig ausrichten");
        break;
      default:
        break;
    }
  }
  static fw::String AlignmentOf(int index) { return index == 1 ? "center" : index == 2 ? "right" : "left"; }
  // Presses the button of `alignment` ("left", "center", "right") alone;
  // another alignment leaves the buttons as they are.
  template <class Buttons>
  void ShowAlignment(const fw::String& alignment, Buttons&& button) {
    this->ebTextalignAction = true;
    int pressed = -1;
    if (alignment == "left") pressed = 0;
    else if (alignment == "center") pressed = 1;
    else if (alignment == "right") pressed = 2;
    if (pressed >= 0)
      for (int i = 0; i < 3; ++i) button(i).SetValue(i == pressed);
    this->ebTextalignAction = false;
  }
  // The font of `e` into its list, size list and style buttons.
  template <class Font>
  static void Load_Font(const CQVRFont& font, Font& name, lstPopup& size, CQGGrid_PictButton& bold,
                        CQGGrid_PictButton& italic, CQGGrid_PictButton& underline, cntColorPicker& color) {
    name.SetFont(font.FontName);
    size.Sel_Key(fw::Variant(font.FontSize), 0);
    bold.SetValue(font.Bold);
    italic.SetValue(font.Italic);
    underline.SetValue(font.Underline);
    color.SetColorValue(font.FontColor);
  }
};

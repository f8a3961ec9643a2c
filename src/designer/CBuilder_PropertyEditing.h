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
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "controls/FocusNavigation.h"
#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/cntBuilder.h"
#include "designer/edtField_RD.h"
#include "fw/Application.h"
#include "fw/String.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "reports/CQVRPrintElement.h"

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
};

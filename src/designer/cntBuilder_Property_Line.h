// The property panel of a line: its name, start point, length and
// direction, the end point of a free line (in the end-point panel), colour,
// thickness, line type and dot spacing, and the print and preview
// conditions. This form builds the controls, fills the direction and line
// type lists, wires every control event to its handler and gives the
// focus chain; the writing of edits into the line (the Change_ operations)
// and the loading of a line into the fields are not part of it yet.
#pragma once

#include <cstdint>

#include "designer/CBuilder_PropertyEditing.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRLine_Builder;
class cntBool_Value;
class cntColorPicker;
class edtField;
class edtField_RD;
class edtNumber;
class edtNumber_RD;
class labLabel;
class labSubtitle;
class lstPopup;
namespace fw {
class Canvas;
class RectControl;
}

class cntBuilder_Property_Line : public CBuilder_PropertyEditing<CBuilder_Property_Element> {
 public:
  cntBuilder_Property_Line();
  ~cntBuilder_Property_Line() override;

  labLabel& lblBez(int index) const;
  edtField_RD& edtName() const;
  fw::Canvas& pnlEndPoints() const;
  labSubtitle& lblGroup(int index) const;
  edtNumber_RD& edtTopEnd() const;
  edtNumber_RD& edtLeftEnd() const;
  edtNumber_RD& edtLength() const;
  edtNumber_RD& edtLeft() const;
  edtNumber_RD& edtTop() const;
  lstPopup& lstStraight() const;
  cntColorPicker& btnColor() const;
  edtNumber_RD& edtThickness() const;
  lstPopup& lstLineType() const;
  edtNumber_RD& edtPointSpace() const;
  cntBool_Value& btnVisible_Preview() const;
  cntBool_Value& btnVisible_Print() const;

  const fw::Ref<CQVRLine_Builder>& Element() const { return eoElement; }

  bool edtName_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtName_GotFocus(fw::RectControl& sender);
  void edtName_OnLostFocus(edtField& sender);
  bool edtName_OnKeyDown(edtField& sender, const fw::String& key);
  bool edtTopEnd_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtTopEnd_GotFocus(fw::RectControl& sender);
  void edtTopEnd_OnLostFocus(edtNumber& sender);
  bool edtLeftEnd_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLeftEnd_GotFocus(fw::RectControl& sender);
  void edtLeftEnd_OnLostFocus(edtNumber& sender);
  bool edtLength_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLength_GotFocus(fw::RectControl& sender);
  void edtLength_OnLostFocus(edtNumber& sender);
  bool edtLeft_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLeft_GotFocus(fw::RectControl& sender);
  void edtLeft_OnLostFocus(edtNumber& sender);
  bool edtTop_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtTop_GotFocus(fw::RectControl& sender);
  void edtTop_OnLostFocus(edtNumber& sender);
  void lstStraight_OnKeyChanged(lstPopup& sender);
  void lstStraight_OnGotFocus(lstPopup& sender);
  fw::RectControl* lstStraight_OnGetNextFocusControl(lstPopup& sender);
  void btnColor_DataChanged(cntColorPicker& sender);
  void btnColor_Open(fw::ContainerControl& sender);
  bool edtThickness_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtThickness_GotFocus(fw::RectControl& sender);
  void edtThickness_OnLostFocus(edtNumber& sender);
  void lstLineType_OnKeyChanged(lstPopup& sender);
  void lstLineType_OnGotFocus(lstPopup& sender);
  fw::RectControl* lstLineType_OnGetNextFocusControl(lstPopup& sender);
  bool edtPointSpace_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtPointSpace_GotFocus(fw::RectControl& sender);
  void edtPointSpace_OnLostFocus(edtNumber& sender);
  fw::RectControl* edtPointSpace_OnGetNextFocusControl(edtNumber& sender);
  void btnVisible_Preview_Open(fw::ContainerControl& sender);
  bool btnVisible_Preview_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnVisible_Preview_onKeyDown(cntBool_Value& sender, const fw::String& key);
  void btnVisible_Preview_onGotFocus(cntBool_Value& sender);
  void btnVisible_Preview_onChanged(cntBool_Value& sender);
  void btnVisible_Print_Open(fw::ContainerControl& sender);
  void btnVisible_Print_onGotFocus(cntBool_Value& sender);
  void btnVisible_Print_onKeyDown(cntBool_Value& sender, const fw::String& key);
  bool btnVisible_Print_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnVisible_Print_onChanged(cntBool_Value& sender);

  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);
  fw::RectControl* FirstControl() override;

 protected:
  // The applying operations: each takes one control into the line. Not
  // built yet: they change nothing (a name is reported as accepted).
  virtual void Change_Color() {}
  void Change_Left() override {}
  virtual void Change_LeftEnd() {}
  virtual void Change_Length() {}
  virtual void Change_LineType(std::int32_t /*style*/) {}
  bool Change_Name() override { return true; }
  virtual void Change_PointSpace() {}
  virtual void Change_Straight() {}
  virtual void Change_Thickness() {}
  void Change_Top() override {}
  virtual void Change_TopEnd() {}
  void Change_VisiblePreview() override {}
  void Change_VisiblePrint() override {}
  // Takes the edited line; its values are not shown in the fields yet.
  void Element_DataLoad() override;
  void init() override;
  // "Durchgezogen" (1), "Gepunktet" (2), the first chosen.
  virtual void Init_lstLineType();
  // "-" ("none"), "Horizontal", "Vertical", "Links -> Rechts, Diagonal",
  // "Rechts -> Links, Diagonal", the first chosen.
  virtual void Init_lstStraight();

  fw::Ref<CQVRLine_Builder> eoElement;
};

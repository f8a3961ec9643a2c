// The property panel of a check box: its name, position and size in the
// designer's measuring unit, border width and colour, the thickness and
// colour of its check lines (the two diagonals drawn when it is checked),
// its value condition (whether it is drawn checked), and the print and
// preview conditions. Edits follow the editing rule of every element
// panel; the value condition is stored as typed, letter case aside like
// the other conditions.
#pragma once

#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CBuilder_PropertyRows.h"
#include "designer/CBuilder_PropertySet.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRCheckbox_Builder;

class cntBuilder_Property_CheckBox : public CBuilder_CheckBoxRows {
 public:
  cntBuilder_Property_CheckBox();
  ~cntBuilder_Property_CheckBox() override;

  // The shared rows and the panel's own (see CBuilder_PropertyForm).
  static const CBuilder_PropertyForm& Form();
  // The panel's control sets made from its own classes, each with its
  // model member (see PanelSetMember).
  using RowLabels = PanelSet<cntBuilder_Property_CheckBox, kRowLabels, 0>;
  using GroupTitles = PanelSet<cntBuilder_Property_CheckBox, kGroupTitles, 0>;
  using CBuilder_PropertyRows::lblBez;
  class lblBez;
  class lblGroup;

  // The group titles are members 0, 3 and 4; nil for any other index.
  labSubtitle* lblGroup(int index) const;
  cntColorPicker& btnChecklineColor() const;
  edtNumber_RD& edtCheckLineThickness() const;
  cntBool_Value& btnValue() const;

  const fw::Ref<CQVRCheckbox_Builder>& Element() const { return eoElement; }

  void btnChecklineColor_Open(fw::ContainerControl& sender);
  void btnChecklineColor_DataChanged(cntColorPicker& sender);
  fw::RectControl* edtBorderWidth_OnGetNextFocusControl(edtNumber& sender);
  bool edtCheckLineThickness_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtCheckLineThickness_GotFocus(fw::RectControl& sender);
  void edtCheckLineThickness_OnLostFocus(edtNumber& sender);
  fw::RectControl* edtCheckLineThickness_OnGetNextFocusControl(edtNumber& sender);
  void btnValue_onChanged(cntBool_Value& sender);
  bool btnValue_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnValue_onKeyDown(cntBool_Value& sender, const fw::String& key);

  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);

 protected:
  fw::Ref<CQVRPrintElement> Edited() const override;
  void Change_BorderColor() override;
  void Change_BorderWidth() override;
  virtual void Change_CheckLineColor();
  virtual void Change_ChecklineThickness();
  void Change_Height() override;
  virtual void Change_Value();
  void Change_Width() override;
  void Element_DataLoad() override;
  void init() override;

  fw::Ref<CQVRCheckbox_Builder> eoElement;

 private:
  UnitValue CheckLineValue() const;
};

class cntBuilder_Property_CheckBox::lblBez : public PanelSetMember<labLabel, cntBuilder_Property_CheckBox, RowLabels> {
 public:
  using PanelSetMember::PanelSetMember;
};
class cntBuilder_Property_CheckBox::lblGroup : public PanelSetMember<labSubtitle, cntBuilder_Property_CheckBox, GroupTitles> {
 public:
  using PanelSetMember::PanelSetMember;
};

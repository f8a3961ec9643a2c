// The property panel of an oval: its name, position and size in the
// designer's measuring unit, whether it is filled (the fill colour only
// while it is), its fill and border colours, border thickness, and the
// print and preview conditions. Edits follow the editing rule of every
// element panel.
#pragma once

#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CBuilder_PropertyEditing.h"
#include "designer/CBuilder_PropertySet.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVROval;
class CQVROval_Builder;
class cntBool_Value;
class cntColorPicker;
class edtField;
class edtField_RD;
class edtNumber;
class edtNumber_RD;
class lstPopup;
namespace fw {
class RectControl;
}

class cntBuilder_Property_Oval : public CBuilder_PropertyEditing<CBuilder_Property_Element> {
 public:
  cntBuilder_Property_Oval();
  ~cntBuilder_Property_Oval() override;

  // The panel's control sets made from its own classes, each with its
  // model member (see PanelSetMember).
  struct RowLabels {
    static const fw::ControlSpec& Model();
    static std::span<const fw::HandlerSpec> Handlers();
  };
  struct GroupTitles {
    static const fw::ControlSpec& Model();
    static std::span<const fw::HandlerSpec> Handlers();
  };
  class lblBez;
  class lblGroup;

  labLabel& lblBez(int index) const;
  cntColorPicker& btnFillColor() const;
  cntColorPicker& btnBorderColor() const;
  labSubtitle& lblGroup(int index) const;
  edtNumber_RD& edtBorderWidth() const;
  lstPopup& lstBackground() const;
  edtField_RD& edtName() const;
  edtNumber_RD& edtTop() const;
  edtNumber_RD& edtLeft() const;
  edtNumber_RD& edtWidth() const;
  edtNumber_RD& edtHeight() const;
  cntBool_Value& btnVisible_Preview() const;
  cntBool_Value& btnVisible_Print() const;

  const fw::Ref<CQVROval_Builder>& Element() const { return eoElement; }

  void btnFillColor_DataChanged(cntColorPicker& sender);
  void btnFillColor_Open(fw::ContainerControl& sender);
  void btnBorderColor_DataChanged(cntColorPicker& sender);
  void btnBorderColor_Open(fw::ContainerControl& sender);
  bool edtBorderWidth_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtBorderWidth_GotFocus(fw::RectControl& sender);
  void edtBorderWidth_OnLostFocus(edtNumber& sender);
  fw::RectControl* edtBorderWidth_OnGetNextFocusControl(edtNumber& sender);
  void lstBackground_OnKeyChanged(lstPopup& sender);
  void lstBackground_OnGotFocus(lstPopup& sender);
  fw::RectControl* lstBackground_OnGetNextFocusControl(lstPopup& sender);
  bool edtName_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtName_GotFocus(fw::RectControl& sender);
  void edtName_OnLostFocus(edtField& sender);
  bool edtName_OnKeyDown(edtField& sender, const fw::String& key);
  bool edtTop_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtTop_GotFocus(fw::RectControl& sender);
  void edtTop_OnLostFocus(edtNumber& sender);
  bool edtLeft_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLeft_GotFocus(fw::RectControl& sender);
  void edtLeft_OnLostFocus(edtNumber& sender);
  bool edtWidth_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtWidth_GotFocus(fw::RectControl& sender);
  void edtWidth_OnLostFocus(edtNumber& sender);
  bool edtHeight_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtHeight_GotFocus(fw::RectControl& sender);
  void edtHeight_OnLostFocus(edtNumber& sender);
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
  void Change_Background() override;
  void Change_BackgroundColor() override;
  void Change_BorderColor() override;
  void Change_BorderWidth() override;
  void Change_Height() override;
  void Change_Left() override;
  bool Change_Name() override;
  void Change_Top() override;
  void Change_VisiblePreview() override;
  void Change_VisiblePrint() override;
  void Change_Width() override;
  void Element_DataLoad() override;
  void init() override;

  fw::Ref<CQVROval_Builder> eoElement;
};

class cntBuilder_Property_Oval::lblBez : public PanelSetMember<labLabel, cntBuilder_Property_Oval, RowLabels> {
 public:
  using PanelSetMember::PanelSetMember;
};
class cntBuilder_Property_Oval::lblGroup : public PanelSetMember<labSubtitle, cntBuilder_Property_Oval, GroupTitles> {
 public:
  using PanelSetMember::PanelSetMember;
};

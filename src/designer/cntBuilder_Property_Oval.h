// The property panel of an oval: its name, position and size in the
// designer's measuring unit, whether it is filled (the fill colour only
// while it is), its fill and border colours, border thickness, and the
// print and preview conditions. Edits follow the editing rule of every
// element panel.
#pragma once

#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CBuilder_PropertyRows.h"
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

class cntBuilder_Property_Oval : public CBuilder_PropertySizeRows<CBuilder_Property_Element> {
 public:
  cntBuilder_Property_Oval();
  ~cntBuilder_Property_Oval() override;

  // The shared rows and the panel's own (see CBuilder_PropertyForm).
  static const CBuilder_PropertyForm& Form();
  // The panel's control sets made from its own classes, each with its
  // model member (see PanelSetMember).
  using RowLabels = PanelSet<cntBuilder_Property_Oval, kRowLabels, 6>;
  using GroupTitles = PanelSet<cntBuilder_Property_Oval, kGroupTitles, 1>;
  using CBuilder_PropertyRows::lblBez;
  using CBuilder_PropertyRows::lblGroup;
  class lblBez;
  class lblGroup;

  cntColorPicker& btnFillColor() const;
  cntColorPicker& btnBorderColor() const;
  edtNumber_RD& edtBorderWidth() const;
  lstPopup& lstBackground() const;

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

  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);

 protected:
  fw::Ref<CQVRPrintElement> Edited() const override;
  void Change_Background() override;
  void Change_BackgroundColor() override;
  void Change_BorderColor() override;
  void Change_BorderWidth() override;
  void Change_Height() override;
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

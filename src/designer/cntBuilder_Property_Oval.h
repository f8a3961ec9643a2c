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

class cntBuilder_Property_Oval : public CBuilder_OvalRows {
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

  const fw::Ref<CQVROval_Builder>& Element() const { return eoElement; }

  fw::RectControl* edtBorderWidth_OnGetNextFocusControl(edtNumber& sender);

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

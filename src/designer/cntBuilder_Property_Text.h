// The property panel of a text element: its name, position and size in the
// designer's measuring unit, the text with line wrap, alignment and
// rotation, the font (name, size, bold, italic, underline, colour) and the
// print and preview conditions. One panel serves every text element; the
// design surface hands it the unit and the element.
//
// A text counts as rotated when its angle is exactly -1.57 (the angle the
// rotate button sets); every other angle, +1.57 included, shows as
// unrotated. A rotated text shows its width in the height field; the width
// field shows 0 and is disabled. The text is compared exactly (letter case
// counts); every change but the name and the conditions lays the text out
// again before the page is redrawn.
#pragma once

#include <cstdint>

#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CBuilder_PropertyRows.h"
#include "designer/CBuilder_PropertySet.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRText_Builder;
class cntTextedit;

class cntBuilder_Property_Text : public CBuilder_TextRows {
 public:
  cntBuilder_Property_Text();
  ~cntBuilder_Property_Text() override;

  // The shared rows and the panel's own (see CBuilder_PropertyForm).
  static const CBuilder_PropertyForm& Form();
  // The panel's control sets: row labels, group titles and alignment
  // buttons, each with its model member 0 (see PanelSetMember).
  using RowLabels = PanelSet<cntBuilder_Property_Text, kRowLabels, 0>;
  using GroupTitles = PanelSet<cntBuilder_Property_Text, kGroupTitles, 0>;
  using AlignButtons = PanelSet<cntBuilder_Property_Text, kAlignButtons, 0>;
  using CBuilder_PropertyRows::lblBez;
  using CBuilder_PropertyRows::lblGroup;
  class lblBez;
  class lblGroup;
  class btnTextAlign;

  // The edited element (nil until an element was loaded).
  fw::Ref<CQVRText_Builder> eoElement;

  cntTextedit& edtText() const;
  CQGGrid_PictButton& btnLineWrap() const;
  CQGGrid_PictButton& btnTextAlign(int index) const;
  CQGGrid_PictButton& btnRotateAngle() const;

  // Handlers of the controls' events.
  fw::RectControl* edtHeight_OnGetNextFocusControl(edtNumber& sender);
  void edtText_TextChanged(cntTextedit& sender);
  bool edtText_KeyDown(fw::RectControl& sender, const fw::String& key);
  void edtText_onKeyDown(cntTextedit& sender, const fw::String& key);
  void edtText_Open(cntTextedit& sender);
  void edtText_GotFocus(cntTextedit& sender);
  fw::RectControl* lstFontSize_OnGetNextFocusControl(lstPopup& sender);
  void btnLineWrap_Open(CQGGrid_PictButton& sender);
  void btnLineWrap_Action(CQGGrid_PictButton& sender);
  void btnTextAlign_Action(CQGGrid_PictButton& sender);
  void btnRotateAngle_Open(CQGGrid_PictButton& sender);
  void btnRotateAngle_Action(CQGGrid_PictButton& sender);

  // The panel's Open event: runs init.
  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);
  // 1 (a double click in the page view) opens the text dialog.
  void OnPreviewCommand(std::int32_t command) override;

 protected:
  fw::Ref<CQVRPrintElement> Edited() const override;
  CQVRFont* EditedFont() const override;
  void Change_FontSize() override;
  void Change_Height() override;
  virtual void Change_RotateAngle();
  void Change_Text() override;
  virtual void Change_TextAlignment(std::int32_t index);
  void Change_TextAlignment(const fw::String& alignment) override;
  void Change_Width() override;
  void Change_WordWrap() override;
  void Element_DataLoad() override;
  void init() override;
  virtual void setbtnAlignState(const fw::String& alignment);

  // Lays the text out again and tells the surface (modified, redrawn).
  void Element_Applied() override;

 private:
  bool Rotated() const;
  UnitValue WidthValue() const;
  UnitValue HeightValue() const;
};

class cntBuilder_Property_Text::lblBez : public PanelSetMember<labLabel, cntBuilder_Property_Text, RowLabels> {
 public:
  using PanelSetMember::PanelSetMember;
};
class cntBuilder_Property_Text::lblGroup
    : public PanelSetMember<labSubtitle, cntBuilder_Property_Text, GroupTitles> {
 public:
  using PanelSetMember::PanelSetMember;
};
class cntBuilder_Property_Text::btnTextAlign
    : public PanelSetMember<CQGGrid_PictButton, cntBuilder_Property_Text, AlignButtons> {
 public:
  using PanelSetMember::PanelSetMember;
};

// The property panel of a line: its name, start point, length and
// direction, the end point of a free line (in the end-point panel), colour,
// thickness, line type and dot spacing, and the print and preview
// conditions. Each field is applied by the panels' shared rule (nothing
// while loading, only a value that differs as shown, through the accessor
// of the measuring unit, then the page is redrawn).
//
// The line's own rules: its direction decides which fields it uses - a free
// line ("-", key "none") its end point, the others their length; only a
// horizontal or vertical line may be dotted, so for every other direction
// the line type shows "Durchgezogen" and is locked, and the dot spacing is
// open only for a dotted line. A new length leaves the end point alone and
// a new end point the length: nothing is recomputed.
#pragma once

#include <cstdint>

#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CBuilder_PropertyRows.h"
#include "designer/CBuilder_PropertySet.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRLine;
class CQVRLine_Builder;
namespace fw {
class Canvas;
}

class cntBuilder_Property_Line : public CBuilder_PropertyRows<CBuilder_Property_Element> {
 public:
  cntBuilder_Property_Line();
  ~cntBuilder_Property_Line() override;

  // The shared rows and the panel's own (see CBuilder_PropertyForm).
  static const CBuilder_PropertyForm& Form();
  // The panel's control sets made from its own classes, each with its
  // model member (see PanelSetMember): " Interner Name:" for the row
  // labels, " Endpunkte" for the group titles.
  using RowLabels = PanelSet<cntBuilder_Property_Line, kRowLabels, 0>;
  using GroupTitles = PanelSet<cntBuilder_Property_Line, kGroupTitles, 1>;
  using CBuilder_PropertyRows::lblBez;
  using CBuilder_PropertyRows::lblGroup;
  class lblBez;
  class lblGroup;

  fw::Canvas& pnlEndPoints() const;
  edtNumber_RD& edtTopEnd() const;
  edtNumber_RD& edtLeftEnd() const;
  edtNumber_RD& edtLength() const;
  lstPopup& lstStraight() const;
  cntColorPicker& btnColor() const;
  edtNumber_RD& edtThickness() const;
  lstPopup& lstLineType() const;
  edtNumber_RD& edtPointSpace() const;

  const fw::Ref<CQVRLine_Builder>& Element() const { return eoElement; }

  bool edtTopEnd_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtTopEnd_GotFocus(fw::RectControl& sender);
  void edtTopEnd_OnLostFocus(edtNumber& sender);
  bool edtLeftEnd_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLeftEnd_GotFocus(fw::RectControl& sender);
  void edtLeftEnd_OnLostFocus(edtNumber& sender);
  bool edtLength_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLength_GotFocus(fw::RectControl& sender);
  void edtLength_OnLostFocus(edtNumber& sender);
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

  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);

 protected:
  fw::Ref<CQVRPrintElement> Edited() const override;
  // The applying operations: each takes one control into the line.
  virtual void Change_Color();
  virtual void Change_LeftEnd();
  virtual void Change_Length();
  // Also while loading: the dot spacing opens for a dotted line only.
  virtual void Change_LineType(std::int32_t lineType);
  virtual void Change_PointSpace();
  // Also while loading: the fields the chosen direction uses.
  virtual void Change_Straight();
  virtual void Change_Thickness();
  virtual void Change_TopEnd();
  // Length for a straight line, end point for a free one ("none"); the line
  // type only for a horizontal or vertical line, else set to solid.
  virtual void Controls_Enable_Straight(const fw::String& straight);
  // Shows the edited line in the fields, in the panel's unit.
  void Element_DataLoad() override;
  void init() override;
  // "Durchgezogen" (1), "Gepunktet" (2), the first chosen.
  virtual void Init_lstLineType();
  // "-" ("none"), "Horizontal", "Vertical", "Links -> Rechts, Diagonal",
  // "Rechts -> Links, Diagonal", the first chosen.
  virtual void Init_lstStraight();

  fw::Ref<CQVRLine_Builder> eoElement;

 private:
  // The line's own lengths in the panel's unit.
  UnitValue LengthOf(CQVRLine* e) const;
  UnitValue TopEndOf(CQVRLine* e) const;
  UnitValue LeftEndOf(CQVRLine* e) const;
  UnitValue ThicknessOf(CQVRLine* e) const;
  UnitValue DotSpaceOf(CQVRLine* e) const;
  // The key of the line type the list shows.
  std::int32_t ShownLineType() const;
};

class cntBuilder_Property_Line::lblBez : public PanelSetMember<labLabel, cntBuilder_Property_Line, RowLabels> {
 public:
  using PanelSetMember::PanelSetMember;
};
class cntBuilder_Property_Line::lblGroup : public PanelSetMember<labSubtitle, cntBuilder_Property_Line, GroupTitles> {
 public:
  using PanelSetMember::PanelSetMember;
};

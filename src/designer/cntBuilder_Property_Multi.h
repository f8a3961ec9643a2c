// The property panel of a selection of two or more elements: the top and
// the left edge they share, in the designer's measuring unit. A field stays
// empty where the selected elements differ (exactly, to the point). A value
// typed into a field and applied (Return, Enter, leaving the field, Tab in
// the left field) puts every selected element's edge there, whatever kind
// of element it is; for a line only its start point moves. The button
// beside an empty field lines the elements up on the smallest edge among
// them. Nothing else of the elements changes.
//
// The selection is the surface's own, read at each load and each change:
// the elements themselves in the order they were selected, so elements of
// one name are never confused. Whether the selection shares a value is a
// flag of its own beside the value last shown or applied, so any typed
// number - -1 as well - is applied into a field that showed no common value.
//
// The fields allow being empty (switched on when each opens): an empty
// field is how the panel shows "no common value", and an empty field is
// never applied.
#pragma once

#include <vector>

#include "designer/CBuilder_PropertyEditing.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQGGrid_PictButton;
class CQVRPrintElement;
class edtNumber;
class edtNumber_RD;
class labLabel;
class labSubtitle;
namespace fw {
class RectControl;
}

class cntBuilder_Property_Multi : public CBuilder_PropertyEditing<CBuilder_Property> {
 public:
  cntBuilder_Property_Multi();
  ~cntBuilder_Property_Multi() override;

  edtNumber_RD& edtLeft() const;
  labLabel& labLabel1() const;
  edtNumber_RD& edtTop() const;
  labLabel& labLabel2() const;
  labSubtitle& labSubTitle1() const;
  labSubtitle& labSubTitle2() const;
  CQGGrid_PictButton& btnControls_Left() const;
  CQGGrid_PictButton& btnControls_Top() const;

  bool edtLeft_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLeft_GotFocus(fw::RectControl& sender);
  void edtLeft_OnLostFocus(edtNumber& sender);
  bool edtLeft_OnKeyDown(edtNumber& sender, const fw::String& key);
  void edtLeft_OnOpen(edtNumber_RD& sender);
  bool edtTop_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtTop_GotFocus(fw::RectControl& sender);
  void edtTop_OnLostFocus(edtNumber& sender);
  void edtTop_OnOpen(edtNumber_RD& sender);
  bool edtTop_OnKeyDown(edtNumber& sender, const fw::String& key);
  void btnControls_Left_Open(CQGGrid_PictButton& sender);
  void btnControls_Left_Action(CQGGrid_PictButton& sender);
  void btnControls_Top_Open(CQGGrid_PictButton& sender);
  void btnControls_Top_Action(CQGGrid_PictButton& sender);

  // Any call loads the fields from the surface's selection (the value
  // handed over is not kept: the selection is the surface's).
  void Element_Set(const fw::Variant& value) override;
  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);
  fw::RectControl* FirstControl() override;

  // The selected elements, in the order selected (none without a surface).
  const std::vector<fw::Ref<CQVRPrintElement>>& Elements() const;
  // The value a field last showed as common or applied, in the unit, and
  // whether the selection has one.
  double Top_Init() const { return edTop_Init; }
  double Left_Init() const { return edLeft_Init; }
  bool Top_Common() const { return ebTop_Common; }
  bool Left_Common() const { return ebLeft_Common; }

 protected:
  void Change_Left();
  void Change_Top();
  void Element_DataLoad() override;
  void init() override;
  void setTopValue();
  void setLeftValue();
  void Elements_SetLeft();
  void Elements_SetTop();
  // The smallest edge of the selection in points; 0 without elements.
  double Elements_GetMinLeft() const;
  double Elements_GetMinTop() const;

  double edLeft_Init = 0;
  double edTop_Init = 0;
  bool ebLeft_Common = false;
  bool ebTop_Common = false;

 private:
  // One edge of the selection: its field, its value and flag, and the
  // element's field in points.
  struct Edge {
    edtNumber_RD& field;
    double& init;
    bool& common;
    double CQVRPrintElement::*points;
  };
  Edge TopEdge();
  Edge LeftEdge();
  void LoadEdge(const Edge& edge);
  void ApplyEdge(const Edge& edge);
  void AlignEdge(const Edge& edge, double points);
  double ToUnit(double points) const;
  double ToPoints(double value) const;
};

// The property panel of a page. It shows the layout's page setup - paper
// format and orientation (links that open the layout's settings dialog,
// where they are changed), page width and height and the four margins in
// the designer's measuring unit - and edits two things of the page itself:
// its visibility condition and whether its elements are locked against
// being moved with the mouse or the arrow keys.
//
// Edits follow the panels' rule: nothing is written while the panel loads
// or before it opened, a value equal to the stored one (a condition letter
// case aside) is not written, and a written value marks the layout
// modified and redraws the page. Tab in the condition field hands the focus
// to the surface's page list.
#pragma once

#include "designer/CBuilder_PropertyEditing.h"
#include "fw/String.h"

class cntBool_Value;
class labLabel;
class labLink;
class labSubtitle;
class lstPopup;
namespace fw {
class RectControl;
}

class cntBuilder_Property_Page : public CBuilder_PropertyEditing<CBuilder_Property> {
 public:
  cntBuilder_Property_Page();
  ~cntBuilder_Property_Page() override;

  labLabel& lblBez(int index) const;
  labSubtitle& lblGroup(int index) const;
  labLink& lblPaper() const;
  labLink& lblOrientation() const;
  labLabel& lblBorderTop() const;
  labLabel& lblBorderLeft() const;
  labLabel& lblBorderBottom() const;
  labLabel& lblBorderRight() const;
  labLabel& labLabel1() const;
  labLabel& labLabel2() const;
  labLabel& lblWidth() const;
  labLabel& lblHeight() const;
  cntBool_Value& btnVisible() const;
  labLabel& labLabel3() const;
  lstPopup& lstLocked() const;

  // The links open the layout's settings dialog; true: the link's address
  // is never opened.
  bool lblPaper_OnClick(labLink& sender);
  bool lblOrientation_OnClick(labLink& sender);
  void btnVisible_onKeyDown(cntBool_Value& sender, const fw::String& key);
  bool btnVisible_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnVisible_onChanged(cntBool_Value& sender);
  void lstLocked_OnKeyChanged(lstPopup& sender);

  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);
  // The condition's text field.
  fw::RectControl* FirstControl() override;

 protected:
  void Change_Locked();
  void Change_Visible();
  void Element_DataLoad() override;
  void init() override;
};

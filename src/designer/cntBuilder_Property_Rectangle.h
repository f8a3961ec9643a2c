// The property panel of a rectangle: its name, position and size in the
// designer's measuring unit, its one-line text with alignment, the text's
// font, size, style and colour, whether it is filled, its fill and border
// colours, border width and corner radius, and the print and preview
// conditions. The field-insert button stays hidden; the text field takes
// its place. Edits follow the editing rule of every element panel; the
// rectangle has no text layout of its own to redo.
#pragma once

#include <cstdint>

#include "controls/CQGGrid_PictButton.h"
#include "designer/CBuilder_PropertyRows.h"
#include "designer/CBuilder_PropertySet.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRRectangle;
class CQVRRectangle_Builder;

class cntBuilder_Property_Rectangle : public CBuilder_RectangleRows {
 public:
  cntBuilder_Property_Rectangle();
  ~cntBuilder_Property_Rectangle() override;

  // The shared rows and the panel's own (see CBuilder_PropertyForm).
  static const CBuilder_PropertyForm& Form();
  // The panel's control sets made from its own classes, each with its
  // model member (see PanelSetMember).
  using AlignButtons = PanelSet<cntBuilder_Property_Rectangle, kAlignButtons, 1>;
  class btnTextAlign;

  CQGGrid_PictButton& btnTextAlign(int index) const;
  edtField_RD& edtText() const;
  edtNumber_RD& edtCornerradius() const;
  CQGGrid_PictButton& btnFieldInsert() const;

  const fw::Ref<CQVRRectangle_Builder>& Element() const { return eoElement; }

  // Handlers of the controls' events.
  void edtText_OnLostFocus(edtField& sender);
  bool edtText_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtText_GotFocus(fw::RectControl& sender);
  fw::RectControl* edtText_OnGetNextFocusControl(edtField& sender);
  void btnFieldInsert_Open(CQGGrid_PictButton& sender);
  void btnFieldInsert_Action(CQGGrid_PictButton& sender);
  void btnTextAlign_Action(CQGGrid_PictButton& sender);
  fw::RectControl* lstFontSize_OnGetNextFocusControl(lstPopup& sender);
  bool edtCornerradius_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtCornerradius_OnLostFocus(edtNumber& sender);
  void edtCornerradius_GotFocus(fw::RectControl& sender);
  fw::RectControl* edtCornerradius_OnGetNextFocusControl(edtNumber& sender);

  // The panel's Open event: runs init.
  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);

 protected:
  fw::Ref<CQVRPrintElement> Edited() const override;
  CQVRFont* EditedFont() const override;
  void Change_Background() override;
  void Change_BackgroundColor() override;
  void Change_BorderColor() override;
  void Change_BorderWidth() override;
  virtual void Change_Cornerradius();
  void Change_FontSize() override;
  void Change_Height() override;
  void Change_Text() override;
  void Change_TextAlignment(const fw::String& alignment) override;
  void Change_Width() override;
  void Element_DataLoad() override;
  void init() override;
  virtual void setbtnAlignState(const fw::String& alignment);

  fw::Ref<CQVRRectangle_Builder> eoElement;

 private:
  UnitValue CornerradiusOf(CQVRRectangle* e) const;
};

class cntBuilder_Property_Rectangle::btnTextAlign : public PanelSetMember<CQGGrid_PictButton, cntBuilder_Property_Rectangle, AlignButtons> {
 public:
  using PanelSetMember::PanelSetMember;
};

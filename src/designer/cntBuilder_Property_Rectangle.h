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
#include "designer/CBuilder_PropertyEditing.h"
#include "designer/CBuilder_PropertySet.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRRectangle;
class CQVRRectangle_Builder;
class FontPopupMenu;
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
class RectControl;
}

class cntBuilder_Property_Rectangle : public CBuilder_PropertyEditing<CBuilder_Property_ElementWithText> {
 public:
  cntBuilder_Property_Rectangle();
  ~cntBuilder_Property_Rectangle() override;

  // The panel's control sets made from its own classes, each with its
  // model member (see PanelSetMember).
  struct AlignButtons {
    static const fw::ControlSpec& Model();
    static std::span<const fw::HandlerSpec> Handlers();
  };
  class btnTextAlign;

  labLabel& lblBez(int index) const;
  edtField_RD& edtName() const;
  labSubtitle& lblGroup(int index) const;
  edtNumber_RD& edtTop() const;
  edtNumber_RD& edtLeft() const;
  edtNumber_RD& edtWidth() const;
  edtNumber_RD& edtHeight() const;
  cntColorPicker& btnFillColor() const;
  cntColorPicker& btnBorderColor() const;
  cntColorPicker& btnColor() const;
  lstPopup& lstFontSize() const;
  CQGGrid_PictButton& btnTextAlign(int index) const;
  FontPopupMenu& lstFont() const;
  CQGGrid_PictButton& btnBold() const;
  CQGGrid_PictButton& btnItalic() const;
  CQGGrid_PictButton& btnUnderline() const;
  edtField_RD& edtText() const;
  edtNumber_RD& edtCornerradius() const;
  edtNumber_RD& edtBorderWidth() const;
  lstPopup& lstBackground() const;
  CQGGrid_PictButton& btnFieldInsert() const;
  cntBool_Value& btnVisible_Preview() const;
  cntBool_Value& btnVisible_Print() const;

  const fw::Ref<CQVRRectangle_Builder>& Element() const { return eoElement; }

  // Handlers of the controls' events.
  bool edtName_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtName_GotFocus(fw::RectControl& sender);
  void edtName_OnLostFocus(edtField& sender);
  bool edtName_OnKeyDown(edtField& sender, const fw::String& key);
  bool edtTop_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtTop_OnLostFocus(edtNumber& sender);
  void edtTop_GotFocus(fw::RectControl& sender);
  bool edtLeft_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtLeft_OnLostFocus(edtNumber& sender);
  void edtLeft_GotFocus(fw::RectControl& sender);
  bool edtWidth_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtWidth_OnLostFocus(edtNumber& sender);
  void edtWidth_GotFocus(fw::RectControl& sender);
  bool edtHeight_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtHeight_OnLostFocus(edtNumber& sender);
  void edtHeight_GotFocus(fw::RectControl& sender);
  void edtText_OnLostFocus(edtField& sender);
  bool edtText_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtText_GotFocus(fw::RectControl& sender);
  fw::RectControl* edtText_OnGetNextFocusControl(edtField& sender);
  void btnFieldInsert_Open(CQGGrid_PictButton& sender);
  void btnFieldInsert_Action(CQGGrid_PictButton& sender);
  void btnTextAlign_Open(CQGGrid_PictButton& sender);
  void btnTextAlign_Action(CQGGrid_PictButton& sender);
  void lstFont_OnKeyChanged(lstPopup& sender);
  void lstFont_OnGotFocus(lstPopup& sender);
  void lstFontSize_OnKeyChanged(lstPopup& sender);
  void lstFontSize_OnGotFocus(lstPopup& sender);
  fw::RectControl* lstFontSize_OnGetNextFocusControl(lstPopup& sender);
  void btnBold_Action(CQGGrid_PictButton& sender);
  void btnBold_Open(CQGGrid_PictButton& sender);
  void btnItalic_Action(CQGGrid_PictButton& sender);
  void btnItalic_Open(CQGGrid_PictButton& sender);
  void btnUnderline_Action(CQGGrid_PictButton& sender);
  void btnUnderline_Open(CQGGrid_PictButton& sender);
  void btnColor_DataChanged(cntColorPicker& sender);
  void btnColor_Open(fw::ContainerControl& sender);
  void lstBackground_OnKeyChanged(lstPopup& sender);
  void lstBackground_OnGotFocus(lstPopup& sender);
  fw::RectControl* lstBackground_OnGetNextFocusControl(lstPopup& sender);
  void btnFillColor_DataChanged(cntColorPicker& sender);
  void btnFillColor_Open(fw::ContainerControl& sender);
  void btnBorderColor_DataChanged(cntColorPicker& sender);
  void btnBorderColor_Open(fw::ContainerControl& sender);
  bool edtBorderWidth_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtBorderWidth_OnLostFocus(edtNumber& sender);
  void edtBorderWidth_GotFocus(fw::RectControl& sender);
  bool edtCornerradius_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtCornerradius_OnLostFocus(edtNumber& sender);
  void edtCornerradius_GotFocus(fw::RectControl& sender);
  fw::RectControl* edtCornerradius_OnGetNextFocusControl(edtNumber& sender);
  void btnVisible_Print_Open(fw::ContainerControl& sender);
  void btnVisible_Print_onGotFocus(cntBool_Value& sender);
  void btnVisible_Print_onKeyDown(cntBool_Value& sender, const fw::String& key);
  bool btnVisible_Print_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnVisible_Print_onChanged(cntBool_Value& sender);
  void btnVisible_Preview_Open(fw::ContainerControl& sender);
  bool btnVisible_Preview_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnVisible_Preview_onKeyDown(cntBool_Value& sender, const fw::String& key);
  void btnVisible_Preview_onGotFocus(cntBool_Value& sender);
  void btnVisible_Preview_onChanged(cntBool_Value& sender);

  // The panel's Open event: runs init.
  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);
  fw::RectControl* FirstControl() override;

 protected:
  void Change_Background() override;
  void Change_BackgroundColor() override;
  void Change_BorderColor() override;
  void Change_BorderWidth() override;
  virtual void Change_Cornerradius();
  void Change_FontBold() override;
  void Change_FontColor() override;
  void Change_FontItalic() override;
  void Change_FontName() override;
  void Change_FontSize() override;
  void Change_FontUnderline() override;
  void Change_Height() override;
  void Change_Left() override;
  bool Change_Name() override;
  void Change_Text() override;
  void Change_TextAlignment(const fw::String& alignment) override;
  void Change_Top() override;
  void Change_VisiblePreview() override;
  void Change_VisiblePrint() override;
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

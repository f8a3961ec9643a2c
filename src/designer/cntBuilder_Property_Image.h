// The property panel of an image: its name, position and shown size in the
// designer's measuring unit, the path of its picture file (typed, or chosen
// in the open dialog), the picture's own size and resolution, the scale in
// percent, and the print and preview conditions. Edits follow the editing
// rule of every element panel. A typed width or height scales the picture
// keeping its proportions (or sizes the placeholder box while there is no
// picture). A path is stored as typed; the picture itself is read only by
// the element's drawing, from a regular file within the picture read limit,
// so no path (a pipe, a device, a folder, a huge file) can hold up the
// designer.
#pragma once

#include "designer/CBuilder_PropertyEditing.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQGGrid_PictButton;
class CQVRImage_Builder;
class cntBool_Value;
class edtField;
class edtField_RD;
class edtNumber;
class edtNumber_RD;
class labLabel;
class labSubtitle;
namespace fw {
class RectControl;
}

class cntBuilder_Property_Image : public CBuilder_PropertyEditing<CBuilder_Property_Element> {
 public:
  cntBuilder_Property_Image();
  ~cntBuilder_Property_Image() override;

  labLabel& lblBez(int index) const;
  edtField_RD& edtName() const;
  labSubtitle& lblGroup(int index) const;
  edtNumber_RD& edtTop() const;
  edtNumber_RD& edtLeft() const;
  edtNumber_RD& edtWidth() const;
  edtNumber_RD& edtHeight() const;
  edtField_RD& edtPict_Path() const;
  CQGGrid_PictButton& btnPict_Open() const;
  labLabel& lblOriginalWidth() const;
  labLabel& lblResolution() const;
  edtNumber_RD& edtScaling() const;
  labLabel& lblOriginalHeight() const;
  cntBool_Value& btnVisible_Preview() const;
  cntBool_Value& btnVisible_Print() const;

  const fw::Ref<CQVRImage_Builder>& Element() const { return eoElement; }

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
  fw::RectControl* edtPict_Path_OnGetNextFocusControl(edtField& sender);
  void edtPict_Path_GotFocus(fw::RectControl& sender);
  bool edtPict_Path_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtPict_Path_OnLostFocus(edtField& sender);
  void btnPict_Open_Open(CQGGrid_PictButton& sender);
  void btnPict_Open_Action(CQGGrid_PictButton& sender);
  bool edtScaling_OnKeyEndOfLine(edtNumber& sender, const fw::String& key);
  void edtScaling_GotFocus(fw::RectControl& sender);
  void edtScaling_OnLostFocus(edtNumber& sender);
  fw::RectControl* edtScaling_OnGetNextFocusControl(edtNumber& sender);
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
  void Change_Height() override;
  void Change_Left() override;
  bool Change_Name() override;
  void Change_Top() override;
  void Change_VisiblePreview() override;
  void Change_VisiblePrint() override;
  void Change_Width() override;
  // The picture button: the open dialog's choice becomes the path (also the
  // same one again); cancelling changes nothing.
  virtual void Change_Picture();
  // The typed path, stored as typed when it differs from the stored one.
  virtual void Change_Picture_FileName();
  virtual void Change_ScaleFactor();
  void Element_DataLoad() override;
  void init() override;
  // The element scaled to a width and height in millimetres (-1: not
  // given), then the fields reloaded.
  virtual void ScaleTo(double width_mm, double height_mm);

  fw::Ref<CQVRImage_Builder> eoElement;

 private:
  // The shown size in the unit; a value written is scaled to through ScaleTo.
  UnitValue WidthValue();
  UnitValue HeightValue();
  double ToMM(double value) const;
  // After the path changed: the element drawn (which reads the picture),
  // the fields reloaded, the change told.
  void PictureChanged();
};

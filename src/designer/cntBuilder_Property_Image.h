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

#include "designer/CBuilder_PropertyRows.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRImage_Builder;

class cntBuilder_Property_Image : public CBuilder_PropertySizeRows<CBuilder_Property_Element> {
 public:
  cntBuilder_Property_Image();
  ~cntBuilder_Property_Image() override;

  // The shared rows and the panel's own (see CBuilder_PropertyForm).
  static const CBuilder_PropertyForm& Form();

  edtField_RD& edtPict_Path() const;
  CQGGrid_PictButton& btnPict_Open() const;
  labLabel& lblOriginalWidth() const;
  labLabel& lblResolution() const;
  edtNumber_RD& edtScaling() const;
  labLabel& lblOriginalHeight() const;

  const fw::Ref<CQVRImage_Builder>& Element() const { return eoElement; }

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

  using CBuilder_Property::Event_Open;
  void Event_Open(CBuilder_Property& sender);

 protected:
  fw::Ref<CQVRPrintElement> Edited() const override;
  void Change_Height() override;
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

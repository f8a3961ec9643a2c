// The designer's elements: the report engine's print elements with a
// selection state. Each starts unselected; every property the layout loader
// sets is the print element's own.
#pragma once

#include "reports/CQVRImage.h"
#include "reports/CQVRLine.h"
#include "reports/CQVRRectangle.h"
#include "reports/CQVRText.h"

class CQVRCheckbox_Builder : public CQVRCheckbox {
 public:
  CQVRCheckbox_Builder();
  bool Selected = false;
};

class CQVRImage_Builder : public CQVRImage {
 public:
  CQVRImage_Builder();
  bool Selected = false;
};

class CQVRLine_Builder : public CQVRLine {
 public:
  CQVRLine_Builder();
  bool Selected = false;
};

class CQVROval_Builder : public CQVROval {
 public:
  CQVROval_Builder();
  bool Selected = false;
};

class CQVRRectangle_Builder : public CQVRRectangle {
 public:
  CQVRRectangle_Builder();
  bool Selected = false;
};

class CQVRText_Builder : public CQVRText {
 public:
  CQVRText_Builder();
  bool Selected = false;
  // After a property was changed in the designer: the computed layout
  // (lines, line height, wrapping, shrinking) goes and the text is laid out
  // again; a text that was not shrunk takes its present font size as the
  // size it is saved with.
  void refreshAfterChanges() override;
};

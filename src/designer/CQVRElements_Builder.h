// The designer's elements: the report engine's print elements with a
// selection state and its marks. Each starts unselected; every property the
// layout loader sets is the print element's own.
//
// A selected element draws, after its own shapes and into its own shape
// group, an outline of its box (an oval for an oval, the selection line for
// a line) and four square handles at the corners (a line: one at each end);
// the handle that resizes (bottom right; the end of a horizontal or
// vertical line) is highlighted. The marks are rebuilt with the element at
// every Refresh, scaled by Resolution_DPI / 72, and never exported or
// written to the layout file. In the designer an element is drawn whatever
// its preview condition says (the stored condition is kept); an image
// without a picture of its own shows a grey frame of its extent.
#pragma once

#include "reports/CQVRImage.h"
#include "reports/CQVRLine.h"
#include "reports/CQVRRectangle.h"
#include "reports/CQVRText.h"

namespace fw {
class CurveShape;
}

// The mark styles, shared by the six classes.
namespace builder_marks {
fw::Color HandleBorderColor();     // 11DFDF, also outlines and the selection line
fw::Color HandleHighlightColor();  // 33AEDF, the resize handle
// A handle of 2 x 2 points centred on (x, y), both already scaled.
void AppendHandle(fw::Group2D& group, double x, double y, bool highlighted);
// The outline of the box (l, t, w, h) in points.
void AppendOutline(fw::Group2D& group, double l, double t, double w, double h, fw::Color color);
// The three plain handles on (l, t), (l, t + h), (l + w, t) and the
// highlighted one on (l + w, t + h), box in points.
void AppendBoxHandles(fw::Group2D& group, double l, double t, double w, double h);
}  // namespace builder_marks

class CQVRCheckbox_Builder : public CQVRCheckbox {
 public:
  CQVRCheckbox_Builder();
  bool Selected() const { return ebSelected; }
  // Stores the flag and redraws the element, also when it is unchanged.
  void SetSelected(bool v);
  void Refresh(bool forPreview) override;

 protected:
  void drawSelf_Checkbox() override;
  void drawResizePoints();
  void drawSelectionRectangle();

 private:
  bool ebSelected = false;
};

class CQVRImage_Builder : public CQVRImage {
 public:
  CQVRImage_Builder();
  bool Selected() const { return ebSelected; }
  void SetSelected(bool v);
  void Refresh(bool forPreview) override;

 protected:
  void drawSelf_Image() override;
  void drawDefaultPictEdges();
  void drawResizePoints();
  void drawSelectionRectangle();

 private:
  bool ebSelected = false;
};

class CQVRLine_Builder : public CQVRLine {
 public:
  CQVRLine_Builder();
  bool Selected() const { return ebSelected; }
  void SetSelected(bool v);
  void Refresh(bool forPreview) override;

 protected:
  void drawSelf_Line() override;
  void drawResizePoints(const fw::CurveShape& curve);
  void drawSelectionLine();

 private:
  bool ebSelected = false;
};

class CQVROval_Builder : public CQVROval {
 public:
  CQVROval_Builder();
  bool Selected() const { return ebSelected; }
  void SetSelected(bool v);
  void Refresh(bool forPreview) override;

 protected:
  void drawSelf_Oval() override;
  void drawResizePoints();
  void drawSelectionOval();

 private:
  bool ebSelected = false;
};

class CQVRRectangle_Builder : public CQVRRectangle {
 public:
  CQVRRectangle_Builder();
  bool Selected() const { return ebSelected; }
  void SetSelected(bool v);
  void Refresh(bool forPreview) override;

 protected:
  void drawSelf_Rectangle() override;
  void drawResizePoints();
  void drawSelectionRectangle();

 private:
  bool ebSelected = false;
};

class CQVRText_Builder : public CQVRText {
 public:
  CQVRText_Builder();
  bool Selected() const { return ebSelected; }
  void SetSelected(bool v);
  void Refresh(bool forPreview) override;
  // After a property was changed in the designer: the computed layout
  // (lines, line height, wrapping, shrinking, height) goes and the text is
  // laid out again at 288 dpi, whatever the designer's zoom (the resolution
  // is back when it returns); a text that was not shrunk takes its present
  // font size as the size it is saved with.
  void refreshAfterChanges() override;

 protected:
  void drawSelf_Text() override;
  void drawResizePoints();
  void drawResizePoints_Rotate();
  void drawSelectionRectangle();
  void drawSelectionRectangle_Rotate();

 private:
  // Turned by a quarter (1.57 or -1.57 exactly) with a width.
  bool Rotated() const;
  bool ebSelected = false;
};

// The selection flag of any of the six designer classes: false for another
// object (and nil); setting it redraws the element, and answers whether the
// object is a designer element.
bool BuilderSelected(const fw::Object* element);
bool SetBuilderSelected(fw::Object* element, bool selected);
// One of the six designer classes.
bool IsBuilderElement(const fw::Object* element);

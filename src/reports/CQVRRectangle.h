// Rectangle, check-box and triangle print elements.
//
// A rectangle draws one rounded-rectangle shape (corners of 0 for square
// ones), placed by its centre, and an optional inner text: one text shape,
// or one per character, stacked, when the rectangle is narrower than high.
// A width or height of 0 reaches to two border widths before the right or
// bottom page margin (the stored value stays 0).
//
// A check box adds the cross of its checked state: two diagonal line
// elements over the upper W x W square of its frame.
#pragma once

#include "reports/CQVRPrintElement.h"

class CQVRLine;

class CQVRRectangle : public CQVRPrintElement {
 public:
  CQVRRectangle();
  // Left, top, width, height in millimetres.
  CQVRRectangle(double left, double top, double width, double height);

  fw::Color BorderColor = fw::Color::RGB(0, 0, 0);
  double BorderThickness_Pixel = 1.0;
  fw::Color FillColor = fw::Color::RGB(0, 0, 0);
  bool FillRectangle = false;
  fw::Ref<CQVRFont> Font;
  double Height_Pixel = 0;
  double RoundCornerRadius_Pixel = 0;
  fw::String Text;
  fw::String TextAlign = "center";
  double TextMarginTop_Pixel = 0;
  double TextMargin_Pixel = 0;
  double Width_Pixel = 0;

  bool InCoordinates(double x, double y) override;
  bool InResizeCoordinates(double x, double y, std::int32_t& handle) override;

  virtual double BorderThickness_Inch() const;
  virtual void SetBorderThickness_Inch(double v);
  virtual double BorderThickness_MM() const;
  virtual void SetBorderThickness_MM(double v);
  virtual double Height_Inch() const;
  virtual void SetHeight_Inch(double v);
  virtual double Height_MM() const;
  virtual void SetHeight_MM(double v);
  virtual double RoundCornerRadius_Inch() const;
  virtual void SetRoundCornerRadius_Inch(double v);
  virtual double RoundCornerRadius_MM() const;
  virtual void SetRoundCornerRadius_MM(double v);
  virtual double TextMarginTop_Inch() const;
  virtual void SetTextMarginTop_Inch(double v);
  virtual double TextMarginTop_MM() const;
  virtual void SetTextMarginTop_MM(double v);
  virtual double TextMargin_Inch() const;
  virtual void SetTextMargin_Inch(double v);
  virtual double TextMargin_MM() const;
  virtual void SetTextMargin_MM(double v);
  virtual double Width_Inch() const;
  virtual void SetWidth_Inch(double v);
  virtual double Width_MM() const;
  virtual void SetWidth_MM(double v);

  // The working values of the last drawing.
  double DrawnWidth() const { return edWidth; }
  double DrawnHeight() const { return edHeight; }

 protected:
  void Event_drawSelf() override;
  // The rectangle's own drawSelf: subclasses draw after the rectangle.
  virtual void drawSelf_Rectangle() {}

  double edBorderWidth = 0;
  double edHeight = 0;
  double edTextMargin = 0;
  double edTextMarginTop = 0;
  double edWidth = 0;
  std::int32_t eiRoundCornerRadius = 0;

 private:
  void Rectangle_Translate_Property_To_PropertyPX();
  void DrawText(const fw::RoundRectShape& frame);
};

class CQVRCheckbox : public CQVRRectangle {
 public:
  CQVRCheckbox() = default;
  using CQVRRectangle::CQVRRectangle;

  double CheckLineThickness_Pixel = 2.0;
  fw::Color CheckColor = fw::Color::RGB(0, 0, 0);
  fw::String ValueAsString = "1";

  bool Value() const;
  void SetValue(bool v);

  virtual double CheckLineThickness_MM() const;
  virtual void SetCheckLineThickness_MM(double v);
  virtual double CheckLineThickness_Inch() const;
  virtual void SetCheckLineThickness_Inch(double v);
  // Hands the two check lines, and nothing else, to `filter`; the export
  // state is off afterwards, whatever way it ends.
  virtual void ExportValueTo(CQVRExport_Filter* filter);

 protected:
  void drawSelf_Rectangle() override;
  virtual void drawSelf_Checkbox() {}

 private:
  void drawCheckLines();
};

// The triangle: a rectangle element with three points relative to its own
// left and top, drawn as one closed figure (filled with FillTriangle), after
// the rectangle's frame, which stays only with showRectangle. Moving the
// element moves the triangle. Its size reaches at least to the farthest
// point.
class CQVRTriangle : public CQVRRectangle {
 public:
  using CQVRRectangle::CQVRRectangle;
  CQVRTriangle() = default;

  double PointX1_Pixel = 0, PointY1_Pixel = 0;
  double PointX2_Pixel = 0, PointY2_Pixel = 0;
  double PointX3_Pixel = 0, PointY3_Pixel = 0;
  bool FillTriangle = true;
  bool showRectangle = false;

  double Width_MM() const override;
  double Height_MM() const override;
  double Width_Inch() const override;
  double Height_Inch() const override;

  virtual double PointX1_MM() const;
  virtual double PointY1_MM() const;
  virtual double PointX2_MM() const;
  virtual double PointY2_MM() const;
  virtual double PointX3_MM() const;
  virtual double PointY3_MM() const;
  virtual void SetPointX1_MM(double v);
  virtual void SetPointY1_MM(double v);
  virtual void SetPointX2_MM(double v);
  virtual void SetPointY2_MM(double v);
  virtual void SetPointX3_MM(double v);
  virtual void SetPointY3_MM(double v);
  virtual double PointX1_Inch() const;
  virtual double PointY1_Inch() const;
  virtual double PointX2_Inch() const;
  virtual double PointY2_Inch() const;
  virtual double PointX3_Inch() const;
  virtual double PointY3_Inch() const;
  virtual void SetPointX1_Inch(double v);
  virtual void SetPointY1_Inch(double v);
  virtual void SetPointX2_Inch(double v);
  virtual void SetPointY2_Inch(double v);
  virtual void SetPointX3_Inch(double v);
  virtual void SetPointY3_Inch(double v);

  virtual void SetPoint1_Pixel(double x, double y);
  virtual void SetPoint2_Pixel(double x, double y);
  virtual void SetPoint3_Pixel(double x, double y);
  virtual void SetPoint1_MM(double x, double y);
  virtual void SetPoint2_MM(double x, double y);
  virtual void SetPoint3_MM(double x, double y);
  virtual void SetPoint1_Inch(double x, double y);
  virtual void SetPoint2_Inch(double x, double y);
  virtual void SetPoint3_Inch(double x, double y);
  virtual void setPoints_Pixel(double x1, double y1, double x2, double y2, double x3, double y3);
  virtual void setPoints_MM(double x1, double y1, double x2, double y2, double x3, double y3);
  virtual void setPoints_Inch(double x1, double y1, double x2, double y2, double x3, double y3);

  // The points on the page (margins included) of the last drawing.
  double DrawnPointX(int i) const;
  double DrawnPointY(int i) const;

 protected:
  void drawSelf_Rectangle() override;
  virtual void drawSelf_Triangle() {}

 private:
  void Calculate_Relative_PointsOffset();
  double edPointX1 = 0, edPointY1 = 0, edPointX2 = 0, edPointX3 = 0, edPointY2 = 0, edPointY3 = 0;
};

// Line and oval print elements.
//
// A line is horizontal, vertical, one of the two 45-degree diagonals or free
// (to LeftEnd/TopEnd), solid (one curve shape) or, horizontal and vertical
// only, dotted (one oval shape per dot, never past the margin). A length of
// 0 reaches to the margin. A dotted line of no thickness and no dot space
// draws no dots, and no line draws more than kMaxDots.
//
// An oval is one oval shape in its bounding box.
#pragma once

#include "reports/CQVRPrintElement.h"

class CQVRLine : public CQVRPrintElement {
 public:
  static constexpr int kMaxDots = 100000;

  CQVRLine() = default;
  // Left, top, length, thickness in millimetres; a solid horizontal line.
  CQVRLine(double left, double top, double length, double thickness);

  double DotSpace_Pixel = 0;
  double edDotSpace = 0;
  double LeftEnd_Pixel = 0;
  double Length_Pixel = 0;
  fw::Color LineColor = fw::Color::RGB(0, 0, 0);
  std::int32_t LineStyle = 1;  // 1 solid, 2 dotted
  fw::String Straight = "none";
  double Thickness_Pixel = 1;
  double TopEnd_Pixel = 0;

  bool InCoordinates(double x, double y) override;
  bool InResizeCoordinates(double x, double y, std::int32_t& handle) override;
  // Hands the dots of a dotted line to `filter`, one oval element each.
  virtual void ExportDottedLineTo(CQVRExport_Filter* filter);

  virtual double DotSpace_Inch() const;
  virtual void SetDotSpace_Inch(double v);
  virtual double DotSpace_MM() const;
  virtual void SetDotSpace_MM(double v);
  virtual double LeftEnd_Inch() const;
  virtual void SetLeftEnd_Inch(double v);
  virtual double LeftEnd_MM() const;
  virtual void SetLeftEnd_MM(double v);
  virtual double Length_Inch() const;
  virtual void SetLength_Inch(double v);
  virtual double Length_MM() const;
  virtual void SetLength_MM(double v);
  virtual double Thickness_Inch() const;
  virtual void SetThickness_Inch(double v);
  virtual double Thickness_MM() const;
  virtual void SetThickness_MM(double v);
  virtual double TopEnd_Inch() const;
  virtual void SetTopEnd_Inch(double v);
  virtual double TopEnd_MM() const;
  virtual void SetTopEnd_MM(double v);

  // The working values of the last drawing.
  double DrawnLength() const { return edLength; }
  double DrawnThickness() const { return edThickness; }

 protected:
  void Event_drawSelf() override;
  virtual void drawSelf_Line() {}

  double edLeftEnd = 0;
  double edLength = 0;
  double edThickness = 0;
  double edTopEnd = 0;

 private:
  void Line_translate_Property_To_PropertyPx();
  void DrawDottedLine();
  bool ebExporting_Internal = false;
};

class CQVROval : public CQVRPrintElement {
 public:
  CQVROval() = default;
  // Left, top, width, height in millimetres; filled and outlined in `color`.
  CQVROval(double left, double top, double width, double height, fw::Color color);

  fw::Color BorderColor = fw::Color::RGB(0, 0, 0);
  double BorderThickness_Pixel = 1;
  fw::Color FillColor = fw::Color::RGB(0, 0, 0);
  bool FillOval = true;
  double Height_Pixel = 0;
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
  virtual double Width_Inch() const;
  virtual void SetWidth_Inch(double v);
  virtual double Width_MM() const;
  virtual void SetWidth_MM(double v);

 protected:
  void Event_drawSelf() override;
  virtual void drawSelf_Oval() {}

  double edHeight = 0;
  double edWidth = 0;
};

// The text element: one text in one font in a box. A single line is fitted
// (the font shrunk once, when automatic sizing is on) and cut with "..."; a
// wrapped text is laid out once and keeps its lines; lines are placed by
// Align; a text turned by 3.14, 1.57 or -1.57 radians is rendered into a
// picture (at 288 dpi while exporting) and shown or exported as that.
//
// An export hands the filter onData twice (before the layout and once its
// height is known) and one onText per line of an unturned text, or a
// temporary image element for a turned one.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "reports/CQVRPrintElement.h"

class CQVRText : public CQVRPrintElement {
 public:
  CQVRText();
  // Left and top in millimetres, the text, its font size and font name.
  CQVRText(double left_mm, double top_mm, const fw::String& text, std::int32_t fontSize, const fw::String& fontName);

  fw::String Align = "left";
  bool CuttingTextWithPoints = true;
  fw::Ref<CQVRFont> Font;
  double LineSpace = 1.2;
  fw::String Text;
  fw::String VerticalAlign = "bottom";
  double Width_Pixel = 0;
  bool WrapLines = false;

  // 0, 3.14, 1.57 and -1.57 are kept; every other angle is stored as 0.
  double RotateAngel() const { return edRotateAngel; }
  void SetRotateAngel(double radians);

  bool Font_AutoSize() const { return ebAutoFontSize; }
  // A size above 0 turns automatic shrinking on down to that size; 0 or less
  // turns it off. Both clear the fitted state.
  void SetFont_AutoSize(std::int32_t minSize);
  // The text's own size (the one the layout file keeps) from now on: the
  // font takes it and a fitted text fits anew from it at its next layout.
  void SetFontSize(std::int32_t size);
  // Drops the fitted size: the font has the text's own size again and the
  // next layout fits anew (a text laid out again after a change).
  void Font_Unfit();
  std::int32_t FontSize_Used() const { return Font->FontSize; }
  std::int32_t FontSize_Default() const { return eiDefaultFontSize != 0 ? eiDefaultFontSize : Font->FontSize; }
  std::int32_t FontSize_Min() const { return eiMinFontSize; }
  bool Font_Resized() const { return ebFontResized; }

  virtual double Width_MM() const;
  virtual void SetWidth_MM(double v);
  virtual double Width_Inch() const;
  virtual void SetWidth_Inch(double v);
  virtual double Height_Pixel() const { return edHeight_Pixel; }
  virtual void SetHeight_Pixel(double v) { edHeight_Pixel = v; }
  virtual double Height_MM() const;
  virtual void SetHeight_MM(double v);
  virtual double Height_Inch() const;
  virtual void SetHeight_Inch(double v);

  // The position in DTP points (1/72 inch through inches and millimetres).
  virtual double Left_DTP() const;
  virtual void SetLeft_DTP(double v);
  virtual double Top_DTP() const;
  virtual void SetTop_DTP(double v);
  // Whether the text does not fit its box: a wrapped text by its missing
  // text, a single line by its whole width in the smallest size shrinking
  // may reach (laid out by neither).
  bool Text_IsToLong() const;
  virtual double TextHeight_Inch();
  virtual double TextWidth_MM();
  virtual double TextWidth_Inch();
  // Called after the element's properties were changed (nothing here).
  virtual void refreshAfterChanges() {}

  // The laid-out lines (n counted from 1).
  fw::String Lines(int n) const;
  int LinesCount() const { return static_cast<int>(eaLines.size()); }
  // The height of the laid-out block (laid out first when still 0).
  double TextHeight_MM();
  double TextHeight_Pixel();
  double TextWidth_Pixel() const { return edWidth; }
  // The cut single line when it differs from Text, else "" (laid out first).
  fw::String Text_Cutted();
  // The wrapped text that found no room in the box (wrapped first).
  fw::String Text_Missing();
  // Lays the text out as a drawing would, without drawing or exporting.
  void calculateHeight();

  bool InCoordinates(double x, double y) override;
  bool InResizeCoordinates(double x, double y, std::int32_t& handle) override;

 protected:
  void Event_drawSelf() override;
  virtual void drawSelf_Text() {}

  std::vector<fw::String> eaLines;
  bool ebFontResized = false;
  bool ebWraped = false;
  double edLineHeight = 0;
  double edWidth = 0;
  std::int32_t eiDefaultFontSize = 0;
  double Height = 0;  // mm, to 0.01

 private:
  void RotateText_translate_Property_To_PropertyPx();
  void Text_WrapLine();
  void getSuitableFontSize(const fw::String& text);
  void getnextItemID(int& index) const;
  // Steps of the drawing up to the block height; returns B (drawing units).
  double Layout();
  // A line's width in the font at the measuring resolution, for printing
  // while the element draws for printing.
  double W(const fw::String& s) const;
  // The single line cut to `width` (f_getCuttingText).
  fw::String Cut(const fw::String& text, double width) const;
  // The measuring font's key part: name, measuring size and flags.
  std::string MeasureKey() const;
  bool QuarterTurn() const { return edRotateAngel == 1.57 || edRotateAngel == -1.57; }

  bool ebAutoFontSize = false;
  double edHeight = 0;
  double edHeight_Pixel = 0;
  double edRotateAngel = 0;
  double edWrapWidth = 0;
  std::int32_t eiMinFontSize = 6;
  fw::String esMissingText;
  // What this element measured, by text, font, measuring size and the
  // printing flag (the cuts also by width): the element is laid out when it
  // is built and at every drawing (preview, export, printing), and the same
  // measurement gives the same result. Emptied when it grows past a few
  // dozen entries (a designer changing the text).
  mutable std::unordered_map<std::string, double> widths_;
  mutable std::unordered_map<std::string, fw::String> cuts_;
};

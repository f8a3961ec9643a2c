// The rich-text element: an RTF text held as the layer's StyledText, wrapped
// once into lines of styled segments (breaking only at blanks, a paragraph
// always on a new line, each line aligned by its paragraph), drawn segment
// by segment. To the PDF export filter it goes as a picture rendered at
// 288 dpi through a temporary image element; to any other filter as onData
// only.
#pragma once

#include <vector>

#include "reports/CQVRPrintElement.h"

namespace fw {
class StyledText;
class StyleRun;
}  // namespace fw

class CQVRRtf : public CQVRPrintElement {
 public:
  struct Segment {
    fw::String text;
    fw::Ref<fw::StyleRun> run;
  };
  using Line = std::vector<Segment>;

  // An empty paragraph between two "\par" gets two blanks, so it is wrapped
  // as a blank line.
  explicit CQVRRtf(const fw::String& rtf);
  // An empty rich text.
  CQVRRtf();
  CQVRRtf(double left_mm, double top_mm, const fw::String& rtf);
  ~CQVRRtf() override;

  double Width_Pixel = 0;
  std::vector<std::int32_t> eiAlignments;

  fw::String Text() const;
  fw::String RTFData() const;

  virtual double Width_MM() const;
  virtual void SetWidth_MM(double v);
  virtual double Width_Inch() const;
  virtual void SetWidth_Inch(double v);
  virtual double Height_Pixel();
  virtual void SetHeight_Pixel(double v);
  virtual double Height_MM();
  virtual void SetHeight_MM(double v);
  virtual double Height_Inch();
  virtual void SetHeight_Inch(double v);
  virtual double Text_WidthPixel();

  // The wrapped lines and their heights (for tests and the report engine).
  const std::vector<Line>& WrappedLines() const { return esWrappedText; }
  bool IsWrapped() const { return wrapped_; }
  const std::vector<double>& LineHeights() const { return edLineHeight; }
  const fw::StyledText& StyledText() const { return *esText; }

  // The wrapping (public for the report engine's groups and the tests).
  virtual void Text_Wrap();
  virtual void CalculateLineHeights();

 protected:
  void Event_drawSelf() override;
  virtual void rtf_translate_Property_To_PropertyPx();
  double edHeight() const;

  std::shared_ptr<fw::StyledText> esText;
  double edWidth = 0;
  std::vector<double> edLineHeight;
  std::vector<Line> esWrappedText;
  bool wrapped_ = false;  // the line table exists
  double edHeightRequirement = 0;
};

// CQVRPDF_Contents: the content stream of one page. Each drawing call
// appends one block of operator text; on writing, the blocks are joined in
// call order, encoded in Windows-1252 and, with PDF_CompressContents on,
// Flate-compressed (the plain form when compression gives nothing).
//
// Coordinates are PDF user space in points (origin lower left, y up); the
// caller has converted them. Nothing is checked. The stroking ("RG") and the
// fill/text ("rg") colour are written only when they differ from the last
// one written into this stream; the line width is written every time.
#pragma once

#include <string>
#include <vector>

#include "fw/Color.h"
#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Contents : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_Contents(CQVRPDF_File& file);
  ~CQVRPDF_Contents() override;

  void addLine(float x1, float y1, float x2, float y2, float lineWidth, fw::Color penColor);
  void addRect(float x, float y, float width, float height, float lineWidth, fw::Color penColor);
  void addFilledRect(float x, float y, float width, float height, float lineWidth, fw::Color penColor,
                     fw::Color fillColor);
  // (x, y) starts the baseline; fontName is a resource name such as F1. The
  // angle picks one of four text directions by exact comparison with 3.14,
  // -1.57 and 1.57; any other value is upright.
  void addText(const fw::String& text, float x, float y, const std::string& fontName, float fontSize,
               fw::Color textColor, double angle);
  void addOval(float x, float y, float width, float height, float lineWidth, fw::Color penColor);
  void addFilledOval(float x, float y, float width, float height, float lineWidth, fw::Color penColor,
                     fw::Color fillColor);
  // points: element 0 unused, then x1, y1, x2, y2 ... Drawn only with an
  // upper bound above 4; a lone trailing x is ignored.
  void addPolygon(const std::vector<float>& points, float lineWidth, fw::Color penColor);
  void addFilledPolygon(const std::vector<float>& points, float lineWidth, fw::Color penColor,
                        fw::Color fillColor);
  void addImage(const std::string& imageName, float x, float y, float width, float height);
  void addRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight,
                    float lineWidth, fw::Color penColor);
  void addFilledRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight,
                          float lineWidth, fw::Color penColor, fw::Color fillColor);
  // Operator text appended unchanged (no line end, no colour memory). Only
  // the program's own operators may go here, never a user's text.
  void addRawData(const std::string& rawText);

  // The whole stream text in Windows-1252.
  fw::Bytes compileContentsStream() const;
  // Number of blocks (the upper bound of the block list).
  int BlockCount() const { return static_cast<int>(eaObjects.size()) - 1; }

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override;

 private:
  void PenLine(std::string& b, fw::Color c);
  void FillLine(std::string& b, fw::Color c);
  void WidthLine(std::string& b, float w);
  // The pen colour (when it changed), the fill colour (when given and changed)
  // and the line width that begin a shape.
  std::string ShapeStart(fw::Color pen, const fw::Color* fill, float lineWidth);
  void PolygonBlock(const std::vector<float>& points, float lineWidth, fw::Color pen, const fw::Color* fill);
  void OvalBlock(float x, float y, float w, float h, float lineWidth, fw::Color pen, const fw::Color* fill);
  void RoundRectBlock(float x, float y, float w, float h, float aw, float ah, float lineWidth, fw::Color pen,
                      const fw::Color* fill);

  std::vector<std::string> eaObjects{std::string()};
  std::string oldPenColor;
  std::string oldFillColor;
};

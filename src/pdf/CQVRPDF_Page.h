// Pages of a PDF document: the rectangle written as a PDF array, the common
// base of the page tree and the page, and the page with its content stream.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/Color.h"
#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Contents;
class CQVRPDF_Page_Tree;
class CQVRPDF_Resources;

// Four numbers written "[llx lly urx ury]" in the plain shortest form of a
// Single (595, -225, 0.5); no body object.
class CQVRPDF_Rectangle {
 public:
  CQVRPDF_Rectangle() = default;
  CQVRPDF_Rectangle(float llx, float lly, float urx, float ury)
      : lowerLeftX(llx), lowerLeftY(lly), upperRightX(urx), upperRightY(ury) {}
  float lowerLeftX = 0, lowerLeftY = 0, upperRightX = 0, upperRightY = 0;
  std::string dataStream() const;
};

// Common base of the page tree node and the page. Links are non-owning: the
// document's body list owns every object; freeObject drops them.
class CQVRPDF_Page : public CQVRPDF_Body {
 public:
  CQVRPDF_Page_Tree* parent = nullptr;
  CQVRPDF_Resources* resources = nullptr;
  std::unique_ptr<CQVRPDF_Rectangle> mediaBox;

  // Own value, else the parent's property (one level up only), else none.
  CQVRPDF_Rectangle* getMediaBox() const;
  CQVRPDF_Resources* getResources() const;

 protected:
  void Event_freeObject() override;
  // The subclass's part of freeObject, run after the base dropped its links.
  virtual void Event_freeObjectPage() {}
};

class CQVRPDF_Page_Object : public CQVRPDF_Page {
 public:
  // Appends the page, then its content stream, to the document's body list.
  CQVRPDF_Page_Object(float width, float height, CQVRPDF_File& file, CQVRPDF_Page_Tree* pageTree);

  CQVRPDF_Contents* contents = nullptr;

  // Forwarded unchanged to the content stream.
  void addLine(float x1, float y1, float x2, float y2, float lineWidth, fw::Color penColor);
  void addRect(float x, float y, float width, float height, float lineWidth, fw::Color penColor);
  void addFilledRect(float x, float y, float width, float height, float lineWidth, fw::Color penColor,
                     fw::Color fillColor);
  void addText(const fw::String& text, float x, float y, const std::string& fontName, float fontSize,
               fw::Color textColor, double angle);
  void addOval(float x, float y, float width, float height, float lineWidth, fw::Color penColor);
  void addFilledOval(float x, float y, float width, float height, float lineWidth, fw::Color penColor,
                     fw::Color fillColor);
  void addFilledPolygon(const std::vector<float>& points, float lineWidth, fw::Color penColor,
                        fw::Color fillColor);
  void addPolygon(const std::vector<float>& points, float lineWidth, fw::Color penColor);
  void addImage(const std::string& imageName, float x, float y, float width, float height);
  void addRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight,
                    float lineWidth, fw::Color penColor);
  void addFilledRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight,
                          float lineWidth, fw::Color penColor, fw::Color fillColor);
  void addRawData(const std::string& rawText);

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObjectPage() override;

 private:
  CQVRPDF_Contents& Contents();
};

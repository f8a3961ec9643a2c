// The objects behind a TrueType font: its descriptor (metrics and flags),
// its embedded font program and a widths array object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"
#include "pdf/CQVRPDF_Page.h"

class CQVRPDF_FontFile;

class CQVRPDF_FontDescriptor : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_FontDescriptor(CQVRPDF_File& file);

  float ascent = 0, avgWidth = 0;
  std::unique_ptr<CQVRPDF_Rectangle> fontBBox;  // must be set before writing
  float capHeight = 0, italicAngle = 0, leading = 0, maxWidth = 0, stemH = 0, stemV = 0, xHeight = 0;
  fw::String fontName;  // family and style suffix; set by the font when it is written
  float descent = 0;
  bool isFixedPitch = false, isSerif = false, isSymbolic = false, isScript = false, isItalic = false,
       isAllCap = false, isSmallCap = false, isForceBold = false;
  float missingWidths = 0;
  fw::String fontFamily;
  CQVRPDF_FontFile* FontFile = nullptr;
  float fontWeight = 400;
  std::string fontStretch = "/Normal";
  // Set by the font when it is written: true when the font was written as
  // its standard fallback, which refers to no descriptor; this one is then
  // written as a null object.
  bool unused = false;

  // The flags as decimal text; exactly one of Symbolic (4) and Nonsymbolic (32).
  std::string constructFlags() const;

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override;
};

// The font program, read from FilePath and compressed each time the
// document is written. A missing or unreadable file gives an empty program.
class CQVRPDF_FontFile : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_FontFile(CQVRPDF_File& file);
  fw::String FilePath;
  // As the descriptor's: the font program of a font written as its standard
  // fallback is not read, and the object is written as null.
  bool unused = false;

 protected:
  void Event_getData(PdfOutput& stream) override;
};

// A widths array as an object of its own: "[w0 w1 ... ]".
class CQVRPDF_FontWidths : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_FontWidths(CQVRPDF_File& file);
  std::vector<float> widths{0.f};

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override { widths.clear(); }
};

// CQVRPDF_Font: the font dictionary for one family, bold and italic.
//
// Times, Courier, Symbol, Zapf Dingbats, Arial and Helvetica (exact names,
// any case) are standard fonts: named only, no descriptor, no widths. Every
// other family is a TrueType font with a descriptor object, an inline
// widths array and, on request, an embedded font file; its subtype,
// character range, widths and metrics come from the caller as PDF-style key
// texts (setData, setWidths, setDescriptor). A family whose texts do not
// make a complete font (a subtype, a character range, one width per code,
// a descriptor with its bounding box) is written as the standard Arial of
// its style instead, which is what the export sets every family in that it
// holds no texts for; its descriptor and font file are then written as null
// objects.
#pragma once

#include <string>

#include "fw/Bytes.h"
#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_FontDescriptor;
class CQVRPDF_FontWidths;

class CQVRPDF_Font : public CQVRPDF_Body {
 public:
  CQVRPDF_Font(const fw::String& familyName, bool bold, bool italic, const std::string& resourceName,
               CQVRPDF_File& file);
  ~CQVRPDF_Font() override;

  std::string name;      // F1, F2 ...
  fw::String baseFont;   // family as requested, blanks included
  bool bold = false;
  bool italic = false;
  int appleFontReference = 0;

  // Reads "/Ascent ", "/Descent ", "/FontBBox [" ... from the text into the
  // descriptor; a key missing from the text resets its value. Standard
  // fonts have no descriptor: the call does nothing for them.
  void setDescriptor(const fw::String& text);
  // The widths array text, written after "/Widths " unchanged.
  void setWidths(const fw::String& text);
  // "/SubType /", "/FirstChar ", "/LastChar " (keys ignore case).
  void setData(const fw::String& text);
  // Embeds the font program read from `path` when the document is written.
  // A second call makes another font file object; the newer one is used.
  // Does nothing for a standard font.
  void setFontFile(const fw::String& path, CQVRPDF_File& file);

  bool IsStandard() const { return isInStandard14; }
  const std::string& SubType() const { return subType; }
  int FirstChar() const { return firstChar; }
  int LastChar() const { return lastChar; }
  const std::string& WidthsText() const { return Widths; }
  CQVRPDF_FontDescriptor* Descriptor() const { return fontDescriptor; }
  // Whether the texts make a complete font (always so for a standard font).
  bool IsComplete() const;

  // Texts for setData, setWidths and setDescriptor made from an installed
  // TrueType file (codes 30 ... 255, Windows-1252); empty when the file
  // cannot be read.
  static fw::String DataTextForFile();
  static fw::String WidthsTextFromFile(const fw::String& fontFile);
  static fw::String DescriptorTextFromFile(const fw::String& fontFile);

 protected:
  void Event_getData(PdfOutput& stream) override;
  // A raw table of the font file by its four-letter tag; empty when missing.
  static fw::Bytes getFontTable(const fw::String& fontFile, const fw::String& tag);

 private:
  std::string StyleSuffix() const;

  std::string subType;
  bool isInStandard14 = false;
  int firstChar = 0;
  int lastChar = 0;
  CQVRPDF_FontDescriptor* fontDescriptor = nullptr;
  CQVRPDF_FontWidths* fontWidths = nullptr;  // never set: widths are inline
  std::string Widths;
};

// Reading PDF-style key texts: the text after the first occurrence of key
// (ignoring case) up to the next blank, a second occurrence of the key or
// the end; "" when the key is missing.
std::string PDF_KeyValueText(const std::string& text, const std::string& key);
// The leading decimal number of the key's value; 0 when none.
double PDF_KeyNumber(const std::string& text, const std::string& key);

// CQVRPDF_File: a PDF 1.3 document being built, its drawing interface and
// its saving.
//
// The document owns every numbered object in BodyObjects (index 0 empty; an
// object's number is its index): catalog 1, page tree 2, information 3,
// then each page followed by its content stream; resources, fonts,
// descriptors, font files and images take the next numbers when first asked
// for.
//
// Drawing works in points from the top-left corner of the current page, y
// downwards; every y is flipped against the current page height in single
// precision. Callers set the drawing state (PenWidth, ForeColor, FillColor,
// TextFont, TextSize, Bold, Italic, Underline) before a call; each call reads
// it at that moment. Nothing is validated.
//
// Save writes a complete file or nothing: the whole document is serialised
// first; only when that succeeded is the file written, by the layer's atomic
// writer (a temporary file renamed into place; a link to a file is written
// through, anything else that is no regular file is refused). Any failure
// returns false and leaves what stands at the target as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/Color.h"
#include "fw/Date.h"
#include "fw/FileType.h"
#include "fw/FolderItem.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Catalog;
class CQVRPDF_Info;
class CQVRPDF_Page_Object;
class CQVRPDF_Page_Tree;
class CQVRPDF_Resources;

namespace fw {
class Graphics;
}

class CQVRPDF_File {
 public:
  // Page size in points; makes the catalog, page tree, information object
  // and the first page, which is the current page.
  CQVRPDF_File(int width, int height);
  ~CQVRPDF_File();
  CQVRPDF_File(const CQVRPDF_File&) = delete;
  CQVRPDF_File& operator=(const CQVRPDF_File&) = delete;

  // ---- objects ------------------------------------------------------------
  std::vector<std::unique_ptr<CQVRPDF_Body>> BodyObjects;
  // Takes ownership; called by every object's constructor.
  void AppendBody(CQVRPDF_Body* object);
  CQVRPDF_Catalog* CatalogDictionary = nullptr;
  CQVRPDF_Info* InfoObject = nullptr;
  CQVRPDF_Page_Object* CurrentPage() const { return eoCurrentPage; }
  // The shared resource dictionary; nil until a font or image was asked for.
  CQVRPDF_Resources* Resources() const;

  // ---- drawing state ------------------------------------------------------
  bool Bold = false;
  fw::Color ForeColor;
  bool Italic = false;
  float PenWidth = 0;
  fw::String TextFont;
  float TextSize = 0;
  bool Underline = false;
  fw::Color FillColor;
  int Page_Count = 0;
  // Off: every drawn picture part becomes an image object of its own. On: a
  // part whose pixels (as cut out and flattened when drawn) equal those of an
  // image already in the document, size included, reuses that image's name
  // and object. Matched by content, never by the picture object.
  bool ShareRepeatedPictures = false;

  // ---- pages --------------------------------------------------------------
  float PageHeight_Pixel() const { return eiHeight; }
  float PageWidth_Pixel() const { return eiWidth; }
  float PageHeight_MM() const;
  float PageWidth_MM() const;
  // A new page (of the last size set, or of the given size) that becomes
  // the current page.
  void Page_Add();
  void Page_Add(float width, float height);

  // ---- shapes and pictures ------------------------------------------------
  void drawLine(float x1, float y1, float x2, float y2);
  void drawRect(float x, float y, float width, float height);
  void fillRect(float x, float y, float width, float height);
  void drawOval(float x, float y, float width, float height);
  void fillOval(float x, float y, float width, float height);
  void drawRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight);
  void fillRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight);
  // points: element 0 unused, then x1, y1, x2, y2 ...; the y values of the
  // caller's array are flipped in place (a lone trailing x is left alone).
  void drawPolygon(std::vector<float>& points);
  void fillPolygon(std::vector<float>& points);
  // A new image object per call (see ShareRepeatedPictures). A source part
  // narrower or lower than 1 pixel draws nothing at all.
  void drawPicture(const fw::Ref<fw::Picture>& picture, float x, float y);
  void drawPicture(const fw::Ref<fw::Picture>& picture, float x, float y, float width, float height);
  void drawPicture(const fw::Ref<fw::Picture>& picture, float x, float y, float width, float height,
                   int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight);
  // PDF operators in user space, appended to the page's content unchanged.
  // Only for the program's own operator text, never for a user's text.
  void drawRawPDFData(const fw::String& text);

  // ---- text ---------------------------------------------------------------
  // Lines at carriage returns; (x, y) starts the first baseline.
  void drawString(const fw::String& text, float x, float y, double angle);
  // Word-wrapped into width; the third form hands back the distance from
  // the first baseline to the last.
  void drawString(const fw::String& text, float x, float y, float width, double angle);
  void drawString(const fw::String& text, float x, float y, float width, float& height, double angle);
  // Measured with TextFont read as family-style ("Arial-BoldItalic").
  float stringWidth(const fw::String& text);
  float textAscent();
  float textHeight();
  // Explicit font texts and font files for the font (name, Bold, Italic),
  // or for TextFont in the one-argument forms.
  void setFontDescriptor(const fw::String& fontName, const fw::String& text);
  void setFontWidths(const fw::String& fontName, const fw::String& text);
  void setFontData(const fw::String& fontName, const fw::String& text);
  void setFontData(const fw::String& text);
  void setFontDescriptor(const fw::String& text);
  void setFontWidths(const fw::String& text);
  void setFontFile(const fw::String& path);
  void setFontFile(const fw::String& fontName, const fw::String& path);

  // ---- information and saving ---------------------------------------------
  void PDF_Producer(const fw::String& text);
  void PDF_Author(const fw::String& text);
  void PDF_Creator(const fw::String& text);
  void PDF_Keywords(const fw::String& text);
  void PDF_Subject(const fw::String& text);
  void PDF_Title(const fw::String& text);

  // With showDialog the save dialog ("Speichern als PDF") is seeded with
  // file's folder and name. True only when the complete file was written.
  bool Save(const fw::Ref<fw::FolderItem>& file, bool compress, bool launch, bool showDialog);
  fw::String SavePath() const { return esSavePath; }
  // Releases the object graph; the document can't be saved afterwards.
  void Destructor();

  // The text of the last failure caught ("Fehler in CQVRPDF_File.Data") or
  // why the file was not written ("<path> ist keine reguläre Datei: nicht
  // gespeichert"), "" when none.
  const fw::String& LastErrorText() const { return errorText_; }

  // "application/pdf", extension ".pdf".
  static fw::Ref<fw::FileType> PdfFileType();

 protected:
  // Writes the whole document into eoStream; false when it stopped early.
  bool data();

 private:
  CQVRPDF_Page_Object* NewPage();
  CQVRPDF_Page_Object* NewPage(float width, float height);
  void setAllObjectNumbers();
  std::string xref() const;
  std::string trailer() const;
  static std::string padLeft(long long value, int width);
  std::string getUniqueIdentifier() const;
  void convertCoordinates(std::vector<float>& points);
  CQVRPDF_Page_Object& Page() const;
  CQVRPDF_Page_Tree* Tree() const;
  CQVRPDF_Catalog& Catalog() const;
  std::string FontReference();
  fw::Graphics& Measuring(bool familyStyle);
  void Report(const char* method);

  long long eiXrefLocation = 0;
  float eiWidth = 0;
  float eiHeight = 0;
  CQVRPDF_Page_Object* eoCurrentPage = nullptr;
  fw::String esSavePath;
  PdfOutput* eoStream = nullptr;
  fw::Ref<fw::Date> edFileCrationDate;
  fw::String errorText_;
  fw::Ref<fw::Picture> measure_;
};

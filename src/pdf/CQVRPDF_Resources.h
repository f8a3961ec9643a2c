// CQVRPDF_Resources: the one resource dictionary all pages share. It hands
// out the font names F1, F2 ... (one font per family, bold and italic;
// Helvetica is written as Arial) and the image names Im1, Im2 ... (a new
// image for every drawn picture part; with the document's
// ShareRepeatedPictures, a part whose pixels equal an image's already in the
// document gets that image's name instead).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Font;
class CQVRPDF_Image;

class CQVRPDF_Resources : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_Resources(CQVRPDF_File& file);
  ~CQVRPDF_Resources() override;

  std::string getFontReferenceName(const fw::String& fontName, bool bold, bool italic, CQVRPDF_File& file);
  // Find (name unchanged, no Helvetica mapping) or create the font, then
  // hand it the text.
  void setFontDescriptor(const fw::String& fontName, const fw::String& text, bool bold, bool italic,
                         CQVRPDF_File& file);
  void setFontWidths(const fw::String& fontName, const fw::String& text, bool bold, bool italic,
                     CQVRPDF_File& file);
  void setFontData(const fw::String& fontName, const fw::String& text, bool bold, bool italic,
                   CQVRPDF_File& file);
  void setFontFile(const fw::String& fontName, const fw::String& path, bool bold, bool italic,
                   CQVRPDF_File& file);
  // A picture part narrower or lower than 1 pixel gives "" and registers
  // nothing: no name is handed out for an image that would not be written.
  std::string getImageReferenceName(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                                    int sourceWidth, int sourceHeight, CQVRPDF_File& file);

  int FontCount() const { return static_cast<int>(fontDictionaries.size()) - 1; }
  int ImageCount() const { return static_cast<int>(xObjectDictionaries.size()) - 1; }
  CQVRPDF_Font* Font(int i) const { return fontDictionaries.at(static_cast<std::size_t>(i)); }

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override;

 private:
  CQVRPDF_Font* FindOrCreate(const fw::String& fontName, bool bold, bool italic, CQVRPDF_File& file);
  CQVRPDF_Font* Find(const fw::String& fontName, bool bold, bool italic) const;
  CQVRPDF_Font* Create(const fw::String& fontName, bool bold, bool italic, CQVRPDF_File& file);

  std::vector<CQVRPDF_Font*> fontDictionaries{nullptr};
  std::vector<CQVRPDF_Body_Named*> xObjectDictionaries{nullptr};
  // The images open to sharing, by a hash of their size and samples.
  std::unordered_multimap<std::size_t, CQVRPDF_Image*> imagesByContent_;
  // The image shared last and its samples: a picture drawn on page after
  // page is compared with these without inflating the image's own.
  CQVRPDF_Image* lastShared_ = nullptr;
  fw::Bytes lastSamples_;
};

/*
 * Keeps the fonts and images that pages refer to by name and writes them as one resource
 * dictionary. A request for a font or image first looks for an existing entry and creates one only
 * when none fits; the new object registers itself with the document, while the lists here hold
 * bare pointers. Slot 0 of both lists is a null placeholder, so an entry's index equals the number
 * in its name. Image lookup goes from the last shared image to a hash table and then to a new
 * image.
 */
#include "pdf/CQVRPDF_Resources.h"

#include <functional>
#include <string_view>

#include "fw/Text.h"
#include "pdf/CQVRPDF_File.h"
#include "pdf/CQVRPDF_Font.h"
#include "pdf/CQVRPDF_Image.h"

CQVRPDF_Resources::CQVRPDF_Resources(CQVRPDF_File& file) { file.AppendBody(this); }

CQVRPDF_Resources::~CQVRPDF_Resources() = default;

CQVRPDF_Font* CQVRPDF_Resources::Find(const fw::String& fontName, bool bold, bool italic) const {
  CQVRPDF_Font* found = nullptr;
  // The last match wins.
  for (std::size_t i = 1; i < fontDictionaries.size(); ++i) {
    CQVRPDF_Font* f = fontDictionaries[i];
    // Only the part of baseFont before the first comma is compared, together with both style
    // flags.
    if (f && fw::NthField(f->baseFont, ",", 1) == fontName && f->bold == bold && f->italic == italic) found = f;
  }
  return found;
}

CQVRPDF_Font* CQVRPDF_Resources::Create(const fw::String& fontName, bool bold, bool italic,
                                        CQVRPDF_File& file) {
  // The list size is the next free index: with only the placeholder present it is 1, which gives
  // "F1". The name must therefore be made before the push_back.
  std::string name = "F" + PDF_Int(static_cast<long long>(fontDictionaries.size()));
  auto* f = new CQVRPDF_Font(fontName, bold, italic, name, file);
  fontDictionaries.push_back(f);
  return f;
}

std::string CQVRPDF_Resources::getFontReferenceName(const fw::String& fontName, bool bold, bool italic,
                                                    CQVRPDF_File& file) {
  fw::String mapped = fontName;
  if (fw::CountFields(fontName, ",") > 1 && fw::NthField(fontName, ",", 1) == "Helvetica") {
    fw::Array<fw::String> parts = fw::Split(fontName, ",");
    // Fields count from 1 but the array from 0, so this replaces the first field: "Helvetica,Bold"
    // becomes "Arial,Bold".
    parts(0) = "Arial";
    mapped = fw::Join(parts, ",");
  } else if (fontName == "Helvetica") {
    mapped = "Arial";
  }
  if (CQVRPDF_Font* f = Find(mapped, bold, italic)) return f->name;
  return Create(mapped, bold, italic, file)->name;
}

// Lets the setters below run before or after the font is first used. As no name is mapped here,
// data for the font that getFontReferenceName picks for "Helvetica" has to be set under "Arial".
CQVRPDF_Font* CQVRPDF_Resources::FindOrCreate(const fw::String& fontName, bool bold, bool italic,
                                              CQVRPDF_File& file) {
  if (CQVRPDF_Font* f = Find(fontName, bold, italic)) return f;
  return Create(fontName, bold, italic, file);
}

void CQVRPDF_Resources::setFontDescriptor(const fw::String& n, const fw::String& text, bool b, bool i,
                                          CQVRPDF_File& file) {
  FindOrCreate(n, b, i, file)->setDescriptor(text);
}
void CQVRPDF_Resources::setFontWidths(const fw::String& n, const fw::String& text, bool b, bool i,
                                      CQVRPDF_File& file) {
  FindOrCreate(n, b, i, file)->setWidths(text);
}
void CQVRPDF_Resources::setFontData(const fw::String& n, const fw::String& text, bool b, bool i,
                                    CQVRPDF_File& file) {
  FindOrCreate(n, b, i, file)->setData(text);
}
void CQVRPDF_Resources::setFontFile(const fw::String& n, const fw::String& path, bool b, bool i,
                                    CQVRPDF_File& file) {
  FindOrCreate(n, b, i, file)->setFontFile(path, file);
}

std::string CQVRPDF_Resources::getImageReferenceName(const fw::Ref<fw::Picture>& picture, int sourceLeft,
                                                     int sourceTop, int sourceWidth, int sourceHeight,
                                                     CQVRPDF_File& file) {
  if (sourceWidth < 1 || sourceHeight < 1) return {};
  fw::Bytes samples = CQVRPDF_Image::CutOut(picture, sourceLeft, sourceTop, sourceWidth, sourceHeight);
  // A part that could not be cut out is never shared.
  const bool share = file.ShareRepeatedPictures && !samples.empty();
  std::size_t key = 0;
  if (share) {
    if (lastShared_ && lastShared_->width == sourceWidth && lastShared_->height == sourceHeight &&
        lastSamples_ == samples)
      return lastShared_->name;
    key = std::hash<std::string_view>{}(samples);
    // The size goes into the key because different shapes can have equal bytes: a white 2 x 8 part
    // and a white 4 x 4 part are both 48 bytes of 0xFF.
    key ^= (static_cast<std::size_t>(sourceWidth) * 0x9E3779B97F4A7C15ull) + static_cast<std::size_t>(sourceHeight);
    auto [from, to] = imagesByContent_.equal_range(key);
    for (auto it = from; it != to; ++it) {
      CQVRPDF_Image* img = it->second;
      // An equal key only makes an image a candidate. The cheap size test comes first, as
      // HasSamples may have to inflate the stream.
      if (img->width == sourceWidth && img->height == sourceHeight && img->HasSamples(samples)) {
        lastShared_ = img;
        lastSamples_ = std::move(samples);
        return img->name;
      }
    }
  }
  std::string name = "Im" + PDF_Int(static_cast<long long>(xObjectDictionaries.size()));
  // Copied before the next statement moves the samples into the image; lastSamples_ must hold the
  // pixels of the image lastShared_ points to.
  if (share) lastSamples_ = samples;
  auto* img = new CQVRPDF_Image(std::move(samples), sourceWidth, sourceHeight, name, file);
  xObjectDictionaries.push_back(img);
  // Images made while sharing is off are not entered, so later requests never find them.
  if (share) {
    imagesByContent_.emplace(key, img);
    lastShared_ = img;
  }
  return name;
}

void CQVRPDF_Resources::Event_getData(PdfOutput& stream) {
  std::string t = "<< ";
  // A size of 1 means only the placeholder is there, and the whole entry is left out.
  if (fontDictionaries.size() > 1) {
    t += "/Font << ";
    for (std::size_t i = 1; i < fontDictionaries.size(); ++i)
      t += "/" + fontDictionaries[i]->name + " " + fontDictionaries[i]->indirectReference() + " ";
    t += ">> ";
  }
  if (xObjectDictionaries.size() > 1) {
    t += "/XObject << ";
    for (std::size_t i = 1; i < xObjectDictionaries.size(); ++i)
      t += "/" + xObjectDictionaries[i]->name + " " + xObjectDictionaries[i]->indirectReference() + " ";
    t += ">> ";
  }
  t += "/ProcSet [/PDF /Text /ImageC ] \r\n>>";
  stream.Write(t);
}

void CQVRPDF_Resources::Event_freeObject() {
  fontDictionaries.clear();
  xObjectDictionaries.clear();
  imagesByContent_.clear();
  lastShared_ = nullptr;
  // Assigning a fresh object gives the uncompressed buffer up, where clear() could keep its
  // memory. The lists above own nothing, so clearing them deletes no font or image.
  lastSamples_ = fw::Bytes();
}

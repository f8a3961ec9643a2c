// CQVRPDF_Image: a part of a picture as an image XObject of 8-bit RGB
// samples, always Flate-compressed (plain when compression gives nothing).
// The part is cut out and flattened onto white when the image is made and
// kept as its samples only, compressed right away; later changes to the
// picture do not reach the document. No mask is written.
#pragma once

#include <string>
#include <string_view>

#include "fw/Bytes.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Image : public CQVRPDF_Body_Named {
 public:
  // The registry never asks for a part narrower or lower than 1 pixel.
  CQVRPDF_Image(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop, int sourceWidth,
                int sourceHeight, const std::string& resourceName, CQVRPDF_File& file);
  // From samples already cut out (CutOut) of a part of that size.
  CQVRPDF_Image(fw::Bytes samples, int width, int height, const std::string& resourceName,
                CQVRPDF_File& file);

  std::string subType;
  int width = 0;
  int height = 0;
  std::string colorSpace;
  int bitsPerComponent = 0;

  // Red, green, blue per pixel, rows top to bottom, no fill bytes.
  fw::Bytes imageBitmap() const;
  // Whether the image's samples are exactly these bytes.
  bool HasSamples(std::string_view samples) const;

  // The samples of a picture part as an image keeps them: flattened onto
  // white, what lies outside the picture (or all of it, for no picture)
  // white. Empty for an empty part or when memory runs out.
  static fw::Bytes CutOut(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                          int sourceWidth, int sourceHeight);

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override;

 private:
  void Keep(fw::Bytes samples);

  fw::Bytes data_;         // the samples' zlib stream, or the samples themselves
  bool deflated_ = false;  // whether data_ is compressed
};

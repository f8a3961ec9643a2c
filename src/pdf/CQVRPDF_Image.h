// CQVRPDF_Image: a part of a picture as an image XObject of 8-bit RGB
// samples, always Flate-compressed (plain when compression gives nothing).
// The part is copied when the image is made, flattened onto white; later
// changes to the picture do not reach the document. No mask is written.
#pragma once

#include <string>

#include "fw/Bytes.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Image : public CQVRPDF_Body_Named {
 public:
  // The registry never asks for a part narrower or lower than 1 pixel.
  CQVRPDF_Image(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop, int sourceWidth,
                int sourceHeight, const std::string& resourceName, CQVRPDF_File& file);

  fw::Ref<fw::Picture> image;
  std::string subType;
  int width = 0;
  int height = 0;
  std::string colorSpace;
  int bitsPerComponent = 0;

  // Red, green, blue per pixel, rows top to bottom, no fill bytes.
  fw::Bytes imageBitmap() const;

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override { image = nullptr; }
};

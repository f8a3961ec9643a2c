/*
 * Turns a rectangle of a picture into RGB samples, holds them deflated where possible and writes
 * them as a PDF stream object. Both constructors end in the one taking samples, which registers
 * the object with the document and passes the bytes to Keep. From then on deflated_ tells how
 * data_ has to be read, so the two must change together; reading back, comparing and writing all
 * go by that flag.
 */
#include "pdf/CQVRPDF_Image.h"

#include <new>

#include "fw/Zlib.h"
#include "pdf/CQVRPDF_File.h"

CQVRPDF_Image::CQVRPDF_Image(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                             int sourceWidth, int sourceHeight, const std::string& resourceName,
                             CQVRPDF_File& file)
    : CQVRPDF_Image(sourceWidth < 1 || sourceHeight < 1
                        ? fw::Bytes()
                        : CutOut(picture, sourceLeft, sourceTop, sourceWidth, sourceHeight),
                    sourceWidth, sourceHeight, resourceName, file) {}

CQVRPDF_Image::CQVRPDF_Image(fw::Bytes samples, int w, int h, const std::string& resourceName,
                             CQVRPDF_File& file) {
  // An empty part returns before AppendBody, so it gets no place in the document and its width and
  // height stay 0.
  if (h < 1 || w < 1) return;
  file.AppendBody(this);
  Keep(std::move(samples));
  name = resourceName;
  type = "/XObject ";
  subType = "/Image ";
  width = w;
  height = h;
  colorSpace = "/DeviceRGB ";
  bitsPerComponent = 8;
}

fw::Bytes CQVRPDF_Image::CutOut(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                                int sourceWidth, int sourceHeight) {
  if (sourceWidth < 1 || sourceHeight < 1) return {};
  if (picture) return picture->FlattenedRGB(sourceLeft, sourceTop, sourceWidth, sourceHeight);
  try {
    // The factors are widened before they are multiplied: 30000 x 30000 x 3 is 2,700,000,000,
    // which would overflow an int.
    return fw::Bytes(static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight) * 3,
                     '\xFF');
  } catch (const std::bad_alloc&) {
    return {};
  }
}

void CQVRPDF_Image::Keep(fw::Bytes samples) {
  // Only the compressed form is kept; the samples go with this call.
  fw::Bytes z = PDF_Deflate(samples);
  deflated_ = !z.empty();
  data_ = deflated_ ? std::move(z) : std::move(samples);
  data_.shrink_to_fit();
}

fw::Bytes CQVRPDF_Image::imageBitmap() const { return deflated_ ? fw::Zlib::Decompress(data_) : data_; }

bool CQVRPDF_Image::HasSamples(std::string_view samples) const {
  return deflated_ ? fw::Zlib::DecompressesTo(data_, samples) : data_ == samples;
}

void CQVRPDF_Image::Event_freeObject() {
  data_.clear();
  data_.shrink_to_fit();
  // With data_ emptied the flag has to drop too, or imageBitmap would try to inflate a stream of
  // no bytes.
  deflated_ = false;
}

void CQVRPDF_Image::Event_getData(PdfOutput& stream) {
  // Compressed samples are written as they are kept; plain ones are
  // compressed now, and written plain when that gives nothing.
  fw::Bytes samples, z;
  // When PDF_DeflateFails() is true, even a kept stream is inflated and sent through PDF_Deflate
  // again, like samples kept plain.
  const bool keptDeflated = deflated_ && !PDF_DeflateFails();
  if (!keptDeflated) {
    samples = imageBitmap();
    z = PDF_Deflate(samples);
  }
  // Binds to the member or to one of the two locals without a copy, which is why samples and z are
  // declared outside the if block.
  const fw::Bytes& data = keptDeflated ? data_ : z.empty() ? samples : z;
  const bool filtered = keptDeflated || !z.empty();
  std::string t = "<< /Length " + PDF_Int(static_cast<long long>(data.size()));
  if (filtered) t += "/Filter /FlateDecode ";
  t += "/Width " + PDF_Int(width) + "/Height " + PDF_Int(height) + "/BitsPerComponent " +
       PDF_Int(bitsPerComponent) + "/ColorSpace " + colorSpace + "/Type " + type + "/Subtype " + subType +
       " >> stream\r\n";
  stream.Write(t);
  stream.Write(data);
  stream.Write("\r\nendstream\r\n");
}

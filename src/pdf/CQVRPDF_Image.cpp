#include "pdf/CQVRPDF_Image.h"

#include "fw/Graphics.h"
#include "pdf/CQVRPDF_File.h"

CQVRPDF_Image::CQVRPDF_Image(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                             int sourceWidth, int sourceHeight, const std::string& resourceName,
                             CQVRPDF_File& file) {
  if (sourceHeight < 1 || sourceWidth < 1) return;
  file.AppendBody(this);
  image = fw::New<fw::Picture>(sourceWidth, sourceHeight, 32);
  if (picture)
    image->Graphics()->DrawPicture(picture, 0, 0, sourceWidth, sourceHeight, sourceLeft, sourceTop,
                                   sourceWidth, sourceHeight);
  name = resourceName;
  type = "/XObject ";
  subType = "/Image ";
  width = image->Width();
  height = image->Height();
  colorSpace = "/DeviceRGB ";
  bitsPerComponent = 8;
}

fw::Bytes CQVRPDF_Image::imageBitmap() const {
  if (!image) return {};
  const int w = image->Width(), h = image->Height();
  fw::Bytes buf;
  try {
    buf.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::size_t k = 0;
  fw::Picture* surface = image->RGBSurface();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = surface->Pixel(x, y).ToUInt32();
      buf[k++] = static_cast<char>((c >> 16) & 255);
      buf[k++] = static_cast<char>((c >> 8) & 255);
      buf[k++] = static_cast<char>(c & 255);
    }
  return buf;
}

void CQVRPDF_Image::Event_getData(PdfOutput& stream) {
  fw::Bytes samples = imageBitmap();
  fw::Bytes z = PDF_Deflate(samples);
  const fw::Bytes& data = z.empty() ? samples : z;
  std::string t = "<< /Length " + PDF_Int(static_cast<long long>(data.size()));
  if (!z.empty()) t += "/Filter /FlateDecode ";
  t += "/Width " + PDF_Int(width) + "/Height " + PDF_Int(height) + "/BitsPerComponent " +
       PDF_Int(bitsPerComponent) + "/ColorSpace " + colorSpace + "/Type " + type + "/Subtype " + subType +
       " >> stream\r\n";
  t.reserve(t.size() + data.size() + 16);
  t += data;
  t += "\r\nendstream\r\n";
  stream.Write(t);
}

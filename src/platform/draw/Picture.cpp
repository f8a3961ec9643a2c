#include "fw/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Thread_p.h"
#include "draw/Fonts_p.h"
#include "draw/Graphics_p.h"
#include "draw/Picture_p.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/SafeFile.h"
#include "fw/SpecialFolder.h"
#include "io/AtomicFile_p.h"

namespace fw {

struct Picture::Impl {
  std::shared_ptr<QImage> image;  // shared with the Graphics surface
  int depth = 32;
  Ref<Picture> mask;
  int transparent = 0;
  double hres = 72, vres = 72;
  Ref<fw::Graphics> graphics;
  // A shipped picture holds its file's bytes until its pixels, size or
  // resolution are first asked for (Ready); `name` is its file's, for the
  // warning when the bytes turn out unreadable.
  std::string unread;
  std::string name;
  std::once_flag read;
};

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// A shipped picture read lazily is read now (once, whichever thread asks
// first); any other picture is ready as it is.
void ReadUnread(Picture::Impl& d);
void Ready(const Picture::Impl& d) {
  auto& m = const_cast<Picture::Impl&>(d);
  std::call_once(m.read, [&m] {
    if (!m.unread.empty()) ReadUnread(m);
  });
}

class ImageSurface : public detail::Surface {
 public:
  explicit ImageSurface(std::shared_ptr<QImage> img) : img_(std::move(img)) {}
  QPainter* Begin() override {
    p_ = std::make_unique<QPainter>(img_.get());
    return p_.get();
  }
  void End() override { p_.reset(); }
  QImage* Image() override { return img_.get(); }

 private:
  std::shared_ptr<QImage> img_;
  std::unique_ptr<QPainter> p_;
};

double DpmToDpi(int dpm) {
  if (dpm <= 0) return 72;
  return std::round(dpm * 0.0254);
}

std::uint32_t Be32(const std::string& b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Whether the encoded picture states its own resolution. Qt fills in its
// screen default (96 dpi) when it does not; we want 72 then.
bool StatesResolution(const std::string& b) {
  if (b.size() > 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    for (std::size_t at = 8; at + 8 <= b.size();) {
      std::uint32_t len = Be32(b, at);
      std::string type = b.substr(at + 4, 4);
      if (type == "pHYs") return at + 17 <= b.size() && b[at + 16] == 1;  // unit: metre
      if (type == "IDAT" || type == "IEND") return false;
      at += 12 + std::size_t(len);
    }
    return false;
  }
  if (b.size() > 14 && std::uint8_t(b[0]) == 0xFF && std::uint8_t(b[1]) == 0xD8) {
    // JFIF APP0 right after SOI: units 1 = dpi, 2 = dots per cm, 0 = none.
    if (std::uint8_t(b[2]) == 0xFF && std::uint8_t(b[3]) == 0xE0 && b.compare(6, 5, std::string("JFIF\0", 5)) == 0)
      return b.size() > 13 && b[13] != 0;
    return false;
  }
  return true;  // BMP, TIFF, GIF: trust the reader unless it gave its default
}

const char* QtFormat(Picture::Format f) {
  switch (f) {
    case Picture::Format::PNG: return "PNG";
    case Picture::Format::JPEG: return "JPEG";
    case Picture::Format::BMP: return "BMP";
    case Picture::Format::TIFF: return "TIFF";
    case Picture::Format::GIF: return "GIF";
  }
  return "PNG";
}

std::mutex gResourceMutex;
std::map<std::string, Ref<Picture>> gResources;
String gResourceFolder;

String DefaultResourceFolder() {
  Ref<FolderItem> bundle = SpecialFolder::ApplicationBundle();
  return bundle ? bundle->AbsolutePath() + "/images" : String("images");
}

}  // namespace

Picture::Picture(int width, int height, int depth) : d(std::make_unique<Impl>()) {
  d->image = std::make_shared<QImage>(std::max(0, width), std::max(0, height), kFormat);
  d->image->fill(Qt::white);
  d->depth = depth;
}

Picture::Picture(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Picture::~Picture() = default;

int Picture::Width() const {
  Ready(*d);
  return d->image->width();
}
int Picture::Height() const {
  Ready(*d);
  return d->image->height();
}
int Picture::Depth() const {
  Ready(*d);
  return d->depth;
}

Ref<Graphics> Picture::Graphics() {
  Ready(*d);
  if (!d->graphics)
    d->graphics = detail::MakeGraphics(std::make_shared<ImageSurface>(d->image), Width(), Height());
  return d->graphics;
}

Ref<Picture> Picture::Mask(bool create) {
  if (!d->mask && create) {
    Ready(*d);
    auto m = New<Picture>(Width(), Height(), 32);
    QImage& mi = *m->d->image;
    const QImage& src = *d->image;
    for (int y = 0; y < src.height(); ++y) {
      const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      QRgb* t = reinterpret_cast<QRgb*>(mi.scanLine(y));
      for (int x = 0; x < src.width(); ++x) {
        int g = 255 - qAlpha(s[x]);
        t[x] = qRgb(g, g, g);
      }
    }
    d->mask = m;
  }
  return d->mask;
}

bool Picture::HasMask() const { return static_cast<bool>(d->mask); }
int Picture::Transparent() const { return d->transparent; }
void Picture::SetTransparent(int mode) { d->transparent = mode; }
double Picture::HorizontalResolution() const {
  Ready(*d);
  return d->hres;
}
void Picture::SetHorizontalResolution(double dpi) {
  Ready(*d);
  d->hres = dpi > 0 ? dpi : 72;
}
double Picture::VerticalResolution() const {
  Ready(*d);
  return d->vres;
}
void Picture::SetVerticalResolution(double dpi) {
  Ready(*d);
  d->vres = dpi > 0 ? dpi : 72;
}

Color Picture::Pixel(int x, int y) const {
  Ready(*d);
  if (!d->image->valid(x, y)) return Color::RGB(0, 0, 0);
  QRgb v = qUnpremultiply(reinterpret_cast<const QRgb*>(d->image->constScanLine(y))[x]);
  return Color::RGB(qRed(v), qGreen(v), qBlue(v), 255 - qAlpha(v));
}

void Picture::SetPixel(int x, int y, Color c) {
  Ready(*d);
  if (!d->image->valid(x, y)) return;
  int a = d->depth == 32 ? 255 - c.Alpha() : 255;
  reinterpret_cast<QRgb*>(d->image->scanLine(y))[x] = qPremultiply(qRgba(c.Red(), c.Green(), c.Blue(), a));
}

std::string Picture::FlattenedRGB(int left, int top, int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  Ready(*d);
  std::string out;
  try {
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  } catch (const std::bad_alloc&) {
    return {};
  }
  // An opaque picture without mask or Transparent shows its own pixels:
  // they are taken as they are, and what lies outside is white. The first
  // pixel that is not opaque sends the part through the painter instead.
  if (!d->mask && d->transparent != 1) {
    const QImage& src = *d->image;
    const int srcWidth = src.width(), srcHeight = src.height();
    bool opaque = true;
    char* o = out.data();
    for (int y = 0; y < height && opaque; ++y) {
      const int sy = top + y;
      const QRgb* row = sy >= 0 && sy < srcHeight ? reinterpret_cast<const QRgb*>(src.constScanLine(sy)) : nullptr;
      for (int x = 0, sx = left; x < width; ++x, ++sx) {
        QRgb v = 0xFFFFFFFFu;
        if (row && sx >= 0 && sx < srcWidth) {
          v = row[sx];
          if (qAlpha(v) != 255) {
            opaque = false;
            break;
          }
        }
        *o++ = static_cast<char>(qRed(v));
        *o++ = static_cast<char>(qGreen(v));
        *o++ = static_cast<char>(qBlue(v));
      }
    }
    if (opaque) return out;
  }
  QImage flat(width, height, kFormat);
  if (flat.isNull()) return {};
  flat.fill(Qt::white);
  const QRect inside = QRect(left, top, width, height).intersected(QRect(0, 0, Width(), Height()));
  if (!inside.isEmpty()) {
    QPainter p(&flat);
    p.drawImage(QPoint(inside.left() - left, inside.top() - top), detail::ComposedImage(*this), inside);
  }
  std::size_t k = 0;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb v = qUnpremultiply(row[x]);
      out[k++] = static_cast<char>(qRed(v));
      out[k++] = static_cast<char>(qGreen(v));
      out[k++] = static_cast<char>(qBlue(v));
    }
  }
  return out;
}

std::string Picture::ToData(Format format, int quality) const {
  Ready(*d);
  QImage img = detail::ComposedImage(*this);
  if (format == Format::JPEG || format == Format::BMP) {
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, img);
    p.end();
    img = flat;
  } else if (d->depth == 32 || d->mask || d->transparent) {
    img = img.convertToFormat(QImage::Format_ARGB32);
  } else {
    img = img.convertToFormat(QImage::Format_RGB32);
  }
  img.setDotsPerMeterX(static_cast<int>(std::lround(d->hres / 0.0254)));
  img.setDotsPerMeterY(static_cast<int>(std::lround(d->vres / 0.0254)));
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  QImageWriter w(&buf, QtFormat(format));
  if (quality >= 0) w.setQuality(std::min(100, quality));
  if (!w.write(img)) return {};
  return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

bool Picture::Save(const String& path, Format format, int quality) const {
  std::string bytes = ToData(format, quality);
  if (bytes.empty()) return false;
  io_detail::AtomicFile f;
  return f.Begin(path.Utf8()) && f.WriteAll(bytes) && f.Commit();
}

bool Picture::Save(const FolderItem& file, Format format, int quality) const {
  return Save(file.AbsolutePath(), format, quality);
}

Ref<Picture> Picture::Open(const FolderItem& file) { return Open(file.AbsolutePath()); }

namespace {

std::atomic<std::int64_t> gReadLimit{Picture::kDefaultReadLimit};

// Whether a picture of that size fits the read limit in memory (4 bytes a
// pixel, as a decoded picture is held).
bool FitsReadLimit(const QSize& size) {
  if (!size.isValid()) return true;  // no size in the header: the reader's own limit holds
  return std::int64_t(size.width()) * size.height() * 4 <= gReadLimit.load();
}

// The reader's own allocation limit, in whole MiB (0 would switch it off).
int ReaderLimitMiB() { return int(std::max<std::int64_t>(1, (gReadLimit.load() + (1 << 20) - 1) >> 20)); }

}  // namespace

std::int64_t Picture::ReadLimit() { return gReadLimit.load(); }
void Picture::SetReadLimit(std::int64_t bytes) { gReadLimit.store(bytes > 0 ? bytes : kDefaultReadLimit); }

namespace {

// The format a picture's first bytes name, nullptr for none. Strict also
// checks what a BMP file's header holds past its two letters (which many
// texts begin with): reserved bytes 0 and a known size of its second header.
const char* SignatureFormat(std::string_view bytes, bool strict) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "png";
  if (bytes.starts_with("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return "gif";
  if (bytes.starts_with(std::string_view("II*\0", 4)) || bytes.starts_with(std::string_view("MM\0*", 4))) return "tiff";
  if (!bytes.starts_with("BM")) return nullptr;
  if (!strict) return "bmp";
  if (bytes.size() < 18 || bytes.substr(6, 4) != std::string_view("\0\0\0\0", 4)) return nullptr;
  const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[i])); };
  const std::uint32_t header = b(14) | b(15) << 8 | b(16) << 16 | b(17) << 24;
  for (const std::uint32_t known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
    if (header == known) return "bmp";
  return nullptr;
}

}  // namespace

bool Picture::HasPictureSignature(std::string_view firstBytes) { return SignatureFormat(firstBytes, true) != nullptr; }

Ref<Picture> Picture::FromData(const std::string& bytes) {
  QByteArray ba = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buf(&ba);
  buf.open(QIODevice::ReadOnly);
  // The usual formats are named by their signature: a reader left to guess
  // asks every image plugin of the system first, loading each, where a
  // named one loads the plugin of that format alone (none for PNG and BMP,
  // which Qt reads itself). Anything else, or a file its signature
  // misnames, is left to the guess.
  const char* named = SignatureFormat(bytes, false);
  // The size the header states is checked before anything is decoded; the
  // reader's allocation limit covers a format that states none.
  QImageReader::setAllocationLimit(ReaderLimitMiB());
  QImage img;
  if (named) {
    QImageReader r(&buf, named);
    r.setAutoDetectImageFormat(false);
    r.setAutoTransform(true);
    if (!FitsReadLimit(r.size())) return nullptr;
    img = r.read();
  }
  if (img.isNull()) {
    buf.seek(0);
    QImageReader r(&buf);
    r.setAutoTransform(true);
    if (!FitsReadLimit(r.size())) return nullptr;
    img = r.read();
  }
  if (img.isNull()) return nullptr;
  Ref<Picture> p = detail::PictureFromImage(img);
  const int qtDefault = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
  const bool states = StatesResolution(bytes);
  const bool pngOrJpeg = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
  auto res = [&](int dpm) {
    if (!states || dpm <= 0) return 72.0;
    if (!pngOrJpeg && dpm == qtDefault) return 72.0;  // the reader's default, not the file's
    return DpmToDpi(dpm);
  };
  p->d->hres = res(img.dotsPerMeterX());
  p->d->vres = res(img.dotsPerMeterY());
  return p;
}

Ref<Picture> Picture::Open(const String& path) {
  // Only a regular file is read (a pipe is never opened), and one over the
  // limit is not read into memory at all.
  std::string bytes;
  if (ReadRegularFile(FolderItem(path), gReadLimit.load(), bytes) != 0) return nullptr;
  return FromData(bytes);
}

namespace {

// The size a PNG's header states, or false when the bytes do not begin as a
// PNG does (signature, then the IHDR chunk).
bool PngHeaderSize(const std::string& b, int* width, int* height) {
  if (b.size() < 24 || !b.starts_with("\x89PNG\r\n\x1a\n") || b.compare(12, 4, "IHDR") != 0) return false;
  const std::uint32_t w = Be32(b, 16), h = Be32(b, 20);
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return false;
  *width = int(w);
  *height = int(h);
  return true;
}

// A picture shipped with the program. A PNG is read when it is first used
// (drawn, measured, its pixels asked for), not now: the main window's lists
// are given their pictures while the window is built, and the first picture
// read in a process waits for Qt's list of the image plugins' formats, which
// the font reader's thread reads meanwhile.
Ref<Picture> OpenShipped(const String& path, const std::string& name) {
  std::string bytes;
  if (ReadRegularFile(FolderItem(path), gReadLimit.load(), bytes) != 0) return nullptr;
  int width = 0, height = 0;
  if (!PngHeaderSize(bytes, &width, &height) || !FitsReadLimit(QSize(width, height)))
    return Picture::FromData(bytes);
  auto impl = std::make_unique<Picture::Impl>();
  impl->image = std::make_shared<QImage>();
  impl->unread = std::move(bytes);
  impl->name = name;
  return New<Picture>(std::move(impl));
}

void ReadUnread(Picture::Impl& d) {
  const std::string bytes = std::exchange(d.unread, std::string());
  if (Ref<Picture> p = Picture::FromData(bytes)) {
    Picture::Impl& read = p->Internal();
    d.image = std::move(read.image);
    d.depth = read.depth;
    d.hres = read.hres;
    d.vres = read.vres;
    return;
  }
  // Damaged past its header: a transparent picture of the size it states.
  qWarning("Picture resource unreadable: %s", d.name.c_str());
  int width = 0, height = 0;
  PngHeaderSize(bytes, &width, &height);
  d.image = std::make_shared<QImage>(width, height, kFormat);
  d.image->fill(Qt::transparent);
  d.depth = 32;
}

}  // namespace

Ref<Picture> Picture::FromResource(const String& name) {
  std::lock_guard lock(gResourceMutex);
  std::string key = name.Utf8();
  if (auto it = gResources.find(key); it != gResources.end()) return it->second;
  String folder = gResourceFolder.IsEmpty() ? DefaultResourceFolder() : gResourceFolder;
  // A name with an extension of its own ("charts.tiff") is read as given; a
  // bare name is a PNG.
  std::string file = key;
  const std::size_t slash = file.find_last_of('/');
  const std::size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == file.size())
    file += ".png";
  Ref<Picture> p = OpenShipped(folder + "/" + String(file), file);
  if (!p) {
    qWarning("Picture resource missing: %s/%s", folder.c_str(), file.c_str());
    return nullptr;
  }
  gResources[key] = p;
  return p;
}

namespace detail {

namespace {
struct ImageFormatReader {
  pthread_t thread{};
  bool running = false;  // started and not joined yet
  std::mutex lock;
  bool pending = false;  // to be read, on a thread of its own or the font reader's
  std::vector<std::function<void()>> after;  // work for once the list is read
};
// Never destroyed: a program ending without its application object leaves
// the thread running rather than waiting for it among the destructors.
ImageFormatReader& TheImageFormatReader() {
  static auto* r = new ImageFormatReader;
  return *r;
}

void* ReadImageFormats(void*) {
  // A PNG of one pixel, read as the program reads its pictures: its size
  // needs the reader, and the reader the list of the plugins' formats.
  static const unsigned char kPixel[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
      0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0x3f, 0x03, 0x00, 0x08, 0xfc, 0x02, 0xfe,
      0xa7, 0x9a, 0xa0, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  QByteArray ba = QByteArray::fromRawData(reinterpret_cast<const char*>(kPixel), sizeof kPixel);
  QBuffer buf(&ba);
  buf.open(QIODevice::ReadOnly);
  QImageReader r(&buf, "png");
  r.setAutoDetectImageFormat(false);
  (void)r.size();
  ImageFormatReader& reader = TheImageFormatReader();
  std::vector<std::function<void()>> after;
  {
    std::lock_guard hold(reader.lock);
    reader.pending = false;
    after = std::move(reader.after);
  }
  for (const std::function<void()>& work : after) work();
  return nullptr;
}
}  // namespace

void StartReadingImageFormats() {
  ImageFormatReader& r = TheImageFormatReader();
  if (r.running) return;
  // With two processors the one beside the main thread is the font
  // reader's, and the window's first text waits for the fonts: the formats
  // are read after them on that thread rather than beside them on the same
  // processor (a picture needed before then reads them itself).
  {
    std::lock_guard hold(r.lock);
    r.pending = true;
  }
  if (UsableProcessors() <= 2 && ReadAfterFonts([] { ReadImageFormats(nullptr); })) return;
  // No thread to spare: the first picture reads the list itself.
  r.running = StartThreadElsewhere(&r.thread, &ReadImageFormats, nullptr);
  if (!r.running) {
    std::lock_guard hold(r.lock);
    r.pending = false;
  }
}

bool AfterImageFormats(std::function<void()> work) {
  ImageFormatReader& r = TheImageFormatReader();
  std::lock_guard hold(r.lock);
  if (!r.pending) return false;
  r.after.push_back(std::move(work));
  return true;
}

void EndReadingImageFormats() {
  ImageFormatReader& r = TheImageFormatReader();
  if (!r.running) return;
  ::pthread_join(r.thread, nullptr);
  r.running = false;
}

QImage& ImageOf(Picture& p) {
  Ready(p.Internal());
  return *p.Internal().image;
}
const QImage& ImageOf(const Picture& p) {
  Ready(p.Internal());
  return *p.Internal().image;
}

QImage ComposedImage(const Picture& p) {
  const Picture::Impl& d = p.Internal();
  Ready(d);
  if (!d.mask && d.transparent != 1) return *d.image;
  QImage out = *d.image;
  out.detach();
  const QImage* mask = d.mask ? &ImageOf(*d.mask) : nullptr;
  for (int y = 0; y < out.height(); ++y) {
    QRgb* px = reinterpret_cast<QRgb*>(out.scanLine(y));
    const QRgb* m = mask && y < mask->height() ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
    for (int x = 0; x < out.width(); ++x) {
      QRgb v = px[x];
      if (d.transparent == 1 && v == 0xFFFFFFFFu) {
        px[x] = 0;
        continue;
      }
      if (m && x < mask->width()) {
        int keep = 255 - qGray(qUnpremultiply(m[x]));
        if (keep < 255) {
          px[x] = qRgba(qRed(v) * keep / 255, qGreen(v) * keep / 255, qBlue(v) * keep / 255,
                        qAlpha(v) * keep / 255);
        }
      }
    }
  }
  return out;
}

Ref<Picture> PictureFromImage(const QImage& image) {
  auto impl = std::make_unique<Picture::Impl>();
  impl->depth = image.hasAlphaChannel() ? 32 : 24;
  impl->image = std::make_shared<QImage>(image.convertToFormat(kFormat));
  return New<Picture>(std::move(impl));
}

void SetResourceFolder(const String& folder) {
  std::lock_guard lock(gResourceMutex);
  gResourceFolder = folder;
  gResources.clear();
}

}  // namespace detail
}  // namespace fw

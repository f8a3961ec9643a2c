// Picture: a raster image in memory (QImage-based, so usable on any thread).
//
// A new picture is white and opaque. Depth 32 keeps an alpha channel (pixels
// set with alpha stay translucent); 1, 16 and 24 are opaque. The mask, once
// created, decides what shows wherever the picture is drawn, saved or
// encoded: black shows, white hides, grey shows partly. Transparent = 1 makes
// pure white pixels transparent as well.
//
// Resolution: 72 dpi unless a file states its own (dots per metre are rounded
// to whole dpi, 11811 -> 300; 0 reads as 72).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fw/Color.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FolderItem;
class Graphics;

class Picture {
 public:
  enum class Format { PNG, JPEG, BMP, TIFF, GIF };
  static constexpr int QualityDefault = -1;
  static constexpr int QualityLow = 25;
  static constexpr int QualityMedium = 50;
  static constexpr int QualityHigh = 75;
  static constexpr int QualityMaximum = 100;

  struct Impl;
  Picture(int width, int height, int depth = 32);
  explicit Picture(std::unique_ptr<Impl> d);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const;
  int Height() const;
  int Depth() const;

  // The same Graphics object every time, so its text state persists.
  Ref<fw::Graphics> Graphics();

  // The mask picture (same size, depth 32). When the picture has none: nil,
  // or with `create` a new mask showing the picture as it is now (black where
  // opaque). Drawing into the returned picture changes the mask.
  Ref<Picture> Mask(bool create = true);
  bool HasMask() const;

  int Transparent() const;  // 0 = none, 1 = white is transparent
  void SetTransparent(int mode);

  double HorizontalResolution() const;
  void SetHorizontalResolution(double dpi);
  double VerticalResolution() const;
  void SetVerticalResolution(double dpi);

  // Pixel surface: colour at (x, y) (black outside); setting outside is
  // ignored. Pixels of a depth-32 picture keep their alpha.
  Picture* RGBSurface() { return this; }
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // The part (left, top, width, height) as it shows (mask and Transparent
  // applied) drawn onto white, as a new picture of that size would hold it
  // after Graphics()->DrawPicture: 3 bytes per pixel (red, green, blue),
  // rows top to bottom, no fill bytes. What lies outside the picture is
  // white. Empty for an empty part or when memory runs out.
  std::string FlattenedRGB(int left, int top, int width, int height) const;

  // Files. Save writes through a temporary file renamed into place; false on
  // failure. Quality 0-100 for JPEG (-1 = the encoder's default).
  bool Save(const String& path, Format format, int quality = QualityDefault) const;
  bool Save(const FolderItem& file, Format format, int quality = QualityDefault) const;
  // nil when the file is missing or not a picture (PNG, JPEG, TIFF, GIF, BMP
  // are detected by content), and when it is over the read limit: a file
  // larger than the limit is not read at all, and a picture whose size
  // (stated in its header) would need more than the limit in memory (4 bytes
  // a pixel) is refused before anything is decoded.
  static Ref<Picture> Open(const String& path);
  static Ref<Picture> Open(const FolderItem& file);
  // The same for encoded bytes (the same limit applies).
  static Ref<Picture> FromData(const std::string& bytes);
  // Whether a file's first bytes (kSignatureLength of them, fewer for a
  // shorter file) are those of a PNG, JPEG, GIF, TIFF or BMP file, the
  // formats named by their content. A reader that must not read on into
  // a file that is no picture looks at these first.
  static constexpr int kSignatureLength = 18;
  static bool HasPictureSignature(std::string_view firstBytes);
  // The read limit in bytes (kDefaultReadLimit, 256 MiB, unless set); a
  // value <= 0 restores the default. Any thread.
  static constexpr std::int64_t kDefaultReadLimit = std::int64_t(256) << 20;
  static std::int64_t ReadLimit();
  static void SetReadLimit(std::int64_t bytes);
  // Encoded bytes; JPEG (no alpha) is flattened onto white.
  std::string ToData(Format format, int quality = QualityDefault) const;
  std::string ToJPEG(int quality = QualityDefault) const { return ToData(Format::JPEG, quality); }

  // A picture shipped with the program (SpecialFolder::ApplicationBundle()
  // /images/<name>): a name with its own extension ("charts.tiff") is read
  // as given, a bare name as <name>.png. Loaded once and then shared; nil and
  // a log line when missing. A PNG's pixels are read when the picture is
  // first used (on whichever thread uses it first).
  static Ref<Picture> FromResource(const String& name);

  Impl& Internal() { return *d; }
  const Impl& Internal() const { return *d; }

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fw

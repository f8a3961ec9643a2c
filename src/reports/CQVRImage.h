// The image print element: one picture from a file (or handed over as a
// picture object), shown at ScaleFactor percent of its natural size (its
// pixels at its own resolution, 72 dpi when the file states none), or,
// while the file is missing, fitted into the box ScaleTo gave. A missing
// file shows the shared placeholder "defaultPict.png" and exports nothing;
// so does a path that names no regular file or one over the picture read
// limit, or one that does not begin as a picture.
#pragma once

#include "reports/CQVRPrintElement.h"

namespace fw {
class FolderItem;
class Picture;
}

class CQVRImage : public CQVRPrintElement {
 public:
  // Puts the placeholder into Picture.
  CQVRImage();

  fw::Ref<fw::Picture> Picture;
  double ScaleFactor = 100;

  // The shared placeholder picture (nil when the resource is missing).
  static fw::Ref<fw::Picture> Placeholder();

  fw::String PictureFilePath() const { return esPictureFilePath; }
  // Stores the path and shows the placeholder until the next drawing reads it.
  void SetPictureFilePath(const fw::String& path);
  // The path names a picture file (asked anew at each call).
  virtual bool IsRealPicture() const;
  // A picture is read only from a regular file (through links) of at most
  // fw::Picture::ReadLimit bytes that begins as a picture of one of the
  // formats told by their content (fw::Picture::HasPictureSignature): a
  // folder, device or pipe is none (opening a pipe would block), and of any
  // other file no more than its first bytes are read.
  static bool IsPictureFile(const fw::FolderItem* file);
  // A box (no real picture) or the scale factor; -1 leaves a side free.
  virtual void ScaleTo(double width_mm, double height_mm);

  virtual double Width_Pixel() const;
  virtual double Height_Pixel() const;
  virtual double Width_MM() const;
  virtual double Height_MM() const;
  virtual double Width_Inch() const;
  virtual double Height_Inch() const;
  virtual double Width_Pixel_Scaled() const;
  virtual double Height_Pixel_Scaled() const;
  virtual double Width_MM_Scaled() const;
  virtual double Height_MM_Scaled() const;
  virtual double Width_Inch_Scaled() const;
  virtual double Height_Inch_Scaled() const;

  bool InCoordinates(double x, double y) override;
  bool InResizeCoordinates(double x, double y, std::int32_t& handle) override;

 protected:
  void Event_drawSelf() override;
  virtual void drawSelf_Image() {}
  // The picture resampled for drawing at the measuring resolution; nil when
  // there is none, it is smaller than a device pixel, or it would need more
  // memory than the picture read limit. The last one made is kept and given
  // again while the picture, the size and the resolutions stay the same (a
  // picture object is not to be changed once shown).
  virtual fw::Ref<fw::Picture> scalePicture();
  // The size in device pixels scalePicture resamples to; false when there
  // is no picture or a side is below one pixel or beyond any int.
  bool ScaledSize(int& width, int& height) const;

  double edHeightToScale = -1;
  double edWidthToScale = -1;

 private:
  fw::String esPictureFilePath;
  fw::Ref<fw::Picture> scaled_, scaledFrom_;
};

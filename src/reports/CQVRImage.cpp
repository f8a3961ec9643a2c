/*
 * Loads, measures and draws one picture. Setting a path only stores it and puts the placeholder
 * back; the next Event_drawSelf sees the placeholder, opens the file and keeps the result in
 * Picture. Sizes run from natural page pixels (72 per inch) through a scaled size to device pixels
 * in ScaledSize, which the drawing and the export path both ask. IsRealPicture decides at each
 * step whether ScaleFactor or the box from ScaleTo counts, and it looks at the file anew each
 * time, so a size can change when the file appears or goes away.
 */
#include "reports/CQVRImage.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "common/FileNames.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/SafeFile.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {
// A picture's resolution, 72 dpi when it states none.
double Resolution(double r) { return r > 0 ? r : 72; }
}  // namespace

fw::Ref<fw::Picture> CQVRImage::Placeholder() { return fw::Picture::FromResource("defaultPict"); }

CQVRImage::CQVRImage() : Picture(Placeholder()) {}

void CQVRImage::SetPictureFilePath(const fw::String& path) {
  esPictureFilePath = path;
  Picture = Placeholder();
}

bool CQVRImage::IsPictureFile(const fw::FolderItem* file) {
  if (!file) return false;
  // Its first bytes only: a file that does not begin as a picture is not
  // read any further.
  std::string head;
  // A result other than 0 ends the test before the signature is looked at, so head is judged only
  // after a successful read.
  return fw::ReadRegularFile(*file, fw::Picture::ReadLimit(), head, fw::Picture::kSignatureLength) == 0 &&
         fw::Picture::HasPictureSignature(head);
}

bool CQVRImage::IsRealPicture() const {
  if (esPictureFilePath.IsEmpty()) return false;
  fw::Ref<fw::FolderItem> f = PathToFolderItem(esPictureFilePath);
  return IsPictureFile(f.get());
}

// 600 pixels at 300 dpi give 600 / 300 * 72 = 144 page pixels. Without a picture the size is 0,
// which callers that divide by it must expect.
double CQVRImage::Width_Pixel() const {
  if (!Picture) return 0;
  const double r = Picture->HorizontalResolution();
  return Picture->Width() / (r > 0 ? r : 72) * 72;
}
double CQVRImage::Height_Pixel() const {
  if (!Picture) return 0;
  const double r = Picture->VerticalResolution();
  return Picture->Height() / (r > 0 ? r : 72) * 72;
}
double CQVRImage::Width_MM() const { return pg::PixelToMM(Width_Pixel()); }
double CQVRImage::Height_MM() const { return pg::PixelToMM(Height_Pixel()); }
double CQVRImage::Width_Inch() const { return pg::PixelToInch(Width_Pixel()); }
double CQVRImage::Height_Inch() const { return pg::PixelToInch(Height_Pixel()); }

// Without a real picture a box side of 0 or more is returned as it stands and ScaleFactor plays no
// part; -1 marks a side never given and falls back to the factor. A picture object handed over
// without a path also takes this way.
double CQVRImage::Width_Pixel_Scaled() const {
  const double f = ScaleFactor / 100;
  if (IsRealPicture()) return f * Width_Pixel();
  return edWidthToScale >= 0 ? edWidthToScale : f * Width_Pixel();
}
double CQVRImage::Height_Pixel_Scaled() const {
  const double f = ScaleFactor / 100;
  if (IsRealPicture()) return f * Height_Pixel();
  return edHeightToScale >= 0 ? edHeightToScale : f * Height_Pixel();
}
double CQVRImage::Width_MM_Scaled() const { return pg::PixelToMM(Width_Pixel_Scaled()); }
double CQVRImage::Height_MM_Scaled() const { return pg::PixelToMM(Height_Pixel_Scaled()); }
double CQVRImage::Width_Inch_Scaled() const { return pg::PixelToInch(Width_Pixel_Scaled()); }
double CQVRImage::Height_Inch_Scaled() const { return pg::PixelToInch(Height_Pixel_Scaled()); }

void CQVRImage::ScaleTo(double width_mm, double height_mm) {
  if (esPictureFilePath.IsEmpty() || !IsRealPicture()) {
    // A negative side keeps the box value of an earlier call, it does not clear it.
    if (width_mm >= 0) edWidthToScale = pg::MMToPixel(width_mm);
    if (height_mm >= 0) edHeightToScale = pg::MMToPixel(height_mm);
    return;
  }
  const bool noWidth = width_mm == -1, noHeight = height_mm == -1;
  // A file that could not be read as a picture has no size to scale from:
  // the factor stays (it never becomes infinite or not a number).
  auto apply = [this](double s) {
    if (std::isfinite(s)) ScaleFactor = s * 100;
  };
  if (noWidth && noHeight) {
    ScaleFactor = 100;
  } else if (noWidth) {
    apply(height_mm / Height_MM());
  } else if (noHeight) {
    apply(width_mm / Width_MM());
  } else {
    // Fits the picture into the box without distortion by taking the smaller ratio. A picture of
    // 100 x 50 mm in a box of 60 x 40 mm starts with s = 40 / 50 = 0.8, but 60 is less than 0.8 *
    // 100, so s becomes 0.6 and ScaleFactor 60.
    double s = height_mm / Height_MM();
    if (width_mm < s * Width_MM()) s = width_mm / Width_MM();
    if (s > 0) apply(s);
  }
}

bool CQVRImage::ScaledSize(int& width, int& height) const {
  double f = 0;
  if (IsRealPicture()) {
    f = ScaleFactor / 100;
  } else if (Picture) {
    f = ScaleFactor / 100;
    // Both sides of the box must be given for a fit. A placeholder of 100 x 100 page pixels in a
    // box 50 wide and 80 high starts with f = 0.8; 50 is less than 80, so f becomes 0.5 and the
    // proportions stay.
    if (edHeightToScale > 0 && edWidthToScale > 0) {
      f = Height_Pixel_Scaled() / Height_Pixel();
      if (Width_Pixel_Scaled() < f * Width_Pixel()) f = Width_Pixel_Scaled() / Width_Pixel();
    }
  }
  // Tested apart from the branches above, since the path can name a real picture while Picture is
  // still nil.
  if (!Picture) return false;
  const double k = Factor();
  const double w = Picture->Width() * f * (72 / Resolution(Picture->HorizontalResolution())) * k;
  const double h = Picture->Height() * f * (72 / Resolution(Picture->VerticalResolution())) * k;
  // The negated comparisons also turn away a size that is not a number, as 0 times infinity gives.
  // Together with the upper bound below they keep the casts to int within range.
  if (!(w >= 1) || !(h >= 1)) return false;
  if (!(w <= INT_MAX) || !(h <= INT_MAX)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

fw::Ref<fw::Picture> CQVRImage::scalePicture() {
  int w = 0, h = 0;
  if (!ScaledSize(w, h)) return nullptr;
  // A scale typed without bounds could ask for any size: the resampled
  // copy keeps to the picture read limit like the picture itself.
  if (std::int64_t(w) * h * 4 > fw::Picture::ReadLimit()) return nullptr;
  const double hr = Resolution(Picture->HorizontalResolution());
  const double vr = Resolution(Picture->VerticalResolution());
  // The same picture at the same size and resolutions was resampled already.
  if (scaled_ && scaledFrom_ == Picture && scaled_->Width() == w && scaled_->Height() == h &&
      scaled_->HorizontalResolution() == hr && scaled_->VerticalResolution() == vr)
    return scaled_;
  auto p = fw::New<fw::Picture>(w, h, 32);
  p->SetHorizontalResolution(hr);
  p->SetVerticalResolution(vr);
  // Maps the whole source onto the whole copy. The copy carries the source's resolutions, not the
  // device's, because the test for reuse above compares them.
  p->Graphics()->DrawPicture(Picture, 0, 0, p->Width(), p->Height(), 0, 0, Picture->Width(), Picture->Height());
  scaled_ = p;
  scaledFrom_ = Picture;
  return p;
}

void CQVRImage::Event_drawSelf() {
  try {
    const fw::Ref<fw::Picture> placeholder = Placeholder();
    // The placeholder in Picture is the sign that the file has not been read yet. Once a picture
    // is loaded, later drawings do not open the file again until SetPictureFilePath puts the
    // placeholder back.
    if (Picture == placeholder && !esPictureFilePath.IsEmpty()) {
      fw::Ref<fw::FolderItem> f = fw::GetFolderItem(esPictureFilePath);
      if (IsPictureFile(f.get())) Picture = fw::Picture::Open(*f);
    }
    if (Picture) {
      edLeft = Left_Pixel + pg::BorderLeft_Pixel();
      edTop = Top_Pixel + pg::BorderTop_Pixel();
      if (ebExporting) {
        // The filter draws the picture itself: only whether it has a size
        // at this resolution counts.
        int w = 0, h = 0;
        if (ScaledSize(w, h) && Picture != placeholder) eoCurFilter->onData(this, edLeft, edTop);
      } else if (fw::Ref<fw::Picture> p = scalePicture()) {
        const double k = Factor();
        auto shape = fw::New<fw::PixmapShape>(p);
        // A shape is placed by its centre, so half the copy's size is added to the scaled top left
        // corner.
        shape->SetX(edLeft * k + p->Width() / 2.0);
        shape->SetY(edTop * k + p->Height() / 2.0);
        Append(shape);
      }
    }
    drawSelf_Image();
  } catch (...) {
    ReportFailure("CQVRImage.drawSelf");
  }
}

bool CQVRImage::InCoordinates(double x, double y) {
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  // The hit area is the scaled size or the given box, which can be larger than the placeholder
  // fitted into it.
  return x >= L && x <= L + Width_Pixel_Scaled() && y >= T && y <= T + Height_Pixel_Scaled();
}

bool CQVRImage::InResizeCoordinates(double x, double y, std::int32_t& handle) {
  const double R = Left_Pixel + pg::BorderLeft_Pixel() + Width_Pixel_Scaled();
  const double B = Top_Pixel + pg::BorderTop_Pixel() + Height_Pixel_Scaled();
  // The handle is a square reaching 2 page pixels to each side of the bottom right corner. The
  // caller's handle is written only on a hit.
  if (x >= R - 2 && x <= R + 2 && y >= B - 2 && y <= B + 2) {
    handle = 4;
    return true;
  }
  return false;
}

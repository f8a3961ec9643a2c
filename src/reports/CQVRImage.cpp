#include "reports/CQVRImage.h"

#include "common/FileNames.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

fw::Ref<fw::Picture> CQVRImage::Placeholder() { return fw::Picture::FromResource("defaultPict"); }

CQVRImage::CQVRImage() : Picture(Placeholder()) {}

void CQVRImage::SetPictureFilePath(const fw::String& path) {
  esPictureFilePath = path;
  Picture = Placeholder();
}

bool CQVRImage::IsRealPicture() const {
  if (esPictureFilePath.IsEmpty()) return false;
  fw::Ref<fw::FolderItem> f = PathToFolderItem(esPictureFilePath);
  return f && f->Exists() && !f->Directory();
}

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
    if (width_mm >= 0) edWidthToScale = pg::MMToPixel(width_mm);
    if (height_mm >= 0) edHeightToScale = pg::MMToPixel(height_mm);
    return;
  }
  const bool noWidth = width_mm == -1, noHeight = height_mm == -1;
  if (noWidth && noHeight) {
    ScaleFactor = 100;
  } else if (noWidth) {
    ScaleFactor = height_mm / Height_MM() * 100;
  } else if (noHeight) {
    ScaleFactor = width_mm / Width_MM() * 100;
  } else {
    double s = height_mm / Height_MM();
    if (width_mm < s * Width_MM()) s = width_mm / Width_MM();
    if (s > 0) ScaleFactor = s * 100;
  }
}

fw::Ref<fw::Picture> CQVRImage::scalePicture() {
  double f = 0;
  if (IsRealPicture()) {
    f = ScaleFactor / 100;
  } else if (Picture) {
    f = ScaleFactor / 100;
    if (edHeightToScale > 0 && edWidthToScale > 0) {
      f = Height_Pixel_Scaled() / Height_Pixel();
      if (Width_Pixel_Scaled() < f * Width_Pixel()) f = Width_Pixel_Scaled() / Width_Pixel();
    }
  }
  if (!Picture) return nullptr;
  const double k = Factor();
  const double hr = Picture->HorizontalResolution() > 0 ? Picture->HorizontalResolution() : 72;
  const double vr = Picture->VerticalResolution() > 0 ? Picture->VerticalResolution() : 72;
  const double w = Picture->Width() * f * (72 / hr) * k;
  const double h = Picture->Height() * f * (72 / vr) * k;
  if (!(w >= 1) || !(h >= 1)) return nullptr;
  auto p = fw::New<fw::Picture>(static_cast<int>(w), static_cast<int>(h), 32);
  p->SetHorizontalResolution(hr);
  p->SetVerticalResolution(vr);
  p->Graphics()->DrawPicture(Picture, 0, 0, p->Width(), p->Height(), 0, 0, Picture->Width(), Picture->Height());
  return p;
}

void CQVRImage::Event_drawSelf() {
  try {
    const fw::Ref<fw::Picture> placeholder = Placeholder();
    if (Picture == placeholder && !esPictureFilePath.IsEmpty()) {
      fw::Ref<fw::FolderItem> f = fw::GetFolderItem(esPictureFilePath);
      if (f && f->Exists() && !f->Directory()) Picture = fw::Picture::Open(*f);
    }
    if (Picture) {
      edLeft = Left_Pixel + pg::BorderLeft_Pixel();
      edTop = Top_Pixel + pg::BorderTop_Pixel();
      fw::Ref<fw::Picture> p = scalePicture();
      if (p) {
        const double k = Factor();
        auto shape = fw::New<fw::PixmapShape>(p);
        shape->SetX(edLeft * k + p->Width() / 2.0);
        shape->SetY(edTop * k + p->Height() / 2.0);
        if (ebExporting) {
          if (Picture != placeholder) eoCurFilter->onData(this, edLeft, edTop);
        } else {
          Append(shape);
        }
      }
    }
    drawSelf_Image();
  } catch (...) {
    ReportFailure("CQVRImage.drawSelf");
  }
}

bool CQVRImage::InCoordinates(double x, double y) {
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  return x >= L && x <= L + Width_Pixel_Scaled() && y >= T && y <= T + Height_Pixel_Scaled();
}

bool CQVRImage::InResizeCoordinates(double x, double y, std::int32_t& handle) {
  const double R = Left_Pixel + pg::BorderLeft_Pixel() + Width_Pixel_Scaled();
  const double B = Top_Pixel + pg::BorderTop_Pixel() + Height_Pixel_Scaled();
  if (x >= R - 2 && x <= R + 2 && y >= B - 2 && y <= B + 2) {
    handle = 4;
    return true;
  }
  return false;
}

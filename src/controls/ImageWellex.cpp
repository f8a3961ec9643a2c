/*
 * Fits pictures into an image well and remembers both the picture handed in and the one on show.
 * LoadData decodes bytes and goes through DrawPicture; SavedData compares the two pictures to
 * choose between the kept bytes and a fresh JPEG.
 */
#include "controls/ImageWellex.h"

#include <algorithm>
#include <cmath>

#include "fw/FormBuilder.h"
#include "fw/Graphics.h"

ImageWellex::ImageWellex() = default;
ImageWellex::~ImageWellex() = default;


void ImageWellex::DelPicture() {
  given_ = nullptr;
  shown_ = nullptr;
  loadedData_.clear();
  SetImage(nullptr);
}

void ImageWellex::DrawPicture(fw::Ref<fw::Picture> picture) {
  if (!picture) return;
  loadedData_.clear();
  given_ = picture;
  const int pw = picture->Width(), ph = picture->Height();
  const int ww = Width(), wh = Height();
  fw::Ref<fw::Picture> show = picture;
  if (ww > 0 && wh > 0 && pw > 0 && ph > 0 && (pw > ww || ph > wh)) {
    // One factor for both sides keeps the proportions; the smaller one makes
    // the whole picture fit.
    double scale = std::min(static_cast<double>(ww) / pw, static_cast<double>(wh) / ph);
    // A 400 x 100 picture in a 100 x 50 well gets scale 0.25 and becomes 100 x 25; the lower bound
    // keeps a very thin picture one pixel wide.
    int tw = std::clamp(static_cast<int>(std::floor(pw * scale)), 1, ww);
    int th = std::clamp(static_cast<int>(std::floor(ph * scale)), 1, wh);
    show = fw::New<fw::Picture>(tw, th, 32);
    show->Graphics()->DrawPicture(picture, 0, 0, tw, th, 0, 0, pw, ph);
  }
  shown_ = show;
  SetImage(show);
}

fw::Ref<fw::Picture> ImageWellex::GivenPicture() const {
  fw::Ref<fw::Picture> img = Image();
  if (!img) return nullptr;
  // Someone put a picture in with SetImage: that one is what the well holds.
  if (img != shown_) return img;
  return given_;
}

bool ImageWellex::LoadData(const fw::Bytes& data) {
  if (data.empty()) return false;
  fw::Ref<fw::Picture> p = fw::Picture::FromData(data);
  if (!p) return false;
  DrawPicture(p);
  // Must follow DrawPicture, which clears the bytes of an earlier load.
  loadedData_ = data;
  return true;
}

fw::Bytes ImageWellex::SavedData() const {
  fw::Ref<fw::Picture> p = GivenPicture();
  if (!p) return {};
  if (p == given_ && !loadedData_.empty()) return loadedData_;
  return p->ToJPEG(fw::Picture::QualityHigh);
}

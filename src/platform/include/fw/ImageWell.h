// ImageWell: shows a picture centred, at its own size, clipped to the well.
#pragma once

#include "fw/Event.h"
#include "fw/Picture.h"
#include "fw/RectControl.h"
#include "fw/Ref.h"

namespace fw {

class ImageWell : public RectControl {
 public:
  ImageWell();
  ~ImageWell() override;

  Ref<Picture> Image() const;
  // The well shows the picture as it is now; draw into it and set it again
  // to show changes.
  void SetImage(Ref<Picture> p);
  bool AcceptPictureDrop() const;
  void SetAcceptPictureDrop(bool v);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  Ref<Picture> image_;
  bool acceptPictureDrop_ = false;
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw

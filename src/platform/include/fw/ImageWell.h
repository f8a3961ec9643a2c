// ImageWell: shows a picture centred, at its own size, clipped to the well.
// It takes drops (fw/DragItem.h) once told what: AcceptPictureDrop,
// AcceptFileDrop (the table property AcceptPictureDrop does the first).
#pragma once

#include "fw/DragItem.h"
#include "fw/Event.h"
#include "fw/Picture.h"
#include "fw/RectControl.h"
#include "fw/Ref.h"

namespace fw {

class ImageWell : public RectControl, public DropTarget {
 public:
  ImageWell();
  ~ImageWell() override;

  Ref<Picture> Image() const;
  // The well shows the picture as it is now; draw into it and set it again
  // to show changes.
  void SetImage(Ref<Picture> p);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  Ref<Picture> image_;
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw

/*
 * Shows a picture centred in a QLabel. image_ holds the picture whether or not a widget exists,
 * and Mirror copies it to the label, both on SetImage and on creation.
 */
#include "fw/ImageWell.h"

#include <QLabel>
#include <QPixmap>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

ImageWell::ImageWell() = default;
ImageWell::~ImageWell() = default;

Ref<Picture> ImageWell::Image() const { return image_; }
void ImageWell::SetImage(Ref<Picture> p) {
  image_ = std::move(p);
  Mirror();
}

// CreateWidget passes the label it is still building; SetImage passes nothing and gets the native
// widget. A null image clears the label.
void ImageWell::Mirror(QWidget* target) {
  auto* w = static_cast<QLabel*>(target ? target : NativeWidget());
  if (!w) return;
  QImage img = detail::ShownImage(image_);
  if (img.isNull()) w->clear();
  else w->setPixmap(QPixmap::fromImage(img));
}

QWidget* ImageWell::CreateWidget(QWidget* parent) {
  auto* w = new QLabel(parent);
  w->setAlignment(Qt::AlignCenter);
  w->setTextFormat(Qt::PlainText);
  Mirror(w);
  return w;
}

bool ImageWell::SetProperty(const String& n, const Variant& v) {
  if (n == "Image") SetImage(Picture::FromResource(v.StringValue()));
  else if (n == "AcceptPictureDrop") {
    if (v.BooleanValue()) DropTarget::AcceptPictureDrop();
  }
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw

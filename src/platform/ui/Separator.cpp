/*
 * Shows a sunken line that runs along the longer side of its bounds, horizontal when both are
 * equal; the direction is set from the control's size at creation and again from the widget's size
 * at each resize.
 */
#include "fw/Separator.h"

#include <QFrame>
#include <QResizeEvent>

#include "ui/Control_p.h"

namespace fw {

namespace {

class FwSeparator : public QFrame {
 public:
  explicit FwSeparator(QWidget* parent) : QFrame(parent) {
    setFrameShadow(QFrame::Sunken);
    setFrameShape(QFrame::HLine);
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    setFrameShape(e->size().width() >= e->size().height() ? QFrame::HLine : QFrame::VLine);
    QFrame::resizeEvent(e);
  }
};

}  // namespace

Separator::Separator() = default;
Separator::~Separator() = default;

QWidget* Separator::CreateWidget(QWidget* parent) {
  auto* w = new FwSeparator(parent);
  w->setFrameShape(Width() >= Height() ? QFrame::HLine : QFrame::VLine);
  return w;
}

}  // namespace fw

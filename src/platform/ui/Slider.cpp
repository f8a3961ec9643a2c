// Slider on a QSlider.
#include "fw/Slider.h"

#include <QResizeEvent>
#include <QSlider>
#include <algorithm>

#include "ui/Control_p.h"

namespace fw {

namespace {

// Turns with its shape: vertical when taller than wide.
class FwSlider : public QSlider {
 public:
  using QSlider::QSlider;

 protected:
  // Works the orientation out again from each new size: 20 by 100 turns it vertical, 100 by 20 or
  // a square 50 by 50 horizontal. It is set before the base handler, so QSlider handles the resize
  // already turned.
  void resizeEvent(QResizeEvent* e) override {
    setOrientation(e->size().height() > e->size().width() ? Qt::Vertical : Qt::Horizontal);
    QSlider::resizeEvent(e);
  }
};

}  // namespace

Slider::Slider() = default;
Slider::~Slider() = default;

void Slider::Event_ValueChanged() { ValueChanged(*this); }

QWidget* Slider::CreateWidget(QWidget* parent) {
  auto* w = new FwSlider(parent);
  w->setOrientation(Height() > Width() ? Qt::Vertical : Qt::Horizontal);
  w->setTickPosition(QSlider::TickPosition(tickStyle_));
  return AdoptSlider(w);
}

bool Slider::SetProperty(const String& n, const Variant& v) {
  if (n == "TickStyle") {
    SetTickStyle(v.IntegerValue());
    return true;
  }
  return RangeControl::SetProperty(n, v);
}

int Slider::TickStyle() const { return tickStyle_; }
void Slider::SetTickStyle(int style) {
  // The clamp keeps the cast inside QSlider::TickPosition, whose values run from 0 (no ticks) to 3
  // (both sides); 7 is stored as 3. Without a widget only the field changes, and CreateWidget
  // applies it later.
  tickStyle_ = std::clamp(style, 0, 3);
  if (auto* w = static_cast<QSlider*>(NativeSlider())) w->setTickPosition(QSlider::TickPosition(tickStyle_));
}

}  // namespace fw

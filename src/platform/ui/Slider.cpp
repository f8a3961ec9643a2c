// Slider on a QSlider. The range rules are in ui/Range_p.h.
#include "fw/Slider.h"

#include <QSlider>
#include <QResizeEvent>

#include "ui/Control_p.h"
#include "ui/Range_p.h"
#include "ui/StdControls_p.h"

namespace fw {

struct Slider::Data : detail::RangeState {
  int tickStyle = 0;
};

namespace {

class FwSlider : public QSlider {
 public:
  FwSlider(Slider* o, QWidget* parent) : QSlider(parent), owner(o) {}
  Slider* owner;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    setOrientation(e->size().height() > e->size().width() ? Qt::Vertical : Qt::Horizontal);
    QSlider::resizeEvent(e);
  }
};

FwSlider* Native(const Slider& s) {
  return static_cast<FwSlider*>(static_cast<const RectControl&>(s).Internals().widget.data());
}

}  // namespace

Slider::Slider() : x_(std::make_unique<Data>()) {}

Slider::~Slider() {
  if (auto* w = Native(*this)) {
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

int Slider::Minimum() const { return x_->minimum; }
int Slider::Maximum() const { return x_->maximum; }
int Slider::Value() const { return x_->value; }
int Slider::LineStep() const { return x_->lineStep; }
int Slider::PageStep() const { return x_->pageStep; }
bool Slider::LiveScroll() const { return x_->liveScroll; }

void Slider::SetMinimum(int v) {
  x_->SetMinimum(v);
  Store(x_->value, false);
}
void Slider::SetMaximum(int v) {
  x_->SetMaximum(v);
  Store(x_->value, false);
}
void Slider::SetValue(int v) { Store(v, false); }
void Slider::SetLineStep(int v) {
  x_->lineStep = std::max(1, v);
  if (auto* w = Native(*this)) x_->Apply(w);
}
void Slider::SetPageStep(int v) {
  x_->pageStep = std::max(1, v);
  if (auto* w = Native(*this)) x_->Apply(w);
}
void Slider::SetLiveScroll(bool v) {
  x_->liveScroll = v;
  if (auto* w = Native(*this)) x_->Apply(w);
}

void Slider::Store(int value, bool byUser) {
  int old = x_->value;
  x_->value = x_->Clamp(value);
  if (auto* w = Native(*this)) x_->Apply(w);
  if (x_->value == old) return;
  if (byUser) detail::Guard([&] { Event_ValueChanged(); });
  else Event_ValueChanged();
}

void Slider::Event_ValueChanged() { ValueChanged(*this); }

QWidget* Slider::CreateWidget(QWidget* parent) {
  auto* w = new FwSlider(this, parent);
  w->setOrientation(Height() > Width() ? Qt::Vertical : Qt::Horizontal);
  w->setTickPosition(QSlider::TickPosition(x_->tickStyle));
  x_->Apply(w);
  QObject::connect(w, &QSlider::valueChanged, w, [w](int v) {
    if (w->owner) w->owner->Store(v, true);
  });
  return w;
}

bool Slider::SetProperty(const String& n, const Variant& v) {
  if (n == "Minimum") SetMinimum(v.IntegerValue());
  else if (n == "Maximum") SetMaximum(v.IntegerValue());
  else if (n == "Value") SetValue(v.IntegerValue());
  else if (n == "LineStep") SetLineStep(v.IntegerValue());
  else if (n == "PageStep") SetPageStep(v.IntegerValue());
  else if (n == "LiveScroll") SetLiveScroll(v.BooleanValue());
  else if (n == "TickStyle") SetTickStyle(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

int Slider::TickStyle() const { return x_->tickStyle; }
void Slider::SetTickStyle(int style) {
  x_->tickStyle = std::clamp(style, 0, 3);
  if (auto* w = Native(*this)) w->setTickPosition(QSlider::TickPosition(x_->tickStyle));
}

}  // namespace fw

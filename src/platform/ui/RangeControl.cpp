// The range rules of Slider and ScrollBar, mirrored onto a QAbstractSlider.
#include "fw/RangeControl.h"

#include <QAbstractSlider>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

struct RangeControl::Range {
  int minimum = 0, maximum = 100, value = 0;
  int lineStep = 1, pageStep = 20;
  bool liveScroll = true;

  // std::clamp needs minimum <= maximum; SetMinimum and SetMaximum keep that true.
  int Clamp(int v) const { return std::clamp(v, minimum, maximum); }
  // The range goes in before the value, because Qt bounds setValue to the range in force. Signals
  // are blocked so that valueChanged does not lead back into Store.
  void Apply(QAbstractSlider* w) const {
    QSignalBlocker block(w);
    w->setRange(minimum, maximum);
    w->setSingleStep(lineStep);
    w->setPageStep(pageStep);
    w->setTracking(liveScroll);
    w->setValue(value);
  }
};

RangeControl::RangeControl() : r_(std::make_unique<Range>()) {}

RangeControl::~RangeControl() { RangeControl::WidgetDestroyed(); }

void RangeControl::WidgetDestroyed() {
  if (QAbstractSlider* w = NativeSlider()) {
    // The widget may outlive this object until Qt deletes it: cut its calls.
    QObject::disconnect(w, &QAbstractSlider::valueChanged, nullptr, nullptr);
    detail::ReleaseWidget(w);
  }
}

// The downcast relies on the control's widget being a QAbstractSlider, as the one given to
// AdoptSlider is.
QAbstractSlider* RangeControl::NativeSlider() const {
  return static_cast<QAbstractSlider*>(static_cast<const RectControl&>(*this).Internals().widget.data());
}

int RangeControl::Minimum() const { return r_->minimum; }
int RangeControl::Maximum() const { return r_->maximum; }
int RangeControl::Value() const { return r_->value; }
int RangeControl::LineStep() const { return r_->lineStep; }
int RangeControl::PageStep() const { return r_->pageStep; }
bool RangeControl::LiveScroll() const { return r_->liveScroll; }

// The minimum pushes the maximum up if needed, and Store then pulls the value in. From 0..100 with
// value 0, SetMinimum(150) gives 150..150 and value 150, and raises the event.
void RangeControl::SetMinimum(int v) {
  r_->minimum = v;
  r_->maximum = std::max(r_->maximum, v);
  Store(r_->value, false);
}
// Here the minimum wins: with minimum 0, SetMaximum(-5) gives a maximum of 0.
void RangeControl::SetMaximum(int v) {
  r_->maximum = std::max(v, r_->minimum);
  Store(r_->value, false);
}
void RangeControl::SetValue(int v) { Store(v, false); }
// Steps below 1 become 1, here and in SetPageStep.
void RangeControl::SetLineStep(int v) {
  r_->lineStep = std::max(1, v);
  if (auto* w = NativeSlider()) r_->Apply(w);
}
void RangeControl::SetPageStep(int v) {
  r_->pageStep = std::max(1, v);
  if (auto* w = NativeSlider()) r_->Apply(w);
}
void RangeControl::SetLiveScroll(bool v) {
  r_->liveScroll = v;
  if (auto* w = NativeSlider()) r_->Apply(w);
}

// Both code and user changes end here. The widget is updated even if the value stays the same,
// since the range may have moved; the event is raised just for a real change, and after the state
// is stored. A user's change comes from a Qt signal, so its event runs inside detail::Guard.
void RangeControl::Store(int value, bool byUser) {
  const int old = r_->value;
  r_->value = r_->Clamp(value);
  if (auto* w = NativeSlider()) r_->Apply(w);
  if (r_->value == old) return;
  if (byUser) detail::Guard([&] { Event_ValueChanged(); });
  else Event_ValueChanged();
}

// The first Apply comes before the connection. Later a drag sends valueChanged to Store, which
// writes the value back with signals blocked, so the round trip ends there.
QWidget* RangeControl::AdoptSlider(QAbstractSlider* w) {
  r_->Apply(w);
  QObject::connect(w, &QAbstractSlider::valueChanged, w, [this](int v) { Store(v, true); });
  return w;
}

bool RangeControl::SetProperty(const String& n, const Variant& v) {
  if (n == "Minimum") SetMinimum(v.IntegerValue());
  else if (n == "Maximum") SetMaximum(v.IntegerValue());
  else if (n == "Value") SetValue(v.IntegerValue());
  else if (n == "LineStep") SetLineStep(v.IntegerValue());
  else if (n == "PageStep") SetPageStep(v.IntegerValue());
  else if (n == "LiveScroll") SetLiveScroll(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw

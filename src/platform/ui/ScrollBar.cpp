// ScrollBar on a QScrollBar. The range rules are in ui/Range_p.h.
#include "fw/ScrollBar.h"

#include <QScrollBar>
#include <QResizeEvent>

#include "ui/Control_p.h"
#include "ui/Range_p.h"
#include "ui/StdControls_p.h"

namespace fw {

struct ScrollBar::Data : detail::RangeState {
  int tickStyle = 0;
};

namespace {

class FwScrollBar : public QScrollBar {
 public:
  FwScrollBar(ScrollBar* o, QWidget* parent) : QScrollBar(parent), owner(o) {}
  ScrollBar* owner;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    setOrientation(e->size().height() > e->size().width() ? Qt::Vertical : Qt::Horizontal);
    QScrollBar::resizeEvent(e);
  }
};

FwScrollBar* Native(const ScrollBar& s) {
  return static_cast<FwScrollBar*>(static_cast<const RectControl&>(s).Internals().widget.data());
}

}  // namespace

ScrollBar::ScrollBar() : x_(std::make_unique<Data>()) {}

ScrollBar::~ScrollBar() {
  if (auto* w = Native(*this)) {
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

int ScrollBar::Minimum() const { return x_->minimum; }
int ScrollBar::Maximum() const { return x_->maximum; }
int ScrollBar::Value() const { return x_->value; }
int ScrollBar::LineStep() const { return x_->lineStep; }
int ScrollBar::PageStep() const { return x_->pageStep; }
bool ScrollBar::LiveScroll() const { return x_->liveScroll; }

void ScrollBar::SetMinimum(int v) {
  x_->SetMinimum(v);
  Store(x_->value, false);
}
void ScrollBar::SetMaximum(int v) {
  x_->SetMaximum(v);
  Store(x_->value, false);
}
void ScrollBar::SetValue(int v) { Store(v, false); }
void ScrollBar::SetLineStep(int v) {
  x_->lineStep = std::max(1, v);
  if (auto* w = Native(*this)) x_->Apply(w);
}
void ScrollBar::SetPageStep(int v) {
  x_->pageStep = std::max(1, v);
  if (auto* w = Native(*this)) x_->Apply(w);
}
void ScrollBar::SetLiveScroll(bool v) {
  x_->liveScroll = v;
  if (auto* w = Native(*this)) x_->Apply(w);
}

void ScrollBar::Store(int value, bool byUser) {
  int old = x_->value;
  x_->value = x_->Clamp(value);
  if (auto* w = Native(*this)) x_->Apply(w);
  if (x_->value == old) return;
  if (byUser) detail::Guard([&] { Event_ValueChanged(); });
  else Event_ValueChanged();
}

void ScrollBar::Event_ValueChanged() { ValueChanged(*this); }

QWidget* ScrollBar::CreateWidget(QWidget* parent) {
  auto* w = new FwScrollBar(this, parent);
  w->setOrientation(Height() > Width() ? Qt::Vertical : Qt::Horizontal);

  x_->Apply(w);
  QObject::connect(w, &QScrollBar::valueChanged, w, [w](int v) {
    if (w->owner) w->owner->Store(v, true);
  });
  return w;
}

bool ScrollBar::SetProperty(const String& n, const Variant& v) {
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

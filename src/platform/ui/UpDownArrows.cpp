// UpDownArrows: two auto-repeating arrow buttons stacked in one widget.
#include "fw/UpDownArrows.h"

#include <QResizeEvent>
#include <QToolButton>
#include <QWidget>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

namespace {

// Stacks two buttons in one widget and turns their clicks into the owner's Up and Down events; the
// widget holds a plain pointer back to its owner, which WidgetDestroyed clears when either side
// goes.
class FwArrows : public QWidget {
 public:
  FwArrows(UpDownArrows* o, QWidget* parent) : QWidget(parent), owner(o) {
    up = Make(Qt::UpArrow);
    down = Make(Qt::DownArrow);
  }
  UpDownArrows* owner;
  QToolButton* up;
  QToolButton* down;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    // Halving rounds down and the lower button takes the odd pixel: a height of 25 gives 12 above
    // and 13 below.
    int h = e->size().height() / 2;
    up->setGeometry(0, 0, e->size().width(), h);
    down->setGeometry(0, h, e->size().width(), e->size().height() - h);
  }

 private:
  QToolButton* Make(Qt::ArrowType t) {
    auto* b = new QToolButton(this);
    b->setArrowType(t);
    // A held button emits clicked repeatedly, so the owner gets one event per repeat.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  }
};

}  // namespace

UpDownArrows::UpDownArrows() = default;

UpDownArrows::~UpDownArrows() { UpDownArrows::WidgetDestroyed(); }

void UpDownArrows::WidgetDestroyed() {
  if (auto* w = static_cast<FwArrows*>(NativeWidget())) {
    w->owner = nullptr;
    // The click lambdas are connected with w as their context object, so naming w as receiver
    // removes them.
    QObject::disconnect(w->up, nullptr, w, nullptr);
    QObject::disconnect(w->down, nullptr, w, nullptr);
  }
}

void UpDownArrows::Event_Up() { Up(*this); }
void UpDownArrows::Event_Down() { Down(*this); }

QWidget* UpDownArrows::CreateWidget(QWidget* parent) {
  auto* w = new FwArrows(this, parent);
  QObject::connect(w->up, &QToolButton::clicked, w, [w] {
    if (w->owner) detail::Guard([&] { w->owner->Event_Up(); });
  });
  QObject::connect(w->down, &QToolButton::clicked, w, [w] {
    if (w->owner) detail::Guard([&] { w->owner->Event_Down(); });
  });
  return w;
}

}  // namespace fw

// ScrollBar on a QScrollBar.
#include "fw/ScrollBar.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "ui/Control_p.h"

namespace fw {

namespace {

// Turns with its shape: vertical when taller than wide.
class FwScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    setOrientation(e->size().height() > e->size().width() ? Qt::Vertical : Qt::Horizontal);
    QScrollBar::resizeEvent(e);
  }
};

}  // namespace

ScrollBar::ScrollBar() = default;
ScrollBar::~ScrollBar() = default;

void ScrollBar::Event_ValueChanged() { ValueChanged(*this); }

QWidget* ScrollBar::CreateWidget(QWidget* parent) {
  auto* w = new FwScrollBar(parent);
  w->setOrientation(Height() > Width() ? Qt::Vertical : Qt::Horizontal);
  return AdoptSlider(w);
}

}  // namespace fw

// ProgressWheel: twelve spokes, the brightest one stepping on every 80 ms
// while the widget is shown.
#include "fw/ProgressWheel.h"

#include <QPainter>
#include <QTimerEvent>
#include <QWidget>
#include <cmath>

#include "ui/Control_p.h"

namespace fw {

namespace {

class FwWheel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void showEvent(QShowEvent*) override {
    // The test keeps a second show event from starting a second timer; 0 stands for none.
    if (!timer_) timer_ = startTimer(80);
  }
  void hideEvent(QHideEvent*) override {
    if (timer_) killTimer(timer_);
    timer_ = 0;
  }
  void timerEvent(QTimerEvent*) override {
    // A full round takes 12 * 80 = 960 ms.
    step_ = (step_ + 1) % 12;
    update();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double r = std::min(width(), height()) / 2.0;
    p.translate(width() / 2.0, height() / 2.0);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(std::max(1.5, r / 6));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
      QColor c = pen.color();
      // Adding 12 keeps the remainder from going negative. With step_ 3, spoke 2 gives 11 and full
      // opacity, spoke 1 gives 10 and about 0.92, and spoke 3 gives 0 and the faintest, 0.15.
      c.setAlphaF(0.15 + 0.85 * ((i - step_ + 12) % 12) / 11.0);
      pen.setColor(c);
      p.setPen(pen);
      // Spokes stand 30 degrees apart, starting at the right; y grows downwards, so rising i runs
      // clockwise.
      double a = i * M_PI / 6;
      p.drawLine(QPointF(std::cos(a) * r * 0.45, std::sin(a) * r * 0.45),
                 QPointF(std::cos(a) * r * 0.9, std::sin(a) * r * 0.9));
    }
  }

 private:
  int timer_ = 0;
  int step_ = 0;
};

}  // namespace

ProgressWheel::ProgressWheel() = default;
ProgressWheel::~ProgressWheel() = default;

QWidget* ProgressWheel::CreateWidget(QWidget* parent) { return new FwWheel(parent); }

}  // namespace fw

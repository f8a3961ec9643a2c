/*
 * Draws a filled box with an optional border, either in one colour or as a bevel with separate
 * colours for the top left and bottom right edges. The control holds the look, and the widget has
 * just a pointer to it and reads it afresh at each paint. A setter therefore changes the look and
 * asks for an update, with nothing to copy across. The look and the control must stay alive for as
 * long as the widget can paint.
 */
#include "fw/Rectangle.h"

#include <QPainter>
#include <QWidget>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

namespace {

class FwRect : public QWidget {
 public:
  FwRect(const Rectangle::Look* look, const Rectangle* owner, QWidget* parent)
      : QWidget(parent), look_(look), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& l = *look_;
    // Transparent drops the fill alone; the border below is still drawn.
    if (!owner_->Transparent()) p.fillRect(rect(), detail::ToQColor(l.fill));
    int bw = l.borderWidth;
    if (bw <= 0) return;
    QColor tl = detail::ToQColor(l.bevel ? l.topLeft : l.border);
    QColor br = detail::ToQColor(l.bevel ? l.bottomRight : l.border);
    int w = width(), h = height();
    p.fillRect(0, 0, w, bw, tl);
    p.fillRect(0, 0, bw, h, tl);
    // Drawn after the top and left strips, so the bottom right colour wins in the two corners they
    // share. At 100 by 50 with width 2, this strip covers rows 48 and 49, and the next one columns
    // 98 and 99.
    p.fillRect(0, h - bw, w, bw, br);
    p.fillRect(w - bw, 0, bw, h, br);
  }

 private:
  const Rectangle::Look* look_;
  const Rectangle* owner_;
};

}  // namespace

Rectangle::Rectangle() = default;
Rectangle::~Rectangle() = default;

// update() queues the paint, so several changes in a row can share one.
void Rectangle::Changed() {
  if (auto* w = NativeWidget()) w->update();
}

Color Rectangle::FillColor() const { return look_.fill; }
void Rectangle::SetFillColor(Color c) { look_.fill = c; Changed(); }
Color Rectangle::BorderColor() const { return look_.border; }
void Rectangle::SetBorderColor(Color c) { look_.border = c; Changed(); }
int Rectangle::BorderWidth() const { return look_.borderWidth; }
void Rectangle::SetBorderWidth(int w) { look_.borderWidth = std::max(0, w); Changed(); }
Color Rectangle::TopLeftColor() const { return look_.topLeft; }
// Setting either bevel colour switches the bevel on. No setter here switches it off, so
// BorderColor no longer shows from then on.
void Rectangle::SetTopLeftColor(Color c) { look_.topLeft = c; look_.bevel = true; Changed(); }
Color Rectangle::BottomRightColor() const { return look_.bottomRight; }
void Rectangle::SetBottomRightColor(Color c) { look_.bottomRight = c; look_.bevel = true; Changed(); }

QWidget* Rectangle::CreateWidget(QWidget* parent) { return new FwRect(&look_, this, parent); }

bool Rectangle::SetProperty(const String& n, const Variant& v) {
  if (n == "FillColor") SetFillColor(v.ColorValue());
  else if (n == "BorderColor") SetBorderColor(v.ColorValue());
  else if (n == "BorderWidth") SetBorderWidth(v.IntegerValue());
  else if (n == "TopLeftColor") SetTopLeftColor(v.ColorValue());
  else if (n == "BottomRightColor") SetBottomRightColor(v.ColorValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw

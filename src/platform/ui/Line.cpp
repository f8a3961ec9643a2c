/*
 * Draws a straight line in its own widget. The widget stores no geometry or colour but asks its
 * Line on every paint, so setters just change a field and request an update. Until SetEnds is
 * called, the ends follow from the control's size.
 */
#include "fw/Line.h"

#include <QPainter>
#include <QWidget>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

namespace {

class FwLine : public QWidget {
 public:
  FwLine(const Line* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(detail::ToQColor(owner_->BorderColor()));
    pen.setWidth(owner_->BorderWidth());
    p.setPen(pen);
    p.drawLine(owner_->X1(), owner_->Y1(), owner_->X2(), owner_->Y2());
  }

 private:
  // Not owned; the Line must outlive any painting of this widget.
  const Line* owner_;
};

}  // namespace

Line::Line() = default;
Line::~Line() = default;

// Without explicit ends the line runs through the middle along the longer side: 100 x 20 gives
// (0,10) to (100,10), 20 x 100 gives (10,0) to (10,100). A square counts as horizontal.
int Line::X1() const { return endsSet_ ? x1_ : (Width() >= Height() ? 0 : Width() / 2); }
int Line::Y1() const { return endsSet_ ? y1_ : (Width() >= Height() ? Height() / 2 : 0); }
int Line::X2() const { return endsSet_ ? x2_ : (Width() >= Height() ? Width() : Width() / 2); }
int Line::Y2() const { return endsSet_ ? y2_ : (Width() >= Height() ? Height() / 2 : Height()); }

void Line::SetEnds(int x1, int y1, int x2, int y2) {
  endsSet_ = true;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  if (auto* w = NativeWidget()) w->update();
}
Color Line::BorderColor() const { return color_; }
void Line::SetBorderColor(Color c) {
  color_ = c;
  if (auto* w = NativeWidget()) w->update();
}
int Line::BorderWidth() const { return width_; }
void Line::SetBorderWidth(int w) {
  // Zero and negative widths become 1.
  width_ = std::max(1, w);
  if (auto* nw = NativeWidget()) nw->update();
}

QWidget* Line::CreateWidget(QWidget* parent) { return new FwLine(this, parent); }

bool Line::SetProperty(const String& n, const Variant& v) {
  if (n == "BorderColor" || n == "LineColor") SetBorderColor(v.ColorValue());
  else if (n == "BorderWidth" || n == "LineWidth") SetBorderWidth(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw

/*
 * Edits pixmap shapes and groups, and paints a tree of shapes onto a QPainter. PaintObject sets
 * the painter's transform for one shape, picks the drawing code by the shape's dynamic type and
 * calls itself for the children of a group. The helpers draw in local coordinates around (0, 0)
 * and leave position, rotation and scale to it. Fill and border strengths are percentages that
 * become colour alpha; at zero or below that part is not drawn.
 */
#include "fw/Shapes.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/Fonts_p.h"
#include "draw/Graphics_p.h"
#include "draw/Picture_p.h"
#include "draw/Shapes_p.h"
#include "draw/Text_p.h"
#include "fw/Picture.h"

namespace fw {

PixmapShape::PixmapShape(const Ref<Picture>& image) { SetImage(image); }

// Resets both the drawn size and the source rectangle to the whole picture, discarding values set
// before; nil makes them all zero.
void PixmapShape::SetImage(const Ref<Picture>& p) {
  image_ = p;
  double w = p ? p->Width() : 0, h = p ? p->Height() : 0;
  w_ = sw_ = w;
  h_ = sh_ = h;
  sl_ = st_ = 0;
}

Ref<Object2D> Group2D::Item(int i) const {
  if (i < 0 || i >= Count()) throw OutOfBoundsException("Group2D.Item index out of range");
  return items_[static_cast<std::size_t>(i)];
}

void Group2D::Append(const Ref<Object2D>& shape) { items_.push_back(shape); }

void Group2D::Insert(int i, const Ref<Object2D>& shape) {
  // Clamped, where Item and Remove by index throw: with 3 items, -2 inserts at the front and 9
  // appends.
  i = std::clamp(i, 0, Count());
  items_.insert(items_.begin() + i, shape);
}

void Group2D::Remove(int i) {
  if (i < 0 || i >= Count()) throw OutOfBoundsException("Group2D.Remove index out of range");
  items_.erase(items_.begin() + i);
}

void Group2D::Remove(const Ref<Object2D>& shape) {
  auto it = std::find(items_.begin(), items_.end(), shape);
  if (it != items_.end()) items_.erase(it);
}

namespace detail {
namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

QColor WithOpacity(Color c, double percent) {
  QColor q = ToQColor(c);
  // Scales the colour's own alpha instead of replacing it: alpha 0.5 at 50 percent gives 0.25.
  q.setAlphaF(q.alphaF() * std::clamp(percent, 0.0, 100.0) / 100.0);
  return q;
}

// Sets brush and pen in every case, because the painter would otherwise keep those of its caller
// or an enclosing shape.
void SetFillAndBorder(QPainter& p, const Object2D& s) {
  if (s.Fill() > 0) p.setBrush(WithOpacity(s.FillColor(), s.Fill()));
  else p.setBrush(Qt::NoBrush);
  if (s.Border() > 0 && s.BorderWidth() > 0)
    p.setPen(QPen(WithOpacity(s.BorderColor(), s.Border()), s.BorderWidth(), Qt::SolidLine,
                  Qt::FlatCap, Qt::MiterJoin));
  else p.setPen(Qt::NoPen);
}

QRectF CentredBox(const RectShape& r) {
  double w = std::abs(r.Width()), h = std::abs(r.Height());
  return QRectF(-w / 2, -h / 2, w, h);
}

void PaintString(QPainter& p, const StringShape& s) {
  if (s.Text().IsEmpty() || s.Fill() <= 0) return;
  QFont f = MakeFont(s.TextFont(), s.TextSize(), 0, s.Bold(), s.Italic(), s.Underline());
  TextMetrics m(f);
  QStringList lines = m.Lines(QString::fromStdString(s.Text().Utf8()), 0, false);
  p.setFont(f);
  p.setPen(WithOpacity(s.FillColor(), s.Fill()));
  // Each line is centred on x = 0 by its own width; y is the baseline, so the first line sits on
  // the origin.
  for (int i = 0; i < lines.size(); ++i)
    p.drawText(QPointF(-m.Width(lines[i]) / 2, i * m.LineHeight()), lines[i]);
}

void PaintPixmap(QPainter& p, const PixmapShape& s) {
  if (!s.Image()) return;
  const Picture& pic = *s.Image();
  double w = std::abs(s.Width()), h = std::abs(s.Height());
  QRectF src(s.SourceLeft(), s.SourceTop(), s.SourceWidth(), s.SourceHeight());
  QRectF inside = src.intersected(QRectF(0, 0, pic.Width(), pic.Height()));
  if (inside.isEmpty() || w <= 0 || h <= 0) return;
  // The scale comes from the full source rectangle, so cutting it to the picture shifts and
  // shrinks the target instead of stretching the rest. Source left -10 and width 50 drawn 100
  // wide: fx is 2, and the visible 40 columns cover x -30 to 50.
  double fx = w / src.width(), fy = h / src.height();
  QRectF dst(-w / 2 + (inside.left() - src.left()) * fx, -h / 2 + (inside.top() - src.top()) * fy,
             inside.width() * fx, inside.height() * fy);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(dst, ComposedImage(pic), inside);
}

void PaintFigure(QPainter& p, const FigureShape& s) {
  const auto& segs = s.Segments();
  if (segs.empty()) return;
  if (segs.size() == 1) {
    if (s.Border() <= 0 || s.BorderWidth() <= 0) return;
    p.setPen(QPen(WithOpacity(s.BorderColor(), s.Border()), s.BorderWidth(), Qt::SolidLine,
                  Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(QPointF(segs[0].x1, segs[0].y1), QPointF(segs[0].x2, segs[0].y2));
    return;
  }
  QPolygonF poly;
  poly << QPointF(segs[0].x1, segs[0].y1);
  for (const auto& g : segs) poly << QPointF(g.x2, g.y2);
  // drawPolygon closes the outline itself, so a repeated start point is dropped: three segments
  // forming a triangle leave three points, not four.
  if (poly.size() > 2 && poly.first() == poly.last()) poly.removeLast();
  SetFillAndBorder(p, s);
  p.drawPolygon(poly);
}

}  // namespace

void PaintObject(QPainter& p, const Object2D& shape, double dx, double dy) {
  p.save();
  // QPainter applies the latest transform first: the shape is scaled, then rotated about its own
  // origin, then moved, so (dx, dy) is not scaled.
  p.translate(dx + shape.X(), dy + shape.Y());
  if (shape.Rotation() != 0) p.rotate(shape.Rotation() * kDeg);
  if (shape.Scale() != 1) p.scale(shape.Scale(), shape.Scale());

  if (auto* g = dynamic_cast<const Group2D*>(&shape)) {
    // Children are placed absolutely: undo the move to (X, Y) after the
    // group's scale and rotation have been set about it.
    p.translate(-shape.X(), -shape.Y());
    for (const auto& item : g->Items())
      if (item) PaintObject(p, *item, 0, 0);
  } else if (auto* s = dynamic_cast<const StringShape*>(&shape)) {
    PaintString(p, *s);
  } else if (auto* px = dynamic_cast<const PixmapShape*>(&shape)) {
    PaintPixmap(p, *px);
  } else if (auto* c = dynamic_cast<const CurveShape*>(&shape)) {
    if (c->Border() > 0 && c->BorderWidth() > 0) {
      p.setPen(QPen(WithOpacity(c->BorderColor(), c->Border()), c->BorderWidth(), Qt::SolidLine,
                    Qt::FlatCap));
      // X2 and Y2 are absolute while the origin is already at (X, Y): a line from (10, 10) to (30,
      // 10) is drawn to (20, 0).
      p.drawLine(QPointF(0, 0), QPointF(c->X2() - c->X(), c->Y2() - c->Y()));
    }
  } else if (auto* f = dynamic_cast<const FigureShape*>(&shape)) {
    PaintFigure(p, *f);
  } else if (auto* a = dynamic_cast<const ArcShape*>(&shape)) {
    SetFillAndBorder(p, *a);
    // Qt counts angles anticlockwise in 1/16 degree.
    p.drawPie(CentredBox(*a), static_cast<int>(std::lround(-a->StartAngle() * kDeg * 16)),
              static_cast<int>(std::lround(-a->ArcAngle() * kDeg * 16)));
  } else if (auto* o = dynamic_cast<const OvalShape*>(&shape)) {
    SetFillAndBorder(p, *o);
    p.drawEllipse(CentredBox(*o));
  } else if (auto* rr = dynamic_cast<const RoundRectShape*>(&shape)) {
    SetFillAndBorder(p, *rr);
    p.drawRoundedRect(CentredBox(*rr), std::abs(rr->CornerWidth()) / 2, std::abs(rr->CornerHeight()) / 2);
  } else if (auto* r = dynamic_cast<const RectShape*>(&shape)) {
    // Tested last because arcs, ovals and round rectangles are RectShapes too and would be painted
    // here as plain rectangles.
    SetFillAndBorder(p, *r);
    p.drawRect(CentredBox(*r));
  }
  p.restore();
}

}  // namespace detail
}  // namespace fw

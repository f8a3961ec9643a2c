/*
 * Draws shapes, text and pictures in a Graphics' own coordinates on whatever Surface lies behind
 * it. Setters only record colour, pen and font in Impl; a drawing call then opens a Paint, which
 * borrows the surface's painter, applies scale, clip and origin, and puts the painter back when it
 * goes out of scope. Text calls take their font from a cache in Impl and leave line breaking and
 * measuring to TextMetrics. Clip makes a child Graphics with a copy of the state on the same
 * surface, while Pixel reads the surface's image directly and so repeats the coordinate mapping
 * itself.
 */
#include "fw/Graphics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "draw/Fonts_p.h"
#include "draw/Graphics_p.h"
#include "draw/Picture_p.h"
#include "draw/Shapes_p.h"
#include "draw/Text_p.h"
#include "fw/Picture.h"

namespace fw {

// Clip copies this whole struct: the copy shares the surface, but later changes to colour, pen or
// font on one side do not reach the other.
struct Graphics::Impl {
  std::shared_ptr<detail::Surface> surface;
  int width = 0;
  int height = 0;
  double scale = 1.0;      // device units per Graphics unit
  QPointF origin;          // of this Graphics in the root's units
  bool hasClip = false;
  QRectF clip;             // in the root's units

  Color fore = Color::RGB(0, 0, 0);
  int penW = 1;
  int penH = 1;
  bool aa = false;

  String font = "System";
  double size = 0;
  int unit = 0;
  bool bold = false, italic = false, underline = false;
  // False when qfont no longer matches the fields above; a setter that changes one of them must
  // clear it.
  mutable bool fontValid = false;
  mutable QFont qfont;

  const QFont& Font() const {
    if (!fontValid) {
      qfont = detail::MakeFont(font, size, unit, bold, italic, underline);
      fontValid = true;
    }
    return qfont;
  }
  QColor Fore() const { return detail::ToQColor(fore); }
};

namespace {

// One drawing call: a painter set up with this Graphics' transform and clip,
// restored afterwards.
class Paint {
 public:
  // The order matters: the clip is in the root's units, so it is set after the scale but before
  // the move to the origin. With scale 2 and origin (10, 5), the point (1, 1) lands on device
  // point (22, 12). Intersecting keeps a clip the painter already had.
  explicit Paint(const Graphics::Impl& g) : g_(g), p_(g.surface->Begin()) {
    p_->save();
    if (g.scale != 1.0) p_->scale(g.scale, g.scale);
    if (g.hasClip) p_->setClipRect(g.clip, Qt::IntersectClip);
    p_->translate(g.origin);
    p_->setRenderHint(QPainter::Antialiasing, g.aa);
    p_->setRenderHint(QPainter::TextAntialiasing, true);
  }
  // The state is restored before End, because a surface may destroy its painter there.
  ~Paint() {
    p_->restore();
    g_.surface->End();
  }
  QPainter* operator->() { return p_; }
  QPainter& operator*() { return *p_; }

 private:
  const Graphics::Impl& g_;
  QPainter* p_;
};

// Wraps a painter that belongs to the caller: End stays the empty default, so the painter is
// neither ended nor deleted here.
class PainterSurface : public detail::Surface {
 public:
  explicit PainterSurface(QPainter* p) : p_(p) {}
  QPainter* Begin() override { return p_; }
  QPainter* Persistent() override { return p_; }
  QImage* Image() override {
    // Pixels can be read back only when the painter works on a QImage; the device type is checked
    // before the cast.
    QPaintDevice* dev = p_->device();
    return dev && dev->devType() == QInternal::Image ? static_cast<QImage*>(dev) : nullptr;
  }

 private:
  QPainter* p_;
};

// Coordinates start at index 1, and element 0 is ignored: {0, 10, 20, 30, 40} gives (10, 20) and
// (30, 40). A last x without its y is dropped.
QPolygonF ToPolygon(const std::vector<double>& pts) {
  QPolygonF poly;
  for (std::size_t i = 1; i + 1 < pts.size(); i += 2) poly << QPointF(pts[i], pts[i + 1]);
  return poly;
}

}  // namespace

Graphics::Graphics(std::unique_ptr<Impl> d) : d(std::move(d)) {}
Graphics::~Graphics() = default;

int Graphics::Width() const { return d->width; }
int Graphics::Height() const { return d->height; }
Color Graphics::ForeColor() const { return d->fore; }
void Graphics::SetForeColor(Color c) { d->fore = c; }
int Graphics::PenWidth() const { return d->penW; }
// A negative width becomes 0, and with 0 the outline and line methods draw nothing.
void Graphics::SetPenWidth(int w) { d->penW = std::max(0, w); }
int Graphics::PenHeight() const { return d->penH; }
void Graphics::SetPenHeight(int h) { d->penH = std::max(0, h); }
bool Graphics::AntiAlias() const { return d->aa; }
void Graphics::SetAntiAlias(bool on) { d->aa = on; }

String Graphics::TextFont() const { return d->font; }
void Graphics::SetTextFont(const String& family) { d->font = family; d->fontValid = false; }
double Graphics::TextSize() const { return d->size; }
void Graphics::SetTextSize(double size) { d->size = size; d->fontValid = false; }
int Graphics::TextUnit() const { return d->unit; }
void Graphics::SetTextUnit(int unit) { d->unit = unit; d->fontValid = false; }
bool Graphics::Bold() const { return d->bold; }
void Graphics::SetBold(bool on) { d->bold = on; d->fontValid = false; }
bool Graphics::Italic() const { return d->italic; }
void Graphics::SetItalic(bool on) { d->italic = on; d->fontValid = false; }
bool Graphics::Underline() const { return d->underline; }
void Graphics::SetUnderline(bool on) { d->underline = on; d->fontValid = false; }

void Graphics::FillRect(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  Paint p(*d);
  p->fillRect(QRectF(x, y, w, h), d->Fore());
}

void Graphics::DrawRect(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0 || d->penW <= 0 || d->penH <= 0) return;
  Paint p(*d);
  QColor c = d->Fore();
  double pw = std::min<double>(d->penW, w), ph = std::min<double>(d->penH, h);
  // Once opposite bands would meet, the whole rectangle is filled: a width of 5 with a pen of 3
  // needs 6.
  if (2 * pw >= w || 2 * ph >= h) {
    p->fillRect(QRectF(x, y, w, h), c);
    return;
  }
  // Four bands that do not overlap, so a translucent colour is even.
  p->fillRect(QRectF(x, y, w, ph), c);
  p->fillRect(QRectF(x, y + h - ph, w, ph), c);
  // The side bands leave out the corners the top and bottom have covered: height 10 with a pen of
  // 1 leaves 8.
  p->fillRect(QRectF(x, y + ph, pw, h - 2 * ph), c);
  p->fillRect(QRectF(x + w - pw, y + ph, pw, h - 2 * ph), c);
}

// Paints opaque white whatever the fore colour is.
void Graphics::ClearRect(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  Paint p(*d);
  p->fillRect(QRectF(x, y, w, h), Qt::white);
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
  if (d->penW <= 0 || d->penH <= 0) return;
  Paint p(*d);
  QColor c = d->Fore();
  const double pw = d->penW, ph = d->penH;
  if (y1 == y2 || x1 == x2) {
    // Axis-parallel: the pixels from one end to the other, both included,
    // the pen extending right and down.
    double l = std::min(x1, x2), t = std::min(y1, y2);
    // Taking the smaller and larger ends makes the direction irrelevant. From x 2 to 6 with a pen
    // of 1, the width is 6 - 2 + 1 = 5 pixels.
    double r = std::max(x1, x2), b = std::max(y1, y2);
    p->fillRect(QRectF(l, t, r - l + pw, b - t + ph), c);
    return;
  }
  // Through the pixel centres with square caps, so both end pixels are covered.
  QPen pen(c, std::max(pw, ph), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  // A QPen has a single width, so the larger pen dimension counts for slanted lines.
  p->setPen(pen);
  p->drawLine(QPointF(x1 + pw / 2, y1 + ph / 2), QPointF(x2 + pw / 2, y2 + ph / 2));
}

void Graphics::FillRoundRect(double x, double y, double w, double h, double arcW, double arcH) {
  if (w <= 0 || h <= 0) return;
  Paint p(*d);
  QPainterPath path;
  // arcW and arcH are the full width and height of the corner ellipse, while Qt takes radii, hence
  // the halves. They are capped at the rectangle's size.
  path.addRoundedRect(QRectF(x, y, w, h), std::min(arcW, w) / 2, std::min(arcH, h) / 2);
  p->fillPath(path, d->Fore());
}

void Graphics::DrawRoundRect(double x, double y, double w, double h, double arcW, double arcH) {
  if (w <= 0 || h <= 0 || d->penW <= 0) return;
  Paint p(*d);
  double pw = d->penW;
  // Qt centres a stroke on its path, so the path is inset by half the pen to keep the stroke
  // inside the rectangle. With x 0, width 10 and pen 2 the path runs from 1 to 9 and the ink from
  // 0 to 10.
  QRectF r(x + pw / 2, y + pw / 2, w - pw, h - pw);
  p->setPen(QPen(d->Fore(), pw));
  p->setBrush(Qt::NoBrush);
  // The path's corners shrink with the inset: an arc of 8 with a pen of 2 gives radius 3, so the
  // outer edge has radius 4.
  p->drawRoundedRect(r, std::max(0.0, std::min(arcW, w) - pw) / 2,
                     std::max(0.0, std::min(arcH, h) - pw) / 2);
}

void Graphics::FillOval(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  Paint p(*d);
  p->setPen(Qt::NoPen);
  p->setBrush(d->Fore());
  p->drawEllipse(QRectF(x, y, w, h));
}

void Graphics::DrawOval(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0 || d->penW <= 0) return;
  Paint p(*d);
  double pw = d->penW;
  p->setPen(QPen(d->Fore(), pw));
  p->setBrush(Qt::NoBrush);
  // Inset by half the pen, as in DrawRoundRect, so the ring stays within the given bounds.
  p->drawEllipse(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw));
}

void Graphics::FillPolygon(const std::vector<double>& points) {
  QPolygonF poly = ToPolygon(points);
  // Fewer than two points draw nothing; drawPolygon joins the last point to the first by itself.
  if (poly.size() < 2) return;
  Paint p(*d);
  p->setPen(Qt::NoPen);
  p->setBrush(d->Fore());
  p->drawPolygon(poly);
}

void Graphics::DrawPolygon(const std::vector<double>& points) {
  QPolygonF poly = ToPolygon(points);
  if (poly.size() < 2 || d->penW <= 0) return;
  // Moves the outline by half the pen, so that it extends right and down from the coordinates as
  // in DrawLine. Only the pen's width counts here, not its height.
  poly.translate(d->penW / 2.0, d->penW / 2.0);
  Paint p(*d);
  p->setPen(QPen(d->Fore(), d->penW, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p->setBrush(Qt::NoBrush);
  p->drawPolygon(poly);
}

// y is the baseline of the first line, not its top. Condensing needs a positive wrapWidth; without
// one the text takes the ordinary path below.
void Graphics::DrawString(const String& text, double x, double y, double wrapWidth,
                          bool condense) {
  if (text.IsEmpty()) return;
  const QFont& f = d->Font();
  detail::TextMetrics m(f);
  const QString all = QString::fromStdString(text.Utf8());
  Paint p(*d);
  p->setFont(f);
  p->setPen(d->Fore());
  if (condense && wrapWidth > 0) {
    // One line narrowed to the width, shortened only beyond the narrowest.
    QString line = m.Lines(all, 0, false).join(' ');
    const double natural = m.Width(line);
    double narrowing = 1;
    if (natural > wrapWidth) {
      // A natural width of 120 in a space of 100 asks for a factor of 0.83. If kMinCondensing is
      // larger than that, the text is still too wide and is cut to wrapWidth / narrowing, the
      // unscaled width that fills wrapWidth once narrowed.
      narrowing = std::max(kMinCondensing, wrapWidth / natural);
      if (natural * narrowing > wrapWidth) line = m.Lines(line, wrapWidth / narrowing, true).value(0);
    }
    if (line.isEmpty()) return;
    // Moving first keeps x out of the horizontal scaling, which is to affect the glyphs alone.
    p->translate(x, y);
    p->scale(narrowing, 1);
    p->drawText(QPointF(0, 0), line);
    return;
  }
  QStringList lines = m.Lines(all, wrapWidth, false);
  // Empty lines are not drawn but still count in i, so they keep their height.
  for (int i = 0; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) p->drawText(QPointF(x, y + i * m.LineHeight()), lines[i]);
}

// The width of the widest line, with a wrap width of 0; text without lines gives 0.
double Graphics::StringWidth(const String& text) const {
  detail::TextMetrics m(d->Font());
  double w = 0;
  for (const QString& l : m.Lines(QString::fromStdString(text.Utf8()), 0, false))
    w = std::max(w, m.Width(l));
  return w;
}

double Graphics::StringHeight(const String& text, double wrapWidth) const {
  detail::TextMetrics m(d->Font());
  auto n = m.Lines(QString::fromStdString(text.Utf8()), wrapWidth, false).size();
  // Empty text still has the height of one line.
  return static_cast<double>(std::max<qsizetype>(1, n)) * m.LineHeight();
}

int Graphics::TextAscent() const { return detail::TextMetrics(d->Font()).Ascent(); }
int Graphics::TextHeight() const { return detail::TextMetrics(d->Font()).LineHeight(); }

void Graphics::DrawPicture(const Ref<Picture>& pic, double x, double y) {
  if (!pic) return;
  DrawPicture(pic, x, y, pic->Width(), pic->Height(), 0, 0, pic->Width(), pic->Height());
}

void Graphics::DrawPicture(const Ref<Picture>& pic, double x, double y, double dw, double dh) {
  if (!pic) return;
  DrawPicture(pic, x, y, dw, dh, 0, 0, pic->Width(), pic->Height());
}

void Graphics::DrawPicture(const Ref<Picture>& pic, double x, double y, double dw, double dh,
                           double sx, double sy, double sw, double sh) {
  if (!pic || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  QRectF src(sx, sy, sw, sh);
  // The source may reach past the picture, so it is cropped and the target shrinks in proportion.
  // With sx -10, sw 20, dw 40 and x 0, the factor is 2: the 10 columns inside the picture go to x
  // 20, 20 wide.
  QRectF inside = src.intersected(QRectF(0, 0, pic->Width(), pic->Height()));
  if (inside.isEmpty()) return;
  double fx = dw / sw, fy = dh / sh;
  QRectF dst(x + (inside.left() - sx) * fx, y + (inside.top() - sy) * fy, inside.width() * fx,
             inside.height() * fy);
  // The mask and the Transparent mode are already worked into this image's alpha.
  QImage img = detail::ComposedImage(*pic);
  Paint p(*d);
  // Smoothing is only for pictures that change size; others keep their pixels sharp.
  if (dst.size() != inside.size()) p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  p->drawImage(dst, img, inside);
}

void Graphics::DrawObject(const Ref<Object2D>& shape, double dx, double dy) {
  if (!shape) return;
  Paint p(*d);
  detail::PaintObject(*p, *shape, dx, dy);
}

// Gives black when the surface has no image or the point lies outside the clip or the image. No
// painter is involved, so origin and scale are applied by hand, as Paint does.
Color Graphics::Pixel(int x, int y) const {
  QImage* img = d->surface->Image();
  if (!img) return Color::RGB(0, 0, 0);
  QPointF at = QPointF(x, y) + d->origin;
  if (d->hasClip && !d->clip.contains(at)) return Color::RGB(0, 0, 0);
  // Rounds down rather than towards zero: -0.5 must become -1, which is outside, and not pixel 0.
  int px = static_cast<int>(std::floor(at.x() * d->scale));
  int py = static_cast<int>(std::floor(at.y() * d->scale));
  if (!img->valid(px, py)) return Color::RGB(0, 0, 0);
  return detail::FromQColor(img->pixelColor(px, py));
}

void Graphics::SetPixel(int x, int y, Color c) {
  Paint p(*d);
  // Source mode replaces the pixel, alpha included, where the default mode would blend a
  // translucent colour with what is there.
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRectF(x, y, 1, 1), detail::ToQColor(c));
}

// x and y are relative to this Graphics, so origins add up: a clip at (5, 5) inside one at (10,
// 10) starts at (15, 15) in the root's units. The clip areas are intersected, so a child cannot
// draw outside its parent's clip. The reported size is the one asked for, even where the parent
// cuts it, with negatives taken as 0 and fractions dropped.
Ref<Graphics> Graphics::Clip(double x, double y, double w, double h) {
  auto sub = std::make_unique<Impl>(*d);
  sub->origin = d->origin + QPointF(x, y);
  QRectF r(sub->origin, QSizeF(std::max(0.0, w), std::max(0.0, h)));
  sub->clip = d->hasClip ? d->clip.intersected(r) : r;
  sub->hasClip = true;
  sub->width = static_cast<int>(std::max(0.0, w));
  sub->height = static_cast<int>(std::max(0.0, h));
  return New<Graphics>(std::move(sub));
}

// Page and job calls go straight to the surface; one that does not override them has no next page
// and reports a single page and copy.
bool Graphics::NextPage() { return d->surface->NextPage(); }
void Graphics::AbortJob() { d->surface->Abort(); }
int Graphics::FirstPage() const { return d->surface->FirstPage(); }
int Graphics::LastPage() const { return d->surface->LastPage(); }
int Graphics::Copies() const { return d->surface->Copies(); }

namespace detail {

// The Graphics keeps a share in the surface, which therefore lives at least as long as it and the
// children Clip makes from it.
Ref<Graphics> MakeGraphics(std::shared_ptr<Surface> surface, int w, int h, double scale) {
  auto impl = std::make_unique<Graphics::Impl>();
  impl->surface = std::move(surface);
  impl->width = w;
  impl->height = h;
  impl->scale = scale;
  return New<Graphics>(std::move(impl));
}

Ref<Graphics> GraphicsOnPainter(QPainter* painter, int w, int h) {
  return MakeGraphics(std::make_shared<PainterSurface>(painter), w, h);
}

QPainter* PainterOf(Graphics& g) { return g.Internal().surface->Persistent(); }

}  // namespace detail
}  // namespace fw

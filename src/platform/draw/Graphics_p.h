// Layer-internal access to Graphics: drawing through an existing QPainter
// (Canvas paint, list cell paint) and getting the painter back.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <memory>

#include "fw/Graphics.h"

class QImage;

namespace fw::detail {

// A Graphics that draws through `painter`, which must stay active while the
// Graphics is used. w x h is the reported size. Each drawing call saves and
// restores the painter's state, so the caller's settings survive.
Ref<Graphics> GraphicsOnPainter(QPainter* painter, int w, int h);

// The painter a Graphics draws through: the one it was made on, or the
// print job's. nullptr for a Graphics of a Picture (it paints per call).
QPainter* PainterOf(Graphics& g);

// fw colour (alpha 0 = opaque) <-> Qt colour.
inline QColor ToQColor(Color c) {
  return QColor(c.Red(), c.Green(), c.Blue(), 255 - c.Alpha());
}
inline Color FromQColor(const QColor& q) {
  return Color::RGB(q.red(), q.green(), q.blue(), 255 - q.alpha());
}

// Where a Graphics draws. A backend hands out a painter for one drawing call
// (Begin/End); the Graphics sets its state on it between save and restore.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual QPainter* Begin() = 0;
  virtual void End() {}
  virtual QImage* Image() { return nullptr; }  // for Pixel; may be nullptr
  virtual QPainter* Persistent() { return nullptr; }
  virtual bool NextPage() { return false; }
  virtual void Abort() {}
  virtual int FirstPage() const { return 1; }
  virtual int LastPage() const { return 1; }
  virtual int Copies() const { return 1; }
};

// A Graphics over any surface. `scale` maps Graphics units to device units
// (printer resolution); w and h are in Graphics units.
Ref<Graphics> MakeGraphics(std::shared_ptr<Surface> surface, int w, int h, double scale = 1.0);

}  // namespace fw::detail

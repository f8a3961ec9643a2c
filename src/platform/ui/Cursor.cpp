// Mouse cursors: the layer's kinds on Qt's shapes, cursors made from
// pictures, and a control's cursor on its widgets.
#include <QCursor>
#include <QPixmap>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "draw/Picture_p.h"
#include "fw/Cursors.h"

#include "ui/Window_p.h"

namespace fw::detail {

namespace {

struct Pair {
  MouseCursor kind;
  Qt::CursorShape shape;
};
constexpr Pair kPairs[] = {
    {MouseCursor::StandardPointer, Qt::ArrowCursor},  {MouseCursor::Wait, Qt::WaitCursor},
    {MouseCursor::FingerPointer, Qt::PointingHandCursor}, {MouseCursor::IBeam, Qt::IBeamCursor},
    {MouseCursor::HandOpen, Qt::OpenHandCursor},      {MouseCursor::HandClosed, Qt::ClosedHandCursor},
    {MouseCursor::ArrowNorthSouth, Qt::SizeVerCursor}, {MouseCursor::ArrowEastWest, Qt::SizeHorCursor},
    {MouseCursor::ArrowAllDirections, Qt::SizeAllCursor}, {MouseCursor::Cross, Qt::CrossCursor},
    {MouseCursor::Forbidden, Qt::ForbiddenCursor},    {Cursors::ArrowNorthwestSoutheast, Qt::SizeFDiagCursor},
};

// Cursors made from pictures: kind kFirstMade + i is made[i].
constexpr int kFirstMade = 1000;
std::vector<QCursor>& Made() {
  static auto* made = new std::vector<QCursor>();
  return *made;
}

// A widget's own cursor before the control's replaced it: -1 = none set
// (it follows its parent), else the shape. Kept as a property of the widget.
constexpr char kSaved[] = "fwOwnCursor";

}  // namespace

Qt::CursorShape CursorShape(MouseCursor c) {
  for (const Pair& p : kPairs)
    if (p.kind == c) return p.shape;
  return Qt::ArrowCursor;
}

MouseCursor CursorKind(Qt::CursorShape shape) {
  for (const Pair& p : kPairs)
    if (p.shape == shape) return p.kind;
  return MouseCursor::StandardPointer;
}

QCursor CursorOf(MouseCursor c) {
  const int i = static_cast<int>(c) - kFirstMade;
  if (i >= 0 && i < static_cast<int>(Made().size())) return Made()[i];
  return QCursor(CursorShape(c));
}

MouseCursor CursorKindOf(const QCursor& cursor) {
  if (cursor.shape() != Qt::BitmapCursor) return CursorKind(cursor.shape());
  // A made cursor: the same pixmap (copies share it).
  const qint64 key = cursor.pixmap().cacheKey();
  const std::vector<QCursor>& made = Made();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i].pixmap().cacheKey() == key) return static_cast<MouseCursor>(kFirstMade + static_cast<int>(i));
  return MouseCursor::StandardPointer;
}

void ApplyCursor(RectControl& c) {
  QWidget* root = c.Internals().widget.data();
  if (!root) return;
  const MouseCursor kind = c.Internals().cursor;
  // The control's own widgets: the main one and inner ones (a text area's
  // viewport sets its own I-beam), not the widgets of child controls.
  QList<QWidget*> widgets{root};
  for (QWidget* w : root->findChildren<QWidget*>())
    if (ControlOf(w) == &c && !w->isWindow()) widgets.push_back(w);
  for (QWidget* w : widgets) {
    QVariant saved = w->property(kSaved);
    if (kind != MouseCursor::Nil) {
      if (!saved.isValid())
        w->setProperty(kSaved, w->testAttribute(Qt::WA_SetCursor) ? int(w->cursor().shape()) : -1);
      w->setCursor(CursorOf(kind));
    } else if (saved.isValid()) {
      if (saved.toInt() < 0) w->unsetCursor();
      else w->setCursor(Qt::CursorShape(saved.toInt()));
      w->setProperty(kSaved, QVariant());
    }
  }
}

}  // namespace fw::detail

namespace fw {

MouseCursor Cursors::FromPicture(const Ref<Picture>& picture, int hotX, int hotY) {
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return MouseCursor::StandardPointer;
  const QPixmap pixmap = QPixmap::fromImage(detail::ComposedImage(*picture));
  if (pixmap.isNull()) return MouseCursor::StandardPointer;
  std::vector<QCursor>& made = detail::Made();
  made.emplace_back(pixmap, std::clamp(hotX, 0, pixmap.width() - 1), std::clamp(hotY, 0, pixmap.height() - 1));
  return static_cast<MouseCursor>(detail::kFirstMade + static_cast<int>(made.size()) - 1);
}

}  // namespace fw

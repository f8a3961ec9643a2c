// Mouse cursors: the layer's kinds on Qt's shapes, and a control's cursor on
// its widgets.
#include <QCursor>
#include <QVariant>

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
    {MouseCursor::Forbidden, Qt::ForbiddenCursor},
};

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
      w->setCursor(CursorShape(kind));
    } else if (saved.isValid()) {
      if (saved.toInt() < 0) w->unsetCursor();
      else w->setCursor(Qt::CursorShape(saved.toInt()));
      w->setProperty(kSaved, QVariant());
    }
  }
}

}  // namespace fw::detail

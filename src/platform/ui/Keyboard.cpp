#include "fw/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/Keyboard_p.h"

namespace fw {

namespace {

// -1 = no input event is being handled.
int g_mods = -1;
bool g_contextual = false;

int Mods() {
  if (g_mods >= 0) return g_mods;
  if (!QGuiApplication::instance()) return 0;
  return int(QGuiApplication::queryKeyboardModifiers());
}

}  // namespace

bool Keyboard::AsyncShiftKey() { return Mods() & Qt::ShiftModifier; }
bool Keyboard::AsyncControlKey() { return Mods() & Qt::ControlModifier; }
bool Keyboard::AsyncCommandKey() { return AsyncControlKey(); }
bool Keyboard::AsyncOSKey() { return AsyncControlKey(); }
bool Keyboard::AsyncOptionKey() { return Mods() & Qt::AltModifier; }
bool Keyboard::AsyncAltKey() { return AsyncOptionKey(); }

bool IsContextualClick() { return g_mods >= 0 && g_contextual; }

namespace detail {

InputEventScope::InputEventScope(const QEvent* e) {
  if (!e) return;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      break;
    default:
      return;
  }
  active_ = true;
  savedMods_ = g_mods;
  savedContextual_ = g_contextual;
  const auto* ie = static_cast<const QInputEvent*>(e);
  g_mods = int(ie->modifiers());
  g_contextual = false;
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    const auto* me = static_cast<const QMouseEvent*>(e);
    g_contextual = me->button() == Qt::RightButton ||
                   (me->button() == Qt::LeftButton && (ie->modifiers() & Qt::ControlModifier));
  }
}

InputEventScope::~InputEventScope() {
  if (!active_) return;
  g_mods = savedMods_;
  g_contextual = savedContextual_;
}

}  // namespace detail
}  // namespace fw

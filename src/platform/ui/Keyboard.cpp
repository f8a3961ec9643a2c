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

// The state after the last key or mouse event the application saw: a
// modifier key's own release takes its bit away.
int g_after = 0;

int ModifierOfKey(int key) {
  switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return 0;
  }
}

int Mods() {
  if (g_mods >= 0) return g_mods;
  if (!QGuiApplication::instance()) return 0;
  // X11 can be asked for the keys' state. Elsewhere (offscreen, where Qt
  // keeps the modifiers of the last key *press* and so a Control stays
  // "held" after its release) the events seen tell it.
  static const bool ask = QGuiApplication::platformName() == QLatin1String("xcb");
  return ask ? int(QGuiApplication::queryKeyboardModifiers()) : g_after;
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
    case QEvent::Wheel:
    case QEvent::ContextMenu:  // right button or menu key
      break;
    default:
      return;
  }
  active_ = true;
  savedMods_ = g_mods;
  savedContextual_ = g_contextual;
  const auto* ie = static_cast<const QInputEvent*>(e);
  g_mods = int(ie->modifiers());
  g_after = g_mods;
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    const int bit = ModifierOfKey(static_cast<const QKeyEvent*>(e)->key());
    g_after = e->type() == QEvent::KeyPress ? (g_after | bit) : (g_after & ~bit);
  }
  g_contextual = e->type() == QEvent::ContextMenu;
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

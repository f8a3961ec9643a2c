// The layer's QApplication: every event passes its notify, which runs the key
// pipeline (shortcuts -> focused control -> containers -> window -> default
// action), routes mouse events with capture, keeps the focus bookkeeping and
// catches whatever a handler lets escape.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdio>
#include <utility>

#include "fw/Keyboard.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/PushButton.h"
#include "draw/Fonts_p.h"
#include "ui/AppStyle_p.h"
#include "ui/DragDrop_p.h"
#include "ui/Keyboard_p.h"
#include "ui/Window_p.h"

namespace fw::detail {

namespace {

std::function<bool(Window&, int, int)>& Dispatcher() {
  static auto* f = new std::function<bool(Window&, int, int)>();
  return *f;
}

// Controls whose widget is processing a key natively: keys a widget forwards
// to its inner widgets must not run the pipeline again.
std::vector<RectControl*>& NativeKeyStack() {
  static auto* v = new std::vector<RectControl*>();
  return *v;
}

struct Capture {
  std::weak_ptr<Object> control;
  RectControl* c = nullptr;
};
Capture& MouseCapture() {
  static Capture cap;
  return cap;
}

// The control whose MouseDown took the last contextual press: the context
// menu event Qt sends after that press is not for anyone else.
struct ContextTaken {
  std::weak_ptr<Object> control;
  bool taken = false;
};
ContextTaken& LastContextPress() {
  static ContextTaken t;
  return t;
}

// A key with no text of its own: a modifier, or a key Qt has no code for
// (a character it does not know arrives as Key_unknown with its text).
bool IsModifierKey(int key, const QString& text = QString()) {
  if (key == Qt::Key_unknown || key == 0) return text.isEmpty();
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

RectControl* InWindow(RectControl* c, Window* w) {
  return c && c->Window() == w ? c : nullptr;
}

bool Shown(PushButton* b) { return b && b->IsShown() && b->IsEnabledInTree(); }

enum class Route { Pass, Consumed };

Route KeyPress(QWidget* w, QKeyEvent* ke, RectControl** nativeFor) {
  Window* win = WindowOfWidget(w);
  if (!win || win->IsClosed()) return Route::Pass;
  RectControl* c = InWindow(ControlOf(w), win);
  auto& stack = NativeKeyStack();
  if (c && std::find(stack.begin(), stack.end(), c) != stack.end()) return Route::Pass;
  Ref<Object> keepWin = win->SharedFromThis();
  Ref<Object> keepCtl = c ? c->SharedFromThis() : Ref<Object>();
  const int key = ke->key();
  const int mods = int(ke->modifiers());
  if (IsModifierKey(key, ke->text())) return Route::Pass;

  if (Dispatcher() && Dispatcher()(*win, key, mods)) return Route::Consumed;
  if (win->IsClosed()) return Route::Consumed;
  // The menu bar has the keyboard for a while (Alt, F10, a menu closed with
  // Escape): the shortcuts stay, its other keys are its own.
  if (qobject_cast<QMenuBar*>(w)) return Route::Pass;

  String ks = KeyString(*ke);
  if (!ks.IsEmpty()) {
    for (RectControl* x = c; x; x = x->Parent()) {
      if (x != c && !IsContainer(*x)) continue;
      if (x->Event_KeyDown(ks) || win->IsClosed()) return Route::Consumed;
    }
    if (win->Event_KeyDown(ks) || win->IsClosed()) return Route::Consumed;
  }

  const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  const bool wants = c && RectControlAccess::WantsKey(*c, key, mods);
  if (plain && !wants) {
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      if (key == Qt::Key_Backtab || (mods & Qt::ShiftModifier)) win->FocusPrevious();
      else win->FocusNext();
      return Route::Consumed;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PushButton* b = win->DefaultButton();
      if (Shown(b)) {
        b->Push();
        return Route::Consumed;
      }
    }
    if (key == Qt::Key_Escape) {
      PushButton* b = win->CancelButton();
      if (Shown(b)) {
        b->Push();
        return Route::Consumed;
      }
    }
  }
  *nativeFor = c;
  return Route::Pass;
}

Route KeyRelease(QWidget* w, QKeyEvent* ke) {
  Window* win = WindowOfWidget(w);
  if (!win || win->IsClosed()) return Route::Pass;
  RectControl* c = InWindow(ControlOf(w), win);
  if (!c) return Route::Pass;
  auto& stack = NativeKeyStack();
  if (std::find(stack.begin(), stack.end(), c) != stack.end()) return Route::Pass;
  String ks = KeyString(*ke);
  if (ks.IsEmpty()) return Route::Pass;
  Ref<Object> keep = c->SharedFromThis();
  return c->Event_KeyUp(ks) ? Route::Consumed : Route::Pass;
}

// The control that gets a mouse event aimed at c: disabled ones pass it to
// their nearest enabled ancestor.
RectControl* MouseTarget(RectControl* c) {
  while (c && !c->IsEnabledInTree()) c = c->Parent();
  return c;
}

// In a list that selects several rows Ctrl-click adds a row: no menu then.
bool CtrlClickSelects(const RectControl& c) {
  auto* lb = dynamic_cast<const Listbox*>(&c);
  return lb && lb->SelectionType() == Listbox::SelectionMultiple;
}

Route MouseEvent(QWidget* w, QMouseEvent* me) {
  Capture& cap = MouseCapture();
  const QEvent::Type t = me->type();
  const QPoint pos = me->position().toPoint();

  // A move with no button held while captured: the release went elsewhere (a
  // popup menu opened by the press took it), so the capture is over.
  if (cap.c && t == QEvent::MouseMove && me->buttons() == Qt::NoButton) {
    if (!cap.control.expired()) cap.c->Internals().pressed = false;
    cap = {};
  }
  // Drag and release of a captured press go to the capturing control.
  if (cap.c && (t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
    if (cap.control.expired()) {
      cap = {};
      return Route::Consumed;
    }
    RectControl* c = cap.c;
    Ref<Object> keep = c->SharedFromThis();
    QPoint p = ToControl(*c, w, pos);
    if (t == QEvent::MouseButtonRelease) {
      cap = {};
      c->Internals().pressed = false;
      c->Event_MouseUp(p.x(), p.y());
    } else {
      c->Event_MouseDrag(p.x(), p.y());
    }
    return Route::Consumed;
  }

  Window* win = WindowOfWidget(w);
  if (!win || win->IsClosed()) return Route::Pass;
  RectControl* hit = InWindow(ControlOf(w), win);

  if (t == QEvent::MouseMove) {
    if (!hit || me->buttons() != Qt::NoButton || !hit->IsEnabledInTree()) return Route::Pass;
    if (hit->Internals().inMouseHandler) return Route::Pass;
    Ref<Object> keep = hit->SharedFromThis();
    QPoint p = ToControl(*hit, w, pos);
    hit->Event_MouseMove(p.x(), p.y());
    return Route::Pass;
  }
  if (t == QEvent::MouseButtonRelease) {
    if (hit) hit->Internals().pressed = false;
    return Route::Pass;
  }
  // Press or double click.
  RectControl* target = MouseTarget(hit);
  if (!target) {
    if (hit) return Route::Consumed;  // disabled, no enabled ancestor
    if (t != QEvent::MouseButtonPress) return Route::Pass;
    QPoint p = w->mapTo(w->window(), pos);
    if (QWidget* content = ContentWidget(*win)) p = content->mapFrom(w->window(), p);
    Ref<Object> keep = win->SharedFromThis();
    return win->Event_MouseDown(p.x(), p.y()) ? Route::Consumed : Route::Pass;
  }
  auto& td = target->Internals();
  if (td.inMouseHandler) return Route::Consumed;  // the handler runs a nested loop
  Ref<Object> keep = target->SharedFromThis();
  QPoint p = ToControl(*target, w, pos);
  const bool contextual = t == QEvent::MouseButtonPress && IsContextualClick();
  LastContextPress() = {};
  td.inMouseHandler = true;
  bool captured = false;
  bool menuTaken = false;
  try {
    captured = target->Event_MouseDown(p.x(), p.y());
    if (t == QEvent::MouseButtonDblClick) target->Event_DoubleClick(p.x(), p.y());
    // Qt makes no context menu event of a Ctrl-click: the layer runs it here.
    // (The right button's comes from Qt right after this press.)
    if (contextual && !captured && me->button() == Qt::LeftButton && !CtrlClickSelects(*target)) {
      QPoint g = me->globalPosition().toPoint();
      RunContextualMenu(*target, p.x(), p.y(), g.x(), g.y(), &menuTaken);
    }
  } catch (...) {
    td.inMouseHandler = false;
    throw;
  }
  td.inMouseHandler = false;
  if (contextual && captured) LastContextPress() = {target->weak_from_this(), true};
  if (menuTaken) return Route::Consumed;
  if (captured) {
    cap.c = target;
    cap.control = target->weak_from_this();
    td.pressed = true;
    return Route::Consumed;
  }
  if (target != hit) return Route::Consumed;  // a disabled child's press
  td.pressed = true;
  return Route::Pass;
}

Route Wheel(QWidget* w, QWheelEvent* we) {
  Window* win = WindowOfWidget(w);
  if (!win || win->IsClosed()) return Route::Pass;
  RectControl* c = MouseTarget(InWindow(ControlOf(w), win));
  if (!c) return Route::Pass;
  Ref<Object> keep = c->SharedFromThis();
  QPoint p = ToControl(*c, w, we->position().toPoint());
  QPoint a = we->angleDelta();
  int dx = -a.x() / 120, dy = -a.y() / 120;
  if (dx == 0 && dy == 0) {
    if (a.x() != 0) dx = a.x() < 0 ? 1 : -1;
    if (a.y() != 0) dy = a.y() < 0 ? 1 : -1;
  }
  return c->Event_MouseWheel(p.x(), p.y(), dx, dy) ? Route::Consumed : Route::Pass;
}

// Qt's context menu event (right button, menu key): the control's contextual
// menu, else the widget's own.
Route ContextMenu(QWidget* w, QContextMenuEvent* ce) {
  Window* win = WindowOfWidget(w);
  if (!win || win->IsClosed()) return Route::Pass;
  RectControl* c = MouseTarget(InWindow(ControlOf(w), win));
  ContextTaken last = std::exchange(LastContextPress(), {});
  if (!c) return Route::Pass;
  if (ce->reason() == QContextMenuEvent::Mouse && last.taken && last.control.lock().get() == c)
    return Route::Consumed;  // its MouseDown took the press
  if (c->Internals().inMouseHandler) return Route::Consumed;
  Ref<Object> keep = c->SharedFromThis();
  QPoint p = ToControl(*c, w, ce->pos());
  return RunContextualMenu(*c, p.x(), p.y(), ce->globalPos().x(), ce->globalPos().y()) ? Route::Consumed
                                                                                         : Route::Pass;
}

void EnterLeave(QWidget* w, QEvent* e) {
  RectControl* c = ControlOf(w);
  if (!c || c->Internals().widget != w || !c->Window() || c->Window()->IsClosed()) return;
  if (!c->IsEnabledInTree()) return;
  Ref<Object> keep = c->SharedFromThis();
  if (e->type() == QEvent::Enter) c->Event_MouseEnter();
  else c->Event_MouseExit();
}

void FocusChange(QWidget* w, QFocusEvent* fe) {
  Window* win = WindowOfWidget(w);
  if (!win || win->IsClosed()) return;
  // The menu bar and its menus take the keyboard only for a while: the
  // control that had the focus keeps it for the window (its menu items act
  // on it), and gets Qt's focus back when they let go.
  const bool menus = fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::MenuBarFocusReason;
  if (fe->type() == QEvent::FocusIn) {
    RectControl* c = InWindow(ControlOf(w), win);
    if (!c && menus) return;
    NoteFocus(*win, c);
    return;
  }
  if (menus) return;
  QWidget* next = QApplication::focusWidget();
  if (next && WindowOfWidget(next) == win && next != w) return;  // FocusIn follows
  NoteFocus(*win, nullptr);
}

class FwApplication : public QApplication {
 public:
  FwApplication(int& argc, char** argv) : QApplication(argc, argv) { InstallAppStyle(); }

  bool notify(QObject* receiver, QEvent* e) override {
    InputEventScope input(e);  // fw::Keyboard reads the modifiers of this event
    try {
      if (receiver && receiver->isWidgetType()) {
        auto* w = static_cast<QWidget*>(receiver);
        // A widget painting may lay out text: the font configuration read
        // ahead at start is complete first (read once, not twice at once).
        if (e->type() == QEvent::Paint) AwaitFontConfig();
        switch (e->type()) {
          case QEvent::ShortcutOverride:
            // The layer matches shortcuts itself; Qt's shortcut map stays out.
            if (WindowOfWidget(w)) {
              e->accept();
              return true;
            }
            break;
          case QEvent::KeyPress: {
            RectControl* native = nullptr;
            if (KeyPress(w, static_cast<QKeyEvent*>(e), &native) == Route::Consumed) return true;
            if (native) {
              auto& stack = NativeKeyStack();
              stack.push_back(native);
              struct Pop {
                std::vector<RectControl*>& s;
                ~Pop() { s.pop_back(); }
              } pop{stack};
              return QApplication::notify(receiver, e);
            }
            break;
          }
          case QEvent::KeyRelease:
            if (KeyRelease(w, static_cast<QKeyEvent*>(e)) == Route::Consumed) return true;
            break;
          case QEvent::MouseButtonPress:
          case QEvent::MouseButtonRelease:
          case QEvent::MouseButtonDblClick:
          case QEvent::MouseMove:
            if (MouseEvent(w, static_cast<QMouseEvent*>(e)) == Route::Consumed) {
              e->accept();
              return true;
            }
            break;
          case QEvent::Wheel:
            if (Wheel(w, static_cast<QWheelEvent*>(e)) == Route::Consumed) {
              e->accept();
              return true;
            }
            break;
          case QEvent::ContextMenu:
            if (ContextMenu(w, static_cast<QContextMenuEvent*>(e)) == Route::Consumed) {
              e->accept();
              return true;
            }
            break;
          case QEvent::Enter:
          case QEvent::Leave:
            EnterLeave(w, e);
            break;
          case QEvent::DragEnter:
          case QEvent::DragMove:
          case QEvent::DragLeave:
          case QEvent::Drop:
            if (RouteDrag(w, e)) return true;
            break;
          case QEvent::FocusIn:
          case QEvent::FocusOut: {
            bool r = QApplication::notify(receiver, e);
            FocusChange(w, static_cast<QFocusEvent*>(e));
            return r;
          }
          default:
            break;
        }
      }
      return QApplication::notify(receiver, e);
    } catch (...) {
      HandleUnhandled(std::current_exception());
      return true;
    }
  }
};

}  // namespace

QApplication* EnsureQtApp() {
  if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return a;
  if (QCoreApplication::instance()) return nullptr;  // a non-GUI application exists
  static int argc = 1;
  static char name[] = "zov";
  static char* argv[] = {name, nullptr};
  return new FwApplication(argc, argv);
}

QApplication* MakeQtApp(int& argc, char** argv) {
  if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return a;
  return new FwApplication(argc, argv);
}

void SetShortcutDispatcher(std::function<bool(Window&, int, int)> fn) { Dispatcher() = std::move(fn); }

bool RunContextualMenu(RectControl& c, int x, int y, int gx, int gy, bool* offered) {
  Ref<Object> keep = c.SharedFromThis();
  auto& d = c.Internals();
  Ref<MenuItem> base = New<MenuItem>();
  d.contextualUnbound = false;
  const bool handled = c.Event_ConstructContextualMenu(*base, x, y);
  const bool unbound = std::exchange(d.contextualUnbound, false);
  if (offered) *offered = handled || base->Count() > 0;
  if (base->Count() == 0) return handled || !unbound;
  Ref<MenuItem> chosen = base->PopUp(gx, gy);
  if (!chosen || !c.Window() || c.Window()->IsClosed()) return true;
  if (!c.Event_ContextualMenuAction(*chosen)) chosen->Event_Action();
  return true;
}

// ---- key texts ---------------------------------------------------------------------

String KeyString(int key, int mods, const QString& text) {
  (void)mods;
  switch (key) {
    case Qt::Key_Home: return String::FromCodePoint(1);
    case Qt::Key_Enter: return String::FromCodePoint(3);
    case Qt::Key_End: return String::FromCodePoint(4);
    case Qt::Key_Backspace: return String::FromCodePoint(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return String::FromCodePoint(9);
    case Qt::Key_PageUp: return String::FromCodePoint(11);
    case Qt::Key_PageDown: return String::FromCodePoint(12);
    case Qt::Key_Return: return String::FromCodePoint(13);
    case Qt::Key_Escape: return String::FromCodePoint(27);
    case Qt::Key_Left: return String::FromCodePoint(28);
    case Qt::Key_Right: return String::FromCodePoint(29);
    case Qt::Key_Up: return String::FromCodePoint(30);
    case Qt::Key_Down: return String::FromCodePoint(31);
    case Qt::Key_Space: return String(" ");
    case Qt::Key_Delete: return String::FromCodePoint(127);
    default: break;
  }
  if (IsModifierKey(key, text)) return String();
  // With Control held X11 hands over the control character (Ctrl+A is
  // "\x01", which would read as Home): the key names the character then.
  const bool controlChar = text.size() == 1 && (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F);
  if (!text.isEmpty() && !(controlChar && key >= 0x20 && key < 0x7F)) return FromQ(text);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return String::FromCodePoint(char32_t('a' + (key - Qt::Key_A)));
  if (key >= 0x20 && key < 0x7F) return String::FromCodePoint(char32_t(key));
  // Other characters' keys carry their capital's code point (Key_Adiaeresis).
  if (key >= 0xA0 && key <= 0x10FFFF && QChar::isPrint(char32_t(key)))
    return String::FromCodePoint(QChar::toLower(char32_t(key)));
  return String();
}

String KeyString(const QKeyEvent& e) { return KeyString(e.key(), int(e.modifiers()), e.text()); }

void QtKeyOf(const String& key, int modifiers, int* qtKey, QString* text) {
  QString q = ToQ(key);
  *text = QString();
  char32_t cp = q.isEmpty() ? 0 : q.toUcs4().value(0);
  switch (cp) {
    case 1: *qtKey = Qt::Key_Home; return;
    case 3: *qtKey = Qt::Key_Enter; *text = QStringLiteral("\r"); return;
    case 4: *qtKey = Qt::Key_End; return;
    case 8: *qtKey = Qt::Key_Backspace; *text = QStringLiteral("\b"); return;
    case 9:
      *qtKey = (modifiers & 1) ? Qt::Key_Backtab : Qt::Key_Tab;
      *text = QStringLiteral("\t");
      return;
    case 11: *qtKey = Qt::Key_PageUp; return;
    case 12: *qtKey = Qt::Key_PageDown; return;
    case 10:
    case 13: *qtKey = Qt::Key_Return; *text = QStringLiteral("\r"); return;
    case 27: *qtKey = Qt::Key_Escape; *text = QString(QChar(27)); return;
    case 28: *qtKey = Qt::Key_Left; return;
    case 29: *qtKey = Qt::Key_Right; return;
    case 30: *qtKey = Qt::Key_Up; return;
    case 31: *qtKey = Qt::Key_Down; return;
    case 127: *qtKey = Qt::Key_Delete; *text = QString(QChar(127)); return;
    case 32: *qtKey = Qt::Key_Space; *text = QStringLiteral(" "); return;
    default: break;
  }
  *text = q;
  if (cp >= 'a' && cp <= 'z') *qtKey = Qt::Key_A + int(cp - 'a');
  else if (cp >= 'A' && cp <= 'Z') *qtKey = Qt::Key_A + int(cp - 'A');
  else if (cp > 0 && cp < 0x7F) *qtKey = int(cp);
  // As the keyboard reports them: a character's key is its capital ("ä" and
  // "Ä" are Key_Adiaeresis, "€" is Key_EuroSign's 0x20AC).
  else if (cp >= 0xA0) *qtKey = int(QChar::toUpper(cp));
  else *qtKey = Qt::Key_unknown;
  if (modifiers & 2) {
    // Ctrl combinations carry no printable text.
    *text = QString();
  }
}

}  // namespace fw::detail

// The test seam core: enabling, modal answers, kept exceptions, simulated input.
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <deque>

#include "fw/FormBuilder.h"
#include "fw/testing_windows.h"
#include "ui/DialogSeam_p.h"
#include "ui/Window_p.h"

namespace fw::testing {

namespace {

bool g_enabled = false;
// The first exception kept by KeepUnhandled, held until a Sim call or ProcessEvents throws it
// again in the test's own call stack.
std::exception_ptr g_unhandled;

// One expected modal window. The function returns false when the window is not of the class it was
// written for; the type name serves only the failure message.
struct ModalAnswer {
  std::function<bool(Window&)> fn;
  std::string type;
};
std::deque<ModalAnswer>& Answers() {
  // Allocated once and not freed, so the queue outlives other static objects at exit.
  static auto* q = new std::deque<ModalAnswer>();
  return *q;
}

Qt::KeyboardModifiers QtMods(int m) {
  Qt::KeyboardModifiers q;
  if (m & Sim::Shift) q |= Qt::ShiftModifier;
  if (m & Sim::Control) q |= Qt::ControlModifier;
  if (m & Sim::Alt) q |= Qt::AltModifier;
  return q;
}

// Throws instead of returning null, so callers use the result untested.
QWidget* WidgetOf(RectControl& c) {
  QWidget* w = fw::detail::MadeWidget(c);
  if (!w) throw std::logic_error("Sim: control " + c.Name().Utf8() + " has no widget (window not open)");
  return w;
}

struct ModifierKey {
  int sim;
  int key;
  Qt::KeyboardModifier mod;
};
// The order matters: PressModifiers walks the table forwards and ReleaseModifiers backwards.
constexpr ModifierKey kModifierKeys[] = {
    {Sim::Shift, Qt::Key_Shift, Qt::ShiftModifier},
    {Sim::Control, Qt::Key_Control, Qt::ControlModifier},
    {Sim::Alt, Qt::Key_Alt, Qt::AltModifier},
};

// Somewhere for a modifier's release when the key's target went away (its
// window closed): Qt must still see the key go up.
QWidget* AnyWidget() {
  if (QWidget* f = QApplication::focusWidget()) return f;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->testAttribute(Qt::WA_DeleteOnClose)) return w;
  return nullptr;
}

// The modifier keys go down (in the order Shift, Control, Alt) before an
// input and up (the other way round) after it, as a user's do: Qt keeps the
// state of the last key it saw, which fw::Keyboard reads outside events.
void PressModifiers(QWidget* target, int modifiers) {
  // A handler may delete the target during any of these events; the guarded pointer then turns
  // null and the remaining presses are skipped.
  QPointer<QWidget> t = target;
  Qt::KeyboardModifiers held;
  for (const ModifierKey& m : kModifierKeys) {
    if (!(modifiers & m.sim) || !t) continue;
    // A press carries its own modifier: for Shift and Control, the first event holds Shift and the
    // second both. On release the key's own bit is removed first, so Control goes up with Shift
    // still held and Shift with nothing.
    held |= m.mod;
    QKeyEvent down(QEvent::KeyPress, m.key, held);
    QApplication::sendEvent(t, &down);
  }
}

void ReleaseModifiers(QWidget* target, int modifiers) {
  QPointer<QWidget> t = target;
  Qt::KeyboardModifiers held = QtMods(modifiers);
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (!(modifiers & it->sim)) continue;
    held &= ~it->mod;
    // Chosen again for each key, since the release of one may destroy the target before the next.
    QWidget* to = t ? t.data() : AnyWidget();
    if (!to) break;
    QKeyEvent up(QEvent::KeyRelease, it->key, held);
    QApplication::sendEvent(to, &up);
  }
}

// Press and release are tested separately because a key such as one that closes the window can
// delete the target in between. The modifiers are still released then, through AnyWidget.
void SendKey(QWidget* target, const String& key, int modifiers) {
  int qtKey = 0;
  QString text;
  fw::detail::QtKeyOf(key, modifiers, &qtKey, &text);
  QPointer<QWidget> t = target;
  PressModifiers(t, modifiers);
  if (t) {
    QKeyEvent press(QEvent::KeyPress, qtKey, QtMods(modifiers), text);
    QApplication::sendEvent(t, &press);
  }
  if (t) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, QtMods(modifiers), text);
    QApplication::sendEvent(t, &release);
  }
  ReleaseModifiers(t, modifiers);
}

// As in Qt, button is the one that caused the event and buttons those held after it: a release
// passes NoButton for buttons, a move passes NoButton for button.
void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QPointF scene = w->mapTo(w->window(), local);
  QPointF global = w->mapToGlobal(local);
  QMouseEvent e(type, QPointF(local), scene, global, button, buttons, mods);
  QApplication::sendEvent(w, &e);
}

// The widget under control-local (x, y) of the control's window, as the
// window system finds it; nullptr outside the window. `inTop`: the point in
// the top-level widget.
QWidget* WindowHit(RectControl& c, int x, int y, QPoint* inTop) {
  // Searches from the top-level widget down, so a sibling lying over the control is found in its
  // place. HitWidget, in contrast, stays within the control.
  QWidget* w = WidgetOf(c);
  QWidget* top = w->window();
  *inTop = w->mapTo(top, QPoint(x, y));
  if (!top->rect().contains(*inTop)) return nullptr;
  QWidget* hit = top->childAt(*inTop);
  return hit ? hit : top;
}

// The widget the pointer is over, for Enter/Leave.
QPointer<QWidget>& Hovered() {
  // Remembered between calls of Sim::Move; it turns null by itself when the widget is deleted.
  static QPointer<QWidget> h;
  return h;
}

// The innermost widget of the control at control-local (x, y).
QWidget* HitWidget(RectControl& c, int x, int y, QPoint* local) {
  QWidget* w = WidgetOf(c);
  QWidget* child = w->childAt(x, y);
  // A child that belongs to another control nested in this one is passed over, and the control's
  // own widget gets the input with unchanged coordinates.
  if (child && fw::detail::ControlOf(child) == &c) {
    *local = child->mapFrom(w, QPoint(x, y));
    return child;
  }
  *local = QPoint(x, y);
  return w;
}

}  // namespace

UnexpectedModal::UnexpectedModal(const String& title, const String& message)
    : std::runtime_error(("unexpected modal request \"" + title + "\": " + message).Utf8()),
      title_(title),
      message_(message) {}

void Enable() {
  // The print seam is installed on the first call only; the application object is ensured on each.
  if (!g_enabled) fw::detail::InstallPrintSeam();
  g_enabled = true;
  fw::detail::EnsureQtApp();
}

bool IsEnabled() { return g_enabled; }

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Widgets given to deleteLater are not removed by processEvents when no event loop is running,
  // so their deletion is asked for explicitly. Exceptions kept on the way are thrown last, when
  // everything has been delivered.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  RethrowUnhandled();
}

std::exception_ptr TakeUnhandled() {
  // Emptied while being handed out, so one failure is reported once and does not spill into the
  // next step.
  std::exception_ptr e = g_unhandled;
  g_unhandled = nullptr;
  return e;
}

void RethrowUnhandled() {
  if (std::exception_ptr e = TakeUnhandled()) std::rethrow_exception(e);
}

namespace detail {
void PushModalAnswer(std::function<bool(Window&)> answer, const char* typeName) {
  Answers().push_back({std::move(answer), typeName ? typeName : ""});
}
[[noreturn]] void ThrowUnexpected(const String& title, const String& message) {
  throw UnexpectedModal(title, message);
}
}  // namespace detail

int Expect::PendingModals() { return int(Answers().size()); }
void Expect::ClearModals() { Answers().clear(); }

// ---- Sim ------------------------------------------------------------------------------

void Sim::Key(RectControl& ctrl, const String& key, int modifiers) {
  QWidget* w = WidgetOf(ctrl);
  if (!ctrl.HasFocus()) ctrl.SetFocus();
  QWidget* target = QApplication::focusWidget();
  // The focus may not land in the control, for instance when its window is inactive. The key then
  // goes to the focus proxy, or to the control's widget if it has none.
  if (!target || fw::detail::ControlOf(target) != &ctrl) target = w->focusProxy() ? w->focusProxy() : w;
  SendKey(target, key, modifiers);
  RethrowUnhandled();
}

void Sim::Key(Window& window, const String& key, int modifiers) {
  QMainWindow* n = fw::detail::NativeWindow(window);
  if (!n) throw std::logic_error("Sim: window is not open");
  // The window's own focus widget is known even while the window is not active, unlike the
  // application-wide one.
  QWidget* target = n->focusWidget();
  if (!target) target = fw::detail::ContentWidget(window);
  SendKey(target, key, modifiers);
  RethrowUnhandled();
}

void Sim::Type(RectControl& ctrl, const String& text) {
  QString q = fw::detail::ToQ(text);
  // Going by code points keeps a character made of two UTF-16 units as one key. "aB" sends a plain
  // a, then B with Shift. Key looks for the target anew each time, so focus lost after one
  // character is fetched back for the next.
  for (char32_t cp : q.toUcs4()) {
    Key(ctrl, String::FromCodePoint(cp), QChar::isUpper(cp) ? Shift : None);
  }
}

void Sim::Click(RectControl& ctrl, int x, int y, bool right, int modifiers) {
  QPoint local;
  // Guarded because the press may close the window; the context menu event and the release are
  // then left out, but the modifiers still go up.
  QPointer<QWidget> w = HitWidget(ctrl, x, y, &local);
  const Qt::KeyboardModifiers mods = QtMods(modifiers);
  Qt::MouseButton b = right ? Qt::RightButton : Qt::LeftButton;
  PressModifiers(AnyWidget(), modifiers);
  SendMouse(w, QEvent::MouseButtonPress, local, b, b, mods);
  // As the window sends it on this platform: right after the press, to the
  // widget that got the press.
  if (right && w) {
    QContextMenuEvent ce(QContextMenuEvent::Mouse, local, w->mapToGlobal(local), mods);
    QApplication::sendEvent(w, &ce);
  }
  if (w) SendMouse(w, QEvent::MouseButtonRelease, local, b, Qt::NoButton, mods);
  ReleaseModifiers(AnyWidget(), modifiers);
  RethrowUnhandled();
}

void Sim::ContextClick(RectControl& ctrl, int x, int y) { Click(ctrl, x, y, true); }

void Sim::DoubleClick(RectControl& ctrl, int x, int y, int modifiers) {
  QPoint local;
  QPointer<QWidget> w = HitWidget(ctrl, x, y, &local);
  const Qt::KeyboardModifiers mods = QtMods(modifiers);
  PressModifiers(AnyWidget(), modifiers);
  SendMouse(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, mods);
  if (w) SendMouse(w, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton, mods);
  // Follows Qt's sequence for a double click, where the second press arrives as
  // MouseButtonDblClick and not as another MouseButtonPress.
  if (w) SendMouse(w, QEvent::MouseButtonDblClick, local, Qt::LeftButton, Qt::LeftButton, mods);
  if (w) SendMouse(w, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton, mods);
  ReleaseModifiers(AnyWidget(), modifiers);
  RethrowUnhandled();
}

void Sim::Drag(RectControl& ctrl, int x0, int y0, int x1, int y1, int modifiers) {
  QPoint local;
  QPointer<QWidget> w = HitWidget(ctrl, x0, y0, &local);
  const Qt::KeyboardModifiers mods = QtMods(modifiers);
  // The distance is added to the start point in the hit widget's own coordinates. From (10, 10) to
  // (50, 30) it is (40, 20): one move at half of it, one at the full distance. Both go to the
  // widget that got the press, even beyond its edges, as with a grabbed mouse.
  QPoint delta(x1 - x0, y1 - y0);
  PressModifiers(AnyWidget(), modifiers);
  SendMouse(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, mods);
  if (w) SendMouse(w, QEvent::MouseMove, local + delta / 2, Qt::NoButton, Qt::LeftButton, mods);
  if (w) SendMouse(w, QEvent::MouseMove, local + delta, Qt::NoButton, Qt::LeftButton, mods);
  if (w) SendMouse(w, QEvent::MouseButtonRelease, local + delta, Qt::LeftButton, Qt::NoButton, mods);
  ReleaseModifiers(AnyWidget(), modifiers);
  RethrowUnhandled();
}

void Sim::Wheel(RectControl& ctrl, int x, int y, int dx, int dy, int modifiers) {
  QPoint local;
  QWidget* w = HitWidget(ctrl, x, y, &local);
  // Qt counts 120 for one wheel notch and takes negative values as down or right. The sign is
  // turned, so dy of 1 scrolls down one notch and dy of -1 up.
  QWheelEvent e(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(-dx * 120, -dy * 120),
                Qt::NoButton, QtMods(modifiers), Qt::NoScrollPhase, false);
  PressModifiers(AnyWidget(), modifiers);
  QApplication::sendEvent(w, &e);
  ReleaseModifiers(AnyWidget(), modifiers);
  RethrowUnhandled();
}

void Sim::Move(RectControl& ctrl, int x, int y) {
  QPoint inTop;
  QPointer<QWidget> hit = WindowHit(ctrl, x, y, &inTop);
  QWidget* top = WidgetOf(ctrl)->window();
  QPointer<QWidget>& hovered = Hovered();
  if (hovered != hit) {
    // Leave from the old widget up to the common ancestor, Enter from below
    // it down to the new one, as Qt dispatches them.
    std::vector<QPointer<QWidget>> from, to;
    // Lists the old widget and its parents up to and including its window; the next loop does the
    // same for the new one. A null widget gives an empty list, so leaving the window sends Leave
    // to the whole old chain.
    for (QWidget* a = hovered; a; a = a->isWindow() ? nullptr : a->parentWidget()) from.emplace_back(a);
    for (QWidget* a = hit; a; a = a->isWindow() ? nullptr : a->parentWidget()) to.emplace_back(a);
    // Shared ancestors stand at the end of both lists and are dropped, as the pointer stays inside
    // them. Moving from A to its sibling B in P leaves just A in one list and B in the other.
    while (!from.empty() && !to.empty() && from.back() == to.back()) {
      from.pop_back();
      to.pop_back();
    }
    // Updated before the events go out, so a handler that causes another Move compares with the
    // new widget.
    hovered = hit;
    for (auto& a : from) {
      if (!a) continue;
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(a, &leave);
    }
    // Walked backwards so that the outer widget is entered before the inner one; Leave went from
    // the inside out.
    for (auto it = to.rbegin(); it != to.rend(); ++it) {
      if (!*it) continue;
      QPoint local = (*it)->mapFrom(top, inTop);
      QEnterEvent enter(QPointF(local), QPointF(inTop), QPointF((*it)->mapToGlobal(local)));
      QApplication::sendEvent(*it, &enter);
    }
  }
  // Sent on every call, even within the same widget, with no button held; an Enter or Leave
  // handler may have deleted the widget.
  if (hit) SendMouse(hit, QEvent::MouseMove, hit->mapFrom(top, inTop), Qt::NoButton, Qt::NoButton);
  RethrowUnhandled();
}

MouseCursor CursorAt(RectControl& ctrl, int x, int y) {
  // An application-wide override beats the widgets' cursors. Otherwise the nearest widget from the
  // hit one upwards that has a cursor set decides, and the arrow stands when none does.
  if (const QCursor* o = QApplication::overrideCursor()) return fw::detail::CursorKindOf(*o);
  QPoint inTop;
  for (QWidget* w = WindowHit(ctrl, x, y, &inTop); w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->testAttribute(Qt::WA_SetCursor)) return fw::detail::CursorKindOf(w->cursor());
  return MouseCursor::StandardPointer;
}

ScreenRect OuterFrame(const Window& w) {
  const QRect f = fw::detail::OuterFrameOf(w);
  return {f.x(), f.y(), f.width(), f.height()};
}

// ---- sample window ------------------------------------------------------------------------

Ref<Window> BuildSampleWindow(int n) {
  Ref<Window> w = New<Window>();
  w->SetTitle("Sample");
  w->SetWidth(1000);
  w->SetHeight(700);
  const bool fields = IsKindRegistered("TextField");
  std::vector<ControlSpec> rows;
  // Room for n sample controls and the two parents, which are listed before the rows naming them.
  rows.reserve(size_t(n) + 2);
  rows.push_back({"tabMain", -1, "TabPanel", nullptr, 0, 500, 10, 490, 680, "LTRB", 0, "One\tTwo", {}});
  rows.push_back({"cntBox", -1, "ContainerControl", nullptr, 0, 10, 600, 480, 90, "LRB", 1, nullptr, {}});
  for (int i = 0; i < n; ++i) {
    // Five columns of 95 by 28 rows of 20: control 7 has column 2 and row 1, so it lies at (200,
    // 30). From control 140 on the rows start over and controls overlap, which keeps the grid
    // above the box at 600.
    int col = i % 5, row = (i / 5) % 28;
    int x = 10 + col * 95, y = 10 + row * 20;
    switch (i % 4) {
      case 0:
        rows.push_back({"lblSample", i, "Label", nullptr, 0, x, y, 90, 18, "LT", -1, "Label", {}});
        break;
      case 1:
        rows.push_back({"btnSample", i, "PushButton", nullptr, 0, x, y, 90, 18, "TR", 2 + i, "OK", {}});
        break;
      case 2:
        // Uses a label when no text field kind is registered. The page alternates between 1 and 2:
        // control 2 goes to page 1, control 6 to page 2, control 10 to page 1 again.
        rows.push_back({fields ? "fldSample" : "lblPage", i, fields ? "TextField" : "Label", "tabMain",
                        1 + (i / 4) % 2, 510 + col * 90, 40 + row * 20, 85, 18, "LRT", 2 + i, "x", {}});
        break;
      default:
        rows.push_back({"lblBox", i, "Label", "cntBox", 0, 12 + col * 90, 602 + (i / 20) % 4 * 20, 85, 18,
                        "LR", -1, "Box", {}});
        break;
    }
  }
  BuildForm(*w, rows, {}, true);
  return w;
}

}  // namespace fw::testing

namespace fw::detail {

void KeepUnhandled(std::exception_ptr e) {
  // Later exceptions are dropped until the first has been taken, since they are often just its
  // consequences.
  if (!fw::testing::g_unhandled) fw::testing::g_unhandled = e;
}

void AnswerModal(Window& w) {
  auto& q = testing::Answers();
  // Does not return: it gets the window out of the way, then throws. The code after each call can
  // therefore rely on the condition being false, such as the queue not being empty.
  auto hideThrow = [&](const String& msg) {
    // Out of the way for the rest of the test: closed, or hidden when it refuses.
    if (!DoClose(w, false)) w.Hide();
    testing::detail::ThrowUnexpected(w.Title(), msg);
  };
  if (q.empty()) hideThrow("ShowModal with no Expect::Modal");
  // Taken off the queue before it runs, because the answer may itself open a modal window, which
  // must get the next entry. An answer for the wrong class is used up as well.
  testing::ModalAnswer a = std::move(q.front());
  q.pop_front();
  if (!a.fn(w)) hideThrow(String("the next expectation is for another window class (") + a.type.c_str() + ")");
  QMainWindow* n = NativeWindow(w);
  // An answer has to close or hide its window; one that leaves it open fails the test here.
  if (n && n->isVisible() && !w.IsClosed()) hideThrow("window still open after its modal answer");
}

}  // namespace fw::detail

// The test seam: makes the layer drivable from GoogleTest without blocking.
//
// Call fw::testing::Enable() first in every widget test. From then on every
// modal request must be answered by an expectation queued beforehand; an
// unanswered one throws UnexpectedModal (with the window's title). Input is
// simulated through the real Qt event path, so the layer's key pipeline,
// focus and mouse capture run as for a user.
//
// An exception that escapes a handler during a Sim call (and that
// App().UnhandledException does not take) is rethrown by that Sim call.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "fw/MouseCursor.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class RectControl;
class Window;
}  // namespace fw

namespace fw::testing {

// Creates the QApplication when there is none and switches modal requests to
// expectations. Idempotent.
void Enable();
bool IsEnabled();

class UnexpectedModal : public std::runtime_error {
 public:
  UnexpectedModal(const String& title, const String& message);
  const String& Title() const { return title_; }
  const String& Message() const { return message_; }

 private:
  String title_;
  String message_;
};

// Processes pending events (posted calls, timers due on the real clock,
// deferred deletions); rethrows a kept unhandled exception.
void ProcessEvents();
// The exception kept from the event loop (nullptr when none); clears it.
std::exception_ptr TakeUnhandled();
void RethrowUnhandled();

namespace detail {
// Answers for ShowModal: each returns false when the window is not its type.
void PushModalAnswer(std::function<bool(Window&)> answer, const char* typeName);
// Throws UnexpectedModal for a modal request nobody expected (also for the
// dialogs of other modules).
[[noreturn]] void ThrowUnexpected(const String& title, const String& message);
}  // namespace detail

namespace Expect {
// Answers the next ShowModal of a W: fn runs after the window's Open, while
// it is shown; the window must be closed or hidden when fn returns.
template <class W>
void Modal(std::function<void(W&)> fn) {
  detail::PushModalAnswer(
      [fn = std::move(fn)](Window& w) {
        W* t = dynamic_cast<W*>(&w);
        if (!t) return false;
        fn(*t);
        return true;
      },
      typeid(W).name());
}
// Modal expectations not used yet.
int PendingModals();
void ClearModals();
}  // namespace Expect

namespace Sim {
enum Modifiers { None = 0, Shift = 1, Control = 2, Alt = 4 };
// A key as the layer's key codes name it: "\r" Return, "\t" Tab, chr(3)
// keypad Enter, chr(27) Escape, chr(28..31) Left/Right/Up/Down, chr(8)
// Backspace, chr(127) Delete, chr(1) Home, chr(4) End, chr(11)/chr(12)
// PageUp/PageDown, printable characters as themselves (any character: "ä",
// "€"). The key goes to the control's widget (the control takes the focus
// first). The modifiers go down before the key and up after it, as a user's
// do, so none is held afterwards.
void Key(RectControl& ctrl, const String& key, int modifiers = None);
// The same to whatever has the focus in the window (the window itself when
// nothing does).
void Key(Window& window, const String& key, int modifiers = None);
// Each character as a key press.
void Type(RectControl& ctrl, const String& text);
// Mouse input with modifiers: their keys go down (to the focused widget)
// before the press and up after the release, as a user's do, so none is held
// afterwards; every event of the input carries them.
//
// Press and release at control-local x, y, with the modifiers held. The right
// button also sends the context menu event the window system makes of it
// (as ContextClick).
void Click(RectControl& ctrl, int x, int y, bool right = false, int modifiers = None);
// A right click: press, Qt's context menu event, release. The control's
// contextual menu is answered by Expect::PopUp / DismissPopUp.
void ContextClick(RectControl& ctrl, int x, int y);
// Press, release, second press (Qt's double click) and release, with the
// modifiers held throughout.
void DoubleClick(RectControl& ctrl, int x, int y, int modifiers = None);
// Press at (x0,y0), move halfway, move to (x1,y1), release, with the
// modifiers held throughout (the handlers' fw::Keyboard state shows them at
// every step).
void Drag(RectControl& ctrl, int x0, int y0, int x1, int y1, int modifiers = None);
// One wheel step of dx, dy notches (positive: right, down) with the
// modifiers held.
void Wheel(RectControl& ctrl, int x, int y, int dx, int dy, int modifiers = None);
// The pointer moves, no button held, to the point at control-local x, y of
// the control's window (it may lie outside the control, or outside the
// window): the widgets left get Leave, those entered Enter (so MouseExit /
// MouseEnter), then the widget under the point a mouse move (MouseMove).
void Move(RectControl& ctrl, int x, int y);
}  // namespace Sim

// The cursor shown at control-local x, y of the control's window now: the
// application's while set, else the first cursor set on the widget there or
// its parents (a control's MouseCursor, its kind's default such as the
// I-beam of a text field, the window's), else the arrow (StandardPointer).
MouseCursor CursorAt(RectControl& ctrl, int x, int y);

namespace Screens {
struct Size {
  int width, height;
};
// Replaces the real screens (screen 0 first); Clear returns to them.
void Set(std::initializer_list<Size> screens);
void Clear();
}  // namespace Screens

// A window with n standard controls built from a table (labels, buttons,
// nested containers, tab pages, anchors); for build-time benchmarks.
Ref<Window> BuildSampleWindow(int n);

}  // namespace fw::testing

// Other modules' parts of the seam (dialogs, menus) add to these namespaces.
#if __has_include("fw/testing_dialogs.h")
#include "fw/testing_dialogs.h"
#endif
#include "fw/testing_print.h"

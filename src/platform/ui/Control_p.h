// Layer-internal contract for writing a control on Qt Widgets.
//
// HOW TO WRITE A CONTROL (fw/Xxx.h + ui/Xxx.cpp)
//
// 1. Header: derive from RectControl (or TextEdit, PopupMenu ...); keep Qt out
//    (`struct Data; std::unique_ptr<Data> x_;` for own state - do not name it
//    `d`, the base has a private `d`). Properties are getter X() + setter
//    SetX(v); events are public `Event<R(Xxx&, Args...)>` slots plus a virtual
//    `Event_X(...)` hook whose base version raises the slot.
//
// 2. State first: every setter stores plain C++ state, then mirrors it to the
//    widget when there is one:
//        void Label::SetText(const String& t) {
//          x_->text = t;
//          if (auto* w = static_cast<QLabel*>(NativeWidget())) w->setText(ToQ(t));
//        }
//    NativeWidget() is nullptr before the control is in a window, while it
//    stands on a page never shown yet, and after the window closed; the
//    setter must work then too (getters return state).
//
// 3. Native widget: override `QWidget* CreateWidget(QWidget* parent)`: make the
//    widget with that parent, apply ALL own state, connect signals, return
//    it. The base then applies geometry, Visible, Enabled, font and help tag,
//    and registers the widget (and, for key/mouse routing, its descendants)
//    as belonging to the control. Do not call setGeometry/setVisible/
//    setEnabled yourself. Override WidgetDestroyed() to drop own pointers.
//    Never give the widget a layout-managed geometry; anchors are the layer's.
//
// 4. Events from programmatic changes: raise them in the setter, only when
//    the value really changes, after the state is stored, and block the
//    widget's own signal while mirroring (QSignalBlocker) so it is not raised
//    twice. Events from the user: connect the widget's signal with the widget
//    as context (the connection dies with the widget) and run the handler
//    inside the guard:
//        QObject::connect(w, &QPushButton::clicked, w, [this] {
//          detail::Guard([&] { Event_Action(); });
//        });
//    Setter-raised events are NOT guarded: they run in the caller (program
//    code), so exceptions go to the caller.
//
// 5. Keys and mouse: the layer routes them; a control never installs event
//    filters for that. KeyDown(key) reaches the focused control before the
//    widget sees the key; true consumes it. Tab/Backtab, Return/Enter and
//    Escape then get the window's default action unless WantsKey(key, mods)
//    returns true (TextArea: Return and, with AcceptTabs, Tab). Everything
//    else not consumed goes on to the widget. Mouse: MouseDown true = the
//    press is consumed and captured (MouseDrag/MouseUp follow); false = the
//    widget gets it. A subclass that needs its own order (Listbox:
//    MouseDown -> CellClick -> selection) overrides Event_MouseDown or
//    handles it in its widget's mousePressEvent; positions are control-local.
//    KeyString() below turns a QKeyEvent into the layer's key text.
//    Contextual menus are the router's too (Qt's context menu event, and
//    Ctrl-click on press): it raises Event_ConstructContextualMenu and
//    keeps the widget's own context menu out while the control has one;
//    a widget never connects customContextMenuRequested for that.
//
// 6. Form builder: register the kind and take its property names:
//        bool Label::SetProperty(const String& n, const Variant& v) {
//          if (n == "Multiline") { SetMultiline(v.BooleanValue()); return true; }
//          return RectControl::SetProperty(n, v);   // base names, then
//        }                                          // SetDesignProperty
//    (String == ignores case.) Override SetDesignText(text) when the table's
//    text column is neither "Text" nor "Caption" for the kind.
//    Registration is explicit: a standard kind is added to
//    RegisterStandardKinds (ui/StandardKinds.cpp), which the registry calls on
//    its first use.
//
// 7. Menus: SetShortcutDispatcher installs the function the key
//    pipeline calls first for every key press in a window (true = consumed);
//    SetMenuBarAttacher the one called whenever a window's native window is
//    made or its MenuBar/MenuBarVisible changes (bar may be nil: remove). The
//    attacher calls NativeWindow(w)->setMenuBar(...) or setMenuWidget(nullptr);
//    the layer keeps the content area below it. Menu handler chains:
//    RectControl/Window/Application::InvokeMenuHandler, EnableMenuItems
//    through Event_EnableMenuItems on each.
//
// 8. Test seam for dialogs: when testing::IsEnabled(), never open a
//    native modal dialog; take the answer from your own expectation queue or
//    call testing::detail::ThrowUnexpected(title, message).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <map>
#include <string_view>
#include <span>
#include <vector>

#include "fw/Application.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/RectControl.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace fw {

namespace detail {
// The hash of the empty name, which every control has until it is named.
inline std::size_t EmptyNameHash() {
  static const std::size_t hash = std::hash<String>()(String());
  return hash;
}

// A menu handler every control of a kind has (a text field's edit menu),
// kept once for the kind instead of in each control. The control's own
// handlers (AddMenuHandler) are looked up first and replace it by name.
struct KindMenuHandler {
  const char* item;
  bool (*run)(RectControl& control);
};
}  // namespace detail

struct RectControl::Impl {
  RectControl* self = nullptr;
  String name;
  std::size_t nameHash = detail::EmptyNameHash();  // of the name, case folded: lookups by name
  int index = -1;
  RectControl* parent = nullptr;
  fw::Window* window = nullptr;
  std::vector<Ref<RectControl>> children;  // owned, creation order
  int left = 0, top = 0, width = 0, height = 0;
  bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
  int distRight = 0, distBottom = 0;  // anchor distances to the parent's edges
  bool visible = true;
  bool enabled = true;
  int page = 0;
  int tabIndex = 0;
  bool tabStop = true;
  bool acceptFocus = true;
  String helpTag;
  String textFont;
  double textSize = 0;
  bool bold = false, italic = false, underline = false, transparent = false;
  String dataField;
  QPointer<QWidget> widget;
  bool opened = false;        // Open raised
  bool closed = false;        // Close raised
  bool inMouseHandler = false;
  bool captured = false;      // MouseDown returned true; drag/up follow
  bool pressed = false;       // a button is held on the control
  std::map<String, std::function<bool()>> menuHandlers;
  std::span<const detail::KindMenuHandler> kindMenuHandlers;
  fw::MouseCursor cursor = fw::MouseCursor::Nil;
  bool contextualUnbound = false;  // set by the base contextual hook: no slot
  std::vector<std::function<void()>> whenPageShown;  // WhenPageShown, not run yet
};

namespace detail {

// ---- anchors -----------------------------------------------------------------
// SetLocks from letters as a table gives them, without making a String.
void SetLockLetters(RectControl& c, std::string_view letters);

// ---- guard ------------------------------------------------------------------
// Runs fn; any exception goes to App().UnhandledException (see Application.h).
void Guard(const std::function<void()>& fn);
template <class R>
R GuardResult(const std::function<R()>& fn, R fallback) {
  R r = fallback;
  Guard([&] { r = fn(); });
  return r;
}
// Handles an exception caught at a Qt boundary.
void HandleUnhandled(std::exception_ptr e);

// ---- Qt application -----------------------------------------------------------
// The layer's QApplication (made when missing).
QApplication* EnsureQtApp();

// ---- text ------------------------------------------------------------------------
inline QString ToQ(const String& s) { return QString::fromUtf8(s.Utf8().data(), qsizetype(s.ByteLength())); }
inline String FromQ(const QString& s) { return String(s.toUtf8().toStdString()); }
// "\r" and "\r\n" -> "\n" (labels break lines at CR too).
QString ToQLines(const String& s);
// A help tag as a tooltip that Qt never reads as rich text.
QString PlainToolTip(const String& s);

// ---- keys ---------------------------------------------------------------------
// The layer's key text: Home 1, keypad Enter 3, End 4, Backspace 8, Tab and
// Backtab 9, PageUp 11, PageDown 12, Return 13, Escape 27, Left/Right/Up/Down
// 28-31, Delete 127, printable keys as themselves; "" for bare modifiers.
String KeyString(int qtKey, int qtModifiers, const QString& text);
String KeyString(const QKeyEvent& e);
// The reverse for the test seam: key text -> Qt key and text.
void QtKeyOf(const String& key, int modifiers, int* qtKey, QString* text);

// ---- ownership of widgets -----------------------------------------------------
// The control a widget (or one of its descendants) belongs to; nullptr if none.
RectControl* ControlOf(const QObject* widget);
// Marks an extra widget (a popup, an inner editor made later) as the control's.
void AdoptWidget(RectControl& control, QWidget* w);
// The native window of a window (nullptr when not open / closed), with its
// controls' widgets and its menu bar made (EnsureNatives).
QMainWindow* NativeWindow(const fw::Window& w);
// Makes the widgets of the window's controls and its menu bar, which a
// window gets when it first shows; does nothing after the first time.
void EnsureNatives(fw::Window& w);
// The control's widget, its window's widgets made first when the window has
// not shown yet (the test seam, a drop); nullptr when it has none (a hidden
// page, no window).
QWidget* MadeWidget(RectControl& c);
// The widget controls are placed in (the content area).
QWidget* ContentWidget(const fw::Window& w);
// Applies the control's font state to a widget (done by the base at creation;
// call it for inner widgets made later).
// The font a control's widget draws in (its TextFont, TextSize, styles).
QFont ControlFont(const RectControl& c);
void ApplyFont(const RectControl& c, QWidget* w);
// Control-local point of a point in widget w's coordinates.
QPoint ToControl(const RectControl& c, const QWidget* w, QPoint p);

// ---- cursors ----------------------------------------------------------------------
Qt::CursorShape CursorShape(MouseCursor c);  // Nil -> Arrow
MouseCursor CursorKind(Qt::CursorShape shape);
// The Qt cursor of any kind (made ones included; Nil -> Arrow), and the kind
// of a cursor Qt shows (StandardPointer for one the layer did not make).
QCursor CursorOf(MouseCursor c);
MouseCursor CursorKindOf(const QCursor& cursor);
// Puts the control's cursor on its widgets (inner widgets included), or
// gives them back their own defaults for Nil.
void ApplyCursor(RectControl& c);

// ---- contextual menus --------------------------------------------------------------
// Runs the contextual menu of c for a click or menu key at control-local
// (x, y), global (gx, gy): construct, pop up, action. True when the control
// took it (the widget's own menu must not show: the slot is bound or the hook
// taken, or items were added). `offered`: a handler answered true or added
// items.
bool RunContextualMenu(RectControl& c, int x, int y, int gx, int gy, bool* offered = nullptr);

// ---- menus (installed by the menu module) --------------------------------------
// Called first for every key press in a window; true = a shortcut took it.
void SetShortcutDispatcher(std::function<bool(fw::Window&, int qtKey, int qtModifiers)> fn);
// Called when a window's controls get their widgets (EnsureNatives) and
// after that when its menu bar or its visibility changes.
void SetMenuBarAttacher(std::function<void(fw::Window&, QWidget* nativeWindow)> fn);
// Re-runs the attacher and the content layout for w (after a bar change).
void RefreshMenuBar(fw::Window& w);

// ---- test seam -------------------------------------------------------------------
// True when modal requests must be answered by expectations.
inline bool TestMode() { return testing::IsEnabled(); }

}  // namespace detail
}  // namespace fw
// READY

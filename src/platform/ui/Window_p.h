// Layer-internal parts of windows: the native window classes, the window's
// state and the operations shared by windows, controls, the form builder and
// the event router.
#pragma once

#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <unordered_map>
#include <vector>

#include "ui/Control_p.h"

namespace fw {

class FwMainWindow;

struct Window::Impl {
  Window* self = nullptr;
  String title;
  int left = 0, top = 0, width = 300, height = 300;
  bool positioned = false;  // Left/Top set by code
  int minW = 0, minH = 0, maxW = 0, maxH = 0;
  bool resizeable = true;
  bool minimizeButton = true;
  bool maximizeButton = true;
  int frame = 0;
  int placement = 0;
  bool hasBackColor = false;
  Color backColor = Color::RGB(255, 255, 255);
  fw::MouseCursor cursor = fw::MouseCursor::Nil;
  bool visible = true;       // the Visible property (default: shows itself)
  bool opened = false;       // Open raised
  bool opening = false;
  bool closing = false;
  bool closed = false;
  bool shownOnce = false;
  // Placed by the program and shown, the window system's frame not seen yet:
  // once it is, the window is kept inside the screen again.
  bool frameUnseen = false;
  bool modal = false;
  bool popup = false;  // ShowModalPopup: a popup of another window
  QEventLoop* modalLoop = nullptr;
  QPointer<FwMainWindow> native;
  QPointer<QWidget> content;
  // The controls' widgets and the menu bar are made when the window first
  // shows (EnsureNatives): until then the window and its controls are
  // complete in every other way, as controls on a hidden page are.
  bool natives = false;
  std::vector<Ref<RectControl>> roots;  // owned, creation order
  std::vector<RectControl*> all;        // flat, creation order
  std::unordered_map<String, std::vector<RectControl*>> byName;
  RectControl* focused = nullptr;
  // A control given the focus before the widgets were made (in an Open
  // event, say): it takes the focus when the window first shows.
  RectControl* askedFocus = nullptr;
  std::weak_ptr<Object> askedFocusAlive;
  Ref<fw::MenuBar> menuBar;
  bool menuBarVisible = true;
  std::map<String, std::function<bool()>> menuHandlers;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The content area: controls are placed in it.
class FwContent : public QWidget {
 public:
  FwContent(Window* owner, QWidget* parent);
  Window* owner;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

// The native top-level window.
class FwMainWindow : public QMainWindow {
 public:
  explicit FwMainWindow(Window* owner);
  Window* owner;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool focusNextPrevChild(bool next) override;
};

// Access to RectControl's protected hooks for the layer.
struct RectControlAccess {
  static QWidget* Create(RectControl& c, QWidget* parent) { return c.CreateWidget(parent); }
  static void Destroyed(RectControl& c) { c.WidgetDestroyed(); }
  static QWidget* ChildHost(const RectControl& c) { return c.ChildHost(); }
  static bool Focusable(const RectControl& c) { return c.Focusable(); }
  static bool WantsKey(const RectControl& c, int key, int mods) { return c.WantsKey(key, mods); }
};

namespace detail {

// ---- tree -------------------------------------------------------------------
// Calls fn for c and its descendants, pre-order.
void ForEachPreOrder(RectControl& c, const std::function<void(RectControl&)>& fn);
// Puts `c` (with its subtree) under `parent` (nullptr = window root) of `w`:
// registers names, makes native widgets when the window has one, measures
// anchors. Does not raise Open.
void AttachToWindow(Window& w, Ref<RectControl> c, RectControl* parent);
// Sets the logical parent of a control not in a window (container tables).
void AttachToControl(RectControl& parent, Ref<RectControl> c);
// Raises Open for every control of the subtree not opened yet, children
// before their parent, in creation order.
void OpenSubtree(RectControl& c);
// Makes native widgets for the subtree (parent's widget must exist).
void MakeNatives(RectControl& c);
// Removes a widget from the widget -> control map.
void ForgetWidget(QWidget* w);
// Detaches the subtree's widgets (window closing): WidgetDestroyed, pointer cleared.
void DropNatives(RectControl& c);

// ---- geometry ---------------------------------------------------------------
void ParentSize(const RectControl& c, int* w, int* h);
// Measures c's distances to its parent's right and bottom edges.
void MeasureAnchors(RectControl& c);
// Re-applies the anchors of c's children after c changed size.
void AnchorChildren(RectControl& c);
void AnchorRoots(Window& w);
void ApplyGeometry(RectControl& c);
// The form position of c (sum of the positions up the parent chain).
void FormPosition(const RectControl& c, int* x, int* y);

// ---- visibility -----------------------------------------------------------------
// The current page (0-based) of a paged panel; -1 for other controls.
int CurrentPageOf(const RectControl* c);
bool PageShown(const RectControl& c);
void ApplyShown(RectControl& c);
// Keeps `run` until `c` and every control it stands in are on shown pages
// (at once when they are): WhenPageShown.
void AddPageWork(RectControl& c, std::function<void()> run);
// Forgets the work still waiting for `c` (a control going away).
void DropPageWork(RectControl& c);
// Re-applies the visibility of the children on pages (after a page change).
void ApplyPages(RectControl& panel);

// ---- focus ------------------------------------------------------------------------
// Controls that can take the focus now, in the layer's tab order: siblings by
// tab index, a container's children at the container's place (the one walk
// behind Tab, Shift+Tab, FocusNext and FocusPrevious).
std::vector<RectControl*> TabOrder(Window& w);
bool CanTakeFocus(const RectControl& c);
// Records that c has the focus (GotFocus/LostFocus as needed; c may be null).
void NoteFocus(Window& w, RectControl* c);

// ---- windows ------------------------------------------------------------------------
Window* WindowOfWidget(const QWidget* w);
void RegisterOpenWindow(Window& w);
void UnregisterOpenWindow(Window& w);
void BringToFront(Window& w);
// The window's outer frame on the screen (menu bar and the window system's
// frame included); for a window not shown yet, the frame it is placed for.
QRect OuterFrameOf(const Window& w);
// The ContainerControl's native widget type, for layout checks.
bool IsContainer(const RectControl& c);

// ---- events ---------------------------------------------------------------------------
// The key pipeline and mouse router, called by the application's notify.
// Return true when the event was consumed.
bool RouteEvent(QObject* receiver, QEvent* e, bool* handled);

// Raises the window's own Close slot.
void RaiseWindowClose(Window& w);
bool DoClose(Window& w, bool appQuitting);
// The native window of a window the quit closes is left for the process's
// end (deleting a whole window's widgets is most of what a quit takes):
// true when kept so, false outside Run's loop (the caller deletes it then).
// Released (deleted later) when the quit is refused or Run returns, so a
// program that goes on after Run still has them deleted.
bool KeepNativeForTheEnd(QWidget* native);
void ReleaseNativesKeptForTheEnd();

// Modal answers from the test seam; false when none applies (throws UnexpectedModal
// through the seam when nothing was expected).
void AnswerModal(Window& w);

// The program's name as its desktop entry gives it (Application::
// SetDesktopEntry): the title of a message box without one of its own, which
// Qt would give the window class. Empty until it is set.
String& ProgramDisplayName();

}  // namespace detail
}  // namespace fw

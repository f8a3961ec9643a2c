// Window: native window, showing, modal loops, closing, controls, focus.
#include "fw/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include "draw/Graphics_p.h"
#include "fw/Graphics.h"
#include "fw/PushButton.h"
#include "fw/Screen.h"
#include "draw/Fonts_p.h"
#include "ui/Window_p.h"

namespace fw {

namespace {

std::function<void(Window&, QWidget*)>& Attacher() {
  static auto* f = new std::function<void(Window&, QWidget*)>();
  return *f;
}

std::vector<Ref<Window>>& OpenWindows() {
  static auto* v = new std::vector<Ref<Window>>();
  return *v;
}

std::map<std::type_index, Ref<Window>>& SharedSlots() {
  static auto* m = new std::map<std::type_index, Ref<Window>>();
  return *m;
}

int MenuBarHeight(const Window::Impl& d) {
  if (!d.native) return 0;
  // A bar just put in place is still marked hidden until the layout shows
  // it; only one hidden on purpose takes no room.
  QWidget* mb = d.native->menuWidget();
  if (!mb || (mb->isHidden() && mb->testAttribute(Qt::WA_WState_ExplicitShowHide))) return 0;
  int h = mb->heightForWidth(d.width);
  return h > 0 ? h : mb->sizeHint().height();
}

// The content area in screen coordinates as the native window's geometry
// and its menu bar make it. Taken from these rather than from the content
// widget, which is briefly out of place while a bar comes or goes.
QRect ContentRect(const Window::Impl& d) {
  const QRect g = d.native->geometry();
  const int mb = MenuBarHeight(d);
  return QRect(g.x(), g.y() + mb, g.width(), std::max(0, g.height() - mb));
}

// The window system's frame around the native window: known once a window
// is shown; a window not shown yet is taken to get the frame the last shown
// one got (none without a window manager).
QMargins& LastFrameMargins() {
  static QMargins m;
  return m;
}

QMargins FrameMargins(const Window::Impl& d) {
  if (!d.native || (d.native->windowFlags() & Qt::FramelessWindowHint)) return {};
  if (!d.native->isVisible()) return LastFrameMargins();
  const QRect f = d.native->frameGeometry(), g = d.native->geometry();
  const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (!m.isNull()) LastFrameMargins() = m;
  return m.isNull() ? LastFrameMargins() : m;
}

// Moves a shown (or showing) window placed by the program so that its
// frame, title bar and menu bar lie inside the available area of the screen
// it is (mostly) on:
// the top and left edges first, the bottom and right ones as far as the
// size allows. The size stays as it is.
void KeepInsideScreen(Window::Impl& d, int mb) {
  const QMargins m = FrameMargins(d);
  const QRect frame(d.left - m.left(), d.top - mb - m.top(), d.width + m.left() + m.right(),
                    d.height + mb + m.top() + m.bottom());
  QRect area;
  long long best = -1;
  for (int i = 0; i < ScreenCount(); ++i) {
    const DisplayScreen s = Screen(i);
    const QRect a(s.AvailableLeft(), s.AvailableTop(), s.AvailableWidth(), s.AvailableHeight());
    const QRect common = a.intersected(frame);
    const long long size = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
    if (size > best) {
      best = size;
      area = a;
    }
  }
  if (area.isEmpty()) return;
  int dx = 0, dy = 0;
  if (frame.right() > area.right()) dx = area.right() - frame.right();
  if (frame.left() + dx < area.left()) dx = area.left() - frame.left();
  if (frame.bottom() > area.bottom()) dy = area.bottom() - frame.bottom();
  if (frame.top() + dy < area.top()) dy = area.top() - frame.top();
  d.left += dx;
  d.top += dy;
}

Qt::WindowFlags FrameFlags(int frame) {
  switch (frame) {
    case 1: return Qt::Dialog;
    case 2: return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case 3: return Qt::Tool;
    case 4: return Qt::Window | Qt::FramelessWindowHint;
    case 8: return Qt::Sheet | Qt::Dialog;
    case 11: return Qt::Dialog;
    default: return Qt::Window;
  }
}

// The frame kind's flags, with the title-bar buttons the window asks for.
Qt::WindowFlags FlagsFor(const Window::Impl& d) {
  if (d.popup) return Qt::Popup | Qt::FramelessWindowHint;
  Qt::WindowFlags f = FrameFlags(d.frame);
  if (d.frame != 0) return f;  // dialogs and tool windows keep their platform buttons
  f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (d.minimizeButton) f |= Qt::WindowMinimizeButtonHint;
  if (d.maximizeButton) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

// Mirrors the size limits and, unless `limitsOnly`, the bounds onto the
// native window (its menu bar above the content area).
void ApplyNativeSize(Window::Impl& d, bool limitsOnly = false) {
  if (!d.native || !d.natives) return;  // applied when the natives are made
  int mb = MenuBarHeight(d);
  if (!d.resizeable) {
    d.native->setFixedSize(d.width, d.height + mb);
  } else {
    // A size the program sets below the minimum (to fit a small screen)
    // holds for the native window too.
    d.native->setMinimumSize(std::min(d.minW, d.width), d.minH > 0 ? std::min(d.minH, d.height) + mb : 0);
    d.native->setMaximumSize(d.maxW > 0 ? d.maxW : QWIDGETSIZE_MAX,
                             d.maxH > 0 ? d.maxH + mb : QWIDGETSIZE_MAX);
  }
  if (limitsOnly) return;
  if (d.positioned) {
    // A window not shown yet is kept inside when it shows (ShowNative).
    if (d.native->isVisible()) KeepInsideScreen(d, mb);
    d.native->setGeometry(d.left, d.top - mb, d.width, d.height + mb);
  } else {
    d.native->resize(d.width, d.height + mb);
  }
}

// A shown window placed by the program, once the window system's frame
// around it is known: moved inside the screen if that frame sticks out.
void KeepShownWindowInside(Window::Impl& d) {
  if (!d.frameUnseen || !d.native || !d.native->isVisible()) return;
  if (d.native->windowFlags() & Qt::FramelessWindowHint) {
    d.frameUnseen = false;  // placed without a frame already
    return;
  }
  if (d.native->frameGeometry() == d.native->geometry()) return;  // not known yet
  d.frameUnseen = false;
  if (!d.positioned) return;
  if (d.native->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const int left = d.left, top = d.top;
  const int mb = MenuBarHeight(d);
  KeepInsideScreen(d, mb);
  if (d.left != left || d.top != top) d.native->setGeometry(d.left, d.top - mb, d.width, d.height + mb);
}

// Shows the native window; the first time, its frame is watched for.
void ShowNative(Window::Impl& d) {
  const bool first = !d.native->isVisible();
  if (first && d.positioned) {
    const int mb = MenuBarHeight(d);
    KeepInsideScreen(d, mb);
    d.native->setGeometry(d.left, d.top - mb, d.width, d.height + mb);
  }
  d.native->show();
  if (!first) return;
  d.frameUnseen = true;
  KeepShownWindowInside(d);
  if (!d.frameUnseen) return;
  // A window manager tells the frame it adds some time after the window is
  // mapped, without moving the window: look again a few times.
  std::weak_ptr<bool> alive = d.alive;
  Window::Impl* impl = &d;
  for (int ms : {50, 150, 300, 600, 1200})
    QTimer::singleShot(ms, d.native, [alive, impl] {
      if (const auto a = alive.lock(); a && *a) KeepShownWindowInside(*impl);
    });
}

// Changing flags hides a shown native window; show it again.
void ApplyWindowFlags(Window::Impl& d) {
  const bool shown = d.native->isVisible();
  d.native->setWindowFlags(FlagsFor(d));
  if (shown) d.native->show();
}

void Raise(QWidget* n) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) n->raise();
  n->activateWindow();
}

// Floating windows (frame 3) float above the program's document windows:
// the window system keeps a floating window above the document window it is
// the transient of. The frontmost shown document window other than `except`.
Window* FrontDocumentWindow(const Window* except) {
  for (int i = 0; i < WindowCount(); ++i) {
    Window* w = WindowAt(i);
    if (!w || w == except || w->IsClosed()) continue;
    const auto& d = w->Internals();
    if (d.frame == 0 && !d.modal && !d.popup && d.native && d.native->isVisible()) return w;
  }
  return nullptr;
}

// Writes the X window `w`'s WM_TRANSIENT_FOR (the window `owner`) as it
// is, mapped or not: a window manager follows the property of a window it
// manages. False off X11. libxcb is Qt's own (its X11 plugin has it loaded),
// looked up rather than linked, so the program loads nothing more for it.
bool WriteTransientFor(QWindow& w, QWindow& owner) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  using ChangeProperty = decltype(&xcb_change_property);
  using Flush = decltype(&xcb_flush);
  static const auto lib = [] {
    struct {
      ChangeProperty change = nullptr;
      Flush flush = nullptr;
    } f;
    if (void* h = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
      f.change = reinterpret_cast<ChangeProperty>(::dlsym(h, "xcb_change_property"));
      f.flush = reinterpret_cast<Flush>(::dlsym(h, "xcb_flush"));
    }
    return f;
  }();
  if (!lib.change || !lib.flush) return false;
  const auto id = static_cast<xcb_window_t>(owner.winId());
  lib.change(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w.winId()), XCB_ATOM_WM_TRANSIENT_FOR,
             XCB_ATOM_WINDOW, 32, 1, &id);
  lib.flush(c);
  return true;
}

// Makes the floating window `d` the transient of `owner`'s native window.
// The window system reads it when the window is mapped; a window already
// shown gets it as a changed property. It is never unmapped and mapped again
// for it: a window manager still taking the first map when the second comes
// can lose the window for good (the download window of a first start,
// shown just before the main window, stayed unmapped). Only off X11, where
// nothing else tells the window system, is a shown window shown anew. False
// when `d` already had its document window (it then stays where it is).
bool FloatAbove(Window::Impl& d, Window& owner) {
  QMainWindow* o = owner.Internals().native.data();
  if (!d.native || !o) return false;
  d.native->winId();
  o->winId();
  QWindow* h = d.native->windowHandle();
  if (!h || h->transientParent()) return false;
  h->setTransientParent(o->windowHandle());
  if (d.native->isVisible() && !WriteTransientFor(*h, *o->windowHandle())) {
    d.native->hide();
    d.native->show();
  }
  return true;
}

// A window shows with the focus on the control given it before it showed,
// else on the first control of the tab order (Qt would pick the first one
// created).
void FocusFirst(Window& w) {
  auto& d = w.Internals();
  RectControl* asked = d.askedFocusAlive.expired() ? nullptr : d.askedFocus;
  d.askedFocus = nullptr;
  d.askedFocusAlive.reset();
  if (w.Focus() || w.IsClosed()) return;
  if (asked && asked->Window() == &w && detail::CanTakeFocus(*asked)) {
    asked->SetFocus();
    if (w.Focus()) return;
  }
  std::vector<RectControl*> order = detail::TabOrder(w);
  if (!order.empty()) order.front()->SetFocus();
}

void Place(Window& w) {
  auto& d = w.Internals();
  if (d.positioned || !d.native) return;
  QRect area;
  if (d.placement == 3) {
    for (int i = 0; i < WindowCount(); ++i) {
      Window* o = WindowAt(i);
      if (o != &w && o->IsOpen()) {
        area = QRect(o->Left(), o->Top(), o->Width(), o->Height());
        break;
      }
    }
  }
  if (area.isEmpty()) {
    if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  }
  if (area.isEmpty()) return;
  d.left = area.x() + (area.width() - d.width) / 2;
  d.top = area.y() + std::max(0, (area.height() - d.height) / 3);
  d.positioned = true;
  ApplyNativeSize(d);
}

}  // namespace

// ---- native classes ----------------------------------------------------------------

FwContent::FwContent(Window* o, QWidget* parent) : QWidget(parent), owner(o) {}

void FwContent::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!owner || !window()->isVisible()) return;
  auto& d = owner->Internals();
  if (d.closed || !d.native) return;
  const QRect r = ContentRect(d);
  if (r.width() == d.width && r.height() == d.height) return;
  Window* w = owner;
  detail::Guard([&] {
    d.width = r.width();
    d.height = r.height();
    detail::AnchorRoots(*w);
    w->Event_Resized();
  });
}

void FwContent::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (!owner) return;
  QPainter p(this);
  if (owner->Internals().hasBackColor) p.fillRect(rect(), detail::ToQColor(owner->Internals().backColor));
  if (!owner->Paint) return;
  Window* w = owner;
  detail::Guard([&] {
    Ref<Graphics> g = detail::GraphicsOnPainter(&p, width(), height());
    w->Paint(*w, *g);
  });
}

FwMainWindow::FwMainWindow(Window* o) : QMainWindow(nullptr), owner(o) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FwMainWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!owner) return;
  Window* w = owner;
  detail::Guard([&] { detail::DoClose(*w, false); });
}

void FwMainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (!owner || e->type() != QEvent::ActivationChange || owner->Internals().closed) return;
  Window* w = owner;
  bool active = isActiveWindow();
  detail::Guard([&] {
    if (active) {
      detail::BringToFront(*w);
      w->Event_Activate();
    } else {
      w->Event_Deactivate();
    }
  });
}

// The tab order is the layer's (the key router moves the focus). A Tab the
// router hands on to a control that accepts it (AcceptTabs) stays with that
// control: Qt's own focus chain, which follows widget creation and which a
// widget's Tab reaches through its parents, never moves the focus in a
// window.
bool FwMainWindow::focusNextPrevChild(bool) { return false; }

void FwMainWindow::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  if (!owner || !isVisible()) return;
  auto& d = owner->Internals();
  if (!d.content) return;
  KeepShownWindowInside(d);
  const QPoint p = ContentRect(d).topLeft();
  if (p.x() == d.left && p.y() == d.top) return;
  d.left = p.x();
  d.top = p.y();
  Window* w = owner;
  detail::Guard([&] { w->Moved(*w); });
}

// ---- Window ------------------------------------------------------------------------------

void Window::CloseSlot::operator()() { detail::DoClose(*w_, false); }

Window::Window() : Close(this), d(std::make_unique<Impl>()) {
  d->self = this;
  detail::EnsureQtApp();
  d->native = new FwMainWindow(this);
  d->content = new FwContent(this, d->native);
  d->native->setCentralWidget(d->content);
  d->native->setWindowFlags(FlagsFor(*d));
}

Window::~Window() {
  *d->alive = false;
  if (d->native) {
    for (auto& r : d->roots) detail::DropNatives(*r);
    FwMainWindow* n = d->native;
    n->owner = nullptr;
    static_cast<FwContent*>(d->content.data())->owner = nullptr;
    d->native = nullptr;
    n->hide();
    n->deleteLater();
  }
  // A control held elsewhere outlives the window: it is then in no window.
  d->focused = nullptr;
  for (RectControl* c : d->all) c->Internals().window = nullptr;
}

const String& Window::Title() const { return d->title; }
void Window::SetTitle(const String& title) {
  d->title = title;
  if (d->native) d->native->setWindowTitle(detail::ToQ(title));
}

int Window::Left() const { return d->left; }
int Window::Top() const { return d->top; }
int Window::Width() const { return d->width; }
int Window::Height() const { return d->height; }
void Window::SetLeft(int v) { SetBounds(v, d->top, d->width, d->height); }
void Window::SetTop(int v) { SetBounds(d->left, v, d->width, d->height); }
void Window::SetWidth(int v) { SetBounds(d->left, d->top, v, d->height); }
void Window::SetHeight(int v) { SetBounds(d->left, d->top, d->width, v); }

void Window::SetBounds(int left, int top, int width, int height) {
  if (left != d->left || top != d->top) d->positioned = true;
  bool resized = width != d->width || height != d->height;
  d->left = left;
  d->top = top;
  d->width = std::max(0, width);
  d->height = std::max(0, height);
  ApplyNativeSize(*d);
  if (resized) {
    detail::AnchorRoots(*this);
    if (d->opened) Event_Resized();
  }
}

int Window::MinWidth() const { return d->minW; }
int Window::MinHeight() const { return d->minH; }
int Window::MaxWidth() const { return d->maxW; }
int Window::MaxHeight() const { return d->maxH; }
void Window::SetMinWidth(int v) { d->minW = v; ApplyNativeSize(*d); }
void Window::SetMinHeight(int v) { d->minH = v; ApplyNativeSize(*d); }
void Window::SetMaxWidth(int v) { d->maxW = v; ApplyNativeSize(*d); }
void Window::SetMaxHeight(int v) { d->maxH = v; ApplyNativeSize(*d); }
bool Window::Resizeable() const { return d->resizeable; }
void Window::SetResizeable(bool v) {
  d->resizeable = v;
  if (d->native && v) {
    d->native->setMinimumSize(0, 0);
    d->native->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplyNativeSize(*d);
}
int Window::Frame() const { return d->frame; }
void Window::SetFrame(int frame) {
  if (frame == d->frame) return;
  d->frame = frame;
  if (!d->native) return;
  ApplyWindowFlags(*d);
}

bool Window::MinimizeButton() const { return d->minimizeButton; }
void Window::SetMinimizeButton(bool v) {
  if (v == d->minimizeButton) return;
  d->minimizeButton = v;
  if (d->native) ApplyWindowFlags(*d);
}
bool Window::MaximizeButton() const { return d->maximizeButton; }
void Window::SetMaximizeButton(bool v) {
  if (v == d->maximizeButton) return;
  d->maximizeButton = v;
  if (d->native) ApplyWindowFlags(*d);
}
int Window::Placement() const { return d->placement; }
void Window::SetPlacement(int placement) { d->placement = placement; }
bool Window::HasBackColor() const { return d->hasBackColor; }
void Window::SetHasBackColor(bool v) {
  d->hasBackColor = v;
  if (d->content) d->content->update();
}
Color Window::BackColor() const { return d->backColor; }
void Window::SetBackColor(Color c) {
  d->backColor = c;
  if (d->content) d->content->update();
}

fw::MouseCursor Window::MouseCursor() const { return d->cursor; }
void Window::SetMouseCursor(fw::MouseCursor c) {
  d->cursor = c;
  if (!d->native) return;
  if (c == fw::MouseCursor::Nil) d->native->unsetCursor();
  else d->native->setCursor(detail::CursorOf(c));
}

// ---- showing ------------------------------------------------------------------------------

bool Window::Visible() const { return d->visible; }
void Window::SetVisible(bool v) {
  if (!d->opened) {
    d->visible = v;
    return;
  }
  if (v) Show();
  else Hide();
}

void Window::Finish() {
  if (d->opened || d->opening || d->closed) return;
  d->opening = true;
  for (size_t i = 0; i < d->roots.size(); ++i) {
    Ref<RectControl> r = d->roots[i];
    detail::OpenSubtree(*r);
  }
  d->opened = true;
  d->opening = false;
  Event_Open();
  if (d->visible && !d->closed) {
    // Shows itself after construction unless ShowModal or Hide came first.
    std::weak_ptr<bool> alive = d->alive;
    Window* self = this;
    PostToMain([alive, self] {
      if (alive.expired()) return;
      auto& d = self->Internals();
      if (d.closed || d.shownOnce || !d.visible || d.modal) return;
      self->Show();
    });
  }
}

void Window::Show() {
  if (d->closed) return;
  Finish();
  if (d->closed || !d->native) return;
  detail::EnsureNatives(*this);
  detail::RegisterOpenWindow(*this);
  d->visible = true;
  d->shownOnce = true;
  Place(*this);
  if (d->frame == 3)
    if (Window* owner = FrontDocumentWindow(this)) FloatAbove(*d, *owner);
  ShowNative(*d);
  Raise(d->native);
  FocusFirst(*this);
  // Floating windows shown before any document window float above this one.
  if (d->frame == 0 && !d->modal)
    for (int i = WindowCount() - 1; i >= 0; --i) {
      Window* w = WindowAt(i);
      if (!w || w == this || w->IsClosed() || w->Internals().frame != 3) continue;
      auto& f = w->Internals();
      if (!f.native || !f.native->isVisible()) continue;
      // Only a floating window that had no document window yet is raised:
      // one that floats above another stays behind the window just shown
      // (raising it put the download window over the mail composer).
      if (FloatAbove(f, *this) && QGuiApplication::platformName() != QLatin1String("offscreen"))
        f.native->raise();
    }
}

void Window::ShowWithin(Window& parent) {
  if (d->closed) return;
  Finish();
  if (d->closed || !d->native) return;
  if (!d->native->isVisible() && parent.d->native) {
    d->native->setParent(parent.d->native, d->native->windowFlags() | Qt::Window);
    d->native->setWindowModality(Qt::WindowModal);
  }
  Show();
}

void Window::ShowModal() {
  if (d->closed) return;
  d->modal = true;  // before Open: the posted self-show must not run
  Finish();
  if (d->closed || !d->native) {
    d->modal = false;
    return;
  }
  detail::EnsureNatives(*this);
  detail::RegisterOpenWindow(*this);
  // Closing drops the layer's own references (the shared instance, the open
  // windows), but the caller of ShowModal still has the window in hand: it
  // reads its answer off it (`fw::Shared<W>().ShowModal(); w.Choice()`). The
  // reference held here is released from the event loop, once the caller's
  // handler has returned, not as ShowModal returns. (The release Close posts
  // is no substitute: the modal run's own loop may deliver it before
  // ShowModal has finished with the window.)
  struct ReleaseLater {
    Ref<Object> keep;
    ~ReleaseLater() {
      if (keep) PostToMain([keep = std::move(keep)] {});
    }
  } hold{SharedFromThis()};
  // The window active before the run is active again after it, as a window
  // manager makes it (Qt's offscreen platform, or an X server without one,
  // would leave no window active): its focused control has the focus and
  // its focus moves raise their events. Not when the run made another
  // window active meanwhile.
  struct Reactivate {
    QPointer<QWidget> caller, modal;
    ~Reactivate() {
      if (!caller || caller == modal || !caller->isVisible()) return;
      QWidget* now = QApplication::activeWindow();
      if (now && now != modal) return;
      caller->activateWindow();
    }
  } reactivate{QApplication::activeWindow(), d->native.data()};
  d->visible = true;
  d->shownOnce = true;
  // The focused control loses the focus now, not when the window system gets
  // round to activating the modal window; it gets it back when ShowModal returns.
  struct Refocus {
    std::vector<std::pair<std::weak_ptr<Object>, Window*>> windows;
    ~Refocus() {
      for (auto& entry : windows) {
        Window* w = entry.second;  // a plain variable: lambdas may capture it
        if (entry.first.expired() || !w->IsOpen() || w->Focus()) continue;
        QMainWindow* n = detail::NativeWindow(*w);
        QWidget* f = n ? n->focusWidget() : nullptr;
        RectControl* c = f ? detail::ControlOf(f) : nullptr;
        if (c && c->Window() == w) detail::Guard([&] { detail::NoteFocus(*w, c); });
      }
    }
  } refocus;
  for (int i = 0; i < WindowCount(); ++i) {
    Window* o = WindowAt(i);
    if (o == this || !o->Focus()) continue;
    refocus.windows.push_back({o->weak_from_this(), o});
    detail::NoteFocus(*o, nullptr);
  }
  if (detail::TestMode()) {
    Place(*this);
    ShowNative(*d);
    d->native->activateWindow();
    FocusFirst(*this);
    struct Reset {
      Impl* d;
      ~Reset() { d->modal = false; }
    } reset{d.get()};
    detail::AnswerModal(*this);
    return;
  }
  d->native->setWindowModality(Qt::ApplicationModal);
  Place(*this);
  ShowNative(*d);
  Raise(d->native);
  FocusFirst(*this);
  QEventLoop loop;
  QEventLoop* outer = d->modalLoop;
  d->modalLoop = &loop;
  if (!d->closed && d->native && d->native->isVisible()) loop.exec(QEventLoop::DialogExec);
  d->modalLoop = outer;
  d->modal = false;
  if (d->native) d->native->setWindowModality(Qt::NonModal);
}

void Window::ShowModalPopup(Window& owner) {
  if (!d->closed && d->native && owner.d->native && &owner != this && !d->native->isVisible()) {
    d->popup = true;
    d->native->setWindowFlags(FlagsFor(*d));
    d->native->winId();
    if (QWindow* h = d->native->windowHandle()) {
      owner.d->native->winId();
      h->setTransientParent(owner.d->native->windowHandle());
    }
  }
  ShowModal();
}

void Window::ShowModalWithin(Window& parent) {
  if (!d->closed && d->native && parent.d->native && !d->native->isVisible())
    d->native->setParent(parent.d->native, d->native->windowFlags() | Qt::Window);
  ShowModal();
}

void Window::Hide() {
  d->visible = false;
  if (d->native) d->native->hide();
  if (d->modalLoop) d->modalLoop->quit();
}

void Window::Maximize() {
  if (d->native) d->native->showMaximized();
}
void Window::Minimize() {
  if (d->native) d->native->showMinimized();
}
void Window::Refresh() {
  if (d->native) d->native->repaint();
}

bool Window::IsOpen() const { return d->opened && !d->closed && d->native; }
bool Window::IsClosed() const { return d->closed; }
bool Window::IsModal() const { return d->modal; }

// ---- controls -------------------------------------------------------------------------

int Window::ControlCount() const { return int(d->all.size()); }
RectControl& Window::Control(int i) const {
  if (i < 0 || i >= int(d->all.size())) throw OutOfBoundsException("Window.Control index out of range");
  return *d->all[size_t(i)];
}

RectControl* Window::FindControl(const String& name, int index) const {
  auto it = d->byName.find(name);
  if (it == d->byName.end() || it->second.empty()) return nullptr;
  if (index < 0) return it->second.front();
  for (RectControl* c : it->second)
    if (c->Index() == index) return c;
  return nullptr;
}

RectControl& Window::GetChecked(const String& name, int index) const {
  RectControl* c = FindControl(name, index);
  if (!c) throw KeyNotFoundException("no control " + name + " in the window");
  return *c;
}

int Window::ControlIndexInWindow(const String& name) const {
  auto it = d->byName.find(name);
  return it == d->byName.end() ? 0 : int(it->second.size());
}

RectControl& Window::AddControl(Ref<RectControl> control, RectControl* parent) {
  RectControl& c = *control;
  detail::AttachToWindow(*this, std::move(control), parent);
  if (d->opened) detail::OpenSubtree(c);
  return c;
}

// ---- focus ------------------------------------------------------------------------------

RectControl* Window::Focus() const { return d->focused; }

void Window::SetFocus() {
  d->askedFocus = nullptr;
  d->askedFocusAlive.reset();
  if (d->native) {
    if (QWidget* f = d->native->focusWidget()) f->clearFocus();
  }
  if (d->focused) detail::NoteFocus(*this, nullptr);
}

static void MoveFocus(Window& w, int step) {
  std::vector<RectControl*> order = detail::TabOrder(w);
  if (order.empty()) return;
  RectControl* cur = w.Focus();
  auto it = std::find(order.begin(), order.end(), cur);
  size_t n = order.size(), next;
  if (it == order.end()) next = step > 0 ? 0 : n - 1;
  else next = (size_t(it - order.begin()) + n + size_t(step)) % n;
  order[next]->SetFocus();
}

void Window::FocusNext() { MoveFocus(*this, 1); }
void Window::FocusPrevious() { MoveFocus(*this, -1); }

PushButton* Window::DefaultButton() const {
  for (RectControl* c : d->all)
    if (auto* b = dynamic_cast<PushButton*>(c); b && b->Default()) return b;
  return nullptr;
}
PushButton* Window::CancelButton() const {
  for (RectControl* c : d->all)
    if (auto* b = dynamic_cast<PushButton*>(c); b && b->Cancel()) return b;
  return nullptr;
}

// ---- menus ---------------------------------------------------------------------------------

Ref<fw::MenuBar> Window::MenuBar() const { return d->menuBar; }
void Window::SetMenuBar(Ref<fw::MenuBar> bar) {
  d->menuBar = std::move(bar);
  detail::RefreshMenuBar(*this);
}
bool Window::MenuBarVisible() const { return d->menuBarVisible; }
void Window::SetMenuBarVisible(bool v) {
  d->menuBarVisible = v;
  detail::RefreshMenuBar(*this);
}
void Window::AddMenuHandler(const String& itemName, std::function<bool()> handler) {
  d->menuHandlers[itemName] = std::move(handler);
}
bool Window::HasMenuHandler(const String& itemName) const { return d->menuHandlers.count(itemName) > 0; }
bool Window::InvokeMenuHandler(const String& itemName) {
  auto it = d->menuHandlers.find(itemName);
  if (it == d->menuHandlers.end() || !it->second) return false;
  auto fn = it->second;
  return fn();
}

// ---- hooks -----------------------------------------------------------------------------------

void Window::Event_Open() { Open(*this); }
bool Window::Event_CancelClose(bool appQuitting) { return CancelClose(*this, appQuitting); }
void Window::Event_Close() { detail::RaiseWindowClose(*this); }
void Window::Event_Activate() { Activate(*this); }
void Window::Event_Deactivate() { Deactivate(*this); }
void Window::Event_Resized() { Resized(*this); }
bool Window::Event_KeyDown(const String& key) { return KeyDown(*this, key); }
bool Window::Event_MouseDown(int x, int y) { return MouseDown(*this, x, y); }
void Window::Event_EnableMenuItems() { EnableMenuItems(*this); }

// ---- registry ------------------------------------------------------------------------------

int WindowCount() { return int(OpenWindows().size()); }
Window* WindowAt(int i) {
  auto& v = OpenWindows();
  return i >= 0 && i < int(v.size()) ? v[size_t(i)].get() : nullptr;
}

namespace detail {

[[noreturn]] void ThrowWrongKind(const String& name) {
  throw IllegalCastException("control " + name + " is of another kind");
}

Ref<Window>& SharedSlot(std::type_index type) { return SharedSlots()[type]; }

void RaiseWindowClose(Window& w) {
  static_cast<Event<void(Window&)>&>(w.Close)(w);
}

QMainWindow* NativeWindow(const Window& w) {
  // Whoever takes the native window (a dialog's owner, the test seam) gets
  // it complete.
  EnsureNatives(const_cast<Window&>(w));
  return w.Internals().native.data();
}

void EnsureNatives(Window& w) {
  auto& d = w.Internals();
  if (d.natives || !d.native || d.closed) return;
  d.natives = true;
  // Widgets measure their text as they are made (a table's headers, the
  // menu bar's height): the window's first text.
  AwaitFontConfig();
  for (size_t i = 0; i < d.roots.size(); ++i) {
    Ref<RectControl> r = d.roots[i];
    MakeNatives(*r);
  }
  RefreshMenuBar(w);  // the bar, and the native size with it
}

QWidget* MadeWidget(RectControl& c) {
  if (!c.Internals().widget && c.Window()) EnsureNatives(*c.Window());
  return c.Internals().widget.data();
}
QWidget* ContentWidget(const Window& w) { return w.Internals().content.data(); }

Window* WindowOfWidget(const QWidget* w) {
  if (!w) return nullptr;
  auto* n = dynamic_cast<FwMainWindow*>(w->window());
  return n ? n->owner : nullptr;
}

void RegisterOpenWindow(Window& w) {
  Ref<Object> o = w.SharedFromThis();
  if (!o) return;
  auto& v = OpenWindows();
  for (auto& r : v)
    if (r.get() == &w) return;
  v.insert(v.begin(), Ref<Window>(std::static_pointer_cast<Window>(o.Shared())));
}

void UnregisterOpenWindow(Window& w) {
  auto& v = OpenWindows();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == &w) {
      Ref<Window> keep = *it;  // destroyed after the erase, not inside it
      v.erase(it);
      return;
    }
}

QRect OuterFrameOf(const Window& w) {
  const auto& d = w.Internals();
  if (!d.native) return {};
  if (d.native->isVisible()) return d.native->frameGeometry();
  return d.native->geometry().marginsAdded(FrameMargins(d));
}

void BringToFront(Window& w) {
  auto& v = OpenWindows();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == &w) {
      Ref<Window> r = *it;
      v.erase(it);
      v.insert(v.begin(), r);
      return;
    }
}

bool DoClose(Window& w, bool appQuitting) {
  auto& d = w.Internals();
  if (d.closed) return true;
  if (d.closing) return false;
  Ref<Object> keep = w.SharedFromThis();
  if (d.opened && w.Event_CancelClose(appQuitting)) return false;
  d.closing = true;
  if (d.opened) {
    w.Event_Close();
    for (size_t i = 0; i < d.all.size(); ++i) {
      RectControl* c = d.all[i];
      auto& cd = c->Internals();
      if (cd.opened && !cd.closed) {
        cd.closed = true;
        Ref<Object> k = c->SharedFromThis();
        c->Event_Close();
      }
    }
  }
  d.closed = true;
  d.closing = false;
  d.focused = nullptr;
  if (d.modalLoop) d.modalLoop->quit();
  FwMainWindow* gone = nullptr;
  if (d.native) {
    for (auto& r : d.roots) DropNatives(*r);
    gone = d.native;
    gone->owner = nullptr;
    if (auto* c = static_cast<FwContent*>(d.content.data())) c->owner = nullptr;
    d.native = nullptr;
    d.content = nullptr;
    gone->hide();
  }
  for (auto& [type, slot] : SharedSlots())
    if (slot.get() == &w) {
      Ref<Window> drop = std::move(slot);
      slot = nullptr;
    }
  UnregisterOpenWindow(w);
  const bool quits = App().AutoQuit() && WindowCount() == 0;
  // Closed by the quit, or the last window, whose close quits: its native
  // window goes with the process.
  if (gone && !((appQuitting || quits) && KeepNativeForTheEnd(gone))) gone->deleteLater();
  if (quits) App().Quit();
  // Whoever closed the window may still be in one of its handlers (a button's
  // Action that calls Close and then clears a field) or hold it by reference
  // (`fw::Shared<W>()` then `Close`): the last reference the layer had goes
  // from the event loop, once that handler has returned.
  PostToMain([keep = std::move(keep)] {});
  return true;
}

void SetMenuBarAttacher(std::function<void(Window&, QWidget*)> fn) { Attacher() = std::move(fn); }

void RefreshMenuBar(Window& w) {
  auto& d = w.Internals();
  if (!d.native || !d.natives) return;
  if (Attacher()) Attacher()(w, d.native);
  // The content area keeps its place and size: the frame grows or shrinks
  // by the bar above it. A maximised, full-screen or minimised window keeps
  // that state (its content gives or takes the bar's room).
  const bool keepState = d.native->isVisible() && (d.native->windowState() & (Qt::WindowMaximized |
                                                                                Qt::WindowFullScreen |
                                                                                Qt::WindowMinimized));
  ApplyNativeSize(d, keepState);
}

}  // namespace detail
}  // namespace fw

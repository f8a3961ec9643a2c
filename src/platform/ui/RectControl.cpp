// RectControl: state, geometry with anchors, visibility and the event hooks.
#include "fw/RectControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QWidget>

#include "draw/Fonts_p.h"
#include "ui/Window_p.h"

namespace fw {

RectControl::RectControl() : d(std::make_unique<Impl>()) { d->self = this; }

RectControl::~RectControl() {
  detail::DropPageWork(*this);
  // The window holds a bare pointer to its focused control, so it must not outlive this object.
  // The field is cleared directly, without raising LostFocus.
  if (d->window && d->window->Internals().focused == this) d->window->Internals().focused = nullptr;
  if (d->widget) {
    // Events the hiding causes must not find this half-destroyed control.
    QWidget* w = d->widget;
    d->widget = nullptr;
    detail::ForgetWidget(w);
    w->hide();
    // Deletion is left to the event loop, because this destructor may run inside one of the
    // widget's own events.
    w->deleteLater();
  }
}

const String& RectControl::Name() const { return d->name; }
// nameHash must match name, so a name change has to come through here and not write d->name alone.
void RectControl::SetName(const String& name) {
  d->name = name;
  d->nameHash = std::hash<String>()(name);
}
int RectControl::Index() const { return d->index; }
void RectControl::SetIndex(int index) { d->index = index; }
RectControl* RectControl::Parent() const { return d->parent; }
fw::Window* RectControl::Window() const { return d->window; }
int RectControl::TabPanelIndex() const { return d->page; }
// The new page is stored before ApplyShown, which works out the visibility from the control's
// state.
void RectControl::SetTabPanelIndex(int page) {
  if (d->page == page) return;
  d->page = page;
  detail::ApplyShown(*this);
}

// ---- geometry ------------------------------------------------------------------

int RectControl::Left() const { return d->left; }
int RectControl::Top() const { return d->top; }
int RectControl::Width() const { return d->width; }
int RectControl::Height() const { return d->height; }
// The four single setters pass the other three stored values on to SetBounds, so each one runs the
// whole anchor and geometry sequence. To change several values, one SetBounds call avoids the
// steps in between.
void RectControl::SetLeft(int v) { SetBounds(v, d->top, d->width, d->height); }
void RectControl::SetTop(int v) { SetBounds(d->left, v, d->width, d->height); }
void RectControl::SetWidth(int v) { SetBounds(d->left, d->top, v, d->height); }
void RectControl::SetHeight(int v) { SetBounds(d->left, d->top, d->width, v); }

// Negative sizes become 0. The order matters: whether the size changed is found before the old
// values are overwritten, and the anchors are measured and the widget placed from the new ones. A
// pure move, say from 10,10 to 20,10 at the same size, does not call AnchorChildren.
void RectControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  bool resized = width != d->width || height != d->height;
  d->left = left;
  d->top = top;
  d->width = width;
  d->height = height;
  detail::MeasureAnchors(*this);
  detail::ApplyGeometry(*this);
  if (resized) detail::AnchorChildren(*this);
}

bool RectControl::LockLeft() const { return d->lockLeft; }
bool RectControl::LockTop() const { return d->lockTop; }
bool RectControl::LockRight() const { return d->lockRight; }
bool RectControl::LockBottom() const { return d->lockBottom; }
// Changing a lock moves nothing; it has the anchors measured again from the current bounds, as do
// the three setters below.
void RectControl::SetLockLeft(bool v) { d->lockLeft = v; detail::MeasureAnchors(*this); }
void RectControl::SetLockTop(bool v) { d->lockTop = v; detail::MeasureAnchors(*this); }
void RectControl::SetLockRight(bool v) { d->lockRight = v; detail::MeasureAnchors(*this); }
void RectControl::SetLockBottom(bool v) { d->lockBottom = v; detail::MeasureAnchors(*this); }
void RectControl::SetLocks(const String& letters) { detail::SetLockLetters(*this, letters.Utf8()); }

// The letters replace all four locks and do not add to them: "LTR" locks left, top and right and
// unlocks bottom, and an empty text unlocks everything. Other characters are skipped. The flags
// are written directly so that the anchors are measured once, after the last one.
void detail::SetLockLetters(RectControl& c, std::string_view letters) {
  auto& d = c.Internals();
  d.lockLeft = d.lockTop = d.lockRight = d.lockBottom = false;
  for (const char letter : letters) {
    switch (letter) {
      case 'L': case 'l': d.lockLeft = true; break;
      case 'T': case 't': d.lockTop = true; break;
      case 'R': case 'r': d.lockRight = true; break;
      case 'B': case 'b': d.lockBottom = true; break;
      default: break;
    }
  }
  detail::MeasureAnchors(c);
}

// ---- state ---------------------------------------------------------------------------

bool RectControl::Visible() const { return d->visible; }
void RectControl::SetVisible(bool v) {
  if (d->visible == v) return;
  d->visible = v;
  detail::ApplyShown(*this);
}

// Walks up the parents, and each level must be visible and on a shown page. The window and widget
// are tested at the topmost control alone, so a nested control can count as shown without its own
// widget being looked at.
bool RectControl::IsShown() const {
  if (!d->visible || !detail::PageShown(*this)) return false;
  if (d->parent) return d->parent->IsShown();
  if (!d->window || !d->window->IsOpen() || !d->widget) return false;
  QMainWindow* nw = detail::NativeWindow(*d->window);
  return nw && nw->isVisible();
}

bool RectControl::Enabled() const { return d->enabled; }
// Changes this control's own flag; children keep theirs. Qt disables the native children along
// with the widget, and IsEnabledInTree gives the matching answer for the layer.
void RectControl::SetEnabled(bool v) {
  if (d->enabled == v) return;
  d->enabled = v;
  if (d->widget) d->widget->setEnabled(v);
}
// An enabled button inside a disabled parent returns true from Enabled() but false here.
bool RectControl::IsEnabledInTree() const {
  for (const RectControl* c = this; c; c = c->d->parent)
    if (!c->d->enabled) return false;
  return true;
}

int RectControl::TabIndex() const { return d->tabIndex; }
void RectControl::SetTabIndex(int v) { d->tabIndex = v; }
bool RectControl::TabStop() const { return d->tabStop; }
void RectControl::SetTabStop(bool v) { d->tabStop = v; }
bool RectControl::AcceptFocus() const { return d->acceptFocus; }
void RectControl::SetAcceptFocus(bool v) {
  d->acceptFocus = v;
  if (d->widget && !v) d->widget->setFocusPolicy(Qt::NoFocus);
}

const String& RectControl::HelpTag() const { return d->helpTag; }
void RectControl::SetHelpTag(const String& text) {
  d->helpTag = text;
  if (d->widget) d->widget->setToolTip(detail::PlainToolTip(text));
}

const String& RectControl::TextFont() const { return d->textFont; }
// Like the other font setters, this stores the value first, because ApplyFont is given the control
// and reads its font settings from there. Without a widget the value is just stored.
void RectControl::SetTextFont(const String& name) {
  d->textFont = name;
  if (d->widget) detail::ApplyFont(*this, d->widget);
}
// Measures with the control's own font and needs no widget. Qt's font classes need the application
// object, so that is ensured before the metrics are built. The result can be fractional.
double RectControl::TextWidth(const String& text) const {
  detail::EnsureQtApp();
  detail::AwaitFontConfig();
  return QFontMetricsF(detail::ControlFont(*this)).horizontalAdvance(detail::ToQ(text));
}
double RectControl::TextSize() const { return d->textSize; }
void RectControl::SetTextSize(double size) {
  d->textSize = size;
  if (d->widget) detail::ApplyFont(*this, d->widget);
}
bool RectControl::Bold() const { return d->bold; }
void RectControl::SetBold(bool v) {
  d->bold = v;
  if (d->widget) detail::ApplyFont(*this, d->widget);
}
bool RectControl::Italic() const { return d->italic; }
void RectControl::SetItalic(bool v) {
  d->italic = v;
  if (d->widget) detail::ApplyFont(*this, d->widget);
}
bool RectControl::Underline() const { return d->underline; }
void RectControl::SetUnderline(bool v) {
  d->underline = v;
  if (d->widget) detail::ApplyFont(*this, d->widget);
}
bool RectControl::Transparent() const { return d->transparent; }
void RectControl::SetTransparent(bool v) { d->transparent = v; }
const String& RectControl::DataField() const { return d->dataField; }
void RectControl::SetDataField(const String& v) { d->dataField = v; }
fw::MouseCursor RectControl::MouseCursor() const { return d->cursor; }
void RectControl::SetMouseCursor(fw::MouseCursor c) {
  if (d->cursor == c) return;
  d->cursor = c;
  detail::ApplyCursor(*this);
}

// ---- actions ------------------------------------------------------------------------

void RectControl::SetFocus() {
  if (!d->widget && d->window && !d->window->Internals().natives && !d->window->IsClosed()) {
    // The window has not shown yet: this control takes the focus when it does.
    auto& wd = d->window->Internals();
    // A later call before the window shows replaces this one, so the last control asked for wins.
    // The weak reference beside the bare pointer lets the pointer be checked before use.
    wd.askedFocus = this;
    wd.askedFocusAlive = weak_from_this();
    return;
  }
  if (!d->widget || !d->window || !detail::CanTakeFocus(*this)) return;
  // setFocus can run focus handlers before it returns, and these may destroy the widget; the
  // QPointer then turns null and the line below is skipped.
  QPointer<QWidget> w = d->widget.data();
  w->setFocus(Qt::OtherFocusReason);
  // An inactive window moves its focus without focus events; record it.
  if (w && d->window && d->window->Focus() != this) detail::NoteFocus(*d->window, this);
}

bool RectControl::HasFocus() const { return d->window && d->window->Focus() == this; }

// Paints before returning, while Invalidate queues an update that Qt may merge with others. The
// argument is ignored in both.
void RectControl::Refresh(bool) {
  if (!d->widget) return;
  // repaint() from inside the widget's own paint event would recurse.
  if (d->widget->paintingActive()) {
    d->widget->update();  // inside a paint: deferred
    return;
  }
  d->widget->repaint();
  // A scrolling control's content lives in its viewport: painted now too.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(d->widget)) area->viewport()->repaint();
}
void RectControl::Invalidate(bool) {
  if (d->widget) d->widget->update();
}

// A second handler for the same item replaces the first.
void RectControl::AddMenuHandler(const String& itemName, std::function<bool()> handler) {
  d->menuHandlers[itemName] = std::move(handler);
}
namespace {
// A linear search in which the first match wins; null means there is no such item.
const detail::KindMenuHandler* KindHandler(const RectControl::Impl& d, const String& itemName) {
  for (const detail::KindMenuHandler& h : d.kindMenuHandlers)
    if (itemName == h.item) return &h;
  return nullptr;
}
}  // namespace

bool RectControl::HasMenuHandler(const String& itemName) const {
  return d->menuHandlers.count(itemName) > 0 || KindHandler(*d, itemName);
}
// Handlers added by code come before the built-in ones from kindMenuHandlers. An entry with an
// empty function still hides the built-in one: HasMenuHandler then returns true, but this returns
// false.
bool RectControl::InvokeMenuHandler(const String& itemName) {
  auto it = d->menuHandlers.find(itemName);
  if (it == d->menuHandlers.end()) {
    const detail::KindMenuHandler* h = KindHandler(*d, itemName);
    return h && h->run(*this);
  }
  if (!it->second) return false;
  auto fn = it->second;  // the handler may replace itself
  return fn();
}

// ---- form builder -----------------------------------------------------------------

bool RectControl::SetProperty(const String& n, const Variant& v) {
  if (n == "Visible") SetVisible(v.BooleanValue());
  else if (n == "Enabled") SetEnabled(v.BooleanValue());
  else if (n == "TabStop") SetTabStop(v.BooleanValue());
  else if (n == "AcceptFocus") SetAcceptFocus(v.BooleanValue());
  else if (n == "TabIndex") SetTabIndex(v.IntegerValue());
  else if (n == "TabPanelIndex") SetTabPanelIndex(v.IntegerValue());
  else if (n == "HelpTag") SetHelpTag(v.StringValue());
  else if (n == "TextFont") SetTextFont(v.StringValue());
  else if (n == "TextSize") SetTextSize(v.DoubleValue());
  else if (n == "Bold") SetBold(v.BooleanValue());
  else if (n == "Italic") SetItalic(v.BooleanValue());
  else if (n == "Underline") SetUnderline(v.BooleanValue());
  else if (n == "Transparent") SetTransparent(v.BooleanValue());
  else if (n == "DataField") SetDataField(v.StringValue());
  else if (n == "Left") SetLeft(v.IntegerValue());
  else if (n == "Top") SetTop(v.IntegerValue());
  else if (n == "Width") SetWidth(v.IntegerValue());
  else if (n == "Height") SetHeight(v.IntegerValue());
  else if (n == "LockLeft") SetLockLeft(v.BooleanValue());
  else if (n == "LockTop") SetLockTop(v.BooleanValue());
  else if (n == "LockRight") SetLockRight(v.BooleanValue());
  else if (n == "LockBottom") SetLockBottom(v.BooleanValue());
  else if (n == "Index") SetIndex(v.IntegerValue());
  else return SetDesignProperty(n, v);
  return true;
}

bool RectControl::SetDesignProperty(const String&, const Variant&) { return false; }

// "Text" is tried first and "Caption" if that is refused. PushButton takes "Text" itself;
// RadioButton has no such name, so its text arrives through the second call. The static strings
// are built once.
bool RectControl::SetDesignText(const String& text) {
  static const String kText("Text"), kCaption("Caption");
  return SetProperty(kText, text) || SetProperty(kCaption, text);
}

// ---- hooks --------------------------------------------------------------------------

void RectControl::Event_Open() { Open(*this); }
void RectControl::Event_Close() { Close(*this); }
void RectControl::Event_GotFocus() { GotFocus(*this); }
void RectControl::Event_LostFocus() { LostFocus(*this); }
bool RectControl::Event_KeyDown(const String& key) { return KeyDown(*this, key); }
bool RectControl::Event_KeyUp(const String& key) { return KeyUp(*this, key); }
bool RectControl::Event_MouseDown(int x, int y) { return MouseDown(*this, x, y); }
void RectControl::Event_MouseDrag(int x, int y) { MouseDrag(*this, x, y); }
void RectControl::Event_MouseUp(int x, int y) { MouseUp(*this, x, y); }
void RectControl::Event_MouseMove(int x, int y) { MouseMove(*this, x, y); }
void RectControl::Event_MouseEnter() { MouseEnter(*this); }
void RectControl::Event_MouseExit() { MouseExit(*this); }
bool RectControl::Event_MouseWheel(int x, int y, int dx, int dy) {
  return MouseWheel(*this, x, y, dx, dy);
}
// There is no slot behind this one; a double click does nothing unless a derived class handles it.
void RectControl::Event_DoubleClick(int, int) {}
void RectControl::Event_EnableMenuItems() { EnableMenuItems(*this); }
// contextualUnbound is worked out anew on each call and before the slot runs, so it follows slots
// being attached or removed between two menus.
bool RectControl::Event_ConstructContextualMenu(MenuItem& base, int x, int y) {
  // No slot: the router lets the widget's own menu show (when nothing was added).
  d->contextualUnbound = !ConstructContextualMenu;
  return ConstructContextualMenu(*this, base, x, y);
}
bool RectControl::Event_ContextualMenuAction(MenuItem& item) { return ContextualMenuAction(*this, item); }

// By default a control has no native widget, which is why the setters above test d->widget before
// using it.
QWidget* RectControl::CreateWidget(QWidget*) { return nullptr; }
QWidget* RectControl::NativeWidget() const { return d->widget.data(); }
bool RectControl::WantsKey(int, int) const { return false; }

}  // namespace fw

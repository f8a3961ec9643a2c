// The control tree of a window: attaching, native widgets, anchors, pages,
// tab order and focus bookkeeping.
#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "fw/ContainerControl.h"
#include "fw/PagePanel.h"
#include "fw/TabPanel.h"
#include "ui/DragDrop_p.h"
#include "ui/Window_p.h"

namespace fw::detail {

namespace {

QHash<const QObject*, RectControl*>& Owners() {
  static auto* m = new QHash<const QObject*, RectControl*>();
  return *m;
}

void RegisterWidget(RectControl& c, QWidget* w) {
  Owners().insert(w, &c);
  QObject::connect(w, &QObject::destroyed, [w] { Owners().remove(w); });
}

void ReAnchor(RectControl& x, int pw, int ph) {
  auto& d = x.Internals();
  int l = d.left, t = d.top, w = d.width, h = d.height;
  if (d.lockRight) {
    if (d.lockLeft) w = std::max(0, pw - l - d.distRight);
    else l = pw - d.distRight - w;
  }
  if (d.lockBottom) {
    if (d.lockTop) h = std::max(0, ph - t - d.distBottom);
    else t = ph - d.distBottom - h;
  }
  bool resized = w != d.width || h != d.height;
  if (l == d.left && t == d.top && !resized) return;
  d.left = l;
  d.top = t;
  d.width = w;
  d.height = h;
  ApplyGeometry(x);
  if (resized) AnchorChildren(x);
}

}  // namespace

RectControl* ControlOf(const QObject* obj) {
  auto& m = Owners();
  for (const QObject* o = obj; o; o = o->parent()) {
    auto it = m.constFind(o);
    if (it != m.constEnd()) return it.value();
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow() && o != obj) break;
  }
  return nullptr;
}

void AdoptWidget(RectControl& control, QWidget* w) { RegisterWidget(control, w); }

void ForgetWidget(QWidget* w) { Owners().remove(w); }

void ForEachPreOrder(RectControl& c, const std::function<void(RectControl&)>& fn) {
  fn(c);
  for (auto& child : c.Internals().children) ForEachPreOrder(*child, fn);
}

void AttachToControl(RectControl& parent, Ref<RectControl> c) {
  c->Internals().parent = &parent;
  parent.Internals().children.push_back(c);
  MeasureAnchors(*c);
  if (Window* w = parent.Window()) {
    // Parent already in a window: the newcomer joins it.
    auto& wd = w->Internals();
    ForEachPreOrder(*c, [&](RectControl& x) {
      x.Internals().window = w;
      wd.all.push_back(&x);
      if (!x.Name().IsEmpty()) wd.byName[x.Name()].push_back(&x);
    });
    if (parent.Internals().widget) MakeNatives(*c);
  }
}

void AttachToWindow(Window& w, Ref<RectControl> c, RectControl* parent) {
  if (parent) {
    AttachToControl(*parent, std::move(c));
    return;
  }
  auto& wd = w.Internals();
  wd.roots.push_back(c);
  c->Internals().parent = nullptr;
  ForEachPreOrder(*c, [&](RectControl& x) {
    x.Internals().window = &w;
    wd.all.push_back(&x);
    if (!x.Name().IsEmpty()) wd.byName[x.Name()].push_back(&x);
  });
  MeasureAnchors(*c);
  if (wd.content && wd.natives) MakeNatives(*c);
}

// The widget of the first control made after `c` among its siblings that
// has one: a widget made late goes below it, as if made in creation order.
QWidget* LaterSiblingWidget(const RectControl& c) {
  const auto& d = c.Internals();
  const std::vector<Ref<RectControl>>* siblings = nullptr;
  if (d.parent) siblings = &d.parent->Internals().children;
  else if (d.window) siblings = &d.window->Internals().roots;
  if (!siblings) return nullptr;
  bool after = false;
  for (const Ref<RectControl>& s : *siblings) {
    if (after && s->Internals().widget) return s->Internals().widget.data();
    if (s.get() == &c) after = true;
  }
  return nullptr;
}

void MakeNatives(RectControl& c) {
  auto& d = c.Internals();
  // A control on a page that is not shown, or hidden itself, gets its
  // widgets (and those of its children) when it first shows (ApplyShown): a
  // window with many pages and hidden helpers opens with the widgets of what
  // is on screen only. Everything a control is told meanwhile is kept by the
  // control and given to its widget when it is made.
  if (!PageShown(c) || !d.visible) return;
  QWidget* host = nullptr;
  if (d.parent) host = RectControlAccess::ChildHost(*d.parent);
  else if (d.window) host = ContentWidget(*d.window);
  if (!host) return;
  if (!d.widget) {
    QWidget* w = RectControlAccess::Create(c, host);
    if (w) {
      d.widget = w;
      RegisterWidget(c, w);
      if (!RectControlAccess::Focusable(c) || !d.acceptFocus) w->setFocusPolicy(Qt::NoFocus);
      w->setMouseTracking(true);
      w->setGeometry(d.left, d.top, d.width, d.height);
      ApplyFont(c, w);
      if (!d.helpTag.IsEmpty()) w->setToolTip(PlainToolTip(d.helpTag));
      if (!d.enabled) w->setEnabled(false);
      if (d.cursor != MouseCursor::Nil) ApplyCursor(c);
      ApplyDrops(c, w);
      if (QWidget* later = LaterSiblingWidget(c)) w->stackUnder(later);
      w->setVisible(d.visible && PageShown(c));
    }
  }
  for (auto& child : d.children) MakeNatives(*child);
}

void DropNatives(RectControl& c) {
  auto& d = c.Internals();
  for (auto& child : d.children) DropNatives(*child);
  if (d.widget) {
    // Qt deletes the widget later; the control cuts its own ties to it first
    // (it still finds it), so nothing of the widget reaches the control again.
    Owners().remove(d.widget.data());
    RectControlAccess::Destroyed(c);
    d.widget = nullptr;
  }
}

void OpenSubtree(RectControl& c) {
  // Children first, then the control; a handler may add controls, so walk
  // by index.
  auto& kids = c.Internals().children;
  for (size_t i = 0; i < kids.size(); ++i) {
    Ref<RectControl> k = kids[i];
    OpenSubtree(*k);
  }
  if (!c.Internals().opened) {
    c.Internals().opened = true;
    c.Event_Open();
  }
}

// ---- geometry ------------------------------------------------------------------

void ParentSize(const RectControl& c, int* w, int* h) {
  const auto& d = c.Internals();
  if (d.parent) {
    *w = d.parent->Width();
    *h = d.parent->Height();
  } else if (d.window) {
    *w = d.window->Width();
    *h = d.window->Height();
  } else {
    *w = *h = 0;
  }
}

void MeasureAnchors(RectControl& c) {
  auto& d = c.Internals();
  if (!d.parent && !d.window) return;  // measured when attached
  int pw, ph;
  ParentSize(c, &pw, &ph);
  d.distRight = pw - (d.left + d.width);
  d.distBottom = ph - (d.top + d.height);
}

void AnchorChildren(RectControl& c) {
  auto& d = c.Internals();
  for (size_t i = 0; i < d.children.size(); ++i) {
    Ref<RectControl> k = d.children[i];
    ReAnchor(*k, d.width, d.height);
  }
  if (auto* cc = dynamic_cast<ContainerControl*>(&c)) cc->Resized(*cc);
}

void AnchorRoots(Window& w) {
  auto& wd = w.Internals();
  for (size_t i = 0; i < wd.roots.size(); ++i) {
    Ref<RectControl> k = wd.roots[i];
    ReAnchor(*k, wd.width, wd.height);
  }
}

void ApplyGeometry(RectControl& c) {
  auto& d = c.Internals();
  if (d.widget) d.widget->setGeometry(d.left, d.top, d.width, d.height);
}

void FormPosition(const RectControl& c, int* x, int* y) {
  *x = *y = 0;
  for (const RectControl* p = &c; p; p = p->Parent()) {
    *x += p->Left();
    *y += p->Top();
  }
}

// ---- visibility ------------------------------------------------------------------

int CurrentPageOf(const RectControl* c) {
  if (auto* t = dynamic_cast<const TabPanel*>(c)) return t->Value();
  if (auto* p = dynamic_cast<const PagePanel*>(c)) return p->Value();
  return -1;
}

bool PageShown(const RectControl& c) {
  int page = c.TabPanelIndex();
  if (page <= 0 || !c.Parent()) return true;
  int cur = CurrentPageOf(c.Parent());
  return cur < 0 || cur == page - 1;
}

namespace {

// Work waiting for a page (WhenPageShown), counted so that showing a page
// walks its controls only while there is some (work of a control that goes
// away is taken off: DropPageWork).
std::size_t& PendingPageWork() {
  static std::size_t n = 0;
  return n;
}

// True when `c` and every control it stands in are on shown pages.
bool OnShownPages(const RectControl& c) {
  for (const RectControl* x = &c; x; x = x->Parent())
    if (!PageShown(*x)) return false;
  return true;
}

void RunPageWork(RectControl& c) {
  auto& d = c.Internals();
  if (d.whenPageShown.empty()) return;
  std::vector<std::function<void()>> due;
  due.swap(d.whenPageShown);
  PendingPageWork() -= due.size();
  for (const std::function<void()>& run : due) Guard(run);
}

// Runs the waiting work of `c`'s subtree (`c` on shown pages), not entering
// a control whose own page is not shown.
void RunPageWorkBelow(RectControl& c) {
  auto& kids = c.Internals().children;
  for (size_t i = 0; i < kids.size() && PendingPageWork() > 0; ++i) {
    Ref<RectControl> k = kids[i];
    if (!PageShown(*k)) continue;
    RunPageWork(*k);
    RunPageWorkBelow(*k);
  }
}

}  // namespace

void AddPageWork(RectControl& c, std::function<void()> run) {
  c.Internals().whenPageShown.push_back(std::move(run));
  ++PendingPageWork();
  if (OnShownPages(c)) RunPageWork(c);
}

void DropPageWork(RectControl& c) {
  auto& d = c.Internals();
  PendingPageWork() -= d.whenPageShown.size();
  d.whenPageShown.clear();
}

void ApplyShown(RectControl& c) {
  auto& d = c.Internals();
  // First shown: its widgets are made now (MakeNatives), when the window
  // has its own.
  if (!d.widget && d.visible && PageShown(c) && d.window && d.window->Internals().content &&
      d.window->Internals().natives)
    MakeNatives(c);
  if (d.widget) d.widget->setVisible(d.visible && PageShown(c));
  if (PendingPageWork() > 0 && OnShownPages(c)) {
    RunPageWork(c);
    RunPageWorkBelow(c);
  }
}

void ApplyPages(RectControl& panel) {
  for (auto& k : panel.Internals().children)
    if (k->TabPanelIndex() > 0) ApplyShown(*k);
}

// ---- focus ------------------------------------------------------------------------

bool CanTakeFocus(const RectControl& c) {
  const auto& d = c.Internals();
  return d.widget && d.acceptFocus && RectControlAccess::Focusable(c) && c.IsShown() &&
         c.IsEnabledInTree();
}

namespace {

// Appends the focusable controls of `kids` (siblings under one parent) in
// tab order: ranked by page (under a paged panel), then tab index, then
// creation; a control out of the tab order (negative index) ranks after the
// others, and only its children can be reached. A control with children is
// walked at its own place: itself when it takes the focus, then its
// children in their own order. A hidden or disabled control, or one on a
// page not shown, leaves its whole subtree out.
void AppendTabOrder(const std::vector<Ref<RectControl>>& kids, const RectControl* parent,
                    std::vector<RectControl*>& out) {
  struct Entry {
    int unranked, page, tab;
    size_t serial;
    RectControl* c;
  };
  const bool paged = CurrentPageOf(parent) >= 0;
  std::vector<Entry> v;
  v.reserve(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    RectControl* c = kids[i].get();
    if (!c->Visible() || !c->Enabled() || !PageShown(*c)) continue;
    v.push_back({c->TabIndex() < 0 ? 1 : 0, paged ? c->TabPanelIndex() : 0, c->TabIndex(), i, c});
  }
  std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.unranked, a.page, a.tab, a.serial) < std::tie(b.unranked, b.page, b.tab, b.serial);
  });
  for (const Entry& e : v) {
    RectControl* c = e.c;
    if (c->TabStop() && c->TabIndex() >= 0 && CanTakeFocus(*c)) out.push_back(c);
    AppendTabOrder(c->Internals().children, c, out);
  }
}

}  // namespace

std::vector<RectControl*> TabOrder(Window& w) {
  std::vector<RectControl*> out;
  AppendTabOrder(w.Internals().roots, nullptr, out);
  return out;
}

void NoteFocus(Window& w, RectControl* c) {
  auto& wd = w.Internals();
  if (wd.focused == c) return;
  RectControl* old = wd.focused;
  wd.focused = c;
  Ref<Object> keepOld = old ? old->SharedFromThis() : Ref<Object>();
  Ref<Object> keepNew = c ? c->SharedFromThis() : Ref<Object>();
  if (old) old->Event_LostFocus();
  if (c && wd.focused == c) c->Event_GotFocus();
}

// ---- widgets ------------------------------------------------------------------------

QString ToQLines(const String& s) {
  QString q = ToQ(s);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

QString PlainToolTip(const String& s) {
  if (s.IsEmpty()) return QString();
  QString html = ToQLines(s).toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return QLatin1String("<p style='white-space:pre-wrap'>") + html + QLatin1String("</p>");
}

QFont ControlFont(const RectControl& c) {
  QFont f = QApplication::font();
  const String& name = c.TextFont();
  if (name == "SmallSystem") {
    int px = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    f.setPixelSize(std::max(1, px - 2));
  } else if (!name.IsEmpty() && name != "System") {
    f.setFamily(ToQ(name));
  }
  if (c.TextSize() > 0) f.setPixelSize(std::max(1, int(std::lround(c.TextSize()))));
  f.setBold(c.Bold());
  f.setItalic(c.Italic());
  f.setUnderline(c.Underline());
  return f;
}

void ApplyFont(const RectControl& c, QWidget* w) { w->setFont(ControlFont(c)); }

QPoint ToControl(const RectControl& c, const QWidget* w, QPoint p) {
  QWidget* cw = c.Internals().widget.data();
  if (!cw || w == cw) return p;
  if (cw->isAncestorOf(w)) return w->mapTo(cw, p);
  return cw->mapFromGlobal(w->mapToGlobal(p));
}

bool IsContainer(const RectControl& c) { return dynamic_cast<const ContainerControl*>(&c) != nullptr; }

}  // namespace fw::detail

// The menu model on Qt: enabling and dispatch chains, native bars per
// window, popups, and the shortcut matcher the key pipeline calls first.
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <string>
#include <unordered_map>

#include "fw/MenuBar.h"
#include "fw/Picture.h"
#include "ui/Control_p.h"
#include "ui/DialogSeam_p.h"
#include "ui/StandardKinds_p.h"
#include "ui/Menu_p.h"
#include "ui/StdControls_p.h"
#include "ui/Window_p.h"

namespace fw {
namespace detail {

namespace {

// Native menus outlive their window a little (Qt deletes them later), and
// Qt calls their closures until then; each closure names its window only
// through this guard.
class WindowRef {
 public:
  WindowRef() = default;
  explicit WindowRef(Window* w) : w_(w) {
    if (w) alive_ = w->Internals().alive;
  }
  // The window, or nullptr once it is destroyed (or for no window).
  Window* get() const {
    std::shared_ptr<bool> a = alive_.lock();
    return a && *a ? w_ : nullptr;
  }
  bool Gone() const { return w_ && !get(); }

 private:
  Window* w_ = nullptr;
  std::weak_ptr<bool> alive_;
};

bool HasHandler(MenuItem& item, Window* w) {
  if (item.Action || item.ActsItself()) return true;
  const String name = item.Name();
  if (name.IsEmpty()) return false;
  if (w) {
    for (RectControl* c = w->Focus(); c; c = c->Parent())
      if (c->HasMenuHandler(name)) return true;
    if (w->HasMenuHandler(name)) return true;
  }
  return App().HasMenuHandler(name);
}

void AutoEnable(MenuItem& menu, Window* w) {
  for (int i = 0; i < menu.Count(); ++i) {
    Ref<MenuItem> c = menu.Item(i);
    if (c->IsSeparator()) continue;
    if (c->Count() > 0) AutoEnable(*c, w);
    else if (c->AutoEnable()) c->SetEnabled(HasHandler(*c, w));
  }
}

bool AnyShortcut(const MenuItem& m, const String& keys) {
  for (int i = 0; i < m.Count(); ++i) {
    Ref<MenuItem> c = m.Item(i);
    if (!c->KeyboardShortcut().IsEmpty() && c->ShortcutKeys() == keys) return true;
    if (c->Count() > 0 && AnyShortcut(*c, keys)) return true;
  }
  return false;
}

std::unordered_map<const QObject*, std::weak_ptr<Object>>& ActionItems() {
  static auto* m = new std::unordered_map<const QObject*, std::weak_ptr<Object>>();
  return *m;
}

QString ActionText(MenuItem& item) {
  QString t = MenuCaption(item.Text());
  const String keys = item.ShortcutKeys();
  if (!keys.IsEmpty())
    t += u'\t' + QKeySequence::fromString(ToQ(keys), QKeySequence::PortableText).toString(QKeySequence::NativeText);
  return t;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
         key == 0 || key == Qt::Key_unknown;
}

// The window whose menu bar serves a key pressed in `w`: `w` itself, or for
// a floating window without a menu bar the frontmost shown document window
// (a floating window keeps the shortcuts of the window it floats over).
Window* ShortcutWindow(Window& w) {
  if (w.MenuBar() || w.Frame() != 3) return &w;
  for (int i = 0; i < WindowCount(); ++i) {
    Window* o = WindowAt(i);
    if (o && o != &w && !o->IsClosed() && o->Frame() == 0 && o->Visible() && o->MenuBar()) return o;
  }
  return &w;
}

// The window's own native menu bar while it shows; nullptr otherwise.
QMenuBar* ShownNativeBar(Window& w) {
  if (!w.MenuBar() || !w.MenuBarVisible()) return nullptr;
  auto* mw = qobject_cast<QMainWindow*>(w.Internals().native.data());
  auto* qb = mw ? qobject_cast<QMenuBar*>(mw->menuWidget()) : nullptr;
  return qb && qb->isVisible() ? qb : nullptr;
}

// Opens a menu of the bar from the keyboard, as every Qt program does:
// Alt with the underlined letter of a title ("&Ablage": Alt+A) opens that
// menu, F10 the first one; the arrow keys then move through the menus.
// Titles that are hidden or disabled do not open.
bool OpenMenuByKey(Window& w, int key, Qt::KeyboardModifiers m) {
  const bool f10 = key == Qt::Key_F10 && m == Qt::NoModifier;
  const bool mnemonic = m == Qt::AltModifier && key > 0 && key < 0x110000 && QChar::isLetterOrNumber(char32_t(key));
  if (!f10 && !mnemonic) return false;
  QMenuBar* qb = ShownNativeBar(w);
  if (!qb) return false;
  const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(QChar::toUpper(char32_t(key)))));
  // The bar holds one menu per shown title, in the model's order (BuildTitles);
  // whether a title is enabled is the model's (it may have changed since).
  Ref<MenuBar> bar = w.MenuBar();
  const QList<QAction*> actions = qb->actions();
  int shown = 0;
  for (int i = 0; i < bar->Count(); ++i) {
    Ref<MenuItem> title = bar->Item(i);
    if (!title->Visible() || title->IsSeparator()) continue;
    if (shown >= actions.size()) break;
    QAction* a = actions[shown++];
    if (!title->Enabled() || !a->menu()) continue;
    if (mnemonic && QKeySequence::mnemonic(MenuCaption(title->Text())) != wanted) continue;
    a->menu()->setEnabled(true);
    qb->setActiveAction(a);  // opens its menu, which fills itself
    // As a menu opened from the keyboard: its first item is chosen, so
    // Return takes it and the arrows move from it.
    for (QAction* item : a->menu()->actions()) {
      if (item->isSeparator() || !item->isVisible() || !item->isEnabled()) continue;
      a->menu()->setActiveAction(item);
      break;
    }
    return true;
  }
  return false;
}

bool DispatchShortcut(Window& keyWindow, int key, int mods) {
  Window& w = *ShortcutWindow(keyWindow);
  Ref<MenuBar> bar = w.MenuBar();
  if (!bar || IsModifierKey(key)) return false;
  if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
  if (key >= 'a' && key <= 'z') key -= 32;
  const Qt::KeyboardModifiers m =
      Qt::KeyboardModifiers(mods) & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
  const String keys(
      QKeySequence(QKeyCombination(m, static_cast<Qt::Key>(key))).toString(QKeySequence::PortableText).toStdString());
  if (!AnyShortcut(*bar, keys)) return &w == &keyWindow && OpenMenuByKey(w, key, m);
  EnableMenuItems(*bar, &w);
  Ref<MenuItem> item = bar->MatchShortcut(keys);
  if (!item) return false;
  DispatchMenuItem(*item, &w);
  return true;
}

// What the native bar shows of a menu bar: its titles, whether each shows
// and is enabled. The items under a title are not part of it: each menu fills
// itself when opened.
std::string TitlesKey(MenuBar& bar) {
  std::string key;
  for (int i = 0; i < bar.Count(); ++i) {
    Ref<MenuItem> title = bar.Item(i);
    key += title->Visible() ? 'v' : '-';
    key += title->IsSeparator() ? 's' : '-';
    key += title->Enabled() ? 'e' : '-';
    key += title->Text().Utf8();
    key += '\0';
  }
  return key;
}

// Rebuilds the titles of a native bar; each menu fills itself when opened.
void BuildTitles(QMenuBar* qb, const Ref<MenuBar>& bar, Window* w) {
  qb->clear();
  for (QMenu* old : qb->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  for (int i = 0; i < bar->Count(); ++i) {
    Ref<MenuItem> title = bar->Item(i);
    if (!title->Visible() || title->IsSeparator()) continue;
    QMenu* m = new QMenu(MenuCaption(title->Text()), qb);
    m->setEnabled(title->Enabled());
    qb->addMenu(m);
    QObject::connect(m, &QMenu::aboutToShow, m, [m, bar, title, win = WindowRef(w)] {
      Window* w = win.get();
      if (!w) return;
      Guard([&] {
        EnableMenuItems(*bar, w);
        FillQMenu(m, *title, w, true);
      });
    });
  }
}

void AttachBar(Window& w, QWidget* native) {
  auto* mw = dynamic_cast<QMainWindow*>(native);
  if (!mw) return;
  Ref<MenuBar> bar = w.MenuBar();
  if (!bar || !w.MenuBarVisible()) {
    if (mw->menuWidget()) mw->setMenuWidget(nullptr);
    return;
  }
  auto* qb = new QMenuBar(mw);
  qb->setNativeMenuBar(false);
  BuildTitles(qb, bar, &w);
  mw->setMenuWidget(qb);
  // Later changes of the model rebuild the titles once per event-loop turn,
  // when the titles changed (items under them are read when a menu opens).
  // The queued call may run after the window is destroyed (its native bar
  // is deleted later): it then does nothing.
  QPointer<QMenuBar> guard = qb;
  MenuBar* raw = bar.get();
  const WindowRef win(&w);
  auto pending = std::make_shared<bool>(false);
  auto built = std::make_shared<std::string>(TitlesKey(*bar));
  bar->Internal().listeners.push_back([guard, raw, win, pending, built]() -> bool {
    if (!guard || win.Gone()) return false;
    if (*pending) return true;
    *pending = true;
    QMetaObject::invokeMethod(
        guard.data(),
        [guard, raw, win, pending, built] {
          *pending = false;
          Window* w = win.get();
          if (!guard || !w) return;
          Ref<MenuBar> now = w->MenuBar();
          if (now.get() != raw) return;
          std::string key = TitlesKey(*now);
          if (key == *built) return;
          *built = std::move(key);
          BuildTitles(guard.data(), now, w);
        },
        Qt::QueuedConnection);
    return true;
  });
}

}  // namespace

void EnableMenuItems(MenuItem& menu, Window* w) {
  AutoEnable(menu, w);
  if (w)
    if (RectControl* focus = w->Focus()) focus->Event_EnableMenuItems();
  if (w) w->Event_EnableMenuItems();
  App().Event_EnableMenuItems();
}

bool DispatchMenuItem(MenuItem& item, Window* w) {
  if (item.Event_Action()) return true;
  const String name = item.Name();
  if (w) {
    for (RectControl* c = w->Focus(); c; c = c->Parent())
      if (c->InvokeMenuHandler(name)) return true;
    if (w->InvokeMenuHandler(name)) return true;
  }
  return App().InvokeMenuHandler(name);
}

void FillQMenu(QMenu* menu, MenuItem& item, Window* w, bool dispatch) {
  menu->clear();
  for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  for (int i = 0; i < item.Count(); ++i) {
    Ref<MenuItem> c = item.Item(i);
    if (!c->Visible()) continue;
    if (c->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (c->Count() > 0) {
      QMenu* sub = new QMenu(MenuCaption(c->Text()), menu);
      sub->setEnabled(c->Enabled());
      menu->addMenu(sub);
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, c, win = WindowRef(w), dispatch] {
        if (win.Gone()) return;
        Guard([&] { FillQMenu(sub, *c, win.get(), dispatch); });
      });
      continue;
    }
    QAction* a = menu->addAction(ActionText(*c));
    if (!c->Icon().IsEmpty())
      if (Ref<Picture> icon = Picture::FromResource(c->Icon()))
        a->setIcon(QIcon(QPixmap::fromImage(ShownImage(icon))));
    a->setEnabled(c->Enabled());
    a->setCheckable(c->Checked());
    a->setChecked(c->Checked());
    ActionItems()[a] = c->weak_from_this();
    QObject::connect(a, &QObject::destroyed, [](QObject* o) { ActionItems().erase(o); });
    if (dispatch)
      QObject::connect(a, &QAction::triggered, a, [c, win = WindowRef(w)] {
        if (win.Gone()) return;
        Guard([&] { DispatchMenuItem(*c, win.get()); });
      });
  }
}

Ref<MenuItem> ItemOfAction(const QObject* action) {
  if (!action) return nullptr;
  auto it = ActionItems().find(action);
  if (it == ActionItems().end()) return nullptr;
  return Ref<MenuItem>(std::dynamic_pointer_cast<MenuItem>(it->second.lock()));
}

void InstallMenuHooks() {
  static const bool installed = [] {
    SetShortcutDispatcher(DispatchShortcut);
    SetMenuBarAttacher(AttachBar);
    return true;
  }();
  (void)installed;
}

}  // namespace detail

MenuBar::MenuBar() : MenuItem() { detail::InstallMenuHooks(); }

Ref<MenuItem> MenuItem::PopUp() { return PopUp(-1, -1); }

Ref<MenuItem> MenuItem::PopUp(int x, int y) {
  if (detail::TestMode()) return detail::SeamAnswerPopUp(*this);
  detail::EnsureQtApp();
  QMenu menu;
  detail::FillQMenu(&menu, *this, nullptr, false);
  const QPoint at = x < 0 && y < 0 ? QCursor::pos() : QPoint(x, y);
  return detail::ItemOfAction(menu.exec(at));
}

}  // namespace fw

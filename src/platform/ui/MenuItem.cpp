/*
 * Keeps a menu as a tree of items and finds the item that a key press stands for. Parents hold
 * their children by Ref, while a child has only a raw pointer back, which the tree operations here
 * set and clear. Changes of text, shortcut, visibility or structure go through Touch, which bumps
 * a revision at the root and runs the listeners there; a native bar uses these to rebuild its
 * titles. Shortcut text is parsed on first use and kept as Qt's portable key text, the form in
 * which MatchShortcut compares it. Enabled states must be brought up to date before matching, as
 * the dispatcher does with EnableMenuItems.
 */
#include "fw/MenuItem.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <cstdio>
#include <set>

#include "fw/MenuBar.h"
#include "ui/Menu_p.h"

namespace fw {

namespace detail {

namespace {

// A named key, or 0.
int NamedKey(const QString& t) {
  static const struct { const char* name; int key; } kNames[] = {
      {"esc", Qt::Key_Escape},       {"escape", Qt::Key_Escape},  {"return", Qt::Key_Return},
      {"enter", Qt::Key_Enter},      {"tab", Qt::Key_Tab},        {"delete", Qt::Key_Delete},
      {"del", Qt::Key_Delete},       {"backspace", Qt::Key_Backspace},
      {"up", Qt::Key_Up},            {"down", Qt::Key_Down},      {"left", Qt::Key_Left},
      {"right", Qt::Key_Right},      {"home", Qt::Key_Home},      {"end", Qt::Key_End},
      {"pageup", Qt::Key_PageUp},    {"pagedown", Qt::Key_PageDown},
      {"space", Qt::Key_Space},      {"help", Qt::Key_Help},      {"clear", Qt::Key_Clear},
  };
  for (const auto& n : kNames)
    if (t == QLatin1String(n.name)) return n.key;
  // Function keys: "f5" gives Qt::Key_F1 + 4. A lone "f" is too short to get here and stays a
  // letter, and "f25" is out of range, so the whole shortcut fails.
  if (t.size() >= 2 && t.size() <= 3 && t[0] == u'f') {
    bool ok = false;
    const int n = t.mid(1).toInt(&ok);
    if (ok && n >= 1 && n <= 24) return Qt::Key_F1 + n - 1;
  }
  return 0;
}

}  // namespace

// Every part but the last must be a modifier and the last must be the key, so "Shift+Cmd+s" gives
// Shift, Control and S. Empty text is valid and means no shortcut; text that cannot be read gives
// the same empty combination but sets ok to false.
QKeyCombination ParseShortcut(const String& text, bool* ok) {
  if (ok) *ok = true;
  QString t = QString::fromStdString(text.Utf8()).trimmed();
  if (t.isEmpty()) return QKeyCombination();
  // Split at "+"; the plus key itself is written "+" alone or "Cmd++".
  QStringList parts;
  if (t == u"+" || t.endsWith(u"++")) {
    // Dropping the last plus leaves only modifiers to split: "Cmd++" becomes "Cmd+", then "Cmd",
    // and the plus key is added back as the last part.
    parts = t.left(t.size() - 1).split(u'+', Qt::SkipEmptyParts);
    parts << QStringLiteral("+");
  } else if (t.endsWith(u'+')) {
    parts.clear();  // a modifier without a key
  } else {
    parts = t.split(u'+', Qt::SkipEmptyParts);
  }
  Qt::KeyboardModifiers mods;
  int key = 0;
  bool fail = parts.isEmpty();
  for (int i = 0; i < parts.size() && !fail; ++i) {
    const QString p = parts[i].trimmed();
    const QString l = p.toLower();
    const bool last = i == parts.size() - 1;
    if (!last) {
      // "ctrl" and "control" are not synonyms: the first is the same modifier as "cmd", the second
      // is Qt's Meta.
      if (l == u"cmd" || l == u"command" || l == u"ctrl") mods |= Qt::ControlModifier;
      else if (l == u"option" || l == u"opt" || l == u"alt") mods |= Qt::AltModifier;
      else if (l == u"control") mods |= Qt::MetaModifier;
      else if (l == u"shift") mods |= Qt::ShiftModifier;
      else fail = true;
      continue;
    }
    if (int k = NamedKey(l)) {
      key = k;
    } else if (p.size() == 1) {
      // Qt's codes for letter keys are those of the capitals, so "s" and "S" must give the same
      // key.
      const QChar c = p[0].toUpper();
      key = c.unicode();
      // A bare letter or digit is a menu-key shortcut ("Q" is Cmd+Q).
      if (parts.size() == 1 && c.isLetterOrNumber()) mods |= Qt::ControlModifier;
    } else {
      fail = true;
    }
  }
  if (fail || key == 0) {
    if (ok) *ok = false;
    return QKeyCombination();
  }
  return QKeyCombination(mods, static_cast<Qt::Key>(key));
}

// Brings a key event into the form ParseShortcut yields. Other modifier bits, such as the
// keypad's, are dropped because they would spoil the comparison. Qt reports Shift+Tab as Backtab;
// it becomes Tab with Shift still set.
QKeyCombination KeyOf(const QKeyEvent& e) {
  Qt::KeyboardModifiers mods =
      e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
  int key = e.key();
  if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
  if (key >= 'a' && key <= 'z') key -= 32;
  return QKeyCombination(mods, static_cast<Qt::Key>(key));
}

QString MenuCaption(const String& text) { return QString::fromStdString(text.Utf8()); }

MenuItem& RootOf(MenuItem& item) {
  MenuItem* m = &item;
  while (m->Parent()) m = m->Parent();
  return *m;
}

// Listeners live at the root only, so a change at any depth reaches them. Each one is called here,
// and one that returns false is removed, which is how a listener whose native bar or window is
// gone drops out.
void Touch(MenuItem& item) {
  MenuItem::Impl& root = RootOf(item).Internal();
  ++root.revision;
  auto& ls = root.listeners;
  ls.erase(std::remove_if(ls.begin(), ls.end(), [](const std::function<bool()>& f) { return !f(); }), ls.end());
}

}  // namespace detail

MenuItem::MenuItem(const String& text, const Variant& tag) : d(std::make_unique<Impl>()) {
  d->text = text;
  d->tag = tag;
}

MenuItem::~MenuItem() {
  // Other Refs may keep a child alive after its parent, so its raw back pointer must not be left
  // dangling.
  for (auto& c : d->children) c->d->parent = nullptr;
}

String MenuItem::Name() const { return d->name; }
void MenuItem::SetName(const String& name) { d->name = name; }
String MenuItem::Text() const { return d->text; }
void MenuItem::SetText(const String& text) {
  d->text = text;
  detail::Touch(*this);
}
bool MenuItem::IsSeparator() const { return d->text.Exact("-"); }

String MenuItem::KeyboardShortcut() const { return d->shortcut; }
void MenuItem::SetKeyboardShortcut(const String& text) {
  d->shortcut = text;
  d->parsed = false;
  detail::Touch(*this);
}

// The result is cached until SetKeyboardShortcut clears the parsed flag. "cmd+s" comes back as
// "Ctrl+S", the same spelling the dispatcher builds from a key press; no shortcut or an unreadable
// one gives an empty string.
String MenuItem::ShortcutKeys() const {
  if (!d->parsed) {
    bool ok = true;
    d->keys = detail::ParseShortcut(d->shortcut, &ok);
    d->parsed = true;
    if (!ok) {
      // Logged once per text: the item keeps no shortcut.
      static std::set<std::string> logged;
      if (logged.insert(d->shortcut.Utf8()).second)
        std::fprintf(stderr, "menu: shortcut \"%s\" of item \"%s\" not understood\n",
                     d->shortcut.c_str(), d->name.c_str());
    }
  }
  if (d->keys.key() == Qt::Key(0)) return {};
  return String(QKeySequence(d->keys).toString(QKeySequence::PortableText).toStdString());
}

bool MenuItem::AutoEnable() const { return d->autoEnable; }
void MenuItem::SetAutoEnable(bool on) { d->autoEnable = on; }
bool MenuItem::Enabled() const { return d->enabled; }
// Does not notify listeners: the enabling pass sets this on items each time, and menus read it as
// they fill.
void MenuItem::SetEnabled(bool on) { d->enabled = on; }
bool MenuItem::Checked() const { return d->checked; }
void MenuItem::SetChecked(bool on) { d->checked = on; }
bool MenuItem::Visible() const { return d->visible; }
void MenuItem::SetVisible(bool on) {
  d->visible = on;
  detail::Touch(*this);
}
Variant MenuItem::Tag() const { return d->tag; }
void MenuItem::SetTag(const Variant& tag) { d->tag = tag; }
int MenuItem::Index() const { return d->index; }
void MenuItem::SetIndex(int index) { d->index = index; }
String MenuItem::Icon() const { return d->icon; }
void MenuItem::SetIcon(const String& name) { d->icon = name; }

void MenuItem::Append(const Ref<MenuItem>& item) { Insert(Count(), item); }

// The index counts positions before the item leaves its old parent. An item that already has a
// parent is moved, never shared between two menus.
void MenuItem::Insert(int index, const Ref<MenuItem>& item) {
  MenuItem& it = *item;  // nil throws
  // Starts at this item and climbs to the root, so neither the item itself nor one of its
  // ancestors can be inserted, which would close a loop.
  for (MenuItem* p = this; p; p = p->Parent())
    if (p == &it) throw InvalidParentException("a menu item cannot contain itself");
  if (index < 0 || index > Count()) throw OutOfBoundsException("MenuItem.Insert: index out of range");
  // The argument may refer to the very element erased below, so a copy keeps the item alive
  // through the move.
  Ref<MenuItem> keep = item;
  if (it.d->parent) {
    MenuItem* old = it.d->parent;
    auto& v = old->d->children;
    const auto pos = std::find(v.begin(), v.end(), keep);
    // With children A, B, C, Insert(3, A) first erases A, leaving two; the index must drop to 2 to
    // give B, C, A.
    if (old == this && pos - v.begin() < index) --index;
    v.erase(pos);
    detail::Touch(*old);
  }
  d->children.insert(d->children.begin() + index, keep);
  it.d->parent = this;
  detail::Touch(*this);
}

void MenuItem::Remove(int index) {
  if (index < 0 || index >= Count()) throw OutOfBoundsException("MenuItem.Remove: index out of range");
  d->children[index]->d->parent = nullptr;
  d->children.erase(d->children.begin() + index);
  detail::Touch(*this);
}

// Compares by identity, not by name; an item that is not a direct child is ignored.
void MenuItem::Remove(const Ref<MenuItem>& item) {
  auto& v = d->children;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == item) return Remove(static_cast<int>(i));
}

void MenuItem::RemoveAll() {
  for (auto& c : d->children) c->d->parent = nullptr;
  d->children.clear();
  detail::Touch(*this);
}

int MenuItem::Count() const { return static_cast<int>(d->children.size()); }

Ref<MenuItem> MenuItem::Item(int index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException("MenuItem.Item: index out of range");
  return d->children[index];
}

Ref<MenuItem> MenuItem::Child(const String& name) const {
  for (const auto& c : d->children)
    if (c->d->name == name) return c;
  return nullptr;
}

// Searches depth first: a match below the first child wins over a later sibling with that name.
Ref<MenuItem> MenuItem::FindItem(const String& name) const {
  for (const auto& c : d->children) {
    if (c->d->name == name) return c;
    if (Ref<MenuItem> deeper = c->FindItem(name)) return deeper;
  }
  return nullptr;
}

MenuItem* MenuItem::Parent() const { return d->parent; }

// A true result ends the dispatch; otherwise DispatchMenuItem looks for a handler by the item's
// name.
bool MenuItem::Event_Action() { return Action(*this); }
bool MenuItem::ActsItself() const { return false; }

// ---- MenuBar ----------------------------------------------------------------

MenuBar::~MenuBar() = default;

namespace {

// Gathers hits in menu order, disabled and hidden ones included, so that MatchShortcut can report
// duplicates before choosing.
void CollectByKeys(const MenuItem& m, const String& keys, std::vector<Ref<MenuItem>>& out) {
  for (int i = 0; i < m.Count(); ++i) {
    Ref<MenuItem> c = m.Item(i);
    if (!c->IsSeparator() && !c->KeyboardShortcut().IsEmpty() && c->ShortcutKeys() == keys)
      out.push_back(c);
    if (c->Count() > 0) CollectByKeys(*c, keys, out);
  }
}

// An item can be chosen when it and all its menus are enabled and visible.
bool Choosable(const MenuItem& item) {
  // Stops below the root, so the bar's own enabled and visible flags do not count.
  for (const MenuItem* p = &item; p && p->Parent(); p = p->Parent())
    if (!p->Enabled() || !p->Visible()) return false;
  return true;
}

}  // namespace

Ref<MenuItem> MenuBar::MatchShortcut(const String& keys) const {
  if (keys.IsEmpty()) return nullptr;
  std::vector<Ref<MenuItem>> hits;
  CollectByKeys(*this, keys, hits);
  if (hits.size() > 1) {
    // Warns once per bar and key combination, not at every key press.
    static std::set<std::pair<const void*, std::string>> warned;
    if (warned.insert({this, keys.Folded().Utf8()}).second)
      std::fprintf(stderr, "menu: shortcut %s is used by %zu items; the first enabled one wins\n",
                   keys.c_str(), hits.size());
  }
  for (const auto& h : hits)
    if (Choosable(*h)) return h;
  return nullptr;
}

}  // namespace fw

// Layer-internal parts of the menu model: shortcut parsing, the state behind
// MenuItem, and the dispatch and enabling walk shared by bars, shortcuts and
// popups.
#pragma once

#include <QKeyCombination>
#include <QString>
#include <functional>
#include <vector>

#include "fw/MenuItem.h"

class QMenu;
class QObject;
class QKeyEvent;

namespace fw {

class MenuBar;
class Window;

struct MenuItem::Impl {
  String name;
  String text;
  String shortcut;
  bool autoEnable = true;
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  Variant tag;
  int index = -1;
  String icon;
  std::vector<Ref<MenuItem>> children;
  MenuItem* parent = nullptr;
  // Parsed shortcut; cached by text.
  mutable bool parsed = false;
  mutable QKeyCombination keys;
  // Bumped on any change below the root; native bars compare it.
  int revision = 0;
  // Root only: native bars to tell about changes; false = gone, dropped.
  std::vector<std::function<bool()>> listeners;
};

namespace detail {

// "Cmd+Shift+S" -> Ctrl+Shift+S; an empty combination (key 0) for none.
// `ok` is false for a text that names no key.
QKeyCombination ParseShortcut(const String& text, bool* ok = nullptr);
// A key event as a combination comparable with ParseShortcut's (keypad and
// Backtab folded).
QKeyCombination KeyOf(const QKeyEvent& e);
// Caption for Qt: "&&" stays, "&x" access key as is; separators handled by
// the caller.
QString MenuCaption(const String& text);

// The root of an item's tree.
MenuItem& RootOf(MenuItem& item);
void Touch(MenuItem& item);  // records a change for the native bars

// Enabling step before `menu` (or a shortcut in it) is used, in the context
// of window `w` (may be nullptr): AutoEnable items below `menu` that have no
// children follow whether a handler exists in the chain (the item's Action or
// ActsItself, the focused control and its parents, the window, the
// application), then EnableMenuItems runs on the focused control, the
// window, the application.
void EnableMenuItems(MenuItem& menu, Window* w);
// The dispatch chain for a chosen item: its Action, the focused control and
// its parents, the window, the application. True when someone handled it.
bool DispatchMenuItem(MenuItem& item, Window* w);

// Fills a QMenu from the children of `item`; submenus fill when they open.
// Triggered actions dispatch in the context of `w` unless `dispatch` is false
// (popups return the item instead).
void FillQMenu(QMenu* menu, MenuItem& item, Window* w, bool dispatch);
// The item a QAction was built for (nil if none or gone).
Ref<MenuItem> ItemOfAction(const QObject* action);

}  // namespace detail
}  // namespace fw

// Menu bars written as tables: one title per menu and one row per item, with
// the kind of item a row makes (plain, or a class of the caller's own, such as
// a quit item) chosen by the caller's `make`. Every title and item is named,
// visible and auto-enabled. Main thread only.
#pragma once

#include <initializer_list>

#include "fw/MenuBar.h"
#include "fw/MenuItem.h"
#include "fw/Ref.h"

template <class Kind>
struct MenuRow {
  const char* name;
  const char* text;
  const char* shortcut;  // "" = none
  Kind kind;
};

// Appends the title `menu` to the bar under `name` and `text`.
void AppendMenuTitle(fw::MenuBar& bar, const fw::Ref<fw::MenuItem>& menu, const char* name, const char* text);
// Appends the item to `menu` under the row's name, text and shortcut.
void AppendMenuRow(fw::MenuItem& menu, const fw::Ref<fw::MenuItem>& item, const char* name, const char* text,
                   const char* shortcut);

// The title and its items, each item made by `make(kind)`.
template <class Kind, class Make>
void BuildMenuFromRows(fw::MenuBar& bar, const fw::Ref<fw::MenuItem>& menu, const char* name, const char* text,
                       std::initializer_list<MenuRow<Kind>> rows, Make make) {
  AppendMenuTitle(bar, menu, name, text);
  for (const MenuRow<Kind>& row : rows) AppendMenuRow(*bar.Child(name), make(row.kind), row.name, row.text, row.shortcut);
}

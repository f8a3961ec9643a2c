/*
 * Names, labels and appends menu titles and items. The title's name must be set first, because
 * BuildMenuFromRows finds the title again through bar.Child(name).
 */
#include "common/MenuTables.h"

void AppendMenuTitle(fw::MenuBar& bar, const fw::Ref<fw::MenuItem>& menu, const char* name, const char* text) {
  menu->SetName(name);
  menu->SetAutoEnable(true);
  menu->SetText(text);
  menu->SetVisible(true);
  menu->SetKeyboardShortcut("");
  bar.Append(menu);
}

void AppendMenuRow(fw::MenuItem& menu, const fw::Ref<fw::MenuItem>& item, const char* name, const char* text,
                   const char* shortcut) {
  item->SetName(name);
  item->SetAutoEnable(true);
  item->SetText(text);
  item->SetVisible(true);
  if (shortcut[0] != '\0') item->SetKeyboardShortcut(shortcut);
  menu.Append(item);
}

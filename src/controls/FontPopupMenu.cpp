#include "controls/FontPopupMenu.h"

#include <algorithm>
#include <vector>

#include "fw/Fonts.h"

FontPopupMenu::FontPopupMenu() = default;
FontPopupMenu::~FontPopupMenu() = default;

void FontPopupMenu::init() {
  std::vector<fw::String> names;
  for (int i = 0; i < fw::Fonts::Count(); ++i) {
    const fw::String name = fw::Fonts::Item(i);
    if (!name.IsEmpty()) names.push_back(name);
  }
  // String's order ignores case.
  std::stable_sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  Data_Clear();
  for (const fw::String& name : names) Data_Add(name, fw::Variant(name));
  SetFont(fw::String());
}

void FontPopupMenu::SetFont(const fw::String& name) {
  if (ListCount() == 0) return;
  int row = name.IsEmpty() ? -1 : Data_PosOfCaption(name);
  if (row < 0) row = Data_PosOfCaption("Helvetica");
  if (row < 0) row = 0;
  SetListIndex(row);
}

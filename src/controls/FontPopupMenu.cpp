/*
 * Fills a popup menu with the installed fonts in sorted order and selects one by name, falling
 * back to a default row.
 */
#include "controls/FontPopupMenu.h"

#include <algorithm>
#include <vector>

#include "fw/Fonts.h"

FontPopupMenu::FontPopupMenu() = default;
FontPopupMenu::~FontPopupMenu() = default;

void FontPopupMenu::init() { FillWithFonts(); }

void FontPopupMenu::FillWithFonts() {
  std::vector<fw::String> names;
  const int count = fw::Fonts::Count();
  names.reserve(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) names.push_back(fw::Fonts::Item(i));
  // String's order ignores case.
  std::stable_sort(names.begin(), names.end());
  Data_AddStrings(names, true);
  SetFont(fw::String());
}

void FontPopupMenu::SetFont(const fw::String& name) {
  int row = name.IsEmpty() ? -1 : Data_PosOfCaption(name, true);
  // Empty and unknown names both end here: Helvetica's row, or row 0 without it. The next check
  // then catches an empty list.
  if (row < 0) row = IndexDefaultFont();
  if (row >= ListCount()) return;
  SetSel_Index(row);
}

int FontPopupMenu::IndexDefaultFont() const { return std::max(0, Data_PosOfCaption("Helvetica", true)); }

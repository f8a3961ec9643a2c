// DWSearchField: the search menu (the owner's rows or the recent searches).
//
// A chosen row is identified by its index, never by its caption: a recent
// search may read like one of the fixed rows.
#include "controls/DWSearchField.h"
#include "fw/MenuItem.h"
#include "fw/Text.h"
#include "fw/Variant.h"

using fw::String;

void DWSearchField::AddRow(const String& text) {
  menuEntries.push_back(text);
  macMenuEnabled.push_back(true);
}

void DWSearchField::AddSeparator() { AddRow("-"); }

void DWSearchField::DeleteAllRows() {
  menuEntries.clear();
  macMenuEnabled.clear();
  searchRowsFirst = -1;
  searchRowsCount = 0;
}

void DWSearchField::SetMenuEnabled(int index, bool enabled) {
  if (index < 0 || index >= static_cast<int>(macMenuEnabled.size())) return;
  macMenuEnabled[index] = enabled;
}

bool DWSearchField::MenuEnabled(int index) const {
  if (index < 0 || index >= static_cast<int>(macMenuEnabled.size())) return false;
  return macMenuEnabled[index];
}

int DWSearchField::LastMenuIndex() const { return static_cast<int>(menuEntries.size()) - 1; }

String DWSearchField::MenuRow(int index) const {
  if (index < 0 || index > LastMenuIndex()) return String();
  return menuEntries[index];
}

void DWSearchField::ShowMenu() {
  fw::Ref<fw::Object> keep = SharedFromThis();
  DeleteAllRows();
  if (SearchMenuOpened(*this)) {
    useInternalStandardMenu = false;
  } else {
    useInternalStandardMenu = true;
    CreateStandardSearchMenu();
  }
  OpenSearchMenu();
}

void DWSearchField::CreateStandardSearchMenu() {
  useInternalStandardMenu = true;
  DeleteAllRows();
  if (Searches.IsEmpty()) {
    AddRow(kNoRecentSearches);
    SetMenuEnabled(LastMenuIndex(), false);
    return;
  }
  AddRow(kRecentSearches);
  SetMenuEnabled(LastMenuIndex(), false);
  AddSeparator();
  searchRowsFirst = LastMenuIndex() + 1;
  for (const String& s : Searches) AddRow(s);
  searchRowsCount = Searches.Count();
  AddSeparator();
  AddRow(kClearAllSearches);
}

void DWSearchField::OpenSearchMenu() {
  auto root = fw::New<fw::MenuItem>();
  for (int i = 0; i <= LastMenuIndex(); ++i) {
    const String& row = menuEntries[i];
    const bool isSearch = i >= searchRowsFirst && i < searchRowsFirst + searchRowsCount;
    String caption;
    if (row.Exact("-") && !isSearch) {
      caption = "-";
    } else {
      // "&" would mark an access key; a recent search "-" must not become
      // a separator.
      caption = fw::ReplaceAllExact(row, "&", "&&");
      if (caption.Exact("-")) caption = "&-";
    }
    auto item = fw::New<fw::MenuItem>(caption, fw::Variant(i));
    item->SetAutoEnable(false);
    item->SetEnabled(MenuEnabled(i));
    root->Append(item);
  }
  fw::Ref<fw::MenuItem> chosen = root->PopUp();
  if (!chosen) return;
  MenuActionAt(chosen->Tag().IntegerValue());
}

void DWSearchField::MenuAction(const String& text) {
  // Through the interface only the text is known: take the first row that
  // carries it (recent searches come before the fixed "clear" row).
  for (int i = 0; i <= LastMenuIndex(); ++i) {
    if (menuEntries[i].Exact(text)) {
      MenuActionAt(i);
      return;
    }
  }
  if (!useInternalStandardMenu) Action(*this, text);
}

void DWSearchField::MenuActionAt(int index) {
  if (index < 0 || index > LastMenuIndex()) return;
  if (useInternalStandardMenu) ParseStandardSearchMenuAction(index);
  else Action(*this, menuEntries[index]);
}

void DWSearchField::ParseStandardSearchMenuAction(int index) {
  if (index < 0 || index > LastMenuIndex()) return;
  const bool isSearch = index >= searchRowsFirst && index < searchRowsFirst + searchRowsCount;
  if (!isSearch) {
    if (index == LastMenuIndex() && menuEntries[index].Exact(kClearAllSearches) && searchRowsCount > 0)
      Searches = fw::Array<String>();
    return;  // the header, a separator or "No recent searches."
  }
  const String s = menuEntries[index];
  cancelVisible = true;
  Update();
  SetText(s);
  pSelStart = fw::Len(pText);
  pSelLen = 0;
}

#include "documents/Autocompletebox.h"

#include <algorithm>
#include <string>

#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Variant.h"
#include "runtime/ZOVShared.h"

Autocompletebox::Autocompletebox() {
  SetColumnCount(3);
  SetColumnWidths("60%,20%,20%");
  SetHasHeading(false);
}

bool Autocompletebox::LoadAutocomplete(const fw::String& prefix) {
  DeleteAllRows();
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // LIKE with its wildcards escaped, so a typed "%" or "_" is taken as such.
  std::string pattern;
  for (char ch : prefix.Utf8()) {
    if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
    pattern += ch;
  }
  pattern += '%';
  fw::Ref<fw::RecordSet> rs =
      db.SQLSelect("SELECT Artikel, Code, Preis FROM Artikel WHERE Artikel LIKE ? ESCAPE '\\' "
                   "OR Code LIKE ? ESCAPE '\\' ORDER BY Artikel",
                   fw::String(pattern), fw::String(pattern));
  if (!rs || db.Error()) return false;
  for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext())
    AddRow({rs->IdxField(1)->StringValue(), rs->IdxField(2)->StringValue(), rs->IdxField(3)->StringValue()});
  return true;
}

void Autocompletebox::Navigate(bool next) {
  if (ListCount() == 0) return;
  const int i = std::clamp(ListIndex() + (next ? 1 : -1), 0, ListCount() - 1);
  SetListIndex(i);
  Autocompletevalue = Cell(i, 0);
}

fw::String Autocompletebox::ChosenArticle() const { return ListIndex() < 0 ? fw::String() : Cell(ListIndex(), 0); }

bool Autocompletebox::Event_CellClick(int row, int column, int x, int y) {
  if (fw::Listbox::Event_CellClick(row, column, x, y)) return true;
  SetListIndex(row);
  Autocompletevalue = Cell(row, 0);
  Clicked(*this);
  return true;
}

bool Autocompletebox::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Listautocomplete") Listautocomplete = value.BooleanValue();
  else if (name == "Autocompletevalue") Autocompletevalue = value.StringValue();
  else return fw::Listbox::SetProperty(name, value);
  return true;
}

// plistDict: colours, window bounds and the contents of controls.
#include <algorithm>
#include <cstdio>

#include "fw/CheckBox.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PopupMenu.h"
#include "fw/RadioButton.h"
#include "fw/Text.h"
#include "fw/TextEdit.h"
#include "fw/Window.h"
#include "prefs/plistDict.h"

using fw::String;

namespace {

// Each channel is padded to two digits, so red 255, green 128, blue 0 gives "FF8000". IsColorText
// insists on exactly six digits, and buf has room for these and the closing zero.
String ColorText(fw::Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.Red(), c.Green(), c.Blue());
  return String(buf);
}

// Six hex digits, RRGGBB, as SetColor writes them.
bool IsColorText(const String& text) {
  const std::string& s = text.Utf8();
  if (s.size() != 6) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// A piece of a colour text as a hex number; an empty piece is 0.
int HexPiece(const String& piece) { return static_cast<int>(fw::Val("&h" + piece)) & 0xFF; }

// Setters and getters of lists both build the key here, so they meet on one entry. The index keeps
// controls of one name apart: a list "Files" with index 2 is stored under "Files.2".
String ControlKey(const fw::RectControl& c) { return c.Name() + "." + fw::Str(static_cast<std::int32_t>(c.Index())); }

// The part texts(first .. last) that exists; first below 0 counts as 0, a
// first past the end as the whole array.
std::pair<int, int> Clip(const std::vector<String>& texts, int first, int last) {
  // With five texts, 2 to 9 becomes {2, 4} and 7 to 9 becomes {0, 4}. With no texts ubound is -1,
  // so end falls below start and the callers' loops, which run while i <= end, add nothing.
  const int ubound = static_cast<int>(texts.size()) - 1;
  int start = first > ubound ? 0 : std::max(first, 0);
  int end = std::min(last, ubound);
  return {start, end};
}

}  // namespace

// --- colours ----------------------------------------------------------------------

bool plistDict::SetColor(const String& key, fw::Color color) {
  if (CheckType(key, "string") == 0) return false;
  Entry& e = Put(key, "string");
  e.value = ColorText(color);
  e.mark = 0;
  return true;
}

// Reading is also a write when the key is missing: the default is stored first and then read back
// like an entry that was there. An entry that is not a colour is reported, kept as it is, and
// answered with the default.
fw::Color plistDict::GetColor(const String& key, fw::Color defaultValue) {
  if (!Exists(key)) SetColor(key, defaultValue);
  const String type = GetType(key);
  if (type != "string") {
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return defaultValue;
  }
  const String text = GetValue(key);
  if (!IsColorText(text)) {
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return defaultValue;
  }
  // Mid counts from 1, so "FF8000" splits into "FF", "80" and "00", which come back as 255, 128
  // and 0.
  return fw::Color::RGB(HexPiece(fw::Mid(text, 1, 2)), HexPiece(fw::Mid(text, 3, 2)), HexPiece(fw::Right(text, 2)));
}

void plistDict::AppendColor(fw::Color color) { AppendString(ColorText(color)); }

// --- windows ------------------------------------------------------------------------

namespace {

void WriteBounds(plistDict& record, fw::Window& window) {
  record.SetString("windowName", window.Title());
  // An existing WindowPos is reused, so saving the same window again overwrites the four numbers
  // and leaves other entries of the record alone.
  if (!record.Exists("WindowPos")) record.AddChild("WindowPos");
  fw::Ref<plistDict> pos = record.child("WindowPos");
  pos->SetInteger("left", window.Left());
  pos->SetInteger("top", window.Top());
  pos->SetInteger("width", window.Width());
  pos->SetInteger("height", window.Height());
}

}  // namespace

void plistDict::SetWindow(const String& key, fw::Window& window) {
  if (!Exists(key)) AddChild(key);
  if (GetType(key) != "dict") {  // a scalar holds the key: keep it
    SetError(true, "Type Mismatch: " + key + " is a " + GetType(key));
    return;
  }
  Find(key)->mark = 0;
  WriteBounds(*child(key), window);
}

void plistDict::GetWindow(const String& key, fw::Window& window) {
  // Without a record the window's present title and bounds are stored, so the reads below hand the
  // same values back.
  if (!Exists(key)) SetWindow(key, window);
  if (GetType(key) != "dict") {
    SetError(true, "Type Mismatch: " + key + " is a " + GetType(key));
    return;
  }
  fw::Ref<plistDict> record = child(key);
  window.SetTitle(record->GetString("windowName"));
  const String posType = record->GetType("WindowPos");
  if (!posType.IsEmpty() && posType != "dict") {
    SetError(true, "Type Mismatch: WindowPos is a " + posType);
    return;  // the bounds stay as they are
  }
  fw::Ref<plistDict> pos = record->child("WindowPos");
  window.SetLeft(pos->GetInteger("left"));
  window.SetTop(pos->GetInteger("top"));
  window.SetWidth(pos->GetInteger("width"));
  window.SetHeight(pos->GetInteger("height"));
}

void plistDict::AppendWindow(fw::Window& window) {
  if (!CheckArray()) return;
  AppendDict();
  // indexOf is the place of the element just appended, so this must follow AppendDict directly,
  // before another append moves it.
  WriteBounds(*index(indexOf), window);
}

// --- list records ---------------------------------------------------------------------

void plistDict::SetListRecord(const String& key, const String& defaultText,
                              const std::vector<std::vector<String>>& rows, bool cells) {
  // The old record goes first. AddChild and AddArray let an existing container take more entries,
  // so rows of the previous list would otherwise stay in front of the new ones.
  if (Exists(key)) Remove(key);
  AddChild(key);
  if (!Exists(key)) return;
  Find(key)->mark = 0;
  fw::Ref<plistDict> record = child(key);
  record->SetString("default", defaultText);
  record->AddArray("elements");
  fw::Ref<plistDict> elements = record->child("elements");
  for (const std::vector<String>& row : rows) {
    // One-column rows are stored as plain strings and wider ones as arrays of strings: "a" and
    // "b", or ["a", "1"] and ["b", "2"]. A row without cells becomes an empty string so that the
    // rows after it keep their positions.
    if (!cells) {
      elements->AppendString(row.empty() ? String() : row[0]);
      continue;
    }
    elements->AppendArray();
    fw::Ref<plistDict> rowNode = elements->index(elements->indexOf);
    for (const String& cell : row) rowNode->AppendString(cell);
  }
}

void plistDict::SetListbox(fw::Listbox& list) {
  const bool cells = list.ColumnCount() >= 2;
  std::vector<std::vector<String>> rows;
  for (int r = 0; r < list.ListCount(); ++r) {
    std::vector<String> row;
    if (cells) {
      for (int c = 0; c < list.ColumnCount(); ++c) row.push_back(list.Cell(r, c));
    } else {
      row.push_back(list.List(r));
    }
    rows.push_back(std::move(row));
  }
  SetListRecord(ControlKey(list), list.Text(), rows, cells);
}

void plistDict::SetPopup(fw::PopupMenu& popup) {
  std::vector<std::vector<String>> rows;
  for (int r = 0; r < popup.ListCount(); ++r) rows.push_back({popup.List(r)});
  SetListRecord(ControlKey(popup), popup.Text(), rows, false);
}

namespace {

// The stored rows of a list record: each row's cells; a row stored as plain
// text is one cell, so records of one-column and of multi-column lists both
// read into either kind of control.
std::vector<std::vector<String>> StoredRows(plistDict& elements) {
  std::vector<std::vector<String>> rows;
  for (int i = 0; i < elements.count(); ++i) {
    const String key = fw::Str(static_cast<std::int32_t>(i));
    const String type = elements.GetType(key);
    std::vector<String> row;
    // Elements are found by their position written as text, "0", "1" and so on, which is why a row
    // stored as a dict with such keys reads like an array.
    if (type == "array" || type == "dict") {
      fw::Ref<plistDict> rowNode = elements.child(key);
      for (int j = 0; j < rowNode->count(); ++j) row.push_back(rowNode->GetString(fw::Str(static_cast<std::int32_t>(j))));
    } else {
      row.push_back(elements.GetString(key));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void plistDict::GetListbox(fw::Listbox& list, bool select) {
  const String key = ControlKey(list);
  if (!Exists(key)) SetListbox(list);
  if (GetType(key) != "dict") {
    SetError(true, "Type Mismatch: " + key + " is a " + GetType(key));
    return;
  }
  fw::Ref<plistDict> record = child(key);
  const String defaultText = record->GetString("default");
  const bool cells = list.ColumnCount() >= 2;
  for (const std::vector<String>& row : StoredRows(*record->child("elements"))) {
    const String first = row.empty() ? String() : row[0];
    // Stored rows go after those the control already has; nothing here clears it.
    list.AddRow(first);
    const int at = list.ListCount() - 1;  // the row just added, whatever was there before
    if (cells) {
      // AddRow has filled column 0, so this starts at 1. Both limits count: four stored cells in a
      // three-column list fill columns 1 and 2 and the fourth is dropped, while a shorter row
      // leaves the remaining columns unset.
      for (int j = 1; j < static_cast<int>(row.size()) && j < list.ColumnCount(); ++j) list.SetCell(at, j, row[j]);
    }
    // Runs for each match, so among rows with equal first cells the last one is set last. The row
    // must exist by now, as its index is what gets selected.
    if (select && first == defaultText) list.SetListIndex(at);
  }
}

void plistDict::GetPopup(fw::PopupMenu& popup, bool select) {
  const String key = ControlKey(popup);
  if (!Exists(key)) SetPopup(popup);
  if (GetType(key) != "dict") {
    SetError(true, "Type Mismatch: " + key + " is a " + GetType(key));
    return;
  }
  fw::Ref<plistDict> record = child(key);
  const String defaultText = record->GetString("default");
  for (const std::vector<String>& row : StoredRows(*record->child("elements"))) {
    const String text = row.empty() ? String() : row[0];
    popup.AddRow(text);
    if (select && text == defaultText) popup.SetListIndex(popup.ListCount() - 1);
  }
}

void plistDict::AppendListbox(fw::Listbox& list) {
  if (CheckArray()) SetListbox(list);
}

void plistDict::AppendPopup(fw::PopupMenu& popup) {
  if (CheckArray()) SetPopup(popup);
}

// --- text lists --------------------------------------------------------------------------

void plistDict::SetList(const String& key, const std::vector<String>& texts, int first, int last) {
  // An existing array would take the texts after its old ones, so the key is removed first. The
  // old list is therefore gone even when AddArray then refuses.
  if (Exists(key)) Remove(key);
  auto [start, end] = Clip(texts, first, last);
  if (!AddArray(key)) return;
  fw::Ref<plistDict> list = child(key);
  for (int i = start; i <= end; ++i) list->AppendString(texts[static_cast<std::size_t>(i)]);
}

void plistDict::GetList(const String& key, std::vector<String>& texts, int base) {
  std::vector<String> result;
  // Any base other than 0 puts one empty element in front, so the stored texts begin at index 1:
  // "a", "b" gives {"", "a", "b"}. A larger base adds no more than that.
  if (base != 0) result.emplace_back();
  fw::Ref<plistDict> list = child(key);
  for (int i = 0; i < list->count(); ++i) result.push_back(list->GetString(fw::Str(static_cast<std::int32_t>(i))));
  texts = std::move(result);
}

void plistDict::AppendList(const std::vector<String>& texts, int first, int last) {
  if (!CheckArray()) return;
  auto [start, end] = Clip(texts, first, last);
  AppendArray();
  fw::Ref<plistDict> list = index(indexOf);
  for (int i = start; i <= end; ++i) list->AppendString(texts[static_cast<std::size_t>(i)]);
}

// --- single controls ------------------------------------------------------------------------

void plistDict::SetEditField(fw::TextEdit& field) { SetString(field.Name(), field.Text()); }

// The key is the bare name, without the index that ControlKey adds for lists. The field's own text
// is handed over as the default.
void plistDict::GetEditField(fw::TextEdit& field) { field.SetText(GetString(field.Name(), field.Text())); }

void plistDict::SetLabel(fw::Label& label) { SetString(label.Name(), label.Text()); }

void plistDict::GetLabel(fw::Label& label) { label.SetText(GetString(label.Name(), label.Text())); }

void plistDict::SetCheckbox(fw::CheckBox& box) { SetBoolean(box.Name(), box.Value()); }

// An entry of another type is reported and leaves the control as it is.
void plistDict::GetCheckbox(fw::CheckBox& box) {
  const bool v = GetBoolean(box.Name(), box.Value());
  if (GetType(box.Name()) == "boolean") box.SetValue(v);
}

void plistDict::SetRadio(fw::RadioButton& button) { SetBoolean(button.Name(), button.Value()); }

void plistDict::GetRadio(fw::RadioButton& button) {
  const bool v = GetBoolean(button.Name(), button.Value());
  if (GetType(button.Name()) == "boolean") button.SetValue(v);
}

/*
 * Keeps captions and their keys in a two-column list and turns row changes into key changes. The
 * Data methods add, change and find rows, and the Sel methods choose one; a selection made by
 * either or by the user arrives in Event_Change, which compares the row's key with lastKey_ and
 * raises OnKeyChanged. lastKey_ outlives clearing, so a refilled list finds its former row again
 * while rows are added. Sel_Store and Sel_Restore do the same with a separately stored key.
 */
#include "controls/lstListBox.h"

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "common/TextUtilities.h"
#include "controls/CNamedValues.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/SystemColors.h"
#include "fw/Text.h"

namespace {

constexpr int kKeyColumn = 1;

// The extension of a file name or filter ("*.kdf" -> "kdf"): the text after
// the last "." among the last five characters, lower case; "" without one.
fw::String FileExtension(const fw::String& name) {
  // Five characters hold a dot and an extension of up to four: "data.json" gives ".json" and so
  // "json".
  const fw::String tail = fw::Right(name, 5);
  int dot = 0;
  // InStr counts from 1 and gives 0 for no match; the loop ends on the last dot, so "a.b.c" gives
  // dot = 4 and the extension "c".
  for (int p = fw::InStr(tail, "."); p > 0; p = fw::InStr(p + 1, tail, ".")) dot = p;
  if (dot == 0) return "";
  return fw::Trim(fw::Lowercase(fw::Mid(tail, dot + 1)));
}

}  // namespace

// The key column has to exist before rows are added, which may happen before Open sets the count
// again.
lstListBox::lstListBox() { SetColumnCount(2); }
lstListBox::~lstListBox() = default;

void lstListBox::SetShow_Selection(bool v) {
  showSelection_ = v;
  Invalidate();
}

bool lstListBox::IsSeparatorRow(int row) const {
  // Both tests are needed: a row "-" that has a key is an ordinary, selectable row.
  return row >= 0 && row < ListCount() && Cell(row, 0).Exact("-") && RowTag(row).IsNull();
}

// The key lives in the hidden column as text; an empty text is no key.
fw::Variant lstListBox::RowTag(int row) const {
  const fw::String key = Cell(row, kKeyColumn);
  return key.IsEmpty() ? fw::Variant() : fw::Variant(key);
}

void lstListBox::SetRowTag(int row, const fw::Variant& tag) { SetCell(row, kKeyColumn, tag.StringValue()); }

// ---- events -----------------------------------------------------------------------

bool lstListBox::Event_CellBackgroundPaint(fw::Graphics& g, int row, int) { return Draw_CellBackground(g, row); }

bool lstListBox::Event_CellTextPaint(fw::Graphics& g, int row, int, int x, int y) {
  return Draw_CellText(g, row, x, y);
}

void lstListBox::Event_Change() {
  // The SetListIndex below raises Change again; this flag keeps that inner call from announcing
  // the same step twice.
  if (skipping_) return;
  const int row = ListIndex();
  if (row < 0 || ListCount() == 0) return;
  if (IsSeparatorRow(row)) {
    if (row + 1 >= ListCount()) return;
    // The step past the separator is announced here, once.
    skipping_ = true;
    try {
      SetListIndex(row + 1);
    } catch (...) {
      skipping_ = false;
      throw;
    }
    skipping_ = false;
    OnKeyChanged(*this);
    // Set after the event, so that a handler still finds the former key in Last_Key, and read anew
    // because the handler may have moved the selection.
    lastKey_ = Data_Key(-1);
    return;
  }
  const fw::Variant key = Data_Key(row);
  // Rows without a key cannot be told apart by key, so selecting one is announced each time.
  if (key.IsNull() || !(key == lastKey_)) {
    OnKeyChanged(*this);
    lastKey_ = Data_Key(-1);
  }
}

bool lstListBox::Event_KeyDown(const fw::String& key) {
  bool jumped = false;
  // Codes up to 32 are control keys and the blank; they never start a jump.
  if (ListCount() > 0 && fw::Asc(key) > 32) {
    const fw::String upper = fw::Uppercase(key);
    for (int i = 0; i < ListCount(); ++i) {
      if (fw::Uppercase(fw::Left(Cell(i, 0), key.Length())).Exact(upper)) {
        SetListIndex(i);
        jumped = true;
        break;
      }
    }
  }
  // The jump comes first, so a handler already sees the new row selected.
  if (OnKeyDown(*this, key)) return true;
  if (TabToNextControl(this, key)) return true;
  // The letter has been handled; the view's own type-ahead would move on to
  // the next match.
  return jumped;
}

void lstListBox::Event_Open() {
  ApplySystemFont(this);
  SetColumnCount(2);
  // Width 0 hides the key column while its text stays readable for RowTag.
  SetColumnWidths("100%, 0");
  Draw_Open();
}

// ---- drawing -------------------------------------------------------------------------

bool lstListBox::Draw_CellBackground(fw::Graphics& g, int row) {
  auto fill = [&g](fw::Color c) {
    g.SetForeColor(c);
    g.FillRect(0, 0, g.Width(), g.Height());
  };
  // Tested before the row range, so that the area below the last row turns grey as well.
  if (!IsEnabledInTree()) {
    fill(ColorDisabledBack());
    return true;
  }
  if (row >= ListCount()) return false;
  if (row == ListIndex()) {
    fill(showSelection_ ? fw::HighlightColor() : ColorSelectedBackInactive());
    return true;
  }
  if (showSelection_) return false;
  // With the selection hidden, the other rows get the same fill as the selected one, so its
  // background does not give it away.
  fill(ColorSelectedBackInactive());
  return true;
}

bool lstListBox::Draw_CellText(fw::Graphics& g, int row, int, int) {
  if (IsEnabledInTree() && row == ListIndex())
    g.SetForeColor(showSelection_ ? ColorSelectedText() : ColorSelectedTextInactive());
  return false;
}

// ---- rows ------------------------------------------------------------------------------

void lstListBox::Data_Add(const fw::String& caption, const fw::Variant& key, int position, bool unique) {
  if (unique) {
    // A known key changes only the caption and ignores `position`. A null key is never found, so
    // such a row is added even with `unique`.
    const int p = Data_PosOfKey(key);
    if (p >= 0) {
      if (Cell(p, 0) != caption) SetCell(p, 0, caption);
      Sel_Key(lastKey_, ListIndex());
      return;
    }
  }
  int row;
  if (position < 0 || position >= ListCount()) {
    AddRow(caption);
    row = ListCount() - 1;
  } else {
    InsertRow(position, caption);
    row = position;
  }
  SetRowTag(row, key);
  // Inserting can shift rows, so the selection is set by key again; this also brings back the
  // former row when a cleared list is refilled. Without a match the current index stays.
  Sel_Key(lastKey_, ListIndex());
}

void lstListBox::Data_AddFiles(const fw::Ref<fw::FolderItem>& folder, const fw::String& filter) {
  if (!folder || !folder->Exists() || !folder->Directory()) return;
  const fw::String extension = FileExtension(filter);
  const int n = folder->Count();
  // Folder items count from 1.
  for (int i = 1; i <= n; ++i) {
    fw::Ref<fw::FolderItem> item = folder->Item(i);
    if (!item) continue;
    const fw::String name = item->DisplayName();
    if (!extension.IsEmpty() && FileExtension(name) != extension) continue;
    Data_Add(name, fw::Variant(item->ColonPath()), -1, false);
  }
}

void lstListBox::Data_AddItems(const fw::String& items, const fw::String& rowSeparator,
                               const fw::String& fieldSeparator) {
  if (items.IsEmpty()) return;
  // A separator left at the end would give Split one more, empty item.
  const fw::String rows = StripSuffix(items, rowSeparator, true);
  for (const fw::String& part : fw::Split(rows, rowSeparator)) {
    const fw::String key = fieldSeparator.IsEmpty() ? part : fw::NthField(part, fieldSeparator, 1);
    fw::String caption = fieldSeparator.IsEmpty() ? fw::String() : fw::NthField(part, fieldSeparator, 2);
    // With ";" and "=", "1=One;2" gives key "1" with caption "One", then key "2" with caption "2".
    if (caption.IsEmpty()) caption = key;
    Data_Add(caption, fw::Variant(key), -1, false);
  }
}

void lstListBox::Data_AddNamedValues(const fw::Ref<CNamedValues>& list, bool namesAsCaptions) {
  if (!list) return;
  // Last() is the highest index, not a count, hence <=.
  for (int i = 0; i <= list->Last(); ++i) {
    if (namesAsCaptions) Data_Add(list->Name(i), list->Value(i), -1, false);
    else Data_Add(list->Value(i).StringValue(), fw::Variant(list->Name(i)), -1, false);
  }
}

fw::String lstListBox::Data_Caption(int row) const {
  if (row < 0) return ListIndex() < 0 ? fw::String() : Cell(ListIndex(), 0);
  return Cell(row, 0);
}

void lstListBox::SetData_Caption(int row, const fw::String& caption) {
  const int r = row < 0 ? ListIndex() : row;
  if (r < 0) return;
  if (!Cell(r, 0).Exact(caption)) SetCell(r, 0, caption);
}

void lstListBox::Data_Clear(bool storeSelection) {
  if (storeSelection) Sel_Store();
  // lastKey_ is kept on purpose of the later Data_Add calls, which look for it.
  DeleteAllRows();
}

int lstListBox::Data_Count() const { return ListCount(); }

void lstListBox::Data_Delete(int row) {
  const int r = row < 0 ? ListIndex() : row;
  if (r < 0) return;
  RemoveRow(r);
  // The row that moved up takes the selection; after deleting row 2 of three rows, r = 2 is past
  // the end and Sel_Last selects row 1.
  Sel_Pos(r);
}

fw::Variant lstListBox::Data_Key(int row) const {
  if (row < 0) return ListIndex() < 0 ? fw::Variant() : RowTag(ListIndex());
  return RowTag(row);
}

void lstListBox::SetData_Key(int row, const fw::Variant& key) {
  const int r = row < 0 ? ListIndex() : row;
  if (r < 0) return;
  // Raises no OnKeyChanged and leaves lastKey_ as it is, even for the selected row.
  SetRowTag(r, key);
}

std::vector<fw::Variant> lstListBox::Data_Keys() const {
  std::vector<fw::Variant> keys;
  keys.reserve(static_cast<std::size_t>(ListCount()));
  // Rows without a key give a null entry, so indexes match row numbers.
  for (int i = 0; i < ListCount(); ++i) keys.push_back(RowTag(i));
  return keys;
}

int lstListBox::Data_PosOfCaption(const fw::String& caption) const {
  for (int i = 0; i < ListCount(); ++i)
    if (Cell(i, 0) == caption) return i;
  return -1;
}

int lstListBox::Data_PosOfKey(const fw::Variant& key) const {
  // A null key matches nothing, not even a separator; with duplicate keys the first row wins.
  if (key.IsNull()) return -1;
  for (int i = 0; i < ListCount(); ++i) {
    const fw::Variant tag = RowTag(i);
    if (!tag.IsNull() && tag == key) return i;
  }
  return -1;
}

// ---- selection --------------------------------------------------------------------------

void lstListBox::Sel_Caption(const fw::String& caption, int fallback) {
  if (ListCount() == 0) return;
  int row = Data_PosOfCaption(caption);
  if (row < 0) row = fallback;
  // A fallback of -1 clears the selection; any other value outside the list leaves it unchanged.
  if (row >= -1 && row < ListCount()) SetListIndex(row);
}

void lstListBox::Sel_First() {
  if (ListCount() > 0) SetListIndex(0);
}

void lstListBox::Sel_Key(const fw::Variant& key, int fallback) {
  if (ListCount() == 0) return;
  int row = Data_PosOfKey(key);
  if (row < 0) row = fallback;
  if (row >= -1 && row < ListCount()) SetListIndex(row);
}

void lstListBox::Sel_Last() {
  if (ListCount() > 0) SetListIndex(ListCount() - 1);
}

void lstListBox::Sel_Pos(int row) {
  if (row < 0) Sel_First();
  else if (row < ListCount()) SetListIndex(row);
  else Sel_Last();
}

void lstListBox::Sel_Restore(const fw::Variant& fallbackKey) {
  if (ListCount() == 0) return;
  int row = evStored_Key_.IsNull() ? -1 : Data_PosOfKey(evStored_Key_);
  if (row < 0 && !fallbackKey.IsNull()) row = Data_PosOfKey(fallbackKey);
  // A list with rows always ends with a selection: stored key, then fallback key, then row 0.
  SetListIndex(row < 0 ? 0 : row);
}

// Stores the key rather than the row number, so it still fits after the list is refilled in
// another order.
void lstListBox::Sel_Store() { evStored_Key_ = Data_Key(-1); }

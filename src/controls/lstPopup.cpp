/*
 * Runs a popup menu whose rows carry keys, and settles each selection change before announcing it.
 * Event_Change_Item lets a change be redirected or vetoed, steps over separators and raises
 * OnKeyChanged; changes raised meanwhile are held to the row being settled. The key handler moves
 * row by row and sets the direction used at separators. The Data methods edit rows and mostly
 * reselect by lastKey_, while the Sel methods choose a row or store and restore one by key.
 */
#include "controls/lstPopup.h"

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "common/TextUtilities.h"
#include "controls/CNamedValues.h"
#include "fw/Keyboard.h"
#include "fw/Text.h"

lstPopup::lstPopup() = default;
lstPopup::~lstPopup() = default;

bool lstPopup::IsSeparatorRow(int index) const {
  // The missing key matters as much as the text: a row "-" with a key is an ordinary row.
  return index >= 0 && index < ListCount() && List(index).Exact("-") && RowTag(index).IsNull();
}

// Looks for the last settled key first. Without it the current row stays, and if there is none,
// the -1 passed on makes Sel_Key take the last row, so the first row added to an empty popup gets
// selected.
void lstPopup::Reselect() { Sel_Key(lastKey_, ListIndex()); }

void lstPopup::List_SetMaxWidthOfNewCaption(const fw::String& caption) {
  // An estimate from the caption's length: four characters give 5 * 4 + 20 = 40. The maximum only
  // grows until Data_Clear resets it.
  const int32_t w = 5 * caption.Length() + 20;
  if (eiMaxCaptionWidth_ < w) eiMaxCaptionWidth_ = w;
}

// ---- change processing --------------------------------------------------------

void lstPopup::Event_Change() {
  Event_Change_Item();
  // Runs after the change is settled, so the tag shows the final row and not one that was vetoed
  // or skipped.
  if (helpTagWithValue_) SetHelpTag(ListIndex() >= 0 ? List(ListIndex()) : fw::String());
}

bool lstPopup::Event_Change_Check(const fw::Variant&, fw::Variant&) { return true; }

void lstPopup::Event_Change_Item() {
  const int selected = ListIndex();
  if (selected < 0 || ListCount() == 0) return;

  if (!ebChange_Allowed_ || !doChangeEvent_) {
    // A change raised while one is settled (or with processing off): during
    // processing the selection stays on the row being settled.
    if (eiChange_Counter_ >= 1 && selected != eiCurrent_Index) {
      // This raises a further nested change, which finds selected == eiCurrent_Index and ends at
      // once.
      SetListIndex(eiCurrent_Index);
      lastKey_ = Data_Key(-1);
    }
    return;
  }

  // From here until the end of the method every SetListIndex comes back as a nested change.
  // eiCurrent_Index therefore has to be set before each selection below; otherwise the nested call
  // would put the old row back.
  ebChange_Allowed_ = false;
  eiCurrent_Index = selected;
  ++eiChange_Counter_;
  // The state is put back also when an owner's handler throws, so that the
  // popup keeps working afterwards.
  struct Finish {
    lstPopup& p;
    bool normal = false;
    // Acts only when an exception leaves the method; the normal way out sets `normal` and does
    // this work itself, so the counter is not lowered twice.
    ~Finish() {
      if (normal) return;
      --p.eiChange_Counter_;
      p.ebChange_Down_ = true;
      if (p.eiChange_Counter_ == 0) p.ebChange_Allowed_ = true;
    }
  } finish{*this};

  fw::Variant newKey = Data_Key(eiCurrent_Index);
  const fw::Variant before = newKey;
  // The check may write another key into newKey to redirect the change; the base version accepts
  // the key unchanged.
  bool allow = Event_Change_Check(lastKey_, newKey);
  // The type is compared too, so that an equal key of another type still counts as a replacement
  // and is looked up.
  if (allow && !(newKey == before && newKey.Type() == before.Type())) {
    eiCurrent_Index = Data_PosOfKey(newKey);
    SetSel_Index(eiCurrent_Index);
  }
  // Asked with the key after any redirection, and only when the check has agreed.
  if (allow && OnCanChange) OnCanChange(*this, lastKey_, Data_Key(eiCurrent_Index), allow);

  if (!allow) {
    // A refused change goes back to the row of the last key, without OnKeyChanged. With no last
    // key there is no row to return to, so the selection stays.
    if (!lastKey_.IsNull()) {
      eiCurrent_Index = Data_PosOfKey(lastKey_);
      SetSel_Index(eiCurrent_Index);
    }
  } else if (IsSeparatorRow(eiCurrent_Index)) {
    // Goes on in the direction of travel: with rows A, "-", B, Down from row 0 lands on 1 and
    // moves to 2, Up from row 2 lands on 1 and moves to 0.
    if (ebChange_Down_ && eiCurrent_Index + 1 < ListCount()) ++eiCurrent_Index;
    else if (!ebChange_Down_ && eiCurrent_Index > 0) --eiCurrent_Index;
    const fw::String keyText = Data_Key(eiCurrent_Index).StringValue();
    // A row whose key starts and ends with "%" is no landing place after a separator; the former
    // row is taken instead.
    if (fw::StartsWith(keyText, "%") && fw::EndsWith(keyText, "%")) eiCurrent_Index = Data_PosOfKey(lastKey_);
    // Still on a separator means two in a row or one at the end of the list, so the former row is
    // taken as well.
    if (IsSeparatorRow(eiCurrent_Index)) eiCurrent_Index = Data_PosOfKey(lastKey_);
    SetSel_Index(eiCurrent_Index);
    OnKeyChanged(*this);
    lastKey_ = Data_Key(-1);
  } else {
    const fw::Variant key = Data_Key(eiCurrent_Index);
    // A row without a key is announced each time, because its key cannot be compared.
    if (key.IsNull() || !(lastKey_ == key)) {
      OnKeyChanged(*this);
      // Updated after the event, so that lastKey_ is still the former key while handlers run.
      lastKey_ = Data_Key(eiCurrent_Index);
    }
  }

  finish.normal = true;
  --eiChange_Counter_;
  // Back to downward, so that a choice made by mouse steps down from a separator.
  ebChange_Down_ = true;
  if (eiChange_Counter_ == 0) {
    ebChange_Allowed_ = true;
    // A handler may have left another row selected; the settled one wins. Changes are allowed
    // again by now, so one raised here is processed in full.
    if (ListIndex() != eiCurrent_Index) {
      SetListIndex(eiCurrent_Index);
      lastKey_ = Data_Key(-1);
    }
  }
}

// ---- focus, keys, opening -------------------------------------------------------

void lstPopup::Event_GotFocus() { OnGotFocus(*this); }
void lstPopup::Event_LostFocus() { OnLostFocus(*this); }

bool lstPopup::Event_KeyDown(const fw::String& key) {
  // While a change is being settled, or with processing off, keys are swallowed.
  if (!ebChange_Allowed_ || !doChangeEvent_) return true;
  const uint32_t code = fw::Asc(key);
  // Home, PageUp and Up search upwards from a separator. This has to be set before SetListIndex,
  // because the change processing reads it.
  ebChange_Down_ = !(code == 1 || code == 11 || code == 30);
  if (OnKeyDown(*this, key)) return true;
  // The stepping keys move row by row here: the native list would jump over
  // separators by itself and so bypass the separator rules of the change
  // processing. Alt+Up/Down stay with the native list (they open it).
  if (!fw::Keyboard::AsyncAltKey()) {
    int target = 0;
    bool step = true;
    switch (code) {
      case 30: case 11: target = ListIndex() - 1; break;  // Up, PageUp
      case 31: case 12: target = ListIndex() + 1; break;  // Down, PageDown
      case 1: target = 0; break;                          // Home
      case 4: target = ListCount() - 1; break;            // End
      default: step = false;
    }
    if (step) {
      // At either end nothing moves, yet the key counts as handled: Up on row 0 gives -1 and is
      // ignored. With nothing selected, Down gives -1 + 1 = 0, the first row.
      if (target >= 0 && target < ListCount() && target != ListIndex()) SetListIndex(target);
      return true;
    }
  }
  fw::String k = key;
  return HandleEnterTab(this, k);
}

void lstPopup::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
}

// ---- rows ---------------------------------------------------------------------

void lstPopup::Data_Add(const fw::String& caption, const fw::Variant& key, int position, bool replace) {
  if (replace) {
    // A null key is never found, so such rows are added even with `replace`.
    const int p = Data_PosOfKey(key);
    if (p >= 0) {
      // The caption is changed in place: the row keeps its key and, when it
      // is the selected one, its selection.
      if (List(p) != caption) SetList(p, caption);
      Reselect();
      return;
    }
  }
  // A position equal to the row count also appends.
  if (position < 0 || position >= ListCount()) {
    AddRow(caption, key);
  } else {
    InsertRow(position, caption);
    SetRowTag(position, key);
  }
  List_SetMaxWidthOfNewCaption(caption);
  Reselect();
}

void lstPopup::Data_AddItems(const fw::String& text, const fw::String& rowSeparator,
                             const fw::String& fieldSeparator, bool replace) {
  if (text.IsEmpty()) return;
  const fw::String rows = StripSuffix(text, rowSeparator, true);
  for (const fw::String& entry : fw::Split(rows, rowSeparator)) {
    // With ";" and "=", "1=One;2" gives key "1" with caption "One", then key "2" with caption "2".
    const fw::String first = fieldSeparator.IsEmpty() ? entry : fw::NthField(entry, fieldSeparator, 1);
    fw::String caption = fieldSeparator.IsEmpty() ? fw::String() : fw::NthField(entry, fieldSeparator, 2);
    if (caption.IsEmpty()) caption = first;
    Data_Add(caption, fw::Variant(first), -1, replace);
  }
}

void lstPopup::Data_AddNamedValues(const fw::Ref<CNamedValues>& list, bool namesAsCaptions) {
  if (!list) return;
  for (int i = 0; i <= list->Last(); ++i) {
    if (namesAsCaptions) Data_Add(list->Name(i), list->Value(i), -1, false);
    else Data_Add(list->Value(i).StringValue(), fw::Variant(list->Name(i)), -1, false);
  }
}

void lstPopup::Data_AddSeparator(int position, bool avoidDouble) {
  // Avoiding doubles adds nothing to an empty list, next to a trailing separator when appending,
  // or at a position past the end; without the flag such a position appends.
  if (avoidDouble) {
    if (ListCount() == 0) return;
    if (position < 0 && IsSeparatorRow(ListCount() - 1)) return;
    if (position >= 0 && (position >= ListCount() || IsSeparatorRow(position))) return;
  }
  if (position < 0 || position >= ListCount()) AddRow("-");
  else InsertRow(position, "-");
  Reselect();
}

void lstPopup::Data_AddStrings(const std::vector<fw::String>& texts, bool allowDuplicates) {
  for (const fw::String& t : texts) {
    // Rows added earlier in this call are checked too, so repeats within `texts` are dropped as
    // well.
    if (!allowDuplicates && Data_PosOfCaption(t, true) >= 0) continue;
    // These rows get no key, so Data_PosOfKey never finds them.
    AddRow(t);
    List_SetMaxWidthOfNewCaption(t);
  }
}

fw::String lstPopup::Data_Caption(int index) const {
  if (index < 0) return ListIndex() < 0 ? fw::String() : List(ListIndex());
  return List(index);
}

void lstPopup::SetData_Caption(int index, const fw::String& caption) {
  const int row = index < 0 ? ListIndex() : index;
  if (row < 0) return;
  if (!List(row).Exact(caption)) SetList(row, caption);
}

void lstPopup::Data_Clear(bool storeSelection) {
  if (storeSelection) Sel_Store();
  eiMaxCaptionWidth_ = 0;
  DeleteAllRows();
}

void lstPopup::Data_Copy(lstPopup* source) {
  // Clearing first would empty the source too when it is this popup.
  if (source == this) return;
  // Cleared before the null test: copying from null leaves an empty popup.
  Data_Clear(false);
  if (!source) return;
  for (int i = 0; i < source->ListCount(); ++i) Data_Add(source->List(i), source->RowTag(i), i, false);
}

int lstPopup::Data_Count() const { return ListCount(); }

void lstPopup::Data_DeleteByKey(const fw::Variant& key) {
  const int p = Data_PosOfKey(key);
  if (p >= 0) RemoveRow(p);
}

int lstPopup::Data_FirstDataPos() const { return ListCount() > 0 ? 0 : -1; }

fw::Ref<CNamedValues> lstPopup::Data_GetNamedValues() const {
  fw::Ref<CNamedValues> list = fw::New<CNamedValues>();
  // Captions become names and keys become values, the layout Data_AddNamedValues reads back with
  // namesAsCaptions.
  for (int i = 0; i < ListCount(); ++i) list->Append(List(i), RowTag(i), false);
  return list;
}

fw::Variant lstPopup::Data_Key(int index) const {
  if (index < 0) return ListIndex() < 0 ? fw::Variant() : RowTag(ListIndex());
  return RowTag(index);
}

int lstPopup::Data_PosOfCaption(const fw::String& caption, bool) const {
  for (int i = 0; i < ListCount(); ++i)
    if (List(i) == caption) return i;
  return -1;
}

int lstPopup::Data_PosOfKey(const fw::Variant& key) const {
  // Null matches nothing, so separators are never found by key; with duplicate keys the first row
  // wins.
  if (key.IsNull()) return -1;
  for (int i = 0; i < ListCount(); ++i) {
    const fw::Variant tag = RowTag(i);
    if (!tag.IsNull() && tag == key) return i;
  }
  return -1;
}

void lstPopup::Data_Sort() {
  // The key has to be stored before the rows go. This replaces whatever an earlier Sel_Store had
  // kept.
  Sel_Store();
  fw::Ref<CNamedValues> list = Data_GetNamedValues();
  list->SortByName();
  Data_Clear(false);
  Data_AddNamedValues(list, true);
  Sel_Restore(fw::Variant());
}

// Only separators at the two ends are removed; those between rows stay, even doubled ones.
void lstPopup::Data_TrimSeparators() {
  while (ListCount() > 0 && IsSeparatorRow(0)) RemoveRow(0);
  while (ListCount() > 0 && IsSeparatorRow(ListCount() - 1)) RemoveRow(ListCount() - 1);
}

// ---- selection ------------------------------------------------------------------

void lstPopup::Sel_First() {
  if (ListCount() > 0) SetListIndex(0);
}

int lstPopup::Sel_Index() const { return ListIndex(); }
void lstPopup::SetSel_Index(int index) { SetListIndex(index); }

void lstPopup::Sel_Key(const fw::Variant& key, int fallback) {
  if (ListCount() == 0) return;
  int target = Data_PosOfKey(key);
  if (target < 0) target = fallback;
  // A fallback of -1 stands for the last row; -2 or a number past the end leaves the selection
  // unchanged.
  if (target == -1) target = ListCount() - 1;
  if (target >= 0 && target < ListCount()) SetListIndex(target);
}

void lstPopup::Sel_KeyAdding(const fw::Variant& key, const fw::String& caption, bool separatorFirst) {
  const int p = Data_PosOfKey(key);
  if (p >= 0) {
    SetListIndex(p);
    return;
  }
  if (ListCount() > 0 && separatorFirst) Data_AddSeparator(-1, false);
  fw::String text = caption;
  if (text.IsEmpty()) {
    const fw::String keyText = key.StringValue();
    // Key 17 gives "Unbekannt (17)"; key 0 or an empty key text gives plain "Unbekannt".
    text = (!keyText.IsEmpty() && key.IntegerValue() != 0) ? "Unbekannt (" + keyText + ")" : fw::String("Unbekannt");
  }
  Data_Add(text, key, -1, false);
  // The new row was appended last, so the fallback -1 selects it even when a null key cannot be
  // found.
  Sel_Key(key, -1);
}

void lstPopup::Sel_Last() {
  if (ListCount() > 0) SetListIndex(ListCount() - 1);
}

void lstPopup::Sel_Restore(const fw::Variant& defaultKey) {
  if (ListCount() == 0) return;
  int position = -1;
  // The stored key goes before the default key; if neither is found, row 0 is selected.
  if (!evStored_Key_.IsNull()) position = Data_PosOfKey(evStored_Key_);
  if (position == -1 && !defaultKey.IsNull()) position = Data_PosOfKey(defaultKey);
  if (position == -1 && evStored_Key_.IntegerValue() >= 1 && Data_FirstDataPos() >= 0)
    position = Data_FirstDataPos();
  SetListIndex(position == -1 ? 0 : position);
}

void lstPopup::Sel_Store() { evStored_Key_ = Data_Key(-1); }

bool lstPopup::SetProperty(const fw::String& name, const fw::Variant& value) {
  // Asked first; names not handled here go to the base class, whose answer is returned.
  if (TakeEnterStopProperty(name, value)) return true;
  if (name == "DoChangeEvent") SetDoChangeEvent(value.BooleanValue());
  else if (name == "HelpTagWithValue") SetHelpTagWithValue(value.BooleanValue());
  else if (name == "FixWidthWin32") SetFixWidthWin32(value.BooleanValue());
  else return fw::PopupMenu::SetProperty(name, value);
  return true;
}

/*
 * Completes typed text against the list's entries and reports changes of the text to the window.
 * Event_KeyDown counts the entries that fit the text plus the new key and lets Text_Select fill in
 * a single match; Text_Focus can instead turn one character into an entry through Map_Key. Both
 * system change events meet in ValueChange, where esLastText_ holds the text last reported. The
 * popup menu edits through SelText and SetSelText, which work on the selection of the whole text.
 */
#include "controls/edtList.h"

#include "common/AmountTexts.h"
#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "common/EnvironmentUtilities.h"
#include "common/TextUtilities.h"
#include "runtime/MessageBox.h"
#include "fw/Keyboard.h"
#include "fw/MenuItem.h"
#include "fw/Text.h"

namespace {

fw::String FirstChar(const fw::String& s) { return fw::Left(s, 1); }

// Only the small letters have an umlaut here, since the tests are exact; other keys give "".
fw::String UmlautOf(const fw::String& key) {
  if (key.Exact("a")) return "ä";
  if (key.Exact("o")) return "ö";
  if (key.Exact("u")) return "ü";
  return "";
}

// The text between the first blank and the next blank or the end.
fw::String SecondWord(const fw::String& s) {
  // "Herr Anton Meier" has its first blank at 5, the rest is "Anton Meier" with a blank at 6, and
  // the result is "Anton".
  const int p = fw::InStr(s, " ");
  if (p == 0) return "";
  fw::String rest = fw::Mid(s, p + 1);
  const int q = fw::InStr(rest, " ");
  return q == 0 ? rest : fw::Left(rest, q - 1);
}

fw::Ref<fw::MenuItem> Item(const fw::String& caption, const fw::String& name, bool enabled) {
  fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>(caption);
  item->SetName(name);
  item->SetEnabled(enabled);
  return item;
}

}  // namespace

edtList::edtList() {
  // Completion is the field's own (only a unique match completes).
  SetAutoComplete(false);
}
edtList::~edtList() = default;

// A single user action may raise both system events; the second one finds the text already stored
// and reports changed as False, so OnValueChanged comes once per new text. The text is stored
// before the events go out, so a handler that causes another change event does not get the same
// text reported again. The comparison is exact: a change of case counts.
void edtList::ValueChange(bool fromChange) {
  const bool changed = !Text().Exact(esLastText_);
  if (changed) {
    esLastText_ = Text();
    OnValueChanged(*this, fromChange, !fromChange);
  }
  if (fromChange) OnChange(*this, changed);
  else OnTextChanged(*this, changed);
}

void edtList::Event_Change() { ValueChange(true); }
void edtList::Event_TextChanged() { ValueChange(false); }

bool edtList::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  // Command shortcuts (Cmd+V ...) are not typed text.
  if (fw::Asc(key) > 27 && !fw::Keyboard::AsyncControlKey()) {
    const fw::String typed = Text() + key;
    if (Text_CountLeft(typed) == 1) {
      const int typedLength = typed.Length();
      // With entries "Bern" and "Basel", the text "B" and the key "a", typed is "Ba" and fits one
      // entry. The text becomes "Basel", in the entry's own spelling, and "sel" is selected (start
      // 2, length 3), so the next typed character replaces the guessed part.
      Text_Select(typed);
      SetSelStart(typedLength);
      SetSelLength(Text().Length() - typedLength);
      return true;
    }
  }
  if (IsEnterKey(this, key) && OnKeyEndOfLine(*this, key)) return true;
  fw::String k = key;
  return HandleEnterTab(this, k);
}

bool edtList::Event_MouseDown(int x, int y) {
  if (OnMouseDown(*this, x, y)) return true;
  if (fw::IsContextualClick()) return Popup_Show();
  return false;
}

void edtList::Event_Open() {
  SetText("");
  SetTextFont("System");
  SetTextSize(0);
}

// Empty pieces are kept: "a;b;" split at ";" gives "a", "b" and "". An empty separator adds the
// whole text as one entry, and an empty text adds nothing.
void edtList::AddItems(const fw::String& text, const fw::String& separator, bool allowDuplicates) {
  if (text.IsEmpty()) return;
  std::vector<fw::String> parts;
  fw::String rest = text;
  for (;;) {
    const int p = separator.IsEmpty() ? 0 : fw::InStr(rest, separator);
    if (p == 0) {
      parts.push_back(rest);
      break;
    }
    parts.push_back(fw::Left(rest, p - 1));
    rest = fw::Mid(rest, p + separator.Length());
  }
  AddStrings(parts, allowDuplicates);
}

void edtList::AddStrings(const std::vector<fw::String>& items, bool allowDuplicates) {
  for (const fw::String& item : items) {
    // Rows added earlier in this loop are searched too, so repeats within items are also dropped.
    if (!allowDuplicates && ListFind(item) >= 0) continue;
    AddRow(item);
  }
}

int edtList::ListFind(const fw::String& text) const {
  for (int i = 0; i < ListCount(); ++i)
    if (List(i) == text) return i;
  return -1;
}

void edtList::SelectAll() {
  SetSelStart(0);
  SetSelLength(Text().Length());
}

fw::String edtList::SelText() const {
  if (SelLength() <= 0) return "";
  // SelStart counts from 0 and Mid from 1: in "Basel", start 1 and length 2 give "as".
  return fw::Mid(Text(), SelStart() + 1, SelLength());
}

// Text and selection are read before SetText, which may move the selection. In "Basel" with "as"
// selected, "x" gives "B" + "x" + "el" and the caret goes to 2. With nothing selected the text is
// inserted at the caret.
void edtList::SetSelText(const fw::String& text) {
  const fw::String t = Text();
  const int start = SelStart();
  const int length = SelLength();
  SetText(fw::Left(t, start) + text + fw::Mid(t, start + length + 1));
  SetSelStart(start + text.Length());
}

void edtList::SetText(const fw::String& text) { fw::ComboBox::SetText(text); }

int edtList::Text_CountLeft(const fw::String& prefix) const {
  if (prefix.IsEmpty()) return ListCount();
  int n = 0;
  for (int i = 0; i < ListCount(); ++i)
    if (fw::StartsWith(List(i), prefix)) ++n;
  return n;
}

// A disabled field keeps its text. The caret is set last because SetText may move it.
void edtList::Text_Focus(const fw::String& text, bool mapKey) {
  SetFocus();
  if (!text.IsEmpty() && Enabled()) {
    fw::String t = text;
    if (mapKey && t.Length() == 1) t = Map_Key(t);
    SetText(t);
  }
  SetSelStart(Text().Length());
}

// Without a match, or with an empty prefix, neither the choice nor the text changes.
void edtList::Text_Select(const fw::String& prefix) {
  if (prefix.IsEmpty()) return;
  for (int i = 0; i < ListCount(); ++i) {
    if (!fw::StartsWith(List(i), prefix)) continue;
    const fw::String entry = List(i);
    SetListIndex(i);
    SetText(entry);
    return;
  }
}

// The rules run from special to general and the first that fits decides. Grade words catch only
// "g" and "e" and let other keys pass on, whereas a list with Roman numerals answers every key
// itself. Digits stay as typed. Then come first letters with their umlauts, then second words, and
// at last the key unchanged.
fw::String edtList::Map_Key(const fw::String& key) const {
  // Grade words.
  if (ListFind("gut") >= 0 && ListFind("genügend") >= 0) {
    if (key.Exact("g")) return "gut";
    if (key.Exact("e")) return "genügend";
  }
  // Roman numerals.
  if (ListFind("I") >= 0 && ListFind("II") >= 0) {
    if (key.Exact("0")) return " ";
    if (key.Exact("1")) return "I";
    if (key.Exact("2")) return "II";
    if (key.Exact("3")) return "III";
    return key;
  }
  if (TextToInt(key) > 0 || key.Exact("0")) return key;

  const fw::String umlaut = UmlautOf(key);
  bool found = false;
  fw::String candidate;
  // An entry beginning with the umlaut wins over one beginning with the plain letter and ends the
  // search. Otherwise the loop runs through, so the last entry beginning with the key is kept.
  for (int i = 0; i < ListCount(); ++i) {
    const fw::String entry = List(i);
    const fw::String first = FirstChar(entry);
    if (first == key) {
      candidate = entry;
      found = true;
    }
    if (!umlaut.IsEmpty() && first == umlaut) {
      candidate = entry;
      found = true;
      break;
    }
  }
  if (found) {
    // When several entries begin with the umlaut, only the umlaut is returned and typing can go
    // on. For "a", the list "apfel", "ähre" gives "ähre"; with "ähnlich" added it gives "ä".
    for (int i = 0; i < ListCount(); ++i) {
      const fw::String entry = List(i);
      if (!entry.Exact(candidate) && FirstChar(entry) == umlaut) return umlaut;
    }
    return candidate;
  }
  // Reached only when no entry begins with the key or its umlaut: "m" then finds "Herr Meier" by
  // its second word.
  for (int i = 0; i < ListCount(); ++i) {
    const fw::String entry = List(i);
    if (fw::InStr(entry, " ") == 0) continue;
    const fw::String first = FirstChar(SecondWord(entry));
    if (first == key || first == umlaut) return entry;
  }
  return key;
}

// Copying and selecting all stay possible in a disabled field, as they do not change the text. The
// choice is recognised by the item's name because the paste caption depends on the platform, so
// the names here and in the tests below must match.
bool edtList::Popup_Show() {
  const bool selected = SelLength() > 0;
  const bool enabled = Enabled();
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  menu->Append(Item("&Ausschneiden", "edit_cut", enabled && selected));
  menu->Append(Item("&Kopieren", "edit_copy", selected));
  menu->Append(Item(PlatformCaption("E&insetzen|E&infügen"), "edit_paste", enabled));
  menu->Append(Item("&Löschen", "edit_del", enabled && selected));
  menu->Append(fw::New<fw::MenuItem>("-"));
  menu->Append(Item("&Alles markieren", "edit_selall", true));
  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  if (!chosen) return false;
  const fw::String name = chosen->Name();
  if (name == "edit_cut") {
    // The copy has to come first, since SetSelText removes the selected text.
    ClipboardCopySelection(SelText());
    SetSelText("");
  } else if (name == "edit_copy") {
    ClipboardCopySelection(SelText());
  } else if (name == "edit_paste") {
    SetSelText(ClipboardPasteSelection());
  } else if (name == "edit_del") {
    SetSelText("");
  } else if (name == "edit_selall") {
    SelectAll();
  }
  return true;
}

void edtList::FocusFromWalk(bool selectText) {
  Text_Focus("", false);
  if (selectText) SelectAll();
}

bool edtList::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::ComboBox::SetProperty(name, value);
}

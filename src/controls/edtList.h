// edtList: the library's editable list field (a ComboBox). Typed text is
// completed against the entries (only when exactly one entry begins with the
// whole text); Text_Focus can map one typed character to an entry (grade
// words, Roman numerals, umlauts, first letters); a contextual click shows
// its own edit menu. Entries are numbered from 0; text tests ignore case.
//
// Key order: OnKeyDown -> completion -> Return/Enter: OnKeyEndOfLine ->
// HandleEnterTab.
#pragma once

#include <vector>

#include "controls/FocusStop.h"
#include "fw/ComboBox.h"
#include "fw/Event.h"

class edtList : public fw::ComboBox, public FocusStop, public AsksNextFocus<edtList> {
 public:
  edtList();
  ~edtList() override;


  // changed: the text differed from the last reported text.
  fw::Event<void(edtList&, bool changed)> OnChange;
  fw::Event<bool(edtList&, const fw::String& key)> OnKeyDown;
  fw::Event<bool(edtList&, const fw::String& key)> OnKeyEndOfLine;
  fw::Event<bool(edtList&, int x, int y)> OnMouseDown;
  fw::Event<void(edtList&, bool changed)> OnTextChanged;
  // (True, False) from a list choice, (False, True) from editing.
  fw::Event<void(edtList&, bool fromChange, bool fromTextChanged)> OnValueChanged;

  void Event_Change() override;
  bool Event_KeyDown(const fw::String& key) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  void Event_TextChanged() override;

  // Splits text at separator and adds the pieces (see AddStrings).
  virtual void AddItems(const fw::String& text, const fw::String& separator, bool allowDuplicates);
  virtual void AddStrings(const std::vector<fw::String>& items, bool allowDuplicates);
  // First entry equal to text (ignoring case); -1 when none.
  virtual int ListFind(const fw::String& text) const;
  virtual void SelectAll();
  virtual fw::String SelText() const;
  // Replaces the selection; the caret goes behind the new text.
  virtual void SetSelText(const fw::String& text);
  virtual void SetText(const fw::String& text);
  // Entries beginning with prefix; all entries for "".
  virtual int Text_CountLeft(const fw::String& prefix) const;
  // Takes the focus; a non-empty text (mapped when mapKey and one character
  // long) becomes the text of an enabled field; the caret goes to the end.
  virtual void Text_Focus(const fw::String& text, bool mapKey);
  void FocusFromWalk(bool selectText) override;
  // The first entry beginning with prefix becomes chosen and the text.
  virtual void Text_Select(const fw::String& prefix);

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

  // The text one typed character stands for in this list.
  fw::String Map_Key(const fw::String& key) const;

 protected:
  // Shows the edit menu; True when an item was chosen.
  virtual bool Popup_Show();

 private:
  void ValueChange(bool fromChange);

  fw::String esLastText_;
};

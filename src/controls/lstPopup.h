// lstPopup: the library's popup menu whose rows carry a key (in RowTag)
// beside their caption. Owners fill it by key, select by key, store and
// restore the selection around a refill, and hear of an accepted choice
// through OnKeyChanged. OnCanChange (or the subclass hook
// Event_Change_Check) may refuse a change; the previous row then comes back.
// A separator is a row "-" without key; a selection landing on one moves on
// past it in the direction of travel. The arrow, page, Home and End keys
// step through the rows under the same rules.
//
// Keys compare as Variants (texts ignoring case, numbers by value, objects
// by identity); a nil key is never found. A negative row index given to
// Data_Caption / Data_Key means the selected row.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/PopupMenu.h"
#include "fw/Ref.h"
#include "fw/Variant.h"

class CNamedValues;

class lstPopup : public fw::PopupMenu, public FocusStop, public AsksNextFocus<lstPopup> {
 public:
  lstPopup();
  ~lstPopup() override;

  // False: selection changes are not processed and every key is swallowed.
  bool DoChangeEvent() const { return doChangeEvent_; }
  void SetDoChangeEvent(bool v) { doChangeEvent_ = v; }
  // After every change the help tag shows the selected caption.
  bool HelpTagWithValue() const { return helpTagWithValue_; }
  void SetHelpTagWithValue(bool v) { helpTagWithValue_ = v; }
  // Kept for forms; no effect.
  bool FixWidthWin32() const { return fixWidthWin32_; }
  void SetFixWidthWin32(bool v) { fixWidthWin32_ = v; }
  // Key of the last accepted selection (owners may reset it before a refill).
  const fw::Variant& Last_Key() const { return lastKey_; }
  void SetLast_Key(const fw::Variant& v) { lastKey_ = v; }
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t v) { tag_ = v; }

  fw::Event<void(lstPopup&, const fw::Variant& lastKey, const fw::Variant& newKey, bool& allow)> OnCanChange;
  fw::Event<void(lstPopup&)> OnGotFocus;
  fw::Event<void(lstPopup&)> OnKeyChanged;
  fw::Event<bool(lstPopup&, const fw::String& key)> OnKeyDown;
  fw::Event<void(lstPopup&)> OnLostFocus;

  void Event_Change() override;
  void Event_GotFocus() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_LostFocus() override;
  void Event_Open() override;

  // Appends (position < 0) or inserts a row. With replace and the key
  // present, only that row's caption is updated. Then re-selects.
  virtual void Data_Add(const fw::String& caption, const fw::Variant& key, int position = -1,
                        bool replace = false);
  // "key<fieldSep>caption<rowSep>..." ; an entry without caption uses its key.
  virtual void Data_AddItems(const fw::String& text, const fw::String& rowSeparator,
                             const fw::String& fieldSeparator, bool replace = false);
  virtual void Data_AddNamedValues(const fw::Ref<CNamedValues>& list, bool namesAsCaptions);
  virtual void Data_AddSeparator(int position = -1, bool avoidDouble = true);
  // Rows without key.
  virtual void Data_AddStrings(const std::vector<fw::String>& texts, bool allowDuplicates);
  virtual fw::String Data_Caption(int index) const;
  virtual void SetData_Caption(int index, const fw::String& caption);
  virtual void Data_Clear(bool storeSelection = false);
  // Makes this popup a copy of source's rows; copying itself changes nothing.
  virtual void Data_Copy(lstPopup* source);
  virtual int Data_Count() const;
  virtual void Data_DeleteByKey(const fw::Variant& key);
  virtual int Data_FirstDataPos() const;
  // (caption, key) per row; never nil.
  virtual fw::Ref<CNamedValues> Data_GetNamedValues() const;
  virtual fw::Variant Data_Key(int index) const;
  virtual int Data_PosOfCaption(const fw::String& caption, bool flag = false) const;
  virtual int Data_PosOfKey(const fw::Variant& key) const;
  virtual void Data_Sort();
  virtual void Data_TrimSeparators();
  virtual void Sel_First();
  virtual int Sel_Index() const;
  virtual void SetSel_Index(int index);
  // The row of key, else fallback, else (fallback -1) the last row.
  virtual void Sel_Key(const fw::Variant& key, int fallback);
  virtual void Sel_KeyAdding(const fw::Variant& key, const fw::String& caption, bool separatorFirst);
  virtual void Sel_Last();
  virtual void Sel_Restore(const fw::Variant& defaultKey);
  virtual void Sel_Store();
  virtual void Show_DropDownList() {}

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

  bool IsSeparatorRow(int index) const;

 protected:
  // May refuse (False) or replace newKey. The base allows and keeps it.
  virtual bool Event_Change_Check(const fw::Variant& lastKey, fw::Variant& newKey);
  virtual void Event_Change_Item();

  int32_t eiCurrent_Index = -1;

 private:
  void List_SetMaxWidthOfNewCaption(const fw::String& caption);
  void Reselect();

  bool doChangeEvent_ = true;
  bool helpTagWithValue_ = true;
  bool fixWidthWin32_ = true;
  fw::Variant lastKey_;
  int32_t tag_ = 0;
  bool ebChange_Allowed_ = true;
  bool ebChange_Down_ = true;
  int32_t eiChange_Counter_ = 0;
  int32_t eiMaxCaptionWidth_ = 0;
  fw::Variant evStored_Key_;
};

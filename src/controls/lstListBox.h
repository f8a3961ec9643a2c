// lstListBox: the library's single-column list with a key per row. Column 0
// shows the caption; column 1 (0 wide) holds the key as text, and RowTag is
// routed there, so every key reads back as text and a row with an empty key
// text has no key (nil). A separator is a row "-" without key.
// OnKeyChanged is raised once per change of the selected key; a letter jumps
// to the first row whose caption starts with it; Tab moves the focus on.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/Listbox.h"
#include "fw/Ref.h"
#include "fw/Variant.h"

class CNamedValues;
namespace fw {
class FolderItem;
}

class lstListBox : public fw::Listbox, public AsksNextFocus<lstListBox> {
 public:
  lstListBox();
  ~lstListBox() override;

  const fw::Variant& Last_Key() const { return lastKey_; }
  void SetLast_Key(const fw::Variant& v) { lastKey_ = v; }
  bool Show_Selection() const { return showSelection_; }
  void SetShow_Selection(bool v);

  fw::Event<void(lstListBox&)> OnKeyChanged;
  fw::Event<bool(lstListBox&, const fw::String& key)> OnKeyDown;

  fw::Variant RowTag(int row) const override;
  void SetRowTag(int row, const fw::Variant& tag) override;

  bool Event_CellBackgroundPaint(fw::Graphics& g, int row, int column) override;
  bool Event_CellTextPaint(fw::Graphics& g, int row, int column, int x, int y) override;
  void Event_Change() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_Open() override;

  virtual void Data_Add(const fw::String& caption, const fw::Variant& key, int position = -1,
                        bool unique = false);
  // One row per item of the folder (display name, colon path as key);
  // filter "*.kdf" keeps only that extension, "" keeps all.
  virtual void Data_AddFiles(const fw::Ref<fw::FolderItem>& folder, const fw::String& filter);
  virtual void Data_AddItems(const fw::String& items, const fw::String& rowSeparator,
                             const fw::String& fieldSeparator);
  virtual void Data_AddNamedValues(const fw::Ref<CNamedValues>& list, bool namesAsCaptions);
  virtual fw::String Data_Caption(int row) const;
  virtual void SetData_Caption(int row, const fw::String& caption);
  virtual void Data_Clear(bool storeSelection = false);
  virtual int Data_Count() const;
  virtual void Data_Delete(int row);
  virtual fw::Variant Data_Key(int row) const;
  virtual void SetData_Key(int row, const fw::Variant& key);
  virtual std::vector<fw::Variant> Data_Keys() const;
  virtual int Data_PosOfCaption(const fw::String& caption) const;
  virtual int Data_PosOfKey(const fw::Variant& key) const;
  virtual void Sel_Caption(const fw::String& caption, int fallback);
  virtual void Sel_First();
  virtual void Sel_Key(const fw::Variant& key, int fallback);
  virtual void Sel_Last();
  virtual void Sel_Pos(int row);
  virtual void Sel_Restore(const fw::Variant& fallbackKey);
  virtual void Sel_Store();

 protected:
  virtual bool Draw_CellBackground(fw::Graphics& g, int row);
  virtual bool Draw_CellText(fw::Graphics& g, int row, int x, int y);
  virtual void Draw_Open() {}

 private:
  bool IsSeparatorRow(int row) const;

  fw::Variant evStored_Key_;
  fw::Variant lastKey_;
  bool showSelection_ = true;
  bool skipping_ = false;  // stepping past a separator
};

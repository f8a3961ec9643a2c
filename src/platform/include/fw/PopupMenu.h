// PopupMenu: a drop-down list of rows, one of them chosen.
//
// Rows are 0-based. ListIndex is -1 (none) .. ListCount-1; setting any other
// value throws OutOfBoundsException, as do List, SetList, RowTag, SetRowTag
// and RemoveRow with a bad index. InsertRow accepts 0..ListCount (a larger
// index appends).
//
// Change is raised whenever ListIndex changes, by the user or by code (then
// synchronously, before SetListIndex returns); setting the same index
// raises nothing. Row edits never raise Change: adding rows selects nothing,
// removing the selected row sets ListIndex to -1 silently, inserting or
// removing in front of it keeps the same row selected.
//
// A row "-" without a RowTag shows as a divider; it still counts as a row.
// A "-" row with a tag is an ordinary row. The mouse wheel never changes
// the chosen row.
#pragma once

#include <memory>
#include <vector>

#include "fw/Event.h"
#include "fw/RectControl.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {

class PopupMenu : public RectControl {
 public:
  PopupMenu();
  ~PopupMenu() override;

  void AddRow(const String& text);
  void AddRow(const String& text, const Variant& tag);
  void AddRows(const std::vector<String>& texts);
  void AddSeparator();  // a divider row ("-")
  void InsertRow(int index, const String& text);
  void RemoveRow(int index);
  void DeleteAllRows();  // ListIndex -1, no Change

  int ListCount() const;
  String List(int index) const;
  void SetList(int index, const String& text);
  Variant RowTag(int index) const;  // nil when none was set
  void SetRowTag(int index, const Variant& tag);

  int ListIndex() const;
  void SetListIndex(int index);
  // The chosen row's text; "" when none.
  virtual String Text() const;

  // Rows one per line ("\n" or "\r"); an empty first line is an empty first
  // row; a final line end adds no row. Setting it replaces every row.
  const String& InitialValue() const;
  void SetInitialValue(const String& rows);

  Event<void(PopupMenu&)> Change;
  virtual void Event_Change();

  bool SetProperty(const String& name, const Variant& value) override;
  // A table's text column gives the rows (as InitialValue).
  bool SetDesignText(const String& text) override;

  // Layer internals (ui/PopupMenu_p.h).
  struct Rows;
  Rows& RowData() const { return *r_; }

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  // ListIndex has changed (state and widget updated): raises Change, inside
  // the guard when the user made the change. ComboBox adds its text.
  virtual void IndexChanged(bool byUser);
  // Rows have been added, removed or replaced.
  virtual void RowsChanged() {}

 private:
  std::unique_ptr<Rows> r_;
};

}  // namespace fw

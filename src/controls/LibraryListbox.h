// LibraryListbox: the source list as a window places it - a container with
// the painted list (LibraryList), its vertical scroll bar (ListScrollBar)
// and a text field for renaming a row in place (rowEditField).
//
// It forwards the list's row operations and properties, keeps the scroll
// bar's visibility and range in step with the rows (behave), offers a resize
// grip at its right edge and raises its own events. In-place editing opens
// on the list's StartEdit while InlineEditable is set; Return, Enter or
// leaving the field commits the text exactly once, Escape restores the old
// text. RowTextChanged is raised when the committed text differs from the
// old one in any way, letter case included.
//
// Form properties: SelectedIndex, HeaderHeight, Resizeable, RowHeight,
// HeaderText, HasHeader, InlineEditable.
#pragma once

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Picture;
class ScrollBar;
class TextField;
class TextEdit;
}  // namespace fw

class LibraryListboxList;
class LibraryListboxRowButton;

class LibraryListbox : public fw::ContainerControl {
 public:
  LibraryListbox();
  ~LibraryListbox() override;

  // ---- embedded controls --------------------------------------------------------
  LibraryListboxList& LibraryList() const;
  fw::ScrollBar& ListScrollBar() const;
  fw::TextField& rowEditField() const;

  // ---- forwarded properties -------------------------------------------------------
  int SelectedIndex() const;
  void SetSelectedIndex(int v);
  int HeaderHeight() const;
  void SetHeaderHeight(int v);
  int LastIndex() const;
  int ListCount() const;
  bool Resizeable() const;
  void SetResizeable(bool v);
  int RowHeight() const;
  void SetRowHeight(int v);
  fw::String HeaderText() const;
  void SetHeaderText(const fw::String& v);
  bool HasHeader() const;
  void SetHasHeader(bool v);

  // Whether the list's StartEdit opens the edit field.
  bool InlineEditable = false;

  // ---- forwarded row operations ------------------------------------------------------
  void addRow(const fw::String& text);
  void insertRow(int index, const fw::String& text);
  void removeRow(int index);
  void deleteAllRows();
  fw::String List(int index) const;
  void List(int index, const fw::String& text);
  fw::Ref<fw::Picture> rowPicture(int index) const;
  void rowPicture(int index, fw::Ref<fw::Picture> p);
  fw::Ref<LibraryListboxRowButton> rowButton(int index) const;
  void rowButton(int index, fw::Ref<LibraryListboxRowButton> b);
  fw::Variant rowTag(int index) const;
  void rowTag(int index, const fw::Variant& v);
  // Selects the first row whose text matches name (blanks trimmed, case
  // ignored); raises exactly one Change for a match, even when it was
  // already selected.
  void Selectrowbyname(const fw::String& name);

  // ---- events --------------------------------------------------------------------------
  fw::Event<void(LibraryListbox&)> Change;
  fw::Event<void(LibraryListbox&, int row)> RowButtonAction;
  fw::Event<void(LibraryListbox&)> Open;
  // A grip drag step (and the release ending it): the change of width.
  fw::Event<void(LibraryListbox&, int delta)> Resized;
  fw::Event<void(LibraryListbox&, int row)> RowTextChanged;
  fw::Event<void(LibraryListbox&)> HeaderClick;

  // ---- handlers of the embedded controls --------------------------------------------
  void LibraryList_Change(LibraryListboxList& sender);
  void LibraryList_RowButtonAction(LibraryListboxList& sender, int row);
  void LibraryList_Update(LibraryListboxList& sender);
  void LibraryList_StartEdit(LibraryListboxList& sender, int row, int y);
  void LibraryList_HeaderClick(LibraryListboxList& sender);
  void ListScrollBar_Open(fw::ScrollBar& sender);
  void ListScrollBar_ValueChanged(fw::ScrollBar& sender);
  void rowEditField_LostFocus(fw::RectControl& sender);
  void rowEditField_GotFocus(fw::RectControl& sender);
  bool rowEditField_KeyDown(fw::RectControl& sender, const fw::String& key);
  void rowEditField_TextChange(fw::TextEdit& sender);
  bool rowEditField_MouseWheel(fw::RectControl& sender, int x, int y, int dx, int dy);

  // ---- framework hooks and the resize grip (container coordinates) -------------
  void Event_Open() override;
  void Event_MouseMove(int x, int y) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  // The list hands on the presses it leaves untaken (its header, its
  // rightmost pixels) and the moves over it.
  bool GripMouseDown(int x, int y);
  void GripMouseDrag(int x, int y);
  void GripMouseUp(int x, int y);
  void GripMouseMove(int x, int y);

  bool SetDesignProperty(const fw::String& name, const fw::Variant& value) override;

  // True while the edit field is open.
  bool IsEditing() const { return editing; }
  // Width of a text as the edit field is sized (at least 1).
  int stringWidth(const fw::String& text) const;

 private:
  void behave();
  void CommitEdit();

  int oldX = 0;
  int editingRow = 0;
  int maxRowValidArea = 0;
  fw::String lastRowValue;
  bool editCanceled = false;
  bool editing = false;
  bool splitterShown = false;
};

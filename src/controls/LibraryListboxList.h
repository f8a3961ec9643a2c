// LibraryListboxList: the painted list inside the source list LibraryListbox
// - dark rows (LibraryListboxRow) under an optional light gradient header,
// a dark-red gradient behind the selected row and a linked vertical scroll
// bar whose Value is the first row shown.
//
// Selection: SelectedIndex (-1 = none) moves only through changeIdx, which
// raises Change when it really changes. The selection stays with its row:
// inserting or removing a row above it moves it along, removing the selected
// row or deleteAllRows leaves none (none of these raise Change).
// Row operations ignore an index outside the rows (reads give nil, an empty
// Variant or ""). A RowHeight of 0 or less counts as 1 wherever it divides
// or steps. The list repaints later through the event loop (invalidate).
//
// A paint failure never opens a box inside the paint: it is logged, and the
// first one of a list is shown after the paint.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/SimpleDoubleBufferCanvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Graphics;
class Picture;
class ScrollBar;
}  // namespace fw

class LibraryListboxRow;
class LibraryListboxRowButton;
class LibraryListbox;

class LibraryListboxList : public SimpleDoubleBufferCanvas {
 public:
  LibraryListboxList();
  ~LibraryListboxList() override;

  // ---- properties ------------------------------------------------------------
  int HeaderHeight() const { return HeaderPixHeight; }
  void SetHeaderHeight(int v);  // negative -> 0; repaints
  int SelectedIndex() const { return selectedIdx; }
  void SetSelectedIndex(int v);  // changeIdx without clamping
  int ListCount() const { return static_cast<int>(rows.size()); }
  int LastIndex() const { return lastAddedRow; }
  bool Resizeable() const { return resizeWidget; }
  void SetResizeable(bool v);
  int RowHeight() const { return rowPixHeight; }
  void SetRowHeight(int v);  // stored as given
  const fw::String& HeaderText() const { return HeaderTextStr; }
  void SetHeaderText(const fw::String& v);
  bool HeaderCenter() const { return HeaderonCenter; }
  void SetHeaderCenter(bool v);

  // Linked by the container when it opens; nil paints and scrolls as Value 0.
  fw::Ref<fw::ScrollBar> scroller;
  bool HasHeader = true;

  // ---- row operations ----------------------------------------------------------
  virtual void addRow(const fw::String& text);
  virtual void insertRow(int index, const fw::String& text);
  virtual void removeRow(int index);
  virtual void deleteAllRows();
  virtual fw::Ref<fw::Picture> rowPicture(int index) const;
  virtual void rowPicture(int index, fw::Ref<fw::Picture> p);
  virtual fw::Ref<LibraryListboxRowButton> rowButton(int index) const;
  virtual void rowButton(int index, fw::Ref<LibraryListboxRowButton> b);
  virtual fw::Variant rowTag(int index) const;
  virtual void rowTag(int index, const fw::Variant& v);
  virtual fw::String List(int index) const;
  virtual void List(int index, const fw::String& text);
  // The row object (nil for a bad index).
  fw::Ref<LibraryListboxRow> Row(int index) const;

  // ---- events --------------------------------------------------------------------
  fw::Event<void(LibraryListboxList&)> Change;
  // True while a Change raised by the arrow keys runs (false for a click or
  // a change the program made).
  bool ChangingByKey() const { return changingByKey; }
  fw::Event<void(LibraryListboxList&, int row)> RowButtonAction;
  fw::Event<void(LibraryListboxList&)> Update;
  fw::Event<void(LibraryListboxList&, int row, int y)> StartEdit;
  fw::Event<void(LibraryListboxList&)> HeaderClick;

  // ---- framework hooks -------------------------------------------------------------
  bool Event_MouseDown(int x, int y) override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseExit() override;
  // With the keyboard focus the list frames its selected row (or itself when
  // none is shown) in light grey, so the arrow keys' target is seen.
  void Event_GotFocus() override;
  void Event_LostFocus() override;

  bool SetDesignProperty(const fw::String& name, const fw::Variant& value) override;

  // Draws the whole list into g as a paint does (failures as a paint).
  void PaintList(fw::Graphics& g);
  // The selection change: clamped (arrow keys) or not (SelectedIndex).
  void changeIdx(int index, bool clamp);

 protected:
  void OnOpen() override;
  void OnPaint(fw::Graphics& g) override;

 private:
  bool ValidRow(int index) const { return index >= 0 && index < ListCount(); }
  int Rh() const { return rowPixHeight > 0 ? rowPixHeight : 1; }
  // The row under a point of the list at `y` (scrolled rows counted) and, in
  // inRow, the point's y inside that row.
  int RowAtY(int y, int& inRow) const;
  // The point's y measured from the top of `row`.
  int YInRow(int y, int row) const;
  int ScrollValue() const;
  void PaintRows(fw::Graphics& g);
  void PaintFocus(fw::Graphics& g);
  void ReportPaintFailure(const fw::String& what);
  // The container when the list sits in one (for its resize grip).
  LibraryListbox* Owner() const;

  fw::String HeaderTextStr;
  int HeaderPixHeight = 15;
  std::vector<fw::Ref<LibraryListboxRow>> rows;
  int selectedIdx = -1;
  bool resizeWidget = true;
  int rowPixHeight = 18;
  int lastAddedRow = -1;
  int actionRow = -1;
  int overRow = 0;
  std::int64_t lastClickTicks = 0;
  int lastClickX = 0;
  int lastClickY = 0;
  bool HeaderonCenter = true;
  bool paintFailureShown = false;
  bool gripGesture = false;  // a press the container's grip took
  bool changingByKey = false;
};

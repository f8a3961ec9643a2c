// Listbox: a list of rows and columns with optional heading.
//
// Rows and columns are 0-based. All data lives in the control (a hidden or
// never shown Listbox works as a data table); the native view mirrors it.
// Cells beyond ColumnCount are storable and read back, they are just not
// shown. Row, cell and list reads out of range throw OutOfBoundsException
// (Cell, CellTag, RowTag, List, Selected, ListIndex setter, RemoveRow).
//
// Selection and Change:
//   - ListIndex is the first selected row, -1 for none. Setting it selects
//     exactly that row (or none), scrolls it into view and raises Change
//     before returning when the selection really changed; a value outside
//     -1 .. ListCount-1 throws. A user's selection change raises Change too.
//   - Row edits (AddRow, InsertRow, RemoveRow, DeleteAllRows) never raise
//     Change: removing the selected row leaves no selection, inserting keeps
//     the selected row selected (its index moves).
//
// Painting, per cell: CellBackgroundPaint(g, row, col) with a cell-local
// Graphics, also for the empty rows below ListCount down to the bottom of the
// view; True = no default background and no selection highlight. Then, for
// rows that exist, CellTextPaint(g, row, col, x, y) with x, y = baseline
// start after alignment; False = the list draws the text with the font,
// size, style and ForeColor left in g.
//
// Clicks: MouseDown(x, y) before the selection changes (True captures and
// selects nothing) -> CellClick(row, col, x, y) (True: no selection) ->
// selection. CellClick may change the rows: a row of the click gone is then
// neither toggled nor opened. Header clicks: HeaderPressed(col) (True stops) -> SortColumn(col)
// (True stops) -> the column becomes SortedColumn (a second click on it flips
// its direction) and Sort() runs.
//
// In-place editing: EditCell(row, column) opens a one-line editor over the
// cell (the cell scrolled into view, the editor focused, its text selected);
// an editor open on another cell is committed first, at once (its CellAction
// comes before the new cell's CellGotFocus). CellGotFocus follows every
// opening. While a cell is edited:
//   - Cell(row, column) of that cell is the editor's live text; SetCell on it
//     also replaces the editor's text;
//   - every key typed reaches CellKeyDown(row, column, key) first, with the
//     layer's key codes, Tab, Return, Enter, Escape and the arrows included
//     (the window's focus traversal and default buttons never see a key of
//     the editor); True swallows the key, as does a handler that ends or moves
//     the edit;
//   - a key not swallowed: Return and Enter commit; Tab commits and opens the
//     next cell of the row whose type is TypeEditable (Shift-Tab the previous
//     one), or just commits when there is none; Escape ends the edit without
//     storing (the cell keeps its text, no CellAction); other keys edit.
// Committing (those keys, CommitEdit, EditCell, a click in the list, the focus
// going to another control) stores the editor's text in the cell and then
// raises CellAction(row, column), also when the text is unchanged. A click on
// a cell of type TypeEditable that CellClick leaves to the list opens it (a
// contextual click does not).
// Row edits (AddRow excepted), DeleteAllRows, Sort and SetColumnCount end an
// open edit without storing it. A list never shown edits all the same (the
// editor's text is kept without a widget).
//
// Drag reorder (EnableDragReorder, off by default): the user presses on a
// row and drags it; while the button is held a line shows the gap the row
// goes to, the gap between two rows nearest the pointer (below the last row:
// after it). Past the list's top or bottom edge the pointer points at the
// gap at that edge, and each move there scrolls the list a row further.
// The release moves the row there with everything it holds
// (cells, cell and row tags, types, check marks, styles, selected and
// expanded state) and then raises RowsReordered(from, to), the row's old and
// new index; a release on its own gap moves nothing and raises nothing. The
// dragged row keeps its selection throughout, no Change. A press that
// MouseDown or CellClick takes, one that opens a cell editor, and the right
// button start no drag. MoveRow(from, to) does the same from code, without
// an event (a row edit, like InsertRow).
//
// Sort() is stable. Rows are ordered by CompareRows(r1, r2, col, result):
// when it answers True, r1 sorts before r2 exactly when result < 0 (equal
// values may answer -1; the sort stays correct); otherwise the cells' texts
// compare ignoring case. Descending reverses the order of unequal rows.
#pragma once

#include <memory>
#include <vector>

#include "fw/Color.h"
#include "fw/RectControl.h"

namespace fw {

class Graphics;

class Listbox : public RectControl {
 public:
  enum CellTypes { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2, TypeEditable = 3 };
  enum SortDirections { SortDescending = -1, SortNone = 0, SortAscending = 1 };
  enum Alignments { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
  enum GridLineStyles { GridDefault = 0, GridNone = 1, GridThinDotted = 2, GridThinSolid = 3 };
  enum SelectionTypes { SelectionSingle = 0, SelectionMultiple = 1 };

  // Per-column read-outs.
  class ColumnInfo {
   public:
    ColumnInfo(const Listbox* list, int column) : list_(list), column_(column) {}
    int WidthActual() const;        // pixels after layout; 0 when hidden
    String WidthExpression() const;  // the ColumnWidths entry ("" = share)

   private:
    const Listbox* list_;
    int column_;
  };

  Listbox();
  ~Listbox() override;

  // ---- data -------------------------------------------------------------------
  int ColumnCount() const;  // default 1; 0 drops all columns from view
  void SetColumnCount(int n);
  String Cell(int row, int column) const;
  void SetCell(int row, int column, const String& text);
  Variant CellTag(int row, int column) const;
  void SetCellTag(int row, int column, const Variant& tag);
  virtual Variant RowTag(int row) const;
  virtual void SetRowTag(int row, const Variant& tag);

  // Appends a row; the texts fill columns 0, 1, ... LastIndex becomes its index.
  void AddRow(const String& text);
  void AddRow(std::initializer_list<String> cells);
  void AddRow(const std::vector<String>& cells);
  // Inserts before `row` (0 .. ListCount; ListCount appends).
  void InsertRow(int row, const String& text);
  void RemoveRow(int row);
  void DeleteAllRows();
  int ListCount() const;
  int LastIndex() const;  // row of the last AddRow/InsertRow, -1 none
  // Column headings, tab-separated (HasHeading shows them).
  String InitialValue() const;
  void SetInitialValue(const String& headings);
  String List(int row) const;  // cell 0
  void SetList(int row, const String& text);
  String Text() const;  // cell 0 of the selected row, "" for none

  // ---- columns ----------------------------------------------------------------
  // Comma list: "n" pixels, "n%" of the width, empty = equal share of what is
  // left, "0" hidden; entries beyond ColumnCount are ignored; missing ones
  // count as empty.
  String ColumnWidths() const;
  void SetColumnWidths(const String& widths);
  ColumnInfo Column(int column) const { return ColumnInfo(this, column); }
  // The widths ColumnWidths gives for a total width (exposed for layout and
  // tests): one entry per column, 0 for hidden ones.
  static std::vector<int> ComputeColumnWidths(const String& widths, int columnCount, int totalWidth);

  bool HasHeading() const;
  void SetHasHeading(bool v);
  String Heading(int column) const;
  void SetHeading(int column, const String& text);
  // The width a column needs to show its heading whole: the text in the
  // heading's font with the heading's margins. A heading wider than its
  // column is drawn from its left edge, shortened with an ellipsis.
  int HeadingWidth(int column) const;
  // Height of the header; 0 hides it. Default = DefaultRowHeight.
  int HeaderHeight() const;
  void SetHeaderHeight(int h);
  int ColumnAlignment(int column) const;
  void SetColumnAlignment(int column, int alignment);
  int ColumnType(int column) const;
  void SetColumnType(int column, int type);
  // TypeDefault = the column's type.
  int CellType(int row, int column) const;
  void SetCellType(int row, int column, int type);
  bool CellCheck(int row, int column) const;
  void SetCellCheck(int row, int column, bool checked);
  bool CellBold(int row, int column) const;
  void SetCellBold(int row, int column, bool on);
  bool CellItalic(int row, int column) const;
  void SetCellItalic(int row, int column, bool on);
  bool CellUnderline(int row, int column) const;
  void SetCellUnderline(int row, int column, bool on);
  bool ColumnsResizable() const;
  void SetColumnsResizable(bool v);

  // ---- selection and look -------------------------------------------------
  int ListIndex() const;
  void SetListIndex(int row);
  bool Selected(int row) const;
  // Raises Change when the selection changes; in single selection, selecting
  // a row deselects the others.
  void SetSelected(int row, bool on);
  int SelCount() const;
  int SelectionType() const;
  void SetSelectionType(int type);
  int ScrollPosition() const;  // first visible row
  void SetScrollPosition(int row);
  int DefaultRowHeight() const;  // default 20; -1 sets the default
  void SetDefaultRowHeight(int h);
  int GridLinesHorizontal() const;
  void SetGridLinesHorizontal(int style);
  int GridLinesVertical() const;
  void SetGridLinesVertical(int style);
  int SortedColumn() const;  // -1 none
  void SetSortedColumn(int column);
  int ColumnSortDirection(int column) const;  // default SortAscending
  void SetColumnSortDirection(int column, int direction);
  // Sorts by SortedColumn (nothing when -1); keeps the selected rows selected.
  void Sort();
  // A row's expanded state. Expanding a collapsed row raises ExpandRow (the
  // owner adds the row's children there); collapsing raises nothing.
  bool Expanded(int row) const;
  void SetExpanded(int row, bool expanded);

  // ---- drag reorder (see the class comment) ---------------------------------
  bool EnableDragReorder() const;
  void SetEnableDragReorder(bool on);
  // Moves row `from` to index `to` (both 0 .. ListCount-1) with all it holds;
  // an open edit ends without storing. No event.
  void MoveRow(int from, int to);

  // ---- in-place editing (see the class comment) ------------------------------
  void EditCell(int row, int column);
  bool IsEditing() const;
  int EditRow() const;     // -1 when no cell is edited
  int EditColumn() const;  // -1 when no cell is edited
  void CommitEdit();       // nothing when no cell is edited
  void CancelEdit();       // ends without storing; no CellAction
  // Selection in the open editor (0-based code points; clamped).
  void SelectEditText(int start, int length);
  int EditSelStart() const;
  int EditSelLength() const;
  // The open editor's look; each opening starts with a border, white
  // background and black text.
  void SetEditorLook(bool border, Color back, Color text);
  bool EditorBorder() const;
  Color EditorBackColor() const;
  Color EditorTextColor() const;

  // ---- events ---------------------------------------------------------------
  // (MouseDown, KeyDown and the other control events come from RectControl.)
  Event<void(Listbox&)> Change;
  Event<void(Listbox&)> DoubleClick;
  Event<bool(Listbox&, int row, int column, int x, int y)> CellClick;
  Event<bool(Listbox&, Graphics& g, int row, int column)> CellBackgroundPaint;
  Event<bool(Listbox&, Graphics& g, int row, int column, int x, int y)> CellTextPaint;
  Event<bool(Listbox&, int column)> HeaderPressed;
  Event<bool(Listbox&, int column)> SortColumn;
  Event<bool(Listbox&, int row1, int row2, int column, int& result)> CompareRows;
  Event<void(Listbox&, int row)> ExpandRow;
  Event<bool(Listbox&, int row, int column, const String& key)> CellKeyDown;
  Event<void(Listbox&, int row, int column)> CellGotFocus;
  Event<void(Listbox&, int row, int column)> CellAction;
  // After a user's drag moved a row from index `from` to index `to`.
  Event<void(Listbox&, int from, int to)> RowsReordered;

  virtual void Event_Change();
  void Event_DoubleClick(int x, int y) override;
  // MouseDown first, then CellClick; False lets the view select.
  bool Event_MouseDown(int x, int y) override;
  virtual bool Event_CellClick(int row, int column, int x, int y);
  virtual bool Event_CellBackgroundPaint(Graphics& g, int row, int column);
  virtual bool Event_CellTextPaint(Graphics& g, int row, int column, int x, int y);
  virtual bool Event_HeaderPressed(int column);
  virtual bool Event_SortColumn(int column);
  virtual bool Event_CompareRows(int row1, int row2, int column, int& result);
  virtual void Event_ExpandRow(int row);
  virtual bool Event_CellKeyDown(int row, int column, const String& key);
  virtual void Event_CellGotFocus(int row, int column);
  virtual void Event_CellAction(int row, int column);
  virtual void Event_RowsReordered(int from, int to);
  // While a cell is edited its keys go to CellKeyDown (class comment).
  bool Event_KeyDown(const String& key) override;

  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String& text) override;

  // Layer internals.
  struct Data;
  Data& ListData() const { return *x_; }

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;

 private:
  std::unique_ptr<Data> x_;
};

}  // namespace fw

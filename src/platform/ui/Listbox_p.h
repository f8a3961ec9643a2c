// Layer-internal state of Listbox and its Qt parts (model, view, delegate).
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "fw/Listbox.h"

namespace fw {

struct ListCell {
  String text;
  Variant tag;
  int type = Listbox::TypeDefault;
  bool check = false;
  bool bold = false, italic = false, underline = false;
};

struct ListRow {
  std::vector<ListCell> cells;  // may be longer than ColumnCount
  Variant tag;
  bool selected = false;
  bool expanded = false;
};

namespace detail {
class ListModel;
class ListView;
class CellEditor;
}  // namespace detail

struct Listbox::Data {
  std::vector<ListRow> rows;
  int columnCount = 1;
  std::vector<String> headings;
  std::vector<int> alignments, types, sortDirections;
  String columnWidths;
  bool hasHeading = false;
  int headerHeight = -1;  // -1 = DefaultRowHeight
  int defaultRowHeight = 20;
  int selectionType = SelectionSingle;
  int lastIndex = -1;
  int gridH = GridDefault, gridV = GridDefault;
  int sortedColumn = -1;
  bool columnsResizable = false;
  int scrollPosition = 0;

  // In-place editing: the edited cell (-1: none), its text while no editor
  // widget exists, and the editor's look.
  int editRow = -1, editColumn = -1;
  String editText;
  int editSelStart = 0, editSelLength = 0;
  bool editBorder = true;
  Color editBack = Color::RGB(0xFF, 0xFF, 0xFF), editFore = Color::RGB(0, 0, 0);
  QPointer<detail::CellEditor> editor;

  detail::ListModel* model = nullptr;  // owned by the view; cut off with it
  QPointer<detail::ListView> view;
  bool syncing = false;  // pushing state to the view: ignore its signals
  int painting = 0;      // inside the view's paint: layout changes wait
  bool dragReorder = false;
};

namespace detail {

// Rows and columns of the list as Qt sees them; data stays in Listbox::Data.
// Cut off, it no longer reaches the control and holds no rows and no columns
// (its view is reset to that); it goes with the view, its parent.
class ListModel : public QAbstractTableModel {
 public:
  ListModel(Listbox& list, QObject* parent) : QAbstractTableModel(parent), list_(&list) {}
  void CutOff() {
    beginResetModel();
    list_ = nullptr;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Expose the protected notifications to the control.
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginMoveRows;
  using QAbstractTableModel::endMoveRows;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;

 private:
  Listbox* list_;
};

// Paints every cell of its view through the list's paint events.
class ListDelegate : public QStyledItemDelegate {
 public:
  explicit ListDelegate(ListView* view);
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override;

 private:
  ListView* view_;  // its parent
};

// The view's top header. Its height is fixed (Relayout): its size hint is
// then that height, without measuring the text of every section, which the
// view would otherwise do at each change of columns. A heading wider than
// its section is drawn from the section's left margin, shortened with an
// ellipsis (Qt would centre it and cut it off at both ends).
class ListHeader : public QHeaderView {
 public:
  explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  QSize sizeHint() const override;

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* opt, int logicalIndex) const override;
};

// The list's view. Qt deletes it some time after the control lets go of it
// (the window's native parts go at a later turn of the event loop); from
// CutOff on it no longer reaches the control: List() is nullptr, paint and
// resize events and the list's own queued calls do nothing of the list's.
class ListView : public QTableView {
 public:
  ListView(Listbox& list, QWidget* parent);
  Listbox* List() const { return list_; }
  void CutOff() { list_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Drag reorder: a press on a row arms it, a move past the drag distance
  // starts it (the view's own drag selection is left out), the release
  // moves the row. The right button's release changes no selection (its
  // menu may have selected another row meanwhile).
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // The gap (0 .. rows) nearest viewport y.
  int GapAt(int y) const;

  Listbox* list_;
  int dragRow_ = -1;  // the pressed row while a drag is armed or running
  QPoint dragFrom_;
  bool dragging_ = false;
  int dropGap_ = -1;
};

// The one-line editor over an edited cell, a child of the view's viewport.
// Losing the focus to another control commits the edit (after the event, so
// a click inside the list is decided by the list's own mouse handling).
class CellEditor : public QLineEdit {
 public:
  CellEditor(Listbox& list, QWidget* parent) : QLineEdit(parent), list_(&list) {}
  void CutOff() { list_ = nullptr; }
  // Takes the focus back with the selection it had when it lost it (losing
  // the focus clears a line edit's selection).
  void TakeFocusBack();

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  Listbox* list_;
  int lostStart_ = -1, lostLength_ = 0;
};

// Paints one cell (row may be past the last row: background only) into the
// rectangle r of the painter.
void PaintListCell(Listbox& list, QPainter* p, const QRect& r, int row, int column, bool selected,
                   const QPalette& pal);

}  // namespace detail
}  // namespace fw

/*
 * Implements a multi-column list control whose rows, headings, selection and open edit live in the
 * control's own data, while a Qt table view is attached when a native widget is created and cut
 * off when that goes. Setters change the data first and then push it to the view through Relayout,
 * SyncSelection or a plain repaint. Input travels the other way: view signals and mouse or key
 * events update the data and raise the control's events. The syncing flag keeps pushed selections
 * from returning as user changes. Calls that shift existing rows cancel an open edit first,
 * because the edit is remembered by row number.
 */
#include "fw/Listbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "draw/Fonts_p.h"
#include "draw/Graphics_p.h"
#include "fw/Graphics.h"
#include "fw/Keyboard.h"
#include "fw/Text.h"
#include "ui/Control_p.h"
#include "ui/Listbox_p.h"

namespace fw {

using detail::FromQ;
using detail::ToQ;

namespace {

constexpr int kTextPad = 3;   // left/right padding of cell text
// Side of the check box in pixels. Painting and the click test in Event_MouseDown both use it, so
// the drawn box and its hit zone change together.
constexpr int kCheckSize = 14;

// Does not return, so callers can index straight after their range test without an else branch.
[[noreturn]] void OutOfRange(const char* what) {
  throw OutOfBoundsException(String("Listbox.") + what + ": index out of range");
}

// Write access to a sparse vector: entries up to i are created on demand. With size 2 and i = 4
// the vector becomes 5 long and entries 2, 3 and 4 get the fill value. A negative i is not caught
// here, so callers test it first. The reference lasts until the vector grows again.
template <class T>
T& Grow(std::vector<T>& v, int i, const T& fill = T()) {
  if (static_cast<int>(v.size()) <= i) v.resize(i + 1, fill);
  return v[i];
}

// Read access matching Grow: an index outside the vector yields the fallback and nothing is
// created. This is why a row may store fewer cells than the list has columns.
template <class T>
T At(const std::vector<T>& v, int i, T fallback) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

}  // namespace

// ---- construction ---------------------------------------------------------------

namespace {

// Lets go of the view: Qt deletes it later (with the window's native parts, or
// the control's own deleteLater), and until then nothing of it may reach the
// control: its paint and resize events, its signals and the list's queued
// calls see no list, and the model, cut off, holds no rows or columns (the
// view and its headers are reset to that), so their pending layout timers
// find none. The model goes with the view. (Cutting off is a reset, not a
// change of model: Qt's setModel reconnects each view and header by name,
// which made closing a window with lists slow.)
void DropEditorWidget(Listbox::Data& x) {
  if (detail::CellEditor* e = x.editor.data()) {
    // The pointer is cleared and the editor cut off before hide(), because hiding a focused widget
    // makes it lose focus, and that must not commit the edit being dropped. Deletion is deferred
    // since the call can come from a timer callback that runs on the editor itself.
    x.editor = nullptr;
    e->CutOff();
    e->hide();
    e->deleteLater();
  }
}

void CutOffView(Listbox::Data& x) {
  if (x.editor) {  // the text lives on without the widget
    x.editText = FromQ(x.editor->text());
    // selectionStart() is -1 when nothing is selected; the caret position is kept then, so a
    // rebuilt editor gets its caret back.
    x.editSelStart = x.editor->selectionStart() < 0 ? x.editor->cursorPosition() : x.editor->selectionStart();
    x.editSelLength = static_cast<int>(x.editor->selectedText().size());
  }
  DropEditorWidget(x);
  detail::ListView* v = x.view.data();
  // Cleared before the view is hidden, so code reached from hide() already finds the list without
  // a view. The model is touched only while the view exists, because it goes with the view.
  x.view = nullptr;
  if (v) {
    v->CutOff();
    v->hide();
    if (x.model) x.model->CutOff();
  }
  x.model = nullptr;
}

}  // namespace

Listbox::Listbox() : x_(std::make_unique<Data>()) {}
Listbox::~Listbox() { CutOffView(*x_); }

// ---- helpers on the view ----------------------------------------------------------

namespace {

detail::ListView* ViewOf(const Listbox::Data& x) { return x.view.data(); }

// Pushes the selection state to the view without raising anything.
void SyncSelection(Listbox& lb) {
  Listbox::Data& x = lb.ListData();
  detail::ListView* v = ViewOf(x);
  if (!v || !v->selectionModel()) return;
  // The old value is restored at the end instead of false, so a sync inside another guarded
  // section does not lift the outer guard.
  const bool was = x.syncing;
  x.syncing = true;
  QItemSelection sel;
  const int cols = std::max(1, x.columnCount);
  int first = -1;
  // Gathers neighbouring selected rows into ranges, running one step past the end so that a range
  // reaching the last row is closed too. With rows 1, 2 and 4 of 5 selected, it adds 1-2 at r = 3
  // and 4-4 at r = 5.
  for (int r = 0; r <= static_cast<int>(x.rows.size()); ++r) {
    const bool on = r < static_cast<int>(x.rows.size()) && x.rows[r].selected;
    if (on && first < 0) first = r;
    if (!on && first >= 0) {
      sel.select(x.model->index(first, 0), x.model->index(r - 1, cols - 1));
      first = -1;
    }
  }
  // ClearAndSelect replaces whatever the view had, so the row flags win over the view's own
  // selection.
  v->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const int li = lb.ListIndex();
  // NoUpdate moves the current index, from which keyboard navigation starts, without touching the
  // selection just set.
  if (li >= 0) v->selectionModel()->setCurrentIndex(x.model->index(li, 0), QItemSelectionModel::NoUpdate);
  x.syncing = was;
  v->viewport()->update();
}

// Brings column widths, header, sort arrow and row height of the view in line with the data. It
// does nothing without a view, so setters can call it at any time; CreateWidget calls it once the
// view exists.
void Relayout(Listbox& lb) {
  Listbox::Data& x = lb.ListData();
  detail::ListView* v = ViewOf(x);
  if (!v) return;
  const int cols = std::max(0, x.columnCount);
  const std::vector<int> w = Listbox::ComputeColumnWidths(x.columnWidths, cols, v->viewport()->width());
  for (int c = 0; c < cols; ++c) {
    // A column computed as zero wide is hidden instead of sized, and paintEvent skips hidden
    // columns in the empty rows as well.
    v->setColumnHidden(c, w[c] <= 0);
    if (w[c] > 0) v->setColumnWidth(c, w[c]);
  }
  const int hh = lb.HeaderHeight();
  QHeaderView* h = v->horizontalHeader();
  // A header height of 0 hides the header even when HasHeading is on.
  h->setVisible(x.hasHeading && hh > 0);
  h->setFixedHeight(std::max(0, hh));
  h->setSectionResizeMode(x.columnsResizable ? QHeaderView::Interactive : QHeaderView::Fixed);
  if (x.sortedColumn >= 0 && x.sortedColumn < cols) {
    h->setSortIndicatorShown(true);
    h->setSortIndicator(x.sortedColumn, lb.ColumnSortDirection(x.sortedColumn) == Listbox::SortDescending
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder);
  } else {
    h->setSortIndicatorShown(false);
  }
  v->verticalHeader()->setDefaultSectionSize(x.defaultRowHeight);
  v->viewport()->update();
}

// The model is rebuilt as a whole (column count, sort): selection re-pushed.
void ResetModel(Listbox& lb) {
  Listbox::Data& x = lb.ListData();
  if (!x.model) return;
  const bool was = x.syncing;
  // While the view handles the reset, a selection change it reports must not be written back into
  // the rows; SyncSelection afterwards restores the view from them.
  x.syncing = true;
  x.model->beginResetModel();
  x.model->endResetModel();
  x.syncing = was;
  Relayout(lb);
  SyncSelection(lb);
}

void UpdateView(const Listbox::Data& x) {
  if (detail::ListView* v = ViewOf(x)) v->viewport()->update();
}

}  // namespace

// ---- data -------------------------------------------------------------------------

int Listbox::ColumnCount() const { return x_->columnCount; }

// Negative counts become 0. An open edit is cancelled and its typed text lost. Cells beyond the
// new count stay stored in their rows, so they show again if the count is raised later.
void Listbox::SetColumnCount(int n) {
  n = std::max(0, n);
  if (n == x_->columnCount) return;
  CancelEdit();
  x_->columnCount = n;
  ResetModel(*this);
}

// While a cell is being edited its text is what the editor holds now, or the saved edit text when
// there is no widget, not what the row stores. A column past the stored cells reads as empty text,
// but a negative one throws.
String Listbox::Cell(int row, int column) const {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("Cell");
  if (row == x_->editRow && column == x_->editColumn) {
    if (x_->editor) return FromQ(x_->editor->text());
    return x_->editText;
  }
  return At(x_->rows[row].cells, column, ListCell()).text;
}

void Listbox::SetCell(int row, int column, const String& text) {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("Cell");
  Grow(x_->rows[row].cells, column).text = text;
  // The cell under edit must be changed in both places, or a later commit would overwrite the new
  // text with the old edit text. The caret goes to the end with nothing selected.
  if (row == x_->editRow && column == x_->editColumn) {
    x_->editText = text;
    x_->editSelStart = static_cast<int>(text.Length());
    x_->editSelLength = 0;
    if (x_->editor) x_->editor->setText(ToQ(text));
  }
  UpdateView(*x_);
}

Variant Listbox::CellTag(int row, int column) const {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("CellTag");
  return At(x_->rows[row].cells, column, ListCell()).tag;
}

void Listbox::SetCellTag(int row, int column, const Variant& tag) {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("CellTag");
  Grow(x_->rows[row].cells, column).tag = tag;
}

Variant Listbox::RowTag(int row) const {
  if (row < 0 || row >= ListCount()) OutOfRange("RowTag");
  return x_->rows[row].tag;
}

void Listbox::SetRowTag(int row, const Variant& tag) {
  if (row < 0 || row >= ListCount()) OutOfRange("RowTag");
  x_->rows[row].tag = tag;
}

bool Listbox::Expanded(int row) const {
  if (row < 0 || row >= ListCount()) OutOfRange("Expanded");
  return x_->rows[row].expanded;
}

// ExpandRow is raised only on the change from collapsed to expanded; collapsing, or setting the
// same state again, raises nothing.
void Listbox::SetExpanded(int row, bool expanded) {
  if (row < 0 || row >= ListCount()) OutOfRange("Expanded");
  if (x_->rows[row].expanded == expanded) return;
  x_->rows[row].expanded = expanded;
  if (expanded) Event_ExpandRow(row);
}

void Listbox::Event_ExpandRow(int row) { ExpandRow(*this, row); }

void Listbox::AddRow(const String& text) { AddRow(std::vector<String>{text}); }
void Listbox::AddRow(std::initializer_list<String> cells) { AddRow(std::vector<String>(cells)); }

// An open edit can stay open here: the new row goes at the end, so the edited row keeps its
// number. The model, which reads its row count from this list, must be told before and after the
// row is stored.
void Listbox::AddRow(const std::vector<String>& cells) {
  ListRow r;
  for (const auto& t : cells) r.cells.emplace_back().text = t;
  const int at = ListCount();
  if (x_->model) x_->model->beginInsertRows({}, at, at);
  x_->rows.push_back(std::move(r));
  if (x_->model) x_->model->endInsertRows();
  x_->lastIndex = at;  // appending moves no selected row: nothing to sync
}

// A row equal to ListCount() is allowed and appends. The edit is cancelled because the rows from
// this position on get new numbers.
void Listbox::InsertRow(int row, const String& text) {
  if (row < 0 || row > ListCount()) OutOfRange("InsertRow");
  CancelEdit();
  ListRow r;
  r.cells.emplace_back().text = text;
  if (x_->model) x_->model->beginInsertRows({}, row, row);
  x_->rows.insert(x_->rows.begin() + row, std::move(r));
  if (x_->model) x_->model->endInsertRows();
  x_->lastIndex = row;
  // The row flags moved along with their rows, so the view is given the selection at its new
  // positions.
  SyncSelection(*this);
}

void Listbox::RemoveRow(int row) {
  if (row < 0 || row >= ListCount()) OutOfRange("RemoveRow");
  CancelEdit();
  const bool was = x_->syncing;
  x_->syncing = true;  // the view drops the row's selection: no Change
  if (x_->model) x_->model->beginRemoveRows({}, row, row);
  x_->rows.erase(x_->rows.begin() + row);
  if (x_->model) x_->model->endRemoveRows();
  x_->syncing = was;
  // Keeps LastIndex within the list; removing the only row leaves it at -1.
  if (x_->lastIndex >= ListCount()) x_->lastIndex = ListCount() - 1;
  SyncSelection(*this);
}

// No Change is raised even if a selected row goes: the guard blocks the view's reports during the
// reset, and the final sync only finds an empty list.
void Listbox::DeleteAllRows() {
  CancelEdit();
  const bool was = x_->syncing;
  x_->syncing = true;
  if (x_->model) x_->model->beginResetModel();
  x_->rows.clear();
  if (x_->model) x_->model->endResetModel();
  x_->syncing = was;
  x_->lastIndex = -1;
  SyncSelection(*this);
}

int Listbox::ListCount() const { return static_cast<int>(x_->rows.size()); }
int Listbox::LastIndex() const { return x_->lastIndex; }

// Joins the headings with tabs, the form that SetInitialValue splits again.
String Listbox::InitialValue() const {
  String s;
  for (std::size_t i = 0; i < x_->headings.size(); ++i) {
    if (i) s += "\t";
    s += x_->headings[i];
  }
  return s;
}

void Listbox::SetInitialValue(const String& headings) {
  x_->headings.clear();
  // Splitting an empty string would give one empty part, so the test is what makes an empty value
  // mean no headings at all.
  if (!headings.IsEmpty())
    for (const QString& h : ToQ(headings).split(u'\t')) x_->headings.push_back(FromQ(h));
  // With no columns or one column the last section is 0, which keeps the range from ending before
  // it starts.
  if (x_->model) emit x_->model->headerDataChanged(Qt::Horizontal, 0, std::max(0, x_->columnCount - 1));
}

String Listbox::List(int row) const {
  if (row < 0 || row >= ListCount()) OutOfRange("List");
  return Cell(row, 0);
}

void Listbox::SetList(int row, const String& text) {
  if (row < 0 || row >= ListCount()) OutOfRange("List");
  SetCell(row, 0, text);
}

// Gives the first column of the topmost selected row, or empty text when nothing is selected.
String Listbox::Text() const {
  const int i = ListIndex();
  return i < 0 ? String() : Cell(i, 0);
}

// ---- columns --------------------------------------------------------------------------

String Listbox::ColumnWidths() const { return x_->columnWidths; }

void Listbox::SetColumnWidths(const String& widths) {
  x_->columnWidths = widths;
  Relayout(*this);
}

// Turns a comma list of pixel numbers, percentages and "*" into one pixel width per column. Fixed
// and percentage entries are taken first, and the shares divide what remains. "50,*,25%" with 3
// columns and a total of 200 gives 50, 100 and 50. Entries beyond columnCount are ignored.
std::vector<int> Listbox::ComputeColumnWidths(const String& widths, int columnCount, int totalWidth) {
  std::vector<int> out(std::max(0, columnCount), 0);
  if (columnCount <= 0) return out;
  QStringList parts = ToQ(widths).split(u',');
  if (widths.IsEmpty()) parts.clear();
  std::vector<bool> share(columnCount, false);
  int fixed = 0, shares = 0;
  for (int c = 0; c < columnCount; ++c) {
    const QString e = c < parts.size() ? parts[c].trimmed() : QString();
    // Columns without an entry count as shares too, so an empty expression divides the whole width
    // evenly.
    if (e.isEmpty() || e == u"*") {
      share[c] = true;
      ++shares;
      continue;
    }
    bool ok = false;
    double v;
    // Percentages refer to the whole width, not to what the fixed columns leave.
    if (e.endsWith(u'%')) {
      v = e.chopped(1).trimmed().toDouble(&ok) * totalWidth / 100.0;
    } else {
      v = e.toDouble(&ok);
    }
    // Negative widths become 0. An unreadable entry adds nothing to the fixed sum and gets its
    // width from the share pass below.
    out[c] = ok ? std::max(0, static_cast<int>(std::lround(v))) : 0;
    if (!ok) {  // unreadable entry: treat as a share
      share[c] = true;
      ++shares;
    }
    fixed += out[c];
  }
  if (shares > 0) {
    // When the fixed columns already use up the width, the rest is 0 and the share columns come
    // out 0 wide, which Relayout shows as hidden.
    const int rest = std::max(0, totalWidth - fixed);
    const int each = rest / shares;
    // Integer division can leave up to shares - 1 pixels over. Three shares of 100 get 33 each
    // with 1 left, so the widths are 34, 33 and 33 and add up exactly.
    int left = rest - each * shares;  // spread the remainder from the left
    for (int c = 0; c < columnCount; ++c)
      if (share[c]) {
        out[c] = each + (left > 0 ? 1 : 0);
        if (left > 0) --left;
      }
  }
  return out;
}

// Computed from the stored width expression, not read from the header. Without a view the
// control's own width stands in for the viewport's.
int Listbox::ColumnInfo::WidthActual() const {
  const Listbox::Data& x = list_->ListData();
  if (column_ < 0 || column_ >= x.columnCount) OutOfRange("Column");
  const detail::ListView* v = x.view.data();
  const int total = v ? v->viewport()->width() : list_->Width();
  return ComputeColumnWidths(x.columnWidths, x.columnCount, total)[column_];
}

// Returns the column's entry as written, trimmed, and empty text for a column that the expression
// does not reach.
String Listbox::ColumnInfo::WidthExpression() const {
  const Listbox::Data& x = list_->ListData();
  if (column_ < 0 || column_ >= x.columnCount) OutOfRange("Column");
  const QStringList parts = ToQ(x.columnWidths).split(u',');
  return column_ < parts.size() ? FromQ(parts[column_].trimmed()) : String();
}

bool Listbox::HasHeading() const { return x_->hasHeading; }
void Listbox::SetHasHeading(bool v) {
  x_->hasHeading = v;
  Relayout(*this);
}

String Listbox::Heading(int column) const {
  if (column < 0) OutOfRange("Heading");
  return At(x_->headings, column, String());
}

// Headings may be set beyond the current column count; any gap before the new one is filled with
// empty headings.
void Listbox::SetHeading(int column, const String& text) {
  if (column < 0) OutOfRange("Heading");
  Grow(x_->headings, column) = text;
  if (x_->model) emit x_->model->headerDataChanged(Qt::Horizontal, column, column);
}

// Asks the Qt style how wide a header section with this text wants to be. It works without a view
// by using the application's style and its font for header views.
int Listbox::HeadingWidth(int column) const {
  if (column < 0) OutOfRange("HeadingWidth");
  // The application object must exist before its fonts and style are asked for, and this method
  // may be called before any widget was made.
  detail::EnsureQtApp();
  detail::AwaitFontConfig();
  QHeaderView* header = x_->view ? x_->view->horizontalHeader() : nullptr;
  QStyleOptionHeader opt;
  opt.orientation = Qt::Horizontal;
  opt.section = column;
  opt.text = ToQ(Heading(column));
  opt.fontMetrics = QFontMetrics(header ? header->font() : QApplication::font("QHeaderView"));
  QStyle* style = header ? header->style() : QApplication::style();
  return style->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
}

// A negative stored height means that the header follows the row height, also when that changes
// later.
int Listbox::HeaderHeight() const { return x_->headerHeight < 0 ? x_->defaultRowHeight : x_->headerHeight; }
void Listbox::SetHeaderHeight(int h) {
  x_->headerHeight = h;
  Relayout(*this);
}

// Columns that were never given an alignment read as AlignDefault, and a negative column does not
// throw here, unlike in the setter.
int Listbox::ColumnAlignment(int column) const { return At(x_->alignments, column, int(AlignDefault)); }
void Listbox::SetColumnAlignment(int column, int alignment) {
  if (column < 0) OutOfRange("ColumnAlignment");
  Grow(x_->alignments, column, int(AlignDefault)) = alignment;
  UpdateView(*x_);
}

int Listbox::ColumnType(int column) const { return At(x_->types, column, int(TypeDefault)); }
void Listbox::SetColumnType(int column, int type) {
  if (column < 0) OutOfRange("ColumnType");
  Grow(x_->types, column, int(TypeDefault)) = type;
  UpdateView(*x_);
}

int Listbox::CellType(int row, int column) const {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("CellType");
  return At(x_->rows[row].cells, column, ListCell()).type;
}

void Listbox::SetCellType(int row, int column, int type) {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("CellType");
  Grow(x_->rows[row].cells, column).type = type;
  UpdateView(*x_);
}

// Makes a getter and a Set method for one on/off property of a cell. Reading a cell that was never
// stored gives the ListCell default without creating it; writing creates the cells up to that
// column.
#define FW_CELL_FLAG(Name, field)                                              \
  bool Listbox::Name(int row, int column) const {                              \
    if (row < 0 || row >= ListCount() || column < 0) OutOfRange(#Name);        \
    return At(x_->rows[row].cells, column, ListCell()).field;                  \
  }                                                                            \
  void Listbox::Set##Name(int row, int column, bool on) {                      \
    if (row < 0 || row >= ListCount() || column < 0) OutOfRange(#Name);        \
    Grow(x_->rows[row].cells, column).field = on;                              \
    UpdateView(*x_);                                                           \
  }
FW_CELL_FLAG(CellCheck, check)
FW_CELL_FLAG(CellBold, bold)
FW_CELL_FLAG(CellItalic, italic)
FW_CELL_FLAG(CellUnderline, underline)
#undef FW_CELL_FLAG

bool Listbox::ColumnsResizable() const { return x_->columnsResizable; }
void Listbox::SetColumnsResizable(bool v) {
  x_->columnsResizable = v;
  Relayout(*this);
}

// ---- selection ----------------------------------------------------------------------

int Listbox::ListIndex() const {
  // The selection is kept as a flag on each row, so the index is found by scanning. With several
  // rows selected the topmost one is the answer.
  for (std::size_t r = 0; r < x_->rows.size(); ++r)
    if (x_->rows[r].selected) return static_cast<int>(r);
  return -1;
}

// Makes this row the only selected one; -1 deselects everything. The view is brought up to date
// and scrolled before Change is raised, and Change comes once at most, and not at all if no flag
// differed.
void Listbox::SetListIndex(int row) {
  if (row < -1 || row >= ListCount()) OutOfRange("ListIndex");
  bool changed = false;
  for (int r = 0; r < ListCount(); ++r) {
    const bool on = r == row;
    if (x_->rows[r].selected != on) {
      x_->rows[r].selected = on;
      changed = true;
    }
  }
  SyncSelection(*this);
  if (row >= 0)
    if (detail::ListView* v = ViewOf(*x_)) v->scrollTo(x_->model->index(row, 0));
  if (changed) Event_Change();
}

bool Listbox::Selected(int row) const {
  if (row < 0 || row >= ListCount()) OutOfRange("Selected");
  return x_->rows[row].selected;
}

void Listbox::SetSelected(int row, bool on) {
  if (row < 0 || row >= ListCount()) OutOfRange("Selected");
  bool changed = x_->rows[row].selected != on;
  x_->rows[row].selected = on;
  // In single mode, selecting a row clears the others. Deselecting a row selects no other, so the
  // list may end up with no selection.
  if (on && x_->selectionType == SelectionSingle)
    for (int r = 0; r < ListCount(); ++r)
      if (r != row && x_->rows[r].selected) {
        x_->rows[r].selected = false;
        changed = true;
      }
  // The view shows every selection already: only a change is handed on
  // (deselecting a whole list row by row stays linear).
  if (!changed) return;
  SyncSelection(*this);
  Event_Change();
}

int Listbox::SelCount() const {
  return static_cast<int>(std::count_if(x_->rows.begin(), x_->rows.end(), [](const ListRow& r) { return r.selected; }));
}

int Listbox::SelectionType() const { return x_->selectionType; }
void Listbox::SetSelectionType(int type) {
  // Any value other than SelectionMultiple is taken as single selection.
  x_->selectionType = type == SelectionMultiple ? SelectionMultiple : SelectionSingle;
  if (detail::ListView* v = ViewOf(*x_))
    v->setSelectionMode(x_->selectionType == SelectionMultiple ? QAbstractItemView::ExtendedSelection
                                                               : QAbstractItemView::SingleSelection);
}

// The view scrolls by whole rows, so its scroll bar value is the number of the top row. Without a
// view the stored position is returned.
int Listbox::ScrollPosition() const {
  if (detail::ListView* v = ViewOf(*x_)) return v->verticalScrollBar()->value();
  return x_->scrollPosition;
}

void Listbox::SetScrollPosition(int row) {
  // The position is stored even without a view; CreateWidget applies it later. The inner max keeps
  // the clamp range valid for an empty list, where the result is 0.
  x_->scrollPosition = std::clamp(row, 0, std::max(0, ListCount() - 1));
  if (detail::ListView* v = ViewOf(*x_)) v->verticalScrollBar()->setValue(x_->scrollPosition);
}

int Listbox::DefaultRowHeight() const { return x_->defaultRowHeight; }
void Listbox::SetDefaultRowHeight(int h) {
  // A negative height selects the default of 20, and 0 is raised to 1, because the empty rows in
  // paintEvent are stepped by this height.
  x_->defaultRowHeight = h < 0 ? 20 : std::max(1, h);
  detail::ListView* v = ViewOf(*x_);
  if (!v) return;
  if (x_->painting == 0) return Relayout(*this);
  // A height set while painting applies after this paint.
  QPointer<detail::ListView> pv = v;
  // By the time the queued call runs the view may have been deleted or cut off from the list, so
  // both are tested again.
  QMetaObject::invokeMethod(
      v, [pv] { if (pv && pv->List()) Relayout(*pv->List()); }, Qt::QueuedConnection);
}

int Listbox::GridLinesHorizontal() const { return x_->gridH; }
void Listbox::SetGridLinesHorizontal(int style) {
  x_->gridH = style;
  UpdateView(*x_);
}
int Listbox::GridLinesVertical() const { return x_->gridV; }
void Listbox::SetGridLinesVertical(int style) {
  x_->gridV = style;
  UpdateView(*x_);
}

int Listbox::SortedColumn() const { return x_->sortedColumn; }
// Any negative column means unsorted. This moves only the header arrow; the rows stay put until
// Sort is called.
void Listbox::SetSortedColumn(int column) {
  x_->sortedColumn = column < 0 ? -1 : column;
  Relayout(*this);
}

// SortNone reads as ascending, so callers have just two directions to deal with.
int Listbox::ColumnSortDirection(int column) const {
  const int d = At(x_->sortDirections, column, int(SortAscending));
  return d == SortNone ? SortAscending : d;
}

void Listbox::SetColumnSortDirection(int column, int direction) {
  if (column < 0) OutOfRange("ColumnSortDirection");
  Grow(x_->sortDirections, column, int(SortAscending)) = direction;
  Relayout(*this);
}

// Stable merge sort of row positions. `before(a, b)` says a must come first;
// it is only trusted when the comparison is not answered "less" both ways
// (a comparator answering -1 for equal values), so equal rows keep their
// order whatever the comparator says about them.
void Listbox::Sort() {
  const int col = x_->sortedColumn;
  const int n = ListCount();
  if (col < 0 || n < 2) return;
  CancelEdit();
  const bool descending = ColumnSortDirection(col) == SortDescending;
  // The CompareRows event decides if a handler answers it; otherwise the cell texts are compared
  // with CompareFolded.
  auto less = [&](int a, int b) {
    int result = 0;
    if (Event_CompareRows(a, b, col, result)) return result < 0;
    return Cell(a, col).CompareFolded(Cell(b, col)) < 0;
  };
  // True when b must move ahead of a (a stands before b now).
  auto jumps = [&](int a, int b) {
    // Asking both ways costs two comparisons, but exposes equal rows and contradictory answers.
    // For descending order the roles swap: b jumps ahead when a is the smaller one.
    const bool ba = less(b, a), ab = less(a, b);
    if (ba == ab) return false;  // equal, or contradictory: keep the order
    return descending ? ab : ba;
  };
  std::vector<int> order(n), tmp(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // Merges runs bottom-up, doubling their length on each pass: for n = 5 the widths are 1, 2 and
  // 4. The min calls shorten the last runs, and an empty right half is simply copied.
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) tmp[k++] = jumps(order[i], order[j]) ? order[j++] : order[i++];
      while (i < mid) tmp[k++] = order[i++];
      while (j < hi) tmp[k++] = order[j++];
    }
    // Each pass writes every slot of tmp, leftovers included, so swapping is enough and nothing
    // has to be copied back.
    order.swap(tmp);
  }
  std::vector<ListRow> sorted;
  sorted.reserve(n);
  // The rows move only now. During the merge only positions were shuffled, so the row numbers
  // given to CompareRows stayed valid throughout.
  for (int i : order) sorted.push_back(std::move(x_->rows[i]));
  x_->rows.swap(sorted);
  ResetModel(*this);
}

// ---- drag reorder ----------------------------------------------------------------------

bool Listbox::EnableDragReorder() const { return x_->dragReorder; }
void Listbox::SetEnableDragReorder(bool on) { x_->dragReorder = on; }

// Here `to` is the row's final index. With rows A B C D, MoveRow(1, 3) first erases B, leaving A C
// D, and then inserts it at 3, giving A C D B.
void Listbox::MoveRow(int from, int to) {
  if (from < 0 || from >= ListCount() || to < 0 || to >= ListCount()) OutOfRange("MoveRow");
  if (from == to) return;
  CancelEdit();
  const bool was = x_->syncing;
  x_->syncing = true;  // the selection moves with its row: no Change
  // Qt wants the destination as the row to insert before, counted while the moved row is still in
  // place. Moving 1 to 3 therefore passes 4, while moving 3 to 1 passes 1.
  if (x_->model) x_->model->beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  ListRow row = std::move(x_->rows[from]);
  x_->rows.erase(x_->rows.begin() + from);
  x_->rows.insert(x_->rows.begin() + to, std::move(row));
  if (x_->model) x_->model->endMoveRows();
  x_->syncing = was;
  SyncSelection(*this);
  UpdateView(*x_);
}

// Raised after a drag by the user; MoveRow called from code does not raise it.
void Listbox::Event_RowsReordered(int from, int to) { RowsReordered(*this, from, to); }

// ---- events ------------------------------------------------------------------------------

void Listbox::Event_Change() { Change(*this); }
void Listbox::Event_DoubleClick(int, int) { DoubleClick(*this); }
// For the events that return bool, true means the handler has dealt with the matter and the
// built-in step, such as toggling, highlighting, drawing or sorting, is skipped.
bool Listbox::Event_CellClick(int row, int column, int x, int y) { return CellClick(*this, row, column, x, y); }
bool Listbox::Event_CellBackgroundPaint(Graphics& g, int row, int column) {
  return CellBackgroundPaint(*this, g, row, column);
}
bool Listbox::Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
  return CellTextPaint(*this, g, row, column, x, y);
}
bool Listbox::Event_HeaderPressed(int column) { return HeaderPressed(*this, column); }
bool Listbox::Event_SortColumn(int column) { return SortColumn(*this, column); }
bool Listbox::Event_CompareRows(int row1, int row2, int column, int& result) {
  return CompareRows(*this, row1, row2, column, result);
}

bool Listbox::Event_MouseDown(int x, int y) {
  // A press in the list ends an open edit before anything else sees it.
  CommitEdit();
  if (RectControl::Event_MouseDown(x, y)) return true;
  detail::ListView* v = ViewOf(*x_);
  if (!v) return false;
  // The position arrives relative to the whole view, while rows and columns are measured in its
  // viewport, which starts below the header.
  const QPoint p = v->viewport()->mapFrom(v, QPoint(x, y));
  if (!v->viewport()->rect().contains(p)) return false;  // header, frame
  const int row = v->rowAt(p.y()), col = v->columnAt(p.x());
  if (row < 0 || col < 0) return false;
  // The handler gets the position inside the cell; the same x value decides below whether the
  // check box was hit.
  const int cx = p.x() - v->columnViewportPosition(col), cy = p.y() - v->rowViewportPosition(row);
  if (Event_CellClick(row, col, cx, cy)) return true;
  // A handler that refilled the list leaves no row of the click to toggle or
  // open (the view's own press then finds what stands there now).
  if (row >= ListCount()) return false;
  // A click on a check box toggles it (the row is selected as well).
  const int type = CellType(row, col) == TypeDefault ? ColumnType(col) : CellType(row, col);
  // The hit zone runs from the cell's left edge to just past the box: 3 + 14 + 2 = 19, so x from 0
  // to 18 toggles. A click further right only selects the row.
  if (type == TypeCheckbox && cx < kTextPad + kCheckSize + 2) SetCellCheck(row, col, !CellCheck(row, col));
  // The state is tested again because handlers have run since the click began: one may have opened
  // an edit already or removed rows. A contextual click does not open an editor.
  if (type == TypeEditable && !IsEditing() && row < ListCount() && !IsContextualClick()) EditCell(row, col);
  // The press goes on to the view, which takes the focus: the editor gets it
  // back once the press is done.
  if (x_->editor) {
    QPointer<detail::CellEditor> e = x_->editor;
    // A zero timer runs after the current press has been handled. With the editor as its context,
    // the call is dropped if the editor is deleted first.
    QTimer::singleShot(0, e, [e] {
      if (e) e->TakeFocusBack();
    });
  }
  return false;
}

// ---- in-place editing -----------------------------------------------------------------

namespace {

// A type set on the cell itself wins over the type of its column.
int EditableType(const Listbox& lb, int row, int column) {
  return lb.CellType(row, column) == Listbox::TypeDefault ? lb.ColumnType(column) : lb.CellType(row, column);
}

// Puts the editor exactly over its cell. It has to be called again whenever the cell moves on
// screen, so scrolling and resizing both lead here.
void PlaceEditor(Listbox& lb) {
  Listbox::Data& x = lb.ListData();
  detail::ListView* v = ViewOf(x);
  if (!v || !x.editor || !x.model) return;
  const QRect r = v->visualRect(x.model->index(x.editRow, x.editColumn));
  x.editor->setGeometry(r);
}

// Applies the look kept in the list data, so an editor built later for the same edit looks the
// same.
void StyleEditor(Listbox::Data& x) {
  if (!x.editor) return;
  const QColor back = detail::ToQColor(x.editBack), fore = detail::ToQColor(x.editFore);
  x.editor->setFrame(x.editBorder);
  QPalette pal = x.editor->palette();
  pal.setColor(QPalette::Base, back);
  pal.setColor(QPalette::Text, fore);
  x.editor->setPalette(pal);
  x.editor->setAutoFillBackground(true);
}

// Makes the editor widget over the edited cell when the list has a view.
void OpenEditorWidget(Listbox& lb) {
  Listbox::Data& x = lb.ListData();
  detail::ListView* v = ViewOf(x);
  // Without a view the edit exists only as data, and CreateWidget comes back here to give it a
  // widget.
  if (!v || !x.model) return;
  auto* e = new detail::CellEditor(lb, v->viewport());
  detail::ApplyFont(lb, e);
  e->setText(ToQ(x.editText));
  x.editor = e;
  StyleEditor(x);
  // Scrolling comes before placing, because the cell's rectangle depends on the scroll position.
  v->scrollTo(x.model->index(x.editRow, x.editColumn));
  PlaceEditor(lb);
  // The selection is set after the text, since setting the text of a line edit resets it.
  e->setSelection(x.editSelStart, x.editSelLength);
  e->show();
  e->setFocus(Qt::OtherFocusReason);
}

// Ends the edit; the text the editor had.
String CloseEdit(Listbox& lb) {
  Listbox::Data& x = lb.ListData();
  // Text and focus state must be read before the editor is dropped, as both come from the widget.
  const String text = x.editor ? FromQ(x.editor->text()) : x.editText;
  const bool hadFocus = x.editor && x.editor->hasFocus();
  detail::ListView* v = ViewOf(x);
  DropEditorWidget(x);
  x.editRow = x.editColumn = -1;
  x.editText = String();
  // The list takes the focus only if the editor had it. Otherwise the user has already moved to
  // another control and would be pulled back.
  if (v && hadFocus) v->setFocus(Qt::OtherFocusReason);
  return text;
}

}  // namespace

void Listbox::EditCell(int row, int column) {
  if (row < 0 || row >= ListCount() || column < 0) OutOfRange("EditCell");
  // An edit that is open elsewhere is committed first, which raises CellAction for that cell
  // before this one starts.
  CommitEdit();
  if (row >= ListCount()) return;  // CellAction removed the row
  x_->editRow = row;
  x_->editColumn = column;
  x_->editText = At(x_->rows[row].cells, column, ListCell()).text;
  // The whole text starts out selected, so typing replaces it.
  x_->editSelStart = 0;
  x_->editSelLength = static_cast<int>(x_->editText.Length());
  // Border and colours go back to black on white for each new edit. A CellGotFocus handler can
  // change them with SetEditorLook, since the edit is already open when that event is raised.
  x_->editBorder = true;
  x_->editBack = Color::RGB(0xFF, 0xFF, 0xFF);
  x_->editFore = Color::RGB(0, 0, 0);
  OpenEditorWidget(*this);
  Event_CellGotFocus(row, column);
}

// A non-negative edit row is the one sign of an open edit; it does not depend on an editor widget
// being there.
bool Listbox::IsEditing() const { return x_->editRow >= 0; }
int Listbox::EditRow() const { return x_->editRow; }
int Listbox::EditColumn() const { return x_->editColumn; }

// Closes the edit, stores the text and then raises CellAction, in that order, so the handler reads
// the new text from the cell and may open another edit or change the rows. The event comes even if
// the text did not change.
void Listbox::CommitEdit() {
  if (!IsEditing()) return;
  const int row = x_->editRow, column = x_->editColumn;
  const String text = CloseEdit(*this);
  if (row < ListCount()) Grow(x_->rows[row].cells, column).text = text;
  UpdateView(*x_);
  Event_CellAction(row, column);
}

// Typing changes only the editor, so dropping it brings back the stored cell text. No CellAction
// is raised.
void Listbox::CancelEdit() {
  if (!IsEditing()) return;
  CloseEdit(*this);
  UpdateView(*x_);
}

void Listbox::SelectEditText(int start, int length) {
  if (!IsEditing()) return;
  const int n = static_cast<int>(Cell(x_->editRow, x_->editColumn).Length());
  // Start is clamped first and the length then limited to what follows it. In a text of 5
  // characters, start 3 and length 10 select the last 2.
  start = std::clamp(start, 0, n);
  length = std::clamp(length, 0, n - start);
  x_->editSelStart = start;
  x_->editSelLength = length;
  if (x_->editor) x_->editor->setSelection(start, length);
}

// Without a selection this is the caret position; without an open edit it is 0.
int Listbox::EditSelStart() const {
  if (!x_->editor) return IsEditing() ? x_->editSelStart : 0;
  return x_->editor->hasSelectedText() ? x_->editor->selectionStart() : x_->editor->cursorPosition();
}

int Listbox::EditSelLength() const {
  if (!x_->editor) return IsEditing() ? x_->editSelLength : 0;
  return static_cast<int>(x_->editor->selectedText().toUcs4().size());
}

// Has no effect unless an edit is open, and lasts for that edit only, because EditCell sets the
// look afresh.
void Listbox::SetEditorLook(bool border, Color back, Color text) {
  if (!IsEditing()) return;
  x_->editBorder = border;
  x_->editBack = back;
  x_->editFore = text;
  StyleEditor(*x_);
}

bool Listbox::EditorBorder() const { return x_->editBorder; }
Color Listbox::EditorBackColor() const { return x_->editBack; }
Color Listbox::EditorTextColor() const { return x_->editFore; }

bool Listbox::Event_CellKeyDown(int row, int column, const String& key) {
  return CellKeyDown(*this, row, column, key);
}
void Listbox::Event_CellGotFocus(int row, int column) { CellGotFocus(*this, row, column); }
void Listbox::Event_CellAction(int row, int column) { CellAction(*this, row, column); }

bool Listbox::Event_KeyDown(const String& key) {
  if (!IsEditing()) return RectControl::Event_KeyDown(key);
  const int row = x_->editRow, column = x_->editColumn;
  // The handler sees each key before the list does and can swallow it by returning true.
  if (Event_CellKeyDown(row, column, key)) return true;
  if (x_->editRow != row || x_->editColumn != column) return true;  // the handler ended or moved the edit
  const std::uint32_t code = Asc(key);
  switch (code) {
    case 13:
    case 3:
      CommitEdit();
      return true;
    case 27:
      CancelEdit();
      return true;
    case 9: {
      // The Shift key is read before the commit, because CellAction handlers run inside it and the
      // key may be up by the time they return.
      const bool back = Keyboard::AsyncShiftKey();
      CommitEdit();
      // The CellAction handler may have removed the row that was being edited.
      if (row >= ListCount()) return true;
      const int step = back ? -1 : 1;
      // Tab looks in the same row for the next visible editable column, to the left with Shift. It
      // does not wrap to another row: if none is found, the edit has simply ended.
      for (int c = column + step; c >= 0 && c < ColumnCount(); c += step)
        if (EditableType(*this, row, c) == TypeEditable && Column(c).WidthActual() > 0) {
          EditCell(row, c);
          break;
        }
      return true;
    }
    default:
      return false;  // the editor takes it
  }
}

// Header click: HeaderPressed -> SortColumn -> sort by that column.
static void HeaderClicked(Listbox& lb, int column) {
  if (lb.Event_HeaderPressed(column)) return;
  // A SortColumn handler that returns true has done the ordering itself, so only the header arrow
  // and layout are refreshed.
  if (lb.Event_SortColumn(column)) {
    Relayout(lb);
    return;
  }
  // Clicking the column already sorted flips its direction. Another column is sorted in the
  // direction stored for it, which is ascending unless it was set.
  if (lb.SortedColumn() == column)
    lb.SetColumnSortDirection(column, lb.ColumnSortDirection(column) == Listbox::SortDescending
                                          ? Listbox::SortAscending
                                          : Listbox::SortDescending);
  lb.SetSortedColumn(column);
  lb.Sort();
}

// ---- form builder ---------------------------------------------------------------------

bool Listbox::SetProperty(const String& name, const Variant& v) {
  // Maps property names to the setters, so their clamping and layout updates apply here too. True
  // means the name is known; names the list does not handle go to RectControl.
  if (name == "ColumnCount") SetColumnCount(v.IntegerValue());
  else if (name == "ColumnWidths") SetColumnWidths(v.StringValue());
  else if (name == "HasHeading") SetHasHeading(v.BooleanValue());
  else if (name == "InitialValue") SetInitialValue(v.StringValue());
  else if (name == "HeaderHeight") SetHeaderHeight(v.IntegerValue());
  else if (name == "DefaultRowHeight" || name == "RowHeight") SetDefaultRowHeight(v.IntegerValue());
  else if (name == "SelectionType") SetSelectionType(v.IntegerValue());
  else if (name == "GridLinesHorizontal") SetGridLinesHorizontal(v.IntegerValue());
  else if (name == "GridLinesVertical") SetGridLinesVertical(v.IntegerValue());
  else if (name == "ColumnsResizable") SetColumnsResizable(v.BooleanValue());
  else if (name == "HeadingIndex" || name == "SortedColumn") SetSortedColumn(v.IntegerValue());
  else if (name == "ScrollPosition") SetScrollPosition(v.IntegerValue());
  else if (name == "EnableDragReorder") SetEnableDragReorder(v.BooleanValue());
  // Accepted and not acted on yet.
  else if (name == "RequiresSelection" || name == "ScrollBarVertical" ||
           name == "ScrollBarHorizontal" || name == "ScrollbarVertical" || name == "ScrollbarHorizontal" ||
           name == "AutoHideScrollbars" || name == "UseFocusRing" || name == "Hierarchical")
    return true;
  else return RectControl::SetProperty(name, v);
  return true;
}

// The text entered in the designer becomes the tab-separated headings.
bool Listbox::SetDesignText(const String& text) {
  SetInitialValue(text);
  return true;
}

// ---- native widget ---------------------------------------------------------------------

QWidget* Listbox::CreateWidget(QWidget* parent) {
  auto* v = new detail::ListView(*this, parent);
  x_->view = v;
  x_->model = new detail::ListModel(*this, v);
  // The headers are shown or hidden, and the top one's height fixed, before
  // the rows come (as Relayout keeps them): no header measures its sections.
  v->verticalHeader()->hide();
  v->horizontalHeader()->setVisible(x_->hasHeading && HeaderHeight() > 0);
  v->horizontalHeader()->setFixedHeight(std::max(0, HeaderHeight()));
  v->setModel(x_->model);
  v->setItemDelegate(new detail::ListDelegate(v));
  // The grid lines are drawn cell by cell in PaintListCell, which also covers the empty rows, so
  // Qt's own grid stays off.
  v->setShowGrid(false);
  v->setWordWrap(false);
  v->setCornerButtonEnabled(false);
  v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Lets small row heights take effect, down to the 1 pixel that SetDefaultRowHeight allows; the
  // style's minimum would enlarge them.
  v->verticalHeader()->setMinimumSectionSize(1);
  v->horizontalHeader()->setMinimumSectionSize(0);
  v->horizontalHeader()->setSectionsClickable(true);
  v->horizontalHeader()->setHighlightSections(false);
  v->horizontalHeader()->setStretchLastSection(false);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode(x_->selectionType == SelectionMultiple ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
  // Editing goes through EditCell and its own editor widget, so Qt's item editors must not start.
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // ScrollPosition relies on this mode: the vertical scroll bar then counts rows instead of
  // pixels.
  v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  v->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  v->setTabKeyNavigation(false);
  // The row drag in ListView scrolls by itself when the mouse leaves the viewport.
  v->setAutoScroll(false);

  // Each handler runs only while the view still belongs to this list.
  QObject::connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, v, [this, v] {
    // While syncing is set, the change was pushed from the rows. Reading it back would raise
    // Change for something the user did not do, or overwrite flags halfway through an update.
    if (!v->List() || x_->syncing) return;
    detail::ListView* view = ViewOf(*x_);
    // selectedIndexes lists every selected cell, several per row, so they are first reduced to one
    // flag per row and then compared. Change is raised once for the whole difference.
    std::vector<bool> now(x_->rows.size(), false);
    for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
      if (i.row() >= 0 && i.row() < static_cast<int>(now.size())) now[i.row()] = true;
    bool changed = false;
    for (std::size_t r = 0; r < now.size(); ++r)
      if (x_->rows[r].selected != now[r]) {
        x_->rows[r].selected = now[r];
        changed = true;
      }
    if (changed) detail::Guard([this] { Event_Change(); });
  });
  QObject::connect(v->horizontalHeader(), &QHeaderView::sectionClicked, v, [this, v](int c) {
    if (v->List()) detail::Guard([this, c] { HeaderClicked(*this, c); });
  });
  QObject::connect(v->verticalScrollBar(), &QScrollBar::valueChanged, v, [this, v](int value) {
    if (!v->List()) return;
    // Remembered so that a view created later opens at the same row.
    x_->scrollPosition = value;
    PlaceEditor(*this);
  });
  QObject::connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, v, [this, v](int) {
    if (v->List()) PlaceEditor(*this);
  });

  Relayout(*this);
  SyncSelection(*this);
  // The scroll position can only be set once the rows and their heights are known, as the scroll
  // bar limits the value to its range.
  v->verticalScrollBar()->setValue(x_->scrollPosition);
  // An edit started without a view, or left over from an earlier one, gets a widget with its saved
  // text and selection.
  if (IsEditing()) OpenEditorWidget(*this);
  return v;
}

void Listbox::WidgetDestroyed() { CutOffView(*x_); }

// ---- Qt parts -------------------------------------------------------------------------

namespace detail {

int ListModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent gives 0. A model that has been cut off reports 0
  // as well.
  return parent.isValid() || !list_ ? 0 : list_->ListCount();
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !list_ ? 0 : list_->ColumnCount();
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  // Text is the only role served; fonts, colours and check boxes are handled by PaintListCell.
  // Cell() supplies the text, so a cell under edit reports what is typed so far.
  if (!list_ || role != Qt::DisplayRole || !index.isValid() || index.row() >= list_->ListCount()) return {};
  return ToQ(list_->Cell(index.row(), index.column()));
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (!list_ || o != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return ToQ(list_->Heading(section));
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  // Cells are not marked editable or checkable for Qt, because the list handles both itself.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ListDelegate::ListDelegate(ListView* view) : QStyledItemDelegate(view), view_(view) {}

// Draws nothing of its own: existing cells and the empty rows from ListView::paintEvent go through
// the same PaintListCell and so look alike.
void ListDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  if (Listbox* list = view_->List())
    PaintListCell(*list, p, opt.rect, index.row(), index.column(), opt.state & QStyle::State_Selected,
                  opt.palette);
}

QSize ListDelegate::sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  if (Listbox* list = view_->List()) return QSize(40, list->DefaultRowHeight());
  return QStyledItemDelegate::sizeHint(opt, index);
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* opt, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(opt, logicalIndex);
  // The style's margin is taken off both sides: a 60 pixel section with a margin of 4 has 52 left
  // for text.
  const int room = sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, opt, this);
  if (opt->fontMetrics.horizontalAdvance(opt->text) <= room) return;
  // A shortened heading is aligned left whatever the column asks for; one that fits is left
  // exactly as Qt prepared it.
  opt->text = opt->fontMetrics.elidedText(opt->text, Qt::ElideRight, std::max(0, room));
  opt->textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QSize ListHeader::sizeHint() const {
  // Equal limits mean that the height was fixed, as Relayout does, so it is returned without
  // measuring every section.
  if (minimumHeight() == maximumHeight()) return {0, maximumHeight()};
  return QHeaderView::sizeHint();
}

ListView::ListView(Listbox& list, QWidget* parent) : QTableView(parent), list_(&list) {
  // The header is replaced here, before CreateWidget sets it up and connects to its signals; a
  // later replacement would lose those settings and connections.
  auto* header = new ListHeader(this);
  header->setSectionsClickable(true);
  setHorizontalHeader(header);
}

// Cells of existing rows come through the delegate; the empty rows below the
// last one down to the bottom get their background events here.
void ListView::paintEvent(QPaintEvent* e) {
  if (!list_) return QTableView::paintEvent(e);
  Listbox& list = *list_;
  // Counts the paints in progress and counts down on every way out, exceptions included.
  // SetDefaultRowHeight reads the counter to put off a layout requested by a paint handler.
  struct Painting {
    int& n;
    explicit Painting(int& c) : n(c) { ++n; }
    ~Painting() { --n; }
  } painting(list.ListData().painting);
  QTableView::paintEvent(e);
  const int rows = model() ? model()->rowCount() : 0;
  const int rh = std::max(1, list.DefaultRowHeight());
  // The empty rows start at the lower edge of the last real row. Three unscrolled rows of 20 end
  // at 60, so a viewport 100 high gets empty rows 3 and 4.
  int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
  if (rows > 0 && rowViewportPosition(rows - 1) < 0 && y <= 0) y = 0;
  const int bottom = viewport()->height();
  QPainter p(viewport());
  for (int row = rows; y < bottom; ++row, y += rh)
    for (int c = 0; c < list.ColumnCount(); ++c) {
      if (isColumnHidden(c)) continue;
      const QRect r(columnViewportPosition(c), y, columnWidth(c), rh);
      if (r.right() < 0 || r.left() > viewport()->width()) continue;
      PaintListCell(list, &p, r, row, c, false, palette());
    }
  // The gap a dragged row goes to.
  if (dragging_ && dropGap_ >= 0 && rows > 0) {
    // A gap equal to the row count lies below the last row, so its line is placed at that row's
    // lower edge.
    const int gy = dropGap_ < rows ? rowViewportPosition(dropGap_) : rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    p.fillRect(QRect(0, std::max(0, gy - 1), viewport()->width(), 2), palette().brush(QPalette::Highlight));
  }
}

void ListView::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  if (list_) {
    // Percentage and share widths depend on the viewport, so the columns are laid out first and
    // the editor is then fitted to the moved cell.
    Relayout(*list_);
    PlaceEditor(*list_);
  }
}

void ListView::mousePressEvent(QMouseEvent* e) {
  dragRow_ = -1;
  dragging_ = false;
  QTableView::mousePressEvent(e);
  // Tested after the base class has handled the press, since handlers it runs may have closed the
  // list or opened an edit.
  if (!list_ || e->button() != Qt::LeftButton || !list_->EnableDragReorder() || list_->IsEditing()) return;
  const int row = rowAt(e->position().toPoint().y());
  if (row < 0 || row >= list_->ListCount()) return;
  // This only marks the row as a possible drag; mouseMoveEvent starts the drag once the mouse has
  // moved far enough.
  dragRow_ = row;
  dragFrom_ = e->position().toPoint();
}

// Returns the gap nearest to y, where gap n lies above row n and the last gap lies below all rows.
// For row 2 at 40 with height 20, y = 45 gives gap 2 and y = 55 gives gap 3.
int ListView::GapAt(int y) const {
  const int rows = list_ ? list_->ListCount() : 0;
  if (rows == 0) return 0;
  // Past the top or bottom: the gap at that edge.
  y = std::clamp(y, 0, std::max(0, viewport()->height() - 1));
  const int row = rowAt(y);
  if (row < 0) return rows;  // below the last row
  return y - rowViewportPosition(row) < rowHeight(row) / 2 ? row : row + 1;
}

void ListView::mouseMoveEvent(QMouseEvent* e) {
  // Once a row is marked, moves no longer reach the base class, so dragging a row does not extend
  // the selection.
  if (dragRow_ < 0 || !list_ || !(e->buttons() & Qt::LeftButton)) return QTableView::mouseMoveEvent(e);
  const QPoint p = e->position().toPoint();
  if (!dragging_ && (p - dragFrom_).manhattanLength() < QApplication::startDragDistance()) return;
  dragging_ = true;
  QScrollBar* bar = verticalScrollBar();
  // Scrolls one row per move event outside the viewport. The gap is computed after that, so it
  // matches the rows now shown.
  if (p.y() < 0) bar->setValue(bar->value() - 1);
  else if (p.y() >= viewport()->height()) bar->setValue(bar->value() + 1);
  dropGap_ = GapAt(p.y());
  viewport()->update();
}

void ListView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    e->accept();
    return;
  }
  // The drag state is copied and cleared before anything else is called, so no later return or
  // handler can leave a drag half active.
  const int from = dragRow_;
  const bool dropped = dragging_ && list_ && from >= 0 && from < list_->ListCount();
  const int gap = dropped ? GapAt(e->position().toPoint().y()) : -1;
  const QPoint pressed = dragFrom_;
  dragRow_ = -1;
  dragging_ = false;
  dropGap_ = -1;
  if (!dropped) return QTableView::mouseReleaseEvent(e);
  // The view ends its press where it began: the pressed row stays selected.
  QMouseEvent at(e->type(), QPointF(pressed), e->scenePosition(), e->globalPosition(), e->button(),
                 e->buttons(), e->modifiers());
  QTableView::mouseReleaseEvent(&at);
  viewport()->update();
  // Turns the gap into the row's final index. Below its old place everything shifts up by one:
  // from row 1, gap 4 means index 3, while gaps 1 and 2 both mean index 1 and no move.
  const int to = gap > from ? gap - 1 : gap;
  if (!list_ || to == from || from >= list_->ListCount()) return;
  Listbox& list = *list_;
  // Holds a reference so that the list outlives a handler that lets go of it.
  Ref<Object> keep = list.SharedFromThis();
  list.MoveRow(from, to);
  Guard([&list, from, to] { list.Event_RowsReordered(from, to); });
}

void CellEditor::TakeFocusBack() {
  if (hasFocus()) return;
  // Copied before the focus changes, and applied afterwards to restore the selection that the user
  // had.
  const int start = lostStart_, length = lostLength_;
  setFocus(Qt::OtherFocusReason);
  if (start >= 0) setSelection(start, length);
}

void CellEditor::focusOutEvent(QFocusEvent* e) {
  // Saved before the base class runs, because a line edit can drop its selection when it loses the
  // focus.
  lostStart_ = hasSelectedText() ? selectionStart() : cursorPosition();
  lostLength_ = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  QLineEdit::focusOutEvent(e);
  // A popup such as the context menu, or switching to another window, takes the focus only for a
  // while and must not end the edit.
  if (!list_ || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  QPointer<CellEditor> self(this);
  // The new focus widget is known only after the change is complete, so the decision waits for the
  // event loop. The guarded pointer covers an editor that has gone by then.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->list_) return;
    Listbox& list = *self->list_;
    QWidget* now = QApplication::focusWidget();
    if (now == self.data()) return;
    // Focus on the list itself (its own press, handled there): back to the editor.
    if (now && ControlOf(now) == &list) {
      self->TakeFocusBack();
      return;
    }
    // The focus went to another control, or nowhere, so the edit ends as if confirmed.
    Guard([&list] { list.CommitEdit(); });
  });
}

namespace {

// Any style other than the two listed draws no line.
Qt::PenStyle GridPen(int style) {
  switch (style) {
    case Listbox::GridThinDotted: return Qt::DotLine;
    case Listbox::GridThinSolid: return Qt::SolidLine;
    default: return Qt::NoPen;
  }
}

}  // namespace

// Paints one cell in layers: base colour, background event, highlight, check box, text, grid
// lines. A row past the last one gets only background and grid, so a CellBackgroundPaint handler
// must expect row numbers that do not exist.
void PaintListCell(Listbox& list, QPainter* p, const QRect& rect, int row, int column, bool selected,
                   const QPalette& pal) {
  const int w = rect.width(), h = rect.height();
  if (w <= 0 || h <= 0) return;
  const bool exists = row < list.ListCount();
  p->save();
  // Moves the origin to the cell's corner, so handlers draw from 0, 0 and the clip keeps them
  // inside the cell. The save and restore around it keep this from reaching the next cell.
  p->translate(rect.topLeft());
  p->setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);
  p->fillRect(QRect(0, 0, w, h), pal.brush(QPalette::Base));
  Ref<Graphics> g = GraphicsOnPainter(p, w, h);
  bool handled = false;
  Guard([&] { handled = list.Event_CellBackgroundPaint(*g, row, column); });
  // A handler that returns true takes over the background of selected cells too. The text colour
  // below uses the same test, so highlighted text appears only on the highlight.
  if (!handled && selected) p->fillRect(QRect(0, 0, w, h), pal.brush(QPalette::Highlight));

  if (exists) {
    const int type = list.CellType(row, column) == Listbox::TypeDefault ? list.ColumnType(column)
                                                                       : list.CellType(row, column);
    int textLeft = 0;
    if (type == Listbox::TypeCheckbox) {
      QStyleOptionButton box;
      // Centres the box vertically: in a row 20 high it starts at (20 - 14) / 2 = 3.
      box.rect = QRect(kTextPad, (h - kCheckSize) / 2, kCheckSize, kCheckSize);
      box.state = QStyle::State_Enabled | (list.CellCheck(row, column) ? QStyle::State_On : QStyle::State_Off);
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p);
      textLeft = kTextPad + kCheckSize + 2;
    }
    g->SetTextFont(list.TextFont().IsEmpty() ? String("System") : list.TextFont());
    g->SetTextSize(list.TextSize());
    // Cell styles can only add to the list's own: a bold list stays bold whatever the cell says.
    g->SetBold(list.Bold() || list.CellBold(row, column));
    g->SetItalic(list.Italic() || list.CellItalic(row, column));
    g->SetUnderline(list.Underline() || list.CellUnderline(row, column));
    g->SetForeColor(FromQColor(pal.color(!handled && selected ? QPalette::HighlightedText : QPalette::Text)));
    const String text = list.Cell(row, column);
    const double tw = g->StringWidth(text);
    int x = textLeft + kTextPad;
    // In a cell 100 wide, text 40 wide starts at 3 by default, at 30 when centred and at 57 when
    // right-aligned. A check box takes 19 on the left, and centring uses the space after it.
    switch (list.ColumnAlignment(column)) {
      case Listbox::AlignCenter: x = textLeft + static_cast<int>((w - textLeft - tw) / 2); break;
      case Listbox::AlignRight: x = static_cast<int>(w - kTextPad - tw); break;
      default: break;
    }
    // This is the baseline, not the top of the text: with height 20, text height 16 and ascent 12
    // it is 2 + 12 = 14. The CellTextPaint handler receives the same x and y.
    const int y = (h - g->TextHeight()) / 2 + g->TextAscent();
    bool drawn = false;
    Guard([&] { drawn = list.Event_CellTextPaint(*g, row, column, x, y); });
    if (!drawn) g->DrawString(text, x, y);
  }

  const Qt::PenStyle hs = GridPen(list.GridLinesHorizontal()), vs = GridPen(list.GridLinesVertical());
  if (hs != Qt::NoPen || vs != Qt::NoPen) {
    p->setRenderHint(QPainter::Antialiasing, false);
    if (hs != Qt::NoPen) {
      p->setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, hs));
      // The lines lie on the last pixel row and column inside the cell, so neighbouring cells do
      // not draw over them.
      p->drawLine(0, h - 1, w - 1, h - 1);
    }
    if (vs != Qt::NoPen) {
      p->setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, vs));
      p->drawLine(w - 1, 0, w - 1, h - 1);
    }
  }
  p->restore();
}

}  // namespace detail

}  // namespace fw

// PopupMenu on a QComboBox. The rows live in PopupMenu::Rows; every widget
// change is made with the widget's signals blocked, so only the user's
// choices come back through currentIndexChanged.
#include "fw/PopupMenu.h"

#include <QSignalBlocker>

#include "fw/Exceptions.h"
#include "ui/PopupMenu_p.h"
#include "ui/StdControls_p.h"

namespace fw {

using detail::FwCombo;
using detail::ToQ;

// ---- Rows ---------------------------------------------------------------------

void PopupMenu::Rows::Check(int i, const char* what) const {
  if (i < 0 || i >= int(rows.size()))
    throw OutOfBoundsException(String(what) + ": row " + String(std::to_string(i)) +
                               " is outside 0.." + String(std::to_string(int(rows.size()) - 1)));
}

// Null while there is no widget, so callers test it and otherwise change only rows and listIndex;
// CreateWidget copies them over later.
QComboBox* PopupMenu::Rows::Combo() const {
  return static_cast<QComboBox*>(static_cast<const RectControl*>(self)->Internals().widget.data());
}

// Expects rows to hold the new state already. A replaced row is removed and inserted again because
// a separator and a plain item are different kinds of entry. Either step can move the combo's
// current index, so callers finish with MirrorIndex.
void PopupMenu::Rows::MirrorRow(QComboBox* c, int i, bool insert) const {
  QSignalBlocker block(c);
  if (!insert) c->removeItem(i);
  if (IsDivider(i)) c->insertSeparator(i);
  else c->insertItem(i, ToQ(rows[i].text));
}

void PopupMenu::Rows::MirrorAll(QComboBox* c) const {
  QSignalBlocker block(c);
  c->clear();
  for (int i = 0; i < int(rows.size()); ++i) MirrorRow(c, i, true);
  MirrorIndex(c);
}

// listIndex is the truth and the combo follows it; -1 clears the combo's selection.
void PopupMenu::Rows::MirrorIndex(QComboBox* c) const {
  QSignalBlocker block(c);
  if (c->currentIndex() != listIndex) c->setCurrentIndex(listIndex);
}

// The index is stored and mirrored before IndexChanged, so a handler that reads ListIndex or Text
// gets the new row.
void PopupMenu::Rows::IndexSet(int i, bool byUser) {
  listIndex = i;
  if (auto* c = Combo()) MirrorIndex(c);
  self->IndexChanged(byUser);
}

// Choosing the current row again raises no event. The range test also guards the access to rows in
// Text.
void PopupMenu::Rows::UserChose(int i) {
  if (i == listIndex || i < -1 || i >= int(rows.size())) return;
  IndexSet(i, true);
}

// ---- PopupMenu --------------------------------------------------------------------

PopupMenu::PopupMenu() : r_(std::make_unique<Rows>()) { r_->self = this; }

// Has to run in the destructor body, while r_ still exists.
PopupMenu::~PopupMenu() { PopupMenu::WidgetDestroyed(); }

// Clearing owner first makes the lambda connected in CreateWidget do nothing if the combo still
// signals after the control is gone.
void PopupMenu::WidgetDestroyed() {
  if (auto* c = static_cast<FwCombo*>(r_->Combo())) {
    c->owner = nullptr;
    detail::ReleaseWidget(c);
  }
}

void PopupMenu::AddRow(const String& text) { AddRow(text, Variant()); }

void PopupMenu::AddRow(const String& text, const Variant& tag) {
  r_->rows.push_back({text, tag});
  if (auto* c = r_->Combo()) {
    r_->MirrorRow(c, int(r_->rows.size()) - 1, true);
    r_->MirrorIndex(c);  // an empty combo selects its first item itself
  }
  RowsChanged();
}

// Stores all the rows first and rebuilds the combo once, instead of mirroring row by row.
void PopupMenu::AddRows(const std::vector<String>& texts) {
  for (const auto& t : texts) r_->rows.push_back({t, Variant()});
  if (auto* c = r_->Combo()) r_->MirrorAll(c);
  RowsChanged();
}

// The missing tag matters: IsDivider takes "-" for a separator only while its tag is null.
void PopupMenu::AddSeparator() { AddRow("-"); }

void PopupMenu::InsertRow(int index, const String& text) {
  if (index < 0) throw OutOfBoundsException("InsertRow: negative row");
  // An index past the end appends: with 3 rows, 9 becomes 3.
  index = std::min(index, ListCount());
  r_->rows.insert(r_->rows.begin() + index, Rows::Row{text, Variant()});
  if (r_->listIndex >= index) ++r_->listIndex;  // the same row stays chosen
  if (auto* c = r_->Combo()) {
    r_->MirrorRow(c, index, true);
    r_->MirrorIndex(c);
  }
  RowsChanged();
}

void PopupMenu::RemoveRow(int index) {
  r_->Check(index, "RemoveRow");
  r_->rows.erase(r_->rows.begin() + index);
  // Removing the chosen row leaves none chosen; removing one above it shifts the index, so with
  // row 4 chosen, RemoveRow(1) makes it 3. IndexChanged is not called.
  if (r_->listIndex == index) r_->listIndex = -1;
  else if (r_->listIndex > index) --r_->listIndex;
  if (auto* c = r_->Combo()) {
    // Without the block, the combo's move to a neighbouring row would come back through UserChose
    // as a user's choice.
    QSignalBlocker block(c);
    c->removeItem(index);
    r_->MirrorIndex(c);
  }
  RowsChanged();
}

void PopupMenu::DeleteAllRows() {
  r_->rows.clear();
  r_->listIndex = -1;
  if (auto* c = r_->Combo()) r_->MirrorAll(c);
  RowsChanged();
}

int PopupMenu::ListCount() const { return int(r_->rows.size()); }

String PopupMenu::List(int index) const {
  r_->Check(index, "List");
  return r_->rows[index].text;
}

void PopupMenu::SetList(int index, const String& text) {
  r_->Check(index, "List");
  r_->rows[index].text = text;
  if (auto* c = r_->Combo()) {
    r_->MirrorRow(c, index, false);
    r_->MirrorIndex(c);
  }
  RowsChanged();
}

Variant PopupMenu::RowTag(int index) const {
  r_->Check(index, "RowTag");
  return r_->rows[index].tag;
}

void PopupMenu::SetRowTag(int index, const Variant& tag) {
  r_->Check(index, "RowTag");
  // A tag can turn a "-" row from separator to plain item or back. Only then does the widget need
  // a change, since tags are not mirrored.
  bool wasDivider = r_->IsDivider(index);
  r_->rows[index].tag = tag;
  if (wasDivider != r_->IsDivider(index)) {
    if (auto* c = r_->Combo()) {
      r_->MirrorRow(c, index, false);
      r_->MirrorIndex(c);
    }
    RowsChanged();
  }
}

int PopupMenu::ListIndex() const { return r_->listIndex; }

// -1 means no row. Setting the current index again returns without an event.
void PopupMenu::SetListIndex(int index) {
  if (index < -1 || index >= ListCount())
    throw OutOfBoundsException("ListIndex " + String(std::to_string(index)) + " is outside -1.." +
                               String(std::to_string(ListCount() - 1)));
  if (index == r_->listIndex) return;
  r_->IndexSet(index, false);
}

String PopupMenu::Text() const {
  return r_->listIndex < 0 ? String() : r_->rows[r_->listIndex].text;
}

const String& PopupMenu::InitialValue() const { return r_->initialValue; }

// Replaces all rows and drops the choice, so a ListIndex has to be set afterwards.
void PopupMenu::SetInitialValue(const String& value) {
  r_->initialValue = value;
  // One row per line (CR LF, CR or LF ends one; a last empty line is none),
  // cut from the UTF-8 text as it is: line ends are never part of a longer
  // sequence. A byte order mark at the very start is no part of the first
  // row (as the text has always been read).
  const std::string& all = value.Utf8();
  r_->rows.clear();
  r_->listIndex = -1;
  std::size_t start = all.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // The loop runs one step past the text to close a last line that has no line end. "a\r\nb\n"
  // gives "a" and "b": the pair counts as one end, and at the end i equals start, so no third row
  // is added. "a\n\nb" keeps its empty middle row.
  for (std::size_t i = 0;; ++i) {
    if (i < all.size() && all[i] != '\n' && all[i] != '\r') continue;
    if (i < all.size() || i > start) r_->rows.push_back({String(all.substr(start, i - start)), Variant()});
    if (i >= all.size()) break;
    if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (auto* c = r_->Combo()) r_->MirrorAll(c);
  RowsChanged();
}

// A handler's exception passes straight to the caller when code changed the index; a user's choice
// comes from a Qt signal and runs inside detail::Guard.
void PopupMenu::IndexChanged(bool byUser) {
  if (byUser) detail::Guard([&] { Event_Change(); });
  else Event_Change();
}

void PopupMenu::Event_Change() { Change(*this); }

QWidget* PopupMenu::CreateWidget(QWidget* parent) {
  auto* c = new FwCombo(this, parent);
  c->setEditable(false);
  // Brings in rows and index set before the widget existed, ahead of the connection below.
  r_->MirrorAll(c);
  QObject::connect(c, &QComboBox::currentIndexChanged, c, [c](int i) {
    if (c->owner) c->owner->RowData().UserChose(i);
  });
  return c;
}

bool PopupMenu::SetProperty(const String& n, const Variant& v) {
  if (n == "InitialValue") SetInitialValue(v.StringValue());
  else if (n == "ListIndex") SetListIndex(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

// An empty text keeps the rows as they are.
bool PopupMenu::SetDesignText(const String& text) {
  if (!text.IsEmpty()) SetInitialValue(text);
  return true;
}

}  // namespace fw

// ComboBox on an editable QComboBox. Only the line edit's textEdited (the
// user typing) is taken as a text change from the widget; the text the
// combo box writes itself on a row choice is handled through IndexChanged.
#include "fw/ComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/PopupMenu_p.h"
#include "ui/StdControls_p.h"

namespace fw {

using detail::FromQ;
using detail::FwCombo;
using detail::ToQ;

// The edit state kept apart from the widget, so text and selection can be read and set with no
// widget present. The selection is stored as start and length without a direction, so which end
// the caret was on is not kept.
struct ComboBox::Edit {
  QString text;
  int selStart = 0, selLength = 0;  // UTF-16 units
  bool autoComplete = false;
};

namespace {

QComboBox* ComboOf(const ComboBox& c) {
  return static_cast<QComboBox*>(static_cast<const RectControl&>(c).Internals().widget.data());
}

// Pushes the stored text and selection to the line edit with both objects' signals blocked, so the
// lambdas from CreateWidget don't take it for user input. Both ends are clamped to the text: with
// "abc", start 5 and length 2 become 3 and 0, which just places the cursor at the end.
void ApplyEdit(QComboBox* c, const ComboBox::Edit& e) {
  QLineEdit* le = c->lineEdit();
  if (!le) return;
  QSignalBlocker b1(c), b2(le);
  // Setting equal text would still reset the line edit's cursor and undo history, so it is
  // skipped.
  if (le->text() != e.text) le->setText(e.text);
  int start = std::min(e.selStart, int(e.text.size()));
  int len = std::min(e.selLength, int(e.text.size()) - start);
  if (len > 0) le->setSelection(start, len);
  else le->setCursorPosition(start);
}

}  // namespace

ComboBox::ComboBox() : e_(std::make_unique<Edit>()) {}

ComboBox::~ComboBox() { ComboBox::WidgetDestroyed(); }

void ComboBox::WidgetDestroyed() {
  if (auto* c = ComboOf(*this)) {
    // Owner and line edit connections go first, so nothing the widget emits while the base class
    // takes it down reaches this object.
    static_cast<FwCombo*>(c)->owner = nullptr;
    if (c->lineEdit()) QObject::disconnect(c->lineEdit(), nullptr, c, nullptr);
  }
  PopupMenu::WidgetDestroyed();
}

String ComboBox::Text() const { return FromQ(e_->text); }

void ComboBox::SetText(const String& text) {
  QString t = ToQ(text);
  // Equal text returns early, leaving the selection alone and raising no event. Otherwise the
  // caret goes behind the new text.
  if (t == e_->text) return;
  e_->text = t;
  e_->selStart = int(t.size());
  e_->selLength = 0;
  if (auto* c = ComboOf(*this)) ApplyEdit(c, *e_);
  Event_TextChanged();
}

bool ComboBox::AutoComplete() const { return e_->autoComplete; }
void ComboBox::SetAutoComplete(bool v) { e_->autoComplete = v; }

int ComboBox::SelStart() const { return detail::UnitsToCodePoints(e_->text, e_->selStart); }
void ComboBox::SetSelStart(int pos) {
  // Callers count code points, the state counts UTF-16 units. In a text of "a", a character
  // needing two units, and "b", position 2 becomes unit 3.
  e_->selStart = detail::CodePointsToUnits(e_->text, std::max(0, pos));
  e_->selLength = 0;
  if (auto* c = ComboOf(*this)) ApplyEdit(c, *e_);
}
int ComboBox::SelLength() const {
  // Both ends are converted and then subtracted, because a length in units has no fixed size in
  // code points. A selection of units 1 to 3 over one two-unit character gives 2 - 1 = 1.
  return detail::UnitsToCodePoints(e_->text, e_->selStart + e_->selLength) - SelStart();
}
void ComboBox::SetSelLength(int length) {
  int end = detail::CodePointsToUnits(e_->text, SelStart() + std::max(0, length));
  e_->selLength = end - e_->selStart;
  if (auto* c = ComboOf(*this)) ApplyEdit(c, *e_);
}

void ComboBox::IndexChanged(bool byUser) {
  QString before = e_->text;
  int i = ListIndex();
  // With no row chosen the stored text stays, so free text survives the loss of the selection.
  if (i >= 0) {
    e_->text = ToQ(List(i));
    e_->selStart = int(e_->text.size());
    e_->selLength = 0;
  }
  // Runs in either case, to replace whatever the combo box wrote into its edit field by itself.
  // The state is complete before the base raises its own events, so handlers there already read
  // the new text.
  if (auto* c = ComboOf(*this)) ApplyEdit(c, *e_);
  PopupMenu::IndexChanged(byUser);
  if (e_->text != before) {
    // A user's choice arrives through a Qt signal, so exceptions must stop at the guard; for a
    // change made by code they go to the caller.
    if (byUser) detail::Guard([&] { Event_TextChanged(); });
    else Event_TextChanged();
  }
}

void ComboBox::RowsChanged() {
  // Rebuilding the rows rewrites the combo box's edit text.
  if (auto* c = ComboOf(*this)) ApplyEdit(c, *e_);
}

void ComboBox::Event_TextChanged() { TextChanged(*this); }

QWidget* ComboBox::CreateWidget(QWidget* parent) {
  auto* c = new FwCombo(this, parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCompleter(nullptr);  // completion is the layer's (AutoComplete)
  RowData().MirrorAll(c);
  // Comes after the rows, because filling them can overwrite the edit text, and before the
  // connections, so this setup isn't taken for user input.
  ApplyEdit(c, *e_);
  QObject::connect(c, &QComboBox::currentIndexChanged, c, [c](int i) {
    if (c->owner) c->owner->RowData().UserChose(i);
  });
  QLineEdit* le = c->lineEdit();
  QObject::connect(le, &QLineEdit::textEdited, c, [c, le](const QString& typed) {
    auto* self = static_cast<ComboBox*>(c->owner);
    if (!self) return;
    Edit& e = *self->e_;
    QString t = typed;
    int caret = le->cursorPosition();
    int anchor = caret;
    // Inline completion only when characters were typed at the end (a
    // deletion, also of the completed tail, completes nothing).
    bool inserted = t.size() > e.text.size() - e.selLength;
    // Take "Berlin" with "rlin" selected as the completed tail: typing "r" gives "Ber", 3 > 6 - 4,
    // an insertion. Deleting the tail gives "Be", 2 > 2 fails, and nothing is completed.
    if (e.autoComplete && inserted && caret == t.size()) {
      for (int i = 0; i < self->ListCount(); ++i) {
        if (self->RowData().IsDivider(i)) continue;
        QString row = ToQ(self->List(i));
        // The first longer row in list order wins. Only its tail is appended, so the user's own
        // capitals stay: "be" with a row "Berlin" becomes "berlin", with units 2 to 6 selected for
        // the next key to replace.
        if (row.size() > t.size() && row.startsWith(t, Qt::CaseInsensitive)) {
          t += row.mid(t.size());
          anchor = int(t.size());
          break;
        }
      }
    }
    e.text = t;
    e.selStart = std::min(caret, anchor);
    e.selLength = std::abs(anchor - caret);
    if (t != typed) ApplyEdit(c, e);
    detail::Guard([&] { self->Event_TextChanged(); });
  });
  auto selected = [c, le] {
    auto* self = static_cast<ComboBox*>(c->owner);
    if (!self) return;
    Edit& e = *self->e_;
    if (le->text() != e.text) return;  // mid-change; textEdited follows
    int caret = le->cursorPosition();
    int anchor = caret;
    if (le->hasSelectedText()) {
      int s = le->selectionStart(), len = int(le->selectedText().size());
      // The anchor is the end of the selection the caret is not on. For units 2 to 6, a caret at 2
      // gives anchor 6 and a caret at 6 gives anchor 2; both are stored as start 2, length 4.
      anchor = caret == s ? s + len : s;
    }
    e.selStart = std::min(caret, anchor);
    e.selLength = std::abs(anchor - caret);
  };
  QObject::connect(le, &QLineEdit::cursorPositionChanged, c, selected);
  QObject::connect(le, &QLineEdit::selectionChanged, c, selected);
  return c;
}

bool ComboBox::SetProperty(const String& n, const Variant& v) {
  if (n == "Text") SetText(v.StringValue());
  else if (n == "AutoComplete") SetAutoComplete(v.BooleanValue());
  else return PopupMenu::SetProperty(n, v);
  return true;
}

bool ComboBox::SetDesignText(const String& text) {
  SetText(text);
  return true;
}

}  // namespace fw

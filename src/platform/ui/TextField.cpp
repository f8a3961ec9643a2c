// TextField on a QLineEdit. The state lives in TextEdit::Data; the widget
// reports user edits (textEdited) and caret moves back to it.
#include "fw/TextField.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "ui/StdControls_p.h"
#include "ui/TextEdit_p.h"

namespace fw {

namespace {

class FwLineEdit : public QLineEdit {
 public:
  FwLineEdit(TextField* o, QWidget* parent) : QLineEdit(parent), owner(o) {}
  // Null once the control has let go of the widget; the focus and signal handlers test it first.
  TextField* owner;

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    // A popup menu or tooltip taking the focus is no focus loss.
    if (owner && e->reason() != Qt::PopupFocusReason) owner->EditData().FocusLost();
  }
};

// Null while no widget exists. CreateWidget makes no other type, which is what the cast relies on.
FwLineEdit* Edit(const TextField& f) {
  return static_cast<FwLineEdit*>(static_cast<const RectControl&>(f).Internals().widget.data());
}

// Caret and the other end of the selection.
void CaretAnchor(const QLineEdit* w, int* caret, int* anchor) {
  *caret = w->cursorPosition();
  *anchor = *caret;
  // QLineEdit has no anchor to ask for, so it is taken as the end where the caret is not. For a
  // selection from 2 to 5, caret 2 gives anchor 5 and caret 5 gives anchor 2.
  if (w->hasSelectedText()) {
    int s = w->selectionStart(), len = int(w->selectedText().size());
    *anchor = (*caret == s) ? s + len : s;
  }
}

}  // namespace

TextField::TextField() = default;

// Runs while the members are still alive; the qualified name shows that no further override is
// meant.
TextField::~TextField() { TextField::WidgetDestroyed(); }

void TextField::WidgetDestroyed() {
  if (auto* w = Edit(*this)) {
    // Must come before the release, during which the widget can still receive events.
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

bool TextField::Password() const { return EditData().password; }
void TextField::SetPassword(bool v) {
  // Besides the echo mode this also makes Copy refuse.
  EditData().password = v;
  if (NativeWidget()) MirrorLook();
}

namespace {

void ApplyText(QLineEdit* w, const TextEdit::Data& x) {
  // setText moves the caret to the end. Unblocked, that move would reach UserSelected and
  // overwrite selStart before it is read below.
  QSignalBlocker block(w);
  // Setting an equal text again would clear the undo history for nothing.
  if (w->text() != x.text) w->setText(x.text);
  int start = std::min(x.selStart, int(x.text.size()));
  // Cut to the text: for 6 characters, start 4 and length 5 select 2.
  int len = std::min(x.selLength, int(x.text.size()) - start);
  if (len > 0) w->setSelection(start, len);
  else w->setCursorPosition(start);
}

void ApplyLook(QLineEdit* w, const TextEdit::Data& x) {
  w->setReadOnly(x.readOnly);
  w->setEchoMode(x.password ? QLineEdit::Password : QLineEdit::Normal);
  w->setPlaceholderText(detail::ToQ(x.cue));
  w->setAlignment(detail::HAlign(x.alignment) | Qt::AlignVCenter);
  w->setFrame(x.border);
  // The widget refuses typing past the limit.
  w->setMaxLength(x.limit > 0 ? x.limit : 32767);
  QPalette p = w->palette();
  // Only colours that were set replace those of the theme.
  if (x.textColorSet) p.setColor(QPalette::Text, detail::ToQColor(x.textColor));
  if (x.backColorSet) p.setColor(QPalette::Base, detail::ToQColor(x.backColor));
  w->setPalette(p);
}

}  // namespace

QWidget* TextField::CreateWidget(QWidget* parent) {
  auto* w = new FwLineEdit(this, parent);
  // The look goes first because it sets the maximum length; applied after the text, it could cut
  // that text and drop the selection.
  ApplyLook(w, EditData());
  ApplyText(w, EditData());
  // textEdited fires for user edits but not for setText, so text pushed by the control does not
  // come back as an edit.
  QObject::connect(w, &QLineEdit::textEdited, w, [w](const QString& t) {
    if (!w->owner) return;
    int caret, anchor;
    CaretAnchor(w, &caret, &anchor);
    w->owner->EditData().UserEdited(t, caret, anchor);
  });
  // Serves both signals below, since a selection can change while the caret stays where it is.
  auto selected = [w] {
    if (!w->owner) return;
    int caret, anchor;
    CaretAnchor(w, &caret, &anchor);
    w->owner->EditData().UserSelected(caret, anchor);
  };
  QObject::connect(w, &QLineEdit::selectionChanged, w, selected);
  QObject::connect(w, &QLineEdit::cursorPositionChanged, w, selected);
  return w;
}

void TextField::MirrorText() {
  if (auto* w = Edit(*this)) ApplyText(w, EditData());
}

void TextField::MirrorSelection() {
  // The text normally matches already, so this comes down to setting the selection or the caret.
  if (auto* w = Edit(*this)) ApplyText(w, EditData());
}

void TextField::MirrorLook() {
  if (auto* w = Edit(*this)) ApplyLook(w, EditData());
}

// Other names go on to TextEdit.
bool TextField::SetProperty(const String& n, const Variant& v) {
  if (n == "Password") SetPassword(v.BooleanValue());
  else return TextEdit::SetProperty(n, v);
  return true;
}

}  // namespace fw

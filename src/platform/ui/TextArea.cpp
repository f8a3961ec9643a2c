// TextArea on a QPlainTextEdit (plain text only). Typed keys pass the case
// mask and the length limit before the widget inserts them; everything the
// widget changes is reported back to TextEdit::Data.
#include "fw/TextArea.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "ui/StdControls_p.h"
#include "ui/TextEdit_p.h"

namespace fw {

struct TextArea::Area {
  bool multiLine = true;
  bool vScroll = true, hScroll = false;
  double lineSpacing = 1;
  bool hideSelection = false;
  bool styled = false;
};

namespace {

class FwPlainEdit : public QPlainTextEdit {
 public:
  FwPlainEdit(TextArea* o, QWidget* parent) : QPlainTextEdit(parent), owner(o) {}
  TextArea* owner;

 protected:
  // What may still be inserted in place of the selection.
  QString Admit(QString in) const {
    const auto& x = owner->EditData();
    if (!x.mask.IsEmpty() && !x.mask.HasSlots()) in = x.mask.Fit(in, 0).text;
    if (x.limit > 0) {
      int room = x.limit - int(toPlainText().size()) + int(textCursor().selectedText().size());
      if (room <= 0) return {};
      in.truncate(room);
    }
    return in;
  }
  void keyPressEvent(QKeyEvent* e) override {
    QString t = e->text();
    if (owner && !t.isEmpty() && t.at(0).isPrint()) {
      QString admitted = Admit(t);
      if (admitted.isEmpty()) return;  // at the limit
      if (admitted != t) {
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), admitted, e->isAutoRepeat(), e->count());
        QPlainTextEdit::keyPressEvent(&copy);
        return;
      }
    }
    if (owner && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !Admit("\n").size())
      return;
    QPlainTextEdit::keyPressEvent(e);
  }
  bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
  void insertFromMimeData(const QMimeData* source) override {
    if (!source->hasText()) return;
    QString in = source->text();  // plain text only
    in.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    in.replace(u'\r', u'\n');
    if (owner) in = Admit(in);
    if (!in.isEmpty()) insertPlainText(in);
  }
  QMimeData* createMimeDataFromSelection() const override {
    auto* m = new QMimeData;
    m->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return m;
  }
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    if (owner && e->reason() != Qt::PopupFocusReason) owner->EditData().FocusLost();
  }
};

FwPlainEdit* Edit(const TextArea& a) {
  return static_cast<FwPlainEdit*>(static_cast<const RectControl&>(a).Internals().widget.data());
}

void ApplyText(QPlainTextEdit* w, const TextEdit::Data& x) {
  QSignalBlocker block(w);
  if (w->toPlainText() != x.text) w->setPlainText(x.text);
  QTextCursor c = w->textCursor();
  int n = int(x.text.size());
  int start = std::min(x.selStart, n);
  c.setPosition(start);
  c.setPosition(std::min(start + x.selLength, n), QTextCursor::KeepAnchor);
  w->setTextCursor(c);
}

void ApplyLook(QPlainTextEdit* w, const TextEdit::Data& x, const TextArea& a) {
  w->setReadOnly(x.readOnly);
  w->setPlaceholderText(detail::ToQ(x.cue));
  w->setFrameShape(x.border ? QFrame::StyledPanel : QFrame::NoFrame);
  w->setVerticalScrollBarPolicy(a.ScrollbarVertical() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  w->setHorizontalScrollBarPolicy(a.ScrollbarHorizontal() ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
  w->setLineWrapMode(a.ScrollbarHorizontal() ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  w->setTabChangesFocus(!x.acceptTabs);
  QPalette p = w->palette();
  if (x.textColorSet) p.setColor(QPalette::Text, detail::ToQColor(x.textColor));
  if (x.backColorSet) p.setColor(QPalette::Base, detail::ToQColor(x.backColor));
  if (a.HideSelection() && !w->hasFocus())
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Base));
  w->setPalette(p);
  // Alignment and line spacing are block formats of the whole document.
  QSignalBlocker block(w);
  QTextCursor all(w->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setAlignment(detail::HAlign(x.alignment));
  if (a.LineSpacing() != 1)
    f.setLineHeight(a.LineSpacing() * 100, QTextBlockFormat::ProportionalHeight);
  all.mergeBlockFormat(f);
}

void CaretAnchor(const QPlainTextEdit* w, int* caret, int* anchor) {
  QTextCursor c = w->textCursor();
  *caret = c.position();
  *anchor = c.anchor();
}

}  // namespace

TextArea::TextArea() : a_(std::make_unique<Area>()) { EditData().multiline = true; }

TextArea::~TextArea() { TextArea::WidgetDestroyed(); }

void TextArea::WidgetDestroyed() {
  if (auto* w = Edit(*this)) {
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

bool TextArea::MultiLine() const { return a_->multiLine; }
void TextArea::SetMultiLine(bool v) { a_->multiLine = v; }
bool TextArea::ScrollbarVertical() const { return a_->vScroll; }
void TextArea::SetScrollbarVertical(bool v) {
  a_->vScroll = v;
  MirrorLook();
}
bool TextArea::ScrollbarHorizontal() const { return a_->hScroll; }
void TextArea::SetScrollbarHorizontal(bool v) {
  a_->hScroll = v;
  MirrorLook();
}
double TextArea::LineSpacing() const { return a_->lineSpacing; }
void TextArea::SetLineSpacing(double v) {
  a_->lineSpacing = v > 0 ? v : 1;
  MirrorLook();
}
bool TextArea::HideSelection() const { return a_->hideSelection; }
void TextArea::SetHideSelection(bool v) {
  a_->hideSelection = v;
  MirrorLook();
}
bool TextArea::Styled() const { return a_->styled; }
void TextArea::SetStyled(bool v) { a_->styled = v; }

void TextArea::AppendText(const String& text) {
  auto& x = EditData();
  x.Assign(x.text + detail::ToQ(text), -1, false);
  if (auto* w = Edit(*this)) w->verticalScrollBar()->setValue(w->verticalScrollBar()->maximum());
}

QWidget* TextArea::CreateWidget(QWidget* parent) {
  auto* w = new FwPlainEdit(this, parent);
  ApplyText(w, EditData());
  ApplyLook(w, EditData(), *this);
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [w] {
    if (!w->owner) return;
    int caret, anchor;
    CaretAnchor(w, &caret, &anchor);
    w->owner->EditData().UserEdited(w->toPlainText(), caret, anchor);
  });
  QObject::connect(w, &QPlainTextEdit::cursorPositionChanged, w, [w] {
    if (!w->owner) return;
    int caret, anchor;
    CaretAnchor(w, &caret, &anchor);
    w->owner->EditData().UserSelected(caret, anchor);
  });
  QObject::connect(w, &QPlainTextEdit::selectionChanged, w, [w] {
    if (!w->owner) return;
    int caret, anchor;
    CaretAnchor(w, &caret, &anchor);
    w->owner->EditData().UserSelected(caret, anchor);
  });
  return w;
}

void TextArea::MirrorText() {
  if (auto* w = Edit(*this)) ApplyText(w, EditData());
}
void TextArea::MirrorSelection() {
  if (auto* w = Edit(*this)) ApplyText(w, EditData());
}
void TextArea::MirrorLook() {
  if (auto* w = Edit(*this)) ApplyLook(w, EditData(), *this);
}

bool TextArea::WantsKey(int qtKey, int qtModifiers) const {
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return a_->multiLine;
  return TextEdit::WantsKey(qtKey, qtModifiers);
}

bool TextArea::SetProperty(const String& n, const Variant& v) {
  if (n == "MultiLine") SetMultiLine(v.BooleanValue());
  else if (n == "ScrollbarVertical") SetScrollbarVertical(v.BooleanValue());
  else if (n == "ScrollbarHorizontal") SetScrollbarHorizontal(v.BooleanValue());
  else if (n == "LineSpacing") SetLineSpacing(v.DoubleValue());
  else if (n == "HideSelection") SetHideSelection(v.BooleanValue());
  else if (n == "Styled") SetStyled(v.BooleanValue());
  else return TextEdit::SetProperty(n, v);
  return true;
}

}  // namespace fw

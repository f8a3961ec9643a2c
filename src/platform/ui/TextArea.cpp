// TextArea on a QPlainTextEdit (plain text; style runs as character
// formats). Typed keys pass the case mask and the length limit before the
// widget inserts them; everything the widget changes is reported back to
// TextEdit::Data.
#include "fw/TextArea.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <vector>

#include "draw/Fonts_p.h"

#include "ui/StdControls_p.h"
#include "ui/TextEdit_p.h"

namespace fw {

namespace {
// A style run over the text, in code points.
struct StyledRange {
  // QTextCursor and QString count UTF-16 units, so ApplyStyles and StyledText convert these values
  // first. An emoji outside the basic plane counts as one here and as two there.
  int start = 0, length = 0;
  StyleRun style;
};
}  // namespace

struct TextArea::Area {
  bool multiLine = true;
  bool vScroll = true, hScroll = false;
  double lineSpacing = 1;
  bool hideSelection = false;
  // SetStyledText stores runs only while this is true.
  bool styled = false;
  std::vector<StyledRange> runs;  // in the order they were set
};

namespace {

// Filters typed and pasted text before it enters the document, so the undo history does not fill
// up with text that is taken back at once.
class FwPlainEdit : public QPlainTextEdit {
 public:
  FwPlainEdit(TextArea* o, QWidget* parent) : QPlainTextEdit(parent), owner(o) {}
  // Null once WidgetDestroyed has let go of the widget, so the overrides and the signal handlers
  // test it before they touch the control.
  TextArea* owner;

 protected:
  // What may still be inserted in place of the selection.
  QString Admit(QString in) const {
    const auto& x = owner->EditData();
    // A mask with slots depends on the position in the whole text and cannot be judged from a
    // fragment. It is left to UserEdited, which fits the complete text.
    if (!x.mask.IsEmpty() && !x.mask.HasSlots()) in = x.mask.Fit(in, 0).text;
    if (x.limit > 0) {
      // The selection is about to be replaced, so its length counts as free room. With a limit of
      // 10, a full text of 10 and 3 characters selected, 3 may still be inserted.
      int room = x.limit - int(toPlainText().size()) + int(textCursor().selectedText().size());
      if (room <= 0) return {};
      in.truncate(room);
    }
    return in;
  }
  void keyPressEvent(QKeyEvent* e) override {
    QString t = e->text();
    // Backspace and Ctrl combinations carry control characters or no text, so they skip the filter
    // and still work when the text is full.
    if (owner && !t.isEmpty() && t.at(0).isPrint()) {
      QString admitted = Admit(t);
      if (admitted.isEmpty()) return;  // at the limit
      if (admitted != t) {
        // The text of an event cannot be changed in place, so the widget is given a copy that
        // carries the admitted text.
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), admitted, e->isAutoRepeat(), e->count());
        QPlainTextEdit::keyPressEvent(&copy);
        return;
      }
    }
    // Return carries a control character and passes the test above unchecked, yet it adds a line
    // break that counts towards the limit.
    if (owner && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !Admit("\n").size())
      return;
    QPlainTextEdit::keyPressEvent(e);
  }
  bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
  void insertFromMimeData(const QMimeData* source) override {
    if (!source->hasText()) return;
    QString in = source->text();  // plain text only
    // The pair must go first: replacing a lone CR first would turn one Windows line end into two
    // breaks. Both steps come before Admit so that a line end counts as one character against the
    // limit.
    in.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    in.replace(u'\r', u'\n');
    if (owner) in = Admit(in);
    // insertPlainText removes the selection even when the string is empty, so a paste with nothing
    // admitted must not reach it.
    if (!in.isEmpty()) insertPlainText(in);
  }
  QMimeData* createMimeDataFromSelection() const override {
    auto* m = new QMimeData;
    // Qt separates the blocks of a selection with U+2029, which other programs would not read as a
    // line end.
    m->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return m;
  }
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    // The context menu takes the focus with the popup reason. Formatting at that point would
    // replace the text and the selection that the menu command is meant to work on.
    if (owner && e->reason() != Qt::PopupFocusReason) owner->EditData().FocusLost();
  }
};

// Null while the control has no widget, so callers test the result. The cast relies on
// CreateWidget making no other widget type.
FwPlainEdit* Edit(const TextArea& a) {
  return static_cast<FwPlainEdit*>(static_cast<const RectControl&>(a).Internals().widget.data());
}

// Pushes text and selection from the state to the widget. Signals stay blocked because
// setPlainText moves the caret, and UserSelected would then overwrite selStart before it is read
// below.
void ApplyText(QPlainTextEdit* w, const TextEdit::Data& x) {
  QSignalBlocker block(w);
  // setPlainText clears the undo history and the character formats, so it is called only when the
  // text differs.
  if (w->toPlainText() != x.text) w->setPlainText(x.text);
  QTextCursor c = w->textCursor();
  int n = int(x.text.size());
  // Both ends are cut to the text: with 10 characters, selStart 8 and selLength 4 select 8 to 10.
  int start = std::min(x.selStart, n);
  c.setPosition(start);
  // The anchor was set first, so the caret lands at the end of the selection, even if the user had
  // selected backwards.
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
  // A box that scrolls sideways does not wrap; without the horizontal bar, lines wrap at the
  // widget's width.
  w->setLineWrapMode(a.ScrollbarHorizontal() ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  w->setTabChangesFocus(!x.acceptTabs);
  QPalette p = w->palette();
  // Colours that were never set stay out of the palette, so the widget keeps those of the system
  // theme.
  if (x.textColorSet) p.setColor(QPalette::Text, detail::ToQColor(x.textColor));
  if (x.backColorSet) p.setColor(QPalette::Base, detail::ToQColor(x.backColor));
  if (a.HideSelection() && !w->hasFocus())
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Base));
  w->setPalette(p);
  // Alignment and line spacing are block formats of the whole document.
  QSignalBlocker block(w);
  // Changing block formats makes the document report a change; with signals open it would reach
  // UserEdited as if the user had typed.
  QTextCursor all(w->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setAlignment(detail::HAlign(x.alignment));
  if (a.LineSpacing() != 1)
    f.setLineHeight(a.LineSpacing() * 100, QTextBlockFormat::ProportionalHeight);
  all.mergeBlockFormat(f);
}

// The runs as character formats; the rest of the text keeps the widget's
// own font and colour. Signals are blocked: styling is no edit.
void ApplyStyles(QPlainTextEdit* w, const std::vector<StyledRange>& runs) {
  QSignalBlocker block(w);
  QTextCursor c(w->document());
  // All formats are cleared first, so a call with an empty list is the way to remove styling.
  c.select(QTextCursor::Document);
  c.setCharFormat(QTextCharFormat());
  const QString text = w->toPlainText();
  // Runs are applied in list order, so where two overlap the later one wins.
  for (const auto& r : runs) {
    const StyleRun& st = r.style;
    QTextCharFormat f;
    f.setFont(detail::MakeFont(st.Font(), st.Size(), 0, st.Bold(), st.Italic(), st.Underline()),
              QTextCharFormat::FontPropertiesAll);
    f.setForeground(detail::ToQColor(st.TextColor()));
    c.setPosition(detail::CodePointsToUnits(text, r.start));
    c.setPosition(detail::CodePointsToUnits(text, r.start + r.length), QTextCursor::KeepAnchor);
    c.setCharFormat(f);
  }
}

// The caret is the end that moves and the anchor the end that stays. They are equal when nothing
// is selected.
void CaretAnchor(const QPlainTextEdit* w, int* caret, int* anchor) {
  QTextCursor c = w->textCursor();
  *caret = c.position();
  *anchor = c.anchor();
}

}  // namespace

TextArea::TextArea() : a_(std::make_unique<Area>()) {
  EditData().multiline = true;
  // Run positions belong to one exact text, so any change of it drops them all. The test for an
  // empty list spares plain text a full reformat on every keystroke.
  EditData().textReplaced = [this] {
    if (a_->runs.empty()) return;
    a_->runs.clear();
    if (auto* w = Edit(*this)) ApplyStyles(w, a_->runs);
  };
}

// The qualified name makes it plain that no override of a further derived class runs here. The
// widget must lose its owner before the members are destroyed.
TextArea::~TextArea() { TextArea::WidgetDestroyed(); }

void TextArea::WidgetDestroyed() {
  if (auto* w = Edit(*this)) {
    // Cleared before the release, so an event that arrives during it finds no control to call.
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

bool TextArea::MultiLine() const { return a_->multiLine; }
// Only WantsKey reads this value. EditData().multiline stays true either way, so line ends are
// still unified.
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
  // Zero, negative values and NaN all fail the comparison and become single spacing.
  a_->lineSpacing = v > 0 ? v : 1;
  MirrorLook();
}
bool TextArea::HideSelection() const { return a_->hideSelection; }
void TextArea::SetHideSelection(bool v) {
  a_->hideSelection = v;
  MirrorLook();
}
bool TextArea::Styled() const { return a_->styled; }
void TextArea::SetStyled(bool v) {
  a_->styled = v;
  // Turning styling off drops the runs and their formats but leaves the text. Turning it on brings
  // no earlier runs back.
  if (v || a_->runs.empty()) return;
  a_->runs.clear();
  if (auto* w = Edit(*this)) ApplyStyles(w, a_->runs);
}

void TextArea::SetStyledText(const fw::StyledText& st) {
  auto& x = EditData();
  const QString wanted = x.Normalized(detail::ToQ(st.Text()));
  // Assign comes before the new runs are stored, because its textReplaced callback clears whatever
  // runs are held.
  x.Assign(wanted, -1, false);
  // Assign raises TextChange, and a handler may have set another text by now. The runs would not
  // fit that text, so they are discarded.
  if (!a_->styled || x.text != wanted) return;
  // Each run's text as the box holds it (line ends unified), cut to the text.
  std::vector<StyledRange> runs;
  const int total = detail::UnitsToCodePoints(x.text, int(x.text.size()));
  int pos = 0;
  for (int i = 0; i < st.StyleRunCount() && pos < total; ++i) {
    Ref<fw::StyleRun> r = st.StyleRun(i);
    QString piece = detail::ToQ(r->Text());
    piece.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    piece.replace(u'\r', u'\n');
    // With a limit of 5, runs "abc" and "def" give the text "abcde": the first keeps length 3, the
    // second is cut to min(3, 5 - 3) = 2.
    int len = std::min(detail::UnitsToCodePoints(piece, int(piece.size())), total - pos);
    if (len > 0) runs.push_back({pos, len, *r});
    pos += len;
  }
  a_->runs = std::move(runs);
  if (auto* w = Edit(*this)) ApplyStyles(w, a_->runs);
}

// Builds runs that cover the whole text without gaps: stored runs keep their style, and the
// stretches between them get the control's own font and colour.
Ref<fw::StyledText> TextArea::StyledText() const {
  auto out = New<fw::StyledText>();
  const QString& text = EditData().text;
  auto piece = [&](int from, int to) {
    int a = detail::CodePointsToUnits(text, from), b = detail::CodePointsToUnits(text, to);
    return detail::FromQ(text.mid(a, b - a));
  };
  fw::StyleRun own;
  own.SetFont(TextFont().IsEmpty() ? String("System") : TextFont());
  own.SetSize(TextSize() > 0 ? TextSize() : detail::DefaultFontPixelSize());
  own.SetBold(Bold());
  own.SetItalic(Italic());
  own.SetUnderline(Underline());
  own.SetTextColor(TextColor());
  // A sorted copy is used because the stored order decides which run wins in ApplyStyles.
  std::vector<StyledRange> runs = a_->runs;
  std::stable_sort(runs.begin(), runs.end(), [](const auto& l, const auto& r) { return l.start < r.start; });
  const int total = detail::UnitsToCodePoints(text, int(text.size()));
  int pos = 0;
  for (const auto& r : runs) {
    // For a text of 10 and one run at 2 with length 3, the result is 0 to 2 in the own style, 2 to
    // 5 styled and 5 to 10 in the own style. A run already covered by earlier ones is skipped.
    int start = std::max(pos, r.start), end = std::min(total, r.start + r.length);
    if (end <= start) continue;
    if (start > pos) {
      own.SetText(piece(pos, start));
      out->AppendStyleRun(own);
    }
    fw::StyleRun run = r.style;
    run.SetText(piece(start, end));
    out->AppendStyleRun(run);
    pos = end;
  }
  // Without stored runs this returns the whole text as a single run; an empty text returns no
  // runs.
  if (pos < total) {
    own.SetText(piece(pos, total));
    out->AppendStyleRun(own);
  }
  return out;
}

void TextArea::AppendText(const String& text) {
  auto& x = EditData();
  x.Assign(x.text + detail::ToQ(text), -1, false);
  // Scrolls to the end even when the limit kept the text from growing.
  if (auto* w = Edit(*this)) w->verticalScrollBar()->setValue(w->verticalScrollBar()->maximum());
}

QWidget* TextArea::CreateWidget(QWidget* parent) {
  auto* w = new FwPlainEdit(this, parent);
  // State goes in before the signals are connected, and text before look and styles, since block
  // and character formats apply to text already in the document.
  ApplyText(w, EditData());
  ApplyLook(w, EditData(), *this);
  if (!a_->runs.empty()) ApplyStyles(w, a_->runs);
  // The handlers capture the widget and reach the control through owner, so they do nothing after
  // the control has let go.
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
  // Select All with the caret already at the end changes only the anchor, so caret moves alone
  // would not report every selection.
  QObject::connect(w, &QPlainTextEdit::selectionChanged, w, [w] {
    if (!w->owner) return;
    int caret, anchor;
    CaretAnchor(w, &caret, &anchor);
    w->owner->EditData().UserSelected(caret, anchor);
  });
  return w;
}

void TextArea::MirrorText() {
  auto* w = Edit(*this);
  if (!w) return;
  // Must be read before ApplyText, which makes both texts equal. Replacing the text loses the
  // formats, so runs still held are applied again, as when a correction leads back to the stored
  // text.
  const bool replaced = w->toPlainText() != EditData().text;
  ApplyText(w, EditData());
  if (replaced && !a_->runs.empty()) ApplyStyles(w, a_->runs);
}
void TextArea::MirrorSelection() {
  // The widget normally holds the same text already, so ApplyText just moves the cursor.
  if (auto* w = Edit(*this)) ApplyText(w, EditData());
}
void TextArea::MirrorLook() {
  if (auto* w = Edit(*this)) ApplyLook(w, EditData(), *this);
}

bool TextArea::WantsKey(int qtKey, int qtModifiers) const {
  // Return belongs to the box only when it is multi-line; Tab is decided by the base class.
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return a_->multiLine;
  return TextEdit::WantsKey(qtKey, qtModifiers);
}

// Names not handled here go on to TextEdit and from there to RectControl.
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

// TextEdit: text state, mask, selection and clipboard shared by TextField
// and TextArea; the widget side lives in TextField.cpp / TextArea.cpp.
#include "fw/TextEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include "fw/Format.h"
#include "ui/StdControls_p.h"
#include "ui/TextEdit_p.h"

namespace fw {

using detail::FromQ;
using detail::ToQ;

// ---- Data ----------------------------------------------------------------------

QString TextEdit::Data::Normalized(const QString& t) const {
  QString s = t;
  if (multiline) {
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
  }
  // The limit counts code points while size() counts UTF-16 units, so the size test is only a
  // quick first check. Three emoji under a limit of 3 have size 6, but the cut falls at unit 6 and
  // removes nothing.
  if (limit > 0 && s.size() > limit) s.truncate(detail::CodePointsToUnits(s, limit));
  return s;
}

void TextEdit::Data::UserEdited(const QString& widgetText, int caret, int anchor) {
  QString t = widgetText;
  if (multiline) {
    // Qt's own line limit does not exist for multi-line text.
    QString n = Normalized(t);
    // Once the text has been altered the old anchor may point elsewhere, so the selection
    // collapses to the caret.
    if (n != t) {
      caret = std::min(caret, int(n.size()));
      anchor = caret;
      t = n;
    }
  }
  // The mask sees the text after line ends and limit were applied, and it always fits the whole
  // text because slots depend on position.
  if (!mask.IsEmpty()) {
    auto fit = mask.Fit(t, caret);
    // The user's selection survives only if the mask changed neither the text nor the caret.
    if (fit.text != t || fit.caret != caret) anchor = fit.caret;
    t = fit.text;
    caret = fit.caret;
    if (limit > 0 && t.size() > limit) t.truncate(limit);
    // The cut above can leave both ends past the new end of the text.
    caret = std::min(caret, int(t.size()));
    anchor = std::min(anchor, int(t.size()));
  }
  // Compared with what the widget shows, not with the stored text, since this decides whether the
  // widget has to be rewritten.
  bool corrected = t != widgetText;
  // Caret 2 and anchor 7 give start 2 and length 5; the direction is not kept.
  selStart = std::min(caret, anchor);
  selLength = std::abs(caret - anchor);
  // A keystroke that the mask rejects ends here: the stored text is unchanged, so no event is
  // raised, but the widget still shows the rejected character and is reset.
  if (t == text) {
    if (corrected && self->NativeWidget()) self->MirrorText();
    return;
  }
  // The order matters: store the text, drop what depended on it, correct the widget, and raise the
  // event last, so that a handler finds state and widget in agreement.
  text = t;
  if (textReplaced) textReplaced();
  if (corrected && self->NativeWidget()) self->MirrorText();
  detail::Guard([&] { self->Event_TextChange(); });
}

// Only records the selection. Pushing it back would disturb a selection the user is still making.
void TextEdit::Data::UserSelected(int caret, int anchor) {
  selStart = std::min(caret, anchor);
  selLength = std::abs(caret - anchor);
}

void TextEdit::Data::Assign(const QString& t, int caret, bool guarded) {
  QString n = Normalized(t);
  // An unchanged text keeps its selection and raises no event, so a TextChange handler that sets
  // the same text again does not loop.
  if (n == text) return;
  text = n;
  if (textReplaced) textReplaced();
  // The caret is counted in UTF-16 units and cut to the normalized text, which the limit may have
  // made shorter than the caller expected.
  selStart = caret < 0 ? int(n.size()) : std::min(caret, int(n.size()));
  selLength = 0;
  if (self->NativeWidget()) self->MirrorText();
  // Calls that start from a widget event, such as FocusLost, ask for the guard; setters called
  // from code raise the event directly.
  if (guarded) detail::Guard([&] { self->Event_TextChange(); });
  else self->Event_TextChange();
}

void TextEdit::Data::FocusLost() {
  // A blank field stays blank instead of being read as a number and formatted.
  if (format.IsEmpty() || text.trimmed().isEmpty()) return;
  // The text is converted to a number and written back in the given format. Assign then raises
  // TextChange only if that altered the text.
  QString f = ToQ(fw::Format(CDbl(FromQ(text)), format));
  Assign(f, -1, true);
}

// ---- TextEdit --------------------------------------------------------------------

TextEdit::TextEdit() : x_(std::make_unique<Data>()) {
  // Assign and UserEdited reach the control through this pointer, so it is set before anything
  // else can use the state.
  x_->self = this;
  // The edit menu acts on the field that has the focus, as in every
  // desktop program: its items are enabled there and their keys work.
  static constexpr detail::KindMenuHandler kEditMenu[] = {
      {"EditCut",
       [](RectControl& c) {
         static_cast<TextEdit&>(c).Cut();
         return true;
       }},
      {"EditCopy",
       [](RectControl& c) {
         static_cast<TextEdit&>(c).Copy();
         return true;
       }},
      {"EditPaste",
       [](RectControl& c) {
         static_cast<TextEdit&>(c).Paste();
         return true;
       }},
      {"EditClear",
       [](RectControl& c) {
         auto& t = static_cast<TextEdit&>(c);
         // The read-only test is needed here because SetSelText does not make it: code may change
         // a read-only field, the user may not.
         if (!t.x_->readOnly && t.x_->selLength > 0) t.SetSelText({});
         return true;
       }},
      {"EditSelectAll",
       [](RectControl& c) {
         static_cast<TextEdit&>(c).SelectAll();
         return true;
       }},
  };
  // The table is static, so it stays valid for as long as any control refers to it.
  Internals().kindMenuHandlers = kEditMenu;
}
TextEdit::~TextEdit() = default;

// The result can be empty while the stored text is not. The selection properties go on counting in
// the stored text, separators included.
String TextEdit::Text() const {
  // A field with digit positions that holds no digit (only the mask's
  // separators, "  /  /    ") reads as empty.
  if (!x_->multiline && x_->maskSource.Utf8().find('#') != std::string::npos) {
    bool digit = false;
    for (QChar c : x_->text) digit = digit || c.isDigit();
    if (!digit) return String();
  }
  return FromQ(x_->text);
}
void TextEdit::SetText(const String& text) { x_->Assign(ToQ(text), -1, false); }

// The interface counts code points, the state UTF-16 units. In a text that starts with an emoji,
// position 1 is stored as 2.
int TextEdit::SelStart() const { return detail::UnitsToCodePoints(x_->text, x_->selStart); }
void TextEdit::SetSelStart(int pos) {
  x_->selStart = detail::CodePointsToUnits(x_->text, std::max(0, pos));
  // Setting the start collapses the selection, so callers set SelStart first and SelLength after
  // it.
  x_->selLength = 0;
  if (NativeWidget()) MirrorSelection();
}
int TextEdit::SelLength() const {
  // Both ends are converted and subtracted, because how many units a length covers depends on the
  // characters inside the selection.
  return detail::UnitsToCodePoints(x_->text, x_->selStart + x_->selLength) - SelStart();
}
void TextEdit::SetSelLength(int length) {
  int end = detail::CodePointsToUnits(x_->text, SelStart() + std::max(0, length));
  x_->selLength = end - x_->selStart;
  if (NativeWidget()) MirrorSelection();
}
String TextEdit::SelText() const { return FromQ(x_->text.mid(x_->selStart, x_->selLength)); }
void TextEdit::SetSelText(const String& text) {
  QString ins = ToQ(text);
  QString t = x_->text;
  t.replace(x_->selStart, x_->selLength, ins);
  // The caret goes behind the inserted text: in "abcdef" with start 2 and length 3, inserting "X"
  // gives "abXf" and caret 3. With nothing selected this is a plain insertion.
  int caret = x_->selStart + int(ins.size());
  if (x_->Normalized(t) == x_->text) return;
  x_->Assign(t, caret, false);
}
void TextEdit::SelectAll() {
  x_->selStart = 0;
  x_->selLength = int(x_->text.size());
  if (NativeWidget()) MirrorSelection();
}

void TextEdit::Copy() {
  // The text of a password field never goes to the clipboard from here.
  if (x_->selLength == 0 || x_->password) return;
  if (auto* cb = QGuiApplication::clipboard()) cb->setText(x_->text.mid(x_->selStart, x_->selLength));
}

void TextEdit::Cut() {
  if (x_->readOnly || x_->selLength == 0) return;
  // Copy has to run first, since SetSelText replaces the selected text and leaves no selection.
  Copy();
  SetSelText({});
}

void TextEdit::Paste() {
  auto* cb = QGuiApplication::clipboard();
  if (x_->readOnly || !cb) return;
  QString clip = cb->text();  // plain text only, never rich text
  if (!x_->multiline) {
    // One line: the first line of what was copied.
    int nl = clip.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    // Copying "ab", a line end and "cd" pastes "ab"; without a line end the whole clipboard text
    // is used.
    if (nl >= 0) clip.truncate(nl);
  }
  QString t = x_->text;
  t.replace(x_->selStart, x_->selLength, clip);
  int caret = x_->selStart + int(clip.size());
  // The mask is fitted to the complete result, not to the clipboard text, because the slots depend
  // on what stands before the insertion.
  if (!x_->mask.IsEmpty()) {
    auto fit = x_->mask.Fit(t, caret);
    t = fit.text;
    caret = fit.caret;
  }
  // With a limit of 10, a text of 8, 2 selected and 6 pasted, the result would be 12. The room is
  // 10 - (8 - 2) = 4, so 4 characters go in. Left to Normalized, the cut would instead take the
  // end of the text, behind the insertion.
  if (x_->limit > 0 && t.size() > x_->limit) {
    // A paste never grows the text beyond the limit: keep what fits.
    int room = x_->limit - (int(x_->text.size()) - x_->selLength);
    if (room < 0) return;
    clip.truncate(room);
    t = x_->text;
    t.replace(x_->selStart, x_->selLength, clip);
    caret = x_->selStart + int(clip.size());
  }
  x_->Assign(t, caret, false);
}

bool TextEdit::ReadOnly() const { return x_->readOnly; }
void TextEdit::SetReadOnly(bool v) {
  // Stops typing, Cut, Paste and Clear; SetText and SetSelText still work from code.
  x_->readOnly = v;
  if (NativeWidget()) MirrorLook();
}
int TextEdit::LimitText() const { return x_->limit; }
void TextEdit::SetLimitText(int chars) {
  // Zero means no limit, and negative values are treated the same.
  x_->limit = std::max(0, chars);
  if (NativeWidget()) MirrorLook();
  QString n = x_->Normalized(x_->text);
  // Lowering the limit below the current length cuts the text, moves the caret to the end and
  // raises TextChange.
  if (n != x_->text) x_->Assign(n, -1, false);
}
const String& TextEdit::Mask() const { return x_->maskSource; }
void TextEdit::SetMask(const String& mask) {
  // The source is kept beside the parsed mask because Text looks in it for digit positions. The
  // text already held is not fitted here; the mask acts on the next user edit or paste.
  x_->maskSource = mask;
  x_->mask = internal::TextMask(ToQ(mask));
}
const String& TextEdit::Format() const { return x_->format; }
// Takes effect when the field next loses the focus; the current text is left as it is.
void TextEdit::SetFormat(const String& format) { x_->format = format; }
const String& TextEdit::CueText() const { return x_->cue; }
void TextEdit::SetCueText(const String& text) {
  x_->cue = text;
  if (NativeWidget()) MirrorLook();
}
int TextEdit::Alignment() const { return x_->alignment; }
void TextEdit::SetAlignment(int a) {
  x_->alignment = a;
  if (NativeWidget()) MirrorLook();
}
Color TextEdit::TextColor() const { return x_->textColor; }
void TextEdit::SetTextColor(Color c) {
  x_->textColor = c;
  // From now on the colour overrides the widget's palette. The flag is needed because the default
  // black could not be told from a black that was set.
  x_->textColorSet = true;
  if (NativeWidget()) MirrorLook();
}
Color TextEdit::BackColor() const { return x_->backColor; }
void TextEdit::SetBackColor(Color c) {
  x_->backColor = c;
  x_->backColorSet = true;
  if (NativeWidget()) MirrorLook();
}
bool TextEdit::HasBorder() const { return x_->border; }
void TextEdit::SetHasBorder(bool v) {
  x_->border = v;
  if (NativeWidget()) MirrorLook();
}
bool TextEdit::UseFocusRing() const { return x_->focusRing; }
void TextEdit::SetUseFocusRing(bool v) { x_->focusRing = v; }
bool TextEdit::AcceptTabs() const { return x_->acceptTabs; }
void TextEdit::SetAcceptTabs(bool v) { x_->acceptTabs = v; }
bool TextEdit::SpellCheck() const { return x_->spellCheck; }
void TextEdit::SetSpellCheck(bool v) { x_->spellCheck = v; }

void TextEdit::Event_TextChange() { TextChange(*this); }

bool TextEdit::WantsKey(int qtKey, int) const {
  // Tab stays in the field only when tabs are accepted; otherwise it is left for moving the focus.
  if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) return x_->acceptTabs;
  return false;
}

// Each value takes effect as it arrives, so a LimitText that comes after Text shortens a text
// already set.
bool TextEdit::SetProperty(const String& n, const Variant& v) {
  if (n == "Text") SetText(v.StringValue());
  else if (n == "Mask") SetMask(v.StringValue());
  else if (n == "LimitText") SetLimitText(v.IntegerValue());
  else if (n == "ReadOnly") SetReadOnly(v.BooleanValue());
  else if (n == "Format") SetFormat(v.StringValue());
  else if (n == "CueText") SetCueText(v.StringValue());
  else if (n == "Alignment") SetAlignment(v.IntegerValue());
  else if (n == "TextColor") SetTextColor(v.ColorValue());
  else if (n == "BackColor") SetBackColor(v.ColorValue());
  else if (n == "HasBorder" || n == "Border") SetHasBorder(v.BooleanValue());
  else if (n == "UseFocusRing") SetUseFocusRing(v.BooleanValue());
  else if (n == "AcceptTabs") SetAcceptTabs(v.BooleanValue());
  else if (n == "SpellCheck" || n == "AutomaticallyCheckSpelling") SetSpellCheck(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw

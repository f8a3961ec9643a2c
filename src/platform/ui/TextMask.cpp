#include "ui/TextMask_p.h"

#include "fw/Locale.h"

namespace fw::internal {

namespace {

QChar SeparatorOr(const fw::String& sep, QChar fallback) {
  QString s = QString::fromStdString(sep.Utf8());
  return s.isEmpty() ? fallback : s.at(0);
}

}  // namespace

TextMask::TextMask(const QString& mask) {
  Case current = Case::None;
  for (int i = 0; i < mask.size(); ++i) {
    QChar c = mask.at(i);
    if (c == u'>') { current = Case::Upper; continue; }
    if (c == u'<') { current = Case::Lower; continue; }
    if (c == u'\\' && i + 1 < mask.size()) {
      slots_.push_back({false, mask.at(++i), current});
      continue;
    }
    if (c == u'#' || c == u'9') { slots_.push_back({true, QChar(), current}); continue; }
    if (c == u'/') c = SeparatorOr(fw::Locale::DateSeparator(), u'/');
    else if (c == u':') c = SeparatorOr(fw::Locale::TimeSeparator(), u':');
    slots_.push_back({false, c, current});
  }
  if (slots_.empty()) caseOnly_ = current;
}

QString TextMask::FitText(const QString& input) const {
  if (slots_.empty()) {
    if (caseOnly_ == Case::Upper) return input.toUpper();
    if (caseOnly_ == Case::Lower) return input.toLower();
    return input;
  }
  QString out;
  size_t m = 0;
  int i = 0;
  int autoTail = 0;  // literals inserted since the last character taken

  while (m < slots_.size() && i < input.size()) {
    const Slot& s = slots_[m];
    QChar c = input.at(i);
    if (s.digit) {
      ++i;
      if (c.isDigit()) {
        out += c;
        ++m;
        autoTail = 0;
      }
    } else {
      out += s.literal;
      ++m;
      if (c == s.literal) {  // typed the literal itself
        ++i;
        autoTail = 0;
      } else {
        ++autoTail;
      }
    }
  }
  // A literal is inserted only in front of a filled slot.
  out.chop(autoTail);
  return out;
}

TextMask::Result TextMask::Fit(const QString& input, int caret) const {
  caret = qBound(0, caret, int(input.size()));
  QString text = FitText(input);
  // The text before the caret fits to a prefix of the whole fit, so its
  // length is the caret's new place.
  int pos = int(FitText(input.left(caret)).size());
  return {text, qMin(pos, int(text.size()))};
}

}  // namespace fw::internal

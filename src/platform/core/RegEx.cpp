/*
 * Wraps QRegularExpression for callers that work in UTF-8. Qt counts in UTF-16 units, so start
 * offsets are converted on the way in and match positions on the way out. Both forms of Search end
 * in MatchAt, which compiles the pattern if needed and records where the match ended, so that
 * Search() without arguments can go on from there. Replace builds its result on its own and leaves
 * that record alone.
 */
#include "fw/RegEx.h"

#include <QRegularExpression>
#include <QString>

#include "fw/Exceptions.h"

namespace fw {

namespace {

QString ToQ(const String& s) {
  return QString::fromUtf8(s.Utf8().data(), static_cast<qsizetype>(s.ByteLength()));
}

// UTF-8 length of q[0, n) (UTF-16 units).
int Utf8Length(const QString& q, qsizetype n) {
  // A surrogate pair is one 4-byte character, counted at its high half. For "é€" and n = 2 the
  // result is 2 + 3 = 5.
  int bytes = 0;
  for (qsizetype i = 0; i < n && i < q.size(); ++i) {
    const char16_t c = q[i].unicode();
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (QChar::isHighSurrogate(c)) bytes += 4;  // the low half adds nothing
    else if (QChar::isLowSurrogate(c)) bytes += 0;
    else bytes += 3;
  }
  return bytes;
}

// UTF-16 index of the character at or after UTF-8 byte offset b.
qsizetype Utf16Index(const QString& q, int b) {
  // An offset inside a character moves on to the next one: 1 in "é" gives index 1, just after it.
  // Offsets past the end give the length.
  int bytes = 0;
  qsizetype i = 0;
  while (i < q.size() && bytes < b) {
    const char16_t c = q[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < q.size()) {
      bytes += 4;
      i += 2;
    } else {
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
      ++i;
    }
  }
  return i;
}

}  // namespace

int RegExMatch::SubExpressionCount() const { return static_cast<int>(groups_.size()); }

String RegExMatch::SubExpressionString(int i) const {
  if (i < 0 || i >= SubExpressionCount()) return {};
  return groups_[static_cast<std::size_t>(i)].text;
}

// -1 stands both for an index out of range and for a group that took no part in the match.
int RegExMatch::SubExpressionStartB(int i) const {
  if (i < 0 || i >= SubExpressionCount()) return -1;
  return groups_[static_cast<std::size_t>(i)].startB;
}

struct RegEx::Impl {
  String pattern, replacement;
  RegExOptions options;
  QRegularExpression re;
  bool compiled = false;
  String compiledPattern;
  RegExOptions compiledOptions;

  // State for Search() without arguments.
  bool haveLast = false;
  QString lastText;
  qsizetype lastEnd = 0;
  bool lastEmpty = false;

  // Options() hands out a reference, so changes to the options go unnoticed; comparing with the
  // compiled copy at each use finds them and avoids compiling again when nothing changed.
  const QRegularExpression& Compiled() {
    const bool same = compiled && compiledPattern.Exact(pattern) &&
                      compiledOptions.CaseSensitive == options.CaseSensitive &&
                      compiledOptions.Greedy == options.Greedy &&
                      compiledOptions.TreatTargetAsOneLine == options.TreatTargetAsOneLine &&
                      compiledOptions.DotMatchAll == options.DotMatchAll;
    if (same) return re;
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.CaseSensitive) o |= QRegularExpression::CaseInsensitiveOption;
    if (!options.Greedy) o |= QRegularExpression::InvertedGreedinessOption;
    // With the multiline option ^ and $ match at every line; treating the target as one line
    // leaves it off.
    if (!options.TreatTargetAsOneLine) o |= QRegularExpression::MultilineOption;
    if (options.DotMatchAll) o |= QRegularExpression::DotMatchesEverythingOption;
    re = QRegularExpression(ToQ(pattern), o);
    if (!re.isValid()) {
      // re already holds the bad pattern, so the flag must go down; the next use then compiles and
      // throws again.
      compiled = false;
      throw RegExException("Bad pattern \"" + pattern + "\": " + String(re.errorString().toStdString()) +
                           " at offset " + String(std::to_string(re.patternErrorOffset())));
    }
    compiled = true;
    compiledPattern = pattern;
    compiledOptions = options;
    return re;
  }

  Ref<RegExMatch> MatchAt(const QString& q, qsizetype from) {
    // Searches the full text from an offset instead of a cut-off piece, so lookbehind still sees
    // what comes before and positions count from the start of the text.
    const QRegularExpressionMatch m = Compiled().match(q, from);
    if (!m.hasMatch()) {
      haveLast = false;
      return nullptr;
    }
    std::vector<RegExMatch::Group> groups;
    // Group 0 is the whole match. Groups that took no part are kept with -1, so the numbering
    // stays that of the pattern.
    for (int i = 0; i <= re.captureCount(); ++i) {
      const qsizetype start = m.capturedStart(i);
      if (start < 0) groups.push_back({String(), -1});
      else groups.push_back({String(m.captured(i).toStdString()), Utf8Length(q, start)});
    }
    haveLast = true;
    lastText = q;
    lastEnd = m.capturedEnd(0);
    lastEmpty = m.capturedLength(0) == 0;
    return New<RegExMatch>(std::move(groups));
  }

  // The replacement pattern with the groups of m filled in.
  QString Expand(const QRegularExpressionMatch& m) const {
    const QString r = ToQ(replacement);
    QString out;
    for (qsizetype i = 0; i < r.size(); ++i) {
      const QChar c = r[i];
      // At the last character this is a null QChar, which fits none of the escapes, so a trailing
      // backslash or "$" is copied as it is.
      const QChar next = i + 1 < r.size() ? r[i + 1] : QChar();
      // Takes one digit only: "\12" is group 1 followed by "2". Higher groups need the "${12}"
      // form.
      if (c == u'\\' && next.isDigit()) {
        out += m.captured(next.digitValue());
        ++i;
      } else if (c == u'\\' && (next == u'\\' || next == u'$')) {
        out += next;
        ++i;
      } else if (c == u'\\' && next == u'n') {
        out += u'\n';
        ++i;
      } else if (c == u'\\' && next == u'r') {
        out += u'\r';
        ++i;
      } else if (c == u'\\' && next == u't') {
        out += u'\t';
        ++i;
      } else if (c == u'$' && next.isDigit()) {
        out += m.captured(next.digitValue());
        ++i;
      } else if (c == u'$' && next == u'$') {
        out += u'$';
        ++i;
      } else if (c == u'$' && next == u'{') {
        const qsizetype close = r.indexOf(u'}', i + 2);
        bool ok = false;
        const int n = close > 0 ? r.mid(i + 2, close - i - 2).toInt(&ok) : 0;
        // Without a closing brace, or with something other than a number inside, only the "$" is
        // copied here and the rest follows as ordinary text.
        if (ok) {
          out += m.captured(n);
          i = close;
        } else {
          out += c;
        }
      } else {
        out += c;
      }
    }
    return out;
  }
};

RegEx::RegEx() : d(std::make_unique<Impl>()) {}
RegEx::~RegEx() = default;

const String& RegEx::SearchPattern() const { return d->pattern; }
void RegEx::SetSearchPattern(const String& pattern) { d->pattern = pattern; }
const String& RegEx::ReplacementPattern() const { return d->replacement; }
void RegEx::SetReplacementPattern(const String& pattern) { d->replacement = pattern; }
RegExOptions& RegEx::Options() { return d->options; }
const RegExOptions& RegEx::Options() const { return d->options; }

Ref<RegExMatch> RegEx::Search(const String& text, int startB) {
  // A start equal to the length is still searched, as an empty match is possible there.
  if (startB > static_cast<int>(text.ByteLength())) {
    d->Compiled();  // a bad pattern still throws
    d->haveLast = false;
    return nullptr;
  }
  const QString q = ToQ(text);
  return d->MatchAt(q, startB <= 0 ? 0 : Utf16Index(q, startB));
}

// Continues in the text of the last match but with the current pattern and options. Returns null
// before any match and after a failed search.
Ref<RegExMatch> RegEx::Search() {
  if (!d->haveLast) return nullptr;
  qsizetype from = d->lastEnd;
  // After an empty match move on one character, or the same match repeats.
  if (d->lastEmpty) {
    if (from >= d->lastText.size()) {
      d->haveLast = false;
      return nullptr;
    }
    from += QChar::isHighSurrogate(d->lastText[from].unicode()) ? 2 : 1;
  }
  const QString q = d->lastText;
  return d->MatchAt(q, from);
}

// Matches are found in the original text, so inserted replacements are not searched again. Text
// without a match comes back as it was.
String RegEx::Replace(const String& text) {
  const QString q = ToQ(text);
  const QRegularExpression& re = d->Compiled();
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(q);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // Copies the stretch between the previous match and this one.
    out += QStringView(q).mid(last, m.capturedStart(0) - last);
    out += d->Expand(m);
    last = m.capturedEnd(0);
    // After the first replacement the rest of the text is added unchanged below.
    if (!d->options.ReplaceAllMatches) break;
  }
  out += QStringView(q).mid(last);
  return String(out.toStdString());
}

}  // namespace fw

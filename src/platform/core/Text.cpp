/*
 * Character functions on UTF-8 text, followed by counterparts that work on plain bytes. Callers
 * count positions in code points from 1, while the work is done on byte offsets: ByteOffset turns
 * a position into an offset and CodePointsBefore turns an offset back into a count. Case-folding
 * search, replacement and splitting rest on FindAll, whose byte ranges are either cut at directly
 * or handed to ReplaceRanges. Positions past the end give empty results or 0 rather than errors,
 * and no state is kept between calls.
 */
#include "fw/Text.h"
#include "fw/Utf8.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace fw {

namespace {

bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

using utf8::Next;

// Byte offset of the code point with 0-based index n; s.size() when past the end.
std::size_t ByteOffset(const std::string& s, int n) {
  if (n <= 0) return 0;
  int seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
      // The test comes before the count, so i is the first byte of code point n: in "aéb", n = 2
      // passes both bytes of é and returns 3.
      if (seen == n) return i;
      ++seen;
    }
  }
  return s.size();
}

// Number of code points in s[0, byteEnd).
int CodePointsBefore(const std::string& s, std::size_t byteEnd) {
  int n = 0;
  for (std::size_t i = 0; i < byteEnd && i < s.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

String FromQ(const QString& q) { return String(q.toStdString()); }
QString ToQ(const String& s) {
  return QString::fromUtf8(s.Utf8().data(), static_cast<qsizetype>(s.ByteLength()));
}

// Unicode simple case folding, as String's comparison uses.
char32_t Fold(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  return QChar::toCaseFolded(cp);
}

using Range = std::pair<std::size_t, std::size_t>;  // [begin, end) in bytes

// Non-overlapping matches of `find` in `s` from byte offset `from`, left to
// right, at most `limit`. Folding compares code points by simple case folding,
// so a match has the same number of code points as `find`.
std::vector<Range> FindAll(const std::string& s, const std::string& find, bool fold, std::size_t from = 0,
                           std::size_t limit = SIZE_MAX) {
  std::vector<Range> out;
  // An empty needle has to be turned away here: it would match without moving forward, and both
  // loops below would keep adding empty ranges at the same place.
  if (find.empty() || from > s.size()) return out;
  if (!fold) {
    std::size_t pos = from;
    while (out.size() < limit && (pos = s.find(find, pos)) != std::string::npos) {
      out.emplace_back(pos, pos + find.size());
      // Going on behind the match keeps the ranges apart: "aa" in "aaa" gives only [0, 2).
      pos += find.size();
    }
    return out;
  }
  std::vector<char32_t> needle;
  for (std::size_t i = 0; i < find.size();) needle.push_back(Fold(Next(find, i)));
  // Straight comparison at each code point: no copy of the text, and a
  // search for the first match stops there.
  std::size_t i = from;
  while (i < s.size() && out.size() < limit) {
    std::size_t j = i;
    std::size_t k = 0;
    while (k < needle.size() && j < s.size() && Fold(Next(s, j)) == needle[k]) ++k;
    if (k == needle.size()) {
      // The end is where reading stopped, not i + find.size(): the Kelvin sign U+212A folds to k,
      // so a one-byte needle can match three bytes of text.
      out.emplace_back(i, j);
      i = j;
      continue;
    }
    // The next try starts at the following code point, so a match cannot begin inside a multi-byte
    // character.
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  }
  return out;
}

// Copies the gaps between the ranges and puts repl in place of each range. The ranges must ascend
// without overlap, as FindAll returns them, or r.first - last would wrap around. They are found
// beforehand, so text brought in by repl is not searched again.
String ReplaceRanges(const std::string& s, const std::vector<Range>& ranges, const std::string& repl) {
  if (ranges.empty()) return String(s);
  std::string out;
  out.reserve(s.size());
  std::size_t last = 0;
  for (const auto& r : ranges) {
    out.append(s, last, r.first - last);
    out += repl;
    last = r.second;
  }
  out.append(s, last, std::string::npos);
  return String(std::move(out));
}

bool IsSpace(char32_t cp) { return QChar::isSpace(cp); }

String HexOf(std::uint64_t v) {
  // 64 bits need at most 16 hex digits and the closing NUL.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return String(buf);
}

}  // namespace

int Len(const String& s) { return s.Length(); }

String Left(const String& s, int count) {
  if (count <= 0) return {};
  return String(s.Utf8().substr(0, ByteOffset(s.Utf8(), count)));
}

String Right(const String& s, int count) {
  if (count <= 0) return {};
  const int len = s.Length();
  if (count >= len) return s;
  return String(s.Utf8().substr(ByteOffset(s.Utf8(), len - count)));
}

String Mid(const String& s, int start) {
  if (start < 1) start = 1;
  const std::size_t b = ByteOffset(s.Utf8(), start - 1);
  // substr accepts an offset equal to the size and returns an empty text; a larger one would
  // throw.
  return String(s.Utf8().substr(std::min(b, s.ByteLength())));
}

String Mid(const String& s, int start, int count) {
  if (count <= 0) return {};
  // With start = -1 and count = 4, positions -1 and 0 fall away: count becomes 2 and the result is
  // the first two characters.
  if (start < 1) {
    // Characters before position 1 do not exist; the window shrinks.
    count += start - 1;
    start = 1;
    if (count <= 0) return {};
  }
  const std::string& u = s.Utf8();
  const std::size_t b = ByteOffset(u, start - 1);
  if (b >= u.size()) return {};
  // The end is found by stepping on from b, so a count larger than what is left simply stops at
  // the end of the text.
  std::size_t e = b;
  for (int n = 0; e < u.size() && n < count; ++n) {
    ++e;
    while (e < u.size() && IsContinuation(static_cast<unsigned char>(u[e]))) ++e;
  }
  return String(u.substr(b, e - b));
}

int InStr(const String& s, const String& find) { return InStr(1, s, find); }

// Returns a code point position, or 0 when nothing matches, find is empty or start lies past the
// end. In "héllo" the match for "L" begins at byte 3; two code points come before it, so the
// result is 3.
int InStr(int start, const String& s, const String& find) {
  if (start < 1) start = 1;
  const std::string& u = s.Utf8();
  const std::size_t from = ByteOffset(u, start - 1);
  if (start > 1 && from >= u.size()) return 0;
  auto r = FindAll(u, find.Utf8(), true, from, 1);
  return r.empty() ? 0 : CodePointsBefore(u, r[0].first) + 1;
}

String Replace(const String& s, const String& find, const String& replacement) {
  return ReplaceRanges(s.Utf8(), FindAll(s.Utf8(), find.Utf8(), true, 0, 1), replacement.Utf8());
}

String ReplaceAll(const String& s, const String& find, const String& replacement) {
  return ReplaceRanges(s.Utf8(), FindAll(s.Utf8(), find.Utf8(), true), replacement.Utf8());
}

String ReplaceAllExact(const String& s, const String& find, const String& replacement) {
  return ReplaceRanges(s.Utf8(), FindAll(s.Utf8(), find.Utf8(), false), replacement.Utf8());
}

String ReplaceLineEndings(const String& s, const String& eol) {
  const std::string& u = s.Utf8();
  std::string out;
  out.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    // CR LF counts as one ending. Both bytes are ASCII and cannot occur inside a multi-byte
    // character, and an eol already written is not looked at again, so eol may itself hold CR or
    // LF.
    if (u[i] == '\r') {
      if (i + 1 < u.size() && u[i + 1] == '\n') ++i;
      out += eol.Utf8();
    } else if (u[i] == '\n') {
      out += eol.Utf8();
    } else {
      out += u[i];
    }
  }
  return String(std::move(out));
}

String LTrim(const String& s) {
  const std::string& u = s.Utf8();
  std::size_t i = 0;
  while (i < u.size()) {
    std::size_t j = i;
    if (!IsSpace(Next(u, j))) break;
    i = j;
  }
  return String(u.substr(i));
}

String RTrim(const String& s) {
  const std::string& u = s.Utf8();
  std::size_t end = u.size();
  while (end > 0) {
    // Steps back to the lead byte so that Next decodes the whole last character; a two-byte space
    // such as U+00A0 is then removed in full.
    std::size_t b = end - 1;
    while (b > 0 && IsContinuation(static_cast<unsigned char>(u[b]))) --b;
    std::size_t j = b;
    if (!IsSpace(Next(u, j))) break;
    end = b;
  }
  return String(u.substr(0, end));
}

String Trim(const String& s) { return LTrim(RTrim(s)); }

String Uppercase(const String& s) {
  // ASCII needs no round trip through QString. Other text gets Qt's full mapping, which can change
  // the length: ß becomes SS.
  if (IsAscii(s.Utf8())) {
    std::string u = s.Utf8();
    for (char& c : u)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return String(std::move(u));
  }
  return FromQ(ToQ(s).toUpper());
}

String Lowercase(const String& s) {
  if (IsAscii(s.Utf8())) {
    std::string u = s.Utf8();
    for (char& c : u)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return String(std::move(u));
  }
  return FromQ(ToQ(s).toLower());
}

// Gives the first letter of each word its title form and lowercases the rest. Digits and
// apostrophes count as part of a word, so "don't" becomes "Don't" and "3RD" becomes "3rd".
String Titlecase(const String& s) {
  const std::string& u = s.Utf8();
  QString out;
  bool inWord = false;
  for (std::size_t i = 0; i < u.size();) {
    const char32_t cp = Next(u, i);
    const QString one = QString::fromUcs4(&cp, 1);
    const bool wordChar = QChar::isLetterOrNumber(cp) || cp == U'\'' || cp == U'\u2019';
    if (QChar::isLetter(cp) && !inWord) {
      const char32_t t = QChar::toTitleCase(cp);
      out += QString::fromUcs4(&t, 1);
    } else {
      out += one.toLower();
    }
    inWord = wordChar;
  }
  return FromQ(out);
}

bool StartsWith(const String& s, const String& prefix) {
  if (prefix.IsEmpty()) return true;
  // FindAll returns the leftmost match, so a prefix is present exactly when that match begins at
  // 0.
  auto r = FindAll(s.Utf8(), prefix.Utf8(), true, 0, 1);
  return !r.empty() && r[0].first == 0;
}

bool EndsWith(const String& s, const String& suffix) {
  if (suffix.IsEmpty()) return true;
  const int n = suffix.Length();
  return Right(s, n) == suffix;
}

// An empty text gives no parts, yet a separator at either end gives an empty one: ",a" splits into
// "" and "a". An empty separator cuts into single code points. CountFields and NthField follow the
// same rules and have to change together with this.
Array<String> Split(const String& s, const String& separator) {
  Array<String> parts;
  const std::string& u = s.Utf8();
  if (u.empty()) return parts;
  if (separator.IsEmpty()) {
    for (std::size_t i = 0; i < u.size();) {
      const std::size_t b = i;
      Next(u, i);
      parts.Append(String(u.substr(b, i - b)));
    }
    return parts;
  }
  std::size_t last = 0;
  for (const auto& r : FindAll(u, separator.Utf8(), true)) {
    parts.Append(String(u.substr(last, r.first - last)));
    last = r.second;
  }
  parts.Append(String(u.substr(last)));
  return parts;
}

String Join(const Array<String>& parts, const String& separator) {
  std::string out;
  // A flag rather than a test for empty output: after an empty first part the separator is still
  // due.
  bool first = true;
  for (const auto& p : parts) {
    if (!first) out += separator.Utf8();
    out += p.Utf8();
    first = false;
  }
  return String(std::move(out));
}

String NthField(const String& s, const String& separator, int field) {
  if (field < 1) return {};
  const std::string& u = s.Utf8();
  if (separator.IsEmpty()) return Mid(s, field, 1);
  // Walk only as far as the field asked for.
  auto ranges = FindAll(u, separator.Utf8(), true, 0, static_cast<std::size_t>(field));
  if (u.empty() || static_cast<std::size_t>(field) > ranges.size() + 1) return {};
  // Field n lies between separators n - 1 and n. In "a,b,c" field 2 starts at ranges[0].second = 2
  // and ends at ranges[1].first = 3, giving "b"; the last field runs to the end of the text.
  const std::size_t b = field == 1 ? 0 : ranges[field - 2].second;
  const std::size_t e = static_cast<std::size_t>(field) <= ranges.size() ? ranges[field - 1].first : u.size();
  return String(u.substr(b, e - b));
}

int CountFields(const String& s, const String& separator) {
  if (s.IsEmpty()) return 0;
  if (separator.IsEmpty()) return s.Length();
  return static_cast<int>(FindAll(s.Utf8(), separator.Utf8(), true).size()) + 1;
}

String Chr(std::uint32_t codePoint) { return String::FromCodePoint(static_cast<char32_t>(codePoint)); }

std::uint32_t Asc(const String& s) {
  if (s.IsEmpty()) return 0;
  std::size_t i = 0;
  return Next(s.Utf8(), i);
}

// Going through 32 unsigned bits keeps -1 at FFFFFFFF; widening the signed value directly would
// give sixteen digits.
String Hex(std::int32_t value) { return HexOf(static_cast<std::uint32_t>(value)); }
String Hex(std::int64_t value) { return HexOf(static_cast<std::uint64_t>(value)); }
String Hex(std::uint32_t value) { return HexOf(value); }
String Hex(std::uint64_t value) { return HexOf(value); }

int LenB(const String& s) { return static_cast<int>(s.ByteLength()); }
int LenB(const Bytes& b) { return static_cast<int>(b.size()); }

Bytes LeftB(const Bytes& b, int count) {
  if (count <= 0) return {};
  return b.substr(0, static_cast<std::size_t>(count));
}

Bytes RightB(const Bytes& b, int count) {
  if (count <= 0) return {};
  if (static_cast<std::size_t>(count) >= b.size()) return b;
  return b.substr(b.size() - static_cast<std::size_t>(count));
}

Bytes MidB(const Bytes& b, int start) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > b.size()) return {};
  return b.substr(static_cast<std::size_t>(start - 1));
}

Bytes MidB(const Bytes& b, int start, int count) {
  if (start < 1) {
    // The window shrinks as in Mid: start = -1 with count = 3 leaves one byte.
    count += start - 1;
    start = 1;
  }
  if (count <= 0 || static_cast<std::size_t>(start) > b.size()) return {};
  return b.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

int InStrB(const Bytes& b, const Bytes& find) { return InStrB(1, b, find); }

int InStrB(int start, const Bytes& b, const Bytes& find) {
  // std::string::find would report an empty find as a match; here it counts as not found, as in
  // InStr.
  if (find.empty()) return 0;
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > b.size()) return 0;
  const std::size_t p = b.find(find, static_cast<std::size_t>(start - 1));
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// Only the low eight bits count: 256 gives byte 0 and -1 gives byte 255.
Bytes ChrB(int value) { return Bytes(1, static_cast<char>(value & 0xFF)); }

// Read as unsigned, since char may be signed: byte 0xFF gives 255, not -1.
int AscB(const Bytes& b) { return b.empty() ? 0 : static_cast<unsigned char>(b[0]); }

}  // namespace fw

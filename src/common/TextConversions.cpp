/*
 * Cuts texts at markers, checks names for user tables and columns, and converts Booleans, hex
 * texts, colours and lines. The marker functions rest on InStr, whose positions start at 1 and
 * whose 0 means not found. Hex writing and reading work on code points and share one mark and one
 * group width per text, so a change to one side must be matched on the other.
 */
#include "common/TextConversions.h"

#include <cstdio>

#include "common/AmountTexts.h"
#include "common/TextUtilities.h"
#include "fw/Text.h"

namespace {

// Code points of a text, in order.
std::vector<char32_t> CodePoints(const fw::String& text) {
  std::vector<char32_t> out;
  const std::string& s = text.Utf8();
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the sequence length, and each following byte adds six
    // bits: C3 A4 gives 3 * 64 + 36 = 228, the "ä". The size test below stops a cut-off sequence
    // at the end of the text.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The value of the leading hex digits of a group; 0 when there are none.
std::uint32_t ReadHexGroup(const std::vector<char32_t>& cps, std::size_t start, std::size_t count) {
  std::uint32_t v = 0;
  for (std::size_t i = start; i < start + count && i < cps.size(); ++i) {
    int d = HexDigit(cps[i]);
    if (d < 0) break;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

const char* const kWideMark = "U+";

}  // namespace

bool TextContains(const fw::String& text, const fw::String& marker) { return fw::InStr(text, marker) > 0; }

bool TextStartsWith(const fw::String& text, const fw::String& marker) {
  if (marker.IsEmpty()) return true;
  if (text.Length() < marker.Length()) return false;
  return fw::Left(text, marker.Length()) == marker;
}

fw::String TextAfter(const fw::String& text, const fw::String& marker, bool includeMarker) {
  int pos = fw::InStr(text, marker);
  if (pos == 0) return text;
  return fw::Mid(text, includeMarker ? pos : pos + marker.Length());
}

fw::String TextBefore(const fw::String& text, const fw::String& marker, bool emptyWhenMissing) {
  int pos = fw::InStr(text, marker);
  if (pos == 0) return emptyWhenMissing ? fw::String() : text;
  return fw::Left(text, pos - 1);
}

fw::String TextBetween(const fw::String& text, const fw::String& startMarker,
                       const fw::String& endMarker, bool includeStart, bool includeEnd) {
  // begin is the first character taken, end the first one no longer taken, and d where the search
  // for the end marker starts. d lies behind the start marker even with includeStart, so equal
  // markers work: "|b|" gives s = 1, d = 2, e = 3 and the result "b".
  int begin = 1, d = 1;
  int s = fw::InStr(text, startMarker);
  if (s > 0) {
    d = s + startMarker.Length();
    begin = includeStart ? s : d;
  }
  int end = text.Length() + 1;
  int e = fw::InStr(d, text, endMarker);
  if (e > 0) end = includeEnd ? e + endMarker.Length() : e;
  if (end <= begin) return {};
  return fw::Mid(text, begin, end - begin);
}

fw::String StripNonASCII(const fw::String& text) {
  // Characters outside ASCII are dropped by the conversion; the printable
  // range is what remains after the trim.
  std::string ascii;
  for (char32_t cp : CodePoints(text))
    if (cp < 0x80) ascii.push_back(static_cast<char>(cp));
  std::string trimmed = fw::Trim(fw::String(ascii)).Utf8();
  std::string out;
  for (char c : trimmed)
    if (c >= 0x20 && c <= 0x7E) out.push_back(c);
  return fw::String(out);
}

namespace {

// Works on bytes: those of a non-ASCII letter pass none of the tests, so "ä" is refused. blanks
// admits a space anywhere but at the start.
bool IsAcceptableName(const fw::String& name, const std::vector<fw::String>& programTables, bool blanks) {
  const std::string& s = name.Utf8();
  if (s.empty()) return false;
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!isLetter(s[0])) return false;
  for (char c : s)
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_' && !(blanks && c == ' ')) return false;
  // SQLite reserves this prefix for its own tables; the test ignores case, so "SQLite_x" is
  // refused too.
  if (TextStartsWith(name, "sqlite_")) return false;
  for (const fw::String& t : programTables)
    if (t == name) return false;
  return true;
}

}  // namespace

bool IsAcceptableTableName(const fw::String& name, const std::vector<fw::String>& programTables) {
  return IsAcceptableName(name, programTables, false);
}

bool IsAcceptableColumnName(const fw::String& name, const std::vector<fw::String>& programTables) {
  return IsAcceptableName(name, programTables, true);
}

bool TextToBoolean(const fw::String& text) {
  fw::String t = fw::Lowercase(fw::Trim(text));
  // Only these two words mean false, so the empty text and "no" give true.
  return !(t.Exact("0") || t.Exact("false"));
}

fw::String BooleanToText(bool value) { return value ? "1" : "0"; }

fw::String TextToHex(const fw::String& text, bool spaced) {
  std::vector<char32_t> cps = CodePoints(text);
  // One character above FF switches the whole text to six digits, since HexToText cuts groups of
  // one fixed width: "A€" becomes "U+0000410020AC".
  bool wide = false;
  for (char32_t cp : cps) wide = wide || cp > 0xFF;
  std::string out = wide ? kWideMark : "";
  char buf[16];
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (spaced && i > 0) out += ' ';
    std::snprintf(buf, sizeof buf, wide ? "%06X" : "%02X", static_cast<unsigned>(cps[i]));
    out += buf;
  }
  return fw::String(out);
}

fw::String HexToText(const fw::String& hex) {
  fw::String compact = fw::ReplaceAllExact(hex, " ", "");
  std::size_t width = 2;
  if (fw::StartsWith(compact, kWideMark)) {
    width = 6;
    compact = fw::Mid(compact, 3);
  }
  std::vector<char32_t> cps = CodePoints(compact);
  fw::String out;
  // A short last group is read as it is: "414" gives the hex codes 41 and 4.
  for (std::size_t i = 0; i < cps.size(); i += width) out += fw::Chr(ReadHexGroup(cps, i, width));
  return out;
}

fw::String ColorToHex(fw::Color color) {
  // Padding keeps each part at two digits, so 10 gives "0A" and HexToColor finds the parts at
  // their fixed places.
  return PadText(fw::Hex(static_cast<std::int32_t>(color.Red())), "0", 2, false) +
         PadText(fw::Hex(static_cast<std::int32_t>(color.Green())), "0", 2, false) +
         PadText(fw::Hex(static_cast<std::int32_t>(color.Blue())), "0", 2, false);
}

fw::Color HexToColor(const fw::String& text) {
  if (text.Length() != 6) return fw::Color::RGB(0, 0, 0);
  return fw::Color::RGB(TextToInt("&h" + fw::Mid(text, 1, 2)), TextToInt("&h" + fw::Mid(text, 3, 2)),
                        TextToInt("&h" + fw::Mid(text, 5, 2)));
}

std::vector<fw::String> SplitLines(const fw::String& text) {
  std::vector<fw::String> lines;
  if (text.IsEmpty()) return lines;
  // Trimming first keeps a final line break from yielding an empty last line, while empty lines
  // inside stay: "a\r\n\r\nb\r\n" gives "a", "", "b". A text of white space only gives one empty
  // line.
  const std::string s = fw::RTrim(text).Utf8();
  std::size_t start = 0;
  while (true) {
    std::size_t p = s.find("\r\n", start);
    if (p == std::string::npos) {
      lines.emplace_back(s.substr(start));
      break;
    }
    lines.emplace_back(s.substr(start, p - start));
    start = p + 2;
  }
  return lines;
}

fw::String JoinLinesCRLF(const std::vector<fw::String>& lines) {
  fw::String out;
  for (const fw::String& line : lines) {
    // Asks whether anything was written yet, not for the first line: "", "a" gives just "a", but
    // "a", "", "b" keeps its empty line.
    if (!out.IsEmpty()) out += "\r\n";
    out += line;
  }
  return out;
}

fw::String JoinLines(const std::vector<fw::String>& lines) {
  fw::String out;
  for (const fw::String& line : lines) out += line + fw::EndOfLine;
  return out;
}

fw::String SplitAtSeparator(const fw::String& text, fw::String& rest, const fw::String& separator) {
  int p = fw::InStr(text, separator);
  if (p == 0) {
    rest = fw::String();
    return text;
  }
  rest = fw::Mid(text, p + 1);
  return fw::Left(text, p - 1);
}

bool VariantsDiffer(const fw::Variant& a, const fw::Variant& b) {
  using Kind = fw::Variant::Kind;
  // A Boolean on either side decides first. The text test below looks at a alone; when just b is a
  // text, the Variant comparison decides.
  if (b.Type() == Kind::Boolean || a.Type() == Kind::Boolean) return a.BooleanValue() != b.BooleanValue();
  if (a.Type() == Kind::String) return !a.StringValue().Exact(b.StringValue());
  return a != b;
}

/*
 * Repeats, pads, strips, cuts, searches and rewrites texts, counting positions in characters from
 * 1. LastPosOf and CountOccurrences compare case-folded code points rather than bytes, so a
 * position fits the original text even after an umlaut. StripAccents and Transliterate run
 * replacement tables and then limit the result to Windows-1252. Only CutAtSeparator changes the
 * text passed in.
 */
#include "common/TextUtilities.h"

#include <string>

#include "fw/Encoding.h"
#include "fw/Text.h"

namespace {

// Code points of a (valid UTF-8) String, for position arithmetic.
std::u32string CodePoints(const fw::String& s) {
  std::u32string out;
  const std::string& b = s.Utf8();
  for (std::size_t i = 0; i < b.size();) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    char32_t cp;
    int n;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 0x6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 0xE) { cp = c & 0x0F; n = 3; }
    else { cp = c & 0x07; n = 4; }
    for (int k = 1; k < n && i + k < b.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Case-folded code points: simple folding maps one code point to one, so
// positions stay those of the original text.
std::u32string FoldedPoints(const fw::String& s) { return CodePoints(s.Folded()); }

// Through Windows-1252 and back: what the code page cannot hold becomes "?".
fw::String LimitToWindowsANSI(const fw::String& s) {
  return fw::Encodings::WindowsANSI.Decode(fw::Encodings::WindowsANSI.Encode(s));
}

struct Pair {
  const char* from;
  const char* to;
};

// Capitals become a capital and a small letter whatever follows, so "ÄRA" turns into "AeRA".
constexpr Pair kUmlauts[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"},
                             {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}};

// Applied in this order (left column first, then right column).
constexpr Pair kAccents[] = {
    {"â", "a"}, {"ã", "a"}, {"à", "a"}, {"Â", "A"}, {"Ã", "A"}, {"À", "A"}, {"é", "e"},
    {"è", "e"}, {"ê", "e"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ě", "E"}, {"Ĝ", "G"},
    {"ñ", "n"}, {"Ñ", "N"}, {"õ", "o"}, {"ô", "o"}, {"Õ", "O"}, {"Ô", "O"}, {"š", "s"},
    {"ŝ", "s"}, {"Š", "S"}, {"Ŝ", "S"}, {"û", "u"}, {"Û", "U"}, {"î", "i"}, {"Î", "I"}};

// Each pair runs over the result of the one before; as the replacements are plain ASCII letters,
// no later pair hits them again.
fw::String ReplaceTable(fw::String s, const Pair* table, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) s = fw::ReplaceAllExact(s, table[i].from, table[i].to);
  return s;
}

}  // namespace

fw::String RepeatText(const fw::String& text, int count) {
  fw::String out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

fw::String PadText(const fw::String& text, const fw::String& fill, int width, bool right) {
  int missing = width - text.Length();
  if (missing <= 0) return text;
  // fill is repeated once per missing character, so it must be a single character for the width to
  // come out: "7" padded left with "0" to 2 gives "07".
  fw::String pad = RepeatText(fill, missing);
  return right ? text + pad : pad + text;
}

fw::String StripSuffix(const fw::String& text, const fw::String& suffix, bool trimFirst) {
  fw::String s = trimFirst ? fw::RTrim(text) : text;
  if (suffix.IsEmpty() || !fw::EndsWith(s, suffix)) return s;
  return fw::Left(s, s.Length() - suffix.Length());
}

fw::String CutAtSeparator(fw::String& text, const fw::String& separator) {
  int p = fw::InStr(text, separator);
  if (p <= 0) {
    fw::String whole = text;
    text = fw::String();
    return whole;
  }
  // The head must be taken before text is overwritten. Repeated calls on "a;b;" give "a", then
  // "b", and leave text empty, so a final separator shows no empty field.
  fw::String head = fw::Left(text, p - 1);
  text = fw::Mid(text, p + separator.Length());
  return head;
}

int LastPosOf(const fw::String& text, const fw::String& find) {
  if (text.IsEmpty()) return 0;
  if (find.IsEmpty()) return text.Length();
  std::u32string t = FoldedPoints(text), f = FoldedPoints(find);
  if (f.size() > t.size()) return 0;
  // p starts one above the last possible place and is lowered before use, as an unsigned index
  // cannot go below 0: "abcabc" with "bc" tests 4 first and returns 5.
  for (std::size_t p = t.size() - f.size() + 1; p-- > 0;) {
    if (t.compare(p, f.size(), f) == 0) return static_cast<int>(p) + 1;
  }
  return 0;
}

int CountOccurrences(const fw::String& text, const fw::String& find) {
  if (text.IsEmpty()) return 0;
  if (find.IsEmpty()) return text.Length();
  std::u32string t = FoldedPoints(text), f = FoldedPoints(find);
  int n = 0;
  // Moves on by one even after a hit, so overlapping finds count: "aaaa" holds "aa" three times.
  for (std::size_t p = 0; p + f.size() <= t.size(); ++p) {
    if (t.compare(p, f.size(), f) == 0) ++n;
  }
  return n;
}

fw::String ReplaceField(const fw::String& text, const fw::String& value, int fieldNumber,
                        const fw::String& separator) {
  if (fieldNumber < 1) return text;
  fw::String sep = separator.IsEmpty() ? fw::Chr(6) : separator;
  fw::Array<fw::String> fields = fw::Split(text, sep);
  if (fields.IsEmpty()) fields.Append(fw::String());  // the empty text is one empty field
  while (fields.Count() < fieldNumber) fields.Append(fw::String());
  // Missing fields were added as empty ones, so an empty value behind the end leaves the text
  // unchanged, while "x" as field 4 of "a;b" gives "a;b;;x".
  if (fields[fieldNumber - 1].Exact(value)) return text;
  fields[fieldNumber - 1] = value;
  return fw::Join(fields, sep);
}

fw::String StripQuotes(const fw::String& text, const fw::String& quote) {
  fw::String q = quote.IsEmpty() ? fw::String("\"") : quote;
  if (q.Length() != 1 || text.IsEmpty()) return text;
  if (fw::Left(text, 1) == q && fw::Right(text, 1) == q) {
    // A lone quote is both first and last character, so it too gives the empty text; just one pair
    // is removed.
    int n = text.Length();
    return n <= 2 ? fw::String() : fw::Mid(text, 2, n - 2);
  }
  return text;
}

fw::String StripTrailing(const fw::String& text, const fw::String& suffix) {
  if (suffix.IsEmpty()) return text;
  fw::String s = text;
  int n = suffix.Length();
  while (!s.IsEmpty() && fw::EndsWith(s, suffix)) s = fw::Left(s, s.Length() - n);
  return s;
}

fw::String StripAccents(const fw::String& text) {
  if (text.IsEmpty()) return text;
  // The table must run before the code page: "Ŝ" is not in Windows-1252 and would become "?"
  // instead of "S". "ä" is in no pair of this table and stays.
  return LimitToWindowsANSI(ReplaceTable(text, kAccents, std::size(kAccents)));
}

fw::String Transliterate(const fw::String& text, bool alsoAccents) {
  if (text.IsEmpty()) return text;
  fw::String s = ReplaceTable(text, kUmlauts, std::size(kUmlauts));
  // Without this step "é" stays, but "ŝ" becomes "?" in the code page.
  if (alsoAccents) s = ReplaceTable(s, kAccents, std::size(kAccents));
  return LimitToWindowsANSI(s);
}


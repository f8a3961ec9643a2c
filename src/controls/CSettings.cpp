/*
 * Holds the settings in memory as a list of sections, each with its own item list, and converts
 * them to and from lines of text. Path calls are split by Decode and passed to the _ByNames calls,
 * which find the section, loading the store on first use, and then the item. Tracked writes go
 * through Item_Add, which keeps the tags and the modified flag that Save relies on. ReadLine and
 * WriteLines are two halves of one grammar: whatever one escapes or anchors, the other must
 * recognise, so change them together.
 */
#include "controls/CSettings.h"

#include "common/TextConversions.h"
#include <cstdio>

#include "fw/Encoding.h"
#include "fw/Text.h"
#include "fw/Utf8.h"

CSettings::CSettings() : eoSections(fw::New<CNamedValues>()) {}

CSettings::~CSettings() = default;

// Cuts at the first two "=" only: "Main=Size=a=b" gives section "main", key "size" and default
// "a=b".
bool CSettings::Decode(const fw::String& path, fw::String& section, fw::String& key, fw::String& def) {
  if (path.IsEmpty()) return false;
  fw::String rest;
  section = fw::Lowercase(SplitAtSeparator(path, rest, "="));
  fw::String after;
  key = fw::Lowercase(SplitAtSeparator(rest, after, "="));
  def = after;
  return true;
}

void CSettings::Init() {
  if (ebInitDone) return;
  ebInitDone = true;
  // The result is ignored and the flag is already set, so a load that fails is not tried again
  // until Clear.
  Item_Init();
}

bool CSettings::Item_Init() { return true; }

void CSettings::Item_Load(const fw::String&, const fw::String&) {}

void CSettings::Item_Save(const fw::String&, const fw::String&, const fw::String&) {}

int CSettings::Item_SaveAll() { return 0; }

bool CSettings::IsWritable() { return false; }

// The checks run in this order, so a store that can't be written answers -9 even when nothing has
// changed, and neither refusal loads the backing store.
int CSettings::Save() {
  if (!IsWritable()) return -9;
  if (!isModified_) return -8;
  if (!ebInitDone) {
    // Whatever the backing store holds must reach the store before it is
    // rewritten; the loader clears the flag, but the changes made before
    // loading are still unsaved.
    Init();
    isModified_ = true;
  }
  return Item_SaveAll();
}

void CSettings::Clear() {
  eoSections->Clear();
  // Comments go together with the sections, because the next load reads them again and they would
  // otherwise be written twice.
  kept_.clear();
  pendingKept_.clear();
  ebInitDone = false;
}

int CSettings::Section_Count() {
  Init();
  return eoSections->Count();
}

fw::String CSettings::Section_Name(int position) {
  return eoSections->Name(position);
}

fw::Ref<CListedValues> CSettings::Section_Find(const fw::String& name) {
  Init();
  return eoSections->ValueOfName(name).ObjectValue().As<CListedValues>();
}

bool CSettings::Section_Exists(const fw::String& name) { return static_cast<bool>(Section_Find(name)); }

fw::Ref<CListedValues> CSettings::Section_Add(const fw::String& name) {
  auto list = fw::New<CListedValues>();
  eoSections->Append(name, list, true);
  isModified_ = true;
  return list;
}

void CSettings::Section_Delete(const fw::String& name) {
  Init();
  int p = eoSections->PosOfName(name);
  if (p < 0) return;
  eoSections->SetValue(p, fw::Variant());
  eoSections->Delete(p);
  isModified_ = true;
}

// Finding the section also loads the store, so a new value is compared with the stored one.
// Loaders may call this themselves, because Init has set its flag by then.
void CSettings::Item_Add(const fw::String& section, const fw::String& key, const fw::String& value,
                         bool track) {
  fw::Ref<CListedValues> list = Section_Find(section);
  if (!list) list = Section_Add(section);
  // Only "-" with an empty value skips the lookup and is appended each time; "-" with a text is an
  // ordinary key.
  int p = (key.Exact("-") && value.IsEmpty()) ? -1 : list->PosOfName(key);
  if (p < 0) {
    list->Append(key, fw::Variant(value), fw::Variant(), fw::String(), track ? TagAdded : TagUntracked, false);
    if (track) {
      Item_Save(section, key, value);
      isModified_ = true;
    }
    return;
  }
  // Returns before the tag is touched, so an item entered as a default keeps TagDefault when it is
  // assigned the same text.
  if (!VariantsDiffer(list->Value(p), fw::Variant(value))) return;
  list->SetValue(p, fw::Variant(value));
  if (track) {
    list->SetTag(p, TagChanged);
    isModified_ = true;
    Item_Save(section, key, value);
  }
}

// Looks in the list, gives Item_Load one chance to fetch the item, then looks again before falling
// back to the default. The default becomes an entry, so the first one given wins: after a read
// with "5", a read with "7" still gives "5" unless the item is assigned.
fw::String CSettings::AsString_ByNames(const fw::String& section, const fw::String& key,
                                       const fw::String& def) {
  fw::Ref<CListedValues> list = Section_Find(section);
  if (!list) list = Section_Add(section);
  int p = list->PosOfName(key);
  if (p >= 0) return list->Value(p).StringValue();
  Item_Load(section, key);
  p = list->PosOfName(key);
  if (p >= 0) return list->Value(p).StringValue();
  list->Append(key, fw::Variant(def), fw::Variant(), fw::String(), TagDefault, true);
  return def;
}

void CSettings::SetAsString_ByNames(const fw::String& section, const fw::String& key,
                                    const fw::String& value) {
  Init();
  Item_Add(section, key, value, true);
}

bool CSettings::Exists_ByNames(const fw::String& section, const fw::String& key) {
  fw::Ref<CListedValues> list = Section_Find(section);
  if (!list) return false;
  // Tags are not looked at, so an item that a read entered with its default counts as existing.
  if (list->PosOfName(key) >= 0) return true;
  Item_Load(section, key);
  return list->PosOfName(key) >= 0;
}

fw::String CSettings::AsString(const fw::String& path) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return fw::String();
  return AsString_ByNames(section, key, def);
}

void CSettings::SetAsString(const fw::String& path, const fw::String& value) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return;
  SetAsString_ByNames(section, key, value);
}

bool CSettings::Exists(const fw::String& path) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return false;
  return Exists_ByNames(section, key);
}

fw::String CSettings::DefaultValue(const fw::String& path) {
  fw::String section, key, def;
  // The result can be ignored: for an empty path Decode leaves def as it was, which is empty.
  Decode(path, section, key, def);
  return def;
}

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// --- escapes ----------------------------------------------------------------------

// "&#x" 1 to 6 hex digits ";" at s[i]: the code point and the length.
bool ParseEscape(const std::string& s, std::size_t i, char32_t* cp, std::size_t* length) {
  if (s.compare(i, 3, "&#x") != 0) return false;
  std::size_t j = i + 3;
  char32_t v = 0;
  int digits = 0;
  // Reads up to seven digits so that the check below can tell six, which are allowed, from too
  // many. Seven hex digits still fit in v.
  for (; j < s.size() && digits <= 6; ++j, ++digits) {
    const char c = s[j];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) break;
    v = v * 16 + static_cast<char32_t>(d);
  }
  if (digits == 0 || digits > 6 || j >= s.size() || s[j] != ';') return false;
  // Values beyond Unicode and surrogates are no characters, so such a text stays as it is written.
  if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
  *cp = v;
  *length = j + 1 - i;
  return true;
}

// Keeps reading and writing in step: Encode escapes an "&" only where Decode would take it as the
// start of an escape. The text "&#x3D;" is written as "&#x26;#x3D;" and reads back unchanged,
// while "&#x41;" stands for a plain "A", is never decoded and needs no escape.
class Escapes {
 public:
  explicit Escapes(bool windowsANSI)
      : enc_(windowsANSI ? fw::Encodings::WindowsANSI : fw::Encodings::MacRoman) {}

  bool Encodable(char32_t cp) const {
    if (cp < 0x80) return true;
    const fw::String one = fw::String::FromCodePoint(cp);
    const fw::Bytes bytes = enc_.Encode(one);
    // The character must survive the way there and back. ASCII has already returned above, so a
    // "?" here can only be a replacement, and the exact comparison rejects a merely similar
    // character.
    return !(bytes == "?" ) && enc_.Decode(bytes).Exact(one);
  }
  static bool IsWhite(char32_t cp) { return fw::Trim(fw::String::FromCodePoint(cp)).IsEmpty(); }
  // The characters an escape may stand for; any other "&#x...;" is text.
  bool Decodable(char32_t cp) const {
    // Must cover each character that the conditions passed to Encode can pick; otherwise its
    // escape would be read back as plain text.
    return cp == '&' || cp == '=' || cp == ';' || cp == '[' || IsWhite(cp) || !Encodable(cp);
  }

  fw::String Decode(const std::string& s) const {
    if (s.find("&#x") == std::string::npos) return fw::String(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
      char32_t cp = 0;
      std::size_t length = 0;
      if (s[i] == '&' && ParseEscape(s, i, &cp, &length) && Decodable(cp)) {
        fw::utf8::Append(out, cp);
        i += length;
      } else {
        // Copying single bytes keeps UTF-8 intact, because the byte of "&" never occurs inside a
        // longer sequence.
        out += s[i++];
      }
    }
    return fw::String(std::move(out));
  }

  // `s` with the characters escaped for which `must(position, cp)` says so,
  // and every "&" that would otherwise start an escape.
  template <typename Must>
  fw::String Encode(const std::string& s, Must must) const {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t at = i;
      const char32_t cp = fw::utf8::Next(s, i);
      char32_t next = 0;
      std::size_t length = 0;
      // Parses from `at`, since Next has already moved i past the character.
      const bool startsEscape = cp == '&' && ParseEscape(s, at, &next, &length) && Decodable(next);
      if (startsEscape || must(at, i, cp) || !Encodable(cp)) {
        // The longest escape, "&#x10FFFF;", takes 10 characters and the closing NUL.
        char buf[16];
        std::snprintf(buf, sizeof buf, "&#x%X;", static_cast<unsigned>(cp));
        out += buf;
      } else {
        out.append(s, at, i - at);
      }
    }
    return fw::String(std::move(out));
  }

 private:
  fw::Encoding enc_;
};

// Whether a character ends a line, at s[at..end) of a text, in the mode.
bool BreaksLine(const std::string& s, std::size_t at, std::size_t end, char32_t cp, CSettings::LineBreaks breaks,
                bool endsLine) {
  // `endsLine` tells that the line ending follows the text directly, so a CR in last place has to
  // be judged together with it. With CRLFOnly, "a\rb" stays as it is, but in "a\r\nb" the CR
  // counts and the LF does not, which is enough to break up the pair.
  switch (breaks) {
    case CSettings::LineBreaks::Any:
      return cp == '\r' || cp == '\n';
    case CSettings::LineBreaks::CRLFOnly:
      return cp == '\r' && (end < s.size() ? s[end] == '\n' : endsLine);
    case CSettings::LineBreaks::LFOnly:
      return cp == '\n' || (cp == '\r' && end == s.size() && endsLine);
  }
  (void)at;
  return false;
}

}  // namespace

void CSettings::KeepLines(const fw::String& anchor) {
  if (pendingKept_.empty()) return;
  kept_.push_back(KeptLines{anchor, std::move(pendingKept_)});
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before the next
  // comment lines are collected.
  pendingKept_.clear();
}

// `section` belongs to the caller and carries the current section from line to line. A header only
// changes it; the section itself comes into being with its first item.
void CSettings::ReadLine(const fw::String& line, fw::String& section) {
  const std::string& raw = line.Utf8();
  std::size_t start = 0;
  while (start < raw.size() && IsBlankOrTab(raw[start])) ++start;
  if (start == raw.size()) return;
  if (raw[start] == ';') {
    pendingKept_.push_back(line);
    return;
  }
  const Escapes esc(WindowsANSI());
  std::string text = raw.substr(start);
  if (text[0] == '[') {
    std::size_t end = text.size();
    while (end > 0 && IsBlankOrTab(text[end - 1])) --end;
    // The length check keeps a lone "[" from passing as a header, while "[]" names the empty
    // section. For "[ab]" end is 4, so the name is the 2 characters after the bracket.
    if (end >= 2 && text[end - 1] == ']') {
      section = esc.Decode(text.substr(1, end - 2));
      // Anchors are built from decoded names, as WriteLines builds them from the stored ones. The
      // \x1F between the parts keeps section "ab" with key "c" apart from section "a" with key
      // "bc".
      KeepLines("H\x1F" + section);
      return;
    }
  }
  // The split comes before decoding, so an escaped "=" is not taken for the separator:
  // "a&#x3D;b=c" gives key "a=b" and value "c".
  const std::size_t eq = text.find('=');
  const fw::String key = esc.Decode(text.substr(0, eq));
  const fw::String value = eq == std::string::npos ? fw::String() : esc.Decode(text.substr(eq + 1));
  KeepLines("I\x1F" + section + "\x1F" + key);
  Item_Add(section, key, value, true);
}

void CSettings::ReadDone() { KeepLines("E"); }

// Walks the sections in order, writing the comments anchored to a line just before it, then the
// comments left over, and last touches up the final value.
void CSettings::WriteLines(std::vector<fw::String>& lines, bool withDefaults, int& items, LineBreaks breaks) {
  items = 0;
  const Escapes esc(WindowsANSI());
  std::vector<bool> used(kept_.size(), false);
  auto emitKept = [&](const fw::String& anchor) {
    for (std::size_t k = 0; k < kept_.size(); ++k) {
      if (used[k] || !(kept_[k].anchor == anchor)) continue;
      // Marks the block as written, so a second line with the same anchor does not repeat it.
      used[k] = true;
      for (const fw::String& l : kept_[k].lines) lines.push_back(l);
    }
  };
  auto lineSafe = [&](const std::string& s, bool endsLine) {
    // Holds `s` by reference, so the string passed in must outlive the Encode call that uses the
    // result.
    return [&s, breaks, endsLine](std::size_t at, std::size_t end, char32_t cp) {
      return BreaksLine(s, at, end, cp, breaks, endsLine);
    };
  };
  std::size_t lastItemLine = std::string::npos;
  fw::String lastKeyText, lastValue;

  // Comes before Section_Name because the count loads the store and the name does not.
  const int count = Section_Count();
  for (int i = 0; i < count; ++i) {
    const fw::String name = Section_Name(i);
    if (i > 0) lines.emplace_back();
    emitKept("H\x1F" + name);
    const std::string& n = name.Utf8();
    // The "]" follows the name, so the name never ends the line itself.
    lines.push_back("[" + esc.Encode(n, lineSafe(n, false)) + "]");
    auto list = eoSections->Value(i).ObjectValue().As<CListedValues>();
    if (!list) continue;
    for (int k = 0; k < list->Count(); ++k) {
      if (!withDefaults && list->Tag(k) == TagDefault) continue;
      const fw::String key = list->Name(k);
      const std::string& kb = key.Utf8();
      // A copy, because StringValue returns a temporary string; a reference into it would dangle.
      // The key has a named variable and can be referred to.
      const std::string value = list->Value(k).StringValue().Utf8();
      const fw::String valueText = esc.Encode(value, lineSafe(value, true));
      // A line "[...]" would be read as a header.
      const std::string& vt = valueText.Utf8();
      std::size_t vend = vt.size();
      while (vend > 0 && IsBlankOrTab(vt[vend - 1])) --vend;
      // Needs the finished value text, so the value is encoded before the key. Key "[x" with value
      // "y]" would give "[x=y]", a header to ReadLine; it is written as "&#x5B;x=y]". Trailing
      // blanks are left out of the test because ReadLine ignores them there too.
      const bool looksLikeHeader = !kb.empty() && kb[0] == '[' && vend > 0 && vt[vend - 1] == ']';
      const fw::String keyText = esc.Encode(kb, [&](std::size_t at, std::size_t end, char32_t cp) {
        if (cp == '=') return true;
        // These matter only in first place: ReadLine strips leading blanks and tabs and takes a
        // leading ";" for a comment.
        if (at == 0 && (cp == ' ' || cp == '\t' || cp == ';' || (cp == '[' && looksLikeHeader))) return true;
        return BreaksLine(kb, at, end, cp, breaks, false);
      });
      emitKept("I\x1F" + name + "\x1F" + key);
      lines.push_back(keyText + "=" + valueText);
      lastItemLine = lines.size() - 1;
      lastKeyText = keyText;
      lastValue = list->Value(k).StringValue();
      ++items;
    }
  }
  // Comments whose section or item was not written are put after the last section instead of being
  // lost. Those for the end of the text wait, so that they stay last.
  for (std::size_t k = 0; k < kept_.size(); ++k)
    if (!used[k] && !(kept_[k].anchor == fw::String("E"))) emitKept(kept_[k].anchor);
  emitKept("E");
  // The Windows-ANSI stream is trimmed at its end when read: a white space
  // character that ends the last value is written as an escape.
  if (breaks == LineBreaks::CRLFOnly && !lines.empty() && lastItemLine == lines.size() - 1) {
    const std::string& v = lastValue.Utf8();
    const bool endsWhite = fw::RTrim(lastValue).Utf8().size() < v.size();
    // Only the last character is escaped, since it shields the white space before it from the
    // trimming: a value of "a" and two spaces becomes "a &#x20;". When comments follow the last
    // item, its value does not end the text and this step is skipped.
    const fw::String valueText = esc.Encode(v, [&](std::size_t at, std::size_t end, char32_t cp) {
      return (endsWhite && end == v.size()) || BreaksLine(v, at, end, cp, breaks, true);
    });
    lines.back() = lastKeyText + "=" + valueText;
  }
}

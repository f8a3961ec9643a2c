/*
 * Turns property list XML into a plistDict tree and back into text. Parse brings the bytes to
 * UTF-8, then plistParser pulls tokens from a Lexer and recurses through Value, Dict and Array,
 * putting entries straight into the tree it was given. After a good parse the lines before the top
 * dict are returned as headers. In the other direction Write renders a node's entries as UTF-8,
 * and Encode turns such text into the byte form that was noted in a plistTextForm on reading.
 * Tokens are views, so the text under them must outlive the parser.
 */
#include "prefs/plistXml.h"

#include <cstdint>
#include <cstdio>

#include "fw/Utf8.h"
#include "fw/Text.h"
#include "prefs/plistDict.h"

using fw::String;

namespace {

constexpr int kMaxDepth = plistReader::kMaxDepth;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool AllSpace(std::string_view s) {
  for (char c : s)
    if (!IsSpace(c)) return false;
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp) { fw::utf8::Append(out, static_cast<char32_t>(cp)); }

// The longest reference the reader decodes: "&#x" and eight digits, ";".
constexpr std::size_t kLongestReference = 12;

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The reference that starts with the "&" at raw[i]: its character(s) go to
// `out` and its length is returned; 0 when no known reference starts there.
// Only the next few characters are looked at, so a long run of "&" costs
// no more than a run of letters.
std::size_t DecodeReference(std::string_view raw, std::size_t i, std::string& out) {
  // raw[i] is the "&", so i + 1 is at most raw.size() and substr does not throw. A ";" further off
  // than the window means there is no reference here.
  std::string_view window = raw.substr(i + 1, kLongestReference);
  const std::size_t semi = window.find(';');
  if (semi == std::string_view::npos) return 0;
  const std::string_view ref = window.substr(0, semi);
  static const struct { const char* name; char ch; } kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& n : kNamed) {
    if (SameAsciiIgnoringCase(ref, n.name)) {
      out += n.ch;
      // semi counts from behind the "&". For "&amp;" it is 3, and 3 + 2 gives the full length of
      // 5.
      return semi + 2;
    }
  }
  if (ref.size() < 2 || ref[0] != '#') return 0;
  const bool hex = ref[1] == 'x' || ref[1] == 'X';
  const std::string_view digits = ref.substr(hex ? 2 : 1);
  // Eight digits at most keep cp within 32 bits: hex ends at 0xFFFFFFFF, decimal at 99999999.
  if (digits.empty() || digits.size() > 8) return 0;
  std::uint32_t cp = 0;
  for (char d : digits) {
    int v = d >= '0' && d <= '9' ? d - '0'
            : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
            : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                          : -1;
    if (v < 0) return 0;
    cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
  }
  // Values above the Unicode range and surrogates have no UTF-8 form; the 0 makes DecodeText keep
  // the reference as written. U+0000 passes, so the "&#0;" that Escape writes can be read back.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  AppendUtf8(out, cp);
  return semi + 2;
}

// Character data: entity and character references decoded, line ends
// normalised to LF as XML does (a CR written as "&#13;" stays a CR).
void DecodeText(std::string_view raw, std::string& out, bool rawLineEnds) {
  // Decoding does not lengthen the text, since a reference is longer than the UTF-8 bytes it
  // stands for, so one reservation is enough.
  out.reserve(out.size() + raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    // Plain characters go over as one piece.
    std::size_t j = i;
    while (j < raw.size() && raw[j] != '&' && raw[j] != '\r') ++j;
    out.append(raw.data() + i, j - i);
    if (j == raw.size()) break;
    i = j;
    if (raw[i] == '\r') {
      if (rawLineEnds) {
        out += '\r';
        ++i;
        continue;
      }
      out += '\n';
      i += i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (std::size_t used = DecodeReference(raw, i, out)) {
      i += used;
      continue;
    }
    out += '&';  // not a reference: kept as written
    ++i;
  }
}

// --- byte forms -----------------------------------------------------------------

// Windows-1252's characters for 0x80 to 0x9F; 0 where the byte has none.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string* out) {
  if (bytes.size() % 2 != 0) return false;
  out->clear();
  out->reserve(bytes.size());
  auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      const std::uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // The pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step
      // below and the loop's own step together pass both units.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(*out, u);
  }
  return true;
}

// The value of encoding="..." in an XML declaration at the start of `s`;
// "" when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view s) {
  if (!s.starts_with("<?xml") || s.size() < 6 || !IsSpace(s[5])) return std::string();
  const std::size_t end = s.find("?>");
  if (end == std::string_view::npos) return std::string();
  const std::string_view decl = s.substr(0, end);
  // The word counts as an attribute name only after white space, so the end of a longer name is
  // passed over by the loop.
  std::size_t at = decl.find("encoding");
  while (at != std::string_view::npos && at > 0 && !IsSpace(decl[at - 1])) at = decl.find("encoding", at + 1);
  if (at == std::string_view::npos) return std::string();
  std::size_t i = at + 8;
  while (i < decl.size() && IsSpace(decl[i])) ++i;
  if (i >= decl.size() || decl[i] != '=') return std::string();
  ++i;
  while (i < decl.size() && IsSpace(decl[i])) ++i;
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return std::string();
  const std::size_t close = decl.find(decl[i], i + 1);
  if (close == std::string_view::npos) return std::string();
  std::string name(decl.substr(i + 1, close - i - 1));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // An empty name is returned as "?", since "" already means that none was declared. ToUtf8 then
  // rejects it as unknown instead of reading the text as UTF-8.
  return name.empty() ? std::string("?") : name;
}

// One piece of the document. Names and character data are views into the
// text; character data is decoded only by the one who keeps it.
struct Token {
  enum Kind { Start, End, Text, Eof, Bad } kind = Eof;
  std::string_view name;
  bool asciiName = true;
  bool selfClosing = false;
  bool cdata = false;      // text taken as it stands
  std::string_view text;   // raw character data
  std::size_t begin = 0;   // offset of "<" of a tag
};

// Cuts the text into tags and character data, stepping over comments, processing instructions and
// the document type. It does not check that tags match; plistParser does. A Bad token leaves the
// position at the place that could not be read, so asking again gives Bad again.
class Lexer {
 public:
  Lexer(std::string_view s, bool rawLineEnds) : s_(s), rawLineEnds_(rawLineEnds) {}

  bool rawLineEnds() const { return rawLineEnds_; }

  Token Next() {
    for (;;) {
      Token t;
      t.begin = pos_;
      if (pos_ >= s_.size()) return t;
      if (s_[pos_] != '<') {
        std::size_t lt = s_.find('<', pos_);
        if (lt == std::string_view::npos) lt = s_.size();
        t.kind = Token::Text;
        t.text = s_.substr(pos_, lt - pos_);
        pos_ = lt;
        return t;
      }
      const std::string_view rest = s_.substr(pos_);
      if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
        if (rest.starts_with("<!--")) {
          if (!SkipPast("-->")) return Bad();
          continue;
        }
        if (rest.starts_with("<?")) {
          if (!SkipPast("?>")) return Bad();
          continue;
        }
        if (rest.starts_with("<![CDATA[")) {
          std::size_t end = s_.find("]]>", pos_ + 9);
          if (end == std::string_view::npos) return Bad();
          t.kind = Token::Text;
          t.cdata = true;
          t.text = s_.substr(pos_ + 9, end - pos_ - 9);
          pos_ = end + 3;
          return t;
        }
        // The document type, with an internal subset perhaps.
        if (!SkipDeclaration()) return Bad();
        continue;
      }
      const bool closing = rest.size() > 1 && rest[1] == '/';
      std::size_t i = pos_ + (closing ? 2 : 1);
      const std::size_t nameStart = i;
      // The bytes of the name are ORed together, so high stays below 0x80 just when the whole name
      // is ASCII.
      unsigned char high = 0;
      while (i < s_.size() && !IsSpace(s_[i]) && s_[i] != '>' && s_[i] != '/') high |= static_cast<unsigned char>(s_[i++]);
      t.name = s_.substr(nameStart, i - nameStart);
      t.asciiName = high < 0x80;
      // Attributes are passed over; quoted values may hold ">".
      char quote = 0;
      bool slash = false;
      for (; i < s_.size(); ++i) {
        const char c = s_[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        } else if (!IsSpace(c)) {
          // The last character outside quotes that is not a space decides: a "/" right before the
          // ">" closes the element, while one inside a quoted value or followed by more text does
          // not.
          slash = c == '/';
        }
      }
      if (i >= s_.size() || t.name.empty()) return Bad();
      pos_ = i + 1;
      t.kind = closing ? Token::End : Token::Start;
      t.selfClosing = !closing && slash;
      return t;
    }
  }

 private:
  Token Bad() {
    Token t;
    t.kind = Token::Bad;
    return t;
  }
  bool SkipPast(std::string_view end) {
    // Starts behind the two opening characters, so the "?" of "<?" cannot serve as the "?" of
    // "?>".
    std::size_t at = s_.find(end, pos_ + 2);
    if (at == std::string_view::npos) return false;
    pos_ = at + end.size();
    return true;
  }
  bool SkipDeclaration() {
    // A ">" inside quotes or brackets belongs to a declaration of the internal subset, so just one
    // at depth 0 or below ends the document type.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = pos_ + 2; i < s_.size(); ++i) {
      char c = s_[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        --depth;
      } else if (c == '>' && depth <= 0) {
        pos_ = i + 1;
        return true;
      }
    }
    return false;
  }

  std::string_view s_;
  bool rawLineEnds_;
  std::size_t pos_ = 0;
};

// True when two element names are one (compared ignoring case, as the
// framework compares names).
bool SameName(std::string_view a, bool aAscii, std::string_view b, bool bAscii) {
  // Cheapest test first: equal bytes, then ASCII folding, and the framework's own comparison,
  // which needs two Strings built, just for names beyond ASCII.
  if (a == b) return true;
  if (aAscii && bAscii) return SameAsciiIgnoringCase(a, b);
  return String(a) == String(b);
}

// True when the token's name is `word`, a lower-case ASCII name.
bool NameIs(const Token& t, std::string_view word) { return SameName(t.name, t.asciiName, word, true); }

// The type names as the writer spells them, made once: an entry read with
// one of them shares its text.
const String& TypeName(std::string_view name) {
  static const String kNames[] = {"string", "integer", "real", "date", "data", "dict", "array"};
  for (const String& n : kNames)
    if (n.Utf8() == name) return n;
  // A name outside the list is kept in one String per thread, so the reference returned holds it
  // just until the next such call; the caller must use it at once.
  static thread_local String other;
  other = String(name);
  return other;
}

}  // namespace

// Recursive descent over the Lexer's tokens. Dict, Array and Text begin behind the start tag of
// their element and consume its end tag. The first failure returns false through the levels above,
// and the entries read so far stay in the tree.
class plistParser {
 public:
  plistParser(std::string_view s, bool rawLineEnds) : lex_(s, rawLineEnds) {}

  bool Dict(plistDict& node, int depth) {
    // Value passes depth + 1 for each nested container and Parse starts at 0, so this limit bounds
    // the recursion and with it the stack a deeply nested file can use.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    String key;
    bool haveKey = false;
    for (;;) {
      Token t = lex_.Next();
      switch (t.kind) {
        case Token::Text:
          if (!IsBlank(t)) return Fail("text outside an element");
          break;
        case Token::End:
          if (!NameIs(t, "dict") || haveKey) return Fail("unexpected </" + std::string(t.name) + ">");
          return true;
        case Token::Start:
          if (NameIs(t, "key")) {
            if (haveKey) return Fail("a key without a value");
            std::string text;
            if (!t.selfClosing && !Text(t, text)) return false;
            key = String(std::move(text));
            haveKey = true;
          } else {
            if (!haveKey) return Fail("a value without a key");
            // The key is moved out here, and haveKey = false makes sure it is not used again
            // before a new key element fills it.
            if (!Value(node, std::move(key), t, depth)) return false;
            haveKey = false;
          }
          break;
        default:
          return Fail("the file ends inside a dict");
      }
    }
  }

  bool Array(plistDict& node, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    // Elements have no keys in the file; their position becomes the key, "0" for the first and "1"
    // for the next.
    int n = 0;
    for (;;) {
      Token t = lex_.Next();
      switch (t.kind) {
        case Token::Text:
          if (!IsBlank(t)) return Fail("text outside an element");
          break;
        case Token::End:
          if (!NameIs(t, "array")) return Fail("unexpected </" + std::string(t.name) + ">");
          node.indexOf = n;
          return true;
        case Token::Start:
          if (!Value(node, fw::Str(static_cast<std::int32_t>(n)), t, depth)) return false;
          node.indexOf = ++n;
          break;
        default:
          return Fail("the file ends inside an array");
      }
    }
  }

  // Finds the top dict; its offset tells where the headers end.
  bool Top(std::size_t* dictBegin) {
    for (;;) {
      Token t = lex_.Next();
      // White space and the plist start tag are passed over. After the top dict nothing more is
      // read, so the plist end tag and what follows it are not checked.
      if (t.kind == Token::Text && IsBlank(t)) continue;
      if (t.kind == Token::Start && NameIs(t, "plist") && !t.selfClosing) continue;
      if (t.kind == Token::Start && NameIs(t, "dict")) {
        *dictBegin = t.begin;
        // A self-closing dict has no end tag, so Parse must not go on to call Dict, which would
        // wait for one.
        selfClosingTop_ = t.selfClosing;
        return true;
      }
      return Fail("no dict at the top");
    }
  }

  bool selfClosingTop_ = false;
  String why;

 private:
  bool Fail(const std::string& message) {
    // The first message wins: a failure deep inside is not replaced by one from a level further
    // out.
    if (why.IsEmpty()) why = String::FromBytes(message);
    return false;
  }

  // Character data that is white space once decoded.
  bool IsBlank(const Token& t) const {
    if (AllSpace(t.text)) return true;
    if (t.cdata) return false;
    // White space may be written as references: "&#32;" decodes to a space and is blank. CDATA is
    // not decoded, so there the raw test above is final.
    std::string decoded;
    DecodeText(t.text, decoded, lex_.rawLineEnds());
    return AllSpace(decoded);
  }

  // The character data up to the end tag of `name`, decoded onto `out`.
  bool Text(const Token& start, std::string& out) {
    const std::string_view name = start.name;
    for (;;) {
      Token t = lex_.Next();
      // An element's text may come in several pieces, as comments and CDATA sections split it;
      // they are joined. A start tag in between ends in the failure below, as text elements hold
      // no children.
      if (t.kind == Token::Text) {
        if (t.cdata) out.append(t.text);
        else DecodeText(t.text, out, lex_.rawLineEnds());
      } else if (t.kind == Token::End && SameName(t.name, t.asciiName, name, start.asciiName)) {
        return true;
      } else {
        return Fail("<" + std::string(name) + "> is not closed");
      }
    }
  }

  bool Value(plistDict& node, String key, const Token& t, int depth) {
    const bool array = NameIs(t, "array");
    if (array || NameIs(t, "dict")) {
      fw::Ref<plistDict> child = node.MakeChild(key, array);
      // The child hangs in the tree before its content is read. A self-closing container stays
      // empty, with no end tag to wait for.
      if (t.selfClosing) return true;
      return array ? Array(*child, depth + 1) : Dict(*child, depth + 1);
    }
    std::string text;
    const bool yes = NameIs(t, "true");
    if (yes || NameIs(t, "false")) {
      if (!t.selfClosing && !Text(t, text)) return false;
      static const String kBoolean("boolean"), kTrue("true"), kFalse("false");
      plistDict::Entry& e = node.Put(std::move(key), kBoolean);
      e.child = nullptr;
      e.value = yes ? kTrue : kFalse;
      return true;
    }
    if (!t.selfClosing && !Text(t, text)) return false;
    // Write puts line ends and tabs around the data; taking out all white space leaves the bare
    // text.
    if (NameIs(t, "data")) std::erase_if(text, IsSpace);
    // The element's name becomes the type even when it is unknown, and Write uses the type as the
    // tag, so such an element survives reading and writing.
    plistDict::Entry& e = node.Put(std::move(key), TypeName(t.name));
    // A child left on a scalar would make CopyEntry take it for a container and Contains search
    // it.
    e.child = nullptr;
    e.value = String(std::move(text));
    return true;
  }

  Lexer lex_;
};

namespace {

void Indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level > 0 ? level : 0), '\t'); }

}  // namespace

namespace {

// Bytes ToUtf8 would take as UTF-8: a UTF-8 byte order mark, or no UTF-16
// one and an XML declaration naming UTF-8 or no encoding.
bool IsPlainUtf8(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false;
  const std::string name = DeclaredEncoding(bytes);
  return name.empty() || name == "UTF-8" || name == "UTF8";
}

}  // namespace

bool plistReader::ToUtf8(std::string_view bytes, std::string* utf8, plistTextForm* form, String* why) {
  plistTextForm f;
  // why and form may be null. form is filled on success alone, whereas utf8 may hold part of the
  // text after a failure.
  auto fail = [why](const std::string& message) {
    if (why) *why = String::FromBytes(message);
    return false;
  };
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    f.kind = bytes[0] == '\xFE' ? plistTextForm::UTF16BE : plistTextForm::UTF16LE;
    if (!Utf16ToUtf8(bytes.substr(2), f.kind == plistTextForm::UTF16BE, utf8))
      return fail("the file is not valid UTF-16");
    if (form) *form = f;
    return true;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    f.bom = true;
    bytes.remove_prefix(3);
  } else {
    const std::string name = DeclaredEncoding(bytes);
    if (name.empty() || name == "UTF-8" || name == "UTF8") {
      f.kind = plistTextForm::UTF8;
    } else if (name == "ISO-8859-1" || name == "ISO8859-1" || name == "ISO_8859-1" || name == "LATIN1" ||
               name == "L1") {
      f.kind = plistTextForm::Latin1;
    } else if (name == "WINDOWS-1252" || name == "CP1252") {
      f.kind = plistTextForm::Windows1252;
    } else if (name == "US-ASCII" || name == "ASCII") {
      f.kind = plistTextForm::ASCII;
    } else {
      return fail("unknown encoding " + name);
    }
  }
  utf8->clear();
  switch (f.kind) {
    case plistTextForm::UTF8:
      if (!fw::utf8::IsValid(bytes)) return fail("the file is not valid UTF-8");
      utf8->assign(bytes);
      break;
    case plistTextForm::ASCII:
      for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return fail("the file is not US-ASCII");
      utf8->assign(bytes);
      break;
    default:
      utf8->reserve(bytes.size() + bytes.size() / 8);
      for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::uint32_t cp = b;
        // A Latin-1 byte is its own code point. Windows-1252 differs from 0x80 to 0x9F, where the
        // table is asked: 0x80 gives U+20AC, and a byte with no character fails.
        if (f.kind == plistTextForm::Windows1252 && b >= 0x80 && b < 0xA0) {
          cp = kCp1252High[b - 0x80];
          if (cp == 0) return fail("the file is not windows-1252");
        }
        AppendUtf8(*utf8, cp);
      }
  }
  if (form) *form = f;
  return true;
}

bool plistReader::Parse(std::string_view bytes, plistDict& root, std::vector<String>& headers,
                        String* why, bool rawLineEnds, plistTextForm* form) {
  // UTF-8 (the usual form) is read where it stands; other forms are turned
  // into UTF-8 first.
  std::string decoded;
  std::string_view text;
  if (IsPlainUtf8(bytes)) {
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (bom) bytes.remove_prefix(3);
    if (!fw::utf8::IsValid(bytes)) {
      if (why) *why = "the file is not valid UTF-8";
      return false;
    }
    if (form) *form = plistTextForm{plistTextForm::UTF8, bom};
    text = bytes;
  } else {
    if (!ToUtf8(bytes, &decoded, form, why)) return false;
    // text, the tokens and the prolog are views into decoded, which therefore has to live until
    // the headers are copied.
    text = decoded;
  }
  plistParser p(text, rawLineEnds);
  std::size_t dictBegin = 0;
  bool ok = p.Top(&dictBegin) && (p.selfClosingTop_ || p.Dict(root, 0));
  if (!ok) {
    if (why) *why = p.why;
    return false;
  }
  // Headers are replaced after a good parse alone, so a failed one leaves the caller's list as it
  // was.
  headers.clear();
  std::string_view prolog = text.substr(0, dictBegin);
  std::size_t start = 0;
  while (start < prolog.size()) {
    std::size_t nl = prolog.find_first_of("\r\n", start);
    if (nl == std::string_view::npos) {
      // What stands before "<dict>" on its own line: its indent is no line.
      std::string_view rest = prolog.substr(start);
      if (!AllSpace(rest)) headers.push_back(String::FromBytes(rest));
      break;
    }
    headers.push_back(String::FromBytes(prolog.substr(start, nl - start)));
    start = nl + 1;
    // The LF of a CR LF is skipped, or each such line end would yield an extra empty header.
    if (prolog[nl] == '\r' && start < prolog.size() && prolog[start] == '\n') ++start;
  }
  // The top tag is added in this plain form however it was written, so headers end with it even
  // where it shared a line with the plist tag.
  headers.push_back("<dict>");
  return true;
}

namespace {

// Escape's text appended to `out`.
void AppendEscaped(std::string& out, const std::string& s) {
  std::size_t plain = 0;  // start of the bytes not written yet
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const char* ref = nullptr;
    std::size_t used = 1;
    char number[16];
    switch (c) {
      case '&': ref = "&amp;"; break;
      case '<': ref = "&lt;"; break;
      case '>': ref = "&gt;"; break;
      // A literal CR would come back as LF from DecodeText, so it is written as a reference. Tab
      // and LF stay as they are.
      case '\r': ref = "&#13;"; break;
      case '\t':
      case '\n': break;
      default:
        if (c < 0x20) {
          std::snprintf(number, sizeof number, "&#%u;", static_cast<unsigned>(c));
          ref = number;
        } else if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(s[i + 2]) == 0xBE || static_cast<unsigned char>(s[i + 2]) == 0xBF)) {
          ref = static_cast<unsigned char>(s[i + 2]) == 0xBE ? "&#xFFFE;" : "&#xFFFF;";
          used = 3;
        }
    }
    if (!ref) continue;
    out.append(s, plain, i - plain);
    out += ref;
    // For a three-byte character at i = 5, i becomes 7 and plain 8; the loop's own step then also
    // reaches 8.
    i += used - 1;
    plain = i + 1;
  }
  out.append(s, plain, std::string::npos);
}

// A type name compared as the tree compares it (ignoring case).
bool TypeIs(const String& type, const char* word) { return type.EqualsFolded(word); }

}  // namespace

std::string plistWriter::Escape(const String& text) {
  std::string out;
  out.reserve(text.ByteLength() + 8);
  AppendEscaped(out, text.Utf8());
  return out;
}

std::string plistWriter::Encode(std::string_view utf8, const plistTextForm& form) {
  std::string out;
  const std::string text(utf8);
  switch (form.kind) {
    case plistTextForm::UTF8:
      return form.bom ? "\xEF\xBB\xBF" + text : text;
    case plistTextForm::UTF16LE:
    case plistTextForm::UTF16BE: {
      const bool big = form.kind == plistTextForm::UTF16BE;
      out.reserve(text.size() * 2 + 2);
      auto unit = [&](std::uint32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += big ? hi : lo;
        out += big ? lo : hi;
      };
      // The mark is written whatever form.bom says, since ToUtf8 knows UTF-16 by its mark alone.
      unit(0xFEFF);
      for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = fw::utf8::Next(text, i);
        if (cp >= 0x10000) {
          // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
          // give 0xDE00. Utf16ToUtf8 undoes this.
          cp -= 0x10000;
          unit(0xD800 + (cp >> 10));
          unit(0xDC00 + (cp & 0x3FF));
        } else {
          unit(cp);
        }
      }
      return out;
    }
    default:
      break;
  }
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = fw::utf8::Next(text, i);
    int byte = -1;
    if (cp < 0x80) {
      byte = static_cast<int>(cp);
    } else if (form.kind == plistTextForm::Latin1 && cp < 0x100) {
      byte = static_cast<int>(cp);
    } else if (form.kind == plistTextForm::Windows1252) {
      if (cp >= 0xA0 && cp < 0x100) byte = static_cast<int>(cp);
      for (int k = 0; byte < 0 && k < 32; ++k)
        if (kCp1252High[k] != 0 && kCp1252High[k] == cp) byte = 0x80 + k;
    }
    // A character the form cannot hold is written as a reference that DecodeText reads back:
    // U+20AC in Latin-1 becomes "&#8364;".
    if (byte >= 0) out += static_cast<char>(byte);
    else out += "&#" + std::to_string(cp) + ";";
  }
  return out;
}

std::string plistWriter::ForBinary(std::string xml) {
  // Escape writes U+0000 as "&#0;" and a literal "&" as "&amp;", so the text
  // "&#0;" stands for nothing else.
  std::size_t at = 0;
  while ((at = xml.find("&#0;", at)) != std::string::npos) xml.erase(at, 4);
  return xml;
}

// Writes the entries of node but no tags for node itself, so the top dict's own tags and the
// headers are left to the caller. Entries go out in stored order, one tab deeper per level.
void plistWriter::Write(const plistDict& node, int level, std::string& out) {
  for (const plistDict::Entry& e : node.entries_) {
    // Array elements go out without their keys; the reader numbers them again by position.
    if (!node.isArray) {
      Indent(out, level);
      out += "<key>";
      AppendEscaped(out, e.key.Utf8());
      out += "</key>\n";
    }
    Indent(out, level);
    const bool dict = TypeIs(e.type, "dict");
    if (dict || TypeIs(e.type, "array")) {
      const char* tag = dict ? "dict" : "array";
      if (!e.child || e.child->count() == 0) {
        out += '<';
        out += tag;
        out += "/>\n";
      } else {
        out += '<';
        out += tag;
        out += ">\n";
        Write(*e.child, level + 1, out);
        Indent(out, level);
        out += "</";
        out += tag;
        out += ">\n";
      }
    } else if (TypeIs(e.type, "boolean")) {
      // Any value other than "true", ignoring case, is written as false.
      out += TypeIs(e.value, "true") ? "<true/>\n" : "<false/>\n";
    } else if (TypeIs(e.type, "data")) {
      out += "<data>\n";
      Indent(out, level);
      AppendEscaped(out, e.value.Utf8());
      out += '\n';
      Indent(out, level);
      out += "</data>\n";
    } else {
      const std::string& tag = e.type.Utf8();
      out += '<';
      out += tag;
      out += '>';
      AppendEscaped(out, e.value.Utf8());
      out += "</";
      out += tag;
      out += ">\n";
    }
  }
}

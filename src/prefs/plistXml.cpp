#include "prefs/plistXml.h"

#include <cstdint>

#include "fw/Utf8.h"
#include "fw/Text.h"
#include "prefs/plistDict.h"

using fw::String;

namespace {

constexpr int kMaxDepth = 256;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool AllSpace(std::string_view s) {
  for (char c : s)
    if (!IsSpace(c)) return false;
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp) { fw::utf8::Append(out, static_cast<char32_t>(cp)); }

// Character data: entity and character references decoded, line ends
// normalised to LF as XML does (a CR written as "&#13;" stays a CR).
void DecodeText(std::string_view raw, std::string& out, bool rawLineEnds) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\r' && !rawLineEnds) {
      out += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      continue;
    }
    if (c != '&') {
      out += c;
      continue;
    }
    std::size_t semi = raw.find(';', i + 1);
    if (semi != std::string_view::npos && semi - i <= 12) {
      std::string_view ref = raw.substr(i + 1, semi - i - 1);
      static const struct { const char* name; char ch; } kNamed[] = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      bool done = false;
      for (const auto& n : kNamed) {
        if (String(ref) == String(n.name)) {
          out += n.ch;
          done = true;
          break;
        }
      }
      if (!done && ref.size() >= 2 && ref[0] == '#') {
        bool hex = ref[1] == 'x' || ref[1] == 'X';
        std::string_view digits = ref.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        bool ok = !digits.empty() && digits.size() <= 8;
        for (char d : digits) {
          int v = d >= '0' && d <= '9' ? d - '0'
                  : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                  : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                : -1;
          if (v < 0) {
            ok = false;
            break;
          }
          cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        }
        if (ok && cp > 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
          AppendUtf8(out, cp);
          done = true;
        }
      }
      if (done) {
        i = semi;
        continue;
      }
    }
    out += '&';  // not a reference: kept as written
  }
}

struct Token {
  enum Kind { Start, End, Text, Eof, Bad } kind = Eof;
  std::string name;
  bool selfClosing = false;
  std::string text;        // decoded character data
  std::size_t begin = 0;   // offset of "<" of a tag
};

class Lexer {
 public:
  Lexer(std::string_view s, bool rawLineEnds) : s_(s), rawLineEnds_(rawLineEnds) {}

  Token Next() {
    for (;;) {
      Token t;
      t.begin = pos_;
      if (pos_ >= s_.size()) return t;
      if (s_[pos_] != '<') {
        std::size_t lt = s_.find('<', pos_);
        if (lt == std::string_view::npos) lt = s_.size();
        t.kind = Token::Text;
        DecodeText(s_.substr(pos_, lt - pos_), t.text, rawLineEnds_);
        pos_ = lt;
        return t;
      }
      std::string_view rest = s_.substr(pos_);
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
        t.text = std::string(s_.substr(pos_ + 9, end - pos_ - 9));
        pos_ = end + 3;
        return t;
      }
      if (rest.starts_with("<!")) {  // document type, with an internal subset perhaps
        if (!SkipDeclaration()) return Bad();
        continue;
      }
      bool closing = rest.starts_with("</");
      std::size_t i = pos_ + (closing ? 2 : 1);
      std::size_t nameStart = i;
      while (i < s_.size() && !IsSpace(s_[i]) && s_[i] != '>' && s_[i] != '/') ++i;
      t.name = std::string(s_.substr(nameStart, i - nameStart));
      // Attributes are passed over; quoted values may hold ">".
      char quote = 0;
      bool slash = false;
      for (; i < s_.size(); ++i) {
        char c = s_[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        } else if (!IsSpace(c)) {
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
    std::size_t at = s_.find(end, pos_ + 2);
    if (at == std::string_view::npos) return false;
    pos_ = at + end.size();
    return true;
  }
  bool SkipDeclaration() {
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

}  // namespace

class plistParser {
 public:
  plistParser(std::string_view s, bool rawLineEnds) : lex_(s, rawLineEnds) {}

  bool Dict(plistDict& node, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    String key;
    bool haveKey = false;
    for (;;) {
      Token t = lex_.Next();
      switch (t.kind) {
        case Token::Text:
          if (!AllSpace(t.text)) return Fail("text outside an element");
          break;
        case Token::End:
          if (String(t.name) != String("dict") || haveKey) return Fail("unexpected </" + t.name + ">");
          return true;
        case Token::Start:
          if (String(t.name) == String("key")) {
            if (haveKey) return Fail("a key without a value");
            std::string text;
            if (!t.selfClosing && !Text(t.name, text)) return false;
            key = String::FromBytes(text);
            haveKey = true;
          } else {
            if (!haveKey) return Fail("a value without a key");
            if (!Value(node, key, t, depth)) return false;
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
    int n = 0;
    for (;;) {
      Token t = lex_.Next();
      switch (t.kind) {
        case Token::Text:
          if (!AllSpace(t.text)) return Fail("text outside an element");
          break;
        case Token::End:
          if (String(t.name) != String("array")) return Fail("unexpected </" + t.name + ">");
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
      if (t.kind == Token::Text && AllSpace(t.text)) continue;
      if (t.kind == Token::Start && String(t.name) == String("plist") && !t.selfClosing) continue;
      if (t.kind == Token::Start && String(t.name) == String("dict")) {
        *dictBegin = t.begin;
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
    if (why.IsEmpty()) why = String::FromBytes(message);
    return false;
  }

  // The character data up to the end tag of `name`.
  bool Text(const std::string& name, std::string& out) {
    for (;;) {
      Token t = lex_.Next();
      if (t.kind == Token::Text) {
        out += t.text;
      } else if (t.kind == Token::End && String(t.name) == String(name)) {
        return true;
      } else {
        return Fail("<" + name + "> is not closed");
      }
    }
  }

  bool Value(plistDict& node, const String& key, const Token& t, int depth) {
    String type(t.name);
    if (type == "dict" || type == "array") {
      bool array = type == "array";
      fw::Ref<plistDict> child = node.MakeChild(key, array);
      if (t.selfClosing) return true;
      return array ? Array(*child, depth + 1) : Dict(*child, depth + 1);
    }
    std::string text;
    if (type == "true" || type == "false") {
      if (!t.selfClosing && !Text(t.name, text)) return false;
      plistDict::Entry& e = node.Put(key, "boolean");
      e.child = nullptr;
      e.value = type == "true" ? "true" : "false";
      return true;
    }
    if (!t.selfClosing && !Text(t.name, text)) return false;
    if (type == "data") std::erase_if(text, IsSpace);
    plistDict::Entry& e = node.Put(key, type);
    e.child = nullptr;
    e.value = String::FromBytes(text);
    return true;
  }

  Lexer lex_;
};

namespace {

void Indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level > 0 ? level : 0), '\t'); }

}  // namespace

bool plistReader::Parse(std::string_view text, plistDict& root, std::vector<String>& headers,
                        String* why, bool rawLineEnds) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  plistParser p(text, rawLineEnds);
  std::size_t dictBegin = 0;
  bool ok = p.Top(&dictBegin) && (p.selfClosingTop_ || p.Dict(root, 0));
  if (!ok) {
    if (why) *why = p.why;
    return false;
  }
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
    if (prolog[nl] == '\r' && start < prolog.size() && prolog[start] == '\n') ++start;
  }
  headers.push_back("<dict>");
  return true;
}

std::string plistWriter::Escape(const String& text) {
  const std::string& s = text.Utf8();
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '\t':
      case '\n': out += static_cast<char>(c); break;
      default:
        if (c < 0x20) {
          out += "\xEF\xBF\xBD";
        } else if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(s[i + 2]) == 0xBE || static_cast<unsigned char>(s[i + 2]) == 0xBF)) {
          out += "\xEF\xBF\xBD";  // U+FFFE, U+FFFF
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

void plistWriter::Write(const plistDict& node, int level, std::string& out) {
  for (const plistDict::Entry& e : node.entries_) {
    if (!node.isArray) {
      Indent(out, level);
      out += "<key>";
      out += Escape(e.key);
      out += "</key>\n";
    }
    Indent(out, level);
    if (e.type == "dict" || e.type == "array") {
      const std::string& tag = e.type == "dict" ? std::string("dict") : std::string("array");
      if (!e.child || e.child->count() == 0) {
        out += "<" + tag + "/>\n";
      } else {
        out += "<" + tag + ">\n";
        Write(*e.child, level + 1, out);
        Indent(out, level);
        out += "</" + tag + ">\n";
      }
    } else if (e.type == "boolean") {
      out += e.value == "true" ? "<true/>\n" : "<false/>\n";
    } else if (e.type == "data") {
      out += "<data>\n";
      Indent(out, level);
      out += Escape(e.value);
      out += "\n";
      Indent(out, level);
      out += "</data>\n";
    } else {
      const std::string& tag = e.type.Utf8();
      out += "<" + tag + ">" + Escape(e.value) + "</" + tag + ">\n";
    }
  }
}

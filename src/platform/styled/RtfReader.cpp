// Reading RTF into style pieces.
//
// One pass over the bytes with a stack of group states (character style,
// paragraph alignment, \uc count, destination). Text reaches the current
// destination: the document, the font table, the colour table, or nowhere
// for destinations that are skipped. The reader stops (keeping what it has)
// at the end of the outermost group, at the end of the input, at a closing
// brace without an open group and at a group nested past kMaxRtfDepth.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "fw/Encoding.h"
#include "fw/StyledText.h"
#include "fw/Utf8.h"
#include "styled/Rtf_p.h"

namespace fw::rtf {

namespace {

// Decides what becomes of characters: Text makes pieces, FontTable collects names, ColourTable
// reacts to semicolons and colour words, and Skip drops them.
enum class Dest : std::uint8_t { Text, FontTable, ColourTable, Skip };

struct Group {
  CharStyle style;
  int alignment = 1;
  int uc = 1;
  Dest dest = Dest::Text;
};

enum class Word : std::uint8_t {
  Ignore,
  // destinations
  FontTable, ColourTable, SkipDest,
  // characters and breaks
  Par, Tab, Cell, Char,
  // character formatting
  Plain, Bold, Italic, Underline, UnderlineOff, Font, FontSize, ColourFore, DefaultFont,
  // paragraph formatting
  Pard, AlignLeft, AlignCentre, AlignRight,
  // colour table
  Red, Green, Blue,
  // Unicode and binary data
  Unicode, UnicodeSkip, Binary,
};

struct WordInfo {
  Word word;
  char32_t ch = 0;  // for Word::Char
};

// The keys view string literals, so they live as long as the table. Lookup is case-sensitive.
// Tables are flattened through it: cells end in a tab and rows in a line break, so a row of a and
// b reads as "a", tab, "b", tab, newline.
const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> table = [] {
    std::unordered_map<std::string_view, WordInfo> t;
    t["fonttbl"] = {Word::FontTable};
    t["colortbl"] = {Word::ColourTable};
    // Destinations whose contents are not document text.
    for (std::string_view d :
         {"info", "stylesheet", "pict", "shppict", "nonshppict", "object", "objdata", "header", "headerl",
          "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
          "atnauthor", "atndate", "atnref", "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl",
          "filetbl", "themedata", "colorschememapping", "datastore", "latentstyles", "generator", "xmlnstbl",
          "mmathPr", "pn", "pnseclvl", "pntxta", "pntxtb", "bkmkstart", "bkmkend", "shp", "shpinst", "sp",
          "template", "userprops", "docvar", "title", "subject", "author", "operator", "keywords", "comment",
          "doccomm", "company", "creatim", "revtim", "printim", "buptim", "fchars", "lchars", "pgdsctbl",
          "protusertbl", "xe", "tc", "txe", "rxe", "private", "macpict", "wmetafile", "dibitmap", "wbitmap",
          "blipuid", "picprop", "falt", "panose", "ftncn", "ftnsep", "ftnsepc", "aftncn", "aftnsep",
          "aftnsepc", "background", "passwordhash", "wgrffmtfilter", "listpicture", "tcn", "formfield",
          "datafield"})
      t[d] = {Word::SkipDest};
    t["par"] = {Word::Par};
    t["line"] = {Word::Par};
    t["row"] = {Word::Par};
    t["nestrow"] = {Word::Par};
    t["tab"] = {Word::Tab};
    t["cell"] = {Word::Cell};
    t["nestcell"] = {Word::Cell};
    t["emdash"] = {Word::Char, 0x2014};
    t["endash"] = {Word::Char, 0x2013};
    t["emspace"] = {Word::Char, 0x2003};
    t["enspace"] = {Word::Char, 0x2002};
    t["qmspace"] = {Word::Char, 0x2005};
    t["bullet"] = {Word::Char, 0x2022};
    t["lquote"] = {Word::Char, 0x2018};
    t["rquote"] = {Word::Char, 0x2019};
    t["ldblquote"] = {Word::Char, 0x201C};
    t["rdblquote"] = {Word::Char, 0x201D};
    t["plain"] = {Word::Plain};
    t["b"] = {Word::Bold};
    t["i"] = {Word::Italic};
    for (std::string_view u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                               "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                               "ululdbwave", "ulw", "ulwave"})
      t[u] = {Word::Underline};
    t["ulnone"] = {Word::UnderlineOff};
    t["f"] = {Word::Font};
    t["fs"] = {Word::FontSize};
    t["cf"] = {Word::ColourFore};
    t["deff"] = {Word::DefaultFont};
    t["pard"] = {Word::Pard};
    t["ql"] = {Word::AlignLeft};
    // Justified and distributed text have no value of their own here and count as left.
    t["qj"] = {Word::AlignLeft};
    t["qd"] = {Word::AlignLeft};
    t["qc"] = {Word::AlignCentre};
    t["qr"] = {Word::AlignRight};
    t["red"] = {Word::Red};
    t["green"] = {Word::Green};
    t["blue"] = {Word::Blue};
    t["u"] = {Word::Unicode};
    t["uc"] = {Word::UnicodeSkip};
    t["bin"] = {Word::Binary};
    return t;
  }();
  return table;
}

// \'hh: the layer's own Windows-1252 table.
const std::array<char32_t, 256>& Cp1252() {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const std::string s = Encodings::WindowsANSI.Decode(std::string_view(&byte, 1)).Utf8();
      std::size_t i = 0;
      // A byte that decodes to nothing becomes U+FFFD, so the table has an entry for each of the
      // 256 values.
      t[static_cast<std::size_t>(b)] = s.empty() ? 0xFFFD : utf8::Next(s, i);
    }
    return t;
  }();
  return table;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Applied after each digit, so the 64-bit product cannot overflow however long the number is, and
// the result fits an int with either sign: \fs99999999999 arrives as 2147483647.
constexpr std::int64_t kParamLimit = 0x7FFFFFFF;

// Good for one Run, which moves doc_ out. The input is held as a view and must stay alive until
// Run returns.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  Document Run() {
    // The match is exact from the first byte; leading blanks or a byte order mark make the input
    // unaccepted. It also means Parse meets an opening brace first, so Top() has a group to return
    // in all later steps.
    doc_.accepted = s_.substr(0, 5) == "{\\rtf";
    if (!doc_.accepted) return std::move(doc_);
    // One entry per paragraph, the first being open before any text, so alignments.back() is valid
    // throughout.
    doc_.alignments.push_back(1);
    Parse();
    // Input that ends inside open groups can still have half a surrogate pair waiting. With an
    // empty stack CloseGroup has already dealt with it.
    if (!stack_.empty()) FlushSurrogate();
    return std::move(doc_);
  }

 private:
  void Parse() {
    const std::size_t n = s_.size();
    while (i_ < n) {
      const char c = s_[i_];
      if (c == '{') {
        if (!OpenGroup()) return;
        ++i_;
        continue;
      }
      if (c == '}') {
        ++i_;
        if (!CloseGroup()) return;
        continue;
      }
      if (c == '\\') {
        ControlWord();
        continue;
      }
      // Line breaks in the source are layout and not text; they do not count as fallback
      // characters either.
      if (c == '\r' || c == '\n') {
        ++i_;
        continue;
      }
      RawText();
    }
  }

  Group& Top() { return stack_.back(); }

  bool OpenGroup() {
    if (static_cast<int>(stack_.size()) >= kMaxRtfDepth) return false;
    skip_ = 0;
    stack_.push_back(stack_.empty() ? Group{} : Top());
    ignorable_ = false;
    return true;
  }

  bool CloseGroup() {
    skip_ = 0;
    if (stack_.empty()) return false;
    // Catches a font name that lacks its closing semicolon; after a semicolon the name is empty
    // and nothing is added.
    if (Top().dest == Dest::FontTable) CommitFont();
    if (stack_.size() == 1) FlushSurrogate();
    stack_.pop_back();
    return !stack_.empty();
  }

  // Text bytes up to the next special character; multi-byte UTF-8 characters
  // (the input is valid UTF-8) are taken whole.
  void RawText() {
    const std::size_t n = s_.size();
    Group& g = Top();
    // Skipped text still stops at braces and backslashes, so nesting is counted and \bin lengths
    // are honoured.
    if (g.dest == Dest::Skip) {
      while (i_ < n && s_[i_] != '{' && s_[i_] != '}' && s_[i_] != '\\') ++i_;
      return;
    }
    // Plain document text is taken as a whole run. Fallback characters and table text go one
    // character at a time below, because each has to be counted or tested.
    if (g.dest == Dest::Text && skip_ == 0) {
      std::size_t j = i_;
      while (j < n && s_[j] != '{' && s_[j] != '}' && s_[j] != '\\' && s_[j] != '\r' && s_[j] != '\n') ++j;
      EmitBytes(s_.substr(i_, j - i_));
      i_ = j;
      return;
    }
    std::size_t k = i_;
    // Four bytes hold the longest UTF-8 character; at tells how many of them it used. A two-byte
    // character therefore counts as one fallback character.
    const std::string str(s_.substr(i_, 4));
    std::size_t at = 0;
    const char32_t cp = utf8::Next(str, at);
    k += at;
    i_ = std::min(k, n);
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (g.dest == Dest::FontTable) {
      if (cp == ';') CommitFont();
      else utf8::Append(fontName_, cp);
    } else if (g.dest == Dest::ColourTable) {
      if (cp == ';') CommitColour();
    }
  }

  void ControlWord() {
    const std::size_t n = s_.size();
    ++i_;  // the backslash
    if (i_ >= n) return;
    const char c = s_[i_];
    if (!IsLetter(c)) {
      ++i_;
      ControlSymbol(c);
      return;
    }
    const std::size_t start = i_;
    while (i_ < n && IsLetter(s_[i_])) ++i_;
    const std::string_view name = s_.substr(start, i_ - start);
    bool hasParam = false;
    bool negative = false;
    std::int64_t param = 0;
    // A minus is a sign only before a digit; otherwise it stays as text, so \b-x turns bold on and
    // prints "-x".
    if (i_ < n && s_[i_] == '-' && i_ + 1 < n && IsDigit(s_[i_ + 1])) {
      negative = true;
      ++i_;
    }
    while (i_ < n && IsDigit(s_[i_])) {
      hasParam = true;
      param = std::min<std::int64_t>(param * 10 + (s_[i_] - '0'), kParamLimit);
      ++i_;
    }
    if (negative) param = -param;
    // Just one space is taken; a second one is document text.
    if (i_ < n && s_[i_] == ' ') ++i_;  // the delimiter belongs to the word
    Apply(name, hasParam, static_cast<int>(param));
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      // Two hex digits; fewer (a cut-off or broken escape) give nothing.
      int value = 0;
      int digits = 0;
      // \'e4 gives 14 * 16 + 4 = 228, the index into the table.
      while (digits < 2 && i_ < s_.size() && HexValue(s_[i_]) >= 0) {
        value = value * 16 + HexValue(s_[i_]);
        ++digits;
        ++i_;
      }
      if (digits < 2) value = -1;
      // Asked after the digits are read, so that a skipped escape takes its digits along and they
      // do not turn up as text. A broken escape uses up a fallback character as well.
      if (ConsumeSkip()) return;
      if (value >= 0) Char(Cp1252()[static_cast<std::size_t>(value)]);
      return;
    }
    // Leaves the skip count alone; the flag waits for the next control word, and an opening brace
    // clears it.
    if (c == '*') {
      ignorable_ = true;
      return;
    }
    if (ConsumeSkip()) return;
    switch (c) {
      case '\\': case '{': case '}': Char(static_cast<char32_t>(c)); break;
      case '~': Char(0x00A0); break;
      case '_': Char(0x2011); break;
      case '\r': case '\n': Paragraph(); break;
      default: break;  // \- optional hyphen, \| \: index marks, unknown symbols
    }
  }

  // A control word or symbol in place of a fallback character after \uN.
  bool ConsumeSkip() {
    if (skip_ == 0) return false;
    --skip_;
    return true;
  }

  // The order of the tests matters: unknown words, then \*, then \bin, then skipped groups, then
  // fallback counting, and only then the effect. A word swallowed as a fallback has no effect on
  // style or text.
  void Apply(std::string_view name, bool hasParam, int param) {
    const auto& words = Words();
    const auto it = words.find(name);
    const bool ignorable = ignorable_;
    ignorable_ = false;
    Group& g = Top();
    if (it == words.end()) {
      if (ignorable) g.dest = Dest::Skip;  // {\*\unknown ...}
      else ConsumeSkip();
      return;
    }
    const WordInfo info = it->second;
    // Every \* destination we read is a table; the rest are skipped.
    if (ignorable && info.word != Word::FontTable && info.word != Word::ColourTable && info.word != Word::Binary) {
      g.dest = Dest::Skip;
      return;
    }
    // Handled before the Skip test because the raw bytes may contain braces or backslashes, which
    // would upset the group count if they were parsed, even inside a skipped picture. The block
    // counts as one fallback character.
    if (info.word == Word::Binary) {
      // Binary data of N bytes, bounded by the input.
      const std::size_t len = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
      i_ += std::min(len, s_.size() - i_);
      ConsumeSkip();
      return;
    }
    if (g.dest == Dest::Skip) return;
    if (ConsumeSkip()) return;
    // \b and \b1 switch on, \b0 switches off.
    const int on = !hasParam || param != 0;
    switch (info.word) {
      case Word::Ignore: break;
      case Word::FontTable: g.dest = Dest::FontTable; fontName_.clear(); break;
      case Word::ColourTable: g.dest = Dest::ColourTable; ResetColour(); break;
      case Word::SkipDest: g.dest = Dest::Skip; break;
      case Word::Par: Paragraph(); break;
      case Word::Tab: Char('\t'); break;
      case Word::Cell: Char('\t'); break;
      case Word::Char: Char(info.ch); break;
      // The font goes back to the document's default, which is -1 as long as no \deff has been
      // read.
      case Word::Plain: g.style = CharStyle{}; g.style.font = defaultFont_; break;
      case Word::Bold: g.style.bold = on; break;
      case Word::Italic: g.style.italic = on; break;
      case Word::Underline: g.style.underline = on; break;
      case Word::UnderlineOff: g.style.underline = false; break;
      // In the font table \f starts a new entry, so the previous name is saved under its old
      // number before that changes. In other places it selects a font and needs its number.
      case Word::Font:
        if (g.dest == Dest::FontTable) {
          CommitFont();
          fontNumber_ = param;
        } else if (hasParam) {
          g.style.font = param;
        }
        break;
      // Sizes are in half-points: a missing, zero or negative one becomes 24, that is 12 points.
      case Word::FontSize: g.style.halfPoints = hasParam && param > 0 ? std::min(param, 32767) : 24; break;
      case Word::ColourFore: g.style.colour = std::max(param, 0); break;
      case Word::DefaultFont:
        defaultFont_ = param;
        // Groups already open were copied before the default was known, so those with no font
        // chosen yet are brought up to date as well.
        for (auto& grp : stack_)
          if (grp.style.font < 0) grp.style.font = param;
        break;
      case Word::Pard: SetAlignment(1); break;
      case Word::AlignLeft: SetAlignment(1); break;
      case Word::AlignCentre: SetAlignment(2); break;
      case Word::AlignRight: SetAlignment(3); break;
      // Each component replaces its own byte of 0xRRGGBB, so their order is free:
      // \red255\green128\blue0 gives 0xFF8000. Values outside 0 to 255 are clamped.
      case Word::Red: colour_ = (colour_ & 0x00FFFF) | (std::clamp(param, 0, 255) << 16); hasColour_ = true; break;
      case Word::Green: colour_ = (colour_ & 0xFF00FF) | (std::clamp(param, 0, 255) << 8); hasColour_ = true; break;
      case Word::Blue: colour_ = (colour_ & 0xFFFF00) | std::clamp(param, 0, 255); hasColour_ = true; break;
      case Word::Unicode: Unicode(param); break;
      case Word::UnicodeSkip: g.uc = std::max(param, 0); break;
      case Word::Binary: break;
    }
  }

  // ---- output ----

  void SetAlignment(int a) {
    Group& g = Top();
    // Kept in the group as well, so that following paragraphs inherit it.
    g.alignment = a;
    // The paragraph takes the alignment last set in it.
    if (g.dest == Dest::Text) doc_.alignments.back() = a;
  }

  void Unicode(int n) {
    skip_ = Top().uc;
    std::int64_t v = n;
    // RTF writes code units above 32767 as negative 16-bit numbers: -10179 + 65536 = 55357, or
    // 0xD83D. A value still negative after this becomes U+FFFD.
    if (v < 0) v += 65536;
    const char32_t cp = v < 0 ? 0xFFFD : static_cast<char32_t>(v);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      FlushSurrogate();
      high_ = cp;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (high_) {
        // With 0xD83D waiting and 0xDE00 arriving: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const char32_t full = 0x10000 + ((high_ - 0xD800) << 10) + (cp - 0xDC00);
        high_ = 0;
        Put(full);
      } else {
        Char(0xFFFD);
      }
    } else {
      Char(cp > 0x10FFFF ? 0xFFFD : cp);
    }
  }

  // A high surrogate not followed by its low half stands for a lost character.
  void FlushSurrogate() {
    if (!high_) return;
    high_ = 0;
    Put(0xFFFD);
  }

  // The way in for ordinary characters: a waiting high surrogate is settled first, so its U+FFFD
  // lands before the new character. Put does not do this, which lets FlushSurrogate call it
  // without recursion.
  void Char(char32_t cp) {
    FlushSurrogate();
    Put(cp);
  }

  void Put(char32_t cp) {
    if (stack_.empty()) return;
    switch (Top().dest) {
      case Dest::Text: {
        std::string one;
        utf8::Append(one, cp);
        Emit(one);
        break;
      }
      case Dest::FontTable: utf8::Append(fontName_, cp); break;
      case Dest::ColourTable: case Dest::Skip: break;
    }
  }

  void EmitBytes(std::string_view bytes) {
    FlushSurrogate();
    Emit(bytes);
  }

  void Emit(std::string_view bytes) {
    if (bytes.empty()) return;
    const Group& g = Top();
    // Text joins the last piece while the style is equal, so groups that change nothing do not
    // split it.
    if (doc_.pieces.empty() || !(doc_.pieces.back().style == g.style)) doc_.pieces.push_back(Piece{g.style, {}});
    doc_.pieces.back().text.append(bytes);
    // The group of the latest text decides: in {\qc a}b the paragraph is centred after "a" and
    // left again after "b".
    doc_.alignments.back() = g.alignment;
  }

  void Paragraph() {
    if (Top().dest != Dest::Text) return;
    // The break goes out first because it belongs to the paragraph it ends and gives that one its
    // final alignment; the new entry then starts with the same value.
    EmitBytes("\n");
    doc_.alignments.push_back(Top().alignment);
  }

  // ---- tables ----

  void CommitFont() {
    std::string_view name = fontName_;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // emplace keeps the first name when a number is repeated. A name without a number before it,
    // with fontNumber_ still -1, is dropped.
    if (!name.empty() && fontNumber_ >= 0) doc_.fonts.emplace(fontNumber_, std::string(name));
    fontName_.clear();
  }

  void ResetColour() {
    colour_ = 0;
    hasColour_ = false;
  }

  void CommitColour() {
    // An entry without components is stored as -1, the automatic colour.
    // {\colortbl;\red255\green0\blue0;} gives -1 and 0xFF0000, so \cf1 is the red one.
    doc_.colours.push_back(hasColour_ ? colour_ : -1);
    ResetColour();
  }

  std::string_view s_;
  // Index of the next unread byte.
  std::size_t i_ = 0;
  std::vector<Group> stack_;
  Document doc_;
  int skip_ = 0;           // fallback characters still to skip after \uN
  bool ignorable_ = false; // \* seen, waiting for its word
  char32_t high_ = 0;      // a high surrogate waiting for its low half
  int defaultFont_ = -1;
  int fontNumber_ = -1;
  std::string fontName_;
  std::int64_t colour_ = 0;
  bool hasColour_ = false;
};

}  // namespace

// The view is needed for the duration of the call; input that is not RTF comes back with accepted
// false and no pieces.
Document Read(std::string_view rtf) { return Reader(rtf).Run(); }

// Numbers missing from the font table, including -1 for no font chosen, give "System".
std::string FontName(const Document& doc, int n) {
  const auto it = doc.fonts.find(n);
  return it == doc.fonts.end() ? std::string("System") : it->second;
}

// Returns 0xRRGGBB. An index outside the table and an automatic entry both give 0, which callers
// cannot tell from black.
std::uint32_t ColourOf(const Document& doc, int n) {
  if (n < 0 || n >= static_cast<int>(doc.colours.size())) return 0;
  const std::int64_t c = doc.colours[static_cast<std::size_t>(n)];
  return c < 0 ? 0 : static_cast<std::uint32_t>(c);
}

}  // namespace fw::rtf

// Writing a styled text as RTF: pure ASCII, one line.
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "fw/StyledText.h"
#include "fw/Utf8.h"
#include "styled/Rtf_p.h"

namespace fw::rtf {

namespace {

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void Word(const char* word) {
    out_ += word;
    delimit_ = true;
  }

  void Word(const char* word, long long value) {
    out_ += word;
    out_ += std::to_string(value);
    delimit_ = true;
  }

  // One character of text, escaped. A line end is a paragraph mark.
  void Char(char32_t cp) {
    switch (cp) {
      case '\\': Symbol("\\\\"); return;
      case '{': Symbol("\\{"); return;
      case '}': Symbol("\\}"); return;
      case '\n': Word("\\par"); return;
      case '\t': Word("\\tab"); return;
      default: break;
    }
    if (cp >= 0x20 && cp < 0x7F) {
      if (delimit_) out_ += ' ';
      delimit_ = false;
      out_ += static_cast<char>(cp);
      return;
    }
    // \uN takes a signed 16-bit N; characters beyond the BMP go as their
    // UTF-16 surrogate pair.
    if (cp > 0xFFFF) {
      const char32_t v = cp - 0x10000;
      Unit(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      Unit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      Unit(static_cast<std::uint16_t>(cp));
    }
  }

  void Text(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) Char(utf8::Next(utf8, i));
  }

  // A font name in the table. The table comes before "\uc0", where a
  // reader still skips one fallback character after \uN: so each \uN is
  // followed by "?". ";" ends an entry, so it goes as \u59 too.
  void TableText(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
      const char32_t cp = utf8::Next(utf8, i);
      if (cp >= 0x20 && cp < 0x7F && cp != ';') {
        Char(cp);
        continue;
      }
      if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        Unit(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
        Raw("?");
        Unit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
      } else {
        Unit(static_cast<std::uint16_t>(cp));
      }
      Raw("?");
    }
  }

  void Raw(const char* text) {
    out_ += text;
    delimit_ = false;
  }

 private:
  void Symbol(const char* s) {
    out_ += s;
    delimit_ = false;
  }

  void Unit(std::uint16_t unit) { Word("\\u", static_cast<std::int16_t>(unit)); }

  std::string& out_;
  bool delimit_ = false;  // a control word was written and text may follow
};

// Half points as written by \fs: whole, at least 1; 12 pt for a size <= 0.
int HalfPoints(double points) {
  if (!(points > 0) || !std::isfinite(points)) return 24;
  const double hp = std::round(points * 2);
  return hp < 1 ? 1 : hp > 32767 ? 32767 : static_cast<int>(hp);
}

// \ql for 0, 1 and anything unknown, \qc for 2, \qr for 3.
int AlignmentClass(int code) { return code == 2 || code == 3 ? code : 1; }

const char* AlignmentWord(int cls) { return cls == 2 ? "\\qc" : cls == 3 ? "\\qr" : "\\ql"; }

}  // namespace

std::string Write(const StyledText& st) {
  const int runCount = st.StyleRunCount();
  std::vector<Ref<StyleRun>> runs;
  runs.reserve(static_cast<std::size_t>(runCount));
  for (int r = 0; r < runCount; ++r) runs.push_back(st.StyleRun(r));

  // Tables, in order of first use.
  std::vector<std::string> fontNames;
  std::unordered_map<std::string, int> fontIndex;
  std::vector<std::uint32_t> colours;
  std::unordered_map<std::uint32_t, int> colourIndex;
  std::vector<int> runFont, runColour;
  std::size_t textBytes = 0;
  for (const auto& run : runs) {
    std::string name = run->Font().Utf8();
    if (name.empty()) name = "System";
    auto f = fontIndex.try_emplace(name, static_cast<int>(fontNames.size()));
    if (f.second) fontNames.push_back(name);
    runFont.push_back(f.first->second);
    const std::uint32_t rgb = run->TextColor().ToUInt32() & 0xFFFFFF;
    auto c = colourIndex.try_emplace(rgb, static_cast<int>(colours.size()) + 1);
    if (c.second) colours.push_back(rgb);
    runColour.push_back(c.first->second);
    textBytes += run->Text().ByteLength();
  }

  std::string out;
  out.reserve(textBytes + textBytes / 4 + 256);
  Writer w(out);
  w.Raw("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl");
  for (std::size_t f = 0; f < fontNames.size(); ++f) {
    w.Word("{\\f", static_cast<long long>(f));
    w.Word("\\fnil");
    w.TableText(fontNames[f]);
    w.Raw(";}");
  }
  w.Raw("}{\\colortbl;");
  for (std::uint32_t rgb : colours) {
    w.Word("\\red", (rgb >> 16) & 0xFF);
    w.Word("\\green", (rgb >> 8) & 0xFF);
    w.Word("\\blue", rgb & 0xFF);
    w.Raw(";");
  }
  w.Raw("}\\uc0 ");

  const int paragraphs = st.ParagraphCount();
  auto alignmentOf = [&](int p) { return AlignmentClass(p < paragraphs ? st.ParagraphAlignment(p) : 0); };
  int align = 1, font = -1, colour = -1, size = -1;
  bool bold = false, italic = false, underline = false;
  int paragraph = 0;
  bool atParagraphStart = true;
  auto paragraphStart = [&] {
    const int a = alignmentOf(paragraph);
    if (a != align) w.Word(AlignmentWord(a));
    align = a;
    atParagraphStart = false;
  };

  for (std::size_t r = 0; r < runs.size(); ++r) {
    const StyleRun& run = *runs[r];
    const std::string& text = run.Text().Utf8();
    if (text.empty()) continue;
    if (atParagraphStart) paragraphStart();
    if (run.Bold() != bold) w.Word(run.Bold() ? "\\b" : "\\b0");
    if (run.Italic() != italic) w.Word(run.Italic() ? "\\i" : "\\i0");
    if (run.Underline() != underline) w.Word(run.Underline() ? "\\ul" : "\\ul0");
    if (runFont[r] != font) w.Word("\\f", runFont[r]);
    if (runColour[r] != colour) w.Word("\\cf", runColour[r]);
    const int hp = HalfPoints(run.Size());
    if (hp != size) w.Word("\\fs", hp);
    bold = run.Bold();
    italic = run.Italic();
    underline = run.Underline();
    font = runFont[r];
    colour = runColour[r];
    size = hp;
    for (std::size_t i = 0; i < text.size();) {
      if (atParagraphStart) paragraphStart();
      const char32_t cp = utf8::Next(text, i);
      w.Char(cp);
      if (cp == '\n') {
        ++paragraph;
        atParagraphStart = true;
      }
    }
  }
  // An empty last paragraph keeps its alignment too.
  if (atParagraphStart && paragraph < paragraphs) paragraphStart();
  w.Raw("}");
  return out;
}

}  // namespace fw::rtf

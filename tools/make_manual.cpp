// Writes the user's manual share/db/ZOVAnleitung.pdf from its source
// doc/ZOVAnleitung.md with the program's own PDF writer. Run after a change
// of the source and commit the output:
//
//   cmake --build build --target make_manual
//   QT_QPA_PLATFORM=offscreen build/make_manual doc/ZOVAnleitung.md share/db/ZOVAnleitung.pdf
//
// The source is plain text with a few Markdown marks, each at the start of a
// line: "# " the title, "## " a chapter, "### " a section, "- " a list item
// (its further lines indented); a blank line ends a paragraph or an item;
// other lines are joined into paragraphs. Nothing else is read as a mark.
//
// A4 pages in Helvetica (a standard PDF font: nothing embedded, texts in
// Windows-1252, so the source holds only characters of that code page; any
// other stops the tool). Page 1 holds the title, the text before the first
// chapter and the contents with page numbers; the chapters follow from page
// 2. A heading never ends a page. Every page but the first has a footer with
// the page number. Text is measured by the writer itself (stringWidth).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "pdf/CQVRPDF_File.h"

namespace {

constexpr float kPageWidth = 595, kPageHeight = 842;
constexpr float kLeft = 72, kRight = 72, kTop = 72, kBottom = 78;
constexpr float kTextWidth = kPageWidth - kLeft - kRight;
constexpr float kBodySize = 10.5f, kBodyLeading = 14.5f;
constexpr float kBulletIndent = 14;

enum class Kind { Title, Chapter, Section, Paragraph, Item };

struct Block {
  Kind kind;
  std::string text;
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::vector<Block> Parse(const std::string& source) {
  std::vector<Block> blocks;
  bool open = false;  // the last block takes further lines
  std::istringstream in(source);
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(raw);
    if (line.empty()) {
      open = false;
      continue;
    }
    if (StartsWith(line, "### ")) {
      blocks.push_back({Kind::Section, Trim(line.substr(4))});
      open = false;
    } else if (StartsWith(line, "## ")) {
      blocks.push_back({Kind::Chapter, Trim(line.substr(3))});
      open = false;
    } else if (StartsWith(line, "# ")) {
      blocks.push_back({Kind::Title, Trim(line.substr(2))});
      open = false;
    } else if (StartsWith(line, "- ")) {
      blocks.push_back({Kind::Item, Trim(line.substr(2))});
      open = true;
    } else if (open) {
      blocks.back().text += " " + line;
    } else {
      blocks.push_back({Kind::Paragraph, line});
      open = true;
    }
  }
  return blocks;
}

// True when every character of the UTF-8 text has a Windows-1252 code.
bool InCodePage(const std::string& text, std::string& bad) {
  static const char32_t kHigh[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                   0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                   0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (n == 0 || i + n > text.size()) {
      bad = "a byte that is no UTF-8";
      return false;
    }
    i += n;
    if (c == '\n' || c == '\r' || c == '\t') continue;
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) continue;
    if (std::find(std::begin(kHigh), std::end(kHigh), c) != std::end(kHigh)) continue;
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    bad = buf;
    return false;
  }
  return true;
}

struct Op {
  int page;
  float x, y;  // y: the baseline, from the page's top
  float size;
  bool bold;
  std::string text;
};

class Layout {
 public:
  explicit Layout(CQVRPDF_File& doc) : doc_(doc) {}

  std::vector<Op> ops;
  std::vector<std::pair<std::string, int>> chapters;  // heading, page
  int page = 1;
  float y = kTop;

  void NewPage() {
    ++page;
    y = kTop;
  }

  // The words of the text in lines no wider than `width`.
  std::vector<std::string> Wrap(const std::string& text, float width, float size, bool bold) {
    Font(size, bold);
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
      const std::string wider = line.empty() ? word : line + " " + word;
      if (!line.empty() && doc_.stringWidth(fw::String::FromBytes(wider)) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = wider;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  // Lines at x, each on a new baseline `leading` below the last; the page
  // turns where the next line would cross the bottom margin.
  void Lines(const std::vector<std::string>& lines, float x, float size, bool bold, float leading) {
    for (const std::string& l : lines) {
      if (y + leading > kPageHeight - kBottom) NewPage();
      y += leading;
      ops.push_back({page, x, y, size, bold, l});
    }
  }

  void Heading(const std::string& text, float size, float before, float after) {
    const std::vector<std::string> lines = Wrap(text, kTextWidth, size, true);
    const float leading = size * 1.3f;
    // The heading and three lines of what follows on one page.
    if (y > kTop && y + before + leading * lines.size() + after + 3 * kBodyLeading > kPageHeight - kBottom)
      NewPage();
    else if (y > kTop)
      y += before;
    Lines(lines, kLeft, size, true, leading);
    y += after;
  }

  void Paragraph(const std::string& text) {
    Lines(Wrap(text, kTextWidth, kBodySize, false), kLeft, kBodySize, false, kBodyLeading);
    y += kBodyLeading * 0.5f;
  }

  void Item(const std::string& text) {
    const std::vector<std::string> lines = Wrap(text, kTextWidth - kBulletIndent, kBodySize, false);
    if (lines.empty()) return;
    if (y + kBodyLeading > kPageHeight - kBottom) NewPage();
    ops.push_back({page, kLeft + 3, y + kBodyLeading, kBodySize, false, "\xE2\x80\xA2"});  // •
    Lines(lines, kLeft + kBulletIndent, kBodySize, false, kBodyLeading);
    y += kBodyLeading * 0.25f;
  }

 private:
  void Font(float size, bool bold) {
    doc_.TextFont = "Helvetica";
    doc_.TextSize = size;
    doc_.Bold = bold;
    doc_.Italic = false;
  }

  CQVRPDF_File& doc_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_manual <source.md> <manual.pdf>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_manual: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  std::string bad;
  if (!InCodePage(source.str(), bad)) {
    std::fprintf(stderr, "make_manual: %s holds %s, which Windows-1252 has not\n", argv[1], bad.c_str());
    return 1;
  }
  const std::vector<Block> blocks = Parse(source.str());
  if (blocks.empty() || blocks.front().kind != Kind::Title) {
    std::fprintf(stderr, "make_manual: %s does not begin with a title (\"# ...\")\n", argv[1]);
    return 1;
  }

  (void)fw::App();  // the writer measures text with the platform's fonts
  CQVRPDF_File doc(static_cast<int>(kPageWidth), static_cast<int>(kPageHeight));

  // The chapters from page 2.
  Layout body(doc);
  body.page = 2;
  std::size_t first = 1;
  while (first < blocks.size() && blocks[first].kind != Kind::Chapter) ++first;
  for (std::size_t i = first; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    switch (b.kind) {
      case Kind::Title:
      case Kind::Chapter:
        if (i != first) body.NewPage();  // a chapter begins a page
        body.Heading(b.text, 17, 0, 8);
        body.chapters.push_back({b.text, body.page});
        break;
      case Kind::Section: body.Heading(b.text, 12.5f, 6, 3); break;
      case Kind::Paragraph: body.Paragraph(b.text); break;
      case Kind::Item: body.Item(b.text); break;
    }
  }
  const int pages = body.page;

  // Page 1: the title, the text before the first chapter, the contents.
  Layout front(doc);
  front.y = kTop + 40;
  front.Heading(blocks.front().text, 26, 0, 18);
  for (std::size_t i = 1; i < first; ++i) {
    if (blocks[i].kind == Kind::Item) front.Item(blocks[i].text);
    else if (blocks[i].kind == Kind::Section) front.Heading(blocks[i].text, 12.5f, 6, 3);
    else front.Paragraph(blocks[i].text);
  }
  front.Heading("Inhalt", 14, 16, 6);
  for (const auto& [heading, page] : body.chapters) {
    front.Lines({heading}, kLeft, kBodySize + 0.5f, false, kBodyLeading + 3);
    front.ops.push_back({1, kPageWidth - kRight - 24, front.y, kBodySize + 0.5f, false, std::to_string(page)});
  }
  if (front.page != 1) {
    std::fprintf(stderr, "make_manual: the title page does not hold the text before the first chapter\n");
    return 1;
  }

  std::vector<Op> ops = front.ops;
  ops.insert(ops.end(), body.ops.begin(), body.ops.end());
  for (int p = 2; p <= pages; ++p) {
    ops.push_back({p, kLeft, kPageHeight - 40, 8.5f, false, blocks.front().text});
    ops.push_back({p, kPageWidth - kRight - 70, kPageHeight - 40, 8.5f, false,
                   "Seite " + std::to_string(p) + " von " + std::to_string(pages)});
  }
  std::stable_sort(ops.begin(), ops.end(), [](const Op& a, const Op& b) { return a.page < b.page; });

  doc.ForeColor = fw::Color::RGB(0, 0, 0);
  int current = 1;
  for (const Op& op : ops) {
    while (current < op.page) {
      doc.Page_Add();
      ++current;
    }
    doc.TextFont = "Helvetica";
    doc.TextSize = op.size;
    doc.Bold = op.bold;
    doc.Italic = false;
    doc.drawString(fw::String::FromBytes(op.text), op.x, op.y, 0);
  }
  while (current < pages) {
    doc.Page_Add();
    ++current;
  }

  doc.PDF_Title("ZOV - Anleitung");
  doc.PDF_Subject("Benutzerhandbuch");
  doc.PDF_Author("ZOV");
  doc.PDF_Creator("make_manual");
  doc.PDF_Producer("ZOV PDF");
  fw::Ref<fw::FolderItem> out = fw::New<fw::FolderItem>(fw::String::FromBytes(argv[2]));
  if (!doc.Save(out, true, false, false)) {
    std::fprintf(stderr, "make_manual: cannot write %s: %s\n", argv[2], doc.LastErrorText().Utf8().c_str());
    return 1;
  }
  std::printf("%s: %d pages, %zu chapters\n", argv[2], pages, body.chapters.size());
  return 0;
}

// Report text and fonts in the PDF: which names reach the file, the built-in
// widths and descriptors of the three TrueType families, font files embedded
// from the user's font folder (once per font, equal to the file), the lines
// as drawn (trimmed, escaped, in the element's brightness), and nothing for
// a page not taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/ColorShades.h"
#include "fw/FontTables.h"
#include "fw/SpecialFolder.h"
#include "fw/testing.h"
#include "pdf/CQVRPDF_Body.h"
#include "reports/CQVRPDF_ExportFilter.h"
#include "reports/PdfFontMetrics.h"
#include "reports/ReportObjects.h"
#include "support/PdfFileParts.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;

namespace {

// An aggregate with default values, so a list such as {"a", "times"} leaves bold and italic false,
// and a style is given just where a line needs it.
struct Styled {
  std::string text;
  std::string font;
  bool bold = false, italic = false;
};

// A report of one page; each line a text element in its own font.
class TextReport : public CQVRReport {
 public:
  // Puts the given lines on one page in their order, 20 pixels apart: line n (from 0) has its top
  // at 20 + 20 * n, so the longest list here, 23 lines, has its last top at 460. Nothing checks
  // the page height, so a much longer list would need a second page.
  explicit TextReport(const std::vector<Styled>& lines) {
    Set_BorderWidth_Pixel(0, 0, 0, 0);
    auto page = Page_Add();
    double top = 20;
    for (const Styled& s : lines) {
      auto t = fw::New<CQVRText>();
      t->Text = fw::String(s.text);
      t->Left_Pixel = 20;
      t->Top_Pixel = top;
      t->Width_Pixel = 400;
      t->Font->FontName = fw::String(s.font);
      t->Font->Bold = s.bold;
      t->Font->Italic = s.italic;
      page->Element_Add(t);
      top += 20;
    }
  }
};

class PdfText : public support::TempFolderTest {
 protected:
  // GTEST_SKIP returns from SetUp and keeps the test body from running, so Enable is not reached
  // then. The base SetUp comes first because it prepares the folder that At and root refer to.
  void SetUp() override {
    support::TempFolderTest::SetUp();
    if (!testsupport::HaveTool("qpdf") || !testsupport::HaveTool("pdffonts")) GTEST_SKIP() << "qpdf/poppler missing";
    fw::testing::Enable();
  }
  // Writes all pages into the test's folder and returns the full path. The checks are EXPECT, not
  // ASSERT, because the function returns a value; after a failed save the caller still gets the
  // path and goes on.
  std::string Save(CQVRReport& r, const std::string& name, bool includeFonts = false) {
    ReportOutput out = r.PDF_Save_AllPages(At(name), false, false, includeFonts);
    EXPECT_TRUE(out.ok) << out.error.Utf8();
    const std::string file = (root / name).string();
    EXPECT_TRUE(support::QpdfCheckPasses(file)) << file;
    return file;
  }
  // pdffonts rows: name -> "type emb".
  static std::map<std::string, std::string> Fonts(const std::string& file) {
    // Keyed by font name, so rows with the same name collapse into one and the result comes out in
    // byte order, which lets a test compare it with a sorted list. If the tool gives no output the
    // map stays empty.
    std::map<std::string, std::string> out;
    auto text = testsupport::RunTool({"pdffonts", file});
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    // Two reads drop the heading and the dashed rule below it; otherwise they would be taken for
    // fonts.
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
      // The name column is 37 characters wide; then type, encoding, emb ...
      std::string name = line.substr(0, 37);
      // Cuts the padding: for "Arial" followed by blanks the last other character is at 4, so
      // erasing starts at 5. For a blank column npos + 1 wraps to 0 and the whole name is cleared.
      name.erase(name.find_last_not_of(' ') + 1);
      std::istringstream rest(line.substr(37));
      std::vector<std::string> c;
      for (std::string w; rest >> w;) c.push_back(w);
      // "Type 1" and "TrueType" differ in word count.
      const std::string emb = c.size() >= 6 ? c[c.size() - 5] : "?";
      // Just the first word of the type is kept, so a Type 1 font is reported as "Type no" and not
      // "Type 1 no".
      out[name] = (c.empty() ? std::string("?") : c[0]) + " " + emb;
    }
    return out;
  }
};

// The match ignores case but takes the whole name: a longer name that begins with a standard one,
// a leading blank, or "Zapf Dingbats" without its blank is refused. An empty name is not standard
// and has no font file.
TEST(PdfFontNames, TheSixStandardNames) {
  for (const char* yes : {"Times", "times", "HELVETICA", "Arial", "Courier", "COURIER", "Symbol", "Zapf Dingbats"})
    EXPECT_TRUE(CQVRPDF_ExportFilter::checkFontIsIn14(yes)) << yes;
  for (const char* no : {"Times New Roman", "Courier New", "", "Helvetica Neue", " Times", "ZapfDingbats"})
    EXPECT_FALSE(CQVRPDF_ExportFilter::checkFontIsIn14(no)) << no;
  EXPECT_FALSE(CQVRPDF_ExportFilter::getFontFile(""));
}

TEST(PdfFontNames, WidthsTextsHold226NumbersAndBeginAsGiven) {
  const char* heads[] = {"[750 750 280 280 360 600 ", "[750 750 277 295 309 720 ", "[1001 1001 334 334 501 661 ",
                         "[751 751 334 334 501 661 ", "[1000 1000 333 333 500 660 ", "[750 750 333 333 500 660 ",
                         "[778 778 228 273 389 456 ", "[228 228 228 273 389 456 ", "[228 228 228 228 291 456 "};
  for (int n = 1; n <= 9; ++n) {
    const std::string w = PdfFontMetrics::WidthsText(n).Utf8();
    // rfind with position 0 tests for a prefix without searching the rest of the text.
    EXPECT_EQ(w.rfind(heads[n - 1], 0), 0u) << n;
    EXPECT_EQ(w.substr(w.size() - 2), " ]");
    // Strips the brackets so that the stream holds nothing but numbers. Reading stops at the first
    // thing that is not a number, so a stray character inside the text would show up as a count
    // that is too low.
    std::istringstream in(w.substr(1, w.size() - 2));
    int count = 0;
    for (int v; in >> v; ++count) EXPECT_GT(v, 0);
    // One width for each code from 30 to 255, which makes 255 - 30 + 1 = 226 entries.
    EXPECT_EQ(count, 226) << n;
  }
  // Styles to texts: bold italic and bold share W1 but not the descriptor;
  // Arial Narrow italic and regular share W9 but not the descriptor.
  using PdfFontMetrics::StyleOf;
  // Addresses are compared, not contents: the style has to refer to the one shared text and not to
  // a copy of it.
  EXPECT_EQ(&StyleOf("Century Gothic", true, true).widths, &PdfFontMetrics::WidthsText(1));
  EXPECT_EQ(&StyleOf("Century Gothic", true, false).widths, &PdfFontMetrics::WidthsText(1));
  EXPECT_NE(StyleOf("Century Gothic", true, true).descriptor, StyleOf("Century Gothic", true, false).descriptor);
  EXPECT_EQ(&StyleOf("Arial Narrow", false, true).widths, &StyleOf("Arial Narrow", false, false).widths);
  EXPECT_NE(StyleOf("Arial Narrow", false, true).descriptor.Utf8().find("ArialNarrow-Italic"), std::string::npos);
  // An empty file name marks a style for which no font file is looked up; the embedding test below
  // relies on this for bold Arial Black.
  EXPECT_STREQ(StyleOf("Arial Black", true, false).fileName, "");
  EXPECT_STREQ(StyleOf("Arial Black", false, false).fileName, "Arial Black.ttf");
  EXPECT_STREQ(StyleOf("Century Gothic", true, true).fileName, "GOTHICBI.TTF");
  // Family ignores case and returns the name in its fixed spelling, or an empty text for a family
  // without built-in metrics.
  EXPECT_EQ(PdfFontMetrics::Family("century GOTHIC"), "Century Gothic");
  EXPECT_EQ(PdfFontMetrics::Family("Verdana"), "");
}

TEST(PdfFontNames, TheCommittedWidthsAreThoseOfTheFreeFaces) {
  // Codes 36 to 255 as the width tool reads them (tools/make_pdf_font_widths.cpp).
  struct Face {
    int widths;
    const char* family;
    bool bold, italic;
  };
  int checked = 0;
  // The first number picks the widths text, the rest describes the installed face that it is
  // compared with.
  for (const Face& f : {Face{2, "URW Gothic", false, false}, Face{6, "Lato Black", false, false},
                        Face{8, "Liberation Sans Narrow", true, false}, Face{9, "Liberation Sans Narrow", false, false}}) {
    // The lookup may find nothing, or answer with another face. The wanted name must begin with
    // the family name read from the file, so a file that calls its family "Lato" passes for "Lato
    // Black", while an unrelated family is passed over.
    fw::Ref<fw::FolderItem> file = fw::FontTables::FontFile(f.family, f.bold, f.italic);
    if (!file) continue;
    const fw::FontTables::Metrics m = fw::FontTables::FontMetrics(file->AbsolutePath());
    if (fw::String(f.family).Utf8().rfind(m.familyName.Utf8(), 0) != 0) continue;  // a substitute
    const auto widths = fw::FontTables::Widths(file->AbsolutePath());
    std::istringstream in(PdfFontMetrics::WidthsText(f.widths).Utf8().substr(1));
    std::vector<int> values;
    for (int v; in >> v;) values.push_back(v);
    ASSERT_EQ(values.size(), 226u);
    // The list starts at code 30, so code 36 is at index 6 and code 255 at index 225, the last
    // one. The six entries before that, for codes 30 to 35, are not compared.
    for (int code = 36; code <= 255; ++code) EXPECT_EQ(values[static_cast<std::size_t>(code - 30)], widths[code]) << code;
    ++checked;
  }
  // One installed face is enough for the test to count; it is skipped when none could be compared.
  if (checked == 0) GTEST_SKIP() << "the free faces are not installed";
}

TEST_F(PdfText, OnlyStandardNamesArialAndTheThreeFamiliesReachTheFile) {
  // No line asks for Arial, yet it is in the expected list: the four names that are neither
  // standard nor of the three families (d, e, f and j) are written as Arial. Ten lines therefore
  // give seven font names, and the brackets and slash of the last name never reach the file.
  TextReport r({{"a", "times"},
                {"b", "COURIER"},
                {"c", "Zapf Dingbats"},
                {"d", "Times New Roman"},
                {"e", "Helvetica Neue"},
                {"f", "Verdana"},
                {"g", "century gothic", true, true},
                {"h", "Arial Narrow", false, true},
                {"i", "Arial Black"},
                {"j", "(Böse) /Name"}});
  const std::string file = Save(r, "names.pdf");
  std::vector<std::string> names;
  for (const auto& [name, kind] : Fonts(file)) names.push_back(name + ":" + kind);
  EXPECT_EQ(names, (std::vector<std::string>{"Arial:TrueType no", "ArialBlack:TrueType no",
                                             "ArialNarrow,Italic:TrueType no", "CenturyGothic,BoldItalic:TrueType no",
                                             "Courier:Type no", "Times:Type no", "ZapfDingbats:Type no"}));
  // The built-in texts of Century Gothic bold italic went in.
  const std::string pdf = support::ReadFileBytes(file);
  // This is how widths text 1 begins, the one that bold and bold italic share. FirstChar has to be
  // 30 to fit it, or every width would belong to the wrong character.
  EXPECT_NE(pdf.find("/Widths [750 750 280 280 360 600 "), std::string::npos);
  EXPECT_NE(pdf.find("/FirstChar 30"), std::string::npos);
}

TEST_F(PdfText, LinesAsDrawn) {
  CQVRReport r;
  r.Set_BorderWidth_Pixel(0, 0, 0, 0);
  auto page = r.Page_Add();
  auto owner = fw::New<CQVRText>();
  owner->BrightNess = 50;
  // The filter is driven by hand here, in the order begin document, begin page, texts, end page,
  // end document, so that the test can pass an element or font of null, which a report built from
  // elements would not show.
  CQVRPDF_ExportFilter f(At("lines.pdf"));
  f.PDF_ShowSaveDialog = false;
  f.onBeginDoc();
  ASSERT_TRUE(f.onBeginPage(page.get()));
  CQVRFont red;
  red.FontColor = fw::Color::RGB(200, 0, 0);
  red.FontSize = 12;
  f.onText(owner.get(), "", 10, 10, &red, 0);                  // nothing at all
  f.onText(owner.get(), "  eingerückt  ", 10, 20, &red, 0);    // trailing blanks go
  f.onText(nullptr, "ohne (Schrift) \\ Ende", 10, 40, nullptr, 0);  // Helvetica 10, black
  f.onText(owner.get(), "   ", 10, 60, &red, 0);                // an empty text
  f.onEndPage();
  f.onEndDoc();
  ASSERT_EQ(f.SavedFiles().size(), 1u) << f.LastError().Utf8();
  const std::string file = (root / "lines.pdf").string();
  EXPECT_TRUE(support::QpdfCheckPasses(file));
  const auto pages = support::PdfPageContents(support::ReadFileBytes(file));
  ASSERT_EQ(pages.size(), 1u);
  const std::string& s = pages[0];
  // The literal is split after \xFC because a hex escape takes in all hex digits that follow, and
  // the c of "ckt" is one. The umlaut is expected as a single byte, and the two leading blanks
  // stay.
  EXPECT_NE(s.find("(  einger\xFC" "ckt)Tj"), std::string::npos) << s;
  EXPECT_NE(s.find("(ohne \\(Schrift\\) \\\\ Ende)Tj"), std::string::npos) << s;
  // A line of blanks becomes an empty text, which the writer draws as nothing.
  EXPECT_EQ(s.find("()Tj"), std::string::npos) << s;
  // The blank line was sent last, so a text block for it would have to follow this one. The search
  // relies on "Ende)Tj" being there, which the check above covers.
  EXPECT_EQ(s.find("BT", s.find("Ende)Tj")), std::string::npos) << s;
  // The colour of the element's brightness, black without an element.
  EXPECT_NE(s.find(PDF_ColorOperands(AdjustBrightness(fw::Color::RGB(200, 0, 0), 50)) + " rg"), std::string::npos) << s;
  EXPECT_NE(s.find("0 0 0 rg"), std::string::npos) << s;
  EXPECT_NE(s.find(" 10 Tf"), std::string::npos) << s;
  EXPECT_NE(s.find(" 12 Tf"), std::string::npos) << s;
  // Reading the text back shows that the escaped brackets and backslash are decoded to the
  // original characters.
  auto text = testsupport::RunTool({"pdftotext", file, "-"});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("ohne (Schrift) \\ Ende"), std::string::npos) << *text;

  // A page not taken draws no line.
  CQVRPDF_ExportFilter g(At("none.pdf"));
  g.PDF_ShowSaveDialog = false;
  // The same page object is offered twice below, refused first and then taken, so the number is
  // compared with a count of the onBeginPage calls and not with the page itself.
  g.PDF_OnlyCurrentPage = 2;
  EXPECT_FALSE(g.onBeginPage(page.get()));
  g.onText(owner.get(), "weg", 10, 10, &red, 0);
  EXPECT_TRUE(g.onBeginPage(page.get()));
  g.onText(owner.get(), "da", 10, 10, &red, 0);
  g.onEndDoc();
  const auto only = support::PdfPageContents(support::ReadFileBytes((root / "none.pdf").string()));
  // The refused page leaves no blank page behind either.
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].find("(weg)"), std::string::npos);
  EXPECT_NE(only[0].find("(da)"), std::string::npos);
}

TEST_F(PdfText, FontFilesFromTheUsersFolderEmbeddedOncePerFont) {
  // Free faces under the names looked for.
  fw::Ref<fw::FolderItem> free = fw::FontTables::FontFile("Liberation Sans", false, false);
  ASSERT_TRUE(free);
  const fs::path fonts = fw::SpecialFolder::Fonts()->PosixPath();
  fs::create_directories(fonts);
  // One face is copied under all three names, so each embedded program can be compared with the
  // same bytes. The names must be those that the style table looks for, such as GOTHICB.TTF for
  // bold Century Gothic.
  for (const char* name : {"Arial Narrow.ttf", "Arial Black.ttf", "GOTHICB.TTF"})
    fs::copy_file(free->PosixPath(), fonts / name, fs::copy_options::overwrite_existing);
  const std::string program = support::ReadFileBytes(free->PosixPath());

  std::vector<Styled> lines;
  // Twenty lines in one font would give twenty programs if embedding were done per line.
  for (int i = 0; i < 20; ++i) lines.push_back({"Zeile " + std::to_string(i), "Arial Narrow"});
  lines.push_back({"schwarz", "Arial Black"});
  lines.push_back({"schwarz fett", "Arial Black", true});
  lines.push_back({"gothic fett", "Century Gothic", true});
  TextReport r(lines);
  const std::string file = Save(r, "emb.pdf", true);
  const auto fontsUsed = Fonts(file);
  // at() throws for a missing name, so a font that did not reach the file fails the test too.
  EXPECT_EQ(fontsUsed.at("ArialNarrow"), "TrueType yes");
  EXPECT_EQ(fontsUsed.at("ArialBlack"), "TrueType yes");
  EXPECT_EQ(fontsUsed.at("ArialBlack,Bold"), "TrueType no");  // that style has no file name
  EXPECT_EQ(fontsUsed.at("CenturyGothic,Bold"), "TrueType yes");
  // One font program per font however many lines, each equal to the file.
  const std::string pdf = support::ReadFileBytes(file);
  const std::vector<int> programs = support::PdfReferences(pdf, "/FontFile2");
  EXPECT_EQ(programs.size(), 3u);
  int streams = 0;
  // Length1 stands in the dictionary of an embedded TrueType program, so this count also finds a
  // program that no descriptor refers to, which the references above would miss.
  for (std::size_t at = pdf.find("/Length1"); at != std::string::npos; at = pdf.find("/Length1", at + 1)) ++streams;
  EXPECT_EQ(streams, 3);  // no unused copies either
  for (int n : programs) EXPECT_EQ(support::PdfDecodedStream(file, n), program) << n;

  // Without the switch no font is embedded.
  TextReport plain(lines);
  const auto none = Fonts(Save(plain, "plain.pdf", false));
  for (const auto& [name, kind] : none) EXPECT_EQ(kind.substr(kind.size() - 2), "no") << name;
}

}  // namespace

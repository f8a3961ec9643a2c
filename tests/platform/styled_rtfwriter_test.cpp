// Writing a styled text as RTF: the exact bytes, the escapes, the \uN form
// of characters outside ASCII, and what outside readers make of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fw/StyledText.h"
#include "support/RunTool.h"

using fw::Color;
using fw::StyledText;
using fw::StyleRun;

namespace {

// The look a test gives one run. The defaults are the baseline of the expected bytes: Arial in
// black at 12 points, which the writer puts out as \f0\cf1\fs24 because \fs counts half points.
// Tests name only the fields that differ, and designated initialisers must keep the order declared
// here.
struct Style {
  const char* font = "Arial";
  double size = 12;
  bool bold = false, italic = false, underline = false;
  Color colour = Color::RGB(0, 0, 0);
};

// One call appends one run, and every attribute is set on it, so the expected bytes never depend
// on what a new StyleRun starts with.
void Add(StyledText& st, const std::string& text, const Style& s = {}) {
  StyleRun r;
  r.SetText(text);
  r.SetFont(s.font);
  r.SetSize(s.size);
  r.SetBold(s.bold);
  r.SetItalic(s.italic);
  r.SetUnderline(s.underline);
  r.SetTextColor(s.colour);
  st.AppendStyleRun(r);
}

const char* kHead = "{\\rtf1\\ansi\\ansicpg1252";

TEST(RtfWriter, GoldenBytes) {
  StyledText st;
  Add(st, "Hello ");
  Add(st, "World", {.bold = true, .colour = Color::RGB(255, 0, 0)});
  Add(st, "x{}\\\nMitte\n", {.font = "Times", .size = 10.5, .italic = true, .underline = true});
  Add(st, "Rechts");
  // Paragraphs count from 0 and are split by the line ends inside the runs: "Hello Worldx{}\" is
  // 0, "Mitte" is 1, "Rechts" is 2. Code 2 comes out as \qc and 3 as \qr.
  st.SetParagraphAlignment(1, 2);
  st.SetParagraphAlignment(2, 3);
  // Fonts and colours are numbered by first use. \cf1 is the first real colour, since the bare
  // semicolon opening the colour table takes index 0, and "x" goes back to \cf1 without a new
  // entry. The 10.5 points become \fs21. The line end closing the third run puts \par\qr ahead of
  // the words that switch its style off.
  EXPECT_EQ(st.RTFData().Utf8(),
            "{\\rtf1\\ansi\\ansicpg1252"
            "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Times;}}"
            "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
            "\\uc0 "
            "\\f0\\cf1\\fs24 Hello "
            "\\b\\cf2 World"
            "\\b0\\i\\ul\\f1\\cf1\\fs21 x\\{\\}\\\\\\par\\qc Mitte\\par"
            "\\qr\\i0\\ul0\\f0\\fs24 Rechts}");
}

TEST(RtfWriter, EmptyStyledText) {
  StyledText st;
  // With no runs both tables are still written, and the colour table keeps the semicolon of its
  // entry 0.
  EXPECT_EQ(st.RTFData().Utf8(), std::string(kHead) + "{\\fonttbl}{\\colortbl;}\\uc0 }");
}

TEST(RtfWriter, OnlyTheWordsThatChange) {
  StyledText st;
  Add(st, "a");
  Add(st, "b");  // same style: no word at all
  Add(st, "c", {.size = 12.25});  // 24.5 half points round to 25
  Add(st, "d", {.size = 0});      // no size: 12 pt
  Add(st, "e", {.font = ""});     // no font name: "System"
  Add(st, "", {.bold = true});    // an empty run writes nothing
  Add(st, "f");
  const std::string rtf = st.RTFData().Utf8();
  const std::string body = rtf.substr(rtf.find("\\uc0 ") + 5);
  EXPECT_EQ(body, "\\f0\\cf1\\fs24 ab\\fs25 c\\fs24 d\\f1 e\\f0 f}");
  EXPECT_NE(rtf.find("{\\f1\\fnil System;}"), std::string::npos) << rtf;
}

TEST(RtfWriter, DelimiterOnlyWhereTextFollows) {
  // The blank after a control word belongs to the word, so "  two" needs three blanks: one
  // delimiter and two of text. An escape starts with a backslash, which ends the word before it,
  // so no blank is written there.
  struct Case {
    const char* name;
    std::string text;
    const char* body;
  } cases[] = {
      {"blank after a word stays text", "  two", "\\f0\\cf1\\fs24   two}"},
      {"digit after a word", "1\n2", "\\f0\\cf1\\fs24 1\\par 2}"},
      {"escapes need no delimiter", "\\{x}", "\\f0\\cf1\\fs24\\\\\\{x\\}}"},
      {"tab", "a\tb", "\\f0\\cf1\\fs24 a\\tab b}"},
      {"line ends in a row", "\n\n", "\\f0\\cf1\\fs24\\par\\par}"},
      {"control character", "a\rb", "\\f0\\cf1\\fs24 a\\u13 b}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    Add(st, c.text);
    const std::string rtf = st.RTFData().Utf8();
    EXPECT_EQ(rtf.substr(rtf.find("\\uc0 ") + 5), c.body);
    // Reading the output back proves that the delimiters neither add blanks to the text nor
    // swallow any.
    StyledText back;
    back.SetRTFData(rtf);
    EXPECT_EQ(back.Text().Utf8(), c.text);
  }
}

// Every \uN is a signed 16-bit number, and a character above U+FFFF goes as
// its UTF-16 surrogate pair, so RTF readers get the character back.
TEST(RtfWriter, UnicodeAsSigned16BitUnitsAndSurrogatePairs) {
  // Units above 32767 go out less 65536: U+FFFD is 65533, so -3. U+1F600 splits into 55357 and
  // 56832, which gives -10179 and -8704.
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"\xC3\xA4", "\\u228"},                                // ä
      {"\xE2\x82\xAC", "\\u8364"},                           // €
      {"\xE7\xBF\xBF", "\\u32767"},                          // U+7FFF
      {"\xE8\x80\x80", "\\u-32768"},                         // U+8000
      {"\xEF\xBF\xBD", "\\u-3"},                             // U+FFFD
      {"\xF0\x9F\x98\x80", "\\u-10179\\u-8704"},             // U+1F600
      {"\xF0\x90\x80\x80", "\\u-10240\\u-9216"},             // U+10000
      {"\xF4\x8F\xBF\xBF", "\\u-9217\\u-8193"},              // U+10FFFF
      {"\xC2\xA0", "\\u160"},                                // no-break space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escaped);
    StyledText st;
    Add(st, std::string("x") + c.text + "y");
    const std::string rtf = st.RTFData().Utf8();
    EXPECT_NE(rtf.find(std::string("x") + c.escaped + " y"), std::string::npos) << rtf;
    StyledText back;
    back.SetRTFData(rtf);
    EXPECT_EQ(back.Text().Utf8(), std::string("x") + c.text + "y");
  }
  // Fault: a NUL character went out as \u0 and the reader dropped it.
  const std::string nul("x\0y", 3);
  StyledText st;
  // The string was built with an explicit length of 3, so the zero byte and the "y" behind it
  // reach the run.
  Add(st, nul);
  const std::string rtf = st.RTFData().Utf8();
  EXPECT_NE(rtf.find("x\\u0 y"), std::string::npos) << rtf;
  StyledText back;
  back.SetRTFData(rtf);
  EXPECT_EQ(back.Text().Utf8(), nul);
}

TEST(RtfWriter, OutputIsPureAscii) {
  StyledText st;
  Add(st, "Grüße aus Köln – 10 € \xF0\x9F\x98\x80\n\xE4\xB8\xAD\xE6\x96\x87", {.font = "Ärial"});
  Add(st, "\x01\x7F", {.bold = true});
  const std::string rtf = st.RTFData().Utf8();
  // The bytes are read as unsigned char because a signed char would turn those from 0x80 up
  // negative and let them pass the first check.
  for (unsigned char c : rtf) {
    ASSERT_LT(c, 0x80) << rtf;
    ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "control byte " << int(c) << " in " << rtf;
  }
  EXPECT_NE(rtf.find("{\\f0\\fnil\\u196?rial;}"), std::string::npos) << rtf;
}

TEST(RtfWriter, AlignmentWordsAtParagraphStarts) {
  // An alignment word is written at a paragraph's start only when the alignment changes, beginning
  // from left. For codes 1, 3, 1 the empty middle paragraph gets \qr after the first \par, and "b"
  // needs \ql to go back.
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> codes;
    const char* body;
  } cases[] = {
      {"codes 0 and 1 are left, no word", "a\nb", {0, 1}, "\\f0\\cf1\\fs24 a\\par b}"},
      {"unknown code is left", "a\nb", {2, 7}, "\\qc\\f0\\cf1\\fs24 a\\par\\ql b}"},
      {"an empty paragraph keeps its code", "a\n\nb", {1, 3, 1}, "\\f0\\cf1\\fs24 a\\par\\qr\\par\\ql b}"},
      {"an empty last paragraph keeps its code", "a\n", {1, 2}, "\\f0\\cf1\\fs24 a\\par\\qc}"},
      {"the same code again writes nothing", "a\nb\nc", {3, 3, 2}, "\\qr\\f0\\cf1\\fs24 a\\par b\\par\\qc c}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    Add(st, c.text);
    for (std::size_t i = 0; i < c.codes.size(); ++i) st.SetParagraphAlignment(static_cast<int>(i), c.codes[i]);
    const std::string rtf = st.RTFData().Utf8();
    EXPECT_EQ(rtf.substr(rtf.find("\\uc0 ") + 5), c.body);
    StyledText back;
    back.SetRTFData(rtf);
    // This has to hold before the loop asks for each paragraph by index. A text ending in a line
    // end counts an empty last paragraph, so "a\n" has two.
    ASSERT_EQ(back.ParagraphCount(), static_cast<int>(c.codes.size()));
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      // Only centre and right survive as they were. Every other code is written as left and reads
      // back as 1, so codes 2 and 7 return as 2 and 1.
      const int want = c.codes[i] == 2 || c.codes[i] == 3 ? c.codes[i] : 1;
      EXPECT_EQ(back.ParagraphAlignment(static_cast<int>(i)), want) << i;
    }
  }
}

// ---- outside readers ------------------------------------------------------

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = std::string(std::getenv("HOME")) + "/" + name;
  // The stream is a temporary, closed at the end of this statement, so the bytes are written out
  // before a tool opens the path.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A document with a word in each style, plain text outside ASCII, and a
// second paragraph.
std::string SampleRtf() {
  // The blanks around the styled words sit in the plain runs, so each styled element holds exactly
  // one word for the reader's output to be matched against.
  StyledText st;
  Add(st, "Grüße aus Köln, ");
  Add(st, "fett", {.bold = true});
  Add(st, " und ");
  Add(st, "kursiv", {.font = "Times", .italic = true});
  Add(st, " und ");
  Add(st, "unter", {.underline = true, .colour = Color::RGB(0, 0, 255)});
  Add(st, "\nZweiter Absatz");
  return st.RTFData().Utf8();
}

TEST(RtfWriter, PandocReadsIt) {
  if (!testsupport::HaveTool("pandoc")) GTEST_SKIP() << "pandoc is not installed (./dev installs it)";
  const auto json = testsupport::RunTool({"pandoc", "-f", "rtf", "-t", "json", WriteFile("sample.rtf", SampleRtf())});
  ASSERT_TRUE(json.has_value());
  // These are compared as plain text, so the order of the JSON fields counts. Pandoc splits text
  // at blanks, which is why the comma stays with "Köln,".
  for (const char* want : {
           R"({"t":"Str","c":"Grüße"})",
           R"({"t":"Str","c":"Köln,"})",
           R"({"t":"Strong","c":[{"t":"Str","c":"fett"}]})",
           R"({"t":"Emph","c":[{"t":"Str","c":"kursiv"}]})",
           R"({"t":"Underline","c":[{"t":"Str","c":"unter"}]})",
           R"({"t":"Para","c":[{"t":"Str","c":"Zweiter"},{"t":"Space"},{"t":"Str","c":"Absatz"}]})",
       })
    EXPECT_NE(json->find(want), std::string::npos) << want << "\n" << *json;
}

// True when `word` stands after an opening <tag> that is not closed yet.
bool InsideTag(const std::string& html, const std::string& tag, const std::string& word) {
  // Only the first occurrence of the word counts. The nearest opening and closing tags before it
  // are compared by position: in "<b>fett</b> and" the closing tag is the later one for "and", so
  // it is outside. A missing word gives false.
  const auto at = html.find(word);
  if (at == std::string::npos) return false;
  const auto open = html.rfind("<" + tag + ">", at);
  const auto close = html.rfind("</" + tag + ">", at);
  return open != std::string::npos && (close == std::string::npos || close < open);
}

// unrtf 0.21 takes every \uN as followed by one fallback character whatever
// \uc says, and drops the token after it; so its check of text outside
// ASCII uses a character at the end of the document.
TEST(RtfWriter, UnrtfReadsIt) {
  if (!testsupport::HaveTool("unrtf")) GTEST_SKIP() << "unrtf is not installed (./dev installs it)";
  StyledText st;
  Add(st, "Plain text, ");
  Add(st, "fett", {.bold = true});
  Add(st, " and ");
  Add(st, "kursiv", {.italic = true});
  Add(st, " and ");
  Add(st, "unter", {.underline = true});
  // The leading line end starts the second paragraph, and the ä comes last so that nothing after
  // it can be dropped.
  Add(st, "\nSecond paragraph {braces} \\ end \xC3\xA4");
  const std::string path = WriteFile("unrtf.rtf", st.RTFData().Utf8());
  const auto html = testsupport::RunTool({"unrtf", "--html", path});
  ASSERT_TRUE(html.has_value());
  EXPECT_TRUE(InsideTag(*html, "b", "fett")) << *html;
  EXPECT_TRUE(InsideTag(*html, "i", "kursiv")) << *html;
  EXPECT_TRUE(InsideTag(*html, "u", "unter")) << *html;
  EXPECT_FALSE(InsideTag(*html, "b", "Plain")) << *html;
  EXPECT_NE(html->find("end &auml;"), std::string::npos) << *html;
  const auto text = testsupport::RunTool({"unrtf", "--text", path});
  ASSERT_TRUE(text.has_value());
  // The expected text stops at "end", leaving the ä to the HTML check. Braces and backslash must
  // arrive without their escapes.
  EXPECT_NE(text->find("Plain text, fett and kursiv and unter\nSecond paragraph {braces} \\ end"), std::string::npos)
      << *text;
}

}  // namespace

// Reading RTF into a styled text: what is read, what is skipped, how
// malformed input ends, and the write-read round trip.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fw/StyledText.h"
#include "support/RunTool.h"

using fw::Color;
using fw::StyledText;
using fw::StyleRun;

namespace {

// Feeds RTF strings to StyledText::SetRTFData and compares the text, the runs and the alignment
// codes that come out. Most tests are tables of small inputs; the rest use a whole pandoc
// document, that document cut at every length, random tokens and a styled text built by hand. Runs
// are first flattened into plain values so that whole lists can be compared and printed. Wherever
// style or robustness matters, the result also goes through a shared consistency check, which
// writes it as RTF, reads that back and expects the same runs.
struct RunView {
  std::string text, font;
  double size;
  bool bold, italic, underline;
  // Holds 0xRRGGBB, so \red255\green0\blue0 is compared as 0xFF0000.
  std::uint32_t rgb;
  // Compares the sizes exactly, which works because sizes in half points, such as 10.5, have an
  // exact double value.
  friend bool operator==(const RunView&, const RunView&) = default;
};

// Lets a failed comparison print readable runs. The switch back to std::dec is needed because
// std::hex stays set on the stream and would change numbers printed later.
std::ostream& operator<<(std::ostream& os, const RunView& r) {
  return os << "[" << r.text << "|" << r.font << "|" << r.size << (r.bold ? "|b" : "") << (r.italic ? "|i" : "")
            << (r.underline ? "|u" : "") << "|" << std::hex << r.rgb << std::dec << "]";
}

// Copies each run's values out, so the list stays as it is when the text changes later and a test
// may edit it to build its expectation.
std::vector<RunView> Runs(const StyledText& st) {
  std::vector<RunView> out;
  for (int i = 0; i < st.StyleRunCount(); ++i) {
    auto r = st.StyleRun(i);
    out.push_back({r->Text().Utf8(), r->Font().Utf8(), r->Size(), r->Bold(), r->Italic(), r->Underline(),
                   r->TextColor().ToUInt32()});
  }
  return out;
}

// Holds at least one code, since even an empty text has one paragraph.
std::vector<int> Alignments(const StyledText& st) {
  std::vector<int> out;
  for (int i = 0; i < st.ParagraphCount(); ++i) out.push_back(st.ParagraphAlignment(i));
  return out;
}

// What a write-read round trip keeps of the codes: 2 and 3; the rest is left.
std::vector<int> AlignmentClasses(const StyledText& st) {
  std::vector<int> out = Alignments(st);
  // The reader gives 1 where no centre or right alignment is in force, so an unset 0 comes back as
  // 1: {0, 2, 3} becomes {1, 2, 3}.
  for (int& a : out) a = a == 2 || a == 3 ? a : 1;
  return out;
}

std::string TextOf(const std::string& rtf) {
  StyledText st;
  st.SetRTFData(rtf);
  return st.Text().Utf8();
}

// Every styled text keeps its invariants: runs tile the text, one alignment
// per paragraph, and writing it and reading it back gives it again.
void ExpectConsistent(const StyledText& st) {
  std::string joined;
  for (int i = 0; i < st.StyleRunCount(); ++i) {
    // An empty run would tile the text just as well, so the joined text alone cannot reveal one;
    // it needs its own check.
    EXPECT_FALSE(st.StyleRun(i)->Text().IsEmpty());
    joined += st.StyleRun(i)->Text().Utf8();
  }
  EXPECT_EQ(joined, st.Text().Utf8());
  int lineEnds = 0;
  // Counting bytes is enough here, because the byte for a line end never occurs inside a longer
  // UTF-8 sequence.
  for (char c : joined) lineEnds += c == '\n';
  EXPECT_EQ(st.ParagraphCount(), lineEnds + 1);
  StyledText again;
  again.SetRTFData(st.RTFData());
  // Holds only if no two neighbouring runs share a style, since the reader merges such runs. Texts
  // that come from the reader meet this; one built with AppendStyleRun may not.
  EXPECT_EQ(Runs(again), Runs(st));
  EXPECT_EQ(Alignments(again), AlignmentClasses(st));
}

TEST(RtfReader, OnlyTextsBeginningWithTheRtfMarkAreRead) {
  struct Case {
    const char* name;
    std::string rtf;
  } cases[] = {
      {"empty", ""},
      {"plain text", "hello"},
      {"blank in front", " {\\rtf1 x}"},
      {"byte order mark in front", "\xEF\xBB\xBF{\\rtf1 x}"},
      {"upper case", "{\\RTF1 x}"},
      {"cut short", "{\\rt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    st.SetText("old content");
    // Content and an alignment are set first, to show that refused input still clears the text
    // instead of leaving the old one.
    st.SetParagraphAlignment(0, 3);
    st.SetRTFData(c.rtf);
    EXPECT_EQ(st.StyleRunCount(), 0);
    EXPECT_EQ(st.Text().Utf8(), "");
    // Refused input leaves the unset code 0, whereas RTF that is read gives at least 1, even for a
    // text without any alignment word.
    EXPECT_EQ(st.ParagraphAlignment(0), 0);
  }
  // The mark is just the five characters {\rtf; the version digit may be missing.
  EXPECT_EQ(TextOf("{\\rtf"), "");
  EXPECT_EQ(TextOf("{\\rtf x}"), "x");
}

// The blank after a control word is eaten, a second one is text: "\b  two" gives " two". A cell
// ends in a tab and a row in a line end, so two cells and a row give "a\tb\t\n". Of a broken hex
// escape only the backslash and the quote are dropped, so "a\'zzb" keeps "azzb".
TEST(RtfReader, Text) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"nested groups", "{\\rtf1 a{b{c}d}e}", "abcde"},
      {"after the outermost group nothing is read", "{\\rtf1 a}b{c}", "a"},
      {"raw line ends are ignored", "{\\rtf1 a\nb\r\nc}", "abc"},
      {"backslash before a line end is a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
      {"par and line", "{\\rtf1 a\\par b\\line c}", "a\nb\nc"},
      {"one blank after a word belongs to it", "{\\rtf1\\b  two\\par  b}", " two\n b"},
      {"digits end at a non-digit", "{\\rtf1\\fs20x}", "x"},
      {"negative parameter", "{\\rtf1\\fi-360 x}", "x"},
      {"escaped characters", "{\\rtf1 \\{\\}\\\\}", "{}\\"},
      {"tab, no-break space, hyphens", "{\\rtf1 a\\tab b\\~c\\-d\\_e}", "a\tb\xC2\xA0" "cd\xE2\x80\x91" "e"},
      {"named characters", "{\\rtf1\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
       "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
      {"unknown words are dropped, their group's text kept", "{\\rtf1 a{\\foo\\bar12 b}c}", "abc"},
      {"text outside ASCII as it stands", "{\\rtf1 Grüße}", "Grüße"},
      {"table cells and rows", "{\\rtf1\\trowd a\\cell b\\cell\\row c}", "a\tb\t\nc"},
      // \'hh through the layer's Windows-1252 table.
      {"hex escape", "{\\rtf1 \\'e4\\'C4\\'80\\'9f\\'81}", "äÄ€Ÿ\xC2\x81"},
      {"broken hex escape is dropped", "{\\rtf1 a\\'zzb}", "azzb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextOf(c.rtf), c.text);
  }
}

TEST(RtfReader, UnicodeEscapes) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"default \\uc1 skips one fallback", "{\\rtf1 a\\u228?b}", "aäb"},
      {"\\uc1", "{\\rtf1\\uc1 a\\u8364 Eb}", "a€b"},
      {"\\uc0 skips nothing", "{\\rtf1\\uc0 a\\u228 b}", "aäb"},
      {"\\uc2", "{\\rtf1\\uc2 \\u8364 EUx}", "€x"},
      {"a hex escape is one fallback", "{\\rtf1\\uc1\\u8364\\'80x}", "€x"},
      {"a control word is one fallback", "{\\rtf1\\uc1\\u8364\\emdash x}", "€x"},
      {"skipping ends at a brace", "{\\rtf1\\uc3{\\u228 x}y}", "äy"},
      {"\\uc is kept per group", "{\\rtf1{\\uc0\\u228 x}\\u228?y}", "äxäy"},
      {"negative N", "{\\rtf1\\uc0\\u-3 \\u-32768 \\u-4064 }", "\xEF\xBF\xBD\xE8\x80\x80\xEF\x80\xA0"},
      {"surrogate pair, signed", "{\\rtf1\\uc0\\u-10179\\u-8704 x}", "\xF0\x9F\x98\x80x"},
      {"surrogate pair as pandoc writes it", "{\\rtf1\\u55357?\\u56832?.}", "\xF0\x9F\x98\x80."},
      {"lone high surrogate", "{\\rtf1\\uc0\\u-10179 x}", "\xEF\xBF\xBDx"},
      {"lone low surrogate", "{\\rtf1\\uc0 x\\u-8704 }", "x\xEF\xBF\xBD"},
      {"high surrogate at the end", "{\\rtf1\\uc0 x\\u-10179}", "x\xEF\xBF\xBD"},
      {"two high surrogates", "{\\rtf1\\uc0\\u-10179\\u-10179\\u-8704 }", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"code point written whole", "{\\rtf1\\uc0\\u128512 }", "\xF0\x9F\x98\x80"},
      {"beyond Unicode", "{\\rtf1\\uc0\\u99999999 }", "\xEF\xBF\xBD"},
      {"in the font table", "{\\rtf1{\\fonttbl{\\f0 K\\u246?ln;}}\\f0 x}", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextOf(c.rtf), c.text);
  }
  StyledText st;
  st.SetRTFData("{\\rtf1{\\fonttbl{\\f0 K\\u246?ln\\'e4;}}\\f0 x}");
  EXPECT_EQ(st.StyleRun(0)->Font().Utf8(), "Kölnä");
}

// Dropping a destination means finding its true end. Nested groups count, escaped braces do not,
// and \bin4 takes the four bytes "}}{{" as data, so that only the brace after them closes the
// picture. Without \* an unknown word loses just itself and its group's text stays; with \* the
// whole group goes.
TEST(RtfReader, SkippedDestinations) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"ignorable destination", "{\\rtf1 a{\\*\\generator Foo 1.0;}b}", "ab"},
      {"unknown ignorable destination", "{\\rtf1 a{\\*\\somethingnew x{y}z}b}", "ab"},
      {"info", "{\\rtf1{\\info{\\title T}{\\author A}{\\creatim\\yr2024}}x}", "x"},
      {"stylesheet", "{\\rtf1{\\stylesheet{\\s0\\f0 Normal;}{\\s1 heading 1;}}x}", "x"},
      {"picture as hex", "{\\rtf1 a{\\pict\\pngblip\\picw10 89504e470d0a1a0a}b}", "ab"},
      {"picture as binary with braces in it", "{\\rtf1 a{\\pict\\bin4 }}{{}b}", "ab"},
      {"nested pictures", "{\\rtf1 a{\\*\\shppict{\\pict\\emfblip 0100}}{\\nonshppict{\\pict 00}}b}", "ab"},
      {"field result kept, instruction dropped",
       "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
      {"header, footer, footnote", "{\\rtf1{\\header h}{\\footer f}a{\\footnote n}b}", "ab"},
      {"escaped braces inside a skipped group", "{\\rtf1 a{\\*\\x \\} \\{ }b}", "ab"},
      {"binary data outside a picture", "{\\rtf1 a\\bin3 xyzb}", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextOf(c.rtf), c.text);
  }
}

// The defaults are the style the reader falls back to, so a case spells out only what differs from
// System, 12 pt, plain and black.
RunView R(std::string text, std::string font = "System", double size = 12, bool b = false, bool i = false,
          bool u = false, std::uint32_t rgb = 0) {
  return {std::move(text), std::move(font), size, b, i, u, rgb};
}

TEST(RtfReader, Styles) {
  // The second entry has a skipped group before its name and another between the name and the
  // semicolon; neither may leak into "Times New Roman".
  const std::string fonts =
      "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman{\\*\\panose 02020603050405020304}Times New "
      "Roman{\\*\\falt Times};}}";
  // The lone semicolon at the front is entry 0 and reads as black, so \cf1 is red and \cf2 is
  // 0x008000. A number past the end, such as \cf9, gives black too, which is why "c" and "d" end
  // up in one run.
  const std::string colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}";
  struct Case {
    const char* name;
    std::string rtf;
    std::vector<RunView> runs;
  } cases[] = {
      {"no font table, no size: System at 12 pt", "{\\rtf1 x}", {R("x")}},
      {"font number without a table", "{\\rtf1\\f3 x}", {R("x")}},
      {"font table", "{\\rtf1" + fonts + "\\f1 x\\f0 y}", {R("x", "Times New Roman"), R("y", "Arial")}},
      {"default font", "{\\rtf1\\deff1" + fonts + "x\\plain y}",
       {R("xy", "Times New Roman")}},
      {"table without entry groups", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier;}\\f1 x}", {R("x", "Courier")}},
      {"entry without its semicolon", "{\\rtf1{\\fonttbl{\\f0 Arial}}\\f0 x}", {R("x", "Arial")}},
      {"size in half points", "{\\rtf1\\fs21 a\\fs0 b\\fs c}", {R("a", "System", 10.5), R("bc")}},
      {"huge size is bounded", "{\\rtf1\\fs99999999999999 a}", {R("a", "System", 16383.5)}},
      {"bold, italic, underline on and off",
       "{\\rtf1\\b a\\b0\\i b\\i0\\ul c\\ul0 d\\uldb e\\ulnone f\\ulw g\\ul0\\b1 h}",
       {R("a", "System", 12, true), R("b", "System", 12, false, true), R("c", "System", 12, false, false, true),
        R("d"), R("e", "System", 12, false, false, true), R("f"), R("g", "System", 12, false, false, true),
        R("h", "System", 12, true)}},
      {"groups restore the style", "{\\rtf1 a{\\b b{\\i c}}d}",
       {R("a"), R("b", "System", 12, true), R("c", "System", 12, true, true), R("d")}},
      {"plain resets", "{\\rtf1\\b\\i\\ul\\fs40\\cf1" + colours + "a\\plain b}",
       {R("a", "System", 20, true, true, true, 0xFF0000), R("b")}},
      {"colours", "{\\rtf1" + colours + "\\cf2 a\\cf1 b\\cf0 c\\cf9 d}",
       {R("a", "System", 12, false, false, false, 0x008000), R("b", "System", 12, false, false, false, 0xFF0000),
        R("cd")}},
      {"equal resolved styles merge", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Arial;}}\\f0 a\\f1 b}", {R("ab", "Arial")}},
      {"a run spans paragraphs", "{\\rtf1\\b a\\par b\\b0 c}", {R("a\nb", "System", 12, true), R("c")}},
  };
  // Sizes are half points: \fs21 is 10.5, while \fs0 and \fs without a number both give 12, so "b"
  // and "c" merge. Font and colour numbers may come before their tables: \deff1 and \cf1 are
  // written ahead of them in two cases and still take effect.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    st.SetRTFData(c.rtf);
    EXPECT_EQ(Runs(st), c.runs);
    ExpectConsistent(st);
  }
}

// A paragraph gets the alignment in force at its end, so a \qc in the middle centres all of it,
// and \par does not reset it for the next. In "{\pard\qc a\par}" the mark comes before the closing
// brace, so the paragraph is still centred; the brace then restores the outer alignment, and the
// last "c" gets 1.
TEST(RtfReader, Alignments) {
  struct Case {
    const char* name;
    std::string rtf;
    std::vector<int> codes;
  } cases[] = {
      {"1 at the start", "{\\rtf1 x}", {1}},
      {"each word", "{\\rtf1 l\\par\\qc c\\par\\qr r\\par\\qj j\\par\\qc\\pard p\\par\\qr\\ql q}", {1, 2, 3, 1, 1, 1}},
      {"kept over paragraph marks", "{\\rtf1\\qr a\\par b\\par}", {3, 3, 3}},
      {"set late in a paragraph", "{\\rtf1 a\\qc b\\par c}", {2, 2}},
      {"paragraph groups as pandoc writes them", "{\\rtf1{\\pard\\qc a\\par}{\\pard\\qr b\\par}c}", {2, 3, 1}},
      {"empty paragraphs", "{\\rtf1 a\\par\\qr\\par\\ql b}", {1, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    st.SetRTFData(c.rtf);
    EXPECT_EQ(Alignments(st), c.codes);
  }
}

// pandoc 2.17's "pandoc -s -t rtf" of a small Markdown document.
const char* kPandocRtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 \fswiss Helvetica;}{\f1 \fmodern Courier;}}
{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\widowctrl\hyphauto

{\pard \ql \f0 \sa180 \li0 \fi0 \outlinelevel0 \b \fs36 Titel\par}
{\pard \ql \f0 \sa180 \li0 \fi0 Gr\u252?\u223?e {\b fett} und {\i kursiv} und {\strike weg} \u55357?\u56832?.\par}
{\pard \ql \f0 \sa0 \li360 \fi-360 \bullet \tx360\tab eins\par}
{\pard \ql \f0 \sa0 \li360 \fi-360 \bullet \tx360\tab zwei\sa180\par}
{\pard \ql \f0 \sa180 \li0 \fi0 Letzter {\f1 code} Absatz.\par}
}
)";
// The Markdown source of the same document, for the conversion by an installed pandoc; both ways
// must lead to the same text and runs.
const char* kPandocMarkdown = "# Titel\n\nGrüße **fett** und *kursiv* und ~~weg~~ 😀.\n\n- eins\n- zwei\n\n"
                              "Letzter `code` Absatz.\n";
// All five blocks end in \par, so the text ends in a line end and has six paragraphs, the last one
// empty.
const char* kPandocText = "Titel\nGrüße fett und kursiv und weg 😀.\n•\teins\n•\tzwei\nLetzter code Absatz.\n";

TEST(RtfReader, PandocDocument) {
  StyledText st;
  st.SetRTFData(kPandocRtf);
  EXPECT_EQ(st.Text().Utf8(), kPandocText);
  // The line end belongs to the bold title run because \par stands inside the title's group.
  // \strike has no counterpart in a run, so "weg" merges with the plain text around it, and that
  // run goes on through both list items up to the font change at "code".
  const std::vector<RunView> want = {
      R("Titel\n", "Helvetica", 18, true),
      R("Grüße ", "Helvetica"),
      R("fett", "Helvetica", 12, true),
      R(" und ", "Helvetica"),
      R("kursiv", "Helvetica", 12, false, true),
      R(" und weg 😀.\n•\teins\n•\tzwei\nLetzter ", "Helvetica"),
      R("code", "Courier"),
      R(" Absatz.\n", "Helvetica"),
  };
  EXPECT_EQ(Runs(st), want);
  EXPECT_EQ(Alignments(st), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  ExpectConsistent(st);

  // The same from the pandoc at hand, when there is one.
  if (!testsupport::HaveTool("pandoc")) GTEST_SKIP() << "pandoc is not installed (./dev installs it)";
  const std::string md = std::string(std::getenv("HOME")) + "/doc.md";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // pandoc opens it.
  std::ofstream(md, std::ios::binary) << kPandocMarkdown;
  const auto rtf = testsupport::RunTool({"pandoc", "-s", "-f", "markdown", "-t", "rtf", md});
  ASSERT_TRUE(rtf.has_value());
  StyledText live;
  live.SetRTFData(*rtf);
  EXPECT_EQ(live.Text().Utf8(), kPandocText);
  EXPECT_EQ(Runs(live), want);
}

TEST(RtfReader, MalformedInputGivesWhatWasReadSoFar) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"cut off in text", "{\\rtf1\\b Hello wor", "Hello wor"},
      {"cut off after a backslash", "{\\rtf1 abc\\", "abc"},
      {"cut off in a word", "{\\rtf1 abc\\pa", "abc"},
      {"cut off in a hex escape", "{\\rtf1 abc\\'e", "abc"},
      {"cut off in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
      {"cut off in a picture", "{\\rtf1 a{\\pict 0102", "a"},
      {"unclosed groups", "{\\rtf1 a{b{c", "abc"},
      {"one closing brace too many", "{\\rtf1 a{b}}c}", "ab"},
      {"binary length past the end", "{\\rtf1 a\\bin99999999999 xyz}", "a"},
      {"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab"},
      {"\\uc past the end", "{\\rtf1\\uc2147483647\\u228 abc}", "ä"},
      {"endless word", "{\\rtf1 a\\" + std::string(10000, 'x') + " b}", "ab"},
      {"endless number", "{\\rtf1 a\\fs" + std::string(10000, '9') + " b}", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledText st;
    EXPECT_NO_THROW(st.SetRTFData(c.rtf));
    EXPECT_EQ(st.Text().Utf8(), c.text);
    ExpectConsistent(st);
  }
}

TEST(RtfReader, NestingPastTheLimitEndsTheReading) {
  // The outermost group is level 1; kMaxRtfDepth levels are read.
  std::string rtf = "{\\rtf1 x";
  std::string want = "x";
  // Opens levels 2 up to the limit, each with one "y" that must still be read.
  for (int level = 2; level <= fw::kMaxRtfDepth; ++level) {
    rtf += "{y";
    want += "y";
  }
  rtf += "{z}";  // one level too deep: reading ends here
  // These braces would lead back to level 1, where "after" would be ordinary text. With a limit of
  // 3 the input is "{\rtf1 x{y{y{z}}}after}" and the result "xyy", so the reading really stops and
  // does not just leave out the group that is too deep.
  rtf += std::string(static_cast<std::size_t>(fw::kMaxRtfDepth) - 1, '}') + "after}";
  EXPECT_EQ(TextOf(rtf), want);

  // A million opening braces cost one pass and no stack.
  EXPECT_EQ(TextOf("{\\rtf1 a" + std::string(1000000, '{') + "b"), "a");
}

TEST(RtfReader, CutAtEveryByteOfARealDocument) {
  const std::string full = kPandocRtf;
  // Runs from the empty string to the whole document, both included. The document is pure ASCII,
  // so no cut splits a character.
  for (std::size_t n = 0; n <= full.size(); ++n) {
    SCOPED_TRACE(n);
    StyledText st;
    ASSERT_NO_THROW(st.SetRTFData(full.substr(0, n)));
    ExpectConsistent(st);
  }
}

TEST(RtfReader, RandomTokenSoupNeverFails) {
  const std::vector<std::string> tokens = {
      "{", "}", "\\", "\\b", "\\b0", "\\i ", "\\ul", "\\ulnone", "\\f0", "\\f1 ", "\\fs", "\\fs7", "\\cf1",
      "\\cf3", "\\par", "\\pard", "\\qc", "\\qr", "\\qj", "\\u", "\\u-10179", "\\u-8704", "\\u228", "\\uc0",
      "\\uc2", "\\'", "\\'e4", "\\'8", "\\*", "\\pict", "\\bin", "\\bin3 ", "\\fonttbl", "\\colortbl",
      "\\red9", ";", " ", "a", "Ä", "\xF0\x9F\x98\x80", "\n", "\\tab", "\\~", "\\plain", "\\deff1", "x;y"};
  // A fixed seed, and % instead of a library distribution, give the same inputs on every platform,
  // because the standard fixes the numbers this generator yields.
  std::mt19937 rng(4711);
  for (int round = 0; round < 3000; ++round) {
    std::string rtf = "{\\rtf1";
    const int count = static_cast<int>(rng() % 60);
    // Tokens are joined without a separator, so they also form new words: "\fs" followed by "a"
    // reads as \fsa. No closing brace is added, so many inputs end with groups still open.
    for (int k = 0; k < count; ++k) rtf += tokens[rng() % tokens.size()];
    // Puts the whole input into the failure message, ready to be copied into a case of its own.
    SCOPED_TRACE(rtf);
    StyledText st;
    ASSERT_NO_THROW(st.SetRTFData(rtf));
    ExpectConsistent(st);
    // The checks in ExpectConsistent do not end the test by themselves; without this, one fault
    // could be reported for thousands of rounds.
    if (HasFailure()) break;
  }
}

TEST(RtfRoundTrip, RunsAndAlignmentsSurvive) {
  StyledText st;
  auto add = [&](const std::string& text, const char* font, double size, bool b, bool i, bool u, Color c) {
    StyleRun r;
    r.SetText(text);
    r.SetFont(font);
    r.SetSize(size);
    r.SetBold(b);
    r.SetItalic(i);
    r.SetUnderline(u);
    r.SetTextColor(c);
    st.AppendStyleRun(r);
  };
  add("Überschrift\n", "DejaVu Sans", 18, true, false, false, Color::RGB(0, 0, 128));
  // Braces and backslashes are RTF syntax and come back only if the writer escapes them.
  add("Text mit {Klammern}, \\Rückstrich\\ und\tTab. ", "Liberation Serif", 10.5, false, false, false,
      Color::RGB(0, 0, 0));
  add("kursiv unterstrichen", "Liberation Serif", 10.5, false, true, true, Color::RGB(200, 10, 10));
  add(" 😀 中文 €\n\n", "Liberation Serif", 10.5, false, false, false, Color::RGB(0, 0, 0));
  // The semicolon in the font name is also what ends a font table entry, so the name must be
  // escaped to come back whole.
  add("rechts", "Font; mit Semikolon", 7, true, true, true, Color::RGB(1, 2, 3));
  add("\n  ", "DejaVu Sans", 12, false, false, false, Color::RGB(0, 0, 0));
  add("Schluss", "DejaVu Sans", 12, false, false, false, Color::RGB(0, 0, 0));  // same style: merges
  // One code for each paragraph: the texts above hold four line ends, hence five paragraphs, and
  // an index beyond them would throw. Code 0 is left out because it would come back as 1.
  const std::vector<int> codes = {2, 1, 3, 3, 2};
  for (std::size_t p = 0; p < codes.size(); ++p) st.SetParagraphAlignment(static_cast<int>(p), codes[p]);

  StyledText back;
  back.SetRTFData(st.RTFData());
  std::vector<RunView> want = Runs(st);
  // Runs 5 and 6 have the same style and come back as one run, "\n  Schluss".
  want[5].text += want[6].text;
  want.pop_back();
  EXPECT_EQ(Runs(back), want);
  EXPECT_EQ(Alignments(back), codes);
  // Writing the read text again gives the same bytes, although st still holds the two equal runs
  // separately: the border between them must leave no trace in the RTF.
  EXPECT_EQ(back.RTFData().Utf8(), st.RTFData().Utf8());
}

}  // namespace

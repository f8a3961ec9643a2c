// The PDF writer's bytes: object framing, cross-reference table, trailer,
// information dictionary, catalog, page tree, pages, resources and fonts.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>

#include "fw/Zlib.h"
#include "pdf/CQVRPDF_Catalog.h"
#include "pdf/CQVRPDF_Contents.h"
#include "pdf/CQVRPDF_Font.h"
#include "pdf/CQVRPDF_FontDescriptor.h"
#include "pdf/CQVRPDF_Info.h"
#include "pdf/CQVRPDF_Page.h"
#include "pdf/CQVRPDF_Resources.h"
#include "pdf_test_util.h"

namespace {

using pdftest::SaveBytes;

// Writes a single object without saving the document. Objects that no save has numbered yet
// therefore show up as "0 0 obj", and references to them as "0 0 R".
std::string Body(CQVRPDF_Body& o) {
  PdfOutput out;
  o.dataStream(&out);
  return out.Data();
}

// A 64-bit value needs at most 16 hex digits, so the buffer cannot run out. to_chars writes no
// terminating zero and uses lower-case letters, hence the explicit end pointer and the
// upper-casing.
std::string Hex(std::uint64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string s(buf, r.ptr);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Zeros go on the right, after the digits: "1F" becomes "1F" followed by 30 zeros. A string of 32
// or more characters comes back unchanged.
std::string Pad32(std::string s) {
  while (s.size() < 32) s += '0';
  return s;
}

// The table pins at most five decimals, no trailing zeros and no exponent even for 1e15. A
// negative value that rounds to zero must lose its sign, so -0.000001 gives "0" and not "-0".
TEST(PdfNumbers, FormatNumberTable) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{0.000004, "0"},    {-1.234567, "-1.23457"}, {595, "595"},        {0.5019607, "0.50196"},
               {2.0000004, "2"},   {-0.000001, "0"},        {1e15, "1000000000000000"},
               {741.7000122070312, "741.70001"}, {-225, "-225"}, {0.1, "0.1"}};
  for (const Case& c : cases) EXPECT_EQ(PDF_FormatNumber(c.in), c.out) << c.in;
}

TEST(PdfNumbers, LocaleDoesNotChangeNumbers) {
  const char* old = setlocale(LC_ALL, nullptr);
  // The pointer from setlocale may be overwritten by the next call, so the name is copied before
  // the locale changes.
  std::string saved = old ? old : "C";
  // German uses a decimal comma, which would corrupt PDF numbers. The test needs this locale
  // installed and stops here if it is not.
  ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  EXPECT_EQ(PDF_FormatNumber(0.5), "0.5");
  EXPECT_EQ(PDF_ColorOperands(fw::Color::RGB(255, 128, 0)), "1 0.50196 0");
  // The locale belongs to the whole process. The checks above are EXPECTs, which do not leave the
  // function, so this line also runs after a mismatch.
  setlocale(LC_ALL, saved.c_str());
}

// Each channel is divided by 255 and formatted like any other number: 128 / 255 = 0.50196.
TEST(PdfNumbers, ColorOperands) {
  EXPECT_EQ(PDF_ColorOperands(fw::Color::RGB(0, 0, 0)), "0 0 0");
  EXPECT_EQ(PDF_ColorOperands(fw::Color::RGB(255, 255, 255)), "1 1 1");
  EXPECT_EQ(PDF_ColorOperands(fw::Color::RGB(255, 128, 0)), "1 0.50196 0");
  // Bits above 23 (alpha) are ignored.
  EXPECT_EQ(PDF_ColorOperands(fw::Color(0xFF00FF00u)), "0 1 0");
}

TEST(PdfNumbers, Deflate) {
  EXPECT_TRUE(PDF_Deflate("").empty());
  fw::Bytes z = PDF_Deflate("A");
  // For "A" that is 2 header bytes, 3 bytes of compressed data and 4 checksum bytes, 9 in total.
  ASSERT_GE(z.size(), 9u);  // header, data, Adler-32
  EXPECT_EQ(static_cast<unsigned char>(z[0]) & 0x0F, 8);  // deflate
  EXPECT_EQ(fw::Zlib::Decompress(z), "A");
  // The forced failure stays on until it is switched off, so it must be reset before the test ends
  // or later compression would fail too.
  PDF_SetDeflateFailsForTesting(true);
  EXPECT_TRUE(PDF_Deflate("A").empty());
  PDF_SetDeflateFailsForTesting(false);
}

// Blanks are escaped one by one and never merged, while comma and hyphen pass through. Text is
// turned into Windows-1252 first, so Ö is the single byte D6 and not its two UTF-8 bytes. Strings
// follow another rule: a backslash goes before parentheses and backslashes.
TEST(PdfNames, EscapeEveryDelimiterAndBlank) {
  EXPECT_EQ(PDF_EscapeName("Century Gothic,Bold"), "Century#20Gothic,Bold");
  EXPECT_EQ(PDF_EscapeName("A  B"), "A#20#20B");
  EXPECT_EQ(PDF_EscapeName("a/b(c)<d>[e]{f}%g#h"), "a#2Fb#28c#29#3Cd#3E#5Be#5D#7Bf#7D#25g#23h");
  EXPECT_EQ(PDF_EscapeName("Tab\tNL\nX-Y"), "Tab#09NL#0AX-Y");
  EXPECT_EQ(PDF_EscapeName("Öl"), "#D6l");
  EXPECT_EQ(PDF_EscapeString("a\\b(c)"), "a\\\\b\\(c\\)");
}

TEST(PdfBody, FramingAndReference) {
  CQVRPDF_File doc(595, 842);
  CQVRPDF_FontWidths w(doc);  // appended; owned by doc afterwards
  // The object lives on the stack but has entered itself in the document's list. Releasing the
  // pointer and dropping the empty slot keeps the document from deleting it a second time.
  CQVRPDF_Body* widths = doc.BodyObjects.back().release();
  doc.BodyObjects.pop_back();
  EXPECT_EQ(widths->indirectReference(), "0 0 R");
  widths->objectNumber = 6;
  EXPECT_EQ(Body(*widths), "6 0 obj [0 ] endobj\r\n");
  widths->dataStream(nullptr);  // nothing, no crash
  (void)w;
}

class PdfGolden : public ::testing::Test {
 protected:
  void SetUp() override { pdftest::EnsureApp(); }
};

// One empty page, plain content: the whole file byte for byte.
TEST_F(PdfGolden, OneEmptyPageWholeFile) {
  // The file holds the current time and zone offset in its dates, and the time again in its ID.
  // Both guards must outlive the save for the bytes to be predictable.
  pdftest::ScopedTZ tz("UTC");
  pdftest::ScopedClock clock(fw::Date(2026, 3, 15, 10, 30, 0));
  CQVRPDF_File doc(595, 842);
  fw::Bytes file = SaveBytes(doc, false);
  ASSERT_FALSE(file.empty());

  std::string want = "%PDF-1.3\r\n";
  std::vector<std::size_t> offsets;
  // The offset is noted before the text is added, so it points at the object's first digit. The
  // extra line end leaves a blank line after each endobj.
  auto obj = [&](const std::string& text) {
    offsets.push_back(want.size());
    want += text + "\r\n";
  };
  obj("1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\r\n");
  obj("2 0 obj << /Type /Pages /Kids [ 4 0 R ] /Count 1 >> endobj\r\n");
  obj("3 0 obj << \r\n/Producer ()\r\n/Author ()\r\n/CreationDate (D:20260315103000+00'00')\r\n"
      "/Creator ()\r\n/Keywords ()\r\n/Subject ()\r\n/Title ()\r\n/ModDate (D:20260315103000+00'00')\r\n"
      " >> endobj\r\n");
  obj("4 0 obj << /Type /Page /Parent  2 0 R/MediaBox [0 0 595 842] /Resources 0 0 R /Contents 5 0 R  >>"
      " endobj\r\n");
  obj("5 0 obj << /Length 0  >> stream\r\n\r\nendstream\r\n endobj\r\n");
  const std::size_t xrefAt = want.size();
  // Five objects plus the free entry 0 make six entries.
  want += "xref\r\n0 6 \r\n0000000000 65535 f\r\n";
  for (std::size_t off : offsets) {
    // Offsets are padded to ten digits; the first object follows the 10-byte header line, so its
    // entry starts with 0000000010.
    std::string n = std::to_string(off);
    want += std::string(10 - n.size(), '0') + n + " 00000 n\r\n";
  }
  want += "\r\ntrailer\r\n<<\r\n/Size 6\r\n/Root 1 0 R\r\n/Info 3 0 R\r\n";
  // The first ID half is the table's offset in hex. The second takes the 14 date digits with the
  // offset's digits appended, reads them as one decimal number and writes that in hex. Both are
  // filled up to 32 digits, the 16 bytes usual for a PDF ID.
  want += "/ID[<" + Pad32(Hex(xrefAt)) + "><" + Pad32(Hex(std::stoull("20260315103000" + std::to_string(xrefAt)))) +
          ">]\r\n";
  want += ">>\r\nstartxref\r\n" + std::to_string(xrefAt) + "\r\n%%EOF\r\n";
  EXPECT_EQ(file, want);
  EXPECT_EQ(offsets[0], 10u);
  // Every entry line of the table is 20 bytes.
  std::size_t t = file.find("0000000000 65535 f\r\n");
  // Ten offset digits, a blank, five generation digits, a blank and the letter make 18 characters,
  // so the line end sits at position 18 of each entry. Readers rely on this fixed length to jump
  // straight to an entry.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(file.substr(t + 20 * i + 18, 2), "\r\n");
}

TEST_F(PdfGolden, PageDictionaryWithResourcesAndTwoPages) {
  CQVRPDF_File doc(595, 842);
  doc.TextFont = "Times";
  // A new document already has five objects: catalog, page tree, information, page and contents.
  // Drawing text adds the resources and the font behind them.
  doc.drawString("x", 10, 10, 0.0);  // resources 6, font 7
  doc.Page_Add(842, 595);            // page 8, contents 9
  auto* tree = doc.CatalogDictionary->pageTreeDictionary;
  fw::Bytes file = SaveBytes(doc, false);
  ASSERT_FALSE(file.empty());
  EXPECT_NE(file.find("4 0 obj << /Type /Page /Parent  2 0 R/MediaBox [0 0 595 842] /Resources 6 0 R "
                      "/Contents 5 0 R  >> endobj\r\n"),
            std::string::npos);
  // The second page refers to the same resources object 6 as the first, so fonts are shared
  // between pages.
  EXPECT_NE(file.find("8 0 obj << /Type /Page /Parent  2 0 R/MediaBox [0 0 842 595] /Resources 6 0 R "
                      "/Contents 9 0 R  >> endobj"),
            std::string::npos);
  EXPECT_NE(file.find("2 0 obj << /Type /Pages /Kids [ 4 0 R 8 0 R ] /Count 2 >> endobj"), std::string::npos);
  EXPECT_NE(file.find("6 0 obj << /Font << /F1 7 0 R >> /ProcSet [/PDF /Text /ImageC ] \r\n>> endobj"),
            std::string::npos);
  // Nine objects and the free entry 0.
  EXPECT_NE(file.find("/Size 10\r\n"), std::string::npos);
  // The list holds one entry more than there are pages, although the written /Kids and /Count show
  // two. Use Page_Count, not the list's size, for the number of pages.
  EXPECT_EQ(tree->kids.size(), 3u);
  EXPECT_EQ(doc.Page_Count, 2);
}

TEST(PdfInfo, EscapingAndWindows1252) {
  CQVRPDF_File doc(595, 842);
  doc.PDF_Title("Rechnung (Kopie");
  doc.PDF_Author("a\\b");
  doc.PDF_Subject("Größe €");
  std::string t = Body(*doc.InfoObject);
  EXPECT_NE(t.find("/Title (Rechnung \\(Kopie)\r\n"), std::string::npos);
  EXPECT_NE(t.find("/Author (a\\\\b)\r\n"), std::string::npos);
  // The literal is split before "e" because that letter is a hex digit and would otherwise be read
  // as part of the \xDF escape.
  EXPECT_NE(t.find("/Subject (Gr\xF6\xDF" "e \x80)\r\n"), std::string::npos);
  EXPECT_EQ(t.find("/Type"), std::string::npos);
}

// The clock's date and time are printed as they stand, and only the suffix follows the zone,
// including summer time and offsets with odd minutes. At exactly midnight the time digits are left
// out altogether, as the New York case shows.
TEST(PdfInfo, DateTextZonesAndMidnight) {
  struct Case {
    const char* tz;
    fw::Date when;
    const char* want;
  } cases[] = {
      {"UTC", fw::Date(2026, 3, 15, 10, 30, 0), "20260315103000+00'00'"},
      {"Europe/Berlin", fw::Date(2026, 1, 15, 9, 5, 7), "20260115090507+01'00'"},
      {"Europe/Berlin", fw::Date(2026, 7, 15, 23, 59, 59), "20260715235959+02'00'"},
      {"America/New_York", fw::Date(2026, 1, 2, 0, 0, 0), "20260102-05'00'"},
      {"Asia/Kolkata", fw::Date(2026, 3, 15, 10, 30, 0), "20260315103000+05'30'"},
      {"Asia/Kathmandu", fw::Date(2026, 3, 15, 10, 30, 0), "20260315103000+05'45'"},
      {"America/St_Johns", fw::Date(2026, 1, 2, 9, 0, 0), "20260102090000-03'30'"},
  };
  for (const Case& c : cases) {
    // Both guards end with each round, so no case inherits the clock of the one before.
    pdftest::ScopedTZ tz(c.tz);
    pdftest::ScopedClock clock(c.when);
    EXPECT_EQ(CQVRPDF_Info::DateText(), c.want) << c.tz;
  }
}

TEST(PdfPages, SizesAndCounts) {
  CQVRPDF_File doc(595, 842);
  EXPECT_EQ(doc.Page_Count, 1);
  // Page sizes are points, 72 to the inch: 595 * 25.4 / 72 is about 209.903 mm.
  EXPECT_FLOAT_EQ(doc.PageWidth_MM(), 209.90277099609375f);
  EXPECT_FLOAT_EQ(doc.PageHeight_MM(), 297.03887939453125f);
  doc.Page_Add(400, 600);
  EXPECT_EQ(doc.PageHeight_Pixel(), 600);
  // Without arguments the new page takes over the size of the current one, here 400 by 600.
  doc.Page_Add();
  EXPECT_EQ(doc.PageWidth_Pixel(), 400);
  EXPECT_EQ(doc.Page_Count, 3);
  CQVRPDF_File zero(0, 0);
  EXPECT_EQ(zero.PageWidth_MM(), 0);
  CQVRPDF_Rectangle r(-166, -225, 1000, 931);
  EXPECT_EQ(r.dataStream(), "[-166 -225 1000 931]");
  // As a float 100.3 is slightly off, but rounding to five decimals hides it.
  EXPECT_EQ(CQVRPDF_Rectangle(0, 0, 0.5f, 100.3f).dataStream(), "[0 0 0.5 100.3]");
}

// The expectations build on each other: each lookup may add a font, and the number in the name is
// its place in the order of creation. Moving or removing a line shifts the later names.
TEST(PdfResources, FontRegistry) {
  CQVRPDF_File doc(595, 842);
  auto* tree = doc.CurrentPage()->parent;
  auto name = [&](const char* f, bool b, bool i) {
    return doc.CatalogDictionary->getFontReferenceName(f, b, i, doc, tree);
  };
  EXPECT_EQ(name("Arial", true, false), "F1");
  // Family names are compared without regard to case.
  EXPECT_EQ(name("arial", true, false), "F1");
  EXPECT_EQ(name("Helvetica", true, false), "F1");  // Helvetica is Arial
  EXPECT_EQ(name("Arial", false, false), "F2");
  EXPECT_EQ(name("Helvetica,Narrow", false, false), "F3");  // created as Arial,Narrow
  EXPECT_EQ(name("Arial,Narrow", false, false), "F4");      // a comma name never matches
  // F2 still exists, yet plain Arial now resolves to F4, so the same request can give another name
  // once more fonts are registered.
  EXPECT_EQ(name("Arial", false, false), "F4");             // the last match wins
  CQVRPDF_Resources* res = doc.Resources();
  ASSERT_NE(res, nullptr);
  // Font numbers start at 1, so Font(3) is the one named F3.
  EXPECT_EQ(res->Font(3)->baseFont.Utf8(), "Arial,Narrow");
  // A setter does not map Helvetica and creates its own font.
  doc.setFontWidths("Helvetica", "[1 2 ]");
  EXPECT_EQ(res->FontCount(), 5);
  EXPECT_EQ(res->Font(5)->baseFont.Utf8(), "Helvetica");
  // A font made by a setter keeps its name for later drawing.
  doc.Bold = true;
  doc.setFontData("Century Gothic", "/Subtype /TrueType /FirstChar 30 /LastChar 255");
  EXPECT_EQ(name("Century Gothic", true, false), "F6");
}

// The document is not saved here, so the font reference still has number 0. With no picture in
// use, the /XObject entry is missing entirely.
TEST(PdfResources, DictionaryText) {
  CQVRPDF_File doc(595, 842);
  auto* tree = doc.CurrentPage()->parent;
  doc.CatalogDictionary->getFontReferenceName("Times", false, false, doc, tree);
  std::string t = Body(*doc.Resources());
  EXPECT_NE(t.find("<< /Font << /F1 0 0 R >> /ProcSet"), std::string::npos);
  EXPECT_EQ(t.find("/XObject"), std::string::npos);
}

// The expected dictionary is kept as separate lines without line ends, which the test adds between
// them.
struct FontCase {
  const char* family;
  bool bold, italic;
  std::vector<std::string> lines;
};

class PdfStandardFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(PdfStandardFonts, DictionaryLines) {
  const FontCase& c = GetParam();
  CQVRPDF_File doc(595, 842);
  CQVRPDF_Font font(c.family, c.bold, c.italic, "F1", doc);
  // The font on the stack has put itself into the document's list and must be taken out again, or
  // it would be deleted twice.
  doc.BodyObjects.back().release();
  doc.BodyObjects.pop_back();
  std::string want = "0 0 obj ";
  // Line ends go only between lines, because the last one is followed directly by endobj.
  for (std::size_t i = 0; i < c.lines.size(); ++i) want += c.lines[i] + (i + 1 < c.lines.size() ? "\r\n" : "");
  want += " endobj\r\n";
  EXPECT_EQ(Body(font), want);
  EXPECT_EQ(font.Descriptor(), nullptr);
}

// The cases cover where the dictionaries differ: Arial is TrueType and the others Type1, and the
// two symbol fonts carry no character range. Blanks are removed from the base name, its case is
// kept, and the style follows after a comma.
INSTANTIATE_TEST_SUITE_P(
    Table, PdfStandardFonts,
    ::testing::Values(
        FontCase{"Times", true, false,
                 {"<< ", "/Type /Font ", "/Name /F1", "/BaseFont /Times,Bold", "/Subtype /Type1 ",
                  "/Encoding /WinAnsiEncoding", "/FirstChar 32", "/LastChar 255", " >>"}},
        FontCase{"Zapf Dingbats", false, false,
                 {"<< ", "/Type /Font ", "/Name /F1", "/BaseFont /ZapfDingbats", "/Subtype /Type1 ",
                  "/Encoding /WinAnsiEncoding", " >>"}},
        FontCase{"Symbol", false, true,
                 {"<< ", "/Type /Font ", "/Name /F1", "/BaseFont /Symbol,Italic", "/Subtype /Type1 ",
                  "/Encoding /WinAnsiEncoding", " >>"}},
        FontCase{"Arial", true, true,
                 {"<< ", "/Type /Font ", "/Name /F1", "/BaseFont /Arial,BoldItalic", "/Subtype /TrueType ",
                  "/Encoding /WinAnsiEncoding", "/FirstChar 32", "/LastChar 255", " >>"}},
        FontCase{"COURIER", false, false,
                 {"<< ", "/Type /Font ", "/Name /F1", "/BaseFont /COURIER", "/Subtype /Type1 ",
                  "/Encoding /WinAnsiEncoding", "/FirstChar 32", "/LastChar 255", " >>"}}));

TEST(PdfTrueTypeFont, DictionaryAndDescriptor) {
  CQVRPDF_File doc(595, 842);
  auto* tree = doc.CurrentPage()->parent;
  // This affects only the fonts made by the setters below; Times passes its own style and stays
  // regular.
  doc.Bold = true;
  doc.CatalogDictionary->getFontReferenceName("Times", false, false, doc, tree);  // F1
  // Outer blanks are trimmed at the front, where /Subtype follows its line end directly. The range
  // 30 to 32 matches the three widths given next.
  doc.setFontData("Century Gothic", "  /Subtype /TrueType /FirstChar 30 /LastChar 32  ");
  doc.setFontWidths("Century Gothic", "[1 2 3 ]");
  // The text has its keys in another order than the output, repeats /CapHeight and has no blank
  // after the /StemV value, so values must be found by key and not by position.
  doc.setFontDescriptor("Century Gothic",
                        "/FontStretch /Normal /Ascent 1005 /CapHeight 718 /Descent -220 /Flags 262176 "
                        "/ItalicAngle 0 /StemV 113.083008/CapHeight 718 /MissingWidth 485 /FontWeight 700 "
                        "/XHeight 531 /FontBBox [-115 -307 1260 1122 ] /AvgWidth 485 /MaxWidth 1375 "
                        "/Leading 212 /FontFamily (Century Gothic,Bold)");
  CQVRPDF_Font* font = doc.Resources()->Font(2);
  // Resources, Times and this font come after the five starting objects, which gives the
  // descriptor number 9.
  ASSERT_FALSE(SaveBytes(doc, false).empty());  // numbers the objects
  std::string t = Body(*font);
  EXPECT_NE(t.find("/Name /F2\r\n/BaseFont /CenturyGothic,Bold\r\n/Subtype /TrueType\r\n"
                   "/Encoding /WinAnsiEncoding\r\n/FirstChar 30\r\n/LastChar 32 \r\n/FontDescriptor 9 0 R\r\n"
                   "/Widths [1 2 3 ]\r\n >>"),
            std::string::npos)
      << t;
  std::string d = Body(*font->Descriptor());
  // The flags are built anew from the descriptor's properties: the text says 262176, which is
  // 262144 + 32, but 32 is written. The font name keeps its blank as #20 here, whereas /BaseFont
  // above drops it.
  EXPECT_EQ(d,
            "9 0 obj << \r\n/Type  /FontDescriptor\r\n/FontName /Century#20Gothic,Bold\r\n"
            "/FontFamily (Century Gothic,Bold)\r\n/Flags 32\r\n/FontBBox [-115 -307 1260 1122]\r\n"
            "/MissingWidth 485\r\n/StemV 113.08301\r\n/CapHeight 718\r\n/XHeight 531\r\n/Ascent 1005\r\n"
            "/Descent -220\r\n/Leading 212\r\n/MaxWidth 1375\r\n/AvgWidth 485\r\n/ItalicAngle 0\r\n"
            "/FontWeight 700\r\n/FontStretch /Normal\r\n >> endobj\r\n");
  // A second descriptor text without /Leading resets it.
  doc.setFontDescriptor("Century Gothic", "/FontBBox [1 2 3 4 ]");
  EXPECT_EQ(font->Descriptor()->leading, 0);
  EXPECT_EQ(font->Descriptor()->fontStretch, "");
  // Writing changes the object: an empty fontStretch is filled with /Normal on the way out. That
  // is why the same field is checked before and after this call.
  d = Body(*font->Descriptor());
  EXPECT_NE(d.find("/FontStretch /Normal\r\n"), std::string::npos);
  EXPECT_EQ(font->Descriptor()->fontStretch, "/Normal");
}

TEST(PdfTrueTypeFont, FlagsAndFontFileKey) {
  CQVRPDF_File doc(595, 842);
  CQVRPDF_FontDescriptor& d = *new CQVRPDF_FontDescriptor(doc);
  // With nothing set, the nonsymbolic bit 32 is on. Symbolic replaces it with 4, so the two never
  // appear together.
  EXPECT_EQ(d.constructFlags(), "32");
  d.isSymbolic = true;
  EXPECT_EQ(d.constructFlags(), "4");
  d.isSymbolic = false;
  d.isItalic = d.isForceBold = true;
  EXPECT_EQ(d.constructFlags(), std::to_string(64 + 262144 + 32));
  d.isFixedPitch = d.isSerif = d.isSymbolic = d.isScript = d.isAllCap = d.isSmallCap = true;
  // All properties are on now, and 32 is absent from the sum because the font is symbolic.
  EXPECT_EQ(d.constructFlags(), std::to_string(1 + 2 + 4 + 8 + 64 + 65536 + 131072 + 262144));
  d.fontBBox = std::make_unique<CQVRPDF_Rectangle>();
  d.FontFile = new CQVRPDF_FontFile(doc);
  d.fontName = "ARIAL BLACK,italic";
  EXPECT_NE(Body(d).find("/FontFile 0 0 R\r\n/FontName /ARIAL#20BLACK,italic\r\n"), std::string::npos);
  // The font file object is the same as before, so the change from /FontFile to /FontFile2 comes
  // from the font name alone.
  d.fontName = "Arial Black,BoldItalic";
  EXPECT_NE(Body(d).find("/FontFile2 "), std::string::npos);
  // Delimiters in a family name cannot break out of the name or string.
  d.fontName = "Evil/Name (x)";
  d.fontFamily = "Evil) /Flags 4 (";
  std::string t = Body(d);
  EXPECT_NE(t.find("/FontName /Evil#2FName#20#28x#29\r\n"), std::string::npos);
  EXPECT_NE(t.find("/FontFamily (Evil\\) /Flags 4 \\()\r\n"), std::string::npos);
}

TEST(PdfTrueTypeFont, MissingTextsAndKeyReading) {
  CQVRPDF_File doc(595, 842);
  // Only one key is given, so the others read as missing: 0 for a number and an empty string for a
  // text.
  doc.setFontData("My Font", "/FirstChar 30");
  CQVRPDF_Font* f = doc.Resources()->Font(1);
  EXPECT_EQ(f->FirstChar(), 30);
  EXPECT_EQ(f->LastChar(), 0);
  EXPECT_EQ(f->SubType(), "");
  f->setDescriptor("/FontBBox [0 0 1 1 ]");
  // Without a subtype and widths the family is written as Arial, and its
  // descriptor as a null object.
  EXPECT_FALSE(f->IsComplete());
  // The fallback also replaces the character range, so the 30 set above is written as 32.
  std::string t = Body(*f);
  EXPECT_NE(t.find("/BaseFont /Arial\r\n/Subtype /TrueType \r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
                   "/LastChar 255\r\n >>"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("/Widths"), std::string::npos);
  EXPECT_EQ(Body(*f->Descriptor()), "0 0 obj null endobj\r\n");
  // Subtype and widths complete the font, with two widths for characters 30 and 31. The descriptor
  // text set earlier was kept and now appears instead of the null object.
  f->setData("/Subtype /TrueType /FirstChar 30 /LastChar 31");
  f->setWidths("[ 1 2 ]");
  EXPECT_TRUE(f->IsComplete());
  EXPECT_NE(Body(*f).find("/FontDescriptor "), std::string::npos);
  EXPECT_NE(Body(*f->Descriptor()).find("/FontBBox [0 0 1 1]"), std::string::npos);
  // The number ends at the slash even without a blank before the next key.
  EXPECT_EQ(PDF_KeyNumber("/StemV 113.083008/CapHeight 718", "/StemV "), 113.083008);
  // Keys match in any case, and the value ends at the next blank.
  EXPECT_EQ(PDF_KeyValueText("/subtype /TrueType /X", "/SubType /"), "TrueType");
  // A missing key gives 0, which a caller cannot tell from a real 0.
  EXPECT_EQ(PDF_KeyNumber("/A 1", "/B "), 0);
  // Standard fonts take no descriptor and no font file.
  doc.setFontFile("Times", "/nonexistent");
  EXPECT_EQ(doc.Resources()->Font(2)->Descriptor(), nullptr);
}

}  // namespace

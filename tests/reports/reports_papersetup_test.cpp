// Printer setup texts rewritten for A4 and A5, and the paper they print on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "../support/RunTool.h"
#include "fw/Graphics.h"
#include "fw/PdfPrinter.h"
#include "fw/PrinterSetup.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;
using fw::String;

namespace {

// The tabs matter: the rewrite compares whole lines, as the four-tab case further down shows. The
// four numbers stand two to five lines below their key.
std::string Rect(const char* key, const char* a, const char* b, const char* c, const char* d) {
  return std::string("\t\t\t\t\t<key>") + key + "</key>\n\t\t\t\t\t<array>\n" + "\t\t\t\t\t\t<real>" + a +
         "</real>\n\t\t\t\t\t\t<real>" + b + "</real>\n\t\t\t\t\t\t<real>" + c + "</real>\n\t\t\t\t\t\t<real>" + d +
         "</real>\n\t\t\t\t\t</array>\n";
}
std::string Name(const char* key, const char* value) {
  return std::string("\t\t\t\t\t<key>") + key + "</key>\n\t\t\t\t\t<string>" + value + "</string>\n";
}

// A small setup text in the platform's layout, with the keys near its end.
std::string Golden() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>x</key>\n\t<dict>\n" +
         Rect("com.apple.print.PageFormat.PMAdjustedPageRect", "0", "0", "792", "612") +
         Rect("com.apple.print.PageFormat.PMAdjustedPaperRect", "-1", "-1", "793", "613") +
         Rect("com.apple.print.PaperInfo.PMUnadjustedPageRect", "0", "0", "792", "612") +
         Rect("com.apple.print.PaperInfo.PMUnadjustedPaperRect", "-1", "-1", "793", "613") +
         Name("com.apple.print.PaperInfo.ppd.PMPaperName", "Letter") +
         Name("com.apple.print.PaperInfo.PMPaperName", "na-letter") + "\t</dict>\n</dict>\n</plist>\n";
}

std::string Rewritten(const std::string& text, int code) { return pg::f_SetPaperBorder(String(text), code).Utf8(); }

// Lets Python's plist reader judge whether a text is still well formed; a parse error ends the
// script before it prints. The next call overwrites the file.
bool ParsesAsPlist(const std::string& text) {
  const std::string path = std::string(std::getenv("HOME")) + "/setup.plist";
  // The temporary stream closes at the semicolon, so the text is on disk before Python opens it.
  std::ofstream(path, std::ios::binary) << text;
  return testsupport::RunTool({"python3", "-c",
                               "import plistlib,sys\nplistlib.load(open(sys.argv[1],'rb'))\nprint('ok')", path})
      .has_value();
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Turning "\n" into "\r\n" in "a\nb" finds 1 and
  // continues at 3, so the new line feed is not found again. An empty search text must not be
  // passed, or the loop would not end.
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

TEST(PaperSetup, EmptyAndOtherCodes) {
  for (int code : {0, 3, 4, 5, 6, 10}) EXPECT_EQ(Rewritten("", code), "") << code;
  // A rewrite drops leading blank lines, so getting them back shows that the text was passed
  // through untouched.
  const std::string text = "\n\nabc\r\n" + Golden();
  for (int code : {0, 3, 6, 10, -1, 1000}) EXPECT_EQ(Rewritten(text, code), text) << code;
}

TEST(PaperSetup, NoKeysGivesTheLinesRejoined) {
  // The leading line feeds go. Then each piece between line feeds gets one of its own, and the
  // empty piece after the last feed accounts for the second one at the end.
  EXPECT_EQ(Rewritten("\n\nabc\ndef\n", 4), "abc\ndef\n\n");
  EXPECT_EQ(Rewritten("abc", 5), "abc\n");
}

TEST(PaperSetup, A4RectanglesAndA5RectanglesWithNames) {
  const std::string a4 = Rewritten(Golden(), 4);
  // 842 and 595 less twice 8.5039377212524414, height before width as in the golden text.
  EXPECT_NE(a4.find("\t\t\t\t\t\t<real>824.99212455749512</real>\n\t\t\t\t\t\t<real>577.99212455749512</real>"),
            std::string::npos);
  EXPECT_NE(a4.find("\t\t\t\t\t\t<real>-8.5039377212524414</real>"), std::string::npos);
  EXPECT_NE(a4.find("<string>Letter</string>"), std::string::npos);  // names untouched
  // Two keys held 792, so this covers both page rectangles.
  EXPECT_EQ(a4.find("<real>792</real>"), std::string::npos);
  EXPECT_TRUE(ParsesAsPlist(a4));

  const std::string a5 = Rewritten(Golden(), 5);
  EXPECT_NE(a5.find("\t\t\t\t\t<string>A5</string>"), std::string::npos);
  EXPECT_NE(a5.find("\t\t\t\t\t<string>iso-a5</string>"), std::string::npos);
  // The A5 numbers are written with an exponent, and zero can carry a minus sign; 4.21e+02 is the
  // 421 points of the paper's width.
  EXPECT_NE(a5.find("<real>-0.000000000000000e+00</real>"), std::string::npos);
  EXPECT_NE(a5.find("<real>4.210000000000000e+02</real>"), std::string::npos);
  EXPECT_TRUE(ParsesAsPlist(a5));
  // The golden text ended with one line feed; the rewrite adds one.
  EXPECT_EQ(a5.substr(a5.size() - 10), "</plist>\n\n");
}

TEST(PaperSetup, CrLfLinesAndOtherIndentsAreNotFound) {
  // Splitting at the line feed leaves the CR on the line, so the key lines no longer compare equal
  // and the old values stay.
  const std::string crlf = ReplaceAll(Golden(), "\n", "\r\n");
  const std::string out = Rewritten(crlf, 5);
  EXPECT_EQ(out.find("iso-a5"), std::string::npos);
  EXPECT_EQ(out.find("e+02"), std::string::npos);
  EXPECT_TRUE(ParsesAsPlist(out));
  const std::string fourTabs = ReplaceAll(Golden(), "\t\t\t\t\t<key>com.apple", "\t\t\t\t<key>com.apple");
  EXPECT_EQ(Rewritten(fourTabs, 4).find("824.99"), std::string::npos);
}

TEST(PaperSetup, OnlyTheFirstMatchingKeyAndKeysAtTheEnd) {
  // The second block stands behind the closing tag, which is possible because the rewrite works on
  // lines and needs no valid plist. Its 3 would be gone if later matches were rewritten too.
  const std::string twice = Golden() + Rect("com.apple.print.PageFormat.PMAdjustedPageRect", "1", "2", "3", "4") + "x";
  const std::string out = Rewritten(twice, 4);
  EXPECT_NE(out.find("<real>3</real>"), std::string::npos);
  // A rectangle key among the last five lines, a name key on the last line: the rewrite fails as a whole.
  EXPECT_EQ(Rewritten("\t\t\t\t\t<key>com.apple.print.PageFormat.PMAdjustedPaperRect</key>\n<array>\n1\n2\n3", 4), "");
  // With one line more there is a fourth number five lines below the key, and the rewrite
  // succeeds.
  EXPECT_NE(Rewritten("\t\t\t\t\t<key>com.apple.print.PageFormat.PMAdjustedPaperRect</key>\n<array>\n1\n2\n3\n4", 4), "");
  EXPECT_EQ(Rewritten("a\n\t\t\t\t\t<key>com.apple.print.PaperInfo.PMPaperName</key>", 5), "");
  // Code 4 leaves the name keys alone, so the missing value line does no harm.
  EXPECT_NE(Rewritten("a\n\t\t\t\t\t<key>com.apple.print.PaperInfo.PMPaperName</key>", 4), "");
}

TEST(PaperSetup, RealSetupsPrintOnA4AndA5) {
  fw::testing::Enable();
  if (!testsupport::HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo missing";
  const std::string layer = fw::PrinterSetup().SetupString().Utf8();
  EXPECT_TRUE(ParsesAsPlist(Rewritten(layer, 4)));
  EXPECT_TRUE(ParsesAsPlist(Rewritten(layer, 5)));
  struct Case {
    int code;
    const char* size;
  } cases[] = {{4, "595 x 842 pts"}, {5, "421 x 595 pts"}};
  for (const Case& c : cases) {
    CQVRReport report;
    report.eiPaperFormat = c.code;
    std::shared_ptr<fw::PrinterSetup> setup = report.Printersetup_Get();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->MaxHorizontalResolution(), -1);
    const std::string path = std::string(std::getenv("HOME")) + "/paper" + std::to_string(c.code) + ".pdf";
    {
      // The inner block gives up this reference to the drawing surface before pdfinfo reads the
      // file.
      fw::Ref<fw::Graphics> g = fw::OpenPdfPrinter(*setup, String(path));
      ASSERT_TRUE(g);
      g->DrawString("Seite", 10, 20);
    }
    const auto info = testsupport::RunTool({"pdfinfo", path});
    ASSERT_TRUE(info.has_value());
    EXPECT_NE(info->find(c.size), std::string::npos) << *info;
  }
  // Without the rewrite the default setup comes through the copies unchanged.
  auto plain = pg::f_getRealPrinterSetup(false, 5);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->SetupString().Utf8().find("iso-a5"), std::string::npos);
}

}  // namespace

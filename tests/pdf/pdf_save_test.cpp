// Saving: complete files or none, the save dialog, file retries, dates and
// the real readers (qpdf, poppler, mupdf) on what the writer produces.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/FileDialogs.h"
#include "fw/FontTables.h"
#include "fw/Graphics.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "pdf/CQVRPDF_Font.h"
#include "pdf/CQVRPDF_Page.h"
#include "pdf_test_util.h"
#include "support/BoundSocket.h"
#include "support/FifoWatch.h"
#include "support/FolderEntries.h"

namespace {

using pdftest::TempFile;
using pdftest::Tool;

// The value of a "Key:   value" line of pdfinfo's output.
std::string Field(const std::string& out, const std::string& key) {
  // For "Pages:          2" the search skips the colon and the blanks and returns "2", up to the
  // line end. A missing key gives a marker text rather than an empty string, so the failed
  // comparison names the key that was absent.
  std::size_t p = out.find(key + ":");
  if (p == std::string::npos) return "<missing " + key + ">";
  std::size_t s = out.find_first_not_of(' ', p + key.size() + 1);
  return out.substr(s, out.find('\n', s) - s);
}

class Save : public ::testing::Test {
 protected:
  void SetUp() override {
    pdftest::EnsureApp();
    SetCreateFileRetryDelayForTesting(1);
  }
};

// A page that lost its page tree cannot be written: the document stops
// part-way through.
void Break(CQVRPDF_File& doc) {
  // The page made by the constructor stays whole and only the added one is damaged, so writing
  // gets some way before it fails.
  doc.Page_Add();
  doc.CurrentPage()->parent = nullptr;
}

TEST_F(Save, IncompleteDocumentWritesNoFileAndKeepsTheOldOne) {
  auto f = TempFile("incomplete.pdf");
  {
    CQVRPDF_File good(595, 842);
    // The second argument chooses compression and the last one asks for the target through the
    // save dialog. This good file is what the failing save below must leave as it is.
    ASSERT_TRUE(good.Save(f, true, false, false));
  }
  const fw::Bytes before = pdftest::ReadAll(*f);
  CQVRPDF_File doc(595, 842);
  Break(doc);
  EXPECT_FALSE(doc.Save(f, true, false, false));
  EXPECT_EQ(doc.LastErrorText(), "Fehler in CQVRPDF_File.Data");
  EXPECT_EQ(pdftest::ReadAll(*f), before);
  // The path is recorded only by a successful save, so it is still empty here. Callers can tell
  // from it whether the document has a file.
  EXPECT_TRUE(doc.SavePath().IsEmpty());
  auto fresh = TempFile("incomplete-new.pdf");
  EXPECT_FALSE(doc.Save(fresh, true, false, false));
  EXPECT_FALSE(fresh->Exists());
  // No temporary file is left in the folder.
  for (const auto& e : std::filesystem::directory_iterator(pdftest::TempDir()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(Save, NoTargetAndDestroyedDocument) {
  CQVRPDF_File doc(595, 842);
  EXPECT_FALSE(doc.Save(nullptr, true, false, false));
  // A missing target fails even when the dialog is asked for, because the dialog takes its
  // suggested name and folder from that item.
  EXPECT_FALSE(doc.Save(nullptr, true, false, true));
  EXPECT_EQ(doc.LastErrorText(), "Fehler in CQVRPDF_File.Save");
  // Destructor() is an ordinary method here: the C++ object lives on until the end of the test, so
  // later calls on it are valid and must cope with the emptied document.
  doc.Destructor();
  doc.PDF_Title("x");  // no effect, no crash
  auto f = TempFile("destroyed.pdf");
  EXPECT_FALSE(doc.Save(f, true, false, false));
  EXPECT_FALSE(f->Exists());
}

TEST_F(Save, UncreatableTargetsFail) {
  auto parentFile = TempFile("plainfile");
  { CQVRPDF_File d(10, 10); ASSERT_TRUE(d.Save(parentFile, true, false, false)); }
  CQVRPDF_File doc(595, 842);
  // The parent in this path is a plain file, so nothing can be created below it. The save has to
  // report that and record no path.
  EXPECT_FALSE(doc.Save(fw::New<fw::FolderItem>(parentFile->AbsolutePath() + "/x.pdf"), true, false, false));
  EXPECT_TRUE(doc.SavePath().IsEmpty());
}

TEST_F(Save, FolderInThePlaceIsNeverDeleted) {
  auto dir = TempFile("afolder.pdf");
  dir->CreateAsFolder();
  // A file inside makes the check stronger: replacing an existing target means removing it first,
  // and a folder must survive that step together with its contents.
  auto inside = dir->Child("keep.txt");
  { CQVRPDF_File d(10, 10); ASSERT_TRUE(d.Save(inside, true, false, false)); }
  EXPECT_EQ(CreateFileRetry(dir, "application/pdf"), nullptr);
  CQVRPDF_File doc(595, 842);
  EXPECT_FALSE(doc.Save(dir, true, false, false));
  EXPECT_TRUE(dir->Directory());
  EXPECT_TRUE(inside->Exists());
  EXPECT_EQ(CreateFileRetry(nullptr, "x"), nullptr);
  // A plain file is simply replaced.
  auto plain = TempFile("retry.pdf");
  { CQVRPDF_File d(10, 10); ASSERT_TRUE(d.Save(plain, true, false, false)); }
  auto s = CreateFileRetry(plain, "application/pdf");
  ASSERT_NE(s, nullptr);
  s->Write("x");
  EXPECT_TRUE(s->Close());
  // Reading back just "x" shows that the old PDF was replaced and not partly overwritten, which
  // would have left its tail behind the new byte.
  EXPECT_EQ(pdftest::ReadAll(*plain), "x");
}

// The PDF goes only where a file may be written: a pipe or a socket, also
// at the end of a link, is refused with the layer's message and stays what
// it was (the pipe never opened); a link to a file is written through.
TEST_F(Save, WhatIsNoRegularFileIsRefusedAndALinkWrittenThrough) {
  const std::string dir = pdftest::TempDir() + "/special";
  std::filesystem::create_directory(dir);
  // Opening a pipe for writing normally waits until someone reads from it, so a save that tried
  // would hang. The watch reports whether that happened, and Stop() further down must return
  // false.
  support::FifoWatch pipe(dir + "/Rechnung 5.pdf");
  ASSERT_TRUE(pipe.Made());
  support::BoundSocket sock(dir + "/sock.pdf");
  ASSERT_TRUE(sock.Made());
  std::filesystem::create_symlink(dir + "/Rechnung 5.pdf", dir + "/to-pipe.pdf");
  std::filesystem::create_symlink(dir + "/sock.pdf", dir + "/to-sock.pdf");
  CQVRPDF_File doc(595, 842);
  for (const char* name : {"Rechnung 5.pdf", "sock.pdf", "to-pipe.pdf", "to-sock.pdf"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path target = dir + "/" + name;
    // The message names what the link leads to and not the link. The links were made with absolute
    // paths, so read_symlink gives exactly the text the message must contain.
    const std::filesystem::path ends =
        std::filesystem::is_symlink(target) ? std::filesystem::read_symlink(target) : target;
    EXPECT_FALSE(doc.Save(fw::New<fw::FolderItem>(fw::String(target.string())), true, false, false));
    EXPECT_EQ(doc.LastErrorText().Utf8(), ends.string() + " ist keine reguläre Datei: nicht gespeichert");
    EXPECT_TRUE(doc.SavePath().IsEmpty());
  }
  EXPECT_EQ(std::filesystem::status(dir + "/Rechnung 5.pdf").type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(std::filesystem::status(dir + "/sock.pdf").type(), std::filesystem::file_type::socket);
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/to-pipe.pdf"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/to-sock.pdf"));
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  // Comparing the full listing also catches a temporary file under a name nobody thought of.
  EXPECT_EQ(support::FolderEntries(dir),
            (std::vector<std::string>{"Rechnung 5.pdf", "sock.pdf", "to-pipe.pdf", "to-sock.pdf"}));  // nothing left

  auto real = TempFile("real.pdf");
  { CQVRPDF_File d(10, 10); ASSERT_TRUE(d.Save(real, true, false, false)); }
  std::filesystem::create_symlink(real->AbsolutePath().Utf8(), dir + "/to-real.pdf");
  ASSERT_TRUE(doc.Save(fw::New<fw::FolderItem>(fw::String(dir + "/to-real.pdf")), true, false, false))
      << doc.LastErrorText().Utf8();
  // Moving a finished file over the link would have replaced the link itself. It must still be a
  // link, with the new content at its far end.
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/to-real.pdf"));
  // The file at the link's end is the new document (its page, not the
  // small one it held).
  auto info = Tool("pdfinfo", {real->AbsolutePath().Utf8()});
  // The file held a 10 by 10 page before, so this page size can only come from the document just
  // saved through the link.
  EXPECT_EQ(Field(info.out, "Page size"), "595 x 842 pts (A4)") << info.out;
}

TEST_F(Save, DialogAddsExtensionAndCancelReturnsFalse) {
  fw::testing::Enable();
  auto seed = TempFile("seed.pdf");
  CQVRPDF_File doc(595, 842);
  // Each expectation answers the next save dialog. The name without an ending gets .pdf, the one
  // that has it is taken unchanged, and nullptr stands for cancel.
  fw::testing::Expect::SaveFile(fw::String(pdftest::TempDir() + "/chosen"));
  ASSERT_TRUE(doc.Save(seed, false, false, true));
  EXPECT_EQ(doc.SavePath().Utf8(), pdftest::TempDir() + "/chosen.pdf");
  // rec refers into the list of recorded dialogs, so it is read before the next Save adds another
  // entry.
  const auto& rec = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(rec.title, "Speichern als PDF");
  EXPECT_EQ(rec.suggestedName, "seed.pdf");
  EXPECT_EQ(rec.folder.Utf8(), pdftest::TempDir());
  fw::testing::Expect::SaveFile(fw::String(pdftest::TempDir() + "/as.is.pdf"));
  ASSERT_TRUE(doc.Save(seed, false, false, true));
  EXPECT_EQ(doc.SavePath().Utf8(), pdftest::TempDir() + "/as.is.pdf");
  fw::testing::Expect::SaveFile(nullptr);
  EXPECT_FALSE(doc.Save(seed, false, false, true));
  // With the dialog the given item only supplies the suggested name and folder. Neither the two
  // successful saves nor the cancelled one may create it.
  EXPECT_FALSE(seed->Exists());
}

TEST_F(Save, SecondSaveTakesNewDatesAndIdentifier) {
  pdftest::ScopedTZ tz("UTC");
  CQVRPDF_File doc(595, 842);
  auto f = TempFile("twice.pdf");
  fw::Bytes a, b;
  {
    // The clock is fixed separately for each save of the same document object, so a date or
    // identifier kept from the first save would show up in the second file.
    pdftest::ScopedClock c(fw::Date(2026, 3, 15, 10, 30, 0));
    ASSERT_TRUE(doc.Save(f, true, false, false));
    a = pdftest::ReadAll(*f);
  }
  {
    pdftest::ScopedClock c(fw::Date(2026, 3, 15, 0, 0, 0));
    ASSERT_TRUE(doc.Save(f, true, false, false));
    b = pdftest::ReadAll(*f);
  }
  EXPECT_NE(a.find("(D:20260315103000+00'00')"), std::string::npos);
  EXPECT_NE(b.find("(D:20260315+00'00')"), std::string::npos);  // midnight: date only
  EXPECT_NE(a.substr(a.find("/ID")), b.substr(b.find("/ID")));
  // "20260315103000" shrinks to "20260315", six digits less in the creation date and six in the
  // modification date. Everything else, the identifier included, has to keep its length for this
  // to come out at 12.
  EXPECT_EQ(a.size(), b.size() + 12);  // both dates six digits shorter
}

// ---- real readers -----------------------------------------------------------

fw::Ref<fw::Picture> Gradient(int w, int h) {
  // Colours depend on w and h as well as on the position, and whole-number division keeps red
  // below 255: at x = 63 of 64 it is 251. Two calls with the same size give the same pixels, which
  // lets separately made logos be shared.
  auto p = fw::New<fw::Picture>(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->SetPixel(x, y, fw::Color::RGB(x * 255 / w, y * 255 / h, 128));
  return p;
}

// A document with every kind of object; `fontFolder` receives a free font
// under the name the export looks for.
void BuildRich(CQVRPDF_File& doc, const std::string& fontFolder, bool embed) {
  // Brackets and a backslash must be escaped in a PDF string, and the umlauts of the author need
  // an encoding of their own. pdfinfo has to return both texts unchanged.
  doc.PDF_Title("Rechnung (Kopie) \\ 1");
  doc.PDF_Author("Müller & Söhne");
  doc.PDF_Producer("ZOV");
  doc.TextSize = 12;
  doc.TextFont = "Helvetica";
  doc.drawString("Grüße aus Bozen (Südtirol) 100 €", 72, 72, 0.0);
  doc.TextFont = "Times";
  doc.Bold = true;
  doc.drawString("Zeile eins\rZeile zwei", 72, 100, 0.0);
  doc.Bold = false;
  doc.TextFont = "Courier";
  doc.drawString("wrapped text in a narrow column of words", 72, 160, 120, 0.0);
  // A TrueType family with widths and descriptor from a free font file.
  fw::Ref<fw::FolderItem> src = fw::FontTables::FontFile("DejaVu Sans", false, false);
  // An ASSERT in a helper ends only the helper. If the font is not installed, the calling test
  // goes on with a half-built document and fails again on the missing texts.
  ASSERT_TRUE(src);
  std::string target = fontFolder + "/GOTHIC.TTF";
  // The helper runs several times with the same folder, so the copy left by an earlier run must be
  // overwritten or copy_file would throw.
  std::filesystem::copy_file(src->AbsolutePath().Utf8(), target, std::filesystem::copy_options::overwrite_existing);
  // The family is named first, then its data, widths and descriptor are supplied, and only then is
  // text drawn. If one of the three texts were missing, the family would be written as Arial and
  // the checks for Century Gothic would fail.
  doc.TextFont = "Century Gothic";
  doc.setFontData(CQVRPDF_Font::DataTextForFile());
  doc.setFontWidths(CQVRPDF_Font::WidthsTextFromFile(fw::String(target)));
  doc.setFontDescriptor(CQVRPDF_Font::DescriptorTextFromFile(fw::String(target)));
  if (embed) doc.setFontFile(fw::String(target));
  doc.drawString("Century Gothic text", 72, 220, 0.0);
  doc.PenWidth = 1.5f;
  doc.ForeColor = fw::Color::RGB(200, 0, 0);
  doc.FillColor = fw::Color::RGB(0, 120, 255);
  doc.drawLine(72, 250, 500, 250);
  doc.fillRect(72, 260, 100, 50);
  doc.drawOval(200, 260, 100, 50);
  doc.fillOval(320, 260, 100, 50);
  doc.fillRoundRect(72, 330, 200, 60, 20, 20);
  // The leading 0 fills the unused element; the corners are 300,330, 360,390 and 300,390.
  // fillPolygon flips the y values in this vector, so it cannot be drawn again as it stands.
  std::vector<float> tri = {0, 300, 330, 360, 390, 300, 390};
  doc.fillPolygon(tri);
  doc.drawPicture(Gradient(64, 32), 72, 420);
  doc.Page_Add(842, 595);
  // Only a 20 by 20 part starting at 10, 10 is stored, though it is shown at 80 by 80. pdfimages
  // therefore lists 20 by 20 for it and not the 40 by 40 of the whole picture.
  doc.drawPicture(Gradient(40, 40), 10, 10, 80, 80, 10, 10, 20, 20);
  doc.drawRawPDFData("0 0 1 RG\r\n");
  doc.drawRect(100, 100, 50, 50);
}

TEST_F(Save, PeersReadWhatIsWritten) {
  // Both forms go through the same readers, because compression changes the stream bytes, their
  // lengths and every offset that follows them.
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    CQVRPDF_File doc(595, 842);
    BuildRich(doc, pdftest::TempDir(), true);
    auto f = TempFile(compress ? "rich-z.pdf" : "rich.pdf");
    ASSERT_TRUE(doc.Save(f, compress, false, false));
    const std::string path = f->AbsolutePath().Utf8();

    auto check = Tool("qpdf", {"--check", path});
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;

    auto info = Tool("pdfinfo", {"-enc", "UTF-8", path});
    EXPECT_EQ(Field(info.out, "Title"), "Rechnung (Kopie) \\ 1");
    EXPECT_EQ(Field(info.out, "Author"), "Müller & Söhne");
    EXPECT_EQ(Field(info.out, "Producer"), "ZOV");
    EXPECT_EQ(Field(info.out, "Pages"), "2");
    EXPECT_EQ(Field(info.out, "PDF version"), "1.3");

    auto fonts = Tool("pdffonts", {path});
    EXPECT_NE(fonts.out.find("Century"), std::string::npos) << fonts.out;
    // The embedded family says "yes" in the emb column; the standard ones "no".
    std::size_t line = fonts.out.find("CenturyGothic");
    ASSERT_NE(line, std::string::npos) << fonts.out;
    // Cut down to the single row, from the name to its line end, so that a "yes" belonging to
    // another font cannot satisfy the check. The family name loses its blank in the file.
    std::string row = fonts.out.substr(line, fonts.out.find('\n', line) - line);
    EXPECT_NE(row.find("yes"), std::string::npos) << row;
    EXPECT_NE(fonts.out.find("Times,Bold"), std::string::npos);

    auto text = Tool("pdftotext", {"-enc", "UTF-8", path, "-"});
    EXPECT_NE(text.out.find("Grüße aus Bozen (Südtirol) 100 €"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Zeile zwei"), std::string::npos);
    EXPECT_NE(text.out.find("Century Gothic text"), std::string::npos);

    auto images = Tool("pdfimages", {"-list", path});
    EXPECT_NE(images.out.find("64    32  rgb     3   8  image"), std::string::npos) << images.out;
    EXPECT_NE(images.out.find("20    20  rgb     3   8  image"), std::string::npos) << images.out;

    // mutool is used only where it is installed, while qpdf and the poppler tools are called
    // regardless. It renders each page to its own picture, with the page number put in for %d.
    if (pdftest::HaveTool("mutool")) {
      auto mu = Tool("mutool", {"draw", "-q", "-o", pdftest::TempDir() + "/page%d.png", path});
      EXPECT_EQ(mu.rc, 0) << mu.out;
      EXPECT_EQ(mu.out.find("error"), std::string::npos) << mu.out;
    }
  }
}

// Three pages, each with the logo loaded afresh, text and shapes; page 2
// also has another picture and a cut-out of the logo.
void BuildLogoPages(CQVRPDF_File& doc) {
  doc.TextFont = "Times";
  doc.TextSize = 11;
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) doc.Page_Add();
    // A new picture object is made on each page, so sharing has to recognise the logo by its
    // pixels. The cut-out on page 2 takes 32 by 16 pixels from 16, 0 and counts as an image of its
    // own.
    doc.drawPicture(Gradient(64, 32), 400, 40, 128, 64);
    doc.drawString("Seite " + std::to_string(page), 72, 72, 0.0);
    doc.FillColor = fw::Color::RGB(0, 120, 255);
    doc.fillRect(72, 120, 200, 40);
    if (page == 2) {
      doc.drawPicture(Gradient(40, 40), 72, 200);
      doc.drawPicture(Gradient(64, 32), 200, 200, 64, 32, 16, 0, 32, 16);
    }
  }
}

TEST_F(Save, SharedPicturesLookTheSame) {
  std::string path[2], pages[2];
  std::size_t size[2] = {0, 0};
  for (int on = 0; on < 2; ++on) {
    CQVRPDF_File doc(595, 842);
    doc.ShareRepeatedPictures = on == 1;
    BuildLogoPages(doc);
    auto f = TempFile(on ? "logos-shared.pdf" : "logos.pdf");
    ASSERT_TRUE(doc.Save(f, true, false, false));
    path[on] = f->AbsolutePath().Utf8();
    const fw::Bytes bytes = pdftest::ReadAll(*f);
    size[on] = bytes.size();
    // Without sharing there are three logos, the other picture and the cut-out, five in all. With
    // sharing the three logos become one, which leaves three.
    EXPECT_EQ(pdftest::Count(bytes, "/Subtype /Image "), on ? 3u : 5u);
    auto check = Tool("qpdf", {"--check", path[on]});
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    pages[on] = pdftest::TempDir() + (on ? "/shared" : "/own");
    // pdftoppm adds "-1.ppm" and so on to the given prefix, which is how the comparison below
    // finds the pages. The low resolution keeps the pictures small and still shows a misplaced or
    // wrong image.
    ASSERT_EQ(Tool("pdftoppm", {"-r", "40", path[on], pages[on]}).rc, 0);
  }
  EXPECT_LT(size[1], size[0]);
  for (int page = 1; page <= 3; ++page) {
    const std::string n = "-" + std::to_string(page) + ".ppm";
    const fw::Bytes a = pdftest::ReadAll(fw::FolderItem(pages[0] + n));
    // Two unreadable files could both come back empty and count as equal. A page at this
    // resolution is roughly 331 by 468 pixels of three bytes, far above the limit.
    ASSERT_GT(a.size(), 1000u) << page;
    EXPECT_TRUE(a == pdftest::ReadAll(fw::FolderItem(pages[1] + n))) << "page " << page;
  }
}

TEST_F(Save, FontNotEmbeddedWithoutFile) {
  CQVRPDF_File doc(595, 842);
  BuildRich(doc, pdftest::TempDir(), false);
  auto f = TempFile("noembed.pdf");
  ASSERT_TRUE(doc.Save(f, true, false, false));
  auto fonts = Tool("pdffonts", {f->AbsolutePath().Utf8()});
  std::size_t line = fonts.out.find("CenturyGothic");
  ASSERT_NE(line, std::string::npos) << fonts.out;
  std::string row = fonts.out.substr(line, fonts.out.find('\n', line) - line);
  // The same document without setFontFile: the family keeps its name, widths and descriptor but
  // carries no font program, so no column of its row may say "yes".
  EXPECT_EQ(row.find("yes"), std::string::npos) << row;
  EXPECT_EQ(Tool("qpdf", {"--check", f->AbsolutePath().Utf8()}).rc, 0);
}

// A TrueType family whose texts are missing or damaged is written as the
// standard Arial of its style: a sound file that readers take without
// complaint, never an empty subtype or widths array.
TEST_F(Save, IncompleteFontsAreWrittenAsArial) {
  // First character 30 and last character 32 call for three widths, and kWidths has exactly three.
  // The case with two leaves character 32 without a width, and the one without LastChar leaves the
  // needed number unknown.
  const char* kData = "/Subtype /TrueType /FirstChar 30 /LastChar 32";
  const char* kWidths = "[500 600 278 ]";
  const char* kDescriptor = "/Ascent 900 /Descent -200 /CapHeight 700 /FontBBox [-100 -200 1000 900 ]";
  struct Case {
    const char* what;
    const char* data;
    const char* widths;
    const char* descriptor;
  } cases[] = {
      {"nothing", nullptr, nullptr, nullptr},
      {"no data", nullptr, kWidths, kDescriptor},
      {"no widths", kData, nullptr, kDescriptor},
      {"no descriptor", kData, kWidths, nullptr},
      {"too few widths", kData, "[500 600 ]", kDescriptor},
      {"no last character", "/Subtype /TrueType /FirstChar 30", kWidths, kDescriptor},
      {"widths not an array", kData, "500 600 278", kDescriptor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQVRPDF_File doc(595, 842);
    doc.TextSize = 12;
    doc.TextFont = "Odd Font";
    doc.Bold = true;
    if (c.data) doc.setFontData(c.data);
    if (c.widths) doc.setFontWidths(c.widths);
    if (c.descriptor) doc.setFontDescriptor(c.descriptor);
    // The path leads nowhere, and still each save must succeed: an embedding file that cannot be
    // found is no reason to fail or to leave a broken reference.
    doc.setFontFile(fw::String("/nonexistent/odd.ttf"));
    doc.drawString("Odd text", 72, 72, 0.0);
    auto f = TempFile("odd.pdf");
    ASSERT_TRUE(doc.Save(f, false, false, false)) << doc.LastErrorText().Utf8();
    const fw::Bytes bytes = pdftest::ReadAll(*f);
    // Arial takes over the bold style of the family it replaces. The blank before the line end
    // belongs to this standard form; the family written as itself, checked at the end, has none
    // there.
    EXPECT_NE(bytes.find("/BaseFont /Arial,Bold\r\n/Subtype /TrueType \r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("/FontDescriptor "), std::string::npos);
    EXPECT_EQ(bytes.find("/Widths"), std::string::npos);
    const std::string path = f->AbsolutePath().Utf8();
    auto check = Tool("qpdf", {"--check", path});
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    auto text = Tool("pdftotext", {path, "-"});
    EXPECT_NE(text.out.find("Odd text"), std::string::npos) << text.out;
    // Poppler begins its complaints about a damaged file with "Syntax", so readable text alone is
    // not enough to pass.
    EXPECT_EQ(text.out.find("Syntax"), std::string::npos) << text.out;
    EXPECT_NE(Tool("pdffonts", {path}).out.find("Arial,Bold"), std::string::npos);
  }
  // With all its texts the family is written as itself.
  CQVRPDF_File doc(595, 842);
  doc.TextSize = 12;
  doc.TextFont = "Odd Font";
  doc.setFontData(kData);
  doc.setFontWidths(kWidths);
  doc.setFontDescriptor(kDescriptor);
  // Two blanks are character 32, the last one the widths cover, so the text stays within the range
  // the font declares. Bold is off in this document, hence the plain name OddFont.
  doc.drawString("  ", 72, 72, 0.0);
  const fw::Bytes bytes = pdftest::SaveBytes(doc, false);
  EXPECT_NE(bytes.find("/BaseFont /OddFont\r\n/Subtype /TrueType\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Widths [500 600 278 ]"), std::string::npos);
}

TEST_F(Save, PeersReadDatesInZones) {
  // Berlin appears twice because the offset must follow the date: +01 in January and +02 in July.
  // Kolkata covers an offset with minutes, which a writer working in whole hours would lose.
  struct Case {
    const char* tz;
    fw::Date when;
    const char* iso;
  } cases[] = {
      {"UTC", fw::Date(2026, 3, 15, 10, 30, 0), "2026-03-15T10:30:00Z"},
      {"Europe/Berlin", fw::Date(2026, 1, 20, 8, 15, 0), "2026-01-20T08:15:00+01"},
      {"Europe/Berlin", fw::Date(2026, 7, 20, 8, 15, 0), "2026-07-20T08:15:00+02"},
      {"Asia/Kolkata", fw::Date(2026, 2, 20, 8, 15, 0), "2026-02-20T08:15:00+05:30"},
  };
  for (const Case& c : cases) {
    pdftest::ScopedTZ tz(c.tz);
    pdftest::ScopedClock clock(c.when);
    CQVRPDF_File doc(595, 842);
    // Month and first letter of the zone keep the names apart: zone-3U, zone-1E, zone-7E and
    // zone-2A. The month is needed because both Berlin cases begin with E.
    auto f = TempFile(std::string("zone-") + std::to_string(c.when.Month()) + c.tz[0] + ".pdf");
    ASSERT_TRUE(doc.Save(f, true, false, false));
    auto info = Tool("pdfinfo", {"-isodates", f->AbsolutePath().Utf8()});
    EXPECT_EQ(Field(info.out, "CreationDate"), c.iso) << c.tz;
    EXPECT_EQ(Field(info.out, "ModDate"), c.iso) << c.tz;
  }
}

}  // namespace

// The report PDF export's document, pages and saving: the content stream of
// a one-rectangle report byte for byte, the pages taken, the page size, the
// document information, the by-name mode, the save dialog, the
// confirmation, failures with the files written so far, and a logo repeated
// on every page stored once. Checked with qpdf, pdfinfo and pdfimages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

#include "fw/Application.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/System.h"
#include "fw/Thread.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/CQVRPDF_ExportFilter.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/PdfFileParts.h"
#include "support/RecordingFilter.h"
#include "support/FolderEntries.h"
#include "support/RunTool.h"
#include "support/ScopedTZ.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;
namespace Expect = fw::testing::Expect;
using support::RecordingReceiver;

namespace {

class TestReport : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;
};

fw::Ref<CQVRText> Line(const char* text, double left = 10, double top = 10) {
  auto t = fw::New<CQVRText>();
  t->Name = text;
  t->Text = text;
  t->Left_Pixel = left;
  t->Top_Pixel = top;
  return t;
}

fw::Ref<CQVRRectangle> Box(double l, double t, double w, double h) {
  auto r = fw::New<CQVRRectangle>();
  r->Left_Pixel = l;
  r->Top_Pixel = t;
  r->Width_Pixel = w;
  r->Height_Pixel = h;
  return r;
}

// A report with one text per page and the pages' file names.
void AddPages(CQVRReport& r, const std::vector<std::string>& texts, const std::vector<std::string>& names = {}) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto p = r.Page_Add();
    p->Element_Add(Line(texts[i].c_str()));
    if (i < names.size()) p->FileName = fw::String(names[i]);
  }
}

// One line of pdfinfo's output ("Pages", "Title" ...), its value trimmed.
std::string Info(const fs::path& file, const std::string& key) {
  auto out = testsupport::RunTool({"pdfinfo", file.string()});
  if (!out) return "<pdfinfo failed>";
  std::istringstream in(*out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) != 0) continue;
    std::string v = line.substr(key.size() + 1);
    v.erase(0, v.find_first_not_of(' '));
    return v;
  }
  return "";
}

std::string Text(const fs::path& file) {
  auto out = testsupport::RunTool({"pdftotext", "-layout", file.string(), "-"});
  return out ? *out : "<pdftotext failed>";
}

class PdfExport : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    if (!testsupport::HaveTool("qpdf") || !testsupport::HaveTool("pdfinfo")) GTEST_SKIP() << "qpdf/poppler missing";
    fw::testing::Enable();
    Expect::ClearDialogs();
  }
  void TearDown() override {
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    support::TempFolderTest::TearDown();
  }
  std::vector<std::string> Files(const fs::path& folder) const { return support::FolderEntries(folder); }
};

// ---- document and pages ------------------------------------------------------------------

TEST_F(PdfExport, OneRectangleGivesTheseContentStreamBytes) {
  TestReport r;
  r.Set_BorderWidth_Pixel(20, 20, 30, 30);
  r.Page_Add()->Element_Add(Box(10, 20, 100, 50));
  ReportOutput out = r.PDF_Save_AllPages(At("box.pdf"), false, false, false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  const std::string pdf = support::ReadFileBytes((root / "box.pdf").string());
  const auto pages = support::PdfPageContents(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // At (20 + 10, 30 + 20) from the top left of 595 x 842: lower left 30, 842 - 50 - 50.
  EXPECT_EQ(pages[0],
            "0 0 0 RG\r\n1 w 0 j \r\n30 742 m \r\n130 742 l \r\n130 792 l \r\n30 792 l \r\n30 742 l\r\ns\r\n");
  EXPECT_TRUE(support::QpdfCheckPasses((root / "box.pdf").string()));
  EXPECT_EQ(Info(root / "box.pdf", "Page size"), "595 x 842 pts (A4)");
}

TEST_F(PdfExport, PagesTakenAndThePageSize) {
  struct Case {
    int only;
    int pages;  // 0: no file
    const char* text;
  };
  for (const Case& c : {Case{0, 3, "Eins"}, Case{2, 1, "Zwei"}, Case{4, 0, ""}, Case{-1, 0, ""}}) {
    SCOPED_TRACE(c.only);
    TestReport r;
    AddPages(r, {"Eins", "Zwei", "Drei"});
    const fs::path file = root / ("only" + std::to_string(c.only) + ".pdf");
    ReportOutput out = c.only == 0 ? r.PDF_Save_AllPages(At(file.filename().string()), false, false, false)
                                   : r.PDF_Save_Page(At(file.filename().string()), false, false, c.only, false);
    if (c.pages == 0) {
      // No page taken: no file, and the caller is told so.
      EXPECT_FALSE(fs::exists(file));
      EXPECT_TRUE(out.files.empty());
      EXPECT_FALSE(out.ok);
      EXPECT_EQ(out.error.Utf8(), "Der Bericht hat keine Seite für das PDF.");
      continue;
    }
    ASSERT_TRUE(out.ok) << out.error.Utf8();
    EXPECT_EQ(Info(file, "Pages"), std::to_string(c.pages));
    EXPECT_NE(Text(file).find(c.text), std::string::npos);
    if (c.only == 2) EXPECT_EQ(Text(file).find("Eins"), std::string::npos);
  }
  TestReport landscape;
  landscape.Page_Setup(1, 4);
  AddPages(landscape, {"Quer", "Quer"});
  ASSERT_TRUE(landscape.PDF_Save_AllPages(At("quer.pdf"), true, false, false).ok);
  EXPECT_EQ(Info(root / "quer.pdf", "Page size"), "842 x 595 pts (A4)");
  EXPECT_TRUE(support::QpdfCheckPasses((root / "quer.pdf").string()));
}

TEST_F(PdfExport, DocumentInformation) {
  support::ScopedTZ tz("Europe/Berlin");
  const fw::String oldUser = fw::System::EnvironmentVariable("USER");
  fw::System::SetEnvironmentVariable("USER", "anna");
  const fw::String oldVersion = fw::App().LongVersion();
  fw::App().SetLongVersion("1.2");
  TestReport r;
  r.Title = "Rechnung (Kopie)";
  AddPages(r, {"Eins"});
  ReportOutput out = r.PDF_Save_AllPages(At("info.pdf"), false, false, false);
  fw::System::SetEnvironmentVariable("USER", oldUser);
  const std::time_t saved = std::time(nullptr);
  (void)saved;
  fw::App().SetLongVersion(oldVersion);
  ASSERT_TRUE(out.ok);
  const fs::path f = root / "info.pdf";
  EXPECT_EQ(Info(f, "Title"), "Rechnung (Kopie)");
  EXPECT_EQ(Info(f, "Author"), "anna");
  const std::string exe = fs::path(fw::App().ExecutablePath().Utf8()).filename().string();
  EXPECT_EQ(Info(f, "Creator"), exe + " 1.2");
  EXPECT_EQ(Info(f, "Producer"), exe + " 1.2");
  // The creation date is the time of the save, told in the set zone.
  const std::string created = Info(f, "CreationDate");
  std::tm tm{};
  ASSERT_TRUE(strptime(created.c_str(), "%a %b %d %H:%M:%S %Y", &tm)) << created;
  tm.tm_isdst = -1;
  const std::time_t when = std::mktime(&tm);
  EXPECT_LE(std::abs(std::difftime(when, std::time(nullptr))), 120) << created;

  // Explicit texts are taken as they are.
  CQVRPDF_ExportFilter filter(At("own.pdf"));
  filter.PDF_ShowSaveDialog = false;
  filter.PDF_Creator = "Ersteller";
  filter.PDF_Producer = "Hersteller";
  filter.PDF_Subject = "Betreff";
  filter.PDF_Keywords = "a, b";
  ASSERT_TRUE(r.ExportTo(&filter));
  EXPECT_EQ(Info(root / "own.pdf", "Creator"), "Ersteller");
  EXPECT_EQ(Info(root / "own.pdf", "Producer"), "Hersteller");
  EXPECT_EQ(Info(root / "own.pdf", "Subject"), "Betreff");
  EXPECT_EQ(Info(root / "own.pdf", "Keywords"), "a, b");
}

// ---- by page file name ---------------------------------------------------------------------

TEST_F(PdfExport, ByNameOneFilePerRunOfPages) {
  struct Case {
    std::vector<std::string> names;
    std::string title;
    std::vector<std::string> files;  // sorted
    std::vector<std::string> pages;  // per file, as files
  };
  const Case cases[] = {
      {{"A", "A", "B"}, "T", {"A", "B"}, {"2", "1"}},
      {{"A", "B", "A"}, "T", {"A", "B"}, {"1", "1"}},  // the third document is saved as A again
      {{"Rechnung", "rechnung"}, "T", {"Rechnung"}, {"2"}},
      // Runs without a name go under the title, or "Dokument".
      {{"", "", "B"}, "Liste", {"B", "Liste.pdf"}, {"1", "2"}},
      {{"A", ""}, "", {"A", "Dokument.pdf"}, {"1", "1"}},
      // A name is one component inside the folder.
      {{"x/y", "a:b", "..", "../../weg"}, "T", {"..-..-weg", "T.pdf", "a-b", "x-y"}, {"1", "1", "1", "1"}},
      // Names that become the same file name keep their files apart.
      {{"x/y", "x:y", "x/y", ""}, "x-y", {"x-y", "x-y (2)", "x-y.pdf"}, {"1", "1", "1"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const fs::path folder = root / ("out" + std::to_string(++n));
    fs::create_directories(folder);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < c.names.size(); ++i) texts.push_back("Seite " + std::to_string(i + 1));
    TestReport r;
    r.Title = fw::String(c.title);
    AddPages(r, texts, c.names);
    RecordingReceiver rec;
    r.MessageReceiver = &rec;
    ReportOutput out = r.PDF_Save_ByPageFileName(At(folder.filename().string()), false, false);
    ASSERT_TRUE(out.ok) << out.error.Utf8();
    EXPECT_EQ(Files(folder), c.files);
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      EXPECT_EQ(Info(folder / c.files[i], "Pages"), c.pages[i]) << c.files[i];
      EXPECT_TRUE(support::QpdfCheckPasses((folder / c.files[i]).string()));
    }
    // The progress runs on over all documents.
    std::vector<std::string> expected = {"start:PDF erstellen...:" + std::to_string(c.names.size())};
    for (std::size_t i = 1; i <= c.names.size(); ++i) expected.push_back("value:" + std::to_string(i));
    expected.push_back("end");
    EXPECT_EQ(rec.messages, expected);
  }
  // Nothing was written beside the folders.
  for (const auto& e : fs::directory_iterator(root)) EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST_F(PdfExport, AFailureReachesTheCallerWithTheFilesWrittenSoFar) {
  // The second file cannot be written (a folder holds its name): the third still is.
  fs::create_directories(root / "out" / "B");
  TestReport r;
  AddPages(r, {"1", "2", "3"}, {"A", "B", "C"});
  ReportOutput out = r.PDF_Save_ByPageFileName(At("out"), false, false);
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.error.IsEmpty());
  ASSERT_EQ(out.files.size(), 2u);
  EXPECT_EQ(fs::path(out.files[0].Utf8()).filename(), "A");
  EXPECT_EQ(fs::path(out.files[1].Utf8()).filename(), "C");

  // An export that ends early (a chart whose drawing fails on the third
  // page) tells the files it had written; the chart is back in its place.
  struct BadChart : CQVRChart_Bars {
    using CQVRChart_Bars::CQVRChart_Bars;
    fw::Ref<fw::Group2D> getDrawChartObjekt(bool) override { throw std::runtime_error("kaputt"); }
  };
  TestReport broken;
  AddPages(broken, {"1", "2", "3"}, {"A", "B", "C"});
  auto chart = fw::New<BadChart>(30, 40, 100, 50);
  chart->Scale = 50;
  broken.Page_Get(3)->Element_Add(chart);
  fs::create_directories(root / "out2");
  ReportOutput ended = broken.PDF_Save_ByPageFileName(At("out2"), false, false);
  EXPECT_FALSE(ended.ok);
  EXPECT_EQ(ended.files.size(), 2u);
  EXPECT_EQ(Files(root / "out2"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(chart->Left_Pixel, modPrintingGlobals::MMToPixel(30));  // built in millimetres
  EXPECT_EQ(chart->Top_Pixel, modPrintingGlobals::MMToPixel(40));
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 288);
}

// ---- dialog and confirmation ---------------------------------------------------------------

TEST_F(PdfExport, TheSaveDialogStartsInTheDocumentsFolderWithTheTitle) {
  const fs::path docs = fs::path(std::getenv("HOME")) / "Documents";
  fs::create_directories(docs);
  TestReport r;
  r.Title = "Angebot 7/2026";
  AddPages(r, {"Eins"});
  Expect::SaveFile(fw::String((root / "gewaehlt.pdf").string()));
  ReportOutput out = r.PDF_Save_AllPages(nullptr, false, false, false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  ASSERT_EQ(out.files.size(), 1u);
  EXPECT_EQ(out.files[0].Utf8(), (root / "gewaehlt.pdf").string());
  ASSERT_FALSE(fw::testing::Recorded::FileDialogs().empty());
  const auto& dialog = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(dialog.suggestedName.Utf8(), "Angebot 7-2026.pdf");
  EXPECT_EQ(fs::path(dialog.folder.Utf8()).lexically_normal().string(), docs.lexically_normal().string());
  EXPECT_EQ(dialog.title.Utf8(), "Speichern als PDF");

  // Cancelled: a failure, nothing written.
  Expect::SaveFile(nullptr);
  ReportOutput cancelled = r.PDF_Save_AllPages(nullptr, false, false, false);
  EXPECT_FALSE(cancelled.ok);
  EXPECT_FALSE(cancelled.error.IsEmpty());
  EXPECT_TRUE(cancelled.files.empty());
  EXPECT_EQ(Files(docs), std::vector<std::string>{});
}

TEST_F(PdfExport, TheConfirmationShowsOnlyAfterAFileWasWritten) {
  TestReport r;
  AddPages(r, {"Eins"}, {"A"});
  const auto before = fw::testing::Recorded::Messages().size();
  {
    CQVRPDF_ExportFilter f(At("ok.pdf"));
    f.PDF_ShowSaveDialog = false;
    f.ShowMessageAfterExport = true;
    Expect::Message().Answer(1);
    ASSERT_TRUE(r.ExportTo(&f));
    ASSERT_EQ(fw::testing::Recorded::Messages().size(), before + 1);
    EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(),
              "Das Dokument wurde erfolgreich unter \n \"" + (root / "ok.pdf").string() + "\" \n gespeichert.");
  }
  {
    fs::create_directories(root / "viele");
    CQVRPDF_ExportFilter f(At("viele"));
    f.PDF_UsePageNameAsFileName = true;
    f.PDF_ShowSaveDialog = false;
    f.ShowMessageAfterExport = true;
    Expect::Message().Answer(1);
    ASSERT_TRUE(r.ExportTo(&f));
    EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(),
              "Die Dokumente wurde erfolgreich unter \n \"" + (root / "viele").string() + "\" \n gespeichert.");
  }
  // A save that failed, a cancelled dialog, no page taken: no confirmation.
  const auto shown = fw::testing::Recorded::Messages().size();
  for (int c = 0; c < 3; ++c) {
    CQVRPDF_ExportFilter f(c == 0 ? At("fehlt/x.pdf") : At("y.pdf"));
    f.PDF_ShowSaveDialog = c == 1;
    f.PDF_OnlyCurrentPage = c == 2 ? 5 : 0;
    f.ShowMessageAfterExport = true;
    if (c == 1) Expect::SaveFile(nullptr);
    EXPECT_TRUE(r.ExportTo(&f));
    EXPECT_TRUE(f.SavedFiles().empty());
    EXPECT_FALSE(f.LastError().IsEmpty());
  }
  // Nor when one file of several could not be written.
  fs::create_directories(root / "teils" / "B");
  TestReport two;
  AddPages(two, {"1", "2"}, {"A", "B"});
  CQVRPDF_ExportFilter f(At("teils"));
  f.PDF_UsePageNameAsFileName = true;
  f.PDF_ShowSaveDialog = false;
  f.ShowMessageAfterExport = true;
  EXPECT_TRUE(two.ExportTo(&f));
  EXPECT_EQ(f.SavedFiles().size(), 1u);
  EXPECT_FALSE(f.LastError().IsEmpty());
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), shown);

  // An export on a worker thread writes its file and shows no box there.
  CQVRPDF_ExportFilter worker(At("faden.pdf"));
  worker.PDF_ShowSaveDialog = false;
  worker.ShowMessageAfterExport = true;
  bool walked = false;
  fw::Thread thread([&](fw::Thread&) { walked = two.ExportTo(&worker); });
  thread.Start();
  thread.Join();
  EXPECT_TRUE(walked);
  EXPECT_EQ(worker.SavedFiles().size(), 1u);
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), shown);
}

// ---- pictures --------------------------------------------------------------------------------

TEST_F(PdfExport, TheSameLogoOnEveryPageIsStoredOnce) {
  if (!testsupport::HaveTool("pdfimages")) GTEST_SKIP() << "pdfimages missing";
  // Loaded afresh for every page, as a layout's picture is.
  auto logo = [](fw::Color c) {
    auto p = fw::New<fw::Picture>(120, 60, 32);
    p->Graphics()->SetForeColor(c);
    p->Graphics()->FillRect(0, 0, 120, 60);
    p->Graphics()->SetForeColor(fw::Color::RGB(255, 255, 255));
    p->Graphics()->FillRect(10, 10, 30, 20);
    return p;
  };
  TestReport r;
  for (int i = 0; i < 8; ++i) {
    auto img = fw::New<CQVRImage>();
    img->Picture = logo(i == 7 ? fw::Color::RGB(0, 0, 200) : fw::Color::RGB(200, 0, 0));
    img->Left_Pixel = 20;
    img->Top_Pixel = 20;
    auto page = r.Page_Add();
    page->Element_Add(img);
    page->Element_Add(Line("Seite"));
  }
  ASSERT_TRUE(r.PDF_Save_AllPages(At("logo.pdf"), true, false, false).ok);
  EXPECT_TRUE(support::QpdfCheckPasses((root / "logo.pdf").string()));
  auto list = testsupport::RunTool({"pdfimages", "-list", (root / "logo.pdf").string()});
  ASSERT_TRUE(list);
  // One row per placement; the object column tells how many are stored.
  std::set<std::string> objects;
  int rows = 0;
  std::istringstream in(*list);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream cols(line);
    std::vector<std::string> c;
    for (std::string w; cols >> w;) c.push_back(w);
    ASSERT_GE(c.size(), 12u) << line;
    ++rows;
    objects.insert(c[10]);
    EXPECT_EQ(c[3], "120");
    EXPECT_EQ(c[4], "60");
  }
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(objects.size(), 2u);  // the red logo once, the blue one once
}

}  // namespace

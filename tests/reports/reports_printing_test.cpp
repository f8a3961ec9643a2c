// Printing a built report through the print seam: sheets, their order, the
// dialog's page range, landscape, the progress messages, the resolution
// during and after a print (also after a failure), and a layout built on
// the worker thread and printed end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "fw/Log.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"
#include "support/RecordingFilter.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace pg = modPrintingGlobals;
using support::RecordingReceiver;

namespace {

// Lets a test refuse printing by setting allowed to false, in place of the report's own check.
class PrintReport : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;
  bool allowed = true;

 protected:
  bool Print_Check() override { return allowed; }
};

// A chart that notes the resolution it is drawn at, or fails.
class ProbeChart : public CQVRChart_Bars {
 public:
  int seenDpi = 0;
  bool fail = false;
  // The resolution is noted before the throw, so seenDpi is set for a failing chart as well; 0
  // means that the chart was never drawn. Otherwise the base class draws as usual.
  fw::Ref<fw::Group2D> getDrawChartObjekt(bool forPreview) override {
    seenDpi = pg::Resolution_DPI();
    if (fail) throw std::runtime_error("Diagramm kaputt");
    return CQVRChart_Bars::getDrawChartObjekt(forPreview);
  }
};

fw::Ref<CQVRText> Line(const char* text) {
  auto t = fw::New<CQVRText>();
  t->Text = text;
  t->Left_Pixel = 20;
  t->Top_Pixel = 20;
  return t;
}

class Printing : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
    if (!testsupport::HaveTool("pdfinfo") || !testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "poppler missing";
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
    fw::SetLogSink([this](const fw::String& line) { log.push_back(line.Utf8()); });
    report.MessageReceiver = &rec;
    for (const char* t : {"Seite-Eins", "Seite-Zwei", "Seite-Drei"}) report.Page_Add()->Element_Add(Line(t));
  }
  void TearDown() override {
    fw::SetLogSink({});
    // Drops answers that a test queued but did not use, so that the next test does not receive
    // them.
    fw::testing::Expect::ClearDialogs();
    support::TempFolderTest::TearDown();
  }
  std::string Pdf(const std::string& name) const { return (root / name).string(); }
  std::string Info(const std::string& name) const {
    // A failed run becomes an empty text, so the searches in the tests fail instead of reading a
    // missing value.
    return testsupport::RunTool({"pdfinfo", Pdf(name)}).value_or("");
  }
  std::string Text(const std::string& name) const {
    return testsupport::RunTool({"pdftotext", "-layout", Pdf(name), "-"}).value_or("");
  }
  // The page texts in the order they were printed.
  std::vector<std::string> Order(const std::string& name) const {
    const std::string t = Text(name);
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const char* w : {"Seite-Eins", "Seite-Zwei", "Seite-Drei"})
      if (auto at = t.find(w); at != std::string::npos) found.emplace_back(at, w);
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
  // Declared before report, which keeps a pointer to it: members are destroyed in reverse order,
  // so the receiver outlives the report.
  RecordingReceiver rec;
  PrintReport report;
  std::vector<std::string> log;
};

TEST_F(Printing, AllPagesWithoutTheDialogOnTheirOwnSheets) {
  // The print target is queued before the call that uses it; this holds for every print in these
  // tests.
  fw::testing::Expect::Print(Pdf("all.pdf"));
  // Drops whatever arrived while the pages were built, so that the comparison below covers the
  // print alone.
  rec.messages.clear();
  ReportOutput out = report.Print_AllPages(false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  EXPECT_NE(Info("all.pdf").find("Pages:           3"), std::string::npos);
  EXPECT_EQ(Order("all.pdf"), (std::vector<std::string>{"Seite-Eins", "Seite-Zwei", "Seite-Drei"}));
  // The start message carries the number of pages, then one value follows for each page, and end
  // closes the run.
  EXPECT_EQ(rec.messages,
            (std::vector<std::string>{"start:Drucken...:3", "value:1", "value:2", "value:3", "end"}));
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_FALSE(fw::testing::Recorded::Prints().back().withDialog);
  bool logged = false;
  for (const auto& l : log) logged = logged || l.rfind("0 Print DPI: ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(Printing, TheDialogsPageRangeDecides) {
  struct Case {
    int first, last;
    // The range is limited to the three pages: 5 to 9 lies wholly behind the end and still prints
    // the last page, and 1 to 1000 prints all three.
    std::vector<std::string> pages;
  } cases[] = {{2, 2, {"Seite-Zwei"}}, {5, 9, {"Seite-Drei"}}, {1, 1000, {"Seite-Eins", "Seite-Zwei", "Seite-Drei"}}};
  int n = 0;
  for (const Case& c : cases) {
    // A new file for each case, so that Order cannot read the result of the case before.
    const std::string name = "range" + std::to_string(++n) + ".pdf";
    fw::testing::Expect::Print(Pdf(name), c.first, c.last, 2);
    ReportOutput out = report.Print_AllPages(true);
    ASSERT_TRUE(out.ok) << out.error.Utf8();
    EXPECT_EQ(Order(name), c.pages) << c.first << "-" << c.last;
    EXPECT_TRUE(fw::testing::Recorded::Prints().back().withDialog);
  }
  // A cancelled dialog prints nothing and sends no progress.
  rec.messages.clear();
  // A null path plays the part of the user cancelling the dialog. The result is then not ok but
  // marked as cancelled, which sets it apart from a refusal or an error.
  fw::testing::Expect::Print(nullptr);
  const ReportOutput cancelled = report.Print_AllPages(true);
  EXPECT_FALSE(cancelled.ok);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_TRUE(rec.messages.empty());
}

TEST_F(Printing, OnePageLandscapeAndRefusals) {
  report.Page_Setup(1, 4);
  fw::testing::Expect::Print(Pdf("one.pdf"));
  rec.messages.clear();
  ASSERT_TRUE(report.Print_Page(2, false).ok);
  EXPECT_EQ(Order("one.pdf"), (std::vector<std::string>{"Seite-Zwei"}));
  // A4 in points with the longer side first, so the sheet itself is landscape and not just the
  // setting.
  EXPECT_NE(Info("one.pdf").find("842 x 595"), std::string::npos) << Info("one.pdf");
  EXPECT_TRUE(fw::testing::Recorded::Prints().back().setup.Landscape());
  // A single page is announced with -1 in place of a page count, and no value messages follow.
  EXPECT_EQ(rec.messages, (std::vector<std::string>{"start:Drucken...:-1", "end"}));
  // No such page: no dialog, nothing printed.
  EXPECT_FALSE(report.Print_Page(9, true).ok);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  report.allowed = false;
  // A refusal by Print_Check is neither ok nor cancelled. No print was queued for it, as the check
  // comes before the dialog.
  const ReportOutput refused = report.Print_AllPages(true);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.cancelled);
  EXPECT_FALSE(report.Print_Page(1, true).ok);
  report.Page_Setup(2, 4);
}

TEST_F(Printing, PagesAreDrawnAtThePrintersResolutionWhichComesBackAlsoAfterAFailure) {
  auto probe = fw::New<ProbeChart>();
  // On page 1, so with fail set the very first page breaks the print.
  report.Page_Get(1)->Element_Add(probe);
  fw::testing::Expect::Print(Pdf("probe.pdf"));
  ASSERT_TRUE(report.Print_AllPages(false).ok);
  // While drawing, the global resolution is that of the printer; afterwards it has to be 288
  // again, or later output would be scaled wrongly.
  EXPECT_EQ(probe->seenDpi, fw::testing::Recorded::Prints().back().setup.HorizontalResolution());
  EXPECT_EQ(pg::Resolution_DPI(), 288);

  probe->fail = true;
  rec.messages.clear();
  fw::testing::Expect::Print(Pdf("fail.pdf"));
  ReportOutput out = report.Print_AllPages(false);
  // The exception does not leave the print call: its text arrives in the result and in the log,
  // and the end message is still sent so that a progress display can close.
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.error.Utf8().find("Diagramm kaputt"), std::string::npos);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_EQ(rec.messages.back(), "end");
  EXPECT_EQ(log.back(), "0 Fehler in CQVRReport.Print_AllPages: Diagramm kaputt");
  // The failed print aborted its job: not even a blank sheet was printed.
  EXPECT_FALSE(std::filesystem::exists(Pdf("fail.pdf")));
  fw::testing::Expect::Print(Pdf("fail2.pdf"));
  EXPECT_FALSE(report.Print_Page(1, false).ok);
  // Printing a single page logs under printPage, not under the name of the public method that was
  // called.
  EXPECT_EQ(log.back(), "0 Fehler in CQVRReport.printPage: Diagramm kaputt");
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_FALSE(std::filesystem::exists(Pdf("fail2.pdf")));
  // A page failing after others were drawn aborts the job as well.
  probe->fail = false;
  // This chart sits on page 3, so pages 1 and 2, with the first probe working again, are already
  // drawn when it throws. Neither the target nor its ".part" file may be left.
  auto late = fw::New<ProbeChart>();
  late->fail = true;
  report.Page_Get(3)->Element_Add(late);
  fw::testing::Expect::Print(Pdf("fail3.pdf"));
  EXPECT_FALSE(report.Print_AllPages(false).ok);
  EXPECT_FALSE(std::filesystem::exists(Pdf("fail3.pdf")));
  EXPECT_FALSE(std::filesystem::exists(Pdf("fail3.pdf") + ".part"));
}

// A layout built with field values on the worker thread, printed on the
// main thread.
class Invoice : public CQVRReport_FormKDF {
 public:
  using CQVRReport_FormKDF::CQVRReport_FormKDF;

 protected:
  // Replaces the placeholder wherever it occurs and returns other text unchanged, so "Seite 2"
  // passes through as it is.
  fw::String OnGetValue(const fw::String& text) override { return fw::ReplaceAll(text, "[kunde]", "Meier"); }
};

TEST_F(Printing, ALayoutBuiltOnTheWorkerPrintsEndToEnd) {
  Put("Rechnung.kdf",
      "[report]\r\npagecount=2\r\n\r\n[pg1]\r\npageformat=4\r\n\r\n[pg1.elements]\r\ncount=1\r\n\r\n"
      "[pg1.1]\r\nelement=Text\r\ntext=\"Kunde [kunde]\"\r\n\r\n[pg2]\r\npageformat=4\r\n\r\n[pg2.elements]\r\n"
      "count=1\r\n\r\n[pg2.1]\r\nelement=Text\r\ntop_mm=50\r\ntext=\"Seite 2\"\r\n");
  auto r = fw::New<Invoice>(At("Rechnung.kdf"), nullptr);
  // The lambda holds its own reference to the report. Join comes before the main thread touches
  // the report again, so the two threads never work on it at the same time.
  fw::Thread worker([r](fw::Thread&) { r->Execute(); });
  worker.Start();
  worker.Join();
  // An ASSERT, because printing makes sense only if Execute built both pages from the layout.
  ASSERT_EQ(r->Page_Count(), 2);
  fw::testing::Expect::Print(Pdf("invoice.pdf"));
  ASSERT_TRUE(r->Print_AllPages(false).ok);
  EXPECT_NE(Info("invoice.pdf").find("Pages:           2"), std::string::npos);
  const std::string text = Text("invoice.pdf");
  EXPECT_NE(text.find("Kunde Meier"), std::string::npos) << text;
  EXPECT_NE(text.find("Seite 2"), std::string::npos);
}

}  // namespace

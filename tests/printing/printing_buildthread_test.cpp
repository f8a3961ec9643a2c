// The preview's build thread: a report built on a real worker thread, told
// page by page, handed back through ReceiveMessage and shown on the main
// thread; a cancelled build; a build while the main thread measures text at
// another resolution.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fw/Application.h"
#include "fw/testing.h"
#include "fw/FolderItem.h"
#include "fw/Text.h"
#include "fw/testing_print.h"
#include "printing/cntPrintPreview.h"
#include "reports/CQVRReport_Form.h"
#include "reports/ReportObjects.h"
#include "support/RunTool.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// Builds `pages` pages of texts, measuring as it goes; waits at `gate`
// before each page while it is closed.
class SlowReport : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;
  int pages = 3;
  std::atomic<bool> gate{true};
  std::atomic<bool> started{false};
  std::vector<double> widths;
  std::vector<double> lefts;  // the left margin the build saw at each page
  std::thread::id builtOn;

 protected:
  void Build() override {
    builtOn = std::this_thread::get_id();
    started = true;
    for (int p = 0; p < pages && !Cancelled(); ++p) {
      while (!gate && !Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (Cancelled()) break;
      Page_AddNew();
      auto t = fw::New<CQVRText>();
      t->Text = "Zeile";
      t->Font->FontSize = 12;
      Page_Last()->Element_Add(t);
      widths.push_back(t->TextWidth_Pixel());
      lefts.push_back(pg::BorderLeft_Pixel());
    }
  }
};

void RunEventsUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    fw::Application::DoEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(BuildThread, BuildsOnAWorkerAndHandsTheReportToTheMainThread) {
  fw::testing::Enable();
  cntPrintPreview preview;
  auto report = fw::New<SlowReport>(&preview);
  fw::Ref<CQVRReport> shown;
  bool onMain = false;
  preview.OnReportFinish.Bind([&](cntPrintPreview& p) {
    shown = p.Report();
    onMain = fw::IsMainThread();
  });
  pg::SetBuildCancelled(true);  // a build clears the flag first
  preview.StartBuild(report);
  preview.WaitForBuild();
  EXPECT_NE(report->builtOn, std::this_thread::get_id());
  EXPECT_EQ(report->Page_Count(), 3);
  EXPECT_EQ(preview.Report(), nullptr);  // adopted on the main thread only
  RunEventsUntil([&] { return static_cast<bool>(shown); });
  EXPECT_EQ(shown.get(), report.get());
  EXPECT_EQ(preview.Report().get(), report.get());
  EXPECT_EQ(preview.PagesBuilt(), 3);
  EXPECT_TRUE(onMain);
}

TEST(BuildThread, ACancelledBuildStopsAndIsToldAtOnce) {
  fw::testing::Enable();
  cntPrintPreview preview;
  auto report = fw::New<SlowReport>(&preview);
  report->pages = 1000;
  report->gate = false;
  preview.StartBuild(report);
  while (!report->started) std::this_thread::yield();
  preview.CancelBuild();
  preview.WaitForBuild();
  RunEventsUntil([&] { return preview.Report() != nullptr; });
  EXPECT_EQ(preview.Report().get(), report.get());  // the pages so far
  EXPECT_LT(report->Page_Count(), 1000);
  EXPECT_FALSE(report->BuildFailed());
  pg::SetBuildCancelled(false);
}

TEST(BuildThread, TheMainThreadsResolutionNeverReachesTheBuild) {
  fw::testing::Enable();
  cntPrintPreview preview;
  auto report = fw::New<SlowReport>(&preview);
  report->pages = 20;
  report->gate = false;
  preview.StartBuild(report);
  while (!report->started) std::this_thread::yield();
  CQVRFont font;
  font.FontSize = 12;
  double mainWidth = 0;
  {
    pg::ResolutionScope at72(72);
    pg::SetBorderLeft_Pixel(0);  // the main thread's margin, not the build's
    report->gate = true;
    for (int i = 0; i < 200; ++i) mainWidth = pg::f_getStringWidth("Zeile", &font, true, false);
    EXPECT_EQ(pg::Resolution_DPI(), 72);
  }
  preview.WaitForBuild();
  ASSERT_EQ(report->widths.size(), 20u);
  // The build measured at its own 288 dpi throughout.
  auto t = fw::New<CQVRText>();
  t->Text = "Zeile";
  t->Font->FontSize = 12;
  t->calculateHeight();
  const double expected = t->TextWidth_Pixel();
  for (double w : report->widths) EXPECT_NEAR(w, expected, 1e-9);
  for (double l : report->lefts) EXPECT_NEAR(l, report->BorderLeft_Pixel(), 1e-12);
  EXPECT_NEAR(report->BorderLeft_Pixel(), pg::MMToPixel(15), 1e-9);
  pg::SetBorderLeft_Pixel(pg::MMToPixel(15));
  EXPECT_GT(mainWidth, 0);
}

TEST(BuildThread, AnExportWaitsForTheRunningBuild) {
  fw::testing::Enable();
  cntPrintPreview preview;
  auto report = fw::New<SlowReport>(&preview);
  report->pages = 2;
  report->gate = false;
  preview.StartBuild(report);
  while (!report->started) std::this_thread::yield();
  auto other = fw::New<CQVRReport>();
  other->Page_Add();
  std::atomic<bool> exported{false};
  std::thread exporter([&] {
    CQVRExport_Filter filter;
    other->ExportTo(&filter);
    exported = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(exported);  // the build holds the engine
  report->gate = true;
  exporter.join();
  preview.WaitForBuild();
  EXPECT_TRUE(exported);
  EXPECT_EQ(report->Page_Count(), 2);
}

// The program's own document layout, its title answered by the value hook,
// built by the preview's build thread and printed through the print seam.
class DocumentReport : public CQVRReport_FormKDF {
 public:
  using CQVRReport_FormKDF::CQVRReport_FormKDF;

 protected:
  fw::String OnGetValue(const fw::String& text) override {
    return text == "Dokument" ? fw::String("Rechnung 2026-042") : text;
  }
};

TEST(BuildThread, TheProgramsLayoutBuildsOnTheWorkerAndPrints) {
  fw::testing::Enable();
  if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  cntPrintPreview preview;
  auto layout = fw::GetFolderItem(fw::String(std::string(ZOV_SOURCE_DIR) + "/share/reports/Doc.kdf"));
  auto report = fw::New<DocumentReport>(layout, &preview);
  ASSERT_TRUE(report->Loaded());
  preview.StartBuild(report);
  preview.WaitForBuild();
  ASSERT_FALSE(report->BuildFailed()) << report->BuildFailure().Utf8();
  ASSERT_EQ(report->Page_Count(), 1);
  RunEventsUntil([&] { return preview.PagesBuilt() == 1; });
  EXPECT_EQ(preview.PagesBuilt(), 1);
  const std::string pdf = std::string(std::getenv("HOME")) + "/doc.pdf";
  fw::testing::Expect::Print(fw::String(pdf));
  ReportOutput out = report->Print_AllPages(false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  const auto text = testsupport::RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Rechnung 2026-042"), std::string::npos) << *text;
}

// The thread tells its receiver exactly once and only after the report's
// Execute has returned: a normal end, a cancel inside the build (told by
// the worker as it leaves) and a cancel before the start (told at once,
// nothing built).
struct Told : CQVRMessageReceiver {
  std::atomic<int> count{0};
  std::atomic<bool> inBuildWhenTold{false};
  fw::Ref<CQVRReport> report;
  std::atomic<bool>* inBuild = nullptr;
  void ReceiveMessage(const fw::Ref<CQVRReport>& r) override {
    if (inBuild && *inBuild) inBuildWhenTold = true;
    report = r;
    ++count;
  }
};

class GatedReport : public CQVRReport {
 public:
  std::atomic<bool> inBuild{false};
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};

 protected:
  void Build() override {
    inBuild = true;
    entered = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!Cancelled()) Page_AddNew();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inBuild = false;
  }
};

TEST(BuildThread, TheThreadTellsOnceAfterExecute) {
  for (const char* mode : {"normal", "cancel inside", "cancel before"}) {
    SCOPED_TRACE(mode);
    auto told = std::make_shared<Told>();
    auto report = fw::New<GatedReport>();
    report->SetCancelToken(std::make_shared<std::atomic<bool>>(false));
    told->inBuild = &report->inBuild;
    CQVRThread thread(told);
    thread.eoReport = report;
    const std::string m = mode;
    if (m == "cancel before") {
      thread.Terminate();
      EXPECT_EQ(told->count, 1);  // at once
      thread.Run();
    } else {
      thread.Run();
      while (!report->entered) std::this_thread::yield();
      if (m == "cancel inside") {
        thread.Terminate();
        EXPECT_EQ(told->count, 0);  // the worker is still inside
        EXPECT_TRUE(report->CancelToken()->load());
      }
      report->release = true;
    }
    thread.Join();
    EXPECT_EQ(told->count, 1);
    EXPECT_FALSE(told->inBuildWhenTold);
    EXPECT_EQ(told->report.get(), report.get());
    EXPECT_EQ(report->Page_Count(), m == "normal" ? 1 : 0);
    EXPECT_EQ(report->entered.load(), m != "cancel before");
    thread.Terminate();  // after the end: nothing more
    EXPECT_EQ(told->count, 1);
    EXPECT_EQ(report->CancelToken()->load(), m != "normal");
  }
}

// Each build reads its own token: cancelling one build does not stop
// another, and the program's flag is read only by a report without token.
TEST(BuildThread, EachBuildReadsItsOwnCancelToken) {
  struct Probe : CQVRReport {
    bool Seen() const { return Cancelled(); }
  };
  Probe a, b, plain;
  a.SetCancelToken(std::make_shared<std::atomic<bool>>(false));
  b.SetCancelToken(std::make_shared<std::atomic<bool>>(false));
  a.CancelToken()->store(true);
  EXPECT_TRUE(a.Seen());
  EXPECT_FALSE(b.Seen());
  pg::SetBuildCancelled(true);
  EXPECT_FALSE(b.Seen());
  EXPECT_TRUE(plain.Seen());
  pg::SetBuildCancelled(false);
  EXPECT_FALSE(plain.Seen());
}

}  // namespace

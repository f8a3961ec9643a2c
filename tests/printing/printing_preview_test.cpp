// The preview container in a host window: the build from the chooser, the
// page count while it runs, cancelling, the host without a report, the
// refresh rules, closing during a build, the wait cursor, the debug help
// tags, the zoom steps with their scroll ranges and the wheel's page turns.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "controls/labLabel.h"
#include "controls/lstPopup.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/PagePanel.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/CQVRPageSwitch.h"
#include "printing/cntPrintPreview.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;
using fw::String;

namespace {

// Makes `pages` pages, sleeping `pageMs` in each and checking its cancel
// token before each. `inBuild` is true while the worker is inside Build.
class SlowReport : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;
  int pages = 3;
  int pageMs = 0;
  std::atomic<bool> inBuild{false};
  std::atomic<bool> built{false};

 protected:
  void Build() override {
    inBuild = true;
    for (int p = 0; p < pages && !Cancelled(); ++p) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pageMs));
      if (Cancelled()) break;
      auto page = Page_Add();
      auto t = fw::New<CQVRText>();
      t->Text = "Seite " + fw::Str(static_cast<std::int32_t>(p + 1));
      t->Font->FontSize = 12;
      page->Element_Add(t);
    }
    built = true;
    inBuild = false;
  }
};

bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class Preview : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }

  void SetUp() override {
    pg::SetBuildCancelled(false);
    window = fw::New<fw::Window>();
    window->SetWidth(900);
    window->SetHeight(400);
    preview = fw::New<cntPrintPreview>();
    preview->OnReportBuild = [this](cntPrintPreview& p, const String& name) -> fw::Ref<CQVRReport> {
      asked.push_back(name.Utf8());
      if (onBuild) return onBuild(p, name);
      return MakeReport(3, 0);
    };
    preview->OnReportFinish = [this](cntPrintPreview& p) {
      ++finished;
      if (auto r = p.Report().As<SlowReport>()) adoptedInBuild = adoptedInBuild || r->inBuild;
    };
    preview->EmbedWithin(*window, 0, 0);
    window->Show();
    fw::testing::ProcessEvents();
  }

  void TearDown() override {
    if (window && !window->IsClosed()) window->Close();
    fw::testing::ProcessEvents();
    preview = nullptr;
    window = nullptr;
    fw::App().SetMouseCursor(fw::MouseCursor::Nil);
  }

  fw::Ref<SlowReport> MakeReport(int pages, int pageMs, bool withPreview = false) {
    auto r = withPreview ? fw::New<SlowReport>(preview.get()) : fw::New<SlowReport>();
    r->pages = pages;
    r->pageMs = pageMs;
    last = r;
    return r;
  }

  // Fills the chooser as the central view does and selects `key`.
  void Choose(const char* key, bool build = true) {
    preview->Choice_ClearReports();
    preview->Choice_Append("Rechnung", "Invoice1");
    preview->Choice_Append("Kundenliste", "Kunden - Personen");
    preview->Choice_Sel(key, build);
  }

  bool WaitShown() {
    return RunUntil([&] { return !preview->Building(); });
  }

  fw::Ref<fw::Window> window;
  fw::Ref<cntPrintPreview> preview;
  std::function<fw::Ref<CQVRReport>(cntPrintPreview&, const String&)> onBuild;
  std::vector<std::string> asked;
  fw::Ref<SlowReport> last;
  int finished = 0;
  bool adoptedInBuild = false;
};

TEST_F(Preview, TheLayoutIsTheContainersTable) {
  EXPECT_EQ(preview->Width(), 847);
  EXPECT_EQ(preview->Height(), 308);
  EXPECT_EQ(preview->cnvPreview().Width(), 818);
  EXPECT_EQ(preview->cnvPreview().Height(), 249);
  EXPECT_EQ(preview->scbVertical().Width(), 15);
  EXPECT_EQ(preview->scbHorizontal().Height(), 15);
  EXPECT_EQ(preview->labReportChoice().Text().Utf8(), "Was:");
  EXPECT_EQ(preview->labZoom().Text().Utf8(), "Ansicht:");
  EXPECT_EQ(preview->btnCancelReportCreate().Caption().Utf8(), "Abbrechen");
  EXPECT_TRUE(preview->btnCancelReportCreate().Visible());
  EXPECT_FALSE(preview->btnPrint().Visible());
  EXPECT_EQ(preview->btnPrint().HelpTag().Utf8(), "Drucken...");
  // The zoom list starts at "100 %"; the chooser is empty and nothing built.
  const lstPopup& zoom = preview->lstZoom();
  ASSERT_EQ(zoom.ListCount(), 5);
  const char* captions[] = {"ganze Seite", "Seitenbreite", "50 %", "75 %", "100 %"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zoom.List(i).Utf8(), captions[i]);
  EXPECT_EQ(zoom.ListIndex(), 4);
  EXPECT_EQ(preview->Choice_Count(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(preview->Report_Title().Utf8(), "");
  // The page area shows from the container's first paint.
  EXPECT_TRUE(preview->cnvPreview().Visible());
  // Opening puts PDF_Compress back to False.
  auto other = fw::New<cntPrintPreview>();
  other->PDF_Compress = true;
  other->EmbedWithin(*window, 0, 0);
  fw::testing::ProcessEvents();
  EXPECT_FALSE(other->PDF_Compress);
  // Resizing the container keeps the page area's distances to its edges.
  preview->SetWidth(947);
  preview->SetHeight(408);
  EXPECT_EQ(preview->cnvPreview().Width(), 918);
  EXPECT_EQ(preview->cnvPreview().Height(), 349);
}

// A preview not on screen (on a page not shown, as on the main window at
// start) composes no page area until it paints, also when its zoom is set.
TEST_F(Preview, APageAreaNotShownIsComposedWhenItsPageShows) {
  EXPECT_TRUE(preview->ComposedPicture());
  static const fw::ControlSpec kControls[] = {
      {"pages", -1, "PagePanel", nullptr, 0, 0, 0, 900, 400, "", -1, nullptr, {{"PanelCount", 2}}},
      {"other", -1, "cntPrintPreview", "pages", 2, 0, 0, 880, 380, "", -1, nullptr, {}},
  };
  auto w = fw::New<fw::Window>();
  w->SetWidth(900);
  w->SetHeight(400);
  fw::BuildForm(*w, kControls);
  w->Show();
  fw::testing::ProcessEvents();
  auto& other = w->Get<cntPrintPreview>("other");
  // The zoom the main window restores at start.
  other.lstZoom().SetListIndex(3);
  EXPECT_EQ(other.lstZoom().ListIndex(), 3);
  EXPECT_FALSE(other.ComposedPicture());
  w->Get<fw::PagePanel>("pages").SetValue(1);
  ASSERT_TRUE(RunUntil([&] { return other.ComposedPicture() != nullptr; }));
  EXPECT_EQ(other.ComposedPicture()->Width(), other.cnvPreview().Width());
  w->Close();
  fw::testing::ProcessEvents();
}

TEST_F(Preview, ABuildCountsItsPagesAndShowsPageOne) {
  onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(3, 60, true); };
  Choose("Invoice1");
  ASSERT_EQ(asked, std::vector<std::string>{"Invoice1"});
  EXPECT_EQ(preview->StateText().Utf8(), "Bitte warten...");
  EXPECT_FALSE(preview->lstReportChoice().Enabled());
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);
  std::vector<int> counts;
  ASSERT_TRUE(RunUntil([&] {
    const int c = preview->PageSwitchCount();
    if (preview->Building() && c > 0 && (counts.empty() || counts.back() != c)) counts.push_back(c);
    return !preview->Building();
  }));
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(preview->CurrentPage, 1);
  EXPECT_EQ(preview->PageSwitchIndex(), 1);
  EXPECT_EQ(preview->PageSwitchCount(), 3);
  EXPECT_EQ(preview->Report_Title().Utf8(), "Rechnung");
  EXPECT_EQ(preview->Report()->Title.Utf8(), "Rechnung");
  EXPECT_EQ(preview->Report()->Name.Utf8(), "Invoice1");
  EXPECT_EQ(preview->StateText().Utf8(), "");
  EXPECT_TRUE(preview->PageBuffer());
  EXPECT_FALSE(preview->btnCancelReportCreate().Visible());
  EXPECT_TRUE(preview->btnPrint().Enabled());
  EXPECT_TRUE(preview->lstReportChoice().Enabled());
  // The wait cursor is gone, its count at 0.
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);
  EXPECT_EQ(preview->WaitCount(), 0);
  // Choosing the entry already shown builds nothing.
  preview->Choice_Sel("Invoice1", true);
  EXPECT_EQ(asked.size(), 1u);
}

// The cancel button and the Escape key: the state text, the disabled
// button, the pages built so far shown once the worker is out of the
// build, and nothing delivered afterwards.
TEST_F(Preview, CancellingShowsThePagesSoFar) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Escape" : "Abbrechen");
    finished = 0;
    adoptedInBuild = false;
    onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(1000, 300, true); };
    if (preview->Choice_Count() == 0) Choose("Invoice1");
    else preview->Report_Refresh(true);
    ASSERT_TRUE(preview->Building());
    fw::Ref<SlowReport> report = last;
    ASSERT_TRUE(RunUntil([&] { return preview->PagesBuilt() >= 3; }));
    if (byKey) {
      EXPECT_TRUE(preview->Event_KeyDown(String(std::string(1, '\x1b'))));
    } else {
      fw::testing::Sim::Click(preview->btnCancelReportCreate(), 5, 5);
    }
    EXPECT_EQ(preview->StateText().Utf8(), "Druckausgabe wird abgebrochen...");
    EXPECT_FALSE(preview->btnCancelReportCreate().Enabled());
    EXPECT_TRUE(pg::BuildCancelled());
    ASSERT_TRUE(WaitShown());
    EXPECT_FALSE(adoptedInBuild);
    EXPECT_EQ(preview->Report().get(), report.get());
    const int shown = report->Page_Count();
    EXPECT_GE(shown, 3);
    EXPECT_LT(shown, 1000);
    EXPECT_EQ(preview->PageSwitchCount(), shown);
    EXPECT_EQ(preview->CurrentPage, 1);
    EXPECT_EQ(finished, 1);
    // Nothing comes afterwards.
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(report->Page_Count(), shown);
  }
  // Escape without a build is taken and only sets the flag, which the
  // next build clears.
  EXPECT_TRUE(preview->Event_KeyDown(String(std::string(1, '\x1b'))));
  EXPECT_TRUE(pg::BuildCancelled());
  onBuild = nullptr;
  preview->Report_Refresh(true);
  EXPECT_FALSE(pg::BuildCancelled());
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(last->Page_Count(), 3);
}

// A container whose chooser has entries when it opens builds the first;
// the wheel never changes the chooser's entry.
TEST_F(Preview, OpeningWithEntriesBuildsTheFirst) {
  auto other = fw::New<cntPrintPreview>();
  std::vector<std::string> names;
  other->OnReportBuild = [&](cntPrintPreview&, const String& name) -> fw::Ref<CQVRReport> {
    names.push_back(name.Utf8());
    return MakeReport(2, 0);
  };
  other->Choice_Append("Kundenliste", "Kunden - Personen");
  other->Choice_Append("Rechnung", "Invoice1");
  other->EmbedWithin(*window, 0, 0);
  EXPECT_EQ(names, std::vector<std::string>{"Kunden - Personen"});
  ASSERT_TRUE(RunUntil([&] { return !other->Building(); }));
  EXPECT_EQ(other->Report_Title().Utf8(), "Kundenliste");
  EXPECT_TRUE(other->lstReportChoice_MouseWheel(other->lstReportChoice(), 5, 5, 0, 1));
  fw::testing::Sim::Wheel(other->lstReportChoice(), 5, 5, 0, 1);
  EXPECT_EQ(other->lstReportChoice().ListIndex(), 0);
  EXPECT_EQ(names.size(), 1u);
}

TEST_F(Preview, AHostWithoutReportShowsNoOutput) {
  onBuild = [](cntPrintPreview&, const String&) { return fw::Ref<CQVRReport>(); };
  Choose("Invoice1");
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(preview->Report());
  EXPECT_EQ(preview->Report()->Page_Count(), 0);
  EXPECT_EQ(preview->CurrentPage, 0);
  EXPECT_EQ(preview->StateText().Utf8(), "Keine Druckausgabe möglich.");
  EXPECT_TRUE(preview->btnPrint().Enabled());
  EXPECT_TRUE(preview->btnModify().Enabled());
  // The composed page area carries the white state text on the grey.
  auto composed = preview->ComposedPicture();
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->Pixel(2, 2), fw::Color::RGB(133, 128, 122));
}

TEST_F(Preview, RefreshRules) {
  // Nothing pending: no build.
  preview->Report_Refresh(false);
  EXPECT_TRUE(asked.empty());
  // An empty chooser: cleared, finished, the host not asked.
  preview->Report_Refresh(true);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(preview->Report());
  // A selection without build waits for the next refresh, which builds it.
  Choose("Kunden - Personen", false);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(preview->Report_RefreshNeeded);
  EXPECT_EQ(preview->Report_Name().Utf8(), "Kunden - Personen");
  preview->Report_Refresh(false);
  EXPECT_EQ(asked, std::vector<std::string>{"Kunden - Personen"});
  ASSERT_TRUE(WaitShown());
  EXPECT_FALSE(preview->Report_RefreshNeeded);
  // The central view's order: refill, select with build, refresh: one build,
  // also once it is shown.
  asked.clear();
  Choose("Invoice1");
  preview->Report_Refresh(true);
  preview->Choice_Sel("Invoice1", true);
  EXPECT_EQ(asked, std::vector<std::string>{"Invoice1"});
  ASSERT_TRUE(WaitShown());
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(asked, std::vector<std::string>{"Invoice1"});
  EXPECT_FALSE(preview->Building());
  // An unknown key selects the first entry (selected already: nothing).
  asked.clear();
  preview->Choice_Sel("gibt es nicht", true);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(preview->Choice_PosOfName("Kunden - Personen"), 1);
  EXPECT_EQ(preview->Choice_PosOfName("gibt es nicht"), -1);
}

// A key no entry has (a form's caption) changes nothing: it neither selects
// the first entry nor waits for the running build to be made after it.
TEST_F(Preview, AKeyNoEntryHasChangesNothing) {
  preview->Choice_ClearReports();
  preview->Choice_Append("Rechnung", "Invoice1");
  preview->Choice_Append("Rechnung blau", "Invoicemodern");
  preview->Choice_Sel("Rechnung blau", true);
  EXPECT_EQ(preview->lstReportChoice().ListIndex(), -1);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(preview->Building());
  onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(3, 40); };
  preview->Choice_Sel("Invoicemodern", true);
  ASSERT_TRUE(preview->Building());
  fw::testing::ProcessEvents();  // a later turn: a new request
  preview->Choice_Sel("Rechnung blau", true);
  ASSERT_TRUE(WaitShown());
  RunUntil([] { return false; }, 200);
  EXPECT_EQ(asked, std::vector<std::string>{"Invoicemodern"});
  EXPECT_EQ(preview->Report()->Name.Utf8(), "Invoicemodern");
  EXPECT_EQ(preview->Report_Title().Utf8(), "Rechnung blau");
  EXPECT_FALSE(preview->Building());
}

// A preview asked for during a build (refresh, or a new record's choice) is
// built after it, once; the chooser keeps the entry being built meanwhile.
TEST_F(Preview, APreviewAskedForDuringABuildIsBuiltAfterIt) {
  onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(3, 40); };
  Choose("Invoice1");
  ASSERT_TRUE(preview->Building());
  fw::testing::ProcessEvents();  // a later turn: a new request
  preview->Report_Refresh(true);
  Choose("Kunden - Personen");
  preview->Report_Refresh(true);
  EXPECT_EQ(asked, std::vector<std::string>{"Invoice1"});
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 2 && !preview->Building(); }));
  EXPECT_EQ(asked, (std::vector<std::string>{"Invoice1", "Kunden - Personen"}));
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(preview->Report()->Name.Utf8(), "Kunden - Personen");
  EXPECT_EQ(preview->Report_Title().Utf8(), "Kundenliste");
}

// A cancelled build has ended before the next one starts, and each build
// has its own cancel token: the new build is not stopped by the old cancel.
TEST_F(Preview, ANewBuildStartsOnlyAfterTheCancelledOneEnded) {
  std::vector<bool> previousInBuild;
  onBuild = [&](cntPrintPreview&, const String&) {
    if (last) previousInBuild.push_back(last->inBuild);
    return MakeReport(last ? 4 : 1000, last ? 0 : 50, true);
  };
  Choose("Invoice1");
  fw::Ref<SlowReport> first = last;
  ASSERT_TRUE(RunUntil([&] { return preview->PagesBuilt() >= 1; }));
  preview->Report_Cancel();
  preview->Report_Refresh(true);
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 2 && !preview->Building(); }));
  EXPECT_EQ(previousInBuild, std::vector<bool>{false});
  EXPECT_TRUE(first->CancelToken()->load());
  EXPECT_FALSE(last->CancelToken()->load());
  EXPECT_EQ(last->Page_Count(), 4);
  EXPECT_EQ(preview->Report().get(), last.get());
}

// While a build runs the report held before it stays on its page and zoom.
TEST_F(Preview, PageMovesAndZoomWaitForTheRunningBuild) {
  Choose("Invoice1");
  ASSERT_TRUE(WaitShown());
  preview->GoTo_Page(2, true);
  ASSERT_EQ(preview->CurrentPage, 2);
  const double scale = preview->ScaleFactor();
  onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(3, 80); };
  preview->Report_Refresh(true);
  ASSERT_TRUE(preview->Building());
  preview->GoTo_NextPage(true);
  preview->GoTo_FirstPage();
  preview->GoTo_Page(3, true);
  EXPECT_EQ(preview->CurrentPage, 2);
  preview->Zoom_Preview("50 %", true);
  preview->Zoom_Preview("ganze Seite", false);
  EXPECT_EQ(preview->ScaleFactor(), scale);
  EXPECT_EQ(preview->lstZoom().Data_Caption(-1).Utf8(), "100 %");
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(preview->CurrentPage, 1);
}

// Closing the window during a build cancels it and waits for the worker:
// nothing is shown or finished, the cursor stops, no delivery comes late.
TEST_F(Preview, ClosingDuringABuildWaitsForTheWorker) {
  onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(1000, 20, true); };
  Choose("Invoice1");
  ASSERT_TRUE(RunUntil([&] { return preview->PagesBuilt() >= 2; }));
  fw::Ref<SlowReport> report = last;
  window->Close();
  EXPECT_FALSE(report->inBuild);  // the worker has left the build
  EXPECT_TRUE(report->built);
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);
  const int pages = report->Page_Count();
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(preview->Report());
  EXPECT_EQ(report->Page_Count(), pages);
  // The container goes while nothing of the build is left to reach it.
  preview = nullptr;
  RunUntil([] { return false; }, 50);
}

// The host's handler runs a nested loop in which the window closes and the
// last reference to the container goes: the build start notices, builds
// nothing, and the container goes once the call has returned.
TEST_F(Preview, TheContainerGoingDuringTheHostsQuestionIsNoticed) {
  std::weak_ptr<cntPrintPreview> weak = preview.Shared();
  cntPrintPreview* raw = preview.get();
  onBuild = [&](cntPrintPreview&, const String&) {
    window->Close();
    window = nullptr;
    preview = nullptr;  // the last reference to the container
    fw::testing::ProcessEvents();
    return fw::Ref<CQVRReport>(MakeReport(3, 0));
  };
  raw->Choice_ClearReports();
  raw->Choice_Append("Rechnung", "Invoice1");
  raw->Choice_Sel("Invoice1", true);
  ASSERT_EQ(asked.size(), 1u);
  RunUntil([&] { return weak.expired(); }, 1000);
  EXPECT_TRUE(weak.expired());
  RunUntil([] { return false; }, 50);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(last->built);  // never started
}

TEST_F(Preview, WaitCursorNestsAndNeverGoesBelowZero) {
  onBuild = [this](cntPrintPreview&, const String&) { return MakeReport(3, 30); };
  Choose("Invoice1");
  EXPECT_EQ(preview->WaitCount(), 1);
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);
  // Over the cancel button the arrow; leaving it brings the wait cursor back.
  preview->btnCancelReportCreate_MouseEnter(preview->btnCancelReportCreate());
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::StandardPointer);
  preview->btnCancelReportCreate_MouseExit(preview->btnCancelReportCreate());
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(preview->WaitCount(), 0);  // the end stops twice: still 0
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);
  preview->GoTo_Page(3, true);
  EXPECT_EQ(preview->WaitCount(), 0);
}

TEST_F(Preview, DebugInfoGoesToTheHelpTags) {
  Choose("Invoice1");
  ASSERT_TRUE(WaitShown());
  EXPECT_TRUE(fw::EndsWith(preview->labReportChoice().HelpTag(), " ms")) << preview->labReportChoice().HelpTag().Utf8();
  EXPECT_NE(fw::InStr(preview->labReportChoice().HelpTag(), " s = "), 0);
  preview->GoTo_NextPage(true);
  EXPECT_TRUE(fw::EndsWith(preview->labZoom().HelpTag(), " Sek.")) << preview->labZoom().HelpTag().Utf8();
  preview->showDebugInfo = false;
  preview->labReportChoice().SetHelpTag("Was");
  preview->labZoom().SetHelpTag("Ansicht");
  preview->Report_Refresh(true);
  ASSERT_TRUE(WaitShown());
  preview->GoTo_NextPage(true);
  EXPECT_EQ(preview->labReportChoice().HelpTag().Utf8(), "Was");
  EXPECT_EQ(preview->labZoom().HelpTag().Utf8(), "Ansicht");
}

// A4 portrait at 288 dpi on the 818 x 249 page area.
TEST_F(Preview, ZoomStepsAndScrollRanges) {
  Choose("Invoice1");
  ASSERT_TRUE(WaitShown());
  ASSERT_EQ(pg::Resolution_DPI(), 288);
  ASSERT_TRUE(preview->PreviewPicture());
  EXPECT_EQ(preview->PreviewPicture()->Width(), 2380);
  EXPECT_EQ(preview->PreviewPicture()->Height(), 3368);
  struct Case {
    const char* caption;
    double factor;
    int width, height, hmax, vmax;
  } cases[] = {
      {"100 %", 0.35, 833, 1178, 1, 92},   {"Seitenbreite", 0.34, 809, 1145, 0, 89},
      {"ganze Seite", 0.07, 166, 235, 0, 0}, {"50 %", 0.17, 404, 572, 0, 32},
      {"75 %", 0.26, 618, 875, 0, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    preview->Zoom_Preview(c.caption, true);
    EXPECT_EQ(preview->lstZoom().Data_Caption(-1).Utf8(), c.caption);
    EXPECT_DOUBLE_EQ(preview->ScaleFactor(), c.factor);
    ASSERT_TRUE(preview->PageBuffer());
    EXPECT_EQ(preview->PageBuffer()->Width(), c.width);
    EXPECT_EQ(preview->PageBuffer()->Height(), c.height);
    EXPECT_EQ(preview->scbHorizontal().Maximum(), c.hmax);
    EXPECT_EQ(preview->scbVertical().Maximum(), c.vmax);
  }
  // "ganze Seite" is centred: the page's white starts at (326, 7).
  preview->Zoom_Preview("ganze Seite", true);
  auto composed = preview->ComposedPicture();
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->Pixel(325, 100), fw::Color::RGB(133, 128, 122));
  EXPECT_EQ(composed->Pixel(326, 7), fw::Color::RGB(255, 255, 255));
  EXPECT_EQ(composed->Pixel(330, 6), fw::Color::RGB(133, 128, 122));
  // A caption no entry has changes nothing; as a zoom it gives factor 0.
  preview->Zoom_Preview("200 %", true);
  EXPECT_EQ(preview->lstZoom().Data_Caption(-1).Utf8(), "ganze Seite");
  preview->Zoom_Preview("200 %", false);
  EXPECT_EQ(preview->ScaleFactor(), 0);
  EXPECT_FALSE(preview->PageBuffer());
  EXPECT_EQ(preview->scbVertical().Maximum(), 0);
}

TEST_F(Preview, PageMovesClampAndSkipThePageShown) {
  Choose("Invoice1");
  ASSERT_TRUE(WaitShown());
  preview->GoTo_Page(2, true);
  EXPECT_EQ(preview->CurrentPage, 2);
  preview->GoTo_Page(0, true);
  EXPECT_EQ(preview->CurrentPage, 1);
  preview->GoTo_Page(99, true);
  EXPECT_EQ(preview->CurrentPage, 3);
  EXPECT_EQ(preview->PageSwitchIndex(), 3);
  preview->labZoom().SetHelpTag("unverändert");
  preview->GoTo_LastPage();
  EXPECT_EQ(preview->labZoom().HelpTag().Utf8(), "unverändert");
  preview->GoTo_PreviousPage(true);
  EXPECT_EQ(preview->CurrentPage, 2);
  // The page switcher's arrows turn the pages.
  CQVRPageSwitch& pages = preview->oPageSwitch();
  fw::testing::Sim::Click(pages, pages.Width() - 5, 5);
  EXPECT_EQ(preview->CurrentPage, 3);
  fw::testing::Sim::Click(pages, 5, 5);
  fw::testing::Sim::Click(pages, 5, 5);
  EXPECT_EQ(preview->CurrentPage, 1);
  EXPECT_FALSE(pages.bPageChange);
  // A double click on the page asks the host to modify the report.
  int modify = 0;
  preview->OnReportModify = [&](cntPrintPreview&) { ++modify; };
  fw::testing::Sim::DoubleClick(preview->cnvPreview(), 50, 50);
  EXPECT_EQ(modify, 1);
}

// Three pushes of the wheel beyond the bottom do nothing, the fourth shows
// the next page from its top, the next four are swallowed; at the top of
// page 1 pushing upwards never turns.
TEST_F(Preview, TheWheelTurnsPagesAtTheEdges) {
  Choose("Invoice1");
  ASSERT_TRUE(WaitShown());
  fw::ScrollBar& v = preview->scbVertical();
  auto wheel = [&](int dy) { return preview->cnvPreview_MouseWheel(preview->cnvPreview(), 10, 10, 0, dy); };
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(wheel(-1));
  EXPECT_EQ(preview->CurrentPage, 1);
  v.SetValue(v.Maximum());
  ASSERT_EQ(v.Value(), 92);
  for (int i = 0; i < 3; ++i) wheel(1);
  EXPECT_EQ(preview->CurrentPage, 1);
  wheel(1);
  EXPECT_EQ(preview->CurrentPage, 2);
  EXPECT_EQ(v.Value(), 0);
  for (int i = 0; i < 4; ++i) wheel(1);
  EXPECT_EQ(preview->CurrentPage, 2);
  EXPECT_EQ(v.Value(), 0);  // swallowed, not scrolled
  wheel(3);
  EXPECT_EQ(v.Value(), 3);  // an ordinary wheel scrolls
  // Up at the top of page 2: the fourth push shows page 1 from its bottom.
  v.SetValue(0);
  for (int i = 0; i < 3; ++i) wheel(-1);
  EXPECT_EQ(preview->CurrentPage, 2);
  wheel(-1);
  EXPECT_EQ(preview->CurrentPage, 1);
  EXPECT_EQ(v.Value(), 92);
  // A click on the bar at the edge it last reached turns the page as well;
  // elsewhere the bar takes the click.
  v.SetValue(50);
  EXPECT_FALSE(preview->scbVertical_MouseDown(v, 5, 5));
  v.SetValue(92);
  EXPECT_TRUE(preview->scbVertical_MouseDown(v, 5, 200));
  EXPECT_EQ(preview->CurrentPage, 2);
  EXPECT_EQ(v.Value(), 0);
}

}  // namespace

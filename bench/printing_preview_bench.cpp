// The print preview with the 100-page list report (bench/list_report_layout.h)
// in a host window under the offscreen platform: the build started from the
// chooser on the preview's worker, timed to the first page announced in the
// page switcher and to the finished report shown (page 1 rendered at the
// chosen zoom); then the last page shown, a page turn (the page's drawing
// rendered at 288 dpi and scaled to "100 %") and a zoom change ("100 %" to
// "50 %" and back: the page buffer scaled anew from the picture kept).
//
// The peer is pdftoppm rendering the same page of the exported PDF (into a
// PPM file, its plainest output), once at
// the preview's drawing resolution (288 dpi, what a page turn renders) and
// once at the resolution of the "100 %" buffer (the zoom change's result).
// Each step is paired with the peer in the same round; reported are the
// medians of the times and of the rounds' ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "fw/FolderItem.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "kinds/ProgramKinds.h"
#include "printing/cntPrintPreview.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"
#include "support/RunTool.h"

#include "list_report_layout.h"

namespace {

namespace pg = modPrintingGlobals;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kPages = 100;
constexpr int kRounds = 5;

// The list report of the template benchmark: header, column headings and
// footer on every page, one row group per record, a page counter.
class ListReport : public CQVRReport_FormKDF_CodeExtension {
 public:
  ListReport(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview)
      : CQVRReport_FormKDF_CodeExtension(file, preview) {}
  int record = 0;
  int currentPage = 0;

 protected:
  fw::String OnGetValue(const fw::String& text) override {
    if (fw::InStr(text, "[") == 0) return text;
    fw::String t = text;
    t = fw::ReplaceAll(t, "[pos]", fw::Str(record));
    t = fw::ReplaceAll(t, "[name]", "Artikel " + fw::Str(record) + " aus dem Lager");
    t = fw::ReplaceAll(t, "[menge]", fw::Str(record % 17 + 1));
    t = fw::ReplaceAll(t, "[preis]", fw::Str(record % 97) + ",50");
    t = fw::ReplaceAll(t, "[datum]", "17.12.2026");
    t = fw::ReplaceAll(t, "[seite]", fw::Str(currentPage));
    return t;
  }

  void Build() override {
    CQVRReport_FormKDF_CodeExtension::Build();
    double top = 0, left = 0, height = 0, footerTop = 0, rowTop = 0, rowHeight = 0;
    bool firstRow = true;
    auto newPage = [&] {
      Page_AddNew();
      ++currentPage;
      TemplateGroup_ToPage(Page_Last(), 1, "Header_", top, left, height);
      TemplateGroup_ToPage(Page_Last(), 1, "RowHeader_", top, left, height);
      TemplateGroup_ToPage(Page_Last(), 1, "Footer_", footerTop, left, height);
      firstRow = true;
    };
    newPage();
    for (;;) {
      if (Cancelled()) break;
      ++record;
      fw::Ref<CQVRGroup> row = TemplateGroup_Load(1, "Row_");
      double at = firstRow ? row->Top_Pixel() : rowTop + rowHeight;
      if (at + pg::MMToPixel(row->Height_MM()) > footerTop) {
        if (Page_Count() == kPages) break;
        newPage();
        at = row->Top_Pixel();
      }
      row->SetTop_Pixel(at);
      Page_Last()->Element_Add(row);
      rowTop = at;
      rowHeight = pg::MMToPixel(row->Height_MM());
      firstRow = false;
    }
    for (int p = 1; p <= Page_Count(); ++p) {
      currentPage = p;
      TemplateGroup_ToPage(Page_Get(p), 1, "PageInfo_", top, left, height);
    }
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs until `done` or ten minutes have passed; false on the latter.
bool RunUntil(const std::function<bool()>& done) {
  const auto end = Clock::now() + std::chrono::minutes(10);
  while (!done()) {
    if (Clock::now() > end) return false;
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// pdftoppm rendering page `page` of `pdf` at `dpi` into `dir`; its wall time.
double Pdftoppm(const std::string& pdf, int page, int dpi, const std::string& dir, bool& ok) {
  const std::string p = std::to_string(page);
  const auto t0 = Clock::now();
  const auto out =
      testsupport::RunTool({"pdftoppm", "-r", std::to_string(dpi), "-f", p, "-l", p, pdf, dir + "/peer"});
  const double ms = Ms(Clock::now() - t0).count();
  ok = out.has_value();
  return ms;
}

void BM_PreviewListReport(benchmark::State& state) {
  fw::testing::Enable();
  RegisterProgramKinds();
  if (!testsupport::HaveTool("pdftoppm")) {
    state.SkipWithError("pdftoppm missing");
    return;
  }
  std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zovpreview-XXXXXX";
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::ofstream(dir + "/Liste.kdf", std::ios::binary) << bench::ListLayout();
  auto layout = fw::New<fw::FolderItem>(dir + "/Liste.kdf");

  auto window = fw::New<fw::Window>();
  window->SetWidth(900);
  window->SetHeight(400);
  auto preview = fw::New<cntPrintPreview>();
  preview->showDebugInfo = false;
  fw::Ref<ListReport> report;
  Clock::time_point started, firstShown, finished;
  bool announced = false;
  preview->OnReportBuild = [&](cntPrintPreview& p, const fw::String&) -> fw::Ref<CQVRReport> {
    report = fw::New<ListReport>(layout, &p);
    return report;
  };
  preview->OnReportFinish = [&](cntPrintPreview&) { finished = Clock::now(); };
  preview->EmbedWithin(*window, 0, 0);
  window->Show();
  fw::testing::ProcessEvents();
  preview->Choice_Append("Artikelliste", "Liste");

  std::vector<double> first, shown, last, turn, zoom, peer288, peerZoom, turnRatio, zoomRatio;
  const std::string pdf = dir + "/Liste.pdf";
  int zoomDpi = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      announced = false;
      started = Clock::now();
      if (round == 0) preview->Choice_Sel("Liste", true);
      else preview->Report_Refresh(true);
      const bool built = RunUntil([&] {
        if (!announced && preview->PageSwitchCount() >= 1 && preview->Building()) {
          announced = true;
          firstShown = Clock::now();
        }
        return !preview->Building();
      });
      if (!built || !report || report->Page_Count() != kPages || preview->CurrentPage != 1) {
        state.SkipWithError("the preview did not show the report's 100 pages");
        break;
      }
      first.push_back(announced ? Ms(firstShown - started).count() : 0);
      shown.push_back(Ms(finished - started).count());
      auto t0 = Clock::now();
      preview->GoTo_LastPage();
      last.push_back(Ms(Clock::now() - t0).count());
      preview->GoTo_FirstPage();
      t0 = Clock::now();
      preview->GoTo_NextPage(true);
      turn.push_back(Ms(Clock::now() - t0).count());
      t0 = Clock::now();
      preview->Zoom_Preview("50 %", true);
      preview->Zoom_Preview("100 %", true);
      zoom.push_back(Ms(Clock::now() - t0).count() / 2);
      if (round == 0) {
        // The same report as PDF, for the peer.
        const ReportOutput out =
            report->PDF_Save_AllPages(fw::New<fw::FolderItem>(fw::String(pdf)), false, false, false);
        if (!out.ok) {
          state.SkipWithError("the PDF export failed");
          break;
        }
        // The page turned to was drawn: the buffer holds dark text pixels.
        int dark = 0;
        if (auto buffer = preview->PageBuffer())
          for (int y = 0; y < buffer->Height(); y += 2)
            for (int x = 0; x < buffer->Width(); x += 2)
              if (buffer->Pixel(x, y).Red() < 100) ++dark;
        if (dark < 100) {
          state.SkipWithError("the page shown is empty");
          break;
        }
        // The "100 %" buffer's resolution: the factor of the 288 dpi picture.
        zoomDpi = static_cast<int>(preview->ScaleFactor() * pg::Resolution_DPI() + 0.5);
      }
      bool ok288 = false, okZoom = false;
      peer288.push_back(Pdftoppm(pdf, 2, pg::Resolution_DPI(), dir, ok288));
      peerZoom.push_back(Pdftoppm(pdf, 2, zoomDpi, dir, okZoom));
      if (!ok288 || !okZoom) {
        state.SkipWithError("pdftoppm failed");
        break;
      }
      turnRatio.push_back(turn.back() / peer288.back());
      zoomRatio.push_back(zoom.back() / peerZoom.back());
    }
  }
  state.counters["first_page_ms"] = Median(first);
  state.counters["shown_ms"] = Median(shown);
  state.counters["last_page_ms"] = Median(last);
  state.counters["page_turn_ms"] = Median(turn);
  state.counters["zoom_ms"] = Median(zoom);
  state.counters["pdftoppm_288dpi_ms"] = Median(peer288);
  state.counters["pdftoppm_zoom_ms"] = Median(peerZoom);
  state.counters["zoom_dpi"] = zoomDpi;
  state.counters["turn_vs_pdftoppm"] = Median(turnRatio);
  state.counters["zoom_vs_pdftoppm"] = Median(zoomRatio);
  window->Close();
  fw::testing::ProcessEvents();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreviewListReport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

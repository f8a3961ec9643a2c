// A list report laid out by program code from template groups of a layout
// file: a header, column headings and a footer on every page, one row per
// record (template group "Row_", moved down the page), a page counter on
// every page. 100 pages are built on a worker thread, as the preview builds
// them, and the built report is walked through an export filter that
// records every call. Reported: the time to the first page, the build time
// per page and the export walk per page.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fw/Text.h"
#include "fw/Thread.h"
#include "fw/testing.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"

#include "list_report_layout.h"

namespace {

namespace pg = modPrintingGlobals;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 100;

class ListReport : public CQVRReport_FormKDF_CodeExtension, public CQVRReportHost {
 public:
  ListReport(const fw::Ref<fw::FolderItem>& file) : CQVRReport_FormKDF_CodeExtension(file, this) {}
  Clock::time_point started, firstPage;
  int record = 0;
  int currentPage = 0;

  void ReportCreate_addPage(std::int32_t n) override {
    if (n == 1) firstPage = Clock::now();
  }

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
    started = Clock::now();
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

// Records every call of the export walk, as the report tests' filter does,
// and asks each group for its members, as the PDF export does.
struct Recording : CQVRExport_Filter {
  long calls = 0, texts = 0, pages = 0;
  std::vector<std::string> lines;
  void onData(fw::Object* data, double, double) override {
    ++calls;
    if (auto* g = dynamic_cast<CQVRGroup*>(data)) g->ExportElementsTo(this);
  }
  void onText(CQVRPrintElement*, const fw::String& text, double, double, CQVRFont*, double) override {
    ++calls;
    ++texts;
    lines.push_back(text.Utf8());
  }
  bool onBeginPage(CQVRPage*) override {
    ++pages;
    return true;
  }
};

void BM_TemplateListReport(benchmark::State& state) {
  fw::testing::Enable();
  std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zovbench-XXXXXX";
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::ofstream(dir + "/Liste.kdf", std::ios::binary) << bench::ListLayout();
  auto file = fw::New<fw::FolderItem>(dir + "/Liste.kdf");
  double firstMs = 0, buildMs = 0, walkMs = 0, records = 0, texts = 0;
  for (auto _ : state) {
    auto report = fw::New<ListReport>(file);
    fw::Thread worker([report](fw::Thread&) { report->Execute(); });
    worker.Start();
    worker.Join();
    if (report->BuildFailed() || report->Page_Count() != kPages) {
      state.SkipWithError("the build did not make its pages");
      break;
    }
    const auto built = Clock::now();
    Recording filter;
    report->ExportTo(&filter);
    const auto walked = Clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    firstMs += ms(report->firstPage - report->started).count();
    buildMs += ms(built - report->started).count();
    walkMs += ms(walked - built).count();
    records = report->record;
    texts = static_cast<double>(filter.texts);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_page_ms"] = firstMs / n;
  state.counters["build_ms_per_page"] = buildMs / n / kPages;
  state.counters["walk_ms_per_page"] = walkMs / n / kPages;
  state.counters["rows"] = records;
  state.counters["onText"] = texts;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TemplateListReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

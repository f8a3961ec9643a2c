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

#include "list_report.h"
#include "list_report_layout.h"

namespace {

namespace pg = modPrintingGlobals;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 100;

using bench::ListReport;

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
    auto report = fw::New<ListReport>(file, kPages);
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

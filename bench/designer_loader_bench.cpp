// Opening a layout of 2,000 elements (ten pages of 200, the six kinds the
// designer edits in turn): the designer's loader (LoadReportForDesigner,
// designer elements) beside the report engine's layout report reading and
// building the same file (CQVRReport_FormKDF, no data). Both read the file
// afresh each time; the figures to compare are the medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "designer/ReportLoader.h"
#include "designer_layout.h"
#include "fw/FolderItem.h"
#include "fw/Log.h"
#include "fw/testing.h"
#include "reports/CQVRReport_Form.h"

namespace {

constexpr int kPages = 10;
constexpr int kPerPage = 200;

// The layout in a folder of its own, written once per run.
const fw::Ref<fw::FolderItem>& LayoutFile() {
  static const fw::Ref<fw::FolderItem> file = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zov-designer-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    const std::string path = tmpl + "/Bench.kdf";
    bench::WriteDesignerLayout(path, kPages, kPerPage);
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(LayoutFile()->PosixPath()).parent_path()); });
    return fw::GetFolderItem(fw::String(path));
  }();
  return file;
}

void Quiet() {
  fw::testing::Enable();
  fw::SetLogSink([](const fw::String&) {});
}

void BM_DesignerLoad(benchmark::State& state) {
  Quiet();
  const fw::Ref<fw::FolderItem>& file = LayoutFile();
  int elements = 0;
  for (auto _ : state) {
    fw::Ref<CQVRReport> report = LoadReportForDesigner(file, true);
    elements = 0;
    for (int p = 1; p <= report->Page_Count(); ++p) elements += report->Page_Get(p)->Element_Count();
  }
  if (elements != kPages * kPerPage) state.SkipWithError("not every element was loaded");
  state.counters["elements"] = elements;
}

void BM_EngineRead(benchmark::State& state) {
  Quiet();
  const fw::Ref<fw::FolderItem>& file = LayoutFile();
  int elements = 0;
  for (auto _ : state) {
    CQVRReport_FormKDF report(file, nullptr);
    report.Execute();
    elements = 0;
    for (int p = 1; p <= report.Page_Count(); ++p) elements += report.Page_Get(p)->Element_Count();
  }
  if (elements != kPages * kPerPage) state.SkipWithError("not every element was read");
  state.counters["elements"] = elements;
}

BENCHMARK(BM_DesignerLoad)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineRead)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

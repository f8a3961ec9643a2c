// The report's text elements laid out, drawn for printing and exported, and
// the report written as a layout file with all values: 50 pages of 200 text
// elements each, a third wrapped into a box, a third fitted (the font shrunk
// to the box) and a third cut with "...". The export goes to a filter that
// only counts its calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fw/FolderItem.h"
#include "fw/testing.h"
#include "reports/LayoutWriter.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

constexpr int kPages = 50;
constexpr int kTextsPerPage = 200;

struct Counting : CQVRExport_Filter {
  long data = 0, texts = 0;
  void onData(fw::Object*, double, double) override { ++data; }
  void onText(CQVRPrintElement*, const fw::String&, double, double, CQVRFont*, double) override { ++texts; }
};

fw::Ref<CQVRReport> MakeReport() {
  auto report = fw::New<CQVRReport>();
  report->Name = "Bench";
  report->Title = "Bench";
  for (int p = 1; p <= kPages; ++p) {
    auto page = report->Page_Add();
    for (int i = 0; i < kTextsPerPage; ++i) {
      const std::string n = std::to_string(p * 1000 + i);
      auto t = fw::New<CQVRText>((i % 4) * 45.0, (i / 4) * 5.0, fw::String(), 10, "Helvetica");
      switch (i % 3) {
        case 0:  // wrapped into a box
          t->Text = fw::String("Position " + n + " Lieferung von Waren und Leistungen laut Auftrag " + n);
          t->WrapLines = true;
          t->Width_Pixel = 120;
          t->SetHeight_Pixel(30);
          break;
        case 1:  // fitted
          t->Text = fw::String("Summe netto " + n + " EUR");
          t->Width_Pixel = 70;
          t->SetFont_AutoSize(6);
          break;
        default:  // cut
          t->Text = fw::String("Eine lange Beschreibung " + n + ", die nicht in ihren Kasten passt");
          t->Width_Pixel = 90;
          break;
      }
      page->AddElement(t);
    }
  }
  return report;
}

void BM_LayoutDrawExport(benchmark::State& state) {
  fw::testing::Enable();
  long texts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fw::Ref<CQVRReport> report = MakeReport();
    Counting filter;
    state.ResumeTiming();
    for (int p = 1; p <= kPages; ++p) {
      fw::Ref<CQVRPage> page = report->Page_Get(p);
      page->GetDrawPageObject(false);  // laid out and drawn for printing
      page->ExportTo(&filter);
    }
    texts = filter.texts;
    benchmark::DoNotOptimize(filter.data);
  }
  state.counters["onText"] = static_cast<double>(texts);
  state.counters["elements"] = kPages * kTextsPerPage;
}
BENCHMARK(BM_LayoutDrawExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteLayoutAllValues(benchmark::State& state) {
  fw::testing::Enable();
  fw::Ref<CQVRReport> report = MakeReport();
  for (int p = 1; p <= kPages; ++p) report->Page_Get(p)->GetDrawPageObject(false);
  std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zovbench-XXXXXX";
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  auto file = fw::New<fw::FolderItem>(dir + "/Bench.kdf");
  for (auto _ : state) {
    fw::String error;
    if (!SaveReportAsText(file, report.get(), 0, true, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir + "/Bench.kdf"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteLayoutAllValues)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

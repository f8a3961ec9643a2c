// The document list report (CReport_List) over 5,000 documents of a
// generated database (bench::MakeBenchDatabase): every document, ordered by
// type and number, through the shipped layout "ReportList" - the query run
// on the report's own read connection, every row's fields solved, rows
// placed over the pages, the sum row and the page counters - made without
// preview as the central view makes it and built as the preview's worker
// builds it (Execute). A second step saves the built list as PDF
// (uncompressed, as the central view saves it).
//
// The peer is the list report of the print preview benchmark
// (bench/list_report.h): the same engine's code-built list, its rows from
// a layout but its values made up in memory, built to the same number of
// pages. Each round builds both, one after the other; the table after the
// benchmarks gives the medians of the times and of the rounds' ratios
// (ours / peer). Run with --benchmark_repetitions=N for more rounds; all
// rounds count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/FilterQuery.h"
#include "fw/FolderItem.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/testing.h"
#include "printing/CReport_List.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/ZOVShared.h"

#include "list_report.h"
#include "list_report_layout.h"
#include "make_bench_db.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kDocuments = 5000;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Setup {
  std::string dir;
  fw::Ref<fw::FolderItem> layout, peerLayout;
  bool ok = false;
};

Setup& Shared() {
  static Setup s = [] {
    Setup s;
    fw::testing::Enable();  // the application the fonts are measured with (offscreen)
    char tmpl[] = "/tmp/zov-listbench-XXXXXX";
    if (!::mkdtemp(tmpl)) return s;
    s.dir = tmpl;
    std::string error;
    if (!bench::MakeBenchDatabase(s.dir + "/ZOVDB.rsd", kDocuments, &error)) {
      std::fprintf(stderr, "database: %s\n", error.c_str());
      return s;
    }
    fw::SetBeepHandler([] {});
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(s.dir + "/ZOVDB.rsd"));
    if (!ZOVShared::DataDB->Connect()) return s;
    s.layout = fw::New<fw::FolderItem>(fw::String(std::string(ZOV_SOURCE_DIR) + "/share/reports/ReportList.kdf"));
    std::ofstream(s.dir + "/Liste.kdf", std::ios::binary) << bench::ListLayout(false);
    s.peerLayout = fw::New<fw::FolderItem>(fw::String(s.dir + "/Liste.kdf"));
    s.ok = true;
    return s;
  }();
  return s;
}

// Every document, by type and number.
void AllDocuments() {
  ListReportSQL.Clear();
  ListReportSQL.where.AddFilled(SearchQuery::Column::ID);
  ListReportSQL.order = FilterQuery::Order::TypeThenNumber;
}

std::vector<double> gOurs, gPeer, gRatio, gPdf;
int gPages = 0, gRows = 0;

void BM_ListReport5000(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) {
    AllDocuments();
    const auto t0 = Clock::now();
    auto ours = fw::New<CReport_List>(s.layout, nullptr);
    ours->Execute();
    const double oursMs = Ms(Clock::now() - t0).count();
    if (ours->BuildFailed() || ours->TotalRows() != kDocuments) {
      state.SkipWithError("the list was not built whole");
      return;
    }
    gPages = ours->Page_Count();
    gRows = ours->TotalRows();

    const auto t1 = Clock::now();
    auto peer = fw::New<bench::ListReport>(s.peerLayout, gPages, false);
    peer->Execute();
    const double peerMs = Ms(Clock::now() - t1).count();

    gOurs.push_back(oursMs);
    gPeer.push_back(peerMs);
    gRatio.push_back(oursMs / peerMs);
    state.SetIterationTime(oursMs / 1000);
  }
  state.counters["pages"] = gPages;
  state.counters["rows"] = gRows;
}
BENCHMARK(BM_ListReport5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The built list saved as PDF.
void BM_ListReport5000Pdf(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no database");
    return;
  }
  AllDocuments();
  auto ours = fw::New<CReport_List>(s.layout, nullptr);
  ours->Execute();
  const auto file = fw::New<fw::FolderItem>(fw::String(s.dir + "/Liste.pdf"));
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ReportOutput out = ours->PDF_Save_AllPages(file, false, false, true);
    const double ms = Ms(Clock::now() - t0).count();
    if (!out.ok) {
      state.SkipWithError("the PDF was not written");
      return;
    }
    gPdf.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(s.dir + "/Liste.pdf"));
}
BENCHMARK(BM_ListReport5000Pdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!gOurs.empty()) {
    std::printf("\nList of %d documents, %d pages (medians of %zu rounds):\n", gRows, gPages, gOurs.size());
    std::printf("  CReport_List build          %9.1f ms\n", Median(gOurs));
    std::printf("  peer (preview bench's list) %9.1f ms\n", Median(gPeer));
    std::printf("  ratio ours / peer           %9.2f\n", Median(gRatio));
  }
  if (!gPdf.empty()) std::printf("  PDF of the list             %9.1f ms\n", Median(gPdf));
  ZOVShared::DataDB = nullptr;
  if (!Shared().dir.empty()) fs::remove_all(Shared().dir);
  return 0;
}

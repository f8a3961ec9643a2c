// A 100-page list report (one row per record) laid out by program code from
// template groups of a layout file, saved as PDF through the report export
// (our writer, repeated pictures stored once), and the same built pages drawn
// through the toolkit's PDF engine (fw::OpenPdfPrinter), as printing draws
// them, in the same run. Beside them reportlab's platypus writes the same
// rows with the same page furniture (bench/reports_pdf_reportlab_peer.py,
// Debian's python3-reportlab), each run paired with one of our export: the
// ratio is the median of the pairs'. Every file must pass qpdf --check, and
// pdftotext must find every row's name in the export's and the peer's file.
// Reported: time and file size of each, and their ratios, in a table after
// the benchmarks. ZOV_BENCH_KEEP=FOLDER keeps the files written there.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fw/Graphics.h"
#include "fw/PdfPrinter.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "fw/testing.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"

#include "list_report.h"
#include "list_report_layout.h"
#include "support/RunTool.h"

namespace {

namespace pg = modPrintingGlobals;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 100;

using bench::ListReport;

std::string TempDir() {
  static std::string dir = [] {
    std::string d = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zovpdfbench-XXXXXX";
    return ::mkdtemp(d.data()) ? d : std::string();
  }();
  return dir;
}

// The report built once (on a worker thread, as the preview builds it).
fw::Ref<ListReport> Built() {
  static fw::Ref<ListReport> report = []() -> fw::Ref<ListReport> {
    fw::testing::Enable();
    const std::string dir = TempDir();
    if (dir.empty()) return nullptr;
    std::ofstream(dir + "/Liste.kdf", std::ios::binary) << bench::ListLayout(true);
    auto r = fw::New<ListReport>(fw::New<fw::FolderItem>(dir + "/Liste.kdf"), kPages);
    fw::Thread worker([r](fw::Thread&) {
      r->Execute();
      r->built = Clock::now();
    });
    worker.Start();
    worker.Join();
    if (r->BuildFailed() || r->Page_Count() != kPages) return nullptr;
    return r;
  }();
  return report;
}

struct Result {
  double ms = 0;
  long long bytes = -1;
  bool checked = false;
  bool allNames = true;
  bool named = false;  // pdftotext was asked
  int pages = 0;
};
std::map<std::string, Result> gResults;
std::vector<double> gPairRatios;
std::vector<double> gFirstExports;  // the export benchmark's, in order (the first after the build first)

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// qpdf --check without errors or warnings (argv, no shell).
bool QpdfCheck(const std::string& path) {
  const auto text = testsupport::RunTool({"qpdf", "--check", path});
  return text && text->find("No syntax or stream encoding errors found") != std::string::npos &&
         text->find("WARNING") == std::string::npos;
}

// pdftotext finds the name of every row ("Artikel n aus dem Lager", n from
// 1 to rows) in the file.
bool AllNamesFound(const std::string& path, int rows) {
  const auto text = testsupport::RunTool({"pdftotext", path, "-"});
  if (!text) return false;
  std::vector<bool> seen(static_cast<std::size_t>(rows) + 1, false);
  const std::string head = "Artikel ", tail = " aus dem Lager";
  for (std::size_t at = text->find(head); at != std::string::npos; at = text->find(head, at + 1)) {
    std::size_t p = at + head.size();
    long n = 0;
    while (p < text->size() && (*text)[p] >= '0' && (*text)[p] <= '9' && n <= rows) n = n * 10 + ((*text)[p++] - '0');
    if (p > at + head.size() && n >= 1 && n <= rows && text->compare(p, tail.size(), tail) == 0)
      seen[static_cast<std::size_t>(n)] = true;
  }
  return std::all_of(seen.begin() + 1, seen.end(), [](bool b) { return b; });
}

int Rows() { return Built() ? Built()->record - 1 : 0; }

// Keeps a copy of a written file when ZOV_BENCH_KEEP names a folder.
void Keep(const std::string& path) {
  const char* keep = std::getenv("ZOV_BENCH_KEEP");
  if (!keep || !*keep) return;
  std::error_code ec;
  std::filesystem::copy_file(path, std::string(keep) + "/" + std::filesystem::path(path).filename().string(),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

void Finish(benchmark::State& state, const std::string& name, const std::string& path, double ms, bool names) {
  Result& r = gResults[name];
  r.ms = ms;
  r.bytes = FileSize(path);
  r.checked = QpdfCheck(path);
  r.named = names;
  if (names) r.allNames = AllNamesFound(path, Rows());
  Keep(path);
  state.counters["file_bytes"] = static_cast<double>(r.bytes);
  state.counters["qpdf_ok"] = r.checked ? 1 : 0;
  if (!r.checked) state.SkipWithError("the file does not pass qpdf --check");
  else if (!r.allNames) state.SkipWithError("pdftotext does not find every row's name");
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Our export once; its time in milliseconds (negative: it failed).
double ExportOnce(benchmark::State& state, const fw::Ref<ListReport>& report, const std::string& path) {
  const auto start = Clock::now();
  ReportOutput out = report->PDF_Save_AllPages(fw::New<fw::FolderItem>(path), true, false, false);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!out.ok) {
    state.SkipWithError(out.error.c_str());
    return -1;
  }
  return ms;
}

// The python with reportlab: Debian's, which ./dev installs it for.
std::string Python() { return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// The peer once: the milliseconds it tells (from its first row to the saved
// file) and its page count; negative when it did not run.
double ReportlabOnce(const std::string& path, int& pages) {
  const std::string script = std::string(ZOV_SOURCE_DIR) + "/bench/reports_pdf_reportlab_peer.py";
  const auto out = testsupport::RunTool({Python(), script, path, std::to_string(Rows())});
  double ms = -1;
  if (!out || std::sscanf(out->c_str(), "%lf %d", &ms, &pages) != 2) return -1;
  return ms;
}

void BM_ReportToPdf_Export(benchmark::State& state) {
  fw::Ref<ListReport> report = Built();
  if (!report) {
    state.SkipWithError("the build did not make its pages");
    return;
  }
  const std::string path = TempDir() + "/export.pdf";
  std::vector<double> times;
  for (auto _ : state) {
    const double ms = ExportOnce(state, report, path);
    if (ms < 0) return;
    times.push_back(ms);
  }
  gFirstExports = times;
  Finish(state, "export", path, Median(times), true);
}

// Our export and the reportlab peer in turn, each pair one iteration.
void BM_ReportToPdf_PairedWithReportlab(benchmark::State& state) {
  fw::Ref<ListReport> report = Built();
  if (!report) {
    state.SkipWithError("the build did not make its pages");
    return;
  }
  const std::string ours = TempDir() + "/paired.pdf", peer = TempDir() + "/reportlab.pdf";
  std::vector<double> own, theirs;
  int pages = 0;
  for (auto _ : state) {
    const double a = ExportOnce(state, report, ours);
    if (a < 0) return;
    const double b = ReportlabOnce(peer, pages);
    if (b < 0) return state.SkipWithError("bench/reports_pdf_reportlab_peer.py did not run (python3-reportlab)");
    own.push_back(a);
    theirs.push_back(b);
    gPairRatios.push_back(a / b);
  }
  Finish(state, "paired", ours, Median(own), true);
  Finish(state, "reportlab", peer, Median(theirs), true);
  gResults["reportlab"].pages = pages;
  state.counters["ours_ms"] = Median(own);
  state.counters["reportlab_ms"] = Median(theirs);
  state.counters["ratio"] = Median(gPairRatios);
}

void BM_ReportToPdf_ToolkitPrinter(benchmark::State& state) {
  fw::Ref<ListReport> report = Built();
  if (!report) {
    state.SkipWithError("the build did not make its pages");
    return;
  }
  const std::string path = TempDir() + "/toolkit.pdf";
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = Clock::now();
    {
      // As printing draws: the report's paper and margins, the setup's resolution.
      pg::PageScope page(report->PageWidth_Pixel(), report->PageHeight_Pixel(), report->BorderLeft_Pixel(),
                         report->BorderRight_Pixel(), report->BorderTop_Pixel(), report->BorderBottom_Pixel());
      std::shared_ptr<fw::PrinterSetup> setup = report->Printersetup_Get();
      fw::Ref<fw::Graphics> g = setup ? fw::OpenPdfPrinter(*setup, fw::String(path)) : nullptr;
      if (!g) {
        state.SkipWithError("no PDF printer");
        return;
      }
      const int dpi = setup->HorizontalResolution() > 0 ? setup->HorizontalResolution() : 72;
      pg::ResolutionScope printing(dpi);
      g->SetUseOldRenderer(true);
      for (int i = 1; i <= report->Page_Count(); ++i) {
        if (i > 1) g->NextPage();
        g->DrawObject(report->Page_Get(i)->GetDrawPageObject(false), setup->PageLeft(), setup->PageTop());
      }
    }  // the file is complete when the Graphics is released
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Finish(state, "toolkit", path, Median(times), false);
}

BENCHMARK(BM_ReportToPdf_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToPdf_PairedWithReportlab)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportToPdf_ToolkitPrinter)->Unit(benchmark::kMillisecond)->Iterations(3);

void PrintTable() {
  if (gResults.empty() || !Built()) return;
  const fw::Ref<ListReport> r = Built();
  std::printf("\n%u cores. %d pages, %d rows; the build took %.1f ms. Per document (medians):\n",
              std::thread::hardware_concurrency(), kPages, Rows(),
              std::chrono::duration<double, std::milli>(r->built - r->started).count());
  std::printf("%-30s %10s %12s %6s %12s\n", "writer", "ms", "bytes", "qpdf", "every name");
  const std::map<std::string, const char*> titles = {{"export", "report export (ours)"},
                                                     {"paired", "report export, paired (ours)"},
                                                     {"reportlab", "reportlab platypus"},
                                                     {"toolkit", "toolkit PDF engine"}};
  for (const auto& [name, res] : gResults)
    std::printf("%-30s %10.1f %12lld %6s %12s\n", titles.at(name), res.ms, res.bytes, res.checked ? "ok" : "FAILED",
                !res.named ? "-" : res.allNames ? "found" : "MISSING");
  if (!gFirstExports.empty()) {
    std::printf("the report's exports one by one (the first after its build first):");
    for (double ms : gFirstExports) std::printf(" %.1f", ms);
    std::printf(" ms\n");
  }
  auto own = gResults.find("export"), qt = gResults.find("toolkit"), rl = gResults.find("reportlab");
  if (own != gResults.end() && qt != gResults.end() && qt->second.ms > 0 && qt->second.bytes > 0)
    std::printf("ours / toolkit: time %.2f, size %.2f\n", own->second.ms / qt->second.ms,
                static_cast<double>(own->second.bytes) / static_cast<double>(qt->second.bytes));
  if (rl != gResults.end() && !gPairRatios.empty()) {
    std::printf("ours / reportlab (%zu pairs, peer's %d pages): time %.3f (median of the pairs' ratios; pairs:",
                gPairRatios.size(), rl->second.pages, Median(gPairRatios));
    for (double x : gPairRatios) std::printf(" %.3f", x);
    std::printf("), size %.2f\n",
                static_cast<double>(gResults["paired"].bytes) / static_cast<double>(rl->second.bytes));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintTable();
  benchmark::Shutdown();
  if (!TempDir().empty()) std::filesystem::remove_all(TempDir());
  return 0;
}

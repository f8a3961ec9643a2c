// A 100-page list report (one row per record) laid out by program code from
// template groups of a layout file, saved as PDF through the report export
// (our writer, repeated pictures stored once), and the same built pages drawn
// through the toolkit's PDF engine (fw::OpenPdfPrinter), as printing draws
// them, in the same run. Every file must pass qpdf --check. Reported: time
// and file size of each, and their ratios, in a table after the benchmarks.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "fw/Graphics.h"
#include "fw/PdfPrinter.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "fw/testing.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"

#include "list_report_layout.h"

extern char** environ;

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

  // The firm's logo, loaded afresh for every page as a picture hook does.
  fw::Ref<fw::Picture> OnGetPicture(const fw::String& key, double&, double&, double&) override {
    if (key != "logo") return nullptr;
    auto p = fw::New<fw::Picture>(300, 100, 32);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 300; ++x) p->SetPixel(x, y, fw::Color::RGB(x * 255 / 300, 40 + y, (x ^ y) & 255));
    return p;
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
    auto r = fw::New<ListReport>(fw::New<fw::FolderItem>(dir + "/Liste.kdf"));
    fw::Thread worker([r](fw::Thread&) { r->Execute(); });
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
};
std::map<std::string, Result> gResults;

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// qpdf --check without errors or warnings (argv, no shell).
bool QpdfCheck(const std::string& path) {
  const std::string out = path + ".check";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"qpdf", "--check", path.c_str(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, "qpdf", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(out);
  return text.find("No syntax or stream encoding errors found") != std::string::npos &&
         text.find("WARNING") == std::string::npos;
}

void Finish(benchmark::State& state, const std::string& name, const std::string& path, double ms) {
  Result& r = gResults[name];
  r.ms = ms / static_cast<double>(state.iterations());
  r.bytes = FileSize(path);
  r.checked = QpdfCheck(path);
  state.counters["file_bytes"] = static_cast<double>(r.bytes);
  state.counters["qpdf_ok"] = r.checked ? 1 : 0;
  if (!r.checked) state.SkipWithError("the file does not pass qpdf --check");
}

void BM_ReportToPdf_Export(benchmark::State& state) {
  fw::Ref<ListReport> report = Built();
  if (!report) {
    state.SkipWithError("the build did not make its pages");
    return;
  }
  const std::string path = TempDir() + "/export.pdf";
  double ms = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ReportOutput out = report->PDF_Save_AllPages(fw::New<fw::FolderItem>(path), true, false, false);
    ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!out.ok) {
      state.SkipWithError(out.error.c_str());
      return;
    }
  }
  Finish(state, "export", path, ms);
}

void BM_ReportToPdf_ToolkitPrinter(benchmark::State& state) {
  fw::Ref<ListReport> report = Built();
  if (!report) {
    state.SkipWithError("the build did not make its pages");
    return;
  }
  const std::string path = TempDir() + "/toolkit.pdf";
  double ms = 0;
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
    ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  Finish(state, "toolkit", path, ms);
}

BENCHMARK(BM_ReportToPdf_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToPdf_ToolkitPrinter)->Unit(benchmark::kMillisecond)->Iterations(3);

void PrintTable() {
  auto own = gResults.find("export"), qt = gResults.find("toolkit");
  if (own == gResults.end() || qt == gResults.end()) return;
  std::printf("\n%u cores. %d pages, %d rows. Per document:\n", std::thread::hardware_concurrency(), kPages,
              Built() ? Built()->record - 1 : 0);
  std::printf("%-22s %10s %12s %9s\n", "writer", "ms", "bytes", "qpdf");
  for (const auto& [name, r] : gResults)
    std::printf("%-22s %10.1f %12lld %9s\n", name == "export" ? "report export (ours)" : "toolkit PDF engine", r.ms,
                r.bytes, r.checked ? "ok" : "FAILED");
  if (qt->second.ms > 0 && qt->second.bytes > 0)
    std::printf("ours / toolkit: time %.2f, size %.2f\n", own->second.ms / qt->second.ms,
                static_cast<double>(own->second.bytes) / static_cast<double>(qt->second.bytes));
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

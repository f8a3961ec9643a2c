// The print preview (cntPrintPreview) with the 100-page list report of
// bench/list_report_layout.h (logo included), shown in a host window under
// the offscreen platform at the central view's size (886 x 578): the build
// asked for from the chooser as the central view asks for it (the host
// answers OnReportBuild with an unbuilt report made without preview, so the
// build hands over once), timed to the first page shown (the report adopted,
// page 1 drawn at the chosen zoom and painted) and to the last page shown
// (the same, then the turn to page 100); a page turn (the next page's drawing
// rendered at 288 dpi and scaled to "100 %"); and a zoom change to each of
// the five steps (the page buffer scaled anew from the picture kept).
//
// The peer is pdftoppm rendering the same page of the PDF the report itself
// exported (PDF_Save_AllPages, uncompressed as the central view saves it)
// at the resolution of the preview's page picture (288 dpi, 2380 x 3368 for
// A4), and again at the pixel size of the page buffer then shown. Its PPM
// goes through a pipe into this process and is dropped. Every step is paired
// with both in the same round; the table after the benchmarks gives the
// medians of the times and of the rounds' ratios (ours / peer; below 1 the
// preview is faster). Run with --benchmark_repetitions=N for more rounds;
// all rounds count.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controls/lstPopup.h"
#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "kinds/ProgramKinds.h"
#include "printing/cntPrintPreview.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"

#include "list_report.h"
#include "list_report_layout.h"

extern char** environ;

namespace {

namespace pg = modPrintingGlobals;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kPages = 100;

// The list report with its logo, made without a preview as the central
// view makes its reports.
using bench::ListReport;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---- the peer ------------------------------------------------------------------------------------------------

struct PeerRun {
  double ms = -1;  // negative: it did not run
  int width = 0, height = 0;
};

// pdftoppm writing page `page` of `pdf` as PPM to its standard output (a
// pipe read here and dropped), with the size options given; its wall time
// and the size its PPM header names.
PeerRun Pdftoppm(const std::string& pdf, int page, const std::vector<std::string>& size) {
  std::vector<std::string> args = {"pdftoppm", "-f", std::to_string(page), "-l", std::to_string(page)};
  args.insert(args.end(), size.begin(), size.end());
  args.push_back(pdf);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  PeerRun run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, "pdftoppm", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return run;
  }
  static char buffer[1 << 16];
  std::string head;
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      if (head.size() < 64) head.append(buffer, static_cast<std::size_t>(std::min<ssize_t>(n, 64)));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const double ms = Ms(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  if (std::sscanf(head.c_str(), "P6 %d %d", &run.width, &run.height) != 2) return run;
  run.ms = ms;
  return run;
}

// ---- the preview in its host window -----------------------------------------------------------------------

struct Shown {
  std::string dir;
  fw::Ref<fw::FolderItem> layout;
  fw::Ref<fw::Window> window;
  fw::Ref<cntPrintPreview> preview;
  std::string pdf;
  std::string error;  // why the preview could not be set up
  int asked = 0;      // reports the host was asked for
};

// Processes events until the preview has shown its build's result, then once
// more, so the page area is painted.
bool WaitShown(cntPrintPreview& preview) {
  const auto end = Clock::now() + std::chrono::minutes(5);
  while (preview.Building()) {
    if (Clock::now() > end) return false;
    fw::Application::DoEvents();
    if (preview.Building()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  fw::Application::DoEvents();
  return true;
}

// The 100 pages are held and page `page` is shown: its page buffer drawn with
// the printed text (dark pixels) and composed into the page area.
std::string CheckShown(cntPrintPreview& preview, int page) {
  fw::Ref<CQVRReport> r = preview.Report();
  if (!r || r->Page_Count() != kPages) return "the preview does not hold the report's 100 pages";
  if (preview.CurrentPage != page || preview.PageSwitchIndex() != page) return "the page asked for is not shown";
  fw::Ref<fw::Picture> buffer = preview.PageBuffer();
  if (!buffer || !preview.ComposedPicture()) return "the page area shows no page";
  int dark = 0;
  for (int y = 0; y < buffer->Height(); y += 2)
    for (int x = 0; x < buffer->Width(); x += 2)
      if (buffer->Pixel(x, y).Red() < 100) ++dark;
  return dark < 100 ? "the page shown is empty" : "";
}

// The host window with the preview, its chooser filled as the central view
// fills it, the first build shown and the report exported as PDF; made once.
std::unique_ptr<Shown> gShown;
Shown& Preview() {
  if (gShown) return *gShown;
  gShown = std::make_unique<Shown>();
  Shown& s = *gShown;
  [&s] {
    s.dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zovpreviewbench-XXXXXX";
    if (!::mkdtemp(s.dir.data())) {
      s.error = "no temporary folder";
      s.dir.clear();
      return;
    }
    std::ofstream(s.dir + "/Liste.kdf", std::ios::binary) << bench::ListLayout(true);
    s.layout = fw::New<fw::FolderItem>(fw::String(s.dir + "/Liste.kdf"));
    s.window = fw::New<fw::Window>();
    s.window->SetWidth(900);
    s.window->SetHeight(600);
    s.preview = fw::New<cntPrintPreview>();
    s.preview->OnReportBuild = [&s](cntPrintPreview&, const fw::String&) -> fw::Ref<CQVRReport> {
      ++s.asked;
      return fw::New<ListReport>(s.layout, kPages, false);
    };
    s.preview->EmbedWithin(*s.window, 0, 0);
    s.preview->SetWidth(886);
    s.preview->SetHeight(578);
    s.window->Show();
    fw::Application::DoEvents();
    s.preview->Choice_ClearReports();
    s.preview->Choice_Append("Artikelliste", "Liste");
    s.preview->Choice_Sel("Liste", true);
    if (!WaitShown(*s.preview) || s.asked != 1) {
      s.error = "the chooser's selection did not build the report";
      return;
    }
    s.error = CheckShown(*s.preview, 1);
    if (!s.error.empty()) return;
    s.pdf = s.dir + "/Artikelliste.pdf";
    s.preview->PDF_Compress = false;
    s.preview->SetPDF_File(fw::New<fw::FolderItem>(fw::String(s.pdf)));
    const ReportOutput out = s.preview->PDF_Save_AllPages();
    if (!out.ok) s.error = "the report's PDF export failed: " + out.error.Utf8();
  }();
  return s;
}

// ---- the rounds ------------------------------------------------------------------------------------------------

struct Row {
  std::vector<double> ours, peer288, peerShown, ratio288, ratioShown;
  int shownWidth = 0, shownHeight = 0, peerWidth = 0, peerHeight = 0;
};
std::map<std::string, Row> gRows;
std::vector<std::string> gOrder;
std::vector<double> gPeerStart;  // pdftoppm at 1 dpi: its start, the PDF read, a tiny page

// One round: our time for the step just done (page `page` shown), paired with
// pdftoppm on the same page at 288 dpi and at the shown buffer's size.
bool Pair(benchmark::State& state, const std::string& name, double ms, int page) {
  Shown& s = Preview();
  const std::string error = CheckShown(*s.preview, page);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return false;
  }
  fw::Ref<fw::Picture> buffer = s.preview->PageBuffer();
  const int dpi = pg::Resolution_DPI();
  const PeerRun full = Pdftoppm(s.pdf, page, {"-r", std::to_string(dpi)});
  const PeerRun same = Pdftoppm(s.pdf, page,
                                {"-scale-to-x", std::to_string(buffer->Width()), "-scale-to-y",
                                 std::to_string(buffer->Height())});
  if (full.ms < 0 || same.ms < 0) {
    state.SkipWithError("pdftoppm did not render the page");
    return false;
  }
  if (std::find(gOrder.begin(), gOrder.end(), name) == gOrder.end()) gOrder.push_back(name);
  Row& row = gRows[name];
  row.ours.push_back(ms);
  row.peer288.push_back(full.ms);
  row.peerShown.push_back(same.ms);
  row.ratio288.push_back(ms / full.ms);
  row.ratioShown.push_back(ms / same.ms);
  row.shownWidth = buffer->Width();
  row.shownHeight = buffer->Height();
  row.peerWidth = full.width;
  row.peerHeight = full.height;
  state.SetIterationTime(ms / 1000.0);
  return true;
}

void Counters(benchmark::State& state, const std::string& name) {
  const Row& row = gRows[name];
  state.counters["pdftoppm_288dpi_ms"] = Median(row.peer288);
  state.counters["pdftoppm_shown_ms"] = Median(row.peerShown);
  state.counters["ratio_288dpi"] = Median(row.ratio288);
  state.counters["ratio_shown"] = Median(row.ratioShown);
}

bool Ready(benchmark::State& state) {
  Shown& s = Preview();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return false;
  }
  // Every step starts from the report shown at "100 %".
  s.preview->Zoom_Preview("100 %", true);
  fw::Application::DoEvents();
  return true;
}

// The build from the chooser's entry (Report_Refresh, as the central view
// asks for it), to page 1 shown; with `toLast`, then the turn to page 100.
void Build(benchmark::State& state, bool toLast) {
  if (!Ready(state)) return;
  Shown& s = Preview();
  const std::string name = toLast ? "build to the last page shown" : "build to the first page shown";
  for (auto _ : state) {
    const auto start = Clock::now();
    s.preview->Report_Refresh(true);
    if (!WaitShown(*s.preview)) return state.SkipWithError("the build did not end");
    if (toLast) {
      s.preview->GoTo_LastPage();
      fw::Application::DoEvents();
    }
    const double ms = Ms(Clock::now() - start).count();
    if (!Pair(state, name, ms, toLast ? kPages : 1)) return;
  }
  Counters(state, name);
}

void BM_Preview_BuildToFirstPage(benchmark::State& state) { Build(state, false); }
void BM_Preview_BuildToLastPage(benchmark::State& state) { Build(state, true); }

// The next page, from page 2 on (page 1 after the last).
void BM_Preview_PageTurn(benchmark::State& state) {
  if (!Ready(state)) return;
  Shown& s = Preview();
  for (auto _ : state) {
    if (s.preview->CurrentPage >= kPages) {
      s.preview->GoTo_FirstPage();
      fw::Application::DoEvents();
    }
    const int page = s.preview->CurrentPage + 1;
    const auto start = Clock::now();
    s.preview->GoTo_NextPage(true);
    fw::Application::DoEvents();
    const double ms = Ms(Clock::now() - start).count();
    if (!Pair(state, "page turn", ms, page)) return;
  }
  Counters(state, "page turn");
}

const char* const kZoomSteps[] = {"ganze Seite", "Seitenbreite", "50 %", "75 %", "100 %"};

// The zoom list's entry chosen as the user chooses it (its OnKeyChanged
// rescales the page kept), from "100 %", or from "ganze Seite" for "100 %".
void BM_Preview_Zoom(benchmark::State& state) {
  if (!Ready(state)) return;
  Shown& s = Preview();
  const std::string step = kZoomSteps[state.range(0)];
  const std::string from = step == "100 %" ? "ganze Seite" : "100 %";
  const std::string name = "zoom to \"" + step + "\"";
  state.SetLabel(step);
  for (auto _ : state) {
    s.preview->Zoom_Preview(fw::String(from), true);
    fw::Application::DoEvents();
    const auto start = Clock::now();
    s.preview->Zoom_Preview(fw::String(step), true);
    fw::Application::DoEvents();
    const double ms = Ms(Clock::now() - start).count();
    if (s.preview->lstZoom().Data_Caption(-1).Utf8() != step) return state.SkipWithError("the zoom was not chosen");
    if (!Pair(state, name, ms, s.preview->CurrentPage)) return;
  }
  Counters(state, name);
}

// pdftoppm's fixed part: started, the PDF read and a page at 1 dpi.
void BM_Pdftoppm_Start(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    const PeerRun run = Pdftoppm(Preview().pdf, 2, {"-r", "1"});
    if (run.ms < 0) return state.SkipWithError("pdftoppm did not run");
    gPeerStart.push_back(run.ms);
    state.SetIterationTime(run.ms / 1000.0);
  }
}

BENCHMARK(BM_Preview_BuildToFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Preview_BuildToLastPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Preview_PageTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_Preview_Zoom)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_Pdftoppm_Start)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void PrintTable() {
  if (gRows.empty()) return;
  std::printf("\n%u cores; %d pages at %d dpi; rounds paired with pdftoppm on the same page (medians):\n",
              std::thread::hardware_concurrency(), kPages, pg::Resolution_DPI());
  std::printf("%-32s %6s %9s %11s %9s %11s %9s %11s\n", "step", "rounds", "ours ms", "shown px", "288dpi ms",
              "ours/288", "shown ms", "ours/shown");
  int peerW = 0, peerH = 0;
  for (const std::string& name : gOrder) {
    const Row& r = gRows[name];
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", r.shownWidth, r.shownHeight);
    std::printf("%-32s %6zu %9.1f %11s %9.1f %11.3f %9.1f %11.3f\n", name.c_str(), r.ours.size(), Median(r.ours),
                size, Median(r.peer288), Median(r.ratio288), Median(r.peerShown), Median(r.ratioShown));
    peerW = r.peerWidth;
    peerH = r.peerHeight;
  }
  std::printf("pdftoppm at 288 dpi makes %dx%d pixels (the preview's page picture: the same page size at 288 dpi)\n",
              peerW, peerH);
  if (!gPeerStart.empty())
    std::printf("pdftoppm's fixed part (started, the PDF read, the page at 1 dpi): %.1f ms\n", Median(gPeerStart));
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  {
    fw::Application app(argc, argv);
    RegisterProgramKinds();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    if (gShown) {
      if (gShown->window && !gShown->window->IsClosed()) gShown->window->Close();
      fw::Application::DoEvents();
      if (!gShown->dir.empty()) std::filesystem::remove_all(gShown->dir);
      gShown.reset();
    }
  }
  return 0;
}

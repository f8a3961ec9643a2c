// The design surface on a layout of 2,000 elements (ten pages of 200, the
// six kinds the designer edits): opening the file (LoadFile, a fresh read
// each time), rendering the shown page at 100 % and at 200 %, one drag step
// with every element of the shown page selected (the elements moved, drawn
// anew over the page buffer and the view painted), and saving the whole
// layout (every value, through the layout writer). Beside it,
// Python's configparser reading and writing the same file
// (bench/designer_surface_configparser.py, its medians in the last line).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_program.h"
#include "designer/cntBuilder.h"
#include "fw/Canvas.h"
#include "designer_layout.h"
#include "fw/FormBuilder.h"
#include "fw/Log.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"

namespace {

constexpr int kPages = 10;
constexpr int kPerPage = 200;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zov-surface-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    bench::WriteDesignerLayout(tmpl + "/Bench.kdf", kPages, kPerPage);
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return tmpl;
  }();
  return folder;
}
std::string LayoutPath() { return Folder() + "/Bench.kdf"; }

class Host : public fw::Window {
 public:
  Host() {
    static const fw::ControlSpec kControls[] = {
        {"surface", -1, "cntBuilder", nullptr, 0, 0, 0, 1000, 700, "LTRB", -1, nullptr, {}},
    };
    SetWidth(1000);
    SetHeight(700);
    fw::BuildForm(*this, kControls);
  }
  cntBuilder& S() const { return Get<cntBuilder>("surface"); }
};

// One shown window with its surface for the whole run (kept to the end of
// the process, past the application object).
cntBuilder& Surface() {
  static const fw::Ref<Host>* host = [] {
    fw::testing::Enable();
    fw::SetLogSink([](const fw::String&) {});
    auto h = fw::New<Host>();
    h->Show();
    fw::testing::ProcessEvents();
    return new fw::Ref<Host>(h);
  }();
  return (*host)->S();
}

int Elements(cntBuilder& s) {
  int n = 0;
  if (fw::Ref<CQVRReport> r = s.Report_Current())
    for (int p = 1; p <= r->Page_Count(); ++p) n += r->Page_Get(p)->Element_Count();
  return n;
}

void BM_SurfaceLoadFile(benchmark::State& state) {
  cntBuilder& s = Surface();
  for (auto _ : state) {
    if (!s.LoadFile(fw::String(LayoutPath()))) state.SkipWithError("the layout did not open");
  }
  if (Elements(s) != kPages * kPerPage) state.SkipWithError("not every element was loaded");
  state.counters["elements"] = Elements(s);
}

void BM_SurfaceRender(benchmark::State& state) {
  cntBuilder& s = Surface();
  if (!s.Report_Current() && !s.LoadFile(fw::String(LayoutPath()))) state.SkipWithError("no layout");
  s.Zoom_Set(static_cast<int>(state.range(0)));
  for (auto _ : state) s.fillBuffer();
  if (const auto& b = s.PageBuffer()) state.counters["width"] = b->Width();
}

void BM_SurfaceDragStep(benchmark::State& state) {
  cntBuilder& s = Surface();
  if (!s.LoadFile(fw::String(LayoutPath()))) state.SkipWithError("no layout");
  s.Zoom_Set(1);
  s.fillBuffer();
  fw::Ref<CQVRPage> page = s.Page_Current();
  for (int i = 1; i <= page->Element_Count(); ++i) {
    fw::Ref<CQVRPrintElement> e = page->Element(i).As<CQVRPrintElement>();
    s.Element_SetSelected(e.get());
    s.SetDragObject(e);
  }
  if (static_cast<int>(s.Selection().size()) != kPerPage) state.SkipWithError("not every element selected");
  // Back and forth by a pixel: every step moves the whole selection.
  int x = 300;
  s.Elements_Drag(x, 300);
  for (auto _ : state) {
    x = x == 300 ? 301 : 300;
    s.Elements_Drag(x, 300);
    fw::testing::ProcessEvents();  // the view painted with the overlay
  }
  if (!s.ElementDragged()) state.SkipWithError("nothing moved");
  state.counters["selected"] = static_cast<double>(s.Selection().size());
  // No release: the layout stays unchanged for the next load.
}

void BM_SurfaceSave(benchmark::State& state) {
  cntBuilder& s = Surface();
  // Saved into a copy, so every load reads the generated file.
  const std::string copy = Folder() + "/Copy.kdf";
  std::filesystem::copy_file(LayoutPath(), copy, std::filesystem::copy_options::overwrite_existing);
  if (!s.LoadFile(fw::String(copy))) state.SkipWithError("no copy");
  for (auto _ : state) {
    s.Report_Modified();
    if (s.Report_Save(false) != 1) state.SkipWithError("not saved");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(copy));
}

BENCHMARK(BM_SurfaceLoadFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SurfaceRender)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SurfaceDragStep)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SurfaceSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The peer's medians (read, write) on the same file.
void PrintPeer() {
  const std::string cmd = "python3 " ZOV_SOURCE_DIR "/bench/designer_surface_configparser.py '" + LayoutPath() + "'";
  std::string line;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) line += buf;
    pclose(p);
  }
  std::printf("configparser (median of 9, ms): read write = %s", line.empty() ? "not run\n" : line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int rc = bench::RunProgramBenchmarks(argc, argv);
  PrintPeer();
  return rc;
}

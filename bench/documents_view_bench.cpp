// The central view: building it (all thirteen creation steps, handlers bound,
// in a shown main-window-sized window) and resizing that window with every
// page built.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "documents/Dokucontrol.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/PagePanel.h"
#include "fw/Window.h"
#include "kinds/ProgramKinds.h"

namespace {

fw::Ref<fw::Window> MakeWindow() {
  fw::Ref<fw::Window> w = fw::New<fw::Window>();
  w->SetTitle("ZOV");
  w->SetWidth(1400);
  w->SetHeight(900);
  fw::BuildForm(*w, {});
  return w;
}

void BM_BuildView(benchmark::State& state) {
  for (auto _ : state) {
    fw::Ref<Dokucontrol> view = fw::New<Dokucontrol>();
    benchmark::DoNotOptimize(view->ControlCount());
  }
}
BENCHMARK(BM_BuildView)->Unit(benchmark::kMillisecond);

void BM_BuildAndShowView(benchmark::State& state) {
  for (auto _ : state) {
    fw::Ref<fw::Window> w = MakeWindow();
    fw::Ref<Dokucontrol> view = fw::New<Dokucontrol>();
    view->EmbedWithin(*w, 238, 190, 1162, 710);
    w->Show();
    fw::Application::DoEvents();
    w->Close();
    fw::Application::DoEvents();
  }
}
BENCHMARK(BM_BuildAndShowView)->Unit(benchmark::kMillisecond);

void BM_ResizeWithEveryPageBuilt(benchmark::State& state) {
  fw::Ref<fw::Window> w = MakeWindow();
  fw::Ref<Dokucontrol> view = fw::New<Dokucontrol>();
  view->EmbedWithin(*w, 238, 190, 1162, 710);
  w->Show();
  // Every page shown once, so every page's widgets exist.
  for (int page = 0; page < 9; ++page) {
    view->ViewPanel().SetValue(page);
    fw::Application::DoEvents();
  }
  view->ViewPanel().SetValue(0);
  int step = 0;
  for (auto _ : state) {
    const int d = (++step % 2) ? 120 : 0;
    w->SetWidth(1400 + d);
    w->SetHeight(900 + d / 2);
    fw::Application::DoEvents();
  }
  w->Close();
  fw::Application::DoEvents();
}
BENCHMARK(BM_ResizeWithEveryPageBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::Application app(argc, argv);
  RegisterProgramKinds();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

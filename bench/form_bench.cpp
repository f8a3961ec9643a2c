// Creating a window of 400 controls from a form table, and showing it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/Window.h"

namespace {

// A table like a large data-entry page: fields with captions, popups, check
// boxes and buttons spread over the pages of a tab panel, plus a list.
std::vector<fw::ControlSpec> MakeTable(int n) {
  // Both arrays are indexed by the same k, so entry k of one belongs to entry k of the other.
  static const char* kKinds[] = {"Label", "TextField", "PopupMenu", "CheckBox", "TextField", "PushButton"};
  static const char* kNames[] = {"lblCaption", "txtField", "popChoice", "chkFlag", "txtAmount", "btnAction"};
  std::vector<fw::ControlSpec> rows;
  rows.push_back({"tabPages", -1, "TabPanel", nullptr, 0, 10, 10, 1140, 690, "LTRB", 0,
                  "Eins\tZwei\tDrei\tVier\tFünf\tSechs\tSieben\tAcht\tNeun", {}});
  rows.push_back({"lstRows", -1, "Listbox", "tabPages", 1, 20, 420, 1100, 260, "LTRB", 1, nullptr, {}});
  // Two rows are in the table already, so n - 2 more make n: for 400, i runs from 0 to 397.
  for (int i = 0; i < n - 2; ++i) {
    const int k = i % 6;
    // A page takes 44 controls; after page 9 the count returns to page 1, where i = 396 and 397
    // land.
    const int page = 1 + (i / 44) % 9;
    const int slot = i % 44;
    // Four columns 280 apart and eleven rows 30 apart, odd kinds shifted right by 100. For i = 50,
    // k is 2 and slot 6, so x = 580 and y = 70.
    const int x = 20 + (slot % 4) * 280 + (k % 2) * 100;
    const int y = 40 + (slot / 4) * 30;
    // Names repeat every six rows; the index i tells controls of one name apart.
    rows.push_back({kNames[k], i, kKinds[k], "tabPages", page, x, y, 95, 22, k % 2 ? "LTR" : "LT", 2 + i,
                    k == 0 ? "Bezeichnung:" : "", {}});
  }
  return rows;
}

void BM_BuildWindow400(benchmark::State& state) {
  // Made before the loop, so filling the table is not timed.
  const std::vector<fw::ControlSpec> table = MakeTable(400);
  for (auto _ : state) {
    fw::Ref<fw::Window> w = fw::New<fw::Window>();
    w->SetTitle("Formular");
    w->SetWidth(1162);
    w->SetHeight(710);
    w->SetVisible(false);
    fw::BuildForm(*w, table);
    benchmark::DoNotOptimize(w->ControlCount());
    w->Close();
  }
}
BENCHMARK(BM_BuildWindow400)->Unit(benchmark::kMillisecond);

void BM_BuildAndShowWindow400(benchmark::State& state) {
  const std::vector<fw::ControlSpec> table = MakeTable(400);
  for (auto _ : state) {
    fw::Ref<fw::Window> w = fw::New<fw::Window>();
    w->SetTitle("Formular");
    w->SetWidth(1162);
    w->SetHeight(710);
    fw::BuildForm(*w, table);
    w->Show();
    // Handles the events queued by showing the window within the timing.
    fw::Application::DoEvents();
    w->Close();
  }
}
BENCHMARK(BM_BuildAndShowWindow400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is made, so the default must be set before
  // that; a value already given stays.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

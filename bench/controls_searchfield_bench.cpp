// The search field handling 1,000 typed keys while completing from 10,000
// words (each key edits, completes and repaints the field).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "controls/DWSearchField.h"
#include "fw/Application.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

// Words like "kalbeit", "kalbeitz" ...: many share their first letters, so
// the completion scans far before it finds (or misses) a match.
fw::Array<fw::String> MakeWords(int n) {
  static const char* kSyllables[] = {"ka", "lo", "bei", "ter", "mu", "sa", "ri", "no", "ve", "dun"};
  fw::Array<fw::String> words;
  for (int i = 0; i < n; ++i) {
    std::string w;
    for (int v = i + 7; v > 0; v /= 10) w += kSyllables[v % 10];
    words.Append(fw::String(w));
  }
  return words;
}

void BM_TypeThousandKeysWithCompletion(benchmark::State& state) {
  fw::testing::Enable();
  fw::Ref<fw::Window> w = fw::New<fw::Window>();
  w->SetWidth(400);
  w->SetHeight(100);
  auto field = fw::New<DWSearchField>();
  field->SetBounds(10, 10, 300, 22);
  field->HasCancelButton = true;
  field->HasMenu = true;
  w->AddControl(field);
  w->Show();
  fw::Application::DoEvents();
  field->Words = MakeWords(10000);
  const fw::String bs = fw::Chr(8), esc = fw::Chr(27);
  const char* letters = "kalobeitermusarinovedunx";
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      if (i % 40 == 39) fw::testing::Sim::Key(*field, esc);
      else if (i % 9 == 8) fw::testing::Sim::Key(*field, bs);
      else fw::testing::Sim::Key(*field, fw::String(std::string(1, letters[(i * 7) % 24])));
    }
    benchmark::DoNotOptimize(field->Text());
  }
  w->Close();
}
BENCHMARK(BM_TypeThousandKeysWithCompletion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Painting the source list with 5,000 rows while it scrolls: each step moves
// the scroll bar (which asks the list to repaint) and repaints at once.
#include <benchmark/benchmark.h>

#include <string>

#include "kinds/ProgramKinds.h"
#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxList.h"
#include "controls/LibraryListboxRowButton.h"
#include "fw/Application.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

void BM_ScrollFiveThousandRows(benchmark::State& state) {
  fw::testing::Enable();
  RegisterProgramKinds();
  fw::Ref<fw::Window> w = fw::New<fw::Window>();
  w->SetWidth(300);
  w->SetHeight(700);
  auto box = fw::New<LibraryListbox>();
  w->AddControl(box);
  box->SetBounds(0, 0, 200, 680);
  w->Show();
  fw::Application::DoEvents();
  auto icon = fw::New<fw::Picture>(16, 16, 32);
  for (int i = 0; i < 5000; ++i) {
    // The test for 50 has to come first, since multiples of 50 are multiples of 25 too: row 50
    // becomes "#Abschnitt 1", row 75 "-" and row 76 an ordinary entry.
    if (i % 50 == 0) box->addRow("#Abschnitt " + std::to_string(i / 50));
    else if (i % 25 == 0) box->addRow("-");
    else box->addRow("Eintrag Nummer " + std::to_string(i));
    if (i % 7 == 0) box->rowPicture(i, icon);
  }
  box->rowButton(3, LibraryListboxRowButton::Standard());
  box->SetSelectedIndex(3);
  LibraryListboxList& list = box->LibraryList();
  fw::ScrollBar& bar = box->ListScrollBar();
  const int steps = 200;
  for (auto _ : state) {
    for (int s = 0; s < steps; ++s) {
      // Jumps of 97 make successive repaints show different parts of the list. The remainder keeps
      // the value within 0 to Maximum, and the + 1 makes Maximum reachable and avoids dividing by
      // zero when it is 0.
      bar.SetValue((s * 97) % (bar.Maximum() + 1));
      list.Refresh(false);
    }
  }
  // The library multiplies the 200 steps by the iterations and divides by the time, giving
  // repaints per second.
  state.counters["paints/s"] = benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate);
  w->Close();
}
BENCHMARK(BM_ScrollFiveThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

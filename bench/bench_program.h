// The main of a benchmark of the program's windows: offscreen unless a
// platform is named, the application object and the program's control
// kinds, then every benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "fw/Application.h"
#include "kinds/ProgramKinds.h"

namespace bench {

inline int RunProgramBenchmarks(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::Application app(argc, argv);
  RegisterProgramKinds();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

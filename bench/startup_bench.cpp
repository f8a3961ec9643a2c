// Start of zov to its first shown window, as a whole process: zov is run
// with --quit-when-shown on the offscreen platform and a fresh HOME.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_StartToFirstWindow(benchmark::State& state) {
  namespace fs = std::filesystem;
  const std::string zov = std::string(ZOV_BINARY_DIR) + "/src/zov";
  std::string tmpl = (fs::temp_directory_path() / "zovbench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  setenv("HOME", tmpl.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (tmpl + "/.config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::vector<char*> argv = {const_cast<char*>(zov.c_str()), const_cast<char*>("--quit-when-shown"), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, zov.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("zov cannot be started");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("zov did not end with status 0");
      break;
    }
  }
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

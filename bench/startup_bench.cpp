// Start of zov to its shown main window, as a whole process: zov is run
// with --quit-when-shown on the offscreen platform, each time as a new
// process (the file system cache stays warm between runs).
//   FirstStart:        an empty HOME; the database is made (--new-database)
//   EmptyDatabase:     a HOME with a new, empty database
//   Documents50000:    a HOME whose database holds 50,000 documents
// Its peer, startup_bare_window, is a bare Qt main window of the same size
// that ends once shown the same way. Each iteration starts the peer and zov
// one after the other; the time reported is zov's, and the counter
// x_bare_window is the median over the iterations of zov's time over the
// peer's in the same iteration, so a machine whose speed drifts (a shared
// virtual machine) slows both alike and a single slow run does not count.
// bare_window_ms is the peer's median. BareWindow times the peer alone.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "make_bench_db.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string& ZovPath() {
  static const std::string path = std::string(ZOV_BINARY_DIR) + "/src/zov";
  return path;
}

const std::string& PeerPath() {
  static const std::string path = std::string(ZOV_BINARY_DIR) + "/bench/startup_bare_window";
  return path;
}

// A private HOME for one benchmark; removed at the end.
struct BenchHome {
  fs::path root;
  BenchHome() {
    std::string tmpl = (fs::temp_directory_path() / "zovbench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) root = tmpl;
  }
  ~BenchHome() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  void Use() const {
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
};

// Runs a program with the options; true when it ended with status 0.
bool Run(const std::string& program, const std::vector<std::string>& options) {
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunZov(const std::vector<std::string>& options) { return Run(ZovPath(), options); }

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Times the peer and then zov in each iteration (`before` runs untimed
// ahead of zov); zov's time is the iteration's.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void TimeAgainstPeer(benchmark::State& state, const std::vector<std::string>& options,
                     const std::function<void()>& before = nullptr) {
  std::vector<double> peers, ratios;
  for (auto _ : state) {
    const Clock::time_point p = Clock::now();
    if (!Run(PeerPath(), {})) {
      state.SkipWithError("startup_bare_window did not end with status 0");
      break;
    }
    const double peer = Seconds(p);
    if (before) before();
    const Clock::time_point z = Clock::now();
    if (!RunZov(options)) {
      state.SkipWithError("zov did not end with status 0");
      break;
    }
    const double t = Seconds(z);
    state.SetIterationTime(t);
    peers.push_back(peer);
    if (peer > 0) ratios.push_back(t / peer);
  }
  if (!ratios.empty()) {
    state.counters["bare_window_ms"] = Median(peers) * 1000.0;
    state.counters["x_bare_window"] = Median(ratios);
  }
}

void TimeStarts(benchmark::State& state) { TimeAgainstPeer(state, {"--quit-when-shown"}); }

void BM_BareWindow(benchmark::State& state) {
  BenchHome home;
  home.Use();
  for (auto _ : state) {
    if (!Run(PeerPath(), {})) {
      state.SkipWithError("startup_bare_window did not end with status 0");
      break;
    }
  }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_FirstStart(benchmark::State& state) {
  BenchHome home;
  home.Use();
  TimeAgainstPeer(state, {"--new-database", "--quit-when-shown"}, [&] {
    std::error_code ec;
    fs::remove_all(home.root / "ZOV", ec);
    fs::remove_all(home.root / ".config", ec);
  });
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_StartEmptyDatabase(benchmark::State& state) {
  BenchHome home;
  home.Use();
  if (!RunZov({"--new-database", "--quit-when-shown"})) {
    state.SkipWithError("first start failed");
    return;
  }
  TimeStarts(state);
}
BENCHMARK(BM_StartEmptyDatabase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

void BM_StartDocuments50000(benchmark::State& state) {
  BenchHome home;
  home.Use();
  fs::create_directories(home.root / "ZOV");
  std::string error;
  if (!bench::MakeBenchDatabase((home.root / "ZOV" / "ZOVDB.rsd").string(), 50000, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The first start copies the templates; the timed ones find everything.
  if (!RunZov({"--quit-when-shown"})) {
    state.SkipWithError("first start failed");
    return;
  }
  TimeStarts(state);
}
BENCHMARK(BM_StartDocuments50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

}  // namespace

BENCHMARK_MAIN();

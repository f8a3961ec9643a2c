// Shared by the document benchmarks: the host window a Dokucontrol is built
// in, the sqlite3 shell as the peer printing a query's rows, the run's
// database folder and the benchmark program's main.
#pragma once

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/String.h"
#include "fw/Window.h"
#include "bench_program.h"
#include "make_bench_db.h"

namespace bench {

// A window hosting the central view at a fixed working year and month "0";
// the host's dialogs and section changes do nothing.
class DocumentHostWindow : public fw::Window, public DocumentHost {
 public:
  explicit DocumentHostWindow(std::int32_t year) : year_(year) {}
  std::int32_t Jahr() const override { return year_; }
  const fw::String& Monat() const override { return month_; }
  void SetYear() override {}
  void LoadSource(const fw::String&) override {}
  void SelectSection(const fw::String&) override {}
  void ShowNewDocumentDialog(const fw::String&) override {}
  void ShowSearchDialog() override {}

 private:
  std::int32_t year_;
  fw::String month_ = "0";
};

// The central view in a shown 1400 x 900 host window of the working year
// `year`, at its place in the main window, with the first events handled.
struct ShownView {
  fw::Ref<DocumentHostWindow> window;
  fw::Ref<Dokucontrol> view;
};
inline ShownView ShowViewInHost(std::int32_t year) {
  ShownView shown{fw::New<DocumentHostWindow>(year), fw::New<Dokucontrol>()};
  shown.window->SetWidth(1400);
  shown.window->SetHeight(900);
  fw::BuildForm(*shown.window, {});
  shown.view->EmbedWithin(*shown.window, 238, 190, 1162, 710);
  shown.window->Show();
  fw::Application::DoEvents();
  return shown;
}

// The sqlite3 shell printing the rows of `sql` on `db` into a pipe that is
// read and dropped, once per iteration (the process start included).
inline void ShellPrinting(benchmark::State& state, const std::string& db, const std::string& sql) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) return state.SkipWithError("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> args = {"sqlite3", db, sql};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      return state.SkipWithError("no sqlite3");
    }
    char buffer[65536];
    std::size_t bytes = 0;
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    state.counters["bytes"] = static_cast<double>(bytes);
  }
}

// The run's folder for its databases ("<temp>/zov-<name>-bench-<pid>"),
// empty until BenchDatabase makes it; RunDocumentBenchmarks removes it.
inline std::string& BenchFolder() {
  static std::string dir;
  return dir;
}

// A generated database of `documents` documents, `file` in the run's folder
// (made here, named after `name`); a failure ends the program.
inline std::string BenchDatabase(const char* name, const char* file, int documents) {
  const std::string dir =
      std::filesystem::temp_directory_path() / ("zov-" + std::string(name) + "-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  BenchFolder() = dir;
  const std::string path = dir + "/" + file;
  std::string error;
  if (!MakeBenchDatabase(path, documents, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return path;
}

// The benchmark program: offscreen unless a platform is named, the
// application object and the program's control kinds, then every benchmark;
// the run's folder is removed at the end.
inline int RunDocumentBenchmarks(int argc, char** argv) {
  const int rc = RunProgramBenchmarks(argc, argv);
  std::error_code ec;
  if (!BenchFolder().empty()) std::filesystem::remove_all(BenchFolder(), ec);
  return rc;
}

}  // namespace bench

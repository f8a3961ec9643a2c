// The program's PDF writer, with picture sharing off and on, against the
// toolkit's PDF engine on the same drawing calls (pdf_bench_doc.h): time per
// document, file size, and the peak memory of a process that writes just
// that document (pdf_bench_case, run once per case as a child process).
// After the benchmarks a table puts the three writers side by side, with
// the ratios to the toolkit's engine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "pdf_bench_doc.h"

extern char** environ;

namespace {

struct Result {
  double ms = 0;         // per document
  long long bytes = -1;  // file size
  double peakMiB = -1;   // of a process writing only this document
};
std::map<std::string, Result> gResults;

std::string OutPath(const pdfbench::Case& c) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/zov_bench_" + c.name + ".pdf";
}

std::string CaseProgram() {
  char self[4096];
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "pdf_bench_case";
  std::string path(self, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + "pdf_bench_case";
}

// Peak memory in MiB of a child process writing only this case, as the
// child reports it; -1 when it could not be run or failed.
double ChildPeakMiB(const pdfbench::Case& c) {
  const std::string program = CaseProgram();
  const std::string out = OutPath(c) + ".child.pdf";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(c.name), const_cast<char*>(out.c_str()),
                  nullptr};
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; rc == 0 && (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  ::unlink(out.c_str());
  const std::size_t at = said.find("peak_kib=");
  return at == std::string::npos ? -1 : std::atof(said.c_str() + at + 9) / 1024.0;
}

void BM_Pdf(benchmark::State& state, const pdfbench::Case* c) {
  const std::string path = OutPath(*c);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    if (!pdfbench::Write(*c, path)) {
      state.SkipWithError("writing failed");
      return;
    }
  Result& r = gResults[c->name];
  r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
         static_cast<double>(state.iterations());
  r.bytes = pdfbench::FileSize(path);
  r.peakMiB = ChildPeakMiB(*c);
  state.counters["file_bytes"] = static_cast<double>(r.bytes);
  state.counters["peak_MiB"] = r.peakMiB;
}

void PrintTable() {
  if (gResults.empty()) return;
  std::printf("\n%u cores. Per document; ratios to the toolkit's engine (qt). Peak: a process writing only that "
              "document.\n",
              std::thread::hardware_concurrency());
  std::printf("%-10s %-8s %10s %7s %12s %7s %10s %7s\n", "document", "writer", "ms", "x qt", "bytes", "x qt",
              "peak MiB", "x qt");
  for (const char* doc : {"report100", "logo100", "logo1", "empty"})
    for (const char* writer : {"own-off", "own-on", "qt", "own"}) {
      auto it = gResults.find(std::string(doc) + "-" + writer);
      if (it == gResults.end()) continue;
      const Result& r = it->second;
      auto qt = gResults.find(std::string(doc) + "-qt");
      auto ratio = [&](double mine, double theirs) { return theirs > 0 ? mine / theirs : 0.0; };
      if (qt != gResults.end() && std::string(writer) != "qt")
        std::printf("%-10s %-8s %10.1f %7.2f %12lld %7.2f %10.1f %7.2f\n", doc, writer, r.ms, ratio(r.ms, qt->second.ms),
                    r.bytes, ratio(static_cast<double>(r.bytes), static_cast<double>(qt->second.bytes)), r.peakMiB,
                    ratio(r.peakMiB, qt->second.peakMiB));
      else
        std::printf("%-10s %-8s %10.1f %7s %12lld %7s %10.1f %7s\n", doc, writer, r.ms, "", r.bytes, "", r.peakMiB,
                    "");
    }
  auto own = gResults.find("logo100-own-on"), one = gResults.find("logo1-own-on");
  if (own != gResults.end() && one != gResults.end() && one->second.peakMiB > 0)
    std::printf("logo, sharing on: peak of 100 pages / peak of 1 page = %.2f\n",
                own->second.peakMiB / one->second.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
  // Text measuring needs a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  (void)fw::App();
  for (const pdfbench::Case& c : pdfbench::kCases)
    benchmark::RegisterBenchmark(c.name, BM_Pdf, &c)->Unit(benchmark::kMillisecond)->MinTime(1.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}

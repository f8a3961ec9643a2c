// pdf_bench_case CASE [FILE]: writes one PDF benchmark document (see
// pdf_bench_doc.h for the cases) and prints one line: the case, the file
// size in bytes, the seconds it took and the process's peak memory in KiB
// (VmHWM: the peak of this program's own memory, which unlike getrusage's
// figure carries nothing over from the process that started it).
// pdf_bench runs it as a child process to measure each case's peak memory
// on its own; it also serves timing the whole process from outside.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pdf_bench_doc.h"

namespace {

long PeakKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const pdfbench::Case* c = argc >= 2 ? pdfbench::FindCase(argv[1]) : nullptr;
  if (!c) {
    std::fprintf(stderr, "usage: pdf_bench_case CASE [FILE]\ncases:");
    for (const auto& k : pdfbench::kCases) std::fprintf(stderr, " %s", k.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string path =
      argc >= 3 ? argv[2] : std::string(tmp ? tmp : "/tmp") + "/zov_bench_case_" + c->name + ".pdf";
  (void)fw::App();
  const auto start = std::chrono::steady_clock::now();
  const bool ok = pdfbench::Write(*c, path);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s bytes=%lld seconds=%.3f peak_kib=%ld%s\n", c->name, pdfbench::FileSize(path), seconds,
              PeakKiB(), ok ? "" : " FAILED");
  return ok ? 0 : 1;
}

// Reading and writing a 1 MB RTF document through StyledText, side by side
// with pandoc reading the same file (pandoc -f rtf -t json, output thrown
// away; its time includes starting the program). The document is made by
// our writer: paragraphs of German text with bold, italic, underlined and
// coloured words, characters outside ASCII and one above U+FFFF each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fw/StyledText.h"

extern char** environ;

namespace {

constexpr std::size_t kTargetBytes = 1000000;

// Appends paragraph n as five runs, the last ending in the line break that closes it. Callers
// count n up from 0 on an empty text, because n is also the paragraph index given to
// SetParagraphAlignment.
void AddParagraph(fw::StyledText& st, int n) {
  auto add = [&](const std::string& text, bool b, bool i, bool u, fw::Color c, const char* font, double size) {
    fw::StyleRun r;
    r.SetText(text);
    r.SetBold(b);
    r.SetItalic(i);
    r.SetUnderline(u);
    r.SetTextColor(c);
    r.SetFont(font);
    r.SetSize(size);
    st.AppendStyleRun(r);
  };
  const fw::Color black = fw::Color::RGB(0, 0, 0);
  add("Position " + std::to_string(n) + ": Lieferung frei Haus, Rechnung zahlbar innerhalb von 14 Tagen ", false,
      false, false, black, "Helvetica", 10);
  add("ohne Abzug", true, false, false, fw::Color::RGB(180, 0, 0), "Helvetica", 10);
  // The literals are split because a hex escape takes in every hex digit after it: the "e" and the
  // "c" that follow would otherwise become part of the escape.
  add(" \xE2\x80\x93 Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, 12,50 \xE2\x82\xAC je St\xC3\xBC" "ck ", false, false,
      false, black, "Helvetica", 10);
  // Braces delimit groups in RTF, so these two have to be escaped by the writer and restored by
  // the reader.
  add("(Anmerkung {intern})", false, true, true, fw::Color::RGB(0, 0, 160), "Times", 9);
  add(" \xF0\x9F\x93\xA6 Ende\tSeite " + std::to_string(n / 40 + 1) + "\n", false, false, false, black, "Helvetica",
      10);
  // Set after the runs, when paragraph n exists; the values cycle 1, 2, 3 with n.
  st.SetParagraphAlignment(n, n % 3 + 1);
}

// Builds the text once, sized by a sample: the RTF length of 100 paragraphs gives the bytes per
// paragraph, and the target divided by that gives the count. At 800 bytes each it would be 1250
// paragraphs. The size comes out near the target, not exactly on it, as the header's share and the
// digits of n differ.
const std::string& Document() {
  static const std::string rtf = [] {
    fw::StyledText sample;
    for (int n = 0; n < 100; ++n) AddParagraph(sample, n);
    const std::size_t per = sample.RTFData().ByteLength() / 100;
    fw::StyledText st;
    const int count = static_cast<int>(kTargetBytes / per);
    for (int n = 0; n < count; ++n) AddParagraph(st, n);
    return st.RTFData().Utf8();
  }();
  return rtf;
}

std::string DocumentFile() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string p = std::string(tmp ? tmp : "/tmp") + "/zov_styled_rtf_bench.rtf";
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before pandoc is given its path.
    std::ofstream(p, std::ios::binary) << Document();
    return p;
  }();
  return path;
}

void BM_ReadRtf1MB(benchmark::State& state) {
  const fw::String rtf(Document());
  int runs = 0;
  for (auto _ : state) {
    // A new object each time, so every pass reads into an empty text.
    fw::StyledText st;
    st.SetRTFData(rtf);
    runs = st.StyleRunCount();
    benchmark::DoNotOptimize(runs);
  }
  state.counters["bytes"] = static_cast<double>(rtf.ByteLength());
  state.counters["runs"] = runs;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.ByteLength()));
}

void BM_WriteRtf1MB(benchmark::State& state) {
  fw::StyledText st;
  // Read once, untimed; the loop measures only the writing.
  st.SetRTFData(Document());
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = st.RTFData().ByteLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// True only if pandoc started and ended with status 0. The wait makes the caller's time cover the
// whole process.
bool RunPandoc(const std::string& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"pandoc", "-f", "rtf", "-t", "json", file};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn call
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "pandoc", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_PandocReadRtf1MB(benchmark::State& state) {
  // Fetched before the loop, so that making and writing the document is not timed.
  const std::string file = DocumentFile();
  for (auto _ : state) {
    if (!RunPandoc(file)) {
      state.SkipWithError("pandoc is not installed or failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(Document().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}

}  // namespace

BENCHMARK(BM_ReadRtf1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtf1MB)->Unit(benchmark::kMillisecond);
// The work is done in a child process, which this process's CPU time leaves out, so wall-clock
// time is used.
BENCHMARK(BM_PandocReadRtf1MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();

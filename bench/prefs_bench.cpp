// The preferences store on a file of about 5,000 keys in nested dicts and
// arrays: loading, changing one key, saving (atomic, fsynced), and the three
// in a row. The file is written once to $PREFS_BENCH_FILE, or to
// <build>/prefs_bench.plist, whatever the working folder. The last
// benchmark, PlistlibPeer, runs bench/prefs_plistlib.py (Python's plistlib)
// on the same file and sets its times beside ours: x_plistlib is our load,
// change and save over plistlib's, in this run. Also the reader on a value made only of "&" (each looked
// at once, whatever follows) and the depth check of a binary file 100,000
// levels deep.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/PropertyListConverter.h"
#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistXml.h"

extern char** environ;

namespace {

using fw::String;

std::string BenchFile() {
  const char* env = std::getenv("PREFS_BENCH_FILE");
  return env && *env ? env : std::string(ZOV_BINARY_DIR) + "/prefs_bench.plist";
}

// 40 sections of 100 scalars, each with an array of 20 rows of 1 dict with
// 1 string: 40 * (1 + 100 + 1 + 20 * 2) = 5,680 entries.
void FillTree(plistDict& root) {
  for (int s = 0; s < 40; ++s) {
    fw::Ref<plistDict> sec = root.child("Section" + fw::Str(s));
    for (int k = 0; k < 100; ++k) {
      String key = "Key" + fw::Str(k);
      switch (k % 5) {
        case 0: sec->SetString(key, "Text <" + fw::Str(k) + "> & more"); break;
        case 1: sec->SetInteger(key, k * 37 - 500); break;
        case 2: sec->SetDouble(key, k / 7.0); break;
        case 3: sec->SetBoolean(key, k % 2 == 0); break;
        default: sec->SetDate(key, fw::Date(2024, 1 + k % 12, 1 + k % 28, k % 24, k % 60, 0)); break;
      }
    }
    sec->AddArray("Rows");
    fw::Ref<plistDict> rows = sec->child("Rows");
    for (int i = 0; i < 20; ++i) {
      rows->AppendDict();
      rows->index(i)->SetString("Name", "Row " + fw::Str(i));
    }
  }
}

const std::string& EnsureFile() {
  static const std::string path = [] {
    std::string p = BenchFile();
    std::filesystem::remove(p);
    plist file(fw::New<fw::FolderItem>(String(p)));
    FillTree(*file.root);
    file.Save();
    return p;
  }();
  return path;
}

fw::Ref<fw::FolderItem> Item() { return fw::New<fw::FolderItem>(String(EnsureFile())); }

void BM_Load(benchmark::State& state) {
  auto item = Item();
  for (auto _ : state) {
    plist p(item);
    benchmark::DoNotOptimize(p.root->count());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ChangeOneKey(benchmark::State& state) {
  plist p(Item());
  int n = 0;
  for (auto _ : state) p.root->child("Section20")->SetInteger("Key41", ++n);
}
BENCHMARK(BM_ChangeOneKey);

void BM_Save(benchmark::State& state) {
  plist p(Item());
  for (auto _ : state) p.Save();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Our load, change and save, for the peer's line.
double g_loadChangeSaveMs = 0;

void BM_LoadChangeSave(benchmark::State& state) {
  auto item = Item();
  int n = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    plist p(item);
    p.root->child("Section20")->SetInteger("Key41", ++n);
    p.Save();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) g_loadChangeSaveMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadChangeSave)->Unit(benchmark::kMillisecond);

// A string value of `KiB` kibibytes of "&".
void BM_ParseAmpersands(benchmark::State& state) {
  const std::string text = "<plist version=\"1.0\"><dict><key>k</key><string>" +
                           std::string(static_cast<std::size_t>(state.range(0)) * 1024, '&') +
                           "</string></dict></plist>";
  for (auto _ : state) {
    fw::Ref<plistDict> root = fw::New<plistDict>();
    std::vector<String> headers;
    String why;
    benchmark::DoNotOptimize(plistReader::Parse(text, *root, headers, &why));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAmpersands)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// Arrays nested 100,000 deep below a top array: refused by the walk.
void BM_RefuseDeepBinary(benchmark::State& state) {
  const int levels = 100000;
  auto be = [](std::string& out, std::uint64_t v) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string bytes = "bplist00";
  std::vector<std::uint64_t> offsets;
  for (int i = 0; i <= levels; ++i) {
    offsets.push_back(bytes.size());
    if (i == levels) {
      bytes += '\xA0';
    } else {
      bytes += '\xA1';
      be(bytes, static_cast<std::uint64_t>(i) + 1);
    }
  }
  const std::uint64_t table = bytes.size();
  for (std::uint64_t o : offsets) be(bytes, o);
  bytes += std::string(6, '\0') + "\x04\x04";
  auto be8 = [&](std::uint64_t v) {
    for (int i = 7; i >= 0; --i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  be8(static_cast<std::uint64_t>(levels) + 1);
  be8(0);
  be8(table);
  for (auto _ : state) {
    fw::Bytes xml;
    benchmark::DoNotOptimize(fw::PropertyListConverter::BinaryToXml(bytes, &xml, nullptr, plistReader::kMaxDepth));
  }
}
BENCHMARK(BM_RefuseDeepBinary)->Unit(benchmark::kMillisecond);

// python3 bench/prefs_plistlib.py --ms FILE; its one line of times, "" when
// it could not run.
std::string RunPlistlib() {
  const std::string script = std::string(ZOV_SOURCE_DIR) + "/bench/prefs_plistlib.py";
  std::vector<std::string> args = {"python3", script, "--ms", EnsureFile()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return std::string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
  return text;
}

// Python's plistlib on the same file in the same run: its times as
// counters (ms; change in ns) and our load, change and save over its.
void BM_PlistlibPeer(benchmark::State& state) {
  std::string line;
  for (auto _ : state) line = RunPlistlib();
  std::istringstream in(line);
  double load = 0, change = 0, save = 0, all = 0;
  if (!(in >> load >> change >> save >> all) || all <= 0) {
    state.SkipWithError("python3 bench/prefs_plistlib.py did not run");
    return;
  }
  state.counters["plistlib_load_ms"] = load;
  state.counters["plistlib_save_ms"] = save;
  state.counters["plistlib_load_change_save_ms"] = all;
  state.counters["ours_load_change_save_ms"] = g_loadChangeSaveMs;
  if (g_loadChangeSaveMs > 0) state.counters["x_plistlib"] = g_loadChangeSaveMs / all;
}
BENCHMARK(BM_PlistlibPeer)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

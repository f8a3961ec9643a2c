// The INI settings store on a file of 200 sections with 20 keys each (the
// size of a large report layout): reading it, writing it (atomic, fsynced),
// and 100,000 name lookups in a CNamedValues of 1,000 names. The file goes to
// $SETTINGS_BENCH_FILE, or to <build>/settings_bench.kdf.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/CNamedValues.h"
#include "controls/CSettingsIni.h"
#include "fw/FolderItem.h"
#include "fw/Text.h"

namespace {

using fw::String;

// An empty SETTINGS_BENCH_FILE counts as unset, so the file then goes to the build folder.
std::string BenchFile() {
  const char* env = std::getenv("SETTINGS_BENCH_FILE");
  return env && *env ? env : std::string(ZOV_BINARY_DIR) + "/settings_bench.kdf";
}

fw::Ref<CSettingsIni> OpenStore(const std::string& path) {
  auto s = fw::New<CSettingsIni>();
  s->SetWindowsANSI(true);
  s->SetFile(fw::New<fw::FolderItem>(String(path)));
  return s;
}

// The values count on across sections, sec * 20 + k, so section 3, key 5 holds 65 and the last one
// 3999; no two are alike. Each also holds an ä, a character outside ASCII.
void Fill(CSettings& s) {
  for (int sec = 0; sec < 200; ++sec) {
    String section = "Feld" + fw::Str(sec);
    for (int k = 0; k < 20; ++k)
      s.SetAsString_ByNames(section, "Key" + fw::Str(k), "Wert \xC3\xA4 " + fw::Str(sec * 20 + k) + " mm");
  }
}

// Makes the file on the first call only; both INI benchmarks then share it. A file left by an
// earlier run is removed first, so that its contents cannot mix with the new ones.
const std::string& EnsureFile() {
  static const std::string path = [] {
    std::string p = BenchFile();
    std::filesystem::remove(p);
    auto s = OpenStore(p);
    Fill(*s);
    s->Save();
    return p;
  }();
  return path;
}

void BM_IniRead(benchmark::State& state) {
  const std::string& path = EnsureFile();
  for (auto _ : state) {
    auto s = OpenStore(path);
    benchmark::DoNotOptimize(s->Section_Count());
  }
}
BENCHMARK(BM_IniRead)->Unit(benchmark::kMillisecond);

void BM_IniWrite(benchmark::State& state) {
  const std::string& path = EnsureFile();
  auto s = OpenStore(path);
  // Asked once ahead of the loop, so that work the store may put off until its first use is not
  // timed as writing.
  s->Section_Count();
  for (auto _ : state) {
    // Nothing changes between two saves, so the store is marked as modified again before each one.
    s->SetIsModified(true);
    benchmark::DoNotOptimize(s->Save());
  }
}
BENCHMARK(BM_IniWrite)->Unit(benchmark::kMillisecond);

void BM_NamedValuesLookups(benchmark::State& state) {
  CNamedValues list;
  std::vector<String> names;
  for (int i = 0; i < 1000; ++i) {
    names.push_back("Name" + fw::Str(i));
    list.Append(names.back(), i, false);
  }
  for (auto _ : state) {
    int sum = 0;
    // 7919 shares no factor with 1000, so the index jumps about (0, 919, 838, ...) yet meets each
    // name once per 1000 lookups. The largest product, 99999 * 7919, still fits a 32-bit int.
    for (int i = 0; i < 100000; ++i) sum += list.PosOfName(names[(i * 7919) % 1000]);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NamedValuesLookups)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The preferences store on a file of about 5,000 keys in nested dicts and
// arrays: loading, changing one key, saving (atomic, fsynced), and the three
// in a row. The file is written once to $PREFS_BENCH_FILE, or to
// <build>/prefs_bench.plist; bench/prefs_plistlib.py times Python's plistlib
// on the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Text.h"
#include "prefs/plist.h"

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

void BM_LoadChangeSave(benchmark::State& state) {
  auto item = Item();
  int n = 0;
  for (auto _ : state) {
    plist p(item);
    p.root->child("Section20")->SetInteger("Key41", ++n);
    p.Save();
  }
}
BENCHMARK(BM_LoadChangeSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

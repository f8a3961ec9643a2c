// The preferences store on a file of about 5,000 keys in nested dicts and
// arrays: loading, changing one key, saving (atomic, fsynced), and the three
// in a row. The file is written once to $PREFS_BENCH_FILE, or to
// <build>/prefs_bench.plist; bench/prefs_plistlib.py times Python's plistlib
// on the same file. Also the reader on a value made only of "&" (each looked
// at once, whatever follows) and the depth check of a binary file 100,000
// levels deep.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/PropertyListConverter.h"
#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistXml.h"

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

}  // namespace

BENCHMARK_MAIN();

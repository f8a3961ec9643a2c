// The municipality picker on a "cities.csv" of 8,000 municipalities: loading
// the file into the list (rows and completion words), and finding the last
// name as the search field's Return does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "controls/DWSearchField.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/testing.h"
#include "bench_program.h"
#include "prefs/plist.h"
#include "registry/Comuneform.h"
#include "runtime/ZOVShared.h"

namespace {

namespace fs = std::filesystem;
constexpr int kCities = 8000;

// Counting from 100000 keeps the numbers six digits long, 100000 to 107999, so no generated name
// is the beginning of another.
std::string CityName(int i) { return "Comune di Prova " + std::to_string(100000 + i); }

// The stream closes as the function returns, so the caller gets a finished file.
fs::path MakeDataFolder() {
  const fs::path dir = fs::temp_directory_path() / ("picker_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "db");
  std::ofstream out(dir / "db" / "cities.csv", std::ios::binary);
  out << "Regione;Provincia;Numero;Codice;CAP;Comune;Sigla;Altitudine;Abitanti;Prefisso\r\n";
  for (int i = 0; i < kCities; ++i) {
    // Every 40th in South Tyrol, some of them with a German name.
    const char* province = i % 40 == 0 ? "BZ" : "TN";
    const std::string name = i == 40 ? "Valdaora" : i == 80 ? "Bolzano" : CityName(i);
    // Row 1041 gets code L41, CAP 38042 and prefix 0441. These repeat down the file; only the
    // number and the name are unique.
    out << "\"Trentino\";\"" << province << "\";" << i << ";\"L" << (i % 1000) << "\";" << 38000 + i % 999 << ";\""
        << name << "\";" << province << ";500;1200;04" << (i % 100) << "\r\n";
  }
  return dir;
}

struct Picker {
  fs::path dir = MakeDataFolder();
  fw::Ref<Comuneform> window;
  Picker() {
    fw::testing::Enable();
    // The shared folder and preferences are set before the window is made, so that whatever it
    // reads from them while being built comes from the temporary folder.
    ZOVShared::DataFolder = fw::GetFolderItem(fw::String(dir.string().c_str()));
    ZOVShared::DataFolderPath = fw::String(dir.string().c_str());
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(fw::String((dir / "prefs.plist").string().c_str())));
    window = fw::New<Comuneform>();
    window->gDirections.BaseURL = "http://maps.bench.invalid";  // no network
  }
  ~Picker() {
    window->Close();
    fs::remove_all(dir);
  }
};

// Built on the first call and kept until exit. Both benchmarks call it before their timed loop, so
// neither measures writing the file or making the window.
Picker& Shared() {
  static Picker p;
  return p;
}

void BM_PickerLoad8000(benchmark::State& state) {
  Picker& p = Shared();
  for (auto _ : state) {
    p.window->Loadlist();
    benchmark::DoNotOptimize(p.window->lbGemeinde().ListCount());
  }
  state.counters["rows"] = p.window->lbGemeinde().ListCount();
  state.counters["words"] = p.window->DWSearchField1().Words.Count();
}
BENCHMARK(BM_PickerLoad8000)->Unit(benchmark::kMillisecond);

void BM_PickerFindLastName(benchmark::State& state) {
  Picker& p = Shared();
  p.window->Loadlist();
  const fw::String last(CityName(kCities - 1).c_str());
  for (auto _ : state) {
    // Clearing the selection makes each round start alike; a row still selected from the round
    // before could otherwise pass for a find.
    p.window->lbGemeinde().SetListIndex(-1);
    p.window->DWSearchField1_BeginSearch(p.window->DWSearchField1(), last);
    benchmark::DoNotOptimize(p.window->lbGemeinde().ListIndex());
  }
  // Compares the text, not the row number, so the check holds whatever order the list is in.
  if (p.window->lbGemeinde().Cell(p.window->lbGemeinde().ListIndex(), 0).Utf8() != CityName(kCities - 1))
    state.SkipWithError("the last name was not found");
}
BENCHMARK(BM_PickerFindLastName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunProgramBenchmarks(argc, argv); }

// Numbering of new documents: each takes the type's next number, inserts
// the document and stores the number in one transaction (one commit per
// document, as in the program), on an empty database and on one with
// 50,000 documents.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DatabaseRoutines.h"
#include "fw/DatabaseRecord.h"
#include "make_bench_db.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDocuments = 10000;

void BM_NumberNewDocuments(benchmark::State& state) {
  const int existing = static_cast<int>(state.range(0));
  std::string tmpl = (fs::temp_directory_path() / "zovnumbench-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so tmpl holds the real folder name afterwards.
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path seed = fs::path(tmpl) / "seed.rsd";
  const fs::path file = fs::path(tmpl) / "ZOVDB.rsd";
  std::string error;
  if (!bench::MakeBenchDatabase(seed.string(), existing, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  fw::SetBeepHandler([] {});
  for (auto _ : state) {
    state.PauseTiming();
    // Every iteration starts again from the seed, so documents inserted by one do not enlarge the
    // database for the next. Copying and connecting stay outside the timing.
    fs::copy_file(seed, file, fs::copy_options::overwrite_existing);
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(file.string()));
    if (!ZOVShared::DataDB->Connect()) {
      state.SkipWithError("cannot open the database");
      break;
    }
    state.ResumeTiming();
    for (int i = 0; i < kDocuments; ++i) {
      // Every fourth document is a "Lieferschein", 2,500 of the 10,000, so two types are numbered
      // in turn within one run.
      NumberedDocument doc =
          InsertNumberedDocument(i % 4 == 0 ? "Lieferschein" : "Rechnung", 0,
                                 [](const NumberedDocument& d, fw::DatabaseRecord& row) {
                                   row.SetColumn("KundeID", "17");
                                   row.SetColumn("Kunde", "Kunde 17");
                                   row.SetColumn("Anschreiben", d.opening);
                                   return true;
                                 });
      // A number of 0 is treated as a failed insert.
      if (doc.number == 0) {
        state.SkipWithError("numbering failed");
        break;
      }
    }
    state.PauseTiming();
    // Drops this reference to the database before the next iteration copies the seed over the same
    // file.
    ZOVShared::DataDB = nullptr;
    state.ResumeTiming();
  }
  fw::SetBeepHandler(nullptr);
  // Total documents per second, inverted to seconds per document: 3 iterations make 30,000
  // documents, so 15 seconds would show as 0.0005.
  state.counters["per_document"] = benchmark::Counter(
      static_cast<double>(kDocuments) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}
// Wall time is measured because a commit may wait for the disk, which CPU time would leave out.
// The iteration count is fixed at 3, so the library does not search for one.
BENCHMARK(BM_NumberNewDocuments)
    ->Arg(0)
    ->Arg(50000)
    ->ArgName("existing")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

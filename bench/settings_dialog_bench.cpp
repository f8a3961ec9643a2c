// The settings dialog on a database of 50,000 documents
// (bench::MakeBenchDatabase): built, opened (every setting loaded, the
// document types listed, the first type's number read) and shown, then OK
// (every setting stored, the preferences file written, the firm's row
// updated); beside it the bare sqlite3 statements the two run. The database
// goes to $SETTINGS_BENCH_DB, or to <build>/settings_dialog_bench.rsd (made
// once, kept).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fw/Application.h"
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "fw/PushButton.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Serial.h"
#include "bench_program.h"
#include "make_bench_db.h"
#include "prefs/plist.h"
#include "runtime/ZOVShared.h"
#include "settings/Settingsform.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  const char* env = std::getenv("SETTINGS_BENCH_DB");
  return env && *env ? fs::path(env).parent_path() : fs::path(ZOV_BINARY_DIR) / "settings_dialog_bench";
}

// The database, the preferences and the shared state the dialog reads.
bool Prepare() {
  static bool ready = [] {
    const fs::path folder = Folder();
    fs::create_directories(folder);
    const fs::path db = folder / "ZOVDB.rsd";
    if (!fs::exists(db)) {
      std::string error;
      if (!bench::MakeBenchDatabase(db.string(), 50000, &error)) {
        fs::remove(db);
        return false;
      }
    }
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(db.string()));
    if (!ZOVShared::DataDB->Connect()) return false;
    ZOVShared::DataFolderPath = fw::String(folder.string());
    ZOVShared::Prefs = fw::New<plist>(
        fw::GetFolderItem(fw::String((folder / "bench.plist").string()), fw::FolderItem::PathTypeAbsolute));
    fw::testing::Credentials::UseMemory();
    fw::testing::SerialPorts::Set({});
    return true;
  }();
  return ready;
}

void BM_OpenShowAndOk(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("no bench database");
    return;
  }
  for (auto _ : state) {
    fw::Ref<Settingsform> w = fw::New<Settingsform>();
    w->Show();
    fw::Application::DoEvents();
    w->bOK().Push();
    fw::Application::DoEvents();
  }
}
BENCHMARK(BM_OpenShowAndOk)->Unit(benchmark::kMillisecond);

// What the dialog asks of the database when it opens and on OK, straight
// through sqlite3 on a connection of its own.
void BM_BareQueries(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("no bench database");
    return;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open((Folder() / "ZOVDB.rsd").c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open");
    return;
  }
  auto run = [db](const char* sql, const char* text = nullptr) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (text) sqlite3_bind_text(st, 1, text, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
  };
  for (auto _ : state) {
    run("Select * from Database");
    run("Select Distinct Doctyp from Docs");
    run("SELECT * FROM Nr WHERE Doc = ?", "Rechnung");
    run("Select * from Firma");
    // OK: the firm's row read and written back.
    run("Select * from Firma");
    run("UPDATE Firma SET Firma = Firma WHERE rowid = (SELECT rowid FROM Firma LIMIT 1)");
  }
  sqlite3_close(db);
}
BENCHMARK(BM_BareQueries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunProgramBenchmarks(argc, argv); }

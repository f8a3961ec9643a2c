// The central view: building it (all thirteen creation steps, handlers bound,
// in a shown main-window-sized window) and resizing that window with every
// page built; loading a year of 10,000 documents into the record list (the
// section "Alle" and the invoices, all months) beside the bare sqlite3 shell
// query of the same rows on the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/DocumentHost.h"
#include "fw/Listbox.h"
#include "fw/SQLiteDatabase.h"
#include "bench_documents.h"
#include "make_bench_db.h"
#include "runtime/ZOVShared.h"

extern char** environ;

#include "documents/Dokucontrol.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/PagePanel.h"
#include "fw/Window.h"
#include "kinds/ProgramKinds.h"

namespace {

fw::Ref<fw::Window> MakeWindow() {
  fw::Ref<fw::Window> w = fw::New<fw::Window>();
  w->SetTitle("ZOV");
  w->SetWidth(1400);
  w->SetHeight(900);
  fw::BuildForm(*w, {});
  return w;
}

void BM_BuildView(benchmark::State& state) {
  for (auto _ : state) {
    fw::Ref<Dokucontrol> view = fw::New<Dokucontrol>();
    benchmark::DoNotOptimize(view->ControlCount());
  }
}
BENCHMARK(BM_BuildView)->Unit(benchmark::kMillisecond);

void BM_BuildAndShowView(benchmark::State& state) {
  for (auto _ : state) {
    fw::Ref<fw::Window> w = MakeWindow();
    fw::Ref<Dokucontrol> view = fw::New<Dokucontrol>();
    view->EmbedWithin(*w, 238, 190, 1162, 710);
    w->Show();
    fw::Application::DoEvents();
    w->Close();
    fw::Application::DoEvents();
  }
}
BENCHMARK(BM_BuildAndShowView)->Unit(benchmark::kMillisecond);

void BM_ResizeWithEveryPageBuilt(benchmark::State& state) {
  fw::Ref<fw::Window> w = MakeWindow();
  fw::Ref<Dokucontrol> view = fw::New<Dokucontrol>();
  view->EmbedWithin(*w, 238, 190, 1162, 710);
  w->Show();
  // Every page shown once, so every page's widgets exist.
  for (int page = 0; page < 9; ++page) {
    view->ViewPanel().SetValue(page);
    fw::Application::DoEvents();
  }
  view->ViewPanel().SetValue(0);
  int step = 0;
  for (auto _ : state) {
    const int d = (++step % 2) ? 120 : 0;
    w->SetWidth(1400 + d);
    w->SetHeight(900 + d / 2);
    fw::Application::DoEvents();
  }
  w->Close();
  fw::Application::DoEvents();
}
BENCHMARK(BM_ResizeWithEveryPageBuilt)->Unit(benchmark::kMillisecond);

// ---- loading a year into the record list ---------------------------------------------

// Ten years of 10,000 documents each (2015 .. 2024), made once per run.
const std::string& YearDatabase() {
  static const std::string path = [] {
    // A database made before with `make_bench_db <file> 100000` may be given.
    if (const char* given = std::getenv("ZOV_VIEW_BENCH_DB")) return std::string(given);
    return bench::BenchDatabase("view", "ZOVDB.rsd", 100000);
  }();
  return path;
}

// `changed`: every load follows a change of the database (a number stored),
// so the form's value lists are read again; else they are read once before
// the timing, as in a run between two changes.
void LoadYear(benchmark::State& state, const char* section, bool changed = false) {
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(YearDatabase()));
  if (!ZOVShared::DataDB->Connect()) return state.SkipWithError("no database");
  bench::ShownView shown = bench::ShowViewInHost(2015);
  fw::Ref<Dokucontrol> view = shown.view;
  view->SelTyp = section;
  view->LoadDoks("", false, {});
  for (auto _ : state) {
    if (changed) ZOVShared::DataDB->SQLExecute("UPDATE Nr SET Nummer = Nummer WHERE Doc = 'Rechnung'");
    view->LoadDoks("", false, {});
    fw::Application::DoEvents();  // the list shown with its rows
  }
  state.counters["rows"] = view->DokListe().ListCount();
  shown.window->Close();
  fw::Application::DoEvents();
  ZOVShared::DataDB = nullptr;
}

void BM_LoadYearAll(benchmark::State& state) { LoadYear(state, "Alle"); }
// The section without a list of its own: the load's fixed part alone (the
// form cleared with its value lists read again, the bars and pages).
void BM_LoadNoList(benchmark::State& state) { LoadYear(state, "Keine Liste"); }
BENCHMARK(BM_LoadNoList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadYearAll)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_LoadYearAllAfterAChange(benchmark::State& state) { LoadYear(state, "Alle", true); }
BENCHMARK(BM_LoadYearAllAfterAChange)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_LoadYearInvoices(benchmark::State& state) { LoadYear(state, "Rechnung"); }
BENCHMARK(BM_LoadYearInvoices)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sqlite3 shell printing the same rows into a pipe that is read and
// dropped (the process start included; BM_SqliteShellStart is that alone).
void Shell(benchmark::State& state, const std::string& sql) {
  const std::string& db = YearDatabase();
  bench::ShellPrinting(state, db, sql);
}

void BM_SqliteShellStart(benchmark::State& state) { Shell(state, "SELECT 1"); }
BENCHMARK(BM_SqliteShellStart)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SqliteShellYearAll(benchmark::State& state) {
  Shell(state, "SELECT * FROM Docs WHERE Jahr = '2015' ORDER BY ID DESC");
}
BENCHMARK(BM_SqliteShellYearAll)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SqliteShellYearInvoices(benchmark::State& state) {
  Shell(state, "SELECT * FROM Docs WHERE Jahr = '2015' AND Doctyp = 'Rechnung' ORDER BY ID DESC");
}
BENCHMARK(BM_SqliteShellYearInvoices)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunDocumentBenchmarks(argc, argv); }

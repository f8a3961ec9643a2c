// The charts page's data: one client with 5,000 invoices over three years
// (2014 to 2016, three rows each, months stored as "3" and as "03"), among
// the documents of 500 other clients. Times LoadChartData with the grid
// moved into the chart's table (LoadGridData) for every chart kind of the
// client and the two of an article, beside the sqlite3 shell running the
// equivalent aggregate query on the same file (its process start included;
// BM_SqliteShellStart is that alone). Under de_DE, as the amounts are stored.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "charts/Chart123Canvas.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/Locale.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Transaction.h"
#include "fw/Window.h"
#include "kinds/ProgramKinds.h"
#include "bench_documents.h"
#include "make_bench_db.h"
#include "runtime/ZOVShared.h"

// Compares two ways of adding up the same invoices: the program's own chart code behind a real
// view, and SQL run by the sqlite3 shell. Both sides take their file from ChartDatabase, which
// seeds it on first use and hands out the same path afterwards. ChartData sets the shared
// connection and the locale, prepares the view, times only the gathering and the move into the
// table, then puts both back for the next benchmark. The Shell benchmarks need no view and pass
// their query straight on.
extern char** environ;

namespace {

// Also written out as '9000' in kOfClient, so the two have to change together.
constexpr int kClient = 9000;
constexpr int kDocuments = 5000;

// The static is set by a lambda that runs once. A failure in it ends the process, so a caller that
// gets a path has a fully seeded file.
const std::string& ChartDatabase() {
  static const std::string path = [] {
    const std::string file = bench::BenchDatabase("chart", "ZOVDB.rsd", 20000);
    fw::Ref<fw::SQLiteDatabase> connection = fw::New<fw::SQLiteDatabase>(fw::String(file));
    fw::SQLiteDatabase& db = *connection;
    if (!db.Connect()) std::exit(1);
    // One transaction spans the client, 5,000 documents and 15,000 rows, which spares a commit for
    // each insert.
    fw::Transaction t(db);
    bool ok = db.SQLExecute("INSERT INTO Clients (ID, Name) VALUES (?, 'Großkunde')", kClient);
    for (int d = 0; ok && d < kDocuments; ++d) {
      const int id = 100000 + d;
      // Multiplied before dividing, so the integer division splits the documents into thirds: d up
      // to 1666 falls in 2014, up to 3333 in 2015, the rest in 2016.
      const int year = 2014 + d * 3 / kDocuments;
      const int month = 1 + d % 12;
      // Stops at 28, so the date exists in every month, February included.
      const int day = 1 + d % 28;
      // An even d pads a month below 10, an odd d does not: d = 2 gives "03", d = 1 gives "2". The
      // date always has two digits for both day and month.
      const std::string m = (d % 2 ? "" : (month < 10 ? "0" : "")) + std::to_string(month);
      const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "." + (month < 10 ? "0" : "") +
                               std::to_string(month) + "." + std::to_string(year);
      // The cents run from 10 to 99 and so need no padding: d = 0 gives "1,10", d = 4999 gives
      // "2000,59".
      const std::string total = std::to_string(1 + d % 3000) + "," + std::to_string(10 + d % 90);
      ok = db.SQLExecute("INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, Jahr, Monat, Totale) "
                         "VALUES (?, ?, ?, 'Großkunde', ?, 'Rechnung', ?, ?, ?)",
                         id, fw::Str(static_cast<std::int32_t>(d)), fw::Str(static_cast<std::int32_t>(kClient)),
                         fw::String(date), fw::Str(static_cast<std::int32_t>(year)), fw::String(m), fw::String(total));
      for (int r = 0; ok && r < 3; ++r) {
        // Articles run from 1 to 300, and the three rows of a document always differ: d = 0 gives
        // 1, 14 and 27.
        const int article = 1 + (d * 7 + r * 13) % 300;
        ok = db.SQLExecute("INSERT INTO Docentries (RefID, KundeID, Datum, ArtikelID, Artikel, Menge, Gesamtinkl) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)",
                           fw::Str(static_cast<std::int32_t>(id)), fw::Str(static_cast<std::int32_t>(kClient)),
                           fw::String(date), fw::Str(static_cast<std::int32_t>(article)),
                           "Artikel " + fw::Str(static_cast<std::int32_t>(article)),
                           fw::Str(static_cast<std::int32_t>(1 + r)), fw::String("30,50"));
      }
    }
    // Commits only if every insert succeeded; the first failure has already stopped both loops.
    // Exiting here keeps a partly filled file from being measured.
    if (!ok || !t.Commit()) {
      std::fprintf(stderr, "seeding failed: %s\n", db.ErrorMessage().Utf8().c_str());
      std::exit(1);
    }
    // Each benchmark opens the file for itself, so the seeding connection is not kept.
    db.Close();
    return file;
  }();
  return path;
}

// Replaces whatever rows the view filled in with the single wanted one, so the choice does not
// depend on them.
void Choose(fw::PopupMenu& popup, const char* text) {
  popup.DeleteAllRows();
  popup.AddRow(text);
  popup.SetListIndex(0);
}

// The chart kind `kind` of the view `view` for the record `id` / `name`:
// the chart data gathered and moved into the chart's table.
void ChartData(benchmark::State& state, const char* view, const char* id, const char* name, int kind) {
  fw::Locale::Override("de_DE.UTF-8");
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(ChartDatabase()));
  if (!ZOVShared::DataDB->Connect()) return state.SkipWithError("no database");
  bench::ShownView shown = bench::ShowViewInHost(2016);
  fw::Ref<Dokucontrol> v = shown.view;
  v->SelTyp = view;
  v->LoadDoks("", false, {});
  v->ViewPanel().SetValue(2);  // no drawing while the popups are set
  Choose(v->Get<fw::PopupMenu>("pTyp"), "Rechnung");
  Choose(v->Get<fw::PopupMenu>("pJahr"), "2016");
  // List indexes start at 0, so this is the third entry, the counterpart of month 3 in the shell's
  // daily query.
  v->Get<fw::PopupMenu>("cMonat").SetListIndex(2);
  v->Get<fw::PopupMenu>("pArt").SetListIndex(kind);
  v->CurrentID = id;
  v->CurrentName = name;
  Chart123& chart = *v->iChart().iChart123;
  bool found = false;
  for (auto _ : state) {
    // Emptied inside the timed loop, so every iteration fills the table from nothing and the
    // clearing counts towards the time.
    chart.ChartData->Clear();
    found = v->LoadChartData();
    if (found) v->LoadGridData();
  }
  // A run that finds nothing would look very fast, so it is reported as an error instead.
  if (!found) state.SkipWithError("no chart data");
  state.counters["rows"] = chart.ChartData->Rows() + 1;
  // The window closes and its pending events are handled while the connection is still set; only
  // then is it dropped.
  shown.window->Close();
  fw::Application::DoEvents();
  ZOVShared::DataDB = nullptr;
  fw::Locale::Reset();
}

// Kept at namespace scope so that the c_str() pointers passed below stay valid.
const std::string kClientId = std::to_string(kClient);

// The last argument is the index chosen in pArt.
void BM_ClientMonthlyThreeYears(benchmark::State& s) { ChartData(s, "Kunden Grafiken", kClientId.c_str(), "Großkunde", 0); }
void BM_ClientDailyOfAMonth(benchmark::State& s) { ChartData(s, "Kunden Grafiken", kClientId.c_str(), "Großkunde", 1); }
void BM_ClientRankingQuantity(benchmark::State& s) { ChartData(s, "Kunden Grafiken", kClientId.c_str(), "Großkunde", 2); }
void BM_ClientRankingAmount(benchmark::State& s) { ChartData(s, "Kunden Grafiken", kClientId.c_str(), "Großkunde", 3); }
// Id and name must match the seeded rows, where the name is "Artikel " plus the number. Article 7
// occurs in 49 of them, first as the third row of d = 40.
void BM_ArticleMonthlyThreeYears(benchmark::State& s) { ChartData(s, "Artikel Grafiken", "7", "Artikel 7", 0); }
void BM_ArticleDailyOfAMonth(benchmark::State& s) { ChartData(s, "Artikel Grafiken", "7", "Artikel 7", 1); }
BENCHMARK(BM_ClientMonthlyThreeYears)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientDailyOfAMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientRankingQuantity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientRankingAmount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArticleMonthlyThreeYears)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArticleDailyOfAMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the sqlite3 shell's equivalent aggregates ----------------------------------------

// The shell printing the query's rows into a pipe that is read and dropped.
void Shell(benchmark::State& state, const std::string& sql) {
  // Fetched before ShellPrinting is called, so the seeding is finished by then.
  const std::string& db = ChartDatabase();
  bench::ShellPrinting(state, db, sql);
}

// A stored German amount ("1.234,50") as a number.
std::string Amount(const std::string& column) {
  // The dots must go first: "1.234,50" becomes "1234,50", then "1234.50". In the other order the
  // decimal point would be removed too, leaving 123450.
  return "CAST(replace(replace(" + column + ", '.', ''), ',', '.') AS REAL)";
}
const std::string kOfClient = "KundeID = '9000' AND Doctyp = 'Rechnung'";

void BM_SqliteShellStart(benchmark::State& s) { Shell(s, "SELECT 1"); }
void BM_SqliteShellClientMonthly(benchmark::State& s) {
  // The cast puts "3" and "03" into one group.
  Shell(s, "SELECT Jahr, CAST(Monat AS INTEGER) AS m, printf('%.2f', sum(" + Amount("Totale") +
               ")) FROM Docs WHERE " + kOfClient + " AND Jahr IN ('2014', '2015', '2016') GROUP BY Jahr, m");
}
void BM_SqliteShellClientDaily(benchmark::State& s) {
  // The day is the first two characters of the date: "05.03.2016" gives 5.
  Shell(s, "SELECT CAST(substr(Datum, 1, 2) AS INTEGER) AS d, printf('%.2f', sum(" + Amount("Totale") +
               ")) FROM Docs WHERE " + kOfClient + " AND Jahr = '2016' AND CAST(Monat AS INTEGER) = 3 GROUP BY d");
}
void BM_SqliteShellClientRanking(benchmark::State& s) {
  // Sorted by the numeric sum rather than by the formatted column t, since as text "9.00" would
  // come before "10.00".
  Shell(s, "SELECT max(e.Artikel), printf('%.2f', sum(" + Amount("e.Gesamtinkl") +
               ")) AS t FROM (SELECT * FROM Docs WHERE " + kOfClient +
               " AND Jahr = '2016') AS d JOIN Docentries AS e ON e.RefID = d.ID WHERE e.ArtikelID <> '' "
               "GROUP BY e.ArtikelID ORDER BY sum(" + Amount("e.Gesamtinkl") + ") DESC LIMIT 51");
}
void BM_SqliteShellArticleMonthly(benchmark::State& s) {
  // Without kOfClient, because an article's chart covers the invoices of all clients. Year and
  // month come from the document, the article and amount from its rows.
  Shell(s, "SELECT d.Jahr, CAST(d.Monat AS INTEGER) AS m, printf('%.2f', sum(" + Amount("e.Gesamtinkl") +
               ")) FROM (SELECT * FROM Docs WHERE Doctyp = 'Rechnung' AND Jahr IN ('2014', '2015', '2016')) AS d "
               "JOIN Docentries AS e ON e.RefID = d.ID WHERE e.Artikel = 'Artikel 7' GROUP BY d.Jahr, m");
}
// Wall time matters here: the shell works in a process of its own, whose CPU time is not counted
// in this one.
BENCHMARK(BM_SqliteShellStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteShellClientMonthly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteShellClientDaily)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteShellClientRanking)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteShellArticleMonthly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunDocumentBenchmarks(argc, argv); }

// Collective invoices of one month: 5,000 delivery notes of 200 clients
// (25 each, two rows and every tenth a text row besides) become 200
// invoices with their row copies through the delivery-notes page's "every
// client" command (Dokucontrol::Createinvoices: each client chosen in the
// record list, its notes listed, one transaction per invoice), beside the
// sqlite3 shell making the same headers and row copies with INSERT ...
// SELECT in one transaction on the same file. Every iteration starts from
// a fresh copy of the database (copying is not timed); the shell's process
// start is timed with it (BM_SqliteShellStart is that alone). Each of the
// program's iterations is paired with one run of the shell; a table after
// the benchmarks gives the medians (the program's wall and CPU time) and
// the median of the pairs' ratios. ZOV_BENCH_KEEP=FOLDER keeps the
// program's last database and its log there.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/TextArea.h"
#include "fw/Transaction.h"
#include "fw/Window.h"
#include "kinds/ProgramKinds.h"
#include "bench_documents.h"
#include "make_bench_db.h"
#include "runtime/ZOVShared.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 200;
constexpr int kNotes = 5000;

// The month's notes added to a generated database whose clients are cut to
// 200; half the notes store the month as "3", half as "03".
const std::string& MonthDatabase() {
  static const std::string path = [] {
    const std::string file = bench::BenchDatabase("collective", "month.rsd", 400);
    fw::Ref<fw::SQLiteDatabase> db = fw::New<fw::SQLiteDatabase>(fw::String(file));
    bool ok = db->Connect();
    {
      fw::Transaction t(*db);
      ok = ok && t.Active() && db->SQLExecute("DELETE FROM Clients WHERE ID > ?", kClients);
      for (int n = 0; ok && n < kNotes; ++n) {
        const int id = 100000 + n;
        const fw::String client = fw::Str(1 + n % kClients);
        const fw::String date = fw::String(n % 28 < 9 ? "0" : "") + fw::Str(1 + n % 28) + ".03.2026";
        ok = db->SQLExecute("INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, "
                            "totale, forinvoice) VALUES (?, ?, ?, ?, ?, 'Lieferschein', '2026', ?, 0, '61,00', '1')",
                            id, fw::Str(n + 1), client, "Kunde " + client, date, fw::String(n % 2 ? "3" : "03"));
        const int rows = n % 10 == 0 ? 3 : 2;
        for (int r = 0; ok && r < rows; ++r) {
          const bool text = r == 2;
          ok = db->SQLExecute("INSERT INTO Docentries (RefID, KundeID, ArtikelID, Artikel, Menge, Einzelpreis, Iva, "
                              "Gesamt, Gesamtinkl, Preisinkl, Datum, DDTFahrzeug) VALUES (?, ?, ?, ?, '50,00', "
                              "'1,00', '22', '50,00', '61,000', '1,22', ?, 'BZ 1')",
                              fw::Str(id), client, fw::Str(1 + r), fw::String(text ? "*** Fahrt" : "Diesel"), date);
        }
      }
      ok = ok && t.Commit();
    }
    db->Close();
    if (!ok) {
      std::fprintf(stderr, "month notes: %s\n", db->ErrorMessage().Utf8().c_str());
      std::exit(1);
    }
    return file;
  }();
  return path;
}

// A fresh copy of the month's database for one iteration.
std::string FreshCopy() {
  const std::string copy = bench::BenchFolder() + "/run.rsd";
  std::filesystem::copy_file(MonthDatabase(), copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

// Invoices and row copies made since the notes (the generated database's
// own invoices are below ID 100000, the notes' rows below the first copy).
void Count(benchmark::State& state, const std::string& file) {
  fw::Ref<fw::SQLiteDatabase> db = fw::New<fw::SQLiteDatabase>(fw::String(file));
  if (!db->Connect()) return;
  fw::Ref<fw::RecordSet> rs = db->SQLSelect(
      "SELECT (SELECT count(*) FROM Docs WHERE ID > 104999), (SELECT count(*) FROM Docentries WHERE CAST(RefID AS "
      "INTEGER) > 104999)");
  if (rs && !rs->EOF()) {
    state.counters["invoices"] = static_cast<double>(rs->IdxField(1)->Int64Value());
    state.counters["rows"] = static_cast<double>(rs->IdxField(2)->Int64Value());
  }
  db->Close();
}


// The shell's statements: the notes of March 2026 for invoicing, one
// invoice number per client in name order after the last one, the headers,
// the row copies without text rows, the last number stored.
const char* const kShellInvoices =
    "BEGIN;"
    "CREATE TEMP TABLE notes AS SELECT ID, KundeID, Datum FROM Docs WHERE Doctyp = 'Lieferschein' AND jahr = '2026' "
    "AND CAST(monat AS INTEGER) = 3 AND forinvoice = '1';"
    "CREATE TEMP TABLE inv AS SELECT c.ID AS KundeID, (SELECT CAST(Nummer AS INTEGER) FROM Nr WHERE Doc = 'Rechnung') "
    "+ ROW_NUMBER() OVER (ORDER BY c.Name) AS Nummer FROM Clients c WHERE c.ID IN (SELECT KundeID FROM notes);"
    "CREATE TEMP TABLE base AS SELECT max(ID) AS m FROM Docs;"
    "INSERT INTO Docs (Nummer, Doctyp, KundeID, Kunde, Datum, PIVA, STRNummer, Faellig, jahr, monat, Bezahlt) "
    "SELECT inv.Nummer, 'Rechnung', c.ID, "
    "coalesce(c.Name, '') || char(10) || coalesce(c.Adresse, '') || char(10) || coalesce(c.Adresse2, ''), "
    "strftime('%d.%m.%Y', 'now'), c.MwStNummer, c.Steuernummer, "
    "CASE WHEN CAST(c.Zahlungsbedingungen AS INTEGER) <> 0 THEN strftime('%d.%m.%Y', 'now', '+' || "
    "CAST(c.Zahlungsbedingungen AS INTEGER) || ' days') END, strftime('%Y', 'now'), strftime('%m', 'now'), 0 "
    "FROM inv JOIN Clients c ON c.ID = inv.KundeID ORDER BY inv.Nummer;"
    "CREATE TEMP TABLE made AS SELECT ID, KundeID, Datum FROM Docs WHERE ID > (SELECT m FROM base);"
    "INSERT INTO Docentries (RefID, KundeID, ArtikelID, DDT, DDTDatum, Artikel, Menge, Einzelpreis, Iva, Gesamt, "
    "Gesamtinkl, Datum, Preisinkl) SELECT made.ID, n.KundeID, e.ArtikelID, n.ID, n.Datum, e.Artikel, e.Menge, "
    "e.Einzelpreis, e.Iva, e.Gesamt, e.Gesamtinkl, made.Datum, e.Preisinkl FROM made JOIN notes n ON n.KundeID = "
    "made.KundeID JOIN Docentries e ON e.RefID = n.ID WHERE substr(e.Artikel, 1, 3) <> '***' "
    "ORDER BY made.ID, n.ID, e.ID;"
    "UPDATE Nr SET Nummer = (SELECT max(Nummer) FROM inv) WHERE Doc = 'Rechnung';"
    "COMMIT;";

bool RunShell(const std::string& db, const std::string& sql) {
  std::vector<std::string> args = {"sqlite3", db, sql};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Shell(benchmark::State& state, const char* sql, bool counted) {
  MonthDatabase();
  std::string file;
  for (auto _ : state) {
    state.PauseTiming();
    file = FreshCopy();
    state.ResumeTiming();
    if (!RunShell(file, sql)) return state.SkipWithError("sqlite3 failed");
  }
  if (counted) Count(state, file);
}

// Keeps a copy of a file when ZOV_BENCH_KEEP names a folder.
void Keep(const std::string& path, const std::string& name) {
  const char* keep = std::getenv("ZOV_BENCH_KEEP");
  if (!keep || !*keep) return;
  std::error_code ec;
  std::filesystem::copy_file(path, std::string(keep) + "/" + name, std::filesystem::copy_options::overwrite_existing,
                             ec);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures {
  std::vector<double> wall, cpu, shell, ratio;
};
Figures gFigures;

// Each iteration: the program's walk over every client (its wall time is
// the iteration's time), then the sqlite3 shell's statements on a fresh
// copy of the same month, so the two are measured side by side.
void BM_CollectiveInvoicesProgram(benchmark::State& state) {
  MonthDatabase();
  bench::ShownView shown = bench::ShowViewInHost(2026);
  fw::Ref<Dokucontrol> view = shown.view;
  std::string file;
  for (auto _ : state) {
    if (ZOVShared::DataDB) ZOVShared::DataDB->Close();
    file = FreshCopy();
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(file));
    if (!ZOVShared::DataDB->Connect()) return state.SkipWithError("no database");
    view->SelTyp = "--> Rechnung";
    view->LoadDoks("", false, {});
    view->Get<fw::PopupMenu>("cboMonat").SetListIndex(2);
    fw::PopupMenu& years = view->Get<fw::PopupMenu>("cboJahr");
    years.AddRow("2026");
    years.SetListIndex(years.ListCount() - 1);
    view->Get<fw::TextArea>("txtLog").SetText("");
    fw::Application::DoEvents();
    const double cpu0 = ProcessCpuMs();
    const auto start = Clock::now();
    view->Createinvoices();
    fw::Application::DoEvents();
    const double wall = Ms(Clock::now() - start), cpu = ProcessCpuMs() - cpu0;
    state.SetIterationTime(wall / 1e3);
    const std::string shellFile = bench::BenchFolder() + "/shell.rsd";
    std::filesystem::copy_file(MonthDatabase(), shellFile, std::filesystem::copy_options::overwrite_existing);
    const auto shellStart = Clock::now();
    if (!RunShell(shellFile, kShellInvoices)) return state.SkipWithError("sqlite3 failed");
    const double shell = Ms(Clock::now() - shellStart);
    gFigures.wall.push_back(wall);
    gFigures.cpu.push_back(cpu);
    gFigures.shell.push_back(shell);
    gFigures.ratio.push_back(wall / shell);
  }
  ZOVShared::DataDB->Close();
  ZOVShared::DataDB = nullptr;
  state.counters["clients"] = view->DokListe().ListCount();
  state.counters["wall_ms"] = Median(gFigures.wall);
  state.counters["cpu_ms"] = Median(gFigures.cpu);
  state.counters["shell_ms"] = Median(gFigures.shell);
  state.counters["ratio"] = Median(gFigures.ratio);
  Count(state, file);
  Keep(file, "collective.rsd");
  {
    const std::string log = view->Get<fw::TextArea>("txtLog").Text().Utf8();
    const char* keep = std::getenv("ZOV_BENCH_KEEP");
    if (keep && *keep) std::ofstream(std::string(keep) + "/collective-log.txt", std::ios::binary) << log;
  }
  shown.window->Close();
  fw::Application::DoEvents();
}
BENCHMARK(BM_CollectiveInvoicesProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void PrintTable() {
  if (gFigures.wall.empty()) return;
  std::printf("\n%u cores. %d notes of %d clients, %zu pairs (medians):\n", std::thread::hardware_concurrency(),
              kNotes, kClients, gFigures.wall.size());
  std::printf("program: wall %.1f ms, CPU %.1f ms; sqlite3 shell: %.1f ms; program / shell: %.2f (pairs:",
              Median(gFigures.wall), Median(gFigures.cpu), Median(gFigures.shell), Median(gFigures.ratio));
  for (double r : gFigures.ratio) std::printf(" %.2f", r);
  std::printf(")\n");
}

void BM_CollectiveInvoicesSqliteShell(benchmark::State& state) { Shell(state, kShellInvoices, true); }
BENCHMARK(BM_CollectiveInvoicesSqliteShell)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
void BM_SqliteShellStart(benchmark::State& state) { Shell(state, "SELECT 1;", false); }
BENCHMARK(BM_SqliteShellStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  const int rc = bench::RunDocumentBenchmarks(argc, argv);
  PrintTable();
  return rc;
}

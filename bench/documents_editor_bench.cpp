// The central view's lists on a generated database of 100,000 documents
// (10,000 a year): painting the record list with one year's documents
// (section "Alle") and
// scrolling it page by page; painting the rows list of a document with 500
// rows and editing one of its cells (Return: the row computed and saved, the
// totals of all 500 rows computed and stored); recomputing and storing all
// 500 rows with the totals beside the sqlite3 shell doing the same updates
// in one transaction; the article autocompletion over 10,000 articles per
// key; and 1,000 keys typed into a small invoice. Loading the record list
// is not timed here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Application.h"
#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Transaction.h"
#include "fw/Window.h"
#include "documents/Autocompletebox.h"
#include "kinds/ProgramKinds.h"
#include "bench_documents.h"
#include "make_bench_db.h"
#include "../tests/support/RunTool.h"
#include "runtime/ZOVShared.h"

namespace {


struct Fixture {
  fw::Ref<bench::DocumentHostWindow> window;
  fw::Ref<Dokucontrol> view;
  fw::String bigDocument;
};

Fixture& Shared() {
  static Fixture* f = [] {
    auto* fx = new Fixture;
    const std::string folder = std::filesystem::temp_directory_path().string() + "/zov_editor_bench_" +
                               std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/ZOVDB.rsd";
    std::string error;
    if (!bench::MakeBenchDatabase(path, 100000, &error)) {
      std::fprintf(stderr, "database: %s\n", error.c_str());
      std::exit(1);
    }
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(path));
    ZOVShared::DataDB->Connect();
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    // One invoice of 2015 with 500 rows.
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT min(ID) FROM Docs WHERE jahr = '2015' AND Doctyp = 'Rechnung'");
    fx->bigDocument = rs->IdxField(1)->StringValue();
    {
      fw::Transaction t(db);
      db.SQLExecute("DELETE FROM Docentries WHERE RefID = ?", fx->bigDocument);
      for (int r = 0; r < 500; ++r)
        db.SQLExecute("INSERT INTO Docentries (RefID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      fx->bigDocument, "Artikel " + fw::Str(r), fw::Str(1 + r % 7), fw::String("12,50"),
                      fw::String(r % 3 == 0 ? "10" : "22"), fw::String("12,50"), fw::String("15,25"));
      t.Commit();
    }
    fx->window = fw::New<bench::DocumentHostWindow>(2015);
    fx->window->SetWidth(1400);
    fx->window->SetHeight(900);
    fx->view = fw::New<Dokucontrol>();
    fx->view->EmbedWithin(*fx->window, 0, 0, 1162, 710);
    fx->window->Show();
    fw::Application::DoEvents();
    return fx;
  }();
  return *f;
}

// Counts the cells whose text the list's painter drew (to show that a
// refresh really paints), passing each on to the view's own painter.
int gPainted = 0;
void CountPainting(fw::Listbox& list) {
  static std::vector<fw::Listbox*> wrapped;
  for (fw::Listbox* l : wrapped)
    if (l == &list) return;
  wrapped.push_back(&list);
  Dokucontrol* view = Shared().view.get();
  const bool records = &list == &view->DokListe();
  list.CellTextPaint = [view, records](fw::Listbox& l, fw::Graphics& g, int row, int column, int x, int y) {
    ++gPainted;
    return records ? view->DokListe_CellTextPaint(l, g, row, column, x, y)
                   : view->ListRechnungsdetail_CellTextPaint(l, g, row, column, x, y);
  };
}

void ListYear(Fixture& f) {
  if (f.view->SelTyp == fw::String("Alle") && f.view->DokListe().ListCount() > 0) return;
  f.view->SelTyp = "Alle";
  f.view->LoadDoks("", false, {});
  f.view->DokListe().SetScrollPosition(0);
  fw::Application::DoEvents();
}

void BM_RecordListPaintYear(benchmark::State& state) {
  Fixture& f = Shared();
  ListYear(f);
  fw::Listbox& list = f.view->DokListe();
  CountPainting(list);
  gPainted = 0;
  for (auto _ : state) list.Refresh(true);
  state.counters["rows"] = list.ListCount();
  state.counters["cells/paint"] = static_cast<double>(gPainted) / state.iterations();
}
BENCHMARK(BM_RecordListPaintYear)->Unit(benchmark::kMillisecond);

void BM_RecordListScrollYear(benchmark::State& state) {
  Fixture& f = Shared();
  ListYear(f);
  fw::Listbox& list = f.view->DokListe();
  const int page = std::max(1, list.Height() / std::max(1, list.DefaultRowHeight()));
  int pos = 0;
  for (auto _ : state) {
    pos += page;
    if (pos >= list.ListCount() - page) pos = 0;
    list.SetScrollPosition(pos);
    list.Refresh(true);
  }
  state.counters["rows"] = list.ListCount();
}
BENCHMARK(BM_RecordListScrollYear)->Unit(benchmark::kMillisecond);

void ShowBig(Fixture& f) {
  if (f.view->CurrentID == f.bigDocument) return;
  f.view->SelTyp = "Rechnung";
  f.view->LoadDoks(f.bigDocument, false, {});
  fw::Application::DoEvents();
}

void BM_RowsListPaint500(benchmark::State& state) {
  Fixture& f = Shared();
  ShowBig(f);
  fw::Listbox& rows = f.view->ListRechnungsdetail();
  CountPainting(rows);
  gPainted = 0;
  for (auto _ : state) rows.Refresh(true);
  state.counters["rows"] = rows.ListCount();
  state.counters["cells/paint"] = static_cast<double>(gPainted) / state.iterations();
}
BENCHMARK(BM_RowsListPaint500)->Unit(benchmark::kMillisecond);

void BM_RowsListEditCell500(benchmark::State& state) {
  Fixture& f = Shared();
  ShowBig(f);
  fw::Listbox& rows = f.view->ListRechnungsdetail();
  int row = 0;
  for (auto _ : state) {
    row = (row + 37) % rows.ListCount();
    rows.EditCell(row, 4);
    rows.SetCell(row, 4, fw::Str(1 + row % 9));
    f.view->LIstboxkeyaction(row, 4, "\r");  // as Return in the cell
    rows.CancelEdit();
  }
  state.counters["rows"] = rows.ListCount();
}
BENCHMARK(BM_RowsListEditCell500)->Unit(benchmark::kMillisecond);

// "Alles neu berechnen" on the 500-row document: every row computed and
// stored, then the totals.
void BM_RecalcList500(benchmark::State& state) {
  Fixture& f = Shared();
  ShowBig(f);
  for (auto _ : state) f.view->RecalcList();
  state.counters["rows"] = f.view->ListRechnungsdetail().ListCount();
}
BENCHMARK(BM_RecalcList500)->Unit(benchmark::kMillisecond);

// The same 500 row updates and the totals update applied by the sqlite3
// shell in one transaction, process start included.
void BM_ShellRecalc500(benchmark::State& state) {
  Fixture& f = Shared();
  ShowBig(f);
  const std::string id = f.bigDocument.Utf8();
  const std::string script = std::filesystem::temp_directory_path().string() + "/zov_recalc_" +
                             std::to_string(::getpid()) + ".sql";
  {
    std::string sql = "BEGIN;\n";
    fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("SELECT ID FROM Docentries WHERE RefID = ?", f.bigDocument);
    for (; rs && !rs->EOF(); rs->MoveNext())
      sql += "UPDATE Docentries SET RefID = '" + id + "', KundeID = '', ArtikelID = '', Artikel = Artikel, "
             "Menge = Menge, Einzelpreis = '12,50', Iva = Iva, Gesamt = Gesamt, Gesamtinkl = Gesamtinkl, "
             "Datum = '', Preisinkl = '15,25', Rabatt = '' WHERE ID = " + rs->IdxField(1)->StringValue().Utf8() + ";\n";
    sql += "UPDATE Docs SET grundbetrag1 = '1,00', grundbetrag2 = '', grundbetrag3 = '', summe1 = '1,22', "
           "summe2 = '', summe3 = '', ivasatz1 = '22', ivasatz2 = '', ivasatz3 = '', Gesamtbetrag = '1,00', "
           "totale = '1,22' WHERE ID = " + id + ";\nCOMMIT;\n";
    FILE* out = std::fopen(script.c_str(), "w");
    std::fputs(sql.c_str(), out);
    std::fclose(out);
  }
  const std::vector<std::string> argv = {"sqlite3", ZOVShared::DataDB->DatabaseFile().Utf8(), ".read " + script};
  for (auto _ : state)
    if (!testsupport::RunTool(argv)) state.SkipWithError("sqlite3 failed");
  std::filesystem::remove(script);
}
BENCHMARK(BM_ShellRecalc500)->Unit(benchmark::kMillisecond);

// 1,000 keys typed into the rows list of a small invoice, with 10,000
// articles in the autocompletion: article names letter by letter (the box
// filtering at each), Return taking the article over, a quantity, Return
// through price and discount and the commit from the VAT cell. The cell
// editor's own part (the letter going into the cell) is done by SetCell.
// A small invoice of 2015 and 10,000 articles "Ware 0" to "Ware 9999".
const fw::String& SmallWithArticles() {
  static fw::String small;
  if (small.IsEmpty()) {
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    fw::Transaction t(db);
    for (int a = 0; a < 10000; ++a)
      db.SQLExecute("INSERT OR IGNORE INTO Artikel (Artikel, Preis, Preismit, Mwst) VALUES (?, '2,50', '3,05', '22')",
                    "Ware " + fw::Str(a));
    t.Commit();
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT max(ID) FROM Docs WHERE jahr = '2015' AND Doctyp = 'Rechnung'");
    small = rs->IdxField(1)->StringValue();
  }
  return small;
}

// The autocompletion alone over 10,000 articles: an article name typed
// letter by letter into an empty article cell ("Ware 1234", 9 keys), the
// box filtering at each; the time is per key. The cell's focus (the box
// listing every article) is not timed.
void BM_AutocompleteKeys10000(benchmark::State& state) {
  Fixture& f = Shared();
  const fw::String& small = SmallWithArticles();
  f.view->SelTyp = "Rechnung";
  f.view->LoadDoks(small, false, {});
  f.view->Autolistbox().LoadAutocomplete();
  fw::Listbox& rows = f.view->ListRechnungsdetail();
  f.view->AddListrow();
  const int row = rows.LastIndex();
  rows.CancelEdit();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rows.SetCell(row, 3, "");
    f.view->Cellautocomplete(row, 3);
    const std::string name = "Ware " + std::to_string(1000 + n++ * 37 % 9000);
    state.ResumeTiming();
    for (const char ch : name) {
      const fw::String k(std::string(1, ch));
      if (!f.view->LIstboxkeyaction(row, 3, k)) rows.SetCell(row, 3, rows.Cell(row, 3) + k);
    }
  }
  state.counters["per_key"] =
      benchmark::Counter(9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutocompleteKeys10000)->Unit(benchmark::kMillisecond);

void BM_Keys1000(benchmark::State& state) {
  Fixture& f = Shared();
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const fw::String& small = SmallWithArticles();
  f.view->SelTyp = "Rechnung";
  f.view->LoadDoks(small, false, {});
  f.view->Autolistbox().LoadAutocomplete();
  fw::Listbox& rows = f.view->ListRechnungsdetail();
  double slowest = 0;
  int keys = 0;
  auto key = [&](int row, int column, const fw::String& k) {
    const auto start = std::chrono::steady_clock::now();
    if (!f.view->LIstboxkeyaction(row, column, k)) rows.SetCell(row, column, rows.Cell(row, column) + k);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++keys;
  };
  for (auto _ : state) {
    keys = 0;
    int n = 0;
    while (keys < 1000) {
      f.view->AddListrow();
      const int row = rows.LastIndex();
      rows.CancelEdit();
      f.view->ListboxFocus(row, 3);
      for (const char ch : ("Ware " + std::to_string(n++ * 37 % 10000)))
        key(row, 3, fw::String(std::string(1, ch)));
      key(row, 3, "\r");
      key(row, 4, "3");
      key(row, 4, "\r");
      key(row, 5, "\r");
      key(row, 6, "\r");
      key(row, 7, "\r");
      rows.CancelEdit();
    }
    state.PauseTiming();
    db.SQLExecute("DELETE FROM Docentries WHERE RefID = ? AND Artikel LIKE 'Ware %'", small);
    f.view->LoadDoks(small, false, {});
    state.ResumeTiming();
  }
  state.counters["keys"] = keys;
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_Keys1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::Application app(argc, argv);
  RegisterProgramKinds();
  fw::SetBeepHandler([] {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

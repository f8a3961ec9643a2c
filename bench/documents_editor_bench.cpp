// The central view's lists on a generated database of 100,000 documents
// (10,000 a year): painting the record list with one year's documents
// (section "Alle") and
// scrolling it page by page; painting the rows list of a document with 500
// rows and editing one of its cells (Return: the row computed and saved, the
// totals of all 500 rows computed and stored). Loading the record list is
// not timed here.
#include <benchmark/benchmark.h>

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
#include "kinds/ProgramKinds.h"
#include "make_bench_db.h"
#include "runtime/ZOVShared.h"

namespace {

class Host : public fw::Window, public DocumentHost {
 public:
  std::int32_t Jahr() const override { return 2015; }
  const fw::String& Monat() const override { return month_; }
  void SetYear() override {}
  void LoadSource(const fw::String&) override {}
  void SelectSection(const fw::String&) override {}
  void ShowNewDocumentDialog(const fw::String&) override {}
  void ShowSearchDialog() override {}

 private:
  fw::String month_ = "0";
};

struct Fixture {
  fw::Ref<Host> window;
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
    fx->window = fw::New<Host>();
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

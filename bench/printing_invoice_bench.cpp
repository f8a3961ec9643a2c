// Building an invoice of 300 rows through the shipped layout "Invoice1"
// (CReport_Invoice over a database bench::MakeBenchDatabase made, 2,000
// documents, one of them given 300 rows): the report made on the main
// thread as the central view makes it (the document's key copied, its own
// read connection opened) and built on a worker thread as the preview
// builds it: rows read, fields resolved, every row's group measured before
// the first page and placed, header, footer and page info on every page.
//
// The peer is the engine's plain layout report (CQVRReport_FormKDF) building
// the same pages from a layout file that holds them as they came out of the
// invoice, every element at its place with its resolved text: the same
// elements made, measured and placed, without the database, the fields and
// the template groups. Each round times both; the table after the
// benchmarks gives the medians of the times and of the rounds' ratios (ours
// / peer). Run with --benchmark_repetitions=N for more rounds; all count.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "fw/Transaction.h"
#include "printing/CReport_Invoice.h"
#include "reports/CQVRReport_Form.h"
#include "reports/LayoutWriter.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

#include "make_bench_db.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kRows = 300;
constexpr int kDocuments = 2000;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Setup {
  std::string dir;
  std::string error;
  fw::Ref<fw::FolderItem> layout;  // the shipped Invoice1
  fw::Ref<fw::FolderItem> flat;    // the invoice's pages as a plain layout
  int pages = 0;
  int texts = 0;
};

// The texts of a built report's pages, and each print element at its place
// on `flat`'s pages when given.
int Walk(const CQVRReport& r, CQVRReport* flat) {
  int texts = 0;
  std::function<void(const fw::Ref<fw::Object>&)> walk = [&](const fw::Ref<fw::Object>& o) {
    if (auto g = o.As<CQVRGroup>()) {
      for (int k = 1; k <= g->Element_Count(); ++k) walk(g->Element(k));
    } else if (auto e = o.As<CQVRPrintElement>()) {
      texts += static_cast<bool>(o.As<CQVRText>());
      if (flat) flat->Page_Last()->AddElement(e);
    }
  };
  for (int n = 1; n <= r.Page_Count(); ++n) {
    if (flat) flat->Page_AddNew();
    fw::Ref<CQVRPage> p = r.Page_Get(n);
    for (int j = 1; p && j <= p->Element_Count(); ++j) walk(p->Element(j));
  }
  return texts;
}

// Made once: the database with its 300-row invoice, the layouts.
std::unique_ptr<Setup> gSetup;
Setup& Prepared() {
  if (gSetup) return *gSetup;
  gSetup = std::make_unique<Setup>();
  Setup& s = *gSetup;
  [&s] {
    s.dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zovinvoicebench-XXXXXX";
    if (!::mkdtemp(s.dir.data())) {
      s.dir.clear();
      s.error = "no temporary folder";
      return;
    }
    const std::string db = s.dir + "/ZOVDB.rsd";
    if (!bench::MakeBenchDatabase(db, kDocuments, &s.error)) return;
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(db));
    if (!ZOVShared::DataDB->Connect()) {
      s.error = "the database does not open";
      return;
    }
    fw::SQLiteDatabase& d = *ZOVShared::DataDB;
    {
      fw::Ref<fw::RecordSet> doc = d.SQLSelect("SELECT KundeID FROM Docs WHERE ID = 1");
      const fw::String client = doc && !doc->EOF() ? doc->IdxField(1)->StringValue() : fw::String("1");
      fw::Transaction t(d);
      d.SQLExecute("DELETE FROM Docentries WHERE RefID = '1'");
      d.SQLExecute(
          "UPDATE Docs SET Doctyp = 'Rechnung', grundbetrag1 = '6000,00', ivasatz1 = '22', grundbetrag2 = '1500,00', "
          "ivasatz2 = '10', Fustext = 'Zahlbar innerhalb 30 Tagen' WHERE ID = 1");
      for (int i = 1; i <= kRows; ++i)
        d.SQLExecute("INSERT INTO Docentries (RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt) "
                     "VALUES ('1', ?, ?, ?, '12,50', ?, '25,00')",
                     client,
                     "Artikel " + fw::Str(static_cast<std::int32_t>(i)) + " - Articolo di prova",
                     fw::Str(static_cast<std::int32_t>(1 + i % 9)), fw::String(i % 5 ? "22" : "10"));
      if (d.Error() || !t.Commit()) {
        s.error = "the invoice's rows were not written: " + d.ErrorMessage().Utf8();
        return;
      }
    }
    s.layout = fw::GetFolderItem(fw::String(std::string(ZOV_SOURCE_DIR) + "/share/reports/Invoice1.kdf"));
    ZOVShared::PickedID = "1";
    auto invoice = fw::New<CReport_Invoice>(s.layout, nullptr);
    invoice->Execute();
    if (invoice->BuildFailed() || invoice->Page_Count() < 2) {
      s.error = "the invoice did not build its pages";
      return;
    }
    s.pages = invoice->Page_Count();
    // Its pages as a plain layout: every element at its place.
    CQVRReport flat;
    flat.Page_Setup(invoice->Get_PageOrientation(), invoice->Get_PaperFormat());
    flat.Set_BorderWidth_Pixel(invoice->BorderLeft_Pixel(), invoice->BorderRight_Pixel(), invoice->BorderTop_Pixel(),
                               invoice->BorderBottom_Pixel());
    flat.Title = "Flat";
    s.texts = Walk(*invoice, &flat);
    s.flat = fw::GetFolderItem(fw::String(s.dir + "/Flat.kdf"));
    fw::String why;
    if (!SaveReportAsText(s.flat, &flat, 0, false, &why)) {
      s.error = "the plain layout was not written: " + why.Utf8();
      return;
    }
    auto peer = fw::New<CQVRReport_FormKDF>(s.flat, nullptr);
    peer->Execute();
    if (peer->Page_Count() != s.pages || Walk(*peer, nullptr) != s.texts) {
      s.error = "the plain layout does not build the invoice's pages";
      return;
    }
  }();
  return s;
}

// Made on this thread, built on a worker; the milliseconds of both.
template <class MakeReport>
double TimedBuild(MakeReport make, fw::Ref<CQVRReport>& built) {
  const auto start = Clock::now();
  fw::Ref<CQVRReport> report = make();
  fw::Thread worker([report](fw::Thread&) { report->Execute(); });
  worker.Start();
  worker.Join();
  const double ms = Ms(Clock::now() - start).count();
  built = report;
  return ms;
}

std::vector<double> gOurs, gPeer, gRatio;

void BM_Invoice300Rows(benchmark::State& state) {
  Setup& s = Prepared();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    fw::Ref<CQVRReport> ours, peer;
    const double oursMs = TimedBuild(
        [&] {
          ZOVShared::PickedID = "1";
          return fw::New<CReport_Invoice>(s.layout, nullptr);
        },
        ours);
    const double peerMs = TimedBuild([&] { return fw::New<CQVRReport_FormKDF>(s.flat, nullptr); }, peer);
    if (ours->Page_Count() != s.pages || peer->Page_Count() != s.pages)
      return state.SkipWithError("a build made other pages");
    gOurs.push_back(oursMs);
    gPeer.push_back(peerMs);
    gRatio.push_back(oursMs / peerMs);
    state.SetIterationTime(oursMs / 1000.0);
  }
  state.counters["pages"] = s.pages;
  state.counters["texts"] = s.texts;
  state.counters["peer_ms"] = Median(gPeer);
}
BENCHMARK(BM_Invoice300Rows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void PrintTable() {
  if (gOurs.empty()) return;
  const Setup& s = *gSetup;
  std::printf("\n%u cores; an invoice of %d rows: %d pages, %d texts; rounds paired with the plain layout report "
              "building the same pages (medians):\n",
              std::thread::hardware_concurrency(), kRows, s.pages, s.texts);
  std::printf("%-28s %6s %9s %9s %11s\n", "step", "rounds", "ours ms", "peer ms", "ours/peer");
  std::printf("%-28s %6zu %9.1f %9.1f %11.3f\n", "made and built", gOurs.size(), Median(gOurs), Median(gPeer),
              Median(gRatio));
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  {
    fw::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    ZOVShared::DataDB = nullptr;
    if (gSetup && !gSetup->dir.empty()) std::filesystem::remove_all(gSetup->dir);
    gSetup.reset();
  }
  return 0;
}

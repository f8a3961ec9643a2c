// The report engine's text measurement: 100,000 calls of f_getStringWidth
// and f_getStringHeight at 288 dpi (Helvetica 10 pt measured at 40 px), with
// cache hits (100 texts over and over, the width cache switched on) and
// misses (100,000 different texts), beside the toolkit's QFontMetricsF
// measuring the same texts in the same font directly.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/Fonts.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/TextMeasureCache.h"
#include "reports/modPrintingGlobals.h"

namespace {

namespace pg = modPrintingGlobals;
// Both the calls per iteration and the number of different texts, so in a miss run each text comes
// up once per iteration.
constexpr int kCalls = 100000;
constexpr int kHitTexts = 100;

// Numbers 100000 to 199999 keep every text equally long. The list is built once, and the toolkit
// runs take their texts from it too.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    t.reserve(kCalls);
    for (int i = 0; i < kCalls; ++i) t.push_back("Rechnung Nr. " + std::to_string(100000 + i) + " Summe");
    return t;
  }();
  return texts;
}

// n may not exceed kCalls, since the index is not checked. Converting here keeps that work out of
// the timed loop.
std::vector<fw::String> FwTexts(int n) {
  std::vector<fw::String> out;
  for (int i = 0; i < n; ++i) out.emplace_back(Texts()[i].c_str());
  return out;
}

std::vector<QString> QtTexts(int n) {
  std::vector<QString> out;
  for (int i = 0; i < n; ++i) out.push_back(QString::fromStdString(Texts()[i]));
  return out;
}

// Empties both caches and sets both switches under the caches' lock. Heights are stored in every
// run; storeWidths decides only for widths.
void Reset(bool storeWidths) {
  auto& c = pg::MeasureCaches();
  std::lock_guard<std::mutex> lock(c.Lock());
  c.StringWidth_Cache.Clear();
  c.StringHeight_Cache.Clear();
  c.WidthCache_Store = storeWidths;
  c.HeightCache_Store = true;
}

// Never deleted, so no destructor runs at exit, after the application object in main is gone.
CQVRFont& Font() {
  static CQVRFont* f = new CQVRFont;  // Helvetica 10 pt
  return *f;
}

// Each benchmark: 100,000 calls per iteration; hits cycle 100 texts.
void Run(benchmark::State& state, bool width, bool hits) {
  fw::testing::Enable();
  Reset(hits);
  const std::vector<fw::String> texts = FwTexts(hits ? kHitTexts : kCalls);
  const std::size_t n = texts.size();
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      // With 100 texts, call 250 measures text 50 and each text comes up 1,000 times per
      // iteration; the first 100 calls after the reset find empty caches. With 100,000 texts the
      // index is i itself.
      const fw::String& t = texts[static_cast<std::size_t>(i) % n];
      sum += width ? pg::f_getStringWidth(t, &Font(), false, false) : pg::f_getStringHeight(t, &Font(), false, false);
    }
  }
  benchmark::DoNotOptimize(sum);
  // kIsRate divides the calls by the time and kInvert turns that over, giving seconds per call:
  // 100,000 calls in 20 ms give 0.0000002, which the console shows as 200n.
  state.counters["per_call_ns"] =
      benchmark::Counter(static_cast<double>(kCalls) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Reset(false);
}

void BM_StringWidth_Hits(benchmark::State& s) { Run(s, true, true); }
void BM_StringWidth_Misses(benchmark::State& s) { Run(s, true, false); }
void BM_StringHeight_Hits(benchmark::State& s) { Run(s, false, true); }
void BM_StringHeight_Misses(benchmark::State& s) { Run(s, false, false); }
BENCHMARK(BM_StringWidth_Hits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringWidth_Misses)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StringHeight_Hits)->Unit(benchmark::kMillisecond);
// One iteration only: heights are stored in miss runs too, so a second pass over the same texts
// could be answered from the cache.
BENCHMARK(BM_StringHeight_Misses)->Unit(benchmark::kMillisecond)->Iterations(1);

// The toolkit alone: the same font at the same pixel size, one metrics
// object made once (the best case for the toolkit).
void RunQt(benchmark::State& state, bool width, int distinct) {
  fw::testing::Enable();
  QFont font(QString::fromStdString(fw::Fonts::Resolve("Helvetica").Utf8()));
  font.setPixelSize(pg::MeasuringSize(Font(), false));
  const QFontMetricsF fm(font);
  const std::vector<QString> texts = QtTexts(distinct);
  const std::size_t n = texts.size();
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      const QString& t = texts[static_cast<std::size_t>(i) % n];
      // The box is a million units wide, so these short texts do not wrap and the height is that
      // of one line.
      sum += width ? fm.horizontalAdvance(t)
                   : fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextWordWrap, t).height();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["per_call_ns"] =
      benchmark::Counter(static_cast<double>(kCalls) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_Qt_Width_100Texts(benchmark::State& s) { RunQt(s, true, kHitTexts); }
void BM_Qt_Width_100000Texts(benchmark::State& s) { RunQt(s, true, kCalls); }
void BM_Qt_Height_100Texts(benchmark::State& s) { RunQt(s, false, kHitTexts); }
void BM_Qt_Height_100000Texts(benchmark::State& s) { RunQt(s, false, kCalls); }
BENCHMARK(BM_Qt_Width_100Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_Width_100000Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_Height_100Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_Height_100000Texts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is made, as Qt chooses its platform plugin then; a
  // value already set stays.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

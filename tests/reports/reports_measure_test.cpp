// Text measurement: sizes, keys, caches and their bound, cutting, two threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "fw/Graphics.h"
#include "fw/Text.h"
#include "fw/Picture.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/TextMeasureCache.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;
using fw::String;

namespace {

// The platform's own measurement at a size, as the functions should give it.
double Direct(const String& text, const CQVRFont& f, int size) {
  // The picture is here only to supply a Graphics to measure with; nothing is drawn on it.
  auto p = fw::New<fw::Picture>(100, 100, 32);
  auto g = p->Graphics();
  g->SetTextFont(f.FontName);
  g->SetTextSize(size);
  g->SetBold(f.Bold);
  g->SetItalic(f.Italic);
  g->SetUnderline(f.Underline);
  return g->StringWidth(text);
}

class Measure : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    textmeasure::Caches& c = pg::MeasureCaches();
    // The caches outlive a single test, so entries left by an earlier one would upset the counts
    // below. They are emptied under their own lock.
    std::lock_guard<std::mutex> g(c.Lock());
    c.StringHeight_Cache.Clear();
    c.StringWidth_Cache.Clear();
    c.TextAscent_Cache.Clear();
  }
  static std::size_t Heights() { return pg::MeasureCaches().StringHeight_Cache.Count(); }
};

TEST_F(Measure, WidthHeightAndAscentAtTheMeasuringSize) {
  CQVRFont f;  // Helvetica 10
  f.Bold = true;
  EXPECT_EQ(pg::MeasuringSize(f, true), 10);
  // 10 * 288 / 72 = 40. With true as the second argument the resolution plays no part and the size
  // stays 10.
  EXPECT_EQ(pg::MeasuringSize(f, false), 40);  // 288 dpi
  {
    // Holds 72 dpi for this block only; the widths after it rely on 288 dpi being back, as they
    // expect size 40.
    pg::ResolutionScope at72(72);
    EXPECT_EQ(pg::MeasuringSize(f, false), 10);
  }
  EXPECT_DOUBLE_EQ(pg::f_getStringWidth("Summe", &f, true, false), Direct("Summe", f, 40));
  EXPECT_DOUBLE_EQ(pg::f_getStringWidth("Summe", &f, false), Direct("Summe", f, 10));
  // Size 40 against size 10 should be about four times as wide. The factor 3.5 leaves room for
  // glyph widths that do not scale exactly.
  EXPECT_GT(pg::f_getStringWidth("Summe", &f, false, false), 3.5 * pg::f_getStringWidth("Summe", &f, false));
  // Two lines: the wider one, and two lines high.
  const String two = String("ab") + "\n" + "Summe der Posten";
  EXPECT_DOUBLE_EQ(pg::f_getStringWidth(two, &f, false), Direct("Summe der Posten", f, 10));
  const double one = pg::f_getStringHeight("Summe", &f, false);
  EXPECT_GT(one, 0);
  EXPECT_DOUBLE_EQ(pg::f_getStringHeight(two, &f, false), 2 * one);
  // One character: the width of "W".
  EXPECT_DOUBLE_EQ(pg::f_getStringHeight("i", &f, false), Direct("W", f, 10));
  EXPECT_DOUBLE_EQ(pg::f_getStringWidth("i", &f, false), Direct("i", f, 10));
  // The same two sizes again: false measures at 40, the default at 10.
  EXPECT_GT(pg::f_getTextAscent(&f, false), pg::f_getTextAscent(&f));
  // Empty texts: 0, nothing stored.
  const std::size_t before = Heights();
  EXPECT_EQ(pg::f_getStringWidth("", &f, false), 0);
  EXPECT_EQ(pg::f_getStringHeight("", &f, false), 0);
  EXPECT_EQ(Heights(), before);
  // No font: silent neutral results.
  EXPECT_EQ(pg::f_getStringWidth("x", nullptr, false), 0);
  EXPECT_EQ(pg::f_getStringHeight("x", nullptr, false), 0);
  EXPECT_EQ(pg::f_getTextAscent(nullptr), 0);
  EXPECT_EQ(pg::f_getCuttingText("x", 10, nullptr, true).Utf8(), "");
}

TEST_F(Measure, CacheKeysAndEntries) {
  CQVRFont f;
  f.Bold = true;
  pg::f_getStringHeight("Summe", &f, true, false);
  pg::f_getStringHeight("Summe", &f, false, false);
  pg::f_getTextAscent(&f, false);
  textmeasure::Caches& c = pg::MeasureCaches();
  double v = 0;
  // The key runs font name, style letters, an optional p from the third argument, size, text. The
  // two height calls differ only in p, so each has its own entry.
  EXPECT_TRUE(c.StringHeight_Cache.Find("Helvetica;b;p;40;Summe", v));
  EXPECT_TRUE(c.StringHeight_Cache.Find("Helvetica;b;40;Summe", v));
  EXPECT_TRUE(c.TextAscent_Cache.Find("Helvetica;b;40", v));
  pg::f_getTextAscent(&f, false);
  // The second call builds the same key and must find the first entry instead of adding one.
  EXPECT_EQ(c.TextAscent_Cache.Count(), 1u);
  pg::f_getStringWidth("Summe", &f, true, false);
  pg::f_getStringWidth("Summe", &f, true, false);
  EXPECT_EQ(c.StringWidth_Cache.Count(), 0u);  // widths are measured afresh
  textmeasure::FontSpec s{"Helvetica", 40, true, true, true};
  // A width key starts with the text, while the stored height keys above end with it. The ascent
  // key has neither text nor p.
  EXPECT_EQ(textmeasure::WidthKey(s, true, "Summe"), "Summe;Helvetica;b;i;u;p;40");
  EXPECT_EQ(textmeasure::AscentKey(s), "Helvetica;b;i;u;40");
}

TEST_F(Measure, CuttingToAWidth) {
  CQVRFont f;
  pg::ResolutionScope at72(72);
  // This must measure at the same resolution as the cutting, because the limits below sit exactly
  // on or just above measured widths.
  const double full = pg::f_getStringWidth("Rechnung", &f, false, false);
  EXPECT_EQ(pg::f_getCuttingText("Rechnung", full, &f, true).Utf8(), "Rechnung");  // exactly as wide
  // The first candidate drops two characters.
  const double cut = pg::f_getStringWidth("Rechnu...", &f, false, false);
  EXPECT_EQ(pg::f_getCuttingText("Rechnung", cut + 0.01, &f, true).Utf8(), "Rechnu...");
  // A whole text may be exactly as wide as the limit, but a shortened one must be strictly
  // narrower, so here one more character goes.
  EXPECT_EQ(pg::f_getCuttingText("Rechnung", cut, &f, true).Utf8(), "Rechn...");  // equal is not narrower
  const double r = pg::f_getStringWidth("R...", &f, false, false);
  // Three characters less two leave "R", the shortest candidate that still keeps a character.
  EXPECT_EQ(pg::f_getCuttingText("Rxy", r + 0.01, &f, true).Utf8(), "R...");
  // Nothing fits into width 1. The last argument then decides between bare dots, although they are
  // wider than the limit, and an empty text.
  EXPECT_EQ(pg::f_getCuttingText("Rxy", 1, &f, true).Utf8(), "...");
  EXPECT_EQ(pg::f_getCuttingText("Rxy", 1, &f, false).Utf8(), "");
  EXPECT_EQ(pg::f_getCuttingText("ab", 1, &f, true).Utf8(), "...");
  EXPECT_EQ(pg::f_getCuttingText("Rechnung", 0, &f, true).Utf8(), "...");
  // The first letter takes two bytes in UTF-8, so counting bytes would give other candidates and
  // could split it.
  EXPECT_EQ(pg::f_getCuttingText("Über", 1, &f, false).Utf8(), "");  // characters, not bytes
}

TEST_F(Measure, TwoThreadsMeasureTheSameAsOne) {
  CQVRFont f;
  // The reference values are taken on this thread before the others start, at the usual 288 dpi.
  const double expected = pg::f_getStringHeight("Zwei Fäden", &f, true, false);
  const double width = pg::f_getStringWidth("Zwei Fäden", &f, true, false);
  std::vector<double> a, b;
  // Each thread fills its own vector, so the results need no lock; only the measuring functions
  // and their caches are used by both at once.
  auto work = [&](std::vector<double>& out, int dpi) {
    pg::ResolutionScope scope(dpi);
    for (int i = 0; i < 200; ++i) {
      out.push_back(pg::f_getStringHeight("Zwei Fäden", &f, true, false));
      out.push_back(pg::f_getStringWidth("Zwei Fäden", &f, true, false));
      // Both threads ask for the same 200 texts, so they look up and add the same keys while the
      // other is at work.
      pg::f_getStringHeight("Text " + fw::Str(i), &f, false, false);
      // Changing the border between measurements must not alter a measured size.
      pg::SetBorderLeft_MM(i);
    }
  };
  std::thread t1(work, std::ref(a), 288), t2(work, std::ref(b), 288);
  t1.join();
  t2.join();
  // Each round pushed a height and then a width, so heights stand at even indexes and widths right
  // after them.
  for (std::size_t i = 0; i < a.size(); i += 2) {
    EXPECT_EQ(a[i], expected);
    EXPECT_EQ(b[i], expected);
    EXPECT_EQ(a[i + 1], width);
  }
}

// The caches over a stub measurer: bound, eviction and the switches.
class Stub : public textmeasure::TextMeasurer {
 public:
  // One unit per byte: "abc" is 3 wide, which makes a cached value easy to recognise.
  double Width(const textmeasure::FontSpec&, bool, const std::string& t) override {
    ++calls;
    return static_cast<double>(t.size());
  }
  // Ten units per line, counted by line breaks; the last argument is ignored, so nothing wraps.
  double WrappedHeight(const textmeasure::FontSpec&, bool, const std::string& t, int) override {
    ++calls;
    return 10.0 * (1 + std::count(t.begin(), t.end(), '\n'));
  }
  double Ascent(const textmeasure::FontSpec&) override {
    ++calls;
    return 7;
  }
  // Tells a cache hit from a measurement: a hit leaves it unchanged.
  int calls = 0;
};

TEST(MeasureCaches, BoundedToAThousandOldestDroppedFirst) {
  textmeasure::Caches c;
  Stub m;
  textmeasure::FontSpec f{"Helvetica", 40};
  // Stores t0 to t999, which fills the cache exactly to its bound without dropping anything.
  for (int i = 0; i < 1000; ++i) c.Height(m, f, false, "t" + std::to_string(i));
  EXPECT_EQ(c.StringHeight_Cache.Count(), 1000u);
  c.Height(m, f, false, "new one");
  EXPECT_EQ(c.StringHeight_Cache.Count(), 1000u);
  double v = 0;
  // Entry 1001 pushes out t0 alone; t1, the next oldest, must still be there.
  EXPECT_FALSE(c.StringHeight_Cache.Find("Helvetica;40;t0", v));
  EXPECT_TRUE(c.StringHeight_Cache.Find("Helvetica;40;t1", v));
  EXPECT_TRUE(c.StringHeight_Cache.Find("Helvetica;40;new one", v));
  // A hit measures nothing.
  const int calls = m.calls;
  EXPECT_EQ(c.Height(m, f, false, "t5"), 10);
  EXPECT_EQ(m.calls, calls);
  // Switched off: measured, not stored.
  c.HeightCache_Store = false;
  c.Height(m, f, true, "off");
  // The height switch covers ascents too: none may be stored while it is off.
  c.Ascent(m, textmeasure::FontSpec{"Times", 12});
  EXPECT_FALSE(c.StringHeight_Cache.Find("Helvetica;p;40;off", v));
  EXPECT_EQ(c.TextAscent_Cache.Count(), 0u);
  // Widths are kept only once this switch is on.
  c.WidthCache_Store = true;
  c.Width(m, f, false, "abc");
  EXPECT_TRUE(c.StringWidth_Cache.Find("abc;Helvetica;40", v));
  EXPECT_EQ(v, 3);
}

}  // namespace

// Graphics pixel rules and text measuring against what is really drawn.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

// Creates the application on the first call and keeps it until the process ends. argc and argv are
// static because Qt goes on referring to them.
QGuiApplication* App() {
  static int argc = 1;
  static char name[] = "draw_graphics_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  return app;
}

// New pictures start out white, so this stands for every pixel nothing was drawn on.
const fw::Color kWhite = fw::Color::RGB(255, 255, 255);
const fw::Color kRed = fw::Color::RGB(255, 0, 0);

// Compares every pixel of `p` with `expected(x, y)` (true = red, false =
// white) and reports the first few differences.
::testing::AssertionResult PixelsAre(fw::Picture& p, const std::function<bool(int, int)>& expected) {
  std::string diffs;
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      fw::Color want = expected(x, y) ? kRed : kWhite;
      // The counter is raised only when the pixel differs, because && stops before it otherwise.
      // All wrong pixels are counted, but only the first six are written out.
      if (p.Pixel(x, y) != want && n++ < 6)
        diffs += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" +
                 std::to_string(p.Pixel(x, y).ToUInt32());
    }
  if (n == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << n << " wrong pixels:" << diffs;
}

struct ShapeCase {
  // gtest finds this function by argument lookup and prints the shape's name in messages instead
  // of the bytes of the struct.
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int pen;
  std::function<void(fw::Graphics&)> draw;
  std::function<bool(int, int)> red;
};

class PixelRules : public ::testing::TestWithParam<std::tuple<ShapeCase, bool>> {
 protected:
  // The application has to exist before the test body makes its picture.
  void SetUp() override { App(); }
};

// One expectation serves both modes: upright and level shapes must fall on whole pixels, so
// anti-aliasing may not leave blended edges.
TEST_P(PixelRules, ExactPixelsWithAndWithoutAntiAlias) {
  const auto& [c, aa] = GetParam();
  auto pic = fw::New<fw::Picture>(20, 16, 32);
  auto g = pic->Graphics();
  g->SetAntiAlias(aa);
  g->SetForeColor(kRed);
  g->SetPenWidth(c.pen);
  g->SetPenHeight(c.pen);
  c.draw(*g);
  EXPECT_TRUE(PixelsAre(*pic, c.red));
}

// A rectangle ends before x + width: FillRect(2, 3, 4, 5) covers columns 2 to 5 and rows 3 to 7.
// Lines include both end points, in either drawing direction. A thicker pen extends right and down
// from the points, so pen 3 from (4, 2) to (4, 11) covers columns 4 to 6 and rows 2 to 13.
const ShapeCase kShapes[] = {
    {"FillRect", 1, [](fw::Graphics& g) { g.FillRect(2, 3, 4, 5); },
     [](int x, int y) { return x >= 2 && x < 6 && y >= 3 && y < 8; }},
    {"DrawRect", 1, [](fw::Graphics& g) { g.DrawRect(2, 3, 6, 5); },
     [](int x, int y) {
       bool in = x >= 2 && x < 8 && y >= 3 && y < 8;
       return in && (x == 2 || x == 7 || y == 3 || y == 7);
     }},
    {"DrawRectPen2", 2, [](fw::Graphics& g) { g.DrawRect(1, 1, 10, 8); },
     [](int x, int y) {
       // The outline stays within the given box and a thicker pen grows inward: with pen 2 the
       // sides take columns 1 and 2 and columns 9 and 10.
       bool in = x >= 1 && x < 11 && y >= 1 && y < 9;
       return in && (x < 3 || x >= 9 || y < 3 || y >= 7);
     }},
    {"HorizontalLine", 1, [](fw::Graphics& g) { g.DrawLine(8, 5, 2, 5); },
     [](int x, int y) { return y == 5 && x >= 2 && x <= 8; }},
    {"VerticalLine", 1, [](fw::Graphics& g) { g.DrawLine(4, 2, 4, 11); },
     [](int x, int y) { return x == 4 && y >= 2 && y <= 11; }},
    {"VerticalLinePen3", 3, [](fw::Graphics& g) { g.DrawLine(4, 2, 4, 11); },
     [](int x, int y) { return x >= 4 && x < 7 && y >= 2 && y <= 13; }},
    {"SinglePointLine", 1, [](fw::Graphics& g) { g.DrawLine(7, 7, 7, 7); },
     [](int x, int y) { return x == 7 && y == 7; }},
    {"EmptyRectDrawsNothing", 1, [](fw::Graphics& g) { g.FillRect(3, 3, 0, 5); g.DrawRect(3, 3, 5, -1); },
     [](int, int) { return false; }},
};

INSTANTIATE_TEST_SUITE_P(Graphics, PixelRules,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Bool()),
                         [](const auto& info) {
                           // gtest needs a unique name for each combination, made of letters,
                           // digits and underscores, so the mode is added as a suffix.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_AA" : "_NoAA");
                         });

TEST(Graphics, DiagonalLineCoversBothEnds) {
  App();
  for (bool aa : {false, true}) {
    auto pic = fw::New<fw::Picture>(20, 20, 32);
    auto g = pic->Graphics();
    g->SetAntiAlias(aa);
    g->SetForeColor(kRed);
    g->DrawLine(2, 3, 12, 13);
    // End pixels and the middle carry the colour (with AA at least half of it).
    for (auto [x, y] : {std::pair{2, 3}, {12, 13}, {7, 8}}) {
      fw::Color c = pic->Pixel(x, y);
      // White paper has a red value of 255 as well, so this check alone proves nothing; the low
      // green value is what shows the line.
      EXPECT_GT(c.Red(), 200) << x << "," << y << " aa=" << aa;
      EXPECT_LT(c.Green(), 140) << x << "," << y << " aa=" << aa;
    }
    // Nothing beyond the ends.
    EXPECT_EQ(pic->Pixel(1, 2), kWhite);
    EXPECT_EQ(pic->Pixel(14, 15), kWhite);
  }
}

TEST(Graphics, ClearRectAndPixelReadBack) {
  App();
  auto pic = fw::New<fw::Picture>(10, 10, 32);
  auto g = pic->Graphics();
  g->SetForeColor(kRed);
  g->FillRect(0, 0, 10, 10);
  // Clears columns and rows 2 to 4 back to white, so (5, 5) is the first pixel on the diagonal
  // that keeps its red.
  g->ClearRect(2, 2, 3, 3);
  EXPECT_EQ(g->Pixel(2, 2), kWhite);
  EXPECT_EQ(g->Pixel(4, 4), kWhite);
  EXPECT_EQ(g->Pixel(5, 5), kRed);
  EXPECT_EQ(g->Pixel(-1, 0), fw::Color::RGB(0, 0, 0));  // outside
}

TEST(Graphics, ClipShiftsOriginAndCutsOff) {
  App();
  auto pic = fw::New<fw::Picture>(20, 20, 32);
  // The clipped graphics has its own origin: its (0, 0) is the picture's (5, 5), and it reaches to
  // column and row 8. The oversized fill below must not get past that.
  auto sub = pic->Graphics()->Clip(5, 5, 4, 4);
  EXPECT_EQ(sub->Width(), 4);
  sub->SetForeColor(kRed);
  sub->FillRect(-10, -10, 100, 100);
  EXPECT_TRUE(PixelsAre(*pic, [](int x, int y) { return x >= 5 && x < 9 && y >= 5 && y < 9; }));
  EXPECT_EQ(sub->Pixel(0, 0), kRed);
}

TEST(Graphics, TextStatePersistsOnThePicturesGraphics) {
  App();
  auto pic = fw::New<fw::Picture>(10, 10, 32);
  // Graphics() is called afresh for every setting and reading, so the values must outlast the
  // single call.
  pic->Graphics()->SetTextSize(17);
  pic->Graphics()->SetBold(true);
  EXPECT_EQ(pic->Graphics()->TextSize(), 17);
  EXPECT_TRUE(pic->Graphics()->Bold());
}

// The ink of drawn text: bounding box of non-white pixels.
struct Ink {
  // The start values lie outside any picture, so the first ink pixel sets all four sides through
  // min and max. Without ink, right stays -1, which Empty looks for.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};
// A negative x1 or y1 means up to the picture's edge. The searched area leaves out x1 and y1
// themselves, while the box returned includes its right and bottom pixels. Even the palest
// anti-aliased pixel counts as ink.
Ink InkOf(fw::Picture& p, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  Ink k;
  if (x1 < 0) x1 = p.Width();
  if (y1 < 0) y1 = p.Height();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p.Pixel(x, y) != kWhite) {
        k.left = std::min(k.left, x);
        k.right = std::max(k.right, x);
        k.top = std::min(k.top, y);
        k.bottom = std::max(k.bottom, y);
      }
  return k;
}

struct TextCase {
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.font << " " << c.size; }
  const char* font;
  double size;
  bool bold;
};

class TextMeasure : public ::testing::TestWithParam<TextCase> {
 protected:
  void SetUp() override { App(); }
};

TEST_P(TextMeasure, DrawnInkLiesWithinMeasuredBox) {
  const TextCase& c = GetParam();
  auto pic = fw::New<fw::Picture>(400, 120, 32);
  auto g = pic->Graphics();
  g->SetTextFont(c.font);
  g->SetTextSize(c.size);
  g->SetBold(c.bold);
  const fw::String text = "Rechnung Nr. 4711 Wägen";
  // DrawString takes the baseline as y, so the measured box runs from base - TextAscent() down by
  // TextHeight(). The checks allow one pixel more on each side for smoothed edges.
  const double x = 10, base = 60;
  g->DrawString(text, x, base);
  Ink k = InkOf(*pic);
  ASSERT_FALSE(k.Empty());
  double w = g->StringWidth(text);
  EXPECT_GE(k.left, x - 1);
  EXPECT_LE(k.right, x + w + 1);
  EXPECT_GT(k.right, x + w * 0.85);  // the width is not grossly overstated
  EXPECT_GE(k.top, base - g->TextAscent() - 1);
  EXPECT_LE(k.bottom, base - g->TextAscent() + g->TextHeight() + 1);
  // Size 0 names no pixel size to compare with. For the others the line height must be between 0.8
  // and 1.5 times the size, for example 9.6 to 18 at size 12.
  if (c.size > 0) {
    EXPECT_NEAR(g->TextHeight(), c.size * 1.15, c.size * 0.35);
  }
}

INSTANTIATE_TEST_SUITE_P(Graphics, TextMeasure,
                         ::testing::Values(TextCase{"Arial", 12, false}, TextCase{"Helvetica", 20, true},
                                           TextCase{"Times", 16, false}, TextCase{"System", 0, false}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so the size is cut to a whole
                           // number, as in "Arial12".
                           return std::string(info.param.font) + std::to_string(int(info.param.size));
                         });

TEST(Graphics, WrappedTextFollowsStringHeightAndWidth) {
  App();
  auto pic = fw::New<fw::Picture>(300, 300, 32);
  auto g = pic->Graphics();
  g->SetTextFont("Arial");
  g->SetTextSize(14);
  const fw::String text = "eins zwei drei vier fuenf sechs sieben acht neun zehn";
  const double wrap = 90;
  double h = g->StringHeight(text, wrap);
  // Derives the number of lines from the height; the next check proves that the division came out
  // even.
  int lines = static_cast<int>(h / g->TextHeight());
  EXPECT_EQ(h, lines * g->TextHeight());
  EXPECT_GE(lines, 3);
  // A wrap width of 0 means no wrapping, so the whole text counts as one line.
  EXPECT_EQ(g->StringHeight(text, 0), g->TextHeight());
  g->DrawString(text, 20, 30, wrap);
  Ink k = InkOf(*pic);
  EXPECT_LE(k.right, 20 + wrap + 1);  // every line fits (no single word is wider)
  EXPECT_GE(k.top, 30 - g->TextAscent() - 1);
  EXPECT_LE(k.bottom, 30 - g->TextAscent() + lines * g->TextHeight() + 1);
  // The first baseline is at 30 and each further one lies a TextHeight lower. Ink must reach below
  // the baseline of the last line but one.
  EXPECT_GT(k.bottom, 30 + (lines - 2) * g->TextHeight());  // the last line is really there
}

TEST(Graphics, CondenseDrawsOneElidedLine) {
  App();
  auto pic = fw::New<fw::Picture>(300, 100, 32);
  auto g = pic->Graphics();
  g->SetTextSize(14);
  // With the last argument true, 80 is the width to fit into, not a width to wrap at, so the ink
  // may be no taller than one line.
  g->DrawString("a rather long text that does not fit into the box", 10, 40, 80, true);
  Ink k = InkOf(*pic);
  EXPECT_LE(k.right, 10 + 80 + 1);
  EXPECT_LT(k.bottom - k.top, g->TextHeight() + 1);
}

// A condensed line up to a quarter too wide is narrowed into the width, not
// shortened: it draws otherwise than the same line shortened with an
// ellipsis, and its last letter reaches the end of the width.
TEST(Graphics, CondenseNarrowsALineSomewhatTooWideInsteadOfShorteningIt) {
  App();
  const fw::String text = "2026/16 - Einkaufsrechnung - 19.12.2026";
  // Builds each variant with the same size and weight, so the pictures differ only in how the line
  // was fitted.
  auto pic = [](std::function<void(fw::Graphics&)> draw) {
    auto p = fw::New<fw::Picture>(400, 40, 32);
    p->Graphics()->SetTextSize(12);
    p->Graphics()->SetBold(true);
    draw(*p->Graphics());
    return p;
  };
  auto natural = pic([&](fw::Graphics& g) { g.DrawString(text, 10, 25); });
  const Ink whole = InkOf(*natural);
  // Asks for 85 percent of the drawn width, which makes the line about 1.18 times too wide and so
  // within the quarter that is narrowed.
  const double width = (whole.right - 10) * 0.85;
  auto narrowed = pic([&](fw::Graphics& g) { g.DrawString(text, 10, 25, width, true); });
  const Ink k = InkOf(*narrowed);
  EXPECT_LE(k.right, 10 + width + 1);
  EXPECT_GE(k.right, 10 + width - 3);
  EXPECT_EQ(k.top, whole.top);  // narrowed, not made smaller
  // The date's last digit: the ink of its last pixels matches the natural
  // line's narrowed, not an ellipsis' dots (which sit on the baseline only).
  int above = 0;
  // Looks at the last few columns only and stops at row 21, clear of dots sitting on the baseline
  // at 25. Ink found there belongs to a digit.
  for (int y = k.top; y < 25 - 3; ++y)
    for (int x = static_cast<int>(10 + width - 4); x <= k.right; ++x)
      if (narrowed->Pixel(x, y) != kWhite) ++above;
  EXPECT_GT(above, 3);

  // Beyond the narrowest the rest is shortened, in the width.
  auto shortened = pic([&](fw::Graphics& g) { g.DrawString(text, 10, 25, width / 2, true); });
  EXPECT_LE(InkOf(*shortened).right, 10 + width / 2 + 1);
}

TEST(Graphics, DrawsTheSameOnAWorkerThread) {
  App();
  auto scene = [](fw::Picture& pic) {
    auto g = pic.Graphics();
    g->SetForeColor(kRed);
    g->DrawRect(3, 3, 50, 20);
    g->SetTextSize(13);
    g->DrawString("Lieferschein 12", 5, 40);
  };
  fw::Picture main(80, 50, 32), worker(80, 50, 32);
  scene(main);
  std::thread t([&] { scene(worker); });
  // The worker must have finished before its picture is read.
  t.join();
  int diffs = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x) diffs += main.Pixel(x, y) != worker.Pixel(x, y);
  // No tolerance is given: text and lines must match to the pixel, whichever thread drew them.
  EXPECT_EQ(diffs, 0);
}

}  // namespace

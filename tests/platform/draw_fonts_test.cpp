// Font list and the names the program's layouts use.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <thread>
#include <algorithm>
#include <vector>

#include "draw/Fonts_p.h"
#include "fw/Fonts.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

void App() {
  static int argc = 1;
  static char name[] = "draw_fonts_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

// The font configuration read ahead on a thread: text measured meanwhile
// waits for it and comes out as it would without it; waiting again, or
// from another thread, returns at once.
TEST(Fonts, TextWaitsForTheConfigurationReadAhead) {
  fw::detail::StartReadingFontConfig();
  App();
  auto p = fw::New<fw::Picture>(10, 10, 32);
  const double width = p->Graphics()->StringWidth("Rechnung 2026");
  EXPECT_GT(width, 0);
  std::thread other([] { fw::detail::AwaitFontConfig(); });
  other.join();
  fw::detail::AwaitFontConfig();
  fw::detail::AwaitFontConfig();
  EXPECT_NE(FcConfigGetCurrent(), nullptr);
  EXPECT_EQ(p->Graphics()->StringWidth("Rechnung 2026"), width);
  fw::detail::EndFontConfigReader();
  fw::detail::EndFontConfigReader();
}

// Once Qt is there the thread goes on to Qt's font list and the application
// font; text measured after the wait comes out as before, and a second
// start, a second "Qt is there" and a call from another thread change
// nothing.
TEST(Fonts, QtsFontsAreReadAheadOnceQtIsThere) {
  App();
  auto p = fw::New<fw::Picture>(10, 10, 32);
  const double width = p->Graphics()->StringWidth("Rechnung 2026");
  fw::detail::StartReadingFontConfig();
  fw::detail::StartReadingFontConfig();
  std::thread other([] { fw::detail::FontConfigQtReady(); });
  other.join();
  fw::detail::FontConfigQtReady();
  fw::detail::FontConfigQtReady();
  fw::detail::AwaitFontConfig();
  EXPECT_FALSE(QFontDatabase::families().isEmpty());
  EXPECT_EQ(p->Graphics()->StringWidth("Rechnung 2026"), width);
  fw::detail::EndFontConfigReader();
  fw::detail::FontConfigQtReady();  // no thread any more: nothing happens
  fw::detail::AwaitFontConfig();
}

// Work given to the reading thread runs there once, after Qt's part; it is
// taken only from the thread that started the reading, one at a time, and
// only before Qt is there; without Qt it is never done.
std::atomic<int> gAfterRuns{0};
std::thread::id gAfterThread;
void AfterFonts() {
  gAfterThread = std::this_thread::get_id();
  ++gAfterRuns;
}

TEST(Fonts, WorkForAfterTheFontsRunsOnTheReadingThreadOnceQtIsThere) {
  App();
  gAfterRuns = 0;
  EXPECT_FALSE(fw::detail::ReadAfterFonts(&AfterFonts));  // no reader
  fw::detail::StartReadingFontConfig();
  EXPECT_TRUE(fw::detail::ReadAfterFonts(&AfterFonts));
  EXPECT_FALSE(fw::detail::ReadAfterFonts(&AfterFonts));
  std::thread other([] { EXPECT_FALSE(fw::detail::ReadAfterFonts(&AfterFonts)); });
  other.join();
  fw::detail::FontConfigQtReady();
  EXPECT_FALSE(fw::detail::ReadAfterFonts(&AfterFonts));
  fw::detail::EndFontConfigReader();
  EXPECT_EQ(gAfterRuns.load(), 1);
  EXPECT_NE(gAfterThread, std::this_thread::get_id());

  fw::detail::StartReadingFontConfig();
  EXPECT_TRUE(fw::detail::ReadAfterFonts(&AfterFonts));
  fw::detail::EndFontConfigReader();  // Qt never said it is there
  EXPECT_EQ(gAfterRuns.load(), 1);
}

TEST(Fonts, ListIsSortedAndHasTheVirtualNames) {
  App();
  ASSERT_GT(fw::FontCount(), 4);
  std::vector<fw::String> names;
  for (int i = 0; i < fw::FontCount(); ++i) names.push_back(fw::Font(i));
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_FALSE(names[i] < names[i - 1]) << names[i].Utf8();
  for (const char* v : {"Helvetica", "Arial", "Times", "Courier"})
    EXPECT_EQ(std::count(names.begin(), names.end(), fw::String(v)), 1) << v;
  EXPECT_EQ(fw::Font(-1), "");
  EXPECT_EQ(fw::Font(fw::FontCount()), "");
}

// Pinned to the fonts the build machines install (Liberation, DejaVu).
TEST(Fonts, ProgramNamesResolveToInstalledFamilies) {
  App();
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},   {"arial", "Liberation Sans"},
               {"Times", "Liberation Serif"},  {"Courier", "Liberation Mono"},
               {"Verdana", "DejaVu Sans"},     {"Trebuchet MS", "DejaVu Sans"},
               {"DejaVu Serif", "DejaVu Serif"}};
  for (const Case& c : cases) EXPECT_EQ(fw::Fonts::Resolve(c.name), c.family) << c.name;
  fw::String helv = fw::Fonts::Resolve("Helvetica");
  EXPECT_TRUE(helv == "Nimbus Sans" || helv == "Liberation Sans") << helv.Utf8();
  EXPECT_EQ(fw::Fonts::Resolve("System"), fw::Fonts::Resolve("SmallSystem"));
  EXPECT_EQ(fw::Fonts::Resolve(""), fw::Fonts::Resolve("System"));
}

TEST(Fonts, SmallSystemIsTwoPixelsSmaller) {
  App();
  auto pic = fw::New<fw::Picture>(10, 10, 32);
  auto g = pic->Graphics();
  g->SetTextFont("System");
  double wide = g->StringWidth("MMMMMMMMMM");
  int h = g->TextHeight();
  g->SetTextFont("SmallSystem");
  EXPECT_LT(g->StringWidth("MMMMMMMMMM"), wide);
  EXPECT_LT(g->TextHeight(), h);
  g->SetTextSize(30);  // an explicit size wins
  g->SetTextFont("System");
  int h30 = g->TextHeight();
  g->SetTextFont("SmallSystem");
  EXPECT_EQ(g->TextHeight(), h30);
}

}  // namespace

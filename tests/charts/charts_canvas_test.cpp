// The chart canvas: its opening look, the cached picture, smoothing, the
// mouse over the hit map; exporting and printing a chart; the captions' size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "charts/Chart123Canvas.h"
#include "charts/ChartThemes.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"
#include "fw/Shapes.h"
#include "fw/Shell.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "support/CloseAllWindows.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

bool SamePixels(const fw::Picture& a, const fw::Picture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         a.FlattenedRGB(0, 0, a.Width(), a.Height()) == b.FlattenedRGB(0, 0, b.Width(), b.Height());
}

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    window = fw::New<fw::Window>();
    window->SetWidth(850);
    window->SetHeight(420);
    static const fw::ControlSpec kRows[] = {
        {"iChart", -1, "Chart123Canvas", nullptr, 0, 0, 0, 828, 395, "LT", 0, nullptr,
         {{"DoubleBuffer", true}, {"EraseBackground", false}, {"AntiAlisis", false}}},
    };
    fw::BuildForm(*window, kRows);
    canvas = &window->Get<Chart123Canvas>("iChart");
    dir = std::filesystem::temp_directory_path() / ("charts_canvas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    support::CloseAllWindowsAndCheckSeam();
    std::filesystem::remove_all(dir);
  }
  // What a paint of the canvas shows.
  fw::Ref<fw::Picture> Paint() {
    auto pic = fw::New<fw::Picture>(canvas->Width(), canvas->Height(), 24);
    canvas->Event_Paint(*pic->Graphics());
    return pic;
  }
  void Fill(int rows) {
    Chart123& c = *canvas->iChart123;
    c.ChartData->Clear();
    c.ChartData->SetColumns(2);
    for (int i = 0; i < rows; ++i) c.ChartData->AddRow("Reihe " + fw::String(std::to_string(i)), "", {10.0 * i, 5});
    c.ChartTitle->Text = "Umsatz";
  }
  fw::Ref<fw::Window> window;
  Chart123Canvas* canvas = nullptr;
  std::filesystem::path dir;
};

TEST_F(Canvas, OpensWithThePagesLookAndPaintsFromItsCache) {
  ASSERT_TRUE(canvas->iChart123);
  Chart123& c = *canvas->iChart123;
  EXPECT_EQ(c.ChartTitle->Text, "Keine Daten");
  EXPECT_EQ(c.ChartLegend->Align, 3);
  EXPECT_EQ(c.ChartGrid->Intervals, 18);
  EXPECT_EQ(c.ChartGrid->AltColor, RGB(0xEA, 0xEA, 0xEA));
  EXPECT_EQ(c.ChartGrid->ChartData, c.ChartData);
  EXPECT_EQ(c.ChartInteractive->InteractiveMode, 0);
  EXPECT_FALSE(canvas->pblp);
  fw::Ref<fw::Picture> first = Paint();  // no picture yet: rendered
  ASSERT_TRUE(canvas->pblp);
  EXPECT_EQ(canvas->pblp->Width(), 828);
  // The background's fill style is left at 0: white, with the title on it.
  EXPECT_EQ(first->Pixel(1, 1), RGB(255, 255, 255));
  bool titled = false;
  for (int x = 330; x < 500 && !titled; ++x)
    for (int y = 10; y < 30 && !titled; ++y) titled = first->Pixel(x, y).Red() < 128;
  EXPECT_TRUE(titled);
  // A change shows only after Redraw; a paint reuses the picture.
  const fw::Picture* cached = canvas->pblp.get();
  c.BackGround->FillStyle = 2;
  Paint();
  EXPECT_EQ(canvas->pblp.get(), cached);
  canvas->Redraw();
  EXPECT_NE(canvas->pblp.get(), cached);
  EXPECT_EQ(Paint()->Pixel(0, 1), RGB(0x30, 0x61, 0xA3));  // the gradient starts here
  // A new size renders anew at the next paint.
  canvas->SetWidth(400);
  Paint();
  EXPECT_EQ(canvas->pblp->Width(), 400);
}

TEST_F(Canvas, SmoothingDrawsAtTwiceTheSizeAndHalves) {
  Fill(3);
  ApplyChartThemeDefault(canvas->iChart123);
  canvas->AntiAlisis = true;
  canvas->Redraw();
  ASSERT_TRUE(canvas->pblp);
  EXPECT_EQ(canvas->pblp->Width(), 828);
  EXPECT_EQ(canvas->pblp->Height(), 395);
  fw::Ref<fw::Picture> big = canvas->iChart123->Picture(1656, 790);
  fw::Ref<fw::Picture> expected = DownsamplePicture2x(big);
  ASSERT_TRUE(expected);
  EXPECT_TRUE(SamePixels(*canvas->pblp, *expected));
  // Several drawings in a row give the same picture.
  canvas->Redraw();
  EXPECT_TRUE(SamePixels(*canvas->pblp, *expected));
}

// The sizes of the texts (StringShapes) in a group and its groups.
void CaptionSizes(const fw::Ref<fw::Group2D>& group, std::vector<double>& out) {
  if (!group) return;
  for (int i = 0; i < group->Count(); ++i) {
    fw::Ref<fw::Object2D> item = group->Item(i);
    if (auto* text = dynamic_cast<fw::StringShape*>(item.get())) out.push_back(text->TextSize());
    if (fw::Ref<fw::Group2D> inner = item.As<fw::Group2D>()) CaptionSizes(inner, out);
  }
}

// Fault: smoothed, the chart was drawn at twice the size with the captions
// at the default size, so that they showed at half of it (about 5 pixels):
// the legend, the value axis and the columns' values and titles are 11
// pixels high as shown, drawn at 22 on the doubled picture.
TEST_F(Canvas, CaptionsShowElevenPixelsHighAlsoWhenSmoothed) {
  Fill(3);
  ApplyChartThemeDefault(canvas->iChart123);
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smoothed" : "plain");
    canvas->AntiAlisis = smooth;
    canvas->Redraw();
    Chart123& c = *canvas->iChart123;
    const double scale = smooth ? 2 : 1;
    std::vector<double> sizes;
    CaptionSizes(c.ChartGrid->Objects(), sizes);
    CaptionSizes(c.ChartGraph->ChartObjs, sizes);
    ASSERT_GT(sizes.size(), 4u);
    for (double size : sizes) EXPECT_EQ(size, Chart123::kCaptionSize * scale);
    // The legend's texts are drawn with the drawing's own text state.
    auto pic = fw::New<fw::Picture>(static_cast<int>(828 * scale), static_cast<int>(395 * scale), 24);
    c.Draw(*pic->Graphics(), pic->Width(), pic->Height());
    EXPECT_EQ(pic->Graphics()->TextSize(), Chart123::kCaptionSize * scale);
  }
  EXPECT_GE(Chart123::kCaptionSize, 10);
}

// Fault: with smoothing the hit map is drawn at twice the size, but the
// mouse looked it up at the control's point, and the highlight was drawn
// at the doubled size.
TEST_F(Canvas, WithSmoothingTheMouseFindsTheAreaUnderItAndTheHighlightFits) {
  Fill(2);
  Chart123& c = *canvas->iChart123;
  c.ChartInteractive->InteractiveMode = 1;
  canvas->AntiAlisis = true;
  canvas->Redraw();
  ASSERT_EQ(c.ChartInteractive->Map()->Width(), 1656);
  int clicks = 0, downs = 0;
  canvas->AreaClick = [&](Chart123Canvas&, int, int) { ++clicks; };
  canvas->MouseDown = [&](fw::RectControl&, int, int) {
    ++downs;
    return false;
  };
  // The legend runs along the bottom of the control.
  const int x = 100, y = 380;
  EXPECT_FALSE(canvas->Event_MouseDown(x, y));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  ASSERT_TRUE(c.ChartInteractive->ActiveArea);
  EXPECT_EQ(c.ChartInteractive->ActiveArea->Key, "Legend");
  // The highlight lies over the legend on the control, not over the plot.
  const fw::Ref<fw::Picture> plain = canvas->pblp;
  fw::Ref<fw::Picture> shown = Paint();
  const fw::Color under = shown->Pixel(x, y), before = plain->Pixel(x, y);
  EXPECT_GT(under.Red() - under.Blue(), before.Red() - before.Blue() + 40);
  EXPECT_EQ(shown->Pixel(x, 200), plain->Pixel(x, 200));
  // A click on no area clears the highlight and raises only MouseDown.
  c.ChartInteractive->InteractiveMode = 2;
  canvas->Redraw();
  int moves = 0;
  canvas->AreaMove = [&](Chart123Canvas&, int, int) { ++moves; };
  canvas->Event_MouseMove(x, y);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(c.ChartInteractive->ActiveArea->Key, "Legend");
}

// Without smoothing the chart's drawing surface is the cached picture: the
// highlight a press draws stays in it until the next Redraw.
TEST_F(Canvas, AHighlightStaysInTheCachedPictureUntilTheNextRedraw) {
  Fill(2);
  Chart123& c = *canvas->iChart123;
  c.ChartInteractive->InteractiveMode = 1;
  canvas->Redraw();
  const fw::Color before = canvas->pblp->Pixel(100, 385);
  canvas->Event_MouseDown(100, 385);  // the legend along the bottom
  ASSERT_TRUE(c.ChartInteractive->ActiveArea);
  EXPECT_EQ(c.ChartInteractive->ActiveArea->Key, "Legend");
  const fw::Color lit = canvas->pblp->Pixel(100, 385);
  EXPECT_GT(lit.Red() - lit.Blue(), before.Red() - before.Blue() + 40);
  canvas->Redraw();
  EXPECT_EQ(canvas->pblp->Pixel(100, 385), before);
  // A press on no area redraws and clears the active area.
  canvas->Event_MouseDown(0, 0);
  EXPECT_FALSE(c.ChartInteractive->ActiveArea);
}

TEST_F(Canvas, AMouseEventDuringAHandlerIsDropped) {
  int downs = 0, moves = 0;
  canvas->MouseMove = [&](fw::RectControl&, int, int) { ++moves; };
  canvas->MouseDown = [&](fw::RectControl&, int, int) {
    ++downs;
    canvas->Event_MouseMove(5, 5);  // arrives while the press is handled
    canvas->Event_MouseDown(5, 5);
    return false;
  };
  canvas->Event_MouseDown(10, 10);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(moves, 0);
  canvas->Event_MouseMove(10, 10);
  EXPECT_EQ(moves, 1);
}

TEST_F(Canvas, ExportWritesThePictureAsPNG) {
  Fill(3);
  Chart123& c = *canvas->iChart123;
  const std::string file = (dir / "chart.png").string();
  fw::testing::Expect::SaveFile(fw::String(file));
  ASSERT_TRUE(c.ExportChart(640, 480));
  fw::Ref<fw::Picture> back = fw::Picture::Open(fw::String(file));
  ASSERT_TRUE(back);
  fw::Ref<fw::Picture> inMemory = c.Picture(640, 480);
  EXPECT_TRUE(SamePixels(*back, *inMemory));
  fw::testing::Expect::SaveFile(nullptr);
  EXPECT_FALSE(c.ExportChart(640, 480));
}

// Fault: every copy was drawn onto the same page.
TEST_F(Canvas, PrintingPutsEachCopyOnAPageOfItsOwn) {
  Fill(3);
  Chart123& c = *canvas->iChart123;
  for (int copies : {1, 3}) {
    const std::string pdf = (dir / ("print" + std::to_string(copies) + ".pdf")).string();
    fw::testing::Expect::Print(fw::String(pdf), 1, 1, copies);
    fw::PrinterSetup setup;
    ASSERT_TRUE(c.Print(setup));
    fw::Shell sh;
    ASSERT_TRUE(sh.Execute("pdfinfo", {fw::String(pdf)}));
    const std::string info = sh.Result().Utf8();
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), copies);
  }
  fw::testing::Expect::Print(nullptr);
  fw::PrinterSetup setup;
  EXPECT_FALSE(c.Print(setup));
}

// Fault: the print drew the chart at the page's size with the title's size
// made for the screen's doubled drawing and the screen's caption scale: the
// title ran over both edges of the page and the month names under the next
// legend marker. The page is read back as the printer got it (pdftoppm at
// 144 dpi); the title's and the legend's boxes are the chart's own after the
// print's drawing.
TEST_F(Canvas, APrintedChartShowsItsWholeTitleAndLegend) {
  Chart123& c = *canvas->iChart123;
  c.ChartData->Clear();
  c.ChartData->SetColumns(4);
  for (const char* month : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                            "Oktober", "November", "Dezember"})
    c.ChartData->AddRow(month, "", {120, 80, 95});
  c.ChartTitle->Text = "Monatssummen von Autohaus Oberhofer & Söhne im 3 Jahresvergleich";
  c.ChartType = 10;
  ApplyChartThemeDefault(canvas->iChart123);
  canvas->AntiAlisis = true;  // as the charts page shows it
  canvas->Redraw();
  const std::string pdf = (dir / "chart.pdf").string();
  fw::testing::Expect::Print(fw::String(pdf));
  fw::PrinterSetup setup;
  ASSERT_TRUE(c.Print(setup));
  fw::Shell sh;
  ASSERT_TRUE(sh.Execute("pdftoppm", {"-r", "144", "-png", "-singlefile", fw::String(pdf),
                                      fw::String((dir / "page").string())}));
  fw::Ref<fw::Picture> page = fw::Picture::Open(fw::String((dir / "page.png").string()));
  ASSERT_TRUE(page);
  // Page pixels per unit of the chart as the print drew it.
  const double f = page->Width() / static_cast<double>(c.Style->width);
  auto dark = [&](int x, int y) {
    const fw::Color p = page->Pixel(x, y);
    return p.Red() < 100 && p.Green() < 100 && p.Blue() < 100;
  };
  // The title: dark pixels in its band, none at the page's edges.
  const int top = static_cast<int>(c.ChartTitle->y * f), bottom = static_cast<int>((c.ChartTitle->y + c.ChartTitle->height) * f);
  int left = page->Width(), right = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < page->Width(); ++x)
      if (dark(x, y)) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, 0) << "no title printed";
  EXPECT_GT(left, page->Width() / 100) << "the title runs over the left edge";
  EXPECT_LT(right, page->Width() - page->Width() / 100) << "the title runs over the right edge";
  // The legend along the top, one line of markers each followed by its
  // title: the markers are found along the line through their centres by
  // their fill colours, left to right; just left of each marker's black ring
  // (4 wide around the fill) nothing of the title before it.
  const ThemeStyle& l = *c.ChartLegend;
  ASSERT_EQ(l.Align, 2);
  const int line = static_cast<int>((l.y + l.height / 2) * f);
  // A marker's fill: four pixels in a row of its colour (the smoothed edges
  // of the black titles pass through greys near some fills, never for long).
  auto fillAt = [&](int x0, fw::Color b) {
    for (int x = x0; x < x0 + 4; ++x) {
      if (x >= page->Width()) return false;
      const fw::Color a = page->Pixel(x, line);
      if (std::abs(a.Red() - b.Red()) > 24 || std::abs(a.Green() - b.Green()) > 24 || std::abs(a.Blue() - b.Blue()) > 24)
        return false;
    }
    return true;
  };
  int x = static_cast<int>(l.x * f);
  for (int i = 0; i <= c.ChartData->Rows(); ++i) {
    SCOPED_TRACE(i);
    const fw::Color fill = c.ChartData->RowStyle[static_cast<std::size_t>(i)]->FillColor;
    while (x < page->Width() && !fillAt(x, fill)) ++x;
    ASSERT_LT(x, page->Width()) << "no marker of row " << i;
    if (i > 0) {
      int inked = 0;
      for (int sx = x - static_cast<int>(9 * f); sx <= x - static_cast<int>(6 * f); ++sx)
        for (int y = static_cast<int>(l.y * f); y < static_cast<int>((l.y + l.height) * f); ++y) inked += dark(sx, y);
      EXPECT_EQ(inked, 0) << "the legend's title " << i - 1 << " runs under the next marker";
    }
    x += static_cast<int>(12 * f);  // past this marker's fill
  }
}

// Where no printer is set up the print dialog shows (it offers a file);
// where none can be shown either, the chart's print says so.
TEST_F(Canvas, PrintingWithoutAPrinterShowsTheDialogOrSaysThereIsNone) {
  namespace T = fw::testing;
  Fill(3);
  Chart123& c = *canvas->iChart123;
  const std::string pdf = (dir / "file.pdf").string();
  T::Expect::NoPrinter(true);
  T::Expect::Print(fw::String(pdf));
  fw::PrinterSetup setup;
  EXPECT_TRUE(c.Print(setup));
  ASSERT_EQ(T::Recorded::Prints().size(), 1u);
  EXPECT_TRUE(T::Recorded::Prints()[0].withDialog);
  T::Expect::ClearDialogs();
  T::Expect::NoPrinter();
  T::Expect::Message({.message = fw::String(fw::kNoPrinterMessage)}).Answer(1);
  EXPECT_FALSE(c.Print(setup));
  EXPECT_EQ(T::Expect::PendingDialogs(), 0);
  EXPECT_EQ(T::Recorded::Messages().size(), 1u);
  EXPECT_TRUE(T::Recorded::Prints().empty());
  T::Expect::ClearDialogs();
}

}  // namespace

// Painting the month calendar with 1,000 entries next to Qt's own
// QCalendarWidget painting the same month at the same size, and the chart
// canvas's Redraw at the charts page's size, flat and smoothed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLocale>

#include "calendar/Calendar.h"
#include "charts/Chart123Canvas.h"
#include "charts/ChartThemes.h"
#include "fw/Clock.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/testing.h"

namespace {

constexpr int kCalendarW = 873, kCalendarH = 603;

void BM_CalendarPaintThousandEntries(benchmark::State& state) {
  fw::testing::Enable();
  fw::Clock::SetOverride(fw::Date(2015, 3, 10, 9, 0, 0));
  Calendar cal;
  cal.SetWidth(kCalendarW);
  cal.SetHeight(kCalendarH);
  cal.Event_Open();
  cal.SetCalendarDate(fw::Date(2015, 3, 1));
  const char* kinds[] = {"OutPay", "Pay", "NoPay", ""};
  for (int i = 0; i < 1000; ++i) {
    auto e = fw::New<CalendarEvent>();
    e->FromDate = fw::New<fw::Date>(2015, 3, 1 + i % 31, 8 + i % 10, i % 60);
    e->ToDate = fw::New<fw::Date>(*e->FromDate);
    e->Summary = "R-" + fw::String(std::to_string(10000 + i)) + " Rechnung";
    e->Typ = kinds[i % 4];
    cal.AddEvent(e);
  }
  auto pic = fw::New<fw::Picture>(kCalendarW, kCalendarH, 24);
  for (auto _ : state) {
    cal.DrawCalendarInto(*pic->Graphics());
    benchmark::DoNotOptimize(pic->Pixel(10, 60));
  }
  fw::Clock::ClearOverride();
}
BENCHMARK(BM_CalendarPaintThousandEntries)->Unit(benchmark::kMillisecond);

// The peer: Qt's month calendar, the same month at the same size, rendered
// into an image the same way.
void BM_QCalendarWidgetPaint(benchmark::State& state) {
  fw::testing::Enable();
  QCalendarWidget w;
  w.setLocale(QLocale(QLocale::German, QLocale::Germany));
  w.setFirstDayOfWeek(Qt::Sunday);
  w.resize(kCalendarW, kCalendarH);
  w.setCurrentPage(2015, 3);
  w.setSelectedDate(QDate(2015, 3, 10));
  QImage img(kCalendarW, kCalendarH, QImage::Format_RGB32);
  for (auto _ : state) {
    w.render(&img);
    benchmark::DoNotOptimize(img.pixel(10, 60));
  }
}
BENCHMARK(BM_QCalendarWidgetPaint)->Unit(benchmark::kMillisecond);

// The charts page's canvas, 828 x 395, with the group sample and the
// default look; Redraw renders the picture it paints from.
void BM_ChartCanvasRedraw(benchmark::State& state) {
  fw::testing::Enable();
  Chart123Canvas canvas;
  canvas.SetWidth(828);
  canvas.SetHeight(395);
  canvas.Event_Open();
  canvas.iChart123->ChartData->LoadSampleGroup();
  canvas.iChart123->ChartTitle->Text = "Umsatz";
  ApplyChartThemeDefault(canvas.iChart123);
  canvas.AntiAlisis = state.range(0) != 0;
  for (auto _ : state) {
    canvas.Redraw();
    benchmark::DoNotOptimize(canvas.pblp.get());
  }
  state.SetLabel(canvas.AntiAlisis ? "AntiAlisis" : "flat");
}
BENCHMARK(BM_ChartCanvasRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The 3-D column chart with gradients and shadows, the charts page's look:
// building the series' shapes alone, painting them alone, and the whole chart from the value
// table to the finished picture at the charts page's size 828 x 395, flat
// and drawn at twice the size and halved (AntiAlisis). Arguments: the number
// of categories (12 months, or 250 for 1,000 values in 4 rows) and whether
// the drawing is doubled.
#include <benchmark/benchmark.h>

#include <string>

#include "charts/Chart123.h"
#include "charts/ChartThemes.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

constexpr int kW = 828, kH = 395;

fw::Ref<Chart123> NewChart(int columns) {
  auto chart = fw::New<Chart123>();
  chart->ChartGrid->ChartData = chart->ChartData;
  chart->ChartGrid->Intervals = 8;
  chart->ChartData->Clear();
  for (int r = 0; r < 4; ++r) {
    std::vector<double> values;
    for (int c = 0; c < columns; ++c) values.push_back(50.0 + (c * 37 + r * 91) % 400);
    chart->ChartData->AddRow("Jahr " + fw::String(std::to_string(2023 + r)), "", values);
  }
  for (int c = 0; c < columns; ++c) chart->ChartData->ColumnTitle[static_cast<std::size_t>(c)] = fw::String(std::to_string(c + 1));
  chart->ChartTitle->Text = "Umsatz";
  ApplyChartThemeBlue(chart);
  chart->Style->Gradient = true;
  chart->Style->Shadow = true;
  chart->ChartType = 10;
  return chart;
}

// The whole chart: table to picture (halved when doubled).
void BM_Column3DGradientPicture(benchmark::State& state) {
  fw::testing::Enable();
  auto chart = NewChart(static_cast<int>(state.range(0)));
  const int scale = state.range(1) != 0 ? 2 : 1;
  std::size_t shapes = 0;
  for (auto _ : state) {
    fw::Ref<fw::Picture> pic = chart->Picture(static_cast<float>(kW * scale), static_cast<float>(kH * scale));
    if (scale == 2) pic = DownsamplePicture2x(pic);
    benchmark::DoNotOptimize(pic->Pixel(10, 10));
    shapes = static_cast<std::size_t>(chart->ChartGraph->ChartObjs->Count());
  }
  state.counters["shapes"] = static_cast<double>(shapes);
  state.SetLabel(scale == 2 ? "AntiAlisis" : "flat");
}
BENCHMARK(BM_Column3DGradientPicture)
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({250, 0})
    ->Args({250, 1})
    ->Unit(benchmark::kMillisecond);

// Only the series' shapes, laid out once at the doubled size.
void BM_Column3DGradientShapes(benchmark::State& state) {
  fw::testing::Enable();
  auto chart = NewChart(static_cast<int>(state.range(0)));
  auto pic = fw::New<fw::Picture>(kW * 2, kH * 2, 24);
  chart->Draw(*pic->Graphics(), 0, 0, kW * 2, kH * 2);
  Chart123Graph& graph = *chart->ChartGraph;
  for (auto _ : state) {
    auto group = graph.Draw(*pic->Graphics(), 10);
    benchmark::DoNotOptimize(group->Count());
  }
  state.counters["shapes"] = static_cast<double>(graph.ChartObjs->Count());
}
BENCHMARK(BM_Column3DGradientShapes)->Arg(12)->Arg(250)->Unit(benchmark::kMicrosecond);

// Only the painting of the series' shapes built once at the doubled size.
void BM_Column3DGradientPaint(benchmark::State& state) {
  fw::testing::Enable();
  auto chart = NewChart(static_cast<int>(state.range(0)));
  auto pic = fw::New<fw::Picture>(kW * 2, kH * 2, 24);
  chart->Draw(*pic->Graphics(), 0, 0, kW * 2, kH * 2);
  auto group = chart->ChartGraph->Draw(*pic->Graphics(), 10);
  for (auto _ : state) {
    pic->Graphics()->DrawObject(group);
    benchmark::DoNotOptimize(pic->Pixel(10, 10));
  }
  state.counters["shapes"] = static_cast<double>(group->Count());
}
BENCHMARK(BM_Column3DGradientPaint)->Arg(12)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

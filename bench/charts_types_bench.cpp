// The 17 chart types, each drawn from the value table to the finished picture
// at the charts page's size 828 x 395 through the canvas's Render, flat and
// with AntiAlisis (drawn at twice the size and halved): 1,000 values in 4
// rows of 250 columns, the pies ten pies of 100 slices, the scatter chart
// 1,000 rows of one point each (its first two values, in pixels). Beside them Qt Charts
// draws the same table in the matching series type into an image of the
// same size (charts_types_qt_peer.cpp; no 3-D there, so the 3-D types have
// the flat series as their peer), with and without antialiasing. Last,
// DownsamplePicture2x beside QImage's smooth scaling of the same doubled
// picture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "charts/Chart123Canvas.h"
#include "charts/ChartStyle.h"
#include "charts/ChartThemes.h"
#include "charts_types_qt_peer.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace {

constexpr int kW = 828, kH = 395;

using charts_qt_peer::Series;

struct Table {
  std::vector<std::vector<double>> rows;
  std::vector<std::string> rowTitles, columnTitles;
};

enum class Shape { Series, Pies, Points };

// 4 rows of 250 columns, (pies) 100 rows of 10 columns, or (points) 1,000
// rows of x and y inside the picture: 1,000 values or points.
Table MakeTable(Shape shape) {
  const int rows = shape == Shape::Pies ? 100 : shape == Shape::Points ? 1000 : 4;
  const int columns = shape == Shape::Pies ? 10 : shape == Shape::Points ? 2 : 250;
  Table t;
  for (int r = 0; r < rows; ++r) {
    std::vector<double> values;
    if (shape == Shape::Points) {
      values = {20.0 + (r * 37) % 780, 20.0 + (r * 91) % 355};
    } else {
      for (int c = 0; c < columns; ++c) values.push_back(50.0 + (c * 37 + r * 91) % 400);
    }
    t.rows.push_back(std::move(values));
    t.rowTitles.push_back("Reihe " + std::to_string(r + 1));
  }
  for (int c = 0; c < columns; ++c) t.columnTitles.push_back(std::to_string(c + 1));
  return t;
}

const Table& TableFor(int type) {
  static const Table kSeries = MakeTable(Shape::Series);
  static const Table kPies = MakeTable(Shape::Pies);
  static const Table kPoints = MakeTable(Shape::Points);
  return type == 8 || type == 17 ? kPies : type == 9 ? kPoints : kSeries;
}

const char* TypeName(int type) {
  static const char* const kNames[] = {"",
                                       "column",
                                       "stacked column",
                                       "bar",
                                       "stacked bar",
                                       "line",
                                       "area",
                                       "stacked area",
                                       "pie",
                                       "scatter",
                                       "3-D column",
                                       "3-D stacked column",
                                       "3-D bar",
                                       "3-D stacked bar",
                                       "3-D line",
                                       "3-D area",
                                       "3-D stacked area",
                                       "3-D pie"};
  return type >= 1 && type <= 17 ? kNames[type] : "";
}

void Fill(Chart123& chart, const Table& t) {
  chart.ChartData->Clear();
  for (std::size_t r = 0; r < t.rows.size(); ++r) chart.ChartData->AddRow(fw::String(t.rowTitles[r]), "", t.rows[r]);
  for (std::size_t c = 0; c < t.columnTitles.size(); ++c) chart.ChartData->ColumnTitle[c] = fw::String(t.columnTitles[c]);
  chart.ChartTitle->Text = "Umsatz";
}

// Arguments: chart type, AntiAlisis.
void BM_ChartType(benchmark::State& state) {
  fw::testing::Enable();
  const int type = static_cast<int>(state.range(0));
  Chart123Canvas canvas;
  canvas.SetWidth(kW);
  canvas.SetHeight(kH);
  canvas.Event_Open();
  Fill(*canvas.iChart123, TableFor(type));
  ApplyChartThemeDefault(canvas.iChart123);
  canvas.iChart123->ChartType = type;
  canvas.AntiAlisis = state.range(1) != 0;
  for (auto _ : state) {
    fw::Ref<fw::Picture> pic = canvas.Render(kW, kH);
    benchmark::DoNotOptimize(pic->Pixel(kW / 2, kH / 2));
  }
  state.counters["shapes"] = static_cast<double>(canvas.iChart123->ChartGraph->ChartObjs->Count());
  state.SetLabel(std::string(TypeName(type)) + (canvas.AntiAlisis ? ", AntiAlisis" : ", flat"));
}
BENCHMARK(BM_ChartType)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 17, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The peer: Qt Charts, the same table in the matching series type.
// Arguments: the series kind (charts_qt_peer::Series), antialiasing.
void BM_QtCharts(benchmark::State& state) {
  fw::testing::Enable();
  const auto kind = static_cast<Series>(state.range(0));
  const Table& t = TableFor(kind == Series::Pie ? 8 : kind == Series::Scatter ? 9 : 1);
  const bool antialias = state.range(1) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(charts_qt_peer::Draw(kind, t.rows, t.rowTitles, t.columnTitles, kW, kH, antialias));
  }
  state.SetLabel(std::string(charts_qt_peer::Name(kind)) + (antialias ? ", antialiased" : ", flat"));
}
BENCHMARK(BM_QtCharts)
    ->ArgsProduct({benchmark::CreateDenseRange(static_cast<int>(Series::Bar), static_cast<int>(Series::Pie), 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The doubled picture of the 3-D column chart, 1656 x 790, drawn once.
fw::Ref<fw::Picture> DoubledPicture() {
  auto chart = fw::New<Chart123>();
  chart->ChartGrid->ChartData = chart->ChartData;
  Fill(*chart, TableFor(10));
  ApplyChartThemeDefault(chart);
  chart->ChartType = 10;
  return chart->Picture(static_cast<float>(kW * 2), static_cast<float>(kH * 2));
}

void BM_DownsamplePicture2x(benchmark::State& state) {
  fw::testing::Enable();
  fw::Ref<fw::Picture> big = DoubledPicture();
  for (auto _ : state) {
    fw::Ref<fw::Picture> half = DownsamplePicture2x(big);
    benchmark::DoNotOptimize(half->Pixel(1, 1));
  }
}
BENCHMARK(BM_DownsamplePicture2x)->Unit(benchmark::kMillisecond);

// The peer: QImage::scaled to half the size, Qt::SmoothTransformation.
void BM_QImageSmoothHalve(benchmark::State& state) {
  fw::testing::Enable();
  fw::Ref<fw::Picture> big = DoubledPicture();
  charts_qt_peer::Scaler scaler(big->FlattenedRGB(0, 0, big->Width(), big->Height()), big->Width(), big->Height());
  for (auto _ : state) benchmark::DoNotOptimize(scaler.Halve());
}
BENCHMARK(BM_QImageSmoothHalve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

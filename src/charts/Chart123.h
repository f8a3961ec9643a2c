// Chart123: one chart - its value tables (ChartData, and MultiChartData for
// an overlaid second series), chart type, series renderer, grid, theme, hit
// map and the four style records of the frame, background, title and
// legend.
//
// Draw(g, x, y, w, h) lays the chart out in the rectangle and paints, back
// to front: background box, title, legend box, legend texts and markers,
// grid and value axis, the series, the second series. Each drawing rebuilds
// the hit map, refills the row styles from the theme ("row1", "row2" ... for
// rows without a style name of their own; the second series from "row6" on)
// and recomputes every box. Chart types: 1 column, 2 stacked column, 3 bar,
// 4 stacked bar, 5 line, 6 area, 7 stacked area, 8 pie, 9 scatter, 10 to 13
// the three-dimensional forms of 1 to 4, 14 to 16 those of 5 to 7,
// 17 three-dimensional pie; any other number draws no series.
//
// Print puts each copy the print dialog asks for on a page of its own, drawn
// as the screen draws it (kPrintScale).
#pragma once

#include "charts/Chart123Data.h"
#include "charts/Chart123Graph.h"
#include "charts/Chart123Grid.h"
#include "charts/Chart123Interactive.h"
#include "charts/Chart123Theme.h"
#include "charts/ChartStyle.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class FolderItem;
class Graphics;
class Group2D;
class Picture;
class PrinterSetup;
}  // namespace fw

class Chart123 : public fw::Object {
 public:
  static constexpr int kFirstType = 1;
  static constexpr int kLastType = 17;

  Chart123();

  // Captions (legend, axes, values) are kCaptionSize pixels high as shown;
  // a drawing made at TextScale times the shown size (the canvas doubles it
  // to smooth) draws them that much larger.
  static constexpr double kCaptionSize = 11;
  float TextScale = 1;
  // A print draws the chart at this many times the page's size, with
  // TextScale the same (as the smoothing canvas draws for the screen).
  static constexpr float kPrintScale = 2;

  fw::Ref<Chart123Data> ChartData;
  int ChartType = 1;
  fw::Ref<Chart123Graph> ChartGraph;
  fw::Ref<Chart123Grid> ChartGrid;
  fw::Ref<ThemeStyle> Style;
  fw::Ref<ThemeStyle> ChartTitle;
  fw::Ref<ThemeStyle> BackGround;
  fw::Ref<Chart123Theme> ChartTheme;
  fw::Ref<ThemeStyle> ChartLegend;
  fw::Ref<Chart123Data> MultiChartData;
  int MultiChartType = 0;
  fw::Ref<Chart123Interactive> ChartInteractive;

  // The title text by its older name: when not empty, each drawing puts it
  // into ChartTitle->Text.
  fw::String Title;

  virtual void Draw(fw::Graphics& g, int x, int y, int w, int h);
  // The whole chart drawn into a w x h area of g at (0, 0).
  void Draw(fw::Graphics& g, int w, int h) { Draw(g, 0, 0, w, h); }
  // Draws into the picture (the hit map, when on, keeps it as the surface of
  // the highlight).
  void DrawInto(const fw::Ref<fw::Picture>& picture);

  // The chart drawn into a new width x height picture (24 bits).
  fw::Ref<fw::Picture> Picture(float width, float height);
  // Asks where to save the chart as a PNG picture and saves it; false when
  // the user cancelled or the file could not be written.
  virtual bool ExportChart(float width, float height);
  // Saves the picture of that size as PNG to the file; false on failure.
  bool ExportChart(float width, float height, const fw::FolderItem& file);
  // Prints after the print dialog, one copy per page; false when cancelled.
  virtual bool Print(fw::PrinterSetup& setup);

 private:
  // The title, drawn smaller when it is wider than the chart (measured in g).
  fw::Ref<fw::Group2D> DrawChartTitle(fw::Graphics& g);
  void CalculateSizes();
  void SetChartTheme();
  fw::Ref<fw::Group2D> DrawLegend(fw::Graphics& g);
};

// Chart123Canvas: the canvas that shows one chart (Chart123). It makes its
// chart with the default look when it opens; Redraw paints the chart again.
// With AntiAlisis the chart is drawn at twice the size and halved, for
// smoother edges. The series renderers and the chart's data come with the
// chart library; until then a chart draws its frame, axes and type number.
#pragma once

#include <vector>

#include "fw/Canvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

// The numbers of a chart: rows of texts, the first cell of a row its label,
// the others its values.
class Chart123Data : public fw::Object {
 public:
  int ColumnCount = 0;
  std::vector<std::vector<fw::String>> Rows;
  void Clear() {
    Rows.clear();
    ColumnCount = 0;
  }
  void AddRow(std::vector<fw::String> cells) { Rows.push_back(std::move(cells)); }
};

// One chart: its type, its data and its look.
class Chart123 : public fw::Object {
 public:
  // 1 column, 2 stacked column, 3 bar, 4 stacked bar, 5 line, 6 area,
  // 7 stacked area, 8 pie, 9 scatter, 10 to 13 the three-dimensional forms of
  // 1 to 4, 14 to 16 those of 5 to 7, 17 three-dimensional pie.
  static constexpr int kFirstType = 1;
  static constexpr int kLastType = 17;
  int ChartType = 1;
  fw::String Title;
  fw::Ref<Chart123Data> ChartData = fw::New<Chart123Data>();
  // The colour theme by name ("default", "Blue", "SouthWest").
  fw::String Theme = "default";

  // Draws the chart into a w x h area of g.
  void Draw(fw::Graphics& g, int w, int h) const;
};

class Chart123Canvas : public fw::Canvas {
 public:
  Chart123Canvas();
  ~Chart123Canvas() override;

  // The chart shown; nil until the canvas opens.
  fw::Ref<Chart123> iChart123;
  bool AntiAlisis = false;

  // Paints the chart into the canvas (nothing before it opens).
  void Redraw();
  // What a paint shows, w x h (at twice the size and halved with AntiAlisis).
  fw::Ref<fw::Picture> Render(int w, int h) const;

  // Not connected on the charts page; kept for the chart library.
  fw::Event<void(Chart123Canvas&, int x, int y)> AreaClick;
  fw::Event<void(Chart123Canvas&, int x, int y)> AreaMove;

  void Event_Open() override;
  // Table properties: AntiAlisis and the canvas's own.
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
  void Event_Paint(fw::Graphics& g) override;
};

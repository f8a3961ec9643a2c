// The bar chart: one vertical bar per x value, standing on the x axis line
// and reaching up to the position of its y value on the y axis.
//
// AddBar sums the values added for an x value that already has a bar (the
// first colour stays). A bar added without a colour (FEFEFE) gets, at the
// first build, a random colour that no other bar of the chart has, and
// keeps it. A bar is placed on the x axis only where an x axis point has
// exactly its x value; on the y axis it is matched or scaled against the
// nearest y axis point. A bar of no height (a value of 0 or less, or one a
// descending axis leaves unplaced) and a bar of no width get no rectangle.
//
// Every build writes the bars' widths and offsets anew; the build catches
// its failures and logs "Fehler in CQVRChart_Bars.BuildChart" (a chart with
// bars but no y axis points builds everything but the bars).
#pragma once

#include "reports/CQVRChart.h"

namespace fw {
class Dictionary;
}

class CQVRChart_Bars : public CQVRChart {
 public:
  using CQVRChart::CQVRChart;

  // Border of every bar; FEFEFE: each bar in its own colour, 1 pixel wide.
  fw::Color BarBorder_Color = fw::Color::RGB(254, 254, 254);
  double BarBorder_Thickness_Pixel = 0.1;  // used while BarBorder_Color is not FEFEFE

  fw::Ref<fw::Group2D> getDrawChartObjekt(bool forPreview) override;
  void ExportElementsTo(CQVRExport_Filter* filter) override;

  // colour FEFEFE: none (a random one at the next build).
  virtual void AddBar(double x, double y, fw::Color colour);
  // The live record; nil outside 0 .. count - 1.
  virtual fw::Ref<CQVRChart_Points_Bars> ChartBars(std::int32_t index) const;
  virtual std::int32_t ChartBars_Count() const;

 private:
  void BuildChart() override;
  void CalculateBarOffset();
  void CreateBars();
  std::int32_t checkBarExist(double x) const;
  void SetBarColors();

  std::vector<fw::Ref<CQVRChart_Points_Bars>> eoChartBars;
  fw::Ref<fw::Dictionary> aBarColors;  // colour -> colour, every colour in use
};

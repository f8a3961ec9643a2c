// The line chart: any number of lines through points placed on the chart's
// two axes, each line with a thickness, a colour and a switch for point
// markers (a circle, or a triangle for points of Type 2, 3 pixels wide).
//
// Lines are numbered from 1 by AddLine and AddLinePoint and counted from 0
// (their position) by ChartLine_Color, ChartLine_Thickness and ChartLine.
// The line table and every point table are dictionaries in insertion order
// whose keys stay 0 .. n - 1 without gaps; nothing removes a line or a
// point. The build joins a line's points in the order of their keys:
// LinePointSortByX orders them by x first when they were not added so.
//
// A point is placed on the x axis only where an x axis point has exactly
// its x value; on the y axis it is matched or scaled against the nearest y
// axis point. Every build places the points anew; it catches its failures
// and logs "Fehler in CQVRChart_Lines.BuildChart" (a chart with points but
// no y axis points builds everything but the lines and markers).
#pragma once

#include "reports/CQVRChart.h"

namespace fw {
class Dictionary;
}

class CQVRChart_Lines : public CQVRChart {
 public:
  using CQVRChart::CQVRChart;

  fw::Ref<fw::Group2D> getDrawChartObjekt(bool forPreview) override;
  void ExportElementsTo(CQVRExport_Filter* filter) override;

  // Adds a line; every thickness and colour is taken. Returns its number,
  // counted from 1.
  virtual std::int32_t AddLine(double thickness, fw::Color colour, bool showPoints);
  // Appends a point to line `line` (counted from 1); a number that names no
  // line changes nothing.
  virtual void AddLinePoint(std::int32_t line, double x, double y, const fw::String& caption, fw::Color fillColour,
                            std::int32_t type);
  // Orders the points of every line by x, keeping every point: points of
  // equal x stay in their former order.
  virtual void LinePointSortByX();
  virtual std::int32_t ChartLine_Count() const;
  // For a position outside 0 .. count - 1: black, 0 and nil.
  virtual fw::Color ChartLine_Color(std::int32_t position) const;
  virtual double ChartLine_Thickness(std::int32_t position) const;
  // The live point table: point position -> CQVRChart_Points_Line.
  virtual fw::Ref<fw::Dictionary> ChartLine(std::int32_t position) const;

 private:
  void BuildChart() override;
  void CalculatePointsOffset();
  void CreateLines();
  void CreateLinePoints();
  // The point table under `position`, and point `j` of a table (checked:
  // a missing or foreign entry throws).
  fw::Ref<fw::Dictionary> PointTable(std::int32_t position) const;
  static fw::Ref<CQVRChart_Points_Line> PointAt(const fw::Ref<fw::Dictionary>& table, std::int32_t j);
  void PlacePoint(CQVRChart_Points_Line& p) const;
  // The y of `value` on a descending y axis: a plain proportion from the
  // chart's top edge against y axis point r, never dividing by a value of 0.
  double DescendingOffset(std::int32_t r, std::int32_t other, double value) const;

  std::vector<double> eoChartLineThickness;
  std::vector<fw::Color> eoChartLineColor;
  fw::Ref<fw::Dictionary> eoChartLine;  // line position -> point table
  std::vector<bool> eoChartLineShowPoints;
};

// The chart element of the report engine: the common base of the bar chart
// (CQVRChart_Bars.h) and the line chart (CQVRChart_Lines.h), and the point
// records they share.
//
// A chart keeps its data and no drawing. Each time it is drawn
// (getDrawChartObjekt) or exported (ExportElementsTo) a chart kind builds it
// anew into its chart group, a CQVRGroup of the engine's ordinary print
// elements: plot frame, caption, axis titles, axis lines with ticks and tick
// captions, dashed grid lines, then the bars or the lines and their markers.
// The base class draws nothing itself.
//
// Units: every length ending in _Pixel and every layout field is in pixels
// of 1/72 inch; _MM lengths are millimetres (MMToPixel/PixelToMM). Positions
// inside a chart are measured from the chart's top-left corner, x to the
// right and y downward; the x axis line lies at edAxisX_Offset, the y axis
// line at edAxisY_Offset and the plot area's top at edCaption_Height.
//
// Call order: construct a chart kind; set switches, fonts, Scale and
// BrightNess; append the axis points in axis order; set titles and caption
// after their fonts (the setters measure the text in the font they find);
// add the data; put the chart on a page or in a group.
//
// Failures: the operations of the base catch nothing. A build catches every
// failure of its steps, writes "Fehler in <kind>.BuildChart" to the engine's
// log (ReportEngineLog) and ends with what it had made. Missing records and
// fonts are met by checked access (a nil Ref throws NilObjectException),
// never by undefined behaviour. A chart takes no lock: it is built by the
// thread that draws or exports its report, one thread at a time; the
// measuring resolution an export sets is that thread's own (ResolutionScope).
#pragma once

#include <cstdint>
#include <vector>

#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Group2D;
}
class CQVRExport_Filter;
class CQVRFont;
class CQVRGroup;

// One point of an axis: its value, its tick caption (empty: no caption) and
// the position of its tick along the axis, written by every build.
class CQVRChart_Points_Axis : public fw::Object {
 public:
  double Point = 0;
  fw::String Caption;
  double Offset = 0;  // pixels: x from the chart's left (x axis), y from its top (y axis)
  virtual double Offset_MM() const;
};

// One bar of a bar chart. The offsets and the width are set by the build.
class CQVRChart_Points_Bars : public fw::Object {
 public:
  double PointX = 0;
  double PointY = 0;
  fw::String Caption;  // not drawn; the layout writer records it
  fw::Color BarColor = fw::Color::RGB(0, 0, 0);  // FEFEFE: none chosen yet
  double BarWidth = 0;
  double PointXOffset = 0;  // the bar's centre line
  double PointYOffset = 0;  // the bar's top
};

// One point of a line of a line chart. The offsets are set by the build.
class CQVRChart_Points_Line : public fw::Object {
 public:
  double PointX = 0;
  double PointY = 0;
  fw::String Caption;  // not drawn; the layout writer records it
  double PointXOffset = 0;
  double PointYOffset = 0;
  fw::Color FillColor = fw::Color::RGB(255, 0, 0);  // the marker's fill
  std::int32_t Type = 1;                            // marker: 2 a triangle, else a circle
};

class CQVRChart : public fw::Object {
 public:
  // Fonts: both titles and the tick captions "Helvetica" 10, the caption
  // "Arial" 7 in 808080. Geometry 0, no titles, no caption.
  CQVRChart();
  // The same fonts, then the position and size in millimetres.
  CQVRChart(double left_mm, double top_mm, double width_mm, double height_mm);
  // Position and size in millimetres, then the two title fonts (shared with
  // the caller, not copied) and the titles measured in them; a nil title
  // font leaves that title without room.
  CQVRChart(double left_mm, double top_mm, double width_mm, double height_mm, const fw::String& axisX_Title,
            const fw::Ref<CQVRFont>& axisX_Title_Font, const fw::String& axisY_Title,
            const fw::Ref<CQVRFont>& axisY_Title_Font);
  ~CQVRChart() override;

  // ---- public properties ----------------------------------------------------
  double Left_Pixel = 0;  // from the left page margin
  double Top_Pixel = 0;   // from the top page margin
  double Width_Pixel = 0;
  double Height_Pixel = 0;
  fw::Ref<CQVRFont> AxisX_Title_Font;
  fw::Ref<CQVRFont> AxisY_Title_Font;
  double Scale = 100;  // percent; the chart group's drawing is scaled by it
  bool ShowDebugInfos = false;  // the chart group gets an outline of the chart
  fw::Ref<CQVRFont> Axis_Points_Caption_Font;
  bool GridLinesHorizontal_Visible = true;
  bool GridLinesVertical_Visible = true;
  bool AxisY_Title_Center = false;
  bool AxisX_Title_Center = false;
  bool AxisX_Vertical = false;  // x tick captions turned
  fw::Ref<CQVRFont> Caption_Font;
  fw::String Caption_Align = "right";  // "left", "center" or "right"
  fw::Variant Tag;                     // the caller's own; never read, never written to layouts
  bool AxisY_Points_ShowAllTicks = true;  // false: ticks only at captioned points
  bool AxisX_Points_ShowAllTicks = true;
  bool AxisX_Points_ShowAlleCaptions = false;  // x captions at their full width, never turned
  std::int32_t BrightNess = 100;               // given to every element of a build

  // ---- geometry ---------------------------------------------------------------
  // The setters store MMToPixel of the value and recompute nothing.
  virtual double Left_MM() const;
  virtual void SetLeft_MM(double v);
  virtual double Top_MM() const;
  virtual void SetTop_MM(double v);
  virtual void SetHeight_MM(double v);
  virtual double Height_MM() const;
  virtual void SetWidth_MM(double v);
  virtual double Width_MM() const;

  // ---- axis points --------------------------------------------------------------
  // Points are kept in the order appended, duplicates included.
  virtual void AxisX_Points_Append(double value, const fw::String& caption);
  virtual void AxisY_Points_Append(double value, const fw::String& caption);
  // Remove the last point; nothing on an empty list.
  virtual void AxisY_Points_Remove_Last();
  virtual void AxisX_Points_Remove_Last();
  virtual void AxisX_Points_Clear();
  virtual void AxisY_Points_Clear();

  // ---- titles and caption ----------------------------------------------------------
  // Each setter stores the text, measures its room in its font as it is
  // now (a later font change keeps the room) and recomputes the offsets.
  virtual void SetAxisX_Title(const fw::String& title);
  virtual void SetAxisY_Title(const fw::String& title);

  virtual std::int32_t AxisX_Points_Count() const;
  virtual std::int32_t AxisY_Points_Count() const;
  virtual void SetCaption(const fw::String& caption);
  virtual fw::String Caption() const;
  // The stored record itself (a build writes its Offset); nil outside 0 ..
  // count - 1.
  virtual fw::Ref<CQVRChart_Points_Axis> AxisX_Points(std::int32_t index) const;
  virtual fw::Ref<CQVRChart_Points_Axis> AxisY_Points(std::int32_t index) const;
  virtual fw::String AxisY_Title() const;
  virtual fw::String AxisX_Title() const;

  // ---- export and drawing --------------------------------------------------------
  // One onData with the chart at its paper position (margins added); the
  // filter decides how to render it. Nothing without a filter.
  virtual void ExportTo(CQVRExport_Filter* filter);
  // The chart kinds build the chart at 72 dpi, hand the chart group's
  // elements to the filter and build it again at the thread's resolution;
  // the base hands over nothing.
  virtual void ExportElementsTo(CQVRExport_Filter* filter);
  virtual double Height_Pixel_Scaled() const;
  virtual double Height_MM_Scaled() const;
  virtual double Width_Pixel_Scaled() const;
  virtual double Width_MM_Scaled() const;
  // The chart kinds build the chart and give its chart group's drawing
  // (nil when the build made no group); the base gives nil.
  virtual fw::Ref<fw::Group2D> getDrawChartObjekt(bool forPreview);

 protected:
  // ---- layout (each Create... makes the chart group when there is none) ----
  virtual void CreateAxisX();
  virtual void CreateAxisY();
  virtual void CreateAxisX_Title();
  virtual void CreateAxisY_Title();
  virtual void createChartGroup();
  virtual void SetAxisX_PointsCaptionHeight_Pixel(double v);
  virtual double AxisX_PointsCaptionHeight_Pixel() const;
  virtual void SetAxisY_PointsCaptionWidth_Pixel(double v);
  virtual double AxisY_PointsCaptionWidth_Pixel() const;
  virtual void CalculateAxisOffset();
  // Both recompute the offsets first; neither is clamped.
  virtual double AxisX_Length_Pixel();
  virtual double AxisY_Length_Pixel();
  virtual void CalculateRequiredCaptionSpace();
  virtual void CreateGridLines();
  virtual double CalculateRequiredCaptionHeight_AxisX();
  virtual void BuildCaptionFont();
  virtual void CreateCaption();
  // Empty here; the chart kinds build through their own.
  virtual void BuildChart() {}

  // The plot frame both kinds add after the titles.
  void CreatePlotFrame();
  // A kind's getDrawChartObjekt and ExportElementsTo: BuildChart, then the
  // group's drawing, or the group's elements to the filter at 72 dpi (put
  // back on every way out) and a second build.
  fw::Ref<fw::Group2D> BuildAndDraw(bool forPreview);
  void BuildAndExport(CQVRExport_Filter* filter);
  // The y of `value` on an ascending y axis, in proportion from the x axis
  // line against y axis point r. An axis point of value 0 is never divided
  // by: the point on the value's other side (`other`, -1 for none) serves
  // when its value is not 0, else the value takes the zero point's Offset.
  double AscendingOffset(std::int32_t r, std::int32_t other, double value) const;
  // Writes the failure of a build to the engine's log.
  static void ReportBuildFailure(const char* where, const char* what);

  fw::String esAxisX_Title;
  fw::String esAxisY_Title;
  std::vector<fw::Ref<CQVRChart_Points_Axis>> eoAxisX_Points;
  std::vector<fw::Ref<CQVRChart_Points_Axis>> eoAxisY_Points;
  fw::Ref<CQVRGroup> ChartGroup;
  double edAxisX_Titel_Height = 0;
  double edAxisY_Titel_Width = 0;
  double edAxisX_PointsCaptionHeight = 20;
  double edAxisY_PointsCaptionWidth = 20;
  double edAxisX_Offset = 0;
  double edAxisY_Offset = 0;
  double edAxisY_Points_Spacing = 0;
  double edAxisX_Points_Spacing = 0;
  fw::String esCaption;
  double edCaption_Height = 0;

 private:
  void CreateAxisX_Points();
  void CreateAxisY_Points();
  void MakeFonts();
};

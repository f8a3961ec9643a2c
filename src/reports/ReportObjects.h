// The report engine's object classes: the print elements (their own
// headers), and, as far as the printing globals, the elements and the layout
// writer need them today, the group, the page, the report and the charts.
// The report engine's build, reading and printing join these classes later.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "fw/Date.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"
#include "reports/CQVRImage.h"
#include "reports/CQVRLine.h"
#include "reports/CQVRPrintElement.h"
#include "reports/CQVRRectangle.h"
#include "reports/CQVRRtf.h"
#include "reports/CQVRText.h"

namespace fw {
class FolderItem;
class PrinterSetup;
}  // namespace fw

// A group of elements on a page (no print element itself).
class CQVRGroup : public fw::Object {
 public:
  double Left_Pixel = 0, Top_Pixel = 0;
  double Width_Pixel = 0, Height_Pixel = 0;
  double Scale = 100;  // percent
  fw::Variant Tag;

  int Element_Count() const { return static_cast<int>(members_.size()); }
  // Member k counted from 1; nil outside.
  fw::Ref<fw::Object> Element(int k) const;
  fw::String Element_Type(int k) const;
  void AddElement(const fw::Ref<fw::Object>& e) { members_.push_back(e); }
  // Takes a rich-text element in, growing to hold it.
  void AddRtf(const fw::Ref<CQVRRtf>& e);
  double Height_MM() const;
  double Height_MM_Scaled() const;
  // Draws the members into `into` (print elements refreshed for the preview).
  void DrawInto(fw::Group2D& into, bool forPreview);
  // Exports the members at 72 dpi.
  void ExportElementsTo(CQVRExport_Filter* filter);

 private:
  std::vector<fw::Ref<fw::Object>> members_;
};

// A report page.
class CQVRPage : public fw::Object {
 public:
  fw::String VisibleAsString = "1";
  bool Locked = false;

  int Element_Count() const { return static_cast<int>(elements_.size()); }
  fw::Ref<fw::Object> Element(int j) const;
  void AddElement(const fw::Ref<fw::Object>& e) { elements_.push_back(e); }
  // Draws every element and returns the page's drawing.
  fw::Ref<fw::Group2D> GetDrawPageObject(bool forPreview);
  // Print elements shown in print go to their ExportTo, groups to theirs.
  void ExportTo(CQVRExport_Filter* filter);
  void SetBrightNess(std::int32_t percent);

 private:
  std::vector<fw::Ref<fw::Object>> elements_;
  fw::Ref<fw::Group2D> drawing_;
};

// The report: its header values, pages, paper and margins.
class CQVRReport : public fw::Object {
 public:
  CQVRReport();
  std::int32_t eiPaperFormat = 4;      // 4 A4, 5 A5, 10 Letter
  std::int32_t eiPageOrientation = 0;  // 0 portrait, 1 landscape
  bool PrinterSetup_Auto = true;

  fw::String Name, Title, Topic, Description, Hint, Author, Copyright, Edition;
  fw::String Datasource = "none";
  std::int32_t Dataselection = 0;
  fw::Ref<fw::Date> Expirydate, Mod_Timestamp;
  fw::String Designer_Version, Designer_App, Appversion;
  // The report's password text, kept opaque: never shown or logged.
  fw::String PWD;
  bool PictureInFolder = true;
  fw::String PictureFolder_Extension = "Bilder";

  // The setup the report prints with (rewritten for A4/A5 while
  // PrinterSetup_Auto), its orientation set; nil after a failure.
  std::shared_ptr<fw::PrinterSetup> Printersetup_Get();
  // Margins in millimetres, in the order left, right, top, bottom.
  void Set_BorderWidth_MM(double left, double right, double top, double bottom);
  // Sets the page size of the printing globals for the paper and orientation.
  void Page_Setup(std::int32_t orientation, std::int32_t paperFormat);

  std::int32_t Get_PaperFormat() const { return eiPaperFormat; }
  std::int32_t Get_PageOrientation() const { return eiPageOrientation; }
  std::int32_t Page_Count() const { return static_cast<std::int32_t>(pages_.size()); }
  fw::Ref<CQVRPage> Page_Get(std::int32_t n) const;
  fw::Ref<CQVRPage> Page_Add();
  std::int32_t BrightNess() const { return brightness_; }
  void SetBrightNess(std::int32_t percent);
  // Some page holds an image element whose picture file exists.
  bool Report_HasRealPicture() const;
  // Saves the report as a layout file (see LayoutWriter.h).
  bool saveAsText(const fw::Ref<fw::FolderItem>& file, std::int32_t page, bool allValues,
                  fw::String* error = nullptr);

 private:
  std::vector<fw::Ref<CQVRPage>> pages_;
  std::int32_t brightness_ = 100;
};

// ---- charts ---------------------------------------------------------------

class CQVRChart_Points_Axis : public fw::Object {
 public:
  double Point = 0;
  fw::String Caption;
  double Offset = 0;  // pixels
  double Offset_MM() const;
};

class CQVRChart_Points_Bars : public fw::Object {
 public:
  double PointX = 0, PointY = 0;
  fw::String Caption;
  fw::Color BarColor = fw::Color::RGB(254, 254, 254);
  double BarWidth = 0, PointXOffset = 0, PointYOffset = 0;
};

class CQVRChart_Points_Line : public fw::Object {
 public:
  double PointX = 0, PointY = 0;
  fw::String Caption;
  double PointXOffset = 0, PointYOffset = 0;
  fw::Color FillColor = fw::Color::RGB(0, 0, 0);
  std::int32_t Type = 0;
};

// A chart element (no print element), as far as the layout writer reads it.
class CQVRChart : public fw::Object {
 public:
  CQVRChart();
  CQVRChart(double left, double top, double width, double height);  // pixels
  CQVRChart(const fw::String& titleX, const fw::Ref<CQVRFont>& fontX, const fw::String& titleY,
            const fw::Ref<CQVRFont>& fontY);

  double Left_Pixel = 0, Top_Pixel = 0, Width_Pixel = 0, Height_Pixel = 0;
  double Scale = 100;
  bool GridLinesVertical_Visible = true;
  bool GridLinesHorizontal_Visible = true;
  fw::String Caption;
  fw::String Caption_Align = "right";
  fw::Ref<CQVRFont> Caption_Font, AxisX_Title_Font, AxisY_Title_Font;
  fw::String AxisX_Title, AxisY_Title;
  bool AxisX_Title_Center = false, AxisY_Title_Center = false, AxisX_Vertical = false;
  std::vector<fw::Ref<CQVRChart_Points_Axis>> AxisX_List, AxisY_List;

  double Left_MM() const;
  double Top_MM() const;
  double Width_MM() const;
  double Height_MM() const;
  int AxisX_Points_Count() const { return static_cast<int>(AxisX_List.size()); }
  int AxisY_Points_Count() const { return static_cast<int>(AxisY_List.size()); }
  fw::Ref<CQVRChart_Points_Axis> AxisX_Points(int i) const;
  fw::Ref<CQVRChart_Points_Axis> AxisY_Points(int i) const;

 private:
  static fw::Ref<CQVRFont> BuildCaptionFont();
};

class CQVRChart_Bars : public CQVRChart {
 public:
  using CQVRChart::CQVRChart;
  double BarBorder_Thickness_Pixel = 0.1;
  fw::Color BarBorder_Color = fw::Color::RGB(254, 254, 254);
  std::vector<fw::Ref<CQVRChart_Points_Bars>> Bars;
  int ChartBars_Count() const { return static_cast<int>(Bars.size()); }
  fw::Ref<CQVRChart_Points_Bars> ChartBars(int i) const;
  // Gives each bar without a colour of its own a random one.
  void SetBarColors();
};

class CQVRChart_Lines : public CQVRChart {
 public:
  using CQVRChart::CQVRChart;
  struct ChartLineData {
    double thickness = 0;
    fw::Color color;
    bool showPoints = false;
    std::map<int, fw::Ref<fw::Object>> points;  // keyed 0, 1, 2 ... in order
  };
  std::vector<ChartLineData> LinesData;
  int ChartLine_Count() const { return static_cast<int>(LinesData.size()); }
  double ChartLine_Thickness(int i) const;
  fw::Color ChartLine_Color(int i) const;
  // The line's points by position; nil outside the range.
  const std::map<int, fw::Ref<fw::Object>>* ChartLine(int i) const;
  // The new line's number counted from 1.
  int AddLine(double thickness, fw::Color color, bool showPoints);
  void AddLinePoint(int line, const fw::Ref<fw::Object>& point);
};

/*
 * Collects bar records and turns them into filled rectangles in the chart group. AddBar only
 * stores or sums values; placing waits until the base's BuildAndDraw or BuildAndExport runs
 * BuildChart. There CalculateBarOffset writes each record's centre, top and width from the axis
 * points, and CreateBars reads them back. A top equal to edAxisX_Offset is how the first of these
 * steps tells the second to draw no rectangle. AddBar and SetBarColors share aBarColors, so that
 * random colours avoid the registered ones.
 */
#include "reports/CQVRChart_Bars.h"

#include <exception>

#include "fw/Dictionary.h"
#include "fw/Shapes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {
// Marks "no colour chosen" in a bar's BarColor as well as in BarBorder_Color, so this near-white
// cannot be used as a real colour in either place.
const fw::Color kNoColor = fw::Color::RGB(254, 254, 254);
const fw::Color kBlack = fw::Color::RGB(0, 0, 0);
}  // namespace

// ---- bars ------------------------------------------------------------------------------------

void CQVRChart_Bars::AddBar(double x, double y, fw::Color colour) {
  const std::int32_t i = checkBarExist(x);
  if (i >= 0) {
    // The bar keeps its colour.
    const fw::Ref<CQVRChart_Points_Bars>& bar = eoChartBars[static_cast<std::size_t>(i)];
    bar->PointY = bar->PointY + y;
    return;
  }
  auto bar = fw::New<CQVRChart_Points_Bars>();
  bar->PointX = x;
  bar->PointY = y;
  bar->BarColor = colour;
  eoChartBars.push_back(bar);
  // A bar without a colour is registered later, by SetBarColors, once it has drawn one.
  if (colour != kNoColor) {
    if (!aBarColors) aBarColors = fw::New<fw::Dictionary>();
    aBarColors->SetValue(colour, colour);
  }
}

// Compares exactly: 0.1 + 0.2 and 0.3 are different x values and get two bars. NaN equals nothing,
// so each NaN adds a bar of its own.
std::int32_t CQVRChart_Bars::checkBarExist(double x) const {
  for (std::size_t i = 0; i < eoChartBars.size(); ++i)
    if (eoChartBars[i]->PointX == x) return static_cast<std::int32_t>(i);
  return -1;
}

fw::Ref<CQVRChart_Points_Bars> CQVRChart_Bars::ChartBars(std::int32_t index) const {
  if (index < 0 || index > ChartBars_Count() - 1) return nullptr;
  return eoChartBars[static_cast<std::size_t>(index)];
}

std::int32_t CQVRChart_Bars::ChartBars_Count() const { return static_cast<std::int32_t>(eoChartBars.size()); }

void CQVRChart_Bars::SetBarColors() {
  if (!aBarColors) aBarColors = fw::New<fw::Dictionary>();
  for (const auto& bar : eoChartBars) {
    if (bar->BarColor != kNoColor) continue;
    fw::Color c;
    // Draws again while the colour is taken, is black, or is the mark for no colour, which would
    // make the next build choose anew.
    do {
      c = modPrintingGlobals::RandomColor();
    } while (aBarColors->HasKey(c) || c == kNoColor || c == kBlack);
    bar->BarColor = c;
    aBarColors->SetValue(c, c);
  }
}

// ---- build -----------------------------------------------------------------------------------

void CQVRChart_Bars::BuildChart() {
  try {
    // The Create... steps make a group only when there is none; a kept group would collect this
    // build's elements on top of the former ones.
    ChartGroup = nullptr;
    CalculateRequiredCaptionSpace();
    CreateCaption();
    CreateAxisX_Title();
    CreateAxisY_Title();
    CreatePlotFrame();
    CreateAxisX();
    CreateAxisY();
    CreateGridLines();
    // Needs the tick offsets, the spacing and the axis line position of the current layout, so it
    // follows the axis steps; CreateBars in turn needs its results.
    CalculateBarOffset();
    CreateBars();
  } catch (const std::exception& e) {
    ReportBuildFailure("CQVRChart_Bars.BuildChart", e.what());
  } catch (...) {
    ReportBuildFailure("CQVRChart_Bars.BuildChart", nullptr);
  }
}

void CQVRChart_Bars::CalculateBarOffset() {
  const std::int32_t n = AxisY_Points_Count() - 1;
  for (const auto& bar : eoChartBars) {
    for (std::int32_t j = 0; j < AxisX_Points_Count(); ++j) {
      fw::Ref<CQVRChart_Points_Axis> p = AxisX_Points(j);
      if (bar->PointX == p->Point) {
        bar->PointXOffset = p->Offset;
        break;
      }
    }
    // A chart without y axis points fails here, at its first bar.
    const bool ascending = AxisY_Points(0)->Point < AxisY_Points(n)->Point;
    const double value = bar->PointY;
    // The negated test also catches NaN, which a plain value <= 0 would let through.
    if (!(value > 0)) {
      bar->PointYOffset = edAxisX_Offset;
    } else if (ascending) {
      // Walks up from the smallest axis value. With points 0, 10, 20 and a value of 14 it stops at
      // 20; 14 is nearer to 10, so point 1 becomes the reference and point 2 the substitute passed
      // to AscendingOffset.
      bool placed = false;
      double below = 0;  // the value of the axis point examined before
      for (std::int32_t k = 0; k <= n && !placed; ++k) {
        fw::Ref<CQVRChart_Points_Axis> p = AxisY_Points(k);
        const double s = p->Point;
        if (value == s) {
          bar->PointYOffset = p->Offset;
          placed = true;
        } else if (value < s) {
          // The nearer neighbour; an equal distance takes the lower one.
          const std::int32_t r = (s - value) < (value - below) ? k : (k - 1 < 0 ? 0 : k - 1);
          bar->PointYOffset = AscendingOffset(r, r == k ? k - 1 : k, value);
          placed = true;
        } else {
          below = s;
        }
      }
      // Above every axis value: at the top of the plot area.
      if (!placed || bar->PointYOffset == 0) bar->PointYOffset = edCaption_Height;
    } else {
      // Walks from the last, smallest point to larger ones. With 30, 20, 10 and a value of 14 it
      // stops at 20; if that tick lies at y 90, the top becomes 90 * 14 / 20 = 63. An axis with a
      // single point also comes here, as its first value is not below its last.
      bool placed = false;
      for (std::int32_t k = n; k >= 0 && !placed; --k) {
        fw::Ref<CQVRChart_Points_Axis> p = AxisY_Points(k);
        const double s = p->Point;
        if (value == s) {
          bar->PointYOffset = p->Offset;
          placed = true;
        } else if (value < s) {
          // 0 < value < s: the axis point itself is the reference.
          bar->PointYOffset = (p->Offset * value) / s;
          placed = true;
        }
      }
      if (!placed || bar->PointYOffset == 0) bar->PointYOffset = edAxisX_Offset;
    }
    // Leaves 30 percent of the tick spacing free: a spacing of 40 gives a bar 28 wide.
    bar->BarWidth = edAxisX_Points_Spacing * 0.7;
  }
}

void CQVRChart_Bars::CreateBars() {
  // Must come before the loop, which copies BarColor into fill and border.
  SetBarColors();
  for (const auto& bar : eoChartBars) {
    if (bar->PointYOffset == edAxisX_Offset) continue;
    // The bar ends one pixel above the x axis line. A bar of no height or no
    // width is left out: a rectangle would take a size of 0 as reaching to
    // the page border.
    const double height = (edAxisX_Offset - bar->PointYOffset) - 1;
    // With the axis line at 200 and a top of 199.5 the height is -0.5, so a very low bar is
    // dropped too.
    if (!(height > 0) || !(bar->BarWidth > 0)) continue;
    auto r = fw::New<CQVRRectangle>();
    r->Top_Pixel = bar->PointYOffset;
    r->Left_Pixel = bar->PointXOffset - bar->BarWidth / 2;
    r->Width_Pixel = bar->BarWidth;
    r->Height_Pixel = height;
    r->FillColor = bar->BarColor;
    r->FillRectangle = true;
    r->BrightNess = BrightNess;
    if (BarBorder_Color == kNoColor) {
      r->BorderColor = bar->BarColor;
    } else {
      r->BorderColor = BarBorder_Color;
      r->BorderThickness_Pixel = BarBorder_Thickness_Pixel;
    }
    ChartGroup->Element_Add(r);
  }
}

// ---- hand-over -------------------------------------------------------------------------------

fw::Ref<fw::Group2D> CQVRChart_Bars::getDrawChartObjekt(bool forPreview) { return BuildAndDraw(forPreview); }

void CQVRChart_Bars::ExportElementsTo(CQVRExport_Filter* filter) { BuildAndExport(filter); }

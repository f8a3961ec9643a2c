/*
 * Keeps any number of lines, each a table of points, and turns them into line segments and small
 * markers in the chart group. eoChartLine maps the keys 0, 1, 2 ... to point tables, whose own
 * keys count up from 0 in the same way; colour, thickness and marker switch lie in three vectors
 * under the line's key. BuildChart lays out the axes, lets PlacePoint write the offsets into the
 * point records, and then CreateLines and CreateLinePoints read them. Points are joined in table
 * order and a build does not sort them, so a caller who adds them out of order calls
 * LinePointSortByX first.
 */
#include "reports/CQVRChart_Lines.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "fw/Dictionary.h"
#include "fw/Shapes.h"
#include "reports/ReportObjects.h"

// ---- lines and points ------------------------------------------------------------------------

std::int32_t CQVRChart_Lines::AddLine(double thickness, fw::Color colour, bool showPoints) {
  auto points = fw::New<fw::Dictionary>();
  if (!eoChartLine) eoChartLine = fw::New<fw::Dictionary>();
  // The key is the count before the insertion, which keeps the keys gapless; PointTable and the
  // loops over all lines rely on that.
  eoChartLine->SetValue(eoChartLine->Count(), points);
  eoChartLineColor.push_back(colour);
  eoChartLineThickness.push_back(thickness);
  eoChartLineShowPoints.push_back(showPoints);
  // The count after the insertion serves as a line number starting at 1: the first line has key 0
  // and number 1. AddLinePoint expects this number, while the ChartLine... getters take the
  // position from 0.
  return eoChartLine->Count();
}

void CQVRChart_Lines::AddLinePoint(std::int32_t line, double x, double y, const fw::String& caption,
                                   fw::Color fillColour, std::int32_t type) {
  // Points for an unknown line number are dropped without a failure.
  if (line < 1 || !eoChartLine) return;
  const std::int32_t key = line - 1;
  if (!eoChartLine->HasKey(key)) return;
  fw::Ref<fw::Dictionary> points = PointTable(key);
  auto p = fw::New<CQVRChart_Points_Line>();
  p->PointX = x;
  p->PointY = y;
  p->Caption = caption;
  p->FillColor = fillColour;
  p->Type = type;
  // Gapless keys again: PointAt finds the points by counting from 0 to Count() - 1.
  points->SetValue(points->Count(), p);
}

// Sorts each line's table in place: the records are copied out as references, sorted and written
// back under the same keys. x values 3, 1, NaN, 2 become 1, 2, 3, NaN.
void CQVRChart_Lines::LinePointSortByX() {
  if (!eoChartLine) return;
  // x values that are not numbers sort after all others, so the order is
  // always a strict weak one.
  auto before = [](const fw::Ref<CQVRChart_Points_Line>& a, const fw::Ref<CQVRChart_Points_Line>& b) {
    // Without these two tests NaN would compare as equivalent to every number, which breaks the
    // ordering std::stable_sort requires.
    if (std::isnan(a->PointX)) return false;
    if (std::isnan(b->PointX)) return true;
    return a->PointX < b->PointX;
  };
  std::vector<fw::Ref<CQVRChart_Points_Line>> points;
  for (std::int32_t p = 0; p < eoChartLine->Count(); ++p) {
    fw::Ref<fw::Dictionary> table = PointTable(p);
    points.clear();
    for (std::int32_t j = 0; j < table->Count(); ++j) points.push_back(PointAt(table, j));
    // Stable, so points with equal x keep the order in which they were added, and a vertical step
    // in a line keeps its direction.
    std::stable_sort(points.begin(), points.end(), before);
    for (std::size_t j = 0; j < points.size(); ++j) table->SetValue(static_cast<std::int32_t>(j), points[j]);
  }
}

std::int32_t CQVRChart_Lines::ChartLine_Count() const { return eoChartLine ? eoChartLine->Count() : 0; }

fw::Color CQVRChart_Lines::ChartLine_Color(std::int32_t position) const {
  // An unknown position gives black, which a caller cannot tell from a line that really is black;
  // ChartLine_Count gives the valid range.
  if (position < 0 || position > ChartLine_Count() - 1) return fw::Color::RGB(0, 0, 0);
  return eoChartLineColor.at(static_cast<std::size_t>(position));
}

double CQVRChart_Lines::ChartLine_Thickness(std::int32_t position) const {
  if (position < 0 || position > ChartLine_Count() - 1) return 0;
  return eoChartLineThickness.at(static_cast<std::size_t>(position));
}

fw::Ref<fw::Dictionary> CQVRChart_Lines::ChartLine(std::int32_t position) const {
  if (position < 0 || position > ChartLine_Count() - 1) return nullptr;
  return eoChartLine->Value(eoChartLine->Key(position)).ObjectValue().As<fw::Dictionary>();
}

// Takes the position directly as the key and expects eoChartLine to exist, which its callers test
// first. A missing table throws: within a build BuildChart catches and logs it, from AddLinePoint
// or LinePointSortByX it reaches the caller.
fw::Ref<fw::Dictionary> CQVRChart_Lines::PointTable(std::int32_t position) const {
  fw::Ref<fw::Dictionary> table = eoChartLine->Value(position).ObjectValue().As<fw::Dictionary>();
  if (!table) throw fw::NilObjectException("keine Punkttabelle");
  return table;
}

fw::Ref<CQVRChart_Points_Line> CQVRChart_Lines::PointAt(const fw::Ref<fw::Dictionary>& table, std::int32_t j) {
  fw::Ref<CQVRChart_Points_Line> p = table->Value(j).ObjectValue().As<CQVRChart_Points_Line>();
  if (!p) throw fw::NilObjectException("kein Linienpunkt");
  return p;
}

// ---- placement -------------------------------------------------------------------------------

void CQVRChart_Lines::CalculatePointsOffset() {
  if (!eoChartLine) return;
  const std::int32_t lines = eoChartLine->Count();
  for (std::int32_t i = 0; i < lines; ++i) {
    fw::Ref<fw::Dictionary> table = PointTable(i);
    const std::int32_t count = table->Count();
    // The offsets go into the stored record itself, where CreateLines and CreateLinePoints pick
    // them up.
    for (std::int32_t j = 0; j < count; ++j) PlacePoint(*PointAt(table, j));
  }
}

// Gives the y of a value in proportion from the chart's top: with a reference of value 20 at y
// 100, the value 15 lies at 100 * 15 / 20 = 75.
double CQVRChart_Lines::DescendingOffset(std::int32_t r, std::int32_t other, double value) const {
  fw::Ref<CQVRChart_Points_Axis> ref = AxisY_Points(r);
  // A reference of value 0 cannot be divided by, so the neighbour on the value's other side takes
  // over. With other at -1 AxisY_Points gives nil, and the zero point's own offset is the answer.
  if (ref->Point == 0) {
    fw::Ref<CQVRChart_Points_Axis> alt = AxisY_Points(other);
    if (!alt || alt->Point == 0) return ref->Offset;
    ref = alt;
  }
  const double y = (ref->Offset * value) / ref->Point;
  // An infinite value or an overflow must not reach the drawing as a coordinate; the reference's
  // offset replaces it.
  return std::isfinite(y) ? y : ref->Offset;
}

void CQVRChart_Lines::PlacePoint(CQVRChart_Points_Line& p) const {
  for (std::int32_t k = 0; k < AxisX_Points_Count(); ++k) {
    fw::Ref<CQVRChart_Points_Axis> a = AxisX_Points(k);
    // Exact comparison; among axis points of the same value the first one counts.
    if (p.PointX == a->Point) {
      p.PointXOffset = a->Offset;
      break;
    }
  }
  const std::int32_t n = AxisY_Points_Count() - 1;
  // A chart without y axis points fails here.
  const bool ascending = AxisY_Points(0)->Point < AxisY_Points(n)->Point;
  const double value = p.PointY;
  bool placed = false;
  double previous = 0;  // the value of the axis point examined before
  if (ascending) {
    // AscendingOffset measures in proportion from the x axis line, so 0 is that line itself and
    // needs no reference point.
    if (value == 0) {
      p.PointYOffset = edAxisX_Offset;
      return;
    }
    // With points -10, 0, 10 and a value of -5 the walk stops at 0. Both distances are 5, so point
    // 0 is the reference and point 1, whose value is 0, only the substitute.
    for (std::int32_t k = 0; k <= n && !placed; ++k) {
      fw::Ref<CQVRChart_Points_Axis> a = AxisY_Points(k);
      const double s = a->Point;
      if (value == s) {
        p.PointYOffset = a->Offset;
        placed = true;
      } else if (value < s) {
        // The nearer neighbour; an equal distance takes the lower index.
        const std::int32_t r = (s - value) < (value - previous) ? k : (k - 1 < 0 ? 0 : k - 1);
        p.PointYOffset = AscendingOffset(r, r == k ? k - 1 : k, value);
        placed = true;
      } else {
        previous = s;
      }
    }
    // Values above the whole axis and NaN, which fails every comparison, end at the top of the
    // plot area, as does a computed offset of exactly 0.
    if (!placed || p.PointYOffset == 0) p.PointYOffset = edCaption_Height;
    return;
  }
  if (value == 0) {
    p.PointYOffset = edCaption_Height;
    return;
  }
  // Runs from the smallest value at the end of the list to larger ones, so the neighbour examined
  // before is k + 1. With 30, 20, 10 and a value of 14 it stops at k = 1; 14 is nearer to 10, so r
  // is 2 and the substitute 1.
  for (std::int32_t k = n; k >= 0 && !placed; --k) {
    fw::Ref<CQVRChart_Points_Axis> a = AxisY_Points(k);
    const double s = a->Point;
    if (value == s) {
      p.PointYOffset = a->Offset;
      placed = true;
    } else if (value < s) {
      // The nearer neighbour; an equal distance takes the lower index.
      const std::int32_t r = (value - previous) < (s - value) ? (k + 1 > n ? n : k + 1) : k;
      // Below the smallest axis value there is no point k + 1; the -1 tells DescendingOffset that
      // no substitute exists.
      p.PointYOffset = DescendingOffset(r, r == k ? (k + 1 > n ? -1 : k + 1) : k, value);
      placed = true;
    } else {
      previous = s;
    }
  }
  if (!placed || p.PointYOffset == 0) {
    // Scaled against the first (largest) axis value, never below the x axis.
    const double y = DescendingOffset(0, -1, value);
    // With 30 at y 180 and the x axis line at 200, a value of 35 would lie at 210 and is held at
    // 200.
    p.PointYOffset = y < edAxisX_Offset ? y : edAxisX_Offset;
  }
}

// ---- segments and markers ------------------------------------------------------------------

void CQVRChart_Lines::CreateLines() {
  if (!eoChartLine) return;
  const std::int32_t lines = eoChartLine->Count();
  for (std::int32_t i = 0; i < lines; ++i) {
    fw::Ref<fw::Dictionary> table = PointTable(i);
    const std::int32_t count = table->Count();
    // Joins neighbours, so three points give two segments; a line with one point or none gives no
    // segment, though its single point can still get a marker.
    for (std::int32_t j = 0; j + 1 < count; ++j) {
      fw::Ref<CQVRChart_Points_Line> from = PointAt(table, j);
      fw::Ref<CQVRChart_Points_Line> to = PointAt(table, j + 1);
      auto segment = fw::New<CQVRLine>();
      segment->Left_Pixel = from->PointXOffset;
      segment->Top_Pixel = from->PointYOffset;
      segment->LeftEnd_Pixel = to->PointXOffset;
      segment->TopEnd_Pixel = to->PointYOffset;
      segment->LineColor = eoChartLineColor.at(static_cast<std::size_t>(i));
      segment->Thickness_Pixel = eoChartLineThickness.at(static_cast<std::size_t>(i));
      segment->BrightNess = BrightNess;
      ChartGroup->Element_Add(segment);
    }
  }
}

void CQVRChart_Lines::CreateLinePoints() {
  if (!eoChartLine) return;
  constexpr double kSize = 3;
  const std::int32_t lines = eoChartLine->Count();
  for (std::int32_t i = 0; i < lines; ++i) {
    // The switch concerns the markers only; the line's segments are drawn either way.
    if (!eoChartLineShowPoints.at(static_cast<std::size_t>(i))) continue;
    fw::Ref<fw::Dictionary> table = PointTable(i);
    const double thickness = eoChartLineThickness.at(static_cast<std::size_t>(i));
    // The marker's border follows thin lines but stops at 1 pixel, since a thick one would cover
    // the fill of a marker only 3 pixels wide: 0.5 stays 0.5, 4 becomes 1.
    const double border = thickness < 1.0 ? thickness : 1.0;
    const std::int32_t count = table->Count();
    for (std::int32_t j = 0; j < count; ++j) {
      fw::Ref<CQVRChart_Points_Line> p = PointAt(table, j);
      if (p->Type == 2) {
        auto t = fw::New<CQVRTriangle>();
        t->Width_Pixel = kSize;
        t->Height_Pixel = t->Width_Pixel;
        // Half the size is taken off so that the marker is centred on the point: x 50 gives a box
        // from 48.5 to 51.5.
        t->Left_Pixel = p->PointXOffset - kSize / 2;
        t->Top_Pixel = p->PointYOffset - kSize / 2;
        // Corners as x, y pairs within the marker's own box: the tip at the middle of the top
        // edge, the base along the bottom.
        t->setPoints_Pixel(kSize / 2, 0, 0, kSize, kSize, kSize);
        t->FillColor = p->FillColor;
        t->BorderThickness_Pixel = border;
        t->BrightNess = BrightNess;
        ChartGroup->Element_Add(t);
      } else {
        auto o = fw::New<CQVROval>();
        o->Width_Pixel = kSize;
        o->Height_Pixel = o->Width_Pixel;
        o->Left_Pixel = p->PointXOffset - kSize / 2;
        o->Top_Pixel = p->PointYOffset - kSize / 2;
        o->FillColor = p->FillColor;
        o->BorderThickness_Pixel = border;
        o->BrightNess = BrightNess;
        ChartGroup->Element_Add(o);
      }
    }
  }
}

// ---- build and hand-over ---------------------------------------------------------------------

void CQVRChart_Lines::BuildChart() {
  try {
    // Starts without a group, so that repeated builds, such as the two of an export, do not pile
    // up their elements.
    ChartGroup = nullptr;
    CalculateRequiredCaptionSpace();
    CreateCaption();
    CreateAxisX_Title();
    CreateAxisY_Title();
    CreatePlotFrame();
    CreateAxisX();
    CreateAxisY();
    CreateGridLines();
    // Reads the tick offsets and the x axis line of this layout, so it has to follow the axis
    // steps and precede both drawing steps.
    CalculatePointsOffset();
    CreateLines();
    CreateLinePoints();
  } catch (const std::exception& e) {
    ReportBuildFailure("CQVRChart_Lines.BuildChart", e.what());
  } catch (...) {
    ReportBuildFailure("CQVRChart_Lines.BuildChart", nullptr);
  }
}

fw::Ref<fw::Group2D> CQVRChart_Lines::getDrawChartObjekt(bool forPreview) { return BuildAndDraw(forPreview); }

void CQVRChart_Lines::ExportElementsTo(CQVRExport_Filter* filter) { BuildAndExport(filter); }

/*
 * Lays out a chart's caption, titles, axes, ticks and grid lines and collects them as drawing
 * elements in ChartGroup, which is then drawn or handed to an export filter. Setters measure texts
 * and feed CalculateAxisOffset; the axis lengths follow from its offsets, and the spacing of the
 * axis points follows from the lengths. CreateAxisX_Points and CreateAxisY_Points store each
 * point's position in its Offset, which CreateGridLines and AscendingOffset read, so the axes must
 * be created before either is used. Positions are in pixels from the chart's top left corner, with
 * y growing downwards.
 */
#include "reports/CQVRChart.h"

#include <cmath>

#include "fw/Shapes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// Ticks and grid lines are drawn in this grey, the plot frame in a lighter one.
const fw::Color kTickGrey = fw::Color::RGB(129, 129, 129);
const fw::Color kFrameGrey = fw::Color::RGB(192, 192, 192);

// A grid line of an absurdly long axis stops after this many dashes (a
// million points); real charts stay far below it.
constexpr double kMaxGridDash = 2000000;

// The whole part of the last dash counter of a grid line over `length`:
// length / 2 - 1 with its fraction dropped; below 0 (no dash) for a length
// of 0 or less and for a length that is not a number.
double LastDash(double length) {
  // For a length of 10 this gives 4: the callers step j by 2 and start a dash at 2 * j, so dashes
  // of length 2 begin at 0, 4 and 8 and the last ends exactly at 10.
  const double m = std::trunc(length / 2 - 1);
  // Written as a negated comparison because every comparison with NaN is false; `m < 0` would let
  // NaN through.
  if (!(m >= 0)) return -1;
  return m < kMaxGridDash ? m : kMaxGridDash;
}

}  // namespace

double CQVRChart_Points_Axis::Offset_MM() const { return pg::PixelToMM(Offset); }

// ---- construction ----------------------------------------------------------------

void CQVRChart::MakeFonts() {
  // The title and point fonts start as default fonts, so the measuring and drawing code has an
  // object to work with before the owner sets its own.
  AxisX_Title_Font = fw::New<CQVRFont>();
  AxisY_Title_Font = fw::New<CQVRFont>();
  BuildCaptionFont();
  Axis_Points_Caption_Font = fw::New<CQVRFont>();
}

CQVRChart::CQVRChart() { MakeFonts(); }

CQVRChart::CQVRChart(double left_mm, double top_mm, double width_mm, double height_mm) {
  MakeFonts();
  SetLeft_MM(left_mm);
  SetTop_MM(top_mm);
  SetWidth_MM(width_mm);
  SetHeight_MM(height_mm);
}

CQVRChart::CQVRChart(double left_mm, double top_mm, double width_mm, double height_mm,
                     const fw::String& axisX_Title, const fw::Ref<CQVRFont>& axisX_Title_Font,
                     const fw::String& axisY_Title, const fw::Ref<CQVRFont>& axisY_Title_Font) {
  // Order matters here: the size comes first because the title setters compute the axis offset
  // from Height_Pixel, and the fonts come before the titles because the setters measure with them.
  // A title that is not empty needs a font, since creating the title element dereferences it.
  SetLeft_MM(left_mm);
  SetTop_MM(top_mm);
  SetWidth_MM(width_mm);
  SetHeight_MM(height_mm);
  AxisX_Title_Font = axisX_Title_Font;
  AxisY_Title_Font = axisY_Title_Font;
  SetAxisX_Title(axisX_Title);
  SetAxisY_Title(axisY_Title);
  Axis_Points_Caption_Font = fw::New<CQVRFont>();
  BuildCaptionFont();
}

CQVRChart::~CQVRChart() {
  ChartGroup = nullptr;
  eoAxisX_Points.clear();
  eoAxisY_Points.clear();
  AxisX_Title_Font = nullptr;
  AxisY_Title_Font = nullptr;
}

void CQVRChart::BuildCaptionFont() {
  auto f = fw::New<CQVRFont>();
  f->FontName = "Arial";
  f->FontSize = 7;
  f->FontColor = fw::Color::RGB(128, 128, 128);
  Caption_Font = f;
}

// ---- geometry ----------------------------------------------------------------------

double CQVRChart::Left_MM() const { return pg::PixelToMM(Left_Pixel); }
void CQVRChart::SetLeft_MM(double v) { Left_Pixel = pg::MMToPixel(v); }
double CQVRChart::Top_MM() const { return pg::PixelToMM(Top_Pixel); }
void CQVRChart::SetTop_MM(double v) { Top_Pixel = pg::MMToPixel(v); }
// The size setters do not recompute the axis offsets. AxisX_Length_Pixel and AxisY_Length_Pixel do
// so on each call, so a new size takes effect there.
void CQVRChart::SetHeight_MM(double v) { Height_Pixel = pg::MMToPixel(v); }
double CQVRChart::Height_MM() const { return pg::PixelToMM(Height_Pixel); }
void CQVRChart::SetWidth_MM(double v) { Width_Pixel = pg::MMToPixel(v); }
double CQVRChart::Width_MM() const { return pg::PixelToMM(Width_Pixel); }

// Scale is a percentage, 100 leaving the size as it is. The layout itself works with the unscaled
// size; the factor reaches the drawing through ChartGroup->Scale.
double CQVRChart::Height_Pixel_Scaled() const { return Height_Pixel * (Scale / 100); }
double CQVRChart::Height_MM_Scaled() const { return pg::PixelToMM(Height_Pixel_Scaled()); }
double CQVRChart::Width_Pixel_Scaled() const { return Width_Pixel * (Scale / 100); }
double CQVRChart::Width_MM_Scaled() const { return pg::PixelToMM(Width_Pixel_Scaled()); }

// ---- axis points ---------------------------------------------------------------------

namespace {
// Offset is not set here; it gets its value when the axis is created.
fw::Ref<CQVRChart_Points_Axis> NewAxisPoint(double value, const fw::String& caption) {
  auto p = fw::New<CQVRChart_Points_Axis>();
  p->Point = value;
  p->Caption = caption;
  return p;
}
}  // namespace

// The order of appending decides the place on the axis: points are spaced evenly by index, and the
// value plays no part in that. AscendingOffset uses the value later to place data between the
// points.
void CQVRChart::AxisX_Points_Append(double value, const fw::String& caption) {
  eoAxisX_Points.push_back(NewAxisPoint(value, caption));
}
void CQVRChart::AxisY_Points_Append(double value, const fw::String& caption) {
  eoAxisY_Points.push_back(NewAxisPoint(value, caption));
}
void CQVRChart::AxisY_Points_Remove_Last() {
  if (!eoAxisY_Points.empty()) eoAxisY_Points.pop_back();
}
void CQVRChart::AxisX_Points_Remove_Last() {
  if (!eoAxisX_Points.empty()) eoAxisX_Points.pop_back();
}
void CQVRChart::AxisX_Points_Clear() { eoAxisX_Points.clear(); }
void CQVRChart::AxisY_Points_Clear() { eoAxisY_Points.clear(); }
std::int32_t CQVRChart::AxisX_Points_Count() const { return static_cast<std::int32_t>(eoAxisX_Points.size()); }
std::int32_t CQVRChart::AxisY_Points_Count() const { return static_cast<std::int32_t>(eoAxisY_Points.size()); }

fw::Ref<CQVRChart_Points_Axis> CQVRChart::AxisX_Points(std::int32_t index) const {
  // An index out of range gives null, not an error. AscendingOffset relies on this for its second
  // reference point.
  if (index < 0 || index > AxisX_Points_Count() - 1) return nullptr;
  return eoAxisX_Points[static_cast<std::size_t>(index)];
}
fw::Ref<CQVRChart_Points_Axis> CQVRChart::AxisY_Points(std::int32_t index) const {
  if (index < 0 || index > AxisY_Points_Count() - 1) return nullptr;
  return eoAxisY_Points[static_cast<std::size_t>(index)];
}

// ---- titles and caption -----------------------------------------------------------------

void CQVRChart::SetAxisX_Title(const fw::String& title) {
  esAxisX_Title = title;
  // The height is measured once, with the font set at this moment. After changing the font, set
  // the title again or the layout keeps the old height.
  edAxisX_Titel_Height = pg::f_getStringHeight(title, AxisX_Title_Font.get(), false);
  CalculateAxisOffset();
}
void CQVRChart::SetAxisY_Title(const fw::String& title) {
  esAxisY_Title = title;
  // The y title stands turned: its height is the width it takes.
  edAxisY_Titel_Width = pg::f_getStringHeight(title, AxisY_Title_Font.get(), false);
  CalculateAxisOffset();
}
void CQVRChart::SetCaption(const fw::String& caption) {
  esCaption = caption;
  // The caption reserves one and a half times its text height: a height of 10 gives 15, and the
  // plot area begins at y = 15.
  edCaption_Height = 1.5 * pg::f_getStringHeight(caption, Caption_Font.get(), false);
  CalculateAxisOffset();
}
fw::String CQVRChart::Caption() const { return esCaption; }
fw::String CQVRChart::AxisY_Title() const { return esAxisY_Title; }
fw::String CQVRChart::AxisX_Title() const { return esAxisX_Title; }

void CQVRChart::SetAxisX_PointsCaptionHeight_Pixel(double v) {
  edAxisX_PointsCaptionHeight = v;
  CalculateAxisOffset();
}
double CQVRChart::AxisX_PointsCaptionHeight_Pixel() const { return edAxisX_PointsCaptionHeight; }
void CQVRChart::SetAxisY_PointsCaptionWidth_Pixel(double v) {
  edAxisY_PointsCaptionWidth = v;
  CalculateAxisOffset();
}
double CQVRChart::AxisY_PointsCaptionWidth_Pixel() const { return edAxisY_PointsCaptionWidth; }

// ---- layout ----------------------------------------------------------------------------------

void CQVRChart::CalculateAxisOffset() {
  // edAxisY_Offset is the x position of the y axis: a title width of 12 and a caption width of 20
  // give 12 + 20 + 5 = 37. edAxisX_Offset is the y position of the x axis, counted from the top:
  // height 200, title 10 and captions 12 give 200 - 10 - 12 - 5 = 173.
  edAxisY_Offset = (edAxisY_Titel_Width + edAxisY_PointsCaptionWidth) + 5;
  edAxisX_Offset = ((Height_Pixel - edAxisX_Titel_Height) - edAxisX_PointsCaptionHeight) - 5;
}

double CQVRChart::AxisX_Length_Pixel() {
  // Recomputed first so that a changed size counts. With a width of 300 and an offset of 37 the
  // axis is 263 long.
  CalculateAxisOffset();
  return Width_Pixel - edAxisY_Offset;
}

double CQVRChart::AxisY_Length_Pixel() {
  CalculateAxisOffset();
  // The axis runs from below the caption down to the x axis: 173 - 15 = 158.
  return edAxisX_Offset - edCaption_Height;
}

void CQVRChart::CalculateRequiredCaptionSpace() {
  // Has to run before the axes are created, because they take the space for their captions from
  // the values set here.
  const CQVRFont* font = Axis_Points_Caption_Font.get();
  double widestX = 0;
  for (std::int32_t i = 0; i < AxisX_Points_Count(); ++i) {
    const double w = pg::f_getStringWidth(AxisX_Points(i)->Caption, font, false);
    if (w > widestX) widestX = w;
  }
  // The + 1 keeps the division valid without points and leaves a free step at both ends. With 263
  // pixels and 4 points the spacing is 52.6: a widest caption of 60 does not fit and reserves a
  // height of 62 for turned text, one of 50 fits and reserves only its text height + 2.
  // CreateAxisX_Points computes the spacing again for drawing.
  edAxisX_Points_Spacing = AxisX_Length_Pixel() / (AxisX_Points_Count() + 1);
  if (AxisX_Points_ShowAlleCaptions)
    SetAxisX_PointsCaptionHeight_Pixel(CalculateRequiredCaptionHeight_AxisX() + 2);
  else if (AxisX_Vertical || edAxisX_Points_Spacing < widestX)
    SetAxisX_PointsCaptionHeight_Pixel(widestX + 2);  // turned captions need their width as height
  else
    SetAxisX_PointsCaptionHeight_Pixel(CalculateRequiredCaptionHeight_AxisX() + 2);
  double widestY = 0;
  for (std::int32_t i = 0; i < AxisY_Points_Count(); ++i) {
    const double w = pg::f_getStringWidth(AxisY_Points(i)->Caption, font, false);
    if (w > widestY) widestY = w;
  }
  SetAxisY_PointsCaptionWidth_Pixel(widestY + 2);
}

double CQVRChart::CalculateRequiredCaptionHeight_AxisX() {
  double tallest = 0;
  for (std::int32_t i = 0; i < AxisX_Points_Count(); ++i) {
    const double h = pg::f_getStringHeight(AxisX_Points(i)->Caption, Axis_Points_Caption_Font.get(), false);
    if (h > tallest) tallest = h;
  }
  return tallest;
}

void CQVRChart::createChartGroup() {
  // Starts a new, empty group. The Create methods add to whatever group exists, so a rebuild that
  // keeps the old one would gather every element twice.
  ChartGroup = fw::New<CQVRGroup>(Left_MM(), Top_MM());
  if (ShowDebugInfos) {
    auto outline = fw::New<CQVRRectangle>();
    outline->Left_Pixel = 0;
    outline->Top_Pixel = 0;
    outline->Width_Pixel = Width_Pixel;
    outline->Height_Pixel = Height_Pixel;
    outline->BorderThickness_Pixel = 0.1;
    ChartGroup->Element_Add(outline);
  }
  ChartGroup->Scale = Scale;
}

void CQVRChart::CreateCaption() {
  auto t = fw::New<CQVRText>();
  // The group is made even when the caption is empty, so the methods that use ChartGroup without a
  // check can follow. The title and axis methods do the same.
  if (!ChartGroup) createChartGroup();
  if (esCaption.IsEmpty()) return;
  t->Left_Pixel = 0;
  t->Top_Pixel = 0;
  t->Width_Pixel = Width_Pixel;
  t->Text = esCaption;
  t->Font->Assign(&*Caption_Font);
  t->WrapLines = true;
  t->Align = Caption_Align;
  t->BrightNess = BrightNess;
  ChartGroup->Element_Add(t);
}

void CQVRChart::CreateAxisX_Title() {
  auto t = fw::New<CQVRText>();
  if (!ChartGroup) createChartGroup();
  if (esAxisX_Title.IsEmpty()) return;
  if (AxisX_Title_Center) {
    // Centred over the plot width only, not over the whole chart, so that the title stands under
    // the middle of the axis.
    t->Left_Pixel = edAxisY_Offset;
    t->Width_Pixel = Width_Pixel - edAxisY_Offset;
    t->Align = "center";
  } else {
    t->Left_Pixel = edAxisY_Offset + 10;
  }
  t->Top_Pixel = Height_Pixel - edAxisX_Titel_Height;
  t->Text = esAxisX_Title;
  t->Font->Assign(&*AxisX_Title_Font);
  t->BrightNess = BrightNess;
  ChartGroup->Element_Add(t);
}

void CQVRChart::CreateAxisY_Title() {
  auto t = fw::New<CQVRText>();
  if (!ChartGroup) createChartGroup();
  if (esAxisY_Title.IsEmpty()) return;
  if (AxisY_Title_Center) {
    const double width = pg::f_getStringWidth(esAxisY_Title, AxisY_Title_Font.get(), false);
    // Half the axis offset plus half the title's length: 173 and 60 give 116.5. A title running up
    // from there for its 60 pixels ends at 56.5, which centres it on 86.5.
    t->SetHeight_Pixel(edAxisX_Offset / 2 + width / 2);
  } else {
    t->SetHeight_Pixel(edAxisX_Offset - 10);
  }
  t->Text = esAxisY_Title;
  t->Font->Assign(&*AxisY_Title_Font);
  t->SetRotateAngel(-1.57);
  t->BrightNess = BrightNess;
  ChartGroup->Element_Add(t);
}

void CQVRChart::CreatePlotFrame() {
  // Needs an existing ChartGroup. The frame covers the area spanned by the two axes: with the
  // offsets above, from (37, 15), 263 wide and 158 high.
  auto frame = fw::New<CQVRRectangle>();
  frame->Left_Pixel = edAxisY_Offset;
  frame->Top_Pixel = edCaption_Height;
  frame->Width_Pixel = AxisX_Length_Pixel();
  frame->Height_Pixel = AxisY_Length_Pixel();
  frame->BorderThickness_Pixel = 0.5;
  frame->BorderColor = kFrameGrey;
  frame->BrightNess = BrightNess;
  ChartGroup->Element_Add(frame);
}

// ---- axes, ticks and grid lines ------------------------------------------------------------

void CQVRChart::CreateAxisX() {
  auto line = fw::New<CQVRLine>();
  if (!ChartGroup) createChartGroup();
  line->Straight = "horizontal";
  line->Left_Pixel = edAxisY_Offset;
  line->Top_Pixel = edAxisX_Offset;
  line->Length_Pixel = AxisX_Length_Pixel();
  line->Thickness_Pixel = 0.5;
  line->BrightNess = BrightNess;
  ChartGroup->Element_Add(line);
  // Also fills the Offset of the x points, which the vertical grid lines need.
  CreateAxisX_Points();
}

void CQVRChart::CreateAxisY() {
  auto line = fw::New<CQVRLine>();
  if (!ChartGroup) createChartGroup();
  line->Straight = "vertical";
  line->Left_Pixel = edAxisY_Offset;
  line->Top_Pixel = edCaption_Height;
  line->Length_Pixel = AxisY_Length_Pixel();
  line->Thickness_Pixel = 0.5;
  line->BrightNess = BrightNess;
  ChartGroup->Element_Add(line);
  CreateAxisY_Points();
}

namespace {
// A tick (0.5 thick) or a grid line's dash (0.25) in the grey of the scale.
fw::Ref<CQVRLine> Tick(const char* straight, double left, double top, double length, std::int32_t brightness,
                       double thickness = 0.5) {
  auto t = fw::New<CQVRLine>();
  t->Straight = straight;
  t->Left_Pixel = left;
  t->Top_Pixel = top;
  t->Length_Pixel = length;
  t->Thickness_Pixel = thickness;
  t->LineColor = kTickGrey;
  t->BrightNess = brightness;
  return t;
}
}  // namespace

void CQVRChart::CreateAxisX_Points() {
  const std::int32_t n = AxisX_Points_Count();
  if (n == 0) return;
  // One step more than there are points keeps the first and last point off the ends. With 263
  // pixels from x = 37 and 4 points, the points stand at 89.6, 142.2, 194.8 and 247.4, and the
  // axis ends at 300.
  const double sx = AxisX_Length_Pixel() / (n + 1);
  edAxisX_Points_Spacing = sx;
  const CQVRFont* font = Axis_Points_Caption_Font.get();
  const double ascent = pg::f_getTextAscent(font);
  for (std::int32_t k = 0; k < n; ++k) {
    fw::Ref<CQVRChart_Points_Axis> p = AxisX_Points(k);
    const double x = edAxisY_Offset + (k + 1) * sx;
    const bool captioned = !p->Caption.IsEmpty();
    // A captioned point gets a tick of 4 across the axis; one without a caption gets a tick of 1,
    // and only if all ticks are wanted.
    if (AxisX_Points_ShowAllTicks || captioned) {
      if (captioned)
        ChartGroup->Element_Add(Tick("vertical", x, edAxisX_Offset - 2, 4, BrightNess));
      else
        ChartGroup->Element_Add(Tick("vertical", x, edAxisX_Offset, 1, BrightNess));
    }
    if (captioned) {
      auto t = fw::New<CQVRText>();
      // With all captions shown, the box is as wide as its own text plus 10 and may reach into its
      // neighbours' steps; otherwise it is one step wide and longer text wraps.
      const double w =
          AxisX_Points_ShowAlleCaptions ? pg::f_getStringWidth(p->Caption, font, false) + 10 : sx;
      t->Text = p->Caption;
      t->WrapLines = true;
      t->Left_Pixel = x - w / 2;
      t->Width_Pixel = w;
      t->SetHeight_Pixel(edAxisX_PointsCaptionHeight);
      t->Top_Pixel = edAxisX_Offset + 3;
      t->Align = "center";
      // Mirrors the choice in CalculateRequiredCaptionSpace: there a caption too wide for its step
      // raised the reserved height to the widest caption + 2. A step of 52.6 is less than 62, so
      // the caption is turned; against a reserved height of 11 it stays level. Change both places
      // together.
      const bool turned = AxisX_Vertical || (!AxisX_Points_ShowAlleCaptions && sx < edAxisX_PointsCaptionHeight);
      if (turned) {
        t->SetRotateAngel(-1.57);
        t->VerticalAlign = "top";
        t->Left_Pixel = t->Left_Pixel + ascent / 2;
      }
      t->Font->Assign(&*Axis_Points_Caption_Font);
      t->BrightNess = BrightNess;
      ChartGroup->Element_Add(t);
    }
    // Stored for points without a caption too, so that each point has a position whether or not
    // anything was drawn for it.
    p->Offset = x;
  }
}

void CQVRChart::CreateAxisY_Points() {
  const std::int32_t n = AxisY_Points_Count();
  if (n == 0) return;
  // Steps are counted upwards from the x axis, hence the subtraction below. With a length of 158
  // and 3 points the step is 39.5, and from 173 the points stand at 133.5, 94 and 54.5.
  const double sy = AxisY_Length_Pixel() / (n + 1);
  edAxisY_Points_Spacing = sy;
  const double ascent = pg::f_getTextAscent(Axis_Points_Caption_Font.get());
  for (std::int32_t k = 0; k < n; ++k) {
    fw::Ref<CQVRChart_Points_Axis> p = AxisY_Points(k);
    const double y = edAxisX_Offset - (k + 1) * sy;
    const bool captioned = !p->Caption.IsEmpty();
    if (AxisY_Points_ShowAllTicks || captioned) {
      if (captioned)
        ChartGroup->Element_Add(Tick("horizontal", edAxisY_Offset - 2, y, 4, BrightNess));
      else
        ChartGroup->Element_Add(Tick("horizontal", edAxisY_Offset - 1, y, 1, BrightNess));
    }
    if (captioned) {
      auto t = fw::New<CQVRText>();
      t->Text = p->Caption;
      t->WrapLines = true;
      t->Left_Pixel = edAxisY_Titel_Width;
      // Ends the right-aligned text one pixel before the tick: with an offset of 37 and a title
      // width of 12 the box is 22 wide and ends at 34, while the tick begins at 35.
      t->Width_Pixel = (edAxisY_Offset - 2 - edAxisY_Titel_Width) - 1;
      // Raised by two thirds of the ascent, so that the characters stand beside the tick instead
      // of below it: an ascent of 6 moves the text up by 4.
      t->Top_Pixel = y - (ascent / 3) * 2;
      t->Align = "right";
      t->Font->Assign(&*Axis_Points_Caption_Font);
      t->BrightNess = BrightNess;
      ChartGroup->Element_Add(t);
    }
    p->Offset = y;
  }
}

void CQVRChart::CreateGridLines() {
  if (GridLinesHorizontal_Visible) {
    // Horizontal lines belong to the y points but run along the x axis, so their length is that of
    // the x axis; the vertical ones below are the reverse.
    const double last = LastDash(AxisX_Length_Pixel());
    for (std::int32_t i = 0; i < AxisY_Points_Count(); ++i) {
      fw::Ref<CQVRChart_Points_Axis> p = AxisY_Points(i);
      if (p->Caption.IsEmpty()) continue;
      // Each dash is an element of its own, 2 long with a gap of 2. An axis of 263 gives a last
      // counter of 130, so 66 dashes for each captioned point, the last from 260 to 262.
      for (double j = 0; j <= last; j += 2)
        ChartGroup->Element_Add(Tick("horizontal", edAxisY_Offset + 2 * j, p->Offset, 2, BrightNess, 0.25));
    }
  }
  if (GridLinesVertical_Visible) {
    const double last = LastDash(AxisY_Length_Pixel());
    for (std::int32_t i = 0; i < AxisX_Points_Count(); ++i) {
      fw::Ref<CQVRChart_Points_Axis> p = AxisX_Points(i);
      if (p->Caption.IsEmpty()) continue;
      for (double j = 0; j <= last; j += 2)
        ChartGroup->Element_Add(Tick("vertical", p->Offset, edCaption_Height + 2 * j, 2, BrightNess, 0.25));
    }
  }
}

// ---- export and drawing ----------------------------------------------------------------------

void CQVRChart::ExportTo(CQVRExport_Filter* filter) {
  // The page borders are added here because Left_Pixel and Top_Pixel do not include them.
  if (filter) filter->onData(this, Left_Pixel + pg::BorderLeft_Pixel(), Top_Pixel + pg::BorderTop_Pixel());
}

void CQVRChart::ExportElementsTo(CQVRExport_Filter*) {}

fw::Ref<fw::Group2D> CQVRChart::getDrawChartObjekt(bool) { return nullptr; }

fw::Ref<fw::Group2D> CQVRChart::BuildAndDraw(bool forPreview) {
  // Builds anew on each call, so changes made since the last drawing show. Without a group the
  // result is null, which the caller has to expect.
  BuildChart();
  if (!ChartGroup) return nullptr;
  return ChartGroup->GetDrawGroupObject(forPreview);
}

void CQVRChart::BuildAndExport(CQVRExport_Filter* filter) {
  if (!filter) return;
  {
    // This thread's resolution, put back also when the filter fails.
    pg::ResolutionScope at72(72);
    BuildChart();
    if (ChartGroup) ChartGroup->ExportElementsTo(filter);
  }
  // The build above left ChartGroup and the point offsets in the layout for 72. This one replaces
  // them with the layout for the caller's resolution.
  BuildChart();
}

double CQVRChart::AscendingOffset(std::int32_t r, std::int32_t other, double value) const {
  // Places a value on the straight line from the x axis, taken as 0, through reference point r.
  // With the axis at 173 and a point of value 50 at 94, the value 25 gives (94 - 173) * 25 / 50 +
  // 173 = 133.5. `r` must be a valid index; `other` may be out of range.
  fw::Ref<CQVRChart_Points_Axis> ref = AxisY_Points(r);
  // A reference of value 0 cannot serve as divisor, so the other point takes over. If that is
  // missing or also 0, the position of r is returned whatever the value is.
  if (ref->Point == 0) {
    fw::Ref<CQVRChart_Points_Axis> alt = AxisY_Points(other);
    if (!alt || alt->Point == 0) return ref->Offset;
    ref = alt;
  }
  const double y = ((ref->Offset - edAxisX_Offset) * value) / ref->Point + edAxisX_Offset;
  // An infinite or NaN value falls back to the reference point's position, so no such coordinate
  // reaches the drawing.
  return std::isfinite(y) ? y : ref->Offset;
}

void CQVRChart::ReportBuildFailure(const char* where, const char* what) {
  fw::String line = fw::String("Fehler in ") + where;
  // `what` may be null or empty; the line then ends after `where`, without a colon.
  if (what && *what) line = line + ": " + what;
  ReportEngineLog(line);
}

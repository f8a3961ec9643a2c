// Charts: the chart base's data, geometry and layout, the axes with their
// ticks and grid lines, the bar chart and the line chart, each built into
// its chart group and checked element by element (kind, position, size,
// colours, thickness, order). Layouts without texts are checked exactly;
// rooms that depend on texts are checked against the measuring routines.
// Builds that fail write their line to the log; an export sets the
// resolution for its own thread only.
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/Dictionary.h"
#include "fw/Fonts.h"
#include "fw/Log.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "fw/testing.h"
#include "reports/CQVRChart_Bars.h"
#include "reports/CQVRChart_Lines.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/RecordingFilter.h"

namespace pg = modPrintingGlobals;
using fw::Color;
using fw::String;

namespace {

// The marker for a bar without a colour of its own: a build replaces it with a random one, so a
// test that checks a bar's fill has to pass some other colour.
const Color kNone = Color::RGB(254, 254, 254);
const Color kRed = Color::RGB(255, 0, 0);
const Color kBlue = Color::RGB(0, 0, 255);

// The protected layout of a chart kind, open to the tests.
template <class Kind>
struct Probe : Kind {
  using Kind::Kind;
  using CQVRChart::AxisX_Length_Pixel;
  using CQVRChart::AxisY_Length_Pixel;
  using CQVRChart::CalculateAxisOffset;
  using CQVRChart::CalculateRequiredCaptionHeight_AxisX;
  using CQVRChart::CalculateRequiredCaptionSpace;
  using CQVRChart::ChartGroup;
  using CQVRChart::CreateAxisX;
  using CQVRChart::CreateAxisX_Title;
  using CQVRChart::CreateAxisY;
  using CQVRChart::CreateAxisY_Title;
  using CQVRChart::CreateCaption;
  using CQVRChart::CreateGridLines;
  using CQVRChart::createChartGroup;
  using CQVRChart::edAxisX_Offset;
  using CQVRChart::edAxisX_Points_Spacing;
  using CQVRChart::edAxisX_PointsCaptionHeight;
  using CQVRChart::edAxisX_Titel_Height;
  using CQVRChart::edAxisY_Offset;
  using CQVRChart::edAxisY_Points_Spacing;
  using CQVRChart::edAxisY_PointsCaptionWidth;
  using CQVRChart::edAxisY_Titel_Width;
  using CQVRChart::edCaption_Height;
  using CQVRChart::esAxisX_Title;
  using CQVRChart::esAxisY_Title;
  using CQVRChart::esCaption;
  using CQVRChart::SetAxisX_PointsCaptionHeight_Pixel;
  using CQVRChart::SetAxisY_PointsCaptionWidth_Pixel;
};
using Bars = Probe<CQVRChart_Bars>;
using Lines = Probe<CQVRChart_Lines>;
using Base = Probe<CQVRChart>;

// The shortest text that reads back as the same double.
std::string N(double v) {
  // The shortest form of a double takes at most 24 characters, so 64 leave room and r.ec needs no
  // check.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero; the end of the text is r.ptr, so the string is cut from
  // the buffer by its two ends.
  return std::string(buf, r.ptr);
}

// Six upper-case digits in the order red, green, blue, so RGB(1, 2, 3) gives "010203"; with the
// terminating zero they fill seven of the eight bytes.
std::string Hex(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.Red(), c.Green(), c.Blue());
  return buf;
}

// One element of a chart group: kind, position, size, colours, thickness,
// as it stands in the group (the group lies at the page's corner here).
std::string Describe(const fw::Ref<fw::Object>& o) {
  // The suffix with the brightness ends each description that has one. An element that is no
  // CQVRPrintElement gets an empty suffix, so its text ends without a " b".
  const std::string b = o.As<CQVRPrintElement>() ? " b" + std::to_string(o.As<CQVRPrintElement>()->BrightNess) : "";
  // The casts are tried from top to bottom and the first that fits returns. A new kind derived
  // from one of these has to be asked for before its base, or it is described as the base.
  if (auto l = o.As<CQVRLine>()) {
    std::string s = "Line " + l->Straight.Utf8() + " " + N(l->Left_Pixel) + " " + N(l->Top_Pixel);
    // A free line is told by its two ends, as in "57 160 -> 107 120"; a horizontal or vertical one
    // by its start and its length.
    if (l->Straight == "none")
      s += " -> " + N(l->LeftEnd_Pixel) + " " + N(l->TopEnd_Pixel);
    else
      s += " len " + N(l->Length_Pixel);
    // Style 1 is the plain case and adds nothing. Any other value reads " dotted", so the expected
    // strings of solid lines need no word for the style.
    return s + " t" + N(l->Thickness_Pixel) + " " + Hex(l->LineColor) + (l->LineStyle == 1 ? "" : " dotted") + b;
  }
  if (auto t = o.As<CQVRTriangle>())
    return "Triangle " + N(t->Left_Pixel) + " " + N(t->Top_Pixel) + " " + N(t->Width_Pixel) + "x" +
           N(t->Height_Pixel) + " (" + N(t->PointX1_Pixel) + "," + N(t->PointY1_Pixel) + " " + N(t->PointX2_Pixel) +
           "," + N(t->PointY2_Pixel) + " " + N(t->PointX3_Pixel) + "," + N(t->PointY3_Pixel) + ") fill " +
           Hex(t->FillColor) + " border " + Hex(t->BorderColor) + " t" + N(t->BorderThickness_Pixel) + b;
  // A rectangle that is not filled reads " open" and its FillColor stays out of the text, because
  // that colour does not show.
  if (auto r = o.As<CQVRRectangle>())
    return "Rect " + N(r->Left_Pixel) + " " + N(r->Top_Pixel) + " " + N(r->Width_Pixel) + "x" + N(r->Height_Pixel) +
           " border " + Hex(r->BorderColor) + " t" + N(r->BorderThickness_Pixel) +
           (r->FillRectangle ? " fill " + Hex(r->FillColor) : std::string(" open")) + b;
  if (auto v = o.As<CQVROval>())
    return "Oval " + N(v->Left_Pixel) + " " + N(v->Top_Pixel) + " " + N(v->Width_Pixel) + "x" + N(v->Height_Pixel) +
           " fill " + Hex(v->FillColor) + " border " + Hex(v->BorderColor) + " t" + N(v->BorderThickness_Pixel) + b;
  // Height_Pixel() and RotateAngel() are calls while the other measures are fields. The height
  // reads h0 where the layout sets none, as for the captions of the y axis.
  if (auto t = o.As<CQVRText>())
    return "Text '" + t->Text.Utf8() + "' " + N(t->Left_Pixel) + " " + N(t->Top_Pixel) + " w" + N(t->Width_Pixel) +
           " h" + N(t->Height_Pixel()) + " " + t->Align.Utf8() + " " + t->VerticalAlign.Utf8() + " rot" +
           N(t->RotateAngel()) + (t->WrapLines ? " wrap" : "") + " " + t->Font->FontName.Utf8() + " " +
           std::to_string(t->Font->FontSize) + " " + Hex(t->Font->FontColor) + b;
  // Matches none of the expected strings, so an element of an unexpected kind shows up as a
  // difference in the list instead of being dropped.
  return "?";
}

// Describes the group's elements in their order, which is also the order they lie above each
// other: the last string is the topmost element.
std::vector<std::string> Elements(const fw::Ref<CQVRGroup>& g) {
  std::vector<std::string> out;
  // A chart that was not built has no group; it counts as one without elements.
  if (!g) return out;
  // Element numbers start at 1 and run up to and including the count.
  for (int k = 1; k <= g->Element_Count(); ++k) out.push_back(Describe(g->Element(k)));
  return out;
}

// The elements whose description starts with `prefix`.
std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with position 0 can match at the very start and nowhere else, so a prefix found later in
  // a description does not count. The order of the list is kept: in Only(all, "Rect") the plot's
  // frame comes first and the bars follow.
  for (const auto& s : all)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

// A chart without texts at the page's corner: 307 x 207, y axis points
// 10, 20, 30 and x axis points 1 .. 5 without captions, 40 pixels kept
// for the caption. Its layout needs no font: the x axis lies at 200 and
// runs from 7 over 300 pixels (ticks 50 apart), the y axis runs from 40
// down over 160 (ticks at 160, 120, 80).
template <class Kind>
fw::Ref<Probe<Kind>> Plain(std::vector<double> y = {10, 20, 30}) {
  // The numbers follow from the rooms: empty captions leave 2 pixels on each axis and 5 more
  // separate them from the axis line, so the y axis lies at 2 + 5 = 7 and the x axis at 207 - 2 -
  // 5 = 200. The lengths are 307 - 7 = 300 and 200 - 40 = 160.
  auto c = fw::New<Probe<Kind>>();
  c->Width_Pixel = 307;
  c->Height_Pixel = 207;
  // Written to the field itself, since SetCaption would measure a text for it. A build leaves this
  // room as it is, which is why the plot starts at 40.
  c->edCaption_Height = 40;
  for (double v : y) c->AxisY_Points_Append(v, "");
  // Five points divide the axis into six parts, 300 / 6 = 50, so the point of value x lies at 7 +
  // 50 * x. Tests use this to tell where a bar or line point has to land.
  for (int x = 1; x <= 5; ++x) c->AxisX_Points_Append(x, "");
  return c;
}

// The order counts as much as the strings. Tests pick entries by index: 0 is the frame, 1 the x
// axis, 2 to 6 its ticks, 7 the y axis, 8 to 10 its ticks. One test also swaps the last four
// characters for another brightness, so each entry has to end in "b100".
const std::vector<std::string> kPlainFrame = {
    "Rect 7 40 300x160 border C0C0C0 t0.5 open b100",
    "Line horizontal 7 200 len 300 t0.5 000000 b100",
    "Line vertical 57 200 len 1 t0.5 818181 b100",
    "Line vertical 107 200 len 1 t0.5 818181 b100",
    "Line vertical 157 200 len 1 t0.5 818181 b100",
    "Line vertical 207 200 len 1 t0.5 818181 b100",
    "Line vertical 257 200 len 1 t0.5 818181 b100",
    "Line vertical 7 40 len 160 t0.5 000000 b100",
    "Line horizontal 6 160 len 1 t0.5 818181 b100",
    "Line horizontal 6 120 len 1 t0.5 818181 b100",
    "Line horizontal 6 80 len 1 t0.5 818181 b100",
};

// `a` is taken by value and extended, so the caller's list, kPlainFrame for one, is not changed.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Switches the library to its test mode and catches the log lines of each test. Failed builds are
// reported through the log and not by an exception, so the log is where these tests see them.
class Charts : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // The sink keeps a pointer to this fixture, so it must not outlive it; TearDown takes it out
    // again.
    fw::SetLogSink([this](const String& line) { log.push_back(line.Utf8()); });
  }
  // Without this the next line logged after the test would be written into the vector of a
  // destroyed fixture.
  void TearDown() override { fw::SetLogSink({}); }
  // Counts the lines that contain `what`, not its occurrences: a line that has it twice adds 1.
  // Logged("Fehler") == 0 therefore means no failure of any kind was reported.
  int Logged(const std::string& what) const {
    int n = 0;
    for (const auto& l : log) n += l.find(what) != std::string::npos;
    return n;
  }
  // The test with a worker thread reads this after the worker's Join, when no more lines can come
  // from there.
  std::vector<std::string> log;
};

// ---- the chart element ---------------------------------------------------------------------

TEST_F(Charts, ANewChartHasItsDefaultsAndFonts) {
  // Made without arguments, so place and size are 0 and no title has been measured yet; the rooms
  // checked below are the start values.
  auto c = fw::New<Base>();
  EXPECT_EQ(c->Left_Pixel, 0);
  EXPECT_EQ(c->Width_Pixel, 0);
  EXPECT_EQ(c->Scale, 100);
  EXPECT_EQ(c->BrightNess, 100);
  EXPECT_EQ(c->Caption_Align.Utf8(), "right");
  EXPECT_EQ(c->edAxisX_PointsCaptionHeight, 20);
  EXPECT_EQ(c->edAxisY_PointsCaptionWidth, 20);
  EXPECT_TRUE(c->GridLinesHorizontal_Visible && c->GridLinesVertical_Visible);
  EXPECT_TRUE(c->AxisX_Points_ShowAllTicks && c->AxisY_Points_ShowAllTicks);
  EXPECT_FALSE(c->AxisX_Points_ShowAlleCaptions || c->AxisX_Vertical || c->AxisX_Title_Center ||
               c->AxisY_Title_Center || c->ShowDebugInfos);
  EXPECT_TRUE(c->Caption().IsEmpty() && c->AxisX_Title().IsEmpty() && c->AxisY_Title().IsEmpty());
  EXPECT_EQ(c->edCaption_Height + c->edAxisX_Titel_Height + c->edAxisY_Titel_Width, 0);
  EXPECT_TRUE(c->Tag.IsNull());
  EXPECT_EQ(c->Caption_Font->FontName.Utf8(), "Arial");
  EXPECT_EQ(c->Caption_Font->FontSize, 7);
  EXPECT_EQ(Hex(c->Caption_Font->FontColor), "808080");
  for (const auto& f : {c->AxisX_Title_Font, c->AxisY_Title_Font, c->Axis_Points_Caption_Font}) {
    EXPECT_EQ(f->FontName.Utf8(), "Helvetica");
    EXPECT_EQ(f->FontSize, 10);
    EXPECT_EQ(Hex(f->FontColor), "000000");
    EXPECT_FALSE(f->Bold || f->Italic || f->Underline);
  }
  // Four different font objects.
  EXPECT_EQ((std::set<CQVRFont*>{c->Caption_Font.get(), c->AxisX_Title_Font.get(), c->AxisY_Title_Font.get(),
                                 c->Axis_Points_Caption_Font.get()})
                .size(),
            4u);
  // Before any build, without texts: the axes are 25 pixels shorter.
  c->Width_Pixel = 300;
  c->Height_Pixel = 200;
  // The 25 pixels are the initial room of 20 for the tick captions and the gap of 5 to the axis
  // line: 300 - 25 = 275 and 200 - 25 = 175.
  EXPECT_EQ(c->AxisX_Length_Pixel(), 275);
  EXPECT_EQ(c->AxisY_Length_Pixel(), 175);
  // The base draws nothing and exports nothing.
  support::RecordingFilter filter;
  c->ExportElementsTo(&filter);
  EXPECT_TRUE(filter.calls.empty());
  EXPECT_FALSE(c->getDrawChartObjekt(true));
  EXPECT_FALSE(c->ChartGroup);
  // The point records start as documented.
  CQVRChart_Points_Bars bar;
  EXPECT_EQ(Hex(bar.BarColor), "000000");
  CQVRChart_Points_Line point;
  EXPECT_EQ(Hex(point.FillColor), "FF0000");
  EXPECT_EQ(point.Type, 1);
}

TEST_F(Charts, GeometryInMillimetresAndScaled) {
  // The arguments are left, top, width and height in millimetres. At 72 dots per inch a millimetre
  // is 72 / 25.4 = 2.8346456692913 pixels, so 10 mm are stored as about 28.35.
  auto c = fw::New<CQVRChart_Bars>(10.0, 20.0, 30.0, 0.0);
  EXPECT_EQ(c->Left_Pixel, 10 * 2.8346456692913);
  EXPECT_EQ(c->Top_Pixel, 20 * 2.8346456692913);
  // The way back divides a rounded product, so the value may differ in its last bits; the
  // comparison allows for that, unlike the exact one on the stored pixels.
  EXPECT_DOUBLE_EQ(c->Left_MM(), 10);
  EXPECT_DOUBLE_EQ(c->Width_MM(), 30);
  EXPECT_EQ(c->Height_Pixel, 0);  // 0 stays exactly 0
  c->SetLeft_MM(0);
  EXPECT_EQ(c->Left_Pixel, 0);
  c->Width_Pixel = 200;
  c->Height_Pixel = 80;
  c->Scale = 50;
  // Scale is a percentage: 200 * 50 / 100 = 100. The stored Width_Pixel keeps its 200, as checked
  // below.
  EXPECT_EQ(c->Width_Pixel_Scaled(), 100);
  EXPECT_EQ(c->Height_Pixel_Scaled(), 40);
  // The scaled 100 pixels divided by 2.83465 pixels per millimetre are 35.2778 mm.
  EXPECT_NEAR(c->Width_MM_Scaled(), 35.2778, 1e-4);
  EXPECT_EQ(c->Width_Pixel, 200);
  // ExportTo hands the chart itself at its paper position.
  c->Left_Pixel = 5;
  c->Top_Pixel = 6;
  support::RecordingFilter filter;
  c->ExportTo(&filter);
  // A null filter has to be accepted without effect; the count of one call below belongs to the
  // export before it.
  c->ExportTo(nullptr);
  ASSERT_EQ(filter.calls.size(), 1u);
  EXPECT_EQ(filter.calls[0].element, c.get());
  EXPECT_EQ(filter.calls[0].kind, "Chart");
  // The paper position is the chart's own place moved by 42.52 on both axes, so 5 becomes 47.52
  // and 6 becomes 48.52.
  EXPECT_EQ(filter.calls[0].x, 5 + 42.52);
  EXPECT_EQ(filter.calls[0].y, 6 + 42.52);
}

TEST_F(Charts, AxisPointListsKeepOrderAndDuplicatesAndRemovingFromAnEmptyListDoesNothing) {
  CQVRChart_Lines c;
  // Each pair holds the removing and the counting call of one axis, so both lists go through the
  // same checks. The lambdas refer to `c` and are used up before it ends.
  for (auto [remove, count] : std::vector<std::pair<std::function<void()>, std::function<int()>>>{
           {[&] { c.AxisX_Points_Remove_Last(); }, [&] { return c.AxisX_Points_Count(); }},
           {[&] { c.AxisY_Points_Remove_Last(); }, [&] { return c.AxisY_Points_Count(); }}}) {
    EXPECT_NO_THROW(remove());
    EXPECT_EQ(count(), 0);
  }
  // An index outside the list gives an empty reference and no exception; 0 is already outside
  // while the list is empty.
  EXPECT_FALSE(c.AxisY_Points(0));
  c.AxisX_Points_Append(1, "a");
  c.AxisX_Points_Append(1, "b");
  // A smaller value after two equal ones: the list must neither sort nor merge, so the records
  // stay at 0, 1 and 2 as they were appended.
  c.AxisX_Points_Append(0, "");
  ASSERT_EQ(c.AxisX_Points_Count(), 3);
  EXPECT_EQ(c.AxisX_Points(0)->Caption.Utf8(), "a");
  EXPECT_EQ(c.AxisX_Points(1)->Point, 1);
  EXPECT_EQ(c.AxisX_Points(2)->Point, 0);
  EXPECT_EQ(c.AxisX_Points(1), c.AxisX_Points(1));  // the record itself
  EXPECT_FALSE(c.AxisX_Points(-1));
  EXPECT_FALSE(c.AxisX_Points(3));
  c.AxisX_Points_Remove_Last();
  EXPECT_EQ(c.AxisX_Points_Count(), 2);
  EXPECT_EQ(c.AxisX_Points(1)->Caption.Utf8(), "b");
  c.AxisX_Points_Clear();
  EXPECT_EQ(c.AxisX_Points_Count(), 0);
  c.AxisY_Points_Append(5, "");
  c.AxisY_Points_Remove_Last();
  c.AxisY_Points_Remove_Last();
  EXPECT_EQ(c.AxisY_Points_Count(), 0);
  // A removed point ends at once (nothing keeps it).
  c.AxisY_Points_Append(7, "");
  // The strong reference returned by AxisY_Points(0) ends with this statement, which leaves the
  // list as the sole owner. After Clear the weak reference must therefore be nil.
  fw::WeakRef<CQVRChart_Points_Axis> gone = c.AxisY_Points(0);
  c.AxisY_Points_Clear();
  EXPECT_TRUE(gone.IsNil());
}

TEST_F(Charts, TitlesAndCaptionAreMeasuredInTheirFontsWhenSet) {
  // The rooms below are measured from text, so the test stops here if one of the two fonts cannot
  // be found.
  ASSERT_FALSE(fw::Fonts::Resolve("Helvetica").IsEmpty());
  ASSERT_FALSE(fw::Fonts::Resolve("Arial").IsEmpty());
  auto xFont = fw::New<CQVRFont>();
  xFont->FontSize = 14;
  auto yFont = fw::New<CQVRFont>();
  yFont->Bold = true;
  auto c = fw::New<Lines>(0.0, 0.0, 100.0, 80.0, "Monat", xFont, "Umsatz", yFont);
  EXPECT_EQ(c->AxisX_Title_Font, xFont);  // shared, not copied
  EXPECT_EQ(c->AxisY_Title_Font, yFont);
  EXPECT_EQ(c->AxisX_Title().Utf8(), "Monat");
  // Measured by the same routine with the same arguments as the chart's, which is what allows the
  // exact comparisons that follow.
  const double xRoom = pg::f_getStringHeight("Monat", xFont.get(), false);
  const double yRoom = pg::f_getStringHeight("Umsatz", yFont.get(), false);
  EXPECT_GT(xRoom, 0);
  EXPECT_EQ(c->edAxisX_Titel_Height, xRoom);
  // The y title stands on its side, so the room it takes in the width is the height of its text,
  // not its width.
  EXPECT_EQ(c->edAxisY_Titel_Width, yRoom);
  // Title room, tick caption room of 20 and gap of 5, added from the chart's left edge.
  EXPECT_EQ(c->edAxisY_Offset, (yRoom + 20) + 5);
  // The same three rooms taken off from the bottom edge. The brackets fix the order of the
  // subtractions, because another order could round differently and these are compared exactly.
  EXPECT_EQ(c->edAxisX_Offset, ((c->Height_Pixel - xRoom) - 20) - 5);
  EXPECT_EQ(c->Caption_Font->FontName.Utf8(), "Arial");
  EXPECT_NE(c->Axis_Points_Caption_Font, nullptr);
  // A later change of the shared font shows in the next build, the room
  // stays as measured.
  xFont->FontSize = 30;
  EXPECT_EQ(c->edAxisX_Titel_Height, xRoom);
  c->getDrawChartObjekt(true);
  auto title = Only(Elements(c->ChartGroup), "Text 'Monat'");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NE(title[0].find(" 30 "), std::string::npos) << title[0];

  c->SetCaption("Umsatz 2026");
  // The caption's room is one and a half times its text height; the titles get their height
  // without a factor.
  EXPECT_EQ(c->edCaption_Height, 1.5 * pg::f_getStringHeight("Umsatz 2026", c->Caption_Font.get(), false));
  c->SetCaption("W");  // one character: 1.5 times the width of "W"
  EXPECT_EQ(c->edCaption_Height, 1.5 * pg::f_getStringHeight("W", c->Caption_Font.get(), false));
  c->SetCaption("");
  EXPECT_EQ(c->edCaption_Height, 0);
  c->SetAxisY_Title("");
  EXPECT_EQ(c->edAxisY_Titel_Width, 0);
  EXPECT_EQ(c->edAxisY_Offset, 7);  // the build left a y caption room of 2
  // A title set without a font takes no room.
  auto bare = fw::New<Lines>(0.0, 0.0, 100.0, 80.0, "x", nullptr, "y", nullptr);
  // The text is kept although no room is set aside for it, as the next line shows.
  EXPECT_EQ(bare->edAxisX_Titel_Height, 0);
  EXPECT_EQ(bare->AxisX_Title().Utf8(), "x");
}

// ---- layout ----------------------------------------------------------------------------------

TEST_F(Charts, OffsetsLengthsAndTitlesOfTheWorkedExample) {
  // The rooms are given by hand in round numbers, so every position below can be worked out on
  // paper without knowing a font.
  auto c = fw::New<Base>();
  c->Width_Pixel = 300;
  c->Height_Pixel = 200;
  c->edAxisX_Titel_Height = 10;
  c->edAxisY_Titel_Width = 10;
  c->edCaption_Height = 12;
  c->SetAxisX_PointsCaptionHeight_Pixel(12);
  c->SetAxisY_PointsCaptionWidth_Pixel(22);
  // 10 for the title, 22 for the tick captions and 5 for the gap.
  EXPECT_EQ(c->edAxisY_Offset, 37);
  // 200 less the title's 10, the tick captions' 12 and the gap of 5.
  EXPECT_EQ(c->edAxisX_Offset, 173);
  // From the y axis to the chart's right edge: 300 - 37.
  EXPECT_EQ(c->AxisX_Length_Pixel(), 263);
  // From the caption's lower edge to the x axis: 173 - 12.
  EXPECT_EQ(c->AxisY_Length_Pixel(), 161);
  // Set in the fields, because the setters would measure the texts and replace the rooms of 10
  // chosen above.
  c->esAxisX_Title = "Monat";
  c->esAxisY_Title = "Umsatz";
  c->BrightNess = 70;
  // Turned on its side, the y title runs its text width along the y axis. Centring it needs this
  // length: its start lies half of it below the middle of the 173 pixels, at 86.5 + t / 2, and not
  // at 173 - 10 = 163.
  const double t = pg::f_getStringWidth("Umsatz", c->AxisY_Title_Font.get(), false);
  for (bool centred : {false, true}) {
    SCOPED_TRACE(centred);
    // Dropping the group makes the next Create call start a new one; otherwise the second round
    // would add its elements to those of the first.
    c->ChartGroup = nullptr;
    c->AxisX_Title_Center = centred;
    c->AxisY_Title_Center = centred;
    // The order of the four calls is the order of the expected strings, since each call appends to
    // the group.
    c->CreateAxisX_Title();
    c->CreateAxisY_Title();
    c->CreateAxisX();
    c->CreateAxisY();
    const std::vector<std::string> want = {
        centred ? "Text 'Monat' 37 190 w263 h0 center bottom rot0 Helvetica 10 000000 b70"
                : "Text 'Monat' 47 190 w0 h0 left bottom rot0 Helvetica 10 000000 b70",
        "Text 'Umsatz' 0 0 w0 h" + N(centred ? 173.0 / 2 + t / 2 : 163) + " left bottom rot-1.57 Helvetica 10 000000 b70",
        "Line horizontal 37 173 len 263 t0.5 000000 b70",
        "Line vertical 37 12 len 161 t0.5 000000 b70",
    };
    EXPECT_EQ(Elements(c->ChartGroup), want);
  }
  // Empty texts add nothing, but the first operation makes the group.
  c->ChartGroup = nullptr;
  // Cleared in the fields, so the rooms stay as they are and the lack of elements comes from the
  // empty texts alone.
  c->esAxisX_Title = "";
  c->esAxisY_Title = "";
  c->CreateCaption();
  ASSERT_TRUE(c->ChartGroup);
  c->CreateAxisX_Title();
  c->CreateAxisY_Title();
  EXPECT_EQ(c->ChartGroup->Element_Count(), 0);
}

TEST_F(Charts, TheCaptionSpansTheChartAndTheDebugOutlineLiesBelowEverything) {
  auto c = fw::New<Base>();
  c->Width_Pixel = 250;
  c->Height_Pixel = 100;
  c->Caption_Align = "center";
  // Set in the field, so no caption room is measured; the text's box does not depend on it and has
  // the height 0.
  c->esCaption = "Umsatz";
  c->Caption_Font->Bold = true;
  c->ShowDebugInfos = true;
  c->Scale = 80;
  c->BrightNess = 50;
  c->CreateCaption();
  // The outline and the text keep the unscaled 250 x 100. The scale of 80 is handed to the group
  // as a whole and is not worked into the single elements.
  EXPECT_EQ(Elements(c->ChartGroup),
            (std::vector<std::string>{"Rect 0 0 250x100 border 000000 t0.1 open b100",
                                      "Text 'Umsatz' 0 0 w250 h0 center bottom rot0 wrap Arial 7 808080 b50"}));
  EXPECT_EQ(c->ChartGroup->Scale, 80);
  // The text has its own font: a later change of the chart's stays out.
  auto text = c->ChartGroup->Element(2).As<CQVRText>();
  EXPECT_TRUE(text->Font->Bold);
  c->Caption_Font->FontSize = 20;
  EXPECT_EQ(text->Font->FontSize, 7);
  // The group stands at the chart's place.
  c->Left_Pixel = 30;
  c->Top_Pixel = 40;
  c->ShowDebugInfos = false;
  // Starts a new group each time: the outline and text of the old one are gone, and with
  // ShowDebugInfos off the new one is empty.
  c->createChartGroup();
  EXPECT_DOUBLE_EQ(c->ChartGroup->Left_Pixel(), 30);
  EXPECT_DOUBLE_EQ(c->ChartGroup->Top_Pixel(), 40);
  EXPECT_EQ(c->ChartGroup->Element_Count(), 0);
}

TEST_F(Charts, RoomForTheTickCaptions) {
  auto c = fw::New<Base>();
  c->Width_Pixel = 300;
  c->Height_Pixel = 200;
  // No points: rooms of 2 and a spacing of the whole axis.
  c->CalculateRequiredCaptionSpace();
  EXPECT_EQ(c->CalculateRequiredCaptionHeight_AxisX(), 0);
  // With no points the axis is one undivided part: 300 - (20 + 5) = 275, divided by 0 + 1.
  EXPECT_EQ(c->edAxisX_Points_Spacing, 275);  // measured with the room of 20 it had
  EXPECT_EQ(c->edAxisX_PointsCaptionHeight, 2);
  EXPECT_EQ(c->edAxisY_PointsCaptionWidth, 2);
  // The new room of 2 plus the gap of 5; on the other axis 200 - 2 - 5 = 193.
  EXPECT_EQ(c->edAxisY_Offset, 7);
  EXPECT_EQ(c->edAxisX_Offset, 193);

  const std::vector<String> captions = {"Jan", "Februar", "Mär"};
  // The values are all 0, as the rooms follow from the captions and the number of points alone.
  for (const auto& s : captions) c->AxisX_Points_Append(0, s);
  c->AxisY_Points_Append(0, "1000");
  c->AxisY_Points_Append(0, "50");
  const CQVRFont* f = c->Axis_Points_Caption_Font.get();
  double widest = 0, tallest = 0;
  // The largest width and height are sought apart, since they may belong to different captions;
  // the room is taken from one or the other, depending on how the texts stand.
  for (const auto& s : captions) {
    widest = std::max(widest, pg::f_getStringWidth(s, f, false));
    tallest = std::max(tallest, pg::f_getStringHeight(s, f, false));
  }
  ASSERT_GT(widest, 0);
  // The y captions are not turned, so their room is the widest text plus a margin of 2.
  const double yRoom = std::max(pg::f_getStringWidth("1000", f, false), pg::f_getStringWidth("50", f, false)) + 2;
  EXPECT_EQ(c->CalculateRequiredCaptionHeight_AxisX(), tallest);
  // One layout of the x captions: the axis length, the two switches and the room they must lead
  // to. Upright captions need the height of the tallest text, turned ones the width of the widest.
  struct Case {
    const char* name;
    double width;  // the x axis length: the y axis stands at the left edge
    bool vertical, all;
    double room;
  };
  // Three points make four parts, so a width of 4 * widest gives each caption exactly its own
  // width and it stays upright. One pixel less gives widest - 0.25 and turns it. With all captions
  // asked for, the room stays the text height in either position.
  const std::vector<Case> cases = {
      {"wide enough", 4 * (widest + 10), false, false, tallest + 2},
      {"exactly wide enough", 4 * widest, false, false, tallest + 2},
      {"too narrow", 4 * widest - 1, false, false, widest + 2},
      {"turned", 4 * (widest + 10), true, false, widest + 2},
      {"all captions, too narrow", 4 * widest - 1, false, true, tallest + 2},
      {"all captions, turned", 4 * widest - 1, true, true, tallest + 2},
      {"narrower than the y axis offset", -20, false, false, widest + 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c->Width_Pixel = k.width;
    c->AxisX_Vertical = k.vertical;
    c->AxisX_Points_ShowAlleCaptions = k.all;
    // Title room 0, caption room -5 and gap 5 add up to an offset of 0, so the axis is as long as
    // the chart is wide. It has to be set again in each round, because the calculation replaces it
    // with the real room.
    c->SetAxisY_PointsCaptionWidth_Pixel(-5);  // the y axis at the chart's left edge
    c->CalculateRequiredCaptionSpace();
    // The spacing is worked out before the y captions get their new room, so it still belongs to
    // the axis at the left edge.
    EXPECT_EQ(c->edAxisX_Points_Spacing, k.width / 4);
    EXPECT_EQ(c->edAxisX_PointsCaptionHeight, k.room);
    EXPECT_EQ(c->edAxisY_PointsCaptionWidth, yRoom);
    EXPECT_EQ(c->edAxisY_Offset, yRoom + 5);  // both offsets follow the new rooms
    EXPECT_EQ(c->edAxisX_Offset, (200 - k.room) - 5);
  }
}

// ---- axes, ticks, grid lines ------------------------------------------------------------------

TEST_F(Charts, AxesWithoutCaptionsAreLaidOutExactly) {
  auto c = Plain<CQVRChart_Bars>();
  c->getDrawChartObjekt(true);
  EXPECT_EQ(Elements(c->ChartGroup), kPlainFrame);
  EXPECT_EQ(c->edAxisX_Points_Spacing, 50);
  EXPECT_EQ(c->edAxisY_Points_Spacing, 40);
  // Offset is a position in the chart and not a distance along the axis: the first point lies at 7
  // + 50 = 57, the fifth at 257.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(c->AxisX_Points(k)->Offset, 7 + (k + 1) * 50.0);
  // The y points count upwards from the x axis line, while positions count down from the top: the
  // first lies at 200 - 40 = 160, the third at 200 - 120 = 80.
  EXPECT_EQ(c->AxisY_Points(0)->Offset, 160);
  EXPECT_EQ(c->AxisY_Points(2)->Offset, 80);
  EXPECT_EQ(c->AxisY_Points(2)->Offset_MM(), pg::PixelToMM(80));
  // Without ticks for uncaptioned points: the frame and the two axes only;
  // every point still gets its Offset.
  c->AxisX_Points_ShowAllTicks = false;
  c->AxisY_Points_ShowAllTicks = false;
  // Overwrites what the first build left; without this the check of the fifth point would pass
  // even if the second build wrote nothing.
  for (int k = 0; k < 5; ++k) c->AxisX_Points(k)->Offset = -1;
  c->getDrawChartObjekt(true);
  EXPECT_EQ(Elements(c->ChartGroup), (std::vector<std::string>{kPlainFrame[0], kPlainFrame[1], kPlainFrame[7]}));
  EXPECT_EQ(c->AxisX_Points(4)->Offset, 257);
  // Without x points: no x ticks, the spacing as the caption room left it.
  c->AxisX_Points_Clear();
  c->AxisX_Points_ShowAllTicks = true;
  c->AxisY_Points_ShowAllTicks = true;
  c->getDrawChartObjekt(true);
  EXPECT_EQ(Elements(c->ChartGroup), With({kPlainFrame[0], kPlainFrame[1], kPlainFrame[7]},
                                          {kPlainFrame[8], kPlainFrame[9], kPlainFrame[10]}));
  // The three y ticks are back, and the spacing is 300 / (0 + 1).
  EXPECT_EQ(c->edAxisX_Points_Spacing, 300);  // the whole axis
}

// Mixes points with and without captions on both axes. A captioned point gets a tick of 4 pixels
// across the axis line, a caption right after it and a grid line; the others get a tick of 1 pixel
// outside the line and nothing else.
TEST_F(Charts, CaptionedPointsGetTicksCaptionsAndGridLines) {
  auto c = fw::New<Bars>();
  c->Width_Pixel = 307;
  c->Height_Pixel = 207;
  c->edCaption_Height = 40;
  c->AxisX_Points_Append(1, "");
  c->AxisX_Points_Append(2, "B");
  c->AxisX_Points_Append(3, "");
  c->AxisY_Points_Append(30, "dreißig");
  c->AxisY_Points_Append(20, "");
  c->AxisY_Points_Append(10, "zehn");
  c->BrightNess = 80;
  c->getDrawChartObjekt(true);
  const CQVRFont* f = c->Axis_Points_Caption_Font.get();
  // The y captions are lifted by two thirds of the ascent, which sets the letters about level with
  // their tick.
  const double a = pg::f_getTextAscent(f);
  const double xRoom = pg::f_getStringHeight("B", f, false) + 2;
  const double yRoom = std::max(pg::f_getStringWidth("dreißig", f, false), pg::f_getStringWidth("zehn", f, false)) + 2;
  // The measured rooms plus the gap of 5. All other expected positions are derived from these two,
  // so the test does not depend on the size of the font.
  const double yAxis = yRoom + 5, xAxis = (207 - xRoom) - 5;
  EXPECT_EQ(c->edAxisY_Offset, yAxis);
  EXPECT_EQ(c->edAxisX_Offset, xAxis);
  // Three points divide each axis into four parts.
  const double sx = (307 - yAxis) / 4, sy = (xAxis - 40) / 4;
  // Below this the x captions would be turned and get other boxes, so the expected strings would
  // no longer apply.
  ASSERT_GE(sx, xRoom);  // the x captions stand upright
  // Each position is worked out from the axis and not by adding up steps. N prints every digit of
  // a double, so a difference in the last bit would already make the strings unequal.
  const std::string x1 = N(yAxis + 1 * sx), x2 = N(yAxis + 2 * sx), x3 = N(yAxis + 3 * sx);
  const std::string y1 = N(xAxis - 1 * sy), y2 = N(xAxis - 2 * sy), y3 = N(xAxis - 3 * sy);
  const std::vector<std::string> all = Elements(c->ChartGroup);
  const std::string g = " t0.5 818181 b80";
  // An upright x caption has a box one spacing wide, centred on its tick by taking off sx / 2, and
  // starts 3 below the axis. A y caption is aligned right in a box from 0 that ends 3 pixels left
  // of the axis.
  std::vector<std::string> want = {
      "Rect " + N(yAxis) + " 40 " + N(307 - yAxis) + "x" + N(xAxis - 40) + " border C0C0C0 t0.5 open b80",
      "Line horizontal " + N(yAxis) + " " + N(xAxis) + " len " + N(307 - yAxis) + " t0.5 000000 b80",
      "Line vertical " + x1 + " " + N(xAxis) + " len 1" + g,
      "Line vertical " + x2 + " " + N(xAxis - 2) + " len 4" + g,
      "Text 'B' " + N((yAxis + 2 * sx) - sx / 2) + " " + N(xAxis + 3) + " w" + N(sx) + " h" + N(xRoom) +
          " center bottom rot0 wrap Helvetica 10 000000 b80",
      "Line vertical " + x3 + " " + N(xAxis) + " len 1" + g,
      "Line vertical " + N(yAxis) + " 40 len " + N(xAxis - 40) + " t0.5 000000 b80",
      "Line horizontal " + N(yAxis - 2) + " " + y1 + " len 4" + g,
      "Text 'dreißig' 0 " + N((xAxis - sy) - (a / 3) * 2) + " w" + N((yAxis - 2 - 0) - 1) + " h0 right bottom rot0 wrap Helvetica 10 000000 b80",
      "Line horizontal " + N(yAxis - 1) + " " + y2 + " len 1" + g,
      "Line horizontal " + N(yAxis - 2) + " " + y3 + " len 4" + g,
      "Text 'zehn' 0 " + N((xAxis - 3 * sy) - (a / 3) * 2) + " w" + N((yAxis - 2 - 0) - 1) + " h0 right bottom rot0 wrap Helvetica 10 000000 b80",
  };
  // Has to stop the test when elements are missing, or the range taken in the next line would
  // reach past the end of the list.
  ASSERT_GE(all.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(want.size())), want);
  // The grid: one horizontal line at each captioned y point (first the
  // point of 30, lowest), then one vertical line at the captioned x point.
  const auto dashes = std::vector<std::string>(all.begin() + static_cast<long>(want.size()), all.end());
  // Dashes are 2 long and start every 4 pixels, and one that has begun is drawn in full. For a
  // length of 103: 103 / 2 - 1 = 50.5, cut to 50, halved to 25, plus 1 gives 26. The formula holds
  // for lengths above 0.
  const int perRow = static_cast<int>(std::trunc((307 - yAxis) / 2 - 1)) / 2 + 1;
  const int perColumn = static_cast<int>(std::trunc((xAxis - 40) / 2 - 1)) / 2 + 1;
  // Two y points and one x point have captions, so there are two rows and one column.
  ASSERT_EQ(dashes.size(), static_cast<std::size_t>(2 * perRow + perColumn));
  EXPECT_EQ(dashes[0], "Line horizontal " + N(yAxis) + " " + y1 + " len 2 t0.25 818181 b80");
  EXPECT_EQ(dashes[1], "Line horizontal " + N(yAxis + 4) + " " + y1 + " len 2 t0.25 818181 b80");
  // The second row belongs to the point at three spacings; the uncaptioned one between them has no
  // row.
  EXPECT_EQ(dashes[perRow], "Line horizontal " + N(yAxis) + " " + y3 + " len 2 t0.25 818181 b80");
  EXPECT_EQ(dashes[2 * perRow], "Line vertical " + x2 + " 40 len 2 t0.25 818181 b80");
  // The first dash of the column starts at the plot's top of 40, so the last starts perColumn - 1
  // steps of 4 below it.
  EXPECT_EQ(dashes.back(), "Line vertical " + x2 + " " + N(40 + 4.0 * (perColumn - 1)) + " len 2 t0.25 818181 b80");
  // Every point has its Offset, captioned or not.
  EXPECT_EQ(N(c->AxisX_Points(0)->Offset), x1);
  EXPECT_EQ(N(c->AxisY_Points(1)->Offset), y2);
}

TEST_F(Charts, TurnedAndFullWidthXCaptions) {
  // One way to set the x captions: the switches, a room and a spacing given by hand, and whether
  // the texts must come out turned.
  struct Case {
    const char* name;
    bool vertical, all;
    double room;     // the x caption room
    double spacing;  // of the three x points
    bool turned;
  };
  // Without switches the texts turn when the spacing is smaller than the room: 30 against 40 turns
  // them, 40 against 40 does not. The switch for vertical text turns them in any case, while the
  // one for all captions stops the narrow spacing from doing so.
  for (const Case& k : std::vector<Case>{{"vertical", true, false, 20, 50, true},
                                         {"spacing 30 below a room of 40", false, false, 40, 30, true},
                                         {"spacing 40 equal to the room", false, false, 40, 40, false},
                                         {"spacing 50 above the room", false, false, 40, 50, false},
                                         {"all captions", false, true, 40, 30, false},
                                         {"all captions and vertical", true, true, 40, 30, true}}) {
    SCOPED_TRACE(k.name);
    auto c = fw::New<Base>();
    // The y axis lies at 2 + 5 = 7 and three points make four parts, so this width gives exactly
    // the wanted spacing.
    c->Width_Pixel = 7 + 4 * k.spacing;
    c->Height_Pixel = 100;
    c->AxisX_Vertical = k.vertical;
    c->AxisX_Points_ShowAlleCaptions = k.all;
    c->SetAxisY_PointsCaptionWidth_Pixel(2);
    c->SetAxisX_PointsCaptionHeight_Pixel(k.room);
    for (const char* s : {"eins", "zwei", "drei"}) c->AxisX_Points_Append(0, s);
    // Called directly and not through a full build, which would measure the captions and replace
    // the room set above.
    c->CreateAxisX();
    const double sx = c->edAxisX_Points_Spacing;
    ASSERT_EQ(sx, k.spacing);
    const CQVRFont* f = c->Axis_Points_Caption_Font.get();
    const double a = pg::f_getTextAscent(f);
    std::vector<std::string> texts = Only(Elements(c->ChartGroup), "Text");
    ASSERT_EQ(texts.size(), 3u);
    // A caption normally gets one spacing as its box; with all captions shown it gets its own text
    // width plus 10, so it may overlap its neighbours but is not cut to the spacing.
    const double w = k.all ? pg::f_getStringWidth("zwei", f, false) + 10 : sx;
    // Centred on the second point. With a spacing of 50 that point lies at 7 + 100 = 107 and the
    // box starts at 107 - 25 = 82.
    double left = (7 + 2 * sx) - w / 2;
    // Turned text extends to one side of its start, so it is moved by half the ascent to sit in
    // the middle of its tick.
    if (k.turned) left = left + a / 2;
    EXPECT_EQ(texts[1], "Text 'zwei' " + N(left) + " " + N(c->edAxisX_Offset + 3) + " w" + N(w) + " h" + N(k.room) +
                            " center " + (k.turned ? "top rot-1.57" : "bottom rot0") + " wrap Helvetica 10 000000 b100");
  }
}

TEST_F(Charts, GridLineDashesFollowTheAxisLength) {
  // A dash that starts within the axis is drawn in full: 103 gives a 26th dash from 100 to 102,
  // and a length of 1 still gives one of 2 pixels. Lengths of 0 and below give none.
  for (auto [length, dashes] : std::vector<std::pair<double, int>>{{100, 25}, {103, 26}, {2, 1}, {1, 1}, {0, 0}, {-10, 0}}) {
    SCOPED_TRACE(length);
    auto c = fw::New<Base>();
    c->Width_Pixel = 7 + length;
    c->Height_Pixel = 100;
    c->AxisY_Points_Append(1, "a");
    c->AxisY_Points_Append(2, "");  // no caption: no grid line
    // With the vertical lines off, the number of elements is the number of dashes of the one
    // captioned y point.
    c->GridLinesVertical_Visible = false;
    c->SetAxisY_PointsCaptionWidth_Pixel(2);
    c->createChartGroup();
    // The axis itself was not drawn, so the point's Offset is still 0 and the dashes are expected
    // at the top edge.
    c->CreateGridLines();
    const auto all = Elements(c->ChartGroup);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(dashes));
    for (int j = 0; j < dashes; ++j)
      EXPECT_EQ(all[static_cast<std::size_t>(j)], "Line horizontal " + N(7 + 4.0 * j) + " 0 len 2 t0.25 818181 b100");
    c->GridLinesHorizontal_Visible = false;
    c->createChartGroup();
    c->CreateGridLines();
    EXPECT_EQ(c->ChartGroup->Element_Count(), 0);
  }
  // The grid needs the chart group: without one it fails.
  auto c = fw::New<Base>();
  c->AxisY_Points_Append(1, "a");
  c->Width_Pixel = 100;
  EXPECT_THROW(c->CreateGridLines(), fw::NilObjectException);
}

// ---- bar chart -----------------------------------------------------------------------------

TEST_F(Charts, BarsSumPerXAndKeepTheirFirstColour) {
  CQVRChart_Bars c;
  EXPECT_EQ(c.ChartBars_Count(), 0);
  // Two amounts for the same x become one bar of 5 + 2 = 7 that stays red; the second colour is
  // dropped.
  c.AddBar(3, 5, kRed);
  c.AddBar(3, 2, kBlue);
  // A negative x and an amount of 0 still make a record; whether a rectangle is drawn is decided
  // in the build.
  c.AddBar(-1, 0, Color::RGB(0, 0, 0));
  ASSERT_EQ(c.ChartBars_Count(), 2);
  EXPECT_EQ(c.ChartBars(0)->PointY, 7);
  EXPECT_EQ(Hex(c.ChartBars(0)->BarColor), "FF0000");
  EXPECT_EQ(c.ChartBars(0), c.ChartBars(0));  // the live record
  EXPECT_FALSE(c.ChartBars(-1));
  EXPECT_FALSE(c.ChartBars(2));
}

TEST_F(Charts, BarsWithoutColourGetDistinctRandomColoursOnce) {
  auto c = Plain<CQVRChart_Bars>();
  // Three bars without a colour beside a red and a blue one: the random colours have to differ
  // from each other and from the two given ones.
  for (int x = 1; x <= 4; ++x) c->AddBar(x, 10, x == 4 ? kRed : kNone);
  c->AddBar(5, 10, kBlue);
  c->getDrawChartObjekt(true);
  std::set<std::uint32_t> seen;
  std::vector<Color> first;
  for (int i = 0; i < 5; ++i) {
    const Color col = c->ChartBars(i)->BarColor;
    first.push_back(col);
    EXPECT_NE(col, kNone);
    if (i < 3) {
      EXPECT_NE(col, Color::RGB(0, 0, 0));
    }
    // Packs the three channels into one number, because the set needs keys it can order; five
    // different numbers mean five different colours.
    seen.insert((static_cast<std::uint32_t>(col.Red()) << 16) | (col.Green() << 8) | col.Blue());
  }
  EXPECT_EQ(seen.size(), 5u);
  // The first build stores the random colours in the bars, so a second one finds no bar without a
  // colour and the chart keeps its look.
  c->getDrawChartObjekt(true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c->ChartBars(i)->BarColor, first[static_cast<std::size_t>(i)]);
}

// The y offset a bar of `value` gets on the plain chart, and whether it
// has a rectangle.
struct BarCase {
  // The values of the y points from the lowest tick upwards; if they fall, the axis is a
  // descending one.
  std::vector<double> axis;
  double value;
  double yOffset;
  bool drawn;
};

TEST_F(Charts, BarPlacementOnAscendingAndDescendingAxes) {
  // The nearest y point gives the proportion, the lower index on a tie. Ascending, the distance
  // from the x axis line at 200 is scaled: 16 is nearest 20 at 120, so (120 - 200) * 16 / 20 + 200
  // = 136. Descending, the position itself is scaled: 15 lies between 20 and 10, takes 20 at 120,
  // and gets 120 * 15 / 20 = 90.
  const std::vector<BarCase> cases = {
      {{10, 20, 30}, 20, 120, true},
      {{10, 20, 30}, 15, 140, true},  // as near to 10 as to 20: point 0
      {{10, 20, 30}, 16, 136, true},
      {{10, 20, 30}, 25, 100, true},
      {{10, 20, 30}, 26, 96, true},
      {{10, 20, 30}, 5, 180, true},
      {{10, 20, 30}, 0, 200, false},
      {{10, 20, 30}, -3, 200, false},
      {{10, 20, 30}, 35, 40, true},  // above every value: the plot's top
      {{10, 20, 30}, 1e300, 40, true},
      {{10, 20, 30}, 0.25, 199, false},   // one pixel above the axis: no height
      {{10, 20, 30}, 0.125, 199.5, false},  // less than one pixel
      {{10, 20, 30}, 0.5, 198, true},
      {{30, 20, 10}, 10, 80, true},
      {{30, 20, 10}, 15, 90, true},
      {{30, 20, 10}, 25, 160.0 * 25 / 30, true},
      {{30, 20, 10}, 5, 40, true},
      {{30, 20, 10}, 40, 200, false},
      {{30, 20, 10}, -2, 200, false},
      {{20}, 10, (120.0 * 10) / 20, true},  // one point (at 120): descending
      {{20, 20}, 10, ((200 - 2 * (160.0 / 3)) * 10) / 20, true},
      // A reference point of value 0 is never divided by.
      {{0, 10, 20}, 3, ((120.0 - 200) * 3) / 10 + 200, true},
      {{0, 10, 20}, 5, ((120.0 - 200) * 5) / 10 + 200, true},
      {{0, 10, 20}, 8, 136, true},
      {{-10, 0, 10}, 4, ((80.0 - 200) * 4) / 10 + 200, true},  // against 10, not 0
      {{-10, 0, 10}, 6, ((80.0 - 200) * 6) / 10 + 200, true},
      // Unevenly spaced points (ticks at 160, 120, 80): the nearer point's
      // proportion, the lower one's at an equal distance.
      {{10, 30, 50}, 20, ((160.0 - 200) * 20) / 10 + 200, true},
      {{10, 30, 50}, 21, ((120.0 - 200) * 21) / 30 + 200, true},
      {{10, 30, 50}, 19, ((160.0 - 200) * 19) / 10 + 200, true},
  };
  // Each case gets a chart of its own, so no place from an earlier build can hide a wrong one.
  for (const BarCase& k : cases) {
    SCOPED_TRACE(N(k.value) + " on " + N(k.axis.front()) + ".." + N(k.axis.back()));
    auto c = Plain<CQVRChart_Bars>(k.axis);
    c->AddBar(3, k.value, kRed);
    c->getDrawChartObjekt(true);
    auto bar = c->ChartBars(0);
    EXPECT_EQ(bar->PointYOffset, k.yOffset);
    EXPECT_EQ(bar->PointXOffset, 157);
    // Seven tenths of the spacing of 50. Centred on 157 the bar starts at 157 - 17.5 = 139.5.
    EXPECT_EQ(bar->BarWidth, 35);
    const auto rects = Only(Elements(c->ChartGroup), "Rect");
    // The plot's frame is a rectangle too, so a drawn bar makes two and a bar without a height
    // leaves one.
    ASSERT_EQ(rects.size(), k.drawn ? 2u : 1u);
    if (k.drawn) {
      // The bar ends one pixel above the axis line, so from 120 it is 200 - 120 - 1 = 79 high. A
      // place of 199 leaves a height of 0 and no rectangle, while 198 leaves 1.
      EXPECT_EQ(rects[1], "Rect 139.5 " + N(k.yOffset) + " 35x" + N((200 - k.yOffset) - 1) +
                              " border FF0000 t1 fill FF0000 b100");
    }
  }
  EXPECT_EQ(Logged("Fehler"), 0);
}

TEST_F(Charts, ABarAboveTheAxisNeverKeepsAnEarlierPlace) {
  auto c = Plain<CQVRChart_Bars>({10, 20, 30, 40});
  c->AddBar(1, 35, kRed);
  c->getDrawChartObjekt(true);
  const double before = c->ChartBars(0)->PointYOffset;
  // Four points lie 160 / 5 = 32 apart. 35 is as near to 30 as to 40 and takes 30 at 104: (104 -
  // 200) * 35 / 30 + 200 = 88. This shows that the 40 checked after the second build is a new
  // place.
  EXPECT_NE(before, 40);
  c->AxisY_Points_Remove_Last();
  c->getDrawChartObjekt(true);
  EXPECT_EQ(c->ChartBars(0)->PointYOffset, 40);
  // A descending axis puts a bar above it on the x axis line, without a
  // rectangle, whatever an earlier build left.
  auto d = Plain<CQVRChart_Bars>({40, 30, 20, 10});
  d->AddBar(1, 35, kRed);
  d->getDrawChartObjekt(true);
  // Here 35 takes the point of 40 at 168, so the first build puts it at 168 * 35 / 40 = 147, well
  // away from the axis line.
  EXPECT_NE(d->ChartBars(0)->PointYOffset, 200);
  d->AxisY_Points_Clear();
  for (double v : {30, 20, 10}) d->AxisY_Points_Append(v, "");
  d->getDrawChartObjekt(true);
  EXPECT_EQ(d->ChartBars(0)->PointYOffset, 200);
  EXPECT_EQ(Only(Elements(d->ChartGroup), "Rect").size(), 1u);
}

TEST_F(Charts, BarRectanglesInOrderWithTheirBorders) {
  auto c = Plain<CQVRChart_Bars>();
  c->BrightNess = 60;
  // Bars stand in the order in which their x first appears: 2, 9, 1. Later amounts for 1 and 2 are
  // added to the bars already there and do not move them.
  c->AddBar(2, 20, kRed);
  c->AddBar(9, 10, kBlue);  // matches no x point: centred on the chart's left edge
  c->AddBar(1, 10, Color::RGB(0, 0, 0));
  c->AddBar(1, 10, kBlue);  // summed: 20
  c->AddBar(2, 20, kBlue);  // summed: 40, above the axis
  c->getDrawChartObjekt(true);
  auto all = Elements(c->ChartGroup);
  // Five calls, but three different x values.
  ASSERT_EQ(all.size(), kPlainFrame.size() + 3);
  EXPECT_EQ(Only(all, "Rect"), (std::vector<std::string>{
                                   "Rect 7 40 300x160 border C0C0C0 t0.5 open b60",
                                   "Rect 89.5 40 35x159 border FF0000 t1 fill FF0000 b60",
                                   "Rect -17.5 160 35x39 border 0000FF t1 fill 0000FF b60",
                                   "Rect 39.5 120 35x79 border 000000 t1 fill 000000 b60",
                               }));
  // The bars lie above everything else.
  EXPECT_EQ(all[all.size() - 3].rfind("Rect 89.5", 0), 0u);
  // Until a border is set, a bar is outlined in its own colour with a thickness of 1, as in the
  // list above.
  c->BarBorder_Color = Color::RGB(0, 0, 0);
  c->BarBorder_Thickness_Pixel = 2;
  c->getDrawChartObjekt(true);
  // Entry 0 is the frame, so 2 is the second bar, the one of x = 9. Its place is 0 - 17.5, its
  // border changes and its fill stays blue.
  EXPECT_EQ(Only(Elements(c->ChartGroup), "Rect")[2], "Rect -17.5 160 35x39 border 000000 t2 fill 0000FF b60");
  // No room for the bars: an x axis of no length gives them no width and
  // no rectangle (a rectangle of width 0 would reach to the page border).
  c->Width_Pixel = 7;
  c->getDrawChartObjekt(true);
  EXPECT_EQ(c->ChartBars(0)->BarWidth, 0);
  EXPECT_EQ(Only(Elements(c->ChartGroup), "Rect").size(), 1u);
}

TEST_F(Charts, AFailedBarBuildIsLoggedAndKeepsWhatItMade) {
  // Without y points there is nothing to measure the bar's height against. The axes are drawn
  // before that, so they are in the group when the build fails.
  auto c = Plain<CQVRChart_Bars>({});
  c->AddBar(3, 10, kRed);
  auto drawing = c->getDrawChartObjekt(true);
  EXPECT_TRUE(drawing);
  EXPECT_EQ(Logged("Fehler in CQVRChart_Bars.BuildChart"), 1);
  // Frame, x axis and y axis, no bar; the bar has its x place.
  EXPECT_EQ(Elements(c->ChartGroup), std::vector<std::string>(kPlainFrame.begin(), kPlainFrame.begin() + 8));
  // The bar's x place is found before its y place, so it is set although the build failed: 7 + 3 *
  // 50 = 157.
  EXPECT_EQ(c->ChartBars(0)->PointXOffset, 157);
  // Without bars the same chart builds without a message.
  auto empty = Plain<CQVRChart_Bars>({});
  empty->getDrawChartObjekt(true);
  // Still the one line from the chart before: without bars no y point is needed.
  EXPECT_EQ(Logged("Fehler in CQVRChart_Bars.BuildChart"), 1);
  // A missing caption font fails the caption; the build ends with the group.
  auto font = Plain<CQVRChart_Bars>();
  font->Caption_Font = nullptr;
  // Set in the field, since SetCaption would measure the text in the font that was just taken
  // away.
  font->esCaption = "x";
  EXPECT_TRUE(font->getDrawChartObjekt(true));
  // The caption is the first thing a build adds, so a failure there leaves an empty group, which
  // is still handed back.
  EXPECT_EQ(font->ChartGroup->Element_Count(), 0);
  EXPECT_EQ(Logged("Fehler in CQVRChart_Bars.BuildChart"), 2);
}

// ---- line chart ----------------------------------------------------------------------------

std::vector<double> Xs(const CQVRChart_Lines& c, int line) {
  // Reads the x values of a line in the order of its table. `line` counts from 0 and has to exist,
  // as the table is used without a check.
  std::vector<double> out;
  auto t = c.ChartLine(line);
  for (int j = 0; j < t->Count(); ++j) {
    // The keys must be 0, 1, 2 and so on without gaps, after sorting as well, because the points
    // are looked up by them.
    EXPECT_EQ(t->Key(j).IntegerValue(), j);
    out.push_back(t->Value(j).ObjectValue().As<CQVRChart_Points_Line>()->PointX);
  }
  return out;
}

TEST_F(Charts, LinesAndTheirPoints) {
  CQVRChart_Lines c;
  EXPECT_EQ(c.ChartLine_Count(), 0);
  EXPECT_FALSE(c.ChartLine(0));
  EXPECT_EQ(c.ChartLine_Thickness(0), 0);
  EXPECT_EQ(Hex(c.ChartLine_Color(0)), "000000");
  c.AddLinePoint(1, 1, 1, "", kRed, 1);  // no line yet
  EXPECT_NO_THROW(c.LinePointSortByX());
  EXPECT_EQ(c.AddLine(2, kRed, true), 1);
  EXPECT_EQ(c.AddLine(0.5, kBlue, false), 2);
  EXPECT_EQ(c.ChartLine_Count(), 2);
  EXPECT_EQ(c.ChartLine_Thickness(1), 0.5);
  EXPECT_EQ(Hex(c.ChartLine_Color(1)), "0000FF");
  // 0 and 3 lie just outside the two lines. The smallest integer cannot be lowered by 1 without
  // overflow, so the range has to hold for the number as it is given.
  for (int bad : {0, 3, -1, INT32_MIN, INT32_MAX}) c.AddLinePoint(bad, 1, 1, "", kRed, 1);
  EXPECT_EQ(c.ChartLine(0)->Count() + c.ChartLine(1)->Count(), 0);
  for (int n : {-1, 2}) {
    EXPECT_FALSE(c.ChartLine(n));
    EXPECT_EQ(c.ChartLine_Thickness(n), 0);
    EXPECT_EQ(Hex(c.ChartLine_Color(n)), "000000");
  }
  c.AddLinePoint(2, 3, 30, "drei", kBlue, 2);
  c.AddLinePoint(2, 1, 10, "eins", kRed, 1);
  c.AddLinePoint(2, 2, 20, "zwei", kRed, 1);
  // Kept across the sort, to show afterwards that the very same record has moved to the end and
  // was not copied.
  auto third = c.ChartLine(1)->Value(0).ObjectValue().As<CQVRChart_Points_Line>();
  EXPECT_EQ(third->Caption.Utf8(), "drei");
  EXPECT_EQ(Hex(third->FillColor), "0000FF");
  EXPECT_EQ(third->Type, 2);
  EXPECT_EQ(third->PointY, 30);
  EXPECT_EQ(Xs(c, 1), (std::vector<double>{3, 1, 2}));
  c.LinePointSortByX();
  EXPECT_EQ(Xs(c, 1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(c.ChartLine(1)->Value(2).ObjectValue().Shared(), third.Shared());
  EXPECT_EQ(c.ChartLine(0)->Count(), 0);
  EXPECT_EQ(c.ChartLine_Thickness(0), 2);
}

TEST_F(Charts, SortingByXKeepsEveryPointOfEqualXInItsOrder) {
  CQVRChart_Lines c;
  c.AddLine(1, kRed, true);
  // Names tell the equal points apart. 0 and -0.0 compare as equal, so C stays before D, and A, B,
  // E keep their order. NaN has no order with any number and would upset a plain comparison; its
  // point has to come last.
  const std::vector<std::pair<double, const char*>> points = {{1, "A"}, {1, "B"}, {0, "C"}, {std::nan(""), "N"},
                                                              {-0.0, "D"}, {1, "E"}};
  for (auto [x, name] : points) c.AddLinePoint(1, x, 0, name, kRed, 1);
  c.LinePointSortByX();
  std::string order;
  auto t = c.ChartLine(0);
  for (int j = 0; j < t->Count(); ++j) order += t->Value(j).ObjectValue().As<CQVRChart_Points_Line>()->Caption.Utf8();
  EXPECT_EQ(order, "CDABEN");
}

// The y points from the lowest tick upwards, the value of the line point and the place it must
// get.
struct PointCase {
  std::vector<double> axis;
  double value;
  double yOffset;
};

// The rule is the one for bars: 26 on 10, 20, 30 is nearest 30 at 80 and gets (80 - 200) * 26 / 30
// + 200 = 96. The limits differ: -5 goes below the axis line, (160 - 200) * -5 / 10 + 200 = 220,
// where a bar would stop at 200.
TEST_F(Charts, LinePointPlacement) {
  // The plain chart: x axis line 200, plot top 40; with three y points the
  // ticks lie at 160, 120, 80, with four at 168, 136, 104, 72.
  const std::vector<PointCase> cases = {
      {{10, 20, 30}, 20, 120},
      {{10, 20, 30}, 25, ((120.0 - 200) * 25) / 20 + 200},
      {{10, 20, 30}, 26, ((80.0 - 200) * 26) / 30 + 200},
      {{10, 20, 30}, 5, 180},
      {{10, 20, 30}, -5, 220},  // below the x axis line, not clamped
      {{10, 20, 30}, 31, 40},
      {{10, 20, 30}, 0, 200},
      {{10, 20, 30}, -0.0, 200},
      {{10, 20, 30}, std::nan(""), 40},
      {{30, 20, 10}, 15, (120.0 * 15) / 20},
      {{30, 20, 10}, 12, (80.0 * 12) / 10},
      {{30, 20, 10}, 5, (80.0 * 5) / 10},
      {{30, 20, 10}, 40, 200},               // (160 x 40) / 30 lies below the axis
      {{30, 20, 10}, 31, (160.0 * 31) / 30},  // above 30 but still above the axis line
      {{30, 20, 10}, 0, 40},
      {{30, 20, 10}, 20, 120},
      {{20}, 10, (120.0 * 10) / 20},
      {{20, 20}, 20, 200 - 2 * (160.0 / 3)},  // equal values, descending: the higher index first
      {{10, 20, 20, 30}, 20, 136},  // ascending: the lower index first
      // A reference point of value 0 is never divided by.
      {{0, 10, 20}, 3, ((120.0 - 200) * 3) / 10 + 200},
      {{0, 10, 20}, -5, 160},
      {{20, 10, 0}, 3, (120.0 * 3) / 10},
      {{20, 10, 0}, -5, 80},  // below every value, nearest the point of 0: its place
      {{0, -10}, 5, 200 - 160.0 / 3},  // above every value, the first is 0: its place
      {{-10, 0}, -3, (((200 - 160.0 / 3) - 200) * -3) / -10 + 200},
      // Unevenly spaced points: the nearer point's proportion, the lower
      // index's at an equal distance.
      {{10, 30, 50}, 20, ((160.0 - 200) * 20) / 10 + 200},
      {{10, 30, 50}, 21, ((120.0 - 200) * 21) / 30 + 200},
      {{50, 30, 10}, 20, (120.0 * 20) / 30},
      {{50, 30, 10}, 19, (80.0 * 19) / 10},
  };
  for (const PointCase& k : cases) {
    SCOPED_TRACE(N(k.value) + " on " + N(k.axis.front()) + ".." + N(k.axis.back()));
    auto c = Plain<CQVRChart_Lines>(k.axis);
    c->AddLine(1, kRed, false);
    // The x value 2 matches the second x point at 7 + 2 * 50 = 107, the same for each case.
    c->AddLinePoint(1, 2, k.value, "", kRed, 1);
    c->getDrawChartObjekt(true);
    auto p = c->ChartLine(0)->Value(0).ObjectValue().As<CQVRChart_Points_Line>();
    EXPECT_EQ(p->PointYOffset, k.yOffset);
    EXPECT_EQ(p->PointXOffset, 107);
    // An infinite or undefined place would end up in the drawing, so even a NaN value and an axis
    // with a point of 0 must give a number.
    EXPECT_TRUE(std::isfinite(p->PointYOffset));
  }
  EXPECT_EQ(Logged("Fehler"), 0);
}

TEST_F(Charts, ASecondBuildPlacesEveryPointAnewButXOnlyWhereItMatches) {
  auto c = Plain<CQVRChart_Lines>();
  c->AddLine(1, kRed, false);
  c->AddLinePoint(1, 3, 40, "", kRed, 1);  // above the axis
  c->AddLinePoint(1, 7, 10, "", kRed, 1);  // no x point of 7
  c->getDrawChartObjekt(true);
  auto a = c->ChartLine(0)->Value(0).ObjectValue().As<CQVRChart_Points_Line>();
  auto b = c->ChartLine(0)->Value(1).ObjectValue().As<CQVRChart_Points_Line>();
  EXPECT_EQ(a->PointYOffset, 40);
  EXPECT_EQ(a->PointXOffset, 157);
  // No x point has the value 7, so the place was not written and keeps its start value; the y
  // place is found all the same.
  EXPECT_EQ(b->PointXOffset, 0);
  c->AxisY_Points_Append(40, "");
  c->AxisX_Points_Clear();
  c->AxisX_Points_Append(3, "");
  c->getDrawChartObjekt(true);
  // The fourth y point moves the ticks to steps of 160 / 5 = 32, and 40 now lies on the topmost,
  // 200 - 4 * 32 = 72.
  EXPECT_EQ(a->PointYOffset, 72);
  EXPECT_EQ(a->PointXOffset, 157);  // 7 + 300 / 2
  c->AxisX_Points_Clear();
  c->AxisX_Points_Append(9, "");
  c->getDrawChartObjekt(true);
  EXPECT_EQ(a->PointXOffset, 157);  // kept from the build before
}

TEST_F(Charts, SegmentsAndMarkersAboveTheFrameInLineOrder) {
  auto c = Plain<CQVRChart_Lines>();
  c->BrightNess = 90;
  // These numbers are the ones to pass to AddLinePoint.
  const int first = c->AddLine(2, kRed, true);
  const int second = c->AddLine(0.5, kBlue, true);
  const int hidden = c->AddLine(10, Color::RGB(0, 128, 0), false);
  c->AddLine(3, kRed, true);  // no points: nothing
  // The last argument chooses the marker: 2 is a triangle, while 1, 0 and -1 all give an oval.
  c->AddLinePoint(first, 1, 10, "", kBlue, 2);
  c->AddLinePoint(first, 2, 20, "", kBlue, 1);
  c->AddLinePoint(first, 3, 30, "", kBlue, 0);
  c->AddLinePoint(second, 5, 20, "", Color::RGB(1, 2, 3), -1);
  c->AddLinePoint(hidden, 4, 10, "", kRed, 2);
  c->AddLinePoint(hidden, 5, 30, "", kRed, 2);
  c->getDrawChartObjekt(true);
  const auto all = Elements(c->ChartGroup);
  // Seven elements beyond the frame. Three points make two segments, one point none and two points
  // one, which is three. The four markers belong to the first two lines, as the third has its
  // markers switched off.
  ASSERT_EQ(all.size(), kPlainFrame.size() + 7);
  for (std::size_t i = 0; i < kPlainFrame.size(); ++i) {
    std::string frame = kPlainFrame[i];
    // "b100" is four characters long; the brightness of the chart reaches the frame as well as the
    // lines.
    frame.replace(frame.size() - 4, 4, "b90");
    EXPECT_EQ(all[i], frame);
  }
  // All segments come before the first marker, so no line covers the marker of another. A marker
  // of 3 x 3 is centred on its point: 57 - 1.5 = 55.5 and 160 - 1.5 = 158.5.
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(kPlainFrame.size()), all.end()),
            (std::vector<std::string>{
                "Line none 57 160 -> 107 120 t2 FF0000 b90",
                "Line none 107 120 -> 157 80 t2 FF0000 b90",
                "Line none 207 160 -> 257 80 t10 008000 b90",
                "Triangle 55.5 158.5 3x3 (1.5,0 0,3 3,3) fill 0000FF border 000000 t1 b90",
                "Oval 105.5 118.5 3x3 fill 0000FF border 000000 t1 b90",
                "Oval 155.5 78.5 3x3 fill 0000FF border 000000 t1 b90",
                "Oval 255.5 118.5 3x3 fill 010203 border 000000 t0.5 b90",
            }));
  // A marker's border is the line's thickness up to 1.
  auto thin = Plain<CQVRChart_Lines>();
  // A line of thickness 0 gives its marker a border of 0, and one of 0.5 a border of 0.5; from 1
  // upwards the border stays at 1.
  thin->AddLine(0, kRed, true);
  thin->AddLinePoint(1, 1, 10, "", kRed, 1);
  thin->getDrawChartObjekt(true);
  EXPECT_EQ(Elements(thin->ChartGroup).back(), "Oval 55.5 158.5 3x3 fill FF0000 border 000000 t0 b100");
}

TEST_F(Charts, AFailedLineBuildIsLoggedAndKeepsWhatItMade) {
  // Points but no y axis points: everything but the lines and markers.
  auto c = Plain<CQVRChart_Lines>({});
  c->AddLine(1, kRed, true);
  c->AddLinePoint(1, 2, 10, "", kRed, 1);
  c->AddLinePoint(1, 3, 10, "", kRed, 1);
  EXPECT_TRUE(c->getDrawChartObjekt(false));
  EXPECT_EQ(Logged("Fehler in CQVRChart_Lines.BuildChart"), 1);
  // One frame, one x axis, five ticks and one y axis.
  EXPECT_EQ(c->ChartGroup->Element_Count(), 8);  // frame, x axis with 5 ticks, y axis
  EXPECT_EQ(c->ChartLine(0)->Value(0).ObjectValue().As<CQVRChart_Points_Line>()->PointXOffset, 107);
  // Points are placed one after the other, each with x first and then y. The first got its x place
  // of 107 and failed at y, so the second was not reached.
  EXPECT_EQ(c->ChartLine(0)->Value(1).ObjectValue().As<CQVRChart_Points_Line>()->PointXOffset, 0);
  // Lines without points build without a message.
  auto empty = Plain<CQVRChart_Lines>({});
  empty->AddLine(1, kRed, true);
  empty->getDrawChartObjekt(false);
  EXPECT_EQ(Logged("Fehler in CQVRChart_Lines.BuildChart"), 1);
  // Counts every line of the test: the failure wrote a single one and the chart without points
  // none.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Fehler in CQVRChart_Lines.BuildChart"), std::string::npos) << log[0];
}

// ---- hand-over -------------------------------------------------------------------------------

TEST_F(Charts, AnExportBuildsAt72AndPutsTheResolutionBackOnEveryWayOut) {
  for (bool bars : {true, false}) {
    SCOPED_TRACE(bars);
    // Held as the base class, so both kinds go through the same steps below.
    fw::Ref<CQVRChart> chart;
    if (bars) {
      auto b = Plain<CQVRChart_Bars>();
      b->AddBar(2, 20, kRed);
      chart = b;
    } else {
      auto l = Plain<CQVRChart_Lines>();
      l->AddLine(1, kRed, true);
      l->AddLinePoint(1, 2, 20, "", kRed, 1);
      chart = l;
    }
    // 150 is neither the usual 288 nor the 72 of an export, so a value that was not put back, or
    // was put back to the default, is noticed. The scope ends with each round of the loop.
    pg::ResolutionScope own(150);
    chart->ExportElementsTo(nullptr);  // nothing, no build
    // Holding the drawing lets the test see that an export without a filter does not clear or
    // rebuild it.
    fw::Ref<fw::Group2D> drawn = chart->getDrawChartObjekt(true);
    const int before = drawn->Count();
    chart->ExportElementsTo(nullptr);  // the group and its drawing stay
    EXPECT_EQ(drawn->Count(), before);
    support::RecordingFilter filter;
    chart->ExportElementsTo(&filter);
    EXPECT_EQ(pg::Resolution_DPI(), 150);
    // One element beyond the frame: the bar in one case, a marker in the other, since a line with
    // a single point has no segment.
    ASSERT_EQ(filter.calls.size(), kPlainFrame.size() + 1);
    // The filter notes the resolution at each call, so this looks into the export itself and not
    // at the value after it.
    for (const auto& call : filter.calls) EXPECT_EQ(call.dpi, 72);
    EXPECT_EQ(filter.calls[0].kind, "Rectangle");
    EXPECT_EQ(filter.calls[0].x, 7 + 42.52);
    EXPECT_EQ(filter.calls[0].y, 40 + 42.52);
    // A filter that fails at every element (each element logs its own
    // failure): the resolution is back and the chart built again.
    support::RecordingFilter failing;
    // Throws from inside the export, at a moment when the resolution has been changed.
    failing.onDataHook = [](fw::Object*) { throw std::runtime_error("voll"); };
    chart->ExportElementsTo(&failing);
    EXPECT_EQ(pg::Resolution_DPI(), 150);
  }
  // Both scopes have ended, so the thread is back at its default.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

TEST_F(Charts, ChartsOnPagesAndInGroupsAreDrawnAndMoved) {
  auto c = Plain<CQVRChart_Bars>();
  c->AddBar(2, 20, kRed);
  auto group = fw::New<CQVRGroup>(0.0, 0.0);
  // The group gets its place before the chart is added, and adding moves the chart by it: from 0,
  // 0 to 10, 20.
  group->SetLeft_Pixel(10);
  group->SetTop_Pixel(20);
  group->Element_Add(c);
  EXPECT_EQ(c->Left_Pixel, 10);
  EXPECT_EQ(c->Top_Pixel, 20);
  group->SetBrightNess(40);
  EXPECT_EQ(c->BrightNess, 40);
  auto drawing = group->GetDrawGroupObject(true);
  // However many elements the chart has, it enters the group's drawing as one object.
  ASSERT_EQ(drawing->Count(), 1);
  // The chart group stands at the chart's place; its elements with it.
  EXPECT_DOUBLE_EQ(c->ChartGroup->Left_Pixel(), 10);
  // Bars are added last, so the element with the highest number is the one bar.
  auto bar = c->ChartGroup->Element(c->ChartGroup->Element_Count()).As<CQVRRectangle>();
  // On the plain chart the bar of x = 2 starts at 107 - 17.5 = 89.5 and its value of 20 lies at
  // 120; the group's 10 and 20 come on top.
  EXPECT_DOUBLE_EQ(bar->Left_Pixel, 10 + 89.5);
  EXPECT_DOUBLE_EQ(bar->Top_Pixel, 20 + 120);
  EXPECT_EQ(bar->BrightNess, 40);
  CQVRPage page;
  // Set before the chart is added, so the 70 can reach it only through Element_Add; it replaces
  // the group's 40.
  page.SetBrightNess(70);
  page.Element_Add(c);
  EXPECT_EQ(c->BrightNess, 70);
  EXPECT_EQ(page.GetDrawPageObject(false)->Count(), 1);
}

TEST_F(Charts, AWorkerBuildsWhileTheMainThreadMeasures) {
  auto c = Plain<CQVRChart_Lines>();
  // One tick caption and a chart caption make the worker measure text as well, so both threads use
  // the measuring routines at the same time.
  c->AxisY_Points(1)->Caption = "zwanzig";
  c->SetCaption("Umsatz");
  c->AddLine(1, kRed, true);
  for (int x = 1; x <= 5; ++x) c->AddLinePoint(1, x, 5.0 * x, "", kRed, x % 3);
  // Written by one thread and read by the other while both run, hence atomic.
  std::atomic<bool> done{false};
  std::atomic<int> workerDpi{0}, seenDuring{0};
  support::RecordingFilter filter;
  // The lambda works on the test's own variables by reference. They are declared before the
  // thread, and the Join below comes before they end.
  fw::Thread worker([&](fw::Thread&) {
    // Holds for the worker alone: the main thread must go on seeing 288 while this scope is open.
    pg::ResolutionScope build(200);
    for (int i = 0; i < 20; ++i) {
      c->ExportElementsTo(&filter);
      c->getDrawChartObjekt(true);
    }
    // Read after twenty exports, each of which switched to 72 and had to return to the worker's
    // 200.
    workerDpi = pg::Resolution_DPI();
    // Set last, so the main thread goes on measuring for as long as the worker builds.
    done = true;
  });
  ASSERT_TRUE(worker.Start());
  CQVRFont f;
  int measured = 0;
  while (!done) {
    // The changing number gives fifty different texts, so the calls do not all ask for the same
    // string.
    EXPECT_GT(pg::f_getStringWidth("Summe " + fw::Str(measured % 50), &f, false, false), 0);
    // Notes a foreign value and goes on, so the loop reports it once below and not in every round.
    if (pg::Resolution_DPI() != 288) seenDuring = pg::Resolution_DPI();
    ++measured;
  }
  // The recorded calls and the log have no lock here, so they are read after the worker has ended.
  worker.Join();
  EXPECT_EQ(worker.Failure(), "");
  EXPECT_EQ(workerDpi, 200);
  EXPECT_EQ(seenDuring, 0);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  // Shows that the main thread did measure before the worker was done; otherwise the two would not
  // have run side by side.
  EXPECT_GT(measured, 0);
  for (const auto& call : filter.calls) EXPECT_EQ(call.dpi, 72);
  EXPECT_EQ(Logged("Fehler"), 0);
}

}  // namespace

// The design surface's face and page view: its areas and how they follow
// the surface's size, activation and the measuring resolution, the designer
// preferences, the tool column, the page buffer's pixels, the scroll bars,
// the unit and raster, the page and element lists with the selection, and
// the property panels it hosts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DateNumberFormat.h"
#include "controls/CNamedValues.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/cnvVerlauf.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/cntBuilder_Toolbar.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/MenuItem.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/Separator.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/RunTool.h"
#include "NewLayoutAnswer.h"

using fw::String;
namespace Expect = fw::testing::Expect;

namespace {

// Form with a single design surface on it. Its two handlers turn the surface's raster and unit
// events into strings, so a test can compare which events came, with what value and in what order.
class Host : public fw::Window {
 public:
  Host();
  // Looks the control up by its name in kHostControls, so the two spellings of "surface" have to
  // agree.
  cntBuilder &S() const { return Get<cntBuilder>("surface"); }
  // Entries read "raster 2" or "unit 3", in the order of arrival. SetUp empties the list after
  // opening, so a test sees just the events it caused itself.
  std::vector<std::string> events;
  void surface_Raster_Changed(cntBuilder &, std::int32_t k) { events.push_back("raster " + std::to_string(k)); }
  void surface_MeasuringUnit_Changed(cntBuilder &, std::int32_t u) { events.push_back("unit " + std::to_string(u)); }
};

// The 800 x 300 here is the base of the expected positions below: a changed size shifts the tables
// in the area test and the scroll ranges derived from the 522 x 249 page view.
const fw::ControlSpec kHostControls[] = {
    {"surface", -1, "cntBuilder", nullptr, 0, 0, 0, 800, 300, "LTRB", -1, nullptr, {}},
};
const fw::HandlerSpec kHostHandlers[] = {
    FW_ON(surface, Raster_Changed, &Host::surface_Raster_Changed),
    FW_ON(surface, MeasuringUnit_Changed, &Host::surface_MeasuringUnit_Changed),
};

Host::Host() {
  SetWidth(800);
  SetHeight(300);
  fw::BuildForm(*this, kHostControls, kHostHandlers);
}

// A control's left and top in the surface's coordinates.
std::pair<int, int> InSurface(const fw::RectControl &c, const cntBuilder &s) {
  // Adds up the offsets of the parents and stops before the surface, whose own position must not
  // count. A child at 5 in a parent at 46 gives 51. A missing parent ends the walk as well.
  int x = c.Left(), y = c.Top();
  for (const fw::RectControl *p = c.Parent(); p && p != &s; p = p->Parent()) x += p->Left(), y += p->Top();
  return {x, y};
}

const fw::Color kWhite = fw::Color::RGB(255, 255, 255);
// Pixels are compared for exact equality with these colours, so a raster or frame line drawn with
// softened edges would fail the buffer tests.
const fw::Color kRaster = fw::Color::RGB(195, 255, 255);
const fw::Color kMargin = fw::Color::RGB(0, 0, 255);

// Gives each test a freshly opened surface and checks afterwards that no announced dialog was left
// unanswered.
class SurfaceView : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // Comes before the window is made, so the report file types are registered by the time a test
    // creates, saves or closes a layout.
    InitReportFileTypes();
    host = fw::New<Host>();
    host->Show();
    fw::testing::ProcessEvents();
    // Opening the surface may already have reported a unit or raster, so the record starts empty
    // after the pending events have run.
    host->events.clear();
  }
  void TearDown() override {
    if (!host->IsClosed()) {
      // The answer to the save question is queued only when a changed layout is still open. Queued
      // without need, it would stay pending and fail the count below.
      if (S().Report_Current() && S().Report_IsModified()) Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    // An expectation that no dialog used up means that a question the test counted on never came.
    // The list is cleared afterwards so that the leftover cannot answer a dialog of the next test.
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
  }
  cntBuilder &S() const { return host->S(); }
  // A new layout (A4 portrait, 15 mm margins) with `pages` pages.
  fw::Ref<CQVRReport> NewLayout(int pages = 1) {
    // The answer has to be waiting before Report_New runs, because the call asks for the new
    // layout's settings.
    support::AnswerNewLayout();
    S().Report_New();
    fw::Ref<CQVRReport> r = S().Report_Current();
    // A new layout has one page already, so the loop starts at 1: for three pages it adds two. The
    // pages go straight into the report, and the surface's lists learn of them through loadPages.
    for (int i = 1; i < pages; ++i) r->Page_AddNew();
    S().loadPages();
    return r;
  }
  // Makes a rectangle that belongs to no page yet. Its place counts from the page margins in
  // pixels of 72 to the inch, and drawing scales it by the zoom's resolution divided by 72.
  static fw::Ref<CQVRRectangle_Builder> Rect(const char *name, double l, double t, double w, double h) {
    auto e = fw::New<CQVRRectangle_Builder>();
    e->Name = name;
    e->Left_Pixel = l, e->Top_Pixel = t, e->Width_Pixel = w, e->Height_Pixel = h;
    return e;
  }
  fw::Ref<Host> host;
};

TEST_F(SurfaceView, AreasFollowTheStartAdjustmentsTheFirstActivationAndTheSize) {
  cntBuilder &s = S();
  // One expected place in the surface's coordinates. The control is held by pointer because
  // btnDelete can give back null.
  struct Geo {
    const char *name;
    fw::RectControl *c;
    int left, top, width, height;
  };
  // The areas fit together: the vertical bar starts at 51 + 522 = 573, where the page view ends,
  // and the property area starts at 106, where the selection area ends, reaching 106 + 194 = 300,
  // the surface's height.
  const std::vector<Geo> afterInit = {
      {"cnvPreview_Container", &s.cnvPreview_Container(), 46, 0, 544, 300},
      {"cnvPreview", &s.cnvPreview(), 51, 5, 522, 249},
      {"scbPreview_Vertical", &s.scbPreview_Vertical(), 573, 5, 16, 249},
      {"scbPreview_Horizontal", &s.scbPreview_Horizontal(), 51, 256, 522, 16},
      {"Separator1", &s.Separator1(), 47, 270, 542, 4},
      {"cnvSelection", &s.cnvSelection(), 593, 0, 206, 106},
      {"cnvVerlauf2", &s.cnvVerlauf2(), 594, 1, 204, 20},
      {"labLabel1", &s.labLabel1(), 597, 28, 61, 20},
      {"lstPages", &s.lstPages(), 663, 28, 107, 20},
      {"lstElements", &s.lstElements(), 663, 58, 107, 20},
      {"btnDelete 1", s.btnDelete(1), 774, 58, 20, 21},
      {"cnvProperty", &s.cnvProperty(), 593, 106, 206, 194},
      {"lblPosInfo", &s.lblPosInfo(), 71, 277, 87, 20},
  };
  // A failed ASSERT leaves just this lambda: a missing control ends its table before the pointer
  // is used, while the test itself goes on.
  auto check = [&](const std::vector<Geo> &table) {
    for (const Geo &g : table) {
      SCOPED_TRACE(g.name);
      ASSERT_NE(g.c, nullptr);
      EXPECT_EQ(InSurface(*g.c, s), std::make_pair(g.left, g.top));
      EXPECT_EQ(g.c->Width(), g.width);
      EXPECT_EQ(g.c->Height(), g.height);
    }
  };
  check(afterInit);
  // The delete buttons have the indexes 0 for the page and 1 for the element; an index past them
  // gives null instead of failing.
  EXPECT_EQ(s.btnDelete(2), nullptr);
  // The page view's opening shows the position 0, 0 in the number format.
  EXPECT_EQ(s.lblPosInfo().Text(), FormatNumber(0, 2) + " ; " + FormatNumber(0, 2));
  EXPECT_TRUE(s.lblRaster().Visible());  // until the first resize

  s.Event_Activate();
  // The status bar's controls are checked from here on, since the first activation puts them in
  // their final places.
  const std::vector<Geo> afterActivation = {
      {"sepRaster", &s.sepRaster(), 159, 274, 5, 24},
      {"lblRaster", &s.lblRaster(), 163, 277, 64, 20},
      {"lstRaster", &s.lstRaster(), 231, 277, 80, 20},
      {"chkShowRaster", &s.chkShowRaster(), 317, 277, 72, 20},
      {"sepZoom", &s.sepZoom(), 393, 274, 5, 24},
      {"lstZoom", &s.lstZoom(), 400, 277, 80, 20},
      {"lstMeasuring", &s.lstMeasuring(), 485, 277, 101, 20},
  };
  check(afterActivation);
  EXPECT_EQ(s.lstZoom().TextFont().Utf8(), "SmallSystem");
  s.Event_Deactivate();
  s.Event_Activate();  // a second activation moves nothing
  check(afterActivation);
  s.Event_Deactivate();

  // Wider by d: the right-hand areas move, the page view widens; the raster
  // caption shows from a width of 801.
  s.SetWidth(830);
  fw::testing::ProcessEvents();
  EXPECT_EQ(InSurface(s.cnvSelection(), s).first, 623);
  EXPECT_EQ(s.cnvSelection().Width(), 206);
  EXPECT_EQ(s.cnvPreview().Width(), 552);
  EXPECT_EQ(InSurface(s.lstZoom(), s).first, 430);
  EXPECT_EQ(InSurface(s.sepRaster(), s).first, 159);
  EXPECT_TRUE(s.lblRaster().Visible());
  s.SetWidth(800);
  fw::testing::ProcessEvents();
  // At this same width the caption was visible after opening. Its visibility is decided when a
  // resize is handled, not when the surface is made.
  EXPECT_FALSE(s.lblRaster().Visible());
  // Taller by d: the page view and the property area grow, the status bar
  // moves down, the selection area stays.
  s.SetHeight(340);
  fw::testing::ProcessEvents();
  EXPECT_EQ(s.cnvPreview().Height(), 289);
  EXPECT_EQ(InSurface(s.lstZoom(), s).second, 317);
  EXPECT_EQ(s.cnvProperty().Height(), 234);
  EXPECT_EQ(s.cnvSelection().Height(), 106);
}

TEST_F(SurfaceView, ActivationHoldsTheZoomResolutionAndGivesTheOldOneBack) {
  cntBuilder &s = S();
  // Opening set the zoom's resolution already.
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 108);
  // A value that belongs to none of the zooms used here, so the 180 read next can only come from
  // Zoom_Set, which sets the resolution even before the surface is activated.
  modPrintingGlobals::SetResolution_DPI(288);
  s.Zoom_Set(3);
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 180);
  // Stands for a resolution set elsewhere. Activation has to remember these 96 before it puts the
  // zoom's 180 in their place.
  modPrintingGlobals::SetResolution_DPI(96);
  s.Event_Activate();
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 180);
  // A zoom change while active replaces the resolution in use but not the remembered one:
  // deactivation gives back 96, neither 180 nor 240.
  s.Zoom_Set(5);
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 240);
  s.Event_Deactivate();
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 96);
  // The resolution is global and outlives the test, so it does not stay at the 96 used here.
  modPrintingGlobals::SetResolution_DPI(288);
}

TEST_F(SurfaceView, PreferencesGoOutInTheirOrderAndComeBackUnitFirst) {
  cntBuilder &s = S();
  fw::Ref<CNamedValues> p = s.Designer_Preferences();
  ASSERT_EQ(p->Count(), 4);
  // The order of the entries is part of what is checked, since names and values are compared by
  // index.
  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"zoom", "1"}, {"measuringunit", "1"}, {"rastershow", "1"}, {"rasterwidth", "2"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p->Name(i).Utf8(), defaults[i].first);
    EXPECT_EQ(p->Value(i).StringValue().Utf8(), defaults[i].second);
  }
  // Given back: nothing changes.
  s.SetDesigner_Preferences(p);
  EXPECT_EQ(s.Zoom(), 1);
  EXPECT_EQ(s.MeasuringUnit(), 1);
  EXPECT_EQ(s.Raster(), 2);
  EXPECT_TRUE(s.Raster_Visible());

  // One preference given by itself and the whole state expected after it, starting from zoom 1,
  // unit 1, raster 2 and a visible raster.
  struct Case {
    const char *name;
    fw::Variant value;
    int zoom, unit, raster;
    bool shown;
  };
  // Names match whatever their letter case. Values out of range fall back to a fixed value instead
  // of keeping the old one: zoom 6 and -1 become 0, unit 4 and 0 become 1, raster 7 becomes 0. The
  // raster is hidden by "false" in any case, even with blanks around it, and by "0"; "no", an
  // empty text and 2 show it.
  const Case cases[] = {
      {"zoom", 6, 0, 1, 2, true},
      {"ZOOM", 4, 4, 1, 2, true},
      {"Zoom", -1, 0, 1, 2, true},
      {"measuringunit", 4, 1, 1, 2, true},
      {"measuringunit", 0, 1, 1, 2, true},
      {"rasterwidth", 7, 1, 1, 0, true},
      {"rastershow", String("FALSE"), 1, 1, 2, false},
      {"rastershow", String(" false "), 1, 1, 2, false},
      {"rastershow", String("0"), 1, 1, 2, false},
      {"rastershow", String("no"), 1, 1, 2, true},
      {"rastershow", String(""), 1, 1, 2, true},
      {"rastershow", 2, 1, 1, 2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.value.StringValue().Utf8());
    // From the starting values each time.
    s.Zoom_Set(1), s.MeasuringUnit_Set(1), s.Raster_Set(2), s.SetRaster_Visible(true);
    auto one = fw::New<CNamedValues>();
    one->Append(c.name, c.value, false);
    // The list holds a single entry, so the other three expected values also prove that a
    // preference not given leaves its setting alone.
    s.SetDesigner_Preferences(one);
    EXPECT_EQ(s.Zoom(), c.zoom);
    EXPECT_EQ(s.MeasuringUnit(), c.unit);
    EXPECT_EQ(s.Raster(), c.raster);
    // Index -1 reads the chosen row. The list has to show the same key as the raster in force,
    // also after a fallback to 0.
    EXPECT_EQ(s.lstRaster().Data_Key(-1).IntegerValue(), c.raster);
    EXPECT_EQ(s.Raster_Visible(), c.shown);
  }
  // Raster before unit in the list: the unit is applied first.
  auto both = fw::New<CNamedValues>();
  both->Append("rasterwidth", 3, false);
  both->Append("measuringunit", 3, false);
  s.SetDesigner_Preferences(both);
  // The key 3 is a row number whose width depends on the unit: read in inches, the row is 0.5
  // inch, and the raster's width must agree with the caption.
  EXPECT_EQ(s.lstRaster().Data_Caption(-1).Utf8(), "0.5 \"");
  EXPECT_NEAR(s.Raster_Inch(), 0.5, 1e-12);
}

TEST_F(SurfaceView, TheToolColumnPressesOneToolAndTellsTheSurface) {
  cntBuilder &s = S();
  cntBuilder_Toolbar &bar = s.cntBuilder_Toolbar1();
  // One digit per tool, in index order, so "0001000" means that tool 3 alone is pressed.
  auto pressed = [&] {
    std::string v;
    for (int i = 0; i < cntBuilder_Toolbar::kTools; ++i) v += bar.cmdTool(i)->Value() ? '1' : '0';
    return v;
  };
  EXPECT_EQ(pressed(), "1000000");
  EXPECT_EQ(s.eiBuilder_State, 0);
  EXPECT_EQ(bar.cmdTool(6)->HelpTag().Utf8(), "Bild hinzufügen...");
  EXPECT_EQ(bar.cmdTool(0)->HelpTag().Utf8(), "Elemente auswählen...");
  // Valid indexes run from 0 to kTools - 1; the first one past the end gives null.
  EXPECT_EQ(bar.cmdTool(7), nullptr);
  // The program's own pictures; tools 0 to 5 are their own mask.
  for (int i = 0; i < cntBuilder_Toolbar::kTools; ++i) {
    SCOPED_TRACE(i);
    CQGGrid_PictButton &b = *bar.cmdTool(i);
    ASSERT_TRUE(b.normalPict);
    EXPECT_EQ(b.normalPict->Width(), 20);
    EXPECT_EQ(b.normalPictMask == b.normalPict, i < 6);
    ASSERT_TRUE(b.normalPictMask);
  }
  // A click does two things that are checked apart: it moves the pressed mark within the column
  // and passes the tool's index to the surface as its state.
  fw::testing::Sim::Click(*bar.cmdTool(3), 10, 10);
  EXPECT_EQ(pressed(), "0001000");
  EXPECT_EQ(s.eiBuilder_State, 3);
  fw::testing::Sim::Click(*bar.cmdTool(3), 10,
                          10);  // pressed again: stays pressed
  EXPECT_EQ(pressed(), "0001000");
  EXPECT_EQ(s.eiBuilder_State, 3);
  // No tool has the index 7, so all buttons come up. Setting the state from code does not tell the
  // surface, which therefore keeps 3.
  bar.setButtonState(7);
  EXPECT_EQ(pressed(), "0000000");
  EXPECT_EQ(s.eiBuilder_State, 3);  // no event
}

TEST_F(SurfaceView, ThePageBufferHoldsPaperRasterAndMarginsAtTheZoom) {
  cntBuilder &s = S();
  NewLayout();
  // The buffer's size at a zoom, then the margin frame's left, top, width and height within it,
  // all in buffer pixels.
  struct Case {
    int zoom;
    int w, h;
    int x0, y0, fw, fh;
  };
  // A4 is 595 x 842 pixels at 72 dpi and twice that at zoom 2. The 15 mm margin is 42.52 pixels,
  // cut to 42, or 85.04, cut to 85. The frame's width is 595 - 2 x 42.52 = 509.96, cut to 509, and
  // at zoom 2 it is 1190 - 170.08 = 1019.92, cut to 1019.
  const Case cases[] = {{0, 595, 842, 42, 42, 509, 756}, {2, 1190, 1684, 85, 85, 1019, 1513}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.zoom);
    s.Zoom_Set(c.zoom);
    s.fillBuffer();
    fw::Ref<fw::Picture> b = s.PageBuffer();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Width(), c.w);
    EXPECT_EQ(b->Height(), c.h);
    // Half way down the frame and 3 pixels more, to stay between two horizontal raster lines. At
    // zoom 0 this is 423, with lines near 411 and 425; on a line, the white pixels expected below
    // would be raster coloured.
    const int mid = c.y0 + c.fh / 2 + 3;
    EXPECT_EQ(b->Pixel(c.x0, mid), kMargin);
    EXPECT_EQ(b->Pixel(c.x0 + c.fw - 1, mid), kMargin);
    EXPECT_EQ(b->Pixel(c.x0 + c.fw, mid), kWhite);
    EXPECT_EQ(b->Pixel(c.x0 - 1, mid), kWhite);
    // The first raster line one 5 mm step inside the left margin.
    const double d = modPrintingGlobals::MMToPixel(5) * (c.zoom == 0 ? 1.0 : 2.0);
    const int first = static_cast<int>(c.x0 + d);
    EXPECT_EQ(b->Pixel(first, mid), kRaster);
    EXPECT_EQ(b->Pixel(first - 1, mid), kWhite);
    EXPECT_EQ(b->Pixel(c.x0 + 1, mid), kWhite);
    // Every raster line ends at the frame: nothing of it right of or below.
    const int firstRow = static_cast<int>(c.y0 + d);
    // Where a raster line meets the frame, the frame's colour wins, so the margins have to be
    // drawn after the raster.
    EXPECT_EQ(b->Pixel(first, c.y0 + c.fh - 1), kMargin);
    EXPECT_EQ(b->Pixel(first, c.y0 + c.fh), kWhite);
    EXPECT_EQ(b->Pixel(first, c.y0 - 1), kWhite);
    EXPECT_EQ(b->Pixel(c.x0 + c.fw - 1, firstRow), kMargin);
    EXPECT_EQ(b->Pixel(c.x0 + c.fw, firstRow), kWhite);
    EXPECT_EQ(b->Pixel(c.x0 - 1, firstRow), kWhite);
  }
  // No raster while it is hidden, or its key is 0 (a step of 0).
  s.Zoom_Set(0);
  // Column 56, the first vertical raster line at zoom 0. The same pixel is read after each change
  // below, and PageBuffer must already hold the new drawing without a call to fillBuffer.
  const int first = static_cast<int>(42 + modPrintingGlobals::MMToPixel(5));
  s.SetRaster_Visible(false);
  EXPECT_EQ(s.PageBuffer()->Pixel(first, 300), kWhite);
  s.SetRaster_Visible(true);
  EXPECT_EQ(s.PageBuffer()->Pixel(first, 300), kRaster);
  s.Raster_Set(0);
  EXPECT_EQ(s.Raster(), 0);
  EXPECT_EQ(s.Raster_Pixel(), 0);
  EXPECT_EQ(s.PageBuffer()->Pixel(first, 300), kWhite);
}

TEST_F(SurfaceView, ScrollOffsetsStayInsideTheBufferThroughZoomResizeAndScroll) {
  cntBuilder &s = S();
  NewLayout();
  s.Zoom_Set(2);  // 1190 x 1684 in a view of 522 x 249
  s.fillBuffer();
  fw::ScrollBar &h = s.scbPreview_Horizontal();
  fw::ScrollBar &v = s.scbPreview_Vertical();
  EXPECT_TRUE(h.Enabled());
  EXPECT_EQ(h.Maximum(), 67);  // (1190 - 522) / 10 + 1
  // By the same rule as above: (1684 - 249) / 10 in whole numbers is 143, and 1 more gives 144.
  EXPECT_EQ(v.Maximum(), 144);
  h.SetValue(67);
  v.SetValue(144);
  // The last position shows the buffer's last pixels, never beyond.
  EXPECT_EQ(s.OffsetX(), 1190 - 522);
  EXPECT_EQ(s.OffsetY(), 1684 - 249);
  {
    // The view shows the buffer from the offsets: its last pixels are the
    // buffer's last ones.
    fw::Picture view(s.cnvPreview().Width(), s.cnvPreview().Height());
    s.cnvPreview_Paint(s.cnvPreview(), *view.Graphics());
    fw::Ref<fw::Picture> b = s.PageBuffer();
    for (auto [x, y] : {std::pair{0, 0}, {521, 248}, {300, 100}, {521, 0}})
      EXPECT_EQ(view.Pixel(x, y), b->Pixel(668 + x, 1435 + y)) << x << "," << y;
    // The margin frame's right edge lies where the buffer has it.
    EXPECT_EQ(view.Pixel(85 + 1019 - 1 - 668, 1435 + 10 - 1435), kMargin);
  }
  s.Page_Move(5003);  // at the end: stays
  EXPECT_EQ(h.Value(), 67);
  // One step to the left leaves the held end position: value 66 gives a true offset of 660 again.
  s.Page_Move(5002);
  EXPECT_EQ(h.Value(), 66);
  EXPECT_EQ(s.OffsetX(), 660);
  // This direction is not a horizontal one, so the horizontal bar keeps its value.
  s.Page_Move(5000);
  EXPECT_EQ(h.Value(), 66);
  // A smaller zoom: the offsets come inside the smaller buffer.
  s.Zoom_Set(0);  // 595 x 842
  fw::testing::ProcessEvents();
  s.drawBuffer();
  ASSERT_TRUE(s.PageBuffer());
  EXPECT_LE(s.OffsetX(), 595 - 522);
  EXPECT_LE(s.OffsetY(), 842 - 249);
  // A view as wide as the buffer: the bar goes off and its offset to 0.
  s.SetWidth(900);
  fw::testing::ProcessEvents();
  EXPECT_FALSE(h.Enabled());
  EXPECT_EQ(s.OffsetX(), 0);
  EXPECT_EQ(h.Value(), 0);
  // The wheel scrolls the bar that is on, and is never taken.
  const int before = v.Value();
  EXPECT_FALSE(s.cnvPreview_MouseWheel(s.cnvPreview(), 5, 5, 3, 2));
  // The wheel event carries 3 sideways and 2 down. The horizontal part is dropped since that bar
  // is off. The vertical bar may stand at its end already, hence the limit in the expected value.
  EXPECT_EQ(v.Value(), std::min(before + 2, v.Maximum()));
  EXPECT_EQ(h.Value(), 0);
  v.SetValue(0);
  fw::testing::Sim::Wheel(s.cnvPreview(), 5, 5, 0, 3);
  EXPECT_EQ(v.Value(), 3);
  EXPECT_EQ(s.OffsetY(), 30);
}

TEST_F(SurfaceView, WithoutAPageTheViewShowsTheHintAndABufferThatCannotBeMadeShowsNothing) {
  cntBuilder &s = S();
  // A known resolution, so that the check further down shows that rendering the hint leaves it as
  // it was.
  modPrintingGlobals::SetResolution_DPI(108);
  s.SetPreview_Hint("Kein Formular geladen");
  fw::Ref<fw::Picture> b = s.PageBuffer();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Width(), s.cnvPreview().Width());
  EXPECT_EQ(b->Height(), s.cnvPreview().Height());
  EXPECT_FALSE(s.scbPreview_Horizontal().Enabled());
  EXPECT_FALSE(s.scbPreview_Vertical().Enabled());
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 108);
  // Some hint pixels lie in the lower half, none in the upper.
  bool below = false, above = false;
  // A pixel near the corner gives the background colour, so the test does not depend on which
  // colour the surface uses.
  const fw::Color fill = b->Pixel(1, 1);
  // Reads every second column, which is enough to meet the letters. The lower half starts at row
  // Height / 2, and a single differing pixel above it is a failure.
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); x += 2)
      if (b->Pixel(x, y) != fill) (y >= b->Height() / 2 ? below : above) = true;
  EXPECT_TRUE(below);
  EXPECT_FALSE(above);
  // A view of no size: no buffer, and no endless rendering.
  s.cnvPreview().SetWidth(0);
  s.Refresh_Preview(true);
  s.drawBuffer();
  // Runs what the refresh left waiting: a render that keeps asking for another one because it got
  // no buffer would show up here.
  fw::testing::ProcessEvents();
  EXPECT_FALSE(s.PageBuffer());
}

TEST_F(SurfaceView, UnitsRasterStepsAndSnapping) {
  cntBuilder &s = S();
  // The starting raster is 5 mm, and 5 / 25.4 x 72 is 14.1732 pixels.
  EXPECT_NEAR(s.Raster_Pixel(), 14.1732, 1e-4);
  s.MeasuringUnit_Set(2);
  // The raster's key stays 2 and so no raster event comes, although the width behind the key goes
  // from 5 mm to 10 pixels.
  EXPECT_EQ(host->events, (std::vector<std::string>{"unit 2"}));  // no raster change
  EXPECT_EQ(s.Raster(), 2);
  EXPECT_NEAR(s.Raster_Pixel(), 10, 1e-9);
  std::vector<std::string> captions;
  for (int i = 0; i < s.lstRaster().Data_Count(); ++i) captions.push_back(s.lstRaster().Data_Caption(i).Utf8());
  EXPECT_EQ(captions, (std::vector<std::string>{"Ohne", "5 px", "10 px", "20 px"}));
  // The smallest width is that of row 1, since row 0 ("Ohne") means no raster. It does not depend
  // on the chosen row, which is still 2.
  EXPECT_EQ(s.MinRasterWidth_Pixel(), 5);
  s.MeasuringUnit_Set(3);
  s.Raster_Set(1);
  EXPECT_EQ(s.lstRaster().Data_Caption(-1).Utf8(), "0.1 \"");
  // The same step in three measures: 0.1 inch is 2.54 mm and, at 72 to the inch, 7.2 pixels.
  EXPECT_NEAR(s.Raster_MM(), 2.54, 1e-12);
  EXPECT_NEAR(s.Raster_Pixel(), 7.2, 1e-9);
  EXPECT_NEAR(s.MinRasterWidth_Pixel(), 7.2, 1e-9);
  s.MeasuringUnit_Set(1);
  // The smallest step in millimetres is 1 mm, which is 72 / 25.4 = 2.8346 pixels.
  EXPECT_NEAR(s.MinRasterWidth_Pixel(), 2.8346456692913, 1e-12);
  s.Raster_Set(2);
  // With a step of 5, a positive value goes up once it is past the half: 7.5 still gives 5, 7.6
  // gives 10. Negative values come out towards zero, so -3 gives 0 and -7.6 gives -5.
  const std::vector<std::pair<double, double>> snaps = {{7.4, 5}, {7.5, 5}, {7.6, 10}, {0, 0}, {-3, 0}, {-7.6, -5}};
  for (const auto &[x, want] : snaps) {
    double rx = 0, ry = 0;
    s.GetNearstRasterPoints(x, x, rx, ry);
    EXPECT_DOUBLE_EQ(rx, want) << x;
    EXPECT_DOUBLE_EQ(ry, want) << x;
  }
}

TEST_F(SurfaceView, ListsShowPagesAndElementsAndTheSelectionKeepsElementsNotNames) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout(3);
  // Two elements of one name (letter case aside), and one without a name.
  auto a = Rect("Box", 0, 0, 50, 50), b = Rect("box", 30, 30, 50, 50), c = Rect("", 200, 200, 20, 20);
  r->Page_Get(2)->AddElement(a);
  r->Page_Get(2)->AddElement(b);
  r->Page_Get(2)->AddElement(c);
  // The elements were added to the page directly, so the surface has to read its lists anew.
  s.loadPages();
  std::vector<std::string> pages;
  for (int i = 0; i < s.lstPages().Data_Count(); ++i) pages.push_back(s.lstPages().Data_Caption(i).Utf8());
  EXPECT_EQ(pages, (std::vector<std::string>{"Seite 1", "Seite 2", "Seite 3"}));
  // The first page is shown and holds no elements: the one row is the page's own entry.
  EXPECT_EQ(s.lstElements().Data_Count(), 1);
  s.lstPages().SetSel_Index(1);
  // The page's entry comes first, so the element with number n on the page stands in row n. The
  // keys are the objects themselves, which is what keeps the two boxes of one name apart.
  ASSERT_EQ(s.lstElements().Data_Count(), 4);
  EXPECT_EQ(s.lstElements().Data_Caption(0).Utf8(), "Seite");
  EXPECT_EQ(s.lstElements().Data_Key(0).ObjectValue().get(), r->Page_Get(2).get());
  EXPECT_EQ(s.lstElements().Data_Key(2).ObjectValue().get(), b.get());
  EXPECT_EQ(s.Page_Current().get(), r->Page_Get(2).get());

  // One element after the other: only the last stays selected.
  s.lstElements().SetSel_Index(1);
  s.lstElements().SetSel_Index(2);
  ASSERT_EQ(s.Selection().size(), 1u);
  EXPECT_EQ(s.Selection()[0].get(), b.get());
  EXPECT_TRUE(b->Selected());
  EXPECT_FALSE(a->Selected());
  EXPECT_TRUE(dynamic_cast<cntBuilder_Property_Rectangle *>(s.curEmbededControl()));

  // Kept and restored by identity: the two of one name are not confused.
  s.Event_Change_Element(fw::Variant(c), false, true);
  s.Event_Change_Element(fw::Variant(a), false, true);
  ASSERT_EQ(s.Selection().size(), 3u);
  EXPECT_TRUE(dynamic_cast<cntBuilder_Property_Multi *>(s.curEmbededControl()));
  // Has to come before loadElements, which empties the selection. Restoring brings back the order
  // of selecting, b, c, a, and not the order on the page.
  s.Sel_Store();
  s.loadElements(2);
  EXPECT_TRUE(s.Selection().empty());
  s.Sel_Restore();
  ASSERT_EQ(s.Selection().size(), 3u);
  EXPECT_EQ(s.Selection()[0].get(), b.get());
  EXPECT_EQ(s.Selection()[1].get(), c.get());
  EXPECT_EQ(s.Selection()[2].get(), a.get());
  // A page change drops the selection and its marks.
  s.lstPages().SetSel_Index(0);
  EXPECT_TRUE(s.Selection().empty());
  EXPECT_FALSE(a->Selected() || b->Selected() || c->Selected());
  EXPECT_TRUE(dynamic_cast<cntBuilder_Property_Page *>(s.curEmbededControl()));
}

TEST_F(SurfaceView, EachPanelIsMadeOnceAndScrollsWhenTaller) {
  cntBuilder &s = S();
  const auto &panels = s.EmbededControls();
  ASSERT_EQ(panels.size(), 8u);
  // The names stand in the order of the panels, since both are read with the same index. The
  // numbers 0, 2 and 7 used further down refer to this order.
  const char *const names[] = {"cntBuilder_Property_Page",      "cntBuilder_Property_Text",
                               "cntBuilder_Property_Rectangle", "cntBuilder_Property_Oval",
                               "cntBuilder_Property_Line",      "cntBuilder_Property_Image",
                               "cntBuilder_Property_CheckBox",  "cntBuilder_Property_Multi"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(s.getEmbededControl(names[i]), panels[i].get());
    EXPECT_EQ(panels[i]->Left(), 4);
    EXPECT_EQ(panels[i]->Top(), 5);
    EXPECT_FALSE(panels[i]->Visible());  // no layout open: none is shown
    EXPECT_EQ(panels[i]->ParentContainer(), &s);
  }
  // A panel is found by its full class name, not by the element's kind.
  EXPECT_EQ(s.getEmbededControl("Rectangle"), nullptr);
  // With no layout open the current panel is the one for several elements, the last of the eight,
  // though it stays hidden.
  EXPECT_EQ(s.curEmbededControl(), panels[7].get());

  fw::Ref<CQVRReport> r = NewLayout();
  auto rect = Rect("R", 0, 0, 10, 10);
  r->Page_Get(1)->AddElement(rect);
  s.loadElements(1);
  EXPECT_EQ(s.curEmbededControl(), panels[0].get());
  s.SetMeasuringUnit(3);
  EXPECT_EQ(panels[0]->MeasuringUnit(), 3);
  s.lstElements().SetSel_Index(1);
  EXPECT_EQ(s.curEmbededControl(), panels[2].get());
  EXPECT_EQ(panels[2]->Element_Print().get(), rect.get());
  // The unit was changed while another panel was showing, so a panel has to get the current unit
  // when its turn comes.
  EXPECT_EQ(panels[2]->MeasuringUnit(), 3);
  EXPECT_FALSE(panels[0]->Visible());
  EXPECT_EQ(s.EmbededControls().size(), 8u);

  // Taller than the area: the bar, 25 pixels a step.
  fw::Canvas &embed = s.cnvProperty_Embed();
  CBuilder_Property &p = *s.curEmbededControl();
  // The page's panel, taller than the area, may have shown the bar already:
  // start from a panel that fits.
  p.SetHeight(embed.Height());
  s.Scrollbar_Adjust_Property();
  ASSERT_FALSE(s.scbPropertyBar().Visible());
  p.SetHeight(embed.Height() + 1);
  s.Scrollbar_Adjust_Property();
  EXPECT_TRUE(s.scbPropertyBar().Visible());
  // The steps are rounded up: 1 pixel too many needs 1 step, and 411 / 25 = 16.44 needs 17.
  EXPECT_EQ(s.scbPropertyBar().Maximum(), 1);
  // While the bar shows, the panels' area is narrower: 167 instead of the 206 - 4 = 202 it has
  // without the bar.
  EXPECT_EQ(embed.Width(), 167);
  p.SetHeight(embed.Height() + 411);
  s.Scrollbar_Adjust_Property();
  EXPECT_EQ(s.scbPropertyBar().Maximum(), 17);
  s.scbPropertyBar().SetValue(17);
  // Scrolling moves the panel up from its place at 5, by 17 steps of 25 pixels.
  EXPECT_EQ(p.Top(), 5 - 425);
  // A panel that fits again must also undo the scrolling. If the bar vanished with its value kept,
  // the panel's upper part would stay out of reach.
  p.SetHeight(embed.Height());
  s.Scrollbar_Adjust_Property();
  EXPECT_FALSE(s.scbPropertyBar().Visible());
  EXPECT_EQ(s.scbPropertyBar().Value(), 0);
  EXPECT_EQ(embed.Width(), s.cnvProperty().Width() - 4);
  EXPECT_EQ(p.Top(), 5);
}

TEST_F(SurfaceView, NewNamesCountOnAndPagesGoWithoutAQuestion) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout(2);
  fw::Ref<CQVRPage> page = r->Page_Get(1);
  struct Case {
    std::vector<const char *> names;
    const char *want;
  };
  // The new number is one above the highest in use, not the first gap: Text1 and Text3 give Text4.
  // Numbers compare as numbers, so Text10 beats Text9, and letter case does not matter. Names
  // without a number, with other text behind the word or of another kind do not count.
  const Case cases[] = {
      {{}, "Text1"},       {{"Text1", "Text3"}, "Text4"}, {{"text7"}, "Text8"},         {{"Text9", "Text10"}, "Text11"},
      {{"Text"}, "Text1"}, {{"Textblock"}, "Text1"},      {{"Oval2", "Line5"}, "Text1"}};
  for (const Case &c : cases) {
    auto p = fw::New<CQVRPage>();
    for (const char *n : c.names) p->AddElement(Rect(n, 0, 0, 1, 1));
    EXPECT_EQ(s.CreateUniqueName("Text", p).Utf8(), c.want) << c.want;
  }
  page->AddElement(Rect("Rectangle4", 0, 0, 1, 1));
  EXPECT_EQ(s.CreateUniqueName("Rectangle", nullptr).Utf8(),
            "Rectangle5");  // the shown page

  Expect::SaveFile(String(::testing::TempDir() + "surface_view_pages.kdf"));
  // Saving takes the changed mark away, so that the mark seen after the next deletion can only
  // come from that deletion.
  ASSERT_EQ(s.Report_Save(false), 1);
  s.Report_PageDelete(7);  // no such page: nothing goes, still marked
  EXPECT_EQ(r->Page_Count(), 2);
  EXPECT_TRUE(s.Report_IsModified());
  s.lstPages().SetSel_Index(1);
  s.Report_PageDelete(1);
  EXPECT_EQ(r->Page_Count(), 1);
  EXPECT_EQ(s.lstPages().Data_Count(), 1);
  // The caption is the page's position and not a fixed name, so the page that was second is now
  // "Seite 1".
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 1");
  // No file dialog is announced this time: the layout already has its file. Saved like this, it
  // also closes without a question in TearDown.
  EXPECT_EQ(s.Report_Save(false), 1);
}

TEST_F(SurfaceView, AUnitChangeReachesTheShownPanelWithoutReplacingIt) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout();
  auto a = Rect("A", 0, 0, 10, 10), b = Rect("B", 20, 20, 10, 10);
  r->Page_Get(1)->AddElement(a);
  r->Page_Get(1)->AddElement(b);
  s.loadElements(1);
  // The panel is kept by pointer, to see that a unit change reaches this very panel and leaves it
  // with its page.
  CBuilder_Property *page = s.curEmbededControl();
  ASSERT_TRUE(dynamic_cast<cntBuilder_Property_Page *>(page));
  s.MeasuringUnit_Set(2);
  EXPECT_EQ(page->MeasuringUnit(), 2);
  EXPECT_EQ(page->Element_Page().get(), r->Page_Get(1).get());
  // Several selected: the panel of the selection stays and takes the unit.
  s.lstElements().SetSel_Index(1);
  s.Event_Change_Element(fw::Variant(b), false, true);
  CBuilder_Property *multi = s.curEmbededControl();
  ASSERT_TRUE(dynamic_cast<cntBuilder_Property_Multi *>(multi));
  s.MeasuringUnit_Set(3);
  EXPECT_EQ(s.curEmbededControl(), multi);
  EXPECT_EQ(multi->MeasuringUnit(), 3);
  EXPECT_EQ(s.Selection().size(), 2u);
}

TEST_F(SurfaceView, ALayoutWithoutPagesShowsEmptyListsAndTheHint) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout();
  // Takes the only page out of the report behind the surface's back. The layout stays open, which
  // is a different state from having none.
  r->Page_Delete(1);
  s.loadPages();
  EXPECT_EQ(s.lstPages().Data_Count(), 0);
  EXPECT_EQ(s.lstElements().Data_Count(), 0);
  EXPECT_FALSE(s.curEmbededControl()->Visible());
  s.drawBuffer();
  ASSERT_TRUE(s.PageBuffer());
  // With no page to draw, the buffer has the view's size and not that of a page, so there is
  // nothing to scroll.
  EXPECT_EQ(s.PageBuffer()->Width(), s.cnvPreview().Width());
  EXPECT_FALSE(s.scbPreview_Vertical().Enabled());
}

TEST_F(SurfaceView, TheListsHandTheFocusOnInTheirOrder) {
  cntBuilder &s = S();
  // The chain runs from zoom over unit and page to the elements, and from there into the property
  // panel.
  EXPECT_EQ(s.lstZoom().GetNextFocusControl(), &s.lstMeasuring());
  EXPECT_EQ(s.lstMeasuring().GetNextFocusControl(), &s.lstPages());
  EXPECT_EQ(s.lstPages().GetNextFocusControl(), &s.lstElements());
  // Tab leaves the element list for the shown panel's first field (the
  // panel of several elements shows before a layout is open).
  ASSERT_NE(s.curEmbededControl()->FirstControl(), nullptr);
  EXPECT_EQ(s.lstElements().GetNextFocusControl(), s.curEmbededControl()->FirstControl());
  // The raster list has neither handler set, so it names no successor and does nothing of its own
  // when it gets the focus.
  EXPECT_FALSE(s.lstRaster().OnGetNextFocusControl);
  EXPECT_FALSE(s.lstRaster().OnGotFocus);
  // A list taking the focus ends the page view's turn.
  NewLayout();
  fw::testing::Sim::Click(s.cnvPreview(), 20, 20);
  EXPECT_TRUE(s.PreviewActive());
  s.lstZoom().SetFocus();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(s.PreviewActive());
}

TEST_F(SurfaceView, ElementsAreDrawnFromTheMarginsAtTheZoomAndTheViewFollowsTheRasterChoices) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout();
  auto box = Rect("Box", 100, 50, 40, 20);
  box->FillRectangle = true;
  box->FillColor = fw::Color::RGB(200, 0, 0);
  r->Page_Get(1)->AddElement(box);
  // Without a raster, no raster line can run through the pixels read below, which have to be
  // exactly red or white.
  s.Raster_Set(0);
  const fw::Color red = fw::Color::RGB(200, 0, 0);
  for (int zoom : {0, 5}) {
    SCOPED_TRACE(zoom);
    s.Zoom_Set(zoom);
    s.drawBuffer();
    // The factor from layout pixels to buffer pixels: 1 at zoom 0 and 240 / 72 = 3.33 at zoom 5.
    // With a left margin of 42.52, the box starts at column 142 or 475.
    const double k = (zoom == 0 ? 72 : 240) / 72.0;
    const int x = static_cast<int>((100 + r->BorderLeft_Pixel()) * k),
              y = static_cast<int>((50 + r->BorderTop_Pixel()) * k);
    fw::Ref<fw::Picture> b = s.PageBuffer();
    ASSERT_TRUE(b);
    // The points keep a few pixels away from the edges, where a border or a cut fraction could
    // decide the colour. The far ones lie at 38 of 40 across and 18 of 20 down, and at 42, just
    // past the right edge.
    EXPECT_EQ(b->Pixel(x + 4, y + 4), red);
    EXPECT_EQ(b->Pixel(static_cast<int>(x + 38 * k), static_cast<int>(y + 18 * k)), red);
    EXPECT_EQ(b->Pixel(x - 3, y - 3), kWhite);
    EXPECT_EQ(b->Pixel(static_cast<int>(x + 42 * k), y + 4), kWhite);
  }
  // A raster chosen while hidden, or the box set to what it shows, renders
  // nothing; a raster chosen while shown renders at once.
  s.SetRaster_Visible(false);
  // Rendering makes a new picture, so comparing the address shows whether anything was rendered,
  // whatever the pixels look like.
  const fw::Picture *before = s.PageBuffer().get();
  s.Raster_Set(2);
  s.SetRaster_Visible(false);
  EXPECT_EQ(s.PageBuffer().get(), before);
  s.SetRaster_Visible(true);
  EXPECT_NE(s.PageBuffer().get(), before);
  before = s.PageBuffer().get();
  s.Raster_Set(3);
  EXPECT_NE(s.PageBuffer().get(), before);
}

TEST_F(SurfaceView, TheDeleteButtonsShowTheirPictureAndThePageOneAsksFirst) {
  cntBuilder &s = S();
  for (int i : {0, 1}) {
    CQGGrid_PictButton &b = *s.btnDelete(i);
    ASSERT_TRUE(b.normalPict);
    ASSERT_TRUE(b.normalPictMask);
    EXPECT_NE(b.normalPict, b.normalPictMask);
  }
  EXPECT_EQ(s.btnDelete(0)->HelpTag().Utf8(), "Ausgewählte Seite löschen");
  EXPECT_EQ(s.btnDelete(1)->HelpTag().Utf8(), "Ausgewähltes Element löschen");
  // No answer is queued here, so a question at this point would have nothing to answer it.
  fw::testing::Sim::Click(*s.btnDelete(0), 5, 5);  // no layout: nothing
  fw::Ref<CQVRReport> r = NewLayout(2);
  s.lstPages().SetSel_Index(1);
  // The question names the shown page by its number. After the first answer both pages must still
  // be there, and after the second, queued separately, one is gone.
  Expect::Message({.title = String("Seite löschen"),
                   .message = String("Wollen Sie wirklich die Seite 2 mit allen Elementen löschen?")})
      .Answer("&Nein");
  fw::testing::Sim::Click(*s.btnDelete(0), 5, 5);
  EXPECT_EQ(r->Page_Count(), 2);
  Expect::Message({.title = String("Seite löschen")}).Answer("&Ja");
  fw::testing::Sim::Click(*s.btnDelete(0), 5, 5);
  EXPECT_EQ(r->Page_Count(), 1);
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 1");
}

// Works without the fixture, because the surface is made here but never put on a window or opened:
// these are the values it has from its construction alone.
TEST(SurfaceMade, BeforeOpeningOnlyTheUnitListHoldsRows) {
  fw::testing::Enable();
  auto s = fw::New<cntBuilder>();
  EXPECT_EQ(s->DesignWidth(), 800);
  EXPECT_EQ(s->DesignHeight(), 300);
  EXPECT_EQ(s->lstMeasuring().Data_Count(), 3);
  EXPECT_EQ(s->lstMeasuring().Data_Caption(-1).Utf8(), "Millimeter");
  for (lstPopup *l : {&s->lstZoom(), &s->lstRaster(), &s->lstPages(), &s->lstElements()}) EXPECT_EQ(l->Data_Count(), 0);
  EXPECT_FALSE(s->chkShowRaster().Value());
  EXPECT_EQ(s->lblPosInfo().Text().Utf8(), "0;0");
  EXPECT_EQ(s->cnvVerlauf2().Text.Utf8(), " Auswahl");
  EXPECT_EQ(s->cnvVerlauf1().Text.Utf8(), " Eigenschaften");
  EXPECT_EQ(s->labLabel1().Text().Utf8(), " Seite:");
  // No panel is current before opening, so code that runs this early has to expect null.
  EXPECT_FALSE(s->curEmbededControl());
}

TEST_F(SurfaceView, PrintingGivesTheShownPageOrTheChosenRangeAndKeepsTheSelection) {
  cntBuilder &s = S();
  s.Report_Print();  // no layout: nothing, no dialog
  s.Report_PrintCurPage();
  fw::Ref<CQVRReport> r = NewLayout(3);
  // Each page gets a word of its own, so the text taken from a printed file tells which pages are
  // in it.
  const char *const words[] = {"Seite-Eins", "Seite-Zwei", "Seite-Drei"};
  for (int i = 0; i < 3; ++i) {
    auto t = fw::New<CQVRText_Builder>();
    t->Name = words[i];
    t->Text = words[i];
    t->Width_Pixel = 200;
    r->Page_Get(i + 1)->Element_Add(t);
  }
  const std::string dir = ::testing::TempDir();
  // Checks the file's structure, then gives one digit per word: "010" means page 2 alone. If the
  // text cannot be read, the result is "000", which matches none of the expectations.
  auto wordsIn = [&](const std::string &pdf) {
    EXPECT_TRUE(testsupport::RunTool({"qpdf", "--check", pdf}).has_value());
    const auto text = testsupport::RunTool({"pdftotext", pdf, "-"});
    std::string found;
    for (const char *w : words) found += text && text->find(w) != std::string::npos ? '1' : '0';
    return found;
  };
  // The shown page alone, without a dialog; the chosen element keeps its mark.
  s.lstPages().SetSel_Index(1);
  // Row 1 is the page's text element. Its selection mark belongs to the designer, and it has to be
  // in place again after printing.
  s.lstElements().SetSel_Index(1);
  auto shown = s.lstElements().Data_Key(-1).ObjectValue().As<CQVRText_Builder>();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(shown->Selected());
  Expect::Print(String(dir + "surface_page.pdf"));
  s.Report_PrintCurPage();
  EXPECT_FALSE(fw::testing::Recorded::Prints().back().withDialog);
  EXPECT_EQ(wordsIn(dir + "surface_page.pdf"), "010");
  EXPECT_TRUE(shown->Selected());
  // All pages through the dialog: the range chosen there.
  Expect::Print(String(dir + "surface_range.pdf"), 2, 3);
  s.Report_Print();
  EXPECT_TRUE(fw::testing::Recorded::Prints().back().withDialog);
  EXPECT_EQ(wordsIn(dir + "surface_range.pdf"), "011");
  const auto info = testsupport::RunTool({"pdfinfo", dir + "surface_range.pdf"});
  ASSERT_TRUE(info.has_value());
  // The blanks are part of the search: they follow the column layout of the tool's output.
  EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
  // A cancelled dialog prints nothing; the mark comes back all the same.
  Expect::Print(nullptr);
  s.Report_Print();
  EXPECT_TRUE(shown->Selected());
  // Printing must leave the global resolution at the value of the current zoom, 108 for zoom 1.
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 108);
}

TEST_F(SurfaceView, DeletingTakesTheSelectedElementsThemselvesWhateverTheirNames) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout();
  fw::Ref<CQVRPage> page = r->Page_Get(1);
  // Names that would mislead a search by name: two that differ in letter case alone, an empty one,
  // and one with separator characters that would break a joined list of names.
  auto a = Rect("x", 0, 0, 10, 10), b = Rect("X", 0, 0, 10, 10), c = Rect("", 0, 0, 10, 10),
       d = Rect("a;b=c", 0, 0, 10, 10);
  for (const auto &e : {a, b, c, d}) page->AddElement(e);
  s.loadElements(1);
  Expect::SaveFile(String(::testing::TempDir() + "surface_delete.kdf"));
  // Saved first, so that the changed mark checked after the deletion comes from the deletion.
  ASSERT_EQ(s.Report_Save(false), 1);
  s.Event_Change_Element(fw::Variant(b), false, true);
  s.Event_Change_Element(fw::Variant(d), false, true);
  // Choosing d in the list leaves d alone selected, so b has to be added again for a selection of
  // two.
  s.lstElements().Sel_Key(fw::Variant(d), 0);
  s.Event_Change_Element(fw::Variant(b), false, true);
  ASSERT_EQ(s.Selection().size(), 2u);
  // An element entry chosen: the Delete command takes the selection at once.
  s.SetPreviewActive(true);
  EXPECT_TRUE(s.onCommand(405));
  ASSERT_EQ(page->Element_Count(), 2);
  // Elements count from 1. The two that stay keep their order and move up, and the list has three
  // rows: the page and these two.
  EXPECT_EQ(page->Element(1).get(), a.get());
  EXPECT_EQ(page->Element(2).get(), c.get());
  EXPECT_TRUE(s.Report_IsModified());
  ASSERT_EQ(s.lstElements().Data_Count(), 3);
  EXPECT_EQ(s.lstElements().Data_Key(2).ObjectValue().get(), c.get());
  EXPECT_TRUE(s.Selection().empty());
  EXPECT_EQ(s.Report_Save(false), 1);
}

TEST_F(SurfaceView, ArrowsMoveTheSelectionByTheRasterOrScrollOnALockedPage) {
  cntBuilder &s = S();
  fw::Ref<CQVRReport> r = NewLayout();
  auto a = Rect("A", 10, 10, 10, 10), b = Rect("B", 50, 50, 10, 10);
  r->Page_Get(1)->AddElement(a);
  r->Page_Get(1)->AddElement(b);
  s.loadElements(1);
  // At 240 dpi the page is far wider than the view, so the horizontal bar is on and can show the
  // scrolling on the locked page.
  s.Zoom_Set(5);
  s.fillBuffer();
  s.Event_Change_Element(fw::Variant(a), false, true);
  s.Event_Change_Element(fw::Variant(b), false, true);
  // The point lies at about 107, 17 in layout pixels, on neither box. The two boxes are selected
  // again afterwards, so the arrows have both to move.
  fw::testing::Sim::Click(s.cnvPreview(), 500, 200);  // the page view takes the keys
  s.Event_Change_Element(fw::Variant(a), false, true);
  s.Event_Change_Element(fw::Variant(b), false, true);
  // The step is 14.17 layout pixels whatever the zoom: elements are stored at 72 to the inch and
  // are not moved by screen pixels.
  const double step = modPrintingGlobals::MMToPixel(5);
  EXPECT_TRUE(s.onCommand(5003));
  EXPECT_NEAR(a->Left_Pixel, 10 + step, 1e-9);
  EXPECT_NEAR(b->Left_Pixel, 50 + step, 1e-9);
  EXPECT_TRUE(s.Event_KeyDown(String::FromCodePoint(31)));  // down
  EXPECT_NEAR(b->Top_Pixel, 50 + step, 1e-9);
  // Without a raster an arrow moves by one pixel, hence the - 1 after the step down.
  s.Raster_Set(0);
  EXPECT_TRUE(s.onCommand(5004));
  EXPECT_NEAR(b->Top_Pixel, 50 + step - 1, 1e-9);
  // A locked page: the view scrolls instead.
  r->Page_Get(1)->Locked = true;
  const int before = s.scbPreview_Horizontal().Value();
  EXPECT_TRUE(s.onCommand(5003));
  EXPECT_NEAR(a->Left_Pixel, 10 + step, 1e-9);
  EXPECT_EQ(s.scbPreview_Horizontal().Value(), before + 1);
  // The moves changed the layout, so closing asks. Closing it here also checks the question's
  // title, and TearDown then finds no layout open.
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  s.Report_Close(true);
}

TEST_F(SurfaceView, TheContextMenuOffersWhatTheSelectionAndThePointAllow) {
  cntBuilder &s = S();
  // Fills a new menu by calling the handler directly, at a point in the view, and gives the
  // captions with " (off)" behind disabled items. The menu itself is returned too, so that
  // submenus can be looked into.
  auto build = [&](int x, int y) {
    auto base = fw::New<fw::MenuItem>();
    EXPECT_FALSE(s.cnvPreview_ConstructContextualMenu(s.cnvPreview(), *base, x, y));
    std::vector<std::string> items;
    for (int i = 0; i < base->Count(); ++i) {
      fw::Ref<fw::MenuItem> it = base->Item(i);
      std::string t = it->Text().Utf8();
      if (!it->Enabled()) t += " (off)";
      items.push_back(t);
    }
    return std::make_pair(items, base);
  };
  EXPECT_TRUE(build(10, 10).first.empty());  // no layout
  fw::Ref<CQVRReport> r = NewLayout();
  // Two overlapping boxes and one elsewhere; 100 % and no scrolling.
  auto a = Rect("A", 0, 0, 100, 100), b = Rect("B", 50, 50, 100, 100), c = Rect("C", 300, 300, 20, 20);
  for (const auto &e : {a, b, c}) r->Page_Get(1)->AddElement(e);
  s.loadElements(1);
  auto [none, noneBase] = build(10, 10);
  EXPECT_EQ(std::vector<std::string>(none.begin(), none.begin() + 3),
            (std::vector<std::string>{"Kopieren", "Einfügen (off)", "Seite Löschen"}));
  EXPECT_EQ(std::vector<std::string>(none.begin() + 3, none.end()),
            (std::vector<std::string>{"-", "Formular-Einstellungen...", "Ansicht", "-", "Alle Seiten drucken...",
                                      "Aktuelle Seite drucken", "-", "Elementreihenfolge bearbeiten..."}));
  fw::Ref<fw::MenuItem> view = noneBase->Item(5);
  ASSERT_EQ(view->Count(), 6);
  // The submenu has one item per zoom in the order of the zoom numbers, so the mark stands at 1,
  // the current zoom.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(view->Item(i)->Checked(), i == 1) << i;

  // The overlap at page point (margin + 75, margin + 75), at 108 dpi.
  const double k = 108 / 72.0;
  // A covers 0 to 100 and B 50 to 150, so 75 lies in both. In the view this is (42.52 + 75) x 1.5
  // = 176.28, cut to 176.
  const int ox = static_cast<int>((r->BorderLeft_Pixel() + 75) * k),
            oy = static_cast<int>((r->BorderTop_Pixel() + 75) * k);
  // The selected box lies elsewhere, which separates the two influences: the third entry follows
  // the number of selected elements, while the entry for the background depends on what lies under
  // the point.
  s.Event_Change_Element(fw::Variant(c), false, true);
  auto one = build(ox, oy).first;
  EXPECT_EQ(one[2], "Element Löschen");
  EXPECT_EQ(one.back(), "Element in den Hintergrund");
  EXPECT_EQ(build(5, 5).first.back(), "Elementreihenfolge bearbeiten...");  // nothing under the point
  s.Event_Change_Element(fw::Variant(a), false, true);
  s.Event_Change_Element(fw::Variant(b), false, true);
  EXPECT_EQ(build(5, 5).first[2], "Elemente Löschen");

  // Through a right click: a zoom item applies the zoom.
  Expect::PopUp("Ansicht/150%");
  fw::testing::Sim::ContextClick(s.cnvPreview(), 20, 20);
  fw::testing::ProcessEvents();
  EXPECT_EQ(s.Zoom(), 3);
}

}  // namespace

// The mouse on the design surface's page view, through real presses, drags
// and moves: adding each kind with its tool (position by unit and raster,
// name, starting properties, the selection and the tool afterwards),
// dragging the selection (raster snap, Alt, zoom, elements of one name),
// resizing from the handle by kind (the minimum sizes, the raster snap of
// the far corner), the arrow keys sharing the move, the cursors and the
// position label in both number formats.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NewLayoutAnswer.h"
#include "common/common_locale_util.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/cntBuilder_Property_CheckBox.h"
#include "designer/cntBuilder_Property_Line.h"
#include "designer/cntBuilder_Property_Oval.h"
#include "designer/cntBuilder_Property_Rectangle.h"
#include "designer/cntBuilder_Property_Text.h"
#include "designer/cntBuilder_Toolbar.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Cursors.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;
namespace pg = modPrintingGlobals;
using fw::MouseCursor;

namespace {

// A window with a single control, the design surface, which fills its 900 x 700 area. S() finds it
// by the name given in the control table, so the two strings must agree.
class Host : public fw::Window {
 public:
  Host() {
    SetWidth(900);
    SetHeight(700);
    static const fw::ControlSpec kControls[] = {
        {"surface", -1, "cntBuilder", nullptr, 0, 0, 0, 900, 700, "LTRB", -1, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  cntBuilder& S() const { return Get<cntBuilder>("surface"); }
};

// A new layout (A4, margins 15 mm = 42.52 points) shown at 75 %: 72 dpi,
// one canvas pixel a point, so a canvas position is the page point (no
// scrolling at the start).
class Mouse : public ::testing::Test {
 protected:
  // Brings the surface to a known state: a new one-page layout that has been saved once, the
  // smallest zoom index used here, and a clock under the test's control. Dialog answers are queued
  // before the calls that open the dialogs.
  void SetUp() override {
    fw::testing::Enable();
    InitReportFileTypes();
    host = fw::New<Host>();
    host->Show();
    fw::testing::ProcessEvents();
    support::AnswerNewLayout();
    S().Report_New();
    report = S().Report_Current();
    S().loadPages();
    // Saved once, so that Saved() can clear the modified mark quietly.
    S().Report_Modified();
    // Answers the file dialog of the first save. Later calls of Saved() queue no answer, so they
    // depend on the layout having its file name from here.
    Expect::SaveFile(::testing::TempDir() + "designer_mouse_test.kdf");
    ASSERT_EQ(S().Report_Save(false), 1);
    S().Event_Activate();
    S().Zoom_Set(0);
    // From here on time moves by AdvanceMs, so whether two presses count as a double click depends
    // on the test and not on the speed of the machine.
    fw::Clock::SetOverride(3.0e9);
  }
  // Undoes the process-wide settings, the clock and the locale, as well as the window, since later
  // tests share them. A test may have closed the host itself, in which case the layout is left
  // alone.
  void TearDown() override {
    S().Event_Deactivate();
    fw::Clock::ClearOverride();
    common_test::ResetLocale();
    if (!host->IsClosed()) {
      // The answer is queued just for a modified layout, the case in which closing asks. Queued
      // without a question it would stay pending and fail the check below.
      if (S().Report_Current() && S().Report_IsModified()) Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
  }
  cntBuilder& S() const { return host->S(); }
  // The assertions end this helper and not the test that calls it; a failed save is still
  // reported, but the caller runs on.
  void Saved() {
    ASSERT_EQ(S().Report_Save(false), 1);
    ASSERT_FALSE(S().Report_IsModified());
  }
  fw::Canvas& View() const { return S().cnvPreview(); }
  fw::Ref<CQVRPage> Page() const { return report->Page_Get(1); }
  // Canvas pixels per point at the current zoom: 1 at 72 dpi. It is read anew on each call, so
  // positions stay right after Zoom_Set.
  double K() const { return pg::Resolution_DPI() / 72.0; }
  // The canvas position of a page point (points from the paper's corner).
  int CX(double px) const { return static_cast<int>(px * K() + 0.5) - S().OffsetX(); }
  // Adding 0.5 before the cast rounds positive values to the nearest pixel: MT() + 110 is 152.52
  // with the default margin and gives 153. The scroll offset comes off after rounding, which turns
  // a place on the page into a place in the view.
  int CY(double py) const { return static_cast<int>(py * K() + 0.5) - S().OffsetY(); }
  // Presses and drags at page points, each later than the double-click time.
  void Press(double px, double py, int mods = Sim::None) {
    fw::Clock::AdvanceMs(2000);
    Sim::Click(View(), CX(px), CY(py), false, mods);
    // Pending events are worked off before returning, so that a test can check the outcome
    // directly after the press.
    fw::testing::ProcessEvents();
  }
  void Drag(double px0, double py0, double px1, double py1, int mods = Sim::None) {
    fw::Clock::AdvanceMs(2000);
    Sim::Drag(View(), CX(px0), CY(py0), CX(px1), CY(py1), mods);
    fw::testing::ProcessEvents();
  }
  // Chooses a tool as a user does, by its toolbar button. 0 is the selection tool, 1 to 6 add
  // text, rectangle, line, oval, check box and image.
  void Tool(int tool) {
    S().cntBuilder_Toolbar1().cmdTool(tool)->Push();
    ASSERT_EQ(S().eiBuilder_State, tool);
  }
  // Puts an element on the page without the mouse, so no unit or raster changes its position. Name
  // and position are set before it joins the page, and the surface then loads its elements again.
  // The caller gets the same object back, not a copy.
  template <class E>
  fw::Ref<E> Add(fw::Ref<E> e, const char* name, double l, double t) {
    e->Name = name;
    e->Left_Pixel = l, e->Top_Pixel = t;
    Page()->AddElement(e);
    S().loadElements(1);
    return e;
  }
  // The size is set once the element is already on the page. That works because r and the page
  // refer to one object.
  fw::Ref<CQVRRectangle_Builder> Rect(const char* name, double l, double t, double w, double h) {
    auto r = Add(fw::New<CQVRRectangle_Builder>(), name, l, t);
    r->Width_Pixel = w, r->Height_Pixel = h;
    return r;
  }
  // Elements count from 1, so the index of the last one equals the count. The page must hold at
  // least one element. The pointer owns nothing and is good as long as the element lives.
  CQVRPrintElement* Last() const {
    return Page()->Element(Page()->Element_Count()).As<CQVRPrintElement>().get();
  }
  // The selection as plain pointers in its own order, so that comparisons test identity and order
  // and not names.
  std::vector<CQVRPrintElement*> Sel() const {
    std::vector<CQVRPrintElement*> v;
    for (const auto& e : S().Selection()) v.push_back(e.get());
    return v;
  }
  // Margins of whole points, so that at 75 % a canvas pixel is a whole
  // point from the printable area's corner.
  void WholeMargins() {
    // With the default margin, ML() + 100 is 142.52 and lands on pixel 143, 0.48 points off; with
    // 40 it is exactly pixel 140. The buffer is filled again because the printable area has moved.
    report->Set_BorderWidth_Pixel(40, 40, 40, 40);
    S().fillBuffer();
  }
  double ML() const { return report->BorderLeft_Pixel(); }
  double MT() const { return report->BorderTop_Pixel(); }
  std::string Label() const { return S().lblPosInfo().Text().Utf8(); }

  fw::Ref<Host> host;
  fw::Ref<CQVRReport> report;
};

// ---- adding -----------------------------------------------------------------------------

TEST_F(Mouse, EachToolAddsItsKindNamedSelectedAndThenSelectsAgain) {
  // Two elements selected before: the new one is selected alone.
  auto a = Rect("A", 300, 300, 40, 40);
  // B is the target of the press that ends each round and shows that the selection tool is active
  // again.
  auto b = Rect("B", 400, 300, 40, 40);
  Press(ML() + 310, MT() + 310);
  Press(ML() + 410, MT() + 310, Sim::Shift);
  ASSERT_EQ(Sel().size(), 2u);
  // One tool, the name its first element gets, and two predicates: one for the starting properties
  // of the new element, one for the type of property panel that must then be showing.
  struct Case {
    int tool;
    const char* name;
    std::function<bool(CQVRPrintElement*)> startsRight;
    std::function<bool(fw::Object*)> panel;
  } cases[] = {
      {1, "Text1",
       [](CQVRPrintElement* e) {
         auto* t = dynamic_cast<CQVRText_Builder*>(e);
         return t && t->Text == "Textblock" && t->Width_Pixel == 0;
       },
       [](fw::Object* p) { return dynamic_cast<cntBuilder_Property_Text*>(p) != nullptr; }},
      {2, "Rectangle1",
       [](CQVRPrintElement* e) {
         auto* r = dynamic_cast<CQVRRectangle_Builder*>(e);
         // Sizes are kept in points and converted to millimetres for this check, hence the
         // tolerance; the thickness is compared exactly because it is set in points.
         return r && std::abs(r->Width_MM() - 20) < 1e-9 && std::abs(r->Height_MM() - 10) < 1e-9 &&
                r->BorderThickness_Pixel == 0.5 && r->BorderColor == fw::Color::RGB(0, 0, 0) &&
                r->FillColor == fw::Color::RGB(255, 255, 255) && !r->FillRectangle;
       },
       [](fw::Object* p) { return dynamic_cast<cntBuilder_Property_Rectangle*>(p) != nullptr; }},
      {3, "Line1",
       [](CQVRPrintElement* e) {
         auto* l = dynamic_cast<CQVRLine_Builder*>(e);
         return l && std::abs(l->Length_MM() - 20) < 1e-9 && l->Straight == "horizontal" && l->Thickness_Pixel == 0.5;
       },
       [](fw::Object* p) { return dynamic_cast<cntBuilder_Property_Line*>(p) != nullptr; }},
      {4, "Oval1",
       [](CQVRPrintElement* e) {
         auto* o = dynamic_cast<CQVROval_Builder*>(e);
         return o && std::abs(o->Width_MM() - 10) < 1e-9 && std::abs(o->Height_MM() - 10) < 1e-9 &&
                o->BorderThickness_Pixel == 1 && !o->FillOval;
       },
       [](fw::Object* p) { return dynamic_cast<cntBuilder_Property_Oval*>(p) != nullptr; }},
      {5, "Checkbox1",
       [](CQVRPrintElement* e) {
         auto* c = dynamic_cast<CQVRCheckbox_Builder*>(e);
         return c && std::abs(c->Width_MM() - 3) < 1e-9 && std::abs(c->Height_MM() - 3) < 1e-9 &&
                c->BorderThickness_Pixel == 0.5 && c->CheckLineThickness_Pixel == 1 &&
                c->CheckColor == fw::Color::RGB(0, 0, 0);
       },
       [](fw::Object* p) { return dynamic_cast<cntBuilder_Property_CheckBox*>(p) != nullptr; }},
      {6, "Image1",
       [](CQVRPrintElement* e) {
         auto* i = dynamic_cast<CQVRImage_Builder*>(e);
         return i && i->ScaleFactor == 100 && i->PictureFilePath().IsEmpty();
       },
       [](fw::Object* p) { return dynamic_cast<cntBuilder_Property_Image*>(p) != nullptr; }},
  };
  // Starts at 2 for A and B and rises by one per tool, so a press that adds nothing or adds twice
  // stops the test.
  int count = Page()->Element_Count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Saved();  // not modified again until the next change
    Tool(c.tool);
    // Over element A: adds, does not select A.
    Press(ML() + 320, MT() + 320);
    ASSERT_EQ(Page()->Element_Count(), ++count);
    CQVRPrintElement* e = Last();
    EXPECT_EQ(e->Name.Utf8(), c.name);
    EXPECT_TRUE(c.startsRight(e));
    EXPECT_TRUE(BuilderSelected(e));
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{e}));
    EXPECT_EQ(S().lstElements().Data_Key(-1).ObjectValue().get(), e);
    EXPECT_EQ(S().lstElements().Data_Caption(-1).Utf8(), c.name);
    EXPECT_TRUE(c.panel(S().curEmbededControl()));
    EXPECT_TRUE(S().Report_IsModified());
    // The selection tool again, its button down.
    EXPECT_EQ(S().eiBuilder_State, 0);
    // Goes through all the buttons, since the check is that button 0 is down and that the button
    // of the tool just used has come up again.
    for (int t = 0; t < cntBuilder_Toolbar::kTools; ++t)
      EXPECT_EQ(S().cntBuilder_Toolbar1().cmdTool(t)->Value(), t == 0) << t;
    // The next press selects.
    Press(ML() + 410, MT() + 310);
    EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{b.get()}));
    EXPECT_EQ(Page()->Element_Count(), count);
  }
}

TEST_F(Mouse, ANewElementSitsAtThePressedPointByUnitAndRaster) {
  // A press at page point (100, 130): 57.48 and 87.48 points from the
  // printable area's corner, 20.28 and 30.86 mm.
  struct Case {
    // Raster 0 rounds to whole millimetres or points but leaves inches exact; a raster rounds to
    // its nearest multiple. 57.48 points are 20.28 mm and give 20 either way, while 30.86 mm give
    // 31 without raster and 30 on the 5 mm one. In inches, 0.798 and 1.215 become 0.8 and 1.2,
    // that is 20.32 and 30.48 mm. A press at x = 30 lies 12.52 points left of the corner, -4.42
    // mm, and gives -4.
    int unit, raster;
    int x;
    double left, top;  // points
  } cases[] = {
      {1, 0, 100, pg::MMToPixel(20), pg::MMToPixel(31)},  // whole millimetres
      {2, 0, 100, 57, 87},                                // whole points
      {3, 0, 100, NAN, NAN},                              // exact: 100 and 130 less the margins
      {1, 2, 100, pg::MMToPixel(20), pg::MMToPixel(30)},  // 5 mm raster
      {2, 2, 100, 60, 90},                                // 10 points raster
      {2, 2, 95, 50, 90},
      {3, 1, 100, pg::MMToPixel(20.32), pg::MMToPixel(30.48)},  // 0.1 inch raster
      {1, 0, 30, pg::MMToPixel(-4), pg::MMToPixel(31)},  // on the margin: negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + "/" + std::to_string(c.raster) + "/" + std::to_string(c.x));
    S().MeasuringUnit_Set(c.unit);
    S().Raster_Set(c.raster);
    Tool(2);
    Press(c.x, 130);
    // NAN in the table means that no rounding is expected. It has to be caught with isnan, as a
    // comparison with NAN can't succeed.
    EXPECT_NEAR(Last()->Left_Pixel, std::isnan(c.left) ? 100 - ML() : c.left, 1e-9);
    EXPECT_NEAR(Last()->Top_Pixel, std::isnan(c.top) ? 130 - MT() : c.top, 1e-9);
  }
  // A unit outside 1 to 3 without raster: the margin corner.
  S().Raster_Set(0);
  S().SetMeasuringUnit(7);
  Tool(4);
  Press(100, 130);
  EXPECT_EQ(Last()->Left_Pixel, 0);
  EXPECT_EQ(Last()->Top_Pixel, 0);
}

// The new number is one above the highest found behind the kind's name, and gaps are not filled: 1
// and 7 lead to 8. "CheckboxA" has no number and is passed over, and "Textblock5" does not count
// for "Text", which starts at 1.
TEST_F(Mouse, NamesCountOnTheShownPageWithoutRegardToCase) {
  Rect("Checkbox1", 0, 0, 5, 5);
  Rect("checkbox7", 10, 0, 5, 5);  // a rectangle named so counts too
  Rect("CheckboxA", 20, 0, 5, 5);
  Rect("Textblock5", 30, 0, 5, 5);
  Tool(5);
  Press(300, 400);
  EXPECT_EQ(Last()->Name.Utf8(), "Checkbox8");
  Tool(1);
  Press(300, 500);
  EXPECT_EQ(Last()->Name.Utf8(), "Text1");
}

TEST_F(Mouse, OnALockedPageAToolStillAddsButNothingDrags) {
  Page()->Locked = true;
  Tool(3);
  Press(200, 200);
  ASSERT_EQ(Page()->Element_Count(), 1);
  auto* line = dynamic_cast<CQVRLine*>(Last());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(View().MouseCursor(), MouseCursor::Nil);
  // Remembered and not calculated, since adding has already rounded the position by the unit in
  // force.
  const double left = line->Left_Pixel;
  Drag(200, 200, 260, 240);
  EXPECT_EQ(line->Left_Pixel, left);
  EXPECT_FALSE(S().ElementDragged());
}

TEST_F(Mouse, TheButtonStillDownAfterAddingDragsTheNewElement) {
  S().MeasuringUnit_Set(2);
  S().Raster_Set(0);
  Tool(2);
  // The press lies 200 - 42.52 = 157.48 points from the corner and is rounded to 157. The same
  // gesture then moves the element by 30 and 20 points, to 187 and 177; with raster 0 the release
  // leaves it there.
  Drag(200, 200, 230, 220);  // added at 157 and 157 points, then moved
  ASSERT_EQ(Page()->Element_Count(), 1);
  EXPECT_EQ(Last()->Left_Pixel, 187);
  EXPECT_EQ(Last()->Top_Pixel, 177);
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{Last()}));
  EXPECT_EQ(S().eiBuilder_State, 0);
}

// ---- dragging -----------------------------------------------------------------------------

TEST_F(Mouse, DraggingMovesTheSelectionAndTheReleaseSnapsUnlessAltIsHeld) {
  // R at (100, 100) from the printable area's corner; the drag moves it
  // by (22, 11) points at 75 % or (20, 10) at 100 % (30 and 15 pixels).
  struct Case {
    // Zoom is an index, 0 for 75 % and 1 for 100 %. Unlike adding, a drag with raster 0 does not
    // round to whole units: 122 stays 122 points in Millimeter. With a raster, the release takes
    // the nearest multiple: 43.04 mm goes to 45, 122 points go to 120, and 122 points as 1.694
    // inches go to 1.7, which is 43.18 mm.
    int unit, raster, zoom, mods;
    double left, top;
  } cases[] = {
      {1, 0, 0, Sim::None, 122, 111},
      {1, 2, 0, Sim::None, pg::MMToPixel(45), pg::MMToPixel(40)},  // 43.04, 39.16 mm
      {1, 2, 0, Sim::Alt, 122, 111},
      {2, 2, 0, Sim::None, 120, 110},                               // 10 points
      {3, 1, 0, Sim::None, pg::MMToPixel(43.18), pg::MMToPixel(38.1)},  // 0.1 inch
      {1, 0, 1, Sim::None, 120, 110},                               // 100 %: 30 px = 20 points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + "/" + std::to_string(c.raster) + "/" + std::to_string(c.zoom) + "/" +
                 std::to_string(c.mods));
    S().MeasuringUnit_Set(c.unit);
    S().Raster_Set(c.raster);
    S().Zoom_Set(c.zoom);
    // Not selected beforehand: the press that starts the drag has to select R as well as take hold
    // of it.
    auto r = Rect("R", 100, 100, 50, 30);
    Saved();
    // At 75 % the canvas moves by whole points; at 100 % by 30 x 15 pixels.
    const double dx = c.zoom == 0 ? 22 : 20, dy = c.zoom == 0 ? 11 : 10;
    Drag(ML() + 110, MT() + 110, ML() + 110 + dx, MT() + 110 + dy, c.mods);
    EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{r.get()}));
    EXPECT_NEAR(r->Left_Pixel, c.left, 1e-9);
    EXPECT_NEAR(r->Top_Pixel, c.top, 1e-9);
    EXPECT_FALSE(S().ElementDragged());
    EXPECT_TRUE(S().Report_IsModified());
    // The page is rendered again: no overlay is left.
    EXPECT_EQ(S().DragOverlay(), nullptr);
    // Removed so that the next row's R is the one element under the mouse, and the list is loaded
    // again to match the page.
    Page()->Element_Delete(r);
    S().loadElements(1);
  }
}

TEST_F(Mouse, ADragMovesEverySelectedElementByIdentityWhateverTheirNames) {
  // Three elements of one name (names compare without case); two selected.
  auto a = Rect("Box", 0, 0, 40, 40);
  // Lies between the two selected ones and has the same name but for its case. A move that looked
  // elements up by name would shift it too, so its position must stay at 100.
  auto b = Rect("box", 100, 0, 40, 40);
  auto c = Rect("BOX", 200, 0, 40, 40);
  S().Raster_Set(0);
  Press(ML() + 10, MT() + 10);
  Press(ML() + 210, MT() + 10, Sim::Shift);
  ASSERT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get(), c.get()}));
  // The drag takes hold of c, yet a has to move by the same 30 and 50 points.
  Drag(ML() + 210, MT() + 10, ML() + 240, MT() + 60);
  EXPECT_EQ(a->Left_Pixel, 30);
  EXPECT_EQ(a->Top_Pixel, 50);
  EXPECT_EQ(c->Left_Pixel, 230);
  EXPECT_EQ(c->Top_Pixel, 50);
  EXPECT_EQ(b->Left_Pixel, 100);
  EXPECT_EQ(b->Top_Pixel, 0);
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get(), c.get()}));
  EXPECT_TRUE(dynamic_cast<cntBuilder_Property_Multi*>(S().curEmbededControl()));
  // Past the paper's left edge: nothing limits the position.
  Drag(ML() + 240, MT() + 60, ML() + 10, MT() + 60);
  // The drag goes 230 points to the left: a from 30 to -200, c from 230 to 0.
  EXPECT_EQ(a->Left_Pixel, -200);
  EXPECT_EQ(c->Left_Pixel, 0);
}

TEST_F(Mouse, ADragStepChangesOnlyThePositionsAndDrawsTheMovedElementsOverThePage) {
  common_test::UseLocale("C");
  WholeMargins();
  auto r = Rect("R", 100, 100, 50, 30);
  S().Raster_Set(0);
  // This press selects R and sets the point from which the first drag step below is measured.
  Press(ML() + 110, MT() + 110);
  S().fillBuffer();
  // Kept for comparing identity: a newly rendered page is a different picture object, so an equal
  // pointer shows that no rendering took place.
  const fw::Picture* buffer = S().PageBuffer().get();
  // The steps as the mouse handlers make them, the button held.
  S().Elements_Drag(CX(ML() + 110), CY(MT() + 110));  // the press point: nothing
  // A step of no distance closes the hand but does not count as a drag, so no overlay is made and
  // the release has nothing to apply.
  EXPECT_FALSE(S().ElementDragged());
  EXPECT_EQ(S().DragOverlay(), nullptr);
  EXPECT_EQ(View().MouseCursor(), MouseCursor::HandClosed);
  S().Elements_Drag(CX(ML() + 130), CY(MT() + 115));
  EXPECT_TRUE(S().ElementDragged());
  EXPECT_EQ(r->Left_Pixel, 120);
  EXPECT_EQ(r->Top_Pixel, 105);
  ASSERT_NE(S().DragOverlay(), nullptr);
  ASSERT_EQ(S().DragOverlay()->Count(), 1);
  // The overlay holds the element itself and not a copy, so it draws at whatever position the last
  // step set. The cast gives both sides one pointer type to compare.
  EXPECT_EQ(S().DragOverlay()->Item(0).get(), static_cast<fw::Object2D*>(r.get()));
  EXPECT_EQ(S().PageBuffer().get(), buffer);  // not rendered again
  // The label follows the element's left and top (Millimeter).
  EXPECT_EQ(Label(), "42.33 ; 37.04");
  S().Elements_Drag(CX(ML() + 130), CY(MT() + 115));  // the same point again
  // A step adds the distance from the step before, so repeating a point adds nothing. Added to the
  // total again, the left would be 140.
  EXPECT_EQ(r->Left_Pixel, 120);
  EXPECT_EQ(S().DragOverlay()->Count(), 1);
  // The release ends the overlay and renders the page anew, this time with R at its new place.
  S().cnvPreview_MouseUp(View(), CX(ML() + 130), CY(MT() + 115));
  EXPECT_EQ(S().DragOverlay(), nullptr);
  EXPECT_NE(S().PageBuffer().get(), buffer);
}

TEST_F(Mouse, APressWithoutMovingChangesNothing) {
  auto r = Rect("R", 100, 100, 50, 30);
  Press(ML() + 110, MT() + 110);
  // Saved after selecting, so that a modified mark found below can come from nothing but the drag
  // of zero length.
  Saved();
  Drag(ML() + 120, MT() + 120, ML() + 120, MT() + 120);
  EXPECT_EQ(r->Left_Pixel, 100);
  EXPECT_FALSE(S().Report_IsModified());
  EXPECT_EQ(View().MouseCursor(), MouseCursor::HandOpen);
}

// ---- resizing -------------------------------------------------------------------------------

TEST_F(Mouse, ResizingFromTheHandleFollowsTheRulesOfEachKind) {
  // Each element at (100, 100) from the corner, selected; the handle is
  // dragged by (dx, dy) points from it, no raster.
  WholeMargins();
  // Without a raster the release does not snap, and the sizes below are the start size plus the
  // mouse's way.
  S().Raster_Set(0);
  // make builds the element at (100, 100), handleX and handleY say where its handle lies from
  // there, and check looks at the result. check may cast without testing because make in the same
  // row decides the type.
  struct Case {
    const char* what;
    std::function<fw::Ref<CQVRPrintElement>()> make;
    double handleX, handleY;  // from the element's corner
    double dx, dy;
    std::function<void(CQVRPrintElement*)> check;
  } cases[] = {
      {"rectangle", [&] { return fw::Ref<CQVRPrintElement>(Rect("R", 100, 100, 50, 30)); }, 50, 30, 10, 20,
       [](CQVRPrintElement* e) {
         auto* r = static_cast<CQVRRectangle*>(e);
         EXPECT_EQ(r->Width_Pixel, 60);
         EXPECT_EQ(r->Height_Pixel, 50);
         EXPECT_EQ(r->Left_Pixel, 100);
         EXPECT_EQ(r->Top_Pixel, 100);
       }},
      {"rectangle past its corner",
       [&] { return fw::Ref<CQVRPrintElement>(Rect("R", 100, 100, 50, 30)); }, 50, 30, -80, -60,
       [](CQVRPrintElement* e) {
         // 50 - 80 and 30 - 60 are both -30. The size does not turn negative or flip the rectangle
         // over, it stops at the minimum.
         auto* r = static_cast<CQVRRectangle*>(e);
         EXPECT_DOUBLE_EQ(r->Width_Pixel, pg::MMToPixel(1));  // 1 mm in Millimeter
         EXPECT_DOUBLE_EQ(r->Height_Pixel, pg::MMToPixel(1));
       }},
      {"check box",
       [&] {
         auto b = Add(fw::New<CQVRCheckbox_Builder>(), "C", 100, 100);
         b->Width_Pixel = b->Height_Pixel = 10;
         return fw::Ref<CQVRPrintElement>(b);
       },
       10, 10, 20, 0,
       [](CQVRPrintElement* e) {
         // The mouse moves by (20, 0), yet both sides grow from 10 to 30: a check box stays
         // square.
         auto* b = static_cast<CQVRCheckbox*>(e);
         EXPECT_EQ(b->Width_Pixel, 30);
         EXPECT_EQ(b->Height_Pixel, 30);
       }},
      {"oval",
       [&] {
         auto o = Add(fw::New<CQVROval_Builder>(), "O", 100, 100);
         o->Width_Pixel = 40, o->Height_Pixel = 20;
         return fw::Ref<CQVRPrintElement>(o);
       },
       40, 20, 5, 15,
       [](CQVRPrintElement* e) {
         // Width and height follow the mouse separately here, 40 + 5 and 20 + 15, so an oval need
         // not stay a circle.
         auto* o = static_cast<CQVROval*>(e);
         EXPECT_EQ(o->Width_Pixel, 45);
         EXPECT_EQ(o->Height_Pixel, 35);
       }},
      {"horizontal line",
       [&] {
         auto l = Add(fw::New<CQVRLine_Builder>(), "L", 100, 100);
         // The handle is at the right end, (50, 0). The length takes the horizontal way alone, 50
         // + 30 = 80, and the 40 points downwards have no effect.
         l->Straight = "horizontal", l->Length_Pixel = 50;
         return fw::Ref<CQVRPrintElement>(l);
       },
       50, 0, 30, 40,
       [](CQVRPrintElement* e) { EXPECT_EQ(static_cast<CQVRLine*>(e)->Length_Pixel, 80); }},
      {"vertical line",
       [&] {
         auto l = Add(fw::New<CQVRLine_Builder>(), "L", 100, 100);
         // The counterpart of the row above: the handle is at the lower end and the length takes
         // the vertical way, 50 + 40 = 90.
         l->Straight = "vertical", l->Length_Pixel = 50;
         return fw::Ref<CQVRPrintElement>(l);
       },
       0, 50, 30, 40,
       [](CQVRPrintElement* e) { EXPECT_EQ(static_cast<CQVRLine*>(e)->Length_Pixel, 90); }},
      {"text at 0",
       [&] {
         auto t = Add(fw::New<CQVRText_Builder>(), "T", 100, 100);
         t->Text = "Abc", t->Width_Pixel = 60, t->SetHeight_Pixel(20);
         return fw::Ref<CQVRPrintElement>(t);
       },
       60, 20, -20, 80,
       [](CQVRPrintElement* e) {
         // One side shrinks while the other grows, 60 - 20 and 20 + 80, so each follows its own
         // direction of the mouse.
         auto* t = static_cast<CQVRText*>(e);
         EXPECT_EQ(t->Width_Pixel, 40);
         EXPECT_EQ(t->Height_Pixel(), 100);
       }},
      {"image without picture",
       [&] {
         auto i = Add(fw::New<CQVRImage_Builder>(), "I", 100, 100);
         i->ScaleTo(20, 20);
         return fw::Ref<CQVRPrintElement>(i);
       },
       pg::MMToPixel(20), pg::MMToPixel(20), pg::MMToPixel(40), pg::MMToPixel(40),
       [](CQVRPrintElement* e) {
         auto* i = static_cast<CQVRImage*>(e);
         // Starts at 20 mm and is dragged by 40. The wide tolerance is needed because the mouse
         // moves by whole pixels, and one pixel is 0.35 mm at 72 dpi.
         EXPECT_NEAR(i->Width_MM_Scaled(), 60, 0.5);
         EXPECT_NEAR(i->Height_MM_Scaled(), 60, 0.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fw::Ref<CQVRPrintElement> e = c.make();
    // Selected through the element list and not by a press, so the first press of the round is the
    // one on the handle.
    S().lstElements().Sel_Key(fw::Variant(e), 0);
    ASSERT_EQ(Sel(), (std::vector<CQVRPrintElement*>{e.get()}));
    const double hx = ML() + 100 + c.handleX, hy = MT() + 100 + c.handleY;
    // The resize cursor over the handle; the drag resizes.
    Sim::Move(View(), CX(hx), CY(hy));
    // The move comes before the drag and without a button, so it shows the cursor that the handle
    // alone brings up.
    EXPECT_EQ(View().MouseCursor(), S().Cursor_ResizeForElement(e.get()));
    Saved();
    Drag(hx, hy, hx + c.dx, hy + c.dy);
    c.check(e.get());
    EXPECT_EQ(e->Left_Pixel, 100);
    // The release has to clear the resize state; an element left in it would take up the next
    // mouse move or the next row.
    EXPECT_FALSE(S().ElementResized());
    EXPECT_EQ(S().ResizeElement(), nullptr);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{e.get()}));
    Page()->Element_Delete(e);
    S().loadElements(1);
  }
}

TEST_F(Mouse, TheMinimumSizeFollowsTheUnit) {
  WholeMargins();
  S().Raster_Set(0);
  for (auto [unit, min] : {std::pair{1, pg::MMToPixel(1)}, {2, 5.0}, {3, pg::InchToPixel(0.1)}}) {
    SCOPED_TRACE(unit);
    S().MeasuringUnit_Set(unit);
    auto r = Rect("R", 100, 100, 50, 30);
    S().lstElements().Sel_Key(fw::Variant(r), 0);
    // Goes 130 points left and 110 up from the handle, far more than the 50 x 30 of the rectangle,
    // so both sides reach the minimum.
    Drag(ML() + 150, MT() + 130, ML() + 20, MT() + 20);
    EXPECT_DOUBLE_EQ(r->Width_Pixel, min);
    EXPECT_DOUBLE_EQ(r->Height_Pixel, min);
    Page()->Element_Delete(r);
    S().loadElements(1);
  }
}

TEST_F(Mouse, TheReleaseSnapsTheFarCornerToTheRasterUnlessAltIsHeld) {
  // 5 mm raster: a rectangle at 10 mm released at 23.2 mm ends 15 mm wide.
  S().Raster_Set(2);
  for (int mods : {Sim::None, Sim::Alt}) {
    SCOPED_TRACE(mods);
    // The near corner already lies on the raster at 10 mm, so the size left after the snap is a
    // multiple of 5 mm too.
    auto r = Rect("R", pg::MMToPixel(10), pg::MMToPixel(10), pg::MMToPixel(5), pg::MMToPixel(5));
    S().lstElements().Sel_Key(fw::Variant(r), 0);
    const double hx = ML() + pg::MMToPixel(15), hy = MT() + pg::MMToPixel(15);
    Drag(hx, hy, ML() + pg::MMToPixel(23.2), MT() + pg::MMToPixel(31.6), mods);
    if (mods == Sim::None) {
      EXPECT_NEAR(r->Width_MM(), 15, 1e-9);
      // The lower edge is released at 31.6 mm and snaps to 30, which leaves 30 - 10 = 20. It is
      // the corner's position that is rounded.
      EXPECT_NEAR(r->Height_MM(), 20, 1e-9);
    } else {
      // The width it was dragged to, to the canvas pixel.
      EXPECT_NEAR(r->Width_MM(), 13.2, 0.2);
      // 31.6 - 10 is 21.6 mm without the snap. The mouse lands on whole pixels of 0.35 mm, so the
      // result can't be expected to match exactly.
      EXPECT_NEAR(r->Height_MM(), 21.6, 0.2);
    }
    Page()->Element_Delete(r);
    S().loadElements(1);
  }
}

TEST_F(Mouse, OnALockedPageTheHandleShowsTheResizeCursorButResizesNothing) {
  auto r = Rect("R", 100, 100, 50, 30);
  Press(ML() + 110, MT() + 110);
  // Locked after the press, because R has to be selected for its handle to show a cursor at all.
  Page()->Locked = true;
  Sim::Move(View(), CX(ML() + 150), CY(MT() + 130));
  EXPECT_EQ(View().MouseCursor(), fw::Cursors::ArrowNorthwestSoutheast);
  Sim::Move(View(), CX(ML() + 120), CY(MT() + 120));
  EXPECT_EQ(View().MouseCursor(), MouseCursor::Nil);  // no open hand
  Drag(ML() + 150, MT() + 130, ML() + 200, MT() + 200);
  EXPECT_EQ(r->Width_Pixel, 50);
}

// ---- arrows -------------------------------------------------------------------------------

TEST_F(Mouse, ArrowKeysMoveBySharingTheDragsMoveAndRefreshThePanelOnce) {
  // Two names that differ in case alone, so that this move too must go by the selected elements
  // and not by name.
  auto a = Rect("Box", 0, 0, 40, 40);
  auto b = Rect("box", 100, 0, 40, 40);
  S().Raster_Set(0);
  Press(ML() + 10, MT() + 10);
  Press(ML() + 110, MT() + 10, Sim::Shift);
  Saved();
  const fw::Picture* before = S().PageBuffer().get();
  // One key press moves both selected elements by one point with raster 0, marks the layout
  // modified and renders the page again.
  EXPECT_TRUE(S().Event_KeyDown(String::FromCodePoint(29)));  // right
  EXPECT_EQ(a->Left_Pixel, 1);
  EXPECT_EQ(b->Left_Pixel, 101);
  EXPECT_TRUE(S().Report_IsModified());
  EXPECT_NE(S().PageBuffer().get(), before);
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get(), b.get()}));
  EXPECT_TRUE(dynamic_cast<cntBuilder_Property_Multi*>(S().curEmbededControl()));
  // Locked: the view scrolls instead, nothing moves.
  Page()->Locked = true;
  // Called directly with the same selection as before, so the lock is the one thing that keeps A
  // at 1.
  S().Element_Move(5003);
  EXPECT_EQ(a->Left_Pixel, 1);
}

// ---- cursors and the position label ------------------------------------------------------

TEST_F(Mouse, TheCursorFollowsTheToolTheSelectionAndTheHandle) {
  auto r = Rect("R", 100, 100, 50, 30);
  auto h = Add(fw::New<CQVRLine_Builder>(), "H", 300, 100);
  h->Straight = "horizontal", h->Length_Pixel = 50;
  auto v = Add(fw::New<CQVRLine_Builder>(), "V", 300, 200);
  v->Straight = "vertical", v->Length_Pixel = 50;
  auto d = Add(fw::New<CQVRLine_Builder>(), "D", 400, 200);
  d->Straight = "diagonal left-right", d->Length_Pixel = 50;
  EXPECT_EQ(S().Cursor_ResizeForElement(r.get()), fw::Cursors::ArrowNorthwestSoutheast);
  EXPECT_EQ(S().Cursor_ResizeForElement(h.get()), MouseCursor::ArrowEastWest);
  EXPECT_EQ(S().Cursor_ResizeForElement(v.get()), MouseCursor::ArrowNorthSouth);
  // A diagonal line gets no resize cursor, unlike the other two directions.
  EXPECT_EQ(S().Cursor_ResizeForElement(d.get()), MouseCursor::Nil);

  // Moves the mouse and returns the cursor in effect at that point. This is not the same as
  // View().MouseCursor(): where the view sets none of its own and holds Nil, the pointer seen is
  // the standard one.
  auto at = [&](double px, double py) {
    Sim::Move(View(), CX(px), CY(py));
    return fw::testing::CursorAt(View(), CX(px), CY(py));
  };
  // The point lies on R, but the hand is reserved for selected elements; the same place shows it
  // after the press.
  EXPECT_EQ(at(ML() + 120, MT() + 120), MouseCursor::StandardPointer);  // not selected
  Press(ML() + 120, MT() + 120);
  EXPECT_EQ(at(ML() + 120, MT() + 115), MouseCursor::HandOpen);
  EXPECT_EQ(at(ML() + 150, MT() + 130), fw::Cursors::ArrowNorthwestSoutheast);
  EXPECT_EQ(at(ML() + 250, MT() + 300), MouseCursor::StandardPointer);
  // Selects H by a press on the line itself, away from its end, before the end at 350 is tried as
  // a handle.
  Press(ML() + 320, MT() + 100);
  EXPECT_EQ(at(ML() + 350, MT() + 100), MouseCursor::ArrowEastWest);
  Press(ML() + 300, MT() + 220);
  EXPECT_EQ(at(ML() + 300, MT() + 250), MouseCursor::ArrowNorthSouth);

  // A drawing tool: its own cursor from entering on, kept while moving;
  // each tool's differs from the others and from the standard ones.
  std::vector<MouseCursor> seen;
  for (int tool = 1; tool <= 6; ++tool) {
    SCOPED_TRACE(tool);
    Tool(tool);
    // Outside first, so that the next move enters the view, which is when the tool's cursor is
    // set.
    at(-500, -500);  // out of the window
    const MouseCursor c = at(ML() + 120, MT() + 120);
    EXPECT_EQ(c, cntBuilder::ToolCursor(tool));
    EXPECT_EQ(at(ML() + 10, MT() + 10), c);
    // Compares with the tools already passed, which over the six rounds covers each pair once.
    for (MouseCursor other : seen) EXPECT_NE(c, other);
    for (MouseCursor standard : {MouseCursor::Nil, MouseCursor::StandardPointer, MouseCursor::Cross,
                                 MouseCursor::HandOpen})
      EXPECT_NE(c, standard);
    seen.push_back(c);
    // Leaving resets it.
    at(-500, -500);
    EXPECT_EQ(View().MouseCursor(), MouseCursor::Nil);
  }
  S().cntBuilder_Toolbar1().cmdTool(0)->Push();
}

TEST_F(Mouse, ThePositionLabelShowsTheUnitInTheSystemsNumberFormat) {
  // The mouse at page point (ML + 56, MT + 100): 56 and 100 points from the
  // printable area's corner.
  struct Case {
    // inside and margin are the labels for the same height at two places across. 56 points are
    // 19.76 mm or 0.78 inches, 100 points are 35.28 mm or 1.39 inches; left of the corner the
    // value is negative. There are two decimals in each unit, and the locale decides between point
    // and comma.
    const char* locale;
    int unit;
    const char* inside;
    const char* margin;  // 10 points left of the printable area
  } cases[] = {
      {"C", 1, "19.76 ; 35.28", "-3.53 ; 35.28"},
      {"C", 2, "56.00 ; 100.00", "-10.00 ; 100.00"},
      {"C", 3, "0.78 ; 1.39", "-0.14 ; 1.39"},
      {"de_DE.UTF-8", 1, "19,76 ; 35,28", "-3,53 ; 35,28"},
      {"de_DE.UTF-8", 2, "56,00 ; 100,00", "-10,00 ; 100,00"},
      {"de_DE.UTF-8", 3, "0,78 ; 1,39", "-0,14 ; 1,39"},
  };
  // Needed for the exact figures: with the default margin, ML() + 56 is 98.52 and lands on pixel
  // 99, and the label would show 56.48 points.
  WholeMargins();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.unit));
    common_test::UseLocale(c.locale);
    S().MeasuringUnit_Set(c.unit);
    Sim::Move(View(), CX(ML() + 56), CY(MT() + 100));
    EXPECT_EQ(Label(), c.inside);
    Sim::Move(View(), CX(ML() - 10), CY(MT() + 100));
    EXPECT_EQ(Label(), c.margin);
    // Leaving the view: zeros.
    Sim::Move(View(), -500, -500);
    EXPECT_EQ(Label(), std::string(c.locale) == "C" ? "0.00 ; 0.00" : "0,00 ; 0,00");
  }
  // Past the page's right edge (the view wider than the page at 75 %).
  common_test::UseLocale("de_DE.UTF-8");
  // Five pixels beyond the paper. The page width in points can be used as a canvas position
  // because the zoom is 75 %, one pixel a point.
  const int right = static_cast<int>(report->PageWidth_Pixel()) + 5 - S().OffsetX();
  // Makes sure that the point is still inside the view. Otherwise the zeros could come from
  // leaving the view, which was checked above.
  ASSERT_LT(right, View().Width());
  Sim::Move(View(), right, CY(MT() + 100));
  EXPECT_EQ(Label(), "0,00 ; 0,00");
}

TEST_F(Mouse, WithoutAPageTheViewTakesNoPressAndTheLabelStays) {
  S().Report_PageDelete(1);
  ASSERT_EQ(report->Page_Count(), 0);
  // Puts the mouse outside before the label is noted, so that the next move enters a view without
  // a page.
  Sim::Move(View(), -500, -500);
  const std::string before = Label();
  Sim::Move(View(), 100, 100);
  EXPECT_EQ(Label(), before);
  Tool(2);
  Press(100, 100);
  EXPECT_EQ(report->Page_Count(), 0);
  // The tool falls back to selection after adding an element. Nothing was added here, so 2 stays
  // active and the test pushes button 0 itself.
  EXPECT_EQ(S().eiBuilder_State, 2);
  S().cntBuilder_Toolbar1().cmdTool(0)->Push();
}

}  // namespace

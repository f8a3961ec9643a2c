// Selection on the design surface: hit tests over overlapping elements (the
// one standing last in the page's order first), click selection with and
// without Shift through its states, the element list choosing one element
// alone, elements of one name kept apart, a locked page, and batch changes
// that do not render the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "NewLayoutAnswer.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

namespace {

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

// The page: A (0,0 100x100) under B (50,50 100x100), both named "Box"
// (names compare without case, a loaded file may repeat them); C apart at
// (300,0 40x40), the last element. Page points add the margins.
class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    InitReportFileTypes();
    host = fw::New<Host>();
    host->Show();
    fw::testing::ProcessEvents();
    support::AnswerNewLayout();
    S().Report_New();
    report = S().Report_Current();
    a = Rect("Box", 0, 0, 100, 100);
    b = Rect("box", 50, 50, 100, 100);
    c = Rect("C", 300, 0, 40, 40);
    S().loadPages();
    ml = static_cast<int>(report->BorderLeft_Pixel());
    mt = static_cast<int>(report->BorderTop_Pixel());
  }
  void TearDown() override {
    if (!host->IsClosed()) {
      if (S().Report_Current() && S().Report_IsModified()) Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
  }
  fw::Ref<CQVRRectangle_Builder> Rect(const char* name, double l, double t, double w, double h) {
    auto r = fw::New<CQVRRectangle_Builder>();
    r->Name = name;
    r->Left_Pixel = l, r->Top_Pixel = t, r->Width_Pixel = w, r->Height_Pixel = h;
    report->Page_Get(1)->AddElement(r);
    return r;
  }
  cntBuilder& S() const { return host->S(); }
  // A press at a point on the paper (element coordinates), Shift or not.
  void Press(int x, int y, bool shift = false) {
    S().SetMultiselect(shift);
    S().Element_SelOnPos(ml + x, mt + y);
    S().SetMultiselect(false);
  }
  std::vector<CQVRPrintElement*> Sel() const {
    std::vector<CQVRPrintElement*> v;
    for (const auto& e : S().Selection()) v.push_back(e.get());
    return v;
  }
  fw::Object* Current() const { return S().lstElements().Data_Key(-1).ObjectValue().get(); }
  bool MultiPanel() const { return dynamic_cast<cntBuilder_Property_Multi*>(S().curEmbededControl()); }
  bool PagePanel() const { return dynamic_cast<cntBuilder_Property_Page*>(S().curEmbededControl()); }
  // The selection flags of A, B and C.
  std::string Flags() const {
    return std::string(a->Selected() ? "A" : "-") + (b->Selected() ? "B" : "-") + (c->Selected() ? "C" : "-");
  }

  fw::Ref<Host> host;
  fw::Ref<CQVRReport> report;
  fw::Ref<CQVRRectangle_Builder> a, b, c;
  int ml = 0, mt = 0;
};

TEST_F(Selection, HitTestsFindTheElementStandingLastFirstAndNeverThePage) {
  cntBuilder& s = S();
  EXPECT_EQ(s.Element_OnPos(ml + 75, mt + 75, false).get(), b.get());
  EXPECT_EQ(s.Element_OnPos(ml + 10, mt + 10, false).get(), a.get());
  const auto both = s.Elements_OnPos(ml + 75, mt + 75);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].get(), b.get());
  EXPECT_EQ(both[1].get(), a.get());
  // On the paper but on no element; outside the paper.
  EXPECT_EQ(s.Element_OnPos(ml + 200, mt + 300, false), nullptr);
  EXPECT_TRUE(s.Elements_OnPos(ml + 200, mt + 300).empty());
  EXPECT_TRUE(s.Elements_OnPos(-5, -5).empty());
}

TEST_F(Selection, ResizeHandlesAreFoundOnSelectedElementsOnly) {
  cntBuilder& s = S();
  // A's bottom-right corner (100,100) lies under B.
  EXPECT_EQ(s.Element_OnPos(ml + 100, mt + 100, true), nullptr);
  EXPECT_FALSE(s.MouseOverResizeArea(ml + 100, mt + 100));
  Press(10, 10);
  ASSERT_EQ(Flags(), "A--");
  EXPECT_EQ(s.Element_OnPos(ml + 100, mt + 100, true).get(), a.get());
  EXPECT_TRUE(s.MouseOverResizeArea(ml + 100, mt + 100));
  EXPECT_EQ(s.ResizeElement().get(), a.get());
  EXPECT_FALSE(s.MouseOverResizeArea(ml + 50, mt + 50));
  EXPECT_EQ(s.ResizeElement(), nullptr);
  // Another tool than the selection tool finds no handle.
  s.eiBuilder_State = 2;
  EXPECT_FALSE(s.MouseOverResizeArea(ml + 100, mt + 100));
  s.eiBuilder_State = 0;
}

TEST_F(Selection, ClicksWithAndWithoutShiftMoveThroughTheSelectionStates) {
  cntBuilder& s = S();
  Press(10, 10);  // A alone
  EXPECT_EQ(Flags(), "A--");
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get()}));
  EXPECT_EQ(Current(), a.get());
  EXPECT_TRUE(s.PreviewActive());
  EXPECT_EQ(s.cnvPreview().MouseCursor(), fw::MouseCursor::HandOpen);

  Press(75, 75, true);  // B added (B stands over A there)
  EXPECT_EQ(Flags(), "AB-");
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get(), b.get()}));
  EXPECT_EQ(Current(), b.get());
  EXPECT_TRUE(MultiPanel());

  Press(10, 10, true);  // A taken out: B is already the entry, the panel stays
  EXPECT_EQ(Flags(), "-B-");
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{b.get()}));
  EXPECT_EQ(Current(), b.get());
  EXPECT_TRUE(MultiPanel());

  Press(75, 75, true);  // the last one out: the page
  EXPECT_EQ(Flags(), "---");
  EXPECT_TRUE(Sel().empty());
  EXPECT_EQ(Current(), report->Page_Get(1).get());
  EXPECT_TRUE(PagePanel());

  // Three selected; a plain press on one of them keeps all three.
  Press(10, 10);
  Press(75, 75, true);
  Press(310, 10, true);
  ASSERT_EQ(Flags(), "ABC");
  EXPECT_EQ(Current(), c.get());
  Press(10, 10);
  EXPECT_EQ(Flags(), "ABC");
  EXPECT_EQ(Sel().size(), 3u);

  // A Shift press on an empty spot clears them all and shows the page.
  Press(200, 300, true);
  EXPECT_EQ(Flags(), "---");
  EXPECT_TRUE(Sel().empty());
  EXPECT_EQ(Current(), report->Page_Get(1).get());
  EXPECT_TRUE(PagePanel());
}

TEST_F(Selection, RemovingAnElementMakesTheOneSelectedLastTheEntry) {
  Press(310, 10);
  Press(10, 10, true);
  Press(75, 75, true);  // order C, A, B
  ASSERT_EQ(Current(), b.get());
  Press(75, 75, true);  // B out: A was selected after C
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{c.get(), a.get()}));
  EXPECT_EQ(Current(), a.get());
  EXPECT_EQ(Flags(), "A-C");
  EXPECT_TRUE(MultiPanel());
}

TEST_F(Selection, ChoosingAnElementInTheListSelectsItAlone) {
  Press(10, 10);
  Press(75, 75, true);
  Press(310, 10, true);
  ASSERT_EQ(Flags(), "ABC");
  S().lstElements().Sel_Key(fw::Variant(a), 0);
  EXPECT_EQ(Flags(), "A--");
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get()}));
  EXPECT_FALSE(MultiPanel());
  S().lstElements().Sel_First();
  EXPECT_EQ(Flags(), "---");
  EXPECT_TRUE(Sel().empty());
  EXPECT_TRUE(PagePanel());
}

TEST_F(Selection, ElementsOfOneNameAreNeverConfused) {
  // A and B are "Box" and "box".
  Press(10, 10);
  Press(75, 75, true);
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{a.get(), b.get()}));
  Press(10, 10, true);  // only A goes
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{b.get()}));
  EXPECT_EQ(Flags(), "-B-");
  Press(10, 10, true);  // A back: added, not taken for B
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{b.get(), a.get()}));
  EXPECT_EQ(Flags(), "AB-");
  EXPECT_EQ(Current(), a.get());
}

TEST_F(Selection, OnALockedPageAClickSelectsWithoutTheHandAndShiftStillRemoves) {
  report->Page_Get(1)->Locked = true;
  cntBuilder& s = S();
  EXPECT_FALSE(s.Drag_Active());
  Press(310, 10);
  EXPECT_EQ(Flags(), "--C");
  // No cursor of the view's own: the standard pointer shows.
  EXPECT_EQ(s.cnvPreview().MouseCursor(), fw::MouseCursor::Nil);
  EXPECT_EQ(fw::testing::CursorAt(s.cnvPreview(), 5, 5), fw::MouseCursor::StandardPointer);
  EXPECT_FALSE(s.MouseOverDragArea(ml + 310, mt + 10, true));
  EXPECT_TRUE(s.MouseOverDragArea(ml + 310, mt + 10, false));
  Press(310, 10);  // kept
  EXPECT_EQ(Flags(), "--C");
  Press(310, 10, true);  // removed
  EXPECT_EQ(Flags(), "---");
  EXPECT_TRUE(PagePanel());
}

TEST_F(Selection, AChangeDuringABatchLoadsThePanelWithoutRenderingThePage) {
  cntBuilder& s = S();
  s.fillBuffer();
  const fw::Picture* before = s.PageBuffer().get();
  ASSERT_NE(before, nullptr);
  s.SetUpdating(true);
  s.Event_Change_Element(fw::Variant(c), false, true);
  s.SetUpdating(false);
  EXPECT_TRUE(c->Selected());
  EXPECT_EQ(s.PageBuffer().get(), before);
  EXPECT_TRUE(dynamic_cast<cntBuilder_Property_Rectangle*>(s.curEmbededControl()));
  s.Event_Change_Element(fw::Variant(c), false, true);
  EXPECT_NE(s.PageBuffer().get(), before);

  // Nil changes nothing.
  const fw::Picture* now = s.PageBuffer().get();
  s.Event_Change_Element(fw::Variant(), true, true);
  EXPECT_EQ(s.PageBuffer().get(), now);
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{c.get()}));
  // Element_SetSelected marks, and nothing more.
  s.Element_SetSelected(a.get());
  EXPECT_EQ(Flags(), "A-C");
  EXPECT_EQ(Sel(), (std::vector<CQVRPrintElement*>{c.get()}));
}

TEST_F(Selection, ThePageBufferShowsTheMarksOfTheSelectionOnly) {
  cntBuilder& s = S();
  s.Zoom_Set(2);  // 200 %: 144 dpi
  Press(310, 10);
  s.fillBuffer();
  // The centre of C's resize handle.
  const int rx = static_cast<int>((ml + 340) * 2), ry = static_cast<int>((mt + 40) * 2);
  ASSERT_TRUE(s.PageBuffer());
  EXPECT_EQ(s.PageBuffer()->Pixel(rx, ry), fw::Color(0x33AEDFu));
  Press(200, 300);  // nothing selected
  s.fillBuffer();
  EXPECT_NE(s.PageBuffer()->Pixel(rx, ry), fw::Color(0x33AEDFu));
}

// Presses on the page view itself, at the zoom's scale.
class Presses : public Selection {
 protected:
  void SetUp() override {
    Selection::SetUp();
    S().Event_Activate();
    fw::Clock::SetOverride(3.0e9);
    k = modPrintingGlobals::Resolution_DPI() / 72.0;
  }
  void TearDown() override {
    S().Event_Deactivate();
    fw::Clock::ClearOverride();
    Selection::TearDown();
  }
  // A press at a paper point (element coordinates), later than any
  // double-click time after the last one unless `soon`.
  void Click(int x, int y, bool shift = false, bool soon = false) {
    if (!soon) fw::Clock::AdvanceMs(2000);
    const int cx = static_cast<int>((ml + x) * k) - S().OffsetX();
    const int cy = static_cast<int>((mt + y) * k) - S().OffsetY();
    Sim::Click(S().cnvPreview(), cx, cy, false, shift ? Sim::Shift : Sim::None);
    fw::testing::ProcessEvents();
  }
  double k = 1;
};

TEST_F(Presses, APressSelectsAndShiftAddsOrRemoves) {
  Click(10, 10);
  EXPECT_EQ(Flags(), "A--");
  EXPECT_TRUE(S().PreviewActive());
  Click(75, 75, true);
  EXPECT_EQ(Flags(), "AB-");
  EXPECT_FALSE(S().Multiselect());
  Click(75, 75, true);
  EXPECT_EQ(Flags(), "A--");
  Click(200, 300);
  EXPECT_EQ(Flags(), "---");
  EXPECT_TRUE(PagePanel());
}

TEST_F(Presses, ASecondPressCloseByInTimeAndPlaceIsADoubleClickAndSelectsNothing) {
  Click(310, 10);
  ASSERT_EQ(Flags(), "--C");
  // Within 5 pixels and the interval: a double click, the Shift ignored.
  Click(310 + static_cast<int>(5 / k), 10, true, true);
  EXPECT_EQ(Flags(), "--C");
  // 6 pixels off: a press of its own, which takes C out.
  Click(310, 10, false);
  Click(310 + static_cast<int>(6 / k + 0.99), 10, true, true);
  EXPECT_EQ(Flags(), "---");
}

TEST_F(Presses, APressOnTheResizeHandleOfASelectedElementArmsAResizeAndKeepsTheSelection) {
  Click(310, 10);
  Click(10, 10, true);
  ASSERT_EQ(Flags(), "A-C");
  Click(340, 40);  // C's bottom-right corner
  EXPECT_TRUE(S().ModeResize());
  EXPECT_EQ(S().ResizeElement().get(), c.get());
  EXPECT_EQ(Flags(), "A-C");
  Click(149, 149);  // B's corner, B not selected: a plain press on B
  EXPECT_FALSE(S().ModeResize());
  EXPECT_EQ(Flags(), "-B-");
}

TEST_F(Presses, WithoutPagesAPressTakesNothing) {
  S().Report_PageDelete(1);
  ASSERT_EQ(report->Page_Count(), 0);
  S().SetPreviewActive(false);
  Click(10, 10);
  EXPECT_FALSE(S().PreviewActive());
  EXPECT_TRUE(Sel().empty());
}

}  // namespace

// Edits made in the panel of several selected elements (a typed top, the
// left aligned by its button, a typed left) on one element of every kind,
// and in the page's panel (a second page hidden and locked), in each of the
// three measuring units, saved through the designer: the layout opened
// again holds them, and the report engine builds it with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CQGGrid_PictButton.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/ReportLoader.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/edtField_RD.h"
#include "fw/FolderItem.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "PanelFixture.h"
#include "reports/CQVRReport_Form.h"
#include "reports/ReportObjects.h"

using fw::String;
namespace Sim = fw::testing::Sim;

namespace {

const char* const kNames[] = {"Text1", "Rechteck1", "Oval1", "Linie1", "Checkbox1", "Bild1"};

class PageMultiRoundTrip : public designer_test::PanelFixture {
 protected:
  PageMultiRoundTrip() : PanelFixture("pagemultiroundtrip") {}
  // Page 1 with one element of each kind, each at another place; page 2
  // empty; saved once.
  void NewLayout() {
    auto t = fw::New<CQVRText_Builder>();
    t->Text = "Hallo", t->Width_Pixel = 100;
    auto k = fw::New<CQVRRectangle_Builder>();
    k->Width_Pixel = 100, k->Height_Pixel = 40;
    auto o = fw::New<CQVROval_Builder>();
    o->Width_Pixel = 50, o->Height_Pixel = 50;
    auto l = fw::New<CQVRLine_Builder>();
    l->Straight = "none", l->LeftEnd_Pixel = 300, l->TopEnd_Pixel = 400;
    auto c = fw::New<CQVRCheckbox_Builder>();
    c->Width_Pixel = 12, c->Height_Pixel = 12;
    auto b = fw::New<CQVRImage_Builder>();
    elements = {t, k, o, l, c, b};
    for (std::size_t i = 0; i < elements.size(); ++i) {
      elements[i]->Name = kNames[i];
      elements[i]->Left_Pixel = 20 + 10.0 * i;
      elements[i]->Top_Pixel = 50 + 60.0 * i;
    }
    support::AnswerNewLayout();
    S().Report_New();
    host->SetFocus();
    fw::testing::ProcessEvents();
    report = S().Report_Current();
    for (const auto& e : elements) report->Page_Get(1)->AddElement(e);
    report->Page_Add();
    S().loadPages();
    S().Report_Modified();
    fw::testing::Expect::SaveFile(String(path));
    ASSERT_EQ(S().Report_Save(false), 1);
  }

  std::vector<fw::Ref<CQVRPrintElement>> elements;
};

TEST_F(PageMultiRoundTrip, EditsInEachUnitSurviveSavingAndOpeningAndTheEngineBuildsThem) {
  struct Case {
    std::int32_t unit;
    const char* top;   // 36 points in the unit
    const char* left;  // 72 points
  };
  const Case cases[] = {{1, "12.7", "25.4"}, {2, "36", "72"}, {3, "0.5", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    NewLayout();
    S().SetMeasuringUnit(c.unit);
    // All six selected: one top, then the left aligned on the smallest.
    S().lstElements().Sel_First();
    S().SetMultiselect(true);
    for (const auto& e : elements) S().lstElements().Sel_Key(fw::Variant(e), 0);
    S().SetMultiselect(false);
    auto* multi = dynamic_cast<cntBuilder_Property_Multi*>(S().curEmbededControl());
    ASSERT_NE(multi, nullptr);
    Enter(multi->edtTop(), c.top);
    ASSERT_EQ(T(multi->edtLeft().Text()), "");
    Sim::Click(multi->btnControls_Left(), 10, 10);
    // The oval and the line alone: a typed left.
    S().lstElements().Sel_First();
    S().SetMultiselect(true);
    S().lstElements().Sel_Key(fw::Variant(elements[2]), 0);
    S().lstElements().Sel_Key(fw::Variant(elements[3]), 0);
    S().SetMultiselect(false);
    Enter(multi->edtLeft(), c.left);
    // Page 2 hidden and locked.
    S().lstPages().Sel_Key(fw::Variant(std::int32_t{2}), 0);
    S().Property_Load_Page(fw::Variant(report->Page_Get(2)));
    auto* page = dynamic_cast<cntBuilder_Property_Page*>(S().curEmbededControl());
    ASSERT_NE(page, nullptr);
    Enter(page->btnVisible().edtValue(), "0");
    page->lstLocked().SetSel_Index(0);
    ASSERT_TRUE(S().Report_IsModified());
    ASSERT_EQ(S().Report_Save(false), 1);

    const fw::Ref<fw::FolderItem> file = fw::GetFolderItem(String(path));
    fw::Ref<CQVRReport> again = LoadReportForDesigner(file, true);
    ASSERT_TRUE(again);
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      SCOPED_TRACE(kNames[i]);
      fw::Ref<CQVRPrintElement> e = again->Element_Find(kNames[i]);
      ASSERT_TRUE(e);
      EXPECT_NEAR(e->Top_Pixel, 36, 1e-6);
      EXPECT_NEAR(e->Left_Pixel, i == 2 || i == 3 ? 72 : 20, 1e-6);
    }
    auto line = again->Element_Find("Linie1").As<CQVRLine>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->LeftEnd_Pixel, 300);
    EXPECT_EQ(line->TopEnd_Pixel, 400);
    EXPECT_EQ(T(again->Page_Get(1)->VisibleAsString), "1");
    EXPECT_FALSE(again->Page_Get(1)->Locked);
    EXPECT_EQ(T(again->Page_Get(2)->VisibleAsString), "0");
    EXPECT_TRUE(again->Page_Get(2)->Locked);

    // The engine builds page 1 with the new places and leaves the hidden
    // page out.
    CQVRReport_FormKDF engine(file, nullptr);
    ASSERT_TRUE(engine.Loaded());
    engine.Execute();
    EXPECT_FALSE(engine.BuildFailed()) << engine.BuildFailure().Utf8();
    ASSERT_EQ(engine.Page_Count(), 1);
    auto oval = engine.Page_Get(1)->Element_Find("Oval1");
    ASSERT_TRUE(oval);
    EXPECT_NEAR(oval->Top_Pixel, 36, 1e-6);
    EXPECT_NEAR(oval->Left_Pixel, 72, 1e-6);
    S().Report_Close(true);
  }
}

}  // namespace

// Edits made in the property panels of a text, a rectangle, an oval and a
// check box, in each of the three measuring units, saved through the
// designer: the layout opened again holds them, and the report engine
// builds it with them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "controls/lstPopup.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "designer/cntTextedit.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/ReportLoader.h"
#include "reports/CQVRReport_Form.h"
#include "fw/FolderItem.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/edtField_RD.h"
#include "fw/FormBuilder.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_color.h"
#include "fw/testing_dialogs.h"
#include "PanelFixture.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

namespace {

// Tab ends the entry in the text area below, where the single fields and conditions are ended with
// Return.
const String kTab = fw::Chr(9);

class PanelsRoundTrip : public designer_test::PanelFixture {
 protected:
  PanelsRoundTrip() : PanelFixture("roundtrip") {}
  // A layout with one element of each kind, saved once.
  void NewLayout() {
    auto t = fw::New<CQVRText_Builder>();
    // The starting sizes and positions differ from the 36 points typed later, so an edit that gets
    // lost cannot pass as a success.
    t->Name = "Text1", t->Text = "Hallo", t->Width_Pixel = 100, t->Left_Pixel = 10, t->Top_Pixel = 10;
    auto k = fw::New<CQVRRectangle_Builder>();
    k->Name = "Rechteck1", k->Width_Pixel = 100, k->Height_Pixel = 40, k->Top_Pixel = 100;
    auto o = fw::New<CQVROval_Builder>();
    o->Name = "Oval1", o->Width_Pixel = 50, o->Height_Pixel = 50, o->Top_Pixel = 200;
    auto c = fw::New<CQVRCheckbox_Builder>();
    c->Name = "Checkbox1", c->Width_Pixel = 12, c->Height_Pixel = 12, c->Top_Pixel = 300;
    // The qualified name is required: the NewLayout without arguments declared here hides the one
    // of the base class that takes the elements.
    PanelFixture::NewLayout({t, k, o, c});
  }
  template <class Panel>
  Panel& Show(const char* name) {
    // The element is looked up by name in the current report on each call, since every round of
    // the test makes a new layout and references to older elements would be stale.
    S().Property_Load_Element(fw::Variant(S().Report_Current()->Element_Find(name)));
    // The panel's type picks the class name to look up. Any type besides the first three gets the
    // check box's name, so a further panel needs a branch of its own here.
    auto* p = dynamic_cast<Panel*>(S().getEmbededControl(typeid(Panel) == typeid(cntBuilder_Property_Text)
                                                             ? "cntBuilder_Property_Text"
                                                         : typeid(Panel) == typeid(cntBuilder_Property_Rectangle)
                                                             ? "cntBuilder_Property_Rectangle"
                                                         : typeid(Panel) == typeid(cntBuilder_Property_Oval)
                                                             ? "cntBuilder_Property_Oval"
                                                             : "cntBuilder_Property_CheckBox"));
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_NE(p, nullptr);
    return *p;
  }
};

TEST_F(PanelsRoundTrip, EditsInEachUnitSurviveSavingAndOpeningAndTheEngineBuildsThem) {
  struct Case {
    std::int32_t unit;
    const char* typed;  // 36 points in the unit
  };
  // All three are half an inch: 0.5 inch is 12.7 millimetres, and at 72 points to the inch 36
  // points. One expected value of 36 therefore serves every round.
  const Case cases[] = {{1, "12.7"}, {2, "36"}, {3, "0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Each round needs the original names back, because the previous one renamed Text1 to Titel.
    NewLayout();
    S().SetMeasuringUnit(c.unit);
    {
      auto& p = Show<cntBuilder_Property_Text>("Text1");
      Enter(p.edtLeft(), c.typed);
      // From here on the element answers to Titel, the name both lookups after saving use. The
      // panel reference stays in use, so Text1 is not looked up again.
      Enter(p.edtName(), "Titel");
      edtArea_RD& area = p.edtText().edtField1();
      area.SetFocus();
      area.SetText("Rechnung [nr]");
      Sim::Key(area, kTab);
      // The row is found by its key, the font size itself, so the test does not depend on where 14
      // stands in the list.
      p.lstFontSize().SetSel_Index(p.lstFontSize().Data_PosOfKey(fw::Variant(std::int32_t{14})));
      Sim::Click(p.btnBold(), 10, 10);
      // Button 2 of the set aligns right, which the reopened layout must show as "right".
      Sim::Click(p.btnTextAlign(2), 10, 10);
    }
    {
      auto& p = Show<cntBuilder_Property_Rectangle>("Rechteck1");
      Enter(p.edtBorderWidth(), c.typed);
      Enter(p.edtCornerradius(), c.typed);
      // Row 0 means filled and row 1, chosen for the oval below, means not filled; between them
      // the two panels cover both choices.
      p.lstBackground().SetSel_Index(0);
      p.edtText().SetFocus();
      p.edtText().SetText("Summe");
      Sim::Key(p.edtText(), "\r");
    }
    {
      auto& p = Show<cntBuilder_Property_Oval>("Oval1");
      Enter(p.edtWidth(), c.typed);
      p.lstBackground().SetSel_Index(1);
      p.btnVisible_Print().edtValue().SetFocus();
      p.btnVisible_Print().edtValue().SetText("[seite]>1");
      Sim::Key(p.btnVisible_Print().edtValue(), "\r");
    }
    {
      auto& p = Show<cntBuilder_Property_CheckBox>("Checkbox1");
      // The thickness of 36 is larger than the box, which is 12 wide and high; it is expected back
      // in full and not cut to the box.
      Enter(p.edtCheckLineThickness(), c.typed);
      p.btnValue().edtValue().SetFocus();
      p.btnValue().edtValue().SetText("[bezahlt]=1");
      Sim::Key(p.btnValue().edtValue(), "\r");
    }
    ASSERT_TRUE(S().Report_IsModified());
    // Fatal on failure, since the checks below would otherwise read the file as it was first
    // saved, without the edits.
    ASSERT_EQ(S().Report_Save(false), 1);

    const fw::Ref<fw::FolderItem> file = fw::GetFolderItem(String(path));
    // Reads the file anew, so the checks see what was written and not the objects still open in
    // the surface.
    fw::Ref<CQVRReport> again = LoadReportForDesigner(file, true);
    ASSERT_TRUE(again);
    auto t = again->Element_Find("Titel").As<CQVRText>();
    ASSERT_TRUE(t);
    // The tolerance leaves room for rounding when millimetres or inches are turned into points and
    // stored.
    EXPECT_NEAR(t->Left_Pixel, 36, 0.01);
    EXPECT_EQ(t->Text.Utf8(), "Rechnung [nr]");
    EXPECT_EQ(t->Font->FontSize, 14);
    EXPECT_TRUE(t->Font->Bold);
    EXPECT_EQ(t->Align.Utf8(), "right");
    auto k = again->Element_Find("Rechteck1").As<CQVRRectangle>();
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->BorderThickness_Pixel, 36, 0.01);
    EXPECT_NEAR(k->RoundCornerRadius_Pixel, 36, 0.01);
    EXPECT_TRUE(k->FillRectangle);
    EXPECT_EQ(k->Text.Utf8(), "Summe");
    auto o = again->Element_Find("Oval1").As<CQVROval>();
    ASSERT_TRUE(o);
    EXPECT_NEAR(o->Width_Pixel, 36, 0.01);
    EXPECT_FALSE(o->FillOval);
    // The condition must come back as the text typed; it is compared as a string here and not
    // evaluated.
    EXPECT_EQ(o->VisibleByPrintingAsString.Utf8(), "[seite]>1");
    auto b = again->Element_Find("Checkbox1").As<CQVRCheckbox>();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->CheckLineThickness_Pixel, 36, 0.01);
    EXPECT_EQ(b->ValueAsString.Utf8(), "[bezahlt]=1");

    // The engine loads the same file on its own, apart from the designer's loader, and has to
    // build it before its pages are examined.
    CQVRReport_FormKDF engine(file, nullptr);
    ASSERT_TRUE(engine.Loaded());
    engine.Execute();
    EXPECT_FALSE(engine.BuildFailed()) << engine.BuildFailure().Utf8();
    // Pages count from 1, so this guards the access to the first page on the next line.
    ASSERT_GE(engine.Page_Count(), 1);
    auto et = engine.Page_Get(1)->Element_Find("Titel").As<CQVRText>();
    ASSERT_TRUE(et);
    EXPECT_NEAR(et->Left_Pixel, 36, 0.01);
    EXPECT_EQ(et->Font->FontSize, 14);
    // Closes the layout so that the next unit starts again from a new one.
    S().Report_Close(true);
  }
}

}  // namespace

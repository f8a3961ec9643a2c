// The check box's property panel: its twenty-seven controls (group titles
// 0, 3 and 4 only), loading in the three measuring units, the check-line
// thickness and colour, the value condition with its Tab to the print
// condition, and the border, each applied only when it differs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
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

// Each test drives the real panel through simulated input and then reads the result from the check
// box element itself, which the fixture keeps in `box` while the layout holds the same object.
// Showing the panel loads the element's values into the fields and saves the layout, so a modified
// state seen afterwards comes from the input that followed. The element keeps its sizes in pixels,
// whatever unit the fields show.
const String kTab = fw::Chr(9);

class CheckPanel : public designer_test::PanelFixture {
 protected:
  CheckPanel() : PanelFixture("checkpanel") {}
  void SetUp() override {
    // Has to run first: it creates the host window and the file path that NewLayout needs.
    PanelFixture::SetUp();
    box = fw::New<CQVRCheckbox_Builder>();
    box->Name = "Checkbox1";
    box->Left_Pixel = 10, box->Top_Pixel = 20, box->Width_Pixel = 72, box->Height_Pixel = 36;
    box->BorderThickness_Pixel = 2;
    // Comes after the properties are set, so the saved layout already contains them.
    NewLayout({box});
  }
  cntBuilder_Property_CheckBox& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_CheckBox>(box, "cntBuilder_Property_CheckBox", unit);
  }

  fw::Ref<CQVRCheckbox_Builder> box;
};

TEST_F(CheckPanel, TwentySevenControlsAndTheGroupTitlesItHas) {
  cntBuilder_Property_CheckBox& p = Show();
  EXPECT_EQ(p.Height(), 383);
  int count = 0;
  // Counts direct children only; controls nested inside a composite field are left out.
  for (fw::RectControl* c : p.AllControls())
    if (c->Parent() == &p) ++count;
  EXPECT_EQ(count, 27);
  ASSERT_NE(p.lblGroup(3), nullptr);
  EXPECT_EQ(T(p.lblGroup(3)->Text()), " Sonstiges");
  EXPECT_EQ(T(p.lblGroup(4)->Text()), " Sichtbarkeit");
  EXPECT_EQ(p.lblGroup(1), nullptr);
  EXPECT_EQ(p.lblGroup(2), nullptr);
  EXPECT_EQ(p.lblBez(8).Width(), 105);
  EXPECT_EQ(T(p.lblBez(8).Text()), " Checkfarbe:");
  EXPECT_EQ(p.lblGroup(4)->Top(), 301);
  EXPECT_EQ(p.btnVisible_Preview().Top(), 351);
  EXPECT_EQ(p.btnVisible_Preview().TabIndex(), 26);
  EXPECT_EQ(p.edtBorderWidth().GetNextFocusControl(), &p.edtCheckLineThickness());
  EXPECT_EQ(p.edtCheckLineThickness().GetNextFocusControl(), &p.btnValue().edtValue());
}

TEST_F(CheckPanel, CheckLinesValueAndBorderApplyInTheUnit) {
  struct Case {
    std::int32_t unit;
    const char *shown, *typed;
    double pixel;
  };
  // At 72 pixels to the inch, 2 pixels are 2 / 72 * 25.4 = 0.71 in unit 1 and 2 / 72 = 0.03 in
  // unit 3; typing 0.1 there gives 7.2 pixels.
  const Case cases[] = {{1, "0.71", "1", 2.8346456692913}, {2, "2", "3", 3}, {3, "0.03", "0.1", 7.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // The previous case left its typed thickness in the shared element, so it is reset before the
    // panel loads it.
    box->CheckLineThickness_Pixel = 2;
    cntBuilder_Property_CheckBox& p = Show(c.unit);
    EXPECT_EQ(T(p.edtCheckLineThickness().Text()), c.shown);
    p.edtCheckLineThickness().SetFocus();
    // Return on an untouched field must not write the rounded text back: 0.71 would become about
    // 2.01 pixels and mark the layout modified.
    Sim::Key(p.edtCheckLineThickness(), "\r");
    EXPECT_EQ(box->CheckLineThickness_Pixel, 2);
    EXPECT_FALSE(S().Report_IsModified());
    Enter(p.edtCheckLineThickness(), c.typed);
    EXPECT_NEAR(box->CheckLineThickness_Pixel, c.pixel, 1e-6);
    EXPECT_TRUE(S().Report_IsModified());
  }
  cntBuilder_Property_CheckBox& p = Show(2);
  // The answer is registered before the click that opens the colour dialog.
  Expect::Color(fw::Color::RGB(0xCC, 0, 0));
  Sim::Click(p.btnChecklineColor().CQGGrid_PictButton1(), 10, 10);
  EXPECT_EQ(box->CheckColor, fw::Color::RGB(0xCC, 0, 0));
  Unmodify();
  Enter(p.edtBorderWidth(), "4");
  EXPECT_EQ(box->BorderThickness_Pixel, 4);

  // The value condition: Tab applies it and goes on to the print condition.
  Unmodify();
  edtField_RD& value = p.btnValue().edtValue();
  value.SetFocus();
  value.SetText("Bezahlt = 1");
  Sim::Key(value, kTab);
  EXPECT_EQ(T(box->ValueAsString), "Bezahlt = 1");
  EXPECT_TRUE(S().Report_IsModified());
  EXPECT_TRUE(p.btnVisible_Print().edtValue().HasFocus());
  Unmodify();
  // The element already holds this condition, so a second Tab finds no difference to apply.
  p.btnValue_onKeyDown(p.btnValue(), kTab);  // reported twice: nothing more
  EXPECT_FALSE(S().Report_IsModified());
  EXPECT_EQ(T(p.btnValue().BooleanAsText()), "Bezahlt = 1");
  // Loaded again from the element.
  box->ValueAsString = "0";
  // Writing to the element does not go through the panel; showing it again loads the new value.
  Show(1);
  EXPECT_EQ(T(p.btnValue().BooleanAsText()), "0");
}

}  // namespace

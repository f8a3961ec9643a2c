// The oval's property panel: its twenty-five controls, loading an oval in
// the three measuring units, its edits written back only when they differ
// at the shown precision, the fill switch enabling the fill colour, the
// colours, the conditions (the print condition taking the preview one along
// when that is not offered) and the Tab chain to the page list.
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

// Checks the oval's panel against the CQVROval_Builder it edits: a test changes a control, then
// reads the oval directly, with Report_IsModified telling whether anything was written. SetUp puts
// one oval with known pixel values in a new layout, and Show displays it in the wanted unit. Test
// and panel share that oval, so values meant to be loaded are set before Show, and expected
// dialogs are queued before the action that raises them.
const String kTab = fw::Chr(9);

class OvalPanel : public designer_test::PanelFixture {
 protected:
  OvalPanel() : PanelFixture("ovalpanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    oval = fw::New<CQVROval_Builder>();
    oval->Name = "Oval1";
    oval->Left_Pixel = 10, oval->Top_Pixel = 20, oval->Width_Pixel = 72, oval->Height_Pixel = 36;
    oval->BorderThickness_Pixel = 2;
    NewLayout({oval});
  }
  cntBuilder_Property_Oval& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_Oval>(oval, "cntBuilder_Property_Oval", unit);
  }

  fw::Ref<CQVROval_Builder> oval;
};

TEST_F(OvalPanel, TwentyFiveControlsInTheirRows) {
  cntBuilder_Property_Oval& p = Show();
  EXPECT_EQ(p.Height(), 354);
  // Counts direct children only; a control whose parent is another control stays out of the
  // twenty-five.
  int count = 0;
  for (int i = 0; i < p.ControlCount(); ++i)
    if (p.Control(i).Parent() == &p) ++count;
  EXPECT_EQ(count, 25);
  // The expected places are given for a width of 300; what the panel has beyond that goes into the
  // wide controls, while the two lblBez labels keep 105 and 95. At a width of 340, grow is 40 and
  // btnFillColor is 233 wide.
  const int grow = p.Width() - 300;
  struct Place {
    fw::RectControl* c;
    int left, top, width, tab;
  };
  for (const Place& w : std::vector<Place>{{&p.lblBez(6), 0, 200, 105, 14},
                                           {&p.btnFillColor(), 107, 200, 193 + grow, 15},
                                           {&p.edtBorderWidth(), 107, 250, 193 + grow, 19},
                                           {&p.lblGroup(1), 0, 150, 300 + grow, 11},
                                           {&p.lblBez(10), 0, 325, 95, 23},
                                           {&p.btnVisible_Preview(), 107, 325, 193 + grow, 24}}) {
    SCOPED_TRACE(T(w.c->Name()) + " " + std::to_string(w.c->Index()));
    EXPECT_EQ(w.c->Left(), w.left);
    EXPECT_EQ(w.c->Top(), w.top);
    EXPECT_EQ(w.c->Width(), w.width);
    EXPECT_EQ(w.c->TabIndex(), w.tab);
  }
  EXPECT_EQ(T(p.lblBez(10).Text()), " Vorschau:");
  EXPECT_EQ(T(p.lblGroup(1).Text()), " Sonstiges");
  EXPECT_EQ(p.FirstControl(), &p.edtName());
  EXPECT_EQ(p.lstBackground().GetNextFocusControl(), &p.edtBorderWidth());
  EXPECT_EQ(p.edtBorderWidth().GetNextFocusControl(), &p.btnVisible_Print().edtValue());
}

TEST_F(OvalPanel, GeometryAndBorderInEachUnitOnlyWhenTheShownValueDiffers) {
  struct Case {
    std::int32_t unit;
    const char *height, *border, *typed;
    double border_pixel;
  };
  // The height of 36 points is 36 / 72 * 25.4 = 12.7 mm or 0.5 inch; the border of 2 points is
  // 0.7056 mm, shown as 0.71. Typed values go the other way: 1 mm is 72 / 25.4 = 2.8346 points,
  // 0.05 inch is 3.6. Unit 5 expects the same numbers as unit 1.
  const Case cases[] = {
      {1, "12.7", "0.71", "1", 2.8346456692913},
      {2, "36", "2", "1.5", 1.5},
      {3, "0.5", "0.03", "0.05", 3.6},
      {5, "12.7", "0.71", "1", 2.8346456692913},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // The previous case left its typed border in the oval.
    oval->BorderThickness_Pixel = 2;
    cntBuilder_Property_Oval& p = Show(c.unit);
    EXPECT_EQ(T(p.edtHeight().Text()), c.height);
    EXPECT_EQ(T(p.edtBorderWidth().Text()), c.border);
    p.edtBorderWidth().SetFocus();
    // Return on the untouched text must write nothing: 0.71 mm read back would be 2.0126 points
    // and replace the stored 2.
    Sim::Key(p.edtBorderWidth(), "\r");
    EXPECT_EQ(oval->BorderThickness_Pixel, 2);
    EXPECT_FALSE(S().Report_IsModified());
    Enter(p.edtBorderWidth(), c.typed);
    EXPECT_NEAR(oval->BorderThickness_Pixel, c.border_pixel, 1e-6);
    EXPECT_TRUE(S().Report_IsModified());
  }
  cntBuilder_Property_Oval& p = Show(2);
  Enter(p.edtTop(), "100");
  EXPECT_EQ(oval->Top_Pixel, 100);
  Enter(p.edtHeight(), "48");
  EXPECT_EQ(oval->Height_Pixel, 48);
}

TEST_F(OvalPanel, FillSwitchColoursAndConditions) {
  oval->FillOval = false;
  oval->FillColor = fw::Color::RGB(9, 9, 9);
  cntBuilder_Property_Oval& p = Show();
  EXPECT_EQ(T(p.lstBackground().Data_Caption(-1)), "Nein");
  EXPECT_FALSE(p.btnFillColor().Enabled());
  p.lstBackground().SetSel_Index(0);
  EXPECT_TRUE(oval->FillOval);
  EXPECT_TRUE(p.btnFillColor().Enabled());
  EXPECT_EQ(oval->FillColor, fw::Color::RGB(9, 9, 9));
  EXPECT_TRUE(S().Report_IsModified());
  // Clears the flag so that the next check speaks for the colour edit alone.
  Unmodify();
  Expect::Color(fw::Color::RGB(0, 0, 0xFF));
  Sim::Click(p.btnFillColor().CQGGrid_PictButton1(), 10, 10);
  EXPECT_EQ(oval->FillColor, fw::Color::RGB(0, 0, 0xFF));
  EXPECT_TRUE(S().Report_IsModified());

  Unmodify();
  edtField_RD& preview = p.btnVisible_Preview().edtValue();
  preview.SetFocus();
  preview.SetText("0");
  // Tab commits the text and moves on to the page list; the print condition keeps its "1", as a
  // preview edit does not carry over to it.
  Sim::Key(preview, kTab);
  EXPECT_EQ(T(oval->VisibleByPreviewAsString), "0");
  EXPECT_EQ(T(oval->VisibleByPrintingAsString), "1");
  EXPECT_TRUE(S().lstPages().HasFocus());
  EXPECT_TRUE(S().Report_IsModified());

  // An empty name is refused: the message appears, the oval keeps "Oval1" and the focus stays in
  // the field.
  Expect::Message({.title = String("Fehler")}).Answer(1);
  p.edtName().SetFocus();
  p.edtName().SetText("");
  Sim::Key(p.edtName(), "\r");
  EXPECT_EQ(T(oval->Name), "Oval1");
  EXPECT_TRUE(p.edtName().HasFocus());
}

}  // namespace

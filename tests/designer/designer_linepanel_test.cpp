// The line's property panel as far as it is built: its thirty-one controls
// (the end point's heading and rows inside the end-point panel), the
// direction and line type lists with "-" an ordinary row, the help tags and
// the focus chain.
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

const String kTab = fw::Chr(9);

class LinePanel : public designer_test::PanelFixture {
 protected:
  LinePanel() : PanelFixture("linepanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    line = fw::New<CQVRLine_Builder>();
    line->Name = "Linie1";
    NewLayout({line});
  }
  cntBuilder_Property_Line& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_Line>(line, "cntBuilder_Property_Line", unit);
  }

  fw::Ref<CQVRLine_Builder> line;
};

TEST_F(LinePanel, ThirtyOneControlsTheListsAndTheFocusChain) {
  cntBuilder_Property_Line& p = Show();
  EXPECT_EQ(p.Height(), 429);
  int own = 0, inEndPoints = 0;
  for (fw::RectControl* c : p.AllControls()) {
    if (c->Parent() == &p) ++own;
    if (c->Parent() == &p.pnlEndPoints()) ++inEndPoints;
  }
  EXPECT_EQ(own + inEndPoints, 31);
  EXPECT_EQ(inEndPoints, 5);
  EXPECT_EQ(p.edtTopEnd().Parent(), &p.pnlEndPoints());
  EXPECT_EQ(p.lblGroup(1).Parent(), &p.pnlEndPoints());
  EXPECT_EQ(T(p.lblGroup(1).Text()), " Endpunkte");
  EXPECT_EQ(T(p.lblBez(5).Text()), " Oben:");
  EXPECT_EQ(T(p.lblBez(1).Text()), " Oben:");
  EXPECT_EQ(T(p.lblBez(12).Text()), " Vorschau:");
  const int grow = p.Width() - 300;
  EXPECT_EQ(p.pnlEndPoints().Width(), 300 + grow);
  EXPECT_EQ(p.edtLeftEnd().Width(), 193 + grow);
  EXPECT_EQ(p.lblBez(6).Width(), 95);
  EXPECT_TRUE(p.btnVisible_Preview().Visible());

  // Filled once; "-" carries its key and is chosen like any row.
  std::vector<std::string> rows;
  for (int i = 0; i < p.lstStraight().Data_Count(); ++i) rows.push_back(T(p.lstStraight().Data_Caption(i)));
  EXPECT_EQ(rows, (std::vector<std::string>{"-", "Horizontal", "Vertical", "Links -> Rechts, Diagonal",
                                            "Rechts -> Links, Diagonal"}));
  EXPECT_EQ(T(p.lstStraight().Data_Caption(-1)), "-");
  EXPECT_EQ(T(p.lstStraight().Data_Key(-1).StringValue()), "none");
  p.lstStraight().SetSel_Index(2);
  p.lstStraight().SetSel_Index(0);
  EXPECT_EQ(T(p.lstStraight().Data_Key(-1).StringValue()), "none");
  EXPECT_EQ(T(p.lstLineType().Data_Caption(-1)), "Durchgezogen");
  EXPECT_EQ(p.lstLineType().Data_Key(-1).IntegerValue(), 1);
  EXPECT_EQ(p.lstLineType().Data_Count(), 2);
  EXPECT_EQ(p.Element(), line);

  EXPECT_EQ(p.FirstControl(), &p.edtName());
  EXPECT_EQ(p.lstStraight().GetNextFocusControl(), &p.edtTopEnd());
  EXPECT_EQ(p.lstLineType().GetNextFocusControl(), &p.edtPointSpace());
  p.edtPointSpace().SetEnabled(false);
  EXPECT_EQ(p.lstLineType().GetNextFocusControl(), &p.btnVisible_Print().edtValue());
  EXPECT_EQ(p.edtPointSpace().GetNextFocusControl(), &p.btnVisible_Print().edtValue());
  p.btnVisible_Preview_onKeyDown(p.btnVisible_Preview(), kTab);
  EXPECT_TRUE(S().lstPages().HasFocus());
  p.edtTop().SetFocus();
  EXPECT_TRUE(p.edtTop().HasFocus());
  EXPECT_FALSE(S().Report_IsModified());
}

}  // namespace

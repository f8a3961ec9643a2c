// The rectangle's property panel: its forty controls (the field-insert
// button hidden, the text field in its place), loading a rectangle in the
// three measuring units, and its edits written back: geometry, border and
// corner only when they differ at the shown precision, the fill switch
// enabling the fill colour, colours, the text as typed, the alignment
// buttons acting as one choice, and the Tab chain to the page list.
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

class RectPanel : public designer_test::PanelFixture {
 protected:
  RectPanel() : PanelFixture("rectpanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    rect = fw::New<CQVRRectangle_Builder>();
    rect->Name = "Rechteck1";
    rect->Left_Pixel = 10, rect->Top_Pixel = 20, rect->Width_Pixel = 72, rect->Height_Pixel = 36;
    rect->Text = "Summe";
    NewLayout({rect});
  }
  cntBuilder_Property_Rectangle& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_Rectangle>(rect, "cntBuilder_Property_Rectangle", unit);
  }

  fw::Ref<CQVRRectangle_Builder> rect;
};

TEST_F(RectPanel, FortyControlsTheInsertButtonHiddenAndTheTextFieldInItsPlace) {
  cntBuilder_Property_Rectangle& p = Show();
  EXPECT_EQ(p.Height(), 533);
  int count = 0;
  for (int i = 0; i < p.ControlCount(); ++i)
    if (p.Control(i).Parent() == &p) ++count;
  EXPECT_EQ(count, 40);
  const int grow = p.Width() - 300;
  EXPECT_FALSE(p.btnFieldInsert().Visible());
  EXPECT_EQ(p.edtText().Width(), 297 + grow);
  struct Place {
    fw::RectControl* c;
    int left, top, width, tab;
  };
  for (const Place& w : std::vector<Place>{{&p.btnTextAlign(0), 3, 201, 20, 14},
                                           {&p.btnTextAlign(1), 28, 201, 20, 15},
                                           {&p.btnTextAlign(2), 53, 201, 20, 16},
                                           {&p.lblBez(6), 0, 350, 105, 27},
                                           {&p.lstFontSize(), 240 + grow, 250, 60, 19},
                                           {&p.edtCornerradius(), 107, 425, 193 + grow, 34},
                                           {&p.lblBez(11), 0, 501, 95, 38},
                                           {&p.btnVisible_Preview(), 107, 501, 193 + grow, 39}}) {
    SCOPED_TRACE(T(w.c->Name()) + " " + std::to_string(w.c->Index()));
    EXPECT_EQ(w.c->Left(), w.left);
    EXPECT_EQ(w.c->Top(), w.top);
    EXPECT_EQ(w.c->Width(), w.width);
    EXPECT_EQ(w.c->TabIndex(), w.tab);
  }
  EXPECT_EQ(T(p.lblBez(9).Text()), " Eckenradius:");
  EXPECT_EQ(T(p.btnTextAlign(1).HelpTag()), "Text zentriert ausrichten");
  EXPECT_TRUE(p.btnTextAlign(2).normalPict);
  EXPECT_EQ(p.FirstControl(), &p.edtName());
}

TEST_F(RectPanel, LoadsAndAppliesGeometryInEachUnitOnlyWhenTheShownValueDiffers) {
  rect->BorderThickness_Pixel = 2;
  rect->RoundCornerRadius_Pixel = 7.2;
  struct Case {
    std::int32_t unit;
    const char *width, *border, *corner;
    const char* typed;
    double width_pixel;
  };
  const Case cases[] = {
      {1, "25.4", "0.71", "2.54", "50.8", 144},
      {2, "72", "2", "7.2", "36.5", 36.5},
      {3, "1", "0.03", "0.1", "0.5", 36},
      {0, "25.4", "0.71", "2.54", "12.7", 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    rect->Width_Pixel = 72;
    cntBuilder_Property_Rectangle& p = Show(c.unit);
    EXPECT_EQ(T(p.edtWidth().Text()), c.width);
    EXPECT_EQ(T(p.edtBorderWidth().Text()), c.border);
    EXPECT_EQ(T(p.edtCornerradius().Text()), c.corner);
    // Confirming the shown values writes nothing (no rounding).
    for (edtNumber_RD* f : {&p.edtBorderWidth(), &p.edtCornerradius(), &p.edtWidth()}) {
      f->SetFocus();
      Sim::Key(*f, "\r");
    }
    EXPECT_EQ(rect->BorderThickness_Pixel, 2);
    EXPECT_EQ(rect->RoundCornerRadius_Pixel, 7.2);
    EXPECT_FALSE(S().Report_IsModified());
    Enter(p.edtWidth(), c.typed);
    EXPECT_NEAR(rect->Width_Pixel, c.width_pixel, 1e-9);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_TRUE(p.edtWidth().HasFocus());
  }
  cntBuilder_Property_Rectangle& p = Show(2);
  Enter(p.edtBorderWidth(), "3");
  EXPECT_EQ(rect->BorderThickness_Pixel, 3);
  Enter(p.edtCornerradius(), "-5");
  EXPECT_EQ(rect->RoundCornerRadius_Pixel, -5);
}

TEST_F(RectPanel, FillSwitchColoursTextAndAlignment) {
  rect->FillRectangle = true;
  rect->TextAlign = "center";
  rect->FillColor = fw::Color::RGB(1, 2, 3);
  cntBuilder_Property_Rectangle& p = Show();
  EXPECT_EQ(T(p.lstBackground().Data_Caption(-1)), "Ja");
  EXPECT_TRUE(p.btnFillColor().Enabled());
  EXPECT_EQ(p.btnFillColor().ColorValue(), fw::Color::RGB(1, 2, 3));
  EXPECT_TRUE(p.btnTextAlign(1).Value());

  p.lstBackground().SetSel_Index(1);  // "Nein"
  EXPECT_FALSE(rect->FillRectangle);
  EXPECT_FALSE(p.btnFillColor().Enabled());
  EXPECT_TRUE(S().Report_IsModified());
  p.lstBackground().SetSel_Index(0);
  EXPECT_TRUE(rect->FillRectangle);
  EXPECT_TRUE(p.btnFillColor().Enabled());

  Unmodify();
  Expect::Color(fw::Color::RGB(0, 0x80, 0));
  Sim::Click(p.btnBorderColor().CQGGrid_PictButton1(), 10, 10);
  EXPECT_EQ(rect->BorderColor, fw::Color::RGB(0, 0x80, 0));
  EXPECT_TRUE(S().Report_IsModified());

  // The text as typed: letter case counts.
  Unmodify();
  p.edtText().SetFocus();
  p.edtText().SetText("SUMME");
  Sim::Key(p.edtText(), "\r");
  EXPECT_EQ(T(rect->Text), "SUMME");
  EXPECT_TRUE(S().Report_IsModified());

  // The pressed button stays pressed; another one takes the choice.
  Unmodify();
  Sim::Click(p.btnTextAlign(1), 10, 10);
  EXPECT_TRUE(p.btnTextAlign(1).Value());
  EXPECT_EQ(T(rect->TextAlign), "center");
  EXPECT_FALSE(S().Report_IsModified());
  Sim::Click(p.btnTextAlign(2), 10, 10);
  EXPECT_EQ(T(rect->TextAlign), "right");
  EXPECT_EQ((std::vector<bool>{p.btnTextAlign(0).Value(), p.btnTextAlign(1).Value(), p.btnTextAlign(2).Value()}),
            (std::vector<bool>{false, false, true}));
}

TEST_F(RectPanel, TabChainEndsAtThePageListAndARefusedNameKeepsTheFocus) {
  cntBuilder_Property_Rectangle& p = Show();
  EXPECT_EQ(p.edtText().GetNextFocusControl(), &p.lstFont());
  EXPECT_EQ(p.lstFontSize().GetNextFocusControl(), &p.lstBackground());
  EXPECT_EQ(p.lstBackground().GetNextFocusControl(), &p.edtBorderWidth());
  EXPECT_EQ(p.edtCornerradius().GetNextFocusControl(), &p.btnVisible_Print().edtValue());
  // Tab reported by the condition editor twice: applied once.
  edtField_RD& print = p.btnVisible_Print().edtValue();
  print.SetFocus();
  print.SetText("Seite = 1");
  Sim::Key(print, kTab);
  EXPECT_EQ(T(rect->VisibleByPrintingAsString), "Seite = 1");
  Unmodify();
  p.btnVisible_Print_onKeyDown(p.btnVisible_Print(), kTab);
  EXPECT_FALSE(S().Report_IsModified());
  p.btnVisible_Preview_onKeyDown(p.btnVisible_Preview(), kTab);
  EXPECT_TRUE(S().lstPages().HasFocus());

  Expect::Message({.title = String("Fehler")}).Answer(1);
  p.edtName().SetFocus();
  p.edtName().SetText("");
  Sim::Key(p.edtName(), kTab);
  EXPECT_EQ(T(rect->Name), "Rechteck1");
  EXPECT_EQ(T(p.edtName().Text()), "Rechteck1");
  EXPECT_TRUE(p.edtName().HasFocus());
}

}  // namespace

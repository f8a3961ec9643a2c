// The page's property panel: its form (the lock row moving down as the
// panel grows when it opens), the layout's paper, orientation, size and
// margins shown in the three units and both number locales - always of the
// layout it shows, whatever another layout set since - the links opening
// the settings dialog (and never an address), and the page's condition and
// lock written back only when they change, through Return, Enter, Tab and
// the lock list.
#include <gtest/gtest.h>

#include <string>

#include "common/DateNumberFormat.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/labLabel.h"
#include "controls/labLink.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/dlgBuilder_Settings_Report.h"
#include "designer/edtField_RD.h"
#include "fw/Canvas.h"
#include "fw/Locale.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "PanelFixture.h"
#include "reports/ReportObjects.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

namespace {

const String kTab = fw::Chr(9);
const String kEnter = fw::Chr(3);
const String kUp = fw::Chr(30);
const String kDown = fw::Chr(31);

class PagePanel : public designer_test::PanelFixture {
 protected:
  PagePanel() : PanelFixture("pagepanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    auto r = fw::New<CQVRRectangle_Builder>();
    r->Name = "Rechteck1", r->Width_Pixel = 50, r->Height_Pixel = 50;
    NewLayout({r});
    page = report->Page_Get(1);
  }
  void TearDown() override {
    PanelFixture::TearDown();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }
  // The page shown in its panel in `unit`, the layout unmodified.
  cntBuilder_Property_Page& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_Page>(page, "cntBuilder_Property_Page", unit);
  }

  fw::Ref<CQVRPage> page;
};

TEST_F(PagePanel, TheFormGrowsWhenItOpensAndTheLockRowMovesDown) {
  cntBuilder_Property_Page& p = Show();
  EXPECT_EQ(p.Height(), 409);
  EXPECT_EQ(p.lstLocked().Top(), 375);
  EXPECT_EQ(p.lblBez(9).Top(), 375);
  EXPECT_EQ(p.labLabel3().Height(), 70);
  EXPECT_EQ(p.btnVisible().Top(), 250);
  struct Caption {
    fw::Label* label;
    const char* text;
  };
  const Caption captions[] = {
      {&p.lblBez(0), " Papierformat:"}, {&p.lblBez(1), " Ausrichtung:"}, {&p.lblGroup(0), " Seitenränder"},
      {&p.lblBez(2), " Oben:"},         {&p.lblBez(3), " Links:"},       {&p.lblBez(4), " Unten:"},
      {&p.lblBez(5), " Rechts:"},       {&p.labLabel1(), " Breite:"},    {&p.labLabel2(), " Höhe:"},
      {&p.lblGroup(1), " Sichtbarkeit"}, {&p.lblBez(8), " Ausdruck:"},   {&p.lblGroup(2), " Schutz"},
      {&p.lblBez(9), " Sperren:"},
      {&p.labLabel3(), "Elemente der Seite vor unbeabsichtigten Verschieben mit der Maus sperren."},
  };
  for (const Caption& c : captions) EXPECT_EQ(T(c.label->Text()), c.text);
  EXPECT_TRUE(p.lblGroup(2).Bold());
  EXPECT_EQ(p.lstLocked().Data_Count(), 2);
  EXPECT_EQ(T(p.lstLocked().Data_Caption(0)), "Ja");
  EXPECT_EQ(T(p.lstLocked().Data_Caption(1)), "Nein");
  EXPECT_EQ(p.FirstControl(), &p.btnVisible().edtValue());
  EXPECT_EQ(T(p.btnVisible().btnChange().HelpTag()), "Bedingung erstellen...");
  // Showing the page wrote nothing back.
  EXPECT_FALSE(S().Report_IsModified());
}

TEST_F(PagePanel, ThePageSetupShowsInEachUnitAndLocale) {
  struct Case {
    const char* locale;
    std::int32_t orientation, paper, unit;
    const char *paperText, *orientationText, *width, *height, *margin;
  };
  const Case cases[] = {
      {"C", 2, 4, 2, "A4", "Hochformat", "595", "842", "42.52"},
      {"C", 2, 4, 1, "A4", "Hochformat", "209.9", "297.04", "15"},
      {"C", 2, 4, 3, "A4", "Hochformat", "8.26", "11.69", "0.59"},
      {"de_DE.UTF-8", 2, 4, 2, "A4", "Hochformat", "595", "842", "42,52"},
      {"de_DE.UTF-8", 2, 4, 1, "A4", "Hochformat", "209,9", "297,04", "15"},
      {"de_DE.UTF-8", 2, 4, 3, "A4", "Hochformat", "8,26", "11,69", "0,59"},
      {"C", 1, 10, 2, "Letter", "Querformat", "792", "612", "42.52"},
      {"de_DE.UTF-8", 1, 10, 1, "Letter", "Querformat", "279,4", "215,9", "15"},
      {"C", 2, 5, 1, "A5", "Hochformat", "148.17", "209.9", "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.paperText + " unit " + std::to_string(c.unit));
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    ResetSeparatorCaches();
    report->Page_Setup(c.orientation, c.paper);
    report->Set_BorderWidth_MM(15, 15, 15, 15);
    cntBuilder_Property_Page& p = Show(c.unit);
    EXPECT_EQ(T(p.lblPaper().Text()), c.paperText);
    EXPECT_EQ(T(p.lblOrientation().Text()), c.orientationText);
    EXPECT_EQ(T(p.lblWidth().Text()), c.width);
    EXPECT_EQ(T(p.lblHeight().Text()), c.height);
    for (labLabel* margin : {&p.lblBorderTop(), &p.lblBorderLeft(), &p.lblBorderBottom(), &p.lblBorderRight()})
      EXPECT_EQ(T(margin->Text()), c.margin);
  }
  // Each margin in its own label.
  ASSERT_TRUE(fw::Locale::Override("C"));
  ResetSeparatorCaches();
  report->Set_BorderWidth_MM(1, 2, 3, 4);
  cntBuilder_Property_Page& p = Show(1);
  EXPECT_EQ(T(p.lblBorderLeft().Text()) + T(p.lblBorderRight().Text()) + T(p.lblBorderTop().Text()) +
                T(p.lblBorderBottom().Text()),
            "1234");
  // An orientation the layout does not know leaves the label as it was.
  report->Page_Setup(7, 4);
  Show(1);
  EXPECT_EQ(T(p.lblOrientation().Text()), "Hochformat");
  EXPECT_EQ(T(p.lblWidth().Text()), "209.9");
}

// The panel shows the setup of the layout it edits: another layout setting
// its paper and margins (a second designer window, a document printed
// meanwhile) does not change what it shows.
TEST_F(PagePanel, ItShowsItsOwnLayoutsSetupWhateverAnotherLayoutSetSince) {
  report->Page_Setup(2, 4);
  report->Set_BorderWidth_MM(15, 15, 15, 15);
  Show(1);
  auto other = fw::New<CQVRReport>();
  other->Page_Setup(1, 10);
  other->Set_BorderWidth_MM(5, 6, 7, 8);
  cntBuilder_Property_Page& p = Show(1);
  EXPECT_EQ(T(p.lblPaper().Text()), "A4");
  EXPECT_EQ(T(p.lblWidth().Text()), "209.9");
  EXPECT_EQ(T(p.lblHeight().Text()), "297.04");
  EXPECT_EQ(T(p.lblBorderTop().Text()), "15");
  EXPECT_EQ(T(p.lblBorderLeft().Text()), "15");
}

// Before it opens a panel only keeps the page; opening shows it.
TEST_F(PagePanel, APageSetBeforeThePanelOpensShowsWhenItOpens) {
  report->Page_Setup(1, 4);
  page->Locked = true;
  page->VisibleAsString = "[seite]>1";
  auto p = fw::New<cntBuilder_Property_Page>();
  p->SetMeasuringUnit(2);
  p->Element_Set(fw::Variant(page));
  EXPECT_FALSE(p->Initialised());
  EXPECT_EQ(T(p->lblPaper().Text()), "Untitled");
  EXPECT_EQ(T(p->lblWidth().Text()), "Untitled");
  fw::Canvas& embed = S().cnvProperty_Embed();
  p->EmbedWithin(S(), embed, 4, 5, embed.Width() - 6, -1);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(p->Initialised());
  EXPECT_EQ(T(p->lblPaper().Text()), "A4");
  EXPECT_EQ(T(p->lblOrientation().Text()), "Querformat");
  EXPECT_EQ(T(p->lblWidth().Text()), "842");
  EXPECT_EQ(T(p->btnVisible().edtValue().Text()), "[seite]>1");
  EXPECT_EQ(T(p->lstLocked().Data_Caption(-1)), "Ja");
  // Opening wrote nothing back.
  EXPECT_TRUE(page->Locked);
  EXPECT_FALSE(S().Report_IsModified());
  p->SetVisible(false);
}

TEST_F(PagePanel, TheLinksOpenTheSettingsDialogAndShowWhatItChanged) {
  report->Page_Setup(2, 4);
  cntBuilder_Property_Page& p = Show(1);
  // Cancelled: nothing changes, no address is opened (that would show a
  // message box nobody expects).
  Expect::Modal<dlgBuilder_Settings_Report>([](dlgBuilder_Settings_Report& d) { d.btnCancel().Push(); });
  Sim::Click(p.lblPaper(), 5, 5);
  EXPECT_EQ(Expect::PendingModals(), 0);
  EXPECT_FALSE(S().Report_IsModified());
  EXPECT_EQ(T(p.lblOrientation().Text()), "Hochformat");
  Expect::Modal<dlgBuilder_Settings_Report>([](dlgBuilder_Settings_Report& d) {
    d.lstOrientation().Sel_Key(fw::Variant(1), 0);
    d.lstFormat().Sel_Key(fw::Variant(5), 0);
    d.btnOk().Push();
  });
  Sim::Click(p.lblOrientation(), 5, 5);
  EXPECT_EQ(Expect::PendingModals(), 0);
  EXPECT_TRUE(S().Report_IsModified());
  EXPECT_EQ(T(p.lblOrientation().Text()), "Querformat");
  EXPECT_EQ(T(p.lblPaper().Text()), "A5");
  EXPECT_EQ(T(p.lblWidth().Text()), "209.9");
}

// The condition goes into the page by each key that commits it; an equal
// one (letter case aside) writes nothing.
TEST_F(PagePanel, TheConditionIsWrittenByEachCommittingKeyOnlyWhenItChanged) {
  struct Case {
    const char* name;
    String key;
    int modifiers;
    const char* typed;
    const char* stored;
    bool modified;
    bool pagesFocused;
  };
  const Case cases[] = {
      {"Return", "\r", Sim::None, "[seite]>1", "[seite]>1", true, false},
      {"Enter", kEnter, Sim::None, "0", "0", true, false},
      {"Tab", kTab, Sim::None, "[kunde]=\"x\"", "[kunde]=\"x\"", true, true},
      {"Shift-Tab", kTab, Sim::Shift, "[seite]=2", "[seite]=2", true, false},
      {"the same, other case", "\r", Sim::None, "[SEITE]>1", "[seite]>1", false, false},
      {"the same by Tab", kTab, Sim::None, "1", "1", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->VisibleAsString = std::string(c.name) == "the same, other case" ? "[seite]>1" : "1";
    cntBuilder_Property_Page& p = Show();
    edtField_RD& field = p.btnVisible().edtValue();
    ASSERT_EQ(T(field.Text()), T(page->VisibleAsString));
    field.SetFocus();
    field.SetText(c.typed);
    Sim::Key(field, c.key, c.modifiers);
    EXPECT_EQ(T(page->VisibleAsString), c.stored);
    EXPECT_EQ(S().Report_IsModified(), c.modified);
    if (c.pagesFocused) EXPECT_TRUE(S().lstPages().HasFocus());
  }
}

TEST_F(PagePanel, TheLockIsWrittenWhenItChangesAndStopsMovingTheElements) {
  page->Locked = true;
  cntBuilder_Property_Page& p = Show();
  EXPECT_EQ(T(p.lstLocked().Data_Caption(-1)), "Ja");
  EXPECT_FALSE(S().Report_IsModified());
  EXPECT_FALSE(S().Drag_Active());
  // "Ja" again: nothing.
  p.lstLocked().SetSel_Index(0);
  EXPECT_FALSE(S().Report_IsModified());
  struct Case {
    String key;  // pressed in the list
    bool locked;
  };
  const Case cases[] = {{kDown, false}, {kUp, true}};
  for (const Case& c : cases) {
    Unmodify();
    p.lstLocked().SetFocus();
    Sim::Key(p.lstLocked(), c.key);
    EXPECT_EQ(page->Locked, c.locked);
    EXPECT_EQ(T(p.lstLocked().HelpTag()), c.locked ? "Ja" : "Nein");
    EXPECT_EQ(S().Drag_Active(), !c.locked);
    EXPECT_TRUE(S().Report_IsModified());
  }
}

}  // namespace

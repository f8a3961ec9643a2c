// The line's property panel: its thirty-one controls (the end point's
// heading and rows inside the end-point panel), the direction and line type
// lists with "-" an ordinary row, loading a line in the three measuring units
// and both decimal separators, each edit written back only when it differs
// as shown, the direction deciding which fields the line uses and whether it
// may be dotted, colour, conditions, the rename check, the keys and the Tab
// chain, and the edits surviving a save, an opening and the report engine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/DateNumberFormat.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/ReportLoader.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/edtField_RD.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Locale.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_color.h"
#include "fw/testing_dialogs.h"
#include "PanelFixture.h"
#include "reports/CQVRReport_Form.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

namespace {

const String kTab = fw::Chr(9);
const String kEnter = fw::Chr(3);
const String kUp = fw::Chr(30);
const String kDown = fw::Chr(31);

// 100 mm in points.
constexpr double k100mm = 283.46456692913;

class LinePanel : public designer_test::PanelFixture {
 protected:
  LinePanel() : PanelFixture("linepanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    line = fw::New<CQVRLine_Builder>();
    line->Name = "Linie1";
    line->Left_Pixel = 10, line->Top_Pixel = 20, line->Length_Pixel = k100mm;
    line->Straight = "horizontal";
    NewLayout({line});
  }
  void TearDown() override {
    PanelFixture::TearDown();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }
  cntBuilder_Property_Line& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_Line>(line, "cntBuilder_Property_Line", unit);
  }
  // Chooses the row of `key` as a user does.
  static void Choose(lstPopup& list, const fw::Variant& key) { list.SetSel_Index(list.Data_PosOfKey(key)); }
  static fw::Variant Key(const char* key) { return fw::Variant(String(key)); }
  // The focused control as "container.name" (the panel's own: ".name").
  std::string Focused() const {
    fw::RectControl* c = host->Focus();
    if (!c) return "(none)";
    return (c->Parent() ? T(c->Parent()->Name()) : std::string()) + "." + T(c->Name());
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
  EXPECT_EQ(T(p.lstStraight().Data_Caption(-1)), "Horizontal");
  p.lstStraight().SetSel_Index(2);
  p.lstStraight().SetSel_Index(0);
  EXPECT_EQ(T(p.lstStraight().Data_Caption(-1)), "-");
  EXPECT_EQ(T(p.lstStraight().Data_Key(-1).StringValue()), "none");
  EXPECT_EQ(T(line->Straight), "none");
  EXPECT_EQ(T(p.lstLineType().Data_Caption(-1)), "Durchgezogen");
  EXPECT_EQ(p.lstLineType().Data_Key(-1).IntegerValue(), 1);
  EXPECT_EQ(p.lstLineType().Data_Count(), 2);
  EXPECT_EQ(p.Element(), line);
  Unmodify();

  EXPECT_EQ(p.FirstControl(), &p.edtName());
  EXPECT_EQ(p.lstStraight().GetNextFocusControl(), &p.edtTopEnd());
  EXPECT_EQ(p.lstLineType().GetNextFocusControl(), &p.btnVisible_Print().edtValue());
  EXPECT_EQ(p.edtPointSpace().GetNextFocusControl(), &p.btnVisible_Print().edtValue());
  p.btnVisible_Preview_onKeyDown(p.btnVisible_Preview(), kTab);
  EXPECT_TRUE(S().lstPages().HasFocus());
  p.edtTop().SetFocus();
  EXPECT_TRUE(p.edtTop().HasFocus());
  EXPECT_FALSE(S().Report_IsModified());
}

// Each length field in each unit and with both decimal separators: shown at
// most with two decimals, written only when it shows another value, and
// then as shown, through the accessor of the unit.
TEST_F(LinePanel, LengthsInEachUnitAndSeparatorOnlyWhenTheShownValueDiffers) {
  struct Field {
    const char* name;
    edtNumber_RD& (cntBuilder_Property_Line::*field)() const;
    double CQVRLine::*points;
    const char* straight;
    std::int32_t style;
  };
  const Field fields[] = {
      {"top", &cntBuilder_Property_Line::edtTop, &CQVRLine::Top_Pixel, "horizontal", 1},
      {"left", &cntBuilder_Property_Line::edtLeft, &CQVRLine::Left_Pixel, "horizontal", 1},
      {"length", &cntBuilder_Property_Line::edtLength, &CQVRLine::Length_Pixel, "horizontal", 1},
      {"top end", &cntBuilder_Property_Line::edtTopEnd, &CQVRLine::TopEnd_Pixel, "none", 1},
      {"left end", &cntBuilder_Property_Line::edtLeftEnd, &CQVRLine::LeftEnd_Pixel, "none", 1},
      {"thickness", &cntBuilder_Property_Line::edtThickness, &CQVRLine::Thickness_Pixel, "vertical", 1},
      {"dot space", &cntBuilder_Property_Line::edtPointSpace, &CQVRLine::DotSpace_Pixel, "vertical", 2},
  };
  struct Case {
    const char* locale;
    std::int32_t unit;
    const char* shown;  // 100 mm
    const char* typed;  // 36 points
    double typed_points;
  };
  const Case cases[] = {
      {"C", 1, "100", "12.7", 36},
      {"C", 2, "283.46", "36", 36},
      {"C", 3, "3.94", "0.5", 36},
      {"de_DE.UTF-8", 1, "100", "12,7", 36},
      {"de_DE.UTF-8", 2, "283,46", "283,5", 283.5},
      {"de_DE.UTF-8", 3, "3,94", "0,02", 1.44},
      {"C", 7, "100", "12.7", 36},  // any other unit: millimetres
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    ResetSeparatorCaches();
    for (const Field& f : fields) {
      SCOPED_TRACE(std::string(c.locale) + " unit " + std::to_string(c.unit) + " " + f.name);
      line->Straight = f.straight;
      line->LineStyle = f.style;
      line->Top_Pixel = 20, line->Left_Pixel = 10, line->Length_Pixel = 50, line->TopEnd_Pixel = 70;
      line->LeftEnd_Pixel = 80, line->Thickness_Pixel = 1, line->DotSpace_Pixel = 3;
      (*line).*f.points = k100mm;
      std::vector<double> before;
      for (const Field& g : fields) before.push_back((*line).*g.points);
      cntBuilder_Property_Line& p = Show(c.unit);
      edtNumber_RD& field = (p.*f.field)();
      ASSERT_TRUE(field.Enabled());
      EXPECT_EQ(T(field.Text()), c.shown);
      field.SetFocus();
      Sim::Key(field, "\r");  // confirmed unchanged: nothing written
      EXPECT_EQ((*line).*f.points, k100mm);
      EXPECT_FALSE(S().Report_IsModified());
      Enter(field, c.typed);
      EXPECT_NEAR((*line).*f.points, c.typed_points, 1e-9);
      EXPECT_TRUE(S().Report_IsModified());
      EXPECT_TRUE(field.HasFocus());
      // Nothing else of the line is worked out again.
      for (std::size_t i = 0; i < std::size(fields); ++i)
        if (fields[i].points != f.points) EXPECT_EQ((*line).*fields[i].points, before[i]) << fields[i].name;
    }
  }
  // The default thickness of 1 point, and an emptied field writes 0.
  fw::Locale::Reset();
  ResetSeparatorCaches();
  line->Thickness_Pixel = 1;
  EXPECT_EQ(T(Show(1).edtThickness().Text()), "0.35");
  EXPECT_EQ(T(Show(3).edtThickness().Text()), "0.01");
  edtNumber_RD& length = Show(2).edtLength();
  length.SetFocus();
  length.SetText("");
  Sim::Key(length, "\r");
  EXPECT_EQ(line->Length_Pixel, 0);
  EXPECT_EQ(T(length.Text()), "0");
}

// A panel made while the designer opens gets its line before it is open: it
// only keeps it, and shows it when it opens.
TEST_F(LinePanel, BeforeItOpensThePanelOnlyKeepsTheLine) {
  auto p = fw::New<cntBuilder_Property_Line>();
  p->SetMeasuringUnit(2);
  p->Element_Set(fw::Variant(line));
  EXPECT_EQ(p->Element(), line);
  EXPECT_FALSE(p->Initialised());
  p->EmbedWithin(S(), S().cnvProperty_Embed(), 4, 5, S().cnvProperty_Embed().Width() - 6, -1);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(p->Initialised());
  EXPECT_EQ(T(p->edtLength().Text()), "283.46");
  EXPECT_EQ(T(p->edtTop().Text()), "20");
  EXPECT_EQ(T(p->lstStraight().Data_Caption(-1)), "Horizontal");
  EXPECT_FALSE(p->edtTopEnd().Enabled());
  EXPECT_FALSE(S().Report_IsModified());
}

// A line panel where the application offers no preview condition (the
// print condition stands for both).
class LinePanelWithoutPreview : public cntBuilder_Property_Line {
 protected:
  void Open_Raise() override {
    ebShowVisiblePreview = false;
    Open(*this);
  }
};

// Without the preview row a new print condition is the preview condition
// too, and Tab in it goes to the page list; an unchanged one writes neither.
TEST_F(LinePanel, WithoutThePreviewRowThePrintConditionStandsForBoth) {
  auto p = fw::New<LinePanelWithoutPreview>();
  p->Element_Set(fw::Variant(line));
  p->EmbedWithin(S(), S().cnvProperty_Embed(), 4, 5, S().cnvProperty_Embed().Width() - 6, -1);
  p->SetVisible(true);
  fw::testing::ProcessEvents();
  EXPECT_FALSE(p->btnVisible_Preview().Visible());
  EXPECT_FALSE(p->lblBez(12).Visible());
  line->VisibleByPreviewAsString = "0";
  edtField_RD& print = p->btnVisible_Print().edtValue();
  print.SetFocus();
  Sim::Key(print, kTab);  // unchanged: neither written
  EXPECT_EQ(T(line->VisibleByPreviewAsString), "0");
  EXPECT_FALSE(S().Report_IsModified());
  print.SetFocus();
  print.SetText("[seite]=1");
  Sim::Key(print, kTab);
  EXPECT_EQ(T(line->VisibleByPrintingAsString), "[seite]=1");
  EXPECT_EQ(T(line->VisibleByPreviewAsString), "[seite]=1");
  EXPECT_TRUE(S().lstPages().HasFocus());
  EXPECT_TRUE(S().Report_IsModified());
}

// The direction decides which of length and end point the line uses, and
// only a horizontal or vertical line may be dotted: any other direction shows
// and stores the solid line. Nothing is worked out again.
TEST_F(LinePanel, TheDirectionDecidesTheFieldsAndOnlyStraightLinesMayBeDotted) {
  struct Row {
    const char *from, *to;
    bool length, ends, lineType;
    std::int32_t style;
  };
  const Row rows[] = {
      {"horizontal", "vertical", true, false, true, 2},
      {"vertical", "horizontal", true, false, true, 2},
      {"horizontal", "diagonal left-right", true, false, false, 1},
      {"vertical", "diagonal right-left", true, false, false, 1},
      {"horizontal", "none", false, true, false, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.from) + " to " + r.to);
    line->Straight = r.from;
    line->LineStyle = 2;
    line->Length_Pixel = 50, line->TopEnd_Pixel = 70, line->LeftEnd_Pixel = 80;
    cntBuilder_Property_Line& p = Show(2);
    EXPECT_EQ(T(p.lstLineType().Data_Caption(-1)), "Gepunktet");
    EXPECT_TRUE(p.edtPointSpace().Enabled());
    Choose(p.lstStraight(), Key(r.to));
    EXPECT_EQ(T(line->Straight), r.to);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_EQ(p.edtLength().Enabled(), r.length);
    EXPECT_EQ(p.edtTopEnd().Enabled(), r.ends);
    EXPECT_EQ(p.edtLeftEnd().Enabled(), r.ends);
    EXPECT_EQ(p.lstLineType().Enabled(), r.lineType);
    EXPECT_EQ(line->LineStyle, r.style);
    EXPECT_EQ(p.lstLineType().Data_Key(-1).IntegerValue(), r.style);
    EXPECT_EQ(p.edtPointSpace().Enabled(), r.style == 2);
    EXPECT_EQ(line->Length_Pixel, 50);
    EXPECT_EQ(line->TopEnd_Pixel, 70);
    EXPECT_EQ(line->LeftEnd_Pixel, 80);
  }
  // A free line turned vertical keeps its end point and its length.
  line->Straight = "none";
  cntBuilder_Property_Line& p = Show(2);
  EXPECT_FALSE(p.edtLength().Enabled());
  EXPECT_FALSE(p.lstLineType().Enabled());
  Choose(p.lstStraight(), Key("vertical"));
  EXPECT_EQ(line->TopEnd_Pixel, 70);
  EXPECT_EQ(line->Length_Pixel, 50);
  EXPECT_TRUE(p.lstLineType().Enabled());
  EXPECT_FALSE(p.edtPointSpace().Enabled());
  // Dotted, then solid again: the dot spacing opens and closes with it.
  Unmodify();
  Choose(p.lstLineType(), fw::Variant(std::int32_t{2}));
  EXPECT_EQ(line->LineStyle, 2);
  EXPECT_TRUE(p.edtPointSpace().Enabled());
  EXPECT_TRUE(S().Report_IsModified());
  Choose(p.lstLineType(), fw::Variant(std::int32_t{1}));
  EXPECT_EQ(line->LineStyle, 1);
  EXPECT_FALSE(p.edtPointSpace().Enabled());
}

// A list reports only a change of its row: a line shown after another of the
// same direction still gets the fields' states of its own. A diagonal line
// stored dotted (its direction draws it solid) shows the solid line with the
// dot spacing closed, like any diagonal line, and nothing is written.
TEST_F(LinePanel, ALineShowsItsOwnStatesWhateverTheLineShownBefore) {
  auto dotted = fw::New<CQVRLine_Builder>();
  dotted->Name = "Linie2", dotted->Straight = "diagonal left-right", dotted->LineStyle = 2;
  report->Page_Get(1)->AddElement(dotted);
  line->Straight = "diagonal left-right";
  cntBuilder_Property_Line& p = Show();
  p.lstLineType().SetEnabled(true);  // whatever the line before left
  auto& q = ShowPanel<cntBuilder_Property_Line>(dotted, "cntBuilder_Property_Line", 1);
  ASSERT_EQ(&q, &p);
  EXPECT_EQ(T(p.lstLineType().Data_Caption(-1)), "Durchgezogen");
  EXPECT_FALSE(p.lstLineType().Enabled());
  EXPECT_FALSE(p.edtPointSpace().Enabled());
  EXPECT_EQ(dotted->LineStyle, 2);
  EXPECT_FALSE(S().Report_IsModified());
}

// Turned horizontal or vertical, such a line is what the panel showed it to
// be: solid, not dotted behind a panel that says "Durchgezogen".
TEST_F(LinePanel, ALineStoredDottedWhereItCannotBeTakesTheShownSolidLineWithItsNewDirection) {
  line->Straight = "none";
  line->LineStyle = 2;
  cntBuilder_Property_Line& p = Show();
  EXPECT_EQ(T(p.lstLineType().Data_Caption(-1)), "Durchgezogen");
  EXPECT_EQ(line->LineStyle, 2);
  Choose(p.lstStraight(), Key("horizontal"));
  EXPECT_EQ(T(line->Straight), "horizontal");
  EXPECT_EQ(T(p.lstLineType().Data_Caption(-1)), "Durchgezogen");
  EXPECT_FALSE(p.edtPointSpace().Enabled());
  EXPECT_EQ(line->LineStyle, 1);
}

TEST_F(LinePanel, ColourAndConditionsOnlyWhenChanged) {
  line->LineColor = fw::Color::RGB(0, 0, 0);
  cntBuilder_Property_Line& p = Show();
  EXPECT_EQ(p.btnColor().ColorValue(), fw::Color::RGB(0, 0, 0));
  Expect::Color(fw::Color::RGB(0, 0, 0));
  Sim::Click(p.btnColor().CQGGrid_PictButton1(), 10, 10);
  EXPECT_FALSE(S().Report_IsModified());
  Expect::Color(fw::Color::RGB(0xAA, 0, 0));
  Sim::Click(p.btnColor().CQGGrid_PictButton1(), 10, 10);
  EXPECT_EQ(line->LineColor, fw::Color::RGB(0xAA, 0, 0));
  EXPECT_TRUE(S().Report_IsModified());

  // Tab in the print condition: applied, the focus to the preview
  // condition's text, selected; Tab there: applied, the page list.
  Unmodify();
  edtField_RD& print = p.btnVisible_Print().edtValue();
  print.SetFocus();
  print.SetText("[seite]>1");
  Sim::Key(print, kTab);
  EXPECT_EQ(T(line->VisibleByPrintingAsString), "[seite]>1");
  EXPECT_EQ(T(line->VisibleByPreviewAsString), "1");
  EXPECT_TRUE(S().Report_IsModified());
  edtField_RD& preview = p.btnVisible_Preview().edtValue();
  EXPECT_TRUE(preview.HasFocus());
  EXPECT_EQ(preview.SelLength(), preview.Text().Length());
  Unmodify();
  preview.SetText("0");
  Sim::Key(preview, kTab);
  EXPECT_EQ(T(line->VisibleByPreviewAsString), "0");
  EXPECT_TRUE(S().lstPages().HasFocus());
  EXPECT_TRUE(S().Report_IsModified());
  // Letter case alone is no change.
  Unmodify();
  print.SetFocus();
  print.SetText("[SEITE]>1");
  Sim::Key(print, "\r");
  EXPECT_EQ(T(line->VisibleByPrintingAsString), "[seite]>1");
  EXPECT_FALSE(S().Report_IsModified());
  // The conditions' fields come from the layout's data source.
  EXPECT_EQ(T(p.btnVisible_Print().Field_Domain), T(report->Datasource));
}

TEST_F(LinePanel, ARefusedNameComesBackAndKeepsTheFocusAnAcceptedOneRenamesTheListEntry) {
  auto other = fw::New<CQVRText_Builder>();
  other->Name = "Text2";
  report->Page_Add()->AddElement(other);
  S().loadPages();
  cntBuilder_Property_Line& p = Show();
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case refused[] = {
      {"", "Der interne Name eines Elementes muss angegeben werden. Verwenden Sie bitte einen eindeutigen Namen."},
      {"TEXT2", "Der interne Name wird bereits durch ein anderes Element verwendet. Verwenden Sie bitte einen anderen "
                "Namen."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed);
    Expect::Message({.title = String("Fehler"), .message = String(c.message)}).Answer(1);
    p.edtName().SetFocus();
    p.edtName().SetText(c.typed);
    Sim::Key(p.edtName(), kTab);  // refused: Tab does not leave
    EXPECT_EQ(T(line->Name), "Linie1");
    EXPECT_EQ(T(p.edtName().Text()), "Linie1");
    EXPECT_EQ(p.edtName().SelLength(), 6);
    EXPECT_TRUE(p.edtName().HasFocus());
    EXPECT_FALSE(S().Report_IsModified());
  }
  // The current name again: no check, no message, no change.
  Enter(p.edtName(), "Linie1");
  EXPECT_FALSE(S().Report_IsModified());
  Enter(p.edtName(), "Trennlinie");
  EXPECT_EQ(T(line->Name), "Trennlinie");
  EXPECT_EQ(T(S().lstElements().Data_Caption(-1)), "Trennlinie");
  EXPECT_TRUE(S().Report_IsModified());
}

// Return and keypad Enter apply a field and keep it, its text selected; Up
// and Down step it; Tab and Shift-Tab apply it and move on in the form's
// order, past the fields the line's direction does not use.
TEST_F(LinePanel, KeysApplyStepAndMoveThroughTheFields) {
  cntBuilder_Property_Line& p = Show(2);
  edtNumber_RD& top = p.edtTop();
  top.SetFocus();
  Sim::Key(top, kUp);
  EXPECT_EQ(T(top.Text()), "21");
  EXPECT_EQ(line->Top_Pixel, 20);
  Sim::Key(top, kEnter);
  EXPECT_EQ(line->Top_Pixel, 21);
  EXPECT_TRUE(top.HasFocus());
  EXPECT_EQ(top.SelLength(), 2);
  Sim::Key(top, kDown);
  Sim::Key(top, kDown);
  Sim::Key(top, "\r");
  EXPECT_EQ(line->Top_Pixel, 19);
  EXPECT_EQ(top.SelLength(), 2);
  Sim::Key(top, kUp);
  Sim::Key(top, kTab);
  EXPECT_EQ(line->Top_Pixel, 20);
  EXPECT_TRUE(p.edtLeft().HasFocus());
  Sim::Key(p.edtLeft(), kDown);
  Sim::Key(p.edtLeft(), kTab, Sim::Shift);
  EXPECT_EQ(line->Left_Pixel, 9);
  EXPECT_TRUE(top.HasFocus());

  // Tab from the name through the fields the direction uses (the lists are
  // no Tab stops), the two conditions, then the surface's page list; Shift
  // goes back the same way.
  struct Chain {
    const char* straight;
    std::int32_t style;
    std::vector<std::string> fields;
  };
  const Chain chains[] = {
      {"horizontal", 1, {".edtTop", ".edtLeft", ".edtLength", "btnColor.Rectangle1", ".edtThickness"}},
      {"vertical", 2,
       {".edtTop", ".edtLeft", ".edtLength", "btnColor.Rectangle1", ".edtThickness", ".edtPointSpace"}},
      {"none", 1,
       {".edtTop", ".edtLeft", "pnlEndPoints.edtTopEnd", "pnlEndPoints.edtLeftEnd", "btnColor.Rectangle1",
        ".edtThickness"}},
  };
  for (const Chain& c : chains) {
    SCOPED_TRACE(c.straight);
    line->Straight = c.straight;
    line->LineStyle = c.style;
    Show(2).edtName().SetFocus();
    std::vector<std::string> expected{".edtName"};
    expected.insert(expected.end(), c.fields.begin(), c.fields.end());
    for (const char* e : {"btnVisible_Print.edtValue", "btnVisible_Preview.edtValue", "cnvSelection.lstPages"})
      expected.push_back(e);
    std::vector<std::string> walked{Focused()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
      Sim::Key(*host->Focus(), kTab);
      walked.push_back(Focused());
    }
    EXPECT_EQ(walked, expected);
    // Shift-Tab back from the print condition through the fields after the
    // colour, and from the field before the colour to the name.
    p.btnVisible_Print().edtValue().SetFocus();
    std::vector<std::string> back{Focused()};
    do {
      Sim::Key(*host->Focus(), kTab, Sim::Shift);
      back.push_back(Focused());
    } while (back.back() == ".edtPointSpace");
    EXPECT_EQ(back, std::vector<std::string>(expected.rbegin() + 2, expected.rbegin() + 2 + back.size()));
    (c.straight == std::string("none") ? p.edtLeftEnd() : p.edtLength()).SetFocus();
    back = {Focused()};
    while (back.back() != ".edtName" && back.size() < 6) {
      Sim::Key(*host->Focus(), kTab, Sim::Shift);
      back.push_back(Focused());
    }
    const auto colour = std::find(expected.begin(), expected.end(), "btnColor.Rectangle1");
    EXPECT_EQ(back, std::vector<std::string>(std::make_reverse_iterator(colour), expected.rend()));
    EXPECT_FALSE(S().Report_IsModified());
  }
}

// A straight dotted line and a free line edited in each unit, saved through
// the designer: the layout opened again holds the edits, and the report
// engine builds it with them.
TEST_F(LinePanel, EditsInEachUnitSurviveSavingAndOpeningAndTheEngineBuildsThem) {
  struct Case {
    std::int32_t unit;
    const char *p72, *p36, *p7_2;  // 72, 36 and 7.2 points in the unit
  };
  const Case cases[] = {{1, "25.4", "12.7", "2.54"}, {2, "72", "36", "7.2"}, {3, "1", "0.5", "0.1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    S().Report_Close(true);
    auto straight = fw::New<CQVRLine_Builder>();
    straight->Name = "Linie1", straight->Straight = "horizontal", straight->Length_Pixel = k100mm;
    auto free = fw::New<CQVRLine_Builder>();
    free->Name = "Linie2", free->Top_Pixel = 300;
    NewLayout({straight, free});
    {
      auto& p = ShowPanel<cntBuilder_Property_Line>(straight, "cntBuilder_Property_Line", c.unit);
      Enter(p.edtTop(), c.p72);
      Choose(p.lstStraight(), Key("vertical"));
      Enter(p.edtLength(), c.p36);
      Choose(p.lstLineType(), fw::Variant(std::int32_t{2}));
      Enter(p.edtPointSpace(), c.p36);
      Enter(p.edtThickness(), c.p7_2);
      Expect::Color(fw::Color::RGB(0, 0x80, 0));
      Sim::Click(p.btnColor().CQGGrid_PictButton1(), 10, 10);
      p.btnVisible_Print().edtValue().SetFocus();
      p.btnVisible_Print().edtValue().SetText("[seite]>1");
      Sim::Key(p.btnVisible_Print().edtValue(), "\r");
      Enter(p.edtName(), "Trennlinie");
    }
    {
      auto& p = ShowPanel<cntBuilder_Property_Line>(free, "cntBuilder_Property_Line", c.unit);
      Enter(p.edtTopEnd(), c.p72);
      Enter(p.edtLeftEnd(), c.p36);
    }
    ASSERT_TRUE(S().Report_IsModified());
    ASSERT_EQ(S().Report_Save(false), 1);

    const fw::Ref<fw::FolderItem> file = fw::GetFolderItem(String(path));
    fw::Ref<CQVRReport> again = LoadReportForDesigner(file, true);
    ASSERT_TRUE(again);
    auto l = again->Element_Find("Trennlinie").As<CQVRLine>();
    ASSERT_TRUE(l);
    EXPECT_NEAR(l->Top_Pixel, 72, 0.01);
    EXPECT_EQ(T(l->Straight), "vertical");
    EXPECT_NEAR(l->Length_Pixel, 36, 0.01);
    EXPECT_EQ(l->LineStyle, 2);
    EXPECT_NEAR(l->DotSpace_Pixel, 36, 0.01);
    EXPECT_NEAR(l->Thickness_Pixel, 7.2, 0.01);
    EXPECT_EQ(l->LineColor, fw::Color::RGB(0, 0x80, 0));
    EXPECT_EQ(T(l->VisibleByPrintingAsString), "[seite]>1");
    auto f = again->Element_Find("Linie2").As<CQVRLine>();
    ASSERT_TRUE(f);
    EXPECT_EQ(T(f->Straight), "none");
    EXPECT_NEAR(f->TopEnd_Pixel, 72, 0.01);
    EXPECT_NEAR(f->LeftEnd_Pixel, 36, 0.01);

    CQVRReport_FormKDF engine(file, nullptr);
    ASSERT_TRUE(engine.Loaded());
    engine.Execute();
    EXPECT_FALSE(engine.BuildFailed()) << engine.BuildFailure().Utf8();
    ASSERT_GE(engine.Page_Count(), 1);
    auto el = engine.Page_Get(1)->Element_Find("Trennlinie").As<CQVRLine>();
    ASSERT_TRUE(el);
    EXPECT_NEAR(el->Length_Pixel, 36, 0.01);
    EXPECT_EQ(el->LineStyle, 2);
    EXPECT_EQ(T(el->Straight), "vertical");
    auto ef = engine.Page_Get(1)->Element_Find("Linie2").As<CQVRLine>();
    ASSERT_TRUE(ef);
    EXPECT_NEAR(ef->TopEnd_Pixel, 72, 0.01);
  }
}

}  // namespace

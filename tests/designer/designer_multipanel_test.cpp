// The panel of several selected elements: the top and left they share in
// the three units and both number locales (an empty field where they
// differ, even by a fraction of a point), a typed edge given to every
// selected element by Return, Enter, leaving the field or Tab - a typed -1
// as well - but never an unchanged or empty field, the arrows stepping
// without applying, the align buttons working only on an empty field, and
// the selection taken by identity, so elements of one name stay apart.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/DateNumberFormat.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/edtField_RD.h"
#include "fw/Locale.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "PanelFixture.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

using fw::String;
namespace Sim = fw::testing::Sim;

namespace {

const String kTab = fw::Chr(9);
const String kEnter = fw::Chr(3);
const String kUp = fw::Chr(30);
const String kDown = fw::Chr(31);

class MultiPanel : public designer_test::PanelFixture {
 protected:
  MultiPanel() : PanelFixture("multipanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    text = fw::New<CQVRText_Builder>();
    text->Name = "Text1", text->Text = "Hallo", text->Left_Pixel = 10, text->Top_Pixel = 72, text->Width_Pixel = 60;
    text->SetHeight_Pixel(20);
    rect = fw::New<CQVRRectangle_Builder>();
    rect->Name = "Rechteck1", rect->Left_Pixel = 100, rect->Top_Pixel = 72, rect->Width_Pixel = 50;
    rect->Height_Pixel = 30;
    line = fw::New<CQVRLine_Builder>();
    line->Name = "Linie1", line->Left_Pixel = 200, line->Top_Pixel = 72, line->Straight = "none";
    line->LeftEnd_Pixel = 260, line->TopEnd_Pixel = 140;
    NewLayout({text, rect, line});
  }
  void TearDown() override {
    PanelFixture::TearDown();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }

  // Selects the elements in this order, as the element list does with
  // Shift held, in `unit`; the multiple-selection panel shows, the layout
  // unmodified.
  cntBuilder_Property_Multi& Select(std::initializer_list<fw::Ref<CQVRPrintElement>> elements,
                                    std::int32_t unit = 1) {
    S().SetMeasuringUnit(unit);
    S().lstElements().Sel_First();
    S().SetMultiselect(true);
    for (const auto& e : elements) S().lstElements().Sel_Key(fw::Variant(e), 0);
    S().SetMultiselect(false);
    auto* p = dynamic_cast<cntBuilder_Property_Multi*>(S().curEmbededControl());
    EXPECT_NE(p, nullptr);
    Unmodify();
    return *p;
  }
  std::vector<double> Tops() const { return {text->Top_Pixel, rect->Top_Pixel, line->Top_Pixel}; }
  std::vector<double> Lefts() const { return {text->Left_Pixel, rect->Left_Pixel, line->Left_Pixel}; }

  fw::Ref<CQVRText_Builder> text;
  fw::Ref<CQVRRectangle_Builder> rect;
  fw::Ref<CQVRLine_Builder> line;
};

TEST_F(MultiPanel, EightControlsAndTheAlignPictures) {
  cntBuilder_Property_Multi& p = Select({text, rect});
  EXPECT_EQ(p.Height(), 115);
  EXPECT_EQ(T(p.labSubTitle2().Text()), " mehrerer Elemente");
  EXPECT_EQ(T(p.labSubTitle1().Text()), " Ausrichtung");
  EXPECT_EQ(T(p.labLabel2().Text()), " Oben:");
  EXPECT_EQ(T(p.labLabel1().Text()), " Links:");
  EXPECT_TRUE(p.labSubTitle1().Bold());
  const int grow = p.Width() - 300;
  EXPECT_EQ(p.edtTop().Top(), 50);
  EXPECT_EQ(p.edtLeft().Top(), 75);
  EXPECT_EQ(p.edtTop().Width(), 172 + grow);
  EXPECT_EQ(p.btnControls_Top().Left(), 280 + grow);
  EXPECT_EQ(p.btnControls_Left().Top(), 75);
  // The fields may stay empty once open (the form's setting is switched
  // off by the field's own opening and on again by the panel).
  EXPECT_TRUE(p.edtTop().EmptyAllowed());
  EXPECT_TRUE(p.edtLeft().EmptyAllowed());
  EXPECT_EQ(p.FirstControl(), &p.edtTop());
  for (CQGGrid_PictButton* b : {&p.btnControls_Top(), &p.btnControls_Left()}) {
    ASSERT_TRUE(b->normalPict);
    ASSERT_TRUE(b->normalPictMask);
    EXPECT_EQ(b->normalPict->Width(), 20);
    EXPECT_EQ(b->normalPictMask->Height(), 20);
  }
}

TEST_F(MultiPanel, SharedEdgesShowInEachUnitAndLocaleAndDifferingOnesStayEmpty) {
  struct Case {
    const char* locale;
    std::int32_t unit;
    const char* top;  // 72 points
    double init;
  };
  const Case cases[] = {
      {"C", 1, "25.4", 72 / 2.8346456692913},
      {"C", 2, "72", 72},
      {"C", 3, "1", 72 / 2.8346456692913 / 25.4},
      {"de_DE.UTF-8", 1, "25,4", 72 / 2.8346456692913},
      {"de_DE.UTF-8", 3, "1", 72 / 2.8346456692913 / 25.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " unit " + std::to_string(c.unit));
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    ResetSeparatorCaches();
    cntBuilder_Property_Multi& p = Select({text, rect, line}, c.unit);
    EXPECT_EQ(T(p.edtTop().Text()), c.top);
    EXPECT_TRUE(p.Top_Common());
    EXPECT_DOUBLE_EQ(p.Top_Init(), c.init);  // unrounded
    EXPECT_EQ(T(p.edtLeft().Text()), "");
    EXPECT_FALSE(p.Left_Common());
  }
  // Edges that differ by a fraction of a point are no common edge.
  rect->Top_Pixel = 72.000001;
  cntBuilder_Property_Multi& p = Select({text, rect, line});
  EXPECT_EQ(T(p.edtTop().Text()), "");
  EXPECT_FALSE(p.Top_Common());
  // Two elements sharing a left.
  ASSERT_TRUE(fw::Locale::Override("C"));
  ResetSeparatorCaches();
  rect->Left_Pixel = 10;
  Select({text, rect});
  EXPECT_EQ(T(p.edtLeft().Text()), "3.53");
  // A unit change alone shows nothing anew.
  p.SetMeasuringUnit(2);
  EXPECT_EQ(T(p.edtLeft().Text()), "3.53");
  EXPECT_FALSE(S().Report_IsModified());
}

// Every key that applies: the value goes to every selected element (for a
// line its start point only), the layout is modified, and the focus ends
// where the key leads.
TEST_F(MultiPanel, ATypedEdgeGoesToEverySelectedElementByEachKeyThatAppliesIt) {
  struct Case {
    const char* name;
    bool top;  // the field typed into
    String key;
    int modifiers;
    std::int32_t unit;
    const char* locale;
    const char* typed;
    double points;
    const char* focus;  // "field", "pages", "elements", "top" or "left"
  };
  const Case cases[] = {
      {"Return in the top", true, "\r", Sim::None, 1, "C", "12.7", 36, "field"},
      {"Enter in the top", true, kEnter, Sim::None, 2, "C", "36", 36, "field"},
      {"Tab from the top", true, kTab, Sim::None, 3, "C", "0.5", 36, "left"},
      {"Return in the left, de", false, "\r", Sim::None, 1, "de_DE.UTF-8", "12,7", 36, "field"},
      {"Tab from the left", false, kTab, Sim::None, 2, "C", "36", 36, "pages"},
      {"Shift-Tab from the left", false, kTab, Sim::Shift, 3, "de_DE.UTF-8", "0,5", 36, "top"},
      {"Shift-Tab from the top", true, kTab, Sim::Shift, 1, "C", "12.7", 36, "elements"},
      {"a negative top", true, "\r", Sim::None, 2, "C", "-5", -5, "field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    ResetSeparatorCaches();
    text->Top_Pixel = 10, rect->Top_Pixel = 20, line->Top_Pixel = 30;
    text->Left_Pixel = 10, rect->Left_Pixel = 100, line->Left_Pixel = 200;
    cntBuilder_Property_Multi& p = Select({text, rect, line}, c.unit);
    edtNumber_RD& field = c.top ? p.edtTop() : p.edtLeft();
    ASSERT_EQ(T(field.Text()), "");
    field.SetFocus();
    Sim::Type(field, c.typed);
    Sim::Key(field, c.key, c.modifiers);
    for (double v : c.top ? Tops() : Lefts()) EXPECT_NEAR(v, c.points, 1e-9);
    const std::vector<double> other = c.top ? Lefts() : Tops();
    EXPECT_EQ(other, c.top ? (std::vector<double>{10, 100, 200}) : (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(line->LeftEnd_Pixel, 260);
    EXPECT_EQ(line->TopEnd_Pixel, 140);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_TRUE(c.top ? p.Top_Common() : p.Left_Common());
    const std::string focus = c.focus;
    if (focus == "field") {
      EXPECT_TRUE(field.HasFocus());
      EXPECT_EQ(field.SelLength(), fw::Len(field.Text()));
    }
    if (focus == "pages") EXPECT_TRUE(S().lstPages().HasFocus());
    if (focus == "elements") EXPECT_TRUE(S().lstElements().HasFocus());
    if (focus == "top") EXPECT_TRUE(p.edtTop().HasFocus());
    if (focus == "left") EXPECT_TRUE(p.edtLeft().HasFocus());
  }
}

// "No common value" is a flag of its own: a typed -1 (or any value the
// field showed as empty) is applied like any other value.
TEST_F(MultiPanel, MinusOneTypedIntoAFieldWithoutCommonValueIsApplied) {
  for (std::int32_t unit : {1, 2, 3}) {
    SCOPED_TRACE(unit);
    text->Top_Pixel = 10, rect->Top_Pixel = 20, line->Top_Pixel = 30;
    cntBuilder_Property_Multi& p = Select({text, rect, line}, unit);
    Enter(p.edtTop(), "-1");
    const double points = unit == 1   ? modPrintingGlobals::MMToPixel(-1)
                          : unit == 3 ? modPrintingGlobals::InchToPixel(-1)
                                      : -1;
    for (double v : Tops()) EXPECT_DOUBLE_EQ(v, points);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_EQ(T(p.edtTop().Text()), "-1");
  }
}

TEST_F(MultiPanel, AnUnchangedOrEmptyFieldMovesNothing) {
  text->Top_Pixel = rect->Top_Pixel = line->Top_Pixel = 10.001;  // 3.53 mm shown of 3.5281...
  cntBuilder_Property_Multi& p = Select({text, rect, line});
  ASSERT_EQ(T(p.edtTop().Text()), "3.53");
  for (const String& key : {String("\r"), kEnter, kTab}) {
    p.edtTop().SetFocus();
    Sim::Key(p.edtTop(), key);
  }
  p.edtLeft().SetFocus();
  Sim::Key(p.edtLeft(), "\r");
  Sim::Key(p.edtLeft(), kTab);
  EXPECT_EQ(Tops(), (std::vector<double>{10.001, 10.001, 10.001}));
  EXPECT_EQ(Lefts(), (std::vector<double>{10, 100, 200}));
  EXPECT_EQ(T(p.edtLeft().Text()), "");
  // The top emptied by the user is not applied either.
  p.edtTop().SetFocus();
  p.edtTop().SetText("");
  Sim::Key(p.edtTop(), "\r");
  EXPECT_EQ(Tops(), (std::vector<double>{10.001, 10.001, 10.001}));
  EXPECT_EQ(T(p.edtTop().Text()), "");
  EXPECT_FALSE(S().Report_IsModified());
}

TEST_F(MultiPanel, TheArrowsStepTheShownValueWithoutApplyingIt) {
  struct Case {
    String key;
    const char* shown;
    double points;
  };
  const Case cases[] = {{kUp, "73", 73}, {kDown, "71", 71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    text->Top_Pixel = rect->Top_Pixel = line->Top_Pixel = 72;
    cntBuilder_Property_Multi& p = Select({text, rect, line}, 2);
    p.edtTop().SetFocus();
    Sim::Key(p.edtTop(), c.key);
    EXPECT_EQ(T(p.edtTop().Text()), c.shown);
    EXPECT_EQ(Tops(), (std::vector<double>{72, 72, 72}));
    EXPECT_FALSE(S().Report_IsModified());
    Sim::Key(p.edtTop(), "\r");
    EXPECT_EQ(Tops(), (std::vector<double>{c.points, c.points, c.points}));
  }
}

TEST_F(MultiPanel, TheAlignButtonsLineUpOnTheSmallestEdgeOnlyFromAnEmptyField) {
  text->Top_Pixel = 30, rect->Top_Pixel = 12.5, line->Top_Pixel = 40;
  cntBuilder_Property_Multi& p = Select({text, rect, line}, 2);
  // The left is shared: its button does nothing.
  text->Left_Pixel = rect->Left_Pixel = line->Left_Pixel = 50;
  Select({text, rect, line}, 2);
  Sim::Click(p.btnControls_Left(), 10, 10);
  EXPECT_EQ(Lefts(), (std::vector<double>{50, 50, 50}));
  EXPECT_FALSE(S().Report_IsModified());
  // A value typed and not applied yet holds the top button back as well.
  p.edtTop().SetText("5");
  Sim::Click(p.btnControls_Top(), 10, 10);
  EXPECT_EQ(Tops(), (std::vector<double>{30, 12.5, 40}));
  p.edtTop().SetText("");
  Sim::Click(p.btnControls_Top(), 10, 10);
  EXPECT_EQ(Tops(), (std::vector<double>{12.5, 12.5, 12.5}));
  EXPECT_EQ(T(p.edtTop().Text()), "12.5");
  EXPECT_TRUE(p.Top_Common());
  EXPECT_TRUE(S().Report_IsModified());
  EXPECT_EQ(line->TopEnd_Pixel, 140);
  // In millimetres the field shows the smallest left of the three.
  rect->Left_Pixel = 5;
  Select({text, rect, line}, 1);
  Sim::Click(p.btnControls_Left(), 10, 10);
  EXPECT_EQ(Lefts(), (std::vector<double>{5, 5, 5}));
  EXPECT_EQ(T(p.edtLeft().Text()), "1.76");
}

// Elements of one name are told apart by identity: only those selected
// move, and the fields show their values.
TEST_F(MultiPanel, ElementsOfOneNameAreNeverConfused) {
  text->Name = "Gleich", rect->Name = "Gleich", line->Name = "Gleich";
  S().loadElements(1);
  text->Top_Pixel = 10, rect->Top_Pixel = 10, line->Top_Pixel = 99;
  cntBuilder_Property_Multi& p = Select({rect, text});
  ASSERT_EQ(S().Selection().size(), 2u);
  EXPECT_EQ(S().Selection()[0].get(), rect.get());
  EXPECT_EQ(T(p.edtTop().Text()), "3.53");
  Enter(p.edtTop(), "20");
  EXPECT_DOUBLE_EQ(text->Top_Pixel, modPrintingGlobals::MMToPixel(20));
  EXPECT_DOUBLE_EQ(rect->Top_Pixel, modPrintingGlobals::MMToPixel(20));
  EXPECT_EQ(line->Top_Pixel, 99);
}

}  // namespace

// The panels' control sets are of the panels' own classes. A member made
// without arguments takes the settings of its set's model member, index 0
// and the set's name; put into a shown panel it is found under that name,
// and an alignment button reports its Open and Action to the panel that
// holds it (picture and hover text of a left button, a click aligns the
// element left).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/CQGGrid_PictButton.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Property_CheckBox.h"
#include "designer/cntBuilder_Property_Line.h"
#include "designer/cntBuilder_Property_Oval.h"
#include "designer/cntBuilder_Property_Rectangle.h"
#include "designer/cntBuilder_Property_Text.h"
#include "fw/Label.h"
#include "fw/testing.h"
#include "PanelFixture.h"

namespace {

using TextPanel = cntBuilder_Property_Text;
using RectPanel = cntBuilder_Property_Rectangle;

// The layout holds one text, one rectangle and one line. Text and rectangle start out centred, so
// that a click on a left-align button makes a visible difference; had they started at "left", a
// dead button would pass unnoticed.
class PanelSets : public designer_test::PanelFixture {
 protected:
  PanelSets() : PanelFixture("panelsets") {}
  void SetUp() override {
    PanelFixture::SetUp();
    text->Name = "Text1";
    text->Text = "Summe";
    text->Width_Pixel = 100;
    text->Align = "center";
    rect->Name = "Rechteck1";
    rect->Width_Pixel = 100;
    rect->Height_Pixel = 20;
    rect->TextAlign = "center";
    line->Name = "Linie1";
    // The tests go on reading Align and TextAlign through these same references, so a change made
    // by a panel shows up in the members without another lookup.
    NewLayout({text, rect, line});
  }

  // The expected settings of a freshly made control. The text counts for labels only; buttons pass
  // an empty one.
  struct Place {
    std::string name, text;
    int left, top, width, height;
  };
  static void ExpectPlace(const fw::RectControl& c, const Place& p) {
    SCOPED_TRACE(p.name + " " + p.text);
    EXPECT_EQ(c.Name().Utf8(), p.name);
    // A member made without arguments has index 0, whereas the members a panel builds itself carry
    // their own, such as 6 for lblBez(6) below.
    EXPECT_EQ(c.Index(), 0);
    // The pointer cast yields null for a button, which skips the caption check and still compares
    // name, index and place.
    if (auto* l = dynamic_cast<const fw::Label*>(&c)) {
      EXPECT_EQ(l->Text().Utf8(), p.text);
    }
    EXPECT_EQ(c.Left(), p.left);
    EXPECT_EQ(c.Top(), p.top);
    EXPECT_EQ(c.Width(), p.width);
    EXPECT_EQ(c.Height(), p.height);
  }

  // GoogleTest builds a new fixture object for each test, so these elements are new each time and
  // an alignment changed by one test does not reach the other.
  fw::Ref<CQVRText_Builder> text = fw::New<CQVRText_Builder>();
  fw::Ref<CQVRRectangle_Builder> rect = fw::New<CQVRRectangle_Builder>();
  fw::Ref<CQVRLine_Builder> line = fw::New<CQVRLine_Builder>();
};

TEST_F(PanelSets, AMemberMadeWithoutArgumentsTakesItsModelsSettings) {
  // The word "class" is needed because each panel also has an accessor function of the same name,
  // which would otherwise hide the nested class. The temporary reference lives to the end of the
  // full statement, so the control outlasts the check.
  ExpectPlace(*fw::New<class TextPanel::lblBez>(), {"lblBez", " Interner Name:", 0, 0, 95, 20});
  ExpectPlace(*fw::New<class TextPanel::lblGroup>(), {"lblGroup", " Ausrichtung", 0, 25, 300, 20});
  ExpectPlace(*fw::New<class TextPanel::btnTextAlign>(), {"btnTextAlign", "", 33, 227, 20, 20});
  // Same set name as in the text panel, but a class of its own with its own model: 28, 201 here
  // against 33, 227 there.
  ExpectPlace(*fw::New<class RectPanel::btnTextAlign>(), {"btnTextAlign", "", 28, 201, 20, 20});
  ExpectPlace(*fw::New<class cntBuilder_Property_Oval::lblBez>(), {"lblBez", " Hintergrundfarbe:", 0, 200, 105, 20});
  ExpectPlace(*fw::New<class cntBuilder_Property_Oval::lblGroup>(), {"lblGroup", " Sonstiges", 0, 150, 300, 20});
  ExpectPlace(*fw::New<class cntBuilder_Property_CheckBox::lblBez>(), {"lblBez", " Interner Name:", 0, 0, 95, 20});
  ExpectPlace(*fw::New<class cntBuilder_Property_CheckBox::lblGroup>(), {"lblGroup", " Ausrichtung", 0, 25, 300, 20});
  ExpectPlace(*fw::New<class cntBuilder_Property_Line::lblBez>(), {"lblBez", " Interner Name:", 0, 0, 95, 20});
  ExpectPlace(*fw::New<class cntBuilder_Property_Line::lblGroup>(), {"lblGroup", " Endpunkte", 0, 150, 300, 20});
  auto group = fw::New<class TextPanel::lblGroup>();
  EXPECT_TRUE(group->Bold());
  auto button = fw::New<class TextPanel::btnTextAlign>();
  EXPECT_FALSE(button->AcceptFocus());
  // The panels' own members are of these classes, with their indexes.
  TextPanel& p = ShowPanel<TextPanel>(text, "cntBuilder_Property_Text", 1);
  // A pointer cast gives null for a control of another class, so this fails as a check and does
  // not throw.
  EXPECT_NE(dynamic_cast<class TextPanel::lblBez*>(&p.lblBez(6)), nullptr);
  EXPECT_EQ(p.lblBez(6).Index(), 6);
  EXPECT_NE(dynamic_cast<class TextPanel::btnTextAlign*>(&p.btnTextAlign(2)), nullptr);
  // The line panel's too, the end point's labels inside their own panel.
  auto& l = ShowPanel<cntBuilder_Property_Line>(line, "cntBuilder_Property_Line", 1);
  EXPECT_NE(dynamic_cast<class cntBuilder_Property_Line::lblBez*>(&l.lblBez(5)), nullptr);
  // The accessor belongs to the line panel, yet the label's parent is the inner end-point panel;
  // code that walks parents has to expect one more level here.
  EXPECT_EQ(l.lblBez(5).Parent(), &l.pnlEndPoints());
  EXPECT_NE(dynamic_cast<class cntBuilder_Property_Line::lblGroup*>(&l.lblGroup(1)), nullptr);
}

TEST_F(PanelSets, ANewAlignmentButtonReportsToThePanelThatHoldsIt) {
  struct Case {
    const char* className;
    fw::Ref<fw::RectControl> button;
    // A function and not a stored value, because it is called before and after the click and the
    // two elements keep their alignment in differently named fields.
    std::function<fw::String()> alignment;
  };
  const Case cases[] = {
      {"cntBuilder_Property_Text", fw::New<class TextPanel::btnTextAlign>(), [&] { return text->Align; }},
      {"cntBuilder_Property_Rectangle", fw::New<class RectPanel::btnTextAlign>(), [&] { return rect->TextAlign; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // Wrapping one side in std::string compares the characters and not the pointers. Both arms are
    // converted to a plain object reference to give the conditional one common type.
    const fw::Ref<fw::Object> element = c.className == std::string("cntBuilder_Property_Text")
                                            ? fw::Ref<fw::Object>(text)
                                            : fw::Ref<fw::Object>(rect);
    S().SetMeasuringUnit(1);
    S().Property_Load_Element(fw::Variant(element));
    auto* panel = dynamic_cast<fw::ContainerControl*>(S().getEmbededControl(c.className));
    ASSERT_NE(panel, nullptr);
    // Clears the modified mark left by earlier steps, so the last check answers only for what
    // happens from here on.
    Unmodify();
    host->AddControl(c.button, panel);
    fw::testing::ProcessEvents();
    auto& b = dynamic_cast<CQGGrid_PictButton&>(*c.button);
    EXPECT_EQ(b.HelpTag().Utf8(), "Text linksbündig ausrichten");
    EXPECT_TRUE(b.normalPict);
    EXPECT_EQ(c.button->Parent(), panel);
    // Adding the button and running its Open must leave the element alone; only the click may
    // change it.
    EXPECT_EQ(c.alignment().Utf8(), "center");
    fw::testing::Sim::Click(b, 10, 10);
    EXPECT_EQ(c.alignment().Utf8(), "left");
    EXPECT_TRUE(S().Report_IsModified());
  }
}

}  // namespace

// The text element's property panel: its thirty controls, loading a text in
// the three measuring units (turned texts, fonts and sizes the lists do not
// hold), and every edit written back through keys and clicks: numbers only
// when they differ at the shown precision, the rename check with its
// messages, the text compared exactly with line breaks switching wrapping
// on, rotation and the alignment hints, fonts, colour and the conditions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/cntTextedit.h"
#include "designer/edtField_RD.h"
#include "fw/FormBuilder.h"
#include "fw/Locale.h"
#include "fw/Text.h"
#include "fw/TextEdit.h"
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

class TextPanel : public designer_test::PanelFixture {
 protected:
  TextPanel() : PanelFixture("textpanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    text = NewText("Text1", 10, 20, 150, 30);
    other = NewText("Text2", 0, 0, 50, 20);
    NewLayout({text, other});
  }
  void TearDown() override {
    PanelFixture::TearDown();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }
  static fw::Ref<CQVRText_Builder> NewText(const char* name, double l, double t, double w, double h) {
    auto e = fw::New<CQVRText_Builder>();
    e->Name = name;
    e->Text = "Hallo";
    e->Left_Pixel = l, e->Top_Pixel = t, e->Width_Pixel = w;
    e->SetHeight_Pixel(h);
    return e;
  }
  // Shows `e` in the text panel in `unit`, the layout unmodified.
  cntBuilder_Property_Text& Show(const fw::Ref<CQVRText_Builder>& e, std::int32_t unit = 1) {
    cntBuilder_Property_Text& p = ShowPanel<cntBuilder_Property_Text>(e, "cntBuilder_Property_Text", unit);
    EXPECT_EQ(p.eoElement, e);
    return p;
  }

  fw::Ref<CQVRText_Builder> text, other;
};

TEST_F(TextPanel, ThirtyControlsInTheirPlacesWithPicturesAndToggles) {
  cntBuilder_Property_Text& p = Show(text);
  EXPECT_EQ(p.Width(), S().cnvProperty_Embed().Width() - 6);
  EXPECT_EQ(p.Height(), 406);
  int count = 0;
  for (int i = 0; i < p.ControlCount(); ++i)
    if (p.Control(i).Parent() == &p) ++count;
  EXPECT_EQ(count, 30);
  struct Place {
    fw::RectControl* c;
    int left, top, width, height, tab;
  };
  const int grow = p.Width() - 300;
  const std::vector<Place> places = {
      {&p.lblBez(0), 0, 0, 95, 20, 0},           {&p.edtName(), 107, 0, 193 + grow, 20, 1},
      {&p.lblGroup(0), 0, 25, 300 + grow, 20, 2}, {&p.edtHeight(), 107, 125, 193 + grow, 20, 10},
      {&p.edtText(), 3, 175, 297 + grow, 46, 12}, {&p.btnTextAlign(1), 58, 227, 20, 20, 15},
      {&p.btnRotateAngle(), 113, 227, 20, 20, 17}, {&p.lstFont(), 3, 276, 232 + grow, 20, 19},
      {&p.lstFontSize(), 240 + grow, 276, 60, 20, 20}, {&p.btnColor(), 78, 301, 70, 20, 24},
      {&p.lblBez(6), 0, 376, 95, 20, 28},        {&p.btnVisible_Preview(), 107, 376, 193 + grow, 20, 29},
  };
  for (const Place& w : places) {
    SCOPED_TRACE(T(w.c->Name()));
    EXPECT_EQ(w.c->Left(), w.left);
    EXPECT_EQ(w.c->Top(), w.top);
    EXPECT_EQ(w.c->Width(), w.width);
    EXPECT_EQ(w.c->Height(), w.height);
    EXPECT_EQ(w.c->TabIndex(), w.tab);
  }
  EXPECT_EQ(T(p.lblBez(4).Text()), " Höhe:");
  EXPECT_EQ(T(p.lblGroup(3).Text()), " Sichtbarkeit");
  EXPECT_EQ(p.FirstControl(), &p.edtName());

  struct Button {
    CQGGrid_PictButton* b;
    const char* help;
  };
  for (const Button& b : std::vector<Button>{{&p.btnBold(), "Fett"},
                                             {&p.btnItalic(), "Kursiv"},
                                             {&p.btnUnderline(), "Unterstrichen"},
                                             {&p.btnLineWrap(), "Zeilenumbruch zulassen"},
                                             {&p.btnTextAlign(0), "Text linksbündig ausrichten"},
                                             {&p.btnTextAlign(1), "Text zentriert ausrichten"},
                                             {&p.btnTextAlign(2), "Text rechtsbündig ausrichten"},
                                             {&p.btnRotateAngle(), "Text drehen"}}) {
    SCOPED_TRACE(b.help);
    EXPECT_EQ(T(b.b->HelpTag()), b.help);
    EXPECT_TRUE(b.b->normalPict);
    EXPECT_TRUE(b.b->normalPictMask);
    EXPECT_EQ(b.b->ButtonType, 1);
    EXPECT_FALSE(b.b->AcceptFocus());
  }
  EXPECT_NE(p.btnLineWrap().normalPict, p.btnLineWrap().normalPictMask);
  EXPECT_EQ(p.btnBold().normalPict, p.btnBold().normalPictMask);
  // A toggle: one click presses, a second releases.
  const bool bold = text->Font->Bold;
  Sim::Click(p.btnBold(), 10, 10);
  EXPECT_TRUE(p.btnBold().Value());
  EXPECT_EQ(text->Font->Bold, !bold);
  Sim::Click(p.btnBold(), 10, 10);
  EXPECT_FALSE(p.btnBold().Value());
  EXPECT_EQ(text->Font->Bold, bold);
}

TEST_F(TextPanel, LoadsGeometryInTheUnitAndTurnedTextsOnlyAtMinusAQuarter) {
  text->Left_Pixel = 56.6929133858;  // 20 mm
  text->Width_Pixel = 72;
  text->SetHeight_Pixel(10);
  struct Case {
    std::int32_t unit;
    double angle;
    const char *top, *left, *width, *height;
    bool rotated;
  };
  const Case cases[] = {
      {1, 0, "7.06", "20", "25.4", "3.53", false},
      {2, 0, "20", "56.69", "72", "10", false},
      {3, 0, "0.28", "0.79", "1", "0.14", false},
      {9, 0, "7.06", "20", "25.4", "3.53", false},
      {1, -1.57, "7.06", "20", "0", "25.4", true},
      {2, -1.57, "20", "56.69", "0", "72", true},
      {1, 1.57, "7.06", "20", "25.4", "3.53", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " at " + std::to_string(c.angle));
    text->SetRotateAngel(c.angle);
    cntBuilder_Property_Text& p = Show(text, c.unit);
    EXPECT_EQ(T(p.edtTop().Text()), c.top);
    EXPECT_EQ(T(p.edtLeft().Text()), c.left);
    EXPECT_EQ(T(p.edtWidth().Text()), c.width);
    EXPECT_EQ(T(p.edtHeight().Text()), c.height);
    EXPECT_EQ(p.edtWidth().Enabled(), !c.rotated);
    EXPECT_EQ(p.btnRotateAngle().Value(), c.rotated);
    EXPECT_EQ(text->RotateAngel(), c.angle);
  }
}

TEST_F(TextPanel, LoadsFontsSizesAndFlagsWithoutChangingTheElement) {
  text->Font->FontName = "No Such Font";
  text->Font->FontSize = 80;
  text->Font->Bold = true;
  text->Font->FontColor = fw::Color::RGB(0x12, 0x34, 0x56);
  text->WrapLines = true;
  text->Align = "center";
  text->VisibleByPrintingAsString = "Seite > 1";
  text->VisibleByPreviewAsString = "0";
  report->Datasource = "kunden";
  cntBuilder_Property_Text& p = Show(text);
  EXPECT_EQ(T(p.edtName().Text()), "Text1");
  EXPECT_EQ(T(p.edtText().Text()), "Hallo");
  EXPECT_EQ(T(p.lstFont().Data_Caption(-1)), "Helvetica");
  EXPECT_EQ(T(p.lstFontSize().Data_Caption(-1)), "6");
  EXPECT_TRUE(p.btnBold().Value());
  EXPECT_FALSE(p.btnItalic().Value());
  EXPECT_TRUE(p.btnLineWrap().Value());
  EXPECT_EQ(p.btnColor().ColorValue(), fw::Color::RGB(0x12, 0x34, 0x56));
  EXPECT_EQ((std::vector<bool>{p.btnTextAlign(0).Value(), p.btnTextAlign(1).Value(), p.btnTextAlign(2).Value()}),
            (std::vector<bool>{false, true, false}));
  EXPECT_EQ(T(p.btnVisible_Print().BooleanAsText()), "Seite > 1");
  EXPECT_EQ(T(p.btnVisible_Preview().BooleanAsText()), "0");
  EXPECT_EQ(T(p.edtText().Domain()), "kunden");
  EXPECT_EQ(T(p.btnVisible_Print().Field_Domain), "kunden");
  // Nothing was written back and nothing marked.
  EXPECT_EQ(T(text->Font->FontName), "No Such Font");
  EXPECT_EQ(text->Font->FontSize, 80);
  EXPECT_FALSE(S().Report_IsModified());
  // An alignment that is none of the three leaves the buttons as they were.
  other->Align = "";
  Show(other);
  EXPECT_TRUE(p.btnTextAlign(1).Value());
}

TEST_F(TextPanel, NumbersApplyOnReturnOrLeavingInTheUnitsSetterOnlyWhenTheShownValueDiffers) {
  struct Case {
    std::int32_t unit;
    const char* typed;
    double left_pixel;
  };
  const Case cases[] = {{1, "25.4", 72}, {2, "36", 36}, {3, "0.5", 36}, {7, "12.7", 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    text->Left_Pixel = 10;
    cntBuilder_Property_Text& p = Show(text, c.unit);
    Enter(p.edtLeft(), c.typed);
    EXPECT_NEAR(text->Left_Pixel, c.left_pixel, 1e-9);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_TRUE(p.edtLeft().HasFocus());
    // A second Return writes nothing.
    Unmodify();
    Sim::Key(p.edtLeft(), "\r");
    EXPECT_FALSE(S().Report_IsModified());
  }
  // An emptied field shows 0 again and applies it.
  {
    cntBuilder_Property_Text& p = Show(text, 1);
    p.edtLeft().SetFocus();
    p.edtLeft().SetText("");
    Sim::Key(p.edtLeft(), "\r");
    EXPECT_EQ(T(p.edtLeft().Text()), "0");
    EXPECT_EQ(text->Left_Pixel, 0);
  }
  // A stored value the field cannot show is not rounded by leaving the field.
  text->Top_Pixel = 20.001;
  cntBuilder_Property_Text& p = Show(text, 2);
  Sim::Key(p.edtTop(), "\r");
  Sim::Key(p.edtTop(), kTab);
  EXPECT_EQ(text->Top_Pixel, 20.001);
  EXPECT_FALSE(S().Report_IsModified());
  // Leaving a changed field applies it; typing alone applies nothing.
  Sim::Key(p.edtWidth(), "9");
  EXPECT_EQ(text->Width_Pixel, 150);
  Sim::Click(p.btnItalic(), 10, 10);  // takes no focus: the width waits
  EXPECT_EQ(text->Width_Pixel, 150);
  p.edtTop().SetFocus();
  EXPECT_NE(text->Width_Pixel, 150);
}

TEST_F(TextPanel, NumbersShowAndReadTheLocalDecimalSeparator) {
  struct Case {
    const char *locale, *shown, *typed;
  };
  const Case cases[] = {{"C", "56.69", "12.7"}, {"de_DE.UTF-8", "56,69", "12,7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    ResetSeparatorCaches();
    text->Width_Pixel = 56.6929133858;  // 20 mm
    cntBuilder_Property_Text& p = Show(text, 2);
    EXPECT_EQ(T(p.edtWidth().Text()), c.shown);
    Show(text, 1);
    Enter(p.edtWidth(), c.typed);
    EXPECT_NEAR(text->Width_Pixel, 36, 1e-9);
  }
  fw::Locale::Reset();
  ResetSeparatorCaches();
}

TEST_F(TextPanel, HeightOfATurnedTextSetsWidthAndHeightAndTheVerticalAlignment) {
  text->SetRotateAngel(-1.57);
  for (const char* typed : {"40", "0"}) {
    cntBuilder_Property_Text& p = Show(text, 2);
    Enter(p.edtHeight(), typed);
    const double v = std::stod(typed);
    EXPECT_EQ(text->Width_Pixel, v);
    EXPECT_EQ(text->Height_Pixel(), v);
    EXPECT_EQ(T(text->VerticalAlign), v == 0 ? "top" : "bottom");
  }
}

TEST_F(TextPanel, ARefusedNameComesBackKeepsTheFocusAndAnAcceptedOneRenamesTheListEntry) {
  cntBuilder_Property_Text& p = Show(text);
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
    EXPECT_EQ(T(text->Name), "Text1");
    EXPECT_EQ(T(p.edtName().Text()), "Text1");
    EXPECT_TRUE(p.edtName().HasFocus());
    EXPECT_FALSE(S().Report_IsModified());
  }
  // Refused while the field loses the focus: the box opens inside the focus
  // change, and the focus comes back to the name.
  Expect::Message({.title = String("Fehler"), .message = String(refused[1].message)}).Answer(1);
  p.edtName().SetFocus();
  p.edtName().SetText("Text2");
  p.edtTop().SetFocus();
  fw::testing::ProcessEvents();
  EXPECT_EQ(T(text->Name), "Text1");
  EXPECT_EQ(T(p.edtName().Text()), "Text1");
  EXPECT_TRUE(p.edtName().HasFocus());
  EXPECT_FALSE(S().Report_IsModified());
  // A change of letter case alone is none.
  Enter(p.edtName(), "TEXT1");
  EXPECT_EQ(T(text->Name), "Text1");
  EXPECT_FALSE(S().Report_IsModified());
  Enter(p.edtName(), "Titel");
  EXPECT_EQ(T(text->Name), "Titel");
  EXPECT_EQ(T(S().lstElements().Data_Caption(-1)), "Titel");
  EXPECT_TRUE(S().Report_IsModified());
}

TEST_F(TextPanel, TextIsComparedExactlyALineBreakTurnsWrappingOnAndTabMovesToTheFontList) {
  cntBuilder_Property_Text& p = Show(text);
  edtArea_RD& area = p.edtText().edtField1();
  area.SetFocus();
  area.SetText("HALLO");
  Sim::Key(area, kTab);
  EXPECT_EQ(T(text->Text), "HALLO");
  EXPECT_TRUE(S().Report_IsModified());
  EXPECT_TRUE(p.lstFont().HasFocus());
  EXPECT_FALSE(text->WrapLines);
  // Tab reported twice, or a second leaving, writes nothing more.
  Unmodify();
  p.edtText_onKeyDown(p.edtText(), kTab);
  EXPECT_FALSE(S().Report_IsModified());
  area.SetFocus();
  area.SetText(String("Zeile 1") + fw::Chr(13) + "Zeile 2");
  Sim::Key(area, kTab);
  EXPECT_TRUE(text->WrapLines);
  EXPECT_TRUE(p.btnLineWrap().Value());
  area.SetFocus();
  area.SetText("eine Zeile");
  Sim::Key(area, kTab);
  EXPECT_EQ(T(text->Text), "eine Zeile");
  EXPECT_TRUE(text->WrapLines);
}

TEST_F(TextPanel, RotationAndAlignmentWithTheirHints) {
  text->Align = "center";
  cntBuilder_Property_Text& p = Show(text);
  Sim::Click(p.btnRotateAngle(), 10, 10);
  EXPECT_EQ(text->RotateAngel(), -1.57);
  EXPECT_EQ(T(text->Align), "left");
  EXPECT_EQ(T(text->VerticalAlign), "bottom");
  EXPECT_FALSE(p.edtWidth().Enabled());
  EXPECT_TRUE(p.btnTextAlign(0).Value());
  EXPECT_TRUE(S().Report_IsModified());
  // Centre or right on a turned text: the hint, and left stays.
  Expect::Message({.title = String("Hinweis"),
                   .message = String("Diese Einstellung ist bei gedrehtem Text nicht möglich.")})
      .Answer(1);
  Sim::Click(p.btnTextAlign(2), 10, 10);
  EXPECT_EQ(T(text->Align), "left");
  EXPECT_EQ((std::vector<bool>{p.btnTextAlign(0).Value(), p.btnTextAlign(1).Value(), p.btnTextAlign(2).Value()}),
            (std::vector<bool>{true, false, false}));
  Sim::Click(p.btnTextAlign(0), 10, 10);  // no hint
  EXPECT_TRUE(p.btnTextAlign(0).Value());
  // Released: angle 0, the alignment kept.
  Sim::Click(p.btnRotateAngle(), 10, 10);
  EXPECT_EQ(text->RotateAngel(), 0);
  EXPECT_TRUE(p.edtWidth().Enabled());
  EXPECT_EQ(T(text->Align), "left");
  Unmodify();
  // A text without width: the width hint, and it stays flush left (the
  // page's layout aligns a text without width left, and so it is saved):
  // the buttons show what the element holds, and nothing is changed.
  text->Width_Pixel = 0;
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    Expect::Message({.title = String("Hinweis"),
                     .message = String("Diese Einstellung hat nur Auswirkungen, wenn Sie eine Breite für das Element "
                                       "definiert haben.")})
        .Answer(1);
    Sim::Click(p.btnTextAlign(button), 10, 10);
    ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
    EXPECT_EQ(T(fw::testing::Recorded::Messages().back().explanation), "Der Text bleibt linksbündig.");
    EXPECT_EQ(T(text->Align), "left");
    EXPECT_FALSE(S().Report_IsModified());
    EXPECT_EQ((std::vector<bool>{p.btnTextAlign(0).Value(), p.btnTextAlign(1).Value(), p.btnTextAlign(2).Value()}),
              (std::vector<bool>{true, false, false}));
  }
}

TEST_F(TextPanel, FontSizeColourAndConditions) {
  cntBuilder_Property_Text& p = Show(text);
  p.lstFontSize().SetSel_Index(p.lstFontSize().Data_PosOfKey(fw::Variant(std::int32_t{14})));
  EXPECT_EQ(text->Font->FontSize, 14);
  const int liberation = p.lstFont().Data_PosOfCaption("DejaVu Sans");
  ASSERT_GE(liberation, 0);
  p.lstFont().SetSel_Index(liberation);
  EXPECT_EQ(T(text->Font->FontName), "DejaVu Sans");
  Unmodify();
  fw::testing::Expect::Color(fw::Color::RGB(0xAA, 0, 0));
  Sim::Click(p.btnColor().CQGGrid_PictButton1(), 10, 10);
  EXPECT_EQ(text->Font->FontColor, fw::Color::RGB(0xAA, 0, 0));
  EXPECT_TRUE(S().Report_IsModified());

  // Conditions: letter case alone is no change; with the preview row shown
  // only the print condition takes it.
  Unmodify();
  p.btnVisible_Print().edtValue().SetFocus();
  p.btnVisible_Print().edtValue().SetText("seite > 1");
  Sim::Key(p.btnVisible_Print().edtValue(), "\r");
  EXPECT_EQ(T(text->VisibleByPrintingAsString), "seite > 1");
  EXPECT_EQ(T(text->VisibleByPreviewAsString), "1");
  EXPECT_TRUE(S().Report_IsModified());
  Unmodify();
  p.btnVisible_Print().edtValue().SetText("SEITE > 1");
  Sim::Key(p.btnVisible_Print().edtValue(), "\r");
  EXPECT_EQ(T(text->VisibleByPrintingAsString), "seite > 1");
  EXPECT_FALSE(S().Report_IsModified());
}

// A text that shrinks its font to fit its width keeps the size it was given
// as its own size; a size chosen in the panel becomes its own size, which
// the layout file keeps, and the text fits again from there.
TEST_F(TextPanel, AFittedTextTakesAChosenSizeAsItsOwnAndSavesIt) {
  text->Text = "Ein langer Text, der in seine Breite nicht passt";
  text->Width_Pixel = 80;
  text->Font->FontSize = 14;
  text->SetFont_AutoSize(6);
  text->refreshAfterChanges();
  ASSERT_TRUE(text->Font_Resized());
  ASSERT_EQ(text->FontSize_Default(), 14);
  const std::int32_t fitted = text->FontSize_Used();
  ASSERT_LT(fitted, 14);

  cntBuilder_Property_Text& p = Show(text);
  p.lstFontSize().SetSel_Index(p.lstFontSize().Data_PosOfKey(fw::Variant(std::int32_t{20})));
  EXPECT_TRUE(S().Report_IsModified());
  EXPECT_EQ(text->FontSize_Default(), 20);
  EXPECT_LE(text->FontSize_Used(), fitted);
  EXPECT_TRUE(text->Font_Resized());

  // Saved: the chosen size is the text's size in the file.
  ASSERT_EQ(S().Report_Save(false), 1);
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("fontsize=20\r\n"), std::string::npos);

  // A wider text fits again from its own size, up to that size.
  Enter(p.edtWidth(), "400");
  EXPECT_EQ(text->FontSize_Default(), 20);
  EXPECT_EQ(text->FontSize_Used(), 20);
}

}  // namespace

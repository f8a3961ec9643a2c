// Tab and Shift-Tab through the property panels. The surface keeps one panel
// of each kind embedded and shows one at a time; whichever was shown before,
// the keys move through the shown panel's own fields in its tab order,
// passing over what takes no focus from the walk (captions, picture
// buttons, lists, disabled fields, the other panels), with
// the steps each panel names itself (into a text area or a condition, on to
// the surface's page list). Shift-Tab walks the same order backwards, from
// a condition too, and from the panel's first field back to the surface's
// page view (the one control before the property area that takes the
// focus).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/cntTextedit.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "PanelFixture.h"
#include "reports/ReportObjects.h"
#include "support/PngFixture.h"

using fw::String;
namespace Sim = fw::testing::Sim;

namespace {

const String kTab = fw::Chr(9);

class PanelFocus : public designer_test::PanelFixture {
 protected:
  PanelFocus() : PanelFixture("panelfocus") {}
  void SetUp() override {
    PanelFixture::SetUp();
    picture = (std::filesystem::temp_directory_path() / ("panelfocus_" + std::to_string(::getpid()) + ".png")).string();
    std::ofstream(picture, std::ios::binary) << support::MakePng(40, 20, 72);

    text = fw::New<CQVRText_Builder>();
    text->Name = "Text1", text->Text = "Hallo", text->Left_Pixel = 10, text->Top_Pixel = 20, text->Width_Pixel = 60;
    text->SetHeight_Pixel(20);
    rect = fw::New<CQVRRectangle_Builder>();
    rect->Name = "Rechteck1", rect->Left_Pixel = 100, rect->Top_Pixel = 20, rect->Width_Pixel = 50;
    rect->Height_Pixel = 30;
    oval = fw::New<CQVROval_Builder>();
    oval->Name = "Oval1", oval->Left_Pixel = 200, oval->Top_Pixel = 20, oval->Width_Pixel = 40;
    oval->Height_Pixel = 30;
    check = fw::New<CQVRCheckbox_Builder>();
    check->Name = "Check1", check->Left_Pixel = 300, check->Top_Pixel = 20, check->Width_Pixel = 12;
    check->Height_Pixel = 12;
    // Free direction: the end-point fields are open.
    line = fw::New<CQVRLine_Builder>();
    line->Name = "Linie1", line->Left_Pixel = 10, line->Top_Pixel = 100, line->Straight = "none";
    line->LeftEnd_Pixel = 80, line->TopEnd_Pixel = 160;
    // Without a picture the scale takes no input.
    image = fw::New<CQVRImage_Builder>();
    image->Name = "Bild1", image->Left_Pixel = 100, image->Top_Pixel = 100;
    image->SetPictureFilePath(String(picture + ".missing"));
    shown = fw::New<CQVRImage_Builder>();
    shown->Name = "Bild2", shown->Left_Pixel = 200, shown->Top_Pixel = 100;
    shown->SetPictureFilePath(String(picture));
    shown->ScaleFactor = 100;
    shown->Refresh(true);
    NewLayout({text, rect, oval, check, line, image, shown});
  }
  void TearDown() override {
    PanelFixture::TearDown();
    std::filesystem::remove(picture);
  }

  // The panel of `e` (the page, one element, or several for a list of two),
  // shown after the panel of `before`.
  CBuilder_Property& Show(const std::vector<fw::Ref<fw::Object>>& e, const fw::Ref<fw::Object>& before) {
    S().Property_Load_Element(fw::Variant(before));
    if (e.size() == 1) {
      S().Property_Load_Element(fw::Variant(e.front()));
    } else {
      S().lstElements().Sel_First();
      S().SetMultiselect(true);
      for (const auto& x : e) S().lstElements().Sel_Key(fw::Variant(x), 0);
      S().SetMultiselect(false);
    }
    CBuilder_Property* p = S().curEmbededControl();
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(p->IsShown());
    return *p;
  }

  // A stop by the name the tables use: a control of the panel, "area" the
  // text panel's text area, "print", "preview", "value" and "page" the text
  // of a condition, "pages" and "elements" the surface's lists, "view" its
  // page view.
  fw::RectControl* Stop(CBuilder_Property& p, const std::string& name) const {
    auto condition = [&](const char* c) -> fw::RectControl* {
      auto* b = dynamic_cast<cntBool_Value*>(p.FindControl(c));
      return b ? &b->edtValue() : nullptr;
    };
    if (name == "pages") return &S().lstPages();
    if (name == "elements") return &S().lstElements();
    if (name == "view") return &S().cnvPreview();
    if (name == "print") return condition("btnVisible_Print");
    if (name == "preview") return condition("btnVisible_Preview");
    if (name == "value") return condition("btnValue");
    if (name == "page") return condition("btnVisible");
    if (name == "area") {
      auto* t = dynamic_cast<cntTextedit*>(p.FindControl("edtText"));
      return t ? &t->edtField1() : nullptr;
    }
    return p.FindControl(String(name));
  }

  // Where the focus is, by the tables' names.
  std::string Focused(CBuilder_Property& p) const {
    fw::RectControl* f = host->Focus();
    if (!f) return "<none>";
    for (const char* n : {"pages", "elements", "view", "print", "preview", "value", "page", "area"})
      if (Stop(p, n) == f) return n;
    return p.FindControl(f->Name()) == f ? f->Name().Utf8() : "<" + f->Name().Utf8() + " elsewhere>";
  }

  std::string picture;
  fw::Ref<CQVRText_Builder> text;
  fw::Ref<CQVRRectangle_Builder> rect;
  fw::Ref<CQVROval_Builder> oval;
  fw::Ref<CQVRCheckbox_Builder> check;
  fw::Ref<CQVRLine_Builder> line;
  fw::Ref<CQVRImage_Builder> image, shown;
};

struct Step {
  const char* from;
  const char* tab;       // where Tab leads
  const char* shiftTab;  // where Shift-Tab leads
};

TEST_F(PanelFocus, TabAndShiftTabFollowTheShownPanelsOwnOrderWhicheverPanelWasShownBefore) {
  struct Case {
    const char* panel;
    std::vector<fw::Ref<fw::Object>> shows;
    fw::Ref<fw::Object> before;
    std::vector<Step> steps;
  };
  const fw::Ref<fw::Object> page = report->Page_Get(1);
  // Lists take no focus from the walk, and neither do the colour pickers of
  // the text, rectangle, oval and check-box panels (the line's colour is one
  // of its stops).
  const Case cases[] = {
      {"text",
       {text},
       rect,
       {{"edtName", "edtTop", "view"},
        {"edtTop", "edtLeft", "edtName"},
        {"edtLeft", "edtWidth", "edtTop"},
        {"edtWidth", "edtHeight", "edtLeft"},
        {"edtHeight", "area", "edtWidth"},
        {"area", "lstFont", "lstFont"},
        {"print", "preview", "area"},
        {"preview", "pages", "print"}}},
      {"rectangle",
       {rect},
       text,
       {{"edtName", "edtTop", "view"},
        {"edtTop", "edtLeft", "edtName"},
        {"edtLeft", "edtWidth", "edtTop"},
        {"edtWidth", "edtHeight", "edtLeft"},
        {"edtHeight", "edtText", "edtWidth"},
        {"edtText", "edtBorderWidth", "edtHeight"},
        {"edtBorderWidth", "edtCornerradius", "edtText"},
        {"edtCornerradius", "print", "edtBorderWidth"},
        {"print", "preview", "edtCornerradius"},
        {"preview", "pages", "print"}}},
      {"oval",
       {oval},
       check,
       {{"edtName", "edtTop", "view"},
        {"edtTop", "edtLeft", "edtName"},
        {"edtLeft", "edtWidth", "edtTop"},
        {"edtWidth", "edtHeight", "edtLeft"},
        {"edtHeight", "edtBorderWidth", "edtWidth"},
        {"edtBorderWidth", "print", "edtHeight"},
        {"print", "preview", "edtBorderWidth"},
        {"preview", "pages", "print"}}},
      {"check box",
       {check},
       oval,
       {{"edtName", "edtTop", "view"},
        {"edtTop", "edtLeft", "edtName"},
        {"edtLeft", "edtWidth", "edtTop"},
        {"edtWidth", "edtHeight", "edtLeft"},
        {"edtHeight", "edtBorderWidth", "edtWidth"},
        {"edtBorderWidth", "edtCheckLineThickness", "edtHeight"},
        {"edtCheckLineThickness", "value", "edtBorderWidth"},
        // The value condition's own Tab handling: on to the print
        // condition; Shift-Tab walks back.
        {"value", "print", "edtCheckLineThickness"},
        {"print", "preview", "value"},
        {"preview", "pages", "print"}}},
      // A free line: no length, line type or dot spacing; the end points
      // are a group of their own, walked at its place.
      {"line",
       {line},
       image,
       {{"edtName", "edtTop", "view"},
        {"edtTop", "edtLeft", "edtName"},
        {"edtLeft", "edtTopEnd", "edtTop"},
        {"edtTopEnd", "edtLeftEnd", "edtLeft"},
        {"edtLeftEnd", nullptr, "edtTopEnd"},
        {"edtThickness", "print", nullptr},
        {"print", "preview", "edtThickness"},
        {"preview", "pages", "print"}}},
      {"image without a picture",
       {image},
       line,
       {{"edtName", "edtTop", "view"},
        {"edtTop", "edtLeft", "edtName"},
        {"edtLeft", "edtWidth", "edtTop"},
        {"edtWidth", "edtHeight", "edtLeft"},
        {"edtHeight", "edtPict_Path", "edtWidth"},
        {"edtPict_Path", "print", "edtHeight"},
        {"print", "preview", "edtPict_Path"},
        {"preview", "pages", "print"}}},
      {"image with a picture",
       {shown},
       text,
       {{"edtPict_Path", "edtScaling", "edtHeight"},
        {"edtScaling", "print", "edtPict_Path"},
        {"print", "preview", "edtScaling"}}},
      {"page", {page}, check, {{"page", "pages", "pages"}}},
      {"several elements",
       {text, rect},
       oval,
       {{"edtTop", "edtLeft", "elements"}, {"edtLeft", "pages", "edtTop"}}},
  };
  for (const Case& c : cases) {
    for (const Step& s : c.steps) {
      for (bool shift : {false, true}) {
        const char* to = shift ? s.shiftTab : s.tab;
        if (!to) continue;
        SCOPED_TRACE(std::string(c.panel) + ": " + (shift ? "Shift-Tab" : "Tab") + " from " + s.from);
        CBuilder_Property& p = Show(c.shows, c.before);
        fw::RectControl* from = Stop(p, s.from);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(Stop(p, to), nullptr) << to;
        from->SetFocus();
        fw::testing::ProcessEvents();
        ASSERT_EQ(Focused(p), s.from);
        Sim::Key(*from, kTab, shift ? Sim::Shift : Sim::None);
        fw::testing::ProcessEvents();
        EXPECT_EQ(Focused(p), to);
      }
    }
  }
  // Nothing was typed: the walk changed nothing.
  EXPECT_FALSE(S().Report_IsModified());
}

// The rows every element panel shares: the name field takes the focus from
// the surface's element list, and each condition (the check box's value
// too) offers the condition dialog on its button.
TEST_F(PanelFocus, EveryElementPanelHasTheSharedRows) {
  for (const fw::Ref<fw::Object>& e : std::vector<fw::Ref<fw::Object>>{text, rect, oval, check, line, image}) {
    CBuilder_Property& p = Show({e}, shown);
    SCOPED_TRACE(p.Name().Utf8());
    ASSERT_NE(p.FirstControl(), nullptr);
    EXPECT_EQ(p.FirstControl(), p.FindControl("edtName"));
    std::vector<const char*> conditions = {"btnVisible_Print", "btnVisible_Preview"};
    if (e == check) conditions.push_back("btnValue");
    for (const char* c : conditions) {
      auto* condition = dynamic_cast<cntBool_Value*>(p.FindControl(c));
      ASSERT_NE(condition, nullptr) << c;
      EXPECT_EQ(condition->btnChange().HelpTag().Utf8(), "Bedingung erstellen...") << c;
    }
  }
}

}  // namespace

// The preview condition's row of the element panels follows the name of the
// application: one whose name holds "Skolvia" (any letter case, anywhere)
// has no separate preview condition. Its panels hide the row's label and
// field, and there a print condition is the preview condition too; in any
// other application the row is shown and the two conditions stay apart.
//
// This program's application object answers for the application's name as
// the program's own does, and the name is set per case before the design
// surface (and with it every panel) opens.
#include <gtest/gtest.h>

#include <string>

#include "controls/labLabel.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Property_CheckBox.h"
#include "designer/cntBuilder_Property_Line.h"
#include "designer/cntBuilder_Property_Oval.h"
#include "designer/cntBuilder_Property_Rectangle.h"
#include "designer/cntBuilder_Property_Text.h"
#include "designer/edtField_RD.h"
#include "fw/Application.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "PanelFixture.h"
#include "runtime/infApp.h"

namespace {

class NamedApp : public fw::Application, public infApp {
 public:
  fw::String App_Name() override { return name; }
  void App_Log(const fw::String&, int32_t) override {}
  fw::Window* App_MainWindow() override { return nullptr; }
  fw::String App_UserName() override { return "Test"; }

  static inline fw::String name = "ZOV";
};

// Made before any test asks for the application, so it is the program's one.
class NamedAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { new NamedApp(); }  // lives for the process, as the program's does
};
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new NamedAppEnvironment);

struct AppCase {
  const char* name;
  bool previewShown;
};

class PreviewRow : public designer_test::PanelFixture, public ::testing::WithParamInterface<AppCase> {
 protected:
  PreviewRow() : PanelFixture("previewrow") {}
  void SetUp() override {
    ASSERT_NE(dynamic_cast<infApp*>(&fw::App()), nullptr);
    NamedApp::name = GetParam().name;
    PanelFixture::SetUp();
    text->Name = "Text1";
    text->Text = "Summe";
    rect->Name = "Rechteck1";
    oval->Name = "Oval1";
    box->Name = "Checkbox1";
    line->Name = "Linie1";
    for (CQVRPrintElement* e : {static_cast<CQVRPrintElement*>(text.get()), static_cast<CQVRPrintElement*>(rect.get()),
                                static_cast<CQVRPrintElement*>(oval.get()), static_cast<CQVRPrintElement*>(box.get())})
      e->VisibleByPreviewAsString = "1", e->VisibleByPrintingAsString = "1";
    NewLayout({text, rect, oval, box, line});
  }
  void TearDown() override {
    PanelFixture::TearDown();
    NamedApp::name = "ZOV";
  }

  // The panel of `e`: its preview row shown or hidden as the case says;
  // "0" typed into its print condition and Tab: both conditions take it
  // when the row is hidden, only the print condition when it is shown.
  template <class Panel>
  void Check(const fw::Ref<CQVRPrintElement>& e, const char* className, int rowLabel) {
    SCOPED_TRACE(className);
    const bool shown = GetParam().previewShown;
    Panel& p = ShowPanel<Panel>(e, className, 1);
    EXPECT_EQ(p.ShowVisiblePreview(), shown);
    EXPECT_EQ(T(p.lblBez(rowLabel).Text()), " Vorschau:");
    EXPECT_EQ(p.lblBez(rowLabel).Visible(), shown);
    EXPECT_EQ(p.btnVisible_Preview().Visible(), shown);
    EXPECT_EQ(p.btnVisible_Print().Visible(), true);

    edtField_RD& print = p.btnVisible_Print().edtValue();
    print.SetFocus();
    print.SetText("0");
    fw::testing::Sim::Key(print, fw::Chr(9));
    EXPECT_EQ(T(e->VisibleByPrintingAsString), "0");
    EXPECT_EQ(T(e->VisibleByPreviewAsString), shown ? "1" : "0");
    EXPECT_TRUE(S().Report_IsModified());
    if (shown)
      EXPECT_TRUE(p.btnVisible_Preview().edtValue().HasFocus());
    else
      EXPECT_TRUE(S().lstPages().HasFocus());
  }

  fw::Ref<CQVRText_Builder> text = fw::New<CQVRText_Builder>();
  fw::Ref<CQVRRectangle_Builder> rect = fw::New<CQVRRectangle_Builder>();
  fw::Ref<CQVROval_Builder> oval = fw::New<CQVROval_Builder>();
  fw::Ref<CQVRCheckbox_Builder> box = fw::New<CQVRCheckbox_Builder>();
  fw::Ref<CQVRLine_Builder> line = fw::New<CQVRLine_Builder>();
};

TEST_P(PreviewRow, FollowsTheApplicationsNameInEveryElementPanel) {
  Check<cntBuilder_Property_Text>(text, "cntBuilder_Property_Text", 6);
  Check<cntBuilder_Property_Rectangle>(rect, "cntBuilder_Property_Rectangle", 11);
  Check<cntBuilder_Property_Oval>(oval, "cntBuilder_Property_Oval", 10);
  Check<cntBuilder_Property_CheckBox>(box, "cntBuilder_Property_CheckBox", 11);
  // The line panel's row: shown or hidden alike.
  auto& l = ShowPanel<cntBuilder_Property_Line>(line, "cntBuilder_Property_Line", 1);
  EXPECT_EQ(T(l.lblBez(12).Text()), " Vorschau:");
  EXPECT_EQ(l.lblBez(12).Visible(), GetParam().previewShown);
  EXPECT_EQ(l.btnVisible_Preview().Visible(), GetParam().previewShown);
}

INSTANTIATE_TEST_SUITE_P(Names, PreviewRow,
                         ::testing::Values(AppCase{"ZOV", true}, AppCase{"Skolvia", false},
                                           AppCase{"skolvia Mivo", false}, AppCase{"Büro SKOLVIA 3", false},
                                           AppCase{"Skolvi", true}, AppCase{"", true}));

}  // namespace

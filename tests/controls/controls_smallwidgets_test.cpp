// The smaller custom widgets as windows place them: by kind name from a form
// table, with their table properties and Open handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/AutoComplete.h"
#include "controls/CQGGrid_PictButton.h"
#include "kinds/ProgramKinds.h"
#include "controls/PSButton.h"
#include "controls/class_iOS_Button.h"
#include "controls/cnvVerlauf.h"
#include "controls/kListPhonesBook.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Slider.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

// Builds its nine controls from a static table and connects five of them to handlers. By the time
// New returns the handlers have run, and three of them leave an entry in log, so a test can check
// the finished widgets without showing the window. log is a member, so it is constructed before
// the constructor body starts and the handlers can write to it from inside BuildForm.
class PlacedWindow : public fw::Window {
 public:
  PlacedWindow() {
    SetTitle("Widgets");
    SetBounds(100, 100, 500, 400);
    static const fw::ControlSpec kControls[] = {
        {"psJahr", -1, "PSButton", nullptr, 0, 10, 165, 120, 28, "", -1, "", {{"ButtonStyle", 1}, {"MenuDY", 2}}},
        {"btnAdd", -1, "PSButton", nullptr, 0, 140, 10, 100, 22, "", -1, "Hinzufügen", {}},
        {"lbName", -1, "kListPhonesBook", nullptr, 0, 10, 200, 200, 150, "", -1, nullptr,
         {{"ColumnCount", 2}, {"ColumnWidths", "100%,0"}}},
        {"Slider1", -1, "Slider", nullptr, 0, 220, 200, 20, 150, "", -1, nullptr, {{"Maximum", 25}}},
        {"Canvas1", -1, "Canvas", nullptr, 0, 250, 200, 60, 60, "", -1, nullptr, {}},
        {"txtan", -1, "AutoComplete", nullptr, 0, 250, 10, 200, 22, "", 1, "", {}},
        {"btnBold", -1, "CQGGrid_PictButton", nullptr, 0, 10, 10, 20, 20, "", -1, nullptr,
         {{"ButtonType", 1}, {"Value", true}}},
        {"cnvHead", -1, "cnvVerlauf", nullptr, 0, 0, 40, 500, 24, "", -1, " Auswahl",
         {{"Bold", true}, {"Textspace", 5}, {"Textalignment", 1}}},
        {"iosLager", -1, "class_iOS_Button", nullptr, 0, 300, 60, 68, 25, "", -1, nullptr, {}},
    };
    // The handlers for psJahr and iosLager take a plain RectControl and cast it themselves, the
    // other three receive the concrete type. The static_cast is unchecked, so those two must stay
    // attached to controls of exactly that kind.
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(psJahr, Open, &PlacedWindow::psJahr_Open),
        FW_ON(lbName, ObjectParam, &PlacedWindow::lbName_ObjectParam),
        FW_ON(btnBold, Open, &PlacedWindow::btnBold_Open),
        FW_ON(cnvHead, Open, &PlacedWindow::cnvHead_Open),
        FW_ON(iosLager, Open, &PlacedWindow::iosLager_Open),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  // The second argument splits the first into four entries. The table gives an empty caption;
  // after this call it reads "Alle", the first entry.
  void psJahr_Open(fw::RectControl& c) {
    static_cast<PSButton&>(c).Initialize("Alle,-,2025,2026", ",");
    log.push_back("psJahr.Open");
  }
  // Slider1 and Canvas1 stand after lbName in the table, so this lookup by name needs all controls
  // to exist before the handlers run.
  void lbName_ObjectParam(kListPhonesBook& l) {
    l.sliderbar = &Get<fw::Slider>("Slider1");
    l.C1 = &Get<fw::Canvas>("Canvas1");
    log.push_back("lbName.ObjectParam");
  }
  void btnBold_Open(CQGGrid_PictButton& b) {
    b.normalPict = fw::New<fw::Picture>(12, 12, 32);
    log.push_back("btnBold.Open");
  }
  void cnvHead_Open(cnvVerlauf& c) { c.PaintColor = fw::Color::RGB(10, 20, 30); }
  void iosLager_Open(fw::RectControl& c) { static_cast<class_iOS_Button&>(c).SetLabelAsYesNo(true); }
  std::vector<std::string> log;
};

TEST(SmallWidgets, PlacedFromAFormTable) {
  fw::testing::Enable();
  RegisterProgramKinds();  // again, after the shared main: no harm
  for (const char* kind :
       {"PSButton", "kListPhonesBook", "AutoComplete", "CQGGrid_PictButton", "cnvVerlauf", "class_iOS_Button"})
    EXPECT_TRUE(fw::IsKindRegistered(kind)) << kind;

  auto w = fw::New<PlacedWindow>();
  // The cnvHead and iosLager handlers write nothing to log, hence three entries for five handlers.
  EXPECT_EQ(w->log, (std::vector<std::string>{"psJahr.Open", "lbName.ObjectParam", "btnBold.Open"}));
  auto& jahr = w->Get<PSButton>("psJahr");
  EXPECT_EQ(jahr.ButtonStyle(), 1);
  EXPECT_EQ(jahr.MenuDY(), 2);
  EXPECT_EQ(jahr.Caption().Utf8(), "Alle");
  // The table places psJahr at top 165; the placed button sits 12 lower, at 177.
  EXPECT_EQ(jahr.Top(), 177);
  EXPECT_EQ(w->Get<PSButton>("btnAdd").Caption().Utf8(), "Hinzufügen");
  // Nothing in this window adds rows, so the 27 come from the control itself.
  EXPECT_EQ(w->Get<kListPhonesBook>("lbName").ListCount(), 27);
  auto& bold = w->Get<CQGGrid_PictButton>("btnBold");
  EXPECT_EQ(bold.ButtonType, 1);
  EXPECT_TRUE(bold.Value());
  // The handler never touches the pressed state: it follows from Value being true in the table.
  EXPECT_TRUE(bold.isPressed);
  ASSERT_TRUE(bold.Buffer());
  auto& head = w->Get<cnvVerlauf>("cnvHead");
  // The leading blank of the table's caption must survive.
  EXPECT_EQ(head.Text.Utf8(), " Auswahl");
  EXPECT_TRUE(head.Bold);
  EXPECT_EQ(head.Textspace, 5);
  EXPECT_EQ(head.PaintColor, fw::Color::RGB(10, 20, 30));  // set again in Open
  EXPECT_TRUE(w->Get<class_iOS_Button>("iosLager").LabelAsYesNo());
  // With a single word in the list, typing its first two letters is enough to fill in the whole of
  // it.
  w->Get<AutoComplete>("txtan").Words = {"info@example.org"};
  fw::testing::Sim::Type(w->Get<AutoComplete>("txtan"), "in");
  EXPECT_EQ(w->Get<AutoComplete>("txtan").Text().Utf8(), "info@example.org");
  w->Close();
}

}  // namespace

// The property-panel bases: the surface hands a panel its unit and object
// and embeds it; the panel opens (locks, Open with its init, a second load
// of an object set before), tells the surface of changes, checks element
// names against the whole layout with its two messages, and fills the three
// shared choice lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CNamedValues.h"
#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/cntBuilder.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/CQVRPrintElement.h"
#include "reports/ReportObjects.h"
#include "NewLayoutAnswer.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;


// A panel as the element panels are made: lists filled in init, which the
// Open handler runs.
class TestPanel : public CBuilder_Property_ElementWithText {
 public:
  TestPanel() {
    SetDesignSize(200, 120);
    static const fw::ControlSpec kControls[] = {
        {"lstYesNo", -1, "lstPopup", nullptr, 0, 10, 10, 100, 20, "LT", 0, nullptr, {}},
        {"lstFontsize", -1, "lstPopup", nullptr, 0, 10, 40, 100, 20, "LT", 1, nullptr, {}},
        {"lstAlign", -1, "lstPopup", nullptr, 0, 10, 70, 100, 20, "LT", 2, nullptr, {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON_SELF(Open, &TestPanel::Panel_Open),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void Panel_Open(CBuilder_Property&) {
    events.push_back("open" + std::string(ebShowVisiblePreview ? "" : " (no preview)"));
    init();
  }
  void init() override {
    Init_lstYesNo(&Get<lstPopup>("lstYesNo"));
    Init_lstYesNo(nullptr);
    Init_lstFontsize(&Get<lstPopup>("lstFontsize"));
    Init_lstAlignment(&Get<lstPopup>("lstAlign"));
    ebInit = true;
  }
  void Element_DataLoad() override {
    std::string what = eoElement_Print ? "element" : eoElement_Page ? "page" : "nothing";
    events.push_back("load " + what + (ebInit ? " into controls" : ""));
  }
  void Changed(bool refresh) { Data_Changed(refresh); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  std::vector<std::string> events;
};

using Log = std::vector<std::string>;

class SurfaceWindow : public fw::Window {
 public:
  SurfaceWindow() {
    SetWidth(900);
    SetHeight(600);
    static const fw::ControlSpec kControls[] = {
        {"cntBuilderReport", -1, "cntBuilder", nullptr, 0, 0, 0, 900, 600, "LTRB", 0, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  cntBuilder& Surface() const { return Get<cntBuilder>("cntBuilderReport"); }
};

TEST(PropertyPanels, ObjectsAreLoadedWhenSetAndAgainWhenTheNewPanelOpens) {
  fw::testing::Enable();
  auto w = fw::New<SurfaceWindow>();
  cntBuilder& surface = w->Surface();
  auto panel = fw::New<TestPanel>();
  EXPECT_EQ(panel->MeasuringUnit(), 1);
  EXPECT_FALSE(panel->ParentContainer());

  // What the surface does for a new panel: unit, object, embedding.
  auto element = fw::New<CQVRText>();
  panel->SetMeasuringUnit(3);
  panel->Element_Set(fw::Variant(element));
  EXPECT_EQ(panel->Take(), (Log{"load element"}));
  fw::Canvas& embed = surface.cnvProperty_Embed();
  panel->EmbedWithin(surface, embed, 4, 5, embed.Width() - 6, -1);
  EXPECT_EQ(panel->Take(), (Log{"open", "load element into controls"}));
  EXPECT_EQ(panel->ParentContainer(), &surface);
  EXPECT_EQ(panel->Parent(), &embed);
  EXPECT_EQ(panel->Window(), w.get());
  EXPECT_EQ(panel->Height(), 120);
  EXPECT_EQ(panel->Left(), 4);
  EXPECT_TRUE(panel->LockLeft());
  EXPECT_TRUE(panel->LockRight());
  EXPECT_TRUE(panel->ShowVisiblePreview());
  EXPECT_EQ(panel->MeasuringUnit(), 3);

  // A unit alone reloads nothing; nil changes nothing; a page is kept beside
  // the element; anything else is not kept but still loads.
  panel->SetMeasuringUnit(1);
  panel->Element_Set(fw::Variant());
  EXPECT_TRUE(panel->Take().empty());
  auto page = fw::New<CQVRPage>();
  panel->Element_Set(fw::Variant(page));
  EXPECT_EQ(panel->Element_Page(), page);
  EXPECT_EQ(panel->Element_Print(), element);
  panel->Element_Set(fw::Variant(fw::New<CNamedValues>()));
  EXPECT_EQ(panel->Element_Print(), element);
  EXPECT_EQ(panel->Take(), (Log{"load element into controls", "load element into controls"}));

  // The shared lists.
  lstPopup& yesNo = panel->Get<lstPopup>("lstYesNo");
  EXPECT_EQ(yesNo.ListCount(), 2);
  EXPECT_EQ(yesNo.Text().Utf8(), "Ja");
  EXPECT_EQ(yesNo.Data_Key(1).StringValue().Utf8(), "0");
  lstPopup& sizes = panel->Get<lstPopup>("lstFontsize");
  ASSERT_EQ(sizes.ListCount(), 67);
  EXPECT_EQ(sizes.Text().Utf8(), "6");
  EXPECT_EQ(sizes.List(66).Utf8(), "72");
  EXPECT_EQ(sizes.Data_Key(66).IntegerValue(), 72);
  lstPopup& align = panel->Get<lstPopup>("lstAlign");
  EXPECT_EQ(align.Text().Utf8(), "Links");
  EXPECT_EQ(align.Data_Key(2).StringValue().Utf8(), "right");

  // A panel that opens before any object was set loads nothing then.
  auto empty = fw::New<TestPanel>();
  empty->EmbedWithin(surface, embed, 4, 5, 100, -1);
  EXPECT_EQ(empty->Take(), (Log{"open"}));
  // A host that is no design surface: neither embedded nor tied.
  auto loose = fw::New<TestPanel>();
  loose->EmbedWithin(*w, embed, 4, 5, 100, -1);
  EXPECT_EQ(loose->Window(), nullptr);
  EXPECT_FALSE(loose->ParentContainer());
  EXPECT_TRUE(loose->Take().empty());
  w->Close();
}


// A new layout of two pages with an element on each, saved, so unmodified.
void NewLayout(cntBuilder& surface) {
  support::AnswerNewLayout();
  surface.Report_New();
  fw::Ref<CQVRReport> report = surface.Report_Current();
  ASSERT_TRUE(report);
  auto kopf = fw::New<CQVRText>();
  kopf->Name = "Kopf";
  report->Page_Last()->Element_Add(kopf);
  report->Page_AddNew();
  auto rahmen = fw::New<CQVRRectangle>();
  rahmen->Name = "Rahmen";
  report->Page_Last()->Element_Add(rahmen);
  Expect::SaveFile(::testing::TempDir() + "panels_test.kdf");
  ASSERT_EQ(surface.Report_Save(false), 1);
  ASSERT_FALSE(surface.Report_IsModified());
}

TEST(PropertyPanels, ChangesMarkTheLayoutModifiedAndNamesMustBeUnique) {
  fw::testing::Enable();
  auto w = fw::New<SurfaceWindow>();
  cntBuilder& surface = w->Surface();
  auto panel = fw::New<TestPanel>();
  fw::Canvas& embed = surface.cnvProperty_Embed();
  panel->EmbedWithin(surface, embed, 4, 5, embed.Width() - 6, -1);

  // No layout open: the check fails without a message.
  EXPECT_FALSE(panel->Name_Change_CheckUnique("Neu"));
  EXPECT_EQ(panel->LastError(), 10);
  const size_t boxes = Recorded::Messages().size();
  panel->Error_ShowMessage();
  EXPECT_EQ(Recorded::Messages().size(), boxes);

  NewLayout(surface);
  int changed = 0;
  surface.Report_Changed = [&](cntBuilder&) { ++changed; };
  panel->Changed(false);
  panel->Changed(true);
  EXPECT_TRUE(surface.Report_IsModified());
  EXPECT_EQ(changed, 1);

  const char* const taken =
      "Der interne Name wird bereits durch ein anderes Element verwendet. Verwenden Sie bitte einen anderen Namen.";
  struct Case {
    const char* name;
    bool unique;
    int error;
    const char* message;
  };
  const Case cases[] = {
      {"Fuss", true, 0, nullptr},
      {"Rahmen", false, 2, taken},  // an element of the other page
      {"KOPF", false, 2, taken},    // letter case aside
      {"", false, 1,
       "Der interne Name eines Elementes muss angegeben werden. Verwenden Sie bitte einen eindeutigen Namen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(panel->Name_Change_CheckUnique(c.name), c.unique);
    EXPECT_EQ(panel->LastError(), c.error);
    const size_t before = Recorded::Messages().size();
    if (c.message) Expect::Message({.title = "Fehler", .message = c.message}).Answer(1);
    panel->Error_ShowMessage();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Recorded::Messages().size(), before + (c.message ? 1 : 0));
  }

  // A new name goes to the chosen entry of the element list, and counts
  // as a change.
  lstPopup& elements = surface.lstElements();
  elements.Data_Clear(false);
  elements.Data_Add("Kopf", fw::Variant(fw::New<CQVRText>()), -1, false);
  elements.Sel_First();
  ASSERT_EQ(surface.Report_Save(false), 1);  // to its file
  ASSERT_FALSE(surface.Report_IsModified());
  panel->Name_Changed("Titelzeile");
  EXPECT_EQ(elements.Text().Utf8(), "Titelzeile");
  EXPECT_TRUE(surface.Report_IsModified());
  // Without a surface nothing happens.
  auto loose = fw::New<TestPanel>();
  loose->Name_Changed("Egal");
  loose->Changed(true);
  EXPECT_FALSE(loose->Name_Change_CheckUnique("Egal"));
  surface.Report_Changed = nullptr;
  w->Close();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

}  // namespace

// The central view's pages on a real database: every bound control names a
// column of its table, the sub-page bars switch their panels, the article's
// two rate fields show one rate, the margin fields are no date fields, the
// shown document's date travels with its ID, and the small page rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "charts/Chart123Canvas.h"
#include "controls/ActionBar.h"
#include "data/DatabaseSchema.h"
#include "documents_shown_view.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/RadioButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "runtime/ZOVShared.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a database of its own in a fresh folder and a view shown in a real window, so
// controls can be asked whether they show and take typed input. Tests reach the controls by name
// through Get, or through the view's accessors.
class Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // Static, so it counts on over the tests of one process: the first works in pages1, the next
    // in pages2, and no test meets rows another one stored.
    static int counter = 0;
    folder_ = fs::path(std::getenv("HOME")) / ("pages" + std::to_string(++counter));
    fs::create_directories(folder_);
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String((folder_ / "ZOVDB.rsd").string()));
    // A fatal failure here ends SetUp before the view is opened, and the test body does not run.
    // The tables have to exist and be up to date first, since the view works on the shared DataDB.
    ASSERT_TRUE(CreateDatabase());
    ASSERT_TRUE(Updatedatabase());
    ShowViewInWindow(window_, view_);
  }
  // The order matters: the window closes and its pending events run while the database is still
  // set, then the view is let go, and DataDB is cleared last.
  void TearDown() override {
    window_->Close();
    fw::testing::ProcessEvents();
    view_ = nullptr;
    ZOVShared::DataDB = nullptr;
  }
  fw::RectControl& Ctl(const char* name) const {
    fw::RectControl* c = view_->FindControl(name);
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return *c;
  }
  template <class T>
  T& Get(const char* name) const {
    return view_->Get<T>(name);
  }
  // The view's controls that show now, by name.
  std::set<std::string> ShownUnder(const char* parent) const {
    std::set<std::string> shown;
    for (int i = 0; i < view_->ControlCount(); ++i) {
      fw::RectControl& c = view_->Control(i);
      // Only direct children of the named parent count; a control nested deeper belongs to its own
      // parent. Top-level controls have no parent, hence the test before the name is read. The
      // result is a set, so the order of the controls plays no part in the comparisons.
      if (c.Parent() && c.Parent()->Name() == fw::String(parent) && c.IsShown()) shown.insert(c.Name().Utf8());
    }
    return shown;
  }

  fs::path folder_;
  fw::Ref<fw::Window> window_;
  fw::Ref<Dokucontrol> view_;
};

TEST_F(Pages, EveryDataFieldNamesAColumnOfItsTable) {
  auto columns = [](const char* table) {
    std::set<std::string> names;
    fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect(fw::String("PRAGMA table_info(") + table + ")");
    // Names are lowercased here and again for the bound field, because SQLite does not tell column
    // names apart by case.
    for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext()) names.insert(fw::Lowercase(rs->Field("name")->StringValue()).Utf8());
    return names;
  };
  const std::set<std::string> docs = columns("Docs"), articles = columns("Artikel"), clients = columns("Clients");
  int bound = 0;
  for (int i = 0; i < view_->ControlCount(); ++i) {
    fw::RectControl& c = view_->Control(i);
    const std::string field = c.DataField().Utf8();
    if (field.empty()) continue;
    SCOPED_TRACE(c.Name().Utf8() + " " + field);
    ++bound;
    // Must come before the substr calls: with fewer than two characters size() - 2 would wrap
    // round, and with exactly two no column name would be left.
    ASSERT_GT(field.size(), 2u);
    // The last two characters choose the table and the rest is the column: "Preis02" splits into
    // "02", the articles, and "preis", which is looked up among the Artikel columns.
    const std::string group = field.substr(field.size() - 2);
    const std::string column = fw::Lowercase(fw::String(field.substr(0, field.size() - 2))).Utf8();
    const std::set<std::string>* table = group == "01" ? &docs : group == "02" ? &articles : group == "03" ? &clients : nullptr;
    // Fatal, because the next line dereferences the pointer. The column check itself is not fatal,
    // so one run reports all the wrong names.
    ASSERT_NE(table, nullptr) << "unknown group";
    EXPECT_TRUE(table->count(column)) << "no such column";
  }
  // Keeps the test from passing on nothing, as it would if the loop found no bound controls.
  EXPECT_GT(bound, 100);
}

TEST_F(Pages, SubPageBarsShowTheirPanelsPages) {
  auto& clientBar = Get<ActionBar>("ActionBar1");
  ASSERT_EQ(clientBar.BarObject.size(), 6u);
  auto& articleBar = Get<ActionBar>("ActionBar6");
  ASSERT_EQ(articleBar.BarObject.size(), 4u);
  // The outer page is turned before the inner one is looked at: page 2 for the client panel, page
  // 3 further down for the article panel.
  view_->ViewPanel().SetValue(2);
  fw::testing::ProcessEvents();
  struct Case {
    int index;
    std::set<std::string> shown;
  } client[] = {
      {1, {"Label28", "Pics1", "Label83", "TextArea2"}},
      {2, {"labSubTitle1", "TextArea1"}},
      {3, {"TextField31", "Label93", "Label92", "TextField30", "PopupMenu2", "Label91", "ActionBar5"}},
  };
  for (const Case& c : client) {
    clientBar.SelectButton(c.index);
    fw::testing::ProcessEvents();
    EXPECT_EQ(view_->PanelClient().Value(), c.index);
    // The whole set is compared, so a control left showing from the page before fails the test
    // just as a missing one does.
    EXPECT_EQ(ShownUnder("PanelClient"), c.shown) << c.index;
  }
  view_->ViewPanel().SetValue(3);
  articleBar.SelectButton(3);
  fw::testing::ProcessEvents();
  EXPECT_EQ(view_->Panelartikel().Value(), 3);
  EXPECT_EQ(ShownUnder("Panelartikel"), (std::set<std::string>{"Label7", "txtABem", "Label32", "Pics"}));
}

TEST_F(Pages, BottomPagesShowOnlyTheirControls) {
  view_->ViewPanel().SetValue(0);
  view_->DokuBotton().SetValue(6);
  fw::testing::ProcessEvents();
  EXPECT_EQ(ShownUnder("DokuBotton"), (std::set<std::string>{"Label151", "Label152", "TextField47", "Label158"}));
  // Going back to page 0 also shows that the controls of page 6 disappear again.
  view_->DokuBotton().SetValue(0);
  fw::testing::ProcessEvents();
  EXPECT_EQ(ShownUnder("DokuBotton"), (std::set<std::string>{"CanvasSumme", "InfoCanvas", "cpagato"}));
}

TEST_F(Pages, BothRateFieldsShowOneRate) {
  view_->txtAIva().SetText("22");
  EXPECT_EQ(view_->txmwstproz().Text().Utf8(), "22");
  // Now the other direction, with a new value, so that the 22 from before cannot pass for a copied
  // rate.
  view_->txmwstproz().SetText("10");
  EXPECT_EQ(view_->txtAIva().Text().Utf8(), "10");
  // Typed by the user as well.
  view_->ViewPanel().SetValue(3);
  fw::testing::ProcessEvents();
  view_->txtAIva().SetFocus();
  // Without the selection the typed 4 would be added to the 10 already there instead of replacing
  // it.
  view_->txtAIva().SelectAll();
  fw::testing::Sim::Type(view_->txtAIva(), "4");
  EXPECT_EQ(view_->txmwstproz().Text().Utf8(), "4");
}

TEST_F(Pages, MarginFieldsAreNoDateFields) {
  struct Case {
    const char* name;
    const char* tag;
  } cases[] = {{"txtpagato1", "Marge"}, {"txtpagato11", "Marge %"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& f = Get<fw::TextField>(c.name);
    EXPECT_EQ(f.HelpTag().Utf8(), c.tag);
    // An event slot tests false as long as no handler is assigned to it.
    EXPECT_FALSE(f.KeyDown);
    EXPECT_FALSE(f.LostFocus);
    EXPECT_FALSE(f.MouseDown);
    EXPECT_FALSE(f.MouseEnter);
    EXPECT_TRUE(f.Mask().IsEmpty());
  }
  // The paid-on date keeps its date handlers.
  EXPECT_TRUE(Get<fw::TextField>("txtpagato").KeyDown);
}

// The shown document's ID travels in its hidden field; the hidden row-date
// field is written by nothing, so rows are stored without a date.
TEST_F(Pages, ShownDocumentsIDTravelsAndTheRowDateStaysEmpty) {
  // The date goes in as text and must come back character for character; a day and month swapped
  // on the way would show as 04/03/2024.
  view_->SetShownDocument("17", "03/04/2024");
  EXPECT_EQ(view_->txtRID().Text().Utf8(), "17");
  EXPECT_EQ(view_->txtdata().Text().Utf8(), "03/04/2024");
  EXPECT_TRUE(view_->txtRdatum().Text().IsEmpty());
  EXPECT_FALSE(view_->txtRdatum().IsShown());
}

TEST_F(Pages, ArticleAndChartRules) {
  // A service keeps no stock.
  Get<fw::ComboBox>("ComboBox3").SetListIndex(1);
  // Ticked means that no stock is kept, so choosing the service turns the box on.
  EXPECT_TRUE(view_->chkLager().Value());
  // Net or gross entry of the sale prices.
  view_->rbrutto_Action(Get<fw::RadioButton>("rbrutto"));
  EXPECT_FALSE(Get<fw::TextField>("vk2").Enabled());
  EXPECT_TRUE(Get<fw::TextField>("vk3b").Enabled());
  view_->rnetto_Action(Get<fw::RadioButton>("rnetto"));
  EXPECT_TRUE(Get<fw::TextField>("vk3").Enabled());
  EXPECT_FALSE(Get<fw::TextField>("vk2b").Enabled());
  // The chart-type palette's cells.
  const int cells[][3] = {{0, 0, 1}, {49, 49, 1}, {10, 400, 9}, {50, 0, 10}, {96, 360, 17}, {60, 120, 12}};
  // The expected numbers fit cells of 50 by 50 pixels, counted down the first column from 1 to 9
  // and on from 10 in the second. (96, 360) lies in the second column, seven cells below its top,
  // so 10 + 7 = 17; 49 and 50 check the border between the columns.
  for (const auto& c : cells) EXPECT_EQ(Dokucontrol::ChartTypeAt(c[0], c[1]), c[2]) << c[0] << "," << c[1];
  auto& chart = view_->iChart();
  ASSERT_TRUE(chart.iChart123);
  // The canvas's own handler is called with the last point of the table above, so the press must
  // arrive at the same type, 12.
  Get<fw::Canvas>("imgCharts").MouseDown(Get<fw::Canvas>("imgCharts"), 60, 120);
  EXPECT_EQ(chart.iChart123->ChartType, 12);
  // The month popups and the delivery-note list's columns after opening.
  EXPECT_EQ(Get<fw::PopupMenu>("cMonat").ListCount(), 12);
  EXPECT_EQ(Get<fw::Listbox>("ListDDT").ColumnCount(), 6);
  EXPECT_TRUE(Get<fw::CheckBox>("chkonlyinvoice").Value());
  EXPECT_FALSE(Get<fw::RectControl>("sBar").Visible());
}

// The chart page's type list is read when that page first shows, so it
// holds the types stored by then.
TEST_F(Pages, ChartTypesAndYearsAreReadWhenTheChartPageFirstShows) {
  auto& types = Get<fw::PopupMenu>("pTyp");
  auto& years = Get<fw::PopupMenu>("pJahr");
  // Empty lists at this point prove that the rows inserted below are not missed by an earlier
  // reading.
  EXPECT_EQ(types.ListCount(), 0);
  EXPECT_EQ(years.ListCount(), 0);
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Docs (ID, Doctyp, Jahr) VALUES (?, ?, ?)", 1, fw::String("Angebot"), 2024));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Docs (ID, Doctyp, Jahr) VALUES (?, ?, ?)", 2, fw::String("Rechnung"), 2024));
  // A second Angebot in another year: three documents must give two types and two years, without
  // repeats.
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Docs (ID, Doctyp, Jahr) VALUES (?, ?, ?)", 3, fw::String("Angebot"), 2025));
  // TabPanelIndex counts the pages from 1 and the panel's value from 0, hence the - 1. No events
  // are processed afterwards, so the lists have to be filled within SetValue itself.
  Get<fw::PagePanel>("ViewPanel").SetValue(types.TabPanelIndex() - 1);
  ASSERT_EQ(types.ListCount(), 2);
  EXPECT_EQ(types.List(0).Utf8(), "Angebot");
  EXPECT_EQ(types.List(1).Utf8(), "Rechnung");
  EXPECT_EQ(types.ListIndex(), 0);
  // Years in their first-stored order; without the current year the newest.
  ASSERT_EQ(years.ListCount(), 2);
  EXPECT_EQ(years.List(0).Utf8(), "2024");
  EXPECT_EQ(years.List(1).Utf8(), "2025");
  // Entry 1 is right in 2025, as the current year, and in later years, as the newest one stored.
  EXPECT_EQ(years.ListIndex(), 1);
}

}  // namespace

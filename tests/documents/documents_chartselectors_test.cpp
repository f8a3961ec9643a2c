// The charts page's selectors: every change rebuilds the chart (LoadGraph),
// which acts only while the charts page shows; the month selector follows
// the chart kind also while the page is hidden; a click on the chart-type
// picture sets the type and keeps the data.
#include "charts/Chart123Canvas.h"
#include "documents_view_fixture.h"
#include "fw/Canvas.h"
#include "fw/PopupMenu.h"

namespace doctest {
namespace {

class ChartSelectors : public ViewTest {
 protected:
  Chart123& Chart() const { return *View().iChart().iChart123; }
  fw::PopupMenu& Popup(const char* name) const { return Get<fw::PopupMenu>(name); }
};

TEST_F(ChartSelectors, TheMonthFollowsTheKindEvenWhileThePageIsHidden) {
  fw::PopupMenu& kind = Popup("pArt");
  kind.DeleteAllRows();
  for (const char* k : {"Monate", "Tage", "Top Menge", "Top Betrag"}) kind.AddRow(k);
  View().ViewPanel().SetValue(2);
  Chart().ChartData->AddRow("kept", "", {1.0});
  struct Case {
    int index;
    bool monthEnabled;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(c.index);
    kind.SetListIndex(c.index);
    EXPECT_EQ(Popup("cMonat").Enabled(), c.monthEnabled);
  }
  EXPECT_EQ(Chart().ChartData->RowTitle.size(), 1u);  // hidden page: no chart rebuilt
}

TEST_F(ChartSelectors, OnThePageAChangeRebuildsTheChart) {
  View().ViewPanel().SetValue(7);
  View().CurrentID = "";
  Chart().ChartData->AddRow("old", "", {1.0});
  Chart().ChartType = 4;
  Popup("cMonat").SetListIndex(Popup("cMonat").ListIndex() == 0 ? 1 : 0);
  EXPECT_TRUE(Chart().ChartData->RowTitle.empty());  // no record: an empty chart
  EXPECT_EQ(Chart().ChartType, 4);

  // The type picture: 50-pixel cells, left column 1 to 9, right 10 to 18.
  Chart().ChartData->AddRow("data", "", {1.0});
  struct Case {
    int x, y, type;
  };
  for (const Case& c : {Case{49, 0, 1}, Case{50, 0, 10}, Case{10, 436, 9}, Case{60, 400, 18}}) {
    View().imgCharts_MouseDown(Get<fw::Canvas>("imgCharts"), c.x, c.y);
    EXPECT_EQ(Chart().ChartType, c.type) << c.x << "," << c.y;
  }
  EXPECT_EQ(Chart().ChartData->RowTitle.size(), 1u);
}

// A section chosen after another one starts without a current record: the
// article charts chosen after the user tables draw no chart titled with the
// table last chosen, and show no title of their own until an article is.
TEST_F(ChartSelectors, TheArticleChartsOpenWithoutTheRecordOfTheSectionBefore) {
  View().SelTyp = "Tabellen";
  View().LoadDoks("", false, {});
  View().DokListe().SetListIndex(0);
  ASSERT_EQ(View().CurrentName, "Kassa");
  View().SelTyp = "Artikel Grafiken";
  View().LoadDoks("", false, {});
  EXPECT_EQ(View().CurrentID, "");
  EXPECT_EQ(View().CurrentName, "");
  EXPECT_EQ(Chart().ChartTitle->Text, "");
  EXPECT_TRUE(Chart().ChartData->RowTitle.empty());
  // An article chosen titles the chart with its own name.
  View().DokListe().SetListIndex(0);
  ASSERT_FALSE(View().CurrentName.IsEmpty());
  EXPECT_EQ(Chart().ChartTitle->Text, "Monatssummen von Artikel " + View().CurrentName);
}

}  // namespace
}  // namespace doctest

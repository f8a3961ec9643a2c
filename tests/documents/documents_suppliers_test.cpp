// The article's suppliers: the comma list of client IDs grows through the
// client chooser, shrinks by the selected row, and the list shows each
// supplier once in database order; showing an article while another
// sub-page is visible empties the list.
#include "controls/PSButton.h"
#include "documents_view_fixture.h"
#include "controls/btnPushButton.h"
#include "fw/PushButton.h"
#include "registry/Clientform.h"
#include "runtime/PickedID.h"

namespace doctest {
namespace {

class Suppliers : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Suppliers are clients whose IsManufactur is 0; 5, 17 and 40 are.
    ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Clients SET IsManufactur = 0, Adresse3 = 'Ort ' || ID "
                                              "WHERE ID IN (5, 17, 40)"));
    ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Clients SET IsManufactur = 1 WHERE ID = 6"));
    View().Panelartikel().SetValue(2);
  }
  fw::TextField& Ids() const { return Get<fw::TextField>("txtLieferID"); }
  fw::Listbox& List() const { return Get<fw::Listbox>("lbLieferant"); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows;
    for (int r = 0; r < List().ListCount(); ++r)
      rows.push_back(List().Cell(r, 0).Utf8() + "|" + List().Cell(r, 1).Utf8() + "|" + List().Cell(r, 2).Utf8());
    return rows;
  }
  // "Hinzufügen", the chooser answered by clicking the client `id` (nullptr:
  // closed without a choice).
  void Add(const char* id) {
    Expect::Modal<Clientform>([id](Clientform& c) {
      fw::Listbox& list = c.Listekunden();
      if (id)
        for (int r = 0; r < list.ListCount(); ++r)
          if (list.Cell(r, 0).Exact(id)) c.Listekunden_CellClick(list, r, 1, 1, 1);
      if (id) c.btnOK().Push();
      else c.Close();
    });
    View().PSButton2_Action(Get<PSButton>("PSButton2"));
    EXPECT_EQ(ZOVShared::PickedClientID.Utf8(), "");
  }
  void RemoveRow(int row) {
    if (row >= 0) List().SetListIndex(row);
    View().PSButton3_Action(Get<PSButton>("PSButton3"));
  }
};

TEST_F(Suppliers, AddingAppendsAndTheListFollowsTheDatabaseOrder) {
  Add("17");
  EXPECT_EQ(Ids().Text().Utf8(), "17");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"17|Kunde 17|Ort 17"}));
  Add("5");
  EXPECT_EQ(Ids().Text().Utf8(), "17,5");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5|Kunde 5|Ort 5", "17|Kunde 17|Ort 17"}));
  // Twice in the comma list, once in the list; nothing chosen changes nothing.
  Add("5");
  EXPECT_EQ(Ids().Text().Utf8(), "17,5,5");
  EXPECT_EQ(List().ListCount(), 2);
  Add(nullptr);
  EXPECT_EQ(Ids().Text().Utf8(), "17,5,5");
}

TEST_F(Suppliers, RemovingRewritesTheListFromTheRowsShown) {
  // 6 is no supplier, 999 no client: neither shows, and removing drops them.
  Ids().SetText("40,6,5,999,5");
  View().PSButton1_Action(Get<PSButton>("PSButton1"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5|Kunde 5|Ort 5", "40|Kunde 40|Ort 40"}));
  RemoveRow(1);
  EXPECT_EQ(Ids().Text().Utf8(), "5");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5|Kunde 5|Ort 5"}));
  // Without a selection nothing happens; removing the last leaves nothing.
  List().SetListIndex(-1);
  RemoveRow(-1);
  EXPECT_EQ(Ids().Text().Utf8(), "5");
  RemoveRow(0);
  EXPECT_EQ(Ids().Text().Utf8(), "");
  EXPECT_EQ(List().ListCount(), 0);
}

TEST_F(Suppliers, ShowingAnArticleReloadsOnlyWhileTheSubPageShows) {
  Ids().SetText("17");
  View().ChangeArtikel();
  EXPECT_EQ(List().ListCount(), 1);
  View().Panelartikel().SetValue(1);
  View().ChangeArtikel();
  EXPECT_EQ(List().ListCount(), 0);
  View().Panelartikel().SetValue(2);
  EXPECT_EQ(List().ListCount(), 0);  // until "Aktualisieren"
  View().PSButton1_Action(Get<PSButton>("PSButton1"));
  EXPECT_EQ(List().ListCount(), 1);
}

}  // namespace
}  // namespace doctest

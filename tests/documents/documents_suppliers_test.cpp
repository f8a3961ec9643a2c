// The article's suppliers: the comma list of client IDs grows through the
// client chooser, shrinks by the selected row, and the list shows each
// supplier once in database order; showing an article while another
// sub-page is visible empties the list. The client charts' filter query:
// the filter window answered through the seam, its criteria kept with bound
// values.
#include <functional>

#include "controls/PSButton.h"
#include "documents/Filterform.h"
#include "documents_view_fixture.h"
#include "fw/PopupMenu.h"
#include "fw/RadioButton.h"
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

TEST_F(Suppliers, TheIdTextIsSplitAtCommasOnly) {
  struct Case {
    const char* ids;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"5,5", {"5|Kunde 5|Ort 5"}},
      {"5, 17", {"5|Kunde 5|Ort 5"}},  // " 17" is no ID
      {"6", {}},                       // no supplier (IsManufactur 1)
      {"", {}},
      {",40,", {"40|Kunde 40|Ort 40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    Ids().SetText(c.ids);
    View().PSButton1_Action(Get<PSButton>("PSButton1"));
    EXPECT_EQ(Shown(), c.shown);
  }
}

// The filter query of the client charts: the window only in that view, the
// criteria kept as a structured query with bound values.
TEST_F(Suppliers, TheChartsFilterQuery) {
  View().CurrentTyp = "Artikel und Leistungen";
  EXPECT_TRUE(View().Get_SQLStatement().IsEmpty());  // no window: none expected
  EXPECT_EQ(Expect::PendingDialogs(), 0);

  View().CurrentTyp = "Kunden Grafiken";
  auto answer = [this](std::function<void(Filterform&)> choose) {
    Expect::Modal<Filterform>([choose](Filterform& f) { choose(f); });
    return View().Get_SQLStatement();
  };
  auto pick = [](fw::PopupMenu& p, const char* text) {
    for (int i = 0; i < p.ListCount(); ++i)
      if (p.List(i).Exact(text)) return p.SetListIndex(i);
    FAIL() << "no entry " << text;
  };
  // Year, type and a client key (with a quote, bound as a value).
  FilterQuery q = answer([&](Filterform& f) {
    pick(f.popJahr(), "2015");
    pick(f.cboTyp(), "Rechnung");
    f.ClientID = "5' OR 1=1";
    f.cboKlausel().SetListIndex(1);
    f.btOK().Push();  // rows found: no message
  });
  EXPECT_EQ(q.Statement().Utf8(),
            "SELECT \"ID\", \"Nummer\", \"Datum\", \"Gesamtbetrag\", \"Totale\" FROM Docs WHERE KundeID = ? OR "
            "Doctyp = ? OR Jahr = ?");
  ASSERT_EQ(q.Values().size(), 3u);
  EXPECT_EQ(q.Values()[0].StringValue().Utf8(), "5' OR 1=1");
  // The month by its number, and And: what it finds is what the shell finds.
  q = answer([&](Filterform& f) {
    pick(f.popJahr(), "2015");
    pick(f.popMonat(), "3");
    f.btOK().Push();
  });
  fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
  ASSERT_TRUE(rs);
  int n = 0;
  for (; !rs->EOF(); rs->MoveNext()) ++n;
  EXPECT_EQ(std::to_string(n), Shell("SELECT count(*) FROM Docs WHERE Jahr = '2015' AND CAST(Monat AS INTEGER) = 3"));
  // Nothing found: the message, and the query is kept.
  Expect::Message({.title = String("Filter"), .message = String("Es wurden keine zutreffenden Datensätze gefunden!")})
      .Answer(1);
  q = answer([&](Filterform& f) {
    f.txBetrag().SetText("nie");
    f.btOK().Push();
  });
  EXPECT_FALSE(q.IsEmpty());
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  // No criterion, and cancelled: empty.
  EXPECT_TRUE(answer([](Filterform& f) { f.btOK().Push(); }).IsEmpty());
  EXPECT_TRUE(answer([](Filterform& f) {
                f.txBetrag().SetText("5");
                f.btCancel().Push();
              }).IsEmpty());
}

}  // namespace
}  // namespace doctest

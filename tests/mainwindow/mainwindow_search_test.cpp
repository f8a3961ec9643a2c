// The document search: the dialog's choices become a structured query
// (statement + bound values, as a table of cases), the query runs on a real
// database, and the dialog's buttons and the workspace's "Suche" section use
// it.
#include <algorithm>
#include <functional>

#include "controls/DWSearchField.h"
#include "controls/LibraryListbox.h"
#include "controls/kListPhonesBook.h"
#include "documents/Dokucontrol.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/TextField.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "mainwindow/Searchwindow.h"
#include "mainwindow_test_util.h"
#include "support/Keys.h"

namespace {

using namespace mwtest;
namespace Expect = fw::testing::Expect;

// Drives the search dialog through its own controls against a fresh database seeded with three
// clients and four documents. CalcFilter or the OK button turns the choices into SearchSQL, a
// query shared by the whole program, and the tests then compare its statement, its bound values
// and the rows it returns. SearchSQL outlives the window that filled it. The base SetUp therefore
// empties it for each test, and the tests that open several windows rely on what the earlier one
// left or clear it themselves.
class Search : public DatabaseTest {
 protected:
  // The base set-up has to come first: it opens the database the inserts go to and clears
  // SearchSQL and PickedID.
  void SetUp() override {
    DatabaseTest::SetUp();
    // The order of the inserts matters. The case table writes keys as literals: "1" is anna_, "2"
    // is karl_, and "3" as a document ID is karlA_, the third document. A row put in before them
    // shifts those numbers.
    anna_ = Insert("Clients", {{"Name", "Anna"}, {"Adresse", "Bozen"}});
    karl_ = Insert("Clients", {{"Name", "karl-heinz"}, {"Adresse", "Meran"}});
    Insert("Clients", {{"Name", "1A Bau"}, {"Adresse", "Brixen"}});
    // The only paid document. Its month is "03" while noteIT_ has "3", so one month choice must
    // find both spellings; its amount "10.000" must not match a typed "10".
    annaA_ = Doc("Rechnung", "2023", "03",
                 {{"KundeID", fw::Str(anna_)}, {"Etikett", "O'Brien"}, {"Bezahlt", true}, {"totale", "10.000"}});
    // The only document of 2024 and the only "Angebot". The button test needs both: 2024 with
    // "Rechnung" finds nothing, 2024 alone finds this row.
    annaB_ = Doc("Angebot", "2024", "11", {{"KundeID", fw::Str(anna_)}, {"Bezahlt", false}});
    // The only document of karl_, so a search for that client lists exactly one row.
    karlA_ = Doc("Rechnung", "2023", "11",
                 {{"KundeID", fw::Str(karl_)}, {"Transportdurch", "Spedition"}, {"Datum", "05.03.2023"}, {"Bezahlt", false}});
    // A note of the express page (month "3"), stored under it_IT.
    noteIT_ = Doc("Lieferschein", "2022", "3", {{"KundeID", "99"}, {"Datum", "05/03/2023"}});
  }
  static fw::Ref<Searchwindow> Make() { return fw::New<Searchwindow>(); }
  // Selects the first item whose text matches exactly. A missing item fails the test but does not
  // stop it, and the selection stays as it was.
  static void Choose(fw::PopupMenu& popup, const char* text) {
    for (int i = 0; i < popup.ListCount(); ++i)
      if (popup.List(i).Exact(text)) return popup.SetListIndex(i);
    ADD_FAILURE() << "no item " << text;
  }
  // Finds the row by the client key in column 1, since letter headers stand between the clients
  // and a row number says nothing about the key.
  static void ChooseClient(Searchwindow& w, std::int64_t id) {
    kListPhonesBook& list = w.lbName();
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Cell(i, 1) == fw::Str(id)) return list.SetListIndex(i);
    ADD_FAILURE() << "no client " << id;
  }
  // Runs the shared query and returns the IDs in the order the database gives them. A null record
  // set yields an empty list, just as a query without hits does.
  static std::vector<std::string> Found() {
    std::vector<std::string> ids;
    fw::Ref<fw::RecordSet> rs = SearchSQL.Run(DB());
    if (!rs) return ids;
    for (; !rs->EOF(); rs->MoveNext()) ids.push_back(rs->Field("ID")->StringValue().Utf8());
    return ids;
  }
  static std::string S(std::int64_t id) { return std::to_string(id); }
  static fw::PushButton& Get(const fw::Ref<Searchwindow>& w, const char* name) { return w->Get<fw::PushButton>(name); }
  // The same lookup for a plain reference, which is what the modal callback receives.
  static fw::PushButton& Get(Searchwindow& w, const char* name) { return w.Get<fw::PushButton>(name); }

 public:
  // Public because the cases reach these through a Search& and as &Search::annaA_; the class
  // TEST_F derives from Search could not do either with protected members.
  std::int64_t anna_ = 0, karl_ = 0, annaA_ = 0, annaB_ = 0, karlA_ = 0, noteIT_ = 0;
};

TEST_F(Search, ChoicesBecomeConditionsWithBoundValuesInTheFixedOrder) {
  // The lambdas capture nothing, so choose receives the fixture as an argument. conditions is the
  // text after WHERE, and found names the expected rows as member pointers, in any order.
  struct Case {
    const char* name;
    std::function<void(Search&, Searchwindow&)> choose;
    const char* conditions;
    std::vector<std::string> values;
    std::vector<std::int64_t Search::*> found;
  };
  const Case cases[] = {
      {"client and year, AND",
       [](Search& t, Searchwindow& w) {
         // anna_ has annaA_ from 2023 and annaB_ from 2024; AND leaves only annaA_.
         ChooseClient(w, t.anna_);
         Choose(w.popJahr(), "2023");
       },
       "KundeID = ? AND Jahr = ?", {"1", "2023"}, {&Search::annaA_}},
      {"client or year, OR",
       [](Search& t, Searchwindow& w) {
         ChooseClient(w, t.anna_);
         Choose(w.popJahr(), "2023");
         // Entry 1 joins with OR: both documents of anna_ plus karlA_, which is from 2023. noteIT_
         // (client 99, 2022) meets neither condition.
         w.cboKlausel().SetListIndex(1);
       },
       "KundeID = ? OR Jahr = ?", {"1", "2023"}, {&Search::annaA_, &Search::annaB_, &Search::karlA_}},
      {"month 3 stored as 03 and as 3", [](Search&, Searchwindow& w) { Choose(w.popMonat(), "3"); },
       "CAST(Monat AS INTEGER) = ?", {"3"}, {&Search::annaA_, &Search::noteIT_}},
      {"month 11", [](Search&, Searchwindow& w) { Choose(w.popMonat(), "11"); }, "CAST(Monat AS INTEGER) = ?",
       {"11"}, {&Search::annaB_, &Search::karlA_}},
      {"paid", [](Search&, Searchwindow& w) { w.popBezahlt().SetListIndex(1); }, "Bezahlt = ?", {"1"},
       {&Search::annaA_}},
      {"not paid", [](Search&, Searchwindow& w) { w.popBezahlt().SetListIndex(2); }, "Bezahlt = ?", {"0"},
       {&Search::annaB_, &Search::karlA_}},
      {"apostrophe is a value", [](Search&, Searchwindow& w) { Choose(w.popStatus(), "O'Brien"); }, "Etikett = ?",
       {"O'Brien"}, {&Search::annaA_}},
      {"injection text is only a value",
       [](Search&, Searchwindow& w) { w.txDocid().SetText("1 OR 1=1"); }, "ID = ?", {"1 OR 1=1"}, {}},
      {"document ID", [](Search& t, Searchwindow& w) { w.txDocid().SetText(fw::Str(t.karlA_)); }, "ID = ?",
       {"3"}, {&Search::karlA_}},
      {"date as stored, under any locale", [](Search&, Searchwindow& w) { w.txDatum().SetText("05.03.2023"); },
       "Datum IN (?, ?, ?)", {"05.03.2023", "05/03/2023", "05-03-2023"}, {&Search::karlA_, &Search::noteIT_}},
      {"date in another form finds nothing", [](Search&, Searchwindow& w) { w.txDatum().SetText("5.3.2023"); },
       "Datum IN (?, ?, ?)", {"5.3.2023", "5/3/2023", "5-3-2023"}, {}},
      {"no date is compared as typed", [](Search&, Searchwindow& w) { w.txFDatum().SetText("bald"); },
       "Faellig = ?", {"bald"}, {}},
      {"amount without decimals finds nothing", [](Search&, Searchwindow& w) { w.txBetrag().SetText("10"); },
       "Totale = ?", {"10"}, {}},
      {"letter header is no client",
       [](Search&, Searchwindow& w) {
         // Row 0 is a letter header. Selecting it must add no KundeID condition, so only the type
         // remains.
         w.lbName().SetListIndex(0);
         Choose(w.cboTyp(), "Angebot");
       },
       "Doctyp = ?", {"Angebot"}, {&Search::annaB_}},
      {"every field in order",
       [](Search& t, Searchwindow& w) {
         ChooseClient(w, t.karl_);
         w.txDocid().SetText("3");
         Choose(w.cboTyp(), "Rechnung");
         Choose(w.popJahr(), "2023");
         Choose(w.popMonat(), "11");
         // An empty amount adds no condition: the expected statement has no Totale.
         w.txBetrag().SetText("");
         // One date binds three values, one for each separator, so the eight conditions here carry
         // ten values.
         w.txDatum().SetText("05.03.2023");
         // Entry 2 means unpaid and binds "0"; entry 1 means paid and binds "1".
         w.popBezahlt().SetListIndex(2);
         Choose(w.popTransport(), "Spedition");
       },
       "KundeID = ? AND ID = ? AND Doctyp = ? AND Jahr = ? AND CAST(Monat AS INTEGER) = ? AND Datum IN (?, ?, ?) "
       "AND Bezahlt = ? AND Transportdurch = ?",
       {"2", "3", "Rechnung", "2023", "11", "05.03.2023", "05/03/2023", "05-03-2023", "0", "Spedition"},
       {&Search::karlA_}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // CalcFilter keeps the earlier query when nothing is chosen, so without this a case that set
    // no condition would be checked against the previous case's statement.
    SearchSQL.Clear();
    fw::Ref<Searchwindow> w = Make();
    c.choose(*this, *w);
    w->CalcFilter();
    EXPECT_EQ(SearchSQL.Statement().Utf8(), std::string("SELECT * FROM Docs WHERE ") + c.conditions);
    std::vector<std::string> values;
    // Values are compared as text, which is why the paid flag appears as "1" or "0" in the table.
    for (const fw::Variant& v : SearchSQL.Values()) values.push_back(v.StringValue().Utf8());
    EXPECT_EQ(values, c.values);
    std::vector<std::string> expected;
    for (auto member : c.found) expected.push_back(S(this->*member));
    std::vector<std::string> found = Found();
    // The statement has no ORDER BY, so both lists are sorted as text before they are compared.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    w->Close();
  }
}

// The hint beside the buttons wraps inside its place: every word of it shows
// (its one line ended at the window's edge after "... die Auswahl").
TEST_F(Search, TheHintShowsWholeInItsPlace) {
  fw::Ref<Searchwindow> w = Make();
  fw::Label& hint = w->Get<fw::Label>("labDescription2");
  EXPECT_TRUE(hint.Multiline());
  EXPECT_LE(hint.Left() + hint.Width(), w->Width());
  // The picture is there only for its Graphics, which measures the text in the label's own font
  // and size.
  auto pic = fw::New<fw::Picture>(8, 8, 32);
  fw::Graphics& g = *pic->Graphics();
  g.SetTextFont(hint.TextFont());
  g.SetTextSize(hint.TextSize());
  // Pins the size, so that the text cannot pass the height check below by being set smaller.
  EXPECT_EQ(hint.TextSize(), 10);
  EXPECT_LE(g.StringHeight(fw::Trim(hint.Text()), hint.Width()), hint.Height());
  w->Close();
}

TEST_F(Search, NoChoiceKeepsTheEarlierQuery) {
  fw::Ref<Searchwindow> w = Make();
  w->CalcFilter();
  EXPECT_TRUE(SearchSQL.IsEmpty());
  Choose(w->popJahr(), "2024");
  w->CalcFilter();
  // Taken before the second window runs CalcFilter, so the comparison shows whether that call
  // changed the shared query.
  const SearchQuery earlier = SearchSQL;
  w->Close();
  fw::Ref<Searchwindow> again = Make();
  again->cboKlausel().SetListIndex(1);  // the connector alone is no choice
  again->CalcFilter();
  EXPECT_TRUE(SearchSQL == earlier);
  again->Close();
}

TEST_F(Search, ClientListFilesNamesAndTypeAheadFollowsTheRules) {
  fw::Ref<Searchwindow> w = Make();
  kListPhonesBook& list = w->lbName();
  EXPECT_EQ(list.ListIndex(), -1);
  int clients = 0;
  for (int i = 0; i < list.ListCount(); ++i)
    if (!list.IsHeader(i)) ++clients;
  EXPECT_EQ(clients, 3);
  // Typing selects the first match and fixes it until the field is emptied.
  w->dsearch().SetText("ka");
  // The handler is called directly, with the field already holding "ka" when the key arrives.
  w->dsearch_KeyDown(w->dsearch(), "a");
  // Stops the test when nothing is selected, because the next line reads a cell of the selected
  // row.
  ASSERT_GE(list.ListIndex(), 0);
  EXPECT_EQ(list.Cell(list.ListIndex(), 1).Utf8(), S(karl_));
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), S(karl_));
  EXPECT_TRUE(w->FoundID);
  // A click on a client row: its key and the name before the first "-".
  w->lbName_CellClick(list, list.ListIndex(), 0, 0, 0);
  // "karl-heinz" is cut to "karl" and shown with a capital.
  EXPECT_EQ(w->dsearch().Text().Utf8(), "Karl");
  // A click on a letter header is swallowed.
  EXPECT_TRUE(w->lbName_CellClick(list, 0, 0, 0, 0));
  w->dsearch().SetText("");
  // With the field empty, the key press releases the match: FoundID and the shared PickedID are
  // both reset.
  w->dsearch_KeyDown(w->dsearch(), Keys::Backspace);
  EXPECT_FALSE(w->FoundID);
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), "");
  // Down on the last row wraps to row 0; Up with none selected takes the last.
  list.SetListIndex(list.ListCount() - 1);
  w->dsearch_KeyDown(w->dsearch(), Keys::Down);
  EXPECT_EQ(list.ListIndex(), 0);
  list.SetListIndex(-1);
  w->dsearch_KeyDown(w->dsearch(), Keys::Up);
  EXPECT_EQ(list.ListIndex(), list.ListCount() - 1);
  // SearchID locks the list on a known client only.
  w->SearchID("999");
  EXPECT_TRUE(list.Enabled());
  w->SearchID(fw::Str(anna_));
  EXPECT_FALSE(list.Enabled());
  EXPECT_EQ(list.Cell(list.ListIndex(), 1).Utf8(), S(anna_));
  w->Close();
}

TEST_F(Search, ButtonsReportEmptyAndFruitlessSearchesAndCancelEmptiesTheQuery) {
  fw::Ref<Searchwindow> w = Make();
  // The expected message is registered before the click, because the dialog comes up inside
  // btOK_Action.
  Expect::Message({.title = String("Fehler"), .message = String("Wählen Sie irgendeinen Filter aus!")}).Answer(1);
  w->btOK_Action(Get(w, "btOK"));
  EXPECT_FALSE(w->IsClosed());
  Choose(w->popJahr(), "2024");
  Choose(w->cboTyp(), "Rechnung");
  Expect::Message({.message = String("Ihre Auswahl liefert keine Ergebnisse!")}).Answer(1);
  w->btOK_Action(Get(w, "btOK"));
  EXPECT_FALSE(w->IsClosed());
  EXPECT_FALSE(SearchSQL.IsEmpty());  // the fruitless query stays
  // Dropping the type leaves only the year 2024, which finds annaB_; now OK closes the window and
  // one bound value remains.
  w->cboTyp().SetListIndex(-1);
  w->btOK_Action(Get(w, "btOK"));
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(SearchSQL.Values().size(), 1u);

  fw::Ref<Searchwindow> second = Make();
  // The first window left a query behind; Cancel in a new window empties that one too.
  second->btCancel_Action(Get(second, "btCancel"));
  EXPECT_TRUE(SearchSQL.IsEmpty());
}

TEST_F(Search, WorkspaceSearchListsTheFoundDocumentsAndSucheListsThemAgain) {
  fw::Ref<Invoiceform> main = fw::New<Invoiceform>();
  // Registered before SearchButton is pressed: the callback plays the user while the modal dialog
  // is open.
  Expect::Modal<Searchwindow>([&](Searchwindow& w) {
    ChooseClient(w, karl_);
    w.btOK_Action(Get(w, "btOK"));
  });
  main->Doks().SearchButton();
  // Reads the rows anew at each call, so the same check serves before and after the change of
  // section.
  auto listed = [&] {
    std::vector<std::string> ids;
    for (int i = 0; i < main->Doks().DokListe().ListCount(); ++i)
      ids.push_back(main->Doks().RowKey(i).id.Utf8());
    return ids;
  };
  EXPECT_EQ(main->Doks().SelTyp.Utf8(), "Suche");
  EXPECT_EQ(listed(), std::vector<std::string>{S(karlA_)});
  // Leaving for "Alle" first means that choosing "Suche" has to bring the found document back into
  // the list.
  main->Auswahl().Selectrowbyname("Alle");
  main->Auswahl().Selectrowbyname("Suche");
  EXPECT_EQ(listed(), std::vector<std::string>{S(karlA_)});
}

}  // namespace

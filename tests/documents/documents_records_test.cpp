// The record list per view on a generated database with months stored as
// "3" and "03", a second user table and due dates around a pinned day: what
// each view lists (counted by the sqlite3 shell), its keys, page and beeps,
// the month compared as a number, failing queries, the payment marks, the
// toolbar and the view-mode bar per view, showing a record (documents with
// their totals stored, clients, articles, previews), the header strip by
// pixels, the calendar's events and the search per view.
#include "documents_view_fixture.h"

#include "calendar/Calendar.h"
#include "controls/DWSearchField.h"
#include "controls/Actionbutton.h"
#include "data/SearchQuery.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/TextArea.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "printing/cntPrintPreview.h"
#include "registry/SearchClientwindow.h"
#include "runtime/PickedID.h"

namespace {

using namespace doctest;

class Records : public ViewTest {
 protected:
  int Documents() const override { return 200; }
  void BeforeOpen() override {
    std::string error;
    bench::BenchVariety v;
    v.dueAroundDay = 15;
    v.dueAroundMonth = 6;
    v.dueAroundYear = 2015;
    ASSERT_TRUE(bench::AddBenchVariety(dbPath_, v, &error)) << error;
    fw::SetBeepHandler([this] { ++beeps_; });
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    fw::Listbox& list = View().DokListe();
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.Cell(i, 2).Utf8());
    return out;
  }
  // The IDs listed, as the sqlite3 shell prints a group_concat.
  std::string ListedIDs() const {
    std::string out;
    fw::Listbox& list = View().DokListe();
    for (int i = 0; i < list.ListCount(); ++i) out += (i ? "," : "") + fw::Trim(View().RowKey(i).id).Utf8();
    return out;
  }
  void Load(const char* view, const SearchQuery& q = {}) {
    View().SelTyp = view;
    View().LoadDoks("", false, q);
  }
  int beeps_ = 0;
};

TEST_F(Records, TheWorkingMonthIsFoundByItsNumber) {
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE monat IN ('3', '03') AND jahr = '2015' GROUP BY monat "
                  "ORDER BY monat"),
            Shell("SELECT count(*) FROM Docs WHERE monat = '03' AND jahr = '2015'") + "\n" +
                Shell("SELECT count(*) FROM Docs WHERE monat = '3' AND jahr = '2015'"));
  ASSERT_NE(Shell("SELECT count(*) FROM Docs WHERE monat = '3' AND jahr = '2015'"), "0");
  const std::string march = Shell(
      "SELECT group_concat(ID) FROM (SELECT ID FROM Docs WHERE jahr = '2015' AND monat IN ('3', '03') AND "
      "Doctyp = 'Rechnung' ORDER BY ID DESC)");
  window_->month = "03";
  Load("Rechnung");
  EXPECT_EQ(ListedIDs(), march);
  window_->month = "3";  // the same month however it is written
  Load("Rechnung");
  EXPECT_EQ(ListedIDs(), march);
  window_->month = "0";
  Load("Alle");
  EXPECT_EQ(ListedIDs(), Shell("SELECT group_concat(ID) FROM (SELECT ID FROM Docs WHERE jahr = '2015' ORDER BY "
                               "ID DESC)"));
  EXPECT_EQ(beeps_, 0);
  // The calendar finds both spellings too.
  View().SelTyp = "Kalender";
  View().LoadCalendar(fw::New<fw::Date>(2015, 3, 20));
  EXPECT_EQ(View().DokListe().ListCount(),
            std::stoi(Shell("SELECT count(*) FROM Docs WHERE jahr = '2015' AND monat IN ('3', '03')")));
}

struct ViewCase {
  const char* view;
  const char* count;  // the shell's count of the rows listed
  int page;
  const char* firstKey;  // the shell's key of the first row ("" none checked)
};

class Views : public Records, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(Views, EachViewListsItsRecordsWithItsKeysOnItsPage) {
  const ViewCase& c = GetParam();
  Load(c.view);
  EXPECT_EQ(std::to_string(View().DokListe().ListCount()), Shell(c.count));
  EXPECT_EQ(View().ViewPanel().Value(), c.page);
  if (*c.firstKey) {
    EXPECT_EQ(View().DokListe().Cell(0, 2).Utf8(), Shell(c.firstKey));
  }
  EXPECT_EQ(beeps_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Views,
    ::testing::Values(
        ViewCase{"Kunden - Personen", "SELECT count(*) FROM Clients", 2,
                 "SELECT ID || ' @Kunden - Personen@ ' || ifnull(Code, '') || ' @' || Name FROM Clients ORDER BY "
                 "Name LIMIT 1"},
        ViewCase{"Artikel und Leistungen", "SELECT count(*) FROM Artikel", 3,
                 "SELECT ID || ' @Artikel und Leistungen@ ' || ifnull(Code, '') || '@X@X' FROM Artikel ORDER BY "
                 "Artikel LIMIT 1"},
        ViewCase{"Artikel Grafiken", "SELECT count(*) FROM Artikel", 7,
                 "SELECT ID || ' @Artikel@ ' || ifnull(Code, '') || '@' || Artikel || '@X' FROM Artikel ORDER BY "
                 "Artikel LIMIT 1"},
        ViewCase{"Kunden Grafiken", "SELECT count(*) FROM Clients", 7, ""},
        ViewCase{"Expresslieferschein", "SELECT count(*) FROM Clients", 5, ""},
        ViewCase{"--> Rechnung", "SELECT count(*) FROM Clients", 6, ""},
        ViewCase{"Tabellen", "SELECT count(*) FROM Tabellen", 8,
                 "SELECT ID || ' @Tabellen@-@' || Name FROM Tabellen ORDER BY Name LIMIT 1"},
        ViewCase{"Bericht", "SELECT 11", 1, "SELECT 'Filter @Report@  @ '"},
        ViewCase{"Fälligkeiten", "SELECT count(*) FROM Docs WHERE Faellig <> '' AND NOT Bezahlt", 0,
                 "SELECT ID || '@' || Doctyp || '@' || Nummer || '@' || Datum FROM Docs WHERE Faellig <> '' AND NOT "
                 "Bezahlt ORDER BY ID DESC LIMIT 1"}));

// The two views that offer one mode end in the mode they show, however the
// other one is asked for: the delivery notes to invoice are only edited
// (page 6, "Bearbeitungsmodus" marked, its preview button hidden), the
// report list only previewed (page 1, the first button marked).
TEST_F(Records, ViewsWithOneModeEndInTheModeTheyShow) {
  Load("--> Rechnung");
  View().Ansichtreport();
  EXPECT_EQ(View().ViewPanel().Value(), 6);
  EXPECT_FALSE(View().PreviewMode());
  Load("Bericht");
  View().Bearbeitereport();
  EXPECT_EQ(View().ViewPanel().Value(), 1);
  EXPECT_TRUE(View().PreviewMode());
}

TEST_F(Records, ChartKindsFollowTheChartViewAndEmptyListsBeep) {
  fw::PopupMenu& kinds = Get<fw::PopupMenu>("pArt");
  Load("Kunden Grafiken");
  ASSERT_EQ(kinds.ListCount(), 4);
  Load("Artikel Grafiken");
  ASSERT_EQ(kinds.ListCount(), 2);
  EXPECT_EQ(kinds.List(0), "Artikel - Monatsummen der letzten 3 Jahre");
  EXPECT_EQ(kinds.ListIndex(), 0);
  Load("Kunden Grafiken");
  // No articles: the beep, and the client kinds stay.
  ZOVShared::DataDB->SQLExecute("DELETE FROM Artikel");
  Load("Artikel Grafiken");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(kinds.ListCount(), 4);
  EXPECT_EQ(View().DokListe().ListCount(), 0);
  // A year without invoices stays silent.
  window_->year = 1999;
  Load("Rechnung");
  EXPECT_EQ(View().DokListe().ListCount(), 0);
  EXPECT_EQ(beeps_, 1);
  // The express view offers the client names for completion.
  Load("Expresslieferschein");
  EXPECT_GE(Get<DWSearchField>("dSearch").Words.Count(), View().DokListe().ListCount());
}

// The first listing clears a form built a moment ago: its value lists are
// filled once the window is up (after what is pending), later listings
// refill them at once.
TEST_F(Records, TheFirstListingFillsTheValueListsOnceTheWindowIsUp) {
  auto* zahlart = dynamic_cast<fw::PopupMenu*>(View().FindControl("cbozahlart"));
  ASSERT_NE(zahlart, nullptr);
  Load("Rechnung");
  EXPECT_EQ(zahlart->ListCount(), 0);
  fw::testing::ProcessEvents();
  const int filled = zahlart->ListCount();
  ASSERT_GT(filled, 0);
  EXPECT_EQ(zahlart->List(0).Utf8(), "BAR");
  zahlart->DeleteAllRows();
  Load("Alle");
  EXPECT_EQ(zahlart->ListCount(), filled);
}

TEST_F(Records, AFailingQueryIsReportedAndLeavesTheListEmpty) {
  struct Case {
    const char* view;
    const char* table;
  };
  for (const Case& c : {Case{"Kunden - Personen", "Clients"}, Case{"Rechnung", "Docs"}, Case{"Fälligkeiten", "Docs"},
                        Case{"Tabellen", "Tabellen"}}) {
    SCOPED_TRACE(c.view);
    Load(c.view);
    ASSERT_GT(View().DokListe().ListCount(), 0);
    ZOVShared::DataDB->SQLExecute(std::string("ALTER TABLE ") + c.table + " RENAME TO Away");
    // (The form's value lists read Clients too and report their own failure.)
    for (int i = 0; i < 20; ++i) Expect::Message({.title = String("Fehler")}).Answer(1);
    const size_t before = fw::testing::Recorded::Messages().size();
    Load(c.view);
    EXPECT_EQ(View().DokListe().ListCount(), 0);
    ASSERT_GT(fw::testing::Recorded::Messages().size(), before);
    EXPECT_EQ(fw::Left(fw::testing::Recorded::Messages().back().message, 16), "Database Error: ");
    Expect::ClearDialogs();
    ZOVShared::DataDB->SQLExecute(std::string("ALTER TABLE Away RENAME TO ") + c.table);
  }
}

TEST_F(Records, MarksOfTheDocumentListAndTheDueList) {
  fw::Clock::SetOverride(fw::Date(2015, 6, 15, 12, 0, 0));
  // The three invoices due 10 days before, 2 and 10 days after 15 June.
  const std::string ids = Shell(
      "SELECT group_concat(ID) FROM (SELECT ID FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015' AND Bezahlt = 0 "
      "ORDER BY ID LIMIT 3)");
  std::vector<String> due;
  for (int k = 1; k <= 3; ++k) due.push_back(fw::NthField(String(ids), ",", k));
  auto markOf = [&](const String& id) {
    fw::Listbox& list = View().DokListe();
    for (int i = 0; i < list.ListCount(); ++i)
      if (View().RowKey(i).id == id) return list.Cell(i, 3).Utf8();
    return std::string("<not listed>");
  };
  Load("Fälligkeiten");
  EXPECT_EQ(markOf(due[0]), "OutPay");
  EXPECT_EQ(markOf(due[1]), "OutPay");  // within three days
  EXPECT_EQ(markOf(due[2]), "NoPay");
  Load("Rechnung");
  EXPECT_EQ(markOf(due[0]), "OutPay");
  EXPECT_EQ(markOf(due[1]), "NoPay");  // the document list looks at the moment itself
  const String paid = One("SELECT min(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015' AND Bezahlt = 1");
  EXPECT_EQ(markOf(paid), "Pay");
  // A paid document is not due.
  Load("Fälligkeiten");
  EXPECT_EQ(markOf(paid), "<not listed>");
}

struct BarCase {
  const char* view;
  bool preview;
  bool selected;  // a row chosen
  bool newRecord;
  // New, Save, Print, Delete enabled; PDF shown
  bool create, save, print, remove, pdf;
  const char* newText;
  const char* first;   // select-bar captions; "-" hidden
  const char* second;
};

class Bars : public Records, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bars, ToolbarAndViewModeBarFollowTheView) {
  const BarCase& c = GetParam();
  View().SelTyp = c.view;
  View().DokListe().DeleteAllRows();
  View().DokListe().AddRow({"x", "y", "1@Rechnung@1@01.01.2015", ""});
  if (c.selected) View().DokListe().SetSelected(0, true);
  ActionBar& modes = View().SelectAnsichtBar();
  modes.BarObject[0]->selected = c.preview;
  modes.BarObject[1]->selected = !c.preview;
  View().Setheader(c.newRecord);
  View().ShowSelectbarText();
  auto button = [&](const char* tag) -> Actionbutton& {
    for (auto& b : View().Dokuheader().BarObject)
      if (b->tag == String(tag)) return *b;
    throw std::runtime_error(tag);
  };
  EXPECT_EQ(button("New").Enabled, c.create);
  EXPECT_EQ(button("Save").Enabled, c.save);
  EXPECT_EQ(button("Print").Enabled, c.print);
  EXPECT_EQ(button("Delete").Enabled, c.remove);
  EXPECT_TRUE(button("Search").Enabled);
  EXPECT_EQ(button("PDF").Visibile, c.pdf);
  EXPECT_EQ(button("MailPDF").Enabled, c.pdf);
  EXPECT_EQ(button("New").text, c.newText);
  auto caption = [&](int i) { return modes.BarObject[i]->Visibile ? modes.BarObject[i]->text.Utf8() : "-"; };
  EXPECT_EQ(caption(0), c.first);
  EXPECT_EQ(caption(1), c.second);
}

INSTANTIATE_TEST_SUITE_P(
    PerView, Bars,
    ::testing::Values(
        BarCase{"", false, false, false, true, false, false, false, false, "Neues Dokument", "Vorschau",
                "Bearbeitungsmodus"},
        BarCase{"Rechnung", true, false, false, true, false, false, false, true, "Neues Dokument", "Vorschau",
                "Bearbeitungsmodus"},
        BarCase{"Rechnung", false, true, false, true, true, true, true, false, "Neues Dokument", "Vorschau",
                "Bearbeitungsmodus"},
        BarCase{"Rechnung", false, true, true, true, true, true, true, false, "Neues Dokument", "Vorschau",
                "Bearbeitungsmodus"},
        BarCase{"Kalender", false, true, false, false, true, false, true, false, "Neues Dokument", "Kalender",
                "Bearbeiten"},
        BarCase{"Kalender", false, false, true, false, true, false, false, false, "Neues Dokument", "Kalender",
                "Bearbeiten"},
        BarCase{"Tabellen", false, true, false, true, true, true, true, false, "Neue Tabelle", "Diagramm", "Tabelle"},
        BarCase{"Kunden - Personen", true, true, false, true, false, true, false, false, "Neuer Kunde", "Vorschau",
                "Bearbeitungsmodus"},
        BarCase{"--> Rechnung", false, false, true, false, true, false, false, false, "Neues Dokument", "-",
                "Lieferscheine zu Rechnung"},
        BarCase{"Expresslieferschein", false, true, false, true, false, false, false, false, "Neues Dokument", "-",
                "Schnelleingabe Lieferschein"},
        BarCase{"Bericht", true, true, false, false, false, true, false, false, "Neu", "Bericht", "-"},
        BarCase{"Artikel Grafiken", false, true, false, false, false, true, false, false, "Neu", "Bericht",
                "Diagramme"}));

TEST_F(Records, ShowingADocumentStoresItsTotalsAndPreviewShowsItsReport) {
  const String id = FirstOfType("Rechnung");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET totale = '', ivasatz1 = '' WHERE ID = ?", id);
  ShowDocument("Rechnung", id);
  EXPECT_EQ(View().RechnungsID().Text(), id);
  EXPECT_EQ(Shell("SELECT ivasatz1 FROM Docs WHERE ID = " + id.Utf8()), "22");
  EXPECT_EQ(Shell("SELECT totale FROM Docs WHERE ID = " + id.Utf8()), View().mSume.Utf8());
  EXPECT_TRUE(View().CheckOK());
  EXPECT_EQ(View().SelID(), View().DokListe().ListIndex());
  // Preview mode: the editor stays empty and the report is rebuilt.
  const int refreshes = View().cntReports().RefreshCount;
  View().SelectAnsichtBar().SelectButton(0);
  EXPECT_EQ(View().ViewPanel().Value(), 1);
  EXPECT_EQ(View().RechnungsID().Text(), "");
  EXPECT_EQ(View().txtRID().Text(), id);
  EXPECT_EQ(ZOVShared::PickedID, id);
  // The chooser's selection started the build (a refresh during it adds none).
  EXPECT_TRUE(View().cntReports().Building() || View().cntReports().RefreshCount > refreshes);
  // Clearing the selection disables the editing controls.
  View().SelectAnsichtBar().SelectButton(1);
  View().Doklistdeselect();
  View().ShowDoc();
  EXPECT_FALSE(View().ViewPanel().Enabled());
  EXPECT_FALSE(View().HeaderBar().Enabled());
  EXPECT_EQ(View().CurrentID, "");
  EXPECT_EQ(View().SelID(), -1);
  EXPECT_FALSE(View().CheckOK());
}

TEST_F(Records, ClientAndArticleRowsLoadTheirPages) {
  View().SelTyp = "Kunden - Personen";
  View().LoadDoks("", false, {});
  View().DokListe().SetListIndex(2);
  const String id = fw::Trim(View().RowKey(2).id);
  EXPECT_EQ(View().CurrentID, id);
  EXPECT_EQ(Get<fw::TextField>("txtName").Text(), One("SELECT Name FROM Clients WHERE ID = ?", {id}));
  EXPECT_EQ(Get<fw::Label>("KundenID").Text(), id);
  // A client deleted meanwhile: the page stays empty.
  ZOVShared::DataDB->SQLExecute("DELETE FROM Clients WHERE ID = ?", fw::Trim(View().RowKey(3).id));
  View().DokListe().SetListIndex(3);
  EXPECT_EQ(Get<fw::Label>("KundenID").Text(), "");
  EXPECT_EQ(Get<fw::TextField>("txtName").Text(), "");

  View().SelTyp = "Artikel und Leistungen";
  View().LoadDoks("", false, {});
  View().DokListe().SetListIndex(0);
  const String article = fw::Trim(View().RowKey(0).id);
  EXPECT_EQ(View().CurrentTyp, "Artikel und Leistungen");
  EXPECT_EQ(Get<fw::Label>("ArtikelID").Text(), article);
  EXPECT_EQ(Get<fw::TextField>("txtArtikel").Text(), One("SELECT Artikel FROM Artikel WHERE ID = ?", {article}));
}

TEST_F(Records, HeaderStripByPixels) {
  const int w = 923, h = 120;
  auto paint = [&] {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(w, h, 32);
    View().PaintHeader(*pic->Graphics());
    return pic;
  };
  auto count = [&](fw::Picture& p, fw::Color c, int x0 = 0, int x1 = 923) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x)
        if (p.Graphics()->Pixel(x, y) == c) ++n;
    return n;
  };
  const fw::Color grey = fw::Color::RGB(0xCC, 0xCC, 0xCC), red = fw::Color::RGB(0x97, 0x13, 0x26);
  // No record, an empty list: the hint centred around the middle.
  window_->year = 1999;
  Load("Lieferschein");
  fw::Ref<fw::Picture> hint = paint();
  EXPECT_EQ(hint->Graphics()->Pixel(5, 50), fw::Color::RGB(0xEC, 0xEC, 0xE6));
  EXPECT_EQ(hint->Graphics()->Pixel(5, 0), red);
  EXPECT_EQ(hint->Graphics()->Pixel(5, h - 1), red);
  const int left = count(*hint, grey, 0, w / 2), right = count(*hint, grey, w / 2, w);
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_FALSE(View().FindControl("cbostatus")->Visible());
  EXPECT_FALSE(View().FindControl("lbstat")->Visible());

  // A document with a three-line client block.
  window_->year = 2015;
  const String id = FirstOfType("Rechnung");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Kunde = 'Rossi Srl' || char(10) || 'Via Roma 1' || char(10) || "
                                "'39100 Bozen' WHERE ID = ?",
                                id);
  ShowDocument("Rechnung", id);
  fw::Ref<fw::Picture> doc = paint();
  // Name dark red with its pale rose rule to a third of the width.
  EXPECT_GT(count(*doc, red, 35, 200), 0);
  EXPECT_EQ(doc->Graphics()->Pixel(40, 28), fw::Color::RGB(0xEF, 0xB0, 0xBE));
  EXPECT_EQ(doc->Graphics()->Pixel(w / 3 - 1, 28), fw::Color::RGB(0xEF, 0xB0, 0xBE));
  EXPECT_NE(doc->Graphics()->Pixel(w / 3 + 2, 28), fw::Color::RGB(0xEF, 0xB0, 0xBE));
  EXPECT_GT(count(*doc, fw::Color::RGB(0x19, 0x19, 0x19), 35, 300), 0);
  EXPECT_GT(count(*doc, fw::Color::RGB(0x4C, 0x4C, 0x4C), 35, 300), 0);
  // The right-hand block ends 45 pixels from the edge; its rule 35.
  EXPECT_GT(count(*doc, fw::Color::RGB(0x99, 0x00, 0x00), w / 2, w - 44), 0);
  EXPECT_EQ(count(*doc, fw::Color::RGB(0x99, 0x00, 0x00), w - 44, w), 0);
  EXPECT_EQ(doc->Graphics()->Pixel(w - 36, 40), fw::Color::RGB(0x66, 0x33, 0x33));
  EXPECT_NE(doc->Graphics()->Pixel(w - 30, 40), fw::Color::RGB(0x66, 0x33, 0x33));
  EXPECT_GT(count(*doc, fw::Color::RGB(0x99, 0x99, 0x99), w / 2, w), 0);  // "ID: ..."
  EXPECT_TRUE(View().FindControl("cbostatus")->Visible());
  // An empty client block: only background and rules, the status shown.
  View().txtNome().SetText("");
  fw::Ref<fw::Picture> bare = paint();
  EXPECT_EQ(count(*bare, fw::Color::RGB(0x99, 0x00, 0x00)), 0);
  EXPECT_TRUE(View().FindControl("lbstat")->Visible());
}

TEST_F(Records, CalendarEventsCarryThePaymentState) {
  fw::Clock::SetOverride(fw::Date(2015, 6, 15, 12, 0, 0));
  Load("Kalender");
  EXPECT_EQ(View().ViewPanel().Value(), 4);
  Calendar& cal = Get<Calendar>("cKalender");
  EXPECT_TRUE(cal.Enabled());
  EXPECT_FALSE(View().Calendardate);  // today's month, nothing stored
  View().LoadCalendar(fw::New<fw::Date>(2015, 6, 1));
  const int listed = View().DokListe().ListCount();
  EXPECT_EQ(std::to_string(listed), Shell("SELECT count(*) FROM Docs WHERE jahr = '2015' AND CAST(monat AS "
                                          "INTEGER) = 6"));
  EXPECT_EQ(static_cast<int>(cal.Events.size()), listed);
  for (const fw::Ref<CalendarEvent>& e : cal.Events) {
    EXPECT_EQ(e->FromDate->Month(), 6);
    EXPECT_EQ(e->FromDate.get(), e->ToDate.get());
  }
  // The calendar's own month change lists that month and is remembered.
  cal.SetCalendarDate(fw::Date(2015, 7, 10));
  ASSERT_TRUE(View().Calendardate);
  EXPECT_EQ(View().Calendardate->Month(), 7);
  EXPECT_EQ(std::to_string(View().DokListe().ListCount()),
            Shell("SELECT count(*) FROM Docs WHERE jahr = '2015' AND CAST(monat AS INTEGER) = 7"));
  View().LoadCalendar(fw::New<fw::Date>(2015, 6, 1));
  // Twice the same month: no duplicates; without a date the month last shown.
  View().LoadCalendar(nullptr);
  EXPECT_EQ(static_cast<int>(cal.Events.size()), listed);
  EXPECT_EQ(View().DokListe().Cell(0, 3), "");
  // The rule: paid, due before the three-day limit, later, no date.
  fw::Date now(2015, 6, 15, 12, 0, 0);
  EXPECT_EQ(Dokucontrol::DueListMark("18.06.2015", now.TotalSeconds()), "OutPay");
  EXPECT_EQ(Dokucontrol::DueListMark("19.06.2015", now.TotalSeconds()), "NoPay");
  EXPECT_EQ(Dokucontrol::DueListMark("kein Datum", now.TotalSeconds()), "");
  EXPECT_EQ(Dokucontrol::DocumentMark(true, "Rechnung", "01.01.2000", now.TotalSeconds()), "Pay");
  EXPECT_EQ(Dokucontrol::DocumentMark(false, "FatturaPA", "01.01.2000", now.TotalSeconds()), "");
  EXPECT_EQ(Dokucontrol::DocumentMark(false, "Rechnung", "", now.TotalSeconds()), "");
  EXPECT_EQ(Dokucontrol::DocumentMark(false, "Rechnung", "15.06.2015", now.TotalSeconds()), "OutPay");
}

TEST_F(Records, SearchPicksClientsAndListsDocumentSearches) {
  Load("Kunden - Personen");
  const String id = fw::Trim(View().RowKey(5).id);
  Expect::Modal<SearchClientwindow>([&](SearchClientwindow& w) {
    ZOVShared::PickedID = id;
    w.Close();
  });
  View().SearchButton();
  EXPECT_EQ(View().DokListe().ListIndex(), 5);
  EXPECT_EQ(View().CurrentID, id);
  // A client that is not listed: the beep.
  Expect::Modal<SearchClientwindow>([&](SearchClientwindow& w) {
    ZOVShared::PickedID = "99999";
    w.Close();
  });
  View().SearchButton();
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(View().DokListe().ListIndex(), 5);

  // Articles through their own picker.
  Load("Artikel und Leistungen");
  const String article = fw::Trim(View().RowKey(3).id);
  Expect::Modal<SearchArtikelwindow>([&](SearchArtikelwindow& w) {
    ZOVShared::PickedID = article;
    w.Close();
  });
  View().SearchButton();
  EXPECT_EQ(View().DokListe().ListIndex(), 3);
  EXPECT_EQ(Get<fw::Label>("ArtikelID").Text(), article);

  // The document search: the dialog's query becomes the section "Suche".
  Load("Rechnung");
  SearchSQL.Clear();
  const String client = One("SELECT KundeID FROM Docs WHERE ID = 3");
  SearchSQL.Add(SearchQuery::Column::KundeID, client);
  View().SearchButton();
  EXPECT_EQ(View().SelTyp, "Suche");
  EXPECT_EQ(ListedIDs(), Shell("SELECT group_concat(ID) FROM Docs WHERE KundeID = '" + client.Utf8() + "'"));
  ASSERT_GT(View().DokListe().ListCount(), 0);
  EXPECT_TRUE(View().Suchfilter == SearchSQL);
  for (int i = 0; i < View().DokListe().ListCount(); ++i) EXPECT_EQ(View().DokListe().Cell(i, 3), "");
  // A cancelled search leaves the list empty and the kept search.
  SearchSQL.Clear();
  View().SearchButton();
  EXPECT_EQ(View().DokListe().ListCount(), 0);
  EXPECT_FALSE(View().Suchfilter.IsEmpty());
}

TEST_F(Records, PopUpMenuOffersNewPrintAndCopiesThatChangeNothing) {
  const String id = FirstOfType("Rechnung");
  ShowDocument("Rechnung", id);
  const std::string before = Shell("SELECT count(*) || '|' || total_changes() FROM Docs");
  Expect::PopUp("Erstelle Kopie des ausgewählten Dokuments in/Angebot");
  View().CopytoTypeMenu(false);
  const auto& items = fw::testing::Recorded::PopUps().back();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0].path, "Neu");
  EXPECT_EQ(items[1].path, "-");  // edit mode: no "Drucken"
  EXPECT_EQ(Shell("SELECT count(*) || '|' || total_changes() FROM Docs"), before);
  EXPECT_EQ(View().CurrentID, id);
  Expect::DismissPopUp();
  View().CopytoTypeMenu(true);
  EXPECT_EQ(fw::testing::Recorded::PopUps().back()[0].path, "-");
}

}  // namespace

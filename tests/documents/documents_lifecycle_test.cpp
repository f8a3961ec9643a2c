// Creating documents and New, Save and Delete per view, checked with the
// sqlite3 shell: a new document numbered in one transaction with its client's
// data, due date and texts; a client that cannot be read creates nothing; a
// saved new client or article keeps its ID so a second Save updates it;
// deletes and a new user table are all-or-nothing; a locked document is never
// deleted; table names are checked.
#include "documents_view_fixture.h"

#include "common/DateTexts.h"
#include "fw/ComboBox.h"
#include "fw/Label.h"
#include "fw/TextArea.h"
#include "fw/PushButton.h"
#include "windows/Inputwindow.h"

namespace {

using namespace doctest;

class Lifecycle : public ViewTest {
 protected:
  void BeforeOpen() override {
    std::string error;
    ASSERT_TRUE(bench::AddBenchVariety(dbPath_, {}, &error)) << error;
    fw::SetBeepHandler([this] { ++beeps_; });
  }
  static void Name(const char* name) {
    Expect::Modal<Inputwindow>([name = String(name)](Inputwindow& w) {
      w.txName().SetText(name);
      w.PushButton1_Action(w.PushButton1());
    });
  }
  int Selected(const String& id) {
    fw::Listbox& list = View().DokListe();
    for (int i = 0; i < list.ListCount(); ++i)
      if (fw::Trim(View().RowKey(i).id) == id) return i;
    return -1;
  }
  static std::string Messages() {
    std::string out;
    for (const auto& m : fw::testing::Recorded::Messages()) out += m.message.Utf8() + "|";
    return out;
  }
  static std::string D(int y, int m, int d) { return DateToText(fw::New<fw::Date>(y, m, d)).Utf8(); }
  int beeps_ = 0;
};

TEST_F(Lifecycle, ANewDocumentIsNumberedStoredListedAndOpenForItsFirstRow) {
  ZOVShared::DataDB->SQLExecute("UPDATE Clients SET MwStNummer = 'IT123', Steuernummer = 'RSS', "
                                "Zahlungsbedingungen = '30' WHERE ID = 5");
  const std::string last = Shell("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'");
  View().SelTyp = "Rechnung";
  View().NewDocument("5", "Kunde 5\nVia Roma 5", false, true, 0, fw::New<fw::Date>(2015, 3, 15), "Rechnung");
  const std::string id = Shell("SELECT max(ID) FROM Docs");
  EXPECT_EQ(Shell("SELECT Nummer, Doctyp, KundeID, Datum, PIVA, STRNummer, Faellig, jahr, monat, Bezahlt FROM Docs "
                  "WHERE ID = " + id),
            std::to_string(std::stoi(last) + 1) + "|Rechnung|5|" + D(2015, 3, 15) + "|IT123|RSS|" + D(2015, 4, 14) +
                "|2015|03|0");
  EXPECT_EQ(Shell("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), std::to_string(std::stoi(last) + 1));
  EXPECT_EQ(View().CurrentID, String(id));
  EXPECT_EQ(View().RechnungsID().Text(), String(id));
  EXPECT_EQ(View().DokListe().ListIndex(), Selected(String(id)));
  EXPECT_EQ(Rows().ListCount(), 1);  // the first row, open for typing
  EXPECT_EQ(View().cboTyp().Text(), "Rechnung");

  // An offer: year and number; a delivery note: no due date.
  View().NewDocument("5", "Kunde 5", false, true, 7, fw::New<fw::Date>(2015, 5, 2), "Angebot");
  EXPECT_EQ(Shell("SELECT Nummer, Faellig FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)"), "2015/7|" + D(2015, 6, 1));
  EXPECT_EQ(Shell("SELECT Nummer FROM Nr WHERE Doc = 'Angebot'"), "7");
  View().NewDocument("5", "Kunde 5", false, true, 0, fw::New<fw::Date>(2015, 5, 2), "Lieferschein");
  EXPECT_EQ(Shell("SELECT ifnull(Faellig, 'null') FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)"), "null");
  EXPECT_EQ(View().SelTyp, "Lieferschein");
}

// "Kunde ändern": the document made out to another client prints that
// client's VAT number and tax code, stored with the header's save; not
// before, and not for a document shown since.
TEST_F(Lifecycle, ADocumentMadeOutToAnotherClientStoresItsNumbersWithTheHeader) {
  const std::string other = Shell("SELECT min(ID) FROM Clients WHERE ID <> 5");
  ZOVShared::DataDB->SQLExecute("UPDATE Clients SET MwStNummer = 'IT123', Steuernummer = 'RSS' WHERE ID = 5");
  ZOVShared::DataDB->SQLExecute("UPDATE Clients SET MwStNummer = 'IT777', Steuernummer = 'VRD' WHERE ID = " + other);
  View().SelTyp = "Rechnung";
  View().NewDocument("5", "Kunde 5\nVia Roma 5", false, true, 0, fw::New<fw::Date>(2015, 3, 15), "Rechnung");
  const std::string id = Shell("SELECT max(ID) FROM Docs");
  auto stored = [&] { return Shell("SELECT KundeID, PIVA, STRNummer FROM Docs WHERE ID = " + id); };
  View().NewDocument(String(other), "Kunde " + String(other), false, false, 0, nullptr, "");
  EXPECT_EQ(stored(), "5|IT123|RSS");
  View().Dokuheader().SelectButton(2);  // "Datensatz speichern"
  EXPECT_EQ(stored(), other + "|IT777|VRD");
  // Saved again after the client's row changed: the numbers stay.
  ZOVShared::DataDB->SQLExecute("UPDATE Clients SET MwStNummer = 'IT888' WHERE ID = " + other);
  View().Dokuheader().SelectButton(2);
  EXPECT_EQ(stored(), other + "|IT777|VRD");
}

TEST_F(Lifecycle, WithoutATypeTheDocumentIsFiledUnderTheSectionUnnumbered) {
  const std::string numbers = Shell("SELECT group_concat(Nummer) FROM Nr");
  View().SelTyp = "Rechnung";
  View().NewDocument("5", "Kunde 5", false, true, 0, fw::New<fw::Date>(2015, 3, 15), "  ");
  EXPECT_EQ(Shell("SELECT Nummer || '|' || Doctyp || '|' || ifnull(Anschreiben, '') FROM Docs WHERE ID = (SELECT "
                  "max(ID) FROM Docs)"),
            "0|Rechnung|");
  EXPECT_EQ(Shell("SELECT group_concat(Nummer) FROM Nr"), numbers);
  EXPECT_EQ(View().SelTyp, "Rechnung");
  EXPECT_EQ(View().CurrentID, String(Shell("SELECT max(ID) FROM Docs")));
}

TEST_F(Lifecycle, AClientThatCannotBeReadCreatesNothing) {
  const std::string docs = Shell("SELECT count(*) FROM Docs"), numbers = Shell("SELECT group_concat(Nummer) FROM Nr");
  View().SelTyp = "Rechnung";
  Expect::Message().Answer(1);
  View().NewDocument("99999", "Niemand", false, true, 0, nullptr, "Rechnung");
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "Fehler bei lesen der Kundendaten!");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs"), docs);
  EXPECT_EQ(Shell("SELECT group_concat(Nummer) FROM Nr"), numbers);  // no number used up
  EXPECT_EQ(View().txtNome().Text(), "Niemand");                      // the editor was cleared for it
  // Carrier and client modes only fill fields.
  View().NewDocument("3", "Trans AG", true, false, 0, nullptr, "");
  EXPECT_EQ(View().txtfraechter().Text(), "Trans AG");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs"), docs);
}

TEST_F(Lifecycle, CreatingAsksForATypeAndWarnsAboutAnotherWorkingYear) {
  FixToday();
  View().SelTyp = "Kunden Grafiken";
  window_->year = fw::Date().Year();
  Expect::Message({.title = String("Achtung!")}).Answer(1);
  View().CreateDocument();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message,
            "Bitte einen Dokumenttyp wählen! (Rechnung, Lieferschein usw.");
  View().SelTyp = "Alle";
  window_->year = 2015;
  Expect::Message({.title = String("Arbeitsjahr nicht aktuell!")}).Answer(1);
  View().CreateDocument();
  EXPECT_EQ(View().SelTyp, "Rechnung");
}

TEST_F(Lifecycle, ASavedNewClientOrArticleIsUpdatedByTheNextSave) {
  View().SelTyp = "Kunden - Personen";
  View().LoadDoks("", false, {});
  View().NewButton();
  EXPECT_EQ(View().ViewPanel().Value(), 2);
  Get<fw::TextField>("txtName").SetText("Neuer Kunde Mayr");
  View().SaveButton();
  const std::string id = Shell("SELECT ID FROM Clients WHERE Name = 'Neuer Kunde Mayr'");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Get<fw::Label>("KundenID").Text(), String(id));
  EXPECT_EQ(View().DokListe().ListIndex(), Selected(String(id)));
  Get<fw::TextField>("txtName").SetText("Neuer Kunde Mayr KG");
  View().SaveButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients WHERE Name LIKE 'Neuer Kunde Mayr%'"), "1");
  EXPECT_EQ(Shell("SELECT Name FROM Clients WHERE ID = " + id), "Neuer Kunde Mayr KG");
  EXPECT_EQ(beeps_, 2);
  // No name: the error, nothing written, no beep.
  View().NewButton();
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().SaveButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "Fehler!");
  EXPECT_EQ(beeps_, 2);

  View().SelTyp = "Artikel und Leistungen";
  View().LoadDoks("", false, {});
  View().NewButton();
  Get<fw::TextField>("txtArtikel").SetText("Schraube M8");
  View().SaveButton();
  const std::string article = Shell("SELECT ID FROM Artikel WHERE Artikel = 'Schraube M8'");
  ASSERT_FALSE(article.empty());
  EXPECT_EQ(Get<fw::Label>("ArtikelID").Text(), String(article));
  View().SaveButton();  // its own unchanged name is accepted
  EXPECT_EQ(Shell("SELECT count(*) FROM Artikel WHERE Artikel = 'Schraube M8'"), "1");
  // An empty name (blanks only) is refused.
  View().NewButton();
  Get<fw::TextField>("txtArtikel").SetText("   ");
  Expect::Message().Answer(1);
  View().SaveButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation,
            "Das Object Artikel ist leer! Geben Sie eine Bezeichnung ein!");
  // A new article under a taken name (case ignored) is refused. (The blanks
  // typed before are a change the next new article asks about: dropped.)
  Expect::Message({.title = String("Änderungen speichern?")}).Answer(2);
  View().NewButton();
  Get<fw::TextField>("txtArtikel").SetText("schraube m8");
  Expect::Message().Answer(1);
  View().SaveButton();
  EXPECT_NE(fw::testing::Recorded::Messages().back().explanation.Utf8().find("existiert bereits"), std::string::npos);
  EXPECT_EQ(Shell("SELECT count(*) FROM Artikel WHERE Artikel LIKE 'schraube m8'"), "1");
}

TEST_F(Lifecycle, DeletingADocumentRemovesRowsAndHeaderTogether) {
  View().SelTyp = "Rechnung";
  const String id = FirstOfType("Rechnung");
  // Without a selection: only the beep.
  View().LoadDoks("", false, {});
  View().DelButton();
  EXPECT_EQ(beeps_, 1);
  // A header that cannot be deleted keeps its rows too, and nothing says "gelöscht".
  ZOVShared::DataDB->SQLExecute("CREATE TRIGGER keep BEFORE DELETE ON Docs BEGIN SELECT RAISE(ABORT, 'kept'); END");
  View().LoadDoks(id, false, {});
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id.Utf8() + "'"), "3");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE ID = " + id.Utf8()), "1");
  EXPECT_EQ(Messages().find("gelöscht"), std::string::npos);
  ZOVShared::DataDB->SQLExecute("DROP TRIGGER keep");
  View().LoadDoks(id, false, {});
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message().Answer(1);
  View().DelButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "Doc. ID: " + id + " wurde gelöscht!");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id.Utf8() + "'"), "0");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE ID = " + id.Utf8()), "0");
  EXPECT_EQ(Selected(id), -1);
}

// Deleting a document gives back to the stock what its rows booked, as
// deleting its rows does: a delivery note's rows (also one naming its
// article by name only, as an express note's), whether the note is open in
// the editor or only chosen in the preview; never a row a collective
// invoice took over from a note; nothing for a type that moves no stock,
// whether open in the editor or only chosen in the preview.
// A stock that cannot be given back keeps the document whole.
TEST_F(Lifecycle, DeletingADocumentGivesBackTheStockItsRowsBooked) {
  // The year's second delivery note and another document become offers, a
  // type that moves no stock.
  const String note = FirstOfType("Lieferschein"), invoice = FirstOfType("Rechnung"),
               offer = One("SELECT max(ID) FROM Docs WHERE Doctyp = 'Lieferschein' AND jahr = '2015'");
  ASSERT_NE(offer, note);
  const String listed = One("SELECT min(ID) FROM Docs WHERE jahr = '2015' AND ID NOT IN (?, ?, ?)",
                            {note, invoice, offer});
  ASSERT_NE(listed, "<none>");
  const std::string n = note.Utf8(), i = invoice.Utf8(), o = offer.Utf8(), l = listed.Utf8();
  ASSERT_EQ(Shell("UPDATE Artikel SET Lager = '330', NoLager = 0 WHERE ID = 1;"
                  "UPDATE Artikel SET Lager = '100', NoLager = 0 WHERE ID = 2;"
                  "UPDATE Docs SET Bezahlt = 0 WHERE ID IN (" + n + ", " + i + ", " + o + ", " + l + ");"
                  "UPDATE Docs SET Doctyp = 'Angebot' WHERE ID IN (" + o + ", " + l + ");"
                  "DELETE FROM Docentries WHERE RefID IN ('" + n + "', '" + i + "', '" + o + "', '" + l + "');"
                  "INSERT INTO Docentries (RefID, ArtikelID, Artikel, Menge, DDT) VALUES "
                  "('" + n + "', '1', (SELECT Artikel FROM Artikel WHERE ID = 1), '50,00', ''),"
                  "('" + n + "', '', (SELECT Artikel FROM Artikel WHERE ID = 2), '4,00', ''),"
                  "('" + i + "', '1', (SELECT Artikel FROM Artikel WHERE ID = 1), '50,00', '" + n + "'),"
                  "('" + i + "', '2', (SELECT Artikel FROM Artikel WHERE ID = 2), '5,00', 'L7'),"
                  "('" + o + "', '1', (SELECT Artikel FROM Artikel WHERE ID = 1), '7,00', ''),"
                  "('" + l + "', '1', (SELECT Artikel FROM Artikel WHERE ID = 1), '8,00', ''),"
                  "('" + l + "', '', (SELECT Artikel FROM Artikel WHERE ID = 2), '3,00', '')"),
            "");
  auto stocks = [&] { return Shell("SELECT group_concat(Lager, '|') FROM (SELECT Lager FROM Artikel WHERE ID IN (1, 2) ORDER BY ID)"); };
  // A stock write refused: nothing deleted, nothing given back.
  ASSERT_EQ(Shell("CREATE TRIGGER refuse BEFORE UPDATE ON Artikel BEGIN SELECT RAISE(ABORT, 'refused'); END;"), "");
  ShowDocument("Lieferschein", note);
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + n + "'"), "2");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE ID = " + n), "1");
  ASSERT_EQ(Shell("DROP TRIGGER refuse"), "");
  EXPECT_EQ(stocks(), "330|100");

  // In this order, each with the stocks it leaves.
  struct Case {
    const char* what;
    const char* section;
    String id;
    bool preview;  // chosen in the preview of the section, not open in the editor
    const char* stocks;
  };
  const Case cases[] = {
      {"an invoice: the note's row gives nothing back, the typed note number does", "Rechnung", invoice, false,
       "330|105"},
      {"an offer open in the editor", "Angebot", offer, false, "330|105"},
      {"an offer chosen in the preview of all documents", "Alle", listed, true, "330|105"},
      {"a delivery note chosen in the preview of all documents", "Alle", note, true, "380|109"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the editor: a listing for the preview makes no document the current one.
    if (View().PreviewMode()) View().Bearbeitereport();
    ShowDocument(c.section, c.id);
    if (c.preview) {
      View().Ansichtreport();
      ASSERT_TRUE(View().PreviewMode());
      ASSERT_EQ(View().RechnungsID().Text(), "");
    } else {
      ASSERT_EQ(View().RechnungsID().Text(), c.id);
    }
    Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
    Expect::Message().Answer(1);
    View().DelButton();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE ID = " + c.id.Utf8()), "0");
    EXPECT_EQ(stocks(), c.stocks);
  }
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID IN ('" + n + "', '" + i + "', '" + o + "', '" + l + "')"),
            "0");
}

// A paid document is locked: Delete, even answered with OK, says to unlock
// it first and keeps header and rows; unlocked, it is deleted as any other.
TEST_F(Lifecycle, ALockedDocumentIsNeverDeleted) {
  View().SelTyp = "Rechnung";
  const String id = FirstOfType("Rechnung");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Bezahlt = 0 WHERE ID = ?", id);
  ShowDocument("Rechnung", id);
  ASSERT_FALSE(View().cpagato().Value());
  Sim::Click(View().cpagato(), 5, 8);  // "Bezahlt/Dokument sperren" ticked: stored at once
  ASSERT_EQ(Shell("SELECT Bezahlt FROM Docs WHERE ID = " + id.Utf8()), "1");
  const std::string rows = Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id.Utf8() + "'");
  ASSERT_NE(rows, "0");

  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Dokument gesperrt!")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  const auto& shown = fw::testing::Recorded::Messages().back();
  EXPECT_EQ(shown.message.Utf8(), "Das Dokument ist als Bezahlt markiert und gesperrt: es wird nicht gelöscht.");
  EXPECT_NE(shown.explanation.Utf8().find("entsperren"), std::string::npos) << shown.explanation.Utf8();
  EXPECT_EQ(Messages().find("gelöscht!"), std::string::npos);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE ID = " + id.Utf8()), "1");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id.Utf8() + "'"), rows);
  EXPECT_NE(Selected(id), -1);

  // Unlocked (the question answered with OK), the same delete goes through.
  Expect::Message({.title = String("Achtung!")}).Answer("OK");
  Sim::Click(View().cpagato(), 5, 8);
  ASSERT_EQ(Shell("SELECT Bezahlt FROM Docs WHERE ID = " + id.Utf8()), "0");
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message().Answer(1);
  View().DelButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "Doc. ID: " + id + " wurde gelöscht!");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs WHERE ID = " + id.Utf8()), "0");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id.Utf8() + "'"), "0");
}

// The record list's mark follows the paid box at once, both ways, as the
// list's loading gives it.
TEST_F(Lifecycle, TheListsPaidMarkFollowsTheBoxAtOnce) {
  View().SelTyp = "Rechnung";
  const String id = FirstOfType("Rechnung");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Bezahlt = 0, Faellig = '' WHERE ID = ?", id);
  ShowDocument("Rechnung", id);
  const auto mark = [&] { return View().DokListe().Cell(Selected(id), 3).Utf8(); };
  ASSERT_NE(Selected(id), -1);
  ASSERT_EQ(mark(), "");
  Sim::Click(View().cpagato(), 5, 8);
  ASSERT_EQ(Shell("SELECT Bezahlt FROM Docs WHERE ID = " + id.Utf8()), "1");
  EXPECT_EQ(mark(), "Pay");
  Expect::Message({.title = String("Achtung!")}).Answer("OK");
  Sim::Click(View().cpagato(), 5, 8);
  ASSERT_EQ(Shell("SELECT Bezahlt FROM Docs WHERE ID = " + id.Utf8()), "0");
  EXPECT_EQ(mark(), "");
  // "Abbrechen" keeps the box ticked, the stored value and the mark.
  Sim::Click(View().cpagato(), 5, 8);
  ASSERT_EQ(mark(), "Pay");
  Expect::Message({.title = String("Achtung!")}).Answer("Abbrechen");
  Sim::Click(View().cpagato(), 5, 8);
  EXPECT_TRUE(View().cpagato().Value());
  EXPECT_EQ(mark(), "Pay");
  // As loading the section gives it.
  View().LoadDoks(id, false, {});
  EXPECT_EQ(mark(), "Pay");
}

TEST_F(Lifecycle, ClientsAndArticlesInUseAreNeverDeleted) {
  View().SelTyp = "Kunden - Personen";
  const String used = One("SELECT KundeID FROM Docs LIMIT 1");
  View().LoadDoks(used, false, {});
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Es sind Dokumente auf diesen Kunden in der Datenbank!!")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients WHERE ID = " + used.Utf8()), "1");
  const String unused = One("SELECT min(ID) FROM Clients WHERE ID NOT IN (SELECT KundeID FROM Docs)");
  // A name and a code holding "@" shift nothing: the row's fields come from its tag.
  ZOVShared::DataDB->SQLExecute("UPDATE Clients SET Name = 'Rossi @ 7', Code = '9@9' WHERE ID = ?", unused);
  View().LoadDoks(unused, false, {});
  ASSERT_EQ(View().CurrentName, "Rossi @ 7");
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message().Answer(1);
  View().DelButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "Kunde " + unused + "  wurde gelöscht!");
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients WHERE ID = " + unused.Utf8()), "0");

  View().SelTyp = "Artikel und Leistungen";
  const String article = One("SELECT ArtikelID FROM Docentries LIMIT 1");
  View().LoadDoks(article, false, {});
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Es sind Dokumente von diesen Artikel in der Datenbank!!")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Artikel WHERE ID = " + article.Utf8()), "1");
}

TEST_F(Lifecycle, UserTablesAreMadeAndDroppedWholeAndOnlyUnderTheirOwnNames) {
  View().SelTyp = "Tabellen";
  View().LoadDoks("", false, {});
  // A taken name, a cancelled window: nothing.
  Name("Kassa");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().NewButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "Bereits vorhanden!");
  Name("");
  View().NewButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Tabellen"), "2");
  // A new table and its row.
  Name("Lager2");
  View().NewButton();
  EXPECT_EQ(Shell("SELECT group_concat(name) FROM pragma_table_info('Lager2')"), "ID,Jahr,Monat,Datum,Lager2");
  EXPECT_EQ(Shell("SELECT count(*) FROM Tabellen WHERE Name = 'Lager2'"), "1");
  EXPECT_EQ(View().DokListe().ListCount(), 3);
  // The row cannot be written: the table is not made either.
  ZOVShared::DataDB->SQLExecute(
      "CREATE TRIGGER norow BEFORE INSERT ON Tabellen BEGIN SELECT RAISE(ABORT, 'no row'); END");
  Name("Lager3");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().NewButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name = 'Lager3'"), "0");
  EXPECT_EQ(Shell("SELECT count(*) FROM Tabellen WHERE Name = 'Lager3'"), "0");
  ZOVShared::DataDB->SQLExecute("DROP TRIGGER norow");

  // Deleting asks twice and drops the table listed under the row's ID.
  const String id = One("SELECT ID FROM Tabellen WHERE Name = 'Lager2'");
  View().LoadDoks(id, false, {});
  ASSERT_EQ(View().CurrentName, "Lager2");
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name = 'Lager2'"), "0");
  EXPECT_EQ(Shell("SELECT count(*) FROM Tabellen WHERE Name = 'Lager2'"), "0");
  // A row naming a program table never drops it, whatever its text shows.
  ZOVShared::DataDB->SQLExecute("INSERT INTO Tabellen (Name) VALUES ('docs')");
  const String bad = One("SELECT ID FROM Tabellen WHERE Name = 'docs'");
  View().LoadDoks(bad, false, {});
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs") == "0", false);
  EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name = 'Docs'"), "1");
  EXPECT_EQ(Expect::PendingDialogs(), 0);

  for (const char* name : {"Docs", "nr", "TABELLEN", "Prices", "Lieferscheine"})
    EXPECT_TRUE(Dokucontrol::IsReservedTableName(name)) << name;
  EXPECT_FALSE(Dokucontrol::IsReservedTableName("Kassa"));
}

TEST_F(Lifecycle, DeleteInViewsWithoutDocumentsRemovesNothing) {
  View().SelTyp = "Expresslieferschein";
  View().LoadDoks("", false, {});
  View().DokListe().SetListIndex(0);
  const std::string clients = Shell("SELECT count(*) FROM Clients");
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  Expect::Message({.title = String("Achtung!")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message, "In diesen Bereich gibt es kein löschen");
  View().SelTyp = "Kunden Grafiken";
  View().LoadDoks("", false, {});
  View().DokListe().SetListIndex(0);
  Expect::Message({.title = String("Achtung! Löschvorgang")}).Answer(1);
  View().DelButton();
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients"), clients);
}

}  // namespace

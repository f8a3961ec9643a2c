// Collective invoices: the selected delivery notes of a client become one
// numbered invoice whose rows are copies of the notes' rows (text rows left
// out), for one client or for every client in turn. The client is read
// before the number is taken; number, header and row copies are one
// transaction, so a failure anywhere is shown and leaves `Nr`, `Docs` and
// `Docentries` as they were. Checked with the sqlite3 shell. Under de_DE.
#include "documents_delivery_fixture.h"

#include "common/DateTexts.h"
#include "data/DocumentTexts.h"
#include "controls/PSButton.h"
#include "fw/MenuItem.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/TextArea.h"

namespace doctest {
namespace {

class CollectiveTest : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    Note(5001, 9101, "3", "1", "10,00", {"Diesel", "*** Fahrt nach Bozen", "Öl"});
    Note(5002, 9101, "03", "1", "20,50", {"Zweite"});
    Note(5003, 9101, "3", "1", "5,25", {"Abgewählt"});
    Note(5004, 9101, "3", "1", "0,00");  // no rows
    Choose(9101);
    ASSERT_EQ(Listed(), "5001,5002,5003,5004");
    Notes().SetSelected(2, false);
    Recount();
  }
  fw::TextArea& Log() const { return Get<fw::TextArea>("txtLog"); }
  std::string Invoice(const std::string& columns) const {
    return Shell("SELECT " + columns + " FROM Docs WHERE Doctyp = 'Rechnung' AND ID = (SELECT max(ID) FROM Docs)");
  }
  // The copied rows of the newest invoice, in the order they were written.
  std::string Copies(const std::string& columns) const {
    return Shell("SELECT " + columns + " FROM Docentries WHERE RefID = (SELECT max(ID) FROM Docs) ORDER BY ID");
  }
  static std::string Today() { return DateToText(fw::New<fw::Date>()).Utf8(); }
  // The page's month as its popup names it.
  std::string Month() const { return Get<fw::PopupMenu>("cboMonat").Text().Utf8(); }
};

TEST_F(CollectiveTest, SelectedNotesBecomeOneInvoice) {
  FixToday();
  ASSERT_EQ(Shell("UPDATE Docentries SET Rabatt = '10' WHERE RefID = '5002'"), "");
  Get<fw::PushButton>("btCreateI").Push();
  EXPECT_EQ(Number(), "42");
  EXPECT_EQ(NewDocs(), "1");
  const fw::Ref<fw::Date> today = fw::New<fw::Date>();
  const std::string due = AddDays(today, 30).Utf8();
  const std::string year = std::to_string(today->Year());
  const std::string month = (today->Month() < 10 ? "0" : "") + std::to_string(today->Month());
  EXPECT_EQ(Invoice("Nummer, Doctyp, KundeID, Datum, PIVA, STRNummer, Faellig, jahr, monat, typeof(Bezahlt), Bezahlt, "
                    "quote(totale), quote(forinvoice), quote(Etikett)"),
            "42|Rechnung|9101|" + Today() + "|IT01|ST01|" + due + "|" + year + "|" + month +
                "|integer|0|'6,10'|NULL|NULL");
  EXPECT_EQ(Invoice("replace(Kunde, char(10), '/')"),
            fw::ReplaceAll(ClientAddressLines(9101), "\n", "/").Utf8());
  // Rows 1 and 3 of the first note, the row of the second with its
  // discount; the deselected note and the text row are left out; the
  // note's ID and date, the invoice's date.
  EXPECT_EQ(Copies("KundeID, ArtikelID, DDT, DDTDatum, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl, "
                   "Preisinkl, Datum, quote(DDTFahrzeug), quote(Rabatt), quote(forinvoice)"),
            "9101|101|5001|07.03.2026|Diesel|1,00|1,00|22|1,00|1,220|1,22|" + Today() + "|NULL|NULL|NULL\n"
            "9101|103|5001|07.03.2026|Öl|3,00|1,00|22|3,00|3,220|1,22|" + Today() + "|NULL|NULL|NULL\n"
            "9101|101|5002|08.03.2026|Zweite|1,00|1,00|22|1,00|1,220|1,22|" + Today() + "|NULL|'10'|NULL");
  // The notes themselves are untouched.
  EXPECT_EQ(Shell("SELECT group_concat(forinvoice || Doctyp) FROM Docs WHERE ID BETWEEN 5001 AND 5004"),
            "1Lieferschein,1Lieferschein,1Lieferschein,1Lieferschein");
  EXPECT_EQ(Log().Text().Utf8(),
            "Erstelle neue Rechnungmit Nummer: 42\n" + ClientAddressLines(9101).Utf8() + "\nmit Fälligkeit " + due +
                "\nDokument Code: " + Shell("SELECT max(ID) FROM Docs") +
                "\nPosten: 4\nPosten 1 importieren....\nPosten 2 importieren....\nPosten 3 importieren....\n"
                "Posten 4 importieren....\nErstellung des Dokumentes abgeschlossen\nDas Dokument Nummer 42 wurde "
                "erstellt!\n\n");
  EXPECT_EQ(Get<fw::ProgressBar>("pBar").Value(), 0);
  // Again on the same selection, agreed to: the next number, the same rows.
  const std::string rows = Copies("DDT, Artikel");
  Notes().SetSelected(2, false);
  for (int i : {0, 1, 3}) Notes().SetSelected(i, true);
  Expect::Message().Answer("Ja");
  View().CreateInvoice();
  EXPECT_EQ(Number(), "43");
  EXPECT_EQ(Invoice("Nummer"), "43");
  EXPECT_EQ(Copies("DDT, Artikel"), rows);
}

// A note whose rows stand in an invoice is listed as invoiced, with the
// invoice's number, and waits to be chosen; its stored data stay as they
// were. Choosing it again asks first, and no makes nothing.
TEST_F(CollectiveTest, InvoicedNotesAreMarkedAndAskedAbout) {
  const std::string notes =
      Shell("SELECT group_concat(ID || forinvoice || monat || totale) FROM Docs WHERE ID BETWEEN 5001 AND 5004");
  View().CreateInvoice();
  ASSERT_EQ(Number(), "42");
  // The page lists the notes again: the two invoiced ones marked and not
  // chosen, the one left out and the one without rows chosen.
  ASSERT_EQ(Listed(), "5001,5002,5003,5004");
  const auto shown = [&](int i) { return Notes().Cell(i, 4).Utf8() + (Notes().Selected(i) ? " *" : ""); };
  EXPECT_EQ(shown(0), "Lieferschein - fakturiert: Rechnung 42");
  EXPECT_EQ(shown(1), "Lieferschein - fakturiert: Rechnung 42");
  EXPECT_EQ(shown(2), "Lieferschein *");
  EXPECT_EQ(shown(3), "Lieferschein *");
  // Listing again (another invoice of another client citing the same IDs
  // does not count; a second one of this client adds its number).
  ASSERT_EQ(Shell("INSERT INTO Docs (ID, Nummer, KundeID, Doctyp) VALUES (6001, '7', '9102', 'Rechnung'), "
                  "(6002, '8', '9101', 'Angebot'), (6003, '9', '9101', 'FatturaPA');"
                  "INSERT INTO Docentries (RefID, DDT) VALUES ('6001', '5003'), ('6002', '5003'), ('6003', '5002');"),
            "");
  View().LoadDDTList();
  EXPECT_EQ(shown(1), "Lieferschein - fakturiert: Rechnung 42, 9");
  EXPECT_EQ(shown(2), "Lieferschein *");
  EXPECT_EQ(Shell("SELECT group_concat(ID || forinvoice || monat || totale) FROM Docs WHERE ID BETWEEN 5001 AND 5004"),
            notes);
  Recount();

  // The invoiced notes chosen: asked, and no (Return's answer) makes
  // nothing.
  View().pSelectall_Action(Get<PSButton>("pSelectall"));
  Log().SetText("");
  Expect::Message().Answer("Nein");
  View().CreateInvoice();
  ASSERT_EQ(fw::testing::Recorded::Messages().size(), 1u);
  const auto& asked = fw::testing::Recorded::Messages()[0];
  EXPECT_EQ(asked.message.Utf8(),
            "Bereits fakturiert: Lieferschein 1 (Rechnung 42), Lieferschein 2 (Rechnung 42, 9).");
  EXPECT_EQ(asked.captions, (std::vector<String>{"&Ja", "&Nein"}));
  EXPECT_EQ(asked.defaultAnswer, 2);  // Return answers "Nein"
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(Number(), "42");
  EXPECT_EQ(Log().Text().Utf8(), "");
  EXPECT_EQ(Notes().SelCount(), 4);

  // Nothing chosen but invoiced notes listed: the button says why.
  View().pSelectnone_Action(Get<PSButton>("pSelectnone"));
  Expect::Message().Answer(1);
  Get<fw::PushButton>("btCreateI").Push();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(),
            "Keine Rechnung erstellt: es ist kein Lieferschein ausgewählt im " + Month() +
                " 2026, die für Rechnung markiert sind (\"Lieferscheine für Rechnung\") (bereits fakturierte "
                "Lieferscheine sind nicht ausgewählt).");
  EXPECT_EQ(NewDocs(), "0");
}

// Every client in turn leaves the invoiced notes out, unless the user,
// asked once, agrees.
TEST_F(CollectiveTest, EveryClientLeavesInvoicedNotesOutUnlessAgreed) {
  ASSERT_EQ(Shell("DELETE FROM Docs WHERE ID = 5004"), "");
  View().LoadDDTList();
  View().pSelectall_Action(Get<PSButton>("pSelectall"));
  View().CreateInvoice();
  ASSERT_EQ(Number(), "42");
  Note(5020, 9102, "3", "1", "1,00", {"Holz"});
  Note(5021, 9103, "3", "1", "1,00", {"Stein"});
  ASSERT_EQ(Shell("INSERT INTO Docs (ID, Nummer, KundeID, Doctyp) VALUES (6001, '7', '9103', 'Rechnung');"
                  "INSERT INTO Docentries (RefID, DDT) VALUES ('6001', '5021');"),
            "");
  Recount();
  Expect::Message().Answer("Nein");
  View().Createinvoices();
  ASSERT_EQ(fw::testing::Recorded::Messages().size(), 1u);
  EXPECT_EQ(fw::testing::Recorded::Messages()[0].message.Utf8(),
            "Alpen Bau: bereits fakturiert: Lieferschein 1 (Rechnung 42), Lieferschein 2 (Rechnung 42), "
            "Lieferschein 3 (Rechnung 42).");
  EXPECT_EQ(Shell("SELECT group_concat(Nummer || '-' || KundeID) FROM Docs WHERE Doctyp = 'Rechnung' AND ID > 6001"),
            "43-9102");
  EXPECT_EQ(Copies("DDT, Artikel"), "5020|Holz");
  EXPECT_NE(Log().Text().Utf8().find("Conti Max: ausgelassen, bereits fakturiert: Lieferschein 21 (Rechnung 7)"),
            std::string::npos);
  // Agreed: the invoiced notes too.
  Expect::Message().Answer("Ja");
  View().Createinvoices();
  EXPECT_EQ(Shell("SELECT group_concat(Nummer || '-' || KundeID) FROM Docs WHERE Doctyp = 'Rechnung' AND ID > 6001"),
            "43-9102,44-9101,45-9102,46-9103");
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), 2u);
  // Nothing left but invoiced notes, not agreed: the button says so.
  ASSERT_EQ(Shell("DELETE FROM Docs WHERE ID IN (5020, 5021)"), "");
  Expect::Message().Answer("Nein");
  Expect::Message().Answer(1);
  Get<fw::PushButton>("btnAlleKunden").Push();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(),
            "Keine Rechnung erstellt: kein Kunde hat Lieferscheine im " + Month() +
                " 2026, die für Rechnung markiert sind (\"Lieferscheine für Rechnung\") (bereits fakturierte "
                "Lieferscheine ausgelassen).");
}

// The walk's invoices are stored together at its end: a failure that takes
// the whole transaction back (the numbering's error handling rolls the
// connection back) leaves none of them, and the log says so.
TEST_F(CollectiveTest, EveryClientStoresItsInvoicesTogether) {
  Note(5020, 9102, "3", "1", "1,00", {"Holz"});
  Recount();
  ASSERT_EQ(Shell("CREATE TRIGGER fault BEFORE UPDATE ON Nr WHEN NEW.Nummer = '43' "
                  "BEGIN SELECT RAISE(ABORT, 'no'); END;"),
            "");
  for (int i = 0; i < 3; ++i) Expect::Message().Answer(1);
  Log().SetText("");
  EXPECT_EQ(View().Createinvoices(), 0);
  EXPECT_FALSE(ZOVShared::DataDB->InTransaction());
  EXPECT_EQ(Number(), "41");
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(NewRows(), "0");
  EXPECT_NE(Log().Text().Utf8().find("Die Rechnungen wurden nicht gespeichert!"), std::string::npos);
  // Without the fault both are made, and stored.
  ASSERT_EQ(Shell("DROP TRIGGER fault"), "");
  Expect::ClearDialogs();
  EXPECT_EQ(View().Createinvoices(), 2);
  EXPECT_FALSE(ZOVShared::DataDB->InTransaction());
  EXPECT_EQ(Shell("SELECT group_concat(Nummer || '-' || KundeID) FROM Docs WHERE Doctyp = 'Rechnung' AND ID > 5004"),
            "42-9101,43-9102");
}

struct TotalsCase {
  const char* name;
  std::int32_t programMode;
  bool collective;  // the collective-invoice list
  std::int32_t listMode;
  const char* stored;  // grundbetrag1-3, summe1-3, ivasatz1-3, Gesamtbetrag, totale
};

class CollectiveTotals : public CollectiveTest, public ::testing::WithParamInterface<TotalsCase> {};

// A new collective invoice has its totals and VAT split at once, as the
// editor computes and stores them for its rows (two rates, in every list
// mode an invoice is shown in); showing it in the editor stores the very
// same values.
TEST_P(CollectiveTotals, AreStoredAsTheEditorStoresThem) {
  const TotalsCase& c = GetParam();
  FixToday();
  ZOVShared::Zovart = c.programMode;
  View().Sammelrechnung = c.collective;
  ASSERT_EQ(Shell("UPDATE Docentries SET Iva = '10', Gesamt = '2,50', Gesamtinkl = '2,75' WHERE RefID = '5002'"), "");
  View().CreateInvoice();
  const std::string id = Shell("SELECT max(ID) FROM Docs");
  const std::string columns =
      "grundbetrag1, grundbetrag2, grundbetrag3, summe1, summe2, summe3, ivasatz1, ivasatz2, ivasatz3, "
      "Gesamtbetrag, totale";
  const std::string made = Invoice(columns);
  EXPECT_EQ(made, c.stored);
  window_->year = fw::Date().Year();
  ShowDocument("Rechnung", String(id));
  EXPECT_EQ(View().Typ, c.listMode);
  EXPECT_EQ(Rows().ListCount(), 3);
  EXPECT_EQ(Invoice(columns), made);
}

INSTANTIATE_TEST_SUITE_P(
    ListModes, CollectiveTotals,
    ::testing::Values(TotalsCase{"standard", 1, false, 1, "4,00|2,50||4,88|2,75||22|10||6,50|7,63"},
                      TotalsCase{"collective", 1, true, 9999, "4,00|2,50||4,88|2,75||22|10||6,50|7,63"},
                      TotalsCase{"gross", 3, false, 3, "4,00|2,50||4,88|2,75||22|10||6,50|7,63"},
                      // The gross amounts first: the net ones follow from them.
                      TotalsCase{"amount_first", 9972, false, 9972, "3,64|2,50||4,44|2,75||22|10||6,14|7,19"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows of a collective invoice keep their notes' record IDs in `DDT`:
// the editor shows each note's own number and date, as the printed invoice
// cites it, and a row committed again - unchanged, changed or moved - keeps
// the note's ID and its date as stored; a number typed into a row (no note
// of the client's) is shown and kept as typed. In both lists that show the
// notes' columns.
struct CitedCase {
  const char* name;
  std::int32_t programMode;
  bool collective;
  std::int32_t listMode;
};

class CitedNotes : public CollectiveTest, public ::testing::WithParamInterface<CitedCase> {
 protected:
  // Each row's "L. Nr." and "L. Datum" as the list shows them.
  std::string Shown() const {
    const Dokucontrol::RowColumns c = Dokucontrol::ColumnsOf(GetParam().listMode);
    std::string out;
    for (int r = 0; r < Rows().ListCount(); ++r)
      out += (r ? "\n" : "") + Rows().Cell(r, c.lnr).Utf8() + "|" + Rows().Cell(r, c.ldatum).Utf8();
    return out;
  }
  // A click into row r's quantity (the amount in the amount-first list),
  // `typed` typed there, then Return through the row to its commit.
  void Commit(int r, const char* typed) {
    Rows().EditCell(r, 6);
    if (*typed) {
      Rows().SelectEditText(0, 99);
      Sim::Type(Rows(), typed);
    }
    for (int keys = 0; keys < 8 && Rows().IsEditing() && Rows().EditRow() == r; ++keys) {
      Sim::Key(Rows(), "\r");
      fw::testing::ProcessEvents();
    }
    ASSERT_EQ(Rows().EditRow(), r + 1) << "row " << r << " was not committed";
    Rows().CancelEdit();
    while (Rows().ListCount() > 4) Rows().RemoveRow(4);  // the new row after the last
  }
};

TEST_P(CitedNotes, ShowTheNotesNumbersAndKeepTheirIDs) {
  const CitedCase& k = GetParam();
  FixToday();
  ZOVShared::Zovart = k.programMode;
  View().Sammelrechnung = k.collective;
  View().CreateInvoice();
  const std::string id = Shell("SELECT max(ID) FROM Docs");
  // The second note's date as written under another locale, and a row with
  // a typed note number.
  ASSERT_EQ(Shell("UPDATE Docentries SET DDTDatum = '08/03/2026' WHERE DDT = '5002' AND RefID = '" + id +
                  "'; INSERT INTO Docentries (RefID, KundeID, DDT, DDTDatum, Artikel, Menge, Einzelpreis, Iva, "
                  "Gesamt, Gesamtinkl, Preisinkl) VALUES ('" + id +
                  "', '9101', '17', '01.03.2026', 'Getippt', '1,00', '1,00', '22', '1,00', '1,22', '1,22')"),
            "");
  const std::string stored = Copies("Artikel, DDT, DDTDatum");
  ASSERT_EQ(stored,
            "Diesel|5001|07.03.2026\nÖl|5001|07.03.2026\nZweite|5002|08/03/2026\nGetippt|17|01.03.2026");
  window_->year = fw::Date().Year();
  ShowDocument("Rechnung", String(id));
  ASSERT_EQ(View().Typ, k.listMode);
  const std::string shown = "1|07.03.2026\n1|07.03.2026\n2|08.03.2026\n17|01.03.2026";
  EXPECT_EQ(Shown(), shown);

  // Each row committed with nothing typed.
  for (int r = 0; r < 4; ++r) Commit(r, "");
  EXPECT_EQ(Copies("Artikel, DDT, DDTDatum"), stored);
  EXPECT_EQ(Shown(), shown);
  // The first and the third row changed and committed.
  const std::string amounts = Copies("Gesamtinkl");
  Commit(0, "2");
  Commit(2, "3");
  EXPECT_EQ(Copies("Artikel, DDT, DDTDatum"), stored);
  EXPECT_NE(Copies("Gesamtinkl"), amounts);
  EXPECT_EQ(Shown(), shown);
  // The second row moved down: its note goes with it.
  Rows().SetListIndex(1);
  fw::MenuItem down("nach Unten verschieben", String("Down"));
  EXPECT_TRUE(View().ListRechnungsdetail_ContextualMenuAction(Rows(), down));
  EXPECT_EQ(Copies("Artikel, DDT, DDTDatum"),
            "Diesel|5001|07.03.2026\nZweite|5002|08/03/2026\nÖl|5001|07.03.2026\nGetippt|17|01.03.2026");
  ShowDocument("Rechnung", String(id));
  EXPECT_EQ(Shown(), "1|07.03.2026\n2|08.03.2026\n1|07.03.2026\n17|01.03.2026");
}

INSTANTIATE_TEST_SUITE_P(ListModes, CitedNotes,
                         ::testing::Values(CitedCase{"collective", 1, true, 9999},
                                           CitedCase{"amount_first", 9972, false, 9972}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectiveTest, NothingSelectedMakesNothing) {
  View().pSelectnone_Action(Get<PSButton>("pSelectnone"));
  View().CreateInvoice();
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(Number(), "41");
  EXPECT_EQ(Log().Text().Utf8(), "");
}

// Terms of 0 or none: no due date and no due line.
TEST_F(CollectiveTest, NoTermsNoDueDate) {
  for (int client : {9102, 9103}) {
    SCOPED_TRACE(client);
    Note(5200 + 10 * (client % 10), client, "3", "1", "1,00", {"Holz"});
    Choose(client);
    Log().SetText("");
    View().CreateInvoice();
    EXPECT_EQ(Invoice("KundeID, quote(Faellig)"), std::to_string(client) + "|NULL");
    EXPECT_EQ(Log().Text().Utf8().find("Fälligkeit"), std::string::npos);
  }
  EXPECT_EQ(Number(), "43");
}

// Without a numbering row the invoice is number 1 and the row holds it.
TEST_F(CollectiveTest, FirstInvoiceWithoutNumberingRow) {
  ASSERT_EQ(Shell("DELETE FROM Nr WHERE Doc = 'Rechnung'"), "");
  View().CreateInvoice();
  EXPECT_EQ(Invoice("Nummer"), "1");
  EXPECT_EQ(Shell("SELECT count(*), Nummer FROM Nr WHERE Doc = 'Rechnung'"), "1|1");
}

// A client gone since the list was made: read first, so no number is taken.
TEST_F(CollectiveTest, MissingClientTakesNoNumber) {
  ASSERT_EQ(Shell("DELETE FROM Clients WHERE ID = 9101"), "");
  View().CreateInvoice();
  EXPECT_EQ(Number(), "41");
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_TRUE(fw::testing::Recorded::Messages().empty());
}

struct FailureCase {
  const char* name;
  const char* fault;  // makes one statement fail
  const char* undo;   // "" when the same run is not tried again
  const char* message;
  bool logged;  // the number was taken (and given back)
};

class CollectiveFailure : public CollectiveTest, public ::testing::WithParamInterface<FailureCase> {};

// Any failure is shown and rolls the whole invoice back: the number stays
// unused, no header and no row is left. Without the fault the same
// selection then gets that very number.
TEST_P(CollectiveFailure, RollsBackAsAWhole) {
  const FailureCase& c = GetParam();
  ASSERT_EQ(Shell(c.fault), "");
  for (int i = 0; i < 3; ++i) Expect::Message().Answer(1);
  View().CreateInvoice();
  const auto& messages = fw::testing::Recorded::Messages();
  ASSERT_FALSE(messages.empty());
  bool shown = false;
  for (const auto& m : messages)
    shown = shown || (m.message + " " + m.explanation).Utf8().find(c.message) != std::string::npos;
  EXPECT_TRUE(shown) << "no message with " << c.message;
  EXPECT_EQ(Number(), "41");
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(NewRows(), "0");
  EXPECT_EQ(Shell("SELECT count(*) FROM Nr WHERE Doc = 'Rechnung'"), "1");
  EXPECT_EQ(Log().Text().Utf8().find("Rechnung nicht erstellt, nichts gespeichert!") != std::string::npos, c.logged);
  EXPECT_EQ(Log().Text().Utf8().find("wurde erstellt!"), std::string::npos);
  if (!*c.undo) return;
  Expect::ClearDialogs();
  ASSERT_EQ(Shell(c.undo), "");
  View().CreateInvoice();
  EXPECT_EQ(Number(), "42");
  EXPECT_EQ(Invoice("Nummer"), "42");
  EXPECT_EQ(NewRows(), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Statements, CollectiveFailure,
    ::testing::Values(
        FailureCase{"number", "CREATE TRIGGER fault BEFORE UPDATE ON Nr BEGIN SELECT RAISE(ABORT, 'no'); END;",
                    "DROP TRIGGER fault", "Fehler beim Speichern der Nummer!!", true},
        FailureCase{"header",
                    "CREATE TRIGGER fault BEFORE INSERT ON Docs BEGIN SELECT RAISE(ABORT, 'no header'); END;",
                    "DROP TRIGGER fault", "Database Error", true},
        // The last copy fails: the copies before it go too.
        FailureCase{"last_row",
                    "CREATE TRIGGER fault BEFORE INSERT ON Docentries WHEN NEW.Artikel = 'Zweite' "
                    "BEGIN SELECT RAISE(ABORT, 'no row'); END;",
                    "DROP TRIGGER fault", "Database Error", true},
        FailureCase{"client_unreadable", "ALTER TABLE Clients DROP COLUMN Steuernummer", "",
                    "Fehler bei lesen der Kundendaten!", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every client in turn: each is chosen, its notes of the month listed, and
// one invoice made for every client that has any.
TEST_F(CollectiveTest, EveryClientInTurn) {
  ASSERT_EQ(Shell("DELETE FROM Docs WHERE ID BETWEEN 5001 AND 5004"), "");
  Note(5020, 9102, "3", "1", "1,00", {"Holz"});
  Recount();
  Log().SetText("");
  Get<fw::PushButton>("btnAlleKunden").Push();
  const std::string log = Log().Text().Utf8();
  int searches = 0;
  for (std::size_t at = 0; (at = log.find("Suche... \n", at)) != std::string::npos; ++at) ++searches;
  EXPECT_EQ(searches, 3);
  EXPECT_EQ(log.rfind("Beginne mit dem Umwandeln der Lieferscheine in Rechnungen!\nSuche... \nSuche... \nBerg Holz\n"
                      "Neue Rechnung .... \nErstelle neue Rechnung",
                      0),
            0u);
  EXPECT_EQ(NewDocs(), "1");
  EXPECT_EQ(Invoice("Nummer, KundeID"), "42|9102");
  EXPECT_EQ(Copies("DDT, Artikel"), "5020|Holz");
  EXPECT_EQ(Get<fw::ProgressBar>("pBar1").Value(), 0);
  EXPECT_EQ(View().CurrentID, String("9103"));  // the last client stays chosen
}

// A failed invoice stops the walk: the invoices before it stay, the rest
// is left for another run.
TEST_F(CollectiveTest, EveryClientStopsAtAFailure) {
  Note(5020, 9102, "3", "1", "1,00", {"Holz"});
  Note(5030, 9103, "3", "1", "1,00", {"Stein"});
  ASSERT_EQ(Shell("CREATE TRIGGER fault BEFORE INSERT ON Docs WHEN NEW.KundeID = '9102' "
                  "BEGIN SELECT RAISE(ABORT, 'no'); END;"),
            "");
  for (int i = 0; i < 3; ++i) Expect::Message().Answer(1);
  View().Createinvoices();
  EXPECT_EQ(Shell("SELECT group_concat(Nummer || '-' || KundeID) FROM Docs WHERE Doctyp = 'Rechnung' AND ID > 5000"),
            "42-9101");
  EXPECT_EQ(Number(), "42");
  EXPECT_EQ(Get<fw::ProgressBar>("pBar1").Value(), 0);
  EXPECT_EQ(Log().Text().Utf8().find("Conti Max"), std::string::npos);
}

}  // namespace
}  // namespace doctest

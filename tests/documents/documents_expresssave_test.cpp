// The express delivery note: the missing amount filled in, the checks, the
// output choice answered through the seam, and what every choice stores
// (`Nr`, `Docs`, `Docentries`, `Artikel`, read back with the sqlite3 shell)
// and prints (a pty pair as the receipt printer). One save is one
// transaction: a failure anywhere stores nothing, prints nothing and leaves
// the page as typed. The article's stock moves once. Under de_DE.
#include "documents_view_fixture.h"

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "controls/DWSearchField.h"
#include "documents/Saveform.h"
#include "fw/ComboBox.h"
#include "fw/GroupBox.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/Locale.h"
#include "fw/Serial.h"
#include "fw/TextArea.h"
#include "support/PtyPair.h"

namespace doctest {
namespace {

// Drives the express delivery note page through its fields, keys and output window, then checks
// the database, the bytes at the receipt printer and the state of the page. The fixture seeds
// known clients, articles and a counter at 117, and fills in a note that agrees with itself; most
// tests change one thing and save. Stored data is read back through `Shell`, apart from the page,
// and new rows are counted against totals taken during setup. The parameterized suites derive from
// the same fixture and carry one table of cases each. An expected window or message has to be
// queued before the call or key that raises it.
class ExpressTest : public ViewTest {
 protected:
  // Amounts are typed and compared with a decimal comma ("1,22"), so the tests need this locale;
  // `TearDown` resets the override.
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }

  // The page is filled last, after the base setup has opened it and the rows it refers to exist.
  // The port name "ttyA" is mapped to one end of the pair, and the test reads what was printed
  // from the far end.
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(pair_.Ready()) << "socat did not start";
    fw::testing::SerialPorts::Set({{"ttyA", String(pair_.A())}});
    ASSERT_TRUE(pair_.OpenFar());
    // Client 9002 differs from 9001 by `onlykonto` = 1, which changes the entry the output window
    // starts with. Diesel has stock 100 and takes part in stock keeping; Wäsche has `NoLager` = 1,
    // so its stock of 7 has to survive a save. `Lager` = 1 on the counter row makes delivery notes
    // move stock.
    ASSERT_EQ(Shell("DELETE FROM Firma;"
                    "INSERT INTO Firma (Firma, Adresse, Adresse2, Tel, iva) VALUES "
                    "('Tankstelle', 'Weg 1', 'Bozen', '0471', 'IT1');"
                    "INSERT INTO Clients (ID, Name, Firma, Adresse, onlykonto) VALUES "
                    "(9001, 'Ober Hans', 'Spedition Ober', 'Weg 2', 0), (9002, 'Konto Karl', '', 'Weg 3', 1);"
                    "UPDATE Nr SET Nummer = '117', Lager = 1 WHERE Doc = 'Lieferschein';"
                    "INSERT INTO Artikel (Artikel, Preis, Mwst, Preismit, Lager, NoLager, Data) VALUES "
                    "('Diesel', '1,00', '20', '1,20', '100', 0, '01.01.2026'),"
                    "('Wäsche', '5,00', '22', '6,10', '7', 1, '01.01.2026');"),
              "");
    // Totals are taken after seeding, because the database may already hold documents; `NewDocs`
    // and `NewRows` subtract them, so a test sees "0" or "1" whatever was there before.
    docs_ = Shell("SELECT count(*) FROM Docs");
    rows_ = Shell("SELECT count(*) FROM Docentries");
    View().SelTyp = "Expresslieferschein";
    View().ViewPanel().SetValue(5);
    FillPage("9001", "Diesel");
  }
  // The port is closed while the view still exists and before its mapping is cleared; the base
  // teardown comes last because `View()` is needed up to then.
  void TearDown() override {
    View().Serial1().Close();
    fw::testing::SerialPorts::Clear();
    fw::Locale::Reset();
    ViewTest::TearDown();
  }

  void Felderdelete() { View().Felderdelete(); }
  // A note as the clerk leaves it before Return in the quantity field.
  void FillPage(const char* client, const char* article) {
    Get<fw::GroupBox>("Groupnew").SetEnabled(true);
    Get<fw::TextField>("txKundeID").SetText(client);
    Get<fw::TextField>("txtDatenew").SetText("05.03.2026");
    Get<fw::TextField>("txtTimenew").SetText("07:45");
    // The blanks around 120 are deliberate: they show where the number is trimmed (`Docs` gets
    // "120") and where it is kept as typed (`Nr` gets " 120 "). `PageKept` compares the text with
    // its blanks.
    Get<fw::TextField>("txtNummer").SetText(" 120 ");
    Get<fw::ComboBox>("cboFahrzeug").SetText("BZ 123 AB");
    Get<fw::ComboBox>("cboArtikel").SetText(article);
    Get<fw::TextField>("txtArtikelID").SetText("");
    // The figures agree: 50 x 1,22 = 61. At 22 percent that is 1,00 net per unit and 50,00 net in
    // total, the values the stored rows are compared with.
    Get<fw::TextField>("txtGesamt").SetText("61");
    Get<fw::TextField>("txtIva").SetText("22");
    Get<fw::TextField>("txtPreisinkl").SetText("1,22");
    Get<fw::TextField>("txtM").SetText("50");
  }
  // Saves, answering the output window with `choice` (its index, 9 for
  // "Abbrechen", 10 for Escape); returns the entry it opened with.
  int Save(int choice) {
    // Stays -1 if the window never opens, so a comparison with a list index then fails.
    int opened = -1;
    // The handler is queued first because the window runs inside `Savenewexpress`. It captures
    // `opened` by reference, which works because the call returns before the local goes out of
    // scope.
    Expect::Modal<Saveform>([&](Saveform& w) {
      opened = w.cbolist().ListIndex();
      if (choice == 9) {
        w.btCancel().Push();
      } else if (choice == 10) {
        Sim::Key(w, "\x1b");
      } else {
        w.cbolist().SetListIndex(choice);
        Sim::Key(w, "\r");
      }
    });
    View().Savenewexpress();
    // Nothing pending means the window really opened and the handler was used up, so callers of
    // `Save` also assert that the note got as far as the output choice.
    EXPECT_EQ(Expect::PendingModals(), 0);
    return opened;
  }
  // The earlier total is spliced in as text and SQLite does the subtraction, so the result is a
  // string such as "1".
  std::string NewDocs() { return Shell("SELECT count(*) - " + docs_ + " FROM Docs"); }
  std::string NewRows() { return Shell("SELECT count(*) - " + rows_ + " FROM Docentries"); }
  std::string Number() { return Shell("SELECT Nummer FROM Nr WHERE Doc = 'Lieferschein'"); }
  // Counts the ESC/POS cut command, GS followed by "V". One cut ends one receipt, so the result is
  // the number of copies printed. `at` moves one byte past a match, or the same one would be found
  // again without end.
  int Cuts(const std::string& bytes) {
    int n = 0;
    for (std::size_t at = 0; (at = bytes.find("\x1dV", at)) != std::string::npos; ++at) ++n;
    return n;
  }
  // Together with `PageReset` this covers the two outcomes of a save. They are not exact
  // opposites: a half-cleared page fails both, so a test should ask for the state it wants and not
  // negate the other.
  bool PageKept() {
    return Get<fw::GroupBox>("Groupnew").Enabled() && Get<fw::TextField>("txtNummer").Text() == String(" 120 ") &&
           Get<fw::TextField>("txtM").Text() == String("50") &&
           Get<fw::ComboBox>("cboFahrzeug").Text() == String("BZ 123 AB");
  }
  bool PageReset() {
    return !Get<fw::GroupBox>("Groupnew").Enabled() && Get<fw::TextField>("txtNummer").Text().IsEmpty() &&
           Get<fw::TextField>("txtM").Text().IsEmpty() && Get<fw::ComboBox>("cboArtikel").Text().IsEmpty() &&
           Get<DWSearchField>("dSearch").Text().IsEmpty();
  }

  testsupport::PtyPair pair_;
  std::string docs_, rows_;
};

// One calculation: the four texts typed and what amount, price and quantity should read
// afterwards. The rate has no expected value of its own because `CalcExpress` must leave it as
// typed.
struct CalcCase {
  const char* name;
  const char *amount, *rate, *price, *quantity;  // typed
  const char *wantAmount, *wantPrice, *wantQuantity;
  bool menge3;
};

class CalcExpressTest : public ExpressTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(CalcExpressTest, FillsTheOneMissingValue) {
  const CalcCase& c = GetParam();
  // Set for true and false alike, so that a case doesn't depend on the value an earlier one left
  // in this shared setting.
  ZOVShared::Menge3 = c.menge3;
  Get<fw::TextField>("txtGesamt").SetText(c.amount);
  Get<fw::TextField>("txtIva").SetText(c.rate);
  Get<fw::TextField>("txtPreisinkl").SetText(c.price);
  Get<fw::TextField>("txtM").SetText(c.quantity);
  View().CalcExpress();
  EXPECT_EQ(Get<fw::TextField>("txtGesamt").Text().Utf8(), c.wantAmount);
  EXPECT_EQ(Get<fw::TextField>("txtIva").Text().Utf8(), c.rate);
  EXPECT_EQ(Get<fw::TextField>("txtPreisinkl").Text().Utf8(), c.wantPrice);
  EXPECT_EQ(Get<fw::TextField>("txtM").Text().Utf8(), c.wantQuantity);
}

// Examples: 50 / 1,6 = 31,25, or 31,250 with `Menge3`, which also gives the computed amount three
// places (20 x 1,55 = 31,000). The price comes out with three places, 50 / 20 = 2,500, and needs a
// rate, while the amount doesn't. With two values missing, or with all three present, nothing is
// changed, even where they disagree (50 x 1,22 is 61, not 60); refusing those is left to the save.
INSTANTIATE_TEST_SUITE_P(
    DeDE, CalcExpressTest,
    ::testing::Values(CalcCase{"quantity", "50", "22", "1,6", "", "50", "1,6", "31,25", false},
                      CalcCase{"quantity_three", "50", "22", "1,6", "", "50", "1,6", "31,250", true},
                      CalcCase{"price_three_decimals", "50", "22", "", "20", "50", "2,500", "20", false},
                      CalcCase{"amount_without_rate", "", "", "1,55", "20", "31,00", "1,55", "20", false},
                      CalcCase{"amount_three", "", "22", "1,55", "20", "31,000", "1,55", "20", true},
                      CalcCase{"all_three_disagree", "60", "22", "1,22", "50", "60", "1,22", "50", false},
                      CalcCase{"two_missing", "", "", "1,55", "", "", "1,55", "", false},
                      CalcCase{"price_needs_rate", "50", "", "", "20", "50", "", "20", false},
                      CalcCase{"not_numbers", "abc", "22", "x", "", "abc", "x", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One answer to the output window. `forInvoice` is the flag expected in both the header and the
// row, `label` the header's `Etikett`, and `cuts` the number of receipts; the two texts stay empty
// where nothing is saved.
struct ChoiceCase {
  const char* name;
  int choice;
  bool saved;
  const char* forInvoice;
  const char* label;
  int cuts;
};

class ExpressChoices : public ExpressTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ExpressChoices, StoresAndPrintsAsChosen) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(Save(c.choice), 0);  // an ordinary client: "Speichern + Drucken (Für Rechnung)"
  std::string printed = pair_.ReadFar();
  EXPECT_EQ(Cuts(printed), c.cuts);
  // The number on the receipt has two blanks before it, one from the label and one from the typed
  // " 120 ", plus the trailing one. Had the page been cleared before printing, the number would be
  // gone. The unit price printed is the net one.
  if (c.cuts > 0) {
    // Printed while the page still showed the note.
    EXPECT_NE(printed.find("Nummer - Numero:  120 \n"), std::string::npos);
    EXPECT_NE(printed.find("50 x 1,00 Euro\n"), std::string::npos);
  }
  // Three answers store nothing, but they leave the page differently: Escape goes back to the
  // note, while "Abbrechen" and printing alone clear it.
  if (!c.saved) {
    EXPECT_EQ(Number(), "117");
    EXPECT_EQ(NewDocs(), "0");
    EXPECT_EQ(NewRows(), "0");
    EXPECT_EQ(Shell("SELECT Lager FROM Artikel WHERE Artikel = 'Diesel'"), "100");
    EXPECT_TRUE(c.choice == 10 ? PageKept() : PageReset());
    return;
  }
  EXPECT_TRUE(PageReset());
  EXPECT_EQ(Number(), " 120 ");  // stored as typed
  EXPECT_EQ(NewDocs(), "1");
  EXPECT_EQ(NewRows(), "1");
  // The net amount is 61 / 1,22 = 50,00. `Erfasst` carries the note's own date at midnight, not
  // the typed time, and `Gedruckt` is filled even for the choices that send nothing to the receipt
  // printer. `Bezahlt` must be the integer 0, hence the `typeof`. The shell shows NULL and empty
  // text alike, so `Mitarbeiter` may be either.
  EXPECT_EQ(Shell("SELECT Nummer, Datum, Beginntransport, KundeID, Jahr, Monat, grundbetrag1, ivasatz1, "
                  "gesamtbetrag, totale, Doctyp, forinvoice, typeof(Bezahlt), Bezahlt, Mitarbeiter, Etikett, Erfasst, "
                  "Gedruckt FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)"),
            std::string("120|05.03.2026|05.03.2026 07:45|9001|2026|3|50,00|22|50,00|61,00|Lieferschein|") +
                c.forInvoice + "|integer|0||" + c.label + "|05.03.2026 00:00|05.03.2026");
  // The address block holds line breaks, which are turned into slashes to keep the shell's answer
  // on one line. Name and street are followed by three breaks; the client's `Firma` doesn't
  // appear.
  EXPECT_EQ(Shell("SELECT replace(Kunde, char(10), '/') FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)"),
            "Ober Hans/Weg 2///");
  // The comparison of `RefID` with the newest header gives 1 when the row belongs to it. `Gesamt`
  // is net and `Gesamtinkl` gross; the gross total has three places here (61,000) but two in the
  // header (61,00).
  EXPECT_EQ(Shell("SELECT RefID = (SELECT max(ID) FROM Docs), KundeID, Datum, ArtikelID, Artikel, Menge, Einzelpreis, "
                  "Iva, Preisinkl, Gesamt, Gesamtinkl, DDT, DDTFahrzeug, forinvoice FROM Docentries "
                  "WHERE ID = (SELECT max(ID) FROM Docentries)"),
            std::string("1|9001|05.03.2026||Diesel|50,00|1,00|22|1,22|50,00|61,000||BZ 123 AB|") + c.forInvoice)
      << "an existing article keeps the row's article ID as the page had it (empty here)";
  // The stock moved once; prices and rate are the note's.
  EXPECT_EQ(Shell("SELECT Lager, Preis, Mwst, Preismit, Data FROM Artikel WHERE Artikel = 'Diesel'"),
            "50|1,00|22|1,22|01.01.2026");
  // The save must not add a counter row under another document name; the kinds listed are allowed
  // to exist.
  EXPECT_EQ(Shell("SELECT count(*) FROM Nr WHERE Doc <> 'Lieferschein' AND Doc NOT IN "
                  "('Rechnung', 'Angebot', 'Auftrag', 'FatturaPA')"),
            "0");
}

// Saving with printing gives two receipts, printing alone gives one. Entry 5 stores the note for
// invoicing like entry 0 but sends nothing to the receipt printer. 9 and 10 are no list entries
// but the codes `Save` uses for the button and Escape.
INSTANTIATE_TEST_SUITE_P(
    Choices, ExpressChoices,
    ::testing::Values(ChoiceCase{"save_print_invoice", 0, true, "1", "Zu Fakturieren", 2},
                      ChoiceCase{"save_print_statement", 1, true, "0", "Nur für Kontoauszug", 2},
                      ChoiceCase{"save_invoice", 2, true, "1", "Zu Fakturieren", 0},
                      ChoiceCase{"save_statement", 3, true, "0", "Nur für Kontoauszug", 0},
                      ChoiceCase{"print_only", 4, false, "", "", 1},
                      ChoiceCase{"save_a5", 5, true, "1", "Zu Fakturieren", 0},
                      ChoiceCase{"cancel", 9, false, "", "", 0}, ChoiceCase{"back", 10, false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Return in the quantity field: the quantity from amount and price, then
// the save, as the clerk does it.
TEST_F(ExpressTest, ReturnInTheQuantityFieldComputesAndSaves) {
  // Empty, so that Return has to compute it: 61 / 1,22 = 50. The stored `Gesamt` is 50,00 as well,
  // but that is the net amount.
  Get<fw::TextField>("txtM").SetText("");
  // Queued here and not through `Save`, because this time the key press starts the saving, not a
  // direct call.
  Expect::Modal<Saveform>([](Saveform& w) {
    w.cbolist().SetListIndex(2);
    Sim::Key(w, "\r");
  });
  Sim::Key(Get<fw::TextField>("txtM"), "\r");
  EXPECT_EQ(Expect::PendingModals(), 0);
  EXPECT_EQ(Shell("SELECT Menge, Gesamt FROM Docentries WHERE ID = (SELECT max(ID) FROM Docentries)"), "50,00|50,00");
  EXPECT_TRUE(PageReset());
}

// The clerk's road: the client taken over from the search field with
// Return, the note typed, Return in the quantity field, "OK": the note is
// stored with the next number and its receipt printed.
TEST_F(ExpressTest, ClientTakenOverThenNoteSavedAndPrinted) {
  // The page filled by `SetUp` is cleared and its group disabled, so that whatever the fields hold
  // later came from taking the client over.
  FixToday();
  Felderdelete();
  Get<fw::GroupBox>("Groupnew").SetEnabled(false);
  // Loading the documents sets `CurrentID`; Return in the search field then takes that client into
  // the note.
  View().LoadDoks("9001", false, {});
  ASSERT_EQ(View().CurrentID, String("9001"));
  DWSearchField& search = Get<DWSearchField>("dSearch");
  Sim::Key(search, "\r");
  EXPECT_EQ(search.Text(), String("Ober Hans"));
  EXPECT_TRUE(Get<fw::GroupBox>("Groupnew").Enabled());
  EXPECT_EQ(Get<fw::TextField>("txKundeID").Text(), String("9001"));
  // The number proposed is the counter plus one, 117 + 1. The counter itself moves when the note
  // is saved.
  EXPECT_EQ(Get<fw::TextField>("txtNummer").Text(), String("118"));
  EXPECT_EQ(Get<fw::TextField>("txtDatenew").Text(), DateToText(fw::New<fw::Date>()));
  EXPECT_FALSE(Get<fw::TextField>("txtTimenew").Text().IsEmpty());
  EXPECT_EQ(window_->Focus(), &Get<fw::ComboBox>("cboFahrzeug"));
  fw::ComboBox& articles = Get<fw::ComboBox>("cboArtikel");
  // The list holds the fixture's own articles as well as the two seeded here. Diesel in second
  // place shows that the new rows are sorted in, not appended.
  ASSERT_GE(articles.ListCount(), 4);
  EXPECT_EQ(articles.List(0), String("Bleifrei Super/Super s. Pb"));
  EXPECT_EQ(articles.List(1), String("Diesel"));
  EXPECT_EQ(articles.List(2), String("Diesel Plus/Blu Diesel"));
  EXPECT_EQ(Get<fw::ComboBox>("cboFahrzeug").ListCount(), 0);  // no earlier notes

  Get<fw::ComboBox>("cboFahrzeug").SetText("BZ 123 AB");
  articles.SetText("Diesel");
  Get<fw::TextField>("txtGesamt").SetText("61");
  Get<fw::TextField>("txtIva").SetText("22");
  Get<fw::TextField>("txtPreisinkl").SetText("1,22");
  Expect::Modal<Saveform>([](Saveform& w) {
    EXPECT_EQ(w.cbolist().ListIndex(), 0);
    Sim::Key(w, "\r");
  });
  // The quantity is still empty, so this one key computes 50, opens the window and, with the first
  // entry confirmed, saves and prints two copies.
  Sim::Key(Get<fw::TextField>("txtM"), "\r");
  EXPECT_EQ(Expect::PendingModals(), 0);
  // No blanks this time: the number is the page's own proposal, stored as it stood in the field.
  EXPECT_EQ(Number(), "118");
  EXPECT_EQ(Shell("SELECT Nummer, Monat, totale FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)"),
            "118|" + std::to_string(fw::New<fw::Date>()->Month()) + "|61,00");
  std::string printed = pair_.ReadFar();
  EXPECT_EQ(Cuts(printed), 2);
  EXPECT_NE(printed.find("Nummer - Numero: 118\n"), std::string::npos);
  EXPECT_TRUE(PageReset());
  // The next client's vehicle list holds the vehicle of this note.
  View().LoadDoks("9001", false, {});
  Sim::Key(search, "\r");
  ASSERT_EQ(Get<fw::ComboBox>("cboFahrzeug").ListCount(), 1);
  EXPECT_EQ(Get<fw::ComboBox>("cboFahrzeug").List(0), String("BZ 123 AB"));
}

TEST_F(ExpressTest, UnknownClientIsRefused) {
  Get<fw::GroupBox>("Groupnew").SetEnabled(false);
  View().LoadDoks("9001", false, {});
  // The client is deleted after it was loaded, so `CurrentID` still names 9001 but the lookup on
  // Return finds no row. The note must then stay disabled.
  ASSERT_EQ(Shell("DELETE FROM Clients WHERE ID = 9001"), "");
  Expect::Message().Answer(1);
  Sim::Key(Get<DWSearchField>("dSearch"), "\r");
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(), "Fehler!");
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "ID Fehlerhaft von Kunden!");
  EXPECT_FALSE(Get<fw::GroupBox>("Groupnew").Enabled());
}

// One Return in the article or code field, with the texts, focus and quantity expected afterwards.
// `articleIDOf` is an article's name, since IDs are given out by the database; a leading "=" marks
// a literal ID instead.
struct LookupCase {
  const char* name;
  const char* field;  // where Return is pressed
  const char* typed;
  const char *rate, *price, *articleIDOf, *article;  // articleIDOf: "" for none
  const char* focus;
  bool quantityEmptied;
};

class ExpressLookup : public ExpressTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ExpressLookup, ReturnLooksTheArticleUp) {
  const LookupCase& c = GetParam();
  // Diesel becomes a fuel with a code, and Öl is added with no rate and an empty gross price, to
  // show what the lookup puts in place of missing values.
  ASSERT_EQ(Shell("UPDATE Artikel SET isTreibstoff = 1, Code = 'D1' WHERE Artikel = 'Diesel';"
                  "INSERT INTO Artikel (Artikel, Preismit, Code) VALUES ('Öl', '', 'OL');"),
            "");
  // These values match no article, so the checks can tell a field that was overwritten from one
  // left alone.
  Get<fw::TextField>("txtArtikelID").SetText("77");
  Get<fw::TextField>("txtIva").SetText("10");
  Get<fw::TextField>("txtPreisinkl").SetText("9,99");
  fw::RectControl& field = Get<fw::RectControl>(c.field);
  // The cases name either a text field or the article box. The box is not a `TextField`, so the
  // cast gives null and the text goes into `cboArtikel`.
  if (auto* text = dynamic_cast<fw::TextField*>(&field)) text->SetText(c.typed);
  else Get<fw::ComboBox>("cboArtikel").SetText(c.typed);
  Sim::Key(field, "\r");
  EXPECT_EQ(Get<fw::TextField>("txtIva").Text().Utf8(), c.rate);
  EXPECT_EQ(Get<fw::TextField>("txtPreisinkl").Text().Utf8(), c.price);
  // "=77": the ID the field held before; else the ID of the named article.
  std::string id = c.articleIDOf[0] == '=' ? std::string(c.articleIDOf + 1)
                   : *c.articleIDOf ? Shell(std::string("SELECT ID FROM Artikel WHERE Artikel = '") + c.articleIDOf + "'")
                                    : std::string();
  EXPECT_EQ(Get<fw::TextField>("txtArtikelID").Text().Utf8(), id);
  EXPECT_EQ(Get<fw::ComboBox>("cboArtikel").Text().Utf8(), c.article);
  EXPECT_EQ(window_->Focus(), &Get<fw::RectControl>(c.focus));
  // The quantity starts at 50. Finding an article empties it, so it will be computed anew from
  // that article's price; a failed lookup leaves it.
  EXPECT_EQ(Get<fw::TextField>("txtM").Text().IsEmpty(), c.quantityEmptied);
}

// A name leads on to the amount, a code to the quantity, and a failed code search to the article
// box. The two also differ on failure: an unknown name empties the article ID, while an unknown or
// blank code keeps 77. Names are matched with case, so "diesel" doesn't find "Diesel".
INSTANTIATE_TEST_SUITE_P(
    Articles, ExpressLookup,
    ::testing::Values(
        LookupCase{"name_fuel", "cboArtikel", "Diesel", "20", "1,20", "Diesel", "Diesel", "txtGesamt", true},
        LookupCase{"name_article", "cboArtikel", "Wäsche", "22", "6,10", "Wäsche", "Wäsche", "txtGesamt", true},
        // No stored rate: the preference (22 unset); no gross price: 0.
        LookupCase{"name_without_rate", "cboArtikel", "Öl", "22", "0,00", "Öl", "Öl", "txtGesamt", true},
        LookupCase{"name_unknown", "cboArtikel", "diesel", "10", "9,99", "", "diesel", "txtGesamt", false},
        LookupCase{"code", "txtCodesuche", "D1", "20", "1,20", "Diesel", "Diesel", "txtM", true},
        // By code a missing rate stays empty and a missing price keeps the field.
        LookupCase{"code_without_rate", "txtCodesuche", "OL", "", "9,99", "Öl", "Öl", "txtM", true},
        LookupCase{"code_unknown", "txtCodesuche", "XX", "10", "9,99", "=77", "Diesel", "cboArtikel", false},
        LookupCase{"code_blank", "txtCodesuche", "  ", "10", "9,99", "=77", "Diesel", "cboArtikel", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExpressTest, LookupLabelsTellFuelFromArticle) {
  ASSERT_EQ(Shell("UPDATE Artikel SET isTreibstoff = 1 WHERE Artikel = 'Diesel'"), "");
  fw::ComboBox& article = Get<fw::ComboBox>("cboArtikel");
  // The article comes first and the fuel second, so the test also shows that the label made
  // visible by one lookup is hidden again by the next.
  article.SetText("Wäsche");
  Sim::Key(article, "\r");
  EXPECT_TRUE(Get<fw::Label>("lbisArtikel").Visible());
  EXPECT_EQ(Get<fw::Label>("lbArtikel").Text(), String("Artikel und Leistungen"));
  article.SetText("Diesel");
  Sim::Key(article, "\r");
  EXPECT_FALSE(Get<fw::Label>("lbisArtikel").Visible());
  EXPECT_EQ(Get<fw::Label>("lbArtikel").Text(), String("Treibstoffart"));
}

// Return in the amount fields writes their number formats and fills the
// missing value; typing an amount empties the quantity.
TEST_F(ExpressTest, AmountFieldsFormatAndCompute) {
  // Under this setting the checks below expect two places in the amount (61,00) and three in the
  // price (0,000).
  ZOVShared::Kommas = 3;
  fw::TextField& amount = Get<fw::TextField>("txtGesamt");
  fw::TextField& price = Get<fw::TextField>("txtPreisinkl");
  amount.SetText("");
  // The quantity held 50 from `FillPage`; the first character typed into the amount already
  // empties it, because it no longer fits.
  Sim::Type(amount, "6");
  EXPECT_EQ(Get<fw::TextField>("txtM").Text(), String(""));
  Sim::Type(amount, "1");
  Sim::Key(amount, "\r");
  EXPECT_EQ(amount.Text(), String("61,00"));
  EXPECT_EQ(Get<fw::TextField>("txtM").Text(), String("50,00"));  // 61 / 1,22
  amount.SetText("");  // nothing left to compute the price from
  price.SetText("abc");
  // Text that is no number is written back as zero in the price format. This happens on Return in
  // the field; `CalcExpress` called directly leaves such text alone.
  Sim::Key(price, "\r");
  EXPECT_EQ(price.Text(), String("0,000"));
  fw::TextField& rate = Get<fw::TextField>("txtIva");
  rate.SetText("7");
  Sim::Key(rate, "\r");
  EXPECT_EQ(rate.Text(), String("7"));
  EXPECT_EQ(window_->Focus(), &price);
}

TEST_F(ExpressTest, AccountOnlyClientStartsWithoutInvoice) {
  FillPage("9002", "Diesel");
  // With `onlykonto` set the window opens on entry 1, save and print for the statement, instead of
  // entry 0. Escape keeps the result free of any saving.
  EXPECT_EQ(Save(10), 1);
  EXPECT_TRUE(PageKept());
}

// One field of the otherwise valid note is replaced by `value`, so the message can come from that
// check alone.
struct RefusedCase {
  const char* name;
  const char* field;
  const char* value;
  const char* message;
};

class ExpressRefused : public ExpressTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused check shows its message, asks nothing and keeps the page.
TEST_P(ExpressRefused, ChecksBeforeTheWindow) {
  const RefusedCase& c = GetParam();
  Get<fw::TextField>(c.field).SetText(c.value);
  Expect::Message().Answer(1);
  View().Savenewexpress();
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(), c.message);
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(Number(), "117");
  EXPECT_TRUE(Get<fw::GroupBox>("Groupnew").Enabled());
}

// A rate of 0 counts as missing, just like an empty quantity or a price that can't be read. 31.02.
// has the form of a date but doesn't exist. "5O" ends in the letter O: it gets its own message,
// which quotes the text, instead of the one for missing data. The disagreeing note is off by a
// whole unit, 61,00 against 60,00.
INSTANTIATE_TEST_SUITE_P(
    Checks, ExpressRefused,
    ::testing::Values(
        RefusedCase{"bad_date", "txtDatenew", "31.02.2026", "Das eigegebene Datum ist nicht gültig!"},
        RefusedCase{"rate_zero", "txtIva", "0", "Es fehlen Daten zur vollständigen Berechnung! Bitte kontrollieren!"},
        RefusedCase{"no_quantity", "txtM", "", "Es fehlen Daten zur vollständigen Berechnung! Bitte kontrollieren!"},
        RefusedCase{"no_price", "txtPreisinkl", "abc", "Es fehlen Daten zur vollständigen Berechnung! Bitte kontrollieren!"},
        RefusedCase{"no_amount", "txtGesamt", "", "Es fehlen Daten zur vollständigen Berechnung! Bitte kontrollieren!"},
        // The counter stands at 117: a lower number would move it back.
        RefusedCase{"number_below_the_counter", "txtNummer", "5",
                    "Die Nummer 5 ist schon vergeben oder kleiner als der Zähler der Lieferscheine (117). Nächste "
                    "freie Nummer: 118."},
        RefusedCase{"number_no_number", "txtNummer", "12a",
                    "Die Nummer \"12a\" ist keine gültige Nummer. Nächste freie Nummer: 118."},
        RefusedCase{"amount_price_quantity_disagree", "txtGesamt", "60",
                    "Betrag, Preis und Menge passen nicht zusammen: 50,00 x 1,22 ergibt 61,00, eingegeben ist 60,00. "
                    "Bitte korrigieren (eine geleerte Menge wird berechnet)."},
        RefusedCase{"typed_text_no_number", "txtM", "5O", "\"5O\" ist keine Zahl. Bitte korrigieren!"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the page computes itself is saved: each of amount, price and
// quantity filled from the other two in its format brings them within half
// a unit of its last place (times the other factor) of each other. Figures
// further apart are refused.
struct FitCase {
  const char* name;
  const char *amount, *price, *quantity;  // typed; an empty one is computed
  bool menge3;
  bool saved;
};

class ExpressFits : public ExpressTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ExpressFits, ThePagesOwnCalculationIsSaved) {
  const FitCase& c = GetParam();
  ZOVShared::Menge3 = c.menge3;
  Get<fw::TextField>("txtGesamt").SetText(c.amount);
  Get<fw::TextField>("txtPreisinkl").SetText(c.price);
  Get<fw::TextField>("txtM").SetText(c.quantity);
  // Fills the one empty field. Where all three are typed it changes nothing, so those cases test
  // the tolerance of the save itself.
  View().CalcExpress();
  // The quantity as the note stores it: in the quantity format.
  const std::string quantity = FormatQuantity(AmountValue(Get<fw::TextField>("txtM").Text())).Utf8();
  if (c.saved) {
    Save(2);
    EXPECT_EQ(NewDocs(), "1");
    EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE RefID = (SELECT max(ID) FROM Docs)"), quantity);
  } else {
    Expect::Message().Answer(1);
    View().Savenewexpress();
    ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
    // `rfind` with start 0 can match at the beginning only, so this tests the start of the
    // message; the figures after it differ from case to case.
    EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8().rfind("Betrag, Preis und Menge passen nicht "
                                                                            "zusammen: ", 0),
              0u);
    EXPECT_EQ(NewDocs(), "0");
    EXPECT_TRUE(Get<fw::GroupBox>("Groupnew").Enabled());
  }
  ZOVShared::Menge3 = false;
}

// With a price of 15,01 half a unit of a two-place quantity is worth 0,005 x 15,01 = 0,075. 3,33 x
// 15,01 = 49,983 is 0,067 away from 50,05 and passes, but 0,077 away from 50,06 and fails. With
// 1000 units half a place of the price is worth 0,5: 1235 is 0,44 off and passes, 1236 is 1,44 off
// and fails. The last case shows that a single cent is too much when price and quantity are both
// 1,00.
INSTANTIATE_TEST_SUITE_P(
    DeDE, ExpressFits,
    ::testing::Values(
        // 50 / 15,01 = 3,3311: 3,33 x 15,01 = 49,98.
        FitCase{"quantity_computed", "50,00", "15,01", "", false, true},
        FitCase{"quantity_computed_three_places", "50,00", "15,01", "", true, true},
        // 50,05 / 15,01 = 3,3344 gives 3,33 too; 50,06 / 15,01 = 3,3351 gives 3,34.
        FitCase{"quantity_typed_as_computed", "50,05", "15,01", "3,33", false, true},
        FitCase{"quantity_a_place_off", "50,06", "15,01", "3,33", false, false},
        FitCase{"quantity_typed_otherwise", "50,00", "15,01", "3,30", false, false},
        // 1234,56 / 1000 = 1,23456 gives 1,235: 1000 x 1,235 = 1235.
        FitCase{"price_computed", "1234,56", "", "1000", false, true},
        FitCase{"price_typed_a_place_off", "1234,56", "1,236", "1000", false, false},
        FitCase{"amount_computed", "", "15,015", "3,33", false, true},
        FitCase{"a_cent_off_a_small_note", "1,01", "1,00", "1,00", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A number above the counter that a delivery note already has is refused
// too; amounts that agree within a cent are saved.
TEST_F(ExpressTest, UsedNumbersAreRefusedTheCounterNeverGoesBack) {
  ASSERT_EQ(Shell("INSERT INTO Docs (Nummer, Doctyp, KundeID) VALUES ('120', 'Lieferschein', '9001');"), "");
  // Counted again, because the note just inserted would otherwise show up as a new one.
  docs_ = Shell("SELECT count(*) FROM Docs");
  Expect::Message().Answer(1);
  View().Savenewexpress();
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(),
            "Die Nummer 120 ist schon vergeben oder kleiner als der Zähler der Lieferscheine (117). Nächste freie "
            "Nummer: 118.");
  EXPECT_EQ(NewDocs(), "0");
  Get<fw::TextField>("txtNummer").SetText("121");
  // 50 x 1,22 = 61,00 is half a cent from this amount, which is close enough to save.
  Get<fw::TextField>("txtGesamt").SetText("61,005");
  Save(2);
  EXPECT_EQ(NewDocs(), "1");
  EXPECT_EQ(Number(), "121");
}

TEST_F(ExpressTest, NothingHappensBeforeAClientIsTakenOver) {
  // The disabled group is what marks a page without a client. No window or message is queued,
  // since the save must return before asking anything.
  Get<fw::GroupBox>("Groupnew").SetEnabled(false);
  View().Savenewexpress();
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_TRUE(fw::testing::Recorded::Messages().empty());
}

// The article name is checked before the number is stored: nothing is
// stored or printed and the page keeps the note.
TEST_F(ExpressTest, MissingArticleNameStoresNothing) {
  // Blanks count as no name. `Save` still expects its window, so this check comes after the output
  // choice, and entry 0 would have printed had it passed.
  Get<fw::ComboBox>("cboArtikel").SetText("   ");
  Expect::Message().Answer(1);
  Save(0);
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(), "Fehlende Eingabe!");
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Achtung! Es fehlt ein Artikelname!");
  EXPECT_EQ(Number(), "117");
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(pair_.ReadFar(200), "");
  EXPECT_TRUE(Get<fw::GroupBox>("Groupnew").Enabled());
  EXPECT_EQ(Get<fw::TextField>("txtM").Text(), String("50"));
}

// A new name creates the article; its ID is the row's, its stock starts at
// minus the quantity only when delivery notes move stock, and it moves once.
TEST_F(ExpressTest, NewArticleIsCreatedAndItsIDStored) {
  // The two names differ in case only. The second pass therefore creates an article of its own
  // instead of updating the first, and its stock shows the effect of the counter's `Lager` flag
  // alone.
  for (bool stock : {true, false}) {
    SCOPED_TRACE(stock);
    Shell(std::string("UPDATE Nr SET Lager = ") + (stock ? "1" : "0") + " WHERE Doc = 'Lieferschein'");
    String name = stock ? "AdBlue 10l" : "adblue 10l";  // the match is exact
    FillPage("9001", name.Utf8().c_str());
    // The first pass also moved the counter to 120, so the next note needs a higher number.
    if (!stock) Get<fw::TextField>("txtNummer").SetText("121");  // 120 is used now
    Save(2);
    std::string id = Shell("SELECT ID FROM Artikel WHERE Artikel = '" + name.Utf8() + "'");
    ASSERT_NE(id, "");
    // Unlike an existing article, for which the row keeps the page's ID, a new one passes its
    // fresh ID on to the stored row.
    EXPECT_EQ(Shell("SELECT ArtikelID FROM Docentries WHERE ID = (SELECT max(ID) FROM Docentries)"), id);
    // `quote` tells NULL from empty text and shows that the stock is stored as text. From nothing,
    // one movement of 50 gives -50; a second would give -100. `Data` is the note's date here.
    EXPECT_EQ(Shell("SELECT quote(Lager), Preis, Mwst, Preismit, Data FROM Artikel WHERE ID = " + id),
              std::string(stock ? "'-50'" : "NULL") + "|1,00|22|1,22|05.03.2026");
  }
  EXPECT_EQ(Shell("SELECT count(*) FROM Nr WHERE Doc = 'Ddt'"), "0");
}

TEST_F(ExpressTest, ArticleWithoutStockKeepsIt) {
  FillPage("9001", "Wäsche");
  Save(3);
  // `NoLager` protects the stock alone: 7 stays, while the net price drops from 5,00 to 1,00 and
  // the gross price to 1,22.
  EXPECT_EQ(Shell("SELECT Lager, Preis, Mwst, Preismit FROM Artikel WHERE Artikel = 'Wäsche'"), "7|1,00|22|1,22");
}

// `article` decides which statement is reached: an existing name leads to an update of `Artikel`,
// a new one to an insert.
struct FailureCase {
  const char* name;
  const char* trigger;  // makes one statement of the save fail
  const char* article;
};

class ExpressFailure : public ExpressTest, public ::testing::WithParamInterface<FailureCase> {};

// Any failing statement rolls back the number, the header, the row and the
// article; the failure is shown; nothing is printed; the page keeps the note.
TEST_P(ExpressFailure, RollsBackEverything) {
  const FailureCase& c = GetParam();
  // Created after `SetUp`, whose own statements on `Nr` and `Artikel` would otherwise set some of
  // these triggers off.
  ASSERT_EQ(Shell(c.trigger), "");
  FillPage("9001", c.article);
  Get<fw::TextField>("txtArtikelID").SetText("");
  // The count catches an article left behind, the joined stock and price texts catch one that was
  // changed.
  const std::string articles = Shell("SELECT count(*), group_concat(Lager || Preis) FROM Artikel");
  // Three answers are queued because a failure may show more than one message; at least one is
  // required below, and those left over are dropped by `ClearDialogs`.
  for (int i = 0; i < 3; ++i) Expect::Message().Answer(1);
  Save(0);
  EXPECT_GE(fw::testing::Recorded::Messages().size(), 1u);
  EXPECT_EQ(Number(), "117");
  EXPECT_EQ(NewDocs(), "0");
  EXPECT_EQ(NewRows(), "0");
  EXPECT_EQ(Shell("SELECT count(*), group_concat(Lager || Preis) FROM Artikel"), articles);
  EXPECT_EQ(pair_.ReadFar(200), "");
  EXPECT_TRUE(PageKept());
  EXPECT_EQ(Get<fw::TextField>("txtArtikelID").Text(), String(""));
  Expect::ClearDialogs();
  // Without the fault the same note saves.
  ASSERT_EQ(Shell("DROP TRIGGER fault"), "");
  // Saved from the page as it stands, without filling it again, which proves that the failed
  // attempt left a complete note. The number is still accepted because the rollback put the
  // counter back to 117.
  Save(2);
  EXPECT_EQ(NewDocs(), "1");
  EXPECT_EQ(Number(), " 120 ");
}

// One case for each table the save writes to, with inserting and updating an article kept apart.
// All the triggers share the name `fault`, so the test can drop whichever one it created.
INSTANTIATE_TEST_SUITE_P(
    Statements, ExpressFailure,
    ::testing::Values(
        FailureCase{"header", "CREATE TRIGGER fault BEFORE INSERT ON Docs BEGIN SELECT RAISE(ABORT, 'no'); END;",
                    "Diesel"},
        FailureCase{"row", "CREATE TRIGGER fault BEFORE INSERT ON Docentries BEGIN SELECT RAISE(ABORT, 'no'); END;",
                    "Neu 1"},
        FailureCase{"article_update",
                    "CREATE TRIGGER fault BEFORE UPDATE OF Lager ON Artikel BEGIN SELECT RAISE(ABORT, 'no'); END;",
                    "Diesel"},
        FailureCase{"article_insert",
                    "CREATE TRIGGER fault BEFORE INSERT ON Artikel BEGIN SELECT RAISE(ABORT, 'no'); END;", "Neu 2"},
        FailureCase{"number", "CREATE TRIGGER fault BEFORE UPDATE ON Nr BEGIN SELECT RAISE(ABORT, 'no'); END;",
                    "Diesel"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace doctest

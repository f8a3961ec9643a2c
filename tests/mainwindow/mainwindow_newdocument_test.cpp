// The new-document dialog driven through the test seam on a real database:
// numbering, the client hand-over in its three modes, the date check, and
// the type box that looks a number up only for a chosen or confirmed type.
#include "common/DateTexts.h"
#include "controls/ActionBar.h"
#include "controls/DWSearchField.h"
#include "controls/LibraryListbox.h"
#include "documents/Dokucontrol.h"
#include "fw/ComboBox.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "fw/SQLiteDatabase.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "mainwindow/NewClient.h"
#include "mainwindow_test_util.h"
#include "registry/Listencontrol.h"
#include "support/Keys.h"

namespace {

using namespace mwtest;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

class NewDocument : public MainWindowTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    anna_ = Insert("Clients", {{"Name", "Anna Berger"}, {"Adresse", "Hauptstr. 1"}, {"Adresse2", "39100 Bozen"},
                               {"Zahlungsbedingungen", "30"}, {"MwStNummer", "IT123"}, {"Steuernummer", "BRGNNA"}});
    bruno_ = Insert("Clients", {{"Name", "Bruno Moser"}, {"Adresse", "Gasse 2"}, {"Zahlungsbedingungen", "0"}});
    Insert("Nr", {{"Doc", "Rechnung"}, {"Nummer", "41"}});
  }
  static void Pick(NewClient& d, std::int64_t client) {
    fw::Listbox& list = d.Controlneu().Liste();
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Cell(i, 0) == fw::Str(client)) list.SetListIndex(i);
  }
  // Another program holding the database: `other` (connected on the first
  // call) keeps a write begun; this connection waits for it only briefly.
  void Hold(fw::SQLiteDatabase& other) {
    DB().SetBusyTimeout(100);
    ASSERT_TRUE(other.IsConnected() || other.Connect());
    ASSERT_TRUE(other.BeginTransaction());
    ASSERT_TRUE(other.SQLExecute("UPDATE Firma SET Firma = Firma"));
  }
  static int NrRows(const String& type) {
    return static_cast<int>(Column("SELECT Doc FROM Nr WHERE Doc = ?", {type}).size());
  }
  std::int64_t anna_ = 0, bruno_ = 0;
};

TEST_F(NewDocument, SuggestedOrTypedNumbersCreateTheDocumentForTheChosenClient) {
  struct Case {
    const char* name;
    const char* typed;  // nullptr: keep the suggestion
    const char* suggested;
    const char* stored;
  };
  const Case cases[] = {
      {"suggestion", nullptr, "42", "42"},
      {"typed number", "100", "43", "100"},
      {"emptied field", "", "101", "101"},
      {"not a number", "abc", "102", "102"},
  };
  Invoiceform& w = OpenOn("Rechnung");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    String seen;
    Expect::Modal<NewClient>([&](NewClient& d) {
      EXPECT_EQ(d.Title().Utf8(), "Neues Dokument erstellen für ausgewählten Kunden");
      EXPECT_EQ(d.Header().HeaderText().Utf8(), "Neues Dokument");
      EXPECT_TRUE(d.cboTyp().Visible() && d.txNummer().Visible() && d.txtDatum().Visible());
      seen = d.txNummer().Text();
      if (c.typed) d.txNummer().SetText(c.typed);
      Pick(d, anna_);
      d.btnOK().Push();
    });
    w.Doks().CreateDocument();
    EXPECT_EQ(seen.Utf8(), c.suggested);
    EXPECT_EQ(One("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'").Utf8(), c.stored);
    EXPECT_EQ(One("SELECT Nummer FROM Docs ORDER BY ID DESC LIMIT 1").Utf8(), c.stored);
  }
  // The last document: the client's data, the period of today, due in 30 days.
  const auto today = fw::New<fw::Date>();
  const String id = One("SELECT max(ID) FROM Docs");
  auto col = [&](const char* name) { return One("SELECT " + String(name) + " FROM Docs WHERE ID = ?", {id}).Utf8(); };
  EXPECT_EQ(col("Doctyp"), "Rechnung");
  EXPECT_EQ(col("KundeID"), std::to_string(anna_));
  EXPECT_EQ(col("Kunde"), "Anna Berger\nHauptstr. 1\n39100 Bozen\n");
  EXPECT_EQ(col("Datum"), DateToText(today).Utf8());
  EXPECT_EQ(col("jahr"), ThisYearText().Utf8());
  EXPECT_EQ(col("Faellig"), AddDays(today, 30).Utf8());
  EXPECT_EQ(col("PIVA"), "IT123");
  EXPECT_EQ(col("STRNummer"), "BRGNNA");
  EXPECT_EQ(One("SELECT count(*) FROM Docs WHERE Bezahlt = 0 AND ID = ?", {id}).Utf8(), "1");
  // The workspace shows the new document selected in its section.
  EXPECT_EQ(w.Doks().SelTyp.Utf8(), "Rechnung");
  fw::Listbox& list = w.Doks().DokListe();
  ASSERT_GE(list.ListIndex(), 0);
  EXPECT_EQ(w.Doks().RowKey(list.ListIndex()).id.Utf8(), id.Utf8());
  EXPECT_EQ(w.Doks().txtKundenID().Text().Utf8(), std::to_string(anna_));
}

// An offer's number is proposed as the offer will be stored: the year of
// the document's date, "/" and the running number; the year follows the
// date typed, and the number kept or typed in that form is the one used.
TEST_F(NewDocument, AnOffersNumberIsProposedInTheFormItIsStoredWith) {
  Insert("Nr", {{"Doc", "Angebot"}, {"Nummer", "0"}});
  Invoiceform& w = OpenOn("Angebot");
  const String year = ThisYearText();
  struct Case {
    const char* name;
    const char* date;   // typed into the date field; nullptr: today as shown
    const char* typed;  // typed over the proposal; nullptr: kept
    String proposed, stored;
  };
  const Case cases[] = {
      {"today", nullptr, nullptr, year + "/1", year + "/1"},
      {"another year's date", "03.02.2024", nullptr, "2024/2", "2024/2"},
      {"typed in the stored form", nullptr, "2026/9", year + "/3", year + "/9"},
      {"typed as a plain number", nullptr, "12", year + "/10", year + "/12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    String seen;
    Expect::Modal<NewClient>([&](NewClient& d) {
      if (c.date) d.txtDatum().SetText(c.date);
      seen = d.txNummer().Text();
      if (c.typed) d.txNummer().SetText(c.typed);
      Pick(d, anna_);
      d.btnOK().Push();
    });
    w.Doks().CreateDocument();
    EXPECT_EQ(seen.Utf8(), c.proposed.Utf8());
    EXPECT_EQ(One("SELECT Nummer FROM Docs ORDER BY ID DESC LIMIT 1").Utf8(), c.stored.Utf8());
  }
  EXPECT_EQ(One("SELECT Nummer FROM Nr WHERE Doc = 'Angebot'").Utf8(), "12");
}

// While another program holds the database no number can be read for a
// type without a numbering row (the row would have to be made): after
// "Datenbank belegt" the dialog proposes no number (never a 0) and says why
// under the number field; OK once the database is free gives the document
// the type's real next number, and a type looked up again then shows its
// number.
TEST_F(NewDocument, ANumberThatCannotBeReadIsNotProposedAndOKNumbersTheDocumentLater) {
  Invoiceform& w = OpenOn("Angebot");
  fw::SQLiteDatabase other{DB().DatabaseFile()};
  Hold(other);
  const String busy("Datenbank belegt");
  auto shownWhy = [](NewClient& d) {
    fw::Label& why = d.lbNummerFehlt();
    EXPECT_TRUE(why.Visible());
    EXPECT_EQ(why.Text().Utf8(), "Datenbank belegt: Nummer wird mit OK vergeben");
    EXPECT_LE(why.TextWidth(why.Text()), why.Width());
  };
  Expect::Message({.title = busy}).Answer(1);
  Expect::Modal<NewClient>([&](NewClient& d) {
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(d.cboTyp().Text().Utf8(), "Angebot");
    EXPECT_EQ(d.txNummer().Text().Utf8(), "");
    shownWhy(d);
    // A new type confirmed while the database is still held: the same.
    d.cboTyp().SetText("Strom");
    Expect::Message({.title = busy}).Answer(1);
    Sim::Key(d.cboTyp(), Keys::Return);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(d.txNummer().Text().Utf8(), "");
    shownWhy(d);
    // Free again: the type's number is read, the reason goes.
    ASSERT_TRUE(other.Rollback());
    Sim::Key(d.cboTyp(), Keys::Return);
    EXPECT_EQ(d.txNummer().Text().Utf8(), "1");
    EXPECT_FALSE(d.lbNummerFehlt().Visible());
    d.Close();
  });
  w.Doks().CreateDocument();
  EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), "0");

  // OK after the database is free, with no number shown: the real one.
  Hold(other);
  Expect::Message({.title = busy}).Answer(1);
  Expect::Modal<NewClient>([&](NewClient& d) {
    EXPECT_EQ(d.txNummer().Text().Utf8(), "");
    shownWhy(d);
    ASSERT_TRUE(other.Rollback());
    Pick(d, anna_);
    d.btnOK().Push();
  });
  w.Doks().CreateDocument();
  EXPECT_EQ(One("SELECT Nummer || '|' || Doctyp FROM Docs").Utf8(), ThisYearText().Utf8() + "/1|Angebot");
  EXPECT_EQ(One("SELECT Nummer FROM Nr WHERE Doc = 'Angebot'").Utf8(), "1");
  for (const auto& m : fw::testing::Recorded::Messages())
    EXPECT_EQ(m.message.Utf8().find("Database Error"), std::string::npos) << m.message.Utf8();
}

TEST_F(NewDocument, AllSectionMeansInvoiceAndABadDateIsTodayAfterOneError) {
  Invoiceform& w = OpenOn("Alle");
  Expect::Message({.title = String("Fehler"), .message = String("Fehler")}).Answer(1);
  Expect::Modal<NewClient>([&](NewClient& d) {
    EXPECT_EQ(d.cboTyp().Text().Utf8(), "Rechnung");
    d.txtDatum().SetText("");
    Pick(d, bruno_);
    d.btnOK().Push();
  });
  w.Doks().CreateDocument();
  EXPECT_EQ(One("SELECT Datum FROM Docs").Utf8(), DateToText(fw::New<fw::Date>()).Utf8());
  EXPECT_EQ(One("SELECT Faellig FROM Docs").Utf8(), "");  // no payment days
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Fehler bei Datum - kontrollieren!!");
}

TEST_F(NewDocument, TypeBoxLooksUpOnlyChosenOrConfirmedTypes) {
  Invoiceform& w = OpenOn("Rechnung");
  Expect::Modal<NewClient>([&](NewClient& d) {
    fw::ComboBox& box = d.cboTyp();
    box.SetText("");
    Sim::Type(box, "Strom");
    // Typing alone looks nothing up: no numbering row for any partial name.
    for (const char* partial : {"S", "St", "Str", "Stro", "Strom"}) EXPECT_EQ(NrRows(partial), 0) << partial;
    EXPECT_EQ(d.txNummer().Text().Utf8(), "42");
    Sim::Key(box, Keys::Return);
    EXPECT_EQ(NrRows("Strom"), 1);
    EXPECT_EQ(d.txNummer().Text().Utf8(), "1");
    EXPECT_EQ(d.Focus(), static_cast<fw::RectControl*>(&d.Controlneu().dsearch()));
    // Choosing a listed type takes its number.
    for (int i = 0; i < box.ListCount(); ++i)
      if (box.List(i) == String("Lieferschein")) box.SetListIndex(i);
    EXPECT_EQ(d.txNummer().Text().Utf8(), "1");
    EXPECT_EQ(NrRows("Lieferschein"), 1);
    // Return on an emptied box makes no type of the empty text.
    box.SetText("");
    Sim::Key(box, Keys::Return);
    EXPECT_EQ(NrRows(""), 0);
    EXPECT_EQ(d.txNummer().Text().Utf8(), "");
    d.Close();
  });
  w.Doks().CreateDocument();
  EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), "0");
}

// Return on a type of the box's list (which the box then chooses) looks its
// number up once: while another program holds the database, one "Datenbank
// belegt"; once it is free, the type's number.
TEST_F(NewDocument, ReturnOnAListedTypeLooksItsNumberUpOnce) {
  Invoiceform& w = OpenOn("Rechnung");
  fw::SQLiteDatabase other{DB().DatabaseFile()};
  Hold(other);
  Expect::Modal<NewClient>([&](NewClient& d) {
    EXPECT_EQ(d.txNummer().Text().Utf8(), "42");
    fw::ComboBox& box = d.cboTyp();
    box.SetText("Lieferschein");  // listed, without a numbering row yet
    Expect::Message({.title = String("Datenbank belegt")}).Answer(1);
    Sim::Key(box, Keys::Return);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(box.Text().Utf8(), "Lieferschein");
    EXPECT_EQ(d.txNummer().Text().Utf8(), "");
    EXPECT_TRUE(d.lbNummerFehlt().Visible());
    ASSERT_TRUE(other.Rollback());
    Sim::Key(box, Keys::Return);
    EXPECT_EQ(d.txNummer().Text().Utf8(), "1");
    EXPECT_EQ(NrRows("Lieferschein"), 1);
    d.Close();
  });
  w.Doks().CreateDocument();
  EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), "0");
}

TEST_F(NewDocument, NoClientChosenAmongSeveralKeepsTheDialogOpen) {
  Invoiceform& w = OpenOn("Rechnung");
  Expect::Modal<NewClient>([&](NewClient& d) {
    d.Controlneu().Liste().SetListIndex(-1);
    Expect::Message({.title = String("Kein Kunde gefunden"), .message = String("Es ist kein Kunde ausgewählt.")})
        .Answer(1);
    d.btnOK().Push();
    EXPECT_FALSE(d.IsClosed());
    Expect::Message({.title = String("Kein Kunde gefunden")}).Answer(1);
    d.Controlneu().Commandkey(d.Controlneu(), 13);
    EXPECT_FALSE(d.IsClosed());
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    d.btnClose().Push();
    EXPECT_TRUE(d.IsClosed());
  });
  w.Doks().CreateDocument();
  EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), "0");
  EXPECT_EQ(One("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'").Utf8(), "41");
}

// The only client is shown chosen when the dialog opens and taken; once
// nothing is marked (a search that found nothing) it is not.
TEST_F(NewDocument, OneClientIsShownChosenAndCarrierOrClientModesOnlyFillFields) {
  DB().SQLExecute("DELETE FROM Clients WHERE ID = ?", bruno_);
  Invoiceform& w = OpenOn("Rechnung");
  {
    NewClient& d = fw::Shared<NewClient>();
    fw::Ref<fw::Object> keep = d.SharedFromThis();  // closing lets the layer's hold go
    d.Fraechter = true;
    EXPECT_EQ(d.Controlneu().Liste().ListIndex(), 0);
    d.Controlneu().Liste().SetListIndex(-1);
    Expect::Message({.title = String("Kein Kunde gefunden")}).Answer(1);
    d.btnOK().Push();
    EXPECT_FALSE(d.IsClosed());
    EXPECT_EQ(w.Doks().txtfraechter().Text().Utf8(), "");
    d.Controlneu().Liste().SetListIndex(0);
    d.btnOK().Push();
    EXPECT_TRUE(d.IsClosed());
  }
  EXPECT_EQ(w.Doks().txtfraechter().Text().Utf8(), "Anna Berger\nHauptstr. 1\n39100 Bozen\n");
  {
    NewClient& d = fw::Shared<NewClient>();
    fw::Ref<fw::Object> keep = d.SharedFromThis();
    d.ChangeClient = true;
    d.Controlneu().Commandkey(d.Controlneu(), 13);  // Return in the search field
    EXPECT_TRUE(d.IsClosed());
  }
  EXPECT_EQ(w.Doks().txtKundenID().Text().Utf8(), std::to_string(anna_));
  EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), "0");
}

// Return after a search that found no client (the search matches names
// from their start) makes nothing, whether the list holds one client or
// several: the dialog says so and keeps the text; the client the search
// found is the one the document is made for.
TEST_F(NewDocument, ASearchThatFindsNoClientMakesNothing) {
  const std::int64_t hotel = Insert("Clients", {{"Name", "Hotel Sonnenhof GmbH"}, {"Adresse", "Dorf 3"}});
  Invoiceform& w = OpenOn("Auftrag");
  struct Case {
    const char* name;
    bool alone;         // Anna Berger is the only client left
    const char* found;  // typed then: the search finds this client
    std::int64_t client;
  };
  const Case cases[] = {
      {"several clients", false, "Hotel", hotel},
      {"one client", true, "Anna", anna_},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.alone) DB().SQLExecute("DELETE FROM Clients WHERE ID <> ?", anna_);
    Expect::Modal<NewClient>([&](NewClient& d) {
      DWSearchField& search = d.Controlneu().dsearch();
      Sim::Type(search, "Sonnenhof");
      EXPECT_EQ(d.Controlneu().Liste().ListIndex(), -1) << "no name begins with the text";
      Expect::Message({.title = String("Kein Kunde gefunden"),
                       .message = String("Kein Kunde gefunden für \"Sonnenhof\".")})
          .Answer(1);
      Sim::Key(search, Keys::Return);
      EXPECT_EQ(Expect::PendingDialogs(), 0);
      EXPECT_FALSE(d.IsClosed());
      EXPECT_EQ(search.Text().Utf8(), "Sonnenhof");
      EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), std::to_string(made));
      Expect::Message({.title = String("Kein Kunde gefunden")}).Answer(1);
      d.btnOK().Push();
      EXPECT_FALSE(d.IsClosed());
      // The text typed again from the start finds the client.
      search.SetText("");
      Sim::Type(search, c.found);
      Sim::Key(search, Keys::Return);
      EXPECT_TRUE(d.IsClosed());
    });
    w.Doks().CreateDocument();
    ++made;
    EXPECT_EQ(One("SELECT count(*) FROM Docs").Utf8(), std::to_string(made));
    EXPECT_EQ(One("SELECT KundeID || '|' || Doctyp FROM Docs ORDER BY ID DESC LIMIT 1").Utf8(),
              std::to_string(c.client) + "|Auftrag");
  }
}

TEST_F(NewDocument, WithoutClientsWarnsAndDisablesOK) {
  DB().SQLExecute("DELETE FROM Clients");
  Invoiceform& w = OpenOn("Rechnung");
  Expect::Message({.title = String("Achtung!")}).Answer(1);
  Expect::Modal<NewClient>([&](NewClient& d) {
    EXPECT_FALSE(d.btnOK().Enabled());
    EXPECT_EQ(d.Controlneu().Liste().ListCount(), 0);
    d.btnClose().Push();
  });
  w.Doks().CreateDocument();
  const auto& shown = fw::testing::Recorded::Messages().back();
  EXPECT_NE(shown.message.Utf8().find("Es sind keine Kunden"), std::string::npos);
  EXPECT_NE(shown.message.Utf8().find("\nGehen sie rechts unter Kunden/Personen"), std::string::npos);
}

}  // namespace

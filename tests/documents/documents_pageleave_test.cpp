// Leaving a changed client or article page, or a document made out to
// another client ("Kunde ändern") and not saved, asks "Änderungen speichern?":
// "Ja" saves as Save does, "Nein" drops the change, "Abbrechen" stays on
// the page with what was typed; an unchanged page asks nothing. And a save
// while another program holds the database (the sqlite3 shell in a write
// transaction) says so in the program's words, stores nothing and keeps
// what was typed; once the other program is done the same Save stores it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "documents_view_fixture.h"
#include "fw/Canvas.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/TextField.h"

namespace doctest {
namespace {

class PageLeave : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_EQ(Shell("DELETE FROM Clients; INSERT INTO Clients (ID, Name, Adresse, Adresse2) VALUES "
                    "(71, 'Anna Berger', 'Hauptstr. 1', '2. Stock'), (72, 'Bruno Moser', 'Gasse 2', '');"
                    "DELETE FROM Artikel; INSERT INTO Artikel (ID, Artikel, Preis, Preismit, Mwst) VALUES "
                    "(81, 'Kabel', '1,00', '1,22', '22'), (82, 'Schraube', '2,00', '2,44', '22')"),
              "");
  }
  fw::TextField& Field(const char* name) const { return Get<fw::TextField>(name); }
  // Lists the section and chooses the record of that ID, as a click does.
  void Choose(const char* section, const char* id) {
    if (View().SelTyp != String(section)) {
      View().SelTyp = section;
      View().LoadDoks("", false, {});
    }
    ChooseRow(id);
  }
  void ChooseRow(const char* id) {
    fw::Listbox& list = View().DokListe();
    for (int i = 0; i < list.ListCount(); ++i)
      if (fw::Trim(View().RowKey(i).id) == String(id)) list.SetListIndex(i);
  }
  String Chosen() const {
    const int row = View().DokListe().ListIndex();
    return row < 0 ? String("none") : fw::Trim(View().RowKey(row).id);
  }
  // The question, answered with 1 (Ja), 2 (Nein) or 0 (Abbrechen).
  static void Asked(const char* message, int answer) {
    Expect::Message({.title = String("Änderungen speichern?"), .message = String(message)}).Answer(answer);
  }
};

TEST_F(PageLeave, AnUnchangedPageAsksNothing) {
  Choose("Kunden - Personen", "71");
  ChooseRow("72");
  EXPECT_EQ(Field("txtName").Text(), "Bruno Moser");
  View().NewButton();
  View().Ansichtreport();
  View().Bearbeitereport();
  Choose("Artikel und Leistungen", "81");
  ChooseRow("82");
  EXPECT_EQ(Field("txtArtikel").Text(), "Schraube");
  EXPECT_TRUE(View().LeaveChangedPage());
  EXPECT_TRUE(fw::testing::Recorded::Messages().empty());
}

// A stock an earlier version stored as a binary fraction is shown in the
// quantity's places, as stocks are stored now ("20,34" under de_DE, not
// "20.340000000000003", where "." groups thousands); showing it is no change.
TEST_F(PageLeave, AStockStoredAsABinaryFractionIsShownAsAnAmount) {
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  ASSERT_EQ(Shell("UPDATE Artikel SET Lager = '20.340000000000003' WHERE ID = 82;"
                  "UPDATE Artikel SET Lager = '7' WHERE ID = 81"),
            "");
  Choose("Artikel und Leistungen", "82");
  EXPECT_EQ(Field("txtStrich").Text(), "20,34");
  ChooseRow("81");
  EXPECT_EQ(Field("txtStrich").Text(), "7");
  EXPECT_TRUE(fw::testing::Recorded::Messages().empty());
  fw::Locale::Reset();
}

// Another record chosen after the second address line was changed.
TEST_F(PageLeave, AnotherClientAfterAChange) {
  struct Case {
    const char* name;
    int answer;
    const char* chosen;  // the record list's row afterwards
    const char* shown;   // the page's second address line afterwards
    const char* stored;  // Anna Berger's as stored
  };
  const Case cases[] = {
      {"Abbrechen stays with the change", 0, "71", "3. Stock", "2. Stock"},
      {"Nein drops the change", 2, "72", "", "2. Stock"},
      {"Ja saves it", 1, "72", "", "3. Stock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Shell("UPDATE Clients SET Adresse2 = '2. Stock' WHERE ID = 71"), "");
    Choose("Kunden - Personen", "71");
    ASSERT_EQ(Field("txtAdresse2").Text(), "2. Stock");
    Sim::Click(Field("txtAdresse2"), 5, 5);
    Field("txtAdresse2").SetText("3. Stock");
    Asked("Der Kunde wurde verändert.", c.answer);
    ChooseRow("72");
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_EQ(Field("txtAdresse2").Text(), c.shown);
    EXPECT_EQ(Shell("SELECT Adresse2 FROM Clients WHERE ID = 71"), c.stored);
    EXPECT_EQ(Shell("SELECT count(*) FROM Clients"), "2");
    // Staying keeps asking until the page is saved or the change dropped.
    if (c.answer == 0) {
      Asked("Der Kunde wurde verändert.", 2);
      ChooseRow("72");
      EXPECT_EQ(Chosen(), "72");
    }
  }
}

// A new article typed and left by every other way out of the page.
// "Kunde ändern": the header is painted again with the chosen client at
// once, and another document chosen with the change unsaved asks as a
// changed page does. Choosing the client the document has is no change.
TEST_F(PageLeave, AClientChangeIsShownAndAskedAboutBeforeAnotherDocument) {
  const std::string first = Shell("SELECT min(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015'");
  const std::string second =
      Shell("SELECT min(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015' AND ID > " + first);
  int painted = 0;
  View().Invoiceheader().Paint = [&](fw::Canvas& c, fw::Graphics& g) {
    ++painted;
    View().Invoiceheader_Paint(c, g);
  };
  struct Case {
    const char* name;
    int answer;
    const std::string& chosen;
    const char* stored;  // the first document's client as stored
  };
  const Case cases[] = {
      {"Abbrechen stays with the change", 0, first, "5|Kunde 5"},
      {"Nein drops the change", 2, second, "5|Kunde 5"},
      {"Ja saves it", 1, second, "71|Anna Berger\nHauptstr. 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Shell("UPDATE Docs SET KundeID = '5', Kunde = 'Kunde 5' WHERE ID = " + first), "");
    Choose("Rechnung", first.c_str());
    ASSERT_EQ(Chosen(), first);
    fw::testing::ProcessEvents();
    painted = 0;
    View().NewDocument("71", "Anna Berger\nHauptstr. 1", false, false, 0, nullptr, "");
    fw::testing::ProcessEvents();
    EXPECT_GT(painted, 0);
    EXPECT_EQ(View().txtNome().Text(), "Anna Berger\nHauptstr. 1");
    Asked("Das Dokument wurde verändert.", c.answer);
    ChooseRow(second.c_str());
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_EQ(Shell("SELECT KundeID || '|' || Kunde FROM Docs WHERE ID = " + first), c.stored);
    // Staying keeps asking until the document is saved or the change dropped.
    if (c.answer == 0) {
      EXPECT_EQ(View().txtKundenID().Text(), "71");
      Asked("Das Dokument wurde verändert.", 2);
      ChooseRow(second.c_str());
      EXPECT_EQ(Chosen(), second);
    }
  }
  Choose("Rechnung", first.c_str());
  const std::size_t asked = fw::testing::Recorded::Messages().size();
  View().NewDocument(View().txtKundenID().Text(), View().txtNome().Text(), false, false, 0, nullptr, "");
  ChooseRow(second.c_str());
  EXPECT_EQ(Chosen(), second);
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), asked);
}

TEST_F(PageLeave, ANewArticleLeftForTheNextNewOneThePreviewOrAnotherArticle) {
  Choose("Artikel und Leistungen", "81");
  View().NewButton();
  ASSERT_EQ(Field("txtArtikel").Text(), "");
  Field("txtArtikel").SetText("Mutter");
  // Abbrechen: the new record stays with its text.
  Asked("Der Artikel wurde verändert.", 0);
  View().NewButton();
  EXPECT_EQ(Field("txtArtikel").Text(), "Mutter");
  Asked("Der Artikel wurde verändert.", 0);
  View().Ansichtreport();
  EXPECT_FALSE(View().PreviewMode());
  EXPECT_EQ(Field("txtArtikel").Text(), "Mutter");
  // Ja: stored as Save stores it, then the other article is shown.
  Asked("Der Artikel wurde verändert.", 1);
  ChooseRow("82");
  EXPECT_EQ(Shell("SELECT count(*) FROM Artikel WHERE Artikel = 'Mutter'"), "1");
  EXPECT_EQ(Field("txtArtikel").Text(), "Schraube");
  // A refused save (a name taken already) stays on the page.
  Field("txtArtikel").SetText("Kabel");
  Asked("Der Artikel wurde verändert.", 1);
  Expect::Message({.title = String("Fehler")}).Answer(1);
  ChooseRow("81");
  EXPECT_EQ(Chosen(), "82");
  EXPECT_EQ(Field("txtArtikel").Text(), "Kabel");
  EXPECT_EQ(Shell("SELECT Artikel FROM Artikel WHERE ID = 82"), "Schraube");
}

// The sqlite3 shell holding a write transaction on the database, until
// Release.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& db, const fs::path& out) : out_(out) {
    const std::string command = "sqlite3 '" + db + "' > '" + out.string() + "' 2>&1";
    shell_ = popen(command.c_str(), "w");
    if (!shell_) return;
    std::fputs("BEGIN IMMEDIATE;\nUPDATE Nr SET Nummer = Nummer;\nSELECT 'held';\n", shell_);
    std::fflush(shell_);
  }
  ~OtherProgram() { Release(); }
  // Waits until the shell says it holds the lock.
  bool Holds() const {
    for (int i = 0; i < 600; ++i) {
      std::ifstream in(out_);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("held") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Release() {
    if (!shell_) return;
    std::fputs("ROLLBACK;\n.quit\n", shell_);
    pclose(shell_);
    shell_ = nullptr;
  }

 private:
  fs::path out_;
  FILE* shell_ = nullptr;
};

TEST_F(PageLeave, ASaveWhileAnotherProgramHoldsTheDatabaseStoresNothingAndKeepsTheText) {
  ZOVShared::DataDB->SetBusyTimeout(200);  // the wait the other program outlasts
  Choose("Kunden - Personen", "71");
  Field("txtAdresse2").SetText("3. Stock");
  OtherProgram other(dbPath_, folder_ / "shell.txt");
  ASSERT_TRUE(other.Holds());
  Expect::Message({.title = String("Datenbank belegt"),
                   .message = String("Die Datenbank wird gerade von einem anderen Programm verwendet.")})
      .Answer(1);
  View().SaveButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation,
            "Es wurde nichts gespeichert. Bitte versuchen Sie es in einem Moment noch einmal.");
  EXPECT_EQ(Field("txtAdresse2").Text(), "3. Stock");
  EXPECT_EQ(Chosen(), "71");
  // Leaving with Ja while the database is held: told again, the page stays.
  Asked("Der Kunde wurde verändert.", 1);
  Expect::Message({.title = String("Datenbank belegt")}).Answer(1);
  ChooseRow("72");
  EXPECT_EQ(Chosen(), "71");
  EXPECT_EQ(Field("txtAdresse2").Text(), "3. Stock");
  other.Release();
  EXPECT_EQ(Shell("SELECT Adresse2 FROM Clients WHERE ID = 71"), "2. Stock");
  EXPECT_FALSE(ZOVShared::DataDB->InTransaction());
  // Tried again: stored.
  View().SaveButton();
  EXPECT_EQ(Shell("SELECT Adresse2 FROM Clients WHERE ID = 71"), "3. Stock");
  EXPECT_EQ(Field("txtAdresse2").Text(), "3. Stock");
  for (const auto& m : fw::testing::Recorded::Messages()) EXPECT_EQ(m.message.Utf8().find("Database Error"), std::string::npos);
}

}  // namespace
}  // namespace doctest

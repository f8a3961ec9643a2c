// The client's account statement from the client page's overview panel:
// which documents it selects, the page setup asked for once, and the
// statement shown in the print preview window.
#include "controls/PSButton.h"
#include "controls/btnPushButton.h"
#include "documents_view_fixture.h"
#include "fw/Label.h"
#include "fw/PrinterSetup.h"
#include "fw/PushButton.h"
#include "fw/ReportDocument.h"
#include "fw/testing_print.h"
#include "printing/PrintSettings.h"
#include "printing/Previewform.h"
#include "printing/ReportViewer.h"

namespace doctest {
namespace {

namespace Recorded = fw::testing::Recorded;

class Statement : public ViewTest {
 protected:
  void BeforeOpen() override {
    fs::remove_all(fs::path(std::getenv("HOME")) / "ZOV");
    PrintSettings::PrinterSetupString = "";
    // Client S77: two documents of March 2024 (the month stored with and
    // without its leading zero), two of 2025; one of another client.
    const char* rows[][7] = {
        {"9001", "S77", "2024", "03", "Rechnung", "1", "100,00"},
        {"9002", "S77", "2024", "3", "Angebot", "0", "50,00"},
        {"9003", "S77", "2025", "03", "Rechnung", "0", "20,00"},
        {"9004", "S77", "2025", "11", "Rechnung", "1", "7,50"},
        {"9005", "S78", "2024", "03", "Rechnung", "1", "1,00"},
    };
    for (const auto& r : rows)
      ASSERT_TRUE(ZOVShared::DataDB->SQLExecute(
          "INSERT INTO Docs (ID, KundeID, Kunde, jahr, monat, Doctyp, Bezahlt, totale, gesamtbetrag, Nummer, Datum) "
          "VALUES (?, ?, 'Anna Berger', ?, ?, ?, ?, ?, ?, '1', '01.03.2024')",
          String(r[0]), String(r[1]), String(r[2]), String(r[3]), String(r[4]), std::int64_t(r[5][0] - '0'),
          String(r[6]), String(r[6])));
  }
  void TearDown() override {
    PrintSettings::PrinterSetupString = "";
    ViewTest::TearDown();
  }
  static std::string Ids(const fw::Ref<fw::RecordSet>& rs) {
    if (!rs) return "<error>";
    std::string ids;
    for (; !rs->EOF(); rs->MoveNext()) ids += (ids.empty() ? "" : ",") + rs->Field("ID")->StringValue().Utf8();
    return ids;
  }
  // The overview panel's choices and the client shown.
  void Choose(const char* client, const char* type, const char* year, const char* month, const char* paid,
              const char* selection = "Dokumente - Auswahl") {
    Get<fw::Label>("KundenID").SetText(client);
    Get<PSButton>("pstyp").SetCaption(type);
    Get<PSButton>("psJahr").SetCaption(year);
    Get<PSButton>("psMonat").SetCaption(month);
    Get<PSButton>("psBezahlt").SetCaption(paid);
    Get<PSButton>("psAuswahl").SetCaption(selection);
  }
};

TEST_F(Statement, SelectsTheClientsDocumentsByTheChoosersOldestFirst) {
  const struct {
    const char *type, *year, *month, *paid, *ids;
  } cases[] = {
      {"Alle", "Alle", "Alle", "Alle", "9001,9002,9003,9004"},
      {"Alle", "Alle", "März", "Alle", "9001,9002,9003"},  // "03" and "3"
      {"Alle", "2024", "Alle", "Alle", "9001,9002"},       // the year chosen
      {"Alle", "2025", "März", "Alle", "9003"},
      {"Rechnung", "Alle", "Alle", "Ja", "9001,9004"},
      {"Alle", "Alle", "Alle", "Nein", "9002,9003"},
      {"Alle", "Alle", "Dezember", "Alle", ""},
      {"x' OR '1'='1", "Alle", "Alle", "Alle", ""},  // a value, never SQL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.year + " " + c.month + " " + c.paid);
    EXPECT_EQ(Ids(Dokucontrol::StatementRecords(Dokucontrol::StatementQuery("S77", c.type, c.year, c.month, c.paid))),
              c.ids);
  }
  EXPECT_EQ(Ids(Dokucontrol::StatementRecords(Dokucontrol::StatementQuery("S77' OR '1'='1", "Alle", "Alle", "Alle",
                                                                         "Alle"))),
            "");
}


// "Übersicht" on the client page: the page setup asked for once, the
// statement shown in the preview window.
TEST_F(Statement, UbersichtAsksForThePageSetupOnceAndShowsTheStatement) {
  Choose("S77", "Alle", "Alle", "Alle", "Alle");
  fw::Ref<fw::ReportDocument> shown;
  auto closeShowing = [&](Previewform& w) {
    EXPECT_EQ(w.Title().Utf8(), "ZOV Druckvorschau");
    shown = w.ReportViewer1().Document();
    EXPECT_EQ(w.ReportViewer1().CurrentPage(), 1);
    w.btnPushButton1().Push();
  };
  Expect::PageSetup(true, [](fw::PrinterSetup& s) { s.SetPaper("A5"); });
  Expect::Modal<Previewform>(closeShowing);
  View().PushButton1_Action(Get<fw::PushButton>("PushButton1"));
  ASSERT_TRUE(shown);
  EXPECT_EQ(Printed(shown, "Label1"), "ZOV - Übersicht");
  EXPECT_EQ(Printed(shown, "Field12"), "9001,9002,9003,9004");  // one line a document
  EXPECT_EQ(Printed(shown, "Field16"), "2024,2025");             // one group a year
  ASSERT_TRUE(fs::exists(fs::path(std::getenv("HOME")) / "ZOV" / "Printing"));
  fw::PrinterSetup stored;
  stored.SetSetupString(PrintSettings::PrinterSetupString);
  EXPECT_EQ(stored.PaperName().Utf8(), "A5");

  // The next run (the setup read from the file) asks no more.
  PrintSettings::PrinterSetupString = "";
  const size_t setups = Recorded::PageSetups().size();
  shown = nullptr;
  Choose("S77", "Alle", "2024", "März", "Alle");  // both stored forms of March, that year only
  Expect::Modal<Previewform>(closeShowing);
  View().CreateReport();
  EXPECT_EQ(Printed(shown, "Field12"), "9001,9002");

  // Printing from the preview uses the stored setup too: no dialog.
  const std::string pdf = (fs::path(std::getenv("HOME")) / "statement.pdf").string();
  Expect::Print(String(pdf));
  Expect::Modal<Previewform>([](Previewform& w) {
    w.ReportViewer1().Printme();
    w.btnPushButton1().Push();
  });
  View().CreateReport();
  EXPECT_EQ(Recorded::PageSetups().size(), setups);
  ASSERT_FALSE(Recorded::Prints().empty());
  EXPECT_EQ(Recorded::Prints().back().setup.PaperName().Utf8(), "A5");
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(Recorded::PageSetups().size(), setups);
}

TEST_F(Statement, NothingIsShownWithoutClientOrSelectionAndAFailedQueryIsReported) {
  fw::testing::Expect::PageSetup(false);  // cancelled: asked again next time
  Choose("", "Alle", "Alle", "Alle", "Alle");
  View().CreateReport();  // no client: no preview (an unexpected one throws)
  EXPECT_TRUE(PrintSettings::PrinterSetupString.IsEmpty());

  fw::testing::Expect::PageSetup(true);
  Choose("S77", "Alle", "Alle", "Alle", "Alle", "Dokumente");
  View().CreateReport();  // another selection: none
  EXPECT_FALSE(PrintSettings::PrinterSetupString.IsEmpty());

  int beeps = 0;
  fw::SetBeepHandler([&] { ++beeps; });
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("ALTER TABLE Docs RENAME TO DocsAway"));
  Choose("S77", "Alle", "Alle", "Alle", "Alle");
  Expect::Message({.message = String("Fehler beim Erstellen des Kontoauszugs!")}).Answer(1);
  View().CreateReport();
  EXPECT_EQ(beeps, 1);
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("ALTER TABLE DocsAway RENAME TO Docs"));
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

}  // namespace
}  // namespace doctest

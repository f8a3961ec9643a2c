// The central view's forms and reports for the preview: the lists of the
// report entries (bound, month "3" and "03" alike, January's previous
// month), the report object made for each key with the copies it takes, the
// layout file looked up in the data folder, and the defaults of the form
// choice when rows are missing or a query fails.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "data/FilterQuery.h"
#include "documents/Dokucontrol.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "printing/CReport_Invoice.h"
#include "printing/CReport_List.h"
#include "printing/CReport_Sheet.h"
#include "controls/lstPopup.h"
#include "printing/cntPrintPreview.h"
#include "printing/printing_reportfixture.h"
#include "support/FifoWatch.h"

namespace {

using namespace reportfixture;
namespace Expect = fw::testing::Expect;

class ViewReports : public ReportDatabase {
 protected:
  void SetUp() override {
    ReportDatabase::SetUp();
    fs::create_directories(root_ / "data" / "reports");
    for (const auto& e : fs::directory_iterator(fs::path(ZOV_SOURCE_DIR) / "share/reports"))
      fs::copy_file(e.path(), root_ / "data/reports" / e.path().filename());
    ZOVShared::DataFolder = fw::GetFolderItem(fw::String((root_ / "data").string()));
    ZOVShared::Prefs = fw::New<plist>(fw::GetFolderItem(fw::String((root_ / "prefs.plist").string())));
    // The view's own lists need the whole schema: made without a database.
    fw::Ref<fw::SQLiteDatabase> db = ZOVShared::DataDB;
    ZOVShared::DataDB = nullptr;
    view_ = fw::New<Dokucontrol>();
    ZOVShared::DataDB = db;
  }
  void TearDown() override {
    view_ = nullptr;
    SearchSQL.Clear();
    Expect::ClearDialogs();
    ZOVShared::DataFolder = nullptr;
    ZOVShared::Prefs = nullptr;
    ReportDatabase::TearDown();
  }
  fw::Ref<Dokucontrol> view_;
};

std::string Ids(const FilterQuery& q) {
  fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
  if (!rs) return "<failed>";
  std::string ids;
  for (; !rs->EOF(); rs->MoveNext()) ids += rs->Field("ID")->StringValue().Utf8() + ",";
  return ids;
}

TEST_F(ViewReports, TheReportEntriesListsAreBoundAndFindTheirMonthStoredEitherWay) {
  Sql("UPDATE Docs SET faellig = '', bezahltam = '09.04.2026' WHERE ID = 6;"
      "INSERT INTO Docs (ID, Nummer, Doctyp, jahr, monat, Faellig, Bezahlt) VALUES "
      "(20, '1', 'Rechnung', '2025', '12', '01.01.2026', 0), (21, '2', 'Rechnung', '2026', '10', '', 0),"
      "(22, '4', 'Rechnung', '2025', '1', '', 0);"
      "UPDATE Docs SET KundeID = '3' WHERE ID = 21;");
  struct Case {
    const char* key;
    int year, month;
    const char* ids;
  } cases[] = {
      {"This Month Invoice", 2026, 3, "5,6,"},  // stored "3" and "03"
      {"Previous Month Invoice", 2026, 4, "5,6,"},
      {"Previous Month Invoice", 2026, 1, "20,"},  // December of the year before
      {"Previous Month Invoice", 2026, 11, "21,"},
      {"This Year Invoice", 2026, 6, "21,5,7,6,"},
      {"This Year Invoice nopay", 2026, 6, "5,7,"},
      {"This Year Invoice pay", 2026, 6, "7,"},
      {"This Year Invoice ok", 2026, 6, "7,6,"},
      {"This Year Invoice client", 2026, 6, "5,7,6,21,"},
      {"This Year Docs", 2026, 6, "9,8,21,5,7,6,"},
      {"This Year Docsname", 2026, 6, "8,5,7,9,6,21,"},
  };
  for (const Case& c : cases) {
    FilterQuery q;
    ASSERT_TRUE(Dokucontrol::ReportRowQuery(c.key, c.year, c.month, q)) << c.key;
    EXPECT_EQ(q.Statement().Utf8().find("2026"), std::string::npos) << "values are bound: " << q.Statement().Utf8();
    EXPECT_EQ(Ids(q), c.ids) << c.key << " " << c.month << ": " << q.Statement().Utf8();
  }
  FilterQuery all;
  ASSERT_TRUE(Dokucontrol::ReportRowQuery("Alldocsyear", 2026, 6, all));
  EXPECT_EQ(Ids(all).size(), std::string("5,6,7,8,9,21,").size());
  FilterQuery untouched;
  untouched.where.Add(SearchQuery::Column::ID, "5");
  EXPECT_FALSE(Dokucontrol::ReportRowQuery("Filter", 2026, 6, untouched));
  EXPECT_FALSE(Dokucontrol::ReportRowQuery("This Week", 2026, 6, untouched));
  EXPECT_EQ(Ids(untouched), "5,");
}

TEST_F(ViewReports, EachKeyGetsItsReportWithTheRecordAndQueryCopied) {
  Dokucontrol& v = *view_;
  v.CurrentID = "";
  EXPECT_FALSE(v.QVReport_Build("Invoice1"));

  v.CurrentID = "1";
  auto client = v.QVReport_Build("Kunden - Personen");
  ASSERT_TRUE(client.As<CReport_Customer>());
  EXPECT_EQ(client.As<CReport_Customer>()->PickedID(), "1");
  EXPECT_EQ(ZOVShared::PickedID, "1");
  EXPECT_FALSE(v.myReportfile);
  EXPECT_TRUE(v.QVReport_Build("Artikel und Leistungen").As<CReport_Article>());

  v.CurrentID = "5";
  v.CurrentTyp = "Rechnung";
  auto invoice = v.QVReport_Build("Invoice1");
  ASSERT_TRUE(invoice.As<CReport_Invoice>());
  EXPECT_TRUE(invoice.As<CReport_Invoice>()->Loaded());
  ASSERT_TRUE(v.myReportfile);
  EXPECT_EQ(v.myReportfile->NativePath().Utf8(), (root_ / "data/reports/Invoice1.kdf").string());
  invoice->Execute();
  EXPECT_EQ(invoice->Page_Count(), 1);

  // The report list's entries: a list of the month; "Filter" after a
  // cancelled search gives none; a key that names no list keeps the last.
  v.CurrentTyp = "Bericht";
  v.CurrentID = "This Month Invoice";
  auto month = v.QVReport_Build("AllClientSumme");
  ASSERT_TRUE(month.As<CReport_List>());
  EXPECT_FALSE(month.As<CReport_List>()->Query().IsEmpty());
  EXPECT_EQ(ListReportSQL.Statement(), month.As<CReport_List>()->Query().Statement());
  const fw::String kept = ListReportSQL.Statement();
  v.CurrentID = "Unbekannt";
  EXPECT_EQ(v.QVReport_Build("AllClientSumme").As<CReport_List>()->Query().Statement(), kept);
  v.CurrentID = "Filter";
  SearchSQL.Clear();
  EXPECT_FALSE(v.QVReport_Build("AllClientSumme"));
  SearchSQL.Add(SearchQuery::Column::KundeID, "1");
  auto found = v.QVReport_Build("AllClientSumme");
  ASSERT_TRUE(found);
  found->Execute();
  EXPECT_EQ(found.As<CReport_List>()->TotalRows(), 3);
  v.CurrentTyp = "Kunden Grafiken";
  v.CurrentID = "1";
  SearchSQL.Clear();
  EXPECT_FALSE(v.QVReport_Build("ClientSumme"));
}

TEST_F(ViewReports, AMissingLayoutIsOnlyFetchedWhenTheUserAgrees) {
  Dokucontrol& v = *view_;
  fs::remove(root_ / "data/reports/DDTnoPrice.kdf");  // every layout is shipped: one the folder lacks
  v.CurrentID = "8";
  v.CurrentTyp = "Lieferschein";
  Expect::Message({.title = fw::String("Achtung!"),
                   .message = fw::String("Wollen sie die fehlenden Dateien automatisch aus dem Internet herunterladen?")})
      .Answer("&Nein");
  auto r = v.QVReport_Build("DDTnoPrice");
  ASSERT_TRUE(r.As<CReport_Invoice>());  // still made: an empty report
  EXPECT_FALSE(r.As<CReport_Invoice>()->Loaded());
  EXPECT_FALSE(v.myReportfile);
  EXPECT_EQ(ZOVShared::Prefs->root->GetString("StartReportL", "").Utf8(), "DDTnoPrice");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  // A key is one file name: nothing outside the folder is asked for.
  for (const char* key : {"../Invoice1", "a/b", "..", ""}) EXPECT_FALSE(v.Load_ReportFile(key)) << key;
}

// A layout that is no regular file - a pipe (an open would wait for ever)
// or a link to /dev/zero (a read would never end) - in place of a shipped
// one: the lookup does not take it, nothing asks for a download, the pipe is
// never opened and the report builds no page ("Keine Druckausgabe
// möglich."). A file over the layout limit is taken but not read.
TEST_F(ViewReports, ALayoutThatIsNoRegularFileIsNotTakenAndBuildsNoPage) {
  Dokucontrol& v = *view_;
  v.CurrentID = "5";
  v.CurrentTyp = "Rechnung";
  const fs::path reports = root_ / "data/reports";
  fs::remove(reports / "Invoice1.kdf");
  fs::remove(reports / "Invoicered.kdf");
  fs::remove(reports / "Invoicegreen.kdf");
  support::FifoWatch pipe((reports / "Invoice1.kdf").string());
  ASSERT_TRUE(pipe.Made());
  fs::create_symlink("/dev/zero", reports / "Invoicered.kdf");
  std::ofstream(reports / "Invoicegreen.kdf", std::ios::binary) << "[report]\r\nname=x\r\n";
  fs::resize_file(reports / "Invoicegreen.kdf", std::uintmax_t(3) << 30);
  const std::size_t boxes = fw::testing::Recorded::Messages().size();
  for (const char* key : {"Invoice1", "Invoicered", "Invoicegreen"}) {
    SCOPED_TRACE(key);
    auto r = v.QVReport_Build(key);
    ASSERT_TRUE(r.As<CReport_Invoice>());
    EXPECT_FALSE(r.As<CReport_Invoice>()->Loaded());
    EXPECT_EQ(static_cast<bool>(v.myReportfile), std::string(key) == "Invoicegreen");
    r->Execute();
    EXPECT_EQ(r->Page_Count(), 0);
  }
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), boxes);
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
}

TEST_F(ViewReports, TheFormChoiceTakesMissingRowsAndFailedQueriesAsNoTemplate) {
  Dokucontrol& v = *view_;
  ZOVShared::Prefs->root->SetString("StartReportR", "Invoicered");
  Sql("UPDATE Clients SET Template = 'Invoicegreen', FatturaPA = 1 WHERE ID = 2;"
      "UPDATE Docentries SET DDTDatum = '01.03.2026' WHERE ID = 3;");
  EXPECT_EQ(v.ReadTemplate("6").Utf8(), "Invoicegreen");
  EXPECT_TRUE(v.isKorperschaft("6"));
  EXPECT_TRUE(v.isSammelinvoice("6"));
  EXPECT_EQ(v.ReadTemplate("5").Utf8(), "Invoicered");  // no template of the client
  EXPECT_FALSE(v.isKorperschaft("5"));
  EXPECT_FALSE(v.isSammelinvoice("5"));
  // A missing document, a missing client, failed queries.
  EXPECT_EQ(v.ReadTemplate("77").Utf8(), "Invoicered");
  EXPECT_FALSE(v.isKorperschaft("77"));
  Sql("UPDATE Docs SET KundeID = '55' WHERE ID = 6;");
  EXPECT_EQ(v.ReadTemplate("6").Utf8(), "Invoicered");
  EXPECT_FALSE(v.isKorperschaft("6"));
  Sql("DROP TABLE Clients; DROP TABLE Docentries;");
  EXPECT_EQ(v.ReadTemplate("5").Utf8(), "Invoicered");
  EXPECT_FALSE(v.isKorperschaft("5"));
  EXPECT_FALSE(v.isSammelinvoice("6"));
}

// The chooser's entries as "caption#key|...", the selected key after ">".
std::string Chooser(cntPrintPreview& preview) {
  lstPopup& list = preview.lstReportChoice();
  std::string out;
  for (int i = 0; i < list.Data_Count(); ++i)
    out += list.Data_Caption(i).Utf8() + "#" + list.Data_Key(i).StringValue().Utf8() + "|";
  return out + ">" + list.Data_Key(-1).StringValue().Utf8();
}

TEST_F(ViewReports, TheChooserOffersTheFormsOfTheRecordAndSelectsItsDefault) {
  Dokucontrol& v = *view_;
  cntPrintPreview& preview = v.cntReports();
  struct Case {
    const char* id;
    const char* typ;
    const char* sql;  // run first
    const char* chooser;
  } cases[] = {
      {"5", "Rechnung", "",
       "Rechnung#Invoice1|Rechnung grün#Invoicegreen|Rechnung rot#Invoicered|Rechnung blau#Invoicemodern|"
       "Rechnung Style#Invoicestile|Rechnung einfach#Invoicesimple|Rechnung eco#Invoiceeco|>Invoice1"},
      {"5", "Rechnung", "UPDATE Clients SET Template = 'Invoicered' WHERE ID = 1;",
       "Rechnung#Invoice1|Rechnung grün#Invoicegreen|Rechnung rot#Invoicered|Rechnung blau#Invoicemodern|"
       "Rechnung Style#Invoicestile|Rechnung einfach#Invoicesimple|Rechnung eco#Invoiceeco|>Invoicered"},
      {"5", "FatturaPA", "UPDATE Docentries SET DDT = '4' WHERE ID = 2;",
       "Sammelrechnung#Invoiceforddt|Sammelrechnung grün#Invoiceforddtsimple|Sammelrechnung eco#Invoiceforddts|"
       ">Invoiceforddt"},
      {"6", "FatturaPA", "UPDATE Clients SET FatturaPA = 1 WHERE ID = 2;",
       "Rechnung Körperschaften#InvoiceLand|>InvoiceLand"},
      {"9", "Angebot", "", "Angebot#Angebot3|Angebot blau#Angebot|Angebot rot#Angebot2|>Angebot"},
      {"8", "Lieferschein", "",
       "Lieferschein#Invoice1|Lieferschein ohne Preise#DDTnoPrice|Lieferschein modern#Invoicemodern|>Invoice1"},
      {"9", "Auftrag", "", "Dokument#Doc|>Doc"},
      {"1", "Kunden - Personen", "", "Kunden - Personen#Kunden - Personen|>Kunden - Personen"},
      {"This Year Docs", "Bericht", "",
       "Dokument und Summenaufstellung aller Kunden#AllClientSumme|>AllClientSumme"},
  };
  for (const Case& c : cases) {
    if (*c.sql) Sql(c.sql);
    // "Rechnung rot" is no shipped layout: its download is declined.
    if (std::string(c.chooser).find(">Invoicered") != std::string::npos)
      Expect::Message({.title = fw::String("Achtung!")}).Answer("&Nein");
    v.CurrentID = c.id;
    v.CurrentTyp = c.typ;
    v.QVReport_ChoiceLoad();
    EXPECT_EQ(Chooser(preview), c.chooser) << c.id << " " << c.typ;
    // The next record is shown once this build is (the chooser refuses a
    // change while a build runs).
    for (int i = 0; i < 2000 && preview.Building(); ++i) {
      preview.WaitForBuild();
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(preview.Building());
  }
  // No record: the chooser stays as it is.
  const std::string before = Chooser(preview);
  v.CurrentID = "";
  v.CurrentTyp = "Rechnung";
  v.QVReport_ChoiceLoad();
  EXPECT_EQ(Chooser(preview), before);
}

// A form named by its caption, as the settings and the client page store it
// ("Rechnung blau"), selects its entry and builds it once; a name the
// chooser has neither as key nor as caption selects the first entry.
TEST_F(ViewReports, AFormNamedByItsCaptionIsChosenAndBuiltOnce) {
  Dokucontrol& v = *view_;
  cntPrintPreview& preview = v.cntReports();
  // Every invoice form of the chooser is a layout in the data folder.
  for (const char* key : {"Invoicemodern", "Invoicegreen"})
    if (!fs::exists(root_ / "data/reports" / (std::string(key) + ".kdf")))
      fs::copy_file(root_ / "data/reports/Invoice1.kdf", root_ / "data/reports" / (std::string(key) + ".kdf"));
  int builds = 0;
  preview.OnReportFinish = [&](cntPrintPreview&) { ++builds; };
  const struct {
    const char* startReportR;
    const char* clientTemplate;
    const char* key;
  } cases[] = {
      {"Rechnung blau", "Standard", "Invoicemodern"},
      {"Invoice1", "Rechnung grün", "Invoicegreen"},
      {"Rechnung blau", "", "Invoicemodern"},
      {"gibt es nicht", "", "Invoice1"},
      {"Rechnung", "Invoicemodern", "Invoicemodern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.startReportR) + " / " + c.clientTemplate);
    ZOVShared::Prefs->root->SetString("StartReportR", c.startReportR);
    Sql("UPDATE Clients SET Template = '" + std::string(c.clientTemplate) + "' WHERE ID = 1;");
    builds = 0;
    v.CurrentID = "5";
    v.CurrentTyp = "Rechnung";
    v.QVReport_ChoiceLoad();
    preview.Report_Refresh(true);  // as the view does after loading the chooser
    // Every build there is has ended and been shown, and nothing follows.
    for (int i = 0; i < 300; ++i) {
      for (int j = 0; j < 2000 && preview.Building(); ++j) {
        preview.WaitForBuild();
        fw::testing::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(preview.Building());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(preview.lstReportChoice().Data_Key(-1).StringValue().Utf8(), c.key);
    ASSERT_TRUE(preview.Report());
    EXPECT_EQ(preview.Report()->Name.Utf8(), c.key);
  }
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

}  // namespace

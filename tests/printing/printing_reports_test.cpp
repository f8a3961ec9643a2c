// The program's report classes over a small database: a document through
// its layout (groups, fields, recomputed totals, pages), the document list
// (its bound query, rows, sums and pages), the client and article sheets;
// what each copies when it is made; the cancel flag; the build on the
// preview's worker through the report's own read connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FilterQuery.h"
#include "fw/Text.h"
#include "printing/CReport_Invoice.h"
#include "printing/CReport_List.h"
#include "printing/CReport_Sheet.h"
#include "printing/ReportSource.h"
#include "printing/cntPrintPreview.h"
#include "printing_reportfixture.h"

namespace {

using namespace reportfixture;
namespace pg = modPrintingGlobals;
using Col = SearchQuery::Column;

// A layout of one page whose groups are one text each, plus a row of the
// given texts.
std::string GroupLayout(const std::vector<std::string>& rowTexts, double rowHeight_mm = 5,
                        double footerTop_mm = 200) {
  // The text has the form Layout expects, with bare line feeds. All four margins are 10 mm, and
  // the elements follow in sections numbered from 1.
  std::string s =
      "[report]\nname=T\ntitle=T\npagecount=1\ndatasource=none\n\n[pg1]\npageorientation=2\npageformat=4\n"
      "leftborder_mm=10\nrightborder_mm=10\ntopborder_mm=10\nbottomborder_mm=10\n\n";
  struct E {
    std::string name, text;
    double top, height;
  };
  // The part of a name before the underscore puts an element in its group. The page number stands
  // 10 mm below the footer's top, so moving footerTop_mm moves both.
  std::vector<E> es = {{"Header_A", "Kopf [report.nummer]", 1, 5},
                       {"Footer_A", "Summe [report.totale]", footerTop_mm, 5},
                       {"PageInfo_A", "S. [report.page]", footerTop_mm + 10, 5}};
  // The row texts share the top of 20 mm and one height, so together they make one row, repeated
  // for each entry of the document.
  for (std::size_t i = 0; i < rowTexts.size(); ++i)
    es.push_back({"Row_" + std::to_string(i), rowTexts[i], 20, rowHeight_mm});
  s += "[pg1.elements]\ncount=" + std::to_string(es.size()) + "\n\n";
  for (std::size_t i = 0; i < es.size(); ++i) {
    // Five columns 30 mm apart: elements 0 to 4 start at 1, 31, 61, 91 and 121 mm, and the sixth
    // is back at 1. With more than five row texts some lie over each other, which doesn't matter
    // because the tests read texts, not pixels.
    s += "[pg1." + std::to_string(i + 1) + "]\nelement=Text\nname=" + es[i].name + "\nleft_mm=" +
         std::to_string(1 + 30 * (i % 5)) + "\ntop_mm=" + std::to_string(es[i].top) +
         "\nwidth_mm=28\nheight_mm=" + std::to_string(es[i].height) + "\ntext=\"" + es[i].text + "\"\n\n";
  }
  return s;
}

// Gives the tests here a suite name of their own; the set-up is ReportDatabase's.
class Reports : public ReportDatabase {};

// ---- the document --------------------------------------------------------------------------

TEST_F(Reports, AnInvoicePrintsItsHeaderRowsAndRecomputedTotalsOnItsPage) {
  ZOVShared::PickedID = "5";
  // The key is taken from PickedID at this moment, so it must be set before the report is made.
  // With no preview given, Execute builds in the calling thread and the pages are there when it
  // returns.
  auto r = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), nullptr);
  ASSERT_TRUE(r->Loaded());
  r->Execute();
  ASSERT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
  ASSERT_EQ(r->Page_Count(), 1);
  const auto texts = PageTexts(*r, 1);
  // Searched as one string because several of the expected pieces are only part of a longer text
  // on the page.
  const std::string all = Joined(texts);
  for (const char* t : {"Rechnung - Fattura", "Nr. - N. 5", "Huber Bau GmbH", "Ziegel", "Kalk", "40", "150,00",
                        "27,00", "177,00", "Fällig - Scadenza: 30.04.2026", "Seite - Pagina 1 - 1",
                        "MwSt. Nr. - P. IVA: IT09876543210", "Raiffeisen IBAN IT00X"})
    EXPECT_NE(all.find(t), std::string::npos) << t << " in " << all;
  // A field that can't be resolved prints a text starting with "(unknown", so one search covers
  // every field of the layout.
  EXPECT_EQ(all.find("(unknown"), std::string::npos) << all;
  EXPECT_NE(all.find("Anna Berger"), std::string::npos);
  // The tax is worked out from the two amounts and rates: 22 % of 100,00 is 22,00 and 10 % of
  // 50,00 is 5,00, together 27,00. With the 150,00 net that makes the 177,00 above.
  EXPECT_EQ(r->Totaleiva, "27,00");
  EXPECT_EQ(r->gi2, "5,00");
}

TEST_F(Reports, FieldsResolveByTheirRules) {
  ZOVShared::PickedID = "5";
  // The cases in turn: a doubled bracket prints one, a bracket that is never closed is dropped, a
  // name without a dot is a column of the row, and a name after "report." is a value of the
  // report. So "[report]" alone is looked up as a column and isn't found.
  auto r = fw::New<CReport_Invoice>(
      Layout("fields.kdf", GroupLayout({"[[x]", "a[b", "[Menge]", "[Nope]", "[report.xyz]", "[report]",
                                        "[report.typ]", "[report.i2]"})),
      nullptr);
  r->Execute();
  ASSERT_EQ(r->Page_Count(), 1);
  // The document has two entries, so each row text comes twice; [Menge] gives 40 and then 5. The
  // last check's 10 is the second tax rate, from [report.i2].
  const auto texts = PageTexts(*r, 1);
  for (const char* t : {"[x]", "ab", "40", "(unknown db-fieldname: Nope)", "(unknown report-field)",
                        "(unknown db-fieldname: report)", "Rechnung - Fattura", "Kopf 5", "Summe 177,00", "S. 1 - 1"})
    EXPECT_TRUE(Has(texts, t)) << t << " in " << Joined(texts);
  // Amounts show in the last page's groups, its rows included (here the
  // only page).
  EXPECT_TRUE(Has(texts, "10")) << Joined(texts);
}

TEST_F(Reports, RowsBreakAtTheFooterAndTheTotalsShowOnTheLastPageOnly) {
  std::string rows = "INSERT INTO Docentries (ID, RefID, Artikel, Gesamt) VALUES ";
  // The IDs start at 100 to stay clear of the fixture's 1 to 6, since ID is the primary key. With
  // the two rows already there the document has 32.
  for (int i = 0; i < 30; ++i) rows += (i ? "," : "") + std::string("(") + std::to_string(100 + i) + ", '5', 'A', '1')";
  Sql(rows + ";");
  ZOVShared::PickedID = "5";
  // Rows of 10 mm from 20 mm, the footer at 200: 18 rows a page (the 18th
  // ends exactly at the footer's top).
  auto r = fw::New<CReport_Invoice>(Layout("rows.kdf", GroupLayout({"[Artikel]"}, 10, 200)), nullptr);
  // The room for rows is 200 - 20 = 180 mm, or 18 rows of 10 mm. The other 14 of the 32 go to page
  // two.
  r->Execute();
  ASSERT_EQ(r->Page_Count(), 2);
  const auto one = PageTexts(*r, 1), two = PageTexts(*r, 2);
  // On a page that isn't the last the total's field resolves to nothing, so the fixed part "Summe
  // " stays with its trailing space.
  EXPECT_TRUE(Has(one, "Summe ")) << Joined(one);
  // The page count is already 2 here, although page one was filled before page two existed.
  EXPECT_TRUE(Has(one, "S. 1 - 2"));
  // Still 177,00, although the 30 added rows carry 1 each: the total comes from the amounts of the
  // document's record and not from adding up its rows.
  EXPECT_TRUE(Has(two, "Summe 177,00")) << Joined(two);
  EXPECT_TRUE(Has(two, "S. 2 - 2"));
  int rowsOne = 0;
  // The comparison is a bool, so each row text adds 1. Header, footer and page number match none
  // of the three names.
  for (const auto& t : one) rowsOne += t == "A" || t == "Ziegel" || t == "Kalk";
  EXPECT_EQ(rowsOne, 18);
}

// An invoice that has nothing to print ends with no page at all, so that callers can tell by
// Page_Count alone.
TEST_F(Reports, ADocumentThatCannotBePrintedMakesNoPage) {
  struct Case {
    const char* picked;
    const char* why;
  } cases[] = {{"", "no key"},
               {"  ", "a blank key"},
               {"8", "a total of 0"},
               {"77", "no such document"},
               {"5' OR '1'='1", "a key that is text, bound as a value"}};
  for (const Case& c : cases) {
    ZOVShared::PickedID = c.picked;
    // Made anew for each case, because a report keeps the key it was made with.
    auto r = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), nullptr);
    r->Execute();
    EXPECT_EQ(r->Page_Count(), 0) << c.why;
  }
  // Document 5 itself stays, with its total of 177,00, so the lack of rows is the one reason left
  // for making no page.
  Sql("DELETE FROM Docentries WHERE RefID = '5';");
  ZOVShared::PickedID = "5";
  auto r = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), nullptr);
  r->Execute();
  EXPECT_EQ(r->Page_Count(), 0) << "a document without rows";
}

// PickedID serves every kind of report: here it is first a client's key and then a document's.
// Three reports are made with different values and built after those have changed.
TEST_F(Reports, AReportKeepsWhatItCopiedWhenItWasMade) {
  ZOVShared::PickedID = "1";
  auto sheet = fw::New<CReport_Customer>(nullptr);
  ZOVShared::PickedID = "5";
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Doctyp, "Rechnung");
  auto invoice = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), nullptr);
  auto list = fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr);
  // The next request overwrites the shared values before these builds run.
  ZOVShared::PickedID = "6";
  // A report that read the shared values in Execute would show number 12 for document 6, and a
  // list of the single Auftrag.
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Doctyp, "Auftrag");
  invoice->Execute();
  list->Execute();
  sheet->Execute();
  EXPECT_EQ(invoice->Nummer, "5");
  // The three invoices 5, 6 and 7 of the condition that held when the list was made.
  EXPECT_EQ(list->TotalRows(), 3);
  EXPECT_TRUE(Has(PageTexts(*sheet, 1), "Anna Berger     /ID: 1"));
}

// Each of the four reports would find its record or rows here, so the flag alone keeps the pages
// away.
TEST_F(Reports, ACancelledBuildStopsBeforeItsNextPage) {
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Jahr, "2026");
  ZOVShared::PickedID = "";
  std::vector<fw::Ref<CQVRReport>> reports = {fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr),
                                              fw::New<CReport_Customer>(nullptr),
                                              fw::New<CReport_Article>(nullptr)};
  ZOVShared::PickedID = "5";
  reports.push_back(fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), nullptr));
  // Set once for all four builds. A build that cleared the flag at its start or end would let
  // itself or the next report make pages.
  pg::SetBuildCancelled(true);
  for (const auto& r : reports) {
    r->Execute();
    EXPECT_EQ(r->Page_Count(), 0);
  }
}

// ---- the list ------------------------------------------------------------------------------

TEST_F(Reports, TheListPrintsItsQuerysRowsInOrderWithSumsAndStatus) {
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Doctyp, "Rechnung");
  ListReportSQL.where.AddNumber(Col::Jahr, 2026);
  ListReportSQL.order = FilterQuery::Order::Number;
  auto r = fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr);
  r->Execute();
  ASSERT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
  ASSERT_EQ(r->Page_Count(), 1);
  const auto texts = PageTexts(*r, 1);
  const std::string all = Joined(texts);
  // Numbers 5, 7, 12 as whole numbers (as text 12 would come first).
  const auto at = [&](const char* t) { return all.find(std::string("|") + t + "|"); };
  // The bars around the number keep "5" from matching inside "150,00". The three positions are
  // then compared to prove the order of the rows.
  ASSERT_NE(at("5"), std::string::npos) << all;
  EXPECT_LT(at("5"), at("7"));
  EXPECT_LT(at("7"), at("12"));
  // The invoices add up to 177,00 + 1.220,00 + 12,20 = 1.409,20, and their net amounts to 150,00 +
  // 1.000,00 + 10,00 = 1.160,00. The unpaid one shows its due date; the paid ones have no stored
  // payment date, so nothing follows "Bezahlt am: ".
  for (const char* t : {"Fällig am: 30.04.2026", "Bezahlt am: ", "Anzahl - Numero: 3", "1.409,20",
                        "Netto: 1.160,00", "Seite 1/1"})
    EXPECT_NE(all.find(t), std::string::npos) << t << " in " << all;
  EXPECT_EQ(all.find("(unknown"), std::string::npos) << all;
  EXPECT_DOUBLE_EQ(r->TotalPrice(), 1409.2);
  EXPECT_DOUBLE_EQ(r->GesamtPrice(), 1160);
}

TEST_F(Reports, ALongListGoesOnOverPagesAndItsSumFollowsTheLastRow) {
  // The fixture's documents are all of 2026, so the condition on 2025 selects just these 80, each
  // with a total of 1,00.
  std::string docs = "INSERT INTO Docs (ID, Nummer, Doctyp, jahr, totale) VALUES ";
  for (int i = 0; i < 80; ++i)
    docs += (i ? "," : "") + std::string("(") + std::to_string(100 + i) + ", '" + std::to_string(100 + i) +
            "', 'Angebot', '2025', '1,00')";
  Sql(docs + ";");
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Jahr, "2025");
  auto r = fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr);
  r->Execute();
  // How many rows fit on a page is up to the shipped layout, so the test asks for at least two
  // pages and takes the real number from the report.
  ASSERT_GE(r->Page_Count(), 2);
  const int n = r->Page_Count();
  for (int p = 1; p <= n; ++p) {
    const auto texts = PageTexts(*r, p);
    EXPECT_TRUE(Has(texts, "Seite " + std::to_string(p) + "/" + std::to_string(n))) << Joined(texts);
    // Both ways at once: the count must be on the last page and must not be on an earlier one.
    EXPECT_EQ(Has(texts, "Anzahl - Numero: 80"), p == n) << p;
  }
  EXPECT_TRUE(Has(PageTexts(*r, n), "80,00"));
}

// Three ways to an empty list: no condition set, a condition that matches no row, and a column
// name that is refused.
TEST_F(Reports, AListWithoutQueryOrRowsMakesNoPage) {
  ListReportSQL.Clear();
  auto none = fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr);
  none->Execute();
  EXPECT_EQ(none->Page_Count(), 0);
  // Put into the SQL as text, this would make the condition true for every row and the list would
  // have pages. Bound, it is compared as a whole with Doctyp and matches nothing.
  ListReportSQL.where.Add(Col::Doctyp, "x' OR '1'='1");  // a value, never SQL
  auto bound = fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr);
  bound->Execute();
  EXPECT_EQ(bound->Page_Count(), 0);
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Doctyp, "Rechnung");
  ListReportSQL.columns = {"Nummer; DROP TABLE Docs"};  // no plain column name: nothing runs
  auto refused = fw::New<CReport_List>(Shipped("ReportList.kdf"), nullptr);
  refused->Execute();
  EXPECT_EQ(refused->Page_Count(), 0);
  // The table is still there with the fixture's five documents, so the statement in the column
  // name had no effect.
  EXPECT_EQ(ZOVShared::DataDB->SQLSelect("SELECT COUNT(*) FROM Docs")->IdxField(1)->IntegerValue(), 5);
}

// ---- the sheets ----------------------------------------------------------------------------

TEST_F(Reports, TheSheetsShowTheirRecordAndTheHeadingInThePreviewOnly) {
  // One key for both sheets: client 1 is Anna Berger and article 1 is Ziegel.
  ZOVShared::PickedID = "1";
  auto client = fw::New<CReport_Customer>(nullptr);
  auto article = fw::New<CReport_Article>(nullptr);
  client->Execute();
  article->Execute();
  ASSERT_EQ(client->Page_Count(), 1);
  ASSERT_EQ(article->Page_Count(), 1);
  // The same page read twice: all its texts, and those that go to the printer.
  const auto c = PageTexts(*client, 1), cp = PageTexts(*client, 1, true);
  for (const char* t : {"ZOV - Kunden - Personen", "Anna Berger     /ID: 1", "Lauben 5", "Telefon: 0473 555",
                        "E-Mail: anna@example.com", "MwSt. Nr.: IT09876543210"})
    EXPECT_TRUE(Has(c, t)) << t << " in " << Joined(c);
  EXPECT_FALSE(Has(cp, "ZOV - Kunden - Personen"));
  const auto a = PageTexts(*article, 1);
  for (const char* t : {"ZOV - Artikel und Leistungen", "Ziegel     /ID: 1", "Mattone", "Preis ohne MwSt.: 2,50",
                        "MwSt. Satz: 22", "Preis mit MwSt: 3,05"})
    EXPECT_TRUE(Has(a, t)) << t << " in " << Joined(a);

  // Without a key the table's first row; a missing row gives the heading
  // alone.
  ZOVShared::PickedID = "";
  auto first = fw::New<CReport_Customer>(nullptr);
  first->Execute();
  ASSERT_EQ(first->Page_Count(), 1);
  EXPECT_TRUE(Has(PageTexts(*first, 1), "Anna Berger     /ID: 1"));
  ZOVShared::PickedID = "99";
  auto missing = fw::New<CReport_Article>(nullptr);
  missing->Execute();
  // Unlike an invoice, a sheet whose record isn't found still makes a page. Comparing the joined
  // texts as a whole shows that nothing but the heading is on it.
  ASSERT_EQ(missing->Page_Count(), 1);
  EXPECT_EQ(Joined(PageTexts(*missing, 1)), "ZOV - Artikel und Leistungen|");
}

// ---- threads and connections ---------------------------------------------------------------

TEST_F(Reports, AReportReadsThroughItsOwnConnectionWithTheProgramsBusyTimeout) {
  // An unusual value, so that finding it on the other connection shows it was taken over and isn't
  // a default.
  ZOVShared::DataDB->SetBusyTimeout(1234);
  fw::Ref<fw::SQLiteDatabase> db = OpenReportConnection();
  ASSERT_TRUE(db);
  EXPECT_NE(db.get(), ZOVShared::DataDB.get());
  EXPECT_EQ(db->BusyTimeout(), 1234);
  EXPECT_TRUE(db->IsReadOnly());
  // With the program's connection closed there is nothing to take over, and the result is null. A
  // caller has to check for that.
  ZOVShared::DataDB->Close();
  EXPECT_FALSE(OpenReportConnection());
}

TEST_F(Reports, TheInvoiceBuildsOnThePreviewsWorker) {
  ZOVShared::PickedID = "5";
  cntPrintPreview preview;
  auto r = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), &preview);
  preview.StartBuild(r);
  // The report belongs to the worker from StartBuild on; its pages and fields may be read once
  // this returns.
  preview.WaitForBuild();
  ASSERT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
  EXPECT_EQ(r->Page_Count(), 1);
  EXPECT_EQ(r->Totale, "177,00");
}

// ---- the shipped layouts -------------------------------------------------------------------

TEST_F(Reports, EveryShippedLayoutBuildsItsDocumentOrList) {
  ListReportSQL.Clear();
  ListReportSQL.where.AddNumber(Col::Jahr, 2026);
  // The layouts with "forddt" in their name print the delivery note a row belongs to, which the
  // fixture's rows leave empty.
  Sql("UPDATE Docentries SET DDT = '14', DDTDatum = '01.03.2026' WHERE RefID = '5';");
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZOV_SOURCE_DIR) / "share/reports")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".kdf") continue;
    ++seen;
    ZOVShared::PickedID = "5";
    fw::Ref<CQVRReport_FormKDF> r;
    if (name == "ReportList.kdf") r = fw::New<CReport_List>(Shipped(name), nullptr);
    else r = fw::New<CReport_Invoice>(Shipped(name), nullptr);
    ASSERT_TRUE(r->Loaded()) << name;
    r->Execute();
    ASSERT_FALSE(r->BuildFailed()) << name << ": " << r->BuildFailure().Utf8();
    ASSERT_EQ(r->Page_Count(), 1) << name;
    const std::string all = Joined(PageTexts(*r, 1));
    EXPECT_EQ(all.find("(unknown"), std::string::npos) << name << ": " << all;
    // A field that wasn't replaced at all would leave its bracket on the page; the check above
    // finds those replaced by an error text.
    EXPECT_EQ(all.find("[report"), std::string::npos) << name << ": " << all;
    if (name == "ReportList.kdf") {
      // 177,00 + 1.220,00 + 12,20 + 0 + 48,80 = 1.458,00, over all document types.
      EXPECT_NE(all.find("1.458,00"), std::string::npos) << all;  // every document of 2026
    } else if (name == "DDTnoPrice.kdf") {
      EXPECT_EQ(all.find("177,00"), std::string::npos) << name << ": " << all;  // no amounts
      EXPECT_NE(all.find("Ziegel"), std::string::npos) << name;
    } else {
      EXPECT_NE(all.find("177,00"), std::string::npos) << name << ": " << all;
      EXPECT_NE(all.find("Ziegel"), std::string::npos) << name;
    }
    if (name.find("forddt") != std::string::npos)
      EXPECT_NE(all.find("DDT 14 - 01.03.2026"), std::string::npos) << name << ": " << all;
  }
  // Guards against a loop that finds few files or none and so passes without testing. It must be
  // changed when a layout is added or removed.
  EXPECT_EQ(seen, 18);
}

}  // namespace

// The document list over small hand-written layouts: where rows stop on a
// page (the footer's top, or the bottom margin without footer), odd and even
// rows with the sum after the last, rows that grow with their wrapped text,
// the fields and their forms, and the exported PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/FilterQuery.h"
#include "fw/Text.h"
#include "printing/CReport_List.h"
#include "printing/cntPrintPreview.h"
#include "printing_reportfixture.h"
#include "support/PdfFileParts.h"

namespace {

using namespace reportfixture;
namespace pg = modPrintingGlobals;
using Col = SearchQuery::Column;

// One element of a layout's first page.
struct El {
  std::string kind;  // "Text", "Rectangle", "Line"
  std::string name;
  double top_mm;
  double height_mm = 5;
  std::string text = "";
  double width_mm = 40;
  double left_mm = 1;
  std::string extra = "";  // further keys, each ending in "\n"
};

std::string ListLayout(const std::vector<El>& els, double bottom_mm = 10) {
  std::string s =
      "[report]\nname=L\ntitle=L\npagecount=1\ndatasource=none\n\n[pg1]\npageorientation=2\npageformat=4\n"
      "leftborder_mm=10\nrightborder_mm=10\ntopborder_mm=10\nbottomborder_mm=" +
      std::to_string(bottom_mm) + "\n\n[pg1.elements]\ncount=" + std::to_string(els.size()) + "\n\n";
  for (std::size_t i = 0; i < els.size(); ++i) {
    const El& e = els[i];
    s += "[pg1." + std::to_string(i + 1) + "]\nelement=" + e.kind + "\nname=" + e.name +
         "\nleft_mm=" + std::to_string(e.left_mm) + "\ntop_mm=" + std::to_string(e.top_mm) + "\n";
    if (e.kind == "Line") {
      s += "lenght_mm=" + std::to_string(e.height_mm) + "\nthickness_px=0.5\n";
    } else {
      s += "width_mm=" + std::to_string(e.width_mm) + "\nheight_mm=" + std::to_string(e.height_mm) + "\n";
    }
    if (e.kind == "Text") s += "text=\"" + e.text + "\"\nfont=Helvetica\nfontsize=8\n";
    s += e.extra + "\n";
  }
  return s;
}

// Rows of 5 mm from 20 mm: an odd one with a reference rectangle, an even
// one, a header, a column header and the page information; the footer and
// sum row when asked.
std::vector<El> RowLayout(double footer_mm, bool even = true, bool sum = false) {
  std::vector<El> els = {
      {"Text", "Header_T", 1, 5, "Kopf [total_bavailable]"},
      {"Text", "RowHeader_T", 12, 5, "Nr."},
      {"Rectangle", "RowOdd_REFERENCE", 20, 5, "", 180},
      {"Text", "RowOdd_Nummer", 20, 5, "O[Nummer]"},
      {"Text", "PageInfo_T", 1, 5, "[report.page_counter]", 40, 140},
  };
  if (even) els.push_back({"Text", "RowEven_Nummer", 20, 5, "E[Nummer]"});
  if (footer_mm > 0) els.push_back({"Text", "Footer_T", footer_mm, 5, "Fuss"});
  if (sum) els.push_back({"Text", "RowSum_T", 26, 5, "Summe [total_Totale] / [total_bavailable]"});
  return els;
}

// Texts of the row groups of page n (beginning with "O" or "E" and a digit)
// with their group's top in points.
struct Row {
  std::string text;
  double top;
  double height;
};
std::vector<Row> Rows(const CQVRReport& r, int n) {
  std::vector<Row> rows;
  fw::Ref<CQVRPage> p = r.Page_Get(n);
  if (!p) return rows;
  for (int j = 1; j <= p->Element_Count(); ++j) {
    auto g = p->Element(j).As<CQVRGroup>();
    if (!g) continue;
    std::vector<std::string> texts;
    CollectTexts(g, texts, false);
    if (texts.size() == 1 && texts[0].size() > 1 && (texts[0][0] == 'O' || texts[0][0] == 'E') &&
        std::isdigit(static_cast<unsigned char>(texts[0][1])))
      rows.push_back({texts[0], g->Top_Pixel(), pg::MMToPixel(g->Height_MM())});
  }
  return rows;
}

class ListReport : public ReportDatabase {
 protected:
  // `count` offers of 2025 numbered 1 to count, each totalling 1,50.
  void Offers(int count) {
    std::string docs = "INSERT INTO Docs (ID, Nummer, Doctyp, jahr, totale) VALUES ";
    for (int i = 1; i <= count; ++i)
      docs += (i > 1 ? "," : "") + std::string("(") + std::to_string(100 + i) + ", '" + std::to_string(i) +
              "', 'Angebot', '2025', '1,50')";
    Sql(docs + ";");
    ListReportSQL.Clear();
    ListReportSQL.where.Add(Col::Jahr, "2025");
    ListReportSQL.order = FilterQuery::Order::Number;
  }
  fw::Ref<CReport_List> Built(const std::string& layout) {
    auto r = fw::New<CReport_List>(Layout("list.kdf", layout), nullptr);
    r->Execute();
    EXPECT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
    return r;
  }
};

// Rows go down to the footer's top; a row ending exactly there still fits,
// one point more goes to the next page at the row start. Without footer
// elements the rows go down to the bottom margin (the page's printable
// height: 297 mm less both margins), never one row per page.
TEST_F(ListReport, RowsStopAtTheFooterOrAtTheBottomMargin) {
  const double pt = 25.4 / 72;
  struct Case {
    const char* what;
    double footer_mm, bottom_mm;
    int records;
    std::vector<int> perPage;
  };
  const Case cases[] = {
      {"footer right below the third row", 35, 10, 7, {3, 3, 1}},
      {"footer one point higher", 35 - pt, 10, 5, {2, 2, 1}},
      {"no footer, bottom margin 10 mm", 0, 10, 60, {51, 9}},
      {"no footer, bottom margin 30 mm", 0, 30, 50, {47, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sql("DELETE FROM Docs WHERE jahr = '2025';");
    Offers(c.records);
    auto r = Built(ListLayout(RowLayout(c.footer_mm), c.bottom_mm));
    ASSERT_EQ(r->Page_Count(), static_cast<int>(c.perPage.size()));
    const double rowStart = pg::MMToPixel(20), limit = c.footer_mm > 0
                                                           ? pg::MMToPixel(c.footer_mm)
                                                           : pg::MMToPixel(297 - 10 - c.bottom_mm);
    int number = 0;
    for (int p = 1; p <= r->Page_Count(); ++p) {
      const auto rows = Rows(*r, p);
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.perPage[p - 1])) << "page " << p;
      EXPECT_NEAR(rows.front().top, rowStart, 0.01) << "page " << p;
      for (const Row& row : rows) {
        ++number;
        EXPECT_EQ(row.text, std::string(number % 2 ? "O" : "E") + std::to_string(number));
        EXPECT_LE(row.top + pg::MMToPixel(5), limit + 1e-6);
      }
      EXPECT_TRUE(Has(PageTexts(*r, p), "Seite " + std::to_string(p) + "/" + std::to_string(r->Page_Count())));
    }
    EXPECT_EQ(number, c.records);
  }
}

// Odd and even records alternate their designs; a layout without even
// design prints every record in the odd one. The header of a later page
// counts the record that opened it; the sum follows the last row with the
// complete totals, on a page of its own at its layout position when it does
// not fit.
TEST_F(ListReport, RowsAlternateAndTheSumFollowsTheLastRow) {
  Offers(4);
  auto r = Built(ListLayout(RowLayout(200, true, true)));
  ASSERT_EQ(r->Page_Count(), 1);
  auto texts = PageTexts(*r, 1);
  EXPECT_EQ(Joined(texts), "Kopf 0|Fuss|Nr.|O1|E2|O3|E4|Summe 6,00 / 4|Seite 1/1|");
  const auto rows = Rows(*r, 1);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NEAR(rows[3].top - rows[0].top, 3 * pg::MMToPixel(5), 0.01);

  auto odd = Built(ListLayout(RowLayout(200, false, false)));
  EXPECT_EQ(Joined(PageTexts(*odd, 1)), "Kopf 0|Fuss|Nr.|O1|O2|O3|O4|Seite 1/1|");

  // Three rows fit above a footer at 35 mm; the fourth opens page 2, whose
  // header shows that record's number; the sum then fits below it.
  auto broken = Built(ListLayout(RowLayout(35, true, true)));
  ASSERT_EQ(broken->Page_Count(), 2);
  EXPECT_EQ(Joined(PageTexts(*broken, 2)), "Kopf 4|Fuss|Nr.|E4|Summe 6,00 / 4|Seite 2/2|");
  // With four rows filling the page the sum goes to a page of its own, at
  // its own top (26 mm), not at the row start.
  auto own = Built(ListLayout(RowLayout(40, true, true)));
  ASSERT_EQ(own->Page_Count(), 2);
  EXPECT_EQ(Rows(*own, 2).size(), 0u);
  fw::Ref<CQVRPage> p2 = own->Page_Get(2);
  bool found = false;
  for (int j = 1; j <= p2->Element_Count(); ++j) {
    std::vector<std::string> t;
    CollectTexts(p2->Element(j), t, false);
    if (t.size() == 1 && t[0] == "Summe 6,00 / 4") {
      found = true;
      EXPECT_NEAR(p2->Element(j).As<CQVRGroup>()->Top_Pixel(), pg::MMToPixel(26), 0.01);
    }
  }
  EXPECT_TRUE(found) << Joined(PageTexts(*own, 2));
}

// A row grows with its wrapped text (the text's distance from the row's top
// repeated below it): its rectangles and vertical lines take the new height,
// a horizontal line keeps its length, and the next row starts below it.
TEST_F(ListReport, ARowGrowsWithItsWrappedText) {
  Offers(2);
  Sql("UPDATE Docs SET Kunde = 'Ein sehr langer Kundenname der in der schmalen Spalte umbricht' WHERE ID = 101;");
  std::vector<El> els = {
      {"Rectangle", "RowOdd_REFERENCE", 20, 8, "", 180},
      {"Text", "RowOdd_Kunde", 21, 0, "[Kunde]", 20, 1, "wraplines=1\n"},
      {"Line", "RowOdd_Senkrecht", 20, 5, "", 0, 100, "straight=vertical\n"},
      {"Line", "RowOdd_Waagrecht", 20, 50, "", 0, 1, "straight=horizontal\n"},
  };
  auto r = Built(ListLayout(els));
  fw::Ref<CQVRPage> page = r->Page_Get(1);
  ASSERT_TRUE(page);
  std::vector<fw::Ref<CQVRGroup>> groups;
  for (int j = 1; j <= page->Element_Count(); ++j)
    if (auto g = page->Element(j).As<CQVRGroup>(); g && g->Element_Count() == 4) groups.push_back(g);
  ASSERT_EQ(groups.size(), 2u);
  auto text = groups[0]->Element_Find("RowOdd_Kunde").As<CQVRText>();
  auto rect = groups[0]->Element_Find("RowOdd_REFERENCE").As<CQVRRectangle>();
  auto vertical = groups[0]->Element_Find("RowOdd_Senkrecht").As<CQVRLine>();
  auto horizontal = groups[0]->Element_Find("RowOdd_Waagrecht").As<CQVRLine>();
  ASSERT_TRUE(text && rect && vertical && horizontal);
  const double height = 2 * pg::MMToPixel(1) + text->TextHeight_Pixel();
  EXPECT_GT(text->LinesCount(), 1);
  EXPECT_GT(height, pg::MMToPixel(8));
  EXPECT_NEAR(rect->Height_Pixel, height, 0.01);
  EXPECT_NEAR(vertical->Length_Pixel, height, 0.01);
  EXPECT_NEAR(horizontal->Length_Pixel, pg::MMToPixel(50), 0.01);
  EXPECT_NEAR(groups[1]->Top_Pixel() - groups[0]->Top_Pixel(), height, 0.01);
  // The second row's empty text needs less than the reference: the row and
  // its rectangle take what the text needs.
  auto rect2 = groups[1]->Element_Find("RowOdd_REFERENCE").As<CQVRRectangle>();
  auto text2 = groups[1]->Element_Find("RowOdd_Kunde").As<CQVRText>();
  const double height2 = 2 * pg::MMToPixel(1) + text2->TextHeight_Pixel();
  EXPECT_LT(height2, pg::MMToPixel(8));
  EXPECT_NEAR(rect2->Height_Pixel, height2, 0.01);
}

// The fields of a row by their rules: report fields, sums and the running
// count, the invoice's state, columns by their declared kind, and the
// bracket rules.
TEST_F(ListReport, FieldsResolveByTheirRules) {
  Sql("ALTER TABLE Docs ADD COLUMN Betrag Double; ALTER TABLE Docs ADD COLUMN Termin Date; "
      "UPDATE Docs SET Betrag = 1234.5, Termin = '2026-03-12', bezahltam = '02.03.2026' WHERE ID = 7; "
      "UPDATE Docs SET Betrag = 0.125 WHERE ID = 5;");
  // The documents of 2026 by number: 3 (delivery note), 5 (invoice due),
  // 7 (invoice paid), 9 (order), 12 (invoice paid, no due date).
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Jahr, "2026");
  ListReportSQL.order = FilterQuery::Order::Number;
  // Today stands still: the cases are built one after another, maybe across midnight.
  fw::Clock::SetOverride(fw::Date(2026, 3, 20, 12, 0, 0));
  const auto all = [](const std::string& s) { return std::vector<std::string>(5, s); };
  const std::string zero = CReport_List::FormatListAmount(0).Utf8();
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"[status]", {"", "Fällig am: 30.04.2026", "Bezahlt am: 02.03.2026", "", ""}},
      {"[Bezahlt]", {"false", "false", "true", "false", "true"}},
      {"[Betrag]", {zero, ",125", "1.234,50", zero, zero}},
      {"[Termin]", {"", "", fw::Date(2026, 3, 12).ShortDate().Utf8(), "", ""}},
      {"[Nummer]/[total_bavailable]", {"3/1", "5/2", "7/3", "9/4", "12/5"}},
      {"[total_Totale] [total_gesamt]",
       {zero + " " + zero, "177,00 150,00", "189,20 160,00", "238,00 200,00", "1.458,00 1.200,00"}},
      {"[report.now]", all(fw::Date(2026, 3, 20).ShortDate().Utf8())},
      // The page counter only while the page information is placed; the
      // document report's "page" is no field of the list.
      {"[report.page_counter]|[report.page]|[REPORT.nummer.x]|[report]",
       all("|(unknown report-field)|(unknown report-field)|(unknown db-fieldname: report)")},
      {"[Fehlt]", all("(unknown db-fieldname: Fehlt)")},
      {"[[x] a [Nummer b] c]", all("[x] a (unknown db-fieldname: Nummer b) c]")},
      {"offen [Nummer", all("offen Nummer")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = Built(ListLayout({{"Text", "RowOdd_T", 20, 5, c.text, 120}}));
    ASSERT_EQ(r->Page_Count(), 1);
    EXPECT_EQ(PageTexts(*r, 1), c.rows);
  }
}

// A document's amounts are read in whatever form they were stored (a
// collective invoice's total once stood as "158.23" beside "262,00") and
// printed as the system writes amounts; an empty one stays empty.
TEST_F(ListReport, RowAmountsAreWrittenInTheSystemsForm) {
  Sql("UPDATE Docs SET totale = '158.23', gesamtbetrag = '129.70' WHERE ID = 7;"
      "UPDATE Docs SET totale = '', gesamtbetrag = '' WHERE ID = 9;"
      "UPDATE Docs SET totale = '1.220,00' WHERE ID = 6;");
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Jahr, "2026");
  ListReportSQL.order = FilterQuery::Order::Number;
  struct Case {
    const char* locale;
    std::vector<std::string> rows;  // numbers 3, 5, 7, 9, 12
  };
  for (const Case& c :
       {Case{"de_DE.UTF-8", {"0,00/0,00", "177,00/150,00", "158,23/129,70", "/", "1220,00/1000,00"}},
        Case{"C.UTF-8", {"0.00/0.00", "177.00/150.00", "158.23/129.70", "/", "1220.00/1000.00"}}}) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    auto r = Built(ListLayout({{"Text", "RowOdd_T", 20, 5, "[Totale]/[gesamtbetrag]", 120}}));
    ASSERT_EQ(r->Page_Count(), 1);
    EXPECT_EQ(PageTexts(*r, 1), c.rows);
  }
}

// The sums in the amount mask with the system's separators (the C locale
// groups no thousands); no digit stands before the separator of a value
// below 1.
TEST_F(ListReport, SumsFollowTheSystemsNumberFormat) {
  struct Case {
    const char* locale;
    const char* sum;
  };
  for (const Case& c : {Case{"de_DE.UTF-8", "1.409,20"}, Case{"C.UTF-8", "1409.20"}}) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    EXPECT_EQ(CReport_List::FormatListAmount(1409.2).Utf8(), c.sum);
    EXPECT_EQ(CReport_List::FormatListAmount(0.1234567).Utf8(), std::string(c.locale[0] == 'd' ? ",123457" : ".123457"));
  }
}

// The shipped list through the preview's worker, saved as PDF: a sound file
// with the documents, the sums and the page counter; the amounts in the
// system's number format.
TEST_F(ListReport, TheShippedListBuildsOnTheWorkerAndExportsAsPdf) {
  for (const char* tool : {"qpdf", "pdftotext"})
    if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " missing";
  ListReportSQL.Clear();
  ListReportSQL.where.Add(Col::Doctyp, "Rechnung");
  ListReportSQL.order = FilterQuery::Order::Number;
  cntPrintPreview preview;
  auto r = fw::New<CReport_List>(Shipped("ReportList.kdf"), &preview);
  ListReportSQL.Clear();  // the report has its copy
  preview.StartBuild(r);
  preview.WaitForBuild();
  ASSERT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
  ASSERT_EQ(r->Page_Count(), 1);
  const std::string pdf = (root_ / "Liste.pdf").string();
  ReportOutput out = r->PDF_Save_AllPages(fw::GetFolderItem(fw::String(pdf)), false, false, true);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  EXPECT_TRUE(support::QpdfCheckPasses(pdf));
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_TRUE(text);
  for (const char* t : {"Anna Berger", "Gemeinde Lana", "Fällig am: 30.04.2026", "1.409,20", "Seite 1/1"})
    EXPECT_NE(text->find(t), std::string::npos) << t << " in " << *text;
}

}  // namespace

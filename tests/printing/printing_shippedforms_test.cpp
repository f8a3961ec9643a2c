// The shipped layouts: one for every layout of the template catalogue, and
// each document form over an invoice of two VAT rates with a discounted row
// and rows enough for two pages, saved as PDF and read back with pdftotext.
// Every row prints its discount and a unit price with which quantity x
// price less the discount gives the amount printed; the last page prints a
// line per VAT rate (rate, net amount, VAT) and the totals; the pages
// before it print no totals, only that the document goes on. The delivery
// note without prices prints no amount at all.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "printing/CReport_Invoice.h"
#include "printing_reportfixture.h"
#include "reports/TemplatesList.h"

namespace {

using namespace reportfixture;

// Invoice 21 of Anna Berger: Olivenöl 2 x 89,50 less 10 % at 22 %, Brot
// 2 x 12,305 at 10 % (its price stored with two places, its amount from
// the price's three), and twenty rows of 1,00 at 22 %: 181,10 at 22 % and
// 24,61 at 10 %, VAT 39,84 and 2,46, total 248,01.
const char* const kInvoice =
    "INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Faellig, grundbetrag1, ivasatz1, grundbetrag2, "
    "ivasatz2, Doctyp, Bezahlt, jahr, monat) VALUES (21, '21', '1', 'Anna Berger', '12.03.2026', '30.04.2026', "
    "'181,10', '22', '24,61', '10', 'Rechnung', 0, '2026', '3');"
    "INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Rabatt, Iva, Gesamt, DDT, DDTDatum) "
    "VALUES (201, '21', '1', 'Olivenöl', '2,00', '89,50', '10', '22', '161,10', '3', '01.03.2026'),"
    "(202, '21', '1', 'Brot', '2,00', '12,30', '', '10', '24,61', '3', '01.03.2026');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
    "INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Rabatt, Iva, Gesamt, DDT, DDTDatum) "
    "SELECT 202 + i, '21', '1', 'Posten ' || i, '1,00', '1,00', '0', '22', '1,00', '4', '02.03.2026' FROM n;";

// The layout files the catalogue names for documents (not the list).
std::vector<std::string> DocumentForms() {
  TemplatesList catalogue;
  catalogue.LoadList();
  std::vector<std::string> forms;
  for (const Singletemplate& t : catalogue.ReportListClass)
    if (t.Type.Exact("D") && !t.Filename.Exact("ReportList.kdf")) forms.push_back(t.Filename.Utf8());
  return forms;
}

bool Matches(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

class ShippedForms : public ReportDatabase, public ::testing::WithParamInterface<std::string> {};

TEST(ShippedLayouts, EveryFileOfTheCatalogueIsShipped) {
  TemplatesList catalogue;
  catalogue.LoadList();
  int layouts = 0;
  for (const Singletemplate& t : catalogue.ReportListClass) {
    const fs::path file = fs::path(ZOV_SOURCE_DIR) / "share" / t.Ordner.Utf8() / t.Filename.Utf8();
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    layouts += t.Type.Exact("D");
  }
  EXPECT_EQ(layouts, 18);
}

TEST_P(ShippedForms, TheRowsAddUpTheLastPageHasAVatLinePerRateAndTheTotalsTheOthersNone) {
  for (const char* tool : {"qpdf", "pdftotext"})
    if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " missing";
  const std::string form = GetParam();
  const bool prices = form != "DDTnoPrice.kdf";
  Sql(kInvoice);
  ZOVShared::PickedID = "21";
  auto r = fw::New<CReport_Invoice>(Shipped(form), nullptr);
  ASSERT_TRUE(r->Loaded());
  r->Execute();
  ASSERT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
  const int pages = r->Page_Count();
  ASSERT_GE(pages, 2);
  const std::string pdf = (root_ / "form.pdf").string();
  ASSERT_TRUE(r->PDF_Save_AllPages(fw::GetFolderItem(fw::String(pdf)), true, false, true).ok);
  EXPECT_TRUE(testsupport::RunTool({"qpdf", "--check", pdf}));
  std::string all;
  for (int p = 1; p <= pages; ++p) {
    const auto got = testsupport::RunTool(
        {"pdftotext", "-layout", "-f", std::to_string(p), "-l", std::to_string(p), pdf, "-"});
    ASSERT_TRUE(got);
    const std::string& text = *got;
    SCOPED_TRACE("page " + std::to_string(p) + ":\n" + text);
    all += text;
    EXPECT_TRUE(Matches(text, "Seite - Pagina " + std::to_string(p) + " - " + std::to_string(pages)));
    EXPECT_FALSE(Matches(text, "unknown|\\[report"));
    const bool last = p == pages;
    if (!prices) {
      EXPECT_FALSE(Matches(text, "89,50|161,10|12,30|24,61|248,01|Gesamtbetrag")) << "an amount on the form without";
      continue;
    }
    // The totals block on the last page only, the note before it.
    EXPECT_EQ(Matches(text, "Gesamtbetrag - Totale EUR +248,01"), last);
    EXPECT_EQ(Matches(text, "Netto - Imponibile +205,71"), last);
    EXPECT_EQ(Matches(text, "MwSt\\. - IVA +42,30"), last);
    EXPECT_EQ(Matches(text, "Imponibile|Gesamtbetrag|Totale EUR"), last);
    EXPECT_EQ(Matches(text, "Fortsetzung auf der nächsten Seite"), !last);
    // One line per rate: rate, net amount, VAT.
    EXPECT_EQ(Matches(text, "22 % +181,10 +39,84"), last);
    EXPECT_EQ(Matches(text, "10 % +24,61 +2,46"), last);
  }
  if (prices) {
    // The discount beside its row; a price that gives the amount printed.
    EXPECT_TRUE(Matches(all, "Olivenöl +2,00 +89,50 +10 +22 +161,10")) << all;
    EXPECT_TRUE(Matches(all, "Brot +2,00 +12,305 +10 +24,61")) << all;
    EXPECT_TRUE(Matches(all, "Posten 7 +1,00 +1,00 +22 +1,00")) << all;
  } else {
    EXPECT_TRUE(Matches(all, "Olivenöl +2,00\n")) << all;
    EXPECT_TRUE(Matches(all, "Transportgrund - Causale")) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedForms, ::testing::ValuesIn(DocumentForms()), [](const auto& info) {
  return info.param.substr(0, info.param.size() - 4);
});

}  // namespace

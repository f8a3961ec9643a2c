// The document report over small hand-written layouts: where its rows go
// and how many pages they take (the amounts on the real last page whatever
// "Listrows" holds; the printable area's bottom when the layout has no
// footer), its fields, pictures and temporary files, the beeps of a
// document it cannot print, amounts under two locales, and its pages
// exported and printed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/MailFolder.h"
#include "fw/Application.h"
#include "fw/Date.h"
#include "fw/Picture.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "printing/CReport_Invoice.h"
#include "printing/cntPrintPreview.h"
#include "printing_reportfixture.h"

namespace {

using namespace reportfixture;
namespace pg = modPrintingGlobals;

// One element of a test layout (millimetres inside the margins).
struct El {
  std::string name, text;
  double top = 0, height = 5;
  double left = 1, width = 60;
  std::string kind = "Text";  // or "Image": `text` is the picture path
  std::string printing = "";  // the condition of being printed ("": always)
};

std::string LayoutText(const std::vector<El>& es, double topMargin = 10, double bottomMargin = 10) {
  std::ostringstream s;
  s << "[report]\nname=T\ntitle=T\npagecount=1\ndatasource=none\n\n[pg1]\npageorientation=2\npageformat=4\n"
    << "leftborder_mm=10\nrightborder_mm=10\ntopborder_mm=" << topMargin << "\nbottomborder_mm=" << bottomMargin
    << "\n\n[pg1.elements]\ncount=" << es.size() << "\n\n";
  for (std::size_t i = 0; i < es.size(); ++i) {
    const El& e = es[i];
    s << "[pg1." << i + 1 << "]\nelement=" << e.kind << "\nname=" << e.name << "\nleft_mm=" << e.left
      << "\ntop_mm=" << e.top << "\n";
    if (!e.printing.empty()) s << "visible_printing=" << e.printing << "\n";
    if (e.kind == "Image")
      s << "filepath=" << e.text << "\nwidth_mm_scaled=" << e.width << "\nheight_mm_scaled=" << e.height << "\n\n";
    else
      s << "width_mm=" << e.width << "\nheight_mm=" << e.height << "\ntext=\"" << e.text << "\"\n\n";
  }
  return s.str();
}

// Header, footer at 200 mm and page info below it; rows from 20 mm.
std::vector<El> Groups(double rowHeight, std::vector<El> extra = {}) {
  std::vector<El> es = {{"Header_Nr", "Kopf [report.nummer]", 1},
                        {"Footer_Summe", "Summe [report.totale]", 200},
                        {"Footer_Seite", "F=[report.page]", 205},
                        {"PageInfo_Seite", "S. [report.page]", 215},
                        {"Row_Artikel", "[Artikel]", 20, rowHeight},
                        {"Row_Mwst", "R=[report.gi1]", 20, rowHeight, 70}};
  es.insert(es.end(), extra.begin(), extra.end());
  return es;
}

int Count(const std::vector<std::string>& texts, const std::string& text) {
  int n = 0;
  for (const std::string& t : texts) n += t == text;
  return n;
}

// The groups of page n whose first member is a text starting with `start`.
std::vector<fw::Ref<CQVRGroup>> GroupsOf(const CQVRReport& r, int n, const std::string& start) {
  std::vector<fw::Ref<CQVRGroup>> out;
  fw::Ref<CQVRPage> p = r.Page_Get(n);
  for (int j = 1; p && j <= p->Element_Count(); ++j) {
    fw::Ref<CQVRGroup> g = p->Element(j).As<CQVRGroup>();
    if (!g || g->Element_Count() == 0) continue;
    fw::Ref<CQVRText> t = g->Element(1).As<CQVRText>();
    if (t && t->Text.Utf8().rfind(start, 0) == 0) out.push_back(g);
  }
  return out;
}

std::vector<fw::Ref<CQVRImage>> Images(const CQVRReport& r, int n) {
  std::vector<fw::Ref<CQVRImage>> out;
  std::function<void(const fw::Ref<fw::Object>&)> walk = [&](const fw::Ref<fw::Object>& o) {
    if (auto g = o.As<CQVRGroup>())
      for (int k = 1; k <= g->Element_Count(); ++k) walk(g->Element(k));
    else if (auto i = o.As<CQVRImage>())
      out.push_back(i);
  };
  fw::Ref<CQVRPage> p = r.Page_Get(n);
  for (int j = 1; p && j <= p->Element_Count(); ++j) walk(p->Element(j));
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : bytes) h += std::string{d[c >> 4], d[c & 15]};
  return h;
}

class Invoice : public ReportDatabase {
 protected:
  void SetUp() override {
    ReportDatabase::SetUp();
    ZOVShared::Prefs = fw::New<plist>(fw::GetFolderItem(fw::String((root_ / "prefs.plist").string())));
    fw::SetBeepHandler([this] {
      ++beeps;
      beepsOffMain += !fw::IsMainThread();
    });
  }
  void TearDown() override {
    fw::SetBeepHandler([] {});
    ZOVShared::Prefs = nullptr;
    ReportDatabase::TearDown();
  }

  // Rows 100... of document 5 besides its two, each article named by its
  // number.
  void AddRows(int n) {
    if (n <= 0) return;
    std::string sql = "INSERT INTO Docentries (ID, RefID, Artikel, Gesamt) VALUES ";
    for (int i = 0; i < n; ++i)
      sql += (i ? "," : "") + std::string("(") + std::to_string(100 + i) + ", '5', 'A" + std::to_string(i) + "', '1')";
    Sql(sql + ";");
  }

  // The report of document `picked` over the layout, built here; its beeps
  // sounded.
  fw::Ref<CReport_Invoice> Build(const std::string& layout, const char* picked = "5") {
    ZOVShared::PickedID = picked;
    auto r = fw::New<CReport_Invoice>(Layout("t.kdf", layout), nullptr);
    r->Execute();
    fw::testing::ProcessEvents();
    EXPECT_FALSE(r->BuildFailed()) << r->BuildFailure().Utf8();
    return r;
  }

  int beeps = 0;
  int beepsOffMain = 0;
};

// ---- pages ---------------------------------------------------------------------------------

TEST_F(Invoice, TheAmountsStandOnThePageTheLastRowsReallyTakeWhateverListrowsSays) {
  const struct {
    int listrows, rows;
    double rowHeight;  // mm, from 20 mm; the footer's top at 200 mm
    int pages;
    const char* what;
  } cases[] = {
      {24, 25, 5, 1, "25 rows that fit on one page"},
      {24, 10, 40, 3, "10 tall rows: four a page"},
      {1, 2, 5, 1, "two rows where one was said to fill a page"},
      {1000, 40, 5, 2, "36 rows a page, the 36th ending at the footer's top"},
  };
  for (const auto& c : cases) {
    Sql("DELETE FROM Docentries WHERE ID >= 100;");
    AddRows(c.rows - 2);
    ZOVShared::Prefs->root->SetInteger("Listrows", c.listrows);
    auto r = Build(LayoutText(Groups(c.rowHeight)));
    ASSERT_EQ(r->Page_Count(), c.pages) << c.what;
    EXPECT_EQ(r->Pages, c.pages) << c.what;
    int rowsSeen = 0;
    for (int p = 1; p <= c.pages; ++p) {
      const bool last = p == c.pages;
      const auto texts = PageTexts(*r, p);
      EXPECT_TRUE(Has(texts, last ? "Summe 177,00" : "Summe ")) << c.what << " page " << p << ": " << Joined(texts);
      EXPECT_TRUE(Has(texts, "S. " + std::to_string(p) + " - " + std::to_string(c.pages))) << c.what;
      EXPECT_TRUE(Has(texts, "F=")) << c.what << ": the page counter shows in the page info only";
      EXPECT_TRUE(Has(texts, "Kopf 5")) << c.what;
      // The rows read the VAT of slot 1 on the last page only.
      int rows = 0;
      for (const std::string& t : texts) rows += t.rfind("R=", 0) == 0;
      EXPECT_EQ(Count(texts, "R=22,00"), last ? rows : 0) << c.what << " page " << p;
      EXPECT_EQ(Count(texts, "R="), last ? 0 : rows) << c.what << " page " << p;
      rowsSeen += rows;
    }
    EXPECT_EQ(rowsSeen, c.rows) << c.what;
  }
}

TEST_F(Invoice, WithoutFooterTheRowsEndAtThePrintableAreasBottom) {
  AddRows(28);  // 30 rows
  // Paper 842 points high, margins 10 mm above and 30 mm below: the rows
  // (10 mm from 20 mm) may reach down to 257.04 mm, so 23 rows a page.
  const std::vector<El> layout = {{"Header_Summe", "Summe [report.totale]", 1},
                                  {"PageInfo_Seite", "S. [report.page]", 260},
                                  {"Row_Artikel", "[Artikel]", 20, 10}};
  auto r = Build(LayoutText(layout, 10, 30));
  ASSERT_EQ(r->Page_Count(), 2);
  const double bottom = r->PageHeight_Pixel() - r->BorderTop_Pixel() - r->BorderBottom_Pixel();
  int placed[3] = {0, 0, 0};
  for (int p = 1; p <= 2; ++p) {
    for (const auto& g : GroupsOf(*r, p, "A")) {
      ++placed[p];
      EXPECT_LE(g->Top_Pixel() + pg::MMToPixel(g->Height_MM()), bottom + 1e-3) << "page " << p;
    }
  }
  placed[1] += Has(PageTexts(*r, 1), "Ziegel") + Has(PageTexts(*r, 1), "Kalk");
  EXPECT_EQ(placed[1], 23);
  EXPECT_EQ(placed[2], 7);
  EXPECT_TRUE(Has(PageTexts(*r, 1), "Summe "));
  EXPECT_TRUE(Has(PageTexts(*r, 2), "Summe 177,00"));
  EXPECT_TRUE(Has(PageTexts(*r, 2), "S. 2 - 2"));

  // A row taller than any page gets a page of its own; no page stays
  // without a row.
  auto tall = Build(LayoutText({{"Header_Nr", "Kopf [report.nummer]", 1}, {"Row_Artikel", "[Artikel]", 20, 300}}));
  ASSERT_EQ(tall->Page_Count(), 30);
  for (int p = 1; p <= 30; ++p) EXPECT_EQ(PageTexts(*tall, p).size(), 2u) << "page " << p;
}

// A build cancelled while its pages are opened keeps them, each with its
// page info; one cancelled before has no page. Both beep twice.
class CancellingInvoice : public CReport_Invoice {
 public:
  using CReport_Invoice::CReport_Invoice;
  fw::String Current_Text(const fw::String& name) override {
    if (Seite == 2 && name.Exact("report.nummer")) CancelToken()->store(true);
    return CReport_Invoice::Current_Text(name);
  }
};

TEST_F(Invoice, ACancelledBuildBeepsTwiceAndKeepsThePagesItOpened) {
  AddRows(60);
  ZOVShared::PickedID = "5";
  auto r = fw::New<CancellingInvoice>(Layout("t.kdf", LayoutText(Groups(10))), nullptr);
  r->SetCancelToken(std::make_shared<std::atomic<bool>>(false));
  r->Execute();
  EXPECT_EQ(r->Pages, 4);
  ASSERT_EQ(r->Page_Count(), 2);
  EXPECT_TRUE(Has(PageTexts(*r, 1), "S. 1 - 2"));
  EXPECT_TRUE(Has(PageTexts(*r, 2), "S. 2 - 2"));
  EXPECT_EQ(GroupsOf(*r, 2, "A").size(), 1u);  // the row that opened it
  EXPECT_EQ(beeps, 0) << "beeps sound on the main thread's turn";
  fw::testing::ProcessEvents();
  EXPECT_EQ(beeps, 2);

  beeps = 0;
  auto before = fw::New<CReport_Invoice>(Layout("t.kdf", LayoutText(Groups(10))), nullptr);
  before->SetCancelToken(std::make_shared<std::atomic<bool>>(true));
  before->Execute();
  fw::testing::ProcessEvents();
  EXPECT_EQ(before->Page_Count(), 0);
  EXPECT_EQ(beeps, 2);
}

// ---- fields --------------------------------------------------------------------------------

TEST_F(Invoice, ReportFieldsFollowTheDocument) {
  const std::vector<El> layout = {
      {"Header_Typ", "T=[report.typ]", 1},           {"Header_Durch", "D=[report.Transportdurch]", 6},
      {"Header_Bank", "B=[report.bank]", 11},        {"Header_Slot2", "I2=[report.i2]/[report.gi2]", 16},
      {"Header_Now", "N=[report.now]", 21},          {"Header_Page", "P=[report.page]", 26},
      {"Footer_Total", "[report.grundbetrag]+[report.ivagesamt]=[report.totale]", 200},
      {"Row_Menge", "[Menge] [[x] [report] [Nope] [REPORT.XYZ.more] a[b", 40},
      // The list report's page counter is no field of this report.
      {"PageInfo_C", "C=[report.page_counter]|[report.page]", 210},
      // A condition compares field values.
      {"Header_Nur", "Nur 5 und 7", 31, 5, 1, 60, "Text", "[report.nummer]=5;7"}};
  // Today stands still: the cases are built one after another, maybe across midnight.
  fw::Clock::SetOverride(fw::Date(2026, 3, 20, 12, 0, 0));
  const std::string today = fw::Date(2026, 3, 20).ShortDate().Utf8();
  const struct {
    const char* picked;
    const char* sql;
    std::vector<std::string> shown;
  } cases[] = {
      {"5", "", {"T=Rechnung - Fattura", "D=", "B=Raiffeisen IBAN IT00X", "I2=10/5,00", "N=" + today, "P=",
                 "150,00+27,00=177,00",
                 "40 [x] (unknown db-fieldname: report) (unknown db-fieldname: Nope) (unknown report-field) ab",
                 "C=(unknown report-field)|1 - 1"}},
      {"5", "UPDATE Docs SET Doctyp = 'FatturaPA', Fraechter = 'Bartolini', Fustext = 'Danke' WHERE ID = 5;",
       {"T=Rechnung - Fattura", "D=Vettore - Frächter", "B=Danke"}},
      {"5", "UPDATE Docs SET Transportdurch = 'Mittente' WHERE ID = 5;", {"D=Mittente"}},
      {"9", "", {"T=Auftrag", "I2=/"}},
      // A rate stored for a slot without net amount prints nothing.
      {"6", "", {"T=Rechnung - Fattura", "I2=/", "1000,00+220,00=1220,00"}},
      {"6", "UPDATE Docs SET Doctyp = 'lieferschein' WHERE ID = 6;", {"T=Lieferschein - DDT"}},
      {"6", "UPDATE Docs SET Doctyp = 'Voranzeige' WHERE ID = 6;", {"T=Voranzeige - Prima Nota"}},
      {"6", "UPDATE Docs SET Doctyp = 'ANGEBOT' WHERE ID = 6;", {"T=Angebot - Offerta"}},
  };
  for (const auto& c : cases) {
    if (*c.sql) Sql(c.sql);
    auto r = Build(LayoutText(layout), c.picked);
    ASSERT_EQ(r->Page_Count(), 1) << c.sql;
    const auto texts = PageTexts(*r, 1);
    for (const std::string& t : c.shown) EXPECT_TRUE(Has(texts, t)) << t << " in " << Joined(texts);
    EXPECT_EQ(Has(PageTexts(*r, 1, true), "Nur 5 und 7"), std::string(c.picked) == "5") << c.picked;
  }
}

// A collective invoice's row keeps its delivery note's record ID in `DDT`:
// printed is the note's own number and date. Only a note of the invoice's
// client whose date the row carries counts (written with any separator);
// anything else (a number typed
// into the row, another document's ID) prints as stored.
TEST_F(Invoice, CollectiveRowsCiteTheirNotesByNumberAndDate) {
  Sql("INSERT INTO Docs (ID, Nummer, KundeID, Datum, Doctyp, grundbetrag1, ivasatz1, totale, Bezahlt) VALUES "
      "(20, '8', '1', '19.12.2026', 'Rechnung', '10,00', '22', '12,20', 0),"
      "(21, '4', '1', '05.03.2026', 'Lieferschein', '', '', '', 0),"
      "(22, '2', '2', '02.03.2026', 'Lieferschein', '', '', '', 0);"
      "INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Gesamt, DDT, DDTDatum) VALUES "
      "(30, '20', '1', 'a', '1', '8', '02.03.2026'), (31, '20', '1', 'b', '1', '21', '05.03.2026'),"
      "(32, '20', '1', 'c', '1', '8', '03.03.2026'), (33, '20', '1', 'd', '1', '9', '05.03.2026'),"
      "(34, '20', '1', 'e', '1', '22', '02.03.2026'), (35, '20', '1', 'f', '1', 'L 12', '01.03.2026'),"
      "(36, '20', '1', 'g', '1', '', ''), (37, '20', '1', 'h', '1', ' 21 ', '05/03/2026');");
  auto r = Build(LayoutText({{"Footer_Summe", "[report.totale]", 200},
                             {"Row_DDT", "[Artikel]: DDT [DDT] - [DDTDatum] / [ddt]", 20}}),
                 "20");
  ASSERT_EQ(r->Page_Count(), 1);
  EXPECT_EQ(Joined(PageTexts(*r, 1)),
            "12,20|a: DDT 3 - 02.03.2026 / 3|b: DDT 4 - 05.03.2026 / 4|c: DDT 8 - 03.03.2026 / 8|"
            "d: DDT 9 - 05.03.2026 / 9|e: DDT 22 - 02.03.2026 / 22|f: DDT L 12 - 01.03.2026 / L 12|g: DDT  -  / |"
            "h: DDT 4 - 05.03.2026 / 4|");
}

// A row's unit price is printed so that quantity x price less the discount
// gives the amount printed: as stored where it does, else with the places
// of the price the amount was computed from.
TEST_F(Invoice, ARowsUnitPriceIsPrintedWithThePlacesItsAmountCameFrom) {
  Sql("DELETE FROM Docentries WHERE RefID = '7';"
      "INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Rabatt, Iva, Gesamt) VALUES "
      "(40, '7', '1', 'a', '2,00', '89,50', '10', '22', '161,10'), (41, '7', '1', 'b', '2,00', '89,51', '10', '22', "
      "'161,11'), (42, '7', '1', 'c', '2,00', '12,30', '', '22', '24,61'), (43, '7', '1', 'd', '2,00', '12,30', '0', "
      "'22', '24,60');");
  auto r = Build(LayoutText({{"Footer_Summe", "[report.totale]", 200},
                             {"Row_Preis", "[Artikel]: [Menge] x [Einzelpreis] - [Rabatt] = [Gesamt]", 20, 5, 1, 150}}),
                 "7");
  ASSERT_EQ(r->Page_Count(), 1);
  EXPECT_EQ(Joined(PageTexts(*r, 1)),
            "12,20|a: 2,00 x 89,50 - 10 = 161,10|b: 2,00 x 89,506 - 10 = 161,11|c: 2,00 x 12,305 -  = 24,61|"
            "d: 2,00 x 12,30 -  = 24,60|");
}

TEST_F(Invoice, AmountsAreWrittenInTheSystemsFormat) {
  const struct {
    const char* locale;
    const char* net1;
    const char* net2;
    std::vector<std::string> shown;
  } cases[] = {
      {"de_DE.UTF-8", "1234,56", "50,00", {"1284,56+276,60=1561,16", "1234,56|22|271,60|50,00|10|5,00"}},
      {"C.UTF-8", "1234.56", "50.00", {"1284.56+276.60=1561.16", "1234.56|22|271.60|50.00|10|5.00"}},
      // Written under the other locale, the amounts read the same.
      {"C.UTF-8", "1234,56", "50,00", {"1284.56+276.60=1561.16"}},
  };
  const std::vector<El> layout = {
      {"Footer_Total", "[report.grundbetrag]+[report.ivagesamt]=[report.totale]", 200},
      {"Footer_Slots", "[report.g1]|[report.i1]|[report.gi1]|[report.g2]|[report.i2]|[report.gi2]", 205, 5, 1, 150}};
  for (const auto& c : cases) {
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    Sql(std::string("UPDATE Docs SET grundbetrag1 = '") + c.net1 + "', grundbetrag2 = '" + c.net2 + "' WHERE ID = 5;");
    auto r = Build(LayoutText(layout));
    ASSERT_EQ(r->Page_Count(), 1);
    const auto texts = PageTexts(*r, 1);
    for (const std::string& t : c.shown) EXPECT_TRUE(Has(texts, t)) << c.locale << ": " << t << " in " << Joined(texts);
  }
}

// An issued document prints the client as it was made for: its own client
// text, VAT number and tax code, whatever the client's row says since; only
// what it does not store comes from the row (the destination; the numbers
// an express note leaves NULL; the block of a document without client
// text). Its dates print in the system's form, whichever form they were
// stored in.
TEST_F(Invoice, ADocumentPrintsTheClientAsItWasMadeAndItsDatesInTheSystemsForm) {
  Sql("UPDATE Docs SET Kunde = 'Anna Berger' || char(10) || 'Lauben 5' || char(10) || '39012 Meran' || char(10), "
      "PIVA = '', STRNummer = '', Datum = '28/12/2026', Faellig = '27/01/2027', "
      "Beginntransport = '28/12/2026 10:15' WHERE ID = 5;"
      "UPDATE Docentries SET DDT = 'L 3', DDTDatum = '05/03/2026' WHERE ID = 1;"
      "UPDATE Clients SET Adresse2 = 'Obergeschoss', Adresse3 = '39012 Meran', MwStNummer = 'IT111', "
      "Steuernummer = 'HBRNNA' WHERE ID = 1;"
      "UPDATE Clients SET MwStNummer = 'IT222' WHERE ID = 2;");
  const std::vector<El> layout = {{"Header_Client", "[report.client]", 1, 5, 40},
                                  {"Header_Numbers", "V=[report.stnr] T=[report.iva]", 50},
                                  {"Header_Dates", "D=[report.date] F=[report.pay] B=[report.Beginntransport]", 55},
                                  {"Footer_Total", "[report.totale]", 200},
                                  {"Row_DDT", "[Artikel] [DDT] [DDTDatum]", 60}};
  const std::string five = "\n\n\n\n\n";
  const struct {
    const char* picked;
    const char* sql;
    std::vector<std::string> shown;
  } cases[] = {
      {"5", "", {five + "Anna Berger\nLauben 5\n39012 Meran\n\n", "V= T=",
                 "D=28.12.2026 F=27.01.2027 B=28.12.2026 10:15", "Ziegel L 3 05.03.2026"}},
      {"5", "UPDATE Clients SET Ziel = 'Baustelle Lana' WHERE ID = 1;",
       {"Anna Berger\nLauben 5\n39012 Meran\n\n\nBestimmungsort - Luogo di Destinatzione\nBaustelle Lana"}},
      // Stored with fewer lines and CR LF, or not at all.
      {"9", "UPDATE Docs SET Kunde = 'Gemeinde Lana' || char(13) || char(10) || 'Rathausplatz 1' WHERE ID = 9;",
       {five + "Gemeinde Lana\nRathausplatz 1\n\n\n", "V=IT222 T="}},
      // An express note ends each line.
      {"9", "UPDATE Docs SET Kunde = 'Gemeinde Lana' || char(10) || 'Rathausplatz 1' || char(10) || 'Lana' || "
            "char(10) || char(10) WHERE ID = 9;",
       {five + "Gemeinde Lana\nRathausplatz 1\nLana\n\n"}},
      {"9", "UPDATE Docs SET Kunde = NULL, PIVA = 'IT333', STRNummer = 'LNA' WHERE ID = 9;",
       {five + "Gemeinde Lana\nRathausplatz 1\n39011 Lana\n\n", "V=IT333 T=LNA"}},
  };
  for (const auto& c : cases) {
    if (*c.sql) Sql(c.sql);
    auto r = Build(LayoutText(layout), c.picked);
    ASSERT_EQ(r->Page_Count(), 1) << c.sql;
    const auto texts = PageTexts(*r, 1);
    for (const std::string& t : c.shown) EXPECT_TRUE(Has(texts, t)) << t << " in " << Joined(texts);
  }
}

TEST_F(Invoice, ADocumentItCannotPrintMakesNoPageAndBeepsOnTheMainThread) {
  Sql("INSERT INTO Docentries (ID, RefID, Artikel) VALUES (50, '78', 'X'), (51, '10', 'Y');"
      "INSERT INTO Docs (ID, Nummer, Doctyp, grundbetrag1, ivasatz1) VALUES (10, '10', 'Rechnung', '', '22');");
  const struct {
    const char* picked;
    int beeps;
    const char* what;
  } cases[] = {{"  ", 0, "a blank key"},
               {"77", 1, "a document without rows"},
               {"78", 3, "rows of a document that is gone"},
               {"8", 3, "a total of 0"},
               {"10", 3, "no net amount"}};
  for (const auto& c : cases) {
    ZOVShared::PickedID = c.picked;
    beeps = 0;
    cntPrintPreview preview;
    auto r = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), &preview);
    preview.StartBuild(r);
    preview.WaitForBuild();
    EXPECT_EQ(r->Page_Count(), 0) << c.what;
    fw::testing::ProcessEvents();
    EXPECT_EQ(beeps, c.beeps) << c.what;
  }
  EXPECT_EQ(beepsOffMain, 0);
}

// ---- pictures ------------------------------------------------------------------------------

TEST_F(Invoice, PicturesComeFromTheFirmAndTheRowThroughAPrivateFileRemovedAfterUse) {
  const std::vector<El> layout = {{"Header_Logo", "[Logo]", 1, 20, 1, 40, "Image"},
                                  {"Footer_T", "Summe [report.totale]", 200},
                                  {"Row_Bild", "[blobImage]", 30, 10, 1, 10, "Image"}};
  // No logo and no picture column: an empty 50 x 50 logo; the row's path is
  // no picture of the layout's folder.
  auto plain = Build(LayoutText(layout));
  auto images = Images(*plain, 1);
  ASSERT_EQ(images.size(), 3u);
  ASSERT_TRUE(images[0]->Picture);
  EXPECT_EQ(images[0]->Picture->Width(), 50);
  EXPECT_EQ(images[0]->Picture->Height(), 50);
  EXPECT_EQ(images[1]->Picture, CQVRImage::Placeholder());

  auto logo = fw::New<fw::Picture>(20, 10, 32);
  auto rowPicture = fw::New<fw::Picture>(3, 2, 32);
  Sql("UPDATE Firma SET Pic = X'" + Hex(logo->ToJPEG()) + "';"
      "ALTER TABLE Docentries ADD COLUMN blobImage BLOB;"
      "UPDATE Docentries SET blobImage = X'" + Hex(rowPicture->ToData(fw::Picture::Format::PNG)) + "' WHERE ID = 1;"
      "UPDATE Docentries SET blobImage = X'00FF00' WHERE ID = 2;");
  auto r = Build(LayoutText(layout));
  images = Images(*r, 1);
  ASSERT_EQ(images.size(), 3u);
  ASSERT_TRUE(images[0]->Picture && images[1]->Picture && images[2]->Picture);
  EXPECT_EQ(images[0]->Picture->Width(), 20);
  EXPECT_EQ(images[1]->Picture->Width(), 3);
  EXPECT_EQ(images[1]->Picture->Height(), 2);
  // Bytes that are no picture: one white pixel, white transparent.
  EXPECT_EQ(images[2]->Picture->Width(), 1);
  EXPECT_EQ(images[2]->Picture->Transparent(), 1);
  // The files the row pictures were read from are gone.
  fw::Ref<fw::FolderItem> folder = MailFolder("report");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::is_empty(folder->NativePath().Utf8()));
}

TEST_F(Invoice, ATemporaryFileIsNewPrivateAndHoldsTheBytes) {
  ZOVShared::PickedID = "5";
  auto r = fw::New<CReport_Invoice>(Shipped("Invoice1.kdf"), nullptr);
  const std::string bytes("a\0b\r\n\xff", 6);
  fw::Ref<fw::FolderItem> one = r->WriteTempBinary(bytes);
  fw::Ref<fw::FolderItem> two = r->WriteTempBinary("");
  ASSERT_TRUE(one && two);
  const fs::path a = one->NativePath().Utf8(), b = two->NativePath().Utf8();
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), fs::path(MailFolder("report")->NativePath().Utf8()));
  struct stat st {};
  ASSERT_EQ(::lstat(a.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(a, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
  EXPECT_EQ(fs::file_size(b), 0u);
  fs::remove(a);
  fs::remove(b);
}

// ---- output --------------------------------------------------------------------------------

TEST_F(Invoice, ItsPagesExportAndPrintWithTheAmountsOnTheLastPage) {
  for (const char* tool : {"qpdf", "pdftotext"})
    if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " missing";
  AddRows(8);  // ten rows of 40 mm: three pages
  auto r = Build(LayoutText(Groups(40)));
  ASSERT_EQ(r->Page_Count(), 3);
  const std::string saved = (root_ / "saved.pdf").string(), printed = (root_ / "printed.pdf").string();
  ASSERT_TRUE(r->PDF_Save_AllPages(fw::GetFolderItem(fw::String(saved)), true, false, true).ok);
  fw::testing::Expect::Print(fw::String(printed));
  ASSERT_TRUE(r->Print_AllPages(false).ok);
  for (const std::string& pdf : {saved, printed}) {
    EXPECT_TRUE(testsupport::RunTool({"qpdf", "--check", pdf})) << pdf;
    for (int p = 1; p <= 3; ++p) {
      const auto text = testsupport::RunTool({"pdftotext", "-f", std::to_string(p), "-l", std::to_string(p), pdf, "-"});
      ASSERT_TRUE(text) << pdf;
      EXPECT_NE(text->find("S. " + std::to_string(p) + " - 3"), std::string::npos) << pdf << " " << p << ": " << *text;
      EXPECT_EQ(text->find("177,00") != std::string::npos, p == 3) << pdf << " " << p << ": " << *text;
      EXPECT_EQ(text->find("R=22,00") != std::string::npos, p == 3) << pdf << " " << p;
    }
  }
}

}  // namespace

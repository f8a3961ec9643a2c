// The yearly invoice overview run over small Docs tables under de_DE: its
// lines, year sums, running totals, year groups, empty statement and pages,
// read from the texts each page printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/Fonts.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Locale.h"
#include "fw/PrinterSetup.h"
#include "fw/RecordSet.h"
#include "fw/ReportDocument.h"
#include "fw/SQLiteDatabase.h"
#include "fw/testing.h"
#include "printing/ReportRechnungenJahr.h"

namespace {

namespace fs = std::filesystem;
using fw::Ref;
using fw::String;

// One document: year, number, base amount, amount with VAT (NULL as
// "NULL", other texts stored as given).
struct Doc {
  const char* jahr;
  const char* nummer;
  const char* gesamtbetrag;
  const char* totale;
};

std::string Quoted(const char* v) {
  if (std::string(v) == "NULL") return "NULL";
  return "'" + std::string(v) + "'";
}

class RechnungenJahr : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    fw::Clock::SetOverride(fw::Date(2026, 12, 18, 10, 0, 0));
    static int n = 0;
    fs::path dir = fs::path(std::getenv("HOME")) / ("overview" + std::to_string(++n));
    fs::create_directories(dir);
    db_.SetDatabaseFile(String((dir / "docs.rsd").string()));
    ASSERT_TRUE(db_.CreateDatabaseFile());
    // The columns the overview reads, named as the program's table names them.
    ASSERT_TRUE(db_.SQLExecute(
        "CREATE TABLE Docs(ID Integer PRIMARY KEY, Nummer VarChar, KundeID VarChar, Kunde VarChar,"
        " Datum VarChar, Faellig VarChar, gesamtbetrag VarChar, totale VarChar, Doctyp VarChar,"
        " Bezahlt Boolean, bezahltam VarChar, jahr VarChar, monat VarChar)"));
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    fw::Locale::Reset();
  }

  void Insert(const std::vector<Doc>& docs) {
    for (const Doc& d : docs) {
      std::string sql =
          "INSERT INTO Docs(Nummer, KundeID, Kunde, Datum, Faellig, gesamtbetrag, totale, Doctyp,"
          " Bezahlt, bezahltam, jahr, monat) VALUES ('" +
          std::string(d.nummer) + "', '7', 'Anna Berger', '02.03." + d.jahr + "', '01.04." + d.jahr +
          "', " + Quoted(d.gesamtbetrag) + ", " + Quoted(d.totale) + ", 'Rechnung', 0, '', '" +
          d.jahr + "', '03')";
      ASSERT_TRUE(db_.SQLExecute(String(sql))) << db_.ErrorMessage().Utf8();
    }
  }

  // Runs a new overview over every document in record order.
  Ref<fw::ReportDocument> Run() {
    auto report = fw::New<ReportRechnungenJahr>();
    Ref<fw::RecordSet> rs = db_.SQLSelect("SELECT * FROM Docs WHERE KundeID = ? ORDER BY ID", "7");
    EXPECT_TRUE(rs) << db_.ErrorMessage().Utf8();
    fw::PrinterSetup setup;
    setup.SetPaper("A4");
    setup.SetMargins(0, 0, 0, 0);
    setup.SetMaxHorizontalResolution(-1);
    setup.SetMaxVerticalResolution(-1);
    EXPECT_TRUE(report->Run(fw::New<fw::RecordSetQuery>(rs), setup)) << report->LastError().Utf8();
    return report->Document();
  }

  fw::SQLiteDatabase db_;
};

// "element=text" of the elements named, in print order over all pages.
std::vector<std::string> Texts(const Ref<fw::ReportDocument>& doc, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (int p = 1; p <= doc->PageCount(); ++p)
    for (const auto& t : doc->PageTexts(p))
      for (const auto& n : names)
        if (t.element.Utf8() == n) out.push_back(n + "=" + t.text.Utf8());
  return out;
}

const std::vector<std::string> kSums = {"Field16", "Field13", "Field3", "Field14", "Field4", "Field15", "Field5"};

TEST_F(RechnungenJahr, YearGroupsWithTheirSumsAndTheRunningTotal) {
  // A 2024 document after 2025 opens a year group of its own.
  Insert({{"2024", "1", "100", "122"},
          {"2024", "2", "-12,5", "-15,25"},
          {"2025", "3", "1234,5", "1506,09"},
          {"2024", "4", "10", "12,2"}});
  auto doc = Run();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->PageCount(), 1);
  EXPECT_EQ(Texts(doc, kSums),
            (std::vector<std::string>{
                "Field16=2024", "Field3=122,00", "Field13=100,00", "Field3=-15,25", "Field13=-12,50",
                "Field4=106,75", "Field14=87,50", "Field5=106,75", "Field15=87,50",
                "Field16=2025", "Field3=1506,09", "Field13=1234,50",
                "Field4=1506,09", "Field14=1234,50", "Field5=1612,84", "Field15=1322,00",
                "Field16=2024", "Field3=12,20", "Field13=10,00",
                "Field4=12,20", "Field14=10,00", "Field5=1625,04", "Field15=1332,00"}));
  // Each group has its headings; each line its document.
  EXPECT_EQ(Texts(doc, {"Label4"}).size(), 3u);
  EXPECT_EQ(Texts(doc, {"Label5", "Label6"}),
            (std::vector<std::string>{"Label5=Monat Gesamt", "Label6=Gesamtsumme", "Label5=Monat Gesamt",
                                      "Label6=Gesamtsumme", "Label5=Monat Gesamt", "Label6=Gesamtsumme"}));
  EXPECT_EQ(Texts(doc, {"Field12"}),
            (std::vector<std::string>{"Field12=1", "Field12=2", "Field12=3", "Field12=4"}));
  EXPECT_EQ(Texts(doc, {"Field1", "Field8", "Field7", "Field6"}),
            (std::vector<std::string>{"Field1=1", "Field6=01.04.2024", "Field8=02.03.2024", "Field7=Rechnung",
                                      "Field1=2", "Field6=01.04.2024", "Field8=02.03.2024", "Field7=Rechnung",
                                      "Field1=3", "Field6=01.04.2025", "Field8=02.03.2025", "Field7=Rechnung",
                                      "Field1=4", "Field6=01.04.2024", "Field8=02.03.2024", "Field7=Rechnung"}));
  EXPECT_EQ(Texts(doc, {"Label1", "DateLabel1", "Field11", "Field10"}),
            (std::vector<std::string>{"Label1=ZOV - Übersicht", "DateLabel1=18.12.2026", "Field11=7",
                                      "Field10=Anna Berger"}));
}

TEST_F(RechnungenJahr, EmptyStatementIsOnePageWithEmptySums) {
  auto doc = Run();
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->PageCount(), 1);
  std::vector<std::string> all;
  for (const auto& t : doc->PageTexts(1)) all.push_back(t.element.Utf8() + "=" + t.text.Utf8());
  EXPECT_EQ(all, (std::vector<std::string>{"Label1=ZOV - Übersicht", "DateLabel1=18.12.2026", "Field11=",
                                           "Field10=", "Label5=Monat Gesamt", "Field4=", "Field14=",
                                           "Label6=Gesamtsumme", "Field5=", "Field15="}));
}

// Sums add what the lines print, in cents, whatever locale wrote the amount.
TEST_F(RechnungenJahr, AmountsAndSums) {
  struct Case {
    const char* name;
    std::vector<Doc> docs;
    std::vector<std::string> lines;  // Field3 of each line
    const char* sum;                 // Field4
  } cases[] = {
      {"no amounts print empty sums", {{"2024", "1", "", ""}, {"2024", "2", "NULL", "NULL"}}, {"", ""}, ""},
      {"amounts that cancel out", {{"2024", "1", "0,1", "0,1"}, {"2024", "2", "0,2", "0,2"},
                                   {"2024", "3", "-0,3", "-0,3"}}, {"0,10", "0,20", "-0,30"}, ""},
      {"written under another locale", {{"2024", "1", "12.50", "12.50"}, {"2024", "2", "0,5", "0,5"}},
       {"12,50", "0,50"}, "13,00"},
      {"more than two decimals", {{"2024", "1", "10,005", "10,005"}, {"2024", "2", "10,005", "10,005"}},
       {"10,01", "10,01"}, "20,02"},
      {"no thousands separator", {{"2024", "1", "-1234567,891", "-1234567,891"}}, {"-1234567,89"}, "-1234567,89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db_.SQLExecute("DELETE FROM Docs"));
    Insert(c.docs);
    auto doc = Run();
    ASSERT_TRUE(doc);
    std::vector<std::string> lines, sums;
    for (auto& t : Texts(doc, {"Field3", "Field13"})) lines.push_back(t.substr(t.find('=') + 1));
    for (auto& t : Texts(doc, {"Field4", "Field14", "Field5", "Field15"})) sums.push_back(t.substr(t.find('=') + 1));
    std::vector<std::string> wantLines;
    for (auto& l : c.lines) {
      wantLines.push_back(l);
      wantLines.push_back(l);
    }
    EXPECT_EQ(lines, wantLines);
    EXPECT_EQ(sums, (std::vector<std::string>(4, c.sum)));
  }
}

TEST_F(RechnungenJahr, ALongYearRunsOverPagesWithTheHeaderOnEach) {
  std::vector<Doc> docs;
  static std::vector<std::string> numbers;
  numbers.clear();
  for (int i = 1; i <= 60; ++i) numbers.push_back(std::to_string(i));
  for (int i = 0; i < 60; ++i) docs.push_back({"2025", numbers[i].c_str(), "1", "1,22"});
  Insert(docs);
  auto doc = Run();
  ASSERT_TRUE(doc);
  // 28 mm header, 20 mm of headings, 60 lines of 7 mm, 23 mm of footers on
  // pages of 297 - 28 - 6 mm: two pages.
  ASSERT_EQ(doc->PageCount(), 2);
  for (int p = 1; p <= 2; ++p) {
    std::map<std::string, std::string> first;
    for (const auto& t : doc->PageTexts(p)) first.emplace(t.element.Utf8(), t.text.Utf8());
    EXPECT_EQ(first["Label1"], "ZOV - Übersicht") << p;
    EXPECT_EQ(first["Field11"], "7") << p;
    EXPECT_EQ(first["Field10"], "Anna Berger") << p;
  }
  EXPECT_EQ(Texts(doc, {"Field3"}).size(), 60u);
  EXPECT_EQ(Texts(doc, {"Field4", "Field5"}), (std::vector<std::string>{"Field4=73,20", "Field5=73,20"}));
  // Every line stays above the page footer.
  for (int p = 1; p <= 2; ++p)
    for (const auto& t : doc->PageTexts(p)) EXPECT_LE(t.top + t.height, 297.0 - 6 + 1e-9) << t.element.Utf8();
}

// The column headings, measured in the font they print in: each takes its
// whole text at its size (nothing narrowed) and stands at least 1.5 mm from
// the next, under de_DE and it_IT (the headings are the same).
TEST_F(RechnungenJahr, TheColumnHeadingsFitTheirBoxesApart) {
  for (const char* locale : {"de_DE.UTF-8", "it_IT.UTF-8"}) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(fw::Locale::Override(locale));
    auto report = fw::New<ReportRechnungenJahr>();
    auto pic = fw::New<fw::Picture>(4, 4, 32);
    fw::Graphics& g = *pic->Graphics();  // measured at ten pixels a point, as on a fine page
    struct Box {
      double left, right;
      std::string text;
    };
    std::vector<Box> boxes;
    for (const Ref<fw::ReportLabel>& l : {report->Label9, report->Label2, report->Label7, report->Label10,
                                          report->Label3, report->Label8, report->Label11, report->Label4}) {
      g.SetTextFont(fw::Fonts::Resolve(l->TextFont()));
      g.SetTextSize(l->TextSize() * 10);
      g.SetBold(l->Bold());
      const double needed = g.StringWidth(l->Text()) / 10 * 25.4 / 72;
      EXPECT_LE(needed, l->Width()) << l->Text().Utf8();
      EXPECT_GE(l->TextSize(), 8.5) << l->Text().Utf8();
      // Where the text stands in its box.
      const bool right = l->Alignment() == fw::ReportAlign::Right;
      const double from = right ? l->Left() + l->Width() - needed : l->Left();
      boxes.push_back({from, from + needed, l->Text().Utf8()});
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    for (std::size_t i = 1; i < boxes.size(); ++i)
      EXPECT_GE(boxes[i].left - boxes[i - 1].right, 1.5) << boxes[i - 1].text << " | " << boxes[i].text;
  }
}

}  // namespace

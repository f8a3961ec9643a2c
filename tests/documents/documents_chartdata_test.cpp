// The charts page's data: what each chart kind of a client and of an
// article reads from a real database (seeded with the sqlite3 shell) into
// the hidden grid, its title and its result; the daily charts find a month
// stored as "3" and as "03"; the grid read back into the chart's value
// table with German separators; the chart type and theme each kind gets,
// the ranking's colours drawn from the seeded generator. Under de_DE.
#include <string>
#include <vector>

#include "charts/Chart123Canvas.h"
#include "charts/ChartThemes.h"
#include "documents_view_fixture.h"
#include "fw/Locale.h"
#include "fw/PopupMenu.h"
#include "fw/ProgressBar.h"
#include "fw/Random.h"

namespace doctest {
namespace {

class ChartData : public ViewTest {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_EQ(Shell("INSERT INTO Clients (ID, Name) VALUES (900, 'Huber'), (901, 'Moser');"
                    "INSERT INTO Artikel (ID, Artikel) VALUES (900, 'Spezial');"),
              "");
    View().ViewPanel().SetValue(7);
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }

  fw::PopupMenu& Popup(const char* name) const { return Get<fw::PopupMenu>(name); }
  fw::Listbox& Grid() const { return Get<fw::Listbox>("ssChartData"); }
  Chart123& Chart() const { return *View().iChart().iChart123; }
  // Selects the entry `text` of a popup, adding it when missing.
  void Choose(const char* popup, const char* text) {
    fw::PopupMenu& p = Popup(popup);
    for (int i = 0; i < p.ListCount(); ++i)
      if (p.List(i).Exact(text)) return p.SetListIndex(i);
    p.AddRow(text);
    p.SetListIndex(p.ListCount() - 1);
  }
  // A document and its rows, written with the shell. Rows: article ID,
  // article text, quantity, gross amount.
  struct Row {
    const char *id, *article, *quantity, *amount;
  };
  void Doc(int id, int client, const char* type, const char* year, const char* month, const char* date,
           const char* total, std::vector<Row> rows = {}) {
    std::string sql = "INSERT INTO Docs (ID, KundeID, Doctyp, Jahr, Monat, Datum, Totale) VALUES (" +
                      std::to_string(id) + ", '" + std::to_string(client) + "', '" + type + "', '" + year + "', '" +
                      month + "', '" + date + "', '" + total + "');";
    for (const Row& r : rows)
      sql += std::string("INSERT INTO Docentries (RefID, ArtikelID, Artikel, Menge, Gesamtinkl) VALUES ('") +
             std::to_string(id) + "', '" + r.id + "', '" + r.article + "', '" + r.quantity + "', '" + r.amount + "');";
    ASSERT_EQ(Shell(sql), "");
  }
  // The client (or article) chosen in the record list of `view`, then the
  // chart kind `kind`: each draws the chart.
  void Show(const char* view, const char* id, int kind) {
    View().SelTyp = view;
    ShowDocument(view, id);  // lists the view's kinds, the first chosen
    Choose("pTyp", "Rechnung");
    Choose("pJahr", "2016");
    Popup("cMonat").SetListIndex(month_);
    Popup("pArt").SetListIndex(kind);
    View().LoadGraph();
  }
  // The grid as "title|value|value..." per row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < Grid().ListCount(); ++r) {
      std::string line = Grid().Cell(r, 0).Utf8();
      for (int c = 1; c < Grid().ColumnCount(); ++c) line += "|" + Grid().Cell(r, c).Utf8();
      out.push_back(line);
    }
    return out;
  }
  std::string Title() const { return Chart().ChartTitle->Text.Utf8(); }

  int month_ = 2;  // March
};

// Listing a chart view clears the form; the page's year, type and month
// are chosen again, so a chart is found without opening each popup.
TEST_F(ChartData, ListingAChartViewChoosesYearTypeAndMonthAgain) {
  FixToday();
  for (const char* view : {"Kunden Grafiken", "Artikel Grafiken"}) {
    View().SelTyp = view;
    ShowDocument(view, "900");
    ASSERT_GT(Popup("pJahr").ListCount(), 0) << view;
    ASSERT_GT(Popup("pTyp").ListCount(), 0) << view;
    EXPECT_EQ(Popup("pJahr").Text().Utf8(), Popup("pJahr").List(Popup("pJahr").ListCount() - 1).Utf8()) << view;
    EXPECT_EQ(Popup("pTyp").ListIndex(), 0) << view;
    EXPECT_EQ(Popup("cMonat").ListIndex(), fw::Date().Month() - 1) << view;
  }
}

TEST_F(ChartData, ClientMonthlyTotalsOfThreeYears) {
  Doc(1001, 900, "Rechnung", "2014", "03", "05.03.2014", "1.000,25");
  Doc(1002, 900, "Rechnung", "2014", "3", "09.03.2014", "234,25");
  Doc(1003, 900, "Rechnung", "2016", "12", "01.12.2016", "10,00");
  Doc(1004, 900, "Angebot", "2016", "12", "01.12.2016", "99,00");  // another type
  Doc(1005, 901, "Rechnung", "2016", "12", "01.12.2016", "77,00");  // another client
  Show("Kunden Grafiken", "900", 0);
  EXPECT_EQ(Title(), "Monatssummen von Huber im 3 Jahresvergleich");
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], "|2014|2015|2016");
  EXPECT_EQ(rows[1], "Jan|,00|0|,00");  // 2015 has no document: "0"
  EXPECT_EQ(rows[3], "Mär|1.234,50|0|,00");  // "3" and "03" are both March
  EXPECT_EQ(rows[12], "Dez|,00|0|10,00");
  // The chart: three value columns titled by year, a row per month, 3D
  // columns in the default look.
  Chart123Data& data = *Chart().ChartData;
  EXPECT_EQ(data.Columns(), 3);
  EXPECT_EQ(data.ColumnTitle[0].Utf8(), "2014");
  EXPECT_EQ(data.Rows(), 11);
  EXPECT_EQ(data.RowTitle[2].Utf8(), "Mär");
  EXPECT_DOUBLE_EQ(data.Value(2, 0), 1234.5);
  EXPECT_DOUBLE_EQ(data.Value(11, 2), 10);
  EXPECT_EQ(data.RowDataPointer[2], 0);
  EXPECT_EQ(Chart().ChartType, 10);
  EXPECT_FALSE(Get<fw::ProgressBar>("sBar").Visible());
  EXPECT_EQ(Get<fw::ProgressBar>("sBar").Maximum(), 100);
}

TEST_F(ChartData, AClientWithoutDocumentsDrawsAnEmptyChartUnderItsTitle) {
  Chart().ChartType = 4;
  Show("Kunden Grafiken", "901", 0);
  EXPECT_EQ(Title(), "Monatssummen von Moser im 3 Jahresvergleich");
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], "|2014|2015|2016");
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(rows[m].substr(rows[m].find('|')), "|0|0|0");
  EXPECT_EQ(Chart().ChartData->Rows(), -1);
  EXPECT_EQ(Chart().ChartType, 4);  // no data: type and look stay
  // An empty month: only the header row.
  Show("Kunden Grafiken", "901", 1);
  EXPECT_EQ(Rows(), std::vector<std::string>{"|"});
}

TEST_F(ChartData, ClientDailyTotalsFindTheMonthStoredWithAndWithoutItsZero) {
  Doc(1001, 900, "Rechnung", "2016", "3", "05.03.2016", "10,50");    // as an express note stores it
  Doc(1002, 900, "Rechnung", "2016", "03", "05.03.2016", "1.000,00");  // as the editor stores it
  Doc(1003, 900, "Rechnung", "2016", "03", "31.03.2016", "2,00");
  Doc(1004, 900, "Rechnung", "2016", "03", "kein Datum", "500,00");  // no date: left out
  Doc(1005, 900, "Rechnung", "2016", "13", "05.03.2016", "900,00");  // no month 3
  Doc(1006, 900, "Rechnung", "2015", "3", "05.03.2015", "800,00");   // another year
  EXPECT_EQ(Shell("SELECT group_concat(Monat || ':' || typeof(Monat), ' ') FROM Docs WHERE ID IN (1001, 1002)"),
            "3:text 03:text");
  Show("Kunden Grafiken", "900", 1);
  EXPECT_EQ(Popup("cMonat").List(11).Utf8(), "Dez");
  EXPECT_EQ(Title(), "Tagesaufstellung des Monats Mär von Huber");
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 32u);
  EXPECT_EQ(rows[0], "|");
  EXPECT_EQ(rows[5], "5|1.010,50");
  EXPECT_EQ(rows[31], "31|2,00");
  EXPECT_EQ(rows[1], "1|,00");
  EXPECT_EQ(Chart().ChartData->Rows(), 30);
  EXPECT_DOUBLE_EQ(Chart().ChartData->Value(4, 0), 1010.5);

  // Documents of the month none of whose dates parse: True, every day 0.
  Popup("cMonat").SetListIndex(3);  // April
  Doc(1007, 900, "Rechnung", "2016", "4", "April", "5,00");
  ASSERT_TRUE(View().LoadChartData());
  EXPECT_EQ(Grid().ListCount(), 32);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(Grid().Cell(d, 1).Utf8(), ",00");
  // No month chosen: no document is of it.
  Popup("cMonat").SetListIndex(-1);
  EXPECT_FALSE(View().LoadChartData());
  EXPECT_EQ(Grid().ListCount(), 1);
}

TEST_F(ChartData, ClientRankingsByQuantityAndAmount) {
  Doc(1001, 900, "Rechnung", "2016", "01", "05.01.2016", "0",
      {{"7", "Öl", "0,333", "12,40"}, {"8", "Benzin", "2", "12,50"}, {"", "Text", "50", "99,00"}});
  Doc(1002, 900, "Rechnung", "2016", "02", "05.02.2016", "0", {{"7", "Öl", "0,333", "0"}});
  Doc(1003, 900, "Rechnung", "2016", "02", "06.02.2016", "0", {{"7", "Motoröl", "0,333", "0"}});
  Doc(1004, 900, "Angebot", "2016", "02", "06.02.2016", "0", {{"9", "Angebot", "5", "1000"}});
  Show("Kunden Grafiken", "900", 2);
  EXPECT_EQ(Title(), "Artikelverteilung von Huber Mengenmäßig");
  // Rounded after every row: 3 x 0,333 is 0,99. The last text counted names
  // the article; a row without article is not counted. Under 30 rows the
  // former header row stays at the end.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"|", "Benzin|2,00", "Motoröl|,99", "|"}));
  Show("Kunden Grafiken", "900", 3);
  EXPECT_EQ(Title(), "Artikelverteilung von Huber Betrag betrachtend");
  // 12,50 before 12,40: compared as German numbers.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"|", "Benzin|12,50", "Motoröl|12,40", "|"}));
  EXPECT_EQ(Chart().ChartData->Rows(), 1);
  // A client whose documents hold no article: False.
  Doc(1005, 901, "Rechnung", "2016", "02", "06.02.2016", "0", {{"", "Text", "1", "1"}});
  Show("Kunden Grafiken", "901", 2);
  EXPECT_EQ(Rows(), std::vector<std::string>{"|"});
  EXPECT_EQ(Chart().ChartData->Rows(), -1);
}

TEST_F(ChartData, ARankingKeepsTheHighestFiftyOne) {
  std::vector<Row> rows;
  std::vector<std::string> ids, names, amounts;
  for (int a = 1; a <= 60; ++a) {
    ids.push_back(std::to_string(a));
    names.push_back("A" + std::to_string(a));
    amounts.push_back(std::to_string(a) + ",00");
  }
  for (int a = 0; a < 60; ++a) rows.push_back({ids[a].c_str(), names[a].c_str(), amounts[a].c_str(), "1"});
  Doc(1001, 900, "Rechnung", "2016", "01", "05.01.2016", "0", rows);
  Show("Kunden Grafiken", "900", 2);
  const std::vector<std::string> grid = Rows();
  ASSERT_EQ(grid.size(), 52u);
  EXPECT_EQ(grid[0], "|");
  EXPECT_EQ(grid[1], "A60|60,00");
  EXPECT_EQ(grid[51], "A10|10,00");
  EXPECT_EQ(Chart().ChartData->Rows(), 50);
}

TEST_F(ChartData, ArticleMonthlyAndDailyTotals) {
  Doc(1001, 900, "Rechnung", "2016", "12", "24.12.2016", "0", {{"900", "Spezial", "1", "1.000,50"}});
  Doc(1002, 901, "Rechnung", "2016", "3", "05.03.2016", "0", {{"900", "Spezial", "1", "10,25"}});
  Doc(1003, 900, "Rechnung", "2016", "03", "05.03.2016", "0",
      {{"900", "Spezial", "1", "1,00"}, {"900", "Spezial alt", "1", "500,00"}});  // an older name: not counted
  Doc(1004, 900, "Rechnung", "2016", "", "05.03.2016", "0", {{"900", "Spezial", "1", "7,00"}});  // no month
  Doc(1005, 900, "Rechnung", "2016", "0", "05.03.2016", "0", {{"900", "Spezial", "1", "7,00"}});
  Doc(1006, 900, "Rechnung", "2014", "01", "kein Datum", "0", {{"900", "Spezial", "1", "3,00"}});
  Show("Artikel Grafiken", "900", 0);
  EXPECT_EQ(Title(), "Monatssummen von Artikel Spezial");
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], "|2014|2015|2016");
  EXPECT_EQ(rows[1], "1|3,00|,00|,00");
  EXPECT_EQ(rows[3], "3|,00|,00|11,25");
  EXPECT_EQ(rows[12], "12|,00|,00|1000,50");
  EXPECT_EQ(Chart().ChartType, 10);

  Show("Artikel Grafiken", "900", 1);
  EXPECT_EQ(Title(), "Tagessummen von Monat Mär");
  rows = Rows();
  ASSERT_EQ(rows.size(), 32u);
  EXPECT_EQ(rows[5], "5|11,25");
  EXPECT_EQ(rows[6], "6|,00");
  // A month without the article: False, the days still listed.
  Popup("cMonat").SetListIndex(5);
  EXPECT_FALSE(View().LoadChartData());
  EXPECT_EQ(Grid().ListCount(), 32);
  EXPECT_EQ(Title(), "Tagessummen von Monat Jun");
}

TEST_F(ChartData, AKindOutsideTheViewsKindsChangesNothing) {
  Show("Artikel Grafiken", "900", 0);
  const std::vector<std::string> before = Rows();
  const std::string title = Title();
  for (int kind : {2, -1}) {
    SCOPED_TRACE(kind);
    Popup("pArt").AddRow("x");
    Popup("pArt").AddRow("y");
    Popup("pArt").SetListIndex(kind);
    EXPECT_FALSE(View().LoadChartData());
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Title(), title);
  }
  View().SelTyp = "Rechnung";
  Popup("pArt").SetListIndex(0);
  EXPECT_FALSE(View().LoadChartData());
  EXPECT_EQ(Rows(), before);
}

TEST_F(ChartData, TheKindDecidesTypeAndLookTheRankingsColoursComeFromTheGenerator) {
  Doc(1001, 900, "Rechnung", "2016", "03", "05.03.2016", "1,00", {{"7", "Öl", "1", "1"}});
  Show("Kunden Grafiken", "900", 0);
  EXPECT_EQ(Chart().ChartType, 10);
  // The ranking keeps the type drawn last, or the one the user clicked.
  fw::SeedRnd(4711);
  Popup("pArt").SetListIndex(2);
  EXPECT_EQ(Chart().ChartType, 10);
  fw::Ref<Chart123> reference = fw::New<Chart123>();
  fw::Random seeded(4711);
  ApplyChartThemeSouthWest(reference, &seeded);
  for (const char* row : {"row1", "row2", "row50"}) {
    fw::Ref<ThemeStyle> shown = fw::New<ThemeStyle>(), want = fw::New<ThemeStyle>();
    Chart().ChartTheme->SetThemeStyle(row, shown);
    reference->ChartTheme->SetThemeStyle(row, want);
    EXPECT_EQ(shown->FillColor, want->FillColor) << row;
  }
  View().imgCharts_MouseDown(Get<fw::Canvas>("imgCharts"), 0, 100);  // type 3
  Popup("pArt").SetListIndex(3);
  EXPECT_EQ(Chart().ChartType, 3);
  Popup("pArt").SetListIndex(1);
  EXPECT_EQ(Chart().ChartType, 10);
}

TEST_F(ChartData, GridTextsWithGermanSeparatorsAndRowsWithoutTitle) {
  Grid().DeleteAllRows();
  Grid().SetColumnCount(3);
  Grid().AddRow({"", "Eins", "Zwei"});
  Grid().AddRow({"a", "1.234,50", "kein"});
  Grid().AddRow({"", "7", "8"});  // no title: no data row
  Grid().AddRow({"b", "-2,5", ""});
  Chart().ChartData->Clear();
  View().LoadGridData();
  Chart123Data& data = *Chart().ChartData;
  EXPECT_EQ(data.Columns(), 2);
  EXPECT_EQ(data.ColumnTitle[1].Utf8(), "Zwei");
  ASSERT_EQ(data.Rows(), 1);
  EXPECT_EQ(data.RowTitle[1].Utf8(), "b");
  EXPECT_DOUBLE_EQ(data.Value(0, 0), 1234.5);
  EXPECT_DOUBLE_EQ(data.Value(0, 1), 0);
  EXPECT_DOUBLE_EQ(data.Value(1, 0), -2.5);
  EXPECT_EQ(Grid().ListCount(), 4);  // the grid stays
  // Only the header row: the columns and no data row.
  Grid().DeleteAllRows();
  Grid().AddRow({"", "x", "y"});
  Chart().ChartData->Clear();
  View().LoadGridData();
  EXPECT_EQ(data.Columns(), 2);
  EXPECT_EQ(data.Rows(), -1);
}

TEST_F(ChartData, OnlyTheChartsPageDrawsAndNoRecordEmptiesTheChart) {
  Doc(1001, 900, "Rechnung", "2016", "03", "05.03.2016", "1,00");
  Show("Kunden Grafiken", "900", 0);
  ASSERT_EQ(Chart().ChartData->Rows(), 11);
  // Another page: nothing runs, the chart keeps its data.
  Grid().DeleteAllRows();
  View().ViewPanel().SetValue(2);
  Popup("pArt").SetListIndex(1);
  View().LoadGraph();
  EXPECT_EQ(Grid().ListCount(), 0);
  EXPECT_EQ(Chart().ChartData->Rows(), 11);
  EXPECT_FALSE(Get<fw::ProgressBar>("sBar").Visible());
  // No record: emptied, no query.
  View().ViewPanel().SetValue(7);
  View().CurrentID = "";
  View().LoadGraph();
  EXPECT_EQ(Chart().ChartData->Rows(), -1);
  EXPECT_EQ(Grid().ListCount(), 0);
}

}  // namespace
}  // namespace doctest

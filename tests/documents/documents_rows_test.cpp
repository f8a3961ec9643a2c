// The rows of a shown document: each list mode's row amounts, the stored
// row with its derived unit prices, the document totals with the VAT split
// by rate, deleting rows and saving the header; stored texts checked digit
// by digit under de_DE with two and three amount decimals and three-decimal
// quantities, and once under it_IT and en_US for the separators.
#include "documents_view_fixture.h"

#include <map>

#include "common/AmountTexts.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/PushButton.h"
#include "windows/YesNosheet.h"

namespace {

using namespace doctest;
using Cells = std::map<int, const char*>;

// Common ground of the row tests. A test puts a document on show, directly or through OneRow,
// changes list cells, calls the view's compute or store methods and then reads the result back
// from the database as text. `id_` names the shown document for StoredTotals, so a test that does
// not go through OneRow sets it itself before asking for totals.
class RowsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The expected texts carry a decimal comma, so the locale is fixed here whatever the machine
    // is set to. Separators and the locale loop override it again later in the test.
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    // Counting the beeps lets a test tell a completed store from a refused one: a stored row gives
    // one, a refused row none.
    fw::SetBeepHandler([this] { ++beeps_; });
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
  // Shows the first invoice and sets the list up in `mode` with one row
  // of `cells` (the stored rows are dropped from the list, not the table).
  void OneRow(std::int32_t mode, const Cells& cells) {
    // The document is opened on the first call. Later calls in the same test change just the mode
    // and the rows, so a loop over modes keeps working on one `id_`.
    if (id_.IsEmpty()) {
      id_ = FirstOfType("Rechnung");
      ShowDocument("Rechnung", id_);
    }
    // The order matters: LoadDetailgrid sets up the columns of the mode in `Typ`, and AddRow sizes
    // its row by the column count it finds. Rows the load brought in are then dropped, so that the
    // totals come from the given cells alone.
    View().Typ = mode;
    View().LoadDetailgrid();
    Rows().DeleteAllRows();
    AddRow(cells);
  }
  void AddRow(const Cells& cells) {
    // Columns not named in `cells` stay empty. The index is not checked, so a column number has to
    // exist in the mode set up before: column 11 fits mode 9999 with its 12 columns but not mode 1
    // with 10.
    std::vector<String> row(Rows().ColumnCount());
    for (const auto& [column, text] : cells) row[column] = text;
    Rows().AddRow(row);
  }
  // `columns` is an SQL expression, not just a name list. In SQLite a NULL operand makes a whole
  // `||` chain NULL, which is why callers wrap a field that may be NULL in ifnull.
  std::string Stored(const std::string& columns, const String& rowID) {
    return Shell("SELECT " + columns + " FROM Docentries WHERE ID = " + rowID.Utf8());
  }
  // Eleven fields in a fixed order: three nets, three grosses, three rates, then the net and gross
  // of the document. An unused slot shows as nothing between two bars, so one rate of 22 on 10,00
  // reads "10,00|||12,20|||22|||10,00|12,20".
  std::string StoredTotals() {
    return Shell("SELECT grundbetrag1 || '|' || grundbetrag2 || '|' || grundbetrag3 || '|' || summe1 || '|' || "
                 "summe2 || '|' || summe3 || '|' || ivasatz1 || '|' || ivasatz2 || '|' || ivasatz3 || '|' || "
                 "Gesamtbetrag || '|' || totale FROM Docs WHERE ID = " + id_.Utf8());
  }
  // Empty until a document is shown; OneRow takes that as the sign to open one.
  String id_;
  int beeps_ = 0;
};

// ---- columns and loading ------------------------------------------------------------------------

struct GridCase {
  std::int32_t mode;
  const char* headings;  // from column 0
  // Compared as one text, so the number of entries counts too. The entry left blank is the one of
  // the Artikel column.
  const char* widths;
};

// Modes 1 and 9999 list one width more than they have headings. 9972 and 9973 share their headings
// and differ in the widths of the two delivery note columns, 55 and 80 against 0, so the column
// numbers are the same in both.
const GridCase kGrids[] = {
    {1, "ID|KundeID|ArtikelID|Artikel|Menge|Einzelpreis|Rabatt|MwSt|Grundbetrag|Gesamt", "0,0,0,,80,100,55,55,100,100,0"},
    {3, "ID|KundeID|ArtikelID|Artikel|Menge|Einzelpreis|Rabatt %|MwSt %|Grundbetrag|Betrag", "0,0,0,,80,90,55,55,110,110"},
    {9999, "ID|KundeID|ArtikelID|L. Nr.|L. Datum|Artikel|Menge|Einzelpreis|Rabatt|MwSt|Grundbetrag|Gesamt",
     "0,0,0,55,80,,80,100,55,55,100,100,0"},
    {9972, "ID|KundeID|ArtikelID|L. Nr.|L. Datum|Artikel|Betrag|Einzelpreis|MwSt|Menge|Grundbetrag",
     "0,0,0,55,80,,100,90,50,80,100"},
    {9973, "ID|KundeID|ArtikelID|L. Nr.|L. Datum|Artikel|Betrag|Einzelpreis|MwSt|Menge|Grundbetrag",
     "0,0,0,0,0,,100,90,50,80,100"},
};

// A document without rows shows its mode's columns, disabled; a row added
// from the rows bar enables the list and opens the row.
TEST_F(RowsTest, ADocumentWithoutRowsHasItsColumnsAndIsDisabledUntilARowIsAdded) {
  id_ = FirstOfType("Rechnung");
  // The rows have to go from the table itself, because LoadDetailgrid is called again for each
  // mode and would bring them back.
  ASSERT_EQ(Shell("DELETE FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"), "");
  ShowDocument("Rechnung", id_);
  for (const GridCase& k : kGrids) {
    View().Typ = k.mode;
    View().LoadDetailgrid();
    std::string headings;
    for (int c = 0; c < Rows().ColumnCount(); ++c) headings += (c ? "|" : "") + Rows().Heading(c).Utf8();
    EXPECT_EQ(headings, k.headings) << k.mode;
    EXPECT_EQ(Rows().ColumnWidths().Utf8(), k.widths) << k.mode;
    EXPECT_EQ(Rows().ListCount(), 0);
    EXPECT_FALSE(Rows().Enabled()) << k.mode;
  }
  View().Typ = 1;
  View().LoadDetailgrid();
  View().AddListrow();
  EXPECT_TRUE(Rows().Enabled());
  EXPECT_EQ(Rows().ListCount(), 1);
  // Column 3 is the article in mode 1, the first column with a width other than 0.
  EXPECT_EQ(Rows().EditColumn(), 3);
  // A document with rows shows them enabled.
  const String other = One("SELECT max(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015'");
  // `id_` has lost its rows by now, so the enabled state on loading needs another invoice.
  ShowDocument("Rechnung", other);
  EXPECT_GT(Rows().ListCount(), 0);
  EXPECT_TRUE(Rows().Enabled());
}

// ---- row amounts ------------------------------------------------------------------------------

struct CalcCase {
  const char* name;
  std::int32_t mode;
  // Decimals of the unit price in the net and gross lists. The amount-first lists show their price
  // with three either way, and there `kommas` governs the net instead: 40,98 or 40,984.
  int kommas;
  // Three decimals for the quantity, "3,000" instead of "3,00".
  bool menge3;
  // `out` names just the columns worth checking; a column missing there is not compared.
  Cells in, out;
};

// Discount: 1 x 10 less 10 % is 9,00, with 22 % 10,98. A discount of 100 or -5 is left out of the
// sum, so the net stays 10,00. Gross: 3 x 10 is 30,00 and 30 / 1,22 gives 24,59. Amount first
// turns the sum round: the quantity is 50 / 1,789 = 27,949, shown as 27,95 with two decimals, and
// the net 50 / 1,22 = 40,984.
const CalcCase kCalc[] = {
    // Net-price list: article 3, quantity 4, price 5, discount 6, rate 7, net 8, gross 9.
    {"Net", 1, 2, false, {{3, "A"}, {4, "3"}, {5, "10"}, {7, "22"}},
     {{4, "3,00"}, {5, "10,00"}, {8, "30,00"}, {9, "36,60"}}},
    {"NetThreePlaces", 1, 3, true, {{3, "A"}, {4, "3"}, {5, "10"}, {7, "22"}},
     {{4, "3,000"}, {5, "10,000"}, {8, "30,00"}, {9, "36,60"}}},
    {"Discount", 1, 2, false, {{3, "A"}, {4, "1"}, {5, "10"}, {6, "10"}, {7, "22"}},
     {{5, "10,00"}, {6, "10"}, {8, "9,00"}, {9, "10,98"}}},
    {"DiscountOf100", 1, 2, false, {{3, "A"}, {4, "1"}, {5, "10"}, {6, "100"}, {7, "22"}},
     {{8, "10,00"}, {9, "12,20"}}},
    {"NegativeDiscount", 1, 2, false, {{3, "A"}, {4, "1"}, {5, "10"}, {6, "-5"}, {7, "22"}},
     {{8, "10,00"}, {9, "12,20"}}},
    {"NetCentsRoundedBeforeVat", 1, 2, false, {{3, "A"}, {4, "1"}, {5, "10,004"}, {7, "22"}},
     {{5, "10,00"}, {8, "10,00"}, {9, "12,20"}}},
    {"RateZeroGrossIsNet", 1, 2, false, {{3, "A"}, {4, "2"}, {5, "10"}, {7, "0"}},
     {{8, "20,00"}, {9, "20,00"}}},
    {"NoQuantityEmptiesAmounts", 1, 2, false, {{3, "A"}, {5, "10"}, {7, "22"}, {8, "99,00"}, {9, "120,78"}},
     {{4, "0,00"}, {5, "10,00"}, {8, ""}, {9, ""}}},
    {"TextRowUnchanged", 1, 2, false, {{3, "*** Hinweis"}, {4, "3"}, {5, "10"}, {7, "22"}},
     {{4, "3"}, {5, "10"}, {8, ""}, {9, ""}}},
    // Collective invoices: article 5, quantity 6, price 7, discount 8, rate 9, net 10, gross 11.
    {"Collective", 9999, 2, false, {{3, "L1"}, {5, "A"}, {6, "3"}, {7, "10"}, {9, "22"}},
     {{3, "L1"}, {6, "3,00"}, {7, "10,00"}, {10, "30,00"}, {11, "36,60"}}},
    // Gross prices: the net comes from the price without VAT.
    {"Gross", 3, 2, false, {{3, "A"}, {4, "3"}, {5, "10"}, {7, "22"}},
     {{5, "10,00"}, {8, "24,59"}, {9, "30,00"}}},
    {"GrossRateZero", 3, 2, false, {{3, "A"}, {4, "3"}, {5, "10"}, {7, "0"}},
     {{8, "30,00"}, {9, "30,00"}}},
    {"GrossDiscount", 3, 3, true, {{3, "A"}, {4, "2"}, {5, "12,2"}, {6, "50"}, {7, "22"}},
     {{4, "2,000"}, {5, "12,200"}, {8, "10,00"}, {9, "12,20"}}},
    // Amount first: article 5, amount 6, price 7, rate 8, quantity 9, net 10.
    {"AmountFirst", 9972, 2, false, {{5, "A"}, {6, "50"}, {7, "1,789"}, {8, "22"}},
     {{6, "50,00"}, {7, "1,789"}, {8, "22"}, {9, "27,95"}, {10, "40,98"}}},
    {"AmountFirstThreePlaces", 9972, 3, true, {{5, "A"}, {6, "50"}, {7, "1,789"}, {8, "22"}},
     {{6, "50,00"}, {9, "27,949"}, {10, "40,984"}}},
    // A rate of 0 stays 0: an empty VAT cell would take the default rate.
    {"AmountFirstNoAmount", 9973, 2, false, {{5, "A"}, {8, "0"}, {9, "9,00"}},
     {{6, "0,00"}, {7, "0,000"}, {8, "0"}, {9, ""}, {10, "0"}}},
    {"AmountFirstRateZeroNetIsAmount", 9973, 2, false, {{5, "A"}, {6, "50"}, {7, "3"}},
     {{9, "16,67"}, {10, "50,00"}}},
    {"AmountFirstNoPriceEmptiesQuantity", 9973, 2, false, {{5, "A"}, {6, "50"}, {8, "22"}, {9, "9,00"}},
     {{7, "0,000"}, {9, ""}, {10, "40,98"}}},
    {"AmountFirstTextRow", 9972, 2, false, {{5, "***"}, {6, "50"}, {7, "2"}}, {{6, "50"}, {7, "2"}, {10, ""}}},
};

class CalcRows : public RowsTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(CalcRows, WritesTheModesTexts) {
  const CalcCase& k = GetParam();
  // Both settings are shared by the whole program and not part of the view, so each case sets them
  // before the row is computed.
  ZOVShared::Kommas = k.kommas;
  ZOVShared::Menge3 = k.menge3;
  OneRow(k.mode, k.in);
  View().CalcRow(0);
  for (const auto& [column, text] : k.out) EXPECT_EQ(Rows().Cell(0, column).Utf8(), text) << "column " << column;
}

INSTANTIATE_TEST_SUITE_P(Modes, CalcRows, ::testing::ValuesIn(kCalc), [](const auto& info) { return info.param.name; });

// Mode 2 is set after the columns of mode 1 were built. The price still reading "10" and not
// "10,00" shows that the row was not even reformatted.
TEST_F(RowsTest, CalcRowOutsideTheModesChangesNothing) {
  OneRow(1, {{3, "A"}, {4, "3"}, {5, "10"}, {7, "22"}});
  View().Typ = 2;
  View().CalcRow(0);
  EXPECT_EQ(Rows().Cell(0, 5), "10");
  EXPECT_EQ(Rows().Cell(0, 8), "");
}

// ---- stored rows --------------------------------------------------------------------------------

struct SaveCase {
  const char* name;
  std::int32_t mode;
  int kommas;
  Cells in;
  const char* stored;  // Einzelpreis|Preisinkl|Rabatt (NULL as "-")
};

// The discount does not enter the unit prices: 10,00 at 22 % is stored with 12,20 although 5 % is
// given. From a gross price the net is derived, 12,2 / 1,22 = 10,00 and 1,789 / 1,22 = 1,466 or
// 1,47. At rate 0 mode 1 stores the typed "10,5" twice, while mode 9999 formats the second as
// 10,50. The amount-first lists have no discount column and leave NULL, shown as "-"; the others
// store an empty text.
const SaveCase kSave[] = {
    {"Net", 1, 2, {{3, "A"}, {5, "10,00"}, {6, "5"}, {7, "22"}}, "10,00|12,20|5"},
    {"NetRateZeroKeepsText", 1, 2, {{3, "A"}, {5, "10,5"}, {7, "0"}}, "10,5|10,5|"},
    {"NetNoPrice", 1, 2, {{3, "A"}, {7, "22"}}, "||"},
    {"CollectiveRateZero", 9999, 2, {{5, "A"}, {7, "10,5"}, {9, "0"}}, "10,5|10,50|"},
    {"CollectiveThreePlaces", 9999, 3, {{5, "A"}, {7, "10"}, {9, "22"}}, "10|12,200|"},
    {"Gross", 3, 2, {{3, "A"}, {5, "12,2"}, {7, "22"}}, "10,00|12,20|"},
    {"GrossRateZero", 3, 2, {{3, "A"}, {5, "12,2"}, {7, "0"}}, "12,20|12,20|"},
    {"AmountFirst", 9972, 2, {{5, "A"}, {6, "50,00"}, {7, "1,789"}, {8, "22"}}, "1,47|1,789|-"},
    {"AmountFirstThreePlaces", 9973, 3, {{5, "A"}, {7, "1,789"}, {8, "22"}}, "1,466|1,789|-"},
    {"TextRow", 3, 2, {{3, "*** Hinweis"}, {5, "12,2"}, {7, "22"}}, "10,00||"},
    {"TextRowAmountFirst", 9972, 2, {{5, "***"}, {7, "2"}}, "2,00||-"},
};

class SaveRows : public RowsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveRows, StoresTheDerivedPrices) {
  const SaveCase& k = GetParam();
  ZOVShared::Kommas = k.kommas;
  OneRow(k.mode, k.in);
  ASSERT_TRUE(View().SaveDetail(0));
  // SaveDetail puts the ID of the inserted row into column 0; this is how the test finds the row
  // in the table.
  const String rowID = Rows().Cell(0, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  EXPECT_EQ(Stored("Einzelpreis || '|' || Preisinkl || '|' || ifnull(Rabatt, '-')", rowID), k.stored);
  EXPECT_EQ(Stored("RefID || '|' || NoLager || '|' || IsTreibstoff", rowID), id_.Utf8() + "|0|0");
  // A row carries no date of its own, although the shown document has one.
  ASSERT_FALSE(View().txtdata().Text().IsEmpty());
  // The empty result means an empty text was stored; NULL would read back as "-".
  EXPECT_EQ(Stored("ifnull(Datum, '-')", rowID), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveRows, ::testing::ValuesIn(kSave), [](const auto& info) { return info.param.name; });

TEST_F(RowsTest, ARowIsInsertedOnceAndThenUpdated) {
  // The two blanks in the ID cell count as no ID, so the first save has to insert.
  OneRow(1, {{0, "  "}, {1, " 7 "}, {2, "12"}, {3, "A"}, {4, "2,00"}, {5, "10,00"}, {7, "22"}, {8, "20,00"},
             {9, "24,40"}});
  // Counted over the whole table, so that a row stored under another document would show up as
  // well.
  const std::string before = Shell("SELECT count(*) FROM Docentries");
  ASSERT_TRUE(View().SaveDetail(0));
  EXPECT_EQ(beeps_, 1);
  const String rowID = Rows().Cell(0, 0);
  EXPECT_EQ(Stored("KundeID || '|' || ArtikelID || '|' || Artikel || '|' || Menge || '|' || Iva || '|' || Gesamt || "
                   "'|' || Gesamtinkl",
                   rowID),
            " 7 |12|A|2,00|22|20,00|24,40");
  // The ID cell is filled now, which turns the second save into an update: the ID stays the same
  // and the count is one higher after both saves, not two.
  Rows().SetCell(0, 4, "3,00");
  ASSERT_TRUE(View().SaveDetail(0));
  EXPECT_EQ(Rows().Cell(0, 0), rowID);
  EXPECT_EQ(Stored("Menge", rowID), "3,00");
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries"), std::to_string(std::stoi(before) + 1));
  EXPECT_EQ(beeps_, 2);
  // The collective list stores the client reference trimmed, with its delivery note.
  View().Typ = 9999;
  View().LoadDetailgrid();
  Rows().DeleteAllRows();
  // The same " 7 " that mode 1 stored with its blanks comes back as "7" here.
  AddRow({{1, " 7 "}, {3, "L5"}, {4, "01.02.2015"}, {5, "B"}});
  ASSERT_TRUE(View().SaveDetail(0));
  EXPECT_EQ(Stored("KundeID || '|' || DDT || '|' || DDTDatum", Rows().Cell(0, 0)), "7|L5|01.02.2015");
}

TEST_F(RowsTest, ABlankArticleIsRefusedInEveryMode) {
  for (std::int32_t mode : {1, 3, 9999, 9972, 9973}) {
    // The article column differs by mode, as two columns for the delivery note stand before it in
    // the other three lists.
    const int article = mode == 1 || mode == 3 ? 3 : 5;
    OneRow(mode, {{article, "   "}});
    const std::string before = Shell("SELECT count(*) FROM Docentries");
    // The dialog has to be announced before the call that raises it; the pending count checked
    // afterwards proves that it really came.
    Expect::Message({.message = String("Unter Artikel bzw. Beschreibung muß was eingegeben werden!")}).Answer(1);
    EXPECT_FALSE(View().SaveDetail(0)) << mode;
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    // A refusal leads the user back to the cell to be filled. The row gets no ID, so a later save
    // would still insert it.
    EXPECT_TRUE(Rows().IsEditing());
    EXPECT_EQ(Rows().EditColumn(), article);
    EXPECT_EQ(Rows().Cell(0, 0), "");
    EXPECT_EQ(Shell("SELECT count(*) FROM Docentries"), before);
    // Closes the cell the refusal opened before the next mode rebuilds the list.
    Rows().CommitEdit();
  }
  EXPECT_EQ(beeps_, 0);
  // Outside the five modes nothing is written and the save counts as done.
  OneRow(1, {{3, "A"}});
  View().Typ = 2;
  EXPECT_TRUE(View().SaveDetail(0));
  EXPECT_EQ(Rows().Cell(0, 0), "");
}

// ---- totals -------------------------------------------------------------------------------------

struct Row4 {
  // The four texts of a row without their column numbers, since those depend on the mode; the test
  // looks them up with ColumnsOf.
  const char* article;
  const char* net;
  const char* gross;
  const char* rate;
};

struct TotalsCase {
  const char* name;
  std::int32_t mode;
  int kommas;
  std::vector<Row4> rows;
  // grundbetrag1-3 | summe1-3 | ivasatz1-3 | Gesamtbetrag | totale
  const char* stored;
};

// Slots go to the rates in the order they appear: 22 gets 10 + 10 = 20,00 and 10 gets 5,00. Nets
// are summed first, so 10,004 twice is 20,01. The net lists derive the gross from the net, and a
// gross cell of 99 is ignored; 9972 and 9973 go the other way, 10 / 1,22 = 8,197 and 1,5 / 1,1 =
// 1,364, together 9,56. A row with net 0 but gross 1 keeps its slot, shown empty, and the next
// rate lands in the third.
const TotalsCase kTotals[] = {
    {"TwoRates", 1, 2, {{"A", "10,00", "12,20", "22"}, {"B", "5,00", "5,50", "10"}, {"C", "10,00", "12,20", "22"}},
     "20,00|5,00||24,40|5,50||22|10||25,00|29,90"},
    {"RoundedAfterSumming", 1, 2, {{"A", "10,004", "", "22"}, {"B", "10,004", "", "22"}},
     "20,01|||24,41|||22|||20,01|24,41"},
    // 1,014 x 1,22 would be 1,237: the gross comes from the net in cents.
    {"NetOfThreePlacesRoundedBeforeTheGross", 1, 3, {{"A", "1,014", "", "22"}}, "1,01|||1,23|||22|||1,01|1,23"},
    {"GrossCellsOnlyCount", 1, 3, {{"A", "10", "99", "22"}}, "10,00|||12,20|||22|||10,00|12,20"},
    {"TextRowsAndZeroRowsTakeNoSlot", 1, 2,
     {{"*** Hinweis", "10", "12,2", "5"}, {"A", "0", "0", "4"}, {"B", "10", "12,2", "22"}},
     "10,00|||12,20|||22|||10,00|12,20"},
    {"OnlyTextRows", 1, 2, {{"*** a", "", "", ""}, {"***", "", "", ""}}, "0,00|||0,00|||0|||0,00|0,00"},
    {"RateZero", 3, 2, {{"A", "10,00", "10,00", "0"}}, "10,00|||10,00|||0|||10,00|10,00"},
    {"ThirdSlotAfterAZeroSecond", 9999, 2,
     {{"A", "10", "12,2", "22"}, {"B", "0", "1", "10"}, {"C", "10", "10,4", "4"}},
     "10,00||10,00|12,20||10,40|22||4|20,00|22,60"},
    {"GrossSide", 9973, 2, {{"A", "8,20", "10", "22"}}, "8,20|||10,00|||22|||8,20|10,00"},
    {"GrossSideThreePlacesStillTwo", 9973, 3, {{"A", "8,197", "10", "22"}}, "8,20|||10,00|||22|||8,20|10,00"},
    {"AmountFirstThreePlaces", 9972, 3, {{"A", "8,197", "10", "22"}, {"B", "1", "1,5", "10"}},
     "8,197|1,364||10,00|1,50||22|10||9,56|11,50"},
    {"HalfRate", 1, 2, {{"A", "10", "", "5,5"}}, "10,00|||10,55|||5.5|||10,00|10,55"},
};

class TotalsTest : public RowsTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(TotalsTest, AreSplitByRateAndStored) {
  const TotalsCase& k = GetParam();
  ZOVShared::Kommas = k.kommas;
  const Dokucontrol::RowColumns cols = Dokucontrol::ColumnsOf(k.mode);
  // Called with no cells just to open the document and set the mode; the blank row it adds is
  // removed at once.
  OneRow(k.mode, {});
  Rows().DeleteAllRows();
  for (const Row4& r : k.rows) AddRow({{cols.artikel, r.article}, {cols.grund, r.net}, {cols.gesamt, r.gross},
                                       {cols.mwst, r.rate}});
  View().CalcIVA();
  EXPECT_EQ(StoredTotals(), k.stored);
  // The view's total and the stored one have to be the same text, formatting included.
  EXPECT_EQ(View().mSume.Utf8(), Shell("SELECT totale FROM Docs WHERE ID = " + id_.Utf8()));
}

INSTANTIATE_TEST_SUITE_P(Modes, TotalsTest, ::testing::ValuesIn(kTotals), [](const auto& info) { return info.param.name; });

TEST_F(RowsTest, AFourthRateStopsTheTotalsAndKeepsTheStoredOnes) {
  OneRow(1, {{3, "A"}, {8, "10"}, {7, "22"}});
  View().CalcIVA();
  const std::string before = StoredTotals();
  // With the 22 of the first row these make four different rates for three slots.
  for (const char* rate : {"10", "4", "5"}) AddRow({{3, "B"}, {8, "1"}, {7, rate}});
  Expect::Message({.message = String("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!")}).Answer(1);
  View().CalcIVA();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(StoredTotals(), before);
  // The view's own figures are emptied although the database keeps the earlier totals, so after an
  // abort the two differ.
  EXPECT_TRUE(View().mSume.IsEmpty());
  EXPECT_TRUE(View().mGrundbetrag[1].IsEmpty());
}

// ---- deleting rows, recomputing, the header -------------------------------------------------------

TEST_F(RowsTest, DeletingTheLastRowLeavesZeroTotalsOnlyAfterAJa) {
  id_ = FirstOfType("Rechnung");
  ShowDocument("Rechnung", id_);
  ASSERT_EQ(Rows().ListCount(), 3);
  // An earlier "Ja" does not answer this question: a sheet closed without an answer deletes nothing.
  YesNosheet::Fensterstatus = 1;
  Rows().SetListIndex(1);
  Expect::Modal<YesNosheet>([](YesNosheet& s) { s.Close(); });
  View().DeleteRechnungsdetail(false);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"), "3");
  // "Ja" deletes the first selected row.
  const String second = Rows().Cell(1, 0);
  Rows().SetListIndex(1);
  Expect::Modal<YesNosheet>([](YesNosheet& s) {
    EXPECT_EQ(s.Textfeld().Text(), "Wollen Sie den ausgewählten Datensatz wirklich löschen?");
    s.btnYes().Push();
  });
  View().DeleteRechnungsdetail(false);
  EXPECT_EQ(Rows().ListCount(), 2);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE ID = " + second.Utf8()), "0");
  // Deleting recomputes the totals without a separate CalcIVA: two rows are left with 50,00 net,
  // times 1,22 is 61,00.
  EXPECT_EQ(StoredTotals(), "50,00|||61,00|||22|||50,00|61,00");
  // The last rows go without a question; the totals become zero and the split empty.
  while (Rows().ListCount() > 0) {
    // The call deletes the selected row, so one is selected anew on each round. With `true` no
    // sheet is raised, which the pending count at the end confirms.
    Rows().SetListIndex(0);
    View().DeleteRechnungsdetail(true);
  }
  // The nine fields of the split are empty, while the document's net and gross are written as
  // 0,00.
  EXPECT_EQ(StoredTotals(), "|||||||||0,00|0,00");
  EXPECT_TRUE(View().mSume.IsEmpty());
  EXPECT_EQ(Expect::PendingModals(), 0);
}

TEST_F(RowsTest, RecalcListStoresEveryRowAndTheTotals) {
  id_ = FirstOfType("Rechnung");
  ShowDocument("Rechnung", id_);
  ASSERT_EQ(Rows().ListCount(), 3);
  for (int r = 0; r < 3; ++r) {
    Rows().SetCell(r, 4, std::to_string(r + 1).c_str());
    Rows().SetCell(r, 5, "10");
    // With the net cleared, a right amount afterwards can only come from a new computation. The
    // rate cell is left as loaded.
    Rows().SetCell(r, 8, "");
  }
  View().RecalcList();
  EXPECT_TRUE(Rows().Enabled());
  EXPECT_EQ(beeps_, 4);  // each row and the whole
  EXPECT_EQ(Shell("SELECT group_concat(Menge || '/' || Einzelpreis || '/' || Gesamt || '/' || Gesamtinkl, ' ') "
                  "FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"),
            "1,00/10,00/10,00/12,20 2,00/10,00/20,00/24,40 3,00/10,00/30,00/36,60");
  // 10 + 20 + 30 = 60,00, and 60 x 1,22 = 73,20.
  EXPECT_EQ(StoredTotals(), "60,00|||73,20|||22|||60,00|73,20");
}

TEST_F(RowsTest, RecalcListGoesOnAfterARowThatCannotBeStored) {
  id_ = FirstOfType("Rechnung");
  ShowDocument("Rechnung", id_);
  // The first row is made unstorable and the third changed, so the third being stored proves that
  // the loop passed the failure. Two dialogs follow, one from the row and one for the whole run.
  Rows().SetCell(0, 3, " ");
  Rows().SetCell(2, 4, "5");
  Expect::Message({.message = String("Unter Artikel bzw. Beschreibung muß was eingegeben werden!")}).Answer(1);
  Expect::Message({.title = String("Fehler"), .message = String("Berechnungsfehler!")}).Answer(1);
  View().RecalcList();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + Rows().Cell(2, 0).Utf8()), "5,00");
  EXPECT_TRUE(Rows().Enabled());
}

// The rows and the totals are one transaction: totals that cannot be stored
// take every recomputed row back, and the list keeps its IDs.
TEST_F(RowsTest, RecalcListTakesTheRowsBackWithTotalsThatCannotBeStored) {
  id_ = FirstOfType("Rechnung");
  ShowDocument("Rechnung", id_);
  // ID and quantity together: a changed row and an added one would both alter this text.
  const std::string rows = "SELECT group_concat(ID || '/' || Menge, ' ') FROM Docentries WHERE RefID = '" +
                           id_.Utf8() + "'";
  const std::string before = Shell(rows), totals = StoredTotals();
  Rows().AddRow(std::vector<String>(Rows().ColumnCount()));
  Rows().SetCell(3, 3, "Neu");
  for (int r = 0; r < 4; ++r) Rows().SetCell(r, 4, "7");
  // The trigger refuses updates of `Docs` alone. The rows themselves can be written, and the
  // failure comes with the totals, when there is already something to take back.
  ASSERT_EQ(Shell("CREATE TRIGGER refuse BEFORE UPDATE ON Docs BEGIN SELECT RAISE(ABORT, 'refused'); END;"), "");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().RecalcList();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Shell(rows), before);
  EXPECT_EQ(StoredTotals(), totals);
  // A leftover ID would make the next save an update of a row that is not in the table.
  EXPECT_EQ(Rows().Cell(3, 0), "");  // the new row was taken back: it has no ID
  EXPECT_TRUE(Rows().Enabled());
}

// A row refused by the database is reported and passed over; the rows
// before it (a new one among them, inserted once) and after it are stored
// with the totals all the same.
TEST_F(RowsTest, RecalcListStoresTheOtherRowsWhenTheDatabaseRefusesOne) {
  id_ = FirstOfType("Rechnung");
  ShowDocument("Rechnung", id_);
  ASSERT_EQ(Rows().ListCount(), 3);
  // Inserting at 0 moves the stored rows down to 1, 2 and 3. List row 2, refused below, is
  // therefore the second stored one, with rows to be stored on both sides of it.
  Rows().InsertRow(0, "");
  Rows().SetCell(0, 3, "Neu");
  for (int r = 0; r < 4; ++r) {
    Rows().SetCell(r, 4, "2");
    Rows().SetCell(r, 5, "10");
    Rows().SetCell(r, 7, "22");
  }
  const std::string refused = Rows().Cell(2, 0).Utf8();
  // Bound to a single ID, so the other rows can be updated freely and the insert of the new row is
  // not touched.
  ASSERT_EQ(Shell("CREATE TRIGGER refuse BEFORE UPDATE ON Docentries WHEN OLD.ID = " + refused +
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
            "");
  const std::string count = Shell("SELECT count(*) FROM Docentries");
  // The message from the database is matched by its title alone; the closing one about the
  // calculation follows it.
  Expect::Message({.title = String("Fehler")}).Answer(1);
  Expect::Message({.title = String("Fehler"), .message = String("Berechnungsfehler!")}).Answer(1);
  View().RecalcList();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  // Exactly one row more: the new row was stored before the refusal and must not be inserted a
  // second time because of it.
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries"), std::to_string(std::stoi(count) + 1));
  ASSERT_FALSE(Rows().Cell(0, 0).IsEmpty());
  for (int r : {0, 1, 3})
    EXPECT_EQ(Stored("Menge || '/' || Gesamt || '/' || Gesamtinkl", Rows().Cell(r, 0)), "2,00/20,00/24,40") << r;
  EXPECT_NE(Stored("Menge", Rows().Cell(2, 0)), "2,00");
  // 4 x 20,00 = 80,00, so the refused row counts here too: the totals are summed from the list,
  // where its new amounts stand, and not from the table.
  EXPECT_EQ(StoredTotals(), "80,00|||97,60|||22|||80,00|97,60");
  EXPECT_TRUE(Rows().Enabled());
}

TEST_F(RowsTest, HeaderSaveWithoutAShownDocumentInsertsNothing) {
  const std::string before = Shell("SELECT count(*) FROM Docs");
  // An empty ID field is how the view knows that no document is shown.
  View().RechnungsID().SetText("");
  View().SaveRechnungsdetail();
  EXPECT_EQ(Shell("SELECT count(*) FROM Docs"), before);
  EXPECT_EQ(beeps_, 0);
}

TEST_F(RowsTest, ATypeWithoutNumberingGetsItsRowAndTheStockToggleAtOnce) {
  id_ = FirstOfType("Rechnung");
  ASSERT_EQ(Shell("DELETE FROM Nr WHERE Doc = 'Rechnung'"), "");
  ShowDocument("Rechnung", id_);
  EXPECT_TRUE(View().cLager().Visible()) << "the row just made moves stock";
  EXPECT_EQ(Shell("SELECT count(*) FROM Nr WHERE Doc = 'Rechnung'"), "1");
  // The second showing finds the row made by the first and has to lead to the same toggle.
  ShowDocument("Rechnung", id_);
  EXPECT_TRUE(View().cLager().Visible());
}

// ---- other separators ---------------------------------------------------------------------------

class Separators : public RowsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Separators, StoredTextsCarryTheSystemsSeparator) {
  ASSERT_TRUE(fw::Locale::Override(GetParam()));
  // The separator is taken from the program's own formatting: 0.5 gives "0,50" or "0.50", and the
  // second character, counted from 1, is the one wanted.
  const String sep = fw::Mid(FormatAmount(0.5, false, false), 2, 1);
  auto L = [&](const std::string& s) {
    std::string out;
    for (char ch : s) out += ch == ',' ? sep.Utf8() : std::string(1, ch);
    return out;
  };
  // `Cells` holds bare pointers. The temporary string behind `c_str()` lives until the end of this
  // statement, long enough for OneRow; a `Cells` kept in a variable of its own would point to
  // freed text.
  OneRow(1, {{3, "A"}, {4, "3"}, {5, L("10,5").c_str()}, {7, "22"}});
  View().CalcRow(0);
  ASSERT_TRUE(View().SaveDetail(0));
  View().CalcIVA();
  // 3 x 10,50 = 31,50 net and, at 22 %, 38,43 gross; the unit price with VAT is 12,81.
  EXPECT_EQ(Stored("Menge || '|' || Einzelpreis || '|' || Preisinkl || '|' || Gesamt || '|' || Gesamtinkl",
                   Rows().Cell(0, 0)),
            L("3,00|10,50|12,81|31,50|38,43"));
  EXPECT_EQ(StoredTotals(), L("31,50|||38,43|||22|||31,50|38,43"));
}

// A quantity typed into a row cell and left without Return (the focus
// taken elsewhere, another row's cell opened, the document reloaded) is
// committed as Return through the cells commits it: computed, stored, the
// totals with it. Escape still discards.
TEST_F(RowsTest, ACellLeftWithoutReturnCommitsItsRow) {
  id_ = FirstOfType("Rechnung");
  ASSERT_EQ(Shell("DELETE FROM Docentries WHERE RefID = '" + id_.Utf8() + "';"
                  "INSERT INTO Docentries (RefID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl) VALUES "
                  "('" + id_.Utf8() + "', 'Schraube', '2,00', '12,50', '22', '25,00', '30,50'),"
                  "('" + id_.Utf8() + "', 'Mutter', '3,00', '10,00', '22', '30,00', '36,60');"),
            "");
  ShowDocument("Rechnung", id_);
  View().Typ = 1;
  ASSERT_EQ(Rows().ListCount(), 2);
  // The IDs are kept because the list is reloaded along the way, while the checks read the table.
  const String first = Rows().Cell(0, 0), second = Rows().Cell(1, 0);
  struct Leave {
    const char* how;
    int row;
    const char* quantity;
    std::string stored;  // Menge|Gesamt of the row afterwards
  };
  auto leave = [&](const Leave& l) {
    SCOPED_TRACE(l.how);
    Rows().EditCell(l.row, 4);
    fw::testing::ProcessEvents();
    // Selects the whole old text so that the typed quantity replaces it.
    Rows().SelectEditText(0, static_cast<int>(Rows().Cell(l.row, 4).Length()));
    Sim::Type(Rows(), l.quantity);
    // Each way out ends the edit differently: the commit itself, opening the price cell of the
    // other row, or loading the document anew while the cell is still open.
    if (std::string(l.how) == "focus elsewhere") Rows().CommitEdit();
    else if (std::string(l.how) == "another row") Rows().EditCell(1 - l.row, 5);
    else View().ShowDoc();
    fw::testing::ProcessEvents();
    EXPECT_EQ(Stored("Menge || '|' || Gesamt", l.row == 0 ? first : second), l.stored);
  };
  leave({"focus elsewhere", 0, "4", "4,00|50,00"});
  // 4 x 12,50 and the untouched 30,00 make 80,00, with 22 % 97,60.
  EXPECT_EQ(Shell("SELECT totale FROM Docs WHERE ID = " + id_.Utf8()), "97,60");
  leave({"another row", 1, "5", "5,00|50,00"});
  // The way through another row left a cell open there; it is closed without a commit before the
  // next step.
  Rows().CancelEdit();
  leave({"document shown again", 0, "1", "1,00|12,50"});
  // 12,50 and the 50,00 of the second row make 62,50, with 22 % 76,25.
  EXPECT_EQ(Shell("SELECT totale FROM Docs WHERE ID = " + id_.Utf8()), "76,25");
  // Escape discards the typed quantity.
  ShowDocument("Rechnung", id_);
  Rows().EditCell(0, 4);
  Rows().SelectEditText(0, static_cast<int>(Rows().Cell(0, 4).Length()));
  Sim::Type(Rows(), "9");
  Sim::Key(Rows(), "\x1b");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Stored("Menge", first), "1,00");
}

// One database, rows stored under different locales ("12.50" under C.UTF-8,
// "10,000" under de_DE), opened under C.UTF-8, de_DE and it_IT without any
// upgrade: the same rows and the same totals each time.
TEST_F(RowsTest, OneDatabaseGivesTheSameTotalsUnderEveryLocale) {
  id_ = FirstOfType("Rechnung");
  // The texts mix point and comma on purpose, and "10,000" means ten with three decimals, also
  // where the locale uses a point.
  ASSERT_EQ(Shell("DELETE FROM Docentries WHERE RefID = '" + id_.Utf8() + "';"
                  "INSERT INTO Docentries (RefID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl) VALUES "
                  "('" + id_.Utf8() + "', 'Schraube', '2.00', '12.50', '22', '25.00', '30.50'),"
                  "('" + id_.Utf8() + "', 'Mutter', '3,00', '10,000', '22', '30,000', '36,600'),"
                  "('" + id_.Utf8() + "', 'Scheibe', '1', '0.5', '10', '0.50', '0.550');"),
            "");
  for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8"}) {
    SCOPED_TRACE(locale);
    // Set before the document is shown, so that loading, computing and storing all run under the
    // same locale.
    ASSERT_TRUE(fw::Locale::Override(locale));
    ShowDocument("Rechnung", id_);
    View().CalcIVA();
    // The totals are written with the separator of the current locale; replacing the comma makes
    // the three rounds comparable.
    const std::string totals = Shell("SELECT replace(grundbetrag1 || '|' || summe1 || '|' || grundbetrag2 || '|' || "
                                     "summe2 || '|' || Gesamtbetrag || '|' || totale, ',', '.') FROM Docs WHERE ID = " +
                                     id_.Utf8());
    // 25 + 30 = 55.00 at 22 % is 67.10, and 0.50 at 10 % is 0.55, together 55.50 and 67.65.
    EXPECT_EQ(totals, "55.00|67.10|0.50|0.55|55.50|67.65");
    EXPECT_EQ(fw::ReplaceAllExact(View().mSume, ",", ".").Utf8(), "67.65");
  }
}

// GoogleTest allows letters, digits and underscores in a parameter name, so ".UTF-8" is cut off
// and "it_IT" remains.
INSTANTIATE_TEST_SUITE_P(Locales, Separators, ::testing::Values("it_IT.UTF-8", "en_US.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

}  // namespace

// The default VAT rate (preference `iva`, here 10) in every list mode: a
// free row (a text that is no article, "Versandkosten", 1 x 8,00) typed
// with keys shows it in its VAT cell when the cell is reached and is stored
// and totalled at it; a row whose VAT cell is emptied and committed gets it
// too; a row at 0 % keeps its 0, and a text row takes no rate. Under de_DE.
#include "documents_view_fixture.h"

#include "fw/Locale.h"

namespace {

using namespace doctest;

struct RateCase {
  const char* name;
  std::int32_t zovart;
  bool collective;
  const char* type;
  std::int32_t mode;
  std::vector<const char*> typed;  // from the row's first cell to its VAT cell, each ended with Return
  const char* stored;              // Menge|Einzelpreis|Preisinkl|Iva|Gesamt|Gesamtinkl
};

const RateCase kCases[] = {
    {"Standard", 1, false, "Rechnung", 1, {"Versandkosten", "1", "8,00", ""}, "1,00|8,00|8,80|10|8,00|8,80"},
    {"Collective", 1, true, "Rechnung", 9999, {"", "", "Versandkosten", "1", "8,00", ""},
     "1,00|8,00|8,80|10|8,00|8,80"},
    {"Gross", 3, false, "Rechnung", 3, {"Versandkosten", "1", "8,80", ""}, "1,00|8,00|8,80|10|8,00|8,80"},
    {"AmountFirst", 9972, false, "Rechnung", 9972, {"", "", "Versandkosten", "8,80", "8,80"},
     "1,00|8,00|8,800|10|8,00|8,80"},
    {"AmountFirstNoNote", 9972, false, "Auftrag", 9973, {"Versandkosten", "8,80", "8,80"},
     "1,00|8,00|8,800|10|8,00|8,80"},
};

class DefaultRate : public ViewTest, public ::testing::WithParamInterface<RateCase> {
 protected:
  void BeforeOpen() override {
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    ZOVShared::Prefs->root->SetInteger("iva", 10);
  }
  void SetUp() override {
    ViewTest::SetUp();
    const RateCase& k = GetParam();
    ZOVShared::Zovart = k.zovart;
    View().Sammelrechnung = k.collective;
    id_ = FirstOfType("Rechnung");
    ASSERT_EQ(Shell(std::string("UPDATE Docs SET Doctyp = '") + k.type + "' WHERE ID = " + id_.Utf8() +
                    "; DELETE FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"),
              "");
    ShowDocument(k.type, id_);
    ASSERT_EQ(View().Typ, k.mode);
    rate_ = Dokucontrol::ColumnsOf(k.mode).mwst;
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
  // The cells typed with keys up to the VAT cell, whose text is returned.
  String TypeToTheRate(const std::vector<const char*>& typed) {
    TypeRow(typed);
    EXPECT_EQ(Rows().EditColumn(), rate_);
    return Rows().Cell(Rows().EditRow(), rate_);
  }
  std::string StoredRow(const String& rowID) {
    return Shell("SELECT Menge || '|' || Einzelpreis || '|' || Preisinkl || '|' || Iva || '|' || Gesamt || '|' || "
                 "Gesamtinkl FROM Docentries WHERE ID = " + rowID.Utf8());
  }
  String id_;
  int rate_ = -1;
};

TEST_P(DefaultRate, AFreeRowShowsAndStoresTheDefaultRate) {
  const RateCase& k = GetParam();
  View().AddListrow();
  const int row = Rows().EditRow();
  EXPECT_EQ(TypeToTheRate(k.typed), "10");
  EXPECT_EQ(Rows().EditSelLength(), 2);  // selected: typing replaces it
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  ASSERT_FALSE(Rows().Cell(row, 0).IsEmpty());
  EXPECT_EQ(StoredRow(Rows().Cell(row, 0)), k.stored);
  EXPECT_EQ(Shell("SELECT ivasatz1 || '|' || totale FROM Docs WHERE ID = " + id_.Utf8()), "10|8,80");
}

TEST_P(DefaultRate, ARowCommittedWithoutARateGetsTheDefault) {
  const RateCase& k = GetParam();
  View().AddListrow();
  const int row = Rows().EditRow();
  TypeToTheRate(k.typed);
  Rows().SelectEditText(0, 99);
  Sim::Key(Rows(), fw::Chr(8));  // the rate deleted
  ASSERT_EQ(Rows().Cell(row, rate_), "");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  ASSERT_FALSE(Rows().Cell(row, 0).IsEmpty());
  EXPECT_EQ(StoredRow(Rows().Cell(row, 0)), k.stored);
}

// A rate of 0 typed stays 0, also once the row is shown again and its VAT
// cell reached.
TEST_P(DefaultRate, ARowAtZeroKeepsItsZero) {
  const RateCase& k = GetParam();
  View().AddListrow();
  const int row = Rows().EditRow();
  TypeToTheRate(k.typed);
  Rows().SelectEditText(0, 99);
  Sim::Type(Rows(), "0");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  const String rowID = Rows().Cell(row, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  EXPECT_EQ(Shell("SELECT Iva FROM Docentries WHERE ID = " + rowID.Utf8()), "0");
  ShowDocument(k.type, id_);
  Rows().EditCell(0, rate_);
  EXPECT_EQ(Rows().Cell(0, rate_), "0");
}

// A text row's VAT cell stays empty when it is reached and committed.
TEST_P(DefaultRate, ATextRowTakesNoRate) {
  View().AddListrow();
  const int article = Dokucontrol::ColumnsOf(GetParam().mode).artikel;
  Rows().EditCell(Rows().EditRow(), article);
  Sim::Type(Rows(), "*** frei Haus");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  const String rowID = Rows().Cell(0, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  Rows().EditCell(0, rate_);
  EXPECT_EQ(Rows().Cell(0, rate_), "");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT Artikel || '|' || ifnull(Iva, '') FROM Docentries WHERE ID = " + rowID.Utf8()),
            "*** frei Haus ***|");
}

INSTANTIATE_TEST_SUITE_P(Modes, DefaultRate, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

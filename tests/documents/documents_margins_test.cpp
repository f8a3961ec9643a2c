// The article page's prices: the margin calculator driven by Return in its
// fields, the sale prices 2 and 3 converted between net and gross (a rate of
// -100 leaves the other field as it was and no field ever shows an infinite
// number), the head's missing price, and the margin's colour; a table of
// the calculator's situations under de_DE with the texts the fields show
// (a margin over a cost of 0 leaves its percentage empty, a gross price at a
// rate of -100 leaves net, VAT amount and margin as they were).
#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/AmountTexts.h"
#include "documents_view_fixture.h"
#include "fw/Color.h"
#include "fw/Format.h"
#include "fw/Locale.h"
#include "fw/RadioButton.h"

namespace doctest {
namespace {

const char* const kMarginFields[] = {"txek", "txaufschlag", "txaufschlagprozent", "txaufwand", "txmarge",
                                     "txmargeproz", "txnetto", "txmwst", "txmwstproz", "txbrutto",
                                     "vk1", "vk1b", "vk2", "vk2b", "vk3", "vk3b", "txtAPreis", "txtAPreisinkl",
                                     "txtAIva"};

class Margins : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    View().ViewPanel().SetValue(3);
    View().ViewPanel().SetEnabled(true);
    View().Panelartikel().SetValue(1);
    fw::testing::ProcessEvents();
  }
  fw::TextField& F(const char* name) const { return Get<fw::TextField>(name); }
  // Number texts as the page writes them on this system.
  static std::string Cents(double v) { return FormatTwoDecimals(v, false).Utf8(); }
  void Fill(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : kMarginFields) F(name).SetText("");
    for (const auto& [name, text] : values) F(name).SetText(fw::ReplaceAllExact(text, ".", fw::Locale::DecimalSeparator()));
  }
  // Return typed into the field; a disabled field (a gross price in net
  // entry) gets it through its handler.
  void Return(const char* field) {
    fw::TextField& f = F(field);
    if (f.IsEnabledInTree()) Sim::Key(f, "\r");
    else f.KeyDown(f, "\r");
    fw::testing::ProcessEvents();
  }
  void GrossEntry(bool on) {
    fw::RadioButton& button = Get<fw::RadioButton>(on ? "rbrutto" : "rnetto");
    button.SetValue(true);
    if (on) View().rbrutto_Action(button);
    else View().rnetto_Action(button);
  }
  void ExpectNoInfinity() {
    for (const char* name : kMarginFields) {
      const std::string t = fw::Lowercase(F(name).Text()).Utf8();
      EXPECT_EQ(t.find("inf"), std::string::npos) << name << ": " << t;
      EXPECT_EQ(t.find("nan"), std::string::npos) << name << ": " << t;
    }
  }
};

TEST_F(Margins, NetEntryFromAMarginPercent) {
  Fill({{"txek", "100"}, {"txaufschlag", "10"}, {"txmwstproz", "22"}, {"txmargeproz", "20"}});
  Return("txmargeproz");
  EXPECT_EQ(F("txmarge").Text().Utf8(), Cents(22));
  EXPECT_EQ(F("txaufwand").Text().Utf8(), Cents(110));
  EXPECT_EQ(F("txaufschlagprozent").Text().Utf8(), Cents(10));
  EXPECT_EQ(F("txnetto").Text().Utf8(), Cents(132));
  EXPECT_EQ(F("txmwst").Text().Utf8(), Cents(29.04));
  EXPECT_EQ(F("txbrutto").Text().Utf8(), Cents(161.04));
  EXPECT_EQ(F("vk1").Text().Utf8(), Cents(132));
  EXPECT_EQ(F("vk1b").Text().Utf8(), Cents(161.04));
  EXPECT_EQ(F("txtAPreis").Text().Utf8(), FormatThreeDecimals(132).Utf8());
  EXPECT_EQ(F("txtAPreisinkl").Text().Utf8(), FormatThreeDecimals(161.04).Utf8());
  EXPECT_EQ(F("txtAIva").Text().Utf8(), "22");
  EXPECT_FALSE(F("txmargeproz").HasFocus());  // Return moved on
}

TEST_F(Margins, NetEntryFromANetPriceKeepsIt) {
  Fill({{"txek", "100"}, {"txmwstproz", "22"}, {"txnetto", "150"}, {"txmarge", "7"}, {"txbrutto", "9"}});
  Return("txnetto");
  EXPECT_EQ(F("txmarge").Text().Utf8(), Cents(50));
  EXPECT_EQ(F("txmargeproz").Text().Utf8(), Cents(50));
  EXPECT_EQ(F("txaufwand").Text().Utf8(), Cents(100));
  EXPECT_EQ(F("txaufschlagprozent").Text().Utf8(), "0");
  EXPECT_EQ(F("txmwst").Text().Utf8(), Cents(33));
  EXPECT_EQ(F("txbrutto").Text().Utf8(), Cents(183));
  // Once the focus has left it, the net price reads with three decimals.
  EXPECT_EQ(F("txnetto").Text().Utf8(), fw::Format(150.0, "#.000").Utf8());
}

TEST_F(Margins, GrossEntryDerivesNetVatAndMargin) {
  GrossEntry(true);
  Fill({{"txek", "100"}, {"txmwstproz", "22"}, {"txbrutto", "122"}});
  Return("txbrutto");
  EXPECT_EQ(F("txnetto").Text().Utf8(), Cents(100));
  EXPECT_EQ(F("txmwst").Text().Utf8(), Cents(22));
  EXPECT_EQ(F("txmarge").Text().Utf8(), Cents(0));
  EXPECT_EQ(F("txmargeproz").Text().Utf8(), "0");
  EXPECT_EQ(F("txmargeproz").TextColor(), fw::Color::RGB(0xFF, 0, 0));
  EXPECT_EQ(F("txmarge").TextColor(), fw::Color::RGB(0xFF, 0, 0));
}

TEST_F(Margins, MoreSituationsOfTheCalculator) {
  struct Case {
    const char* what;
    bool gross;
    std::initializer_list<std::pair<const char*, const char*>> given;
    const char* key;
    std::vector<std::pair<const char*, std::string>> want;
  };
  const Case cases[] = {
      {"net typed over a surcharge",
       false,
       {{"txek", "100"}, {"txaufschlag", "10"}, {"txmwstproz", "22"}, {"txnetto", "150"}},
       "txnetto",
       {{"txmarge", Cents(40)}, {"txmargeproz", Cents(36.36)}, {"txmwst", Cents(33)}, {"txbrutto", Cents(183)}}},
      {"gross mode: the head's prices come from the unrounded net",
       true,
       {{"txek", "50"}, {"txmwstproz", "22"}, {"txbrutto", "100"}},
       "txbrutto",
       {{"txnetto", Cents(81.97)},
        {"txtAPreis", FormatThreeDecimals(100 / 1.22).Utf8()},
        {"txmwst", Cents(18.03)},
        {"txmarge", Cents(31.97)},
        {"txmargeproz", Cents(63.93)}}},
      {"gross mode with a cost of 80",
       true,
       {{"txek", "80"}, {"txmwstproz", "22"}, {"txbrutto", "122"}},
       "txbrutto",
       {{"txnetto", Cents(100)}, {"txmarge", Cents(20)}, {"txaufwand", Cents(80)}, {"txaufschlagprozent", "0"},
        {"txmargeproz", Cents(25)}}},
      {"no rate: gross is net and the VAT amount 0",
       false,
       {{"txek", "100"}, {"txmwst", "9"}, {"txmargeproz", "10"}},
       "txmargeproz",
       {{"txnetto", Cents(110)}, {"txbrutto", Cents(110)}, {"txmwst", Cents(0)}}},
      {"both margins given and disagreeing: the amount rules",
       false,
       {{"txek", "100"}, {"txmarge", "30"}, {"txmargeproz", "5"}, {"txmwstproz", "10"}},
       "txek",
       {{"txmargeproz", "5"}, {"txnetto", Cents(130)}, {"txbrutto", Cents(143)}}},
      {"no purchase price: cost fields keep their text, the net stays",
       false,
       {{"txaufwand", "7"}, {"txaufschlagprozent", "8"}, {"txnetto", "50"}, {"txmwstproz", "10"}},
       "txmwstproz",
       {{"txaufwand", "7"}, {"txaufschlagprozent", "8"}, {"txmargeproz", "0"}, {"txbrutto", Cents(55)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The focus away from the page first: a field it leaves reads with
    // three decimals.
    F("txtArtikel").SetFocus();
    GrossEntry(c.gross);
    Fill(c.given);
    Return(c.key);
    for (const auto& [field, text] : c.want) EXPECT_EQ(F(field).Text().Utf8(), text) << field;
  }
}

TEST_F(Margins, DivisionsByZeroShowNoInfiniteNumber) {
  // A margin typed over an expense of 0, and a gross price at a rate of -100.
  Fill({{"txmarge", "5"}, {"txmargeproz", "12"}});
  Return("txmarge");
  EXPECT_EQ(F("txmargeproz").Text().Utf8(), "");  // emptied by Return, no value for it
  ExpectNoInfinity();
  GrossEntry(true);
  Fill({{"txmwstproz", "-100"}, {"txbrutto", "50"}, {"txnetto", "1"}});
  Return("txbrutto");
  ExpectNoInfinity();
}

TEST_F(Margins, SalePricesTwoAndThreeConvertAtTheRate) {
  struct Case {
    const char* field;
    const char* other;
    const char* value;
    const char* rate;
    const char* otherBefore;
    std::string otherAfter;
  };
  const Case cases[] = {
      {"vk2", "vk2b", "100", "22", "", Cents(122)},
      {"vk2", "vk2b", "100", "", "", Cents(100)},
      {"vk3b", "vk3", "122", "22", "", Cents(100)},
      {"vk2b", "vk2", "61", "22", "", Cents(50)},
      {"vk3", "vk3b", "10", "10", "", Cents(11)},
      // A rate of -100 has no gross to net conversion: the other field stays.
      {"vk2b", "vk2", "80", "-100", "12", "12"},
      {"vk3b", "vk3", "80", "-100", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " rate " + c.rate);
    Fill({{"txmwstproz", c.rate}, {c.field, c.value}, {c.other, c.otherBefore}});
    Return(c.field);
    // The other field may have been left by the focus since (then it reads
    // with three decimals): its value counts.
    if (c.otherAfter.empty()) EXPECT_EQ(F(c.other).Text().Utf8(), "");
    else EXPECT_EQ(fw::CDbl(F(c.other).Text()), fw::CDbl(String(c.otherAfter)));
    ExpectNoInfinity();
  }
  // Return in vk1b only moves the focus.
  Fill({{"vk1b", "5"}, {"txnetto", "3"}});
  Return("vk1b");
  EXPECT_EQ(fw::CDbl(F("txnetto").Text()), 3);
  EXPECT_FALSE(F("vk1b").HasFocus());
}

TEST_F(Margins, TheHeadFillsOnlyAMissingPrice) {
  View().Panelartikel().SetValue(0);
  // After Return the field left by the focus reads with three decimals; a
  // price computed shows the configured decimals; one already set keeps its
  // value (and reads with three decimals once the focus has passed it).
  auto three = [](double v) { return fw::Format(v, "#.000").Utf8(); };
  auto configured = [](double v) { return FormatAmount(v, true, false).Utf8(); };
  struct Case {
    const char *net, *gross, *rate, *key;
    std::string netAfter, grossAfter;
  };
  const Case cases[] = {
      {"10", "", "22", "txtAPreis", three(10), configured(12.20)},
      {"", "12.20", "22", "txtAPreisinkl", configured(10), three(12.20)},
      {"10.004", "", "22", "txtAPreis", three(10.004), configured(12.20)},
      {"5", "", "", "txtAPreis", three(5), configured(5)},
      // The gross price follows net price and rate whenever the net price is left.
      {"10", "20", "22", "txtAPreis", three(10), configured(12.20)},
      {"", "", "22", "txtAPreis", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.net) + "/" + c.gross + "/" + c.rate);
    Fill({{"txtAPreis", c.net}, {"txtAPreisinkl", c.gross}, {"txtAIva", c.rate}});
    Return(c.key);
    EXPECT_EQ(F("txtAPreis").Text().Utf8(), c.netAfter);
    EXPECT_EQ(F("txtAPreisinkl").Text().Utf8(), c.grossAfter);
  }
}

// The gross price follows net price and rate on every way out of the net
// price (not only Return) and with every rate typed; a save stores a pair
// that fits whatever the fields showed.
TEST_F(Margins, TheGrossPriceFollowsNetPriceAndRate) {
  View().Panelartikel().SetValue(0);
  auto configured = [](double v) { return FormatAmount(v, true, false).Utf8(); };
  Fill({{"txtAPreis", "45"}, {"txtAPreisinkl", "45"}, {"txtAIva", "22"}});
  F("txtAPreis").SetFocus();
  fw::testing::ProcessEvents();
  F("txtAIva").SetFocus();  // left by Tab or a click, not Return
  fw::testing::ProcessEvents();
  EXPECT_EQ(F("txtAPreisinkl").Text().Utf8(), configured(54.90));
  F("txtAIva").SetText("10");  // the rate typed
  EXPECT_EQ(F("txtAPreisinkl").Text().Utf8(), configured(49.50));
  F("txtAPreisinkl").SetFocus();
  fw::testing::ProcessEvents();

  View().SelTyp = "Artikel und Leistungen";
  Get<fw::TextField>("txtArtikel").SetText("Montage Stunde");
  Fill({{"txtAPreis", "45"}, {"txtAPreisinkl", "45"}, {"txtAIva", "10"}});
  View().SaveButton();
  EXPECT_EQ(Shell("SELECT CAST(replace(Preis, ',', '.') AS REAL) || '|' || CAST(replace(Preismit, ',', '.') AS REAL) "
                  "FROM Artikel WHERE Artikel = 'Montage Stunde'"),
            "45.0|49.5");
}

TEST_F(Margins, ThePercentDecidesTheMarginsColour) {
  struct Case {
    const char* percent;
    bool red;
  };
  for (const Case& c : {Case{"5", false}, Case{"0", true}, Case{"-3", true}, Case{"", true}, Case{"abc", true}}) {
    SCOPED_TRACE(c.percent);
    F("txmargeproz").SetText("7");
    F("txmargeproz").SetText(c.percent);
    const fw::Color want = c.red ? fw::Color::RGB(0xFF, 0, 0) : fw::Color::RGB(0, 0, 0);
    EXPECT_EQ(F("txmargeproz").TextColor(), want);
    EXPECT_EQ(F("txmarge").TextColor(), want);
  }
}

// The calculator's situations under de_DE, with the texts the fields show.
class MarginsGerman : public Margins {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }
  void TearDown() override {
    fw::Locale::Reset();
    Margins::TearDown();
  }
};

TEST_F(MarginsGerman, TableOfSituations) {
  struct Case {
    const char* what;
    bool gross;
    std::initializer_list<std::pair<const char*, const char*>> given;  // "." typed as ","
    const char* key;
    std::vector<std::pair<const char*, const char*>> want;
  };
  const Case cases[] = {
      {"net from a margin percentage",
       false,
       {{"txek", "100"}, {"txaufschlag", "10"}, {"txmwstproz", "22"}, {"txmargeproz", "20"}},
       "txmargeproz",
       {{"txaufwand", "110,00"}, {"txaufschlagprozent", "10,00"}, {"txmarge", "22,00"}, {"txnetto", "132,00"},
        {"txmwst", "29,04"}, {"txbrutto", "161,04"}, {"vk1", "132,00"}, {"vk1b", "161,04"},
        {"txtAPreis", "132,000"}, {"txtAPreisinkl", "161,040"}, {"txtAIva", "22"}}},
      {"a net price typed over purchase price and surcharge",
       false,
       {{"txek", "100"}, {"txaufschlag", "10"}, {"txmwstproz", "22"}, {"txnetto", "150"}, {"txmarge", "9"}},
       "txnetto",
       {{"txmarge", "40,00"}, {"txmargeproz", "36,36"}, {"txmwst", "33,00"}, {"txbrutto", "183,00"},
        {"txnetto", "150,000"}, {"vk1b", "183,00"}}},
      {"gross mode",
       true,
       {{"txek", "80"}, {"txmwstproz", "22"}, {"txbrutto", "122"}},
       "txbrutto",
       {{"txnetto", "100,00"}, {"txmwst", "22,00"}, {"txmarge", "20,00"}, {"txaufwand", "80,00"},
        {"txaufschlagprozent", "0"}, {"txmargeproz", "25,00"}}},
      {"gross mode: the head's prices from the unrounded net",
       true,
       {{"txek", "50"}, {"txmwstproz", "22"}, {"txbrutto", "100"}},
       "txbrutto",
       {{"txnetto", "81,97"}, {"txtAPreis", "81,967"}, {"txmwst", "18,03"}, {"txmarge", "31,97"},
        {"txmargeproz", "63,93"}, {"txtAPreisinkl", "100,000"}}},
      {"gross mode replaces a typed margin and percentage",
       true,
       {{"txek", "50"}, {"txmwstproz", "0"}, {"txbrutto", "80"}, {"txmargeproz", "99"}},
       "txbrutto",
       {{"txnetto", "80,00"}, {"txmwst", "0,00"}, {"txmarge", "30,00"}, {"txmargeproz", "60,00"}}},
      {"margin and a disagreeing percentage: the amount rules",
       false,
       {{"txek", "100"}, {"txmarge", "30"}, {"txmargeproz", "5"}, {"txmwstproz", "10"}},
       "txek",
       {{"txmargeproz", "5"}, {"txnetto", "130,00"}, {"txbrutto", "143,00"}, {"txmwst", "13,00"}}},
      {"a margin of 0 counts as missing",
       false,
       {{"txek", "100"}, {"txnetto", "150"}, {"txmarge", "0"}, {"txmwstproz", "10"}},
       "txmarge",
       // the margin field, left by the focus, reads with three decimals
       {{"txmarge", "50,000"}, {"txmargeproz", "50,00"}, {"txnetto", "150,00"}, {"txbrutto", "165,00"}}},
      {"no rate: gross is net",
       false,
       {{"txek", "100"}, {"txmargeproz", "10"}},
       "txmargeproz",
       {{"txnetto", "110,00"}, {"txbrutto", "110,00"}, {"txmwst", "0,00"}, {"txtAIva", ""}}},
      {"no purchase price: the cost fields keep their text",
       false,
       {{"txaufwand", "7"}, {"txaufschlagprozent", "8"}, {"txnetto", "50"}, {"txmwstproz", "10"}},
       "txmwstproz",
       {{"txaufwand", "7"}, {"txaufschlagprozent", "8"}, {"txmargeproz", "0"}, {"txnetto", "50,00"},
        {"txmwst", "5,00"}, {"txbrutto", "55,00"}}},
      {"a margin over a cost of 0 has no percentage: left empty",
       false,
       {{"txmarge", "5"}, {"txnetto", "50"}, {"txmwstproz", "10"}},
       "txmwstproz",
       {{"txmargeproz", ""}, {"txmarge", "5"}, {"txnetto", "50,00"}, {"txbrutto", "55,00"}}},
      {"gross mode without purchase price: an old percentage is emptied",
       true,
       {{"txmwstproz", "22"}, {"txbrutto", "122"}, {"txmargeproz", "12"}},
       "txbrutto",
       {{"txnetto", "100,00"}, {"txmarge", "100,00"}, {"txmargeproz", ""}, {"txmwst", "22,00"}}},
      {"gross mode at a rate of -100: net, VAT and margin stay",
       true,
       {{"txek", "10"}, {"txmwstproz", "-100"}, {"txbrutto", "50"}, {"txnetto", "1"}, {"txmwst", "2"},
        {"txmarge", "3"}, {"txtAPreis", "9"}},
       "txmwstproz",
       {{"txnetto", "1"}, {"txmwst", "2"}, {"txmarge", "3"}, {"txbrutto", "50,00"}, {"vk1", "1"},
        {"vk1b", "50,00"}, {"txtAPreis", "9"}, {"txaufwand", "10,00"}, {"txmargeproz", "30,00"}}},
      {"gross typed at a rate of -100: the emptied net and margin stay empty",
       true,
       {{"txmwstproz", "-100"}, {"txbrutto", "50"}, {"txnetto", "1"}, {"txmwst", "2"}, {"txmarge", "3"}},
       "txbrutto",
       {{"txnetto", ""}, {"txmwst", "2"}, {"txmarge", ""}, {"txmargeproz", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    F("txtArtikel").SetFocus();
    GrossEntry(c.gross);
    Fill(c.given);
    Return(c.key);
    for (const auto& [field, text] : c.want) EXPECT_EQ(F(field).Text().Utf8(), text) << field;
    ExpectNoInfinity();
  }
}

}  // namespace
}  // namespace doctest

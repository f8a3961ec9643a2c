// The express page's receipt on a pty pair listed as the receipt printer:
// the far end's bytes against golden files for two, one and no copies and
// both cut modes; a port that does not open, an unknown client and a firm
// without data send nothing, and a normal print right after works.
//
// Golden files: tests/documents/data/receipt_<case>.bin. To write them anew
// run the test with ZOV_REGENERATE_GOLDEN=1 and check the difference.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "documents/Receipt.h"
#include "documents_view_fixture.h"
#include "fw/ComboBox.h"
#include "fw/Locale.h"
#include "fw/Serial.h"
#include "support/PtyPair.h"

namespace doctest {
namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(ZOV_SOURCE_DIR) + "/tests/documents/data/receipt_" + name + ".bin";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReceiptPrinterTest : public ViewTest {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }

  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(pair_.Ready()) << "socat did not start";
    fw::testing::SerialPorts::Set({{"ttyA", String(pair_.A())}, {"ttyB", String("/nonexistent/ttyB")}});
    ASSERT_TRUE(pair_.OpenFar());
    Shell("DELETE FROM Firma;"
          "INSERT INTO Firma (Firma, Adresse, Adresse2, Tel, iva) VALUES "
          "('Tankstelle Müller', 'Hauptstraße 1', '39100 Bozen', '0471 123456', 'IT01234567890');"
          "INSERT INTO Clients (ID, Name, Firma, Adresse, Adresse2, MwStNummer) VALUES "
          "(9001, 'Ober Hans', 'Spedition Ober', 'Weg 2', '39012 Meran', 'IT09876543210');");
    ASSERT_EQ(Shell("SELECT count(*) FROM Firma; SELECT Name FROM Clients WHERE ID = 9001;"), "1\nOber Hans");
    FillPage("9001");
  }
  void TearDown() override {
    View().Serial1().Close();
    fw::testing::SerialPorts::Clear();
    fw::Locale::Reset();
    ViewTest::TearDown();
  }

  void FillPage(const char* clientID) {
    Get<fw::TextField>("txtNummer").SetText("120");
    Get<fw::TextField>("txtDatenew").SetText("05.03.2026");
    Get<fw::TextField>("txtTimenew").SetText("07:45");
    Get<fw::ComboBox>("cboFahrzeug").SetText("BZ 123 AB");
    Get<fw::ComboBox>("cboArtikel").SetText("Diesel");
    Get<fw::TextField>("txtM").SetText("50");
    Get<fw::TextField>("txtPreisinkl").SetText("1,22");
    Get<fw::TextField>("txtIva").SetText("22");
    Get<fw::TextField>("txtGesamt").SetText("61");
    Get<fw::TextField>("txKundeID").SetText(clientID);
  }
  void SetPref(const char* key, const char* value) { ZOVShared::Prefs->root->SetString(key, value); }

  // Prints and expects one message box with that text; nothing arrives.
  void PrintRefused(const char* message) {
    Expect::Message().Answer(1);
    std::size_t shown = fw::testing::Recorded::Messages().size();
    View().PrintonPOS(2);
    ASSERT_EQ(fw::testing::Recorded::Messages().size(), shown + 1);
    EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(), message);
    EXPECT_EQ(pair_.ReadFar(200), "");
  }

  testsupport::PtyPair pair_;
};

struct GoldenCase {
  const char* name;
  int copies;
  const char* cut;  // nullptr: preference unset
  const char* golden;
};

class ReceiptGolden : public ReceiptPrinterTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ReceiptGolden, FarEndReceivesTheGoldenBytes) {
  const GoldenCase& c = GetParam();
  if (c.cut) SetPref("Cut", c.cut);
  View().PrintonPOS(c.copies);
  std::string got = pair_.ReadFar();
  EXPECT_TRUE(View().Serial1().IsOpen());  // left open for the next print
  if (std::getenv("ZOV_REGENERATE_GOLDEN")) {
    std::ofstream(GoldenPath(c.golden), std::ios::binary) << got;
    GTEST_SKIP() << "wrote " << GoldenPath(c.golden);
  }
  std::string golden = ReadFile(GoldenPath(c.golden));
  ASSERT_FALSE(golden.empty()) << "missing " << GoldenPath(c.golden) << ": run with ZOV_REGENERATE_GOLDEN=1";
  EXPECT_EQ(got, golden);
}

INSTANTIATE_TEST_SUITE_P(Prints, ReceiptGolden,
                         ::testing::Values(GoldenCase{"two_partial", 2, nullptr, "two_partial"},
                                           GoldenCase{"two_full", 2, "65", "two_full"},
                                           GoldenCase{"one_partial", 1, "66", "one_partial"},
                                           GoldenCase{"one_full", 1, "65", "one_full"},
                                           GoldenCase{"none", 0, nullptr, "none"},
                                           GoldenCase{"none_negative", -1, "65", "none"},
                                           // Not a cut mode of the settings: a partial cut.
                                           GoldenCase{"cut_unknown", 1, "49", "one_partial"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The golden receipt is the page's note: net price and amount as stored.
TEST_F(ReceiptPrinterTest, ReceiptShowsThePagesNoteAndTheNetValues) {
  View().PrintonPOS(1);
  std::string got = pair_.ReadFar();
  EXPECT_NE(got.find("Nummer - Numero: 120\n"), std::string::npos);
  EXPECT_NE(got.find("\n05.03.2026 07:45\n"), std::string::npos);
  EXPECT_NE(got.find("\nDiesel\n50 x 1,00 Euro\n"), std::string::npos);
  EXPECT_NE(got.find("50,00 Euro\n"), std::string::npos);
  EXPECT_NE(got.find("\x01" "61 Euro\n"), std::string::npos);
  // The German character set: "ü" at its code point.
  EXPECT_NE(got.find("Tankstelle M\x7dller\n"), std::string::npos);
}

// The printed row adds up: quantity x price gives the net amount printed.
// 3 x 15,01 at 22 % is 3 x 12,30328 net, 36,91: the price gets the place
// that makes it. A note's net comes from its gross amount (50,00 / 1,22 =
// 40,98; 55,45 / 1,22 = 45,45), where the stored net price (12,30; 24,50)
// need not give it: the price printed is the one the net amount came to.
TEST_F(ReceiptPrinterTest, TheArticleLineAddsUpAsPrinted) {
  struct Case {
    const char *quantity, *price, *amount, *line, *net;
  } cases[] = {
      {"3", "15,01", "45,03", "\nDiesel\n3 x 12,303 Euro\n", "36,91 Euro\n"},
      {"3,33", "15,01", "50,00", "\nDiesel\n3,33 x 12,306 Euro\n", "40,98 Euro\n"},
      {"1,86", "29,89", "55,45", "\nDiesel\n1,86 x 24,435 Euro\n", "45,45 Euro\n"},
      {"50", "1,22", "61", "\nDiesel\n50 x 1,00 Euro\n", "50,00 Euro\n"},  // adds up as stored
  };
  for (const Case& c : cases) {
    Get<fw::TextField>("txtM").SetText(c.quantity);
    Get<fw::TextField>("txtPreisinkl").SetText(c.price);
    Get<fw::TextField>("txtGesamt").SetText(c.amount);
    View().PrintonPOS(1);
    std::string got = pair_.ReadFar();
    EXPECT_NE(got.find(c.line), std::string::npos) << got;
    EXPECT_NE(got.find(std::string("\x1b\x47\x01") + c.net), std::string::npos) << got;
  }
}

// A port that does not open: the message, nothing sent; the next print on
// the configured port works.
TEST_F(ReceiptPrinterTest, MissingPortThenANormalPrint) {
  SetPref("Serialport", "1");
  PrintRefused("Fehler beim öffnen der seriellen Schnittstelle zum Drucker!\n"
               "Ist der Drucker verbunden und eingeschaltet?");
  SetPref("Serialport", "7");  // no such entry
  PrintRefused("Fehler beim öffnen der seriellen Schnittstelle zum Drucker!\n"
               "Ist der Drucker verbunden und eingeschaltet?");
  SetPref("Serialport", "0");
  View().PrintonPOS(1);
  EXPECT_EQ(pair_.ReadFar(), ReadFile(GoldenPath("one_partial")));
}

TEST_F(ReceiptPrinterTest, UnknownClientOrMissingFirmSendNothing) {
  FillPage("");
  PrintRefused("Fehler bei Kundendaten!");
  EXPECT_TRUE(View().Serial1().IsOpen());
  FillPage("9001");
  View().PrintonPOS(2);
  EXPECT_EQ(pair_.ReadFar(), ReadFile(GoldenPath("two_partial")));
  Shell("DELETE FROM Firma;");
  PrintRefused("Firmendaten zuvor eingeben unter Einstellungen!");
}

// A failing query ends the print with the error box; nothing is sent.
TEST_F(ReceiptPrinterTest, FailingQueryShowsThePrintError) {
  ASSERT_EQ(Shell("ALTER TABLE Firma RENAME TO FirmaAlt"), "");
  PrintRefused("Fehler beim POS Drucken!");
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(),
            "Drucker angeschlossen und eingeschaltet?\nDruckvorgang abgebrochen!");
  ASSERT_EQ(Shell("ALTER TABLE FirmaAlt RENAME TO Firma"), "");
  View().PrintonPOS(1);
  EXPECT_EQ(pair_.ReadFar(), ReadFile(GoldenPath("one_partial")));
}

}  // namespace
}  // namespace doctest

// The receipt printer's byte stream, byte for byte: the copy block against a
// stream written out by hand, the preamble for every count of copies, both
// cut modes, texts in the German character set, texts that hold control
// bytes, long and empty values; and the net amounts the receipt shows (under de_DE).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "documents/ExpressAmounts.h"
#include "documents/Receipt.h"
#include "fw/Locale.h"
#include "runtime/ZOVShared.h"

namespace {

using fw::String;

ReceiptFirm Firm() { return {"Tankstelle Müller", "Hauptstraße 1", "39100 Bozen", "0471 123456", "IT01234567890"}; }
ReceiptClient Client() { return {"Spedition Ober", "Ober Hans", "Weg 2", "39012 Meran", "IT09876543210"}; }
ReceiptNote Note() {
  ReceiptNote n;
  n.number = "120";
  n.date = "05.03.2026";
  n.time = "07:45";
  n.vehicle = "BZ 123 AB";
  n.article = "Diesel";
  n.quantity = "50,00";
  n.unitPrice = "1,00";
  n.amount = "50,00";
  n.rate = "22";
  n.total = "61,00";
  return n;
}

const std::string kPreamble("\x1b@\x1b@\x1bp0\x1b@\x1b@\x1bR\x02", 14);
const std::string kBoldOff("\x1bG\x00", 3);
const std::string kDashes(40, '-');

// The copy block of Firm(), Client() and Note(), line by line.
std::string ExpectedCopy(char cut) {
  std::string s;
  s += "\x1b" "a1" "\x1bG\x01" "Tankstelle M\x7dller\n";
  s += kBoldOff + "Hauptstra\x7e" "e 1\n";
  s += "39100 Bozen\n";
  s += "0471 123456\n";
  s += "MwSt. - I.V.A. n. IT01234567890\n";
  s += "\n";
  s += "\x1bG\x01" "Lieferschein - Documento di trasporto\n";
  s += "\x1b" "a0" + kBoldOff + "Nummer - Numero: 120\n";
  s += "Datum - Data: 05.03.2026\n";
  s += "\n";
  s += kDashes + "\n";
  s += "Kunde - Cliente: \n";
  s += "Spedition Ober\n";
  s += "Ober Hans\n";
  s += "Weg 2\n";
  s += "39012 Meran\n";
  s += "\n";
  s += "MwSt. - I.V.A. n.: IT09876543210\n";
  s += kDashes + "\n";
  s += "\n";
  s += "Transportbeginn - Inizio trasporto \n";
  s += "05.03.2026 07:45\n";
  s += "\n";
  s += "Fahrzeug - Machina \n";
  s += "BZ 123 AB\n";
  s += "\n";
  s += "Diesel\n";
  s += "50,00 x 1,00 Euro\n";
  s += "\x1b" "a2" "\x1bG\x01" "50,00 Euro\n";
  s += kBoldOff + "+ 22% MwSt. (I.V.A.)\n";
  s += "\x1bG\x01" "61,00 Euro\n";
  s += "\n";
  s += kBoldOff + kDashes + "\n";
  s += std::string("\x1dV", 2) + cut + '\x96';
  return s;
}

TEST(Receipt, CopyBlockIsTheLinesOfTheReceiptByteForByte) {
  EXPECT_EQ(ReceiptCopy(Note(), Client(), Firm(), kReceiptPartialCut), ExpectedCopy('\x42'));
  EXPECT_EQ(ReceiptReset(), std::string("\x1b@\x1b@"));
}

struct CopiesCase {
  const char* name;
  int copies;
  std::uint8_t cut;
  int blocks;
};

class ReceiptCopies : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(ReceiptCopies, PreambleThenOneBlockPerCopyEachWithItsCut) {
  const CopiesCase& c = GetParam();
  std::string expected = kPreamble;
  for (int i = 0; i < c.blocks; ++i) expected += ExpectedCopy(static_cast<char>(c.cut));
  EXPECT_EQ(BuildReceiptStream(Note(), Client(), Firm(), c.copies, c.cut), expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ReceiptCopies,
                         ::testing::Values(CopiesCase{"two_partial", 2, kReceiptPartialCut, 2},
                                           CopiesCase{"one_full", 1, kReceiptFullCut, 1},
                                           CopiesCase{"two_full", 2, kReceiptFullCut, 2},
                                           CopiesCase{"none", 0, kReceiptPartialCut, 0},
                                           CopiesCase{"negative", -3, kReceiptFullCut, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Receipt, TwoCopiesBeginAsTheFirstReceiptBegins) {
  std::string s = BuildReceiptStream(Note(), Client(), Firm(), 2, kReceiptPartialCut);
  const std::string head("\x1b@\x1b@\x1bp0\x1b@\x1b@\x1bR\x02\x1b" "a1\x1bG\x01", 20);
  EXPECT_EQ(s.substr(0, head.size()), head);
  // Each copy ends in its own cut; nothing follows the last.
  const std::string cut("\x1dVB\x96", 4);
  const std::size_t copy = ExpectedCopy('B').size();
  EXPECT_EQ(s.find(cut), kPreamble.size() + copy - 4);
  EXPECT_EQ(s.rfind(cut), s.size() - 4);
  EXPECT_EQ(s.size(), kPreamble.size() + 2 * copy);
}

// Every text of the page, of the client and of the firm loses its control
// bytes; the stream's own commands stay.
TEST(Receipt, ControlBytesOfTextsNeverReachThePrinter) {
  const std::string inject("\x1b@\x1d" "V\x41\x00\r\n\t\x7f", 10);
  auto dirty = [&](const char* clean) { return String::FromBytes(std::string(clean) + inject); };
  ReceiptFirm firm{dirty("Tankstelle Müller"), dirty("Hauptstraße 1"), dirty("39100 Bozen"), dirty("0471 123456"),
                   dirty("IT01234567890")};
  ReceiptClient client{dirty("Spedition Ober"), dirty("Ober Hans"), dirty("Weg 2"), dirty("39012 Meran"),
                       dirty("IT09876543210")};
  ReceiptNote note = Note();
  for (String* f : {&note.number, &note.date, &note.time, &note.vehicle, &note.article, &note.quantity,
                    &note.unitPrice, &note.amount, &note.rate, &note.total})
    *f = dirty(f->Utf8().c_str());
  // What is left of each injection is "@VA": printable, harmless.
  std::string got = ReceiptCopy(note, client, firm, kReceiptPartialCut);
  std::string want = ExpectedCopy('\x42');
  // Remove the printable leftovers and the two streams are the same.
  std::string stripped;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got.compare(i, 3, "@VA") == 0) {
      i += 2;
      continue;
    }
    stripped += got[i];
  }
  EXPECT_EQ(stripped, want);
  EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 33);
  EXPECT_EQ(std::count(got.begin(), got.end(), '\x1b'), std::count(want.begin(), want.end(), '\x1b'));
  EXPECT_EQ(PrinterText(String::FromBytes(std::string("a\x01" "b\x1f" "c\x20" "d\x7e" "\x7f" "ä€", 14))),
            std::string("abc d~{EUR"));
}

struct TextCase {
  const char* name;
  String value;
  std::string bytes;  // the line as it must print
};

class ReceiptTexts : public ::testing::TestWithParam<TextCase> {};

// The article line carries the text untrimmed and unwrapped, in the German
// character set the stream selects (ESC R 2): plain ASCII as it is.
TEST_P(ReceiptTexts, ArticleLineHoldsTheTextsBytes) {
  ReceiptNote note = Note();
  note.article = GetParam().value;
  std::string s = ReceiptCopy(note, Client(), Firm(), kReceiptPartialCut);
  std::string marker = "Fahrzeug - Machina \nBZ 123 AB\n\n";
  std::size_t at = s.find(marker);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(s.substr(at + marker.size(), GetParam().bytes.size() + 1), GetParam().bytes + "\n");
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 33);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReceiptTexts,
    ::testing::Values(TextCase{"umlauts", "Öl für Rasenmäher", "\x5cl f\x7dr Rasenm\x7bher"},
                      TextCase{"capital_umlauts", "ÄRGER ÜBER ÖL", "\x5bRGER \x5d" "BER \x5cL"},
                      TextCase{"euro_and_sharp_s", "Straße €", "Stra\x7e" "e EUR"},
                      TextCase{"euro_amount", "12,50€", "12,50EUR"},
                      TextCase{"paragraph", "§ 3", "\x40 3"},
                      TextCase{"italian_accents", "Città Perché Caffè", "Citta Perche Caffe"},
                      TextCase{"outside_the_set", "Ω 10°", "? 10?"},
                      TextCase{"ascii_as_it_is", "Diesel [A] {b} a|b ~x @ \\", "Diesel [A] {b} a|b ~x @ \\"},
                      TextCase{"blanks_kept", "  Diesel  ", "  Diesel  "},
                      TextCase{"long_name", String(std::string(120, 'X')), std::string(120, 'X')},
                      TextCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A firm without a second address line, a client without firm: empty lines
// in their places.
TEST(Receipt, EmptyValuesKeepTheirLines) {
  ReceiptFirm firm = Firm();
  firm.address2 = "";
  ReceiptClient client = Client();
  client.firm = "";
  std::string s = ReceiptCopy(Note(), client, firm, kReceiptPartialCut);
  EXPECT_NE(s.find(kBoldOff + "Hauptstra\x7e" "e 1\n\n0471 123456\n"), std::string::npos);
  EXPECT_NE(s.find("Kunde - Cliente: \n\nOber Hans\n"), std::string::npos);
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 33);
}

struct AmountCase {
  const char* name;
  const char *quantity, *price, *rate, *amount;
  const char *netPrice, *netAmount, *rateText;
  bool menge3;
};

class ExpressNet : public ::testing::TestWithParam<AmountCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }
  void TearDown() override {
    ZOVShared::ResetSharedState();
    fw::Locale::Reset();
  }
};

TEST_P(ExpressNet, NetValuesComeFromQuantityPriceAndRate) {
  const AmountCase& c = GetParam();
  ZOVShared::Kommas = 2;
  ZOVShared::Menge3 = c.menge3;
  ExpressAmounts a = ExpressAmounts::Read(c.quantity, c.price, c.rate, c.amount);
  EXPECT_EQ(a.NetPriceText().Utf8(), c.netPrice);
  EXPECT_EQ(a.NetAmountText().Utf8(), c.netAmount);
  EXPECT_EQ(a.RateText().Utf8(), c.rateText);
}

INSTANTIATE_TEST_SUITE_P(
    DeDE, ExpressNet,
    ::testing::Values(AmountCase{"plain", "50", "1,22", "22", "61", "1,00", "50,00", "22", false},
                      // The net price is not rounded before the multiplication.
                      AmountCase{"unrounded_net_price", "31,25", "1,6", "22", "50", "1,31", "40,98", "22", false},
                      AmountCase{"three_decimals", "31,25", "1,6", "22", "50", "1,31", "40,984", "22", true},
                      AmountCase{"no_rate", "10", "1,5", "", "15", "0,00", "0,00", "0", false},
                      AmountCase{"not_a_number", "abc", "1,22", "22", "", "1,00", "0,00", "22", false},
                      AmountCase{"grouped", "1.000", "1,22", "22", "1.220", "1,00", "1000,00", "22", false},
                      // The amount typed is the gross: its net and VAT add up to it (50,00 / 1,22),
                      // whatever 3,33 x 12,303 gives.
                      AmountCase{"net_of_the_amount", "3,33", "15,01", "22", "50", "12,30", "40,98", "22", false},
                      AmountCase{"net_of_the_amount_three", "3,331", "15,01", "22", "50", "12,30", "40,984", "22",
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

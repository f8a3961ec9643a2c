// The firm's and the clients' texts on a real database: address blocks,
// header and letterheads, logo - each as a table of cases over the stored
// columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DatabaseSchema.h"
#include "data/DocumentTexts.h"
#include "runtime/ZOVShared.h"
#include "fw/Picture.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/testing.h"

namespace fs = std::filesystem;
using fw::String;

namespace {

// Gives each test a new database in its own folder, so rows changed or tables dropped by one test
// do not reach the next.
struct TextsTest : ::testing::Test {
  fs::path folder;

  void SetUp() override {
    fw::testing::Enable();
    static int n = 0;
    // The counter is static and keeps rising over the tests of a run. HOME must be set.
    folder = fs::path(std::getenv("HOME")) / ("texts" + std::to_string(++n));
    fs::create_directories(folder);
    // Must come before the schema calls: they take no database argument, and the texts under test
    // are asked for without one too.
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((folder / "ZOVDB.rsd").string()));
    ASSERT_TRUE(CreateDatabase());
    ASSERT_TRUE(Updatedatabase());
  }
  void TearDown() override {
    // Checked before the clearing, which would otherwise wipe out the dialogs being counted.
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    fw::testing::Expect::ClearDialogs();
    ZOVShared::DataDB = nullptr;
  }

  fw::SQLiteDatabase& db() { return *ZOVShared::DataDB; }

  // Sets the firm's row: pairs of column and value.
  void Firm(const std::vector<std::pair<const char*, const char*>>& values) {
    // The column name cannot be a bound parameter and is quoted instead, while the value is bound.
    // There is no WHERE, so the update hits every row of Firma. A failed ASSERT leaves only this
    // helper, not the test that called it.
    for (const auto& [col, val] : values)
      ASSERT_TRUE(db().SQLExecute(String("UPDATE Firma SET ") + fw::QuoteIdentifier(col) + " = ?", String(val)))
          << db().ErrorMessage().Utf8();
  }
  // Adds a client and returns its new ID. It uses EXPECT because gtest's fatal checks need a
  // function that returns void.
  std::int64_t Client(const char* name, const char* a1, const char* a2, const char* a3, const char* dest,
                      const char* vat = "", const char* tax = "") {
    EXPECT_TRUE(db().SQLExecute(
        "INSERT INTO Clients (Name, Adresse, Adresse2, Adresse3, Ziel, MwStNummer, Steuernummer) VALUES (?,?,?,?,?,?,?)",
        String(name), String(a1), String(a2), String(a3), String(dest), String(vat), String(tax)));
    return db().LastRowID();
  }
};

TEST_F(TextsTest, ClientAddressBlockCases) {
  // The clients differ in one point each: no destination, a destination, a destination of blanks,
  // both tax numbers, and the tax number alone.
  std::string n = std::to_string(Client("N", "A", "", "C", ""));
  std::string d = std::to_string(Client("N", "A", "", "C", "D"));
  std::string blank = std::to_string(Client("N", "A", "", "C", "   "));
  std::string vat = std::to_string(Client("V", "", "", "", "", "IT123", "TX9"));
  std::string noVat = std::to_string(Client("W", "", "", "", "", "", "TX8"));
  // Without a destination the block starts with five empty lines; with one it starts at the name
  // and ends with the heading and the destination. An empty Adresse2 keeps its line. Blanks around
  // an ID are ignored, an empty ID gives an empty text, and an ID that matches no client gives the
  // error text. With vatOnly a missing VAT number stays empty and the tax number does not step in.
  struct Case {
    std::string id;
    bool vatOnly, taxOnly;
    std::string expected;
  } cases[] = {
      {n, false, false, "\n\n\n\n\nN\nA\n\nC\n"},
      {d, false, false, "N\nA\n\nC\n\nBestimmungsort - Luogo di Destinatzione\nD"},
      // A destination of blanks counts as none for the leading lines but is
      // still printed under the heading.
      {blank, false, false, "\n\n\n\n\nN\nA\n\nC\n\nBestimmungsort - Luogo di Destinatzione\n   "},
      {"  " + n + " ", false, false, "\n\n\n\n\nN\nA\n\nC\n"},
      {vat, true, false, "IT123"},
      {vat, false, true, "TX9"},
      {vat, true, true, "IT123"},  // the VAT number wins
      {noVat, true, false, ""},
      {"", false, false, ""},
      {"", true, false, ""},
      {"999", false, false, "Error not found!"},
      {"x' OR '1'='1", false, false, "Error not found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("id '" + c.id + "'");
    EXPECT_EQ(ClientAddressBlock(String(c.id), c.vatOnly, c.taxOnly).Utf8(), c.expected);
  }
}

TEST_F(TextsTest, ClientAddressLines) {
  std::int64_t id = Client("Rossi", "Via Roma 1", "", "Bolzano", "Lager");
  // No leading lines and no destination here, although the client has "Lager" stored.
  EXPECT_EQ(ClientAddressLines(static_cast<std::int32_t>(id)).Utf8(), "Rossi\nVia Roma 1\n\nBolzano\n");
  EXPECT_EQ(ClientAddressLines(4711).Utf8(), "Error not found!");
}

// The firm's columns each case sets on top of a row with the address.
struct FirmCase {
  const char* what;
  // Only the columns that differ from the base row.
  std::vector<std::pair<const char*, const char*>> firm;
  const char* header;        // CompanyHeaderText(false)
  const char* document;      // letterhead text of CompanyLetterheadForDocument
  const char* reportAddress; // address text of CompanyLetterheadForReport
  const char* contact;       // contact text of CompanyLetterheadForReport
};

// Runs the three text functions over the same firm row, so one case shows how a column appears in
// the header, in the document letterhead and in the two parts of the report letterhead.
TEST_F(TextsTest, FirmTextsCases) {
  // Lists every column that a case sets, because the cases share one database and a value from the
  // previous case would otherwise remain.
  const std::vector<std::pair<const char*, const char*>> base = {
      {"Firma", ""}, {"Name", "Max"}, {"Adresse", "A1"}, {"Adresse2", "A2"}, {"Adresse3", "A3"}, {"Tel", ""},
      {"Email", ""}, {"iva", "IV"},   {"steuer", "ST"},  {"handel", ""},     {"Web", ""},        {"Bank", "B"}};
  // The header shows the bare telephone number, the letterheads put "Tel. " before it. In the
  // report the telephone belongs to the address, while e-mail, tax numbers, chamber and web go to
  // the contact text. The web address appears only there; without a chamber entry an empty line
  // stands in its place, as in "ST\n\nwww.x.it". The tax number St. Nr. is absent from the header.
  const FirmCase cases[] = {
      {"plain",
       {},
       "Max\nA1\nA2\nA3\n\nMwSt. - I.V.A. IV\n",
       "A1\nA2\nA3\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n",
       "A1\nA2\nA3\n",
       "MwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n"},
      {"firm name and telephone",
       {{"Firma", "ACME"}, {"Tel", "0471"}},
       "ACME\nMax\nA1\nA2\nA3\n\n\n0471\nMwSt. - I.V.A. IV\n",
       "A1\nA2\nA3\nTel. 0471\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n",
       "A1\nA2\nA3\nTel. 0471\n",
       "MwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n"},
      {"telephone and e-mail",
       {{"Tel", "0471"}, {"Email", "a@b.it"}},
       "Max\nA1\nA2\nA3\n\n\n0471\n\nE-Mail a@b.it\nMwSt. - I.V.A. IV\n",
       "A1\nA2\nA3\nTel. 0471\n\nE-Mail a@b.it\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n",
       "A1\nA2\nA3\nTel. 0471\n",
       "E-Mail a@b.it\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n"},
      {"e-mail without telephone",
       {{"Email", "a@b.it"}},
       "Max\nA1\nA2\nA3\n\n\nE-Mail a@b.it\nMwSt. - I.V.A. IV\n",
       "A1\nA2\nA3\n\nE-Mail a@b.it\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n",
       "A1\nA2\nA3\n",
       "E-Mail a@b.it\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n"},
      {"web without chamber",
       {{"Web", "www.x.it"}},
       "Max\nA1\nA2\nA3\n\nMwSt. - I.V.A. IV\n",
       "A1\nA2\nA3\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n",
       "A1\nA2\nA3\n",
       "MwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\n\nwww.x.it"},
      {"chamber and web",
       {{"handel", "BZ-1"}, {"Web", "www.x.it"}},
       "Max\nA1\nA2\nA3\n\nMwSt. - I.V.A. IV\nHandelsk. - C. d. Commercio BZ-1",
       "A1\nA2\nA3\nMwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\nHandelsk. - C. d. Commercio BZ-1",
       "A1\nA2\nA3\n",
       "MwSt. - I.V.A. IV\nSt. Nr. - Cod. fisc. ST\nHandelsk. - C. d. Commercio BZ-1\nwww.x.it"},
  };
  for (const FirmCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the base row first resets everything, then the case overwrites its own
    // columns.
    Firm(base);
    Firm(c.firm);
    EXPECT_EQ(CompanyHeaderText(false).Utf8(), c.header);
    // With true the function returns the bank text alone.
    EXPECT_EQ(CompanyHeaderText(true).Utf8(), "B");
    // Filled through reference parameters; the returned text stays empty.
    String name, letter, bank;
    EXPECT_EQ(CompanyLetterheadForDocument(name, letter, bank).Utf8(), "");
    EXPECT_EQ(letter.Utf8(), c.document);
    EXPECT_EQ(bank.Utf8(), "B");
    String rName, address, rBank, contact;
    EXPECT_EQ(CompanyLetterheadForReport(rName, address, rBank, contact).Utf8(), "");
    EXPECT_EQ(address.Utf8(), c.reportAddress);
    EXPECT_EQ(contact.Utf8(), c.contact);
    EXPECT_EQ(rBank.Utf8(), "B");
    // Both letterheads must agree on the name; its wording is not checked here.
    EXPECT_EQ(rName, name);
  }
}

// In a new database the header still has its fixed lines: name, three address lines and a
// separator give five line breaks before the VAT label.
TEST_F(TextsTest, NewDatabaseAndMissingFirmRow) {
  // As created: empty texts and no logo.
  EXPECT_EQ(CompanyHeaderText(false).Utf8(), "\n\n\n\n\nMwSt. - I.V.A. \n");
  EXPECT_TRUE(CompanyLogo().IsNil());

  ASSERT_TRUE(db().SQLExecute("DELETE FROM Firma"));
  EXPECT_EQ(CompanyHeaderText(false).Utf8(), "");
  EXPECT_EQ(CompanyHeaderText(true).Utf8(), "");
  // Filled beforehand to show that without a firm row the parameters keep what the caller put in,
  // instead of being emptied.
  String a = "keep a", b = "keep b", c = "keep c", d = "keep d";
  EXPECT_EQ(CompanyLetterheadForReport(a, b, c, d).Utf8(), "");
  EXPECT_EQ(CompanyLetterheadForDocument(a, b, c).Utf8(), "");
  EXPECT_EQ((a + b + c + d).Utf8(), "keep akeep bkeep ckeep d");
  EXPECT_TRUE(CompanyLogo().IsNil());
}

TEST_F(TextsTest, CompanyLogoDecodesTheStoredPicture) {
  // Unequal sides, so swapped width and height would show. Only the size is compared later, as
  // JPEG does not keep pixels exactly.
  auto pic = fw::New<fw::Picture>(40, 20);
  fw::Ref<fw::RecordSet> rs = db().SQLSelect("SELECT * FROM Firma");
  ASSERT_TRUE(rs);
  // The record must be in edit mode before a field is set, and Update then writes it.
  ASSERT_TRUE(rs->Edit());
  rs->Field("Pic")->SetBlobValue(pic->ToJPEG());
  ASSERT_TRUE(rs->Update());
  fw::Ref<fw::Picture> logo = CompanyLogo();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Width(), 40);
  EXPECT_EQ(logo->Height(), 20);

  // Undecodable data and a database without the table give no logo and no
  // message.
  rs = db().SQLSelect("SELECT * FROM Firma");
  ASSERT_TRUE(rs->Edit());
  rs->Field("Pic")->SetBlobValue("not a picture");
  ASSERT_TRUE(rs->Update());
  EXPECT_TRUE(CompanyLogo().IsNil());
  // Now the select itself fails, which must end in the same empty results as a missing row.
  ASSERT_TRUE(db().SQLExecute("DROP TABLE Firma"));
  EXPECT_TRUE(CompanyLogo().IsNil());
  EXPECT_EQ(CompanyHeaderText(false).Utf8(), "");
}

}  // namespace

// A small database of documents made with the sqlite3 shell (a firm, two
// clients, two articles, invoices and a delivery note with their rows) as
// the program's connection, and helpers to read what a built report shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/FilterQuery.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Locale.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/testing.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"
#include "support/RunTool.h"

namespace reportfixture {

namespace fs = std::filesystem;

// Schema as the program declares it, the columns the reports read.
inline const char* const kSchema =
    "CREATE TABLE Firma (ID Integer, Firma VarChar, Name VarChar, Adresse VarChar, Pic Binary, Adresse2 VarChar, "
    "Adresse3 VarChar, Bank VarChar, Tel VarChar, Email VarChar, iva VarChar, steuer VarChar, handel VarChar);"
    "CREATE TABLE Clients (ID Integer, Name VarChar, Adresse VarChar, Adresse2 VarChar, Adresse3 VarChar, "
    "Telefon VarChar, Handy VarChar, Steuernummer VarChar, MwStNummer VarChar, Mail VarChar, Pic Binary, "
    "Ziel VarChar, Template VarChar, FatturaPA Boolean, PEC VarChar);"
    "CREATE TABLE Artikel (ID Integer, Artikel VarChar, ArtikelI VarChar, Preis VarChar, Mwst VarChar, "
    "Preismit VarChar, Pic Binary);"
    "CREATE TABLE Docs (fraechter TEXT, ID Integer PRIMARY KEY, Nummer VarChar, KundeID VarChar, Kunde VarChar, "
    "Datum VarChar, Faellig VarChar, Transportdurch VarChar, grundbetrag1 VarChar, grundbetrag2 VarChar, "
    "grundbetrag3 VarChar, ivasatz1 VarChar, ivasatz2 VarChar, ivasatz3 VarChar, gesamtbetrag VarChar, "
    "totale VarChar, Doctyp VarChar, Bezahlt Boolean, bezahltam VarChar, jahr VarChar, monat VarChar, "
    "Fustext VarChar, Anschreiben VarChar, PIVA VarChar, STRNummer VarChar, Beginntransport VarChar);"
    "CREATE TABLE Docentries (ID Integer, RefID VarChar, KundeID VarChar, Artikel VarChar, Menge VarChar, "
    "Einzelpreis VarChar, Rabatt VarChar, Iva VarChar, Gesamt VarChar, DDT VarChar, DDTDatum VarChar, "
    "PRIMARY KEY(ID));"
    "INSERT INTO Firma (ID, Firma, Adresse, Adresse2, Bank, Tel, Email, iva) VALUES "
    "(1, 'Huber Bau GmbH', 'Bahnhofstr. 3', '39100 Bozen', 'Raiffeisen IBAN IT00X', '0471 123', "
    "'info@huber.example', '01234567890');"
    "INSERT INTO Clients (ID, Name, Adresse, Adresse2, Telefon, Mail, Steuernummer, MwStNummer) VALUES "
    "(1, 'Anna Berger', 'Lauben 5', '39012 Meran', '0473 555', 'anna@example.com', 'BRGNNA80A41F132X', "
    "'IT09876543210'), (2, 'Gemeinde Lana', 'Rathausplatz 1', '39011 Lana', '', '', '', '');"
    "INSERT INTO Artikel (ID, Artikel, ArtikelI, Preis, Mwst, Preismit) VALUES "
    "(1, 'Ziegel', 'Mattone', '2,50', '22', '3,05'), (2, 'Kalk', 'Calce', '8,00', '22', '9,76');"
    // Invoice 5 of Anna Berger: 100 at 22 % and 50 at 10 %.
    "INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Faellig, grundbetrag1, ivasatz1, grundbetrag2, "
    "ivasatz2, gesamtbetrag, totale, Doctyp, Bezahlt, jahr, monat) VALUES "
    "(5, '5', '1', 'Anna Berger', '12.03.2026', '30.04.2026', '100,00', '22', '50,00', '10', '150,00', "
    "'177,00', 'Rechnung', 0, '2026', '3'),"
    "(6, '12', '2', 'Gemeinde Lana', '20.03.2026', '', '1000,00', '22', '', '10', '1000,00', '1220,00', "
    "'Rechnung', 1, '2026', '03'),"
    "(7, '7', '1', 'Anna Berger', '01.02.2026', '01.03.2026', '10,00', '22', '', '', '10,00', '12,20', "
    "'Rechnung', 1, '2026', '02'),"
    "(8, '3', '1', 'Anna Berger', '02.03.2026', '', '0', '22', '', '', '0', '0', 'Lieferschein', 0, '2026', "
    "'3'),"
    "(9, '9', '2', 'Gemeinde Lana', '05.03.2026', '', '40,00', '22', '', '', '40,00', '48,80', 'Auftrag', 0, "
    "'2026', '3');"
    "INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt) VALUES "
    "(1, '5', '1', 'Ziegel', '40', '2,50', '22', '100,00'), (2, '5', '1', 'Kalk', '5', '10,00', '10', '50,00'),"
    "(3, '6', '2', 'Pflaster', '100', '10,00', '22', '1000,00'), (4, '7', '1', 'Sand', '1', '10,00', '22', "
    "'10,00'), (5, '8', '1', 'Ziegel', '10', '0', '22', '0'), (6, '9', '2', 'Kies', '4', '10,00', '22', "
    "'40,00');";

// Each test works on a new database file in its own temporary folder, opened as ZOVShared::DataDB.
// The reports read process-wide values (PickedID, ListReportSQL, the cancel flag, the locale),
// which outlive a test; TearDown puts them back so that the tests don't depend on their order.
class ReportDatabase : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp and skips the test body, but gtest still runs TearDown.
  void SetUp() override {
    fw::testing::Enable();
    fw::SetBeepHandler([] {});
    ASSERT_TRUE(testsupport::HaveTool("sqlite3"));
    // The expected texts depend on this locale: a comma before the decimals and a dot between
    // thousands, as in 1.409,20. The stored amounts such as '100,00' are written the same way.
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    // mkdtemp overwrites the six X in place, so the path must be in a writable buffer and end with
    // them. HOME must be set.
    std::string tmpl = std::string(std::getenv("HOME")) + "/rep-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    root_ = tmpl;
    dbPath_ = (root_ / "ZOVDB.rsd").string();
    // The whole schema with its rows goes to the shell as one argument. The shell has ended before
    // Connect opens the file.
    ASSERT_TRUE(testsupport::RunTool({"sqlite3", dbPath_, kSchema}));
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(dbPath_));
    ASSERT_TRUE(ZOVShared::DataDB->Connect());
    // A build polls this flag, so one left set by other code in the process would make every
    // report here come out without pages.
    modPrintingGlobals::SetBuildCancelled(false);
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    ZOVShared::PickedID = "";
    ListReportSQL.Clear();
    // Dropped before remove_all deletes the folder, so that the program's connection isn't left on
    // a deleted file.
    ZOVShared::DataDB = nullptr;
    modPrintingGlobals::SetBuildCancelled(false);
    fw::Locale::Reset();
    fs::remove_all(root_);
  }

  // Changes the file from a second process while DataDB stays connected; queries started
  // afterwards see the new rows. The ASSERT leaves this helper alone: the calling test goes on
  // after a failure, which is still reported.
  void Sql(const std::string& sql) { ASSERT_TRUE(testsupport::RunTool({"sqlite3", dbPath_, sql})); }

  static fw::Ref<fw::FolderItem> Shipped(const std::string& name) {
    return fw::GetFolderItem(fw::String(std::string(ZOV_SOURCE_DIR) + "/share/reports/" + name));
  }
  // Writes a test's own layout into the temporary folder with CR LF line ends and returns it like
  // a shipped one. A second call with the same name replaces the file.
  fw::Ref<fw::FolderItem> Layout(const std::string& name, const std::string& text) {
    std::string crlf;
    for (char c : text) {
      // The text must come with bare line feeds: "a\nb" becomes "a\r\nb", while a text that
      // already had CR LF would get a second CR.
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    const fs::path p = root_ / name;
    // Binary mode writes the bytes as built, so the line ends made above reach the file unchanged.
    FILE* f = std::fopen(p.string().c_str(), "wb");
    std::fwrite(crlf.data(), 1, crlf.size(), f);
    std::fclose(f);
    return fw::GetFolderItem(fw::String(p.string()));
  }

  fs::path root_;
  std::string dbPath_;
};

// The texts of an element, a group's members in order.
inline void CollectTexts(const fw::Ref<fw::Object>& o, std::vector<std::string>& out, bool printedOnly) {
  // Depth first, so a group's texts stand where the group stands on the page. Element counts from
  // 1. An object that is neither a group nor a text adds nothing.
  if (auto g = o.As<CQVRGroup>()) {
    for (int k = 1; k <= g->Element_Count(); ++k) CollectTexts(g->Element(k), out, printedOnly);
  } else if (auto t = o.As<CQVRText>()) {
    // With printedOnly set, texts shown in the preview alone are left out; that is how a test
    // tells paper from screen.
    if (!printedOnly || t->VisibleByPrinting()) out.push_back(t->Text.Utf8());
  }
}

// Every text of page n, in the order placed.
inline std::vector<std::string> PageTexts(const CQVRReport& r, int n, bool printedOnly = false) {
  std::vector<std::string> out;
  fw::Ref<CQVRPage> p = r.Page_Get(n);
  // A page that isn't there gives an empty list. A check that some text is absent would then pass
  // as well, so tests assert Page_Count first.
  if (!p) return out;
  for (int j = 1; j <= p->Element_Count(); ++j) CollectTexts(p->Element(j), out, printedOnly);
  return out;
}

// Each text is followed by a bar: "5" and "7" give "5|7|". A search in the result also finds parts
// of a text, and a search for "|5|" can't match the first text of the page, which has no bar
// before it.
inline std::string Joined(const std::vector<std::string>& texts) {
  std::string s;
  for (const std::string& t : texts) s += t + "|";
  return s;
}

// Compares whole texts, unlike a search in Joined: "Summe " matches a total left empty and not
// "Summe 177,00".
inline bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

}  // namespace reportfixture

// Database creation and the upgrade chain on real files, checked from the
// outside with the sqlite3 shell: every version from 1.0 on is built by
// running the chain up to it, then upgraded to the newest; a failing step
// is rolled back and retried at the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/DatabaseRoutines.h"
#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Shell.h"
#include "fw/System.h"
#include "fw/testing.h"
#include "support/DamagedDatabase.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;

namespace {

const char* const kVersions[] = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9"};

int VersionIndex(const std::string& v) {
  for (int i = 0; i < 10; ++i)
    if (v == kVersions[i]) return i;
  return -1;
}

// The schema as the program documents it: table, column, declared type and
// the version that brought the column.
struct Col {
  const char* table;
  const char* name;
  const char* type;
  const char* since;
};

std::vector<Col> ExpectedSchema() {
  std::vector<Col> out;
  auto add = [&](const char* table, const char* type, const char* since, std::vector<const char*> names) {
    for (const char* n : names) out.push_back({table, n, type, since});
  };
  add("Docs", "TEXT", "1.0", {"fraechter"});
  add("Docs", "Integer", "1.0", {"ID"});
  add("Docs", "VarChar", "1.0",
      {"Nummer", "KundeID", "Kunde", "Datum", "Faellig", "PIVA", "STRNummer", "Transportgrund", "Transportdurch",
       "Beginntransport", "grundbetrag1", "grundbetrag2", "grundbetrag3", "ivasatz1", "ivasatz2", "ivasatz3", "iva1",
       "iva2", "iva3", "gesamtivabetrag", "gesamtbetrag", "totale", "spesen", "Doctyp"});
  add("Docs", "Boolean", "1.0", {"Bezahlt"});
  add("Docs", "VarChar", "1.0",
      {"gedrucktam", "bezahltam", "notizen", "jahr", "monat", "Mahnung1", "Mahnung2", "Mahnung3", "Printet"});
  add("Docs", "VarChar", "1.2", {"forinvoice"});
  add("Docs", "VarChar", "1.3", {"summe1", "summe2", "summe3", "ivasumme1", "ivasumme2", "ivasumme3"});
  add("Docs", "VarChar", "1.5", {"Coltype"});
  add("Docs", "VarChar", "1.6",
      {"Zahlart", "Bestelldatum", "Bestellnummer", "Erfasst", "Anschreiben", "Fustext", "Gewicht", "Volumen",
       "Etikett", "Marge", "Margeprozent", "Anzeigeart", "KundeRabatt", "Intern", "Besteller", "Mitarbeiter",
       "Gedruckt"});
  add("Docs", "VarChar", "1.8", {"ColliTotale", "Geinheit", "Lordo", "Netto", "Ritiro"});

  add("Docentries", "Integer", "1.0", {"ID"});
  add("Docentries", "VarChar", "1.0", {"RefID", "KundeID"});
  add("Docentries", "Boolean", "1.0", {"noLager", "isTreibstoff"});
  add("Docentries", "VarChar", "1.0",
      {"Datum", "Rabatt", "ArtikelID", "Artikel", "Menge", "Einzelpreis", "Iva", "Preisinkl", "Gesamt", "Gesamtinkl",
       "DDT", "DDTDatum", "DDTFahrzeug", "DDTKM", "Var1", "Var2", "Var3", "Var4", "Var5"});
  add("Docentries", "VarChar", "1.2", {"forinvoice"});

  add("Clients", "Integer", "1.0", {"ID"});
  add("Clients", "VarChar", "1.0",
      {"Name", "Adresse", "Adresse2", "Firma", "Telefon", "Handy", "Steuernummer", "MwStNummer"});
  add("Clients", "Date", "1.0", {"Datum"});
  add("Clients", "VarChar", "1.0", {"Language", "Bemerkungen", "Zahlungsbedingungen", "Code"});
  add("Clients", "Boolean", "1.0", {"No"});
  add("Clients", "VarChar", "1.0", {"Data"});
  add("Clients", "Binary", "1.0", {"Pic"});
  add("Clients", "VarChar", "1.0", {"Fax", "Mail", "Var1", "Var2", "Var3", "Var4", "Var5", "Adresse3"});
  add("Clients", "Boolean", "1.0", {"isTreibstoff"});
  add("Clients", "VarChar", "1.1", {"Ziel"});
  add("Clients", "VarChar", "1.6", {"Typ", "Anrede", "Land"});
  add("Clients", "Boolean", "1.6", {"IsManufactur", "isClient", "onlykonto"});
  add("Clients", "VarChar", "1.6",
      {"mahn1", "mahn2", "mahn3", "kskonto", "kkonto", "kontoart", "sachkonto", "bankinhaber", "bankart", "bankiban",
       "Etikett", "Kategorie", "Branche", "Kontakt"});
  add("Clients", "VarChar", "1.8", {"PEC"});
  add("Clients", "Boolean", "1.8", {"FatturaPA"});
  add("Clients", "VarChar", "1.8",
      {"Template", "Koerperschaftcodex", "Landcodex", "Nationcodex", "EORI", "CUP", "CIG", "Patente"});

  add("Artikel", "Integer", "1.0", {"ID"});
  add("Artikel", "VarChar", "1.0",
      {"Artikel", "ArtikelI", "BarCode", "Beschreibung", "Code", "Preis", "Mwst", "Data", "Bemerkung"});
  add("Artikel", "Boolean", "1.0", {"Mark", "NoLager", "isTreibstoff"});
  add("Artikel", "Binary", "1.0", {"Pic"});
  add("Artikel", "VarChar", "1.0", {"Lager", "Preismit", "Var1", "Var2", "Var3", "Var4", "Var5"});
  add("Artikel", "VarChar", "1.6",
      {"Categorie", "Categorie2", "minlager", "leinkauf", "Lagerort", "Lagerortreihe", "Lagerortzeile",
       "Lagerortposition", "Lieferanten", "maxskonto", "akonto", "atyp", "einheit", "Art", "Lieferant", "Bestellnr",
       "Hersteller", "Herstellernr", "Marge", "Vk1", "Vk2", "Vk3", "Vk1b", "Vk2b", "Vk3b", "Ek", "Aufschlag",
       "Aufwand", "Netto", "Brutto", "IVA"});

  add("Firma", "Integer", "1.0", {"ID"});
  add("Firma", "VarChar", "1.0", {"Firma", "Name", "Adresse"});
  add("Firma", "Binary", "1.0", {"Pic"});
  add("Firma", "VarChar", "1.0",
      {"Adresse2", "Ort", "Bank", "Tel", "Pass", "Email", "Var1", "Var2", "Var3", "iva", "steuer", "handel"});
  add("Firma", "VarChar", "1.1", {"Adresse3"});
  add("Firma", "VarChar", "1.9", {"Web"});

  add("Nr", "Integer", "1.0", {"ID"});
  add("Nr", "VarChar", "1.0", {"Doc", "Nummer", "Var1"});
  add("Nr", "VarChar", "1.6", {"Anrede", "Fustext"});
  add("Nr", "Boolean", "1.6", {"Lager"});

  add("Lieferscheine", "Integer", "1.0", {"ID"});
  add("Lieferscheine", "VarChar", "1.0", {"Nummer", "Kunde", "KundeID", "Datum"});
  add("Lieferscheine", "Integer", "1.0", {"Jahr", "Monat"});
  add("Lieferscheine", "VarChar", "1.0",
      {"ArtikelID", "Artikel", "Menge", "Preis", "IVA", "Betrag", "Fahrzeug", "Kilometer", "Preismit", "Gesamt",
       "Zeit", "Notizen", "Var1", "Var2", "Var3", "Var4", "Var5"});
  add("Lieferscheine", "Boolean", "1.0", {"Bo1", "Bo2", "Bo3", "isRechnung", "isTreibstoff"});

  add("Prices", "Integer", "1.6", {"ID"});
  add("Prices", "VarChar", "1.6", {"ArtikelID", "Datum", "Preis"});
  add("Tabellen", "INTEGER", "1.7", {"ID"});
  add("Tabellen", "TEXT", "1.7", {"Name"});
  add("Kassa", "Integer", "1.8", {"ID"});
  add("Kassa", "VarCahr", "1.8", {"Jahr"});
  add("Kassa", "VarChar", "1.8", {"Monat", "Datum", "Cassa"});
  add("Database", "INTEGER", "1.0", {"ID"});
  add("Database", "TEXT", "1.0", {"Version"});
  return out;
}

// "table: col type, col type, ..." per table, for the columns there at
// `version`. Types in small letters: SQLite reports the standard type names
// it knows in capitals.
std::map<std::string, std::string> ExpectedAt(const std::string& version) {
  std::map<std::string, std::string> out;
  for (const Col& c : ExpectedSchema()) {
    if (VersionIndex(c.since) > VersionIndex(version)) continue;
    std::string& s = out[c.table];
    std::string type = c.type;
    for (char& ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    s += (s.empty() ? "" : ", ") + std::string(c.name) + " " + type;
  }
  return out;
}

std::string Sqlite(const fs::path& file, const std::string& sql) {
  fw::Shell sh;
  EXPECT_TRUE(sh.Execute("sqlite3", {String(file.string()), String(sql)})) << sh.Result().Utf8();
  return sh.Result().Utf8();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The same form as ExpectedAt, read from the file with PRAGMA table_info.
std::map<std::string, std::string> ActualSchema(const fs::path& file) {
  std::map<std::string, std::string> out;
  for (const std::string& table :
       Lines(Sqlite(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
    std::string& s = out[table];
    for (const std::string& row : Lines(Sqlite(file, "SELECT name || ' ' || lower(type) FROM pragma_table_info('" + table + "')")))
      s += (s.empty() ? "" : ", ") + row;
  }
  return out;
}

int beeps = 0;

struct SchemaTest : ::testing::Test {
  fs::path folder;
  fs::path file;

  void SetUp() override {
    fw::testing::Enable();
    static int n = 0;
    folder = fs::path(std::getenv("HOME")) / ("data" + std::to_string(++n));
    fs::create_directories(folder);
    file = folder / "ZOVDB.rsd";
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
    beeps = 0;
    fw::SetBeepHandler([] { ++beeps; });
  }
  void TearDown() override {
    fw::SetBeepHandler(nullptr);
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    fw::testing::Expect::ClearDialogs();
    ZOVShared::DataDB = nullptr;
  }

  // A database at `version`, as the program left it then.
  void MakeAt(const std::string& version) {
    ASSERT_TRUE(CreateDatabase());
    UpdateOptions o;
    o.upTo = String(version);
    ASSERT_TRUE(Updatedatabase(o));
    beeps = 0;
  }
  std::string StoredVersion() { return Sqlite(file, "SELECT group_concat(Version, ',') FROM Database"); }
};

TEST_F(SchemaTest, NewDatabaseHasTheBaseSchemaAndTheFirstRows) {
  ASSERT_TRUE(CreateDatabase());
  EXPECT_EQ(ActualSchema(file), ExpectedAt("1.0"));
  EXPECT_EQ(StoredVersion(), "1.0\n");
  EXPECT_EQ(Sqlite(file, "SELECT sql FROM sqlite_master WHERE name = 'Nr'"),
            "CREATE TABLE Nr(ID Integer, Doc VarChar, Nummer VarChar, Var1 VarChar, PRIMARY KEY(ID))\n");
  EXPECT_EQ(Sqlite(file, "SELECT ID, typeof(Firma) FROM Firma"), "1|null\n");
  EXPECT_EQ(Sqlite(file, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
            "Artikelname\nName\n");
  EXPECT_EQ(Sqlite(file, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
  EXPECT_EQ(GetDBVersion(), String("1.0"));
  EXPECT_EQ(DBVersion, String("1.0"));
}

TEST_F(SchemaTest, CreateNeverTouchesAnExistingFile) {
  { std::ofstream(file) << "precious"; }
  Expect::Message({.message = String("Database Error\n\nDie Datenbank existiert bereits und wird nicht neu erstellt: ") +
                              String(file.string())})
      .Answer(1);
  EXPECT_FALSE(CreateDatabase());
  std::ifstream in(file);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "precious");
}

TEST_F(SchemaTest, CreateFailingFileLeavesNothing) {
  // The folder of the file is a file: the database cannot be made.
  fs::path blocker = folder / "blocker";
  { std::ofstream(blocker) << "x"; }
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((blocker / "ZOVDB.rsd").string()));
  Expect::Message().Answer(1);
  EXPECT_FALSE(CreateDatabase());
  ASSERT_EQ(fw::testing::Recorded::Messages().size(), 1u);
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8().rfind(
                "Database Error\n\nThere was an error when creating the database. Fehler beim Erstellen der Datenbank!", 0),
            0u);
  EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST_F(SchemaTest, CreateFailingStatementRemovesThePartialFile) {
  // The journal's name is taken by a folder: the first write fails.
  fs::create_directory(folder / "ZOVDB.rsd-journal");
  Expect::Message().Answer(1);
  EXPECT_FALSE(CreateDatabase());
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8().rfind("Fehler beim Erstellen der Datenbank!\n", 0),
            0u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::is_directory(folder / "ZOVDB.rsd-journal"));  // not ours: left alone
  EXPECT_FALSE(ZOVShared::DataDB->IsConnected());
}

TEST_F(SchemaTest, CreationIsRenamedIntoPlaceOnlyWhenCommitted) {
  // A temporary file a killed creation left is replaced; what each point of
  // the creation leaves under the database's own name is recorded.
  fs::path temp = folder / NewDatabaseTempName("ZOVDB.rsd").Utf8();
  { std::ofstream(temp) << "left by a killed start"; }
  std::vector<std::string> seen;
  detail::SetCreationObserver([&](const char* point) {
    seen.push_back(std::string(point) + (fs::exists(file) ? " file" : " none"));
  });
  ASSERT_TRUE(CreateDatabase());
  detail::SetCreationObserver(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"created none", "schema none", "committed none", "closed none",
                                            "renamed file"}));
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(StoredVersion(), "1.0\n");
  EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
  EXPECT_EQ(ZOVShared::DataDB->DatabaseFile(), String(file.string()));
}

TEST_F(SchemaTest, CreateFailingInTheTemporaryFileLeavesNothing) {
  // The temporary file's journal cannot be made: the schema fails there.
  fs::path tempJournal = folder / (NewDatabaseTempName("ZOVDB.rsd").Utf8() + "-journal");
  fs::create_directory(tempJournal);
  Expect::Message().Answer(1);
  EXPECT_FALSE(CreateDatabase());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8().rfind("Fehler beim Erstellen der Datenbank!\n", 0),
            0u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(folder / NewDatabaseTempName("ZOVDB.rsd").Utf8()));
  EXPECT_TRUE(fs::is_directory(tempJournal));  // not ours: left alone
  EXPECT_FALSE(ZOVShared::DataDB->IsConnected());
  EXPECT_EQ(ZOVShared::DataDB->DatabaseFile(), String(file.string()));
}

// Files of the database's name that are not this program's database, made
// with the sqlite3 shell, are never connected and never changed.
TEST_F(SchemaTest, AnExistingFileIsCheckedBeforeItIsUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    DatabaseFileState state;
    const char* finding;  // part of the finding, "" for none
  };
  const Case cases[] = {
      {"empty", [](const fs::path& f) { std::ofstream(f).close(); }, DatabaseFileState::Empty, ""},
      {"text", [](const fs::path& f) { std::ofstream(f) << "Rechnung 17" << std::string(600, 'x'); },
       DatabaseFileState::NotADatabase, "not a database"},
      {"other",
       [](const fs::path& f) { Sqlite(f, "CREATE TABLE Kunden(ID INTEGER PRIMARY KEY, Name TEXT);"); },
       DatabaseFileState::NotOurs, ""},
      {"pages",
       support::MakeDamagedDatabase,
       DatabaseFileState::Damaged, "Page 4"},
      {"ours",
       [](const fs::path& f) {
         Sqlite(f, "CREATE TABLE Database (ID INTEGER PRIMARY KEY, Version TEXT); "
                   "INSERT INTO Database VALUES (1, '1.9');");
       },
       DatabaseFileState::Ok, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path f = folder / (std::string(c.name) + ".rsd");
    c.make(f);
    std::ifstream in(f, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(f.string()));
    String finding;
    EXPECT_EQ(ConnectExistingDatabase(&finding), c.state);
    EXPECT_NE(finding.Utf8().find(c.finding), std::string::npos) << finding.Utf8();
    EXPECT_EQ(ZOVShared::DataDB->IsConnected(), c.state == DatabaseFileState::Ok);
    ZOVShared::DataDB->Close();
    std::ifstream again(f, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
  }
}

// The stamp of a clean close spares the page check only while the file is
// exactly as that close left it: pages damaged after the stamp was taken,
// or a journal beside the file, bring the check back.
TEST_F(SchemaTest, AStampOfACleanCloseSparesThePageCheckOnlyForTheSameFile) {
  struct Case {
    const char* name;
    bool damageAfterStamp;
    bool journal;
    DatabaseFileState state;
  };
  const Case cases[] = {
      {"unchanged", false, false, DatabaseFileState::Ok},
      {"damaged after the close", true, false, DatabaseFileState::Damaged},
      {"journal beside it", false, true, DatabaseFileState::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path f = folder / (std::string("stamp-") + c.name + ".rsd");
    support::MakeDamagedDatabase(f);
    String stamp = DatabaseFileStamp(String(f.string()));
    EXPECT_FALSE(stamp.IsEmpty());
    if (c.damageAfterStamp) {
      // Written after the close: the damaged page once more.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
      io.seekp(4096 * 3);
      io << std::string(200, '\xff');
    }
    if (c.journal) std::ofstream(f.string() + "-journal").close();
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(f.string()));
    String finding;
    EXPECT_EQ(ConnectExistingDatabase(&finding, stamp), c.state) << finding.Utf8();
    ZOVShared::DataDB->Close();
    fs::remove(f.string() + "-journal");
  }
  // No stamp: always checked.
  fs::path f = folder / "stamp-none.rsd";
  support::MakeDamagedDatabase(f);
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(f.string()));
  EXPECT_EQ(ConnectExistingDatabase(nullptr, String()), DatabaseFileState::Damaged);
  ZOVShared::DataDB->Close();
  EXPECT_EQ(DatabaseFileStamp(String((folder / "missing.rsd").string())), String());
}

// Every version from 1.0 on, built by running the chain up to it, carries
// exactly its documented schema and reaches the newest in one call.
struct UpgradeFrom : SchemaTest, ::testing::WithParamInterface<const char*> {};

TEST_P(UpgradeFrom, EveryVersionReachesTheNewestSchema) {
  const std::string from = GetParam();
  MakeAt(from);
  EXPECT_EQ(ActualSchema(file), ExpectedAt(from));
  EXPECT_EQ(StoredVersion(), from + "\n");

  int resets = 0;
  UpdateOptions o;
  o.afterLastStep = [&] {
    ++resets;
    // The version is stored before the reset runs.
    EXPECT_EQ(StoredVersion(), "1.9\n");
  };
  ASSERT_TRUE(Updatedatabase(o));
  const int steps = 9 - VersionIndex(from);
  EXPECT_EQ(beeps, steps + (steps > 0 ? 1 : 0));
  EXPECT_EQ(resets, steps > 0 ? 1 : 0);
  EXPECT_EQ(StoredVersion(), "1.9\n");
  EXPECT_EQ(DBVersion, String("1.9"));
  EXPECT_EQ(ActualSchema(file), ExpectedAt("1.9"));
  EXPECT_EQ(Sqlite(file, "SELECT ID || '|' || Name FROM Tabellen"), "1|Kassa\n");
  EXPECT_EQ(Sqlite(file, "PRAGMA integrity_check"), "ok\n");

  // The next start finds nothing to do.
  beeps = 0;
  ASSERT_TRUE(Updatedatabase(o));
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(resets, steps > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeFrom, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = std::string("v") + info.param;
                           name[2] = '_';
                           return name;
                         });

TEST_F(SchemaTest, DataFixUpsRunOnlyInTheirSteps) {
  struct Case {
    const char* from;
    const char* kundeID;  // after the chain
  };
  for (const Case& c : {Case{"1.3", "K1"}, Case{"1.4", " K1 "}}) {
    SCOPED_TRACE(c.from);
    fs::remove(file);
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
    MakeAt(c.from);
    Sqlite(file,
           "INSERT INTO Docs (KundeID) VALUES (' K1 '); INSERT INTO Docentries (KundeID) VALUES (' K1 ');"
           "INSERT INTO Nr (Doc, Nummer) VALUES ('Rechnung', '5'), ('Lieferschein', '2'), ('Angebot', '1');");
    ASSERT_TRUE(Updatedatabase());
    EXPECT_EQ(Sqlite(file, "SELECT KundeID FROM Docs UNION ALL SELECT KundeID FROM Docentries"),
              std::string(c.kundeID) + "\n" + c.kundeID + "\n");
    EXPECT_EQ(Sqlite(file, "SELECT Doc || '=' || ifnull(Lager, 'NULL') FROM Nr ORDER BY ID"),
              "Rechnung=true\nLieferschein=true\nAngebot=NULL\n");
  }
}

TEST_F(SchemaTest, FailingStepIsRolledBackAndRetriedAtTheNextStart) {
  MakeAt("1.5");
  // A damaged 1.5 database: its numbering table is gone, so the step to 1.6
  // fails after it has already added the article columns.
  Sqlite(file, "DROP TABLE Nr");
  Expect::Message({.title = String("Fehler"), .message = String("Database Error: 1")}).Answer(1);
  Expect::Message({.title = String("Fehler"),
                   .message = String("Achtung beim aktualisieren der Datenbank ist ein Fehler aufgetreten!")})
      .Answer(1);
  EXPECT_FALSE(Updatedatabase());
  EXPECT_EQ(fw::testing::Recorded::Messages().at(0).explanation, String("no such table: Nr"));
  EXPECT_EQ(StoredVersion(), "1.5\n");
  EXPECT_EQ(beeps, 0);
  std::map<std::string, std::string> at15 = ExpectedAt("1.5");
  at15.erase("Nr");
  EXPECT_EQ(ActualSchema(file), at15);  // the article columns of the step are gone again
  EXPECT_FALSE(ZOVShared::DataDB->InTransaction());

  // Next start, with the table back: the step runs whole.
  Sqlite(file, "CREATE TABLE Nr(ID Integer, Doc VarChar, Nummer VarChar, Var1 VarChar, PRIMARY KEY(ID));");
  ASSERT_TRUE(Updatedatabase());
  EXPECT_EQ(StoredVersion(), "1.9\n");
  EXPECT_EQ(ActualSchema(file), ExpectedAt("1.9"));
}

TEST_F(SchemaTest, ChangesAlreadyInPlaceCountAsDone) {
  // A newest database whose version row is lost: the whole chain runs again
  // over tables and columns that exist, without a single error box.
  MakeAt("1.9");
  Sqlite(file, "DELETE FROM Database");
  ASSERT_TRUE(Updatedatabase());
  EXPECT_EQ(beeps, 10);
  EXPECT_EQ(StoredVersion(), "1.9\n");
  EXPECT_EQ(ActualSchema(file), ExpectedAt("1.9"));
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM Tabellen"), "1\n");
}

// The lists of years and types read Docs through indexes made at the newest
// version only; with or without them they keep the order of the first
// document of each value, and a file that cannot take an index still opens.
TEST_F(SchemaTest, YearAndTypeListsUseIndexesAndKeepTheFirstStoredOrder) {
  MakeAt("1.8");
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'Docs%'"), "0\n");
  ASSERT_TRUE(Updatedatabase());
  EXPECT_EQ(Sqlite(file, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Docs' ORDER BY name"),
            "DocsBesteller\nDocsDoctyp\nDocsEtikett\nDocsJahr\nDocsKundeID\nDocsMitarbeiter\nDocsTransportgrund\n"
            "DocsZahlart\n");
  Sqlite(file,
         "INSERT INTO Docs (Jahr, Doctyp) VALUES ('2025', 'Rechnung'), ('2023', 'Angebot'), ('2025', 'Angebot'),"
         " ('', 'Rechnung'), ('2024', 'Lieferschein'), (NULL, 'Rechnung')");
  std::vector<String> years, types;
  ASSERT_TRUE(DistinctDocValues("Jahr", &years));
  ASSERT_TRUE(DistinctDocValues("Doctyp", &types));
  const std::vector<String> expected{"2025", "2023", "", "2024", ""};
  EXPECT_EQ(years, expected);
  EXPECT_EQ(types, (std::vector<String>{"Rechnung", "Angebot", "Lieferschein"}));
  EXPECT_NE(Sqlite(file, "EXPLAIN QUERY PLAN SELECT * FROM Docs WHERE Jahr = '2025' ORDER BY ID DESC").find("DocsJahr"),
            std::string::npos);
  // A client's delivery notes of a month, as the delivery-notes page lists
  // them for each client in turn.
  EXPECT_NE(Sqlite(file, "EXPLAIN QUERY PLAN SELECT * FROM Docs WHERE KundeID = '7' AND CAST(Monat AS INTEGER) = 3 "
                         "AND Jahr = '2025' AND Doctyp = 'Lieferschein'")
                .find("DocsKundeID"),
            std::string::npos);

  // A second start makes nothing; a read-only file opens without them.
  ASSERT_TRUE(Updatedatabase());
  Sqlite(file, "DROP INDEX DocsJahr");
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("PRAGMA query_only = 1"));
  EXPECT_TRUE(Updatedatabase());
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM sqlite_master WHERE name = 'DocsJahr'"), "0\n");
  ASSERT_TRUE(DistinctDocValues("Jahr", &years));
  EXPECT_EQ(years, expected);
}

TEST_F(SchemaTest, UnknownVersionRunsNothing) {
  MakeAt("1.2");
  Sqlite(file, "UPDATE Database SET Version = '2.0'");
  EXPECT_TRUE(Updatedatabase());
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(StoredVersion(), "2.0\n");
  EXPECT_EQ(ActualSchema(file), ExpectedAt("1.2"));
}

TEST_F(SchemaTest, SetDBVersionAndCheckDBError) {
  MakeAt("1.0");
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  EXPECT_TRUE(SetDBVersion("1.3"));
  EXPECT_EQ(StoredVersion(), "1.3\n");
  Sqlite(file, "DELETE FROM Database");
  EXPECT_TRUE(SetDBVersion("1.4"));  // an empty table gets its row
  EXPECT_EQ(StoredVersion(), "1.4\n");

  // A change that ends in an error is rolled back whole.
  ASSERT_TRUE(db.BeginTransaction());
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Nr (Doc, Nummer) VALUES (?, ?)", String("Rechnung"), String("1")));
  EXPECT_FALSE(db.SQLExecute("INSERT INTO Nix VALUES (1)"));
  Expect::Message({.title = String("Fehler"), .message = String("Database Error: 1")}).Answer(1);
  EXPECT_FALSE(CheckDBError());
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM Nr"), "0\n");

  // Without an error it commits.
  ASSERT_TRUE(db.BeginTransaction());
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Nr (Doc, Nummer) VALUES (?, ?)", String("Rechnung"), String("1")));
  EXPECT_TRUE(CheckDBError());
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM Nr"), "1\n");
}

TEST_F(SchemaTest, UpdatecommandReportsAndRollsBack) {
  MakeAt("1.0");
  EXPECT_TRUE(Updatecommand("ALTER TABLE Firma ADD COLUMN Extra VarChar"));
  Expect::Message({.message = String("Database Error: 1")}).Answer(1);
  EXPECT_FALSE(Updatecommand("ALTER TABLE Firma ADD COLUMN Extra VarChar"));
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation, String("duplicate column name: Extra"));
}

}  // namespace

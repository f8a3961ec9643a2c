// Export and import of the database file through the real dialogs of the
// test seam: only sound ZOV databases are taken in, the database in use is
// always kept as a time-stamped backup first, and a failed copy leaves the
// program on its old data.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/DatabaseImportExport.h"
#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Shell.h"
#include "fw/System.h"
#include "fw/testing.h"
#include "support/BoundSocket.h"
#include "support/FifoWatch.h"
#include "support/FolderEntries.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

namespace {

std::string Sqlite(const fs::path& file, const std::string& sql) {
  fw::Shell sh;
  sh.Execute("sqlite3", {String(file.string()), String(sql)});
  return sh.Result().Utf8();
}

// A ZOV database at the newest version (or at `version`) whose Firma row is
// named `firm`.
void MakeZovDatabase(const fs::path& file, const std::string& firm, const char* version = "") {
  fw::Ref<fw::SQLiteDatabase> keep = ZOVShared::DataDB;
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
  ASSERT_TRUE(CreateDatabase());
  ASSERT_TRUE(Updatedatabase({.upTo = String(version)}));
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Firma SET Firma = ?", String(firm)));
  ZOVShared::DataDB = keep;
}

std::string Firm(const fs::path& file) { return Sqlite(file, "SELECT Firma FROM Firma"); }

bool OwnerOnly(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::all) == (fs::perms::owner_read | fs::perms::owner_write);
}

struct TransferTest : ::testing::Test {
  fs::path home, data, file, other;

  void SetUp() override {
    fw::testing::Enable();
    fw::SetBeepHandler([] {});
    static int n = 0;
    home = fs::path(std::getenv("HOME")) / ("t" + std::to_string(++n));
    data = home / "ZOV";
    other = home / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(other);
    file = data / "ZOVDB.rsd";
    MakeZovDatabase(file, "Alt");
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
    ASSERT_TRUE(ZOVShared::DataDB->Connect());
    fw::Clock::SetOverride(fw::Date(2024, 5, 1, 15, 30, 12));
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    detail::SetImportCopy(nullptr);
    fw::SetBeepHandler(nullptr);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    ZOVShared::DataDB = nullptr;
  }

  const std::string& LastMessage() {
    static std::string m;
    m = Recorded::Messages().empty() ? "" : Recorded::Messages().back().message.Utf8();
    return m;
  }
  // The two warnings and the file dialog of every import.
  void ExpectChoice(const fs::path& chosen) {
    Expect::Message().Answer("&Ja");
    Expect::Message().Answer("&Ja");
    Expect::OpenFile(String(chosen.string()));
  }
};

TEST_F(TransferTest, ExportWritesASoundCopy) {
  // Changes stored but never checkpointed anywhere else still reach the copy.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Firma SET Name = ?", String("neu")));
  Expect::SelectFolder(String(other.string()));
  Expect::Message().Answer(1);
  Exportieren();
  EXPECT_EQ(LastMessage(), "Datenbank nach: " + other.string() + "\nkopiert!");
  ASSERT_EQ(Recorded::FileDialogs().size(), 1u);
  EXPECT_EQ(Recorded::FileDialogs()[0].title, String("Datenbank nach ... exportieren"));
  fs::path copy = other / "ZOVDB.rsd";
  EXPECT_EQ(Sqlite(copy, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(Sqlite(copy, "SELECT Firma || Name FROM Firma"), "Altneu\n");
  EXPECT_TRUE(OwnerOnly(copy));
  EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
}

TEST_F(TransferTest, ExportAsksBeforeReplacing) {
  fs::path target = other / "ZOVDB.rsd";
  { std::ofstream(target) << "old"; }
  Expect::SelectFolder(String(other.string()));
  Expect::Message({.message = String("Die Datei existiert bereits! Überschreiben?")}).Answer("&Nein");
  Exportieren();
  EXPECT_EQ(fs::file_size(target), 3u);

  Expect::SelectFolder(String(other.string()));
  Expect::Message({.message = String("Die Datei existiert bereits! Überschreiben?")}).Answer("&Ja");
  Expect::Message().Answer(1);
  Exportieren();
  EXPECT_EQ(Firm(target), "Alt\n");

  // Cancelled: nothing at all.
  Expect::SelectFolder(nullptr);
  Exportieren();
}

TEST_F(TransferTest, ExportFailures) {
  // Into the data folder itself, or a link to it: refused at once, saying
  // why; the database is never copied onto itself.
  fs::create_directory_symlink(data, home / "link");
  for (const fs::path& folder : {data, home / "link"}) {
    SCOPED_TRACE(folder.string());
    Expect::SelectFolder(String(folder.string()));
    Expect::Message().Answer(1);
    Exportieren();
    const std::string target = (folder / "ZOVDB.rsd").string();
    EXPECT_EQ(LastMessage(), "Die Datenbank kann nicht auf sich selbst exportiert werden!\n" + target +
                                 "\nist die Datenbank, die gerade verwendet wird. Bitte einen anderen Ordner wählen.");
    EXPECT_EQ(Sqlite(file, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(Firm(file), "Alt\n");
    EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
  }
  EXPECT_EQ(Recorded::Messages().size(), 2u);  // no "Überschreiben?" before

  // A folder in the way of the copy.
  fs::create_directories(other / "ZOVDB.rsd");
  Expect::SelectFolder(String(other.string()));
  Expect::Message({.message = String("Die Datei existiert bereits! Überschreiben?")}).Answer("&Ja");
  Expect::Message({.message = String("Fehler beim Exportieren der Datenbank!\n" + (other / "ZOVDB.rsd").string() +
                                     " ist keine reguläre Datei: nicht gespeichert")})
      .Answer(1);
  Exportieren();

  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((home / "nix" / "ZOVDB.rsd").string()));
  Expect::Message({.message = String("Finde die Datenbank im Verzeichnis nicht!")}).Answer(1);
  Exportieren();
}

// An export onto a pipe or a socket (also through a link) is refused,
// saying why, and leaves it as it was; onto a link to an older export
// elsewhere (a backup disk) it writes that file, and only then says
// "kopiert!". Nothing hidden stays in either folder.
TEST_F(TransferTest, ExportWritesOnlyAFileAndThroughALink) {
  const fs::path target = other / "ZOVDB.rsd";
  const fs::path disk = home / "disk";
  fs::create_directories(disk);
  {
    support::FifoWatch pipe((disk / "pipe").string());
    ASSERT_TRUE(pipe.Made());
    support::BoundSocket sock((disk / "sock").string());
    ASSERT_TRUE(sock.Made());
    for (const fs::path& special : {disk / "pipe", disk / "sock"}) {
      for (bool link : {false, true}) {
        SCOPED_TRACE(special.string() + (link ? " through a link" : ""));
        fs::remove(target);
        if (link) fs::create_symlink(special, target);
        else fs::rename(special, target);
        Expect::SelectFolder(String(other.string()));
        Expect::Message({.message = String("Die Datei existiert bereits! Überschreiben?")}).Answer("&Ja");
        Expect::Message().Answer(1);
        Exportieren();
        const fs::path ends = link ? special : target;
        EXPECT_EQ(LastMessage(),
                  "Fehler beim Exportieren der Datenbank!\n" + ends.string() + " ist keine reguläre Datei: nicht gespeichert");
        EXPECT_EQ(fs::is_symlink(target), link);
        EXPECT_EQ(fs::status(target).type(),
                  special == disk / "pipe" ? fs::file_type::fifo : fs::file_type::socket);
        if (!link) fs::rename(target, special);
      }
    }
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  }
  fs::remove(target);
  MakeZovDatabase(disk / "ZOVDB.rsd", "Vorige");
  fs::create_symlink(disk / "ZOVDB.rsd", target);
  Expect::SelectFolder(String(other.string()));
  Expect::Message({.message = String("Die Datei existiert bereits! Überschreiben?")}).Answer("&Ja");
  Expect::Message().Answer(1);
  Exportieren();
  EXPECT_EQ(LastMessage(), "Datenbank nach: " + other.string() + "\nkopiert!");
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(Firm(disk / "ZOVDB.rsd"), "Alt\n");
  EXPECT_EQ(Sqlite(disk / "ZOVDB.rsd", "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(support::FolderEntries(other), std::vector<std::string>{"ZOVDB.rsd"});
  EXPECT_EQ(support::FolderEntries(disk), (std::vector<std::string>{"ZOVDB.rsd", "pipe", "sock"}));
}

TEST_F(TransferTest, AnyNoOrCancelChangesNothing) {
  fs::path chosen = other / "ZOVDB.rsd";
  MakeZovDatabase(chosen, "Neu");
  Expect::Message().Answer("&Nein");
  EXPECT_FALSE(Import());
  Expect::Message().Answer("&Ja");
  Expect::Message().Answer("&Nein");
  EXPECT_FALSE(Import());
  Expect::Message().Answer("&Ja");
  Expect::Message().Answer("&Ja");
  Expect::OpenFile(nullptr);
  EXPECT_FALSE(Import());
  ExpectChoice(chosen);
  Expect::Message({.message = "Wollen Sie die bestehende Datenbank mit der von\n" + String(chosen.string()) +
                              "\nüberschreiben? Achtung!"})
      .Answer("&Nein");
  EXPECT_FALSE(Import());
  EXPECT_EQ(Firm(file), "Alt\n");
  EXPECT_FALSE(fs::exists(data / "Backup"));
  EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
}

TEST_F(TransferTest, UnfitFilesAreRefused) {
  fs::path text = other / "text.rsd";
  { std::ofstream(text) << "Dies ist keine Datenbank, nur ein Text, der lang genug ist." << std::string(600, 'x'); }
  fs::path foreign = other / "foreign.rsd";
  Sqlite(foreign, "CREATE TABLE Kunden(ID INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Kunden (Name) VALUES ('a');");
  fs::path corrupt = other / "corrupt.rsd";
  MakeZovDatabase(corrupt, "Kaputt");
  // An index that no longer matches its table: opens, but fails the check.
  Sqlite(corrupt,
         "INSERT INTO Clients (Name) VALUES ('a'), ('b'), ('c'); PRAGMA writable_schema = ON; "
         "UPDATE sqlite_master SET sql = 'CREATE INDEX Name ON Clients(Firma ASC)' WHERE name = 'Name';");
  ASSERT_NE(Sqlite(corrupt, "PRAGMA integrity_check"), "ok\n");
  // The version table alone (and a table of some other program's), or one
  // column the program's queries use gone: no ZOV database either.
  fs::path tablesGone = other / "tablesgone.rsd";
  MakeZovDatabase(tablesGone, "Leer");
  Sqlite(tablesGone,
         "DROP TABLE Artikel; DROP TABLE Clients; DROP TABLE Docentries; DROP TABLE Docs; DROP TABLE Firma; "
         "DROP TABLE Lieferscheine; DROP TABLE Nr; DROP TABLE Prices; DROP TABLE Tabellen; DROP TABLE Kassa; "
         "CREATE TABLE Kunden(ID INTEGER PRIMARY KEY, Name TEXT);");
  ASSERT_EQ(Sqlite(tablesGone, "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'"),
            "Database,Kunden\n");
  fs::path columnGone = other / "columngone.rsd";
  MakeZovDatabase(columnGone, "Spalte");
  Sqlite(columnGone, "DROP INDEX DocsZahlart; ALTER TABLE Docs DROP COLUMN Zahlart;");
  ASSERT_EQ(Sqlite(columnGone, "SELECT count(*) FROM pragma_table_info('Docs') WHERE name = 'Zahlart'"), "0\n");

  struct Case {
    fs::path chosen;
    std::string message;
    ImportCheck check;
  };
  const Case cases[] = {
      {text, "Die gewählte Datei ist keine Datenbank!\n" + text.string(), ImportCheck::NotADatabase},
      {foreign, "Die gewählte Datei ist keine ZOV-Datenbank!\n" + foreign.string(), ImportCheck::NoVersionTable},
      {tablesGone, "Die gewählte Datei ist keine ZOV-Datenbank!\n" + tablesGone.string(), ImportCheck::MissingTables},
      {columnGone, "Die gewählte Datei ist keine ZOV-Datenbank!\n" + columnGone.string(), ImportCheck::MissingTables},
      {corrupt, "Die gewählte Datenbank ist beschädigt und wird nicht importiert!\n" + corrupt.string(),
       ImportCheck::Damaged},
      {other / "fehlt.rsd", "Importdatenbank fehlt!", ImportCheck::Missing},
      {file, "Die gewählte Datei ist die Datenbank, die gerade verwendet wird!", ImportCheck::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.string());
    EXPECT_EQ(CheckImportFile(String(c.chosen.string())), c.check);
    ExpectChoice(c.chosen);
    Expect::Message({.message = String(c.message)}).Answer(1);
    EXPECT_FALSE(Import());
    EXPECT_EQ(Firm(file), "Alt\n");
    EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
    EXPECT_FALSE(fs::exists(data / "Backup"));
  }
}

// The tables and columns needed are those of the file's own version: an
// older database lacks what later versions add (the start's upgrade adds
// it), a database of the newest version must have it all.
TEST_F(TransferTest, TheTablesNeededAreThoseOfTheFilesVersion) {
  fs::path old = other / "alt.rsd";
  MakeZovDatabase(old, "Fünf", "1.5");
  ASSERT_EQ(Sqlite(old, "SELECT Version FROM Database"), "1.5\n");
  EXPECT_EQ(CheckImportFile(String(old.string())), ImportCheck::Ok);
  fs::path newest = other / "neu.rsd";
  MakeZovDatabase(newest, "Neun");
  Sqlite(newest, "DROP TABLE Prices;");
  fw::SQLiteDatabase db(String(newest.string()));
  ASSERT_TRUE(db.Connect());
  EXPECT_EQ(MissingSchemaPart(db).Utf8(), "Prices");
  ASSERT_TRUE(db.SQLExecute("UPDATE Database SET Version = '1.5'"));
  EXPECT_EQ(MissingSchemaPart(db).Utf8(), "");
  fw::SQLiteDatabase own(String(file.string()));
  ASSERT_TRUE(own.Connect());
  EXPECT_EQ(MissingSchemaPart(own).Utf8(), "");
}

// What is no regular file (a pipe, a socket, a link to either) is refused
// before anything opens it: an open of a pipe would wait for ever (the
// watch's writer ends such a wait and tells it).
TEST_F(TransferTest, WhatIsNoRegularFileIsNeverOpened) {
  support::FifoWatch pipe((other / "pipe.rsd").string());
  ASSERT_TRUE(pipe.Made());
  support::BoundSocket sock((other / "sock.rsd").string());
  ASSERT_TRUE(sock.Made());
  fs::create_symlink(other / "pipe.rsd", other / "pipelink.rsd");
  fs::create_symlink(other / "sock.rsd", other / "socklink.rsd");
  for (const char* name : {"pipe.rsd", "pipelink.rsd", "sock.rsd", "socklink.rsd"}) {
    SCOPED_TRACE(name);
    const fs::path chosen = other / name;
    EXPECT_EQ(CheckImportFile(String(chosen.string())), ImportCheck::NotARegularFile);
    ExpectChoice(chosen);
    Expect::Message({.message = "Die gewählte Datei ist keine reguläre Datei und wird nicht importiert!\n" +
                                String(chosen.string())})
        .Answer(1);
    EXPECT_FALSE(Import());
    EXPECT_EQ(Firm(file), "Alt\n");
    EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
    EXPECT_FALSE(fs::exists(data / "Backup"));
  }
  EXPECT_EQ(fs::status(other / "pipe.rsd").type(), fs::file_type::fifo);
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
}

// The database in use reached through a link, a linked folder or a hard
// link is refused right after it was chosen: no third question, no backup.
TEST_F(TransferTest, TheDatabaseInUseIsRefusedAtOnceAlsoThroughALink) {
  fs::create_symlink(file, other / "link.rsd");
  fs::create_directory_symlink(data, home / "linkfolder");
  fs::create_hard_link(file, other / "hard.rsd");
  for (const fs::path& chosen : {other / "link.rsd", home / "linkfolder" / "ZOVDB.rsd", other / "hard.rsd"}) {
    SCOPED_TRACE(chosen.string());
    Expect::ClearDialogs();
    ExpectChoice(chosen);
    Expect::Message().Answer(1);
    EXPECT_FALSE(Import());
    EXPECT_EQ(LastMessage(), "Die gewählte Datei ist die Datenbank, die gerade verwendet wird!\n" + chosen.string() +
                                 "\nführt zu\n" + file.string());
    EXPECT_EQ(Recorded::Messages().size(), 3u);  // the two warnings and the refusal
    EXPECT_EQ(Firm(file), "Alt\n");
    EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
    EXPECT_FALSE(fs::exists(data / "Backup"));
  }
}

TEST_F(TransferTest, ImportKeepsEveryEarlierDatabase) {
  fs::path first = other / "first.rsd";
  fs::path second = other / "second.rsd";
  MakeZovDatabase(first, "Erste");
  MakeZovDatabase(second, "Zweite");

  ExpectChoice(first);
  Expect::Message().Answer("&Ja");
  fs::path backup1 = data / "Backup" / "ZOVDB-2024-05-01_15-30-12.rsd";
  Expect::Message({.message = "Datenbank importiert!\nDie bisherige Datenbank liegt gesichert in: " +
                              String(backup1.string()) + "\nDas Programm muß neu gestartet werden!"})
      .Answer(1);
  EXPECT_TRUE(Import()) << "the program must end: the connection stays closed";
  EXPECT_EQ(Firm(file), "Erste\n");
  EXPECT_TRUE(OwnerOnly(file));
  EXPECT_FALSE(ZOVShared::DataDB->IsConnected());  // until the restart
  EXPECT_EQ(Firm(backup1), "Alt\n");
  EXPECT_EQ(Sqlite(backup1, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(Firm(first), "Erste\n");  // the chosen file stays as it was

  // A second import in the same second (connection still closed) keeps both.
  ExpectChoice(second);
  Expect::Message().Answer("&Ja");
  Expect::Message({.message = "Datenbank importiert!\nDie bisherige Datenbank liegt gesichert in: " +
                              String((data / "Backup" / "ZOVDB-2024-05-01_15-30-12-2.rsd").string()) +
                              "\nDas Programm muß neu gestartet werden!"})
      .Answer(1);
  EXPECT_TRUE(Import()) << "the program must end: the connection stays closed";
  EXPECT_EQ(Firm(file), "Zweite\n");
  EXPECT_EQ(Firm(backup1), "Alt\n");
  EXPECT_EQ(Firm(data / "Backup" / "ZOVDB-2024-05-01_15-30-12-2.rsd"), "Erste\n");
}

TEST_F(TransferTest, FailedCopyPutsTheOldDatabaseBack) {
  fs::path chosen = other / "neu.rsd";
  MakeZovDatabase(chosen, "Neu");
  enum Left { kUntouched, kDamaged, kWholeCopy };
  struct Case {
    const char* name;
    Left left;  // what the failed copy has left in place of the database
  };
  for (const Case& c : {Case{"untouched", kUntouched}, Case{"damaged", kDamaged},
                        Case{"sound copy, failure reported late", kWholeCopy}}) {
    SCOPED_TRACE(c.name);
    detail::SetImportCopy([&](fw::SQLiteDatabase& source, const String& target) {
      EXPECT_FALSE(ZOVShared::DataDB->IsConnected());
      if (c.left == kDamaged) std::ofstream(target.Utf8(), std::ios::trunc) << "halb kopiert";
      if (c.left == kWholeCopy) EXPECT_TRUE(source.BackupTo(target));
      return false;
    });
    ExpectChoice(chosen);
    Expect::Message().Answer("&Ja");
    Expect::Message({.message = String("Fehler beim Importieren der Datenbank!\n"
                                       "Die bisherige Datenbank wird weiter verwendet.")})
        .Answer(1);
    EXPECT_FALSE(Import());
    EXPECT_EQ(Firm(file), "Alt\n");
    EXPECT_EQ(Sqlite(file, "PRAGMA integrity_check"), "ok\n");
    ASSERT_TRUE(ZOVShared::DataDB->IsConnected());
    EXPECT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Firma SET Name = ?", String("geht")));
    fw::Clock::AdvanceMs(1000);
  }
}

// A failed copy whose restore fails too (a folder has taken the database's
// place) leaves the connection closed: Import says so, so that the program
// ends, and the database before stays in the backup the message names.
TEST_F(TransferTest, AFailedCopyThatCannotPutTheOldDatabaseBackEndsTheProgram) {
  fs::path chosen = other / "neu.rsd";
  MakeZovDatabase(chosen, "Neu");
  detail::SetImportCopy([&](fw::SQLiteDatabase&, const String& target) {
    fs::remove(target.Utf8());
    fs::create_directory(target.Utf8());
    return false;
  });
  const fs::path backup = data / "Backup" / "ZOVDB-2024-05-01_15-30-12.rsd";
  ExpectChoice(chosen);
  Expect::Message().Answer("&Ja");
  Expect::Message({.message = String("Fehler beim Importieren der Datenbank!\nDie bisherige Datenbank liegt gesichert in: " +
                                     backup.string())})
      .Answer(1);
  EXPECT_TRUE(Import()) << "the program must end: the connection stays closed";
  EXPECT_FALSE(ZOVShared::DataDB->IsConnected());
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(Firm(backup), "Alt\n");
  EXPECT_EQ(Sqlite(backup, "PRAGMA integrity_check"), "ok\n");
}

// A backup killed on its way leaves its hidden temporary copy of the
// database in "Backup", under the time-stamped name it was to have, which no
// later backup has again. The next import removes it before it keeps the
// database anew, and so does the start's opening of the database; a copy
// another run is writing (it holds its lock) stays, as do the backups.
TEST_F(TransferTest, WhatKilledBackupsLeftGoesWithTheNextImportOrStart) {
  const fs::path chosen = other / "neu.rsd";
  MakeZovDatabase(chosen, "Neu");
  const fs::path backups = data / "Backup";
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string earlier = "ZOVDB-2024-04-30_10-00-00.rsd";
  const std::string killed = ".ZOVDB-2024-05-01_15-30-11.rsd.tmp-" + std::to_string(gone) + "-aB3dE9";
  const std::string writing = ".ZOVDB-2024-05-01_15-30-10.rsd.tmp-" + std::to_string(gone) + "-zY9xW8";
  struct Case {
    const char* next;
    std::function<void()> run;
    std::vector<std::string> left;  // Backup afterwards
  };
  const Case cases[] = {
      {"import",
       [&] {
         ExpectChoice(chosen);
         Expect::Message().Answer("&Ja");
         Expect::Message().Answer(1);
         EXPECT_TRUE(Import());
         EXPECT_EQ(LastMessage().rfind("Datenbank importiert!", 0), 0u) << LastMessage();
       },
       {writing, earlier, "ZOVDB-2024-05-01_15-30-12.rsd"}},
      {"start",
       [&] {
         ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
         EXPECT_EQ(ConnectExistingDatabase(), DatabaseFileState::Ok);
       },
       {writing, earlier}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    fs::remove_all(backups);
    fs::create_directories(backups);
    for (const std::string& name : {earlier, killed, writing}) fs::copy_file(file, backups / name);
    const int held = ::open((backups / writing).c_str(), O_RDONLY | O_CLOEXEC);  // its writer's lock
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    c.run();
    ::close(held);
    EXPECT_EQ(support::FolderEntries(backups), c.left);
  }
}

TEST_F(TransferTest, FailedBackupStopsTheImport) {
  fs::path chosen = other / "neu.rsd";
  MakeZovDatabase(chosen, "Neu");
  { std::ofstream(data / "Backup") << "a file where the folder belongs"; }
  ExpectChoice(chosen);
  Expect::Message().Answer("&Ja");
  Expect::Message({.message = String("Fehler beim Sichern der bisherigen Datenbank!\nDer Import wurde abgebrochen.")})
      .Answer(1);
  EXPECT_FALSE(Import());
  EXPECT_EQ(Firm(file), "Alt\n");
  EXPECT_TRUE(ZOVShared::DataDB->IsConnected());
  EXPECT_TRUE(fs::is_regular_file(data / "Backup"));
}

}  // namespace

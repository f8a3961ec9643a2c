// The program's start, run in-process on a private HOME: the first start
// makes folders, database and templates; a second start finds them and
// changes nothing; refusals and failures end the program with a message.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ZOV.h"
#include "app/introform.h"
#include "data/DatabaseSchema.h"
#include "fw/Application.h"
#include "fw/PushButton.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Shell.h"
#include "fw/SpecialFolder.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/POPMail.h"
#include "mainwindow/Invoiceform.h"
#include "online/Downloadform.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "support/DamagedDatabase.h"

namespace fs = std::filesystem;

namespace {

int Mode(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

// sqlite3's output for `sql` on the database file (argv, no shell).
std::string Sqlite(const fs::path& db, const std::string& sql) {
  fw::Shell sh;
  sh.SetTimeOut(20000);
  EXPECT_TRUE(sh.Execute("sqlite3", {fw::String(db.string()), fw::String(sql)}));
  EXPECT_EQ(sh.ErrorCode(), 0) << sh.Result().Utf8();
  return sh.Result().Utf8();
}

// The names in a folder, sorted ("db", "reports" and the database after a start).
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets a home of its own, made empty.
fs::path FreshHome(const std::string& name) {
  fs::path home = fs::path(std::getenv("ZOV_TEST_BASE_HOME")) / name;
  fs::remove_all(home);
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  return home;
}

struct StartSeam : ::testing::Test {
  static void SetUpTestSuite() {
    if (!std::getenv("ZOV_TEST_BASE_HOME")) setenv("ZOV_TEST_BASE_HOME", std::getenv("HOME"), 1);
    fw::testing::Enable();
  }
  void TearDown() override {
    fw::testing::Expect::ClearDialogs();
    fw::testing::Expect::ClearModals();
    ZOV::ResetSharedState();
  }
};

// Runs the program; `whenUp` runs once start-up is over and must close the
// windows. Returns Run's result.
int RunProgram(ZOV& app, std::function<void()> whenUp) {
  // A start that failed leaves the check queued: it must not outlive the run.
  auto alive = std::make_shared<bool>(true);
  auto check = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> again = check;  // no cycle: it goes with the run
  *check = [&app, whenUp, again, alive] {
    if (!*alive) return;
    if (app.StartProgress() < 100) {
      if (auto next = again.lock()) fw::PostToMain(*next);
      return;
    }
    whenUp();
  };
  fw::PostToMain(*check);
  int rc = app.Run();
  *alive = false;
  fw::testing::RethrowUnhandled();
  return rc;
}

void CloseAllWindows() {
  while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
}

// The answers of a first start: "Ja" to the missing database, "OK" in the
// introduction (which opens the download window).
void ExpectFirstStartQuestions() {
  fw::testing::Expect::Message({.title = "ZOV Datenbank", .message = "Die Datenbank fehlt!"}).Answer("&Ja");
  fw::testing::Expect::Modal<introform>([](introform& w) { w.Get<fw::PushButton>("PushButton1").Push(); });
}

char kName[] = "zov";
char* kArgv[] = {kName, nullptr};

TEST_F(StartSeam, FirstStartCreatesFoldersDatabaseAndTemplatesAndSecondStartChangesNothing) {
  fs::path home = FreshHome("first");
  fs::path data = home / "ZOV";
  fs::path dbFile = data / "ZOVDB.rsd";
  {
    int argc = 1;
    ZOV app(argc, kArgv);
    ExpectFirstStartQuestions();
    std::string mainTitle;
    bool downloadShown = false;
    std::vector<std::string> missing;
    int rc = RunProgram(app, [&] {
      ASSERT_TRUE(ZOV::StartWindow);
      EXPECT_TRUE(dynamic_cast<Invoiceform*>(ZOV::StartWindow.get()));
      EXPECT_TRUE(ZOV::StartWindow->Visible());
      mainTitle = ZOV::StartWindow->Title().Utf8();
      for (int i = 0; i < fw::WindowCount(); ++i)
        if (auto* d = dynamic_cast<Downloadform*>(fw::WindowAt(i))) {
          downloadShown = true;
          for (int r = 0; r < d->FileList().ListCount(); ++r) missing.push_back(d->FileList().Cell(r, 0).Utf8());
        }
      CloseAllWindows();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(app.StartFailed());
    EXPECT_TRUE(downloadShown);
    // The introduction's download window lists what the new data folder
    // lacks once the start has copied what the program ships: nothing.
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_FALSE(mainTitle.empty());
    EXPECT_EQ(fw::WindowCount(), 0);
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
  }
  ASSERT_TRUE(fs::is_directory(data));
  EXPECT_EQ(Mode(data), 0700);
  EXPECT_EQ(Mode(home / ".config" / "zov"), 0700);
  ASSERT_TRUE(fs::is_regular_file(dbFile));
  EXPECT_EQ(Mode(dbFile), 0600);
  EXPECT_EQ(Sqlite(dbFile, "PRAGMA integrity_check;"), "ok\n");
  EXPECT_EQ(Sqlite(dbFile, "SELECT Version FROM Database;"), "1.9\n");
  EXPECT_EQ(Sqlite(dbFile, "SELECT count(*) FROM pragma_table_info('Docs');"), "66\n");
  EXPECT_EQ(Sqlite(dbFile, "SELECT count(*) FROM pragma_table_info('Clients');"), "57\n");
  EXPECT_EQ(Sqlite(dbFile, "SELECT Name FROM Tabellen;"), "Kassa\n");
  // The shipped templates were copied; nothing was put aside on a new folder.
  EXPECT_TRUE(fs::is_regular_file(data / "reports" / "Doc.kdf"));
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().rfind("reports.bak-", 0), std::string::npos) << e.path();
  // The shipped municipality list and manual, byte for byte, and nothing
  // else of the shipped "db" (its licence note stays with the program).
  const fs::path shipped = fs::path(fw::SpecialFolder::ApplicationBundle()->NativePath().Utf8()) / "db";
  EXPECT_EQ(Names(data / "db"), (std::vector<std::string>{"ZOVAnleitung.pdf", "cities.csv"}));
  for (const char* name : {"cities.csv", "ZOVAnleitung.pdf"}) {
    EXPECT_EQ(Bytes(data / "db" / name), Bytes(shipped / name)) << name;
    EXPECT_EQ(Mode(data / "db" / name), 0600) << name;
  }
  EXPECT_EQ(Mode(data / "db"), 0700);

  const std::string dumpBefore = Sqlite(dbFile, ".dump");
  const auto reportsBefore = fs::last_write_time(data / "reports" / "Doc.kdf");
  {
    // No question this time: any box would fail the test.
    int argc = 1;
    ZOV app(argc, kArgv);
    int rc = RunProgram(app, [&] {
      ASSERT_TRUE(ZOV::StartWindow);
      EXPECT_TRUE(dynamic_cast<Invoiceform*>(ZOV::StartWindow.get()));
      EXPECT_EQ(ZOV::DataFolderPath, fw::String(data.string()));
      EXPECT_TRUE(ZOV::DataDB->IsConnected());
      // "Beenden" closes the start window, the last one: the program ends.
      EXPECT_TRUE(app.InvokeMenuHandler("AblageBeenden"));
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(app.StartFailed());
    // The connection is closed at the end.
    EXPECT_FALSE(ZOV::DataDB->IsConnected());
  }
  EXPECT_EQ(Sqlite(dbFile, ".dump"), dumpBefore);
  EXPECT_EQ(fs::last_write_time(data / "reports" / "Doc.kdf"), reportsBefore);
  EXPECT_EQ(Sqlite(dbFile, "PRAGMA integrity_check;"), "ok\n");
}

// A shipped data file is put into the data folder's "db" at a start only
// where it is missing: one there (a newer one downloaded, or the user's
// own) stays as it is.
TEST_F(StartSeam, AStartPutsAMissingShippedDataFileBackAndKeepsOneThatIsThere) {
  fs::path home = FreshHome("datafiles");
  fs::path db = home / "ZOV" / "db";
  fs::create_directories(db);
  const std::string newer = "Heading\nx;y;z;H501;00100;Roma;RM;a;b;06\n";
  std::ofstream(db / "cities.csv", std::ios::binary) << newer;
  {
    int argc = 1;
    ZOV app(argc, kArgv);
    ExpectFirstStartQuestions();
    EXPECT_EQ(RunProgram(app, [] { CloseAllWindows(); }), 0);
    EXPECT_FALSE(app.StartFailed());
  }
  const fs::path shipped = fs::path(fw::SpecialFolder::ApplicationBundle()->NativePath().Utf8()) / "db";
  EXPECT_EQ(Bytes(db / "cities.csv"), newer);
  EXPECT_EQ(Bytes(db / "ZOVAnleitung.pdf"), Bytes(shipped / "ZOVAnleitung.pdf"));
  // Deleted by the user: the next start puts it back.
  fs::remove(db / "ZOVAnleitung.pdf");
  {
    int argc = 1;
    ZOV app(argc, kArgv);
    EXPECT_EQ(RunProgram(app, [] { CloseAllWindows(); }), 0);
  }
  EXPECT_EQ(Bytes(db / "ZOVAnleitung.pdf"), Bytes(shipped / "ZOVAnleitung.pdf"));
  EXPECT_EQ(Bytes(db / "cities.csv"), newer);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"ZOVAnleitung.pdf", "cities.csv"}));
}

TEST_F(StartSeam, RefusingTheNewDatabaseShowsWhyAndEnds) {
  fs::path home = FreshHome("refuse");
  int argc = 1;
  ZOV app(argc, kArgv);
  fw::testing::Expect::Message({.message = "Die Datenbank fehlt!"}).Answer("&Nein");
  fw::testing::Expect::Message({.title = "Fehler", .message = "Keine Herstellung der Verbindung zur Datenbank möglich!"})
      .Answer(1);
  fw::testing::Expect::Message({.title = "Fehler"}).Answer(1);  // the database's own error
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(app.StartFailed());
  EXPECT_EQ(fw::WindowCount(), 0);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_FALSE(fs::exists(home / "ZOV" / "ZOVDB.rsd"));
  const auto& shown = fw::testing::Recorded::Messages();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[shown.size() - 2].explanation, fw::String("2. Versuch"));
  EXPECT_EQ(shown.back().message.Utf8().rfind("Database Error: ", 0), 0u);
}

// A start-up that throws at a given step.
class FailingZOV : public ZOV {
 public:
  FailingZOV(int& argc, char** argv, int failAt) : ZOV(argc, argv), failAt_(failAt) {}

 protected:
  void Progress(int value, bool redraw) override {
    ZOV::Progress(value, redraw);
    if (value == failAt_) throw fw::IOException("Platte voll", 28);
  }

 private:
  int failAt_;
};

TEST_F(StartSeam, AnExceptionDuringStartShowsItsMessageAndEndsTheProgram) {
  for (int step : {10, 45, 85}) {
    SCOPED_TRACE(step);
    FreshHome("throw" + std::to_string(step));
    int argc = 1;
    FailingZOV app(argc, kArgv, step);
    if (step > 45) ExpectFirstStartQuestions();
    fw::testing::Expect::Message({.title = "Fehler im Startvorgang!", .message = "Platte voll"}).Answer(1);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.StartFailed());
    // No window stays behind: the program really ends.
    EXPECT_EQ(fw::WindowCount(), 0);
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation, fw::String("Wert: " + std::to_string(step)));
    fw::testing::Expect::ClearModals();
  }
}

// Writes the preferences file the next start reads.
void WritePrefs(const std::function<void(plistDict&)>& fill) {
  fs::create_directories(fs::path(std::getenv("XDG_CONFIG_HOME")) / "zov");
  plist prefs(ZOV::PreferencesFile());
  fill(*prefs.root);
  ASSERT_TRUE(prefs.Save());
}

TEST_F(StartSeam, DatadirPreferenceAndProgramModeChooseFolderAndStartWindow) {
  struct Case {
    int zovart;
    bool mailWindow;
  };
  for (Case c : {Case{2, true}, Case{1, false}, Case{9972, false}, Case{7, false}}) {
    SCOPED_TRACE(c.zovart);
    fs::path home = FreshHome("mode" + std::to_string(c.zovart));
    fs::path elsewhere = home / "daten" / "firma";
    fs::create_directories(elsewhere);  // a folder the preferences name is never made
    WritePrefs([&](plistDict& p) {
      p.SetString("Datadir", fw::String(elsewhere.string()));
      p.SetInteger("Zovart", c.zovart);
      p.SetInteger("Kommas", 3);
    });
    int argc = 1;
    ZOV app(argc, kArgv);
    ExpectFirstStartQuestions();
    // The mail window connects as it opens; without an account it says so.
    if (c.mailWindow)
      fw::testing::Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
    bool isMail = false;
    EXPECT_EQ(RunProgram(app,
                         [&] {
                           ASSERT_TRUE(ZOV::StartWindow);
                           isMail = dynamic_cast<POPMail*>(ZOV::StartWindow.get()) != nullptr;
                           EXPECT_EQ(ZOV::Kommas, 3);
                           EXPECT_EQ(ZOV::Zovart, c.zovart);
                           CloseAllWindows();
                         }),
              0);
    EXPECT_EQ(isMail, c.mailWindow);
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "ZOVDB.rsd"));
    EXPECT_FALSE(fs::exists(home / "ZOV"));
  }
}

TEST_F(StartSeam, MenuItemsTheWindowsLeaveToTheApplicationAreRegistered) {
  FreshHome("menus");
  int argc = 1;
  ZOV app(argc, kArgv);
  for (const char* name : {"AblageEingabeabbrechen", "ablagebeenden", "ExtrasEinstellungen", "AblageDatensichernunter",
                           "AblageImportieren", "MailMailempfangen", "ExtrasItalienischeGemeinden",
                           "ExtrasSteuernummerberechnen", "pecnew", "PECMailPECMailabrufen"})
    EXPECT_TRUE(app.HasMenuHandler(name)) << name;
  // The mail window opens; without an account it says so.
  fw::testing::Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
  fw::testing::Expect::Modal<POPMail>([](POPMail& w) { w.Close(); });
  EXPECT_TRUE(app.InvokeMenuHandler("MailMailempfangen"));
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
  // "Abbrechen - Zurück" without a main window does nothing.
  EXPECT_TRUE(app.InvokeMenuHandler("AblageEingabeabbrechen"));
  EXPECT_EQ(fw::WindowCount(), 0);
}

TEST_F(StartSeam, ADataFolderThatIsAFileIsShownAndEndsTheProgram) {
  fs::path home = FreshHome("nofolder");
  std::ofstream(home / "datei") << "x";
  WritePrefs([&](plistDict& p) { p.SetString("Datadir", fw::String((home / "datei").string())); });
  int argc = 1;
  ZOV app(argc, kArgv);
  fw::testing::Expect::Message({.title = "Fehler"}).Answer(1);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(app.StartFailed());
  EXPECT_EQ(fw::WindowCount(), 0);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_NE(fw::testing::Recorded::Messages().back().message.Utf8().find((home / "datei").string()), std::string::npos);
  EXPECT_EQ(Bytes(home / "datei"), "x");
}

TEST_F(StartSeam, AtTheEndAMissingDatabaseFileIsReported) {
  fs::path home = FreshHome("vanished");
  int argc = 1;
  ZOV app(argc, kArgv);
  ExpectFirstStartQuestions();
  fw::testing::Expect::Message({.message = "Datenbank..."}).Answer(1);
  EXPECT_EQ(RunProgram(app,
                       [&] {
                         fs::remove(home / "ZOV" / "ZOVDB.rsd");
                         CloseAllWindows();
                       }),
            0);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
}

TEST_F(StartSeam, NewDatabaseOptionCreatesWithoutQuestionOrIntroduction) {
  fs::path home = FreshHome("unattended");
  static char opt[] = "--new-database";
  char* argv[] = {kName, opt, nullptr};
  int argc = 2;
  ZOV app(argc, argv);
  EXPECT_EQ(RunProgram(app, [] { CloseAllWindows(); }), 0);
  EXPECT_TRUE(fs::is_regular_file(home / "ZOV" / "ZOVDB.rsd"));
  EXPECT_EQ(Sqlite(home / "ZOV" / "ZOVDB.rsd", "SELECT Version FROM Database;"), "1.9\n");
}

TEST_F(StartSeam, ADatabaseThatCannotBeCreatedWholeEndsTheProgramAndLeavesNoFile) {
  // A folder where SQLite's journal belongs: the file opens, the schema fails.
  fs::path home = FreshHome("halfschema");
  fs::create_directories(home / "ZOV" / "ZOVDB.rsd-journal");
  static char opt[] = "--new-database";
  char* argv[] = {kName, opt, nullptr};
  int argc = 2;
  ZOV app(argc, argv);
  fw::testing::Expect::Message().Answer(1);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(app.StartFailed());
  EXPECT_EQ(fw::WindowCount(), 0);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8().rfind("Fehler beim Erstellen der Datenbank!", 0), 0u);
  EXPECT_FALSE(fs::exists(home / "ZOV" / "ZOVDB.rsd"));
}

// A SIGKILL leaves the files as they are at that moment. The first start
// copies its data folder at every point of the database's creation; each
// copy must give a next start that creates or opens a whole database,
// without a question and never on an empty or half-made file.
TEST_F(StartSeam, AStartKilledWhileCreatingTheDatabaseLeavesNothingTheNextStartTakesForIt) {
  fs::path home = FreshHome("killed");
  fs::path states = home / "states";
  std::vector<std::string> points;
  detail::SetCreationObserver([&](const char* point) {
    fs::path to = states / point;
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(home / "ZOV"))
      if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename());
    points.push_back(point);
  });
  static char opt[] = "--new-database";
  char* argv[] = {kName, opt, nullptr};
  {
    int argc = 2;
    ZOV app(argc, argv);
    EXPECT_EQ(RunProgram(app, [] { CloseAllWindows(); }), 0);
  }
  detail::SetCreationObserver(nullptr);
  EXPECT_GE(points.size(), 3u);
  for (const std::string& point : points) {
    SCOPED_TRACE(point);
    fw::testing::Expect::ClearDialogs();
    fs::path next = FreshHome("killed-" + point);
    fs::copy(states / point, next / "ZOV");
    // And a copy of the layouts the kill broke off (a start killed later).
    fs::create_directories(next / "ZOV" / ".reports.copy-0a1b2c3d");
    std::ofstream(next / "ZOV" / ".reports.copy-0a1b2c3d" / "Doc.kdf") << "[report]\r\nname=D";
    // A whole file at version 1.0 is upgraded; the layouts this start
    // copies are the renewed ones, and the user had none: nothing is asked.
    int argc = 2;
    ZOV app(argc, argv);
    EXPECT_EQ(RunProgram(app,
                         [] {
                           EXPECT_TRUE(ZOV::DataDB->IsConnected());
                           CloseAllWindows();
                         }),
              0);
    EXPECT_FALSE(app.StartFailed());
    EXPECT_EQ(fw::testing::Recorded::Messages().size(), 0u);
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    const fs::path shipped = fs::path(fw::SpecialFolder::ApplicationBundle()->NativePath().Utf8()) / "reports";
    EXPECT_EQ(Names(next / "ZOV" / "reports"), Names(shipped));
    EXPECT_EQ(Bytes(next / "ZOV" / "reports" / "Doc.kdf"), Bytes(shipped / "Doc.kdf"));
    fs::path db = next / "ZOV" / "ZOVDB.rsd";
    EXPECT_EQ(Sqlite(db, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(Sqlite(db, "SELECT Version FROM Database;"), "1.9\n");
    EXPECT_EQ(Sqlite(db, "SELECT count(*) FROM Firma;"), "1\n");
    // What the killed start left in the folder is gone.
    EXPECT_EQ(Names(next / "ZOV"), (std::vector<std::string>{"ZOVDB.rsd", "db", "reports"}));
  }
}

// Files of the database's name that are not this program's database, made
// with the sqlite3 shell: the start names the file and offers to keep it
// aside and make a new database, or to end. Nothing is ever deleted.
struct NotADatabase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* why;  // part of the box's explanation
};

std::vector<NotADatabase> NotADatabaseFiles() {
  return {
      {"empty", [](const fs::path& f) { std::ofstream(f).close(); }, "leer"},
      {"text",
       [](const fs::path& f) { std::ofstream(f) << "Rechnung 17: 120,00 EUR\n" << std::string(600, 'x'); },
       "keine SQLite-Datenbank"},
      {"other",
       [](const fs::path& f) { Sqlite(f, "CREATE TABLE Kunden(ID INTEGER PRIMARY KEY, Name TEXT); "
                                         "INSERT INTO Kunden (Name) VALUES ('Rossi');"); },
       "Tabelle \"Database\""},
      {"pages",
       support::MakeDamagedDatabase,
       "beschädigt"},
  };
}

TEST_F(StartSeam, AFileThatIsNotTheDatabaseIsNamedAndKeptAsideOrLeft) {
  for (const NotADatabase& c : NotADatabaseFiles()) {
    for (bool keepAside : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (keepAside ? " kept aside" : " end"));
      fw::testing::Expect::ClearDialogs();
      fs::path home = FreshHome(std::string("notdb-") + c.name + (keepAside ? "-aside" : "-end"));
      fs::path data = home / "ZOV";
      fs::create_directories(data);
      fs::path dbFile = data / "ZOVDB.rsd";
      c.make(dbFile);
      const std::string before = Bytes(dbFile);
      int argc = 1;
      ZOV app(argc, kArgv);
      fw::testing::Expect::Message({.title = "ZOV Datenbank"})
          .Answer(keepAside ? "Beiseitelegen und neu erstellen" : "Beenden");
      int rc = keepAside ? RunProgram(app, [] { CloseAllWindows(); }) : app.Run();
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
      EXPECT_EQ(fw::WindowCount(), 0);
      const auto& shown = fw::testing::Recorded::Messages();
      ASSERT_FALSE(shown.empty());
      const fw::testing::RecordedMessage& box = shown.front();
      EXPECT_NE(box.message.Utf8().find(dbFile.string()), std::string::npos) << box.message.Utf8();
      EXPECT_NE((box.message + box.explanation).Utf8().find(c.why), std::string::npos) << box.explanation.Utf8();
      if (!keepAside) {
        EXPECT_TRUE(app.StartFailed());
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(Bytes(dbFile), before);
        EXPECT_EQ(Names(data), std::vector<std::string>{"ZOVDB.rsd"});
        continue;
      }
      EXPECT_FALSE(app.StartFailed());
      EXPECT_EQ(Sqlite(dbFile, "SELECT Version FROM Database;"), "1.9\n");
      // The old file lies beside it with its bytes, under the name the box gave.
      std::vector<std::string> names = Names(data);
      ASSERT_EQ(names.size(), 4u);
      EXPECT_EQ(names[0], "ZOVDB.rsd");
      EXPECT_EQ(names[1].rfind("ZOVDB.rsd.bak-", 0), 0u);
      EXPECT_EQ(names[2], "db");
      EXPECT_EQ(names[3], "reports");
      EXPECT_EQ(Bytes(data / names[1]), before);
      EXPECT_NE(box.explanation.Utf8().find("ZOVDB.rsd.bak-"), std::string::npos);
    }
  }
}

// A data folder the preferences name but which is not there (a drive not
// plugged in) is never made: the box names it and offers to try again, to
// choose another folder or to take the default one; the preference stays.
// The answers come through the seam; an alarm bounds the start in time.
TEST_F(StartSeam, AMissingDataFolderIsNamedAndNeverCreated) {
  namespace Expect = fw::testing::Expect;
  struct Case {
    const char* name;
    std::function<void(const fs::path& home)> answer;
    const char* used;  // the folder the start takes, below home
    size_t boxes;      // data folder questions
  };
  const Case cases[] = {
      {"retry",
       [](const fs::path&) {
         // The drive stays away: each retry looks again and asks again.
         Expect::Message({.title = "Datenordner"}).Answer("Wiederholen");
         Expect::Message({.title = "Datenordner"}).Answer("Wiederholen");
         Expect::Message({.title = "Datenordner"}).Answer("Standardordner verwenden");
       },
       "ZOV", 3},
      {"other",
       [](const fs::path& home) {
         fs::create_directories(home / "anderer");
         Expect::Message({.title = "Datenordner"}).Answer("Anderen Ordner wählen...");
         Expect::SelectFolder(nullptr);  // cancelled: asked again
         Expect::Message({.title = "Datenordner"}).Answer("Anderen Ordner wählen...");
         Expect::SelectFolder(fw::String((home / "anderer").string()));
       },
       "anderer", 2},
      {"default", [](const fs::path&) { Expect::Message({.title = "Datenordner"}).Answer("Standardordner verwenden"); },
       "ZOV", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expect::ClearDialogs();
    fs::path home = FreshHome(std::string("missing-") + c.name);
    fs::path missing = home / "media" / "stick" / "ZOV";
    fs::path used = home / c.used;
    WritePrefs([&](plistDict& p) { p.SetString("Datadir", fw::String(missing.string())); });
    c.answer(home);
    ExpectFirstStartQuestions();
    alarm(60);
    int argc = 1;
    ZOV app(argc, kArgv);
    EXPECT_EQ(RunProgram(app,
                         [&] {
                           EXPECT_EQ(ZOV::DataFolderPath, fw::String(used.string()));
                           CloseAllWindows();
                         }),
              0);
    alarm(0);
    EXPECT_FALSE(app.StartFailed());
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    const auto& shown = fw::testing::Recorded::Messages();
    ASSERT_GT(shown.size(), c.boxes);
    for (size_t i = 0; i < c.boxes; ++i) {
      EXPECT_EQ(shown[i].title, fw::String("Datenordner"));
      EXPECT_NE(shown[i].message.Utf8().find(missing.string()), std::string::npos) << shown[i].message.Utf8();
    }
    // The database question names the folder it is about.
    EXPECT_NE(shown[c.boxes].explanation.Utf8().find(used.string()), std::string::npos)
        << shown[c.boxes].explanation.Utf8();
    EXPECT_TRUE(fs::is_regular_file(used / "ZOVDB.rsd"));
    EXPECT_FALSE(fs::exists(home / "media"));
    // The preference keeps naming the folder: the next start looks there again.
    plist prefs(ZOV::PreferencesFile());
    EXPECT_EQ(prefs.root->GetString("Datadir", ""), fw::String(missing.string()));
  }
}

TEST(DataFolderPreference, AbsoluteAndColonPathsNameTheFolderOthersNone) {
  struct Case {
    const char* datadir;
    const char* path;  // nullptr: none, the default folder is taken
  } cases[] = {
      {"/srv/zov", "/srv/zov"},
      {"  /srv/zov  ", "/srv/zov"},
      {":srv:zov daten:", "/srv/zov daten"},
      {"", nullptr},
      {"   ", nullptr},
      {"daten/zov", nullptr},
  };
  for (const Case& c : cases) {
    fw::Ref<fw::FolderItem> f = ZOV::FolderFromDatadir(c.datadir);
    if (!c.path) {
      EXPECT_FALSE(f) << c.datadir;
      continue;
    }
    ASSERT_TRUE(f) << c.datadir;
    EXPECT_EQ(fs::path(f->NativePath().Utf8()).lexically_normal().string(), c.path);
  }
}

}  // namespace

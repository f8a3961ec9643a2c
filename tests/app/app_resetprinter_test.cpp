// Renewing the report layouts after the last schema step: it works on the
// data folder in use, asks first and keeps the old folder as a dated backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DatabaseSchema.h"
#include "app/ZOV.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/testing.h"

namespace fs = std::filesystem;

namespace {

// Runs resetprinter on a data folder built anew for each test and judges it by what lies on disk
// afterwards. The fixture puts one layout of the user's own into reports; a test queues the answer
// to the box, calls the method and counts the dated backups. The last test reaches the same method
// through the afterLastStep hook of the schema upgrade. ZOV::DataFolder and ZOV::DataDB are
// statics shared by the tests, hence the ResetSharedState in TearDown.
char kName[] = "zov";
char* kArgv[] = {kName, nullptr};

struct ResetPrinter : ::testing::Test {
  fs::path home;
  fs::path data;
  void SetUp() override {
    fw::testing::Enable();
    // The folder carries the running test's name, so tests do not meet in one place, and what an
    // earlier run left there is removed first.
    home = fs::path(std::getenv("HOME")) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home);
    data = home / "firma";  // not the default folder
    fs::create_directories(data / "reports");
    std::ofstream(data / "reports" / "Eigene.kdf") << "[report]\r\n";
    ZOV::DataFolder = fw::New<fw::FolderItem>(fw::String(data.string()));
  }
  void TearDown() override {
    fw::testing::Expect::ClearDialogs();
    ZOV::ResetSharedState();
  }
  // rfind with position 0 can match only at the start of a name, so this is a prefix test:
  // "reports" itself does not count.
  std::vector<fs::path> Backups() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("reports.bak-", 0) == 0) found.push_back(e.path());
    return found;
  }
};

TEST_F(ResetPrinter, YesMovesTheOldTemplatesAsideAndInstallsTheShippedOnes) {
  int argc = 1;
  ZOV app(argc, kArgv);
  fw::testing::Expect::Message({.title = "Hinweis"}).Answer("&Ja");
  app.resetprinter();
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  std::vector<fs::path> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  // reports.bak-YYYYMMDD-HHMMSS
  EXPECT_EQ(backups[0].filename().string().size(), std::string("reports.bak-20261216-230400").size());
  EXPECT_TRUE(fs::is_regular_file(backups[0] / "Eigene.kdf"));
  EXPECT_FALSE(fs::exists(data / "reports" / "Eigene.kdf"));
  EXPECT_TRUE(fs::is_regular_file(data / "reports" / "Doc.kdf"));
  // The default data folder was not touched.
  EXPECT_FALSE(fs::exists(fs::path(std::getenv("HOME")) / "ZOV"));
}

TEST_F(ResetPrinter, NoOrCloseBoxKeepsEverything) {
  int argc = 1;
  ZOV app(argc, kArgv);
  // The empty string stands for the close box, which has no caption and is answered by the number
  // 0.
  for (const char* answer : {"&Nein", ""}) {
    if (*answer) fw::testing::Expect::Message({.title = "Hinweis"}).Answer(answer);
    else fw::testing::Expect::Message({.title = "Hinweis"}).Answer(0);
    app.resetprinter();
  }
  EXPECT_TRUE(Backups().empty());
  EXPECT_TRUE(fs::is_regular_file(data / "reports" / "Eigene.kdf"));
}

TEST_F(ResetPrinter, WithoutReportsFolderNothingIsAskedOrMade) {
  fs::remove_all(data / "reports");
  int argc = 1;
  ZOV app(argc, kArgv);
  app.resetprinter();  // a box would throw: none expected
  EXPECT_FALSE(fs::exists(data / "reports"));
  EXPECT_TRUE(Backups().empty());
}

TEST_F(ResetPrinter, TheUpgradeToTheNewestVersionCallsItOnce) {
  // A database at 1.8 reaches 1.9 and then renews the layouts.
  int argc = 1;
  ZOV app(argc, kArgv);
  fw::SetBeepHandler([] {});
  ZOV::DataDB = fw::New<fw::SQLiteDatabase>(fw::String((data / "ZOVDB.rsd").string()));
  ASSERT_TRUE(CreateDatabase());
  // Stopping at 1.8 without a hook leaves the last step to the next call, so the backup counted
  // later can only come from there.
  UpdateOptions upTo18;
  upTo18.upTo = "1.8";
  ASSERT_TRUE(Updatedatabase(upTo18));
  EXPECT_TRUE(Backups().empty());
  // One answer serves both hooked runs below: a second call of the hook would find none waiting.
  fw::testing::Expect::Message({.title = "Hinweis"}).Answer("&Ja");
  UpdateOptions options;
  options.afterLastStep = [&app] { app.resetprinter(); };
  ASSERT_TRUE(Updatedatabase(options));
  EXPECT_EQ(GetDBVersion(), fw::String("1.9"));
  EXPECT_EQ(Backups().size(), 1u);
  // Already current: nothing runs, nothing is asked.
  ASSERT_TRUE(Updatedatabase(options));
  EXPECT_EQ(Backups().size(), 1u);
  fw::SetBeepHandler(nullptr);
}

}  // namespace

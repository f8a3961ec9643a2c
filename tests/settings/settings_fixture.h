// Shared set-up of the settings dialog's tests: the test seam, a fresh data
// folder with a real database made by the program's own creation and
// upgrade, a preferences file of the test's own, the in-memory credential
// store, no serial ports; and small helpers to open the dialog, read the
// preferences file back with Python's plistlib and the tables with sqlite3.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/MailAccounts.h"
#include "data/DatabaseSchema.h"
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Serial.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_color.h"
#include "fw/testing_dialogs.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"
#include "settings/SettingsShared.h"
#include "settings/Settingsform.h"
#include "support/CloseAllWindows.h"
#include "support/RunTool.h"

namespace settingstest {

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;
namespace Sim = fw::testing::Sim;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::SetBeepHandler([] {});
    static int counter = 0;
    base_ = fs::path(std::getenv("HOME")) / ("case" + std::to_string(++counter));
    data_ = base_ / "ZOV";
    fs::create_directories(data_);
    fs::create_directories(base_ / "prefs");
    prefsFile_ = base_ / "prefs" / "it.zov.ZOV.plist";
    ZOVShared::ResetSharedState();
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((data_ / "ZOVDB.rsd").string()));
    ASSERT_TRUE(CreateDatabase());
    ASSERT_TRUE(Updatedatabase());
    ZOVShared::DataFolder = fw::GetFolderItem(String(data_.string()), fw::FolderItem::PathTypeAbsolute);
    ZOVShared::DataFolderPath = String(data_.string());
    fw::testing::Credentials::UseMemory();
    fw::testing::SerialPorts::Set({});
    SettingsSectionList = nullptr;
  }

  void TearDown() override {
    support::CloseAllWindowsAndCheckSeam();
    EXPECT_EQ(Expect::PendingColors(), 0);
    Expect::ClearColors();
    fw::testing::SerialPorts::Clear();
    fw::testing::Credentials::UseSystem();
    SettingsSectionList = nullptr;
    ZOVShared::ResetSharedState();
    fs::remove_all(base_);
  }

  // A preferences file written as the test gives it (plain XML), then read
  // as the program reads its own.
  void WritePrefs(const std::string& dictBody) {
    std::ofstream(prefsFile_) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                 "<plist version=\"1.0\">\n<dict>\n"
                              << dictBody << "</dict>\n</plist>\n";
    OpenPrefs();
  }
  void OpenPrefs() {
    ZOVShared::Prefs = fw::New<plist>(fw::GetFolderItem(String(prefsFile_.string()), fw::FolderItem::PathTypeAbsolute));
  }
  plistDict& Root() { return *ZOVShared::Prefs->root; }

  // The dialog, built and opened as an opener gets it (not shown).
  fw::Ref<Settingsform> Open() {
    if (!ZOVShared::Prefs) OpenPrefs();
    dialog_ = fw::New<Settingsform>();
    return dialog_;
  }

  // The preferences file as Python's plistlib reads it: the repr of each
  // top-level value by key ("<missing>" for a key that is not there).
  struct PlistValues {
    std::map<std::string, std::string> values;
    std::string operator[](const std::string& key) const {
      auto it = values.find(key);
      return it == values.end() ? std::string("<missing>") : it->second;
    }
  };
  PlistValues ReadPlist() const {
    const std::string script =
        "import plistlib,sys\n"
        "d=plistlib.load(open(sys.argv[1],'rb'))\n"
        "for k,v in d.items(): print(k+'\\t'+repr(v).replace('\\n','\\\\n'))\n";
    PlistValues out;
    std::optional<std::string> text = testsupport::RunTool({"python3", "-c", script, prefsFile_.string()});
    if (!text) {
      out.values["<error>"] = "python failed";
      return out;
    }
    std::size_t start = 0;
    while (start < text->size()) {
      std::size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      const std::string line = text->substr(start, end - start);
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos) out.values[line.substr(0, tab)] = line.substr(tab + 1);
      start = end + 1;
    }
    return out;
  }
  std::string PlistValue(const std::string& key) const { return ReadPlist()[key]; }
  bool PrefsFileExists() const { return fs::exists(prefsFile_); }

  // One value of the database through the sqlite3 shell.
  std::string Sql(const std::string& statement) const {
    std::optional<std::string> out = testsupport::RunTool({"sqlite3", (data_ / "ZOVDB.rsd").string(), statement});
    if (!out) return "<sqlite3 failed>";
    std::string s = *out;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }

  static fw::SQLiteDatabase& DB() { return *ZOVShared::DataDB; }

  fs::path base_, data_, prefsFile_;
  fw::Ref<Settingsform> dialog_;
};

}  // namespace settingstest

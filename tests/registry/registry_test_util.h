// Shared set-up of the pickers' tests: the test seam, a data folder under the
// test's HOME and a small real database seeded with the sqlite3 shell
// (Clients with IsManufactur 0, 1 and NULL, Artikel), opened as the run's
// connection.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/RunTool.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/CloseAllWindows.h"
#include "fw/testing_dialogs.h"
#include "prefs/plist.h"
#include "runtime/ZOVShared.h"

namespace regtest {

namespace fs = std::filesystem;

inline const char* kSeed = R"SQL(
CREATE TABLE Clients (ID INTEGER PRIMARY KEY, Name TEXT, Adresse TEXT, Handy TEXT, Code TEXT, IsManufactur INTEGER);
CREATE TABLE Artikel (ID INTEGER PRIMARY KEY, Artikel TEXT, Beschreibung TEXT);
INSERT INTO Clients VALUES (12, 'Meier', 'Bozen', '333', 'M1', 0);
INSERT INTO Clients VALUES (13, 'Adler', 'Meran', '444', 'A1', 1);
INSERT INTO Clients VALUES (14, 'MEIER Hans', 'Brixen', '555', 'M2', NULL);
INSERT INTO Clients VALUES (15, 'Zorn-Berger', 'Lana', '666', 'Z1', 0);
INSERT INTO Clients VALUES (16, 'Locked', 'Eppan', '777', 'L1', 0);
INSERT INTO Artikel VALUES (1, 'Schraube', 'M6 verzinkt');
INSERT INTO Artikel VALUES (2, 'Mutter', 'M6');
CREATE TRIGGER keep_locked BEFORE DELETE ON Clients WHEN old.Name = 'Locked'
  BEGIN SELECT RAISE(ABORT, 'record is locked'); END;
)SQL";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::SetBeepHandler([this] { ++beeps; });
    static int counter = 0;
    folder = fs::path(std::getenv("HOME")) / ("reg" + std::to_string(++counter));
    fs::create_directories(folder);
    const fs::path db = folder / "ZOVDB.rsd";
    ASSERT_TRUE(testsupport::RunTool({"sqlite3", db.string(), kSeed}).has_value());
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(db.string()));
    ASSERT_TRUE(ZOVShared::DataDB->Connect());
    ZOVShared::DataFolder = fw::GetFolderItem(fw::String(folder.string()));
    ZOVShared::DataFolderPath = fw::String(folder.string());
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(fw::String((folder / "prefs.plist").string())));
  }

  void TearDown() override {
    support::CloseAllWindowsAndCheckSeam();
    ZOVShared::DataDB = nullptr;
    ZOVShared::DataFolder = nullptr;
    ZOVShared::DataFolderPath = "";
    ZOVShared::Prefs = nullptr;
  }

  // The first column of the first row of `sql`, run by the sqlite3 shell.
  std::string Shell(const std::string& sql) const {
    auto out = testsupport::RunTool({"sqlite3", (folder / "ZOVDB.rsd").string(), sql});
    std::string s = out ? *out : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }

  fs::path folder;
  int beeps = 0;
};

}  // namespace regtest

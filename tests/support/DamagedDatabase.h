// A database of this program's shape (a `Database` table at version 1.9 and
// 2,000 clients) whose fourth page is then overwritten with 0xFF bytes, so
// that `PRAGMA quick_check` reports it damaged. Made with the sqlite3 shell,
// which cannot damage pages itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fw/Shell.h"

namespace support {

inline void MakeDamagedDatabase(const std::filesystem::path& file) {
  fw::Shell sh;
  sh.SetTimeOut(20000);
  EXPECT_TRUE(sh.Execute(
      "sqlite3", {fw::String(file.string()),
                  fw::String("PRAGMA page_size = 4096; CREATE TABLE Database (ID INTEGER PRIMARY KEY, Version TEXT); "
                             "INSERT INTO Database VALUES (1, '1.9'); CREATE TABLE Clients(ID INTEGER PRIMARY KEY, "
                             "Name TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                             "INSERT INTO Clients (Name) SELECT printf('Kunde %d mit etwas Text', i) FROM n;")}))
      << sh.Result().Utf8();
  EXPECT_EQ(sh.ErrorCode(), 0) << sh.Result().Utf8();
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekp(4096 * 3);
  io << std::string(200, '\xff');
}

}  // namespace support

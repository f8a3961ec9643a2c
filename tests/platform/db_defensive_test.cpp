// Connections are opened defensively: a database file cannot be damaged
// through SQL on the schema, and its schema is not trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"

namespace fs = std::filesystem;
using fw::Ref;
using fw::RecordSet;
using fw::SQLiteDatabase;
using fw::String;

namespace {

fs::path NewFile(const char* name) {
  fs::path p = fs::path(std::getenv("HOME")) / "defensive";
  fs::create_directories(p);
  fs::remove(p / name);
  return p / name;
}

std::int32_t PragmaValue(SQLiteDatabase& db, const char* pragma) {
  Ref<RecordSet> rs = db.SQLSelect(String("PRAGMA ") + pragma);
  EXPECT_TRUE(rs && !rs->EOF()) << db.ErrorMessage().Utf8();
  return rs && !rs->EOF() ? rs->IdxField(1)->IntegerValue() : -1;
}

// Every way a connection comes about gets the same settings.
TEST(SQLiteDefensive, EveryConnectionIsDefensiveAndTrustsNoSchema) {
  fs::path file = NewFile("a.rsd");
  SQLiteDatabase created{String(file.string())};
  ASSERT_TRUE(created.CreateDatabaseFile());
  ASSERT_TRUE(created.SQLExecute("CREATE TABLE t(ID INTEGER PRIMARY KEY, x TEXT)"));

  SQLiteDatabase connected{String(file.string())};
  ASSERT_TRUE(connected.Connect());
  Ref<SQLiteDatabase> reader = connected.OpenReadConnection();
  ASSERT_TRUE(reader);

  for (SQLiteDatabase* db : {&created, &connected, reader.get()}) EXPECT_EQ(PragmaValue(*db, "trusted_schema"), 0);
  // Even with writable_schema switched on the schema table stays read-only.
  for (SQLiteDatabase* db : {&created, &connected}) {
    EXPECT_TRUE(db->SQLExecute("PRAGMA writable_schema = ON"));
    EXPECT_FALSE(db->SQLExecute("UPDATE sqlite_master SET sql = sql"));
    EXPECT_TRUE(db->Error());
  }
}

TEST(SQLiteDefensive, SchemaTableCannotBeWritten) {
  fs::path file = NewFile("b.rsd");
  SQLiteDatabase db{String(file.string())};
  ASSERT_TRUE(db.CreateDatabaseFile());
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE t(ID INTEGER PRIMARY KEY, x TEXT)"));
  db.SQLExecute("PRAGMA writable_schema = ON");
  EXPECT_FALSE(db.SQLExecute("UPDATE sqlite_master SET sql = 'garbage' WHERE name = 't'"));
  EXPECT_TRUE(db.Error());
  EXPECT_FALSE(db.SQLExecute("DELETE FROM sqlite_master"));
  // The table is still whole and usable.
  EXPECT_TRUE(db.SQLExecute("INSERT INTO t (x) VALUES (?)", String("v")));
  EXPECT_EQ(db.IntegrityCheck(), String("ok"));
}

// A view of a foreign file may not reach the connection's internals (the
// pragma tables) when the schema is untrusted.
TEST(SQLiteDefensive, UntrustedSchemaBlocksUnsafeFunctionsInViews) {
  fs::path file = NewFile("c.rsd");
  {
    SQLiteDatabase maker{String(file.string())};
    ASSERT_TRUE(maker.CreateDatabaseFile());
    ASSERT_TRUE(maker.SQLExecute("CREATE VIEW v AS SELECT count(*) AS n FROM pragma_database_list"));
  }
  SQLiteDatabase db{String(file.string())};
  ASSERT_TRUE(db.Connect());
  EXPECT_FALSE(db.SQLSelect("SELECT n FROM v"));
  EXPECT_TRUE(db.Error());
  // Used directly the same table works.
  EXPECT_TRUE(db.SQLSelect("SELECT count(*) FROM pragma_database_list"));
}

}  // namespace

// RecordSet and DatabaseField: navigation, typed reading, Edit/Update.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "fw/Date.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"

namespace fs = std::filesystem;
using fw::ColumnKind;
using fw::Ref;
using fw::RecordSet;
using fw::SQLiteDatabase;
using fw::String;

namespace {

// Clients(ID INTEGER PRIMARY KEY, Name, Bezahlt Boolean, Datum Date, Betrag Double)
// with three rows, plus Orders for joins.
struct Db {
  // Result sets from Select write through this connection and put their failures on it, so tests
  // check db.Error() after a failed RecordSet::Update.
  SQLiteDatabase db;
  Db() {
    // Counts the fixtures of one process, giving each its own directory (rs1, rs2 and so on) under
    // HOME. A new process starts again at 1.
    static int n = 0;
    fs::path dir = fs::path(std::getenv("HOME")) / ("rs" + std::to_string(++n));
    fs::create_directories(dir);
    db.SetDatabaseFile(String((dir / "test.rsd").string()));
    // EXPECT, because gtest's fatal assertions return from the function and cannot be used in a
    // constructor. A failure here is recorded and the test goes on.
    EXPECT_TRUE(db.CreateDatabaseFile());
    // One call runs all the statements. Bezahlt holds 1, 0 and NULL; Datum holds a plain day, NULL
    // and a day with a time. Tests rely on these exact rows and on order 10 being the only one,
    // which belongs to client 1.
    EXPECT_TRUE(db.SQLExecute(
        "CREATE TABLE Clients(ID INTEGER PRIMARY KEY, Name VarChar, Bezahlt Boolean, Datum Date, Betrag Double);"
        "INSERT INTO Clients VALUES (1, 'Anna', 1, '2026-01-31', 10.5), (2, 'Bert', 0, NULL, 0.1),"
        " (3, 'Cora', NULL, '2026-02-01 08:30:00', -3.9);"
        "CREATE TABLE Orders(ID INTEGER PRIMARY KEY, ClientID Integer, Text VarChar);"
        "INSERT INTO Orders VALUES (10, 1, 'first');"))
        << db.ErrorMessage().Utf8();
  }
  // A failed query is recorded together with the SQL error text, and the nil reference is still
  // handed back to the caller.
  Ref<RecordSet> Select(const String& sql) {
    Ref<RecordSet> rs = db.SQLSelect(sql);
    EXPECT_TRUE(rs) << db.ErrorMessage().Utf8();
    return rs;
  }
  // Reads the first column of the first row as text. Queries that fold a table with group_concat
  // or || can thus be checked with one string comparison.
  String Value(const char* sql) { return Select(sql)->IdxField(1)->StringValue(); }
};

}  // namespace

TEST(RecordSet, NavigationAndFieldLookup) {
  Db t;
  Ref<RecordSet> rs = t.Select("SELECT ID, Name FROM Clients ORDER BY ID");
  ASSERT_EQ(rs->RecordCount(), 3);
  EXPECT_FALSE(rs->BOF());
  EXPECT_FALSE(rs->EOF());
  Ref<fw::DatabaseField> name = rs->Field("NAME");  // case-insensitive; follows the current row
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->Name().Exact("Name"));
  std::string seen;
  // The field was fetched once before the loop; it reads whichever row the set stands on, so it
  // need not be fetched again after a move.
  for (; !rs->EOF(); rs->MoveNext()) seen += name->StringValue().Utf8();
  EXPECT_EQ(seen, "AnnaBertCora");
  rs->MoveNext();  // stays at EOF
  EXPECT_TRUE(rs->EOF());
  // With no current row a field is still usable and reads as null and as empty text.
  EXPECT_TRUE(name->StringValue().IsEmpty());
  EXPECT_TRUE(name->IsNull());
  // EOF is one position after the last row, however often MoveNext was called there, so a single
  // step back reaches Cora.
  rs->MovePrevious();
  EXPECT_EQ(name->StringValue(), "Cora");
  rs->MoveFirst();
  // Stepping back from the first row gives BOF alone; BOF and EOF are true together only when
  // there are no rows, as shown below.
  rs->MovePrevious();
  EXPECT_TRUE(rs->BOF());
  EXPECT_FALSE(rs->EOF());
  rs->MoveLast();
  EXPECT_EQ(rs->IdxField(1)->IntegerValue(), 3);

  EXPECT_EQ(rs->FieldCount(), 2);
  EXPECT_TRUE(rs->IdxField(2)->Name().Exact("Name"));
  // Column indexes run from 1 to FieldCount. With two columns, 0 and 3 are out of range and give
  // nil, as an unknown name does.
  EXPECT_FALSE(rs->IdxField(0));
  EXPECT_FALSE(rs->IdxField(3));
  EXPECT_FALSE(rs->Field("Missing"));

  // Names, kinds and count come with an empty result too.
  Ref<RecordSet> none = t.Select("SELECT ID, Bezahlt, Datum FROM Clients WHERE ID > 99");
  EXPECT_EQ(none->RecordCount(), 0);
  EXPECT_TRUE(none->BOF());
  EXPECT_TRUE(none->EOF());
  EXPECT_EQ(none->FieldCount(), 3);
  EXPECT_TRUE(none->IdxField(3)->Name().Exact("Datum"));
  EXPECT_EQ(none->ColumnType(2), ColumnKind::Boolean);
  // MoveLast has no row to go to here and must leave the set at EOF.
  none->MoveLast();
  EXPECT_TRUE(none->EOF());

  rs->Close();
  EXPECT_EQ(rs->RecordCount(), 0);
  EXPECT_TRUE(rs->EOF());
}

TEST(RecordSet, ColumnTypeFollowsTheDeclaredType) {
  Db t;
  // The table stays empty, so the kinds can come only from the declarations. Decimal, the unknown
  // word VarCahr and the undeclared n all give Other.
  ASSERT_TRUE(t.db.SQLExecute(
      "CREATE TABLE k(a Integer, b Double, c Single, d REAL, e Boolean, f Date, g DateTime, h VarChar, i TEXT,"
      " j Binary, k BLOB, l Decimal, m VarCahr, n)"));
  // The star yields the 14 columns a to n and the expression is the fifteenth. An expression has
  // no declared type, so it is Other even though a is an Integer.
  Ref<RecordSet> rs = t.Select("SELECT *, a + 1 FROM k");
  const ColumnKind expected[] = {ColumnKind::Integer, ColumnKind::Floating, ColumnKind::Floating, ColumnKind::Floating,
                                 ColumnKind::Boolean, ColumnKind::Date,     ColumnKind::Date,     ColumnKind::Text,
                                 ColumnKind::Text,    ColumnKind::Blob,     ColumnKind::Blob,     ColumnKind::Other,
                                 ColumnKind::Other,   ColumnKind::Other,    ColumnKind::Other};
  ASSERT_EQ(rs->FieldCount(), 15);
  // Columns count from 1 but the array from 0: column 5, e Boolean, is compared with expected[4].
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(rs->ColumnType(i), expected[i - 1]) << rs->IdxField(i)->Name().Utf8();
}

TEST(RecordSet, TypedReadingIsLocaleFree) {
  Db t;
  // This locale writes a decimal comma, so a locale-dependent conversion would turn 0.1 into
  // "0,1". If it is not installed the test stops, as it could not show anything.
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
  Ref<RecordSet> rs = t.Select(
      "SELECT 0.1, -3.9, '1.5', '12abc', 'Mar', 9007199254740993, '9007199254740993', 1e20, 'Grüße €',"
      " x'00FF41', NULL, 2.0");
  // setlocale acts on the whole process, so it is set back before other tests run. The query ran
  // under the German locale; the readings below run under "C".
  std::setlocale(LC_ALL, "C");
  auto f = [&](int i) { return rs->IdxField(i); };
  EXPECT_EQ(f(1)->StringValue(), "0.1");
  EXPECT_EQ(f(1)->DoubleValue(), 0.1);
  EXPECT_EQ(f(2)->IntegerValue(), -3);  // truncated toward zero
  EXPECT_EQ(f(3)->DoubleValue(), 1.5);
  // A number is read from the start of the text as far as it goes: '12abc' gives 12, and 'Mar' has
  // no leading digits and gives 0.
  EXPECT_EQ(f(4)->IntegerValue(), 12);
  EXPECT_EQ(f(5)->IntegerValue(), 0);
  // The value is 2^53 + 1, which a double cannot hold. A detour through double would give
  // 9007199254740992, for the stored integer and for the text alike.
  EXPECT_EQ(f(6)->Int64Value(), 9007199254740993);
  EXPECT_EQ(f(7)->Int64Value(), 9007199254740993);
  EXPECT_EQ(f(6)->Value().Type(), fw::Variant::Kind::Int64);
  EXPECT_EQ(f(8)->StringValue(), "1e+20");
  EXPECT_TRUE(f(9)->StringValue().Exact("Grüße €"));
  // The length is given because the data starts with a zero byte, which would end a C string. The
  // literal is split so that the A is not taken as a further hex digit of the escape.
  EXPECT_EQ(f(10)->BlobValue(), std::string("\0\xff" "A", 3));
  EXPECT_TRUE(f(11)->IsNull());
  EXPECT_TRUE(f(11)->Value().IsNull());
  EXPECT_EQ(f(11)->StringValue(), "");
  EXPECT_EQ(f(12)->StringValue(), "2");
}

TEST(RecordSet, BooleanContract) {
  Db t;
  ASSERT_TRUE(t.db.SQLExecute("CREATE TABLE b(ID INTEGER PRIMARY KEY, Flag Boolean, Plain Integer, Txt VarChar)"));
  struct Case {
    const char* stored;  // SQL literal
    const char* flagText;  // StringValue in the BOOLEAN column
    const char* plainText;  // in an INTEGER column
    bool value;      // BooleanValue of all three
    bool textValue;  // in the VarChar column, where numbers are stored as text
  };
  // Boolean and Integer columns turn the text '1' into the number 1, so it reads like a stored 1.
  // The VarChar column turns 2 into the text '2', which is neither "1" nor "true" and so is false
  // there, while the number 2 is true in the other two columns.
  const Case cases[] = {
      {"1", "true", "1", true, true},          {"0", "false", "0", false, false},
      {"NULL", "", "", false, false},          {"'1'", "true", "1", true, true},
      {"'0'", "false", "0", false, false},     {"'true'", "true", "true", true, true},
      {"'TRUE'", "TRUE", "TRUE", true, true},  {"'False'", "False", "False", false, false},
      {"'yes'", "yes", "yes", false, false},   {"2", "2", "2", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The literal is pasted into the SQL, not bound, because it carries its own quotes or is the
    // word NULL. One row with ID 1 is replaced for each case.
    ASSERT_TRUE(t.db.SQLExecute(String("DELETE FROM b; INSERT INTO b VALUES (1, ") + c.stored + ", " + c.stored +
                                ", " + c.stored + ")"));
    Ref<RecordSet> rs = t.Select("SELECT Flag, Plain, Txt FROM b");
    // Letter case counts here: a stored 1 must read as "true" in lower case, while a stored 'TRUE'
    // keeps its capitals.
    EXPECT_TRUE(rs->Field("Flag")->StringValue().Exact(c.flagText));
    EXPECT_TRUE(rs->Field("Plain")->StringValue().Exact(c.plainText));
    EXPECT_EQ(rs->Field("Flag")->BooleanValue(), c.value);
    EXPECT_EQ(rs->Field("Plain")->BooleanValue(), c.value);
    EXPECT_EQ(rs->Field("Txt")->BooleanValue(), c.textValue);
  }

  // The setter stores 1/0, so both `= 1` in SQL and the "true" text test hold.
  for (bool v : {true, false}) {
    // The row left by the last case, holding 2 in each column, is set to true and then to false.
    Ref<RecordSet> rs = t.Select("SELECT * FROM b");
    ASSERT_TRUE(rs->Edit());
    rs->Field("Flag")->SetBooleanValue(v);
    rs->Field("Txt")->SetBooleanValue(v);
    ASSERT_TRUE(rs->Update()) << t.db.ErrorMessage().Utf8();
    EXPECT_EQ(t.Value("SELECT count(*) FROM b WHERE Flag = 1 AND Txt = 1").Utf8(), v ? "1" : "0");
    // The same setter value takes the type of its column: a number in Flag, text in Txt. The two
    // type names joined give "integertext".
    EXPECT_EQ(t.Value("SELECT typeof(Flag) || typeof(Txt) FROM b"), "integertext");
    // A new query shows what reached the database, not what rs keeps for its row.
    Ref<RecordSet> back = t.Select("SELECT Flag FROM b");
    EXPECT_TRUE(back->Field("flag")->StringValue().Exact(v ? "true" : "false"));
    EXPECT_EQ(back->Field("flag")->BooleanValue(), v);
  }
}

TEST(RecordSet, DateFieldRoundTrip) {
  Db t;
  // Reading: SQL date texts only, impossible days are no date.
  struct Case {
    const char* stored;
    const char* date;  // SQLDateTime of the result, nullptr for nil
  };
  // 2024 is a leap year and 2026 is not, which decides the two 29 February cases. Missing seconds
  // read as 0 and a fraction is cut off. One extra character refuses the whole text, and a bare
  // number is no date.
  const Case cases[] = {
      {"'2026-01-31'", "2026-01-31 00:00:00"},         {"'2026-02-01 08:30:00'", "2026-02-01 08:30:00"},
      {"'2024-02-29T23:59'", "2024-02-29 23:59:00"},   {"'2026-03-05 10:11:12.345'", "2026-03-05 10:11:12"},
      {"'2026-02-29'", nullptr},                       {"'2026-13-01'", nullptr},
      {"'0000-00-00'", nullptr},                       {"'31.01.2026'", nullptr},
      {"'2026-01-31x'", nullptr},                      {"''", nullptr},
      {"NULL", nullptr},                               {"20260131", nullptr},
  };
  for (const Case& c : cases) {
    // The column is a plain expression without a declared type, so DateValue has to work from the
    // stored value alone.
    Ref<fw::Date> d = t.Select(String("SELECT ") + c.stored)->IdxField(1)->DateValue();
    if (!c.date) {
      EXPECT_FALSE(d) << c.stored;
      continue;
    }
    ASSERT_TRUE(d) << c.stored;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d->Year(), d->Month(), d->Day(), d->Hour(),
                  d->Minute(), d->Second());
    EXPECT_STREQ(buf, c.date) << c.stored;
  }

  // Writing: a day as "YYYY-MM-DD", a moment with its time; nil as NULL.
  Ref<RecordSet> rs = t.Select("SELECT ID, Datum FROM Clients ORDER BY ID");
  // Each row needs an Edit of its own, because moving to another row ends the edit mode.
  ASSERT_TRUE(rs->Edit());
  rs->Field("Datum")->SetDateValue(fw::New<fw::Date>(2026, 12, 24));
  ASSERT_TRUE(rs->Update());
  rs->MoveNext();
  ASSERT_TRUE(rs->Edit());
  // On this day clocks in Central Europe jump from 02:00 to 03:00, so 02:30:05 does not exist
  // there as local time. It must still be written and read back unchanged.
  rs->Field("Datum")->SetDateValue(fw::New<fw::Date>(2026, 3, 29, 2, 30, 5));
  ASSERT_TRUE(rs->Update());
  rs->MoveNext();
  ASSERT_TRUE(rs->Edit());
  rs->Field("Datum")->SetDateValue(nullptr);
  ASSERT_TRUE(rs->Update());
  // group_concat skips NULL values, so ifnull makes the third row show up in the result.
  EXPECT_EQ(t.Value("SELECT group_concat(ifnull(Datum, 'NULL'), '|') FROM Clients"),
            "2026-12-24|2026-03-29 02:30:05|NULL");
  Ref<fw::Date> back = t.Select("SELECT Datum FROM Clients WHERE ID = 2")->Field("Datum")->DateValue();
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, fw::Date(2026, 3, 29, 2, 30, 5));
}

TEST(RecordSet, EditUpdateWritesTheChangedColumnsOfTheRow) {
  Db t;
  Ref<RecordSet> rs = t.Select("SELECT * FROM Clients WHERE ID = 2");
  ASSERT_TRUE(rs->Edit());
  // The quotes and the semicolon would break an SQL statement that had the text pasted into it;
  // they must arrive as they are.
  rs->Field("Name")->SetStringValue("Bert O'Brien; \"x\"");
  rs->Field("Betrag")->SetDoubleValue(1234.5);
  EXPECT_TRUE(rs->Field("Name")->StringValue().Exact("Bert O'Brien; \"x\""));  // visible before Update
  ASSERT_TRUE(rs->Update()) << t.db.ErrorMessage().Utf8();
  EXPECT_FALSE(t.db.Error());
  // Bezahlt was not set and must still be 0 next to the two changed columns.
  EXPECT_TRUE(t.Value("SELECT Name || '|' || Betrag || '|' || Bezahlt FROM Clients WHERE ID = 2")
                  .Exact("Bert O'Brien; \"x\"|1234.5|0"));
  EXPECT_EQ(t.Value("SELECT group_concat(Name) FROM Clients WHERE ID <> 2"), "Anna,Cora");

  // Moving away or editing again drops unsaved changes.
  ASSERT_TRUE(rs->Edit());
  rs->Field("Name")->SetStringValue("dropped");
  // The result has a single row, so this lands on the same row again and still drops the edit.
  rs->MoveFirst();
  EXPECT_TRUE(rs->Field("Name")->StringValue().Exact("Bert O'Brien; \"x\""));
  EXPECT_FALSE(rs->Update());  // no Edit open
  EXPECT_TRUE(t.db.Error());

  // Setting outside edit mode changes nothing and says so.
  rs->Field("Name")->SetStringValue("no edit");
  EXPECT_TRUE(t.db.Error());
  EXPECT_TRUE(rs->Field("Name")->StringValue().Exact("Bert O'Brien; \"x\""));

  // A table without a declared key is written through its rowid; a
  // WITHOUT ROWID table through its single primary key.
  ASSERT_TRUE(t.db.SQLExecute("CREATE TABLE plain(a, b); INSERT INTO plain VALUES (1, 'x'), (1, 'y');"
                              "CREATE TABLE keyed(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
                              "INSERT INTO keyed VALUES ('p', 1), ('q', 2);"));
  // Both rows have a = 1, so only the selected rowid tells them apart; the update must change the
  // second one alone.
  rs = t.Select("SELECT rowid, a, b FROM plain WHERE b = 'y'");
  ASSERT_TRUE(rs->Edit());
  rs->Field("A")->SetIntegerValue(5);
  ASSERT_TRUE(rs->Update()) << t.db.ErrorMessage().Utf8();
  EXPECT_EQ(t.Value("SELECT group_concat(a || b) FROM plain"), "1x,5y");
  rs = t.Select("SELECT * FROM keyed WHERE k = 'q'");
  ASSERT_TRUE(rs->Edit());
  rs->Field("v")->SetValue(fw::Variant("zwei"));
  ASSERT_TRUE(rs->Update()) << t.db.ErrorMessage().Utf8();
  EXPECT_EQ(t.Value("SELECT group_concat(k || v) FROM keyed"), "p1,qzwei");

  // DeleteRecord removes the current row; the next becomes current.
  rs = t.Select("SELECT ID, Name FROM Clients ORDER BY ID");
  rs->MoveNext();
  ASSERT_TRUE(rs->DeleteRecord()) << t.db.ErrorMessage().Utf8();
  EXPECT_EQ(rs->RecordCount(), 2);
  // The set already stands on the following row after a delete, so a loop that deletes rows must
  // not call MoveNext as well.
  EXPECT_EQ(rs->Field("Name")->StringValue(), "Cora");
  EXPECT_EQ(t.Value("SELECT group_concat(ID) FROM Clients"), "1,3");
}

TEST(RecordSet, UpdateIsRefusedWithoutOneTableAndItsKey) {
  Db t;
  struct Case {
    const char* sql;
    const char* column;
    const char* inMessage;
  };
  // Each query lacks one thing a write needs: the join has two tables, the second leaves out the
  // ID, Big is an expression although the ID is there, and the last has no table.
  const Case cases[] = {
      {"SELECT c.ID, c.Name, o.Text FROM Clients c JOIN Orders o ON o.ClientID = c.ID", "Name", "joins"},
      {"SELECT Name, Betrag FROM Clients WHERE ID = 1", "Name", "primary key"},
      {"SELECT ID, upper(Name) AS Big FROM Clients WHERE ID = 1", "Big", "computed"},
      {"SELECT 1 AS one", "one", "no table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    Ref<RecordSet> rs = t.Select(c.sql);
    // Edit and the setter still succeed for such a result; the refusal comes from Update.
    ASSERT_TRUE(rs->Edit());
    rs->Field(c.column)->SetStringValue("changed");
    EXPECT_FALSE(rs->Update());
    EXPECT_TRUE(t.db.Error());
    EXPECT_NE(t.db.ErrorMessage().Utf8().find(c.inMessage), std::string::npos) << t.db.ErrorMessage().Utf8();
    EXPECT_NE(rs->Field(c.column)->StringValue(), "changed");  // the row is back as stored
  }
  EXPECT_EQ(t.Value("SELECT group_concat(Name) FROM Clients"), "Anna,Bert,Cora");

  // A closed connection cannot take the write either.
  Ref<RecordSet> rs = t.Select("SELECT * FROM Clients WHERE ID = 1");
  t.db.Close();
  // Edit works without an open connection, since the rows are already held by the set; the write
  // in Update is what fails.
  ASSERT_TRUE(rs->Edit());
  rs->Field("Name")->SetStringValue("late");
  EXPECT_FALSE(rs->Update());
  EXPECT_TRUE(t.db.Error());
}

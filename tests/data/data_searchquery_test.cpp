// The month of a search compared as a number: the statement text, the value
// bound as an integer, and on a real database rows stored with "3" and with
// "03" both found; what is no month adds no condition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/FilterQuery.h"
#include "data/SearchQuery.h"
#include "fw/FolderItem.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"

namespace {

TEST(SearchQueryMonth, TheMonthIsComparedAsANumber) {
  struct Case {
    const char* month;
    const char* statement;  // "" no condition
  };
  const Case cases[] = {
      {"03", "SELECT * FROM Docs WHERE Jahr = ? AND CAST(Monat AS INTEGER) = ?"},
      {"3", "SELECT * FROM Docs WHERE Jahr = ? AND CAST(Monat AS INTEGER) = ?"},
      {" 12", "SELECT * FROM Docs WHERE Jahr = ? AND CAST(Monat AS INTEGER) = ?"},
      {"0", "SELECT * FROM Docs WHERE Jahr = ?"},
      {"13", "SELECT * FROM Docs WHERE Jahr = ?"},
      {"", "SELECT * FROM Docs WHERE Jahr = ?"},
      {"3'; DROP TABLE Docs", "SELECT * FROM Docs WHERE Jahr = ?"},
  };
  for (const Case& c : cases) {
    SearchQuery q;
    q.Add(SearchQuery::Column::Jahr, fw::String("2015"));
    q.AddMonth(c.month);
    EXPECT_EQ(q.Statement().Utf8(), c.statement) << c.month;
    if (q.Conditions().size() == 2) {
      EXPECT_EQ(q.Values()[1].Type(), fw::Variant::Kind::Int64);
    }
  }

  fw::SQLiteDatabase db(fw::String(std::string(std::getenv("HOME")) + "/months.sqlite"));
  ASSERT_TRUE(db.CreateDatabaseFile());
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE Docs (ID INTEGER PRIMARY KEY, Jahr TEXT, Monat TEXT)"));
  for (const char* m : {"3", "03", "13", "11", "", "x"})
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Docs (Jahr, Monat) VALUES ('2015', ?)", fw::String(m)));
  SearchQuery q;
  q.Add(SearchQuery::Column::Jahr, fw::String("2015"));
  q.AddMonth("03");
  q.SetNewestFirst(true);
  fw::Ref<fw::RecordSet> rs = q.Run(db);
  ASSERT_TRUE(rs);
  std::string ids;
  for (; !rs->EOF(); rs->MoveNext()) ids += rs->Field("ID")->StringValue().Utf8() + ",";
  EXPECT_EQ(ids, "2,1,");
}

// A column that holds a text, or none (NULL and "" alike), takes no value;
// the list orders compare the number as a whole number.
TEST(SearchQueryList, FilledBlankAndTheListOrders) {
  fw::SQLiteDatabase db(fw::String(std::string(std::getenv("HOME")) + "/lists.sqlite"));
  ASSERT_TRUE(db.CreateDatabaseFile());
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE Docs (ID INTEGER PRIMARY KEY, Nummer TEXT, KundeID TEXT, Doctyp TEXT, "
                            "Jahr TEXT, Faellig TEXT, bezahltam TEXT)"));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Docs VALUES (1, '10', '2', 'Rechnung', '2026', '01.02.2026', NULL),"
                            "(2, '9', '1', 'Rechnung', '2026', '', ''), (3, '2', '2', 'Angebot', '2026', NULL, ''),"
                            "(4, '11', '1', 'Rechnung', '2026', '01.03.2026', '05.03.2026')"));
  struct Case {
    FilterQuery::Order order;
    bool dueOnly, unpaidOnly;
    const char* ids;
  } cases[] = {
      {FilterQuery::Order::Number, false, false, "3,2,1,4,"},
      {FilterQuery::Order::ClientThenNumber, false, false, "2,4,3,1,"},
      {FilterQuery::Order::TypeThenNumber, false, false, "3,2,1,4,"},
      {FilterQuery::Order::Number, true, false, "1,4,"},
      {FilterQuery::Order::Number, true, true, "1,"},
      {FilterQuery::Order::Number, false, true, "3,2,1,"},
  };
  for (const Case& c : cases) {
    FilterQuery q;
    q.where.AddNumber(SearchQuery::Column::Jahr, 2026);
    if (c.dueOnly) q.where.AddFilled(SearchQuery::Column::Faellig);
    if (c.unpaidOnly) q.where.AddBlank(SearchQuery::Column::Bezahltam);
    q.order = c.order;
    EXPECT_EQ(q.Values().size(), 1u);
    fw::Ref<fw::RecordSet> rs = q.Run(db);
    ASSERT_TRUE(rs) << q.Statement().Utf8();
    std::string ids;
    for (; !rs->EOF(); rs->MoveNext()) ids += rs->Field("ID")->StringValue().Utf8() + ",";
    EXPECT_EQ(ids, c.ids) << q.Statement().Utf8();
  }
}

}  // namespace

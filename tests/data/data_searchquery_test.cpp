// The month of a search compared as a number: the statement text, the value
// bound as an integer, and on a real database rows stored with "3" and with
// "03" both found; what is no month adds no condition. A date searched for
// finds the documents whose stored date names that day with any separator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/FilterQuery.h"
#include "data/SearchQuery.h"
#include "fw/FolderItem.h"
#include "fw/RecordSet.h"
#include "fw/Locale.h"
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

// The day typed as "19.12.2026" or "19/12/2026" finds the documents of that
// day whichever locale wrote them, under every locale; a text that is no
// date is compared as it stands, a day typed without leading zeros finds
// none of the stored (padded) texts.
TEST(SearchQueryDate, ADateFindsItsDayStoredWithAnySeparator) {
  fw::SQLiteDatabase db(fw::String(std::string(std::getenv("HOME")) + "/dates.sqlite"));
  ASSERT_TRUE(db.CreateDatabaseFile());
  ASSERT_TRUE(db.SQLExecute("CREATE TABLE Docs (ID INTEGER PRIMARY KEY, Datum TEXT, Faellig TEXT)"));
  ASSERT_TRUE(db.SQLExecute("INSERT INTO Docs VALUES (1, '19.12.2026', '19/01/2027'), (2, '19/12/2026', ''),"
                            "(3, '19-12-2026', '19.01.2027'), (4, '20.12.2026', ''), (5, 'bald', '')"));
  struct Case {
    SearchQuery::Column column;
    const char* typed;
    const char* condition;
    const char* ids;
  } cases[] = {
      {SearchQuery::Column::Datum, "19.12.2026", "Datum IN (?, ?, ?)", "1,2,3,"},
      {SearchQuery::Column::Datum, "19/12/2026", "Datum IN (?, ?, ?)", "1,2,3,"},
      {SearchQuery::Column::Faellig, "19.01.2027", "Faellig IN (?, ?, ?)", "1,3,"},
      {SearchQuery::Column::Datum, "19.12.26", "Datum IN (?, ?, ?)", ""},
      {SearchQuery::Column::Datum, "bald", "Datum = ?", "5,"},
      {SearchQuery::Column::Datum, "19.12.2026' OR '1'='1", "Datum = ?", ""},
  };
  for (const char* locale : {"de_DE.UTF-8", "it_IT.UTF-8", "C.UTF-8"}) {
    ASSERT_TRUE(fw::Locale::Override(locale));
    for (const Case& c : cases) {
      SearchQuery q;
      q.AddDate(c.column, c.typed);
      EXPECT_EQ(q.ConditionText().Utf8(), c.condition) << locale << " " << c.typed;
      fw::Ref<fw::RecordSet> rs = q.Run(db);
      ASSERT_TRUE(rs) << q.Statement().Utf8();
      std::string ids;
      for (; !rs->EOF(); rs->MoveNext()) ids += rs->Field("ID")->StringValue().Utf8() + ",";
      EXPECT_EQ(ids, c.ids) << locale << " " << c.typed;
    }
    SearchQuery none;
    none.AddDate(SearchQuery::Column::Datum, "");
    EXPECT_TRUE(none.IsEmpty());
  }
  fw::Locale::Reset();
}

}  // namespace

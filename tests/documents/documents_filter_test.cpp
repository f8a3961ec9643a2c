// The document filter the client charts ask for: a structured query (the
// columns to read, checked and quoted, criteria as a SearchQuery with bound
// values), never SQL text.
#include "data/FilterQuery.h"
#include "documents_view_fixture.h"

namespace doctest {
namespace {

TEST(Filter, TheQueryIsStructuredAndItsValuesBound) {
  FilterQuery q;
  EXPECT_TRUE(q.Statement().IsEmpty());
  q.columns = {"ID", "Nummer", "Datum", "Gesamtbetrag", "Totale"};
  q.where.Add(SearchQuery::Column::KundeID, String("5' OR 1=1 --"));
  q.where.AddMonth("3");
  EXPECT_EQ(q.Statement().Utf8(), "SELECT \"ID\", \"Nummer\", \"Datum\", \"Gesamtbetrag\", \"Totale\" FROM Docs WHERE " +
                                      q.where.ConditionText().Utf8());
  EXPECT_EQ(q.Statement().Utf8().find("OR 1=1"), std::string::npos);
  ASSERT_EQ(q.Values().size(), 2u);
  EXPECT_EQ(q.Values()[0].StringValue().Utf8(), "5' OR 1=1 --");
  // A column that is no plain name makes no statement at all.
  q.columns.push_back("Nummer\" FROM Clients --");
  EXPECT_TRUE(q.Statement().IsEmpty());
}

TEST_F(ViewTest, TheChartFilterRunsOnTheChartColumnsWithItsValuesBound) {
  FilterQuery q;
  q.columns = {"ID", "Nummer", "Datum", "Gesamtbetrag", "Totale"};
  q.where.Add(SearchQuery::Column::Jahr, String("2015"));
  q.where.AddMonth(One("SELECT Monat FROM Docs WHERE Jahr = '2015' ORDER BY ID LIMIT 1"));
  fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->FieldCount(), 5);
  EXPECT_FALSE(rs->EOF());
  q.where.Clear();
  q.where.Add(SearchQuery::Column::Jahr, String("2015' OR '1' = '1"));
  rs = q.Run(*ZOVShared::DataDB);
  ASSERT_TRUE(rs);
  EXPECT_TRUE(rs->EOF());
}

}  // namespace
}  // namespace doctest

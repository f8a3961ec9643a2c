// The document filter the client charts ask for: a structured query (a base
// selection from a fixed list, criteria as a SearchQuery with bound values),
// never SQL text; in any view but "Kunden Grafiken" no window is shown, and
// a window closed without a search hands back no criteria of an earlier one.
#include "documents/FilterQuery.h"
#include "documents_view_fixture.h"

namespace doctest {
namespace {

TEST(Filter, TheQueryIsStructuredAndItsValuesBound) {
  FilterQuery q;
  EXPECT_TRUE(q.Statement().IsEmpty());
  q.base = FilterQuery::Selection::ChartColumns;
  q.criteria.Add(SearchQuery::Column::KundeID, String("5' OR 1=1 --"));
  q.criteria.AddMonth("3");
  EXPECT_EQ(q.Statement().Utf8(), "SELECT ID, Nummer, Datum, Gesamtbetrag, Totale FROM Docs WHERE " +
                                      q.criteria.ConditionText().Utf8());
  EXPECT_EQ(q.Statement().Utf8().find("OR 1=1"), std::string::npos);
  ASSERT_EQ(q.Values().size(), 2u);
  EXPECT_EQ(q.Values()[0].StringValue().Utf8(), "5' OR 1=1 --");
}

TEST_F(ViewTest, TheChartFilterCarriesTheSearchWindowsCriteria) {
  SearchSQL.Add(SearchQuery::Column::Doctyp, String("Rechnung"));  // an earlier search
  View().CurrentTyp = "Rechnung";
  EXPECT_TRUE(View().Get_SQLStatement().IsEmpty());
  View().CurrentTyp = "Kunden Grafiken";
  // The host's search window is closed without a search: no criteria of
  // the earlier one are taken over.
  EXPECT_TRUE(View().Get_SQLStatement().IsEmpty());
  EXPECT_TRUE(FilterSQL.IsEmpty());

  // What a search hands back runs on the chart columns, values bound.
  FilterQuery q;
  q.base = FilterQuery::Selection::ChartColumns;
  q.criteria.Add(SearchQuery::Column::Jahr, String("2015"));
  q.criteria.AddMonth(One("SELECT Monat FROM Docs WHERE Jahr = '2015' ORDER BY ID LIMIT 1"));
  fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->FieldCount(), 5);
  EXPECT_FALSE(rs->EOF());
  q.criteria.Clear();
  q.criteria.Add(SearchQuery::Column::Jahr, String("2015' OR '1' = '1"));
  rs = q.Run(*ZOVShared::DataDB);
  ASSERT_TRUE(rs);
  EXPECT_TRUE(rs->EOF());
}

}  // namespace
}  // namespace doctest

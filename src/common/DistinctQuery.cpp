/*
 * Builds, without running it, the SQL that lists a column's distinct values in first-row order,
 * after one query of the index list has decided between two forms of it.
 */
#include "common/DistinctQuery.h"

#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

namespace {

// Whether some index of `table` has `column` as its first column.
bool LeadingIndex(fw::SQLiteDatabase& db, const fw::String& table, const fw::String& column) {
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(
      "SELECT count(*) FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii"
      " WHERE ii.seqno = 0 AND ii.name = ? COLLATE NOCASE",
      table, column);
  // A failed query counts as no index, which leads to the plain statement.
  return rs && !db.Error() && !rs->EOF() && rs->IdxField(1)->IntegerValue() > 0;
}

}  // namespace

fw::String OrderedDistinctQuery(fw::SQLiteDatabase& db, const fw::String& table, const fw::String& column) {
  const fw::String t = fw::QuoteIdentifier(table);
  const fw::String c = t + "." + fw::QuoteIdentifier(fw::Trim(column));
  if (!LeadingIndex(db, table, fw::Trim(column))) return "SELECT DISTINCT " + c + " FROM " + t;
  // Column values b, a, b, NULL in rowids 1 to 4 make y yield a, b and a closing NULL that ends
  // the recursion; f pairs a with 2, b with 1 and NULL with 4, so the result reads b, a, NULL.
  return "WITH RECURSIVE y(v) AS ("
         " SELECT (SELECT " + c + " FROM " + t + " WHERE " + c + " IS NOT NULL ORDER BY " + c + " LIMIT 1)"
         " UNION ALL"
         " SELECT (SELECT " + c + " FROM " + t + " WHERE " + c + " > y.v ORDER BY " + c + " LIMIT 1) FROM y"
         " WHERE y.v IS NOT NULL),"
         " f(v, first) AS ("
         " SELECT v, (SELECT rowid FROM " + t + " WHERE " + c + " = y.v ORDER BY rowid LIMIT 1) FROM y"
         " WHERE v IS NOT NULL"
         " UNION ALL"
         " SELECT NULL, (SELECT rowid FROM " + t + " WHERE " + c + " IS NULL ORDER BY rowid LIMIT 1))"
         " SELECT v FROM f WHERE first IS NOT NULL ORDER BY first";
}

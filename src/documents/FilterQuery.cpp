/*
 * Builds one SELECT on `Docs` from the base columns and the criteria and runs it. Statement and
 * values come from the same criteria, so placeholders and bound values stay in step.
 */
#include "documents/FilterQuery.h"

#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"

FilterQuery FilterSQL;

fw::String FilterQuery::Statement() const {
  if (IsEmpty()) return {};
  const char* columns = base == Selection::ChartColumns ? "ID, Nummer, Datum, Gesamtbetrag, Totale" : "*";
  fw::String sql = fw::String("SELECT ") + columns + " FROM Docs WHERE " + criteria.ConditionText();
  if (criteria.NewestFirst()) sql += " ORDER BY ID DESC";
  return sql;
}

fw::Ref<fw::RecordSet> FilterQuery::Run(fw::SQLiteDatabase& db) const {
  if (IsEmpty()) return nullptr;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(Statement(), Values());
  if (db.Error()) return nullptr;
  return rs;
}

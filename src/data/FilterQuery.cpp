/*
 * Builds one SELECT over Docs from the column list, the criteria in `where` and an ORDER BY picked
 * from fixed texts. Run takes the text from Statement and the values from `where`, so both must
 * follow the same criteria in the same order. An empty text ends Run before the database is
 * touched.
 */
#include "data/FilterQuery.h"

#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"

namespace {

// A column name of the base query: letters, digits and "_" only.
bool PlainName(const fw::String& name) {
  const std::string& t = name.Utf8();
  if (t.empty()) return false;
  for (char c : t)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

fw::String FilterQuery::Statement() const {
  if (IsEmpty()) return {};
  fw::String list;
  for (const fw::String& c : columns) {
    // One refused name gives up the whole statement: the quotes added below are not escaped, so a
    // name holding a quote must not reach them.
    if (!PlainName(c)) return {};
    if (!list.IsEmpty()) list += ", ";
    list += "\"" + c + "\"";
  }
  if (list.IsEmpty()) list = "*";
  fw::String sql = "SELECT " + list + " FROM Docs WHERE " + where.ConditionText();
  switch (order) {
    case Order::None:
      if (where.NewestFirst()) sql += " ORDER BY ID DESC";
      break;
    case Order::Number: sql += " ORDER BY CAST(Nummer AS INTEGER)"; break;
    case Order::ClientThenNumber: sql += " ORDER BY KundeID, CAST(Nummer AS INTEGER)"; break;
    case Order::TypeThenNumber: sql += " ORDER BY Doctyp, CAST(Nummer AS INTEGER)"; break;
  }
  return sql;
}

fw::Ref<fw::RecordSet> FilterQuery::Run(fw::SQLiteDatabase& db) const {
  const fw::String sql = Statement();
  if (sql.IsEmpty()) return nullptr;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(sql, Values());
  if (db.Error()) return nullptr;
  return rs;
}


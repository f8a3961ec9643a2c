/*
 * Decides through the database's own catalogue whether a table may be changed, and rebuilds it
 * without one column. UserTableColumns is the gate: DropUserTableColumn asks it first and builds
 * its statements from the column names it returns, not from the caller's spelling. The rebuild
 * then runs as a fixed list of statements inside one transaction.
 */
#include "documents/UserTables.h"

#include "common/TextConversions.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Transaction.h"
#include "runtime/ZOVShared.h"
#include "windows/Inputwindow.h"

namespace {

// Compared by position; DropUserTableColumn relies on this when it starts the user columns at
// index 4.
const char* const kLeading[] = {"ID", "Jahr", "Monat", "Datum"};

bool IsProgramTable(const fw::String& name) {
  // SQLite keeps this prefix for its own tables; the name is lowered first so that "SQLITE_" is
  // caught too.
  if (TextStartsWith(fw::Lowercase(name), "sqlite_")) return true;
  for (const fw::String& t : Inputwindow::ProgramTables())
    if (t == name) return true;  // case ignored, as SQLite does for names
  return false;
}

}  // namespace

// Example: a"b becomes "a""b", so a quotation mark in a name cannot end the identifier early.
fw::String QuotedIdentifier(const fw::String& name) { return "\"" + fw::ReplaceAllExact(name, "\"", "\"\"") + "\""; }

std::vector<fw::String> UserTableColumns(fw::SQLiteDatabase& db, const fw::String& table) {
  std::vector<fw::String> columns;
  if (table.IsEmpty() || IsProgramTable(table)) return columns;
  // Both counts use the one bound name. The first must be at least 1, the second exactly 1; a view
  // of that name counts 0 there and is refused.
  fw::Ref<fw::RecordSet> listed = db.SQLSelect(
      "SELECT (SELECT count(*) FROM Tabellen WHERE Name = ?1 COLLATE NOCASE), "
      "(SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE)",
      table);
  if (!listed || db.Error() || listed->EOF() || listed->IdxField(1)->IntegerValue() < 1 ||
      listed->IdxField(2)->IntegerValue() != 1)
    return columns;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT name FROM pragma_table_info(?) ORDER BY cid", table);
  if (!rs || db.Error()) return columns;
  for (; !rs->EOF(); rs->MoveNext()) columns.push_back(rs->IdxField(1)->StringValue());
  bool leading = columns.size() >= 4;
  for (std::size_t i = 0; leading && i < 4; ++i) leading = columns[i] == fw::String(kLeading[i]);
  if (!leading) columns.clear();
  return columns;
}

fw::String FreeTableName(fw::SQLiteDatabase& db, const fw::String& base) {
  for (int n = 1;; ++n) {
    const fw::String name = n == 1 ? base : base + "_" + fw::Str(n);
    fw::Ref<fw::RecordSet> rs =
        db.SQLSelect("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE", name);
    // An empty name reports a failed query, so callers must test for it before using the result.
    if (!rs || db.Error()) return fw::String();
    if (!rs->EOF() && rs->IdxField(1)->IntegerValue() == 0) return name;
  }
}

bool DropUserTableColumn(fw::SQLiteDatabase& db, const fw::String& table, const fw::String& column) {
  const std::vector<fw::String> columns = UserTableColumns(db, table);
  // Four leading columns and two user columns make 6; with 5, the removal would leave no user
  // column.
  if (columns.size() < 6) return false;  // no user column, or only one
  std::vector<fw::String> kept;
  bool found = false;
  for (std::size_t i = 4; i < columns.size(); ++i) {
    if (columns[i] == column) found = true;
    else kept.push_back(columns[i]);
  }
  if (!found) return false;

  // ID is copied along with the rest, so the rows keep their numbers. The user columns are all
  // declared as VarChar.
  fw::String definitions = "ID INTEGER, Jahr VarChar, Monat VarChar, Datum VarChar";
  fw::String copied = "ID, Jahr, Monat, Datum";
  for (const fw::String& c : kept) {
    definitions += ", " + QuotedIdentifier(c) + " VarChar";
    copied += ", " + QuotedIdentifier(c);
  }
  fw::Transaction t(db);
  if (!t.Active()) {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  }
  // Named inside the transaction, so no other table can take the names first.
  const fw::String fresh = FreeTableName(db, "TMP");
  // The bases differ, so the two names cannot collide although neither table exists yet: one gives
  // TMP or TMP_2, the other tmp1 or tmp1_2.
  const fw::String old = FreeTableName(db, "tmp1");
  if (fresh.IsEmpty() || old.IsEmpty()) {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  }
  // The order is fixed: the rows are copied while the old table still has its name, that name must
  // be free before the new table can take it, and the old table is dropped last.
  const fw::String statements[] = {
      "CREATE TABLE " + QuotedIdentifier(fresh) + " (" + definitions + ", PRIMARY KEY(ID))",
      "INSERT INTO " + QuotedIdentifier(fresh) + " (" + copied + ") SELECT " + copied + " FROM " +
          QuotedIdentifier(table),
      "ALTER TABLE " + QuotedIdentifier(table) + " RENAME TO " + QuotedIdentifier(old),
      "ALTER TABLE " + QuotedIdentifier(fresh) + " RENAME TO " + QuotedIdentifier(table),
      "DROP TABLE " + QuotedIdentifier(old),
  };
  for (const fw::String& sql : statements) {
    if (!db.SQLExecute(sql)) {
      ZOVShared::DisplaydatabaseError(false);
      return false;  // the transaction rolls back as it goes
    }
  }
  if (!t.Commit()) {
    ZOVShared::DisplaydatabaseError(false);
    return false;
  }
  return true;
}

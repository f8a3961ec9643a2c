/*
 * Holds a query result in memory, moves a position over its rows, and writes edits and deletions
 * back to the single table they came from. Fields share the set's state, so their setters change
 * the current row in memory, and Update later sends the changed columns to the database by key.
 * The order is Edit, setters, Update; moving, closing or a second Edit in between puts the old
 * values back. Failed writes return false and leave the reason on the shared connection.
 */
#include "fw/RecordSet.h"

#include "db/Db_p.h"

using fw::db_detail::Cell;

namespace fw {

namespace {

using SetImpl = DatabaseField::Impl;

// The table a record set's rows can be written back to and its key column.
struct Target {
  std::string database;
  std::string table;
  // Index into the record set's columns, not the table's; ResolveTarget sets it on success.
  int keyCol = -1;
  std::string keyName;

  std::string Name() const {
    std::string t = QuoteIdentifier(String(table)).Utf8();
    return database == "main" ? t : QuoteIdentifier(String(database)).Utf8() + "." + t;
  }
};

// Counts the columns of the declared primary key: 2 for a key over two columns, 0 for a table that
// declares none. ResolveTarget needs it because the metadata call flags each column of a composite
// key as a key.
int PrimaryKeyColumns(sqlite3* db, const Target& t) {
  sqlite3_stmt* st = nullptr;
  int n = 0;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, t.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, t.database.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  return n;
}

// Finds the one table of the result and its key among the columns: the
// rowid (or its INTEGER PRIMARY KEY alias) or the only primary key column.
// Sets the connection's error when the rows cannot be written back.
bool ResolveTarget(SetImpl& s, Target& t) {
  auto& c = *s.conn;
  if (!c.RequireConnection()) return false;
  for (const auto& col : s.cols) {
    // Expressions have no table and do not stand in the way here; Update refuses them only if they
    // were changed.
    if (col.table.empty()) continue;
    if (t.table.empty()) {
      t.database = col.database;
      t.table = col.table;
    } else if (col.table != t.table || col.database != t.database) {
      return c.Fail(SQLITE_ERROR, "cannot write back a row that joins the tables \"" + t.table + "\" and \"" +
                                      col.table + "\"; select from one table including its primary key");
    }
  }
  if (t.table.empty()) return c.Fail(SQLITE_ERROR, "cannot write back a row whose columns come from no table");
  int pkCount = PrimaryKeyColumns(c.db, t);
  for (std::size_t i = 0; i < s.cols.size(); ++i) {
    const auto& col = s.cols[i];
    if (col.table.empty() || col.origin.empty()) continue;
    int notNull = 0, pk = 0, autoinc = 0;
    if (sqlite3_table_column_metadata(c.db, t.database.c_str(), t.table.c_str(), col.origin.c_str(), nullptr,
                                      nullptr, &notNull, &pk, &autoinc) != SQLITE_OK)
      continue;
    // One column of a composite key could match several rows, so it is skipped, but a rowid
    // identifies a row by itself. With no declared key the count is 0 and a selected rowid still
    // qualifies.
    if (pk && (pkCount <= 1 || db_detail::IsRowidName(col.origin))) {
      t.keyCol = static_cast<int>(i);
      t.keyName = col.origin;
      return true;
    }
  }
  return c.Fail(SQLITE_ERROR, "cannot write back a row of \"" + t.table +
                                  "\": its primary key (INTEGER PRIMARY KEY or rowid) is not among the selected columns");
}

}  // namespace

// --- record set state ---------------------------------------------------------

const Cell* DatabaseField::Impl::At(int col) const {
  if (!OnRow() || col < 0 || col >= static_cast<int>(cols.size())) return nullptr;
  return &rows[static_cast<std::size_t>(pos)][static_cast<std::size_t>(col)];
}

// Changes the row in memory only and marks the column for Update. col is not range-checked here;
// IdxField and Field hand out valid indexes.
bool DatabaseField::Impl::Set(int col, Cell value) {
  conn->Reset();
  if (!editing || !OnRow())
    return conn->Fail(SQLITE_MISUSE, "the field \"" + cols[static_cast<std::size_t>(col)].name.Utf8() +
                                         "\" can only be set between Edit and Update");
  rows[static_cast<std::size_t>(pos)][static_cast<std::size_t>(col)] = std::move(value);
  changed[static_cast<std::size_t>(col)] = true;
  return true;
}

// Restores the saved row at the present position, so it has to run before pos changes; otherwise
// the copy would land on another row. Without an edit under way it changes no row.
void DatabaseField::Impl::DropEdit() {
  if (editing && OnRow()) rows[static_cast<std::size_t>(pos)] = original;
  editing = false;
  original.clear();
  changed.clear();
}

// --- RecordSet ----------------------------------------------------------------

RecordSet::RecordSet(std::shared_ptr<DatabaseField::Impl> impl) : d(std::move(impl)) {}
RecordSet::~RecordSet() = default;

int RecordSet::RecordCount() const { return static_cast<int>(d->rows.size()); }
// An empty set is at BOF and EOF at once, whatever pos holds.
bool RecordSet::BOF() const { return d->rows.empty() || d->pos < 0; }
bool RecordSet::EOF() const { return d->rows.empty() || d->pos >= static_cast<long>(d->rows.size()); }

void RecordSet::MoveFirst() {
  d->DropEdit();
  d->pos = 0;
}

void RecordSet::MoveNext() {
  d->DropEdit();
  // pos stops at rows.size(), one past the last row, so repeated calls at the end do no harm and
  // MovePrevious returns to the last row.
  if (d->pos < static_cast<long>(d->rows.size())) ++d->pos;
}

void RecordSet::MovePrevious() {
  d->DropEdit();
  if (d->pos >= 0) --d->pos;
}

void RecordSet::MoveLast() {
  d->DropEdit();
  d->pos = d->rows.empty() ? 0 : static_cast<long>(d->rows.size()) - 1;
}

int RecordSet::FieldCount() const { return static_cast<int>(d->cols.size()); }

Ref<DatabaseField> RecordSet::IdxField(int i) const {
  // Field numbers start at 1: with three columns, 1 to 3 are valid, and 0 or 4 gives null.
  if (i < 1 || i > FieldCount()) return nullptr;
  return New<DatabaseField>(d, i - 1);
}

Ref<DatabaseField> RecordSet::Field(const String& name) const {
  // If two columns share a name, the first one wins.
  for (std::size_t i = 0; i < d->cols.size(); ++i)
    if (d->cols[i].name == name) return New<DatabaseField>(d, static_cast<int>(i));
  return nullptr;
}

ColumnKind RecordSet::ColumnType(int i) const {
  if (i < 1 || i > FieldCount()) return ColumnKind::Other;
  return d->cols[static_cast<std::size_t>(i - 1)].kind;
}

bool RecordSet::Edit() {
  auto& c = *d->conn;
  c.Reset();
  // Runs before the copy is taken, so a second Edit starts from the values before the first one,
  // not from unsaved changes.
  d->DropEdit();
  if (!d->OnRow()) return c.Fail(SQLITE_MISUSE, "Edit needs a current row");
  d->editing = true;
  d->original = d->rows[static_cast<std::size_t>(d->pos)];
  d->changed.assign(d->cols.size(), false);
  return true;
}

bool RecordSet::Update() {
  auto& c = *d->conn;
  c.Reset();
  if (!d->editing) return c.Fail(SQLITE_MISUSE, "Update without Edit");
  std::vector<std::size_t> cols;
  for (std::size_t i = 0; i < d->changed.size(); ++i)
    if (d->changed[i]) cols.push_back(i);
  // With nothing changed no SQL is sent, and the edit ends as a success even for rows that could
  // not be written back.
  if (cols.empty()) {
    d->DropEdit();
    return true;
  }
  Target t;
  if (!ResolveTarget(*d, t)) {
    d->DropEdit();
    return false;
  }
  const auto& row = d->rows[static_cast<std::size_t>(d->pos)];
  std::string set;
  std::vector<Cell> params;
  for (std::size_t i : cols) {
    const auto& col = d->cols[i];
    if (col.table.empty()) {
      c.Fail(SQLITE_ERROR, "the column \"" + col.name.Utf8() + "\" is computed and cannot be written");
      d->DropEdit();
      return false;
    }
    // The column's name in the table is used, not its name in the result, which may be an alias.
    // Each placeholder gets its value in the same order.
    set += (set.empty() ? "" : ", ") + QuoteIdentifier(String(col.origin)).Utf8() + " = ?";
    params.push_back(row[i]);
  }
  // The key comes from the saved copy, so an edit that changes the key itself still finds the
  // stored row: changing id 5 to 9 runs with WHERE id = 5.
  const Cell& key = d->original[static_cast<std::size_t>(t.keyCol)];
  if (key.kind == Cell::Null) {
    c.Fail(SQLITE_ERROR, "the row has no key value");
    d->DropEdit();
    return false;
  }
  // The key goes last because its placeholder follows those of the SET list.
  params.push_back(key);
  std::string sql = "UPDATE " + t.Name() + " SET " + set + " WHERE " + QuoteIdentifier(String(t.keyName)).Utf8() + " = ?";
  bool ok = c.Run(sql, params);
  // A statement that matches no row still succeeds in SQLite, so the change count is what reveals
  // a row deleted in the meantime.
  if (ok && sqlite3_changes(c.db) == 0) ok = c.Fail(SQLITE_NOTFOUND, "the row to update no longer exists");
  if (!ok) {
    d->DropEdit();
    return false;
  }
  // DropEdit must not be used here, as it would put the old values back over those just saved.
  d->editing = false;
  d->original.clear();
  d->changed.clear();
  return true;
}

bool RecordSet::DeleteRecord() {
  auto& c = *d->conn;
  c.Reset();
  d->DropEdit();
  if (!d->OnRow()) return c.Fail(SQLITE_MISUSE, "DeleteRecord needs a current row");
  Target t;
  if (!ResolveTarget(*d, t)) return false;
  const Cell& key = d->rows[static_cast<std::size_t>(d->pos)][static_cast<std::size_t>(t.keyCol)];
  if (key.kind == Cell::Null) return c.Fail(SQLITE_ERROR, "the row has no key value");
  std::string sql = "DELETE FROM " + t.Name() + " WHERE " + QuoteIdentifier(String(t.keyName)).Utf8() + " = ?";
  if (!c.Run(sql, {key})) return false;
  if (sqlite3_changes(c.db) == 0) return c.Fail(SQLITE_NOTFOUND, "the row to delete no longer exists");
  // pos stays as it is and so points to the row that followed, or to EOF if the last row was
  // deleted. A loop that deletes must not call MoveNext after a successful delete, or it skips a
  // row.
  d->rows.erase(d->rows.begin() + d->pos);
  return true;
}

// The column descriptions remain, so FieldCount and ColumnType still answer afterwards.
void RecordSet::Close() {
  d->DropEdit();
  d->rows.clear();
  d->pos = 0;
}

}  // namespace fw

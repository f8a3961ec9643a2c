/*
 * Fills combo boxes, popup menus and list boxes from queries on ZOVShared::DataDB, and swaps or
 * selects rows. A filler runs its query before it touches the rows, so a failed query can leave a
 * combo box or popup as it was. LoadComboDistinct reads through DistinctValues, which keeps
 * results in a static map and checks them against a stamp of the database file and connection; the
 * other fillers query on every call. The map has no lock, so calls must not overlap on several
 * threads.
 */
#include "common/ListFillers.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/ZOVShared.h"
#include "common/DistinctQuery.h"
#include "common/TextConversions.h"
#include "fw/ComboBox.h"
#include "fw/Exceptions.h"
#include "fw/Listbox.h"
#include "fw/PopupMenu.h"
#include "fw/Ref.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

namespace {

// "table"."column": qualified, so that an unknown column is an error and not
// a text (SQLite reads an unknown double-quoted name as a string).
fw::String QualifiedColumn(const fw::String& table, const fw::String& column) {
  // Trimmed because LoadListboxData splits its column list at ",": "Name, Ort" gives " Ort" as the
  // second part, and the quoted name would otherwise contain the blank.
  return fw::QuoteIdentifier(table) + "." + fw::QuoteIdentifier(fw::Trim(column));
}

// DataDB is dereferenced without a test, so it must be set before a filler is called.
fw::SQLiteDatabase& DB() { return *ZOVShared::DataDB; }

// Fields are counted from 1. A row without a first field gives the empty text, which the callers
// skip as a blank value.
fw::String FirstFieldText(const fw::RecordSet& rs) {
  fw::Ref<fw::DatabaseField> f = rs.IdxField(1);
  return f ? f->StringValue() : fw::String();
}

// The distinct values of a column read last, given again while the database
// is unchanged: the same connection, no commit by another connection
// (PRAGMA data_version) and no change by this one (total_changes()). The
// central view clears its form - and so refills its value lists, several of
// them whole-table scans of Docs - every time it lists a section.
struct DistinctRead {
  fw::WeakRef<fw::SQLiteDatabase> db;  // never a later connection at the same address
  std::string file;                    // the file's path, size and time of change
  std::int64_t version = -1, changes = -1;
  std::vector<fw::String> values;
};

// Joins path, size and time of change with "|". Gives "" when size or time cannot be read;
// DistinctValues then neither uses nor keeps a stored result.
std::string FileStamp(const fw::SQLiteDatabase& db) {
  std::error_code ec;
  const std::filesystem::path path(db.DatabaseFile().Utf8());
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return {};
  return path.string() + "|" + std::to_string(size) + "|" + std::to_string(time.time_since_epoch().count());
}

// Both counters are needed: data_version does not move for this connection's own commits, and
// total_changes() counts only those. After false the two outputs may be half set and must not be
// used.
bool ReadStamp(fw::SQLiteDatabase& db, std::int64_t& version, std::int64_t& changes) {
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT total_changes()");
  if (!rs || db.Error() || rs->EOF()) return false;
  changes = rs->IdxField(1)->Int64Value();
  rs = db.SQLSelect("PRAGMA data_version");
  if (!rs || db.Error() || rs->EOF()) return false;
  version = rs->IdxField(1)->Int64Value();
  return true;
}

// The column's distinct values (first column's text of each row), or false
// after a failed query (DataDB's error left set).
bool DistinctValues(const fw::String& column, const fw::String& table, std::vector<fw::String>& values) {
  static std::map<std::string, DistinctRead> reads;
  fw::SQLiteDatabase& db = DB();
  std::int64_t version = -1, changes = -1;
  // The stamp is taken before the query. A change that falls between the two leaves an old stamp
  // with newer values, which costs one more read next time; stamping afterwards could mark old
  // values as current.
  const std::string file = FileStamp(db);
  const bool stamped = !file.empty() && ReadStamp(db, version, changes);
  // The separator keeps the pairs apart: without it table "ab" with column "c" and table "a" with
  // column "bc" would share one entry.
  DistinctRead& last = reads[(table + "\x1f" + column).Utf8()];
  if (stamped && last.db.Value().get() == &db && last.file == file && last.version == version &&
      last.changes == changes) {
    values = last.values;
    return true;
  }
  // Emptied before the query, so that a failure leaves no old values behind. An empty entry holds
  // no connection and therefore cannot match on the next call.
  last = DistinctRead();
  fw::Ref<fw::RecordSet> rs = DB().SQLSelect(OrderedDistinctQuery(DB(), table, column));
  if (DB().Error() || !rs) return false;
  // Cleared only after the query succeeded; on failure the caller's vector is as it was.
  values.clear();
  for (; !rs->EOF(); rs->MoveNext()) values.push_back(FirstFieldText(*rs));
  // Without a stamp the entry stays empty and the next call reads the column again.
  if (stamped) {
    last.db = ZOVShared::DataDB;
    last.file = file;
    last.version = version;
    last.changes = changes;
    last.values = values;
  }
  return true;
}

}  // namespace

void LoadComboDistinct(fw::ComboBox* combo, const fw::String& column, const fw::String& table,
                       const fw::String& defaults) {
  try {
    std::vector<fw::String> found;
    if (!DistinctValues(column, table, found)) {
      ZOVShared::DisplaydatabaseError(true);
      return;
    }
    // Thrown inside the try block, so a nil combo box ends in the error box below and does not
    // reach the caller.
    if (!combo) throw fw::NilObjectException("combo box");
    combo->DeleteAllRows();
    std::vector<fw::String> defaultItems;
    if (!defaults.IsEmpty()) {
      fw::Array<fw::String> parts = fw::Split(defaults, ",");
      for (int i = 0; i < parts.Count(); ++i) {
        // The parts are taken as they stand: "Herr, Frau" gives " Frau" with its blank, which does
        // not equal a value "Frau" from the table. Write the defaults without blanks after the
        // commas.
        defaultItems.push_back(parts[i]);
        combo->AddRow(parts[i]);
      }
    }
    for (const fw::String& text : found) {
      fw::String value = fw::Trim(text);
      // Tested after trimming, so a value of blanks only is dropped and "  ***x" counts as
      // beginning with "***".
      if (value.IsEmpty() || TextStartsWith(value, "***")) continue;
      // Whole items, case ignored (String's == folds case).
      if (std::find(defaultItems.begin(), defaultItems.end(), value) != defaultItems.end()) continue;
      combo->AddRow(value);
    }
  } catch (const fw::RuntimeException&) {
    ZOVShared::ShowError("Error", "Error on cboload!");
  }
}

void LoadComboSQL(const fw::String& statement, fw::ComboBox* combo, const std::vector<fw::Variant>& values) {
  try {
    fw::Ref<fw::RecordSet> rs = DB().SQLSelect(statement, values);
    if (DB().Error() || !rs) {
      ZOVShared::DisplaydatabaseError(true);
      return;
    }
    if (!combo) throw fw::NilObjectException("combo box");
    combo->DeleteAllRows();
    for (; !rs->EOF(); rs->MoveNext()) {
      fw::String value = FirstFieldText(*rs);
      // Trimming serves only the test here; the value is added with its own blanks, unlike in
      // LoadComboDistinct.
      if (!fw::Trim(value).IsEmpty()) combo->AddRow(value);
    }
  } catch (const fw::RuntimeException&) {
    ZOVShared::ShowError("Error", "Error on cboload (sql)");
  }
}

void LoadPopupDistinct(fw::PopupMenu* popup, const fw::String& column, const fw::String& table,
                       bool addEmptyRow) {
  try {
    fw::Ref<fw::RecordSet> rs = DB().SQLSelect(OrderedDistinctQuery(DB(), table, column));
    if (DB().Error() || !rs) {
      ZOVShared::DisplaydatabaseError(true);
      return;
    }
    if (!popup) throw fw::NilObjectException("popup menu");
    popup->DeleteAllRows();
    // Leaves before the empty row is added, so a query without rows gives a popup with no rows at
    // all, even with addEmptyRow.
    if (rs->RecordCount() == 0) return;
    for (; !rs->EOF(); rs->MoveNext()) {
      fw::String value = FirstFieldText(*rs);
      if (!fw::Trim(value).IsEmpty()) popup->AddRow(value);
    }
    if (addEmptyRow) {
      popup->AddRow(fw::String());
      // The row just added is the last one: after three values it has index 3 and ListCount() is
      // 4.
      popup->SetListIndex(popup->ListCount() - 1);
    }
  } catch (const fw::RuntimeException&) {
    ZOVShared::ShowError("Error", "Error on load popup!");
  }
}

void LoadListboxData(const fw::String& table, const fw::String& columns, fw::Listbox* list,
                     const fw::String& documentRef, bool firstColumnCheckBox, const fw::String& clause) {
  if (table.IsEmpty()) return;
  // Checked outside the try block, so this exception reaches the caller. The table is checked
  // first: with an empty table name even a nil list is accepted.
  if (!list) throw fw::NilObjectException("list");
  list->SetVisible(false);
  try {
    fw::String columnList;
    if (columns.IsEmpty()) {
      columnList = "*";
    } else {
      // For the table "Docs", "Name, Ort" becomes "Docs"."Name", "Docs"."Ort".
      fw::Array<fw::String> parts = fw::Split(columns, ",");
      for (int i = 0; i < parts.Count(); ++i)
        columnList += (i > 0 ? ", " : "") + QualifiedColumn(table, parts[i]);
    }
    fw::String sql = "SELECT " + columnList + " FROM " + fw::QuoteIdentifier(table);
    std::vector<fw::Variant> params;
    // A clause takes precedence and documentRef is then ignored. No value is bound with a clause,
    // so it must not contain a "?" placeholder.
    if (!clause.IsEmpty()) {
      // A clause without a leading blank gets one, or it would run into the quoted table name.
      sql += fw::StartsWith(clause, " ") ? clause : " " + clause;
    } else if (!documentRef.IsEmpty()) {
      sql += " WHERE RefID = ?";
      params.emplace_back(documentRef);
    }
    fw::Ref<fw::RecordSet> rs = DB().SQLSelect(sql, params);
    bool failed = DB().Error() || !rs;
    // Shown before the list changes, as the other fillers do.
    if (failed) ZOVShared::DisplaydatabaseError(true);
    list->DeleteAllRows();
    // `failed` is tested first because rs may be nil after a failed query.
    if (failed || rs->RecordCount() == 0) {
      list->SetEnabled(false);
      list->SetVisible(true);
      if (rs) rs->Close();
      return;
    }
    // Moves the fields one column to the right when column 0 holds the check box: field 1 goes to
    // column 1 with it, to column 0 without it.
    const int offset = firstColumnCheckBox ? 1 : 0;
    for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext()) {
      list->AddRow(fw::String());
      int row = list->LastIndex();
      if (firstColumnCheckBox) {
        list->SetCellType(row, 0, fw::Listbox::TypeCheckbox);
        list->SetCellCheck(row, 0, false);
      }
      for (int i = 1; i <= rs->FieldCount(); ++i) {
        fw::Ref<fw::DatabaseField> f = rs->IdxField(i);
        list->SetCell(row, i - 1 + offset, f ? f->StringValue() : fw::String());
      }
    }
    // A negative sorted column means that no sorting is set; the rows then keep the query's order.
    if (list->SortedColumn() >= 0) list->Sort();
    list->SetVisible(true);
    list->SetEnabled(true);
    rs->Close();
  } catch (const fw::RuntimeException&) {
    ZOVShared::ShowError("Error", "Error on listbox data load!");
  }
}

void SwapListboxRows(fw::Listbox* list, int rowA, int rowB) {
  if (!list) return;
  // The larger index is tested against the row count and the smaller against 0, which covers both
  // rows in either order.
  if (std::max(rowA, rowB) >= list->ListCount() || std::min(rowA, rowB) < 0) return;
  // Starts at column 1, so a check box in column 0 stays at its position while the texts change
  // places.
  for (int c = 1; c < list->ColumnCount(); ++c) {
    fw::String a = list->Cell(rowA, c);
    list->SetCell(rowA, c, list->Cell(rowB, c));
    list->SetCell(rowB, c, a);
  }
}

void SelectPopupText(fw::PopupMenu* popup, const fw::String& text) {
  if (!popup) throw fw::NilObjectException("popup menu");
  if (popup->ListCount() == 0) return;
  for (int i = 0; i < popup->ListCount(); ++i) {
    if (popup->List(i) == text) {
      popup->SetListIndex(i);
      return;
    }
  }
  // Reached only when no row matched; an earlier selection is taken away so that it cannot pass
  // for the wanted text.
  popup->SetListIndex(-1);
}

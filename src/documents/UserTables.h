// The checks and statements every change of a user table goes through.
//
// A user table (the cash book `Kassa` and the tables the user made) may be
// changed only when it is listed in `Tabellen`, is none of the program's own
// tables and begins with the columns ID, Jahr, Monat and Datum, in this order
// (UserTableColumns). Its name and its column names go into statements only
// as quoted identifiers (QuotedIdentifier); values are always bound.
//
// Removing a column rebuilds the table (DropUserTableColumn): a new table
// with the other columns is made, the rows are copied into it, the old table
// is moved to a working name, the new table takes the old name and the old
// one is dropped. All of it is one transaction, checked after every
// statement: the first failure is shown once and rolls everything back, so
// the table and its rows stay as they were. The working names are names no
// table of the database has (FreeTableName), so a table of the user's named
// like one is never taken over or dropped. Main thread only.
#pragma once

#include <vector>

#include "fw/String.h"

namespace fw {
class SQLiteDatabase;
}

// "name" with every quotation mark doubled: an SQL identifier.
fw::String QuotedIdentifier(const fw::String& name);

// The columns of the user table `table` in table order, beginning with ID,
// Jahr, Monat and Datum; empty when the table may not be changed (not listed
// in `Tabellen`, one of the program's tables, missing, or not beginning with
// those four columns).
std::vector<fw::String> UserTableColumns(fw::SQLiteDatabase& db, const fw::String& table);

// `base`, or `base` followed by "_2", "_3" ...: the first that no table,
// view, index or trigger of the database is named (case ignored).
fw::String FreeTableName(fw::SQLiteDatabase& db, const fw::String& base);

// Removes the user column `column` from `table` with all its values (see
// above). Refused without a statement (false, nothing shown) when the table
// may not be changed, when `column` is none of its user columns, or when it
// is its last one. A failing statement is shown with "Database Error: " and
// rolls the whole rebuild back (false). True when the column is gone.
bool DropUserTableColumn(fw::SQLiteDatabase& db, const fw::String& table, const fw::String& column);

// The statement that lists each distinct value of a column once, in the
// order of the first row holding it (the order a plain SELECT DISTINCT
// gives on a table scan).
//
// When an index leads with the column, the plain statement would come out
// sorted and would still read every row; the statement built then jumps
// from one value to the next through the index and finds each value's
// first row by one look-up, so its cost follows the number of values, not
// of rows. Without such an index it is the plain SELECT DISTINCT.
// Table and column are quoted (the column qualified by its table, so an
// unknown column is an error, not a text).
#pragma once

#include "fw/String.h"

namespace fw {
class SQLiteDatabase;
}

fw::String OrderedDistinctQuery(fw::SQLiteDatabase& db, const fw::String& table, const fw::String& column);

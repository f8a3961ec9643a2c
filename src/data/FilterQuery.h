// FilterQuery: what the document filter window hands back to its caller - the
// columns of `Docs` to read (the window's PrevSel; all when empty) and the
// criteria chosen, kept as a SearchQuery (columns from its fixed list, values
// bound). Turned into SQL text in one place only (Statement); nothing typed
// or stored ever becomes part of that text.
//
// The empty filter (no criterion: nothing chosen, or the window cancelled or
// closed) has no statement and runs nothing.
//
// The same value is the list report's query: the report building of the
// central view puts the lists of its report entries here (with an order of
// the program's own), and the list report copies it when it is made.
#pragma once

#include <vector>

#include "data/SearchQuery.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class RecordSet;
class SQLiteDatabase;
}  // namespace fw

struct FilterQuery {
  // The orders a list may ask for; the number is `Nummer` read as a whole
  // number. None keeps the order of `where` (newest first when it asks).
  enum class Order { None, Number, ClientThenNumber, TypeThenNumber };

  std::vector<fw::String> columns;
  SearchQuery where;
  Order order = Order::None;

  bool IsEmpty() const { return where.IsEmpty(); }
  void Clear() {
    columns.clear();
    where.Clear();
    order = Order::None;
  }
  // "SELECT "ID", "Nummer" FROM Docs WHERE ...[ ORDER BY ...]"; "" when
  // empty or when a column name is no plain name.
  fw::String Statement() const;
  // The criteria's values in placeholder order.
  std::vector<fw::Variant> Values() const { return where.Values(); }
  // nil when empty, refused or on a database error (left set on `db`).
  fw::Ref<fw::RecordSet> Run(fw::SQLiteDatabase& db) const;
};

// The list report's query, the one shared value for every list the program
// prints: the filter window writes it ("Filter": the criteria chosen, empty
// when none; "Abbrechen" or its close box: empty), the central view's report
// building puts the list of a report entry or of the last search here, and
// the list report copies it when it is made. Main thread only.
inline FilterQuery ListReportSQL;

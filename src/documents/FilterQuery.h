// FilterQuery: what the document filter hands back to its caller - a base
// selection of `Docs` columns (the filter's PrevSel, from a fixed list) and
// the criteria chosen in the filter window, kept as a SearchQuery (columns
// from its fixed list, values bound). Turned into SQL text in one place only
// (Statement); nothing typed or stored ever becomes part of that text.
//
// The empty filter (no criterion: nothing chosen, or the window cancelled or
// closed) has no statement and runs nothing.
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

class FilterQuery {
 public:
  // The base query the criteria restrict: every column of `Docs`, or the
  // columns the client charts read (ID, Nummer, Datum, Gesamtbetrag, Totale).
  enum class Selection { AllColumns, ChartColumns };

  Selection base = Selection::AllColumns;
  SearchQuery criteria;

  bool IsEmpty() const { return criteria.IsEmpty(); }
  // "SELECT <base columns> FROM Docs WHERE <criteria>"; "" when empty.
  fw::String Statement() const;
  // The criteria's values in placeholder order.
  std::vector<fw::Variant> Values() const { return criteria.Values(); }
  // Runs the statement; nil when empty or when the database reports an
  // error (left set on `db`).
  fw::Ref<fw::RecordSet> Run(fw::SQLiteDatabase& db) const;
};

// The filter the filter window built last: written when it closes, read by
// its caller afterwards. Main thread only.
extern FilterQuery FilterSQL;

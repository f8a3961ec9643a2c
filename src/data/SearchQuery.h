// SearchQuery: a document search over the headers in table `Docs`, kept as
// structured criteria - which column equals which value, joined by one
// connector - and turned into SQL text in one place only (Statement). The
// column names come from a fixed list, every value is bound: nothing typed,
// stored or read from the database ever becomes part of the SQL text.
//
// The empty query (no condition) means "no search": Statement() is "" and
// Run gives nil. Conditions keep the order in which they were added; the
// values are bound in that order.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class RecordSet;
class SQLiteDatabase;
}  // namespace fw

class SearchQuery {
 public:
  // The columns a search may compare, in the order the search dialog adds
  // them.
  enum class Column {
    KundeID, ID, Doctyp, Jahr, Monat, Etikett, Totale, Datum, Faellig,
    Bezahlt, Besteller, Zahlart, Mitarbeiter, Transportdurch, Bezahltam
  };
  enum class Connector { And, Or };

  // What a condition asks of its column: equal to the bound value, or
  // holding a text ("COALESCE(col, '') <> ''") or none ("COALESCE(col, '')
  // = ''"), the last two with no value.
  // One of several values (SameDay: the stored forms of one date, bound in
  // `values`).
  enum class Test { Equals, Filled, Blank, SameDay };

  struct Condition {
    Column column;
    fw::Variant value;
    bool numeric = false;  // compared as a whole number: "CAST(col AS INTEGER) = ?"
    Test test = Test::Equals;
    std::vector<fw::String> values;  // SameDay
  };

  // The column as the statement names it.
  static const char* ColumnName(Column column);

  // Appends "column = ?" with `value` bound. A nil value or an empty text
  // adds nothing.
  void Add(Column column, const fw::Variant& value);
  // Appends a condition that compares the column's stored text as a whole
  // number with `number` (bound as an integer), so that a month stored as
  // "3" and one stored as "03" both match 3.
  void AddNumber(Column column, std::int64_t number);
  // The working month ("1" .. "12", with or without a leading zero) as such a
  // condition on `Monat`; "0", "" or a text that is no month 1 to 12 adds
  // nothing.
  void AddMonth(const fw::String& month);
  // A date column ("Datum", "Faellig", "bezahltam") that names the day of
  // `text`, whichever of ".", "/" or "-" its stored text is written with
  // ("column IN (?, ?, ?)" with the three forms bound). A text that is no
  // date is compared as it stands (Add); an empty one adds nothing.
  void AddDate(Column column, const fw::String& text);
  // Appends "the column holds a text" / "the column is NULL or empty".
  void AddFilled(Column column);
  void AddBlank(Column column);
  void Clear();

  Connector GetConnector() const { return connector_; }
  void SetConnector(Connector c) { connector_ = c; }
  // Newest first (ID descending); off for dialog searches, which have no
  // ordering of their own.
  bool NewestFirst() const { return newestFirst_; }
  void SetNewestFirst(bool on) { newestFirst_ = on; }

  bool IsEmpty() const { return conditions_.empty(); }
  const std::vector<Condition>& Conditions() const { return conditions_; }

  // "KundeID = ? AND Jahr = ?" - the condition part; "" when empty.
  fw::String ConditionText() const;
  // "SELECT * FROM Docs WHERE <conditions>[ ORDER BY ID DESC]"; "" when empty.
  fw::String Statement() const;
  // The values in placeholder order (none for Filled and Blank).
  std::vector<fw::Variant> Values() const;

  // Runs the statement on `db`; nil when the query is empty or the database
  // reports an error (left set on `db`).
  fw::Ref<fw::RecordSet> Run(fw::SQLiteDatabase& db) const;

  friend bool operator==(const SearchQuery& a, const SearchQuery& b);

 private:
  std::vector<Condition> conditions_;
  Connector connector_ = Connector::And;
  bool newestFirst_ = false;
};

// The query of the last document search in this run: written by the search
// dialog's search button, emptied by its cancel button, read by whoever lists
// or prints the found documents. Main thread only.
extern SearchQuery SearchSQL;

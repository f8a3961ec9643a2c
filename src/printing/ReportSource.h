// What every report of the program takes with it when it is made, on the
// main thread, so that its build on the preview's worker thread reads
// nothing shared: the key of the record to print (PickedID), the list query
// (ListReportSQL, copied whole) and its own read connection to the database.
//
// The read connection sees what the program's connection has committed; it
// waits for a lock as long as that connection does (the same busy timeout).
// No SQL text of a property, a preference or the database is ever run: the
// statements are the program's own, their values bound.
//
// The field scan of the layout reports lives here too: a text names a field
// in square brackets, "[[" is one literal "[", a name without closing "]"
// loses its "[" only, and "report.<key>" names a report field.
#pragma once

#include <functional>

#include "data/FilterQuery.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class SQLiteDatabase;
}
class CQVRReport;

struct ReportSource {
  fw::String pickedID;
  FilterQuery query;
  fw::Ref<fw::SQLiteDatabase> db;

  // The current PickedID and ListReportSQL and a new read connection to the
  // program's database (nil without one). Main thread only.
  static ReportSource Take();
};

// A new read-only connection to the program's database with its busy
// timeout; nil when there is no database or it cannot be opened. Main
// thread only.
fw::Ref<fw::SQLiteDatabase> OpenReportConnection();

// The text with every bracketed field name replaced by `field`'s value.
fw::String SolveFields(const fw::String& text, const std::function<fw::String(const fw::String&)>& field);

// True for a report field ("report.<key>[.more]", "report" in any case);
// `key` gets the second part.
bool ReportFieldKey(const fw::String& name, fw::String& key);

// The record a report of the program was made for (the PickedID it copied:
// a document's or a client's or article's ID, a report entry's key); "" for
// any other report.
fw::String ReportRecordID(const CQVRReport& report);

// Small routines several of the central view's source files share (private
// to src/documents).
#pragma once

#include "fw/DatabaseField.h"
#include "fw/RecordSet.h"
#include "fw/RectControl.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Window.h"
#include "runtime/ZOVShared.h"

namespace dokucontrol {

// The window's next or previous control in its focus order; true (the key
// is handled).
inline bool FocusNext(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusNext();
  return true;
}
inline bool FocusPrevious(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusPrevious();
  return true;
}

// The first row of a query on the program's connection, its one value
// bound; nil for none and for a failed query.
inline fw::Ref<fw::RecordSet> FirstRow(const fw::String& sql, const fw::String& value) {
  if (!ZOVShared::DataDB) return nullptr;
  fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect(sql, value);
  if (ZOVShared::DataDB->Error() || !rs || rs->EOF()) return nullptr;
  return rs;
}

// A column of the current row as text ("" without a row or column).
inline fw::String Column(const fw::Ref<fw::RecordSet>& rs, const char* name) {
  if (!rs) return {};
  fw::Ref<fw::DatabaseField> f = rs->Field(name);
  return f ? f->StringValue() : fw::String();
}

// Whether documents of `type` move stock (`Lager` of the type's `Nr` row),
// read without making the row: a type without one moves none. `ok` false
// on a database error.
inline bool TypeMovesStock(fw::SQLiteDatabase& db, const fw::String& type, bool& ok) {
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT Lager FROM Nr WHERE Doc = ?", type);
  ok = rs && !db.Error();
  if (!ok || rs->EOF()) return false;
  return rs->IdxField(1)->BooleanValue();
}

}  // namespace dokucontrol

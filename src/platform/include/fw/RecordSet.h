// RecordSet: the rows of one SQLSelect, read completely when the select ran.
//
// Position: after the select the current row is the first (BOF and EOF both
// true when there is none). MoveNext past the last row gives EOF, MovePrevious
// before the first gives BOF; further moves in that direction stay there.
// Column names, kinds and FieldCount are known also for an empty result.
//
// Editing: Edit() opens the current row, the fields' setters change it,
// Update() writes the changed columns with
//   UPDATE "table" SET "col" = ?, ... WHERE "key" = ?
// This works for a select whose columns all come from one table and include
// that table's key: its INTEGER PRIMARY KEY (or rowid), or its only primary
// key column. Otherwise Update sets the database's Error, writes nothing and
// puts the row back as stored. Moving to another row or calling Edit() again
// drops unsaved changes. DeleteRecord() deletes the current row under the same
// rule; the next row becomes current.
#pragma once

#include <cstdio>
#include <memory>

// <stdio.h> defines EOF as a macro, which would break the member EOF().
// Taken out here once stdio.h is in (its include guard keeps it out later);
// C++ code uses std::char_traits<char>::eof() instead.
#undef EOF

#include "fw/DatabaseField.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class RecordSet {
 public:
  explicit RecordSet(std::shared_ptr<DatabaseField::Impl> d);  // made by SQLiteDatabase
  ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  int RecordCount() const;
  bool BOF() const;
  bool EOF() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();

  int FieldCount() const;
  // 1-based; nil out of range.
  Ref<DatabaseField> IdxField(int i) const;
  // Case-insensitive; nil when the result has no such column.
  Ref<DatabaseField> Field(const String& name) const;
  // 1-based; Other out of range.
  ColumnKind ColumnType(int i) const;

  bool Edit();
  bool Update();
  bool DeleteRecord();
  // Drops the rows; the record set then reads as empty.
  void Close();

 private:
  std::shared_ptr<DatabaseField::Impl> d;
};

}  // namespace fw

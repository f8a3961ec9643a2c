// DatabaseField: one column of a RecordSet's current row.
//
// A field is a view: it always reads the record set's current row, so a
// field kept across MoveNext shows the new row. Off the rows (BOF/EOF) and
// after Close it reads as NULL.
//
// Reading (numbers are read locale-free, "." as decimal point):
//   StringValue   NULL -> ""; whole numbers as digits; reals shortest
//                 round-trip text; in a column declared BOOLEAN the integers
//                 1 and 0 read "true" and "false"
//   IntegerValue  truncated toward zero; text -> its leading number; NULL -> 0
//   BooleanValue  NULL -> false; true for a non-zero number and for the texts
//                 "1" and "true" in any case
//   DateValue     "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]"; nil for NULL, ""
//                 and anything else, including impossible days (2026-02-30)
//   BlobValue     the stored bytes (text as its UTF-8 bytes)
//   Value         nil, Int32 (Int64 when it does not fit), Double or String
//                 (a blob as text, invalid UTF-8 replaced)
//
// Setters only work between RecordSet.Edit() and Update(); outside edit mode
// they change nothing and set the database's Error. SetBooleanValue stores
// the integer 1 or 0, so both `= 1` in SQL and a "true" text test hold.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/Bytes.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {

class Date;

// Declared kind of a result column, from its declared SQL type.
enum class ColumnKind { Other, Integer, Floating, Text, Boolean, Date, Blob };

class DatabaseField {
 public:
  struct Impl;
  // Made by RecordSet; `column` is 0-based.
  DatabaseField(std::shared_ptr<Impl> set, int column);
  ~DatabaseField();

  String Name() const;
  ColumnKind Kind() const;
  bool IsNull() const;

  String StringValue() const;
  std::int32_t IntegerValue() const;
  std::int64_t Int64Value() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  Ref<Date> DateValue() const;
  Bytes BlobValue() const;
  Variant Value() const;

  void SetStringValue(const String& v);
  void SetIntegerValue(std::int64_t v);
  void SetDoubleValue(double v);
  void SetBooleanValue(bool v);
  void SetDateValue(const Ref<Date>& v);  // nil stores NULL
  void SetBlobValue(const Bytes& bytes);
  void SetValue(const Variant& v);
  void SetNull();

 private:
  std::shared_ptr<Impl> set_;
  int column_;
};

}  // namespace fw

// DatabaseRecord: column values for SQLiteDatabase::InsertRecord.
//
// Columns keep the order they were first set in; setting a column again
// (names compare ignoring case) replaces its value and keeps the first
// spelling. Values are bound when inserted, names are written as quoted
// identifiers. Booleans are stored as 1/0, dates as "YYYY-MM-DD" at midnight
// and "YYYY-MM-DD HH:MM:SS" otherwise (a nil date as NULL).
#pragma once

#include <cstdint>
#include <memory>

#include "fw/Bytes.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {

class Date;

class DatabaseRecord {
 public:
  DatabaseRecord();
  ~DatabaseRecord();
  DatabaseRecord(const DatabaseRecord& other);
  DatabaseRecord& operator=(const DatabaseRecord& other);

  // Getters read the value set for `name` ("", 0, false or nil when unset).
  String Column(const String& name) const;
  std::int32_t IntegerColumn(const String& name) const;
  std::int64_t Int64Column(const String& name) const;
  double DoubleColumn(const String& name) const;
  bool BooleanColumn(const String& name) const;
  Ref<Date> DateColumn(const String& name) const;
  Bytes BlobColumn(const String& name) const;

  void SetColumn(const String& name, const String& text);
  void SetIntegerColumn(const String& name, std::int64_t v);
  void SetInt64Column(const String& name, std::int64_t v) { SetIntegerColumn(name, v); }
  void SetDoubleColumn(const String& name, double v);
  void SetBooleanColumn(const String& name, bool v);
  void SetDateColumn(const String& name, const Ref<Date>& v);
  void SetBlobColumn(const String& name, const Bytes& bytes);
  void SetNullColumn(const String& name);

  int Count() const;
  // 0-based, in insertion order; "" out of range.
  String Name(int i) const;

  struct Impl;
  const Impl& Data() const { return *d; }

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fw

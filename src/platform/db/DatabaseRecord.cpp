/*
 * Keeps a list of named values in the order they were first set and converts them on reading.
 * Setters turn their argument into a cell and store it under the name; getters find the cell and
 * apply the shared conversions, so a value may be read as another type than it was written. A name
 * that was not set reads like NULL.
 */
#include "fw/DatabaseRecord.h"

#include "db/Db_p.h"

namespace fw {

using db_detail::Cell;

const Cell* DatabaseRecord::Impl::Find(const String& name) const {
  for (const auto& [n, c] : cols)
    if (n == name) return &c;
  return nullptr;
}

// A name appears once at most: setting "a", "b" and then "a" again leaves two entries, with "a"
// still first. The linear search keeps insertion order, which Name(i) exposes.
void DatabaseRecord::Impl::Put(const String& name, Cell value) {
  for (auto& [n, c] : cols)
    if (n == name) {
      c = std::move(value);
      return;
    }
  cols.emplace_back(name, std::move(value));
}

namespace {
const Cell& Get(const DatabaseRecord::Impl& d, const String& name) {
  static const Cell null;
  const Cell* c = d.Find(name);
  return c ? *c : null;
}
}  // namespace

DatabaseRecord::DatabaseRecord() : d(std::make_unique<Impl>()) {}
DatabaseRecord::~DatabaseRecord() = default;
// Copies the cells themselves, so later changes to one record do not show in the other.
DatabaseRecord::DatabaseRecord(const DatabaseRecord& other) : d(std::make_unique<Impl>(*other.d)) {}
DatabaseRecord& DatabaseRecord::operator=(const DatabaseRecord& other) {
  if (this != &other) *d = *other.d;
  return *this;
}

// A record knows no column kinds, so a boolean set as true reads as "1" here, not "true".
String DatabaseRecord::Column(const String& name) const { return db_detail::CellString(Get(*d, name), ColumnKind::Other); }
std::int32_t DatabaseRecord::IntegerColumn(const String& name) const {
  return static_cast<std::int32_t>(db_detail::CellInt64(Get(*d, name)));
}
std::int64_t DatabaseRecord::Int64Column(const String& name) const { return db_detail::CellInt64(Get(*d, name)); }
double DatabaseRecord::DoubleColumn(const String& name) const { return db_detail::CellDouble(Get(*d, name)); }
bool DatabaseRecord::BooleanColumn(const String& name) const { return db_detail::CellBool(Get(*d, name)); }
Ref<Date> DatabaseRecord::DateColumn(const String& name) const { return db_detail::CellDate(Get(*d, name)); }
// Only text and blob cells fill s, so a number gives empty bytes here, unlike
// DatabaseField::BlobValue.
Bytes DatabaseRecord::BlobColumn(const String& name) const { return Get(*d, name).s; }

void DatabaseRecord::SetColumn(const String& name, const String& text) { d->Put(name, Cell::Str(text.Utf8())); }
void DatabaseRecord::SetIntegerColumn(const String& name, std::int64_t v) { d->Put(name, Cell::Int(v)); }
void DatabaseRecord::SetDoubleColumn(const String& name, double v) { d->Put(name, Cell::Double(v)); }
void DatabaseRecord::SetBooleanColumn(const String& name, bool v) { d->Put(name, Cell::Int(v ? 1 : 0)); }
void DatabaseRecord::SetDateColumn(const String& name, const Ref<Date>& v) { d->Put(name, db_detail::CellFromDate(v)); }
void DatabaseRecord::SetBlobColumn(const String& name, const Bytes& bytes) { d->Put(name, Cell::Bytes(bytes)); }
void DatabaseRecord::SetNullColumn(const String& name) { d->Put(name, Cell()); }

int DatabaseRecord::Count() const { return static_cast<int>(d->cols.size()); }
// Indexes start at 0, while RecordSet::IdxField counts from 1; outside the range the result is an
// empty string.
String DatabaseRecord::Name(int i) const {
  return i >= 0 && i < Count() ? d->cols[static_cast<std::size_t>(i)].first : String();
}

}  // namespace fw

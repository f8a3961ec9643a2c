/*
 * Gives typed access to one column of a record set through state shared with that set. Getters
 * look up the cell at the set's present position on each call, so the same field object follows
 * the set as it moves. Setters convert to a cell and pass it to the shared state, which accepts it
 * only in edit mode; the outcome shows in the connection's error state, as the setters return
 * nothing.
 */
#include "fw/DatabaseField.h"

#include "db/Db_p.h"

namespace fw {

using db_detail::Cell;

namespace {

// The value of the column in the current row; NULL off the rows.
const Cell& CellOf(const DatabaseField::Impl& set, int column) {
  // One shared NULL cell lets the getters work before the first row and after the last without a
  // check of their own.
  static const Cell null;
  const Cell* c = set.At(column);
  return c ? *c : null;
}

}  // namespace

DatabaseField::DatabaseField(std::shared_ptr<Impl> set, int column) : set_(std::move(set)), column_(column) {}
DatabaseField::~DatabaseField() = default;

String DatabaseField::Name() const { return set_->cols[static_cast<std::size_t>(column_)].name; }
ColumnKind DatabaseField::Kind() const { return set_->cols[static_cast<std::size_t>(column_)].kind; }
bool DatabaseField::IsNull() const { return CellOf(*set_, column_).kind == Cell::Null; }

String DatabaseField::StringValue() const { return db_detail::CellString(CellOf(*set_, column_), Kind()); }
std::int32_t DatabaseField::IntegerValue() const { return static_cast<std::int32_t>(db_detail::CellInt64(CellOf(*set_, column_))); }
std::int64_t DatabaseField::Int64Value() const { return db_detail::CellInt64(CellOf(*set_, column_)); }
double DatabaseField::DoubleValue() const { return db_detail::CellDouble(CellOf(*set_, column_)); }
bool DatabaseField::BooleanValue() const { return db_detail::CellBool(CellOf(*set_, column_)); }
Ref<Date> DatabaseField::DateValue() const { return db_detail::CellDate(CellOf(*set_, column_)); }
Bytes DatabaseField::BlobValue() const {
  const Cell& c = CellOf(*set_, column_);
  // Text and blobs give their stored bytes; a number gives its printed form, so the integer 12
  // yields the two bytes "12".
  return c.kind == Cell::Text || c.kind == Cell::Blob ? c.s : StringValue().Utf8();
}
Variant DatabaseField::Value() const { return db_detail::CellVariant(CellOf(*set_, column_)); }

void DatabaseField::SetStringValue(const String& v) { set_->Set(column_, Cell::Str(v.Utf8())); }
void DatabaseField::SetIntegerValue(std::int64_t v) { set_->Set(column_, Cell::Int(v)); }
void DatabaseField::SetDoubleValue(double v) { set_->Set(column_, Cell::Double(v)); }
void DatabaseField::SetBooleanValue(bool v) { set_->Set(column_, Cell::Int(v ? 1 : 0)); }
void DatabaseField::SetDateValue(const Ref<Date>& v) { set_->Set(column_, db_detail::CellFromDate(v)); }
void DatabaseField::SetBlobValue(const Bytes& bytes) { set_->Set(column_, Cell::Bytes(bytes)); }
void DatabaseField::SetNull() { set_->Set(column_, Cell()); }

void DatabaseField::SetValue(const Variant& v) {
  Cell c;
  if (!db_detail::CellFromVariant(v, c)) {
    // Set is not reached on this path, so the old error is cleared here before the new one is
    // recorded; the row keeps its value.
    set_->conn->Reset();
    set_->conn->Fail(SQLITE_MISMATCH, "an object has no SQL value");
    return;
  }
  set_->Set(column_, std::move(c));
}

}  // namespace fw

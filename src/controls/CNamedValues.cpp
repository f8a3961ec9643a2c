/*
 * Stores named values in parallel vectors and finds names without regard to case. folded_ holds
 * each name's folded form and feeds both index_ and SortByName. PosOfName asks a one-name buffer
 * first and then the index, which it rebuilds when it is not valid. Code that renames or moves
 * entries must therefore drop the index and clear the buffer. Names may occur more than once, and
 * a lookup gives the first of them.
 */
#include "controls/CNamedValues.h"

#include <algorithm>
#include <numeric>

#include "common/TextUtilities.h"
#include "fw/Exceptions.h"

CNamedValues::CNamedValues() = default;

CNamedValues::CNamedValues(const std::vector<fw::String>& lines) {
  for (const fw::String& line : lines) {
    fw::String rest = line;
    // Only the first "=" divides: "a=b=c" gives the name "a" and the value "b=c". A line without
    // one becomes a name with an empty value.
    fw::String name = CutAtSeparator(rest, "=");
    // In a constructor this is always this class's Append; CListedValues
    // gives these entries their empty cells in its own constructor.
    AppendPair(name, fw::Variant(rest));
  }
}

CNamedValues::~CNamedValues() = default;

void CNamedValues::Buffer_Clear() {
  eiBuffer_Position = -1;
  esBuffer_Name = fw::String();
}

void CNamedValues::CheckPosition(int position) const {
  if (position < 0 || position > Last()) throw fw::OutOfBoundsException();
}

void CNamedValues::Clear() {
  eaNames.clear();
  eaValues.clear();
  folded_.clear();
  index_.clear();
  // An empty index is correct for an empty list, so later appends can extend it without a rebuild.
  indexValid_ = true;
  Buffer_Clear();
}

void CNamedValues::AppendPair(const fw::String& name, const fw::Variant& value) {
  eaNames.push_back(name);
  eaValues.push_back(value);
  folded_.push_back(name.Folded().Utf8());
  // Last() is already the new entry's position here. try_emplace keeps an earlier entry of the
  // same name, so the first one stays the one found.
  if (indexValid_) index_.try_emplace(folded_.back(), Last());
}

void CNamedValues::Append(const fw::String& name, const fw::Variant& value, bool unique) {
  if (unique && PosOfName(name) >= 0) return;
  AppendPair(name, value);
}

fw::String CNamedValues::Name(int position) const {
  // A negative position, as PosOfName returns for a missing name, gives an empty result; one past
  // the end throws.
  if (position < 0) return fw::String();
  CheckPosition(position);
  return eaNames[position];
}

fw::Variant CNamedValues::Value(int position) const {
  if (position < 0) return fw::Variant();
  CheckPosition(position);
  return eaValues[position];
}

void CNamedValues::Delete(int position) {
  if (position < 0) return;
  CheckPosition(position);
  // A buffered position before the deleted one stays right. With 2 buffered, deleting 5 changes
  // nothing, while deleting 1 would shift it.
  if (eiBuffer_Position >= position) Buffer_Clear();
  const bool wasLast = position == Last();
  std::string folded = std::move(folded_[position]);
  eaNames.erase(eaNames.begin() + position);
  eaValues.erase(eaValues.begin() + position);
  folded_.erase(folded_.begin() + position);
  // Removing the last entry moves nothing: only its own index entry can go.
  if (wasLast && indexValid_) {
    auto it = index_.find(folded);
    if (it != index_.end() && it->second == position) index_.erase(it);
  } else {
    IndexDrop();
  }
}

void CNamedValues::IndexBuild() {
  index_.clear();
  index_.reserve(folded_.size());
  // Ascending order with try_emplace keeps the lowest position: "a", "B", "A" index as a at 0 and
  // b at 1.
  for (int i = 0; i < static_cast<int>(folded_.size()); ++i) index_.try_emplace(folded_[i], i);
  indexValid_ = true;
}

int CNamedValues::PosOfName(const fw::String& name) {
  // Only hits are answered from the buffer. A remembered miss is looked up again, so appending a
  // name need not clear it.
  if (eiBuffer_Position >= 0 && esBuffer_Name == name) return eiBuffer_Position;
  if (!indexValid_) IndexBuild();
  auto it = index_.find(name.Folded().Utf8());
  eiBuffer_Position = it == index_.end() ? -1 : it->second;
  esBuffer_Name = name;
  return eiBuffer_Position;
}

fw::Variant CNamedValues::ValueOfName(const fw::String& name) {
  int p = PosOfName(name);
  return p < 0 ? fw::Variant() : eaValues[p];
}

void CNamedValues::SetName(int position, const fw::String& name) {
  CheckPosition(position);
  eaNames[position] = name;
  folded_[position] = name.Folded().Utf8();
  IndexDrop();
  Buffer_Clear();
}

void CNamedValues::SetValue(int position, const fw::Variant& value) {
  CheckPosition(position);
  // Names and positions stay the same, so the index and the buffer remain valid.
  eaValues[position] = value;
}

// Of several entries with the name, only the first is changed. The virtual Append lets a subclass
// add its own cells.
void CNamedValues::Change(const fw::String& name, const fw::Variant& value, bool addIfMissing) {
  int p = PosOfName(name);
  if (p != -1)
    SetValue(p, value);
  else if (addIfMissing)
    Append(name, value, false);
}

void CNamedValues::AppendValues(const fw::Ref<CNamedValues>& other, bool clearFirst, bool unique) {
  // Done before the nil test, so a nil `other` with clearFirst still empties the list.
  if (clearFirst)
    Clear();
  else
    Buffer_Clear();
  if (!other) return;
  // Read `other` by position first: it may be this very list.
  const int last = other->Last();
  std::vector<fw::String> names(other->eaNames.begin(), other->eaNames.begin() + (last + 1));
  std::vector<fw::Variant> values(other->eaValues.begin(), other->eaValues.begin() + (last + 1));
  // With `unique`, repeats within `other` are dropped too, because each Append sees the entries
  // added before it.
  for (int i = 0; i <= last; ++i) Append(names[i], values[i], unique);
}

void CNamedValues::DeleteByName(const fw::String& name) {
  int p = PosOfName(name);
  if (p >= 0) Delete(p);
}

void CNamedValues::Move(const fw::Ref<CNamedValues>& other, const fw::String& name) {
  if (!other) return;
  int p = PosOfName(name);
  if (p < 0) return;
  if (other.get() == this) return;  // moving into itself would lose the entry
  // Stored there before it is deleted here, so an exception in Change leaves the entry in this
  // list. An entry of that name in `other` gets its value overwritten.
  other->Change(name, eaValues[p], true);
  Delete(p);
}

std::vector<int> CNamedValues::SortedOrder(const std::vector<std::string>& keys) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts positions, not keys: "b", "a", "c", "a" gives 1, 3, 0, 2. Stability keeps equal keys in
  // their old order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  return order;
}

void CNamedValues::Reorder(const std::vector<int>& order) {
  std::vector<fw::String> names;
  std::vector<fw::Variant> values;
  std::vector<std::string> folded;
  names.reserve(order.size());
  values.reserve(order.size());
  folded.reserve(order.size());
  // order[k] is the old position of the entry that goes to k. Each position must occur once, since
  // its strings are moved out.
  for (int i : order) {
    names.push_back(std::move(eaNames[i]));
    values.push_back(std::move(eaValues[i]));
    folded.push_back(std::move(folded_[i]));
  }
  eaNames = std::move(names);
  eaValues = std::move(values);
  folded_ = std::move(folded);
  IndexDrop();
  Buffer_Clear();
}

void CNamedValues::SortByName() { Reorder(SortedOrder(folded_)); }

int CNamedValues::PosOfValue(const fw::Variant& value) const {
  // Searches from the end, so the last match wins, unlike PosOfName: for 5 in 5, 7, 5 the result
  // is 2.
  for (int i = Last(); i >= 0; --i)
    if (eaValues[i] == value) return i;
  return -1;
}

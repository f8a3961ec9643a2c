// CNamedValues: the small ordered dictionary of the report kit.
//
// Entries are (name, value) pairs kept in insertion order, positions from 0.
// Names compare ignoring case; a name may occur several times (unless the
// caller appends with `unique`), and lookups by name see the first one.
// Value objects (a section's CListedValues in a settings store) are shared by
// reference and released with their entry.
//
// Lookups are answered from an index of the first position of every name,
// rebuilt after an operation that moves or renames entries, and the last
// lookup is remembered, so asking for one name several times costs nothing.
// Positions past Last() (and negative ones, except for Name/Value/Delete)
// are outside what callers may pass and throw OutOfBoundsException.
// One thread at a time: even PosOfName writes (the remembered lookup).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

class CNamedValues : public fw::Object {
 public:
  CNamedValues();
  // One entry per line, split at the first "=": name before it, the rest as
  // a text value ("b" gives (b, ""), "c=x=y" gives (c, "x=y")). Duplicates stay.
  explicit CNamedValues(const std::vector<fw::String>& lines);
  ~CNamedValues() override;

  virtual void Clear();
  // With `unique` and the name present, nothing is added.
  virtual void Append(const fw::String& name, const fw::Variant& value, bool unique);
  int Count() const { return Last() + 1; }
  // "" / nil for a negative position.
  fw::String Name(int position) const;
  fw::Variant Value(int position) const;
  int Last() const { return static_cast<int>(eaNames.size()) - 1; }
  // A negative position is ignored.
  virtual void Delete(int position);
  // First position of the name (case ignored); -1 when missing.
  int PosOfName(const fw::String& name);
  // nil when the name is missing.
  fw::Variant ValueOfName(const fw::String& name);
  fw::Variant Value(const fw::String& name) { return ValueOfName(name); }
  void SetName(int position, const fw::String& name);
  virtual void SetValue(int position, const fw::Variant& value);
  // Sets the value of the first entry of the name; a missing name is
  // appended only with `addIfMissing`.
  void Change(const fw::String& name, const fw::Variant& value, bool addIfMissing);
  // Appends every entry of `other` (nil: none) with the unique flag, after
  // emptying this list when `clearFirst`.
  void AppendValues(const fw::Ref<CNamedValues>& other, bool clearFirst, bool unique);
  void DeleteByName(const fw::String& name);
  // Moves the entry of `name` into `other` (replacing its value there).
  void Move(const fw::Ref<CNamedValues>& other, const fw::String& name);
  // Ascending by name, case ignored; every column travels with its name.
  virtual void SortByName();
  // Highest position whose value equals `value` (fw::Variant equality); -1.
  int PosOfValue(const fw::Variant& value) const;

 protected:
  // Reorders every column by `order` (new position i takes old order[i]);
  // subclasses extend it for their own columns.
  virtual void Reorder(const std::vector<int>& order);
  // Ascending order of the positions under `key` (a folded text per entry).
  static std::vector<int> SortedOrder(const std::vector<std::string>& keys);
  void AppendPair(const fw::String& name, const fw::Variant& value);
  void CheckPosition(int position) const;
  void Buffer_Clear();

  std::vector<fw::String> eaNames;
  std::vector<fw::Variant> eaValues;

 private:
  void IndexDrop() { indexValid_ = false; }
  void IndexBuild();

  std::vector<std::string> folded_;  // case-folded names, parallel to eaNames
  std::unordered_map<std::string, int> index_;  // folded name -> first position
  bool indexValid_ = true;
  int eiBuffer_Position = -1;
  fw::String esBuffer_Name;
};

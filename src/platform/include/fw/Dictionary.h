// fw::Dictionary: Variant keys to Variant values, in insertion order.
//
// Keys compare as Variants do: texts ignore case, numbers by value (1 and 1.0
// are one key), objects by identity. Setting an existing key replaces the
// value in place and keeps the key's first spelling; Remove closes the gap,
// so Key(i) / ValueAt(i) stay 0 .. Count() - 1 in insertion order.
// A nil key never matches: HasKey(nil) is false and SetValue(nil, v) throws
// NilObjectException. Value(k) of a missing key throws KeyNotFoundException,
// Key(i) / ValueAt(i) out of range OutOfBoundsException.
// Lookups are hashed; removals are O(1) and the order is compacted lazily.
// Not shared between threads without a lock.
#pragma once

#include <memory>

#include "fw/Array.h"
#include "fw/Object.h"
#include "fw/Variant.h"

namespace fw {

class Dictionary : public Object {
 public:
  Dictionary();
  Dictionary(const Dictionary& other);
  Dictionary& operator=(const Dictionary& other);
  ~Dictionary() override;

  int Count() const;
  bool HasKey(const Variant& key) const;
  const Variant& Value(const Variant& key) const;
  void SetValue(const Variant& key, const Variant& value);
  // The value, or `fallback` when the key is missing (never throws).
  Variant Lookup(const Variant& key, const Variant& fallback) const;
  // Removing a missing key throws KeyNotFoundException.
  void Remove(const Variant& key);
  void Clear();

  const Variant& Key(int i) const;
  const Variant& ValueAt(int i) const;
  Array<Variant> Keys() const;
  Array<Variant> Values() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace fw

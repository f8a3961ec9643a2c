// fw::Collection: values in order, each with an optional text key.
//
// Positions are 1-based, as the framework's Collection has them. Keys ignore
// case; a key given twice finds the first entry. Item(i) / Remove(i) outside
// 1..Count() throw OutOfBoundsException; Item(key) of a missing key gives nil
// and Remove(key) of a missing key does nothing.
#pragma once

#include <vector>

#include "fw/Object.h"
#include "fw/Variant.h"

namespace fw {

class Collection : public Object {
 public:
  void Add(const Variant& value, const String& key = {});
  int Count() const { return static_cast<int>(items_.size()); }
  const Variant& Item(int index) const;
  Variant Item(const String& key) const;
  void Remove(int index);
  void Remove(const String& key);
  void Clear() { items_.clear(); }

 private:
  struct Entry {
    Variant value;
    String key;
  };
  std::vector<Entry> items_;
};

}  // namespace fw

/*
 * Keeps values in insertion order, reachable by 1-based position or by optional key. A bad
 * position throws, while an unknown or empty key gives an empty Variant or removes nothing.
 */
#include "fw/Collection.h"

#include <string>

namespace fw {

namespace {

[[noreturn]] void OutOfRange(int index) {
  throw OutOfBoundsException("Collection index " + std::to_string(index) + " out of range");
}

}  // namespace

// Keys are not checked for duplicates; lookup and removal by key take the earliest match.
void Collection::Add(const Variant& value, const String& key) { items_.push_back({value, key}); }

const Variant& Collection::Item(int index) const {
  if (index < 1 || index > Count()) OutOfRange(index);
  return items_[static_cast<std::size_t>(index - 1)].value;
}

Variant Collection::Item(const String& key) const {
  if (key.IsEmpty()) return {};
  for (const auto& e : items_)
    if (e.key == key) return e.value;
  return {};
}

void Collection::Remove(int index) {
  if (index < 1 || index > Count()) OutOfRange(index);
  // Later items move down one position, so a loop removing by index should run backwards.
  items_.erase(items_.begin() + (index - 1));
}

void Collection::Remove(const String& key) {
  if (key.IsEmpty()) return;
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->key == key) {
      items_.erase(it);
      return;
    }
  }
}

}  // namespace fw

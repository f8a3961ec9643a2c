/*
 * Maps Variant keys to values while remembering the order in which the keys were added. A hash
 * index leads from a key to its slot in a vector of entries; look-ups by key use the index, and
 * access by position uses the vector. Removal leaves a hole, so the slots of the other entries
 * stay valid, and positional access, copying and listing close the holes first.
 */
#include "fw/Dictionary.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace fw {

struct Dictionary::Impl {
  struct Entry {
    Variant key;
    Variant value;
    bool live = true;
  };
  // Entries in insertion order; removed ones stay as holes until the next
  // positional access compacts them.
  mutable std::vector<Entry> entries;
  // Holds the live entries only, so index.size() + holes equals entries.size() between calls.
  mutable std::unordered_map<Variant, std::size_t> index;  // key -> entries slot
  mutable std::size_t holes = 0;

  // Slides live entries down over the holes, keeping their order. With A, hole, C, entry C moves
  // from slot 2 to 1 and its index is updated. This can happen in const calls, so a reference
  // obtained earlier may afterwards show another entry.
  void Compact() const {
    if (holes == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries.size(); ++r) {
      if (!entries[r].live) continue;
      if (w != r) {
        entries[w] = std::move(entries[r]);
        // The key is read from its new slot, as the old one has been moved from.
        index[entries[w].key] = w;
      }
      ++w;
    }
    entries.resize(w);
    holes = 0;
  }

  const Entry* Find(const Variant& key) const {
    if (key.IsNull()) return nullptr;
    // No compaction is needed here, since the stored slots already allow for holes.
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second];
  }

  const Entry& At(int i) const {
    // Must come first: only without holes is `i` the position among the live entries.
    Compact();
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size())
      throw OutOfBoundsException("Dictionary index " + std::to_string(i) + " out of range");
    return entries[static_cast<std::size_t>(i)];
  }
};

namespace {

String KeyText(const Variant& key) { return "Key not found: " + key.StringValue(); }

}  // namespace

Dictionary::Dictionary() : d(std::make_unique<Impl>()) {}
Dictionary::Dictionary(const Dictionary& other) : Object(other), d(std::make_unique<Impl>()) {
  other.d->Compact();
  *d = *other.d;
}
Dictionary& Dictionary::operator=(const Dictionary& other) {
  if (this != &other) {
    other.d->Compact();
    *d = *other.d;
  }
  return *this;
}
Dictionary::~Dictionary() = default;

int Dictionary::Count() const { return static_cast<int>(d->index.size()); }

bool Dictionary::HasKey(const Variant& key) const { return d->Find(key) != nullptr; }

const Variant& Dictionary::Value(const Variant& key) const {
  const Impl::Entry* e = d->Find(key);
  if (!e) throw KeyNotFoundException(KeyText(key));
  return e->value;
}

void Dictionary::SetValue(const Variant& key, const Variant& value) {
  if (key.IsNull()) throw NilObjectException("Dictionary key is nil");
  // The slot offered is the one push_back fills next. For a key already present, nothing is
  // inserted and the entry keeps its place in the order.
  auto [it, added] = d->index.try_emplace(key, d->entries.size());
  if (added) {
    d->entries.push_back({key, value, true});
  } else {
    d->entries[it->second].value = value;
  }
}

Variant Dictionary::Lookup(const Variant& key, const Variant& fallback) const {
  const Impl::Entry* e = d->Find(key);
  return e ? e->value : fallback;
}

void Dictionary::Remove(const Variant& key) {
  auto it = key.IsNull() ? d->index.end() : d->index.find(key);
  if (it == d->index.end()) throw KeyNotFoundException(KeyText(key));
  Impl::Entry& e = d->entries[it->second];
  e.live = false;
  e.key = Variant();
  e.value = Variant();
  // Erases by iterator, because `key` may refer to the entry's own key, which has just been
  // cleared.
  d->index.erase(it);
  ++d->holes;
  // Removing the last entries needs no compaction later.
  while (!d->entries.empty() && !d->entries.back().live) {
    d->entries.pop_back();
    --d->holes;
  }
}

void Dictionary::Clear() {
  d->entries.clear();
  d->index.clear();
  d->holes = 0;
}

const Variant& Dictionary::Key(int i) const { return d->At(i).key; }
const Variant& Dictionary::ValueAt(int i) const { return d->At(i).value; }

Array<Variant> Dictionary::Keys() const {
  d->Compact();
  Array<Variant> out;
  out.Std().reserve(d->entries.size());
  for (const auto& e : d->entries) out.Append(e.key);
  return out;
}

Array<Variant> Dictionary::Values() const {
  // Both lists follow the entry order, so Keys and Values match position by position.
  d->Compact();
  Array<Variant> out;
  out.Std().reserve(d->entries.size());
  for (const auto& e : d->entries) out.Append(e.value);
  return out;
}

}  // namespace fw

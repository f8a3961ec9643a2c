// fw::Array<T>: the framework's growable array, 0-based.
//
// `a(i)` and `a[i]` are checked: an index outside 0..Ubound() throws
// OutOfBoundsException, as do Insert/Remove at a bad position. Ubound() is
// Count() - 1, so an empty array has Ubound -1 and Redim(-1) empties it.
// A value type (copying copies the elements); iterate with range-for.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "fw/Exceptions.h"

namespace fw {

template <class T>
class Array {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  Array() = default;
  Array(std::initializer_list<T> items) : v_(items) {}
  explicit Array(std::vector<T> items) : v_(std::move(items)) {}

  decltype(auto) operator()(int i) { return v_[Check(i)]; }
  decltype(auto) operator()(int i) const { return v_[Check(i)]; }
  decltype(auto) operator[](int i) { return v_[Check(i)]; }
  decltype(auto) operator[](int i) const { return v_[Check(i)]; }

  int Count() const { return static_cast<int>(v_.size()); }
  int Ubound() const { return Count() - 1; }
  bool IsEmpty() const { return v_.empty(); }

  void Append(T value) { v_.push_back(std::move(value)); }
  // Inserts before index i; i == Count() appends.
  void Insert(int i, T value) {
    if (i < 0 || i > Count()) throw OutOfBoundsException("Array.Insert index out of range");
    v_.insert(v_.begin() + i, std::move(value));
  }
  void Remove(int i) { v_.erase(v_.begin() + Check(i)); }
  // Removes and returns the last element; throws when empty.
  T Pop() {
    if (v_.empty()) throw OutOfBoundsException("Array.Pop on an empty array");
    T last = std::move(v_.back());
    v_.pop_back();
    return last;
  }
  // Index of the first element == value at or after start, -1 when none.
  int IndexOf(const T& value, int start = 0) const {
    for (int i = std::max(start, 0); i < Count(); ++i)
      if (v_[i] == value) return i;
    return -1;
  }
  // New upper bound: grows with default values, shrinks from the end;
  // -1 empties the array, below -1 throws.
  void Redim(int ubound) {
    if (ubound < -1) throw OutOfBoundsException("Array.Redim below -1");
    v_.resize(static_cast<std::size_t>(ubound + 1));
  }
  // Ascending by operator< (stable; String keys therefore ignore case).
  void Sort() { std::stable_sort(v_.begin(), v_.end()); }
  template <class Less>
  void Sort(Less less) { std::stable_sort(v_.begin(), v_.end(), less); }

  iterator begin() { return v_.begin(); }
  iterator end() { return v_.end(); }
  const_iterator begin() const { return v_.begin(); }
  const_iterator end() const { return v_.end(); }
  std::vector<T>& Std() { return v_; }
  const std::vector<T>& Std() const { return v_; }

  friend bool operator==(const Array& a, const Array& b) { return a.v_ == b.v_; }

 private:
  std::size_t Check(int i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException("Array index " + std::to_string(i) + " out of range");
    return static_cast<std::size_t>(i);
  }
  std::vector<T> v_;
};

}  // namespace fw

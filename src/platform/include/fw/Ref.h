// Reference-counted object handles.
//
// Ref<T> is a shared_ptr whose dereference of nil throws NilObjectException
// instead of crashing, as the framework's object references do. WeakRef<T>
// is for back references (a control to its window, a node to its parent).
#pragma once

#include <memory>
#include <utility>

#include "fw/Exceptions.h"

namespace fw {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : p_(other.Shared()) {}  // NOLINT

  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  T* get() const { return p_.get(); }
  explicit operator bool() const { return static_cast<bool>(p_); }
  bool IsNil() const { return !p_; }
  const std::shared_ptr<T>& Shared() const { return p_; }

  // Type test and checked cast: nil when the object is not a U.
  template <class U>
  Ref<U> As() const { return Ref<U>(std::dynamic_pointer_cast<U>(p_)); }
  template <class U>
  bool IsA() const { return dynamic_cast<U*>(p_.get()) != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.p_; }

 private:
  T& Deref() const {
    if (!p_) throw NilObjectException();
    return *p_;
  }
  std::shared_ptr<T> p_;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const Ref<T>& r) : w_(r.Shared()) {}  // NOLINT
  Ref<T> Value() const { return Ref<T>(w_.lock()); }
  bool IsNil() const { return w_.expired(); }

 private:
  std::weak_ptr<T> w_;
};

}  // namespace fw

// Variant: a value of any of the framework's basic kinds.
//
// Kinds: nil, Boolean, Int32, Int64, Double, String, Color, Date (a Ref) and
// Object (a Ref to any fw::Object). Conversions never throw:
//   StringValue  - texts as is, numbers locale-free (Str), Boolean "True"/"False",
//                  Date its SQLDateTime, object ""
//   IntegerValue - numbers truncated toward zero, texts through Val
//   DoubleValue  - numbers, texts through Val
//   BooleanValue - Boolean; numbers non-zero; texts "true" or "1" in any case
// Equality: texts ignoring case; numbers by value (1 == 1.0); objects by
// identity; a number against a text compares their StringValues ignoring
// case; nil equals only nil.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "fw/Color.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Date;
class Object;

class Variant {
 public:
  enum class Kind { Nil, Boolean, Int32, Int64, Double, String, Color, Date, Object };

  Variant() = default;
  Variant(std::nullptr_t) {}             // NOLINT
  Variant(bool b) : v_(b) {}             // NOLINT
  Variant(int i) : v_(static_cast<std::int32_t>(i)) {}   // NOLINT
  Variant(std::int64_t i) : v_(i) {}     // NOLINT
  Variant(double d) : v_(d) {}           // NOLINT
  Variant(const char* s) : v_(fw::String(s)) {}  // NOLINT
  Variant(fw::String s) : v_(std::move(s)) {}    // NOLINT
  Variant(fw::Color c) : v_(c) {}        // NOLINT
  Variant(Ref<fw::Date> d);              // NOLINT
  Variant(Ref<fw::Object> o);            // NOLINT
  template <class T, class = std::enable_if_t<std::is_base_of_v<fw::Object, T>>>
  Variant(const Ref<T>& o) : Variant(Ref<fw::Object>(o)) {}  // NOLINT

  Kind Type() const;
  bool IsNull() const { return v_.index() == 0; }
  bool IsNumeric() const;

  fw::String StringValue() const;
  std::int32_t IntegerValue() const;
  std::int64_t Int64Value() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  fw::Color ColorValue() const;
  Ref<fw::Date> DateValue() const;      // nil unless a Date
  Ref<fw::Object> ObjectValue() const;  // nil unless an Object

  friend bool operator==(const Variant& a, const Variant& b);
  friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }

 private:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, fw::String,
                               fw::Color, std::shared_ptr<fw::Date>, std::shared_ptr<fw::Object>>;
  Storage v_;
};

}  // namespace fw

template <>
struct std::hash<fw::Variant> {
  std::size_t operator()(const fw::Variant& v) const noexcept;
};

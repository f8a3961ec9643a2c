/*
 * Conversions, equality and hashing for a value that holds one of several kinds in v_. Other
 * numeric readings fall back on DoubleValue, with Truncate bringing the result into integer range,
 * while StringValue gives the text form. Equality and the hash are built on these conversions, so
 * a change to a text or number form also changes which values count as equal and where they land
 * in a hash table.
 */
#include "fw/Variant.h"

#include <cmath>
#include <limits>

#include "fw/Date.h"
#include "fw/Object.h"
#include "fw/Text.h"

namespace fw {

namespace {

using Kind = Variant::Kind;

bool IsNumberKind(Kind k) { return k == Kind::Int32 || k == Kind::Int64 || k == Kind::Double; }

// Double -> integer: truncate toward zero, clamp to the target's range, NaN -> 0.
template <class I>
I Truncate(double d) {
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  // The limits are tested before the cast because casting an out-of-range double is undefined. The
  // largest Int64 rounds up to 2^63 as a double, hence >= rather than >. For Int32, 3e9 gives
  // 2147483647 and -2.7 gives -2.
  if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(d);
}

String ColorText(Color c) {
  String h = Hex(c.ToUInt32());
  // Pads to eight digits, so 255 becomes "&h000000FF", a form that Val reads back as 255.
  return "&h" + String(std::string(8 - h.ByteLength(), '0')) + h;
}

// std::hash gives a std::string and a string_view of the same characters the same value, so the
// digits of a number hash like a String holding those digits.
std::size_t HashAscii(const std::string& s) { return std::hash<std::string>()(s); }

}  // namespace

Variant::Variant(Ref<fw::Date> d) {
  // A null Ref stores nothing, so the Date kind implies a pointer that the conversions can follow
  // without a check.
  if (d) v_ = d.Shared();
}

Variant::Variant(Ref<fw::Object> o) {
  if (o) v_ = o.Shared();
}

// Kind has to list its values in the order of the alternatives of v_.
Variant::Kind Variant::Type() const { return static_cast<Kind>(v_.index()); }

bool Variant::IsNumeric() const {
  const Kind k = Type();
  if (IsNumberKind(k)) return true;
  return k == Kind::String && fw::IsNumeric(std::get<fw::String>(v_));
}

fw::String Variant::StringValue() const {
  switch (Type()) {
    case Kind::Nil: return {};
    case Kind::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case Kind::Int32: return Str(std::get<std::int32_t>(v_));
    case Kind::Int64: return Str(std::get<std::int64_t>(v_));
    case Kind::Double: return Str(std::get<double>(v_));
    case Kind::String: return std::get<fw::String>(v_);
    case Kind::Color: return ColorText(std::get<fw::Color>(v_));
    case Kind::Date: return std::get<std::shared_ptr<fw::Date>>(v_)->SQLDateTime();
    case Kind::Object: return {};
  }
  return {};
}

double Variant::DoubleValue() const {
  switch (Type()) {
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int32: return std::get<std::int32_t>(v_);
    case Kind::Int64: return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Double: return std::get<double>(v_);
    // Val reads only the number at the front: "12abc" gives 12, and text without a number gives 0.
    case Kind::String: return Val(std::get<fw::String>(v_));
    case Kind::Color: return std::get<fw::Color>(v_).ToUInt32();
    case Kind::Date: return std::get<std::shared_ptr<fw::Date>>(v_)->TotalSeconds();
    default: return 0;
  }
}

// Integers are returned directly because a double has 53 bits of precision: 9007199254740993 would
// come back as 9007199254740992.
std::int64_t Variant::Int64Value() const {
  switch (Type()) {
    case Kind::Int32: return std::get<std::int32_t>(v_);
    case Kind::Int64: return std::get<std::int64_t>(v_);
    default: return Truncate<std::int64_t>(DoubleValue());
  }
}

std::int32_t Variant::IntegerValue() const {
  switch (Type()) {
    case Kind::Int32: return std::get<std::int32_t>(v_);
    // A colour keeps its bit pattern, as &hAARRGGBB read into an Int32.
    case Kind::Color: return static_cast<std::int32_t>(std::get<fw::Color>(v_).ToUInt32());
    case Kind::Int64: {
      const std::int64_t i = std::get<std::int64_t>(v_);
      // Clamps instead of dropping the high bits: 5000000000 becomes 2147483647.
      return Truncate<std::int32_t>(static_cast<double>(i));
    }
    default: return Truncate<std::int32_t>(DoubleValue());
  }
}

bool Variant::BooleanValue() const {
  switch (Type()) {
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Int32: return std::get<std::int32_t>(v_) != 0;
    case Kind::Int64: return std::get<std::int64_t>(v_) != 0;
    case Kind::Double: return std::get<double>(v_) != 0;
    // Only these two texts are true; "2" is false although the number 2 is true.
    case Kind::String: {
      const fw::String& s = std::get<fw::String>(v_);
      return s == "true" || s == "1";
    }
    default: return false;
  }
}

fw::Color Variant::ColorValue() const {
  switch (Type()) {
    case Kind::Color: return std::get<fw::Color>(v_);
    case Kind::Int32: return fw::Color(static_cast<std::uint32_t>(std::get<std::int32_t>(v_)));
    case Kind::Int64: return fw::Color(static_cast<std::uint32_t>(std::get<std::int64_t>(v_)));
    case Kind::Double:
    // Goes through Int64, since an opaque colour exceeds the Int32 range: "&hFF0000FF" reads as
    // 4278190335, which Int32 would clamp.
    case Kind::String: return fw::Color(static_cast<std::uint32_t>(Truncate<std::int64_t>(DoubleValue())));
    default: return {};
  }
}

Ref<fw::Date> Variant::DateValue() const {
  if (Type() != Kind::Date) return nullptr;
  return Ref<fw::Date>(std::get<std::shared_ptr<fw::Date>>(v_));
}

Ref<fw::Object> Variant::ObjectValue() const {
  if (Type() != Kind::Object) return nullptr;
  return Ref<fw::Object>(std::get<std::shared_ptr<fw::Object>>(v_));
}

bool operator==(const Variant& a, const Variant& b) {
  const Kind ka = a.Type(), kb = b.Type();
  if (ka == Kind::Nil || kb == Kind::Nil) return ka == kb;
  // Objects are equal only when they are the same instance.
  if (ka == Kind::Object || kb == Kind::Object) return ka == kb && a.ObjectValue().get() == b.ObjectValue().get();
  // Dates compare by their value: two Refs to the same day are equal.
  if (ka == Kind::Date || kb == Kind::Date) return ka == kb && *a.DateValue() == *b.DateValue();
  if (IsNumberKind(ka) && IsNumberKind(kb)) {
    // Whole numbers are compared as Int64, without rounding.
    if (ka != Kind::Double && kb != Kind::Double) return a.Int64Value() == b.Int64Value();
    // long double holds every Int64 exactly on x86-64.
    auto wide = [](const Variant& v) {
      return v.Type() == Kind::Double ? static_cast<long double>(v.DoubleValue())
                                      : static_cast<long double>(v.Int64Value());
    };
    return wide(a) == wide(b);
  }
  if (ka == kb) {
    if (ka == Kind::Boolean) return a.BooleanValue() == b.BooleanValue();
    if (ka == Kind::Color) return a.ColorValue() == b.ColorValue();
  }
  // Mixed kinds meet as text: Int32 5 equals "5" but not "5.0".
  return a.StringValue() == b.StringValue();
}

}  // namespace fw

// Equal Variants hash equal: numbers hash as their whole-number or Str text,
// which is also the text a number compares equal to; texts hash folded.
std::size_t std::hash<fw::Variant>::operator()(const fw::Variant& v) const noexcept {
  using K = fw::Variant::Kind;
  // The choice of what to hash has to follow operator==: identity for objects, the point in time
  // for dates, text for what is compared as text.
  switch (v.Type()) {
    case K::Nil: return 0x9e3779b97f4a7c15ull;
    case K::Object: return std::hash<const void*>()(v.ObjectValue().get());
    case K::Date: return std::hash<double>()(v.DateValue()->TotalSeconds());
    case K::Int32:
    case K::Int64: return fw::HashAscii(fw::Str(v.Int64Value()).Utf8());
    case K::Double: {
      const double d = v.DoubleValue();
      // A whole double hashes by its integer digits, so 3.0 and Int32 3 both hash "3". The bound
      // keeps the cast inside the Int64 range and turns infinity away; NaN already fails the first
      // test.
      if (d == std::trunc(d) && std::fabs(d) < 9.2e18)
        return fw::HashAscii(fw::Str(static_cast<std::int64_t>(d)).Utf8());
      return fw::HashAscii(fw::Str(d).Utf8());
    }
    default: return std::hash<fw::String>()(v.StringValue());
  }
}

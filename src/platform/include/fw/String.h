// fw::String: the framework's text type.
//
// A value type over UTF-8 bytes that is always valid UTF-8: bytes that are
// not (from a file or socket) are taken through `String::FromBytes`, which
// replaces each invalid sequence with U+FFFD. Lengths and positions count code
// points, never bytes.
//
// Comparison ignores case, as the framework's comparison does everywhere:
// `==`, `!=`, `<` and `std::hash<String>` fold with Unicode simple case
// folding ("ä" == "Ä"). Use `Exact` or `StrComp(a, b, 0)` for a binary
// comparison. So maps and sets keyed by String are case-insensitive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fw {

class String {
 public:
  String() = default;
  String(const char* utf8);            // NOLINT: implicit like a literal
  String(std::string utf8);            // NOLINT
  String(std::string_view utf8);       // NOLINT
  String(const char* utf8, std::size_t bytes);

  // Bytes of unknown validity: invalid UTF-8 sequences become U+FFFD.
  static String FromBytes(std::string_view bytes);
  // One code point.
  static String FromCodePoint(char32_t cp);

  const std::string& Utf8() const { return s_; }
  const char* c_str() const { return s_.c_str(); }
  std::size_t ByteLength() const { return s_.size(); }
  bool IsEmpty() const { return s_.empty(); }
  // Number of code points.
  int Length() const;

  // Binary equality (case matters).
  bool Exact(const String& other) const { return s_ == other.s_; }
  // The case-folded form used by comparisons and hashing.
  String Folded() const;
  // Three-way comparison ignoring case: <0, 0, >0.
  int CompareFolded(const String& other) const;
  // Equality ignoring case with text given as UTF-8 (as `== String(utf8)`).
  bool EqualsFolded(const char* utf8) const;
  // std::hash<String> of String(utf8), without making the String (for
  // lookups by a name given as a C string).
  static std::size_t HashOf(const char* utf8);

  String& operator+=(const String& other) { s_ += other.s_; return *this; }
  friend String operator+(String a, const String& b) { a += b; return a; }
  friend String operator+(String a, const char* b) { a += String(b); return a; }
  friend String operator+(const char* a, const String& b) { return String(a) + b; }

  friend bool operator==(const String& a, const String& b) { return a.CompareFolded(b) == 0; }
  friend bool operator==(const String& a, const char* b) { return !a.FirstDiffers(b) && a.EqualsFolded(b); }
  friend bool operator!=(const String& a, const String& b) { return !(a == b); }
  friend bool operator!=(const String& a, const char* b) { return a.FirstDiffers(b) || !a.EqualsFolded(b); }
  friend bool operator<(const String& a, const String& b) { return a.CompareFolded(b) < 0; }
  friend bool operator>(const String& a, const String& b) { return b < a; }
  friend bool operator<=(const String& a, const String& b) { return !(b < a); }
  friend bool operator>=(const String& a, const String& b) { return !(a < b); }

 private:
  // True when the first bytes of the text and of `utf8` are ASCII and differ
  // other than in case (chains of name tests mostly end there, without a
  // call). Folding ASCII changes only the 0x20 bit.
  bool FirstDiffers(const char* utf8) const {
    if (!utf8) return false;
    const auto x = static_cast<unsigned char>(s_.c_str()[0]), y = static_cast<unsigned char>(utf8[0]);
    if ((x | y) & 0x80) return false;
    if ((x ^ y) & ~0x20u) return true;
    // Equal but for 0x20: the same letter in either case, or two other bytes.
    const unsigned char f = x | 0x20;
    return x != y && !(f >= 'a' && f <= 'z');
  }

  std::string s_;
};

// StrComp(a, b, 0) compares bytes (code point order); mode 1 ignores case.
// Returns -1, 0 or 1.
int StrComp(const String& a, const String& b, int mode = 0);

}  // namespace fw

template <>
struct std::hash<fw::String> {
  std::size_t operator()(const fw::String& s) const noexcept;
};

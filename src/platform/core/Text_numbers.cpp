// Str and Val: the locale-free number texts of fw/Text.h.
#include <charconv>
#include <cmath>
#include <limits>

#include "fw/Text.h"

namespace fw {

namespace {

template <class F>
String FloatText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";  // also -0
  const F mag = std::fabs(value);
  char buf[64];
  // Without a precision to_chars gives the shortest text that reads back
  // exactly; `fixed` keeps whole values free of ".0".
  const auto fmt = (mag >= F(1e-5) && mag <= F(1e15)) ? std::chars_format::fixed : std::chars_format::scientific;
  auto res = std::to_chars(buf, buf + sizeof buf, value, fmt);
  return String(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Scans the number at the start of s (after blanks). Returns the value and
// sets `end` to the byte after the number (0 when there is none).
double Scan(const std::string& s, std::size_t& end) {
  std::size_t i = 0;
  end = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i + 1 < s.size() && s[i] == '&') {
    const char k = static_cast<char>(s[i + 1] | 0x20);
    const int base = k == 'h' ? 16 : k == 'o' ? 8 : k == 'b' ? 2 : 0;
    if (base != 0) {
      std::size_t j = i + 2;
      double v = 0;
      for (; j < s.size(); ++j) {
        const char c = s[j];
        int d = c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : 99;
        if (d >= base) break;
        v = v * base + d;
      }
      if (j == i + 2) return 0;
      end = j;
      return negative ? -v : v;
    }
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t numEnd = i;
  // An exponent counts only when digits follow it ("1e" is 1).
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      numEnd = j;
    }
  }
  double v = 0;
  auto res = std::from_chars(s.data() + start, s.data() + numEnd, v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow or underflow: tell them apart by the exponent's sign.
    const auto e = s.find_first_of("eE", start);
    const bool tiny = e < numEnd && s[e + 1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  end = numEnd;
  return negative ? -v : v;
}

}  // namespace

String Str(double value) { return FloatText(value); }
String Str(float value) { return FloatText(value); }

String Str(std::int32_t value) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return String(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

String Str(std::int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return String(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

double Val(const String& s) {
  std::size_t end;
  return Scan(s.Utf8(), end);
}

bool IsNumeric(const String& s) {
  std::size_t end;
  Scan(s.Utf8(), end);
  if (end == 0) return false;
  const std::string& u = s.Utf8();
  while (end < u.size() && IsBlank(u[end])) ++end;
  return end == u.size();
}

}  // namespace fw

// Stored values: reading from and binding to statements, and the locale-free
// conversions the fields and records use.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "db/Db_p.h"
#include "fw/Text.h"

namespace fw::db_detail {

// Picks the accessor from the storage class of this very value, not from the declared column type,
// so one column can yield different cell kinds from row to row. The type is asked for first
// because the other accessors may convert the value in place.
Cell ReadColumn(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return Cell::Int(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
      return Cell::Double(sqlite3_column_double(st, col));
    case SQLITE_TEXT: {
      // Fetching the text before its byte count matters: the count then refers to the UTF-8 form.
      // Taking the length from SQLite also keeps text with embedded zero bytes whole.
      auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      return Cell::Str(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
    }
    case SQLITE_BLOB: {
      auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
      int n = sqlite3_column_bytes(st, col);
      // SQLite hands out a null pointer for a zero-length blob; the cell stays a Blob with no
      // bytes rather than turning into Null.
      return Cell::Bytes(p ? std::string(p, static_cast<std::size_t>(n)) : std::string());
    }
    default:
      return Cell();
  }
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy of text and blobs,
// so the cell may be destroyed before the statement runs. The SQLite result code is passed back
// for the caller to check.
int BindCell(sqlite3_stmt* st, int index, const Cell& c) {
  switch (c.kind) {
    case Cell::Integer:
      return sqlite3_bind_int64(st, index, c.i);
    case Cell::Real:
      return sqlite3_bind_double(st, index, c.d);
    case Cell::Text:
      return sqlite3_bind_text64(st, index, c.s.data(), c.s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case Cell::Blob:
      // data() is never null, so an empty blob stays a blob and not NULL.
      return sqlite3_bind_blob64(st, index, c.s.data(), c.s.size(), SQLITE_TRANSIENT);
    default:
      return sqlite3_bind_null(st, index);
  }
}

// Leaving out a midnight time loses nothing, since CellDate starts from 00:00:00 when it finds no
// time part. 5 March 2024 at midnight gives "2024-03-05"; at 9:07 it gives "2024-03-05 09:07:00".
std::string DateText(const Date& d) {
  char buf[48];
  if (d.Hour() == 0 && d.Minute() == 0 && d.Second() == 0)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.Year(), d.Month(), d.Day(), d.Hour(),
                  d.Minute(), d.Second());
  return buf;
}

Cell CellFromDate(const Ref<Date>& d) { return d ? Cell::Str(DateText(*d)) : Cell(); }

// Booleans and colors are stored as plain integers, so reading them back through CellVariant gives
// a number, not the original type. When the result is false, out is left untouched.
bool CellFromVariant(const Variant& v, Cell& out) {
  switch (v.Type()) {
    case Variant::Kind::Nil: out = Cell(); return true;
    case Variant::Kind::Boolean: out = Cell::Int(v.BooleanValue() ? 1 : 0); return true;
    case Variant::Kind::Int32:
    case Variant::Kind::Int64: out = Cell::Int(v.Int64Value()); return true;
    case Variant::Kind::Double: out = Cell::Double(v.DoubleValue()); return true;
    case Variant::Kind::String: out = Cell::Str(v.StringValue().Utf8()); return true;
    case Variant::Kind::Color: out = Cell::Int(v.ColorValue().ToUInt32()); return true;
    case Variant::Kind::Date: out = CellFromDate(v.DateValue()); return true;
    default: return false;
  }
}

namespace {

// The leading decimal number of a text: blanks, sign, digits, point and
// decimals, exponent. Returns the matched span (empty for none) and whether
// it is a plain integer.
std::string_view LeadingNumber(std::string_view s, bool& integral) {
  // i marks the end of what has been accepted so far, while j looks ahead and is copied back only
  // if the point or exponent proves valid. So "12e" matches "12" and stays integral, "1.5e3x"
  // matches "1.5e3" and does not, and a lone "." matches nothing.
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  integral = true;
  if (i < s.size() && s[i] == '.') {
    std::size_t j = i + 1, frac = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++frac;
    // A digit on either side of the point is enough: both "1." and ".5" count as numbers, and
    // neither as an integer.
    if (digits + frac > 0) {
      i = j;
      digits += frac;
      integral = false;
    }
  }
  if (digits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      i = j;
      integral = false;
    }
  }
  return s.substr(start, i - start);
}

double TextToDouble(std::string_view s) { return Val(String(s)); }

std::int64_t DoubleToInt64(double d) {
  // NaN would fail both range tests below and reach the cast, so it needs its own answer.
  if (std::isnan(d)) return 0;
  // The bound is 2^63, one more than the largest int64. Converting a double outside the int64
  // range is undefined in C++, so such values are clamped before the cast.
  if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);  // truncates toward zero
}

// Whole numbers exactly (beyond what a double holds), anything else as Val.
std::int64_t TextToInt64(std::string_view s) {
  bool integral = false;
  std::string_view n = LeadingNumber(s, integral);
  // std::from_chars accepts a leading minus but no plus, so "+12" has to lose its sign first.
  if (!n.empty() && n.front() == '+') n.remove_prefix(1);
  if (!n.empty() && integral) {
    std::int64_t v = 0;
    auto r = std::from_chars(n.data(), n.data() + n.size(), v);
    // A whole number too large for int64 fails here with a range error and goes on to the double
    // route, where DoubleToInt64 clamps.
    if (r.ec == std::errc()) return v;
  }
  return DoubleToInt64(TextToDouble(s));
}

// Reads exactly len digits starting at at; signs and blanks are refused. After a false result out
// may be untouched or hold the digits read so far, so it must not be used.
bool ParseFixed(std::string_view s, std::size_t at, std::size_t len, int& out) {
  if (at + len > s.size()) return false;
  out = 0;
  for (std::size_t k = at; k < at + len; ++k) {
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    out = out * 10 + (s[k] - '0');
  }
  return true;
}

// m must be 1 to 12, as it indexes the table; CellDate tests the month before calling. February
// has 29 days in 2000 and 2024 but 28 in 1900, which divides by 100 and not by 400.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

}  // namespace

String CellString(const Cell& c, ColumnKind kind) {
  switch (c.kind) {
    case Cell::Integer:
      // Only 0 and 1 read as words in a Boolean column; any other integer, such as 2, is shown as
      // its number.
      if (kind == ColumnKind::Boolean && (c.i == 0 || c.i == 1)) return c.i ? "true" : "false";
      return std::to_string(c.i);
    case Cell::Real:
      return Str(c.d);
    case Cell::Text:
      return String(c.s);
    case Cell::Blob:
      return String::FromBytes(c.s);
    default:
      return String();
  }
}

std::int64_t CellInt64(const Cell& c) {
  switch (c.kind) {
    case Cell::Integer: return c.i;
    case Cell::Real: return DoubleToInt64(c.d);
    case Cell::Text:
    case Cell::Blob: return TextToInt64(c.s);
    default: return 0;
  }
}

double CellDouble(const Cell& c) {
  switch (c.kind) {
    case Cell::Integer: return static_cast<double>(c.i);
    case Cell::Real: return c.d;
    case Cell::Text:
    case Cell::Blob: return TextToDouble(c.s);
    default: return 0;
  }
}

// Numbers are true when nonzero, but text is true only as "1" or as "true" in any letter case. The
// integer 2 is therefore true and the text "2" false.
bool CellBool(const Cell& c) {
  switch (c.kind) {
    case Cell::Integer: return c.i != 0;
    case Cell::Real: return c.d != 0;
    case Cell::Text:
    case Cell::Blob: {
      if (c.s == "1") return true;
      if (c.s.size() != 4) return false;
      std::string low = c.s;
      std::transform(low.begin(), low.end(), low.begin(), [](unsigned char ch) { return std::tolower(ch); });
      return low == "true";
    }
    default: return false;
  }
}

// Accepts fixed-width text only; numbers, NULL and malformed or impossible dates give null.
// "2024-02-29T23:59" becomes that minute with 0 seconds, while "2023-02-29" passes the pattern and
// fails the day check at the end.
Ref<Date> CellDate(const Cell& c) {
  if (c.kind != Cell::Text && c.kind != Cell::Blob) return nullptr;
  std::string_view s = c.s;
  int y, mo, d, h = 0, mi = 0, sec = 0;
  // The length test has to stand before s[4] and s[7] are read, which is why it sits inside this
  // chain.
  if (!ParseFixed(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !ParseFixed(s, 5, 2, mo) || s[7] != '-' ||
      !ParseFixed(s, 8, 2, d))
    return nullptr;
  if (s.size() > 10) {
    // Time part: " HH:MM" or "THH:MM", optional ":SS", an optional fraction is dropped.
    if ((s[10] != ' ' && s[10] != 'T') || !ParseFixed(s, 11, 2, h) || s.size() < 16 || s[13] != ':' ||
        !ParseFixed(s, 14, 2, mi))
      return nullptr;
    std::size_t at = 16;
    if (s.size() > at) {
      if (s[at] != ':' || !ParseFixed(s, at + 1, 2, sec)) return nullptr;
      at += 3;
      if (s.size() > at) {
        if (s[at] != '.') return nullptr;
        for (std::size_t k = at + 1; k < s.size(); ++k)
          if (!std::isdigit(static_cast<unsigned char>(s[k]))) return nullptr;
      }
    }
  }
  // The month range is tested before DaysInMonth runs, so its table index stays valid.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59) return nullptr;
  return New<Date>(y, mo, d, h, mi, sec);
}

Variant CellVariant(const Cell& c) {
  switch (c.kind) {
    case Cell::Integer:
      // Values that fit 32 bits come back as the smaller integer type: 2147483647 is an int,
      // 2147483648 an int64.
      if (c.i >= std::numeric_limits<std::int32_t>::min() && c.i <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<int>(c.i));
      return Variant(static_cast<std::int64_t>(c.i));
    case Cell::Real: return Variant(c.d);
    case Cell::Text: return Variant(String(c.s));
    case Cell::Blob: return Variant(String::FromBytes(c.s));
    default: return Variant();
  }
}

// The order of the tests decides names that match more than one part: "DATETIME" is a Date, and
// "POINT" counts as Integer because it contains "INT". Matching parts of the name lets
// "VARCHAR(20)" count as Text. SQLite reports no declared type for an expression, which gives
// Other.
ColumnKind KindFromDecl(const char* decl) {
  if (!decl || !*decl) return ColumnKind::Other;
  std::string u(decl);
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char ch) { return std::toupper(ch); });
  auto has = [&u](const char* part) { return u.find(part) != std::string::npos; };
  if (has("BOOL")) return ColumnKind::Boolean;
  if (has("DATE") || has("TIME")) return ColumnKind::Date;
  if (has("INT")) return ColumnKind::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT") || has("STRING")) return ColumnKind::Text;
  if (has("BLOB") || has("BINARY")) return ColumnKind::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB") || has("SINGLE")) return ColumnKind::Floating;
  return ColumnKind::Other;
}

// These are SQLite's three names for the built-in row key, matched in any letter case.
// ResolveTarget relies on this to accept a rowid even when the table's declared key spans several
// columns.
bool IsRowidName(const std::string& name) {
  std::string low = name;
  std::transform(low.begin(), low.end(), low.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return low == "rowid" || low == "oid" || low == "_rowid_";
}

}  // namespace fw::db_detail

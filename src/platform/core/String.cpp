#include "fw/String.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fw/Utf8.h"

namespace fw {

namespace {

// Decodes one UTF-8 sequence at s[i]; returns its length or 0 when invalid.
int ValidSequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
  else return 0;
  if (i + len > s.size()) return 0;
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  if (cp > 0x10FFFF) return 0;
  return len;
}

// Length of the leading run of ASCII bytes, eight at a time.
std::size_t AsciiPrefix(std::string_view in) {
  std::size_t i = 0;
  for (; i + 8 <= in.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, in.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < in.size() && static_cast<unsigned char>(in[i]) < 0x80) ++i;
  return i;
}

// Length of the longest valid UTF-8 beginning of `in`; plain ASCII is
// passed over eight bytes at a time.
std::size_t ValidPrefix(std::string_view in) {
  std::size_t i = 0;
  while (i < in.size()) {
    if (i + 8 <= in.size()) {
      std::uint64_t word;
      std::memcpy(&word, in.data() + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(in[i]) < 0x80) {
      ++i;
      continue;
    }
    const int n = ValidSequenceLength(in, i);
    if (n == 0) break;
    i += static_cast<std::size_t>(n);
  }
  return i;
}

std::string Sanitize(std::string_view in) {
  std::size_t i = ValidPrefix(in);
  // Fast path: already valid.
  if (i == in.size()) return std::string(in);
  std::string out(in.substr(0, i));
  while (i < in.size()) {
    int n = ValidSequenceLength(in, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(in.substr(i, n));
      i += n;
    }
  }
  return out;
}

QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool IsAscii(const std::string& s) { return AsciiPrefix(s) == s.size(); }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares ASCII text byte by byte, folding case, as far as both sides are
// ASCII: true with the result in *out, false when text beyond ASCII decides
// it. Simple case folding maps one code point to one, so an ASCII mismatch
// after an equal ASCII beginning decides, and so does the end of an ASCII
// string that the other continues (the rest cannot fold away).
bool CompareAscii(std::string_view a, std::string_view b, int* out) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = a[i], y = b[i];
    if ((x | y) & 0x80) return false;
    const char fx = FoldAscii(x), fy = FoldAscii(y);
    if (fx != fy) {
      *out = static_cast<unsigned char>(fx) < static_cast<unsigned char>(fy) ? -1 : 1;
      return true;
    }
  }
  *out = a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  return true;
}

}  // namespace

namespace {
// The text of a C string, valid UTF-8. A short ASCII text (a name, a
// caption) is measured and checked in one pass; longer text goes through
// the word-wise passes and is copied once when valid (the usual case).
std::string FromCString(const char* utf8) {
  unsigned char bits = 0;
  std::size_t n = 0;
  for (; n < 16 && utf8[n] != '\0'; ++n) bits |= static_cast<unsigned char>(utf8[n]);
  if (n < 16 && !(bits & 0x80)) return std::string(utf8, n);
  const std::string_view in(utf8);
  if (ValidPrefix(in) == in.size()) return std::string(in);
  return Sanitize(in);
}
}  // namespace

String::String(const char* utf8) : s_(utf8 ? FromCString(utf8) : std::string()) {}
String::String(std::string utf8) {
  // Valid text (the usual case) is taken over without a copy.
  s_ = ValidPrefix(utf8) == utf8.size() ? std::move(utf8) : Sanitize(utf8);
}
String::String(std::string_view utf8) : s_(Sanitize(utf8)) {}
String::String(const char* utf8, std::size_t bytes) : s_(Sanitize(std::string_view(utf8, bytes))) {}

bool utf8::IsValid(std::string_view bytes) { return ValidPrefix(bytes) == bytes.size(); }

String String::FromBytes(std::string_view bytes) { return String(bytes); }

String String::FromCodePoint(char32_t cp) {
  String s;
  utf8::Append(s.s_, cp);
  return s;
}

int String::Length() const {
  int n = 0;
  for (unsigned char c : s_)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

String String::Folded() const {
  if (IsAscii(s_)) {
    String r;
    r.s_ = s_;
    for (char& c : r.s_)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
  }
  String r;
  r.s_ = ToQ(s_).toCaseFolded().toStdString();
  return r;
}

int String::CompareFolded(const String& other) const {
  // Names looked up are mostly written alike: the same bytes are equal.
  if (s_ == other.s_) return 0;
  int result = 0;
  if (CompareAscii(s_, other.s_, &result)) return result;
  const String a = Folded();
  const String b = other.Folded();
  int c = a.s_.compare(b.s_);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool String::EqualsFolded(const char* utf8) const {
  if (!utf8) return s_.empty();
  // Walks the C string once, to its end or the first difference, without
  // measuring it first. Up to a difference the two are the same bytes (or
  // ASCII letters in another case), so they fold alike: a difference between
  // ASCII bytes that do not fold together decides, and so does the end of
  // either (the other's rest cannot fold away); a difference beyond ASCII
  // is decided by the folded forms.
  const std::size_t n = s_.size();
  const char* text = s_.data();
  for (std::size_t i = 0;; ++i) {
    const char y = utf8[i];
    if (i == n) return y == '\0';
    const char x = text[i];
    if (x == y) {
      if (y == '\0') return false;  // the C string ends inside the text
      continue;
    }
    if ((x | y) & 0x80) break;
    if ((x ^ y) != 0x20) return false;
    const char lower = static_cast<char>(x | 0x20);
    if (lower < 'a' || lower > 'z') return false;
  }
  return CompareFolded(String(utf8)) == 0;
}

int StrComp(const String& a, const String& b, int mode) {
  if (mode == 0) {
    int c = a.Utf8().compare(b.Utf8());  // UTF-8 byte order is code point order
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return a.CompareFolded(b);
}

}  // namespace fw

namespace {

// ASCII text of up to 64 bytes folds to a copy on the stack, eight bytes at
// a time, and is hashed from it. False for longer text or text beyond ASCII.
// A C string (CString) ends at its NUL, other text after `bytes`.
template <bool CString>
bool HashShortAscii(const char* p, std::size_t bytes, std::size_t* out) {
  constexpr std::size_t kMax = 64;
  if (CString) bytes = strnlen(p, kMax + 1);
  if (bytes > kMax) return false;
  char folded[kMax];
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ull) return false;
    // Per byte (no carries below 0x80): the top bit of b + 0x3F is set from
    // 'A' on, that of b + 0x25 from past 'Z'.
    const std::uint64_t upper = (word + 0x3F3F3F3F3F3F3F3Full) & ~(word + 0x2525252525252525ull) & 0x8080808080808080ull;
    word |= upper >> 2;
    std::memcpy(folded + i, &word, 8);
  }
  for (; i < bytes; ++i) {
    const char c = p[i];
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  *out = std::hash<std::string_view>()(std::string_view(folded, bytes));
  return true;
}

}  // namespace

std::size_t std::hash<fw::String>::operator()(const fw::String& s) const noexcept {
  const std::string& bytes = s.Utf8();
  std::size_t h = 0;
  if (bytes.size() <= 64 && HashShortAscii<false>(bytes.data(), bytes.size(), &h)) return h;
  return std::hash<std::string>()(s.Folded().Utf8());
}

std::size_t fw::String::HashOf(const char* utf8) {
  std::size_t h = 0;
  if (utf8 && HashShortAscii<true>(utf8, 0, &h)) return h;
  return std::hash<fw::String>()(fw::String(utf8));
}

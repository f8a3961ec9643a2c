// Text encodings: bytes <-> String.
//
// An Encoding is a small value: one of the built-in ones (Encodings::UTF8,
// WindowsANSI = cp1252, MacRoman, ISOLatin1, ASCII) or any other charset glibc's
// iconv knows, from Encodings::FromName. A default-constructed Encoding is nil
// (IsNil), as FromName gives for an unknown name.
//
// Decode never fails: invalid or undefined bytes become U+FFFD (cp1252's
// unassigned 0x81, 0x8D, 0x8F, 0x90, 0x9D map to U+0081 ... and back).
// Encode never fails: a character the target cannot hold becomes "?".
// Decoding or encoding with a nil Encoding throws NilObjectException.
#pragma once

#include <string_view>

#include "fw/Bytes.h"
#include "fw/String.h"

namespace fw {

class Encoding {
 public:
  enum class Id { Nil, UTF8, WindowsANSI, MacRoman, ISOLatin1, ASCII, Other };

  constexpr Encoding() = default;
  constexpr explicit Encoding(Id id) : id_(id) {}

  bool IsNil() const { return id_ == Id::Nil; }
  explicit operator bool() const { return !IsNil(); }
  Id ID() const { return id_; }
  // IANA name: "UTF-8", "windows-1252", "macintosh", "ISO-8859-1", "US-ASCII",
  // or the name given to FromName; "" for nil.
  String Name() const;

  String Decode(std::string_view bytes) const;
  Bytes Encode(const String& text) const;

  friend bool operator==(const Encoding& a, const Encoding& b);
  friend bool operator!=(const Encoding& a, const Encoding& b) { return !(a == b); }

 private:
  friend struct Encodings;
  Id id_ = Id::Nil;
  const char* iconvName_ = nullptr;  // interned, for Id::Other
};

struct Encodings {
  static constexpr Encoding UTF8{Encoding::Id::UTF8};
  static constexpr Encoding WindowsANSI{Encoding::Id::WindowsANSI};
  static constexpr Encoding MacRoman{Encoding::Id::MacRoman};
  static constexpr Encoding ISOLatin1{Encoding::Id::ISOLatin1};
  static constexpr Encoding ASCII{Encoding::Id::ASCII};
  // By IANA name or alias, ignoring case ("utf-8", "cp1252", "x-mac-roman",
  // "latin1", "ISO-8859-15", "KOI8-R" ...); nil when unknown.
  static Encoding FromName(const String& name);
};

inline String Decode(std::string_view bytes, const Encoding& enc) { return enc.Decode(bytes); }
inline Bytes Encode(const String& text, const Encoding& enc) { return enc.Encode(text); }
// The framework's older names for the same two operations.
inline String DefineEncoding(std::string_view bytes, const Encoding& enc) { return enc.Decode(bytes); }
inline Bytes ConvertEncoding(const String& text, const Encoding& enc) { return enc.Encode(text); }
// Bytes of an unknown charset: valid UTF-8 as is, anything else as Latin-1.
String DecodeAsUTF8OrLatin1(std::string_view bytes);

// Base64 with a line break ("\r\n") after every `lineLength` output characters
// (0 = one line). Decoding also takes the URL-safe alphabet ("-", "_"),
// skips white space and anything else outside the alphabet, and stops at "=".
Bytes EncodeBase64(std::string_view bytes, int lineLength = 76);
Bytes DecodeBase64(std::string_view text);

// Quoted-printable (RFC 2045): line breaks in the input ("\r\n" or "\n") stay
// hard breaks written as "\r\n"; longer lines get soft breaks so no line
// exceeds 76 characters. Decoding drops soft breaks and white space before a
// line end and keeps a malformed "=" sequence as it is.
Bytes EncodeQuotedPrintable(std::string_view bytes);
Bytes DecodeQuotedPrintable(std::string_view text);

}  // namespace fw

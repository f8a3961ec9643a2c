// Text functions of the framework, on fw::String.
//
// Positions and lengths count code points and are 1-based (Mid, InStr,
// NthField); 0 from InStr means "not found". A position or length out of range
// gives an empty or clipped result, never an exception. Searching (InStr,
// Replace, ReplaceAll, Split, NthField, CountFields, StartsWith, EndsWith)
// ignores case like String's comparison; ReplaceAllExact and InStrB do not.
// The ...B functions work on bytes (fw::Bytes) with 1-based byte positions.
//
// Numbers: Str is locale-free (see below); Val reads the leading number of a
// text. Locale-aware reading and writing is CDbl / Format (fw/Format.h).
#pragma once

#include <cstdint>

#include "fw/Array.h"
#include "fw/Bytes.h"
#include "fw/String.h"

namespace fw {

inline constexpr const char* EndOfLine = "\n";

int Len(const String& s);
String Left(const String& s, int count);
String Right(const String& s, int count);
// From 1-based `start` to the end, or `count` code points.
String Mid(const String& s, int start);
String Mid(const String& s, int start, int count);
// 1-based position of `find` in `s` at or after `start`, ignoring case; 0 when
// absent, when `find` is empty or `start` is past the end.
int InStr(const String& s, const String& find);
int InStr(int start, const String& s, const String& find);

// First match only / every match; both ignore case.
String Replace(const String& s, const String& find, const String& replacement);
String ReplaceAll(const String& s, const String& find, const String& replacement);
String ReplaceAllExact(const String& s, const String& find, const String& replacement);
// "\r\n", "\r" and "\n" all become `eol`.
String ReplaceLineEndings(const String& s, const String& eol);

// Unicode white space (space, tab, line breaks, no-break space ...).
String Trim(const String& s);
String LTrim(const String& s);
String RTrim(const String& s);

// Full case mapping: Uppercase("straße") == "STRASSE".
String Uppercase(const String& s);
String Lowercase(const String& s);
// First letter of each word upper (title) case, the rest lower case.
String Titlecase(const String& s);

bool StartsWith(const String& s, const String& prefix);
bool EndsWith(const String& s, const String& suffix);

// Split("") gives no parts; consecutive separators give empty parts; an
// empty separator splits into single characters.
Array<String> Split(const String& s, const String& separator = " ");
String Join(const Array<String>& parts, const String& separator = " ");
// 1-based field; "" when out of range. CountFields("") == 0.
String NthField(const String& s, const String& separator, int field);
int CountFields(const String& s, const String& separator);

// Code points. Chr of an invalid code point gives U+FFFD; Asc("") == 0.
String Chr(std::uint32_t codePoint);
std::uint32_t Asc(const String& s);

// Upper-case hexadecimal, no prefix; negatives in two's complement of the
// argument's width (Hex(-1) == "FFFFFFFF").
String Hex(std::int32_t value);
String Hex(std::int64_t value);
String Hex(std::uint32_t value);
String Hex(std::uint64_t value);

// Bytes. Positions are 1-based byte offsets; out of range gives "" / 0.
int LenB(const String& s);
int LenB(const Bytes& b);
Bytes LeftB(const Bytes& b, int count);
Bytes RightB(const Bytes& b, int count);
Bytes MidB(const Bytes& b, int start);
Bytes MidB(const Bytes& b, int start, int count);
// Binary (case-sensitive) search; 0 when absent or `find` is empty.
int InStrB(const Bytes& b, const Bytes& find);
int InStrB(int start, const Bytes& b, const Bytes& find);
Bytes ChrB(int value);           // one byte, value & 0xFF
int AscB(const Bytes& b);        // first byte 0..255, 0 when empty
// The same on a String's UTF-8 bytes (a cut may split a character).
inline Bytes LeftB(const String& s, int count) { return LeftB(s.Utf8(), count); }
inline Bytes RightB(const String& s, int count) { return RightB(s.Utf8(), count); }
inline Bytes MidB(const String& s, int start) { return MidB(s.Utf8(), start); }
inline Bytes MidB(const String& s, int start, int count) { return MidB(s.Utf8(), start, count); }
inline int InStrB(const String& s, const String& find) { return InStrB(s.Utf8(), find.Utf8()); }
inline int InStrB(int start, const String& s, const String& find) { return InStrB(start, s.Utf8(), find.Utf8()); }

// Locale-free number text: "." point, no grouping. Double: the shortest text
// that reads back to the same value, whole values without ".0", -0 -> "0",
// exponent form ("1e+16", "1e-06") only outside 1e-5 ... 1e15;
// NaN -> "NaN", infinities "INF" / "-INF". The float overload gives the
// shortest text of the float (Str(0.1f) == "0.1").
String Str(double value);
String Str(float value);
String Str(std::int32_t value);
String Str(std::int64_t value);

// The leading number of `s` after optional blanks and a sign: digits, "."
// decimals, an exponent ("1e3"), or "&h" hex / "&o" octal / "&b" binary.
// No number gives 0: Val("12abc") 12, Val("12,5") 12, Val("Mar") 0.
double Val(const String& s);
// True when the whole text (blanks around allowed) is one number Val reads.
bool IsNumeric(const String& s);

}  // namespace fw

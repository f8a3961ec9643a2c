// Text routines and conversions: marker searches, ASCII cleaning, Booleans,
// hexadecimal texts, colours, lines and the change test of the settings
// stores.
//
// Searches ignore letter case; positions count characters from 1. Nothing
// here fails or shows a message; every function may run on any thread.
#pragma once

#include <vector>

#include "fw/Color.h"
#include "fw/String.h"
#include "fw/Variant.h"

bool TextContains(const fw::String& text, const fw::String& marker);
// An empty marker always matches; a shorter text never does.
bool TextStartsWith(const fw::String& text, const fw::String& marker);
// The text after the first marker (from it with includeMarker); the whole
// text when the marker does not occur.
fw::String TextAfter(const fw::String& text, const fw::String& marker, bool includeMarker);
// The text before the first marker; without one the whole text, or "" with
// emptyWhenMissing.
fw::String TextBefore(const fw::String& text, const fw::String& marker, bool emptyWhenMissing);
// The text between the first start marker and the next end marker after it;
// a missing start marker starts at the beginning, a missing end marker runs
// to the end.
fw::String TextBetween(const fw::String& text, const fw::String& startMarker,
                       const fw::String& endMarker, bool includeStart, bool includeEnd);

// Only the printable ASCII characters (blank to "~"), trimmed.
fw::String StripNonASCII(const fw::String& text);
// A name for a new user table: letters, digits and "_", starting with a
// letter, not starting with "sqlite_", and none of `programTables` (case
// ignored).
bool IsAcceptableTableName(const fw::String& name, const std::vector<fw::String>& programTables);
// A name for a new column of a user table: the same, blanks allowed besides
// (the name only ever reaches a statement quoted).
bool IsAcceptableColumnName(const fw::String& name, const std::vector<fw::String>& programTables);

// False for "0" and "false" (trimmed, any case); true for anything else.
bool TextToBoolean(const fw::String& text);
fw::String BooleanToText(bool value);

// Each character as two upper-case hex digits ("AB" -> "4142"); with spaced
// a blank between the codes. A text holding a character above U+00FF is
// written as "U+" followed by six digits per character instead, so that it
// reads back exactly.
fw::String TextToHex(const fw::String& text, bool spaced);
// Reads both forms of TextToHex (blanks ignored). Digits that are no hex
// read as far as they are valid.
fw::String HexToText(const fw::String& hex);
// "FF000A" for red 255, green 0, blue 10.
fw::String ColorToHex(fw::Color color);
// Six hex digits to an opaque colour; any other length gives black.
fw::Color HexToColor(const fw::String& text);

// "" gives no lines; trailing white space goes, then the text is split at
// CR LF only.
std::vector<fw::String> SplitLines(const fw::String& text);
// Lines joined by CR LF; leading empty lines leave nothing.
fw::String JoinLinesCRLF(const std::vector<fw::String>& lines);
// Every line followed by "\n".
fw::String JoinLines(const std::vector<fw::String>& lines);
// The text before the first separator; `rest` gets the text after it (""
// without a separator, when the whole text is returned).
fw::String SplitAtSeparator(const fw::String& text, fw::String& rest, const fw::String& separator);

// Booleans compare as Booleans, texts exactly (case counts), anything else
// as Variants.
bool VariantsDiffer(const fw::Variant& a, const fw::Variant& b);

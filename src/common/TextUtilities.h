// Text utilities. Positions count characters from 1. "Ends with", "equals"
// and "occurs" ignore letter case unless a function says it is exact. No
// function fails on empty texts or out-of-range counts.
#pragma once

#include "fw/String.h"

// `text` with `fill` repeated (width - length) times before it, or behind it
// when `right` is set. A text of `width` characters or more is unchanged; a
// fill of several characters is repeated whole (the result may be longer).
fw::String PadText(const fw::String& text, const fw::String& fill, int width, bool right);
// `text` count times; "" for count <= 0.
fw::String RepeatText(const fw::String& text, int count);
// With `trimFirst` trailing white space goes first; then one `suffix` at the
// end is removed.
fw::String StripSuffix(const fw::String& text, const fw::String& suffix, bool trimFirst);
// Returns the part before the first `separator` and leaves the part after it
// in `text`; without one returns the whole text and empties `text`.
fw::String CutAtSeparator(fw::String& text, const fw::String& separator);
// Position of the last occurrence of `find`; 0 when none; an empty `find`
// gives the length of the text.
int LastPosOf(const fw::String& text, const fw::String& find);
// Number of (also overlapping) occurrences; an empty `find` gives the length.
int CountOccurrences(const fw::String& text, const fw::String& find);
// Field `fieldNumber` (from 1) of a `separator`-separated text set to `value`,
// fields added as needed; an empty separator stands for chr(6). A field that
// already equals `value` exactly gives the text unchanged; fieldNumber < 1 too.
fw::String ReplaceField(const fw::String& text, const fw::String& value, int fieldNumber,
                        const fw::String& separator);
// The text without its first and last character when both are `quote` (""
// stands for the double quote); otherwise unchanged.
fw::String StripQuotes(const fw::String& text, const fw::String& quote = "");
// Removes `suffix` from the end as long as the text ends with it.
fw::String StripTrailing(const fw::String& text, const fw::String& suffix);
// Umlauts written with two letters ("ä" -> "ae", exact case), with
// `alsoAccents` StripAccents too; the result holds only what Windows-1252 can
// (other characters become "?").
fw::String Transliterate(const fw::String& text, bool alsoAccents);
// The letters of the accent table replaced by their plain letters, then
// limited to Windows-1252 as Transliterate.
fw::String StripAccents(const fw::String& text);
// PlatformCaption is declared with the message box (runtime/MessageBox.h).

// Header words and mail dates: what the mailbox makes of a message's raw
// "Subject", "From" and "Date" header values.
//
// DecodeMailHeader turns the encoded words of a header value
// ("=?charset?Q?text?=" and "=?charset?B?text?=") into text: blanks between
// two encoded words are dropped, ordinary text stays where it stands, "_" is
// a blank only inside a Q-encoded word. An encoded word without a charset
// name says "Kann Kodierung nicht lesen" with the whole value (once per such
// word) and is still decoded; an unknown charset keeps its bytes readable;
// an encoded word left open at the end adds nothing.
//
// DecodeMaildate reads the day, month and year of a "Date" header
// ("Thu, 5 Mar 2015 10:00:00 +0100", the weekday optional, any run of white
// space between the fields). No date (nil): after the system alert for an
// empty text, after the error box "Bei der Verarbeitung eines Mail Datums!"
// for fewer than three fields. A field that is no number counts as 0, an
// unknown month name as January; the date is made by fw::Date's carrying
// constructor (day 0 is the last day of the month before). Only the calendar
// date counts; the time of day is midnight.
//
// Main thread (they may show a box).
#pragma once

#include "fw/Date.h"
#include "fw/Ref.h"
#include "fw/String.h"

fw::String DecodeMailHeader(const fw::String& value);
fw::Ref<fw::Date> DecodeMaildate(const fw::String& text);

// The mailbox's older helpers, kept for the callers that may want them:
// Mailheader decodes only the first encoded word of a value (a value
// without one, or with an empty charset name, comes back as it is, "_"
// included); FindinRawSource gives the rest of the first source line (lines
// end in CR LF) that holds `search` (and `also`, when not empty) after as many
// characters as `search` has, "" when none; DecodeHeaderold gives "".
fw::String Mailheader(const fw::String& value);
fw::String FindinRawSource(const fw::String& search, const fw::String& source, const fw::String& also);
fw::String DecodeHeaderold(const fw::String& value);

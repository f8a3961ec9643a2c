// Number formatting with masks, locale-aware number reading, date reading.
//
// Format(value, mask) - the mask characters:
//   "#"  before the point: the integer digits, all of them, no leading zero
//        (0.5 with "#.00" is ",50" under de_DE). After the point: a decimal
//        digit dropped when it is a trailing zero.
//   "0"  a forced digit. Before the point, every placeholder from the leftmost
//        "0" on is filled ("0#" of 3 is "03"); after it, the decimals up to
//        the last "0" are kept.
//   "."  the locale's decimal separator; left out when no decimal digit is
//        written ("-#.##" of 5 is "5").
//   ","  anywhere before the point: group the integer digits by three with
//        the locale's thousands separator.
//   "-"  a minus for a value negative after rounding, nothing otherwise.
//   "+"  "+" or "-" always. With no sign character a minus is still written,
//        in front of the whole text.
//   "%"  the value times 100, and a "%" written there.
//   \x and "quoted text": written as they are; any other character too.
//   ";"  sections: positive;negative[;zero]. The negative section gets the
//        absolute value (its "-" writes nothing); the zero section is used
//        for a value that is 0 after rounding.
// The value is rounded half away from zero to the number of decimal
// placeholders (of its shortest decimal text: 1.005 -> "1,01"); a result
// with no digit at all is "0". An empty mask gives the shortest round-trip
// text with the locale's decimal separator.
//
// Thread-safe: reads one fw::Locale snapshot per call.
#pragma once

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Date;

String Format(double value, const String& mask);

// Locale-aware reading: leading blanks, sign, digits where the thousands
// separator is accepted only between groups of exactly three digits (under
// de_DE "1.234,50" is 1234.5, "1.234" 1234, "1.6" 1), the decimal separator,
// an optional exponent. Reads the leading number only; no number gives 0.
// Never throws.
double CDbl(const String& text);

// Reads day, month, year in that order whatever the locale: separators ".",
// "/" or "-" (the same one twice), day and month of 1 or 2 digits, year of 4
// digits or 2 (00-49 -> 2000-2049, 50-99 -> 1950-1999); "ddMMyyyy" with no
// separator too. Blanks around are ignored. Strict: the day must exist in
// that month ("31.02.2026" fails). On success `out` is a new Date at
// midnight; on failure `out` is left as it was and the result is false.
bool ParseDate(const String& text, Ref<Date>& out);
// The same with the month first ("03/05/2024" is 5 March 2024).
bool ParseDateMDY(const String& text, Ref<Date>& out);

}  // namespace fw
